/*
 * Lets the user set a start and an end date in two date boxes or by buttons. A period button
 * computes both dates from today with PeriodOf, writes them to the boxes and confirms. A shift
 * button reads the boxes, moves the dates with ShiftOf and writes them back, leaving the dialog
 * open. Text1 and Text2 return stored copies, which confirm refreshes from the boxes; closing the
 * dialog leaves them as the opener set them. The button index alone selects the calculation, so
 * the captions and layout must keep the order of the two switches.
 */
#include "ui/controls/FrmEasyDate.h"
#include "ui/controls/CtlCommon.h"

#include <QFrame>
#include <QLabel>

namespace {
QDate firstOf(const QDate& d, int addMonths)
{
    // Going to day 1 before adding months avoids clamping: 31 March with -1 gives 1 February.
    QDate f(d.year(), d.month(), 1);
    return f.addMonths(addMonths);
}
QDate lastOf(const QDate& d, int addMonths)
{
    QDate f = firstOf(d, addMonths);
    // The length is taken from the target month, so February ends on the 28th or 29th as the year
    // requires.
    return QDate(f.year(), f.month(), f.daysInMonth());
}
// Takes a rectangle in twips, the unit of the layout numbers below, and returns pixels; 390 twips
// are 26 pixels.
QRect tw(int l, int t, int w, int h)
{
    return {CtlCommon::Px(l), CtlCommon::Px(t), CtlCommon::Px(w), CtlCommon::Px(h)};
}
}

void FrmEasyDate::PeriodOf(int i, const QDate& D, QDate* s, QDate* e)
{
    const int Y = D.year(), M = D.month();
    const int w = D.dayOfWeek() % 7;  // Sunday 0 .. Saturday 6
    auto set = [&](QDate a, QDate b) { *s = a; *e = b; };
    switch (i) {
    case 0: set(D.addDays(-2), D.addDays(-2)); break;
    case 1: set(D.addDays(-1), D.addDays(-1)); break;
    case 2: set(D, D); break;
    case 3: set(D.addDays(1), D.addDays(1)); break;
    // Weeks run from Sunday to Saturday. For Wednesday 2024-05-15 w is 3, so case 5 gives 05-05 to
    // 05-11 and case 6 gives 05-12 to 05-18.
    case 4: set(D.addDays(-14 - w), D.addDays(-8 - w)); break;
    case 5: set(D.addDays(-7 - w), D.addDays(-1 - w)); break;
    case 6: set(D.addDays(-w), D.addDays(6 - w)); break;
    case 7: set(D.addDays(7 - w), D.addDays(13 - w)); break;
    case 8: case 9: case 10: case 11:
        set(firstOf(D, i - 10), lastOf(D, i - 10));
        break;
    case 12: case 13: case 14: case 15: {
        int y = Y + (i - 14);
        set(QDate(y, 1, 1), QDate(y, 12, 31));
        break;
    }
    case 16: set(QDate(Y, 1, 1), QDate(Y, 3, 31)); break;
    // A quarter or half that has not begun yet is taken from last year: in February 2024 button 17
    // gives 2023-04-01 to 2023-06-30. The first quarter and first half have always begun, so they
    // need no such test.
    case 17: { int P = M < 4 ? Y - 1 : Y; set(QDate(P, 4, 1), QDate(P, 6, 30)); break; }
    case 18: { int P = M < 7 ? Y - 1 : Y; set(QDate(P, 7, 1), QDate(P, 9, 30)); break; }
    case 19: { int P = M < 10 ? Y - 1 : Y; set(QDate(P, 10, 1), QDate(P, 12, 31)); break; }
    case 20: set(QDate(Y, 1, 1), QDate(Y, 6, 30)); break;
    case 21: { int P = M < 7 ? Y - 1 : Y; set(QDate(P, 7, 1), QDate(P, 12, 31)); break; }
    // The recent spans count days, not calendar months, and include both ends: from 2024-05-15
    // button 22 goes back to 2024-04-15.
    case 22: set(D.addDays(-30), D); break;
    case 23: set(D.addDays(-60), D); break;
    case 24: set(D.addDays(-90), D); break;
    case 25: set(D.addDays(-180), D); break;
    default: set(D.addDays(-365), D); break;
    }
}

// Even buttons go back and odd ones forward; i / 2 picks the unit, so button 5 is one month
// forward.
void FrmEasyDate::ShiftOf(int i, const QDate& S, const QDate& E, QDate* ns, QDate* ne)
{
    const int dir = (i % 2 == 0) ? -1 : 1;
    switch (i / 2) {
    case 0: *ns = S.addDays(dir); *ne = E.addDays(dir); break;
    case 1: *ns = S.addDays(7 * dir); *ne = E.addDays(7 * dir); break;
    // Month, quarter and half shifts also widen the period to whole months: 2024-01-15 to
    // 2024-01-20 becomes 2024-02-01 to 2024-02-29 with button 5.
    case 2: *ns = firstOf(S, dir); *ne = lastOf(E, dir); break;
    case 3:
        // Only the year changes; 29 February of a common year becomes the 28th.
        *ns = S.addYears(dir);
        *ne = E.addYears(dir);
        break;
    // Moves three months from the month in the box without aligning to a calendar quarter: a start
    // of 2024-02-10 becomes 2024-05-01.
    case 4: *ns = firstOf(S, 3 * dir); *ne = lastOf(E, 3 * dir); break;
    default: *ns = firstOf(S, 6 * dir); *ne = lastOf(E, 6 * dir); break;
    }
}

FrmEasyDate::FrmEasyDate(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(QStringLiteral("기간 간편설정"));
    setFixedSize(CtlCommon::Px(5970), CtlCommon::Px(3510));
    QFont boxFont(QStringLiteral("굴림체"));
    boxFont.setPointSizeF(9.75);
    QFont btnFont(QStringLiteral("굴림체"));
    btnFont.setPointSize(9);
    QFont lblFont(QStringLiteral("굴림"));
    lblFont.setPointSize(9);
    lblFont.setBold(true);

    const int frameLeft[2] = {90, 1935};
    for (int i = 0; i < 2; ++i) {
        // The frame is created before the box and buttons that lie on it, because later siblings
        // are stacked on top.
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("RectRound"));
        frame->setFrameShape(QFrame::Box);
        frame->setStyleSheet(QStringLiteral("QFrame#RectRound { border: 1px solid rgb(128,128,128); }"));
        frame->setGeometry(tw(frameLeft[i], 90, 1800, 390));
        m_part[i] = new DateBoxPart(this, &m_opts, true, true, QStringLiteral("FrmEasyDate"));
        // The box gets what the up-down (240), the calendar button (285) and the gaps (120) leave
        // of the 1800 twips: 1155.
        const int L = frameLeft[i] + 30, boxW = 1800 - 240 - 285 - 120;
        m_part[i]->meDate()->setGeometry(tw(L, 120, boxW, 330));
        m_part[i]->meDate()->setFont(boxFont);
        m_part[i]->udMvDay()->setGeometry(tw(L + boxW + 30, 120, 240, 330));
        m_part[i]->cmdCaln()->setGeometry(tw(L + boxW + 30 + 240 + 30, 120, 285, 330));
        // Only the boxes start with today; Text1 and Text2 stay empty until a setter or confirm
        // fills them.
        m_part[i]->ToDay();
    }
    m_okBtn = new QPushButton(QStringLiteral("확인(&O)"), this);
    m_okBtn->setGeometry(tw(3780, 75, 1005, 420));
    m_closeBtn = new QPushButton(QStringLiteral("닫기(&C)"), this);
    m_closeBtn->setGeometry(tw(4815, 75, 1050, 420));
    // A push button in a dialog is an auto-default button unless told otherwise, and Enter could
    // then press it.
    m_okBtn->setAutoDefault(false);
    m_closeBtn->setAutoDefault(false);
    connect(m_okBtn, &QPushButton::clicked, this, &FrmEasyDate::confirm);
    connect(m_closeBtn, &QPushButton::clicked, this, &QDialog::reject);
    auto* sep = new QFrame(this);
    sep->setFrameShape(QFrame::HLine);
    sep->setFrameShadow(QFrame::Sunken);
    sep->setGeometry(tw(0, 540, 5970, 30));

    static const char* const captions[27] = {
        "그제", "어제", "오늘   日", "내일", "지지난주", "지난주", "이번주   ", "다음주",
        "지지난달", "지난달", "이번달 月", "다음달", "지지난해", "지난해", "올해   年", "다음해",
        "1분기", "2분기", "3분기", "4분기", "전반기", "후반기",
        "최근1개월", "최근2개월", "최근3개월", "최근6개월", "최근1년"};
    static const char* const rows[7] = {"일", "주", "월", "년", "분기", "반기", "최근"};
    const int colLeft[5] = {495, 1575, 2655, 3735, 4815};
    const int rowTop[7] = {630, 1035, 1440, 1845, 2250, 2655, 3060};
    for (int r = 0; r < 7; ++r) {
        auto* l = new QLabel(QString::fromUtf8(rows[r]), this);
        l->setFont(lblFont);
        l->setGeometry(tw(60, rowTop[r], 420, 375));
    }
    for (int i = 0; i < 27; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setAutoDefault(false);
        b->setFont(btnFont);
        int r, c, w = 1050;
        // Buttons 0 to 19 fill five rows of four, so button 7 lands in row 1, column 3. The two
        // halves span two columns each (2130 = 1080 + 1050), and the last five fill row 6.
        if (i < 20) { r = i / 4; c = i % 4; }
        else if (i < 22) { r = 5; c = (i - 20) * 2; w = 2130; }
        else { r = 6; c = i - 22; }
        b->setGeometry(tw(colLeft[c], rowTop[r], w, 375));
        connect(b, &QPushButton::clicked, this, [this, i] { period(i); });
        m_term[size_t(i)] = b;
    }
    auto colour = [](QPushButton* b, const char* rgb) {
        b->setStyleSheet(QStringLiteral("background-color: %1;").arg(QLatin1String(rgb)));
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    };
    colour(m_term[2], "rgb(0,255,0)");
    colour(m_term[10], "rgb(255,255,0)");
    colour(m_term[14], "rgb(0,255,255)");
    auto bold = [](QPushButton* b) { QFont f = b->font(); f.setBold(true); b->setFont(f); };
    bold(m_term[6]);
    for (int i = 0; i < 12; ++i) {
        auto* b = new QPushButton(i % 2 == 0 ? QStringLiteral("◀") : QStringLiteral("▶"), this);
        b->setAutoDefault(false);
        // The pair shares the fifth column, which the period buttons leave free in rows 0 to 5:
        // 4815 to 5865 twips with a gap of 30.
        b->setGeometry(tw(i % 2 == 0 ? 4815 : 5355, rowTop[i / 2], 510, 375));
        connect(b, &QPushButton::clicked, this, [this, i] { shift(i); });
        m_move[size_t(i)] = b;
    }
    // Today's quarter and half are bold.
    const QDate today = CtlCommon::Today();
    // In May (5 - 1) / 3 is 1, which gives button 17, the second quarter.
    bold(m_term[size_t(15 + (today.month() - 1) / 3 + 1)]);
    bold(m_term[today.month() <= 6 ? 20 : 21]);

    setTabOrder(m_part[0]->meDate(), m_part[1]->meDate());
    setTabOrder(m_part[1]->meDate(), m_okBtn);
    setTabOrder(m_okBtn, m_term[0]);
    for (int i = 0; i + 1 < 27; ++i)
        setTabOrder(m_term[size_t(i)], m_term[size_t(i + 1)]);
    m_part[0]->meDate()->setFocus();
}

// An invalid text is ignored and the box keeps its date. A valid one is stored as given, while the
// box shows it as "YYYY-MM-DD".
void FrmEasyDate::SetText1(const QString& v)
{
    if (!CtlCommon::ParseDate(v))
        return;
    m_text1 = v;
    m_part[0]->SetText(v);
}

void FrmEasyDate::SetText2(const QString& v)
{
    if (!CtlCommon::ParseDate(v))
        return;
    m_text2 = v;
    m_part[1]->SetText(v);
}

void FrmEasyDate::confirm()
{
    // OK() tells the opener that the period was confirmed, as opposed to the dialog being closed.
    m_ok = true;
    m_text1 = m_part[0]->Text();
    m_text2 = m_part[1]->Text();
    accept();
}

void FrmEasyDate::period(int i)
{
    QDate s, e;
    // Today is read at the click, so a dialog left open past midnight still uses the current day.
    PeriodOf(i, CtlCommon::Today(), &s, &e);
    m_part[0]->SetText(CtlCommon::FmtDate(s));
    m_part[1]->SetText(CtlCommon::FmtDate(e));
    confirm();
}

void FrmEasyDate::shift(int i)
{
    QDate s, e;
    // Both boxes are checked before either is changed, so a wrong end date does not leave the
    // start already moved. The first wrong box gets the focus.
    for (int k = 0; k < 2; ++k) {
        if (!m_part[k]->IsValid()) {
            DateBoxText::ShowInvalidDate();
            m_part[k]->meDate()->setFocus();
            return;
        }
    }
    // The results need no test, because IsValid has just parsed the same texts.
    CtlCommon::ParseDate(m_part[0]->Raw(), &s);
    CtlCommon::ParseDate(m_part[1]->Raw(), &e);
    QDate ns, ne;
    ShiftOf(i, s, e, &ns, &ne);
    m_part[0]->SetText(CtlCommon::FmtDate(ns));
    m_part[1]->SetText(CtlCommon::FmtDate(ne));
}
