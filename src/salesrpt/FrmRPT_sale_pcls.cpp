/*
 * Lists sales or purchases per product class, with product rows or, when the summary box is
 * checked, one row per class. Describe passes that box, the order and the login's display settings
 * to ByClass. InitSheet designs the whole grid from the result, while SumTypeChanged reads it
 * again just to hide or show the columns that depend on the box.
 */
#include "salesrpt/FrmRPT_sale_pcls.h"
#include "salesrpt/SalesReports.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_pcls");
    s.titleSale = QStringLiteral("소분류별 매출현황");
    s.titleBuy = QStringLiteral("소분류별 매입현황");
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Project | FrameSetup::Person | FrameSetup::PClass;
    s.chargeKey = QStringLiteral("대분류별현황_담당구분");
    s.headerSort = true;
    s.classQueries = true;
    s.salesPersonRule = false;
    s.orientation = 1;
    s.margins[0] = 0.2;
    s.margins[1] = 0.1;
    s.width = 11430;
    return s;
}
}

FrmRPT_sale_pcls::FrmRPT_sale_pcls(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_chkSum = AddCheck("chkSum", QStringLiteral("집계"), QStringLiteral("Config"), QStringLiteral("대분류별현황_집계"), false, true);
    // The frame offers no summary type list here; this box takes its place and so calls
    // SumTypeChanged itself.
    connect(m_chkSum, &QCheckBox::clicked, this, [this] { SumTypeChanged(); });
    // The class lists read the same choice for their order.
    AddSort({QStringLiteral("코드순"), QStringLiteral("이름순")}, QStringLiteral("정렬기준"), QStringLiteral("대분류"));
}

void FrmRPT_sale_pcls::AdjustFilter(SaleRpt::Filter& f) const
{
    // No site control is among this window's controls, so the filter is tied to the login site by
    // rule.
    f.siteRule = SaleRpt::Filter::SiteRule::LineLoginSite;
}

void FrmRPT_sale_pcls::InitSheet() { SaleRpt::Design(spList(), Describe().columns, true); }

SaleRpt::ListReport FrmRPT_sale_pcls::Describe() const
{
    // Code order is the first entry here, so index 0 means by code, the reverse of the sibling
    // reports where it is index 1.
    return SaleRpt::ByClass(CurrentFilter(), m_chkSum->isChecked(), SortIndex() == 0, SaleRpt::Look::FromLogin());
}

void FrmRPT_sale_pcls::SumTypeChanged()
{
    const SaleRpt::ListReport r = Describe();
    using namespace SaleRpt::ClsCol;
    for (int c : {PCode, Code2, BCode, Unit})
        modSpread60::SetColHidden(spList(), c, r.columns[size_t(c - 1)].hidden);
}
