/*
 * Sums sales or purchases per product, with an optional split and an optional limit on the
 * quantity. The constructor restores the comparison and the limit from the settings, and the edit
 * handlers save them again. Describe packs the summary type, the order and the limit into a
 * ProdChoice for ByProduct, and InitSheet and SumTypeChanged arrange the columns to match.
 */
#include "salesrpt/FrmRPT_sale_prod.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "salesrpt/SalesReports.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
const QString kForm = QStringLiteral("Config_Form");

FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_prod");
    s.titleSale = QStringLiteral("상품별 매출현황");
    s.titleBuy = QStringLiteral("상품별 매입현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::SHouse | FrameSetup::Cust | FrameSetup::Project |
                 FrameSetup::Person | FrameSetup::Prod | FrameSetup::PClass | FrameSetup::LoadPlace | FrameSetup::Returns |
                 FrameSetup::SumType;
    s.sumTypes = {QStringLiteral("상품집계"), QStringLiteral("상품/업체별"), QStringLiteral("상품/일별"), QStringLiteral("상품/월별"),
                  QStringLiteral("상품/단가별")};
    s.sumTypeKey = QStringLiteral("상품별매출집계방법");
    s.chargeKey = QStringLiteral("상품별매출_담당구분");
    s.salesPersonRule = false;
    return s;
}
}

FrmRPT_sale_prod::FrmRPT_sale_prod(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_chkQnt = AddCheck("chkQnt", QStringLiteral("거래수량:"), QString(), QString(), false, false);
    m_cmbQntOP = new QComboBox(this);
    m_cmbQntOP->setObjectName(QStringLiteral("cmbQntOP"));
    // The position in this list is what is saved and what Describe passes as qtyOp, so reordering
    // the entries would change the meaning of stored settings.
    m_cmbQntOP->addItems({QStringLiteral("미만"), QStringLiteral("이하"), QStringLiteral("초과"), QStringLiteral("이상")});
    const int op = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kForm, QStringLiteral("상품별매출_거래수량연산"), QStringLiteral("0"))));
    // A stored value outside 0 to 3 falls back to the first entry: 2 selects "초과", while 7 selects
    // "미만".
    m_cmbQntOP->setCurrentIndex(op >= 0 && op <= 3 ? op : 0);
    AddExtra(m_cmbQntOP);
    m_txtQnt = new QLineEdit(this);
    m_txtQnt->setObjectName(QStringLiteral("txtQnt"));
    m_txtQnt->setMaximumWidth(70);
    m_txtQnt->setText(VbSettings::GetSetting(modMain::AppTitle, kForm, QStringLiteral("상품별매출_거래수량"), QStringLiteral("0")));
    AddExtra(m_txtQnt);
    AddSort({QStringLiteral("품명순"), QStringLiteral("코드순")}, QStringLiteral("Config"), QStringLiteral("상품별매출정렬방법"));
    // A new comparison is saved but does not run the query; it takes effect with the next one.
    // Nothing is saved while the window is not visible.
    connect(m_cmbQntOP, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (Visible())
            VbSettings::SaveSetting(modMain::AppTitle, kForm, QStringLiteral("상품별매출_거래수량연산"), QString::number(i));
    });
    connect(m_txtQnt, &QLineEdit::textEdited, this, [this] {
        // The text goes through VbVal first, so the setting holds a number whatever was typed. The
        // signal comes from typing and not from setText, so restoring the value does not save it
        // again.
        if (Visible())
            VbSettings::SaveSetting(modMain::AppTitle, kForm, QStringLiteral("상품별매출_거래수량"), QString::number(VbVal(m_txtQnt->text())));
    });
    connect(m_txtQnt, &QLineEdit::returnPressed, this, Slot("txtQnt_KeyPress", [this] { btnQuery_Click(); }));
}

void FrmRPT_sale_prod::InitSheet()
{
    SaleRpt::Design(spList(), Describe().columns, false);
}

SaleRpt::ListReport FrmRPT_sale_prod::Describe() const
{
    SaleRpt::ProdChoice c;
    c.type = SumType();
    c.byCode = SortIndex() == 1;
    // Unless the box is checked, qtyOp and qtyLimit keep the defaults of ProdChoice. The pointer
    // test covers a call made before AddCheck has returned.
    if (m_chkQnt && m_chkQnt->isChecked()) {
        c.qtyOp = m_cmbQntOP->currentIndex();
        c.qtyLimit = VbVal(m_txtQnt->text());
    }
    return SaleRpt::ByProduct(CurrentFilter(), c, SaleRpt::Look::FromLogin());
}

void FrmRPT_sale_prod::SumTypeChanged()
{
    using namespace SaleRpt::ProdCol;
    const int t = SumType();
    fpSpread* sp = spList();
    // One extra column belongs to each split: customer for type 1, date for 2 and 3, unit price
    // for 4. Type 0 hides all three.
    modSpread60::SetColHidden(sp, CName, t != 1);
    modSpread60::SetColHidden(sp, SDate, t != 2 && t != 3);
    modSpread60::SetColHidden(sp, Price, t != 4);
}
