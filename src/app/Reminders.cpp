/*
 * Builds two reminders for a day, the user's schedule and the firm's notices, and shows each in a
 * modal window. Both take the same path: a query fills plain rows, a function of those rows and
 * the day turns them into text, and an empty text means no window opens. The day comes from one
 * shared value that can be set, otherwise from the clock. The schedule window can also print its
 * memo, through a handler shared by all such windows or, without one, a preview dialog.
 */
#include "app/Reminders.h"
#include "core/util/Clock.h"
#include "app/ShellForms.h"
#include "core/db/modAdoDB.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QVBoxLayout>

namespace Reminders {
namespace {
QDate g_today;
// Zero-padded, as in 2024-03-05, because NoticeText compares the result with a row's date as text.
QString Iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }
}

// An invalid date, such as QDate(), puts Today() back on the clock.
void SetToday(const QDate& d) { g_today = d; }
QDate Today() { return g_today.isValid() ? g_today : Clock::Today(); }

// Rows for the current user: those in the user's charge, plus those in nobody's charge that belong
// to the current site or to site 0. Repeating rows come back whatever their date, so SchedText
// still has to pick the ones due. On a failed query the result is false and rows is left empty.
bool SchedRows(const QDate& today, std::vector<SchedRow>& rows)
{
    rows.clear();
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT sdate, stime, note, cyclic FROM schedules WHERE (sdate = ? OR cyclic > 0)"
                       " AND (charge = ? OR (charge = '' AND (ocode = ? OR ocode = 0))) AND hidden = 0"
                       " ORDER BY ocode, charge, cyclic, sdate, stime, seq"),
        {Iso(today), modMain::CurUserCode, int(modMain::CurSiteCode)});
    if (q.Failed())
        return false;
    const int cDate = q.Col("sdate"), cTime = q.Col("stime"), cNote = q.Col("note"), cCyclic = q.Col("cyclic");
    for (const SqlRow& r : q.Rows())
        rows.push_back({r.Text(cDate), r.Text(cTime), r.Text(cNote), r.Int(cCyclic)});
    return true;
}

// Expects rows read by SchedRows for the same day. The result is empty exactly when no row is due,
// which CheckSched relies on.
QString SchedText(const std::vector<SchedRow>& rows, const QDate& today)
{
    const QString dd = today.toString(QStringLiteral("dd"));
    const QString mmdd = today.toString(QStringLiteral("MM-dd"));
    QString text;
    for (const SchedRow& r : rows) {
        bool take = false;
        switch (r.cyclic) {
        // Taken without a look at the date: the query returns a non-repeating row only when it is
        // dated today.
        case 0: take = true; break;
        // Monthly, by the day alone: a row dated 2024-01-15 is due on every 15th, and one dated
        // the 31st only in months that have that day.
        case 1: take = r.sdate.right(2) == dd; break;
        // Yearly: mid(5) of 2023-03-15 leaves 03-15, so the year plays no part.
        case 2: take = r.sdate.mid(5) == mmdd; break;
        default: break;  // weekly rows are not offered by the schedule editor
        }
        if (take)
            text += r.stime + u'\n' + r.note + u'\n' + QString(87, u'-') + u'\n';
    }
    return text;
}

// Notices whose period covers the day, both ends included: one from 2024-03-01 to 2024-03-05 is
// read on the 1st and still on the 5th. A failed query gives false and no rows.
bool NoticeRows(const QDate& today, std::vector<NoticeRow>& rows)
{
    rows.clear();
    const QString day = Iso(today);
    // The left join keeps a notice whose writer has no row in local_user. A NULL start or end date
    // makes the NOT condition NULL, which drops the notice.
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT b.sdate, u.name AS uname, b.bigo, b.code, b.todaystop, b.priority"
                       " FROM t_board AS b LEFT JOIN local_user AS u ON u.code = b.ucode"
                       " WHERE NOT(b.edate < ? OR b.sdate > ?) AND b.todaystop = 0"
                       " ORDER BY priority DESC, b.sdate DESC, b.code DESC LIMIT 0, 300"),
        {day, day});
    if (q.Failed())
        return false;
    const int cDate = q.Col("sdate"), cBigo = q.Col("bigo"), cPriority = q.Col("priority");
    for (const SqlRow& r : q.Rows())
        rows.push_back({r.Text(cDate), r.Text(cBigo), r.Int(cPriority)});
    return true;
}

QString NoticeText(const std::vector<NoticeRow>& rows, const QDate& today)
{
    // Returns before the heading is added; otherwise the text would never be empty and
    // ShowTodayNotice would open a window without notices.
    if (rows.empty())
        return {};
    const QString pad(25, u' ');
    QString text = pad + QStringLiteral("========================\n") + pad + QStringLiteral("     전  체  공  지     \n") +
                   pad + QStringLiteral("========================\n\n");
    const QString t = Iso(today);
    for (const NoticeRow& r : rows) {
        // Only priority 1 gets this mark, though other values still affect the order. A priority 1
        // notice that starts today carries both marks, this one first.
        if (r.priority == 1)
            text += QStringLiteral("[중요]");
        if (r.sdate == t)
            text += QStringLiteral("★");
        text += r.bigo + u'\n' + QString(70, u'-') + QStringLiteral("\n\n");
    }
    return text;
}
}

namespace frmMainSched {
void CheckSched()
{
    try {
        // The reminder is on unless a value other than 1 is stored: a missing setting reads as
        // "1".
        if (int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("스케줄알림"),
                                             QStringLiteral("1")))) != 1)
            return;
        const QDate today = Reminders::Today();
        std::vector<SchedRow> rows;
        // The result needs no check, since a failed query leaves no rows and so ends at the empty
        // text below.
        Reminders::SchedRows(today, rows);
        const QString text = Reminders::SchedText(rows, today);
        if (text.isEmpty())
            return;
        QWidget* w = ShellForms::Load(QStringLiteral("FrmTodaySCED"));
        // The cast also gives null for a null pointer, so a failed load and a window of another
        // type both end here.
        auto* f = qobject_cast<FrmTodaySCED*>(w);
        if (!f)
            return;
        f->txtMemo->setPlainText(text);
        ShellForms::ShowModal(f);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("CheckSched"), ErrObjKind::Form, QStringLiteral("frmMain"));
    }
}
}

namespace modMain {
void ShowTodayNotice()
{
    const QDate today = Reminders::Today();
    std::vector<NoticeRow> rows;
    Reminders::NoticeRows(today, rows);
    const QString text = Reminders::NoticeText(rows, today);
    if (text.isEmpty())
        return;
    QWidget* w = ShellForms::Load(QStringLiteral("frmBoard_View"));
    if (!w)
        return;
    // The two edit classes don't derive from each other, so each is looked up in turn. Without
    // either, the text is handed over as a property of the window itself.
    if (auto* pt = w->findChild<QPlainTextEdit*>(QStringLiteral("txtBigo")))
        pt->setPlainText(text);
    else if (auto* te = w->findChild<QTextEdit*>(QStringLiteral("txtBigo")))
        te->setPlainText(text);
    else
        w->setProperty("txtBigo", text);
    ShellForms::ShowModal(w);
}
}

// ------------------------------------------------------------ FrmTodaySCED

namespace {
// A local static is made on first use, so a handler can be set at any point, even during static
// initialisation.
FrmTodaySCED::PrintHandler& printHandler()
{
    static FrmTodaySCED::PrintHandler h;
    return h;
}

void PreviewPrint(FrmTodaySCED* owner, const QString& title, const QString& text)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    QPrintPreviewDialog dlg(&printer, owner);
    dlg.setWindowTitle(title);
    // The preview may ask for painting more than once, so the document is built afresh each time.
    // Capturing by reference holds because exec() returns before title and text go out of scope.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&](QPrinter* p) {
        QTextDocument doc;
        doc.setPlainText(text);
        QFont body = doc.defaultFont();
        body.setPointSize(10);
        doc.setDefaultFont(body);
        QPainter g(p);
        const QRect page = p->pageLayout().paintRectPixels(p->resolution());
        QFont tf = g.font();
        tf.setPointSize(16);
        tf.setBold(true);
        g.setFont(tf);
        const int th = g.fontMetrics().height();
        g.drawText(QRect(0, 0, page.width(), th), Qt::AlignHCenter, title);
        QFont hf = g.font();
        hf.setPointSize(9);
        hf.setBold(false);
        g.setFont(hf);
        const int hh = g.fontMetrics().height();
        g.drawText(QRect(0, th, page.width(), hh), Qt::AlignLeft, modMain::CurSiteName);
        // The body starts below the title, the site name and one blank line of that size. With th
        // 100 and hh 60 that is 220 pixels down, and the page height for the body shrinks by the
        // same 220.
        g.translate(0, th + hh * 2);
        doc.setPageSize(QSizeF(page.width(), page.height() - th - hh * 2));
        doc.drawContents(&g);
    });
    dlg.exec();
}
}

void FrmTodaySCED::SetPrintHandler(PrintHandler h) { printHandler() = std::move(h); }

FrmTodaySCED::FrmTodaySCED() : TaskForm(QStringLiteral("FrmTodaySCED"), Kind::Dialog)
{
    SetCaption(QStringLiteral("금일 일정 알림"));
    auto* lay = new QVBoxLayout(this);
    lblDate = new QLabel(this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    QFont f = lblDate->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblDate->setFont(f);
    lay->addWidget(lblDate);
    txtMemo = new QPlainTextEdit(this);
    txtMemo->setObjectName(QStringLiteral("txtMemo"));
    // Left editable on purpose of printing: btnPrint_Click reads the memo as it stands, so the
    // user's changes appear on paper.
    txtMemo->setReadOnly(false);
    lay->addWidget(txtMemo, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    btnPrint = new QPushButton(QStringLiteral("인쇄(&P)"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnClose = new QPushButton(QStringLiteral("닫기(&C)"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    row->addWidget(btnPrint);
    row->addWidget(btnClose);
    lay->addLayout(row);
    // Never shown; it only carries the text on its way to the printout.
    spPrn = new fpSpread(this);
    spPrn->setObjectName(QStringLiteral("spPrn"));
    spPrn->setVisible(false);
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    resize(520, 420);
}

void FrmTodaySCED::Form_Load()
{
    modMain::InitFormLook(this, true);
    const QDate d = Reminders::Today();
    // Gives for example "2024.03.05 (화)" on a Korean system, as the day name follows the system's
    // locale. The print title is made from this label.
    lblDate->setText(d.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" (") +
                     QLocale::system().dayName(d.dayOfWeek(), QLocale::ShortFormat) + u')');
}

// Passes the memo through the single cell of the hidden sheet and prints what the cell gives back.
// The export log is written after the handler or the preview has returned.
void FrmTodaySCED::btnPrint_Click()
{
    spPrn->SetMaxCols(1);
    spPrn->SetMaxRows(1);
    spPrn->SetColWidth(1, 300);
    spPrn->SetRowHeight(1, 600);
    spPrn->SetText(1, 1, txtMemo->toPlainText());
    const QString title = lblDate->text() + QStringLiteral(" 일정");
    if (printHandler())
        printHandler()(this, title, spPrn->GetText(1, 1));
    else
        PreviewPrint(this, title, spPrn->GetText(1, 1));
    modMain_sel::WriteExportLog(this, 0);
}
