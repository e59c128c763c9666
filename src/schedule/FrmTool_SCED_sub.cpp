/*
 * Edits the schedule entries of one day: a grid lists them, and the fields below it hold the entry
 * being changed. RefreshSheet queries the day and fills the grid, ShowListRow copies a grid row
 * into the fields, and btnSave_Click writes the fields back to the database and the grid. m_seq
 * ties these together: it holds the seq of the entry in the fields, or 0 while a new one is being
 * written, which decides between INSERT and UPDATE. The scope of the listed and inserted entries
 * comes from the calendar form, and g_bSchedChanged tells that form about changes.
 */
#include "schedule/FrmTool_SCED_sub.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/modDate2.h"
#include "core/util/modMsgBox.h"
#include "schedule/FrmTool_SCED.h"
#include "schedule/ScheduleCalendar.h"
#include "schedule/ScheduleScope.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using FormKit::Button;
using namespace ScheduleCalendar;

namespace {
// Grid columns count from 1, since column 0 and row 0 are headings. The order must match the cols
// table in Form_Load, and ColSeq must stay last because it also serves as the column count.
enum : int { ColHidden = 1, ColTime, ColCycle, ColNote, ColSeq };
const QString kFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
}

FrmTool_SCED_sub::FrmTool_SCED_sub(QWidget* parent) : TaskForm(QStringLiteral("FrmTool_SCED_sub"), Kind::Dialog, parent)
{
    m_caption = QStringLiteral("스케줄 추가 및 수정");
    SetCaption(m_caption);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("검색일:"), this));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("DTPicker1"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    top->addWidget(m_date);
    top->addStretch();
    root->addLayout(top);
    m_sp = new fpSpread(this);
    m_sp->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_sp, 1);
    m_txtMemo = new QPlainTextEdit(this);
    m_txtMemo->setObjectName(QStringLiteral("txtMemo"));
    root->addWidget(m_txtMemo);
    auto* timeRow = new QHBoxLayout;
    m_chkDate = new QCheckBox(QStringLiteral("Time(&T)"), this);
    m_chkDate->setObjectName(QStringLiteral("chkDate"));
    timeRow->addWidget(m_chkDate);
    const char* units[] = {"시", "분"};
    for (int i = 0; i < 2; ++i) {
        m_txtTime[i] = new QLineEdit(this);
        m_txtTime[i]->setObjectName(QStringLiteral("TxtTime%1").arg(i));
        m_txtTime[i]->setMaxLength(2);
        m_txtTime[i]->setFixedWidth(36);
        // The pattern limits typing to two digits but not to a valid time, so 75 can be entered
        // here; btnSave_Click does the range check.
        m_txtTime[i]->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), m_txtTime[i]));
        m_up[i] = Button(this, QStringLiteral("▲"));
        m_down[i] = Button(this, QStringLiteral("▼"));
        m_up[i]->setObjectName(QStringLiteral("UpDown1_%1_up").arg(i));
        m_down[i]->setObjectName(QStringLiteral("UpDown1_%1_down").arg(i));
        timeRow->addWidget(m_txtTime[i]);
        timeRow->addWidget(m_up[i]);
        timeRow->addWidget(m_down[i]);
        timeRow->addWidget(new QLabel(QString::fromUtf8(units[i]), this));
        connect(m_up[i], &QPushButton::clicked, this, [this, i] { StepTime(i, true); });
        connect(m_down[i], &QPushButton::clicked, this, [this, i] { StepTime(i, false); });
        // Normalises on leaving the field: "7" becomes "07" and an empty field becomes "00".
        connect(m_txtTime[i], &QLineEdit::editingFinished, this, [this, i] {
            const QString t = m_txtTime[i]->text().trimmed();
            m_txtTime[i]->setText(t.isEmpty() ? QStringLiteral("00") : two(t.toInt()));
        });
    }
    auto* frame = new QGroupBox(QStringLiteral("반복주기:"), this);
    auto* fl = new QHBoxLayout(frame);
    // The index of an option is the cyclic code stored for it: 0 none, 1 monthly, 2 yearly.
    // Reordering the captions would change the meaning of stored entries.
    const char* cycles[] = {"없음", "매월", "매년"};
    for (int i = 0; i < 3; ++i) {
        m_optCycle[i] = new QRadioButton(QString::fromUtf8(cycles[i]), frame);
        m_optCycle[i]->setObjectName(QStringLiteral("optCycle%1").arg(i));
        fl->addWidget(m_optCycle[i]);
    }
    m_optCycle[0]->setChecked(true);
    timeRow->addWidget(frame);
    timeRow->addStretch();
    root->addLayout(timeRow);
    auto* bar = new QHBoxLayout;
    m_btnNew = Button(this, QStringLiteral("신규(&N)"), "btnNew");
    m_btnSave = Button(this, QStringLiteral("저장 F2"), "btnSave");
    m_btnRecDel = Button(this, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnPrint = Button(this, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnClose = Button(this, QStringLiteral("닫기 &C"), "btnClose");
    bar->addStretch();
    for (QPushButton* b : {m_btnNew, m_btnSave, m_btnRecDel, m_btnPrint, m_btnClose})
        bar->addWidget(b);
    root->addLayout(bar);

    connect(m_chkDate, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < 2; ++i)
            for (QWidget* w : {static_cast<QWidget*>(m_txtTime[i]), static_cast<QWidget*>(m_up[i]), static_cast<QWidget*>(m_down[i])})
                w->setEnabled(on);
    });
    // m_filling is set while SetDate moves the picker, so that the list is not queried twice.
    connect(m_date, &QDateEdit::dateChanged, this, Slot("DTPicker1_Change", [this] {
        if (!m_filling)
            RefreshSheet();
    }));
    connect(m_btnNew, &QPushButton::clicked, this, Slot("btnNew_Click", [this] { NewEntry(); }));
    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] { btnSave_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { RecDelete(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // Moving sideways within a row must not reload the fields, as that would discard typed
    // changes; newRow > 0 leaves out the heading and the case of no new row.
    connect(m_sp, &fpSpread::LeaveCell, this, [this](int, int row, int, int newRow, bool*) {
        if (newRow > 0 && newRow != row)
            Guarded("spList_LeaveCell", [&] { ShowListRow(newRow); });
    });
    // LeaveCell loads nothing when row 1 is already active, for instance after NewEntry has
    // emptied the memo. A click then brings the entry back, but not over a memo that has text in
    // it.
    connect(m_sp, &fpSpread::Click, this, [this](int, int row) {
        if (row == 1 && m_sp->ActiveRow() == 1 && m_txtMemo->toPlainText().isEmpty())
            Guarded("spList_Click", [&] { ShowListRow(1); });
    });
    connect(m_sp, &fpSpread::ButtonClicked, this, [this](int col, int row, int) {
        if (col == ColHidden)
            Guarded("spList_ButtonClicked", [&] { toggleFinished(row); });
    });
}

// Starts each load with no change reported and no entry chosen. The time fields are preset to the
// current time but stay disabled until the time box is ticked.
void FrmTool_SCED_sub::Form_Load()
{
    resize(560, 520);
    g_bSchedChanged = false;
    m_seq = 0;
    const QTime now = Clock::Now().time();
    m_txtTime[0]->setText(two(now.hour()));
    m_txtTime[1]->setText(two(now.minute()));
    m_chkDate->setChecked(false);
    // Unticking a box that is already unticked emits no toggled signal, so the fields are disabled
    // here by hand.
    for (int i = 0; i < 2; ++i)
        m_txtTime[i]->setEnabled(false), m_up[i]->setEnabled(false), m_down[i]->setEnabled(false);
    fpSpread* sp = m_sp;
    modSpread60::CommonSpreadDesign(sp, true, true, false, true, false);
    sp->SetMaxCols(ColSeq);
    const std::pair<const char*, double> cols[] = {{"종결", 4}, {"Time", 6}, {"반복", 5}, {"내용", 40}, {"seq", 5}};
    for (int c = 1; c <= ColSeq; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    sp->SetCol(ColHidden);
    // Row -1 addresses the whole column, so rows added later get the check box as well.
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_CheckBox);
    sp->SetLock(false);
    sp->SetMaxRows(0);
}

// Takes the scope from the open calendar; without one it falls back to 1, the entries of the login
// site.
int FrmTool_SCED_sub::shareType() const
{
    if (auto* cal = qobject_cast<FrmTool_SCED*>(FormRegistry::Find(QStringLiteral("FrmTool_SCED"))))
        return cal->ShareType();
    return 1;
}

// Shows a day and, with autoNew, goes straight on to a blank entry. RefreshSheet is called
// outright because the picker emits no dateChanged when the date stays the same, and NewEntry must
// follow it, since RefreshSheet loads the first entry into the fields.
void FrmTool_SCED_sub::SetDate(const QDate& date, bool autoNew)
{
    // The Korean workstation's short date, whatever locale this computer runs.
    SetCaption(m_caption + QStringLiteral(" ( ") + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') +
               ScheduleCalendar::WeekdayShort(date) + QStringLiteral(" )"));
    m_filling = true;
    m_date->setDate(date);
    m_filling = false;
    RefreshSheet();
    if (autoNew)
        NewEntry();
}

// Rebuilds the list in two steps: SQL fetches the day's own entries and the repeating ones of any
// date, then ListedOn drops the repeating ones that do not fall on this day.
void FrmTool_SCED_sub::RefreshSheet()
{
    fpSpread* sp = m_sp;
    sp->SetMaxRows(0);
    const QDate day = m_date->date();
    // AND binds tighter than OR, so the parentheses are needed for a further condition to apply to
    // both halves.
    QString sql = QStringLiteral("SELECT hidden, stime, cyclic, note, seq, sdate FROM schedules WHERE (sdate = ? OR cyclic > 0)");
    SqlValues v{Iso(day)};
    ScheduleScope::Where(shareType(), modMain::CurUserCode, sql, v);
    sql += QStringLiteral(" ORDER BY cyclic, sdate, stime, seq");
    const SqlResult q = modMySQL_Func::Query(sql, v);
    int n = 0;
    // Makes room for every fetched record, then cuts back to those listed: with 6 fetched and 3
    // kept, the grid goes from 6 rows to 3.
    sp->SetMaxRows(q.RowCount());
    for (const SqlRow row : q.Rows()) {
        if (!ListedOn(row.Int(2), row.Text(5), day))
            continue;
        ++n;
        sp->SetText(ColHidden, n, row.Int(0) ? QStringLiteral("1") : QStringLiteral("0"));
        sp->SetText(ColTime, n, row.Text(1));
        sp->SetText(ColCycle, n, CycleName(row.Int(2)));
        sp->SetText(ColNote, n, row.Text(3));
        sp->SetText(ColSeq, n, row.Text(4));
    }
    sp->SetMaxRows(n);
    if (n == 0) {
        if (q.RowCount() == 0 && Visible())
            modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
        // Nothing of the day: what follows is a new entry, never a move of the one shown before.
        NewEntry();
        return;
    }
    sp->SetActiveCell(1, 1);
    ShowListRow(1);
}

// Loads the fields from the grid, not from the database, so the grid texts must be readable back:
// CycleCode has to undo CycleName, and the time must keep its two-digit parts. A row without a seq
// leaves the memo empty and m_seq at 0.
void FrmTool_SCED_sub::ShowListRow(int row)
{
    m_txtMemo->clear();
    m_seq = m_sp->GetText(ColSeq, row).toInt();
    if (m_seq == 0)
        return;
    const QString t = m_sp->GetText(ColTime, row);
    m_chkDate->setChecked(!t.isEmpty());
    if (!t.isEmpty()) {
        // "09:30" gives "09" and "30". For an entry without a time the fields keep their former
        // values, disabled.
        m_txtTime[0]->setText(t.left(2));
        m_txtTime[1]->setText(t.right(2));
    }
    const int cycle = CycleCode(m_sp->GetText(ColCycle, row));
    // Remembered so that btnSave_Click can tell whether the user changed the repetition.
    m_shownCycle = cycle;
    if (cycle >= 0 && cycle <= 2) {
        m_keptCycle = 0;
        m_optCycle[cycle]->setChecked(true);
    } else {
        // A cycle without an option button (weekly) stays the entry's until
        // the user picks one of the options.
        m_keptCycle = cycle;
        for (QRadioButton* b : m_optCycle) {
            // Qt does not let the checked button of an exclusive group be unchecked, so
            // exclusivity is lifted for the moment.
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
    }
    m_txtMemo->setPlainText(m_sp->GetText(ColNote, row));
    for (QPushButton* b : {m_btnNew, m_btnSave, m_btnRecDel})
        b->setEnabled(true);
}

// Turns the fields over to a new entry: with m_seq at 0 the next save inserts. A kept cycle means
// that no option is checked, so the first one is set; otherwise the current option stays.
void FrmTool_SCED_sub::NewEntry()
{
    m_seq = 0;
    if (m_keptCycle != 0) {
        m_keptCycle = 0;
        m_optCycle[0]->setChecked(true);
    }
    m_btnNew->setEnabled(false);
    m_btnRecDel->setEnabled(false);
    m_btnSave->setEnabled(true);
    m_txtMemo->setEnabled(true);
    m_txtMemo->clear();
    if (Visible())
        m_txtMemo->setFocus();
}

// Checks the fields, writes them and then brings the grid row in line. Returns false, with grid
// and fields untouched, when a check or the statement fails. The note is trimmed for the empty
// test but stored as typed.
bool FrmTool_SCED_sub::btnSave_Click()
{
    const QString note = m_txtMemo->toPlainText();
    if (note.trimmed().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("내용이 입력되지 않았습니다."));
        m_txtMemo->setFocus();
        return false;
    }
    QString time;
    if (m_chkDate->isChecked()) {
        const int h = m_txtTime[0]->text().toInt(), m = m_txtTime[1]->text().toInt();
        // toInt gives 0 for an empty text, which would pass as midnight, hence the separate tests
        // for empty.
        if (m_txtTime[0]->text().isEmpty() || h > 23 || m_txtTime[1]->text().isEmpty() || m > 59) {
            modMsgBox::MsgInfo(QStringLiteral("시간은 00시 00분부터 23시 59분까지 입력할 수 있습니다."));
            // The condition as a whole picks the field: 24:10 puts the focus on the hour, 12:75 on
            // the minute.
            m_txtTime[h > 23 || m_txtTime[0]->text().isEmpty() ? 0 : 1]->setFocus();
            return false;
        }
        // Hour 9 and minute 5 become "09:05", the fixed width that ShowListRow splits. An entry
        // without a time stores an empty text.
        time = two(h) + QLatin1Char(':') + two(m);
    }
    // With no option checked, an existing entry keeps its kept cycle; a checked option overrides
    // it.
    int cycle = m_seq == 0 ? 0 : m_keptCycle;
    for (int i = 0; i < 3; ++i)
        if (m_optCycle[i]->isChecked())
            cycle = i;
    const QString date = Iso(m_date->date());
    int row = m_sp->ActiveRow();
    const bool inserted = m_seq == 0;
    if (!inserted) {
        // A repeating entry saved with its repetition unchanged keeps its own
        // date: it is listed on other days than its own (a monthly one of the
        // 31st on the 30th, a weekly one every week), and taking the day shown
        // would move it for good.
        const bool keepDate = cycle > 0 && cycle == m_shownCycle;
        const SqlResult r = keepDate ? modMySQL_Func::Execute(QStringLiteral("UPDATE schedules SET stime = ?, note = ?, cyclic = ? WHERE seq = ?"),
                                                              {time, note, cycle, m_seq})
                                     : modMySQL_Func::Execute(
                                           QStringLiteral("UPDATE schedules SET sdate = ?, stime = ?, note = ?, cyclic = ? WHERE seq = ?"),
                                           {date, time, note, cycle, m_seq});
        // No affected row counts as failure, and the message names both causes: nothing was
        // changed, or saving failed.
        if (r.Affected() < 1) {
            modMsgBox::MsgNotSaved(kFailed);
            return false;
        }
    } else {
        const int share = shareType();
        // Scope 0 stores site 0 and no user, 1 the login site and no user, 2 the login site and
        // the user.
        const int ocode = share == 0 ? 0 : int(modMain::CurSiteCode);
        const QString charge = share == 2 ? modMain::CurUserCode : QString();
        const SqlResult r = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO schedules (ocode, sdate, stime, note, hidden, cyclic, charge) VALUES (?, ?, ?, ?, 0, ?, ?)"),
            {ocode, date, time, note, cycle, charge});
        if (r.Affected() < 1) {
            modMsgBox::MsgNotSaved(kFailed);
            return false;
        }
        // The new seq goes into the appended row below; without it the row could not be edited,
        // finished or deleted. The row stays at the end until the next refresh sorts it in.
        m_seq = int(r.InsertId());
        row = m_sp->MaxRows() + 1;
        m_sp->SetMaxRows(row);
        m_sp->SetText(ColHidden, row, QStringLiteral("0"));
    }
    for (QWidget* w : {static_cast<QWidget*>(m_btnNew), static_cast<QWidget*>(m_btnRecDel), static_cast<QWidget*>(m_sp),
                       static_cast<QWidget*>(m_date)})
        w->setEnabled(true);
    // The cells are filled before the row becomes active, so that loading it finds the seq, time
    // and note in place.
    if (row > 0) {
        m_sp->SetText(ColTime, row, time);
        m_sp->SetText(ColNote, row, note);
        m_sp->SetText(ColCycle, row, CycleName(cycle));
        m_sp->SetText(ColSeq, row, QString::number(m_seq));
        m_sp->SetActiveCell(1, row);
    }
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    g_bSchedChanged = true;
    // After an insert the form is ready for the next new entry. After an update m_seq stays, so
    // saving again updates the same entry.
    if (inserted)
        NewEntry();
    else
        m_btnNew->setFocus();
    return true;
}

// Deletes the entry held in the fields, which m_seq names, after asking.
void FrmTool_SCED_sub::RecDelete()
{
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), false) != modMsgBox::AnsYes)
        return;
    const SqlResult r = modMySQL_Func::Execute(QStringLiteral("DELETE FROM schedules WHERE seq = ?"), {m_seq});
    if (r.Affected() < 1) {
        modMsgBox::MsgInfo(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        return;
    }
    int row = m_sp->ActiveRow();
    // The active row need not be the entry in the fields, so the row is removed only when its seq
    // matches the deleted one.
    if (row > 0 && m_sp->GetText(ColSeq, row).toInt() == m_seq)
        modSpread60::DeleteSpreadRow(m_sp, row, true, true);
    else
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
    // The fields still show the deleted entry; they move on to the row now active, or to a new
    // entry when the grid is empty.
    if (m_sp->MaxRows() > 0 && m_sp->ActiveRow() > 0)
        ShowListRow(m_sp->ActiveRow());
    else
        NewEntry();
    g_bSchedChanged = true;
}

// The cell already holds the new state when this runs, so it is stored as read. If the update
// fails, the box is put back: a tick that was not stored returns to "0".
void FrmTool_SCED_sub::toggleFinished(int row)
{
    const int seq = m_sp->GetText(ColSeq, row).toInt();
    const int on = m_sp->GetText(ColHidden, row) == QLatin1String("1") ? 1 : 0;
    const SqlResult r = modMySQL_Func::Execute(QStringLiteral("UPDATE schedules SET hidden = ? WHERE seq = ?"), {on, seq});
    if (r.Affected() < 1) {
        modMsgBox::MsgInfo(QStringLiteral("종결처리도중 오류가 발생하였습니다."));
        m_sp->SetText(ColHidden, row, on ? QStringLiteral("0") : QStringLiteral("1"));
        return;
    }
    g_bSchedChanged = true;
}

// Wraps within its own field without carrying over: minute 59 steps up to 00 and the hour stays,
// hour 00 steps down to 23. A typed 75 goes to 00 on the way up and to 74 on the way down.
void FrmTool_SCED_sub::StepTime(int index, bool up)
{
    const int max = index == 0 ? 23 : 59;
    int v = m_txtTime[index]->text().toInt();
    if (up)
        v = v >= max ? 0 : v + 1;
    else
        v = v <= 0 ? max : v - 1;
    m_txtTime[index]->setText(two(v));
}

void FrmTool_SCED_sub::btnPrint_Click()
{
    GridMenu::PrintDefaults p;
    p.title = QStringLiteral("스케줄");
    const QDate d = m_date->date();
    // Gives a heading such as "( 2024.05.08 (" followed by the weekday and ") )".
    p.headCenter = QStringLiteral("( ") + d.toString(QStringLiteral("yyyy.MM.dd (")) + ScheduleCalendar::WeekdayShort(d) +
                   QStringLiteral(") )");
    p.orientation = 1;
    p.left = 0.5;
    p.right = 0.3;
    p.top = p.bottom = 0.5;
    GridMenu::Print(this, m_sp, p);
}

// F2 saves and F4 deletes; combinations with a modifier pass through. The key is zeroed before the
// call so that it counts as handled even while a message box is open.
void FrmTool_SCED_sub::Form_KeyDown(int* key, int shift)
{
    if (shift != 0)
        return;
    if (*key == VbKeys::F1 + 1) {
        *key = 0;
        btnSave_Click();
    } else if (*key == VbKeys::F1 + 3) {
        *key = 0;
        RecDelete();
    }
}
