/*
 * Shows the rows of one small table in a grid with a hidden code column, and writes each edit back
 * as it ends. Form_Load blanks the table, column and filter names, so the opener sets them after
 * loading; Refresh_Sheet then fills the grid and adds a blank last row. The hidden code steers the
 * rest: 0 makes saveRow insert and btnRecDel_Click refuse, any other value names the record to
 * update or delete. m_picker switches to a second layout with a flag column, which moves the code
 * from column 2 to 3.
 */
#include "ui/grid/CommSprEdit.h"
#include "core/db/ColumnWidths.h"
#include "core/db/Recordset.h"
#include "core/db/modDBMS_comn.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/Twips.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {
const QString kLockKey = QStringLiteral("CommEdit_Lock");

int wholeNumber(const QString& t)
{
    bool ok = false;
    // Text that is no number gives 0 and a fraction is cut, so "12.7" becomes 12 and an empty cell
    // 0.
    const double v = t.trimmed().toDouble(&ok);
    return ok ? int(v) : 0;
}
}

CommSprEditBase::CommSprEditBase(const QString& formName, bool picker)
    : TaskForm(formName, Kind::Dialog), m_picker(picker)
{
    auto* lay = new QVBoxLayout(this);
    auto* pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(pnlTop);
    chkEditLock = new QCheckBox(QStringLiteral("잠금"), pnlTop);
    chkEditLock->setToolTip(QStringLiteral("잠글경우 수정할때 마다 물어보게 되어 실수로 인한 수정을 막아줍니다."));
    btnRecDel = new QPushButton(QStringLiteral("삭제 F4"), pnlTop);
    btnPrint = new QPushButton(QStringLiteral("인쇄 F7"), pnlTop);
    btnExcel = new QPushButton(QStringLiteral("엑셀 F8"), pnlTop);
    btnClose = new QPushButton(QStringLiteral("닫기 &C"), pnlTop);
    top->addWidget(chkEditLock);
    top->addStretch();
    for (QPushButton* b : {btnRecDel, btnPrint, btnExcel, btnClose}) top->addWidget(b);
    auto* pnlList = new QWidget(this);
    pnlList->setObjectName(QStringLiteral("pnlList"));
    auto* ll = new QVBoxLayout(pnlList);
    spList = new fpSpread(pnlList);
    spList->setObjectName(QStringLiteral("spList"));
    ll->addWidget(spList);
    lay->addWidget(pnlTop);
    lay->addWidget(pnlList, 1);
    setMinimumSize(Twips::ToPixelsX(4635), Twips::ToPixelsY(5000));
    setFocusProxy(spList);

    connect(btnRecDel, &QPushButton::clicked, this, [this] { btnRecDel_Click(); });
    GridMenu::Setup menu;
    menu.print = btnPrint;
    menu.excel = btnExcel;
    menu.printDefaults = printDefaults();
    GridMenu::Wire(this, spList, menu);
    connect(btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // setChecked does not emit clicked, so Form_Load can set the box without writing the setting
    // back.
    connect(chkEditLock, &QCheckBox::clicked, this, [this] { chkEditLock_Click(); });
    connect(spList, &fpSpread::EditModeChanged, this,
            [this](int c, int r, int mode, bool changed) { spList_EditMode(c, r, mode, changed); });
    connect(spList, &fpSpread::Click, this, [this](int c, int r) { gridClick(c, r); });
    connect(spList, &fpSpread::KeyDown, this, [this](int* key, int) {
        if (*key == VbKeys::Return && !spList->EditMode()) gridEnter();
    });
    // In the editor column 2 is the hidden code, so the picker test keeps it from being taken for
    // the flag.
    connect(spList, &fpSpread::ButtonClicked, this, [this](int c, int r, int) {
        // The group flag is saved as soon as it is ticked.
        if (!m_picker || c != 2 || !isVisible()) return;
        saveRow(2, r);
        spList->SetActiveCell(1, r);
    });
}

void CommSprEditBase::Form_Load()
{
    modMain::InitFormLook(this, true);
    m_ready = false;
    // The picker starts locked whatever was stored; the editor takes the stored value, "0" when
    // there is none. DesignGrid reads this box and m_ready, so both are set before it runs.
    chkEditLock->setChecked(m_picker ? true
                                     : VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kLockKey,
                                                              QStringLiteral("0")) == QLatin1String("1"));
    DesignGrid();
    m_sTblName.clear();
    m_sFldCode.clear();
    m_sFldName.clear();
    m_sFilter.clear();
}

void CommSprEditBase::showEvent(QShowEvent* e)
{
    TaskForm::showEvent(e);
    m_ready = true;
    Form_Activate();
}

void CommSprEditBase::Form_Activate()
{
    m_ready = true;
    // With no table named yet Refresh_Sheet leaves zero rows, so a later activation tries again. A
    // filled list has its blank row and is not reloaded. The picker is not filled from here.
    if (!m_picker && spList->MaxRows() == 0) Refresh_Sheet();
}

int CommSprEditBase::RowCode(int row) const
{
    // Row 0 is the header, so it counts as no record, the same as a row past the end.
    if (row < 1 || row > spList->MaxRows()) return 0;
    return wholeNumber(spList->GetText(CodeCol(), row));
}

void CommSprEditBase::DesignGrid()
{
    fpSpread* sp = spList;
    if (m_picker) {
        // Rows are kept once the window is up.
        modSpread60::CommonSpreadDesign(sp, chkEditLock->isChecked(), !m_ready, true, true, true);
        sp->SetMaxCols(3);
        sp->SetText(1, 0, QStringLiteral("지역/그룹"));
        sp->SetText(2, 0, QStringLiteral("송장제외"));
        sp->SetText(3, 0, QStringLiteral("code"));
        sp->SetColWidth(1, 32);
        sp->SetColWidth(2, 7.37);
        sp->SetCol(2);
        sp->SetRow(-1);
        sp->SetCellType(fpSpread::CT_CheckBox);
        sp->SetCol(3);
        sp->SetColHidden(true);
    } else {
        modSpread60::CommonSpreadDesign(sp, false, true, true, true, true);
        sp->SetMaxCols(2);
        sp->SetText(1, 0, QStringLiteral("name"));
        sp->SetText(2, 0, QStringLiteral("code"));
        sp->SetColWidth(1, 40);
        sp->SetCol(2);
        sp->SetColHidden(true);
    }
}

void CommSprEditBase::AddBlankRow() { spList->SetMaxRows(spList->MaxRows() + 1); }

void CommSprEditBase::Refresh_Sheet()
{
    fpSpread* sp = spList;
    // Opened before a table was named: an empty list, no statement.
    if (m_sTblName.isEmpty() || m_sFldCode.isEmpty() || m_sFldName.isEmpty()) {
        sp->SetMaxRows(0);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Taken before the rows are dropped. A reload returns to this row only if it still holds a
    // record: with 3 records, row 2 is kept, while the blank row 4 falls back to row 1, because
    // the new blank row is added later.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    QString sql = QStringLiteral("SELECT ") + m_sFldCode + QStringLiteral(", ") + m_sFldName
        + (m_picker ? QStringLiteral(", print_ox") : QString()) + QStringLiteral(" FROM ") + m_sTblName;
    if (!m_sFilter.isEmpty()) sql += QStringLiteral(" WHERE ") + m_sFilter;
    sql += QStringLiteral(" ORDER BY ") + m_sFldName;
    RecordsetPtr rs;
    const int n = modMySQL_Func::OpenRecordset(rs, sql);
    sp->SetMaxRows(n);
    if (n > 0 && rs) {
        int i = 1;
        // The query returns the code first and the name second, while the grid has the name in
        // column 1 and the code last; i <= n keeps the loop within the rows made above.
        while (!rs->Eof() && i <= n) {
            sp->SetText(CodeCol(), i, rs->Fields(0));
            sp->SetText(1, i, rs->Fields(1));
            if (m_picker) sp->SetText(2, i, rs->Fields(2));
            rs->MoveNext();
            ++i;
        }
        sp->SetActiveCell(1, remembered > 0 && remembered <= sp->MaxRows() ? remembered : 1);
    } else if (isVisible()) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
    modAdoDB::CloseAdoObject(rs);
    QApplication::restoreOverrideCursor();
    // Tested before the blank row is added, so 1 means exactly one record. afterLoad may close the
    // window, and then the grid must not be touched any more.
    if (m_picker && sp->MaxRows() == 1) {
        afterLoad();
        if (!IsLoaded()) return;
    }
    AddBlankRow();
}

bool CommSprEditBase::saveRow(int col, int row)
{
    fpSpread* sp = spList;
    const int code = RowCode(row);
    // For the picker the edited cell may be the flag, so the name is read from column 1 whatever
    // col says.
    const QString name = m_picker ? sp->GetText(1, row) : sp->GetText(col, row);
    const QString flag = QString::number(wholeNumber(sp->GetText(2, row)));
    // A cell limits what is typed, not what is pasted: a name too long for
    // its column is said, not sent.
    if (const ColumnWidths::Overlong o = ColumnWidths::Check(m_sTblName, {{m_sFldName, name}})) {
        const QString head = sp->GetText(m_picker ? 1 : col, 0).remove(QLatin1Char(' '));
        modMsgBox::MsgInfo(ColumnWidths::Message(head.isEmpty() ? QStringLiteral("이름") : head, o));
        return false;
    }
    // Table and column names come from the window's set-up, never from input.
    if (code != 0) {
        const QString sql = QStringLiteral("UPDATE ") + m_sTblName + QStringLiteral(" SET ") + m_sFldName
            + (m_picker ? QStringLiteral(" = ?, print_ox = ? WHERE ") : QStringLiteral(" = ? WHERE "))
            + m_sFldCode + QStringLiteral(" = ?");
        const SqlResult r = m_picker ? modMySQL_Func::Execute(sql, {name, flag.toInt(), code})
                                     : modMySQL_Func::Execute(sql, {name, code});
        return r.status() == SqlResult::Status::Done;
    }
    const QString sql = QStringLiteral("INSERT INTO ") + m_sTblName + QStringLiteral(" (") + m_sFldName
        + (m_picker ? QStringLiteral(", print_ox) VALUES (?, ?)") : QStringLiteral(") VALUES (?)"));
    const SqlResult r = m_picker ? modMySQL_Func::Execute(sql, {name, flag.toInt()}) : modMySQL_Func::Execute(sql, {name});
    if (r.status() != SqlResult::Status::Done) return false;
    // The new code goes into the hidden column, so the next edit of this row updates instead of
    // inserting again. With 3 records and a name typed in blank row 4, the insert gives row 4 its
    // code and, as it was the last row, row 5 becomes the new blank one.
    sp->SetText(CodeCol(), row, QString::number(modMySQL_Func::GetInsertID()));
    if (row == sp->MaxRows()) AddBlankRow();
    return true;
}

void CommSprEditBase::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    try {
        if (mode == 1) {
            m_sOldText = spList->GetText(col, row);
            return;
        }
        if (!changeMade) return;
        // Here the lock asks before an edit is kept; a no returns before anything is written.
        if (chkEditLock->isChecked()
            && !modSpread60::ReallyEdit(spList, m_sOldText, col, row, true, QString()))
            return;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("spList_EditMode"), ErrObjKind::Form, Name());
        return;
    }
    bool ok = false;
    try {
        ok = saveRow(col, row);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("spList_EditMode"), ErrObjKind::Form, Name());
    }
    // A refused name, a statement that did not finish and a caught error all end here, so the cell
    // goes back to its text from before the edit.
    if (!ok) spList->SetText(col, row, m_sOldText);
    spList->setFocus();
}

bool CommSprEditBase::DeleteCode(int code)
{
    try {
        // Lower case makes the comparisons independent of how the opener wrote the name. The
        // in-use check covers the tables named below; another table whose codes are referred to
        // elsewhere needs its own line here.
        const QString t = m_sTblName.toLower();
        auto inUse = [&](const char* table, const char* col, const char* label) {
            return modDBMS_comn::CheckDataInUse(QLatin1String(table), QLatin1String(col), code, false,
                                                QString::fromUtf8(label), true);
        };
        if (t == QLatin1String("qlty") && inUse("product_m", "qcode", "상품관리")) return false;
        if (t == QLatin1String("saletype")
            && (inUse("sale", "tcode", "샘플출고") || inUse("buy", "tcode", "샘플입고")))
            return false;
        if (t == QLatin1String("custgroup") && inUse("customer", "gcode", "거래처관리")) return false;
        if (t == QLatin1String("custtype") && inUse("customer", "c_custtype", "거래처유형")) return false;
        const int n = modMySQL_Func::ExecSql(QStringLiteral("DELETE FROM ") + m_sTblName + QStringLiteral(" WHERE ")
                                             + m_sFldCode + QStringLiteral(" = ") + QString::number(code));
        // A result of 0 means nothing was deleted, for instance because the record was already
        // gone, and counts as failure, so the row stays in the grid.
        if (n != 0) return true;
        modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\n\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        return false;
    } catch (const VbError& e) {
        ErrorReport::SetLast(e);
        modMsgBox::MsgError(QStringLiteral("자료를 삭제 할 수 없습니다.\n\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
        return false;
    }
}

void CommSprEditBase::btnRecDel_Click()
{
    fpSpread* sp = spList;
    const int code = RowCode(sp->ActiveRow());
    // The blank last row has no code, so there is nothing to delete in the table.
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        sp->setFocus();
        return;
    }
    const int mode = sp->OperationMode();
    // Mode 3 holds only while the question is open; mode 0 is set before the answer is looked at,
    // so it applies whichever way the user answers.
    sp->SetOperationMode(3);
    const int a = modMsgBox::MsgYesNo(QStringLiteral("선택된 자료를 정말로 삭제 하시겠습니까?"), QString(), true);
    sp->SetOperationMode(0);
    Q_UNUSED(mode);
    if (a != modMsgBox::AnsYes) {
        sp->setFocus();
        return;
    }
    if (DeleteCode(code)) {
        int row = sp->ActiveRow();
        modSpread60::DeleteSpreadRow(sp, row, true, true);
        AddBlankRow();
    }
    sp->setFocus();
}

GridMenu::PrintDefaults CommSprEditBase::printDefaults()
{
    GridMenu::PrintDefaults p;
    p.left = 0.8;
    p.right = 0.1;
    return p;
}

void CommSprEditBase::btnPrint_Click() { GridMenu::Print(this, spList, printDefaults()); }

void CommSprEditBase::btnExcel_Click() { GridMenu::Export(this, spList); }

void CommSprEditBase::chkEditLock_Click()
{
    if (!m_ready) return;
    const bool on = chkEditLock->isChecked();
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), kLockKey,
                            on ? QStringLiteral("1") : QStringLiteral("0"));
    // The editor needs no redesign, since spList_EditMode reads the box at each edit; the picker
    // passes the lock to its grid design.
    if (!m_picker) return;
    if (!on) {
        spList->SetOperationMode(0);
        spList->SetSelectBlockOptions(1);
        // Column and row -1 address the whole grid, so the unlock reaches every cell. DesignGrid
        // runs next and, m_ready being set, keeps the rows.
        spList->SetCol(-1);
        spList->SetRow(-1);
        spList->SetLock(false);
    }
    DesignGrid();
}

void CommSprEditBase::Form_KeyDown(int* key, int shift)
{
    switch (*key) {
    // F1 + 3 is F4 and F1 + 4 is F5. Setting the key to 0 marks it as used up.
    case VbKeys::F1 + 3: btnRecDel_Click(); *key = 0; break;
    case VbKeys::F1 + 4: Refresh_Sheet(); *key = 0; break;
    default: break;
    }
}

void CommSprEditBase::Form_Resize()
{
    // The panels follow the window through the layout; the minimum size is
    // 4635 by 5000 twips.
}
