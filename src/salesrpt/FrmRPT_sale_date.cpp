/*
 * Lists the lines of a period by date, in detail or summed, and opens the voucher behind a row.
 * Describe feeds ByDate with the filter, the summary type and the login's display settings; both
 * the grid design and the later column changes read their columns from it. The setup leaves the
 * control set at the frame's default.
 */
#include "salesrpt/FrmRPT_sale_date.h"
#include "salesrpt/SalesReports.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_date");
    s.titleSale = QStringLiteral("일자별 매출현황");
    s.titleBuy = QStringLiteral("일자별 매입현황");
    s.sumTypes = {QStringLiteral("상세내역"), QStringLiteral("업체별집계"), QStringLiteral("상품별집계"), QStringLiteral("업체/상품별집계")};
    s.sumTypeKey = QStringLiteral("매출명세서집계방법");
    s.chargeKey = QStringLiteral("일자별매출_담당구분");
    s.headerSort = true;
    s.returnsInTitle = true;
    s.periodCaption = QStringLiteral("기간");
    return s;
}
}

FrmRPT_sale_date::FrmRPT_sale_date(QWidget* parent) : ReportFrame(setup(), parent) {}

void FrmRPT_sale_date::InitSheet()
{
    SaleRpt::Design(spList(), Describe().columns, true);
}

SaleRpt::ListReport FrmRPT_sale_date::Describe() const
{
    return SaleRpt::ByDate(CurrentFilter(), SumType(), SaleRpt::Look::FromLogin(), fbCust()->Text());
}

void FrmRPT_sale_date::SumTypeChanged()
{
    // The code columns follow the setting, except per customer.
    const SaleRpt::ListReport r = Describe();
    // DateCol numbers grid columns from 1 while the vector counts from 0, so column 5 is read from
    // element 4.
    for (int c : {SaleRpt::DateCol::PCode, SaleRpt::DateCol::Code2, SaleRpt::DateCol::BCode})
        modSpread60::SetColHidden(spList(), c, r.columns[size_t(c - 1)].hidden);
}

void FrmRPT_sale_date::OpenRow(int row)
{
    using namespace SaleRpt::DateCol;
    fpSpread* sp = spList();
    // The voucher is found from the row's own cells, so the customer code, name, date and row key
    // must stay filled in the grid even where a column is hidden.
    OpenVoucher(BusiMode(), sp->GetText(CCode, row), sp->GetText(CName, row), sp->GetText(Date, row), sp->GetText(RowKey, row), this);
}
