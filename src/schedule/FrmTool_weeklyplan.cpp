/*
 * Shows and edits one user's weekly plan as a grid of three rows, with Sunday to Saturday in
 * columns 1 to 7 and a column for the whole week as the eighth. SetWeekColumns turns the chosen
 * date into the column dates, and LoadWeekSheet uses those dates to query two tables, so it must
 * run after SetWeekColumns. A cell's text is the memo and its tag the code of its record, an empty
 * tag meaning that there is none. EditCell and DeleteCell rely on that tag; editing runs in the
 * modal FrmTool_weeklyplan_input, which saves the record and hands its result back through its
 * fields.
 */
#include "schedule/FrmTool_weeklyplan.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_sel.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "schedule/ScheduleCalendar.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FormKit::Button;
using FormKit::FieldCaption;

namespace {
const QString kSection = QStringLiteral("Config_Form");
// These keys are both written and read under the same text, so changing one loses the choice
// stored on the workstation.
const QString kSundayKey = QStringLiteral("주간계획서_일요일보기");
const QString kStartKey = QStringLiteral("주간계획서_시작시띄움");
const QString kNoOwner = QStringLiteral("작성자를 먼저 입력해 주세요.(입력후 꼭 엔터를 치세요)");
const QString kOpenToo = QStringLiteral("단, 업무지시사항/업체동향칸은 가능합니다.");
// The order follows planrow: value 0 is the first heading, and the grid row is planrow + 1.
const char* kRowHeads[] = {"계획", "실적", "지시/보고사항"};

// Asks for the given user's setting with mode 0; the chkNotOpen handler uses the same key with 2
// to set it and 1 to clear it, so the key must match in both places.
bool isPrivate(const QString& user)
{
    return modMain_SQL::PassAuthority(QStringLiteral("WeekPlanClosed"), QStringLiteral("주간계획서 비공개"), 0, user, false);
}
}

FrmTool_weeklyplan::FrmTool_weeklyplan(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_weeklyplan"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("주간계획서"));
    auto* root = new QVBoxLayout(this);
    auto* pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(FieldCaption(pnlTop, QStringLiteral("작성자(F3):")));
    m_fbUser = new ucFindBox(pnlTop);
    m_fbUser->setObjectName(QStringLiteral("fbUser"));
    m_fbUser->SetFindType(2);
    top->addWidget(m_fbUser);
    m_cmdMoveMon[0] = Button(pnlTop, QStringLiteral("◀"), "cmdMoveMon0");
    top->addWidget(m_cmdMoveMon[0]);
    m_hcDate1 = new HCDate(pnlTop);
    m_hcDate1->setObjectName(QStringLiteral("hcDate1"));
    top->addWidget(m_hcDate1);
    m_cmdMoveMon[1] = Button(pnlTop, QStringLiteral("▶"), "cmdMoveMon1");
    top->addWidget(m_cmdMoveMon[1]);
    m_lblWeekNum = new QLabel(pnlTop);
    m_lblWeekNum->setObjectName(QStringLiteral("lblWeekNum"));
    top->addWidget(m_lblWeekNum);
    m_chkNotOpen = new QCheckBox(QStringLiteral("비공개"), pnlTop);
    m_chkNotOpen->setObjectName(QStringLiteral("chkNotOpen"));
    m_chkStartShow = new QCheckBox(QStringLiteral("시작시 띄움"), pnlTop);
    m_chkStartShow->setObjectName(QStringLiteral("chkStartShow"));
    m_chkShowSunday = new QCheckBox(QStringLiteral("일요일 보기"), pnlTop);
    m_chkShowSunday->setObjectName(QStringLiteral("chkShowSunday"));
    for (QCheckBox* c : {m_chkNotOpen, m_chkStartShow, m_chkShowSunday})
        top->addWidget(c);
    top->addStretch();
    m_btnQuery = Button(pnlTop, QStringLiteral("조회 F5"), "btnQuery");
    m_btnRecAdd = Button(pnlTop, QStringLiteral("입력 F2"), "btnRecAdd");
    m_btnRecDel = Button(pnlTop, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnPrint = Button(pnlTop, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = Button(pnlTop, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnClose = Button(pnlTop, QStringLiteral("닫기 &C"), "btnClose");
    for (QPushButton* b : {m_btnQuery, m_btnRecAdd, m_btnRecDel, m_btnPrint, m_btnExcel, m_btnClose})
        top->addWidget(b);
    root->addWidget(pnlTop);
    m_sp = new fpSpread(this);
    m_sp->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_sp, 1);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { btnQuery_Click(); }));
    connect(m_btnRecAdd, &QPushButton::clicked, this, Slot("btnRecAdd_Click", [this] { EditCell(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { DeleteCell(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { GridMenu::Export(this, m_sp); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_cmdMoveMon[0], &QPushButton::clicked, this, Slot("cmdMoveMon_Click", [this] { MoveWeek(-1); }));
    connect(m_cmdMoveMon[1], &QPushButton::clicked, this, Slot("cmdMoveMon_Click", [this] { MoveWeek(1); }));
    // Form_Load sets the date before the grid has its columns, hence the test for Visible. The
    // date may also be half typed. The handler changes headings and empties the cells for another
    // week, but does not query.
    connect(m_hcDate1, &HCDate::Change, this, Slot("hcDate1_Change", [this] {
        if (Visible() && shownDate().isValid())
            SetWeekColumns();
    }));
    // Form_Load also looks up the user, at a time when the column dates are not set yet; the test
    // for Visible keeps the query from running then.
    connect(m_fbUser, &ucFindBox::AfterFind, this, [this](bool& ok) {
        if (ok && Visible())
            Guarded("fbUser_AfterFind", [this] { LoadWeekSheet(); });
    });
    // clicked is emitted for the user's action and not for setChecked, so showing the stored state
    // in Form_Load does not write it back.
    connect(m_chkNotOpen, &QCheckBox::clicked, this, Slot("chkNotOpen_Click", [this] {
        const bool on = m_chkNotOpen->isChecked();
        modMain_SQL::PassAuthority(QStringLiteral("WeekPlanClosed"), QStringLiteral("주간계획서 비공개"), on ? 2 : 1, QString(), false);
        if (on)
            modMsgBox::MsgInfo(QStringLiteral("사용자 본인(") + modMain::CurUserName +
                               QStringLiteral(")의 주간계획서가 [비공개]로 설정되었습니다.\r\n\r\n이제부터 다른사람은 본인의 계획서를 볼수 없습니다."));
    }));
    // toggled also fires when Form_Load restores the box, so the column follows at once but the
    // setting is written only while the form is visible.
    connect(m_chkShowSunday, &QCheckBox::toggled, this, [this](bool on) {
        modSpread60::SetColHidden(m_sp, 1, !on);
        if (Visible()) {
            VbSettings::SaveSetting(modMain::AppTitle, kSection, kSundayKey, on ? QStringLiteral("1") : QStringLiteral("0"));
            m_sp->setFocus();
        }
    });
    connect(m_chkStartShow, &QCheckBox::toggled, this, [this](bool on) {
        if (Visible())
            VbSettings::SaveSetting(modMain::AppTitle, kSection, kStartKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    });
    // Row 0 and column 0 are headings and open no editor.
    connect(m_sp, &fpSpread::DblClick, this, [this](int c, int r) {
        if (c >= 1 && r >= 1)
            Guarded("spList_DblClick", [this] { EditCell(); });
    });
    connect(m_sp, &fpSpread::KeyDown, this, [this](int* key, int) {
        const int c = m_sp->ActiveCol();
        // With Sunday hidden, column 2 is the leftmost day the cursor can stand on.
        const int firstDay = m_sp->IsColHidden(1) ? 2 : 1;
        if (*key == VbKeys::Return) {
            *key = 0;
            Guarded("spList_KeyDown", [this] { EditCell(); });
        } else if (*key == VbKeys::Left && c == firstDay) {
            *key = 0;
            // The row is read before the move, because loading a week that contains today sets the
            // active cell to row 1. Leaving to the left ends in column 8 of the week before,
            // leaving to the right in the first visible day of the next, on the same row.
            const int r = m_sp->ActiveRow();
            Guarded("spList_KeyDown", [&] {
                MoveWeek(-1);
                m_sp->SetActiveCell(8, r);
            });
        } else if (*key == VbKeys::Right && c == 8) {
            *key = 0;
            const int r = m_sp->ActiveRow();
            Guarded("spList_KeyDown", [&] {
                MoveWeek(1);
                m_sp->SetActiveCell(m_sp->IsColHidden(1) ? 2 : 1, r);
            });
        }
    });
    FormKit::WireGridLayout(this, m_sp);
}

// The order matters: user and date come first, then the size of the grid, then the column dates
// that are written into it, and the query last.
void FrmTool_weeklyplan::Form_Load()
{
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    m_fbUser->FindName(modMain::CurUserCode);
    m_hcDate1->ToDay();
    fpSpread* sp = m_sp;
    modSpread60::CommonSpreadDesign(sp, true, false, false, false, false);
    sp->SetMaxCols(8);
    sp->SetMaxRows(3);
    // The day columns are captioned with their dates by SetWeekColumns.
    for (int c = 1; c <= 8; ++c)
        sp->SetColWidth(c, c == 8 ? 18.37 : 17);
    sp->SetText(8, 0, QStringLiteral("시장상황"));
    sp->SetColWidth(0, 10);
    for (int r = 1; r <= 3; ++r) {
        sp->SetText(0, r, QString::fromUtf8(kRowHeads[r - 1]));
        sp->SetRowHeight(r, 120);
    }
    // -1 for both column and row addresses all cells at once.
    sp->SetCol(-1);
    sp->SetRow(-1);
    sp->SetTypeEditMultiLine(true);
    sp->SetTypeVAlign(0);
    SetWeekColumns();
    m_place.Load(this);
    const bool sunday = VbSettings::GetSetting(modMain::AppTitle, kSection, kSundayKey, QStringLiteral("0")) == QLatin1String("1");
    m_chkShowSunday->setChecked(sunday);
    // Called directly because setChecked emits nothing when the box already has that state: with
    // "0" stored, the handler would not run and Sunday would stay visible.
    modSpread60::SetColHidden(sp, 1, !sunday);
    m_chkStartShow->setChecked(VbSettings::GetSetting(modMain::AppTitle, kSection, kStartKey, QStringLiteral("0")) == QLatin1String("1"));
    m_chkNotOpen->setChecked(isPrivate(modMain::CurUserCode));
    LoadWeekSheet();
}

void FrmTool_weeklyplan::Form_Unload(int*) { m_place.SaveIfMoved(this); }

void FrmTool_weeklyplan::Form_Resize() { FormKit::KeepMinSize(this); }

// Gives an invalid date when the text is not a full yyyy-MM-dd date, so callers test isValid
// before using it.
QDate FrmTool_weeklyplan::shownDate() const { return QDate::fromString(m_hcDate1->Text(), QStringLiteral("yyyy-MM-dd")); }

// Removes the record codes along with the texts; a tag left behind would make an edit or a
// deletion hit a record of the former week or user.
void FrmTool_weeklyplan::clearCells()
{
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 8; ++c) {
            m_sp->SetText(c, r, QString());
            m_sp->SetCellTag(c, r, QString());
        }
}

// Puts a single space into empty cells, so a cell without a memo is not empty after loading. Code
// that tests for isEmpty has to run before this, and PrintedSheet trims the space off.
void FrmTool_weeklyplan::blankCells()
{
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 8; ++c)
            if (m_sp->GetText(c, r).isEmpty())
                m_sp->SetText(c, r, QStringLiteral(" "));
}

// Sets headings, column dates and today's column for the week of the shown date. Within the same
// week only the label changes, which keeps loaded cells and their codes.
void FrmTool_weeklyplan::SetWeekColumns()
{
    const QDate d = shownDate();
    if (!d.isValid())
        return;
    // Set before the early return because it depends on the date itself and not on the Sunday
    // alone.
    m_lblWeekNum->setText(QLatin1Char('(') + modDate2::GetWeekOfMonth(m_hcDate1->Text(), false) + QLatin1Char(')'));
    const QDate sunday = ScheduleCalendar::WeekSunday(d);
    if (sunday == m_sunday)
        return;
    m_sunday = sunday;
    clearCells();
    // Stays 0 when today is not in the shown week, and LoadWeekSheet then leaves the cursor alone.
    m_todayCol = 0;
    const QDate today = Clock::Today();
    for (int c = 1; c <= 7; ++c) {
        // With Sunday 2024-05-05, column 4 is three days later, 2024-05-08, and its heading ends
        // in "(05.08)".
        const QDate day = sunday.addDays(c - 1);
        m_sp->SetText(c, 0, ScheduleCalendar::WeekdayShort(day) + QLatin1Char('(') + day.toString(QStringLiteral("MM.dd")) + QLatin1Char(')'));
        m_colDate[c] = ScheduleCalendar::Iso(day);
        m_sp->SetCol(c);
        m_sp->SetRow(0);
        // Set for every day, not just today, so that the bold heading of the former week is taken
        // back.
        m_sp->SetFontBold(day == today);
        if (day == today)
            m_todayCol = c;
    }
    // The column for the whole week is filed under its Monday, here 2024-05-06. That lies between
    // Sunday and Saturday, so the query in LoadWeekSheet finds it.
    m_colDate[8] = ScheduleCalendar::Iso(sunday.addDays(1));
    blankCells();
}

// -2 stands for the active column or row. An empty tag converts to 0, which callers take as no
// record.
long FrmTool_weeklyplan::GetCellCode(int col, int row) const
{
    if (col == -2)
        col = m_sp->ActiveCol();
    if (row == -2)
        row = m_sp->ActiveRow();
    return m_sp->GetCellTag(col, row).toLong();
}

// Returns the date as yyyy-MM-dd text, or an empty text for a column outside 1 to 8.
QString FrmTool_weeklyplan::GetColDate(int col) const
{
    if (col == -2)
        col = m_sp->ActiveCol();
    return col >= 1 && col <= 8 ? m_colDate[col] : QString();
}

// Fills the grid with the owner's records of the shown week. The cells are emptied before the
// privacy test, so that a refusal does not leave the former user's plan on screen.
void FrmTool_weeklyplan::LoadWeekSheet()
{
    const QString owner = m_fbUser->CODE();
    if (owner.isEmpty()) {
        modMsgBox::MsgInfo(kNoOwner);
        return;
    }
    clearCells();
    if (owner != modMain::CurUserCode && isPrivate(owner)) {
        modMsgBox::MsgInfo(QStringLiteral("해당 유저(") + m_fbUser->Text() +
                           QStringLiteral(")의 주간계획서는 비공개로 설정되어 있기 때문에 볼수 없습니다."));
        m_fbUser->setFocus();
        return;
    }
    // Drawing stays off until the end of the method; an exit added in between would have to turn
    // it on again.
    m_sp->SetReDraw(false);
    const QString sunday = GetColDate(1), saturday = GetColDate(7);
    // kind tells the tables apart after the union: 0 for the day cells, 1 for the column of the
    // whole week. Ordering by code makes the record with the highest code the last one written to
    // a cell.
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT 0 AS kind, code, plandate, planrow, planmemo, 0 AS plancol FROM weeklyplan "
                       "WHERE charge = ? AND plandate >= ? AND plandate <= ? "
                       "UNION ALL SELECT 1, code, plandate, planrow, planmemo, plancol FROM weeklyplanadd "
                       "WHERE charge = ? AND plandate >= ? AND plandate <= ? ORDER BY code"),
        {owner, sunday, saturday, owner, sunday, saturday});
    const QDate first = QDate::fromString(sunday, QStringLiteral("yyyy-MM-dd"));
    int rows = 0;
    for (const SqlRow row : q.Rows()) {
        ++rows;
        const int r = row.Int(3) + 1;
        // A plandate of 2024-05-08 in the week of 2024-05-05 is 3 days on and lands in column 4.
        // Records of the second table use plancol instead, where 0 is column 8.
        const int c = row.Int(0) == 0 ? int(first.daysTo(QDate::fromString(row.Text(2), QStringLiteral("yyyy-MM-dd")))) + 1
                                      : row.Int(5) + 8;
        // Positions outside the grid are passed over, such as a planrow of 3 or a plancol of 1.
        if (r < 1 || r > 3 || c < 1 || c > 8)
            continue;
        // The cells were emptied above, so text here means a second record for the same cell. It
        // replaces both text and code, and editing or deleting then acts on that later record.
        if (!m_sp->GetText(c, r).isEmpty())
            modMsgBox::MsgInfo(QString::number(r) + QStringLiteral("행 ") + QString::number(c) +
                               QStringLiteral(" 열에 중복된 데이터가 발견되었습니다.\r\n동일일자로 2건이상의 내용이 입력된 경우로 최종입력내용만 나타납니다."));
        m_sp->SetText(c, r, row.Text(4));
        m_sp->SetCellTag(c, r, row.Text(1));
    }
    if (rows == 0 && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    blankCells();
    if (m_todayCol > 0)
        m_sp->SetActiveCell(m_todayCol, 1);
    m_sp->SetReDraw(true);
}

void FrmTool_weeklyplan::btnQuery_Click()
{
    if (!shownDate().isValid()) {
        modMsgBox::MsgInfo(QStringLiteral("일자가 잘못입력되었습니다."));
        return;
    }
    // Must come before the load, which takes its date range from the column dates.
    SetWeekColumns();
    LoadWeekSheet();
    m_sp->setFocus();
}

// Moves by whole weeks and keeps the weekday: step -1 takes 2024-05-08 to 2024-05-01. If setting
// the text has already updated the columns, the call to SetWeekColumns finds the same Sunday and
// returns.
void FrmTool_weeklyplan::MoveWeek(int step)
{
    const QDate d = shownDate();
    if (!d.isValid())
        return;
    m_hcDate1->SetText(ScheduleCalendar::Iso(d.addDays(7 * step)));
    SetWeekColumns();
    LoadWeekSheet();
}

// Opens the active cell in the editor and takes the result back into the grid. Other users may
// write in row 3 and column 8 of a plan, and a new record is still filed under the plan's owner,
// not the writer.
void FrmTool_weeklyplan::EditCell()
{
    const QString owner = m_fbUser->CODE();
    if (owner.isEmpty()) {
        modMsgBox::MsgInfo(kNoOwner);
        m_fbUser->setFocus();
        return;
    }
    if (!shownDate().isValid()) {
        modMsgBox::MsgInfo(QStringLiteral("일자형식이 맞지 않습니다."));
        m_hcDate1->setFocus();
        return;
    }
    const int c = m_sp->ActiveCol(), r = m_sp->ActiveRow();
    if (c < 1 || r < 1)
        return;
    const long code = GetCellCode(c, r);
    const bool week = c >= 8;
    const bool open = week || r == 3;
    if (owner != modMain::CurUserCode && !open) {
        modMsgBox::MsgInfo(QStringLiteral("다른 사람의 스케줄은 입력할 수 없습니다.\r\n") + kOpenToo);
        return;
    }
    auto* f = qobject_cast<FrmTool_weeklyplan_input*>(FormRegistry::Make(QStringLiteral("FrmTool_weeklyplan_input")));
    if (!f)
        return;
    f->lblInfo()->setText(QLatin1Char('*') + m_sp->GetText(c, 0) + QStringLiteral(" [") + m_sp->GetText(0, r) +
                          QStringLiteral("] - 작성자: ") + m_fbUser->Text());
    // The editor's Form_Load resets its code, row, user and date, so these values must be set
    // after it has run and before the dialog is shown.
    f->m_sTBL = week ? QStringLiteral("weeklyplanadd") : QStringLiteral("weeklyplan");
    if (code) {
        f->m_nCode = code;
        // The memo is read anew from the table, so the editor starts from the stored text and not
        // from what the grid loaded earlier.
        f->txtInput()->setPlainText(modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT planmemo FROM ") + f->m_sTBL + QStringLiteral(" WHERE code = ?"), {qlonglong(code)}));
    } else {
        // The grid row counts from 1 and planrow from 0, so row 3 is passed as 2.
        f->SetParam(r - 1, owner, GetColDate(c));
    }
    f->ShowModal(this);
    // m_bSave is set by a successful save alone; closing the editor or a failed save leaves the
    // cell as it was.
    if (f->m_bSave) {
        m_sp->SetText(c, r, f->m_sMemo);
        // Without the new code in the tag, the next edit of this cell would insert a second record
        // for it.
        if (!code)
            m_sp->SetCellTag(c, r, QString::number(f->m_nCode));
    }
    // A save merely hides the editor, so it is unloaded here; its close button has already done
    // so.
    if (f->IsLoaded())
        f->Unload();
    m_sp->setFocus();
}

// Applies the same rule as EditCell: in another user's plan, rows 1 and 2 of the day columns are
// closed. A cell whose code is 0 has nothing to delete.
void FrmTool_weeklyplan::DeleteCell()
{
    const int c = m_sp->ActiveCol(), r = m_sp->ActiveRow();
    if (m_fbUser->CODE() != modMain::CurUserCode && c >= 1 && c <= 7 && r < 3) {
        modMsgBox::MsgInfo(QStringLiteral("다른 사람의 스케줄은 삭제할 수 없습니다.\r\n") + kOpenToo);
        return;
    }
    const long code = GetCellCode(c, r);
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
    } else if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), true) == modMsgBox::AnsYes) {
        const QString table = c >= 8 ? QStringLiteral("weeklyplanadd") : QStringLiteral("weeklyplan");
        const SqlResult res = modMySQL_Func::Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE code = ?"),
                                                     {qlonglong(code)});
        // The grid changes only after a record is really gone. The tag goes too, so the next edit
        // inserts, and the space matches what blankCells leaves in an empty cell.
        if (res.Affected() > 0) {
            modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
            m_sp->SetCellTag(c, r, QString());
            m_sp->SetText(c, r, QStringLiteral(" "));
        } else {
            modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        }
    }
    m_sp->setFocus();
}

// Collects the sheet from what is on screen without querying. The cells shift from the grid's
// 1-based to 0-based positions, so grid column 8, row 3 is cells[2][7].
WeeklyPlanPrint::Sheet FrmTool_weeklyplan::PrintedSheet() const
{
    WeeklyPlanPrint::Sheet s;
    s.site = modMain::CurSiteName;
    s.owner = m_fbUser->Text();
    // Strips the brackets SetWeekColumns put around the label. chopped requires at least one
    // character to remove, so the label must have been set by then.
    s.weekLabel = m_lblWeekNum->text().mid(1).chopped(1);
    s.sunday = m_sunday;
    // The Sunday cells are copied even when hidden; this flag carries the choice to the printout.
    s.showSunday = !m_sp->IsColHidden(1);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 8; ++c)
            s.cells[r][c] = m_sp->GetText(c + 1, r + 1).trimmed();
    return s;
}

void FrmTool_weeklyplan::btnPrint_Click()
{
    WeeklyPlanPrint::Print(PrintedSheet(), true);
    modMain_sel::WriteExportLog(this, 0);
}

void FrmTool_weeklyplan::Form_KeyDown(int* key, int shift)
{
    // The numbers are those of the function keys named in the button captions.
    FormKit::ClickKeys(key, shift, m_fbUser,
                       {{2, m_btnRecAdd}, {4, m_btnRecDel}, {5, m_btnQuery}, {7, m_btnPrint}, {8, m_btnExcel}});
}

// ------------------------------------------------------------------ editor

FrmTool_weeklyplan_input::FrmTool_weeklyplan_input(QWidget* parent)
    : TaskForm(QStringLiteral("FrmTool_weeklyplan_input"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("주간계획 입력"));
    auto* root = new QVBoxLayout(this);
    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    root->addWidget(m_lblInfo);
    m_txtInput = new QPlainTextEdit(this);
    m_txtInput->setObjectName(QStringLiteral("txtInput"));
    root->addWidget(m_txtInput, 1);
    auto* bar = new QHBoxLayout;
    m_btnSave = Button(this, QStringLiteral("저장 F2"), "btnSave");
    m_btnClose = Button(this, QStringLiteral("닫기 &C"), "btnClose");
    bar->addStretch();
    bar->addWidget(m_btnSave);
    bar->addWidget(m_btnClose);
    root->addLayout(bar);
    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

// Resets the record and the result for the next use; a code of 0 means a new record. m_sTBL is not
// reset, so the caller has to set it.
void FrmTool_weeklyplan_input::Form_Load()
{
    resize(420, 300);
    m_nCode = 0;
    m_row = 0;
    m_charge.clear();
    m_date.clear();
    m_sMemo.clear();
    m_bSave = false;
}

// Gives the position and owner of a new record. An UPDATE does not use them, since it finds its
// record by code.
void FrmTool_weeklyplan_input::SetParam(int planRowIdx, const QString& charge, const QString& date)
{
    m_row = planRowIdx;
    m_charge = charge;
    m_date = date;
}

// Updates the record when there is a code and inserts one otherwise, then leaves code, memo and
// m_bSave for the caller.
bool FrmTool_weeklyplan_input::btnSave_Click()
{
    const QString text = m_txtInput->toPlainText();
    // A table name cannot be bound as a parameter and is joined into the statement, so nothing but
    // these two names may pass.
    if (m_sTBL != QLatin1String("weeklyplan") && m_sTBL != QLatin1String("weeklyplanadd"))
        return false;
    SqlResult r;
    if (m_nCode != 0)
        r = modMySQL_Func::Execute(QStringLiteral("UPDATE ") + m_sTBL + QStringLiteral(" SET planmemo = ? WHERE code = ?"),
                                   {text, qlonglong(m_nCode)});
    else
        r = modMySQL_Func::Execute(QStringLiteral("INSERT INTO ") + m_sTBL +
                                       QStringLiteral(" (charge, plandate, planrow, planmemo) VALUES (?, ?, ?, ?)"),
                                   {m_charge, m_date, m_row, text});
    const bool ok = r.Affected() > 0;
    if (ok) {
        modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
        // The new code must reach EditCell, which stores it as the cell's tag.
        if (m_nCode == 0)
            m_nCode = long(r.InsertId());
        m_sMemo = text;
        m_bSave = true;
    } else {
        modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    }
    // Hides and does not unload, because EditCell still reads the result fields after the dialog
    // ends.
    Hide();
    return ok;
}

void FrmTool_weeklyplan_input::Form_KeyDown(int* key, int shift)
{
    // F1 + 1 is F2. Zeroing the key marks it as handled before saving starts.
    if (shift == 0 && *key == VbKeys::F1 + 1) {
        *key = 0;
        btnSave_Click();
    }
}
