/*
 * Lists products with their minimum, maximum and expected stock beside the present stock, and
 * works out an order quantity for each from those figures. Fill takes the choices through
 * Selection, has SafeStock query the rows and lets FillRow write them; CalcOrderQnt then reads the
 * figures back from the grid. The choice row, order sheet and output buttons come from
 * SafeStockForm, which learns the column places from cols(). From a row the user can edit the
 * product or open the form for one of its suppliers, and SyncUpdateProd renews the active row
 * alone from the stored product.
 */
#include "stocktake/FrmRPT_safeInvn.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "stockrpt/StockReportCommon.h"
#include "stocktake/FrmRPT_safeInvn_Sub.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
SafeStockForm::Cols cols()
{
    using F = FrmRPT_safeInvn;
    // Matched by position with SafeStockForm::Cols, so a changed order here would make the base
    // form use the wrong columns.
    return {F::cPCode, F::cPName, F::cPNorm, F::cOrder, F::cPrice, F::cAmount, F::cCCode1, F::cBigo,
            {F::cClsName, F::cPName, F::cPNorm, F::cPack, F::cOrder}, F::cPack, F::kColCount};
}
}

FrmRPT_safeInvn::FrmRPT_safeInvn(QWidget* parent)
    : SafeStockForm(QStringLiteral("FrmRPT_safeInvn"), QStringLiteral("적정보유미달현황_구분"), 4, cols(), false, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    QHBoxLayout* top = ChoiceRow();
    top->addWidget(Label(QStringLiteral("구매처:")));
    top->addWidget(m_fbCust, 1);
    top->addWidget(btnQuery());
    m_btnEdit = new QPushButton(QStringLiteral("상품수정"), this);
    m_btnEdit->setObjectName(QStringLiteral("btn"));
    m_btnEdit->setAutoDefault(false);
    top->addWidget(m_btnEdit);
    top->addWidget(btnClose());
    root->addLayout(top);
    auto* second = new QHBoxLayout;
    second->addWidget(Label(QStringLiteral("발주량계산 기준:")));
    m_cmbOrderType = new QComboBox(this);
    m_cmbOrderType->setObjectName(QStringLiteral("cmbOrderType"));
    // The index goes to SafeStock::OrderQnt as the basis and is compared with SafeStock::MinMax,
    // so the entries must keep their order. Nothing is connected to the box here: a new choice
    // reaches a row when CalcOrderQnt next runs for it.
    m_cmbOrderType->addItems({QStringLiteral("적정량 최소/최대"), QStringLiteral("적정량 예상")});
    second->addWidget(m_cmbOrderType);
    second->addWidget(Label(QStringLiteral("재고소진계산 기준일:")));
    m_hcDate2 = new HCDate(this);
    m_hcDate2->setObjectName(QStringLiteral("hcDate2"));
    m_hcDate2->setMinimumSize(120, 24);
    second->addWidget(m_hcDate2);
    m_cmbUseup = new QComboBox(this);
    m_cmbUseup->setObjectName(QStringLiteral("cmbUseup"));
    m_cmbUseup->addItems({QStringLiteral("일 까지"), QStringLiteral("일로 부터")});
    second->addWidget(m_cmbUseup);
    second->addStretch();
    root->addLayout(second);
    root->addWidget(spList(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label(QStringLiteral("거래기간:")));
    m_htDate = new HCTerm(this);
    m_htDate->setObjectName(QStringLiteral("htDate"));
    m_htDate->setMinimumSize(260, 24);
    bottom->addWidget(m_htDate);
    bottom->addWidget(Label(QStringLiteral("발주일자:")));
    bottom->addWidget(m_hcDate);
    m_hint->setText(QStringLiteral("※발주량, 단가 수정가능"));
    bottom->addWidget(m_hint);
    bottom->addStretch();
    AddOutputButtons(bottom);
    root->addLayout(bottom);
    // This list has no load place or product box.
    cmbLoadPlace()->hide();
    fbProd()->hide();

    connect(m_btnEdit, &QPushButton::clicked, this, Slot("btnEdit_Click", [this] { btnEdit_Click(); }));
    connect(spList(), &fpSpread::DblClick, this, [this](int c, int r) { Guarded("spList_DblClick", [&] { spList_DblClick(c, r); }); });
}

void FrmRPT_safeInvn::SpreadDesign()
{
    // Titles and widths stand in column order. The two untitled columns at the end take the
    // supplier codes that spList_DblClick needs.
    DesignList({{"코드", 6}, {"관리코드", 10}, {"바코드", 10}, {"분류명", 10}, {"담당자", 6}, {"상태", 6}, {"상품명", 16}, {"규격", 10},
                {"기간매입", 8}, {"기간매출", 8}, {"적재위치", 8}, {"내품수", 6}, {"최소", 8}, {"최대", 8}, {"예상", 8}, {"현재고", 8},
                {"예상소진일", 10}, {"발주량", 8}, {"단가", 9}, {"금액", 10}, {"유통기한", 10}, {"주매입처", 12}, {"주매입처2", 12},
                {"상품비고", 12}, {"", 6}, {"", 6}},
               cCCode2);
    fpSpread* sp = spList();
    for (int c : {cBought, cSold})
        modSpread60::SetNumberCell(sp, c, 0, true, -1, true);
    for (int c : {cMin, cMax, cExpected, cStock})
        modSpread60::SetNumberCell(sp, c, modMain::QtyDecimals, true, -1, true);
    StockRpt::ShowCodeColumns(sp, cPCode, cCode2, cBCode);
    DesignOrderSheet();
}

void FrmRPT_safeInvn::LoadLists()
{
    // The base form's defaults come first, then this form's own: on 2024-03-20 the period runs
    // from 2024-03-01 to 2024-03-20.
    SafeStockForm::LoadLists();
    const QDate today = Clock::Today();
    m_htDate->SetText1(QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd")));
    m_htDate->SetText2(today.toString(QStringLiteral("yyyy-MM-dd")));
    m_hcDate2->SetText(today.toString(QStringLiteral("yyyy-MM-dd")));
    m_cmbUseup->setCurrentIndex(0);
    m_cmbOrderType->setCurrentIndex(0);
}

SafeStock::Options FrmRPT_safeInvn::Selection() const
{
    SafeStock::Options o = BaseOptions();
    o.from = m_htDate->Text1();
    o.to = m_htDate->Text2();
    o.reference = m_hcDate2->Text();
    o.window = m_cmbUseup->currentIndex();
    return o;
}

bool FrmRPT_safeInvn::Fill()
{
    fpSpread* sp = spList();
    // Kept before the grid is emptied, so that FinishList can be given the row the user was on.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    std::vector<SafeStock::Row> rows;
    if (!SafeStock::Query(Selection(), rows))
        return false;
    sp->SetMaxRows(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        FillRow(int(i) + 1, rows[i]);
    FinishList(remembered);
    return true;
}

void FrmRPT_safeInvn::FillRow(int n, const SafeStock::Row& x)
{
    fpSpread* sp = spList();
    const QDate today = Clock::Today();
    sp->SetText(cPCode, n, x.pcode);
    sp->SetText(cCode2, n, x.code2);
    sp->SetText(cBCode, n, x.bcode);
    sp->SetText(cClsName, n, x.clsname);
    sp->SetText(cCharge, n, x.charge);
    sp->SetText(cState, n, x.salestate);
    sp->SetText(cPName, n, x.pname);
    sp->SetText(cPNorm, n, x.norm);
    sp->SetText(cBought, n, x.bought);
    sp->SetText(cSold, n, x.sold);
    sp->SetText(cLoadPlace, n, x.loadplace);
    sp->SetText(cPack, n, x.packqnt);
    sp->SetText(cMin, n, x.safeMin);
    sp->SetText(cMax, n, x.safeMax);
    sp->SetText(cExpected, n, x.expected);
    sp->SetText(cStock, n, x.stock);
    // The run-out date uses today and the period on screen; the reference date in m_hcDate2 goes
    // to the query only.
    sp->SetText(cRunOut, n, SafeStock::RunOutDate(x.stock, x.sold, m_htDate->Text1(), m_htDate->Text2(), today));
    sp->SetText(cPrice, n, x.buyprice);
    // A formula, not a number, because quantity and price can be typed over: 12 at 500 shows 6000
    // and follows each change.
    sp->SetFormula(cAmount, n, QStringLiteral("RC%1*RC%2").arg(int(cOrder)).arg(int(cPrice)));
    sp->SetText(cShelfLife, n, x.shelflife);
    sp->SetCol(cShelfLife);
    sp->SetRow(n);
    sp->SetForeColor(SafeStock::ShelfLifeNear(x.shelflife, today) ? fpSpread::RGB(2, 174, 2) : fpSpread::RGB(0, 0, 0));
    sp->SetText(cSupp1, n, x.supplier1);
    sp->SetText(cSupp2, n, x.supplier2);
    sp->SetText(cBigo, n, x.bigo);
    sp->SetText(cCCode1, n, x.ccode1);
    sp->SetText(cCCode2, n, x.ccode2);
    // Has to come last: it reads minimum, maximum, expected and present stock from the cells
    // filled above.
    CalcOrderQnt(n);
}

void FrmRPT_safeInvn::CalcOrderQnt(int row)
{
    fpSpread* sp = spList();
    const int basis = m_cmbOrderType->currentIndex();
    // Not a constant, because its value after the call is written back under the min/max basis;
    // the cell then shows the maximum that belongs to the order quantity.
    double max = VbVal(sp->GetText(cMax, row));
    const double q = SafeStock::OrderQnt(basis, VbVal(sp->GetText(cMin, row)), max, VbVal(sp->GetText(cExpected, row)),
                                         VbVal(sp->GetText(cStock, row)));
    if (basis == SafeStock::MinMax)
        sp->SetText(cMax, row, max);
    // With nothing to order the cell is left empty rather than showing 0 or a negative number. A
    // quantity typed by the user is overwritten either way.
    if (q > 0)
        sp->SetText(cOrder, row, q);
    else
        sp->SetText(cOrder, row, QString());
}

void FrmRPT_safeInvn::btnEdit_Click()
{
    const int row = spList()->ActiveRow();
    const QString pcode = row > 0 && row <= DataRows() ? spList()->GetText(cPCode, row) : QString();
    if (pcode.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 수정할 자료를 선택하세요."));
        return;
    }
    EditProduct(pcode, this);
    spList()->setFocus();
}

void FrmRPT_safeInvn::SyncUpdateProd(QWidget*, int)
{
    fpSpread* sp = spList();
    const int row = sp->ActiveRow(), col = sp->ActiveCol();
    if (row < 1 || row > DataRows())
        return;
    // The row takes the product as stored; the period figures, stock and
    // suppliers' second name stay as the query gave them.
    SafeStock::Options o;
    // All products of the site and warehouse are read, since the edited product may no longer meet
    // the choice that brought it into the list.
    o.kind = SafeStock::AllProducts;
    o.site = SiteCode();
    o.scode = SHouseCode();
    std::vector<SafeStock::Row> rows;
    SafeStock::Query(o, rows);
    const QString pcode = sp->GetText(cPCode, row);
    // The first row with the product's code ends the search; without a match the cells stay as
    // they are.
    for (const SafeStock::Row& x : rows) {
        if (x.pcode != pcode)
            continue;
        sp->SetText(cCode2, row, x.code2);
        sp->SetText(cBCode, row, x.bcode);
        sp->SetText(cClsName, row, x.clsname);
        sp->SetText(cPName, row, x.pname);
        sp->SetText(cPNorm, row, x.norm);
        sp->SetText(cLoadPlace, row, x.loadplace);
        sp->SetText(cPack, row, x.packqnt);
        sp->SetText(cMin, row, x.safeMin);
        sp->SetText(cMax, row, x.safeMax);
        sp->SetText(cPrice, row, x.buyprice);
        sp->SetText(cSupp1, row, x.supplier1);
        sp->SetText(cBigo, row, x.bigo);
        break;
    }
    // A new minimum or maximum can change the order, so it is worked out again, against the stock
    // already in the grid.
    CalcOrderQnt(row);
    sp->SetActiveCell(col, row);
}

void FrmRPT_safeInvn::spList_DblClick(int col, int row)
{
    if (row < 1 || row > DataRows())
        return;
    fpSpread* sp = spList();
    if (col == cPCode || col == cPNorm) {
        const QString pcode = sp->GetText(cPCode, row);
        if (pcode.isEmpty())
            return;
        EditProduct(pcode, nullptr);
        sp->setFocus();
        return;
    }
    // Only the two supplier columns lead on; a double-click elsewhere, or on a row without that
    // supplier, gives an empty code and ends here.
    const QString supplier = col == cSupp1 ? sp->GetText(cCCode1, row) : col == cSupp2 ? sp->GetText(cCCode2, row) : QString();
    if (supplier.isEmpty())
        return;
    auto* sub = qobject_cast<FrmRPT_safeInvn_Sub*>(FormRegistry::Make(QStringLiteral("FrmRPT_safeInvn_Sub")));
    if (!sub)
        return;
    // Load comes before the supplier is set and Refresh after it, so that the form already stands
    // at that supplier when ShowModal opens it.
    sub->Load();
    sub->fbCust()->FindName(supplier);
    sub->Refresh();
    sub->ShowModal(this);
    // Closing the modal form may have unloaded it already.
    if (sub->IsLoaded())
        sub->Unload();
}
