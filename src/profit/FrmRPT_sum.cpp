/*
 * Provides two windows that set purchases beside sales, one per product and one per month, the
 * second derived from the first. The product window gathers filter, login site, VAT option and
 * sort order in Choice(), and the month window adds its cost option to that before filling. Both
 * leave the sheet layout and the queries to SumTotals. Their differences in title, size, period
 * and setting keys come from two FrameSetup functions handed up through the protected constructor.
 */
#include "profit/FrmRPT_sum.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modMainLook.h"
#include <QCheckBox>

namespace {
// Low byte 210, middle 204, high 250, together 16436434: the packing that GraphControl::ColorOf
// takes apart, with red lowest.
constexpr long kTint = 210 + 204 * 256 + 250 * 65536;

FrameSetup prodSetup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sum_prod");
    s.titleSale = QStringLiteral("상품별 매입매출 집계");
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Person | FrameSetup::Prod;
    s.chargeKey = QStringLiteral("상품별매입출집계_담당구분");
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.salesPersonRule = false;
    s.width = 11430;
    s.height = 9195;
    return s;
}

FrameSetup monthSetup()
{
    // Starts from the product window's setup, so the controls, the height and the sales-person
    // rule carry over. A change to those in prodSetup reaches the month window too.
    FrameSetup s = prodSetup();
    s.form = QStringLiteral("FrmRPT_sum_month");
    s.titleSale = QStringLiteral("월별 매입매출 집계");
    s.chargeKey = QStringLiteral("월별매입출집계_담당구분");
    s.period = FrameSetup::PeriodStart::ThisYear;
    s.margins[0] = 0.2;
    s.margins[1] = 0.2;
    s.width = 10890;
    return s;
}
}

FrmRPT_sum_prod::FrmRPT_sum_prod(QWidget* parent)
    : FrmRPT_sum_prod(prodSetup(), QStringLiteral("상품별매입매출집계_부가세"), parent)
{
}

// Shared by both windows. The VAT key is passed in so that each window keeps its own choice under
// its own name.
FrmRPT_sum_prod::FrmRPT_sum_prod(FrameSetup s, const QString& vatKey, QWidget* parent) : ReportFrame(std::move(s), parent)
{
    m_chkAddVat = AddCheck("chkAddVat", QStringLiteral("부가세포함(&V)"), QStringLiteral("Config"), vatKey, true, true);
}

void FrmRPT_sum_prod::LoadOwnSettings()
{
    // Customers of every kind: suppliers, buyers and both.
    fbCust()->SetFilterVal(QStringLiteral("2"));
    modMain::SetFormModeColor(this, kTint);
}

SumTotals::Choice FrmRPT_sum_prod::Choice() const
{
    SumTotals::Choice c;
    c.filter = CurrentFilter();
    c.site = modMain::CurSiteCode;
    c.withVat = m_chkAddVat->isChecked();
    // Read from the settings at each call, so a changed sort order takes effect with the next
    // fill. Without a stored value the default "1" gives the order by name; "0" switches it off.
    c.byName = VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("정렬기준"), QStringLiteral("상품"), QStringLiteral("1"))) != 0;
    return c;
}

void FrmRPT_sum_prod::InitSheet() { SumTotals::DesignProducts(spList()); }

SaleRpt::Run FrmRPT_sum_prod::FillSheet() { return SumTotals::FillProducts(spList(), Choice(), Name()); }

QString FrmRPT_sum_prod::PrintCentre() const { return VatCentre(m_chkAddVat->isChecked(), true); }

FrmRPT_sum_month::FrmRPT_sum_month(QWidget* parent)
    : FrmRPT_sum_prod(monthSetup(), QStringLiteral("월별매입매출집계_부가세"), parent)
{
    // The box exists only once the base constructor is through. InitSheet and FillSheet of this
    // class read it without a null check, so neither may run before this point.
    m_chkCost = AddCheck("chkCost", QStringLiteral("매출원가"), QStringLiteral("Config"), QStringLiteral("월별매입매출집계_매입원가"), false, false);
    // The header follows at once; the query only in the shown window.
    connect(m_chkCost, &QCheckBox::toggled, this, [this] { setCostHeader(); });
    connect(m_chkCost, &QCheckBox::clicked, this, Slot("chkCost_Click", [this] { RunQueryIfShown(); }));
}

void FrmRPT_sum_month::setCostHeader()
{
    // Row 0 is the header row. The wording stands for the same column in both cases; DesignMonths
    // is given the same flag when the sheet is laid out.
    spList()->SetText(SumTotals::MonthCol::Buy, 0, m_chkCost->isChecked() ? QStringLiteral("매출원가") : QStringLiteral("매입금액"));
}

void FrmRPT_sum_month::InitSheet() { SumTotals::DesignMonths(spList(), m_chkCost->isChecked()); }

SaleRpt::Run FrmRPT_sum_month::FillSheet()
{
    // The inherited Choice() knows nothing of the cost box, so the flag is set on the copy here.
    // Code that calls Choice() on a month window directly gets it without that flag.
    SumTotals::Choice c = Choice();
    c.costOfSales = m_chkCost->isChecked();
    return SumTotals::FillMonths(spList(), c, Name());
}
