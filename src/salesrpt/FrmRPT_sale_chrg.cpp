/*
 * Lists sales or purchases per person in charge, with the summary type choosing what each person
 * is split by. Describe passes the filter, the type and a customer caption to ByPerson, and
 * InitSheet designs the grid from the result. SumTypeChanged then shows the columns that the
 * chosen type needs, so its type numbers must stay in step with the list in setup().
 */
#include "salesrpt/FrmRPT_sale_chrg.h"
#include "salesrpt/SalesReports.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_chrg");
    s.titleSale = QStringLiteral("담당별 매출현황");
    s.titleBuy = QStringLiteral("담당별 매입현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::SHouse | FrameSetup::Cust | FrameSetup::Project |
                 FrameSetup::Person | FrameSetup::Prod | FrameSetup::SumType;
    s.sumTypes = {QStringLiteral("집계"), QStringLiteral("업체별"), QStringLiteral("상품별"), QStringLiteral("일자별"), QStringLiteral("월별")};
    s.sumTypeKey = QStringLiteral("담당별매출집계방법");
    s.chargeKey = QStringLiteral("담당별매출_담당구분");
    s.salesPersonRule = false;
    return s;
}
}

FrmRPT_sale_chrg::FrmRPT_sale_chrg(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_chkHideSaleStop = AddCheck("chkHideSaleStop", QStringLiteral("거래중지숨김"), QStringLiteral("Config_Form"),
                                 QStringLiteral("담당별매출_거래중지숨김"), false, true);
}

void FrmRPT_sale_chrg::AdjustFilter(SaleRpt::Filter& f) const
{
    f.multiColumn = QStringLiteral("c.code");
    // The pointer is null until AddCheck has returned in the constructor; a filter built before
    // that leaves stopped customers in.
    f.hideSaleStop = m_chkHideSaleStop && m_chkHideSaleStop->isChecked();
}

void FrmRPT_sale_chrg::InitSheet() { SaleRpt::Design(spList(), Describe().columns, false); }

SaleRpt::ListReport FrmRPT_sale_chrg::Describe() const
{
    // Three cases: several customers picked without a single code give an empty caption, no
    // customer at all gives "전체", and a single code gives the box's text.
    const QString cust = fbCust()->CODE().isEmpty() && fbCust()->GetMultiSelCount() > 0 ? QString()
                         : fbCust()->CODE().isEmpty()                                    ? QStringLiteral("전체")
                                                                                         : fbCust()->Text();
    return SaleRpt::ByPerson(CurrentFilter(), SumType(), cust);
}

void FrmRPT_sale_chrg::SumTypeChanged()
{
    using namespace SaleRpt::ChrgCol;
    // Types count from 0 in the order of sumTypes: 2 is by product, 3 by day and 4 by month, so
    // type 3 hides the product columns and shows the date.
    const int m = SumType();
    for (int c : {PName, PNorm, Unit})
        modSpread60::SetColHidden(spList(), c, m != 2);
    modSpread60::SetColHidden(spList(), SDate, m != 3 && m != 4);
}
