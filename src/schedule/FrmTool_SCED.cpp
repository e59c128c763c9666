/*
 * Shows one month of schedule entries in a grid of 7 columns and 12 rows, where each week takes an
 * odd row for the day numbers and the even row below it for the entries. The controls lead to
 * rebuild, which calls BuildMonth to lay out the days and then RefreshSheet to query and place the
 * entries. m_month holds the shown layout and is what turns cells into dates, so it must be set
 * before a cell is used. m_loading keeps the handlers quiet while code sets the controls. Adding
 * and changing entries happens in a separate day form, after which the month is built again.
 */
#include "schedule/FrmTool_SCED.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "schedule/FrmTool_SCED_sub.h"
#include "schedule/ScheduleScope.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using FormKit::Button;
using FormKit::FieldCaption;
using namespace ScheduleCalendar;

namespace {
constexpr long kRed = fpSpread::RGB(255, 0, 0), kBlue = fpSpread::RGB(0, 0, 255), kGrey = fpSpread::RGB(128, 128, 128);
constexpr long kToday = fpSpread::RGB(255, 210, 76), kFilled = fpSpread::RGB(255, 255, 192), kWhite = fpSpread::RGB(255, 255, 255);
const QString kSection = QStringLiteral("Config_Form");
const QString kShareKey = QStringLiteral("스케줄_구분");
const QString kRemindKey = QStringLiteral("스케줄알림");

QString longDate(const QDate& d) { return d.toString(QStringLiteral("yyyy년 MM월 dd일")); }
}

FrmTool_SCED::FrmTool_SCED(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_SCED"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("스케줄"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_cmbShareType = new QComboBox(this);
    m_cmbShareType->setObjectName(QStringLiteral("cmbShareType"));
    // The position in this list is the value of ShareType: 0 for everyone, 1 for the site, 2 for
    // one user. It is also saved in the settings, so reordering the items would change what a
    // saved setting means.
    m_cmbShareType->addItems({QStringLiteral("전체공용"), QStringLiteral("사업장용"), QStringLiteral("개인용")});
    top->addWidget(m_cmbShareType);
    top->addWidget(FieldCaption(this, QStringLiteral("작성자:")));
    m_fbUser = new ucFindBox(this);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    top->addWidget(m_fbUser);
    m_btnMoveMonth[0] = Button(this, QStringLiteral("◀"), "btnMoveMonth0");
    top->addWidget(m_btnMoveMonth[0]);
    m_txtYear = new QLineEdit(this);
    m_txtYear->setObjectName(QStringLiteral("txtYear"));
    m_txtYear->setMaxLength(4);
    m_txtYear->setValidator(new QIntValidator(0, 9999, m_txtYear));
    m_txtYear->setFixedWidth(60);
    top->addWidget(m_txtYear);
    m_udYear = new QSpinBox(this);
    m_udYear->setObjectName(QStringLiteral("udYear"));
    m_udYear->setRange(1990, 2100);
    m_udYear->setFixedWidth(20);
    top->addWidget(m_udYear);
    m_cmbMonth = new QComboBox(this);
    m_cmbMonth->setObjectName(QStringLiteral("cmbMonth"));
    // The items read 01 to 12, and the month is the item's index plus 1.
    for (int m = 1; m <= 12; ++m)
        m_cmbMonth->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    top->addWidget(m_cmbMonth);
    m_btnMoveMonth[1] = Button(this, QStringLiteral("▶"), "btnMoveMonth1");
    top->addWidget(m_btnMoveMonth[1]);
    for (QPushButton* b : m_btnMoveMonth)
        b->setFixedWidth(32);
    m_btnToday = Button(this, QStringLiteral("오늘(&T)"), "btnToday");
    top->addWidget(m_btnToday);
    m_lblToday = new QLabel(this);
    m_lblToday->setObjectName(QStringLiteral("lblToday"));
    top->addWidget(m_lblToday, 1);
    root->addLayout(top);
    auto* bar = new QHBoxLayout;
    m_chkHide = new QCheckBox(QStringLiteral("종결숨김"), this);
    m_chkHide->setObjectName(QStringLiteral("chkhide"));
    m_chkNotOpen = new QCheckBox(QStringLiteral("비공개"), this);
    m_chkNotOpen->setObjectName(QStringLiteral("chkNotOpen"));
    m_chkShowmsg = new QCheckBox(QStringLiteral("시작시 알림"), this);
    m_chkShowmsg->setObjectName(QStringLiteral("chkShowmsg"));
    for (QCheckBox* c : {m_chkHide, m_chkNotOpen, m_chkShowmsg})
        bar->addWidget(c);
    bar->addStretch();
    m_btnList = Button(this, QStringLiteral("목록(&L)"), "btnList");
    m_btnRecDel = Button(this, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnPrint = Button(this, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnClose = Button(this, QStringLiteral("닫기 &C"), "btnClose");
    for (QPushButton* b : {m_btnList, m_btnRecDel, m_btnPrint, m_btnClose})
        bar->addWidget(b);
    root->addLayout(bar);
    m_sp = new fpSpread(this);
    m_sp->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_sp, 1);
    m_timer = new QTimer(this);
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });

    connect(m_cmbShareType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, Slot("cmbShareType_Click", [this] {
        // Done before the loading check, so the user box follows the share type even while the
        // form is being set up.
        m_fbUser->SetEnabled(ShareType() == 2);
        if (m_loading)
            return;
        VbSettings::SaveSetting(modMain::AppTitle, kSection, kShareKey, QString::number(ShareType()));
        rebuild();
    }));
    connect(m_fbUser, &ucFindBox::AfterFind, this, [this](bool& ok) {
        // The user matters only for personal schedules, so a find in another mode rebuilds
        // nothing. The loading check covers the lookup made in Form_Load.
        if (ok && ShareType() == 2 && !m_loading)
            Guarded("fbUser_AfterFind", [this] { rebuild(); });
    });
    connect(m_cmbMonth, QOverload<int>::of(&QComboBox::currentIndexChanged), this, Slot("cmbMonth_Click", [this] {
        if (!m_loading)
            rebuild();
    }));
    connect(m_udYear, QOverload<int>::of(&QSpinBox::valueChanged), this, Slot("udYear_Change", [this](int y) {
        if (m_loading)
            return;
        // The text must be set before rebuild, which reads the year from the text box and not from
        // the spin box.
        m_txtYear->setText(QString::number(y));
        rebuild();
    }));
    connect(m_txtYear, &QLineEdit::editingFinished, this, [this] {
        const QString t = m_txtYear->text().trimmed();
        // An empty box becomes the current year, and a short one is padded to four digits, so 987
        // becomes 0987.
        m_txtYear->setText(t.isEmpty() ? QString::number(Clock::Today().year()) : QStringLiteral("%1").arg(t.toInt(), 4, 10, QLatin1Char('0')));
    });
    connect(m_btnMoveMonth[0], &QPushButton::clicked, this, Slot("btnMoveMonth_Click", [this] { MoveMonth(-1); }));
    connect(m_btnMoveMonth[1], &QPushButton::clicked, this, Slot("btnMoveMonth_Click", [this] { MoveMonth(1); }));
    connect(m_btnToday, &QPushButton::clicked, this, Slot("btnToday_Click", [this] { GoToday(); }));
    connect(m_btnList, &QPushButton::clicked, this, Slot("btnList_Click", [this] {
        // Passes false for autoNew, whereas a double click, Enter or Space on a day passes true.
        OpenDayEditor(CellToDate(m_sp->ActiveCol(), m_sp->ActiveRow()), false);
    }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { DeleteDay(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // Qt emits clicked for a user's click but not for setChecked, so ticking the box in Form_Load
    // does not arrive here.
    connect(m_chkHide, &QCheckBox::clicked, this, Slot("chkhide_Click", [this] {
        if (!m_loading)
            rebuild();
    }));
    connect(m_chkShowmsg, &QCheckBox::clicked, this, Slot("chkShowmsg_Click", [this] {
        if (!m_loading)
            VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), kRemindKey,
                                    m_chkShowmsg->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    }));
    connect(m_chkNotOpen, &QCheckBox::clicked, this, Slot("chkNotOpen_Click", [this] {
        if (m_loading)
            return;
        const bool on = m_chkNotOpen->isChecked();
        // The same call both sets and reads the state: 2 is passed when the box is ticked and 1
        // when it is cleared, while Form_Load and RefreshSheet pass 0 and use the result.
        modMain_SQL::PassAuthority(QStringLiteral("ScheduleClosed"), QStringLiteral("스케줄 비공개"), on ? 2 : 1, QString(), false);
        if (on)
            modMsgBox::MsgInfo(QStringLiteral("사용자 본인(") + modMain::CurUserName +
                               QStringLiteral(")의 스케줄이 [비공개]로 설정되었습니다.\r\n\r\n이제부터 다른사람은 본인의 스케줄을 볼수 없습니다."));
    }));
    connect(m_sp, &fpSpread::DblClick, this, [this](int c, int r) {
        // Leaves out the header row. Both rows of a week give the same date, so a double click on
        // the day number works like one on the entries below it.
        if (r >= 1 && r <= 12 && c >= 1)
            Guarded("spList_DblClick", [&] { OpenDayEditor(CellToDate(c, r), true); });
    });
    connect(m_sp, &fpSpread::KeyDown, this, [this](int* key, int) {
        // Noted for every key press, because LeaveCell tells only the target cell and not the
        // direction of the move.
        m_upKey = *key == VbKeys::Up;
        if (*key == VbKeys::Return || *key == VbKeys::Space) {
            *key = 0;
            Guarded("spList_KeyDown", [this] { OpenDayEditor(CellToDate(m_sp->ActiveCol(), m_sp->ActiveRow()), true); });
        } else if (*key == VbKeys::Delete) {
            *key = 0;
            Guarded("spList_KeyDown", [this] { DeleteDay(); });
        }
    });
    connect(m_sp, &fpSpread::LeaveCell, this, [this](int, int, int nc, int nr, bool* cancel) {
        // Even rows hold entries and may be entered freely. This also lets through the
        // SetActiveCell call below, whose target row is even.
        if (nr < 1 || nr % 2 == 0)
            return;
        // Number rows are passed over: up to the entry row above, else down.
        *cancel = true;
        // Down from row 2 aims at 3 and is sent to 4; Up from row 4 aims at 3 and is sent to 2. Up
        // from row 2 would give 0, and Down from row 10 may give a hidden 12; in both cases the
        // move is cancelled and the cursor stays.
        const int to = m_upKey ? nr - 1 : nr + 1;
        if (to >= 2 && to <= 12 && !m_sp->IsRowHidden(to))
            m_sp->SetActiveCell(nc, to);
    });
}

// With nothing selected the index is -1, which is read as the site's schedule.
int FrmTool_SCED::ShareType() const { return m_cmbShareType->currentIndex() < 0 ? 1 : m_cmbShareType->currentIndex(); }

void FrmTool_SCED::gridDesign()
{
    fpSpread* sp = m_sp;
    sp->SetMaxCols(7);
    sp->SetMaxRows(12);
    sp->SetRowHeadersShow(false);
    sp->SetEditModePermanent(false);
    sp->SetCol(-1);
    sp->SetRow(-1);
    // All cells are locked, since entries are changed in the day form and not in the grid.
    sp->SetLock(true);
    sp->SetTypeEditMultiLine(true);
    sp->SetTypeVAlign(0);
    const char* heads[] = {"일요일(日)", "월요일(月)", "화요일(火)", "수요일(水)", "목요일(木)", "금요일(金)", "토요일(土)"};
    for (int c = 1; c <= 7; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        sp->SetColWidth(c, 18);
    }
    // The week fills the grid's width, whatever the window's size: no day is
    // ever scrolled out of sight.
    sp->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    sp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Visits rows 0, 1, 3, 5 and on to 11, which are the header and the day number rows.
    for (int r = 0; r <= 12; r += (r == 0 ? 1 : 2)) {
        sp->SetCol(-1);
        sp->SetRow(r);
        sp->SetFontBold(true);
        sp->SetFontSize(10);
    }
    sp->SetCol(1);
    sp->SetRow(0);
    sp->SetForeColor(kRed);
    // Row 0 is still selected from the Sunday header, so only the column has to change.
    sp->SetCol(7);
    sp->SetForeColor(kBlue);
    for (int r = 2; r <= 12; r += 2)
        sp->SetRowHeight(r, 48.5);
}

void FrmTool_SCED::Form_Load()
{
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    // Held until the controls have their first values; otherwise each setting below would save
    // itself or build a month.
    m_loading = true;
    m_upKey = false;
    m_chkHide->setChecked(true);
    m_chkShowmsg->setChecked(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), kRemindKey, QStringLiteral("1")) ==
                            QLatin1String("1"));
    const int share = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kSection, kShareKey, QStringLiteral("1"))));
    // A saved value outside 0 to 2 falls back to the site's schedule.
    m_cmbShareType->setCurrentIndex(share >= 0 && share <= 2 ? share : 1);
    // Repeated here because the combo box sends no change signal when the saved index is already
    // the current one.
    m_fbUser->SetEnabled(ShareType() == 2);
    m_fbUser->FindName(modMain::CurUserCode);
    m_chkNotOpen->setChecked(modMain_SQL::PassAuthority(QStringLiteral("ScheduleClosed"), QStringLiteral("스케줄 비공개"), 0,
                                                        modMain::CurUserCode, false));
    gridDesign();
    const QDate today = Clock::Today();
    m_txtYear->setText(QString::number(today.year()));
    m_udYear->setValue(today.year());
    // With today's month already chosen, GoToday finds no change of index and calls rebuild
    // itself.
    m_cmbMonth->setCurrentIndex(today.month() - 1);
    m_loading = false;
    GoToday();  // builds the month once
    // Fills the clock label at once; the timer's first call comes a second later.
    tick();
    m_timer->start();
}

// Writes date, weekday and time in Korean whatever the system language: 14:07 on 5 March 2024
// reads 03.05(화) 오후 02:07.
void FrmTool_SCED::tick()
{
    const QDateTime now = Clock::Now();
    const QLocale ko(QLocale::Korean, QLocale::SouthKorea);
    m_lblToday->setText(now.date().toString(QStringLiteral("MM.dd")) + QLatin1Char('(') + ko.toString(now.date(), QStringLiteral("ddd")) +
                        QStringLiteral(") ") + ko.toString(now.time(), QStringLiteral("AP hh:mm")));
}

void FrmTool_SCED::rebuild()
{
    const int y = m_txtYear->text().toInt();
    // A year of 0, or text that is no number, gives 0 from toInt and falls back to the current
    // year.
    BuildMonth(y >= 1 ? y : Clock::Today().year(), m_cmbMonth->currentIndex() + 1);
}

// Works in a fixed order: clear, compute the layout, write the numbers, mark today, then load the
// entries. The entries come last because RefreshSheet needs both the emptied cells and the new
// m_month.
void FrmTool_SCED::BuildMonth(int year, int month)
{
    fpSpread* sp = m_sp;
    // RefreshSheet appends to the cell text, so entries left from the month shown before would
    // stay mixed in with the new ones.
    sp->ClearRange(1, 1, 7, 12, true);
    for (int r = 1; r <= 12; ++r)
        for (int c = 1; c <= 7; ++c) {
            sp->SetCol(c);
            sp->SetRow(r);
            sp->SetBackColor(kWhite);
            // Only the number rows are coloured, red for Sunday and blue for Saturday; this also
            // resets the grey of the previous month's outside days.
            sp->SetForeColor(r % 2 == 1 ? (c == 1 ? kRed : c == 7 ? kBlue : 0) : 0);
        }
    // From here on CellToDate answers for the new month.
    m_month = Layout(year, month);
    for (int d = 1; d <= m_month.days; ++d) {
        int c, w;
        DayCell(m_month, d, c, w);
        // Week w has its numbers in row 2w - 1 and its entries in row 2w.
        sp->SetText(c, 2 * w - 1, QString::number(d));
    }
    const bool hide = m_month.sixthWeekHidden();
    // The rows are touched only when the need for a sixth week changes. Without it, the five
    // remaining entry rows grow from 48.5 to 60.5 to use the freed height.
    if (hide != sp->IsRowHidden(11)) {
        for (int r : {11, 12}) {
            sp->SetCol(-1);
            sp->SetRow(r);
            sp->SetRowHidden(hide);
        }
        for (int r = 2; r <= (hide ? 10 : 12); r += 2)
            sp->SetRowHeight(r, hide ? 60.5 : 48.5);
    }
    for (int i = 1; i <= m_month.trailing; ++i) {
        // g counts cells from 0 at the top left. For March 2024, firstWeekday is 6 and days is 31,
        // so 1 April gives g = 36: column 2, row 11, right after Sunday the 31st.
        const int g = m_month.firstWeekday + m_month.days + i - 2;
        const int c = g % 7 + 1, r = 2 * (g / 7) + 1;
        sp->SetText(c, r, QString::number(i));
        sp->SetCol(c);
        sp->SetRow(r);
        sp->SetForeColor(kGrey);
    }
    const QDate first(year, month, 1);
    for (int i = 1; i < m_month.firstWeekday; ++i) {
        // Walks left from the first of the month. With firstWeekday 6, i = 1 gives column 5 and
        // the last day of the previous month; if the month starts on a Sunday, the loop does not
        // run.
        const int c = m_month.firstWeekday - i;
        sp->SetText(c, 1, QString::number(first.addDays(-i).day()));
        sp->SetCol(c);
        sp->SetRow(1);
        sp->SetForeColor(kGrey);
    }
    const QDate today = Clock::Today();
    // Today is marked only in its own month, not where it appears as a grey day. The marked text
    // replaces the plain number written above.
    if (today.year() == year && today.month() == month) {
        int c, w;
        DayCell(m_month, today.day(), c, w);
        sp->SetCol(c);
        sp->SetRow(2 * w - 1);
        sp->SetBackColor(kToday);
        sp->SetText(c, 2 * w - 1, QString::number(today.day()) + QStringLiteral("   [오늘]"));
    }
    // The range spans all 42 cells, including the grey days before and after the month, and keeps
    // that length when the sixth week is hidden.
    RefreshSheet(Iso(CellToDate(1, 2)), Iso(CellToDate(7, 12)));
}

// Rows 1 and 2 give week 1, rows 11 and 12 give week 6. A header position is raised to the first
// column or week, so the result is a day of the grid.
QDate FrmTool_SCED::CellToDate(int col, int row) const
{
    const int week = (row + 1) / 2;
    return ScheduleCalendar::CellDate(m_month, col < 1 ? 1 : col, week < 1 ? 1 : week);
}

// True only in personal mode with another user chosen. OpenDayEditor and DeleteDay refuse on it,
// so other people's entries can be seen here but not changed.
bool FrmTool_SCED::othersSchedule() const
{
    return ShareType() == 2 && m_fbUser->CODE() != modMain::CurUserCode;
}

// Adds the entries of the range to cells that BuildMonth has emptied. An early return therefore
// leaves a calendar with day numbers and no entries.
void FrmTool_SCED::RefreshSheet(const QString& first, const QString& last)
{
    // Repeating entries are fetched whatever their date, because one that began long ago may still
    // fall in the shown month; the code below works out where.
    QString sql = QStringLiteral("SELECT sdate, stime, note, cyclic FROM schedules WHERE ((sdate >= ? AND sdate <= ?) OR cyclic > 0)");
    SqlValues v{first, last};
    if (m_chkHide->isChecked())
        sql += QStringLiteral(" AND hidden = 0");
    // Shared entries have an empty charge and are told apart by ocode, 0 for everyone or the
    // site's code. Personal ones are found by charge alone.
    switch (ShareType()) {
    case 0: sql += QStringLiteral(" AND ocode = 0 AND charge = ''"); break;
    case 1:
        sql += QStringLiteral(" AND ocode = ? AND charge = ''");
        v.emplace_back(int(modMain::CurSiteCode));
        break;
    default: {
        const QString user = m_fbUser->CODE();
        if (user.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("작성자를 먼저 입력해 주세요.(입력후 꼭 엔터를 치세요)"));
            m_fbUser->setFocus();
            return;
        }
        // Users see their own schedule even when it is closed, so the check is made only for
        // somebody else's.
        if (user != modMain::CurUserCode &&
            modMain_SQL::PassAuthority(QStringLiteral("ScheduleClosed"), QStringLiteral("스케줄 비공개"), 0, user, false)) {
            modMsgBox::MsgInfo(QStringLiteral("해당 유저(") + m_fbUser->Text() +
                               QStringLiteral(")의 스케줄은 비공개로 설정되어 있기 때문에 볼수 없습니다."));
            m_fbUser->setFocus();
            return;
        }
        sql += QStringLiteral(" AND charge = ?");
        v.emplace_back(user);
        break;
    }
    }
    // Lines are appended in this order, so within a day the entries that do not repeat stand above
    // the repeating ones.
    sql += QStringLiteral(" ORDER BY cyclic, sdate, stime, seq");
    const SqlResult q = modMySQL_Func::Query(sql, v);
    const QDate f = QDate::fromString(first, QStringLiteral("yyyy-MM-dd"));
    const QDate monthStart(m_month.year, m_month.month, 1);
    // Turns a date into its cell by the days since the first cell. For 9 days, 9 % 7 + 1 gives
    // column 3 and 9 / 7 * 2 + 2 gives row 4. Dates outside the 42 cells are dropped.
    auto place = [&](const QDate& d, const QString& line) {
        const qint64 s = f.daysTo(d);
        if (s < 0 || s >= 42)
            return;
        const int c = int(s % 7) + 1, r = int(s / 7) * 2 + 2;
        // The first entry of a day colours its cell, so the test must come before the text is
        // added.
        if (m_sp->GetText(c, r).isEmpty()) {
            m_sp->SetCol(c);
            m_sp->SetRow(r);
            m_sp->SetBackColor(kFilled);
        }
        m_sp->SetText(c, r, m_sp->GetText(c, r) + line + QStringLiteral("\r\n"));
    };
    for (const SqlRow row : q.Rows()) {
        const QString sdate = row.Text(0);
        const int cyclic = row.Int(3);
        const QString line = EntryLine(row.Text(1), row.Text(2));
        if (cyclic == 3) {
            // Weekly: on its weekday of the shown month, from its own date on.
            for (int d = 1; d <= m_month.days; ++d)
                if (ListedOn(3, sdate, monthStart.addDays(d - 1)))
                    place(monthStart.addDays(d - 1), line);
            continue;
        }
        const QDate d = PlacingDate(cyclic, sdate, m_month.year, m_month.month);
        // An invalid date means the entry has no day to be placed on, and it is left out.
        if (d.isValid())
            place(d, line);
    }
}

// Opens the day form for one date and waits for it to close. autoNew is passed on to that form
// together with the date.
void FrmTool_SCED::OpenDayEditor(const QDate& date, bool autoNew)
{
    if (othersSchedule()) {
        modMsgBox::MsgInfo(QStringLiteral("다른사람의 스케줄은 입력할 수 없습니다."));
        m_fbUser->setFocus();
        return;
    }
    auto* f = qobject_cast<FrmTool_SCED_sub*>(FormRegistry::Make(QStringLiteral("FrmTool_SCED_sub")));
    // The cast gives null when the registry returns nothing or a form of another type.
    if (!f)
        return;
    f->SetDate(date, autoNew);
    f->ShowModal(this);
    // The form may already have been unloaded while it was shown, so this is checked first.
    if (f->IsLoaded())
        f->Unload();
    // The flag belongs to the class and not to the form object, so it can still be read after the
    // unload. The active cell is noted before the rebuild and set again afterwards, keeping the
    // user on the same day.
    if (FrmTool_SCED_sub::g_bSchedChanged) {
        const int c = m_sp->ActiveCol(), r = m_sp->ActiveRow();
        rebuild();
        m_sp->SetActiveCell(c, r);
    }
}

void FrmTool_SCED::DeleteDay()
{
    if (othersSchedule()) {
        modMsgBox::MsgInfo(QStringLiteral("다른사람의 스케줄은 삭제할 수 없습니다."));
        return;
    }
    const int c = m_sp->ActiveCol(), r = m_sp->ActiveRow();
    const QDate d = CellToDate(c, r);
    // Tests the text shown in the cell, which may come from a repeating entry that began on
    // another date.
    if (m_sp->GetText(c, r).isEmpty()) {
        modMsgBox::MsgInfo(longDate(d) + QStringLiteral("에 등록된 스케줄이 없습니다."), QStringLiteral("삭제"));
        return;
    }
    if (modMsgBox::MsgYesNo(longDate(d) + QStringLiteral("의 전체 스케줄을 삭제하시겠습니까?"), QString(), false) != modMsgBox::AnsYes)
        return;
    QString sql = QStringLiteral("DELETE FROM schedules WHERE sdate = ?");
    SqlValues v{Iso(d)};
    // Limits the delete to the chosen share type and the current user; the statement and its
    // values are both passed because a condition may need to extend the two together.
    ScheduleScope::Where(ShareType(), modMain::CurUserCode, sql, v);
    const SqlResult res = modMySQL_Func::Execute(sql, v);
    // Also reached when the day shows only repeating entries from other dates: the cell has text,
    // but no record has this day as its sdate.
    if (res.Affected() < 1) {
        modMsgBox::MsgInfo(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    } else {
        // Rebuilt rather than emptied: a repeating entry shown on the day is
        // not the day's own and stays.
        rebuild();
        m_sp->SetActiveCell(c, r);
    }
    m_sp->setFocus();
}

void FrmTool_SCED::GoToday()
{
    const QDate today = Clock::Today();
    // Keeps the year change from building a month that the month change would replace at once.
    m_loading = true;
    m_txtYear->setText(QString::number(today.year()));
    m_udYear->setValue(today.year());
    m_loading = false;
    // Setting the index it already has sends no signal, so rebuild is called directly; otherwise
    // the combo box's handler does it. Either way the month is built once.
    if (m_cmbMonth->currentIndex() == today.month() - 1)
        rebuild();
    else
        m_cmbMonth->setCurrentIndex(today.month() - 1);
    int c, w;
    // Relies on the build above having made m_month the current month. The cursor goes to row 2w,
    // the entry row of today's week.
    DayCell(m_month, today.day(), c, w);
    m_upKey = false;
    m_sp->SetActiveCell(c, 2 * w);
    m_sp->setFocus();
}

void FrmTool_SCED::MoveMonth(int step)
{
    // Starts from the month on display and not from the controls, and lets addMonths carry the
    // year: December 2024 plus 1 is January 2025.
    const QDate d = QDate(m_month.year, m_month.month, 1).addMonths(step);
    m_loading = true;
    m_txtYear->setText(QString::number(d.year()));
    m_udYear->setValue(d.year());
    m_loading = false;
    // As in GoToday, the month is built either here or by the combo box's handler, not by both.
    if (m_cmbMonth->currentIndex() == d.month() - 1)
        rebuild();
    else
        m_cmbMonth->setCurrentIndex(d.month() - 1);
}

void FrmTool_SCED::btnPrint_Click()
{
    GridMenu::PrintDefaults p;
    p.title = Caption();
    p.headCenter = QStringLiteral("( ") + m_txtYear->text() + QStringLiteral(" ~ ") + m_cmbMonth->currentText() + QStringLiteral(", ") +
                   m_cmbShareType->currentText();
    // The user box is enabled only for personal schedules, so the name appears just there, as in (
    // 2024 ~ 03, 개인용, name ).
    if (!m_fbUser->CODE().isEmpty() && m_fbUser->Enabled())
        p.headCenter += QStringLiteral(", ") + m_fbUser->Text();
    p.headCenter += QStringLiteral(" )");
    p.orientation = 2;
    p.left = 0.8;
    p.right = 0.5;
    p.top = p.bottom = 0.5;
    GridMenu::Print(this, m_sp, p);
}

// F3 goes to the share type, F4 deletes and F7 prints, without Shift, Ctrl or Alt. A handled key
// is set to 0 so that it has no further effect.
void FrmTool_SCED::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == VbKeys::F1 + 2) {
        *key = 0;
        m_cmbShareType->setFocus();
    } else if (*key == VbKeys::F1 + 3) {
        *key = 0;
        m_btnRecDel->click();
    } else if (*key == VbKeys::F1 + 6) {
        *key = 0;
        m_btnPrint->click();
    }
}
