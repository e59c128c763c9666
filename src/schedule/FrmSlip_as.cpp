/*
 * Runs the grid window for the jobs in table aslist and the dialog that edits one job's memo.
 * Refresh_Sheet fills the grid from the filters and ends it with an entry row. From then on a
 * changed cell passes through editMode, which checks or looks up the value and has storeNew or
 * storeChange write it at once; there is no save button for the grid. The Code column ties a row
 * to its record and is empty until the insert. The memo dialog writes the table itself and hands
 * the text back through SyncASMemo.
 */
#include "schedule/FrmSlip_as.h"
#include "schedule/EntryList.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace AsCol;
using FormKit::Button;
using FormKit::FieldCaption;

namespace {
const QString kFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");

// The table column a grid column writes; empty: none.
QString columnOf(int col)
{
    // CName and PName are absent because storeChange writes them together with the cells their
    // pickers fill. The names are joined into the UPDATE text, so they have to stay fixed
    // literals.
    switch (col) {
    case DealDate: return QStringLiteral("dealdate");
    case EndCust: return QStringLiteral("cname");
    case Tel: return QStringLiteral("ctel");
    case Addr: return QStringLiteral("addr");
    case Memo: return QStringLiteral("asmemo");
    case MakeNo: return QStringLiteral("makeno");
    case PlanDate: return QStringLiteral("plandate");
    case Cost: return QStringLiteral("cost");
    case Done: return QStringLiteral("asstat");
    case Bigo: return QStringLiteral("bigo");
    default: return {};
    }
}

// The products picker's record: code, then name and size split by NUL.
QStringList fields(const QString& rec) { return rec.section(QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|"), 0, 0).split(QChar(0)); }
}

FrmSlip_as::FrmSlip_as(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_as"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("AS관리"));
    auto* root = new QVBoxLayout(this);
    m_pnlTop = new QWidget(this);
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(m_pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(FieldCaption(m_pnlTop, QStringLiteral("사업장:")));
    m_hcmbBPlace = new HCCombo(m_pnlTop);
    m_hcmbBPlace->setObjectName(QStringLiteral("hcmbBPlace"));
    top->addWidget(m_hcmbBPlace);
    top->addWidget(FieldCaption(m_pnlTop, QStringLiteral("거래처:")));
    m_htField = new HCText(m_pnlTop);
    m_htField->setObjectName(QStringLiteral("htField0"));
    top->addWidget(m_htField, 1);
    m_btnRecDel = Button(m_pnlTop, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnClose = Button(m_pnlTop, QStringLiteral("닫기 &C"), "btnClose");
    top->addWidget(m_btnRecDel);
    top->addWidget(m_btnClose);
    root->addWidget(m_pnlTop);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("pnlBottom"));
    auto* bar = new QHBoxLayout(bottom);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(FieldCaption(bottom, QStringLiteral("검색조건:")));
    m_cboDateType = new QComboBox(bottom);
    m_cboDateType->setObjectName(QStringLiteral("cboDateType"));
    // Refresh_Sheet goes by the index: 1 filters and sorts by plandate, anything else by dealdate.
    m_cboDateType->addItems({QStringLiteral("접수일"), QStringLiteral("예정일")});
    bar->addWidget(m_cboDateType);
    m_cboOver = new QComboBox(bottom);
    m_cboOver->setObjectName(QStringLiteral("cboOver"));
    // The order is part of the query: index 0 sets no filter, and otherwise asstat must equal the
    // index minus 1, so 미완료 (1) finds 0 and 완료 (2) finds 1.
    m_cboOver->addItems({QStringLiteral("전체"), QStringLiteral("미완료"), QStringLiteral("완료")});
    bar->addWidget(m_cboOver);
    bar->addWidget(FieldCaption(bottom, QStringLiteral("접수기간:")));
    m_hmDate = new HCTerm(bottom);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumWidth(300);
    bar->addWidget(m_hmDate);
    bar->addWidget(FieldCaption(bottom, QStringLiteral("상품:")));
    m_fbProd = new ucFindBox(bottom);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    bar->addWidget(m_fbProd, 1);
    m_btnQuery = Button(bottom, QStringLiteral("조회 F5"), "btnQuery");
    m_btnPrint = Button(bottom, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = Button(bottom, QStringLiteral("엑셀 F8"), "btnExcel");
    for (QPushButton* b : {m_btnQuery, m_btnPrint, m_btnExcel})
        bar->addWidget(b);
    root->addWidget(bottom);

    m_sp = FormKit::ListGrid(this, root);

    // Wire takes the widgets by pointer, so it runs after all of them are built. The list fills
    // Wiring by position: refresh, deleteActive, addEntryRow, editMode, leaveCell, buttonClicked.
    // refresh, deleteActive and addEntryRow share one type, so swapping them would still compile.
    EntryList::Wire(this, m_sp,
                    {m_btnQuery, m_btnRecDel, m_btnPrint, m_btnExcel, m_btnClose, [this] { Refresh_Sheet(); },
                     [this] { RecDelete(); }, [this] { AddNewRow(); },
                     [this](int c, int r, int mode, bool changed) { editMode(c, r, mode, changed); },
                     [this](int c, int r, int nc, int nr, bool* cancel) { leaveCell(c, r, nc, nr, cancel); },
                     [this](int c, int r) {
                         // A tick on a stored row is written at once; on the entry row it stays in
                         // the grid until storeNew inserts it with the rest.
                         if (c == MemoBtn)
                             openMemo(r);
                         else if (c == Done && !isEntryRow(r) && !storeChange(r, Done))
                             EntryList::UndoCheck(m_sp, Done, r);  // not saved: the box shows what is stored
                     },
                     &m_bEnterKey});
}

void FrmSlip_as::Form_Load()
{
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    // Has to be set before the first Refresh_Sheet, whose AddNewRow puts it into the entry row.
    m_sDealDate = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    modMain::FillOfficeCombo(m_hcmbBPlace, true);
    // Users other than "00" cannot change the site, so their list is filtered by whatever
    // FillOfficeCombo left selected.
    m_hcmbBPlace->setEnabled(modMain::CurUserCode == QLatin1String("00"));
    m_hmDate->ToDay();
    m_fbProd->SetText(QString());
    m_fbProd->SetCODE(QString());
    spreadDesign();
    m_place.Load(this);
    // Queued, so the first query runs from the event loop after Form_Load has returned. It is then
    // outside this call and brings its own Guarded. With the form as context, Qt drops the call if
    // the form is destroyed first.
    QMetaObject::invokeMethod(this, [this] { Guarded("Form_Load", [this] { Refresh_Sheet(); }); }, Qt::QueuedConnection);
}

void FrmSlip_as::Form_Unload(int*) { m_place.SaveIfMoved(this); }

void FrmSlip_as::Form_Resize() { FormKit::KeepMinSize(this); }

void FrmSlip_as::spreadDesign()
{
    fpSpread* sp = m_sp;
    modSpread60::CommonSpreadDesign(sp, false, true, true, true, true);
    sp->SetEditEnterAction(fpSpread::EnterRight);
    sp->SetMaxCols(Count);
    // Entry c - 1 belongs to column c, in the order of the AsCol numbers. The loop below reads
    // Count entries, so a new column needs its caption and width here too.
    const std::pair<const char*, double> cols[] = {
        {"접수일자", 10}, {"업체코드", 8}, {"접수자", 7},  {"거래처명", 14}, {"고객명", 9},   {"연락처", 12}, {"방문주소", 20},
        {"상품코드", 7}, {"상품명", 16},  {"규격", 10},   {"AS내용", 24},   {"편집", 4},         {"제조번호", 10}, {"예정일자", 10},
        {"비용", 10},     {"담당코드", 6}, {"완료", 5},    {"비고", 14},     {"전표번호", 8}};
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
        sp->SetCol(c);
        sp->SetRow(-1);
        sp->SetTypeMaxEditLen(c == Memo ? 100 : 60);
    }
    modSpread60::SetNumberCell(sp, Cost, modMain::AmountDecimals, true, -1, true);
    sp->SetCol(Cost);
    sp->SetRow(-1);
    sp->SetTypeNumberMax(999999999999.0);
    sp->SetTypeNumberMin(-999999999999.0);
    // The row is still -1, the whole column, from the Cost settings above, so the button type and
    // then the check box type apply to full columns.
    sp->SetCol(MemoBtn);
    sp->SetCellType(fpSpread::CT_Button);
    sp->SetTypeButtonText(QStringLiteral("..."));
    sp->SetCol(Done);
    sp->SetCellType(fpSpread::CT_CheckBox);
    for (int c : {CCode, RegUser})
        modSpread60::SetColLock(sp, c, true, true);
    for (int c : {PCode, Charge, Code})
        modSpread60::SetColLock(sp, c, false, true);
    sp->SetRow(-1);
    sp->SetCol(DealDate);
    sp->SetColMerge(1);
    for (int c : {CCode, CName, EndCust, Tel}) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
}

bool FrmSlip_as::isEntryRow(int row) const { return EntryList::IsEntryRow(m_sp, row); }

long FrmSlip_as::GetRowCode(int row) const
{
    // The header row and an empty grid answer 0 like a row without a number. storeChange, openMemo
    // and DeleteActive all take 0 as "no stored record" and stop.
    if (m_sp->MaxRows() == 0 || row <= 0)
        return 0;
    return long(VbVal(m_sp->GetText(Code, row)));
}

// ------------------------------------------------------------------ list

void FrmSlip_as::Refresh_Sheet()
{
    fpSpread* sp = m_sp;
    sp->SetMaxRows(0);
    // Drawing stays off until the records and the entry row are both in.
    sp->SetReDraw(false);
    // One of two literals, used for both ends of the period and for the sort, so the list is
    // ordered by the date it was searched by.
    const QString dateCol = m_cboDateType->currentIndex() == 1 ? QStringLiteral("a.plandate") : QStringLiteral("a.dealdate");
    // Jobs of customers or users deleted since stay listed.
    QString sql = QStringLiteral(
        "SELECT a.dealdate, a.ccode, u.name, c.compalias, a.cname, a.ctel, a.addr, a.pcode, a.pname, a.pnorm, a.asmemo, '', "
        "a.makeno, a.plandate, a.cost, a.charge, a.asstat, a.bigo, a.code FROM aslist AS a "
        "LEFT JOIN customer AS c ON c.code = a.ccode LEFT JOIN local_user AS u ON u.code = a.regucode WHERE ") +
                  dateCol + QStringLiteral(" >= ? AND ") + dateCol + QStringLiteral(" <= ?");
    // Values are bound by position: each filter below must append its values in the same order as
    // it adds its question marks.
    SqlValues v{m_hmDate->Text1(), m_hmDate->Text2()};
    // No selection counts as 0, which adds no site filter.
    const long site = m_hcmbBPlace->ListIndex() < 0 ? 0 : m_hcmbBPlace->ItemData(-2);
    if (site > 0) {
        // A job of a deleted customer counts to the site that entered it.
        sql += QStringLiteral(" AND COALESCE(c.ocode, a.ocode) = ?");
        v.emplace_back(int(site));
    }
    if (m_cboOver->currentIndex() > 0) {
        sql += QStringLiteral(" AND a.asstat = ?");
        v.emplace_back(m_cboOver->currentIndex() - 1);
    }
    const QString word = m_htField->Text().trimmed();
    if (!word.isEmpty()) {
        // Eight marks, so the loop below appends the pattern eight times; a further column needs
        // both changed. For a deleted customer the joined c columns are NULL and match nothing,
        // which leaves a.ccode as the only way to find such a job.
        sql += QStringLiteral(" AND (c.compname LIKE ? ESCAPE '!' OR c.compalias LIKE ? ESCAPE '!' OR a.ccode LIKE ? ESCAPE '!' "
                              "OR c.telno1 LIKE ? ESCAPE '!' OR c.telno2 LIKE ? ESCAPE '!' OR c.telno3 LIKE ? ESCAPE '!' "
                              "OR c.telno4 LIKE ? ESCAPE '!' OR c.hpno LIKE ? ESCAPE '!')");
        const QString like = SqlLike::Contains(word);
        for (int i = 0; i < 8; ++i)
            v.emplace_back(like);
    }
    // A picked product is matched exactly by its code. Text without a code is searched for inside
    // the name and the size instead.
    if (!m_fbProd->CODE().isEmpty()) {
        sql += QStringLiteral(" AND a.pcode = ?");
        v.emplace_back(m_fbProd->CODE());
    } else if (!m_fbProd->Text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (a.pname LIKE ? ESCAPE '!' OR a.pnorm LIKE ? ESCAPE '!')");
        const QString like = SqlLike::Contains(m_fbProd->Text().trimmed());
        v.emplace_back(like);
        v.emplace_back(like);
    }
    // The code as second key keeps jobs of the same date in a fixed order.
    sql += QStringLiteral(" ORDER BY ") + dateCol + QStringLiteral(", a.code");
    SqlResult q = modMySQL_Func::Query(sql, v);
    sp->SetMaxRows(q.RowCount());
    int r = 0;
    for (const SqlRow row : q.Rows()) {
        ++r;
        // Grid columns count from 1 and query fields from 0, so column 1 shows field 0. The empty
        // '' in the SELECT holds the place of MemoBtn; without it every later column would show
        // its neighbour's field.
        for (int c = DealDate; c <= Code; ++c)
            if (c != MemoBtn)
                sp->SetText(c, r, c == Cost ? modMath::DecimalText(row.Num(c - 1)) : row.Text(c - 1));
    }
    if (r == 0 && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    // Added even when nothing was found: the grid then has 1 row, and the cursor below lands in
    // its customer cell, ready for a new job.
    AddNewRow();
    sp->SetReDraw(true);
    sp->SetActiveCell(CName, sp->MaxRows());
    if (Visible())
        sp->setFocus();
}

void FrmSlip_as::AddNewRow()
{
    const int n = m_sp->MaxRows() + 1;
    m_sp->SetMaxRows(n);
    // storeNew reads both dates and the tick back from these cells, so what stands here is
    // inserted unless the clerk changes it.
    m_sp->SetText(DealDate, n, m_sDealDate);
    m_sp->SetText(PlanDate, n, m_sDealDate);
    m_sp->SetText(Done, n, QStringLiteral("0"));
}

// ------------------------------------------------------------------ entry

void FrmSlip_as::editMode(int col, int row, int mode, bool changed)
{
    fpSpread* sp = m_sp;
    // Mode 1 opens the cell, so the old texts are copied before typing alters them. Clearing the
    // flag keeps an Enter pressed before this edit from passing for the one that ends it.
    if (mode == 1) {
        EntryList::EditBegun(sp, col, row, Count, m_sOldText, m_oldRow);
        m_bEnterKey = false;
        return;
    }
    const QString text = sp->GetText(col, row);
    // Enter on an empty customer or product cell opens the picker although nothing changed.
    // Leaving the same cell by a click does not, since MouseDown has cleared the flag.
    const bool forced = text.isEmpty() && m_bEnterKey && (col == CName || col == PName);
    if (!changed && !forced)
        return;
    // The size comes with the product from pickProduct; typed alone it would no longer belong to
    // the product code in the row.
    if (col == PNorm) {
        modMsgBox::MsgInfo(QStringLiteral("규격은 수정할 수 없습니다."));
        sp->SetText(col, row, m_sOldText);
        return;
    }
    // The whole row goes back, not just the typed cell, because a picker fills several: a customer
    // also brings code, phone and address. value() yields an empty string for an index that is not
    // there.
    auto restoreRow = [&] {
        for (int c = 1; c <= Count; ++c)
            if (c != MemoBtn)
                sp->SetText(c, row, m_oldRow.value(c - 1));
    };
    switch (col) {
    case DealDate:
    case PlanDate: {
        QString d = text;
        // An emptied date skips the check and is stored empty. Otherwise the text left in d after
        // MyFormatDate is what the cell shows and the table gets.
        if (!d.isEmpty()) {
            if (!modDate2::MyFormatDate(d)) {
                sp->SetText(col, row, m_sOldText);
                return;
            }
            sp->SetText(col, row, d);
            // The next entry rows start with this date, so a run of jobs from one day needs it
            // typed once. Correcting an older job's date sets it as well; the entry row already in
            // the grid keeps its own.
            if (col == DealDate)
                m_sDealDate = d;
        }
        break;
    }
    case CName:
        if (!pickCustomer(row, text)) {
            restoreRow();
            return;
        }
        break;
    case PName:
        if (!pickProduct(row, text)) {
            restoreRow();
            return;
        }
        break;
    default:
        break;
    }
    // Taken before StoreTyped, which may append a row and so change the answer.
    const bool entry = isEntryRow(row);
    const auto store = [&](bool fresh) { return fresh ? storeNew(row) : storeChange(row, col); };
    // When the UPDATE of a stored row fails, its former customer or product is shown again. A
    // refused entry row is not reset here; storeNew has already cleared what must be chosen again.
    if (!EntryList::StoreTyped(m_sp, col, row, PName, store, [this] { AddNewRow(); }) && !entry &&
        (col == CName || col == PName))
        restoreRow();
}

bool FrmSlip_as::pickCustomer(int row, const QString& text)
{
    QString code;
    modMain_sel::SelCust(text, code, QStringLiteral("2"), m_pnlTop, 2, false);
    // An empty code means nothing was chosen; false makes editMode put the old row back.
    if (code.isEmpty())
        return false;
    const SqlResult c = modMySQL_Func::Query(
        QStringLiteral("SELECT compalias, telno1, TRIM(CONCAT(addr41, ' ', addr42)) FROM customer WHERE code = ?"), {code});
    if (c.Empty())
        return false;
    // storeChange writes the code, phone and address set here. The alias is not stored:
    // Refresh_Sheet reads it from the customer table through ccode.
    m_sp->SetText(CCode, row, code);
    m_sp->SetText(CName, row, c.Row(0).Text(0));
    m_sp->SetText(Tel, row, c.Row(0).Text(1));
    m_sp->SetText(Addr, row, c.Row(0).Text(2));
    return true;
}

bool FrmSlip_as::pickProduct(int row, const QString& text)
{
    QString code;
    const QString rec = modMain_sel::SelProd(text, code, m_pnlTop, 2, false, true, QString());
    if (code.isEmpty())
        return false;
    // Entry 0 is the name and entry 1 the size; a missing part gives an empty cell.
    const QStringList f = fields(rec);
    m_sp->SetText(PCode, row, code);
    m_sp->SetText(PName, row, f.value(0));
    m_sp->SetText(PNorm, row, f.value(1));
    return true;
}

bool FrmSlip_as::storeNew(int row)
{
    fpSpread* sp = m_sp;
    // A later entry row takes the customer of the row above.
    if (sp->GetText(CCode, row).isEmpty() && row > 1) {
        // So several jobs for one customer need only the product picked in each row. The address
        // is not copied and stays as it is in the row.
        for (int c : {CCode, CName, EndCust, Tel})
            sp->SetText(c, row, sp->GetText(c, row - 1));
    }
    if (sp->GetText(CCode, row).isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처를 먼저 입력하세요."));
        // StoreTyped tries the insert only when the product cell is edited. Emptying the product
        // makes the clerk pick it again after the customer, which starts the next try.
        for (int c : {PCode, PName, PNorm})
            sp->SetText(c, row, QString());
        sp->SetActiveCell(CName, row);
        sp->setFocus();
        return false;
    }
    // Shows what the INSERT writes: cost is a literal 0 in the statement, and an amount typed
    // later goes through storeChange.
    sp->SetText(Cost, row, QStringLiteral("0"));
    // 17 columns but 15 values, as cost and charge are literals. The values follow the order of
    // the question marks, not of the grid; cname takes EndCust, the customer's own alias is not
    // written.
    const SqlResult r = modMySQL_Func::Execute(
        QStringLiteral("INSERT INTO aslist (ocode, dealdate, plandate, ccode, cname, ctel, pcode, pname, pnorm, asmemo, cost, "
                       "bigo, charge, regucode, asstat, addr, makeno) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, '', ?, ?, ?, ?)"),
        {int(modMain::CurSiteCode), sp->GetText(DealDate, row), sp->GetText(PlanDate, row), sp->GetText(CCode, row),
         sp->GetText(EndCust, row), sp->GetText(Tel, row), sp->GetText(PCode, row), sp->GetText(PName, row),
         sp->GetText(PNorm, row), sp->GetText(Memo, row), sp->GetText(Bigo, row), modMain::CurUserCode,
         sp->GetText(Done, row) == QLatin1String("1") ? 1 : 0, sp->GetText(Addr, row), sp->GetText(MakeNo, row)});
    if (r.Affected() < 1) {
        modMsgBox::MsgNotSaved(kFailed);
        sp->setFocus();
        return false;
    }
    // From here GetRowCode finds the record, so edits, memo and delete work on this row. Returning
    // true then lets StoreTyped add the next entry row.
    sp->SetText(Code, row, QString::number(r.InsertId()));
    sp->SetText(RegUser, row, modMain::CurUserName);
    sp->setFocus();
    return true;
}

bool FrmSlip_as::storeChange(int row, int col)
{
    fpSpread* sp = m_sp;
    const long code = GetRowCode(row);
    if (code == 0)
        return false;
    QString sql;
    SqlValues v;
    // A picked customer or product is written in one statement with the cells that came with it,
    // so code and name cannot part when a write fails.
    if (col == CName) {
        sql = QStringLiteral("UPDATE aslist SET ccode = ?, ctel = ?, addr = ? WHERE code = ?");
        v = {sp->GetText(CCode, row), sp->GetText(Tel, row), sp->GetText(Addr, row)};
    } else if (col == PName) {
        sql = QStringLiteral("UPDATE aslist SET pcode = ?, pname = ?, pnorm = ? WHERE code = ?");
        v = {sp->GetText(PCode, row), sp->GetText(PName, row), sp->GetText(PNorm, row)};
    } else {
        const QString name = columnOf(col);
        // A column without a table column has nothing to store, which is no refusal.
        if (name.isEmpty())
            return true;
        sql = QStringLiteral("UPDATE aslist SET ") + name + QStringLiteral(" = ? WHERE code = ?");
        if (col == Cost)
            v = {VbVal(sp->GetText(col, row))};
        else if (col == Done)
            v = {sp->GetText(col, row) == QLatin1String("1") ? 1 : 0};
        else
            v = {sp->GetText(col, row)};
    }
    // Appended last because WHERE code = ? ends each of the three statements.
    v.emplace_back(qlonglong(code));
    const SqlResult r = modMySQL_Func::Execute(sql, v);
    // Writing the value already stored changes no row and ends here too, which is why kFailed
    // names both cases: nothing changed, or saving failed.
    if (r.Affected() < 1) {
        modMsgBox::MsgNotSaved(kFailed);
        sp->setFocus();
        return false;
    }
    return true;
}

void FrmSlip_as::leaveCell(int col, int row, int newCol, int newRow, bool* cancel)
{
    // The flag steers the move Enter makes; a later one (a click from the
    // check box Enter stopped on) is the clerk's own.
    const bool enter = m_bEnterKey;
    m_bEnterKey = false;
    if (!enter)
        return;
    // Enter takes the clerk from customer to product to memo, past the cells the pickers fill.
    // Setting cancel stops the grid's own step to the next cell, which would otherwise compete
    // with SetActiveCell.
    if (newRow == row && (col == CName || col == PName)) {
        *cancel = true;
        m_sp->SetActiveCell(col == CName ? PName : Memo, row);
    } else if (col == Done && newRow == row && row < m_sp->MaxRows()) {
        *cancel = true;
        // The test for a row below keeps row + 1 within the grid: with 8 rows, Enter in row 7 goes
        // to the entry row 8, while in row 8 the grid's own move stands.
        m_sp->SetActiveCell(CName, row + 1);
    }
}

// ------------------------------------------------------------------ memo

void FrmSlip_as::SyncASMemo(const QString& text)
{
    // The target is the active row, not a code: openMemo activates the job's row before it shows
    // the dialog modally.
    if (m_sp->ActiveRow() > 0)
        m_sp->SetText(Memo, m_sp->ActiveRow(), text);
}

void FrmSlip_as::openMemo(int row)
{
    const long code = GetRowCode(row);
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("고객과 상품부터 먼저 입력하세요."));
        m_sp->setFocus();
        return;
    }
    // Must come before the dialog, since SyncASMemo writes the saved text into the active row.
    m_sp->SetActiveCell(Memo, row);
    m_sp->SelectBlock(1, row, Count, row);
    auto* f = qobject_cast<FrmSlip_asMemo*>(FormRegistry::Make(QStringLiteral("FrmSlip_asMemo")));
    if (!f)
        return;
    // Loaded before showing, so the text is in place when the dialog appears and does not count as
    // typed.
    f->LoadData(code);
    f->ShowModal(this);
    // The dialog may already have been unloaded by its own close button or after a save.
    if (f->IsLoaded())
        f->Unload();
    m_sp->ClearSelection();
    m_sp->setFocus();
}

// ------------------------------------------------------------------ delete, print

void FrmSlip_as::RecDelete()
{
    // The entry row gives code 0 and so brings the "select a job" message instead of the question.
    // Count as last column marks the whole row while the question is open.
    EntryList::DeleteActive(m_sp, GetRowCode(m_sp->ActiveRow()),
                            {QStringLiteral("aslist"), QStringLiteral("삭제할 AS자료를 선택하세요."),
                             QStringLiteral("선택된 AS자료를 정말로 삭제 하시겠습니까?"), QStringLiteral("AS 삭제"),
                             QStringLiteral("AS코드["), Count});
}

void FrmSlip_as::Form_KeyDown(int* key, int shift)
{
    // The keys click the buttons, F4 for delete and so on, so key and mouse run the same slots.
    FormKit::ClickKeys(key, shift, nullptr, {{4, m_btnRecDel}, {5, m_btnQuery}, {7, m_btnPrint}, {8, m_btnExcel}});
}

// ------------------------------------------------------------------ memo editor

FrmSlip_asMemo::FrmSlip_asMemo(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_asMemo"), Kind::Dialog, parent)
{
    SetCaption(QStringLiteral("AS내용"));
    auto* root = new QVBoxLayout(this);
    m_txt = new QPlainTextEdit(this);
    m_txt->setObjectName(QStringLiteral("txtASMemo"));
    root->addWidget(m_txt, 1);
    auto* bar = new QHBoxLayout;
    m_chkSaveUnload = new QCheckBox(QStringLiteral("저장후 닫기"), this);
    m_chkSaveUnload->setObjectName(QStringLiteral("chkSaveUnload"));
    m_btnSave = Button(this, QStringLiteral("저장 F2"), "btnSave");
    m_btnClose = Button(this, QStringLiteral("닫기 &C"), "btnClose");
    bar->addWidget(m_chkSaveUnload);
    bar->addStretch();
    bar->addWidget(m_btnSave);
    bar->addWidget(m_btnClose);
    root->addLayout(bar);
    // Text set before the dialog is visible is not an edit; only changes made on screen make
    // closing ask.
    connect(m_txt, &QPlainTextEdit::textChanged, this, [this] {
        if (isVisible())
            m_changed = true;
    });
    // Closes only after a successful save. Save has then cleared m_changed, so Form_QueryUnload
    // lets the dialog go without asking.
    connect(m_btnSave, &QPushButton::clicked, this, Slot("btnSave_Click", [this] {
        if (Save() && m_chkSaveUnload->isChecked())
            Unload();
    }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void FrmSlip_asMemo::Form_Load()
{
    resize(520, 360);
    m_place.Load(this);
}

void FrmSlip_asMemo::Form_Unload(int*) { m_place.SaveIfMoved(this); }

void FrmSlip_asMemo::LoadData(long code)
{
    m_code = code;
    // setPlainText fires textChanged, which would mark the loaded text as changed if the dialog
    // were already visible. Putting the former flag back prevents that.
    const bool was = m_changed;
    m_txt->setPlainText(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT asmemo FROM aslist WHERE code = ?"), {qlonglong(code)}));
    m_changed = was;
}

bool FrmSlip_asMemo::Save()
{
    const QString text = m_txt->toPlainText();
    const SqlResult r =
        modMySQL_Func::Execute(QStringLiteral("UPDATE aslist SET asmemo = ? WHERE code = ?"), {text, qlonglong(m_code)});
    // The same text again changes no row and is saved all the same; a job
    // deleted meanwhile is not.
    const bool saved = r.Ok() && (!r.NoChange() || !modMySQL_Func::GetSqlValue(QStringLiteral("SELECT code FROM aslist WHERE code = ?"),
                                                                                  {qlonglong(m_code)})
                                                          .isEmpty());
    if (!saved) {
        // The text stays marked as changed, so that closing still asks.
        modMsgBox::MsgNotSaved(kFailed);
        return false;
    }
    // The list shows the new memo without another query; if its window is not open, there is
    // nothing to update.
    if (auto* list = qobject_cast<FrmSlip_as*>(FormRegistry::Find(QStringLiteral("FrmSlip_as"))))
        list->SyncASMemo(text);
    modTindrel::ShowFloatNotice(QStringLiteral("자료가 저장되었습니다."), 500);
    m_changed = false;
    return true;
}

void FrmSlip_asMemo::Form_QueryUnload(int* cancel, int)
{
    if (!m_changed)
        return;
    // Yes closes only if Save succeeds, and No drops the text. Any other answer sets cancel and
    // keeps the dialog open with the text in it.
    switch (modMsgBox::MsgButtons(QStringLiteral("변경된 내용이 저장되지 않았습니다. 지금 저장하시겠습니까?"))) {
    case modMsgBox::AnsYes:
        if (!Save())
            *cancel = 1;
        break;
    case modMsgBox::AnsNo:
        break;
    default:
        *cancel = 1;
        break;
    }
}

void FrmSlip_asMemo::Form_KeyDown(int* key, int shift)
{
    // F1 + 1 is F2, the key named on the save button. It works only without a modifier, and the
    // key is set to 0 to mark it as used.
    if (shift == 0 && *key == VbKeys::F1 + 1) {
        *key = 0;
        m_btnSave->click();
    }
}
