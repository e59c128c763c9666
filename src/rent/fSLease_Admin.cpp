/*
 * Prepares monthly rent lines in a grid and hands the ticked ones to RentStore for saving.
 * LoadLeaseList fills a row for each customer due; spList_EditMode then checks what is typed and
 * either completes the row or puts the old text back. btnSel_Click turns ticked rows into
 * RentStore::Line records, saves those that pass RentStore::Check and removes the saved rows.
 * Until then the cells are the working copy of a line, with codes in hidden columns beside the
 * shown names. m_editOld, m_enter and m_busy carry state from one edit event to the next.
 */
#include "rent/fSLease_Admin.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "rent/RentStore.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSystem.h"
#include "vouchers/LineEntry.h"
#include "waiting/ReadyGrid.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace LeaseCol;

namespace {
const QString kNotStored = QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.");
const QString kBlockKey = QStringLiteral("대기매출블럭설정모드");

QString plain(double v) { return modMath::DecimalText(v); }

// The rent lines are waiting-sale lines without delivery or settlement.
ReadyColumns leaseColumns()
{
    // ReadyGrid finds the cells it works on through this map. Cust, Contract, Charge and Month are
    // left out of it, so this form reads and writes those four itself. Designated initializers
    // must follow the order of the members in ReadyColumns.
    return {.mark = Sel, .date = Date, .shouse = SHouse, .pname = PName, .pnorm = PNorm, .qnt = Qnt, .price = Price, .amount = Amount, .tax = Tax,
            .dc = DC, .total = Total, .sumQnt = SumQnt, .sumAmount = SumAmount, .sumTax = SumTax, .sumDC = SumDC,
            .sumTotal = SumTotal, .scode = SCode, .chargeC = ChargeC, .ccode = CCode, .pcode = PCode, .bigo = Bigo};
}

// Entry i describes column i + 1 of LeaseCol: 상품명 stands at index 6 and PName is 7. A column added
// to the enum needs its entry at the same place here, or the headings after it shift.
const ReadyHeader kHeaders[Count] = {{"S", 4.5},      {"일자", 9},     {"거래처", 16},   {"계약일자", 9},  {"창고", 8},
                                {"담당자", 7},   {"상품명", 18},  {"규격", 8},      {"수량", 6},      {"단가", 9},
                                {"공급가", 9},   {"부가세", 8},   {"할인", 7},      {"합계액", 9},    {"비고", 16},
                                {"창고 c", 4},   {"담당자c", 4},  {"거래처c", 8},   {"상품c", 6},     {"수량 합", 8},
                                {"공급가 합", 8}, {"부가세 합", 8}, {"할인합", 8},  {"합계액 합", 8}, {"청구월", 6}};

QPushButton* button(QWidget* owner, const QString& text, const char* name)
{
    QPushButton* b = FormKit::Button(owner, text, name);
    b->setMinimumWidth(1125 / 15);
    return b;
}
}

fSLease_Admin::fSLease_Admin(QWidget* parent) : TaskForm(QStringLiteral("fSLease_Admin"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("임대료 등록"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);
    auto panel = [&](int i) {
        m_pnlTop[i] = new QWidget(this);
        m_pnlTop[i]->setObjectName(QStringLiteral("pnlTop%1").arg(i));
        root->addWidget(m_pnlTop[i], i == 2 ? 1 : 0);
        return m_pnlTop[i];
    };
    const auto rightSlots = ReadyGrid::RightSlots;

    auto* p0 = new QHBoxLayout(panel(0));
    p0->setContentsMargins(2, 1, 2, 1);
    p0->addWidget(FormKit::FieldCaption(this, QStringLiteral("일자:")));
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    p0->addWidget(m_htDate);
    p0->addWidget(FormKit::FieldCaption(this, QStringLiteral("상품지정:")));
    m_fbProd = new ucFindBox(this);
    m_fbProd->setObjectName(QStringLiteral("fbProd"));
    m_fbProd->SetFindType(1);
    p0->addWidget(m_fbProd, 1);
    m_btnClose = button(this, QStringLiteral("닫기 &C"), "btnClose");
    m_btnSel = button(this, QStringLiteral("주문 &S"), "btnSel");
    m_btnBlockMode = button(this, QStringLiteral("블럭"), "btnBlockMode");
    m_btnBlockMode->setCheckable(true);
    m_btnBlockMode->setToolTip(QStringLiteral("그리드에서 블럭설정 모드로 전환"));
    m_btnLeaseGet = button(this, QStringLiteral("가져오기"), "btnLeaseGet");
    rightSlots(p0, {m_btnClose, m_btnSel, m_btnBlockMode, m_btnLeaseGet});

    auto* p1 = new QHBoxLayout(panel(1));
    p1->setContentsMargins(2, 1, 2, 1);
    m_chkSelTotal = new QCheckBox(QStringLiteral("전체선택"), this);
    m_chkSelTotal->setObjectName(QStringLiteral("chkSelTotal"));
    p1->addWidget(m_chkSelTotal);
    p1->addWidget(FormKit::FieldCaption(this, QStringLiteral("창고지정:")));
    m_hcmbSHouse = new HCCombo(this);
    m_hcmbSHouse->setObjectName(QStringLiteral("hcmbSHouse"));
    p1->addWidget(m_hcmbSHouse);
    m_btnRecDel = button(this, QStringLiteral("삭제 F4"), "btnRecDel");
    m_btnExcel = button(this, QStringLiteral("엑셀 F8"), "btnExcel");
    m_btnPrint = button(this, QStringLiteral("인쇄 F7"), "btnPrint");
    rightSlots(p1, {m_btnRecDel, m_btnExcel, m_btnPrint});

    auto* grids = new QVBoxLayout(panel(2));
    grids->setContentsMargins(2, 2, 2, 2);
    grids->setSpacing(2);
    // Sets m_spList and m_spSum, which are null up to here, so it has to run before the connects
    // and the GridMenu wiring below use them.
    ReadyGrid::MakeGrids(this, grids, m_spList, m_spSum);

    connect(m_btnClose, &QPushButton::clicked, this, [this] { Unload(); });
    connect(m_btnSel, &QPushButton::clicked, this, Slot("btnSel_Click", [this] { btnSel_Click(); }));
    connect(m_btnLeaseGet, &QPushButton::clicked, this, Slot("btnLeaseGet_Click", [this] { LoadLeaseList(); }));
    // Qt switches a checkable button before it emits clicked, so the handler already sees the new
    // state. Being clicked and not toggled, the signal stays silent when designGrid calls
    // setChecked.
    connect(m_btnBlockMode, &QPushButton::clicked, this, Slot("btnBlockMode_Click", [this] { btnBlockMode_Click(); }));
    connect(m_btnRecDel, &QPushButton::clicked, this, Slot("btnRecDel_Click", [this] { btnRecDel_Click(); }));
    connect(m_chkSelTotal, &QCheckBox::clicked, this, Slot("chkSelTotal_Click", [this] { chkSelTotal_Click(); }));
    connect(m_fbProd, &ucFindBox::AfterFind, this, [this](bool& found) {
        // The rent product chosen is offered again next time, on every workstation.
        if (found && !m_loading)
            CommonOptions::Set(CommonOptions::RentProduct, m_fbProd->CODE());
    });
    ReadyGrid::WireEdits(this, m_spList);
    connect(m_spList, &fpSpread::BlockSelected, this, [this](int c, int r, int c2, int r2) {
        Guarded("spList_BlockSelected", [&] { spList_BlockSelected(c, r, c2, r2); });
    });
    connect(m_spList, &fpSpread::ColWidthChange, this, [this](int, int) {
        modSpread60::TotalSpreadDesign(m_spSum, m_spList, PName);
        sumColumns();
    });
    GridMenu::Setup g;
    // The print and excel buttons get no connect in this constructor: GridMenu::Wire takes them
    // over through these two fields.
    g.print = m_btnPrint;
    g.excel = m_btnExcel;
    g.printDefaults.orientation = 2;
    g.printDefaults.left = 0.3;
    g.printDefaults.right = 0.2;
    g.printDefaults.top = 0.5;
    g.printDefaults.bottom = 0.5;
    g.printDefaults.footer = false;
    g.printDefaults.scaling = 1;
    g.printDefaults.titleFont = 16;
    GridMenu::Wire(this, m_spList, g);
}

// ------------------------------------------------------------------ load

void fSLease_Admin::Form_Load()
{
    // Set for the whole load; the scope guard clears it on any way out, an exception included.
    // While it is set, neither the rent product nor the block mode is stored.
    m_loading = true;
    const auto done = qScopeGuard([this] { m_loading = false; });
    Move(0, 0, 15300, 9195);
    modMain::InitFormLook(this, true);
    m_place.Load(this);
    designGrid();
    m_htDate->ToDay();
    modMain::FillSHouseCombo(m_hcmbSHouse, false, -1, 0);
    const QString pcode = CommonOptions::Get(CommonOptions::RentProduct);
    m_fbProd->FindName(pcode);
}

void fSLease_Admin::designGrid()
{
    fpSpread* sp = m_spList;
    modSpread60::CommonSpreadDesign(sp, false, true, true, true, true);
    grid().DesignCells(kHeaders, Count);
    sp->SetSelBackColor(fpSpread::RGB(0, 240, 250));
    // setChecked does not emit clicked, so the grid's edit mode is set by the explicit
    // applyBlockMode call that follows. Any stored value other than 1 means the mode is off.
    m_btnBlockMode->setChecked(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), kBlockKey,
                                                      QStringLiteral("0")) == QLatin1String("1"));
    applyBlockMode();
    // SCode to Month, 16 to 25, are hidden but live: lineOf reads the codes and the billing month
    // from them when saving.
    for (int c = SCode; c <= Month; ++c)
        modSpread60::SetColHidden(sp, c, true);
    grid().DesignSum(PName);
}

ReadyGrid fSLease_Admin::grid() const { return ReadyGrid(m_spList, m_spSum, leaseColumns()); }

// Selecting blocks and permanently open cells exclude each other here, so both edit flags follow
// the one button: pressed means block mode and no permanent editing.
void fSLease_Admin::applyBlockMode()
{
    const bool edit = !m_btnBlockMode->isChecked();
    m_spList->SetEditModePermanent(edit);
    m_spList->SetEditModeReplace(edit);
}

void fSLease_Admin::Form_Unload(int*) { m_place.SaveIfMoved(this); }

void fSLease_Admin::Form_Resize() { FormKit::KeepMinSize(this); }

QString fSLease_Admin::cell(int col, int row) const { return m_spList->GetText(col, row); }
double fSLease_Admin::num(int col, int row) const { return VbVal(m_spList->GetText(col, row)); }

void fSLease_Admin::focusGrid()
{
    if (Visible() && m_spList->isEnabled())
        m_spList->setFocus();
}

// ------------------------------------------------------------------ fetch

void fSLease_Admin::LoadLeaseList()
{
    // The checks run before the grid is touched, so a missing product, warehouse or valid period,
    // or a failed query, leaves the present lines as they are. Past them, the fetched customers
    // replace the lines the grid held.
    const QString pcode = m_fbProd->CODE();
    if (pcode.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("자동 등록될 상품이 선택되지 않았습니다."));
        m_fbProd->setFocus();
        return;
    }
    if (m_hcmbSHouse->Text2().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("자동 등록될 창고가 지정되지 않았습니다."));
        m_hcmbSHouse->setFocus();
        return;
    }
    // The join needs a product_d row for the current site. A product without one comes back empty
    // and is refused just like a failed query.
    SqlResult p = modMySQL_Func::Query(QStringLiteral("SELECT m.norm, d.saleprice, m.name FROM product_m m "
                                                      "JOIN product_d d ON d.pcode = m.code WHERE m.code = ? AND d.ocode = ?"),
                                       {pcode, int(modMain::CurSiteCode)});
    if (!p.Ok() || p.Empty()) {
        modMsgBox::MsgInfo(QStringLiteral("상품정보가 확실치 않아 임대거래처를 가져올수 없습니다."));
        return;
    }
    const QString norm = p.Row(0).Text(0);
    const double price = p.Row(0).Num(1);
    // The line takes the product's own name; the box shows it with its size.
    const QString pname = p.Row(0).Text(2);
    // Text that does not fit the format gives an invalid QDate, which the test below catches.
    // Equal dates pass and ask for a single day.
    const QDate from = QDate::fromString(m_htDate->Text1(), QStringLiteral("yyyy-MM-dd")),
                to = QDate::fromString(m_htDate->Text2(), QStringLiteral("yyyy-MM-dd"));
    if (!from.isValid() || !to.isValid() || from > to) {
        modMsgBox::MsgInfo(QStringLiteral("조회 기간이 올바르지 않습니다."));
        m_htDate->setFocus();
        return;
    }
    // due receives the customers to bill, billed those already billed for the month. billed only
    // serves the message for an empty result; when both hold customers, the grid simply shows
    // those due.
    QList<RentStore::Due> due, billed;
    // A failed query has shown its error already.
    if (!RentStore::DueCustomers(from, to, pcode, due, &billed))
        return;
    fpSpread* sp = m_spList;
    sp->SetReDraw(false);
    const auto redraw = qScopeGuard([sp] { sp->SetReDraw(true); });
    sp->SetMaxRows(int(due.size()));
    if (due.isEmpty()) {
        sumColumns();
        // The last two characters of yyyy-MM-dd are the day: a text ending in -03-05 gives 05. The
        // dates have been parsed by now, so the text has that form.
        const QString days = m_htDate->Text1().right(2) + QStringLiteral("일 ~ ") + m_htDate->Text2().right(2);
        if (billed.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("계약기간이 매월 ") + days + QStringLiteral("일로 설정된 임대거래처가 없습니다."));
            return;
        }
        // Every customer due is billed for the month already.
        QStringList months;
        for (const RentStore::Due& d : std::as_const(billed)) {
            const QString m = d.billDate.toString(QStringLiteral("yyyy년 MM월"));
            if (!months.contains(m))
                months << m;
        }
        modMsgBox::MsgInfo(QStringLiteral("계약일이 매월 ") + days + QStringLiteral("일인 임대거래처의 ") +
                           months.join(QStringLiteral(", ")) + QStringLiteral(" 임대료는 이미 등록되어 있습니다."));
        return;
    }
    const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    int row = 0;
    for (const RentStore::Due& d : due) {
        ++row;
        double amount = 0, tax = 0;
        // Amount and tax are worked out customer by customer, since the customer code takes part;
        // the unit price is the same for the batch. An amount of 10000 with tax 1000 puts 11000 in
        // Total, as DC starts at 0.
        modMain_SQL::CalcSupplyVAT(d.ccode, pcode, 1, price, amount, tax);
        // Shown names and hidden codes go in as pairs: Cust with CCode, SHouse with SCode, Charge
        // with ChargeC, PName with PCode. An edit that changes one has to change the other,
        // because saving takes the codes from the hidden columns.
        const std::pair<int, QString> cells[] = {
            {Date, today},          {Cust, d.compname},        {Contract, d.contractdate},
            {SHouse, m_hcmbSHouse->Text()}, {Charge, modMain::CurUserName}, {PName, pname},
            {PNorm, norm},          {Qnt, QStringLiteral("1")}, {Price, plain(price)},
            {Amount, plain(amount)}, {Tax, plain(tax)},        {DC, QStringLiteral("0")},
            {Total, plain(amount + tax)}, {Bigo, QString()},   {SCode, QString::number(int(VbVal(m_hcmbSHouse->Text2())))},
            {ChargeC, modMain::CurUserCode}, {CCode, d.ccode}, {PCode, pcode},
            {Month, d.month}};
        for (const auto& [c, v] : cells)
            sp->SetText(c, row, v);
    }
    sumColumns();
    focusGrid();
}

void fSLease_Admin::sumColumns() { grid().SumColumns(); }

// ------------------------------------------------------------------ editing

void fSLease_Admin::CalcLeaseLine(int col, int row)
{
    const ReadyGrid g = grid();
    g.SetMoney(row, g.CalcAmounts(col, row));
}

void fSLease_Admin::spList_EditMode(int col, int row, int mode, bool changed)
{
    // Runs twice for an edit: with mode 1 when the cell opens, to note its old text, and again
    // when it closes, to check the new one.
    if (row < 1)
        return;
    // A cell opened by a move of the handling below (the quantity after a
    // product) keeps its own text to go back to.
    if (mode == 1) {
        m_editOld = cell(col, row);
        m_enter = false;
        return;
    }
    if (m_busy)
        return;
    const QString text = cell(col, row);
    // A filled cell is handled only if it was changed. An empty one is handled when changed or
    // left with Enter, so Enter in an empty customer cell goes to the lookup while merely passing
    // through does nothing.
    if (text.isEmpty() ? !(changed || m_enter) : !changed)
        return;
    // The lookups below open and close other cells' editors: those events
    // belong to no edit of the user's.
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    fpSpread* sp = m_spList;
    const QString old = m_editOld;
    auto back = [&] { sp->SetActiveCell(col, row); };
    switch (col) {
    case Date: {
        QString typed = text;
        if (!grid().TypedDate(row, typed, old, m_htDate->Text2())) {
            focusGrid();
            return;
        }
        break;
    }
    case Cust: {
        QString code;
        // An empty code means nothing was chosen. CCode has not been touched at that point, so
        // putting the old name back keeps name and code in agreement; on success both are written
        // together. The person in charge below follows the same rule.
        const QString name = modMain_sel::SelCust(text, code, QStringLiteral("1"), m_pnlTop[0], 0, true);
        focusGrid();
        if (code.isEmpty()) {
            sp->SetText(Cust, row, old);
            back();
            return;
        }
        sp->SetText(CCode, row, code);
        sp->SetText(Cust, row, name);
        break;
    }
    case SHouse: {
        QString typed = text;
        if (!grid().PickSHouse(row, typed, old, m_pnlTop[0], 0)) {
            back();
            return;
        }
        break;
    }
    case Charge: {
        QString code;
        const QString name = modMain_sel::SelLUser(text, code, m_pnlTop[0], 0, false);
        if (code.isEmpty()) {
            sp->SetText(Charge, row, old);
            back();
            return;
        }
        sp->SetText(ChargeC, row, code);
        sp->SetText(Charge, row, name);
        break;
    }
    case PName: {
        QString pcode;
        const QString records = modMain_sel::SelProd(text, pcode, m_pnlTop[0], 0, false, true, QString());
        focusGrid();
        if (pcode.isEmpty()) {
            // A cancelled lookup leaves the line as it was.
            sp->SetText(PName, row, old);
            back();
            return;
        }
        QString rest;
        // name, size, barcode, price, ...
        const QStringList first = LineEntry::FirstPicked(records, rest);
        // The state is kept before the new product is written. The name cell already holds the
        // typed text by now, so the old name is put into the copy; texts counts from 0 and columns
        // from 1, hence PName - 1.
        ReadyGrid::Shown before = grid().Keep(row);
        before.texts[PName - 1] = old;
        sp->SetText(PCode, row, pcode);
        sp->SetText(PName, row, first.value(0));
        sp->SetText(Qnt, row, QStringLiteral("1"));
        sp->SetText(PNorm, row, first.value(1));
        sp->SetText(Price, row, plain(VbVal(first.value(3))));
        CalcLeaseLine(Qnt, row);
        // The line's discount stays: a product worth less is not taken.
        if (grid().DiscountRefused(row, before)) {
            back();
            return;
        }
        // What is typed next is the line's quantity.
        sp->SetActiveCell(Qnt, row);
        break;
    }
    default:
        if (grid().IsMoneyCell(col)) {
            // A discount over what the line is then worth is not taken.
            RowMoney m;
            if (!grid().TypedAmounts(col, row, old, m)) {
                back();
                focusGrid();
                return;
            }
            grid().SetMoney(row, m);
        }
        break;
    }
    // A cancelled lookup has returned above. A line without a customer code is not accepted: the
    // cell just edited is emptied and the cursor goes to the customer column. After a successful
    // customer lookup the code is there, so the test passes.
    if (cell(CCode, row).isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처를 먼저 선택 하세요"));
        sp->SetText(col, row, QString());
        sp->SetActiveCell(Cust, row);
        focusGrid();
    }
    // The total row follows every edit that changed the line (a product
    // brings its own quantity and price).
    sumColumns();
}

void fSLease_Admin::spList_KeyDown(int* key, int shift)
{
    // Enter is only noted here; spList_EditMode reads the note when the cell closes. Down moves
    // the active cell to the customer column of the same row and leaves the key code unchanged.
    if (*key == VbKeys::Return) {
        m_enter = true;
    } else if (*key == VbKeys::Down) {
        const int row = m_spList->ActiveRow();
        if (row > 0)
            m_spList->SetActiveCell(Cust, row);
    } else {
        modSpread60::SpreadKeyDown(m_spList, *key, shift);
    }
}

// ------------------------------------------------------------------ ticks

bool fSLease_Admin::isTicked(int row) const { return grid().Marked(row); }

void fSLease_Admin::tick(int row, bool on) { grid().Mark(row, on); }

void fSLease_Admin::spList_ButtonClicked(int col, int row, int)
{
    if (col != Sel || row < 1)
        return;
    grid().MarkClicked(row);
    m_spList->SetActiveCell(Cust, row);
}

void fSLease_Admin::spList_BlockSelected(int col, int row, int col2, int row2)
{
    if (!m_btnBlockMode->isChecked() || m_spList->MaxRows() == 0)
        return;
    // A row below 1 stands for whole columns and takes in the full grid. Otherwise the ends are
    // sorted, as a drag may run upwards: from row 7 to row 3 gives 3 to 7. The loop then flips
    // each tick, so a mixed block comes out reversed.
    const int from = row < 1 ? 1 : std::min(row, row2), to = row < 1 ? m_spList->MaxRows() : std::max(row, row2);
    for (int r = from; r <= to; ++r)
        tick(r, !isTicked(r));
    m_spList->SetActiveCell(std::max(col, col2) > 0 ? std::max(col, col2) : Cust, to);
}

void fSLease_Admin::chkSelTotal_Click()
{
    const QString v = m_chkSelTotal->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    for (int r = 1; r <= m_spList->MaxRows(); ++r)
        m_spList->SetText(Sel, r, v);
}

void fSLease_Admin::btnBlockMode_Click()
{
    applyBlockMode();
    if (Visible() && !m_loading) {
        VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), kBlockKey,
                                m_btnBlockMode->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        m_spList->Refresh();
        m_spList->setFocus();
    }
}

// ------------------------------------------------------------------ delete, print

void fSLease_Admin::deleteRow(int row)
{
    // The rows below move up by one, and both callers depend on it in their loops.
    int r = row;
    modSpread60::DeleteSpreadRow(m_spList, r, false, true);
}

void fSLease_Admin::btnRecDel_Click()
{
    fpSpread* sp = m_spList;
    int first = 0;
    for (int r = 1; r <= sp->MaxRows() && first == 0; ++r)
        if (isTicked(r))
            first = r;
    bool tickedHere = false;
    if (first == 0) {
        const int r = sp->ActiveRow();
        if (r < 1 || r > sp->MaxRows()) {
            modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 선택하세요."));
            focusGrid();
            return;
        }
        // With nothing ticked, the active row is ticked for the moment, so the user sees what the
        // question is about and the loop below needs no second case. tickedHere takes that tick
        // back if the answer is not yes.
        tick(r, true);
        tickedHere = true;
        first = r;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 내용들을 정말로 삭제 하시겠습니까?"), QStringLiteral("임대료 삭제"), true) !=
        modMsgBox::AnsYes) {
        if (tickedHere)
            tick(first, false);
        focusGrid();
        return;
    }
    int deleted = 0;
    for (int r = first; r <= sp->MaxRows();) {
        if (!isTicked(r)) {
            ++r;
            continue;
        }
        // r stays put after a deletion because the next row has moved into its place: with rows 2
        // and 3 ticked, removing 2 brings the old 3 to 2. Advancing would skip it.
        deleteRow(r);
        ++deleted;
    }
    sumColumns();
    if (deleted > 0)
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
    focusGrid();
}

// Goes through the button so that the handler attached by GridMenu::Wire does the work.
void fSLease_Admin::btnPrint_Click() { m_btnPrint->click(); }

void fSLease_Admin::btnExcel_Click() { m_btnExcel->click(); }

void fSLease_Admin::Form_KeyDown(int* key, int shift)
{
    if (*key == VbKeys::F1 + 3 && shift == 0) {
        btnRecDel_Click();
        *key = 0;
    }
}

// ------------------------------------------------------------------ save

RentStore::Line fSLease_Admin::lineOf(int row) const
{
    // Copies a row as it stands on the screen, corrections included. The person in charge,
    // customer and warehouse are taken as codes, while product name and size go along as text
    // beside PCode.
    RentStore::Line l;
    l.dealdate = cell(Date, row);
    l.scode = int(num(SCode, row));
    l.charge = cell(ChargeC, row);
    l.ccode = cell(CCode, row);
    l.pcode = cell(PCode, row);
    l.pname = cell(PName, row);
    l.pnorm = cell(PNorm, row);
    l.qnt = num(Qnt, row);
    l.price = num(Price, row);
    l.amount = num(Amount, row);
    l.tax = num(Tax, row);
    l.dc = num(DC, row);
    l.total = num(Total, row);
    l.bigo = cell(Bigo, row);
    l.month = cell(Month, row);
    return l;
}

void fSLease_Admin::btnSel_Click()
{
    fpSpread* sp = m_spList;
    // rows and lines run in parallel: index i is the same line in both, and in the refusals that
    // Check returns.
    QList<int> rows;
    QList<RentStore::Line> lines;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (isTicked(r)) {
            rows << r;
            lines << lineOf(r);
        }
    if (rows.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("저장할 임대료를 선택하세요."));
        focusGrid();
        return;
    }
    // Lines that cannot be billed stay in the grid, ticked; the others are
    // saved together.
    const QList<RentStore::Refusal> why = RentStore::Check(lines);
    QList<int> saveRows;
    QList<RentStore::Line> saveLines;
    QStringList refused;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (why[i] == RentStore::Refusal::None) {
            saveRows << rows[i];
            saveLines << lines[i];
        } else {
            // The customer name and the reason are filled in by one two-argument call, so a
            // percent sign followed by a digit in the name is not taken for a placeholder.
            refused << QStringLiteral("%1행 %2: %3").arg(rows[i]).arg(cell(Cust, rows[i]), RentStore::RefusalText(why[i]));
        }
    }
    if (!saveLines.isEmpty()) {
        QStringList codes;
        const RentStore::Outcome out = RentStore::Save(saveLines, codes);
        if (out == RentStore::Outcome::Done) {
            // Deleted from the bottom up so that the remaining row numbers stay right: with 2 and
            // 5 saved, 5 goes first and 2 is still 2. For the other outcomes the rows stay ticked
            // for another try.
            for (qsizetype i = saveRows.size() - 1; i >= 0; --i)
                deleteRow(saveRows[i]);
        } else if (out == RentStore::Outcome::Billed) {
            modMsgBox::MsgInfo(QStringLiteral("다른 곳에서 같은 월의 임대료가 등록되어 저장하지 않았습니다.\r\n다시 가져오기 하세요."));
        } else if (out == RentStore::Outcome::Failed) {
            modMsgBox::MsgNotSaved(kNotStored);
        }
        // The overflow of the numbering has been told by the voucher store.
    }
    if (!refused.isEmpty())
        modMsgBox::MsgInfo(QStringLiteral("다음 임대료는 저장하지 않았습니다.\r\n") + refused.join(QStringLiteral("\r\n")));
    sumColumns();
    focusGrid();
}
