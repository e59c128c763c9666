/*
 * Sums sales or purchases by customer group, adding a group list and a sort choice to the common
 * report frame. AdjustFilter puts the login site and the chosen group into the filter, and
 * Describe turns the current filter and order into a ByGroup report. InitSheet designs the grid
 * from that same description, so the headers follow the report's own columns.
 */
#include "salesrpt/FrmRPT_sale_cgroup.h"
#include "salesrpt/SalesReports.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include <QComboBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_cgroup");
    s.titleSale = QStringLiteral("그룹별 매출현황");
    s.titleBuy = QStringLiteral("그룹별 매입현황");
    s.controls = FrameSetup::Period | FrameSetup::Person | FrameSetup::Prod | FrameSetup::PClass;
    s.chargeKey = QStringLiteral("그룹별매출_담당구분");
    s.headerSort = true;
    s.classQueries = true;
    s.salesPersonRule = false;
    s.orientation = 1;
    s.margins[0] = 0.2;
    s.margins[1] = 0.1;
    return s;
}
}

FrmRPT_sale_cgroup::FrmRPT_sale_cgroup(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_cboGroup = new QComboBox(this);
    m_cboGroup->setObjectName(QStringLiteral("cboGroup"));
    AddExtra(m_cboGroup, QStringLiteral("그룹:"));
    AddSort({QStringLiteral("이름순"), QStringLiteral("코드순")}, QStringLiteral("Config"), QStringLiteral("그룹별매출정렬방법"));
    // The signal comes from a user's choice, not from code that sets the index, so filling the
    // list does not start a query.
    connect(m_cboGroup, qOverload<int>(&QComboBox::activated), this, Slot("cboGroup_Click", [this] { RunQueryIfShown(); }));
}

void FrmRPT_sale_cgroup::LoadOwnSettings() { modMain::FillCustGroupCombo(m_cboGroup, 0, true); }

void FrmRPT_sale_cgroup::AdjustFilter(SaleRpt::Filter& f) const
{
    f.siteRule = SaleRpt::Filter::SiteRule::LineLoginSite;
    // Entry 0 and an empty list (index -1) both give group 0; a later entry gives the number in
    // its item data.
    f.group = m_cboGroup->currentIndex() > 0 ? m_cboGroup->currentData().toInt() : 0;
}

void FrmRPT_sale_cgroup::InitSheet() { SaleRpt::Design(spList(), Describe().columns, true); }

SaleRpt::ListReport FrmRPT_sale_cgroup::Describe() const { return SaleRpt::ByGroup(CurrentFilter(), SortIndex() == 1); }

QString FrmRPT_sale_cgroup::PrintCentre() const
{
    QString h = QStringLiteral("( 검색기간: ") + hmDate()->Text1() + QStringLiteral(" ~ ") + hmDate()->Text2();
    // The class is printed just when no product is entered: with both set, the heading names the
    // product alone.
    if (!fbProd()->Text().isEmpty())
        h += QStringLiteral(", ") + fbProd()->Text();
    else if (cmbPCls()->ListIndex() > 0)
        h += QStringLiteral(", 상품분류: ") + cmbPCls()->Text();
    if (!fbUser()->Text().isEmpty())
        h += QStringLiteral(", 담당자: ") + fbUser()->Text();
    return h + QStringLiteral(" )");
}
