/*
 * Lists the sale lines of the current site for a period whose kind is not ordinary trade, and lets
 * the clerk add, change, delete and print them in one grid. Refresh_Sheet runs the query and
 * AddNewRow appends a blank entry row, so the last row is the one where a new line is typed. When
 * a cell edit begins, spList_EditMode keeps the old texts; when it ends, it checks the input,
 * looks up codes and hands the row to RecSave. RecSave inserts or changes the record through
 * StockMove and reports whether the grid may keep the new text. A new line is stored as soon as
 * its product is chosen; quantity, price and remark then follow as changes to that stored line.
 */
#include "stockmove/FrmSlip_samp.h"
#include "core/db/ShownRow.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "stockmove/StockMoveGrid.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/WindowStarts.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "vouchers/LineEntry.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SampCol;
using FormKit::Button;
using FormKit::FieldCaption;
using StockMove::Outcome;

namespace {
const QString kFailed = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
QString plain(double v) { return modMath::DecimalText(v); }
// Whether the firm has an issue kind to choose (code 1 is ordinary trade).
bool kindsExist()
{
    return VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT COUNT(*) FROM saletype WHERE code > 1"))) > 0;
}
// Tells the clerk to choose the kind, or where to add one when there is none.
void askForKind()
{
    if (kindsExist())
        modMsgBox::MsgInfo(QStringLiteral("출고구분을 먼저 선택하세요.\r\n구분 칸에서 엔터를 누르면 출고구분 목록이 나옵니다."));
    else
        modMsgBox::MsgInfo(QStringLiteral("등록된 출고구분이 없습니다.\r\n\r\n화면 위 [구분:] 옆의 [...] 버튼을 눌러 "
                                          "출고구분(예: 샘플, 증정)을 먼저 등록하세요."));
}
}

// Builds the filter bar, the buttons and the grid and connects them. WireLines is passed the Enter
// and Up flags that spList_EditMode and spList_LeaveCell read to tell how a cell was left.
FrmSlip_samp::FrmSlip_samp(QWidget* parent) : TaskForm(QStringLiteral("FrmSlip_samp"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("샘플출고"));
    auto* root = new QVBoxLayout(this);
    m_pnlTop = new QWidget(this);
    m_pnlTop->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QHBoxLayout(m_pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(FieldCaption(m_pnlTop, QStringLiteral("기간:")));
    m_hmDate = new HCTerm(m_pnlTop);
    m_hmDate->setObjectName(QStringLiteral("hmDate"));
    m_hmDate->setMinimumWidth(300);
    top->addWidget(m_hmDate);
    top->addWidget(new QLabel(QStringLiteral("구분:"), m_pnlTop));
    m_cboSaleType = new QComboBox(m_pnlTop);
    m_cboSaleType->setObjectName(QStringLiteral("cboSaleType"));
    top->addWidget(m_cboSaleType);
    m_btnType = Button(m_pnlTop, QStringLiteral("..."), "btnType");
    top->addWidget(m_btnType);
    top->addWidget(new QLabel(QStringLiteral("거래처:"), m_pnlTop));
    m_fbCust = new ucFindBox(m_pnlTop);
    m_fbCust->setObjectName(QStringLiteral("fbCust"));
    m_fbCust->SetUseMultiSelect(true);
    top->addWidget(m_fbCust, 1);
    top->addWidget(new QLabel(QStringLiteral("상품:"), m_pnlTop));
    m_fbProd = new ucFindBox(m_pnlTop);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    top->addWidget(m_fbProd, 1);
    root->addWidget(m_pnlTop);

    auto* bar = new QHBoxLayout;
    m_btnQuery = Button(this, QStringLiteral("조회 F5"), "btnQuery");
    m_btnRecDel = Button(this, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnPrint = Button(this, QStringLiteral("인쇄 F7"), "btnPrint");
    m_btnExcel = Button(this, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnPrint2 = Button(this, QStringLiteral("명세서F10"), "btnPrint2");
    m_btnClose = Button(this, QStringLiteral("닫기 &C"), "btnClose");
    bar->addStretch();
    for (QPushButton* b : {m_btnQuery, m_btnRecDel, m_btnPrint, m_btnExcel, m_btnPrint2, m_btnClose})
        bar->addWidget(b);
    root->addLayout(bar);
    m_sp = new fpSpread(this);
    m_sp->setObjectName(QStringLiteral("spList"));
    root->addWidget(m_sp, 1);

    connect(m_btnQuery, &QPushButton::clicked, this, Slot("btnQuery_Click", [this] { Refresh_Sheet(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("RecDelete", [this] { RecDelete(); }));
    connect(m_btnPrint, &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { btnPrint_Click(); }));
    connect(m_btnExcel, &QPushButton::clicked, this, Slot("btnExcel_Click", [this] { btnExcel_Click(); }));
    connect(m_btnPrint2, &QPushButton::clicked, this, Slot("btnPrint2_Click", [this] { btnPrint2_Click(); }));
    connect(m_btnType, &QPushButton::clicked, this, Slot("btnType_Click", [this] { btnType_Click(); }));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    // Filling the combo also changes its index, so the list is reloaded only when the form is
    // visible and fillKinds is not at work.
    connect(m_cboSaleType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            Slot("cboSaleType_Click", [this] {
                if (Visible() && !m_filling)
                    Refresh_Sheet();
            }));
    StockMoveGrid::WireLines(this, m_sp, Qnt, m_bEnterKey, m_bUpKey);
}

void FrmSlip_samp::Form_Load()
{
    FormKit::CenterTop(this, 15300, 9195);
    modMain::InitFormLook(this, true);
    m_hmDate->ToDay();
    // Starting date of the entry row; a valid date typed in the grid replaces it later.
    m_sDealDate = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    m_fbCust->SetText(QString());
    m_fbCust->SetCODE(QString());
    m_fbProd->SetText(QString());
    m_fbProd->SetCODE(QString());
    m_fbCust->SetFilterVal(QStringLiteral("1"));
    fillKinds();
    spreadDesign();
    m_place.Load(this);
    // Queued, so the first query runs from the event loop after Form_Load has returned, when the
    // kinds, the columns and the window place are set.
    QMetaObject::invokeMethod(this, [this] { Guarded("Form_Load", [this] { Refresh_Sheet(); }); }, Qt::QueuedConnection);
}

void FrmSlip_samp::Form_Unload(int*) { m_place.SaveIfMoved(this); }

void FrmSlip_samp::Form_Resize() { FormKit::KeepMinSize(this); }

void FrmSlip_samp::fillKinds()
{
    // The flag silences the combo's index handler while the items are replaced; a caller that
    // wants a new list has to call Refresh_Sheet itself.
    m_filling = true;
    modMain::FillSaleTypeCombo(m_cboSaleType, true, 0);
    m_filling = false;
}

void FrmSlip_samp::spreadDesign()
{
    fpSpread* sp = m_sp;
    modSpread60::CommonSpreadDesign(sp, false, true, true, true, true);
    sp->SetEditEnterAction(fpSpread::EnterRight);
    sp->SetMaxCols(Count);
    // The entries stand in the order of the SampCol columns, column c taking entry c - 1. A column
    // added to the enum needs its entry at the same position, or the loop below reads past the end
    // or shifts the captions.
    const std::pair<const char*, double> cols[] = {{"출고일자", 10}, {"창고코드", 4}, {"창고명", 10}, {"구분코드", 4},
                                                   {"구분", 8},      {"업체코드", 9}, {"거래처명", 16}, {"상품코드", 8},
                                                   {"상품명", 20},   {"규격", 10},    {"수량", 8},      {"단가", 10},
                                                   {"비고", 16},     {"전표번호", 12}};
    for (int c = 1; c <= Count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    modSpread60::SetNumberCell(sp, Qnt, modMain::QtyDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, Price, modMain::PriceDecimals, true, -1, true);
    // The customer code stays in view but is not typed: it is filled by the customer name lookup.
    // The other code columns are hidden and filled the same way, or by the save.
    modSpread60::SetColLock(sp, CCode, true, true);
    for (int c : {SCode, TCode, PCode, Code})
        modSpread60::SetColHidden(sp, c, true);
    sp->SetRow(-1);
    sp->SetCol(Date);
    sp->SetColMerge(1);
    for (int c = SCode; c <= PName; ++c) {
        sp->SetCol(c);
        sp->SetColMerge(2);
    }
}

// The row > 0 test keeps an empty grid, where MaxRows is 0, from taking header row 0 as the entry
// row.
bool FrmSlip_samp::isEntryRow(int row) const { return row > 0 && row == m_sp->MaxRows(); }

// ------------------------------------------------------------------ list

void FrmSlip_samp::Refresh_Sheet()
{
    fpSpread* sp = m_sp;
    sp->SetMaxRows(0);
    sp->SetReDraw(false);
    // These are inner joins: a line whose warehouse, customer or kind has no record in its own
    // table does not appear in the list.
    QString sql = QStringLiteral(
        "SELECT s.dealdate, s.scode, h.name, s.tcode, t.name, s.ccode, c.compname, s.pcode, s.pname, s.pnorm, s.qnt, s.price, "
        "s.prnbigo, s.code, s.rowno FROM sale s JOIN storehouse h ON h.code = s.scode JOIN customer c ON c.code = s.ccode "
        "JOIN saletype t ON t.code = s.tcode WHERE s.ocode = ? AND s.dealdate >= ? AND s.dealdate <= ?");
    // The values must stand in the order of the question marks. Each condition below therefore
    // adds its text and its value together.
    SqlValues v{int(modMain::CurSiteCode), m_hmDate->Text1(), m_hmDate->Text2()};
    const long kind = modBasic::GetCmbItemData(m_cboSaleType, 0);
    // With no single kind chosen, all kinds except ordinary trade (code 1) are listed.
    if (kind <= 0) {
        sql += QStringLiteral(" AND s.tcode <> 1");
    } else {
        sql += QStringLiteral(" AND s.tcode = ?");
        v.emplace_back(int(kind));
    }
    // One chosen customer takes precedence over a multiple selection. With neither, or with an
    // empty code list, no customer condition is added.
    if (!m_fbCust->CODE().isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        v.emplace_back(m_fbCust->CODE());
    } else if (m_fbCust->GetMultiSelCount() > 0) {
        const QStringList codes = m_fbCust->SelectedCodes();
        if (!codes.isEmpty())
            sql += QStringLiteral(" AND s.ccode") + SqlIn::Of(codes, v);
    }
    if (!m_fbProd->CODE().isEmpty()) {
        sql += QStringLiteral(" AND s.pcode = ?");
        v.emplace_back(m_fbProd->CODE());
    }
    // The customer code after the name keeps two customers of the same name apart; the line code
    // settles the order within one customer.
    sql += QStringLiteral(" ORDER BY s.dealdate, c.compname, s.ccode, s.code");
    SqlResult q = modMySQL_Func::Query(sql, v);
    sp->SetMaxRows(q.RowCount());
    int r = 0;
    for (const SqlRow row : q.Rows()) {
        ++r;
        // Grid column c shows query field c - 1, so the SELECT list must follow the column order:
        // the date is column 1 and field 0, the line code column 14 and field 13. The next field,
        // 14, is rowno, which has no column and goes into the tag below.
        for (int c = Date; c <= Code; ++c)
            sp->SetText(c, r, row.Text(c - 1));
        // The row number of the line, which no later line under its code has.
        sp->SetCellTag(Code, r, row.Text(Code));
    }
    if (r == 0 && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    // Added after the stored lines, also when none were found, so that there is a row to type in.
    AddNewRow();
    // Without a kind the entry row asks for one first.
    const int first = VbVal(sp->GetText(TCode, sp->MaxRows())) > 1 ? CName : TName;
    sp->SetActiveCell(first, sp->MaxRows());
    sp->SetReDraw(true);
    if (Visible())
        LineEntry::KeysToCell(sp, first, sp->MaxRows());
}

void FrmSlip_samp::AddNewRow()
{
    // Appends the entry row. With three lines listed, n becomes 4 and the warehouse and kind come
    // from row 3. Customer and product stay blank; FillFromAbove supplies the customer at save
    // time if none was typed.
    fpSpread* sp = m_sp;
    const int n = sp->MaxRows() + 1;
    sp->SetMaxRows(n);
    sp->SetText(Date, n, m_sDealDate);
    if (n == 1) {
        sp->SetText(SCode, n, QStringLiteral("1"));
        sp->SetText(SName, n, modMain_SQL::GetSHouseName(1));
        // Kind 2 when the firm has it, else the first kind by name.
        QString kind = QStringLiteral("2");
        QString name = modMain_SQL::GetSaleTypeName(2);
        if (name.isEmpty()) {
            SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code, name FROM saletype WHERE code > 1 ORDER BY name, code LIMIT 1"));
            // With no kind registered both texts stay empty. The code then counts as 0, so
            // Refresh_Sheet puts the cursor on the kind cell.
            kind = q.Empty() ? QString() : q.Row(0).Text(0);
            name = q.Empty() ? QString() : q.Row(0).Text(1);
        }
        sp->SetText(TCode, n, kind);
        sp->SetText(TName, n, name);
    } else {
        for (int c = SCode; c <= TName; ++c)
            sp->SetText(c, n, sp->GetText(c, n - 1));
    }
}

void FrmSlip_samp::FillFromAbove(int row)
{
    // Completes a new line before it is saved. Only empty cells from the date to the customer name
    // are copied, so typed values stay: an entry row 5 without a customer takes code and name from
    // row 4. Row 1 has only the header above it.
    if (row <= 1)
        return;
    for (int c = Date; c <= CName; ++c)
        if (m_sp->GetText(c, row).isEmpty())
            m_sp->SetText(c, row, m_sp->GetText(c, row - 1));
}

QString FrmSlip_samp::GetRowCode(int row) const
{
    if (m_sp->MaxRows() == 0)
        return {};
    // Row -2 stands for the active row. The entry row has no code yet, so an empty result means
    // there is no stored line to work on.
    return m_sp->GetText(Code, row == -2 ? m_sp->ActiveRow() : row);
}

// ------------------------------------------------------------------ entry

void FrmSlip_samp::restore(int col, int row, std::initializer_list<int> filled)
{
    // Undoes the edit of one cell from the texts kept when that edit began, so it is valid only
    // for the cell edited last. The filled list names cells a lookup has overwritten as well: the
    // norm gets its own old text, any other column the old code.
    m_sp->SetText(col, row, m_sOldText);
    for (int c : filled)
        m_sp->SetText(c, row, c == PNorm ? m_sOldNorm : m_sOldCode);
    m_sp->setFocus();
}

void FrmSlip_samp::spList_EditMode(int col, int row, int mode, bool changed)
{
    fpSpread* sp = m_sp;
    // Mode 1 is the start of an edit. Text, code and norm are kept now because the typed text and
    // the lookups overwrite them before a refusal can be known.
    if (mode == 1) {
        m_sOldText = sp->GetText(col, row);
        // Cleared here so that only an Enter pressed during this edit counts below.
        m_bEnterKey = false;
        const int codeCol = col == SName ? SCode : col == TName ? TCode : col == CName ? CCode : col == PName ? PCode : 0;
        m_sOldCode = codeCol ? sp->GetText(codeCol, row) : QString();
        m_sOldNorm = sp->GetText(PNorm, row);
        return;
    }
    if (changed && col == PNorm) {
        modMsgBox::MsgInfo(QStringLiteral("규격은 수정할 수 없습니다."));
        restore(col, row);
        return;
    }
    QString text = sp->GetText(col, row);
    // Enter on an empty name cell runs the lookup although nothing was changed; that is how the
    // clerk opens the selection list.
    const bool forced = text.isEmpty() && m_bEnterKey && (col == SName || col == TName || col == CName || col == PName);
    if (!changed && !forced)
        return;
    const bool entry = isEntryRow(row);
    // An edited date cell already holds the new date, so the month of the old text is tested. The
    // entry row is passed over because nothing of it is stored yet; RecSave tests its month before
    // inserting.
    if (!entry && StockMove::MonthClosed(col == Date ? m_sOldText : sp->GetText(Date, row))) {
        StockMove::ShowClosedMonth();
        restore(col, row);
        return;
    }
    // The kind comes before the product: a product typed on an entry row
    // without one is not looked up, and with no kind at all the clerk is
    // told where to add one.
    const bool noKind = VbVal(sp->GetText(TCode, row)) <= 1 && (row <= 1 || VbVal(sp->GetText(TCode, row - 1)) <= 1);
    // The row above counts too, since FillFromAbove copies its kind into an empty cell: a blank
    // kind below a line of kind 3 lets the product through, while on row 1 a blank kind stops it.
    if ((entry && col == PName && noKind) || (col == TName && !kindsExist())) {
        askForKind();
        restore(col, row);
        sp->SetActiveCell(TName, row);
        return;
    }
    QString code;
    switch (col) {
    case Date:
        if (text.isEmpty() || !modDate2::MyFormatDate(text)) {
            restore(col, row);
            return;
        }
        // Both months must be open, as a new date takes the line out of one month and puts it into
        // another. The old date is tested again here for the entry row, which skipped the check
        // above.
        if (StockMove::MonthClosed(text) || (!m_sOldText.isEmpty() && StockMove::MonthClosed(m_sOldText))) {
            StockMove::ShowClosedMonth();
            restore(col, row);
            return;
        }
        sp->SetText(col, row, text);
        // Entry rows added from now on start with this date, whichever row it was typed on.
        m_sDealDate = text;
        break;
    case SName:
    case TName:
    case CName: {
        const QString rec = col == SName   ? modMain_sel::SelSHouse(text, code, m_pnlTop, 2)
                            : col == TName ? modMain_sel::SelSaleType(text, code, m_pnlTop, 2)
                                           : modMain_sel::SelCust(text, code, QStringLiteral("1"), m_pnlTop, 2, false);
        // An empty code means the lookup chose nothing, so the old name returns and the code cell,
        // not yet touched, still matches it.
        if (code.isEmpty()) {
            restore(col, row);
            return;
        }
        // Each of these name columns has its code column directly to the left. Warehouse and kind
        // lookups return fields separated by a null character, of which the first is the name; the
        // customer text is used whole.
        sp->SetText(col - 1, row, code);
        sp->SetText(col, row, col == CName ? rec : rec.section(QChar(0), 0, 0));
        break;
    }
    case PName: {
        const QString rec = modMain_sel::SelProd(text, code, m_pnlTop, 2, false, true, QString());
        if (code.isEmpty()) {
            restore(col, row);
            return;
        }
        QString rest;
        // Only the first product of the pick goes into the row: field 0 is its name, field 1 its
        // norm. A missing field gives an empty text.
        const QStringList f = LineEntry::FirstPicked(rec, rest);
        sp->SetText(PCode, row, code);
        sp->SetText(PName, row, f.value(0));
        sp->SetText(PNorm, row, f.value(1));
        break;
    }
    default:
        break;
    }
    // Read again because a lookup or the date check may have replaced what was typed.
    text = sp->GetText(col, row);
    if (entry) {
        // On the entry row the other cells just wait in the grid; choosing the product is what
        // stores the line.
        if (col != PName)
            return;
        // Must come before the customer check, which would otherwise refuse a row that is meant to
        // take its customer from the line above.
        FillFromAbove(row);
        if (sp->GetText(CCode, row).isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("고객명을 먼저 입력하세요."));
            sp->SetText(PName, row, QString());
            sp->SetText(PCode, row, QString());
            sp->SetActiveCell(CName, row);
            sp->setFocus();
            return;
        }
        QString newCode;
        if (RecSave(newCode, col, row, m_sOldText, text, 1)) {
            // The code is written before AddNewRow, because the added row turns this one into a
            // stored line whose later edits find their record by that code. If the insert fails,
            // the row stays the entry row.
            sp->SetText(Code, row, newCode);
            AddNewRow();
        }
        return;
    }
    QString lineCode = GetRowCode(row);
    m_bShownStored = false;
    // A refused change puts the old text back, together with the code and norm the lookup filled.
    // When RecSave has already shown the stored quantity, the old text is left out, as it would
    // cover the newer figure.
    if (!RecSave(lineCode, col, row, m_sOldText, text, 2) && !m_bShownStored) {
        if (col == PName)
            restore(col, row, {PCode, PNorm});
        else if (col == SName || col == TName || col == CName)
            restore(col, row, {col - 1});
        else
            restore(col, row);
    }
}

// Mode 1 inserts the whole row and sets code only on success; any other mode sends just the edited
// column of line code. True means the cell may keep its text.
bool FrmSlip_samp::RecSave(QString& code, int col, int row, const QString& oldText, const QString& newText, int mode)
{
    fpSpread* sp = m_sp;
    const QString date = sp->GetText(Date, row);
    if (mode == 1 && StockMove::MonthClosed(date)) {
        StockMove::ShowClosedMonth();
        sp->setFocus();
        return false;
    }
    // FillFromAbove may have found no kind to copy, so the kind is tested again on the completed
    // row before it is stored.
    if (mode == 1 && VbVal(sp->GetText(TCode, row)) <= 1) {
        askForKind();
        sp->SetActiveCell(TName, row);
        sp->setFocus();
        return false;
    }
    Outcome o;
    if (mode == 1) {
        StockMove::SampleIssue s;
        s.dealdate = date;
        s.ccode = sp->GetText(CCode, row);
        s.scode = int(VbVal(sp->GetText(SCode, row)));
        s.pcode = sp->GetText(PCode, row);
        s.pname = sp->GetText(PName, row);
        s.pnorm = sp->GetText(PNorm, row);
        s.qnt = VbVal(sp->GetText(Qnt, row));
        s.price = VbVal(sp->GetText(Price, row));
        s.prnbigo = sp->GetText(Bigo, row);
        s.tcode = int(VbVal(sp->GetText(TCode, row)));
        o = StockMove::AddSample(s);
        if (o == Outcome::Done) {
            // Code, row number, quantity and price are taken from the record as AddSample left it.
            // The row number goes into the tag, where later changes and the delete look for it.
            code = s.code;
            sp->SetCellTag(Code, row, s.rowno);
            sp->SetText(Qnt, row, plain(s.qnt));
            sp->SetText(Price, row, plain(s.price));
        }
    } else {
        StockMove::SampleChange c;
        // Sent along with the code so that the change names the very line the clerk sees.
        c.shownRowNo = sp->GetCellTag(Code, row);
        switch (col) {
        case Date: c.dealdate = newText; break;
        case SName: c.scode = int(VbVal(sp->GetText(SCode, row))); break;
        case TName: c.tcode = int(VbVal(sp->GetText(TCode, row))); break;
        case CName: c.ccode = sp->GetText(CCode, row); break;
        case PName:
            c.pcode = sp->GetText(PCode, row);
            c.pname = sp->GetText(PName, row);
            c.pnorm = sp->GetText(PNorm, row);
            break;
        case Qnt:
            // The quantity travels as a difference plus the figure the clerk saw: changing 10 to
            // 12 sends a delta of 2 and a shown quantity of 10.
            c.qntDelta = VbVal(newText) - VbVal(oldText);
            c.shownQnt = VbVal(oldText);
            break;
        case Price: c.price = VbVal(newText); break;
        case Bigo: c.prnbigo = newText; break;
        // The remaining columns have no field to store. True keeps the caller from undoing the
        // cell.
        default: return true;
        }
        StockMove::SampleIssue now;
        o = StockMove::ChangeSample(code, c, &now);
        // The quantity cell follows the record whichever column was edited, for a stored change as
        // well as for a stale one.
        if (o == Outcome::Done || o == Outcome::Stale)
            sp->SetText(Qnt, row, plain(now.qnt));
        if (o == Outcome::Stale) {
            // Tells spList_EditMode not to write the old text over the quantity just shown.
            m_bShownStored = true;
            ChangedElsewhere::Tell();
            sp->setFocus();
            return false;
        }
        // The flag stays false here, so spList_EditMode returns the cell to its old text.
        if (o == Outcome::Gone) {
            ChangedElsewhere::TellGone();
            sp->setFocus();
            return false;
        }
    }
    // The month can also be reported closed by the store itself, after the checks made in the grid
    // have passed.
    if (o == Outcome::Closed)
        StockMove::ShowClosedMonth();
    else if (o != Outcome::Done)
        modMsgBox::MsgNotSaved(kFailed);
    sp->setFocus();
    return o == Outcome::Done;
}

// ------------------------------------------------------------------ delete

void FrmSlip_samp::RecDelete()
{
    fpSpread* sp = m_sp;
    const QString code = GetRowCode(-2);
    // True for the entry row and for an empty grid.
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 출고자료를 선택하세요."));
        sp->setFocus();
        return;
    }
    StockMoveGrid::RowDelete d;
    d.dateCol = Date;
    d.lastCol = Count;
    d.question = QStringLiteral("선택된 출고자료를 정말로 삭제 하시겠습니까?");
    d.title = QStringLiteral("출고 삭제");
    ShownRow shown;
    const int row = sp->ActiveRow();
    // The row number and the values on screen go with the delete request, so that it describes the
    // line as the clerk saw it and not by its code alone.
    shown.Row(sp->GetCellTag(Code, row))
        .Text("dealdate", sp->GetText(Date, row))
        .Text("ccode", sp->GetText(CCode, row))
        .Text("pcode", sp->GetText(PCode, row))
        .Number("qnt", VbVal(sp->GetText(Qnt, row)));
    // Code and shown values are captured by copy, so the request does not depend on the grid cells
    // when it is run.
    d.remove = [code, shown] { return StockMove::RemoveSample(code, nullptr, &shown); };
    d.gone = QStringLiteral("출고코드[") + code + QStringLiteral("]에 해당하는 자료를 삭제할 수 없습니다.");
    StockMoveGrid::DeleteActiveRow(sp, d);
}

// ------------------------------------------------------------------ print and kinds

void FrmSlip_samp::btnPrint_Click()
{
    GridMenu::PrintLandscape(this, m_sp, QString(), 0.4, 0.2);
}

void FrmSlip_samp::btnExcel_Click() { GridMenu::Export(this, m_sp); }

void FrmSlip_samp::btnPrint2_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmPrn_Sale"), QStringLiteral("거래명세표 발행"), 0, QString(), true))
        return;
    fpSpread* sp = m_sp;
    int row = sp->ActiveRow();
    // On the entry row the line above is meant: with five stored lines and the cursor on row 6,
    // row 5 is used. A lone entry row stays selected and ends below if it has no customer.
    if (isEntryRow(row) && sp->MaxRows() > 1)
        --row;
    if (row <= 0 || sp->GetText(CCode, row).isEmpty())
        return;
    // The sheet is asked for by date and customer, not by line code; the row only supplies these
    // two.
    StatementStart s;
    s.date = sp->GetText(Date, row);
    s.custCode = sp->GetText(CCode, row);
    s.custName = sp->GetText(CName, row);
    s.sample = true;
    s.caption = QStringLiteral("출고명세서 발행");
    StockMoveGrid::PrintSheet(s);
}

void FrmSlip_samp::btnType_Click()
{
    TaskForm* f = FormRegistry::Make(QStringLiteral("frmCommSprEdit"));
    if (!f) {
        return;
    }
    // The form is known here only as a TaskForm, so the method is called by its name, and before
    // ShowModal so that the form opens on the kinds. The last argument keeps code 1, ordinary
    // trade, out of the list.
    QMetaObject::invokeMethod(f, "SetFormMode", Q_ARG(QString, QStringLiteral("출고구분")), Q_ARG(QString, QStringLiteral("saletype")),
                              Q_ARG(QString, QStringLiteral("code")), Q_ARG(QString, QStringLiteral("name")),
                              Q_ARG(QString, QStringLiteral("code > 1")));
    f->ShowModal(this);
    if (f->IsLoaded())
        f->Unload();
    // Kinds may have been added or renamed. Refilling the combo does not reload the list, so
    // Refresh_Sheet is called explicitly.
    fillKinds();
    Refresh_Sheet();
}

// ------------------------------------------------------------------ keys and cursor

void FrmSlip_samp::Form_KeyDown(int* key, int shift)
{
    // The numbers are the function keys shown in the button captions, 4 for F4 up to 10 for F10.
    FormKit::ClickKeys(key, shift, m_hmDate,
                       {{4, m_btnRecDel}, {5, m_btnQuery}, {7, m_btnPrint}, {8, m_btnExcel}, {10, m_btnPrint2}});
}

void FrmSlip_samp::spList_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel)
{
    fpSpread* sp = m_sp;
    if (newRow > 0 && newRow != row) {
        if (isEntryRow(newRow)) {
            // Moving down onto an entry row without a product leads to the product cell, whatever
            // column was aimed at, because the product is what stores the line.
            if (newCol != PName && sp->GetText(PName, newRow).isEmpty()) {
                *cancel = true;
                sp->SetActiveCell(PName, newRow);
            }
            return;
        }
        // Up from the entry row goes to the quantity of the last stored line. The flag is used up
        // here so that a later move is not taken for the Up key.
        if (isEntryRow(row) && newRow == row - 1 && m_bUpKey) {
            m_bUpKey = false;
            *cancel = true;
            sp->SetActiveCell(Qnt, newRow);
        }
        return;
    }
    // Enter never rests on the customer's locked code: its name takes what
    // is typed next.
    if (newRow == row && m_bEnterKey && StockMoveGrid::EnterPastLocked(sp, col, row, newCol, cancel))
        return;
    // The line just stored is now the second last row, since AddNewRow put a new one below it.
    // With the line on row 7, Enter on its product goes to the quantity of row 7, and Enter on
    // quantity, price or remark goes to the product of row 8.
    if (newRow == row && m_bEnterKey && row == sp->MaxRows() - 1) {
        if (col == PName) {
            *cancel = true;
            sp->SetActiveCell(Qnt, row);
        } else if (col == Qnt || col == Price || col == Bigo) {
            *cancel = true;
            sp->SetActiveCell(PName, sp->MaxRows());
        }
    }
}
