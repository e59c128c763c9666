/*
 * Lays out the supplier list and fills its grid; the choices, order sheet, purchase orders,
 * printing and export come from SafeStockForm. cols() tells that base which grid columns hold the
 * product, quantity, price and supplier code, so the shared code can work on this grid without
 * knowing its enum. Fill() clears the grid, writes one row per product and leaves the selection
 * and the total row to FinishList().
 */
#include "stocktake/FrmRPT_safeInvn_Sub.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/MasterForms.h"
#include "ui/controls/ucFindBox.h"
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
    using F = FrmRPT_safeInvn_Sub;
    // The values are matched by position. cAmount stands twice: as the amount column and as the
    // last column copied to the order sheet.
    return {F::cPCode, F::cPName, F::cPNorm, F::cOrder, F::cPrice, F::cAmount, F::cCCode1, F::cAmount,
            {F::cPName, F::cPNorm, F::cPack, F::cOrder}, F::cPack, F::kColCount};
}
}

// Three kinds only, since QuerySub() has no condition for WithUseUp.
FrmRPT_safeInvn_Sub::FrmRPT_safeInvn_Sub(QWidget* parent)
    : SafeStockForm(QStringLiteral("FrmRPT_safeInvn_Sub"), QStringLiteral("적정보유미달현황_구분_SUB"), 3, cols(), true, parent)
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(3, 3, 3, 3);
    QHBoxLayout* top = ChoiceRow();
    top->addWidget(btnQuery());
    top->addWidget(btnClose());
    root->addLayout(top);
    root->addWidget(spList(), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Label(QStringLiteral("구매처:")));
    bottom->addWidget(m_fbCust, 1);
    bottom->addWidget(Label(QStringLiteral("발주일자:")));
    bottom->addWidget(m_hcDate);
    m_hint->setText(QStringLiteral("※발주량,단가   수정가능"));
    bottom->addWidget(m_hint);
    AddOutputButtons(bottom);
    root->addLayout(bottom);
    // These come with the base window but have no place in this layout.
    cmbLoadPlace()->hide();
    fbProd()->hide();
    connect(spList(), &fpSpread::DblClick, this, [this](int c, int r) { Guarded("spList_DblClick", [&] { spList_DblClick(c, r); }); });
}

void FrmRPT_safeInvn_Sub::SpreadDesign()
{
    DesignList({{"코드", 6}, {"상품명", 18}, {"규격", 10}, {"내품수", 6}, {"적정량", 8}, {"현재고", 8}, {"발주량", 8}, {"단가", 9},
                {"금액", 10}, {"주매입처1", 12}, {"주매입처2", 12}, {"ccode1", 6}, {"ccode2", 6}},
               cCCode2);
    for (int c : {cTarget, cStock})
        modSpread60::SetNumberCell(spList(), c, modMain::QtyDecimals, true, -1, true);
    DesignOrderSheet();
}

bool FrmRPT_safeInvn_Sub::Fill()
{
    fpSpread* sp = spList();
    // Read before the rows are cleared, so that FinishList() can go back to the same row number.
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    std::vector<SafeStock::Row> rows;
    if (!SafeStock::QuerySub(BaseOptions(), rows))
        return false;
    sp->SetMaxRows(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const SafeStock::Row& x = rows[i];
        const int n = int(i) + 1;
        sp->SetText(cPCode, n, x.pcode);
        sp->SetText(cPName, n, x.pname);
        sp->SetText(cPNorm, n, x.norm);
        sp->SetText(cPack, n, x.packqnt);
        sp->SetText(cTarget, n, SafeStock::SubTarget(x.safeMin, x.safeMax));
        sp->SetText(cStock, n, x.stock);
        // With minimum 10, maximum 20 and stock 12 the order is 8, although the stock is above the
        // minimum.
        const double q = SafeStock::SubOrderQnt(x.safeMin, x.safeMax, x.stock);
        if (q > 0)
            sp->SetText(cOrder, n, q);
        sp->SetText(cPrice, n, x.buyprice);
        // A formula (RC7*RC8) rather than a value, so the amount follows when the user edits
        // quantity or price.
        sp->SetFormula(cAmount, n, QStringLiteral("RC%1*RC%2").arg(int(cOrder)).arg(int(cPrice)));
        sp->SetText(cSupp1, n, x.supplier1);
        sp->SetText(cSupp2, n, x.supplier2);
        sp->SetText(cCCode1, n, x.ccode1);
        sp->SetText(cCCode2, n, x.ccode2);
    }
    FinishList(remembered);
    return true;
}

void FrmRPT_safeInvn_Sub::spList_DblClick(int col, int row)
{
    // Only the code, name and norm columns open the editor; heading and total rows are left out.
    if (row < 1 || row > DataRows() || col > cPNorm)
        return;
    const QString pcode = spList()->GetText(cPCode, row);
    if (pcode.isEmpty())
        return;
    EditProduct(pcode, nullptr);
    spList()->setFocus();
}
