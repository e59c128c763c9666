/*
 * Lists sales or purchases per customer, optionally split by product, day, month, or product with
 * unit price. Describe builds the ByCustomer report from the filter, the summary type and the
 * order, and InitSheet takes the grid's columns from it. SumTypeChanged changes just the
 * visibility of columns, never their positions.
 */
#include "salesrpt/FrmRPT_sale_cust.h"
#include "salesrpt/SalesReports.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_cust");
    s.titleSale = QStringLiteral("업체별 매출현황");
    s.titleBuy = QStringLiteral("업체별 매입현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::SHouse | FrameSetup::Cust | FrameSetup::Project |
                 FrameSetup::Person | FrameSetup::Prod | FrameSetup::PClass | FrameSetup::LoadPlace | FrameSetup::Returns |
                 FrameSetup::SumType;
    s.sumTypes = {QStringLiteral("업체별"), QStringLiteral("업체/상품별"), QStringLiteral("업체/일자별"), QStringLiteral("업체/월별"),
                  QStringLiteral("업체/상품(단가)별")};
    s.sumTypeKey = QStringLiteral("업체별매출집계방법");
    s.chargeKey = QStringLiteral("업체별매출_담당구분");
    s.headerSort = true;
    s.returnsInTitle = true;
    s.salesPersonRule = false;
    return s;
}
}

FrmRPT_sale_cust::FrmRPT_sale_cust(QWidget* parent) : ReportFrame(setup(), parent)
{
    AddSort({QStringLiteral("상호순"), QStringLiteral("코드순")}, QStringLiteral("Config"), QStringLiteral("업체별매출정렬방법"));
}

void FrmRPT_sale_cust::InitSheet() { SaleRpt::Design(spList(), Describe().columns, true); }

SaleRpt::ListReport FrmRPT_sale_cust::Describe() const
{
    // Sort index 1 is the second entry given to AddSort, "코드순"; the other entry orders by name.
    return SaleRpt::ByCustomer(CurrentFilter(), SumType(), SortIndex() == 1);
}

void FrmRPT_sale_cust::SumTypeChanged()
{
    using namespace SaleRpt::CustCol;
    const int m = SumType();
    // Types 1 and 4 both have a product in their key, so both need name, spec and unit. Type 4
    // also hides the date column, which is shown for 2 (day) and 3 (month).
    const bool prod = m == 1 || m == 4;
    for (int c : {PName, PNorm, Unit})
        modSpread60::SetColHidden(spList(), c, !prod);
    modSpread60::SetColHidden(spList(), SDate, m != 2 && m != 3);
}
