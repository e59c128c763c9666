/*
 * Spreads amounts or quantities over the months of the period, one column per month after four
 * fixed ones. Unlike a plain list report it overrides FillSheet and hands the filter and a
 * MonthChoice to FillMonths. InitSheet first lays out the fixed columns and then the months
 * between the two dates. SumTypeChanged renames the second heading and shows the spec column for
 * products.
 */
#include "salesrpt/FrmRPT_sale_month.h"
#include "salesrpt/SalesReports.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_month");
    s.titleSale = QStringLiteral("월별 매출현황");
    s.titleBuy = QStringLiteral("월별 매입현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::SHouse | FrameSetup::Cust | FrameSetup::Project |
                 FrameSetup::Person | FrameSetup::Prod | FrameSetup::SumType;
    s.sumTypes = {QStringLiteral("집계"), QStringLiteral("담당별"), QStringLiteral("업체별"), QStringLiteral("상품별")};
    s.sumTypeKey = QStringLiteral("월별매출집계방법");
    s.chargeKey = QStringLiteral("월별매출_담당구분");
    // The report starts with this year as its period, which suits a layout with a column per
    // month.
    s.period = FrameSetup::PeriodStart::ThisYear;
    s.salesPersonRule = false;
    return s;
}
}

FrmRPT_sale_month::FrmRPT_sale_month(QWidget* parent) : ReportFrame(setup(), parent)
{
    auto* group = new QButtonGroup(this);
    m_optAmt = new QRadioButton(QStringLiteral("금액"), this);
    m_optAmt->setObjectName(QStringLiteral("optAmtType0"));
    m_optQty = new QRadioButton(QStringLiteral("수량"), this);
    m_optQty->setObjectName(QStringLiteral("optAmtType1"));
    group->addButton(m_optAmt, 0);
    group->addButton(m_optQty, 1);
    // Checked before the signal is connected, so choosing the default does not run the handler.
    m_optAmt->setChecked(true);
    AddExtra(m_optAmt);
    AddExtra(m_optQty);
    connect(group, &QButtonGroup::idClicked, this, Slot("optAmtType_Click", [this] {
                if (!Visible())
                    return;
                // Amounts and quantities can have different decimals, so the number cells from the
                // first month column to the last column are set again before the query fills them.
                const int dec = m_optQty->isChecked() ? modMain::QtyDecimals : modMain::AmountDecimals;
                for (int c = SaleRpt::MonthCol::First; c <= spList()->MaxCols(); ++c)
                    modSpread60::SetNumberCell(spList(), c, dec, true, -1, true);
                RunQueryIfShown();
            }));
    m_chkAddVat = AddCheck("chkAddVat", QStringLiteral("부가세포함(&V)"), QStringLiteral("Config"), QStringLiteral("월별매출현황_부가세"), true, true);
    AddSort({QStringLiteral("이름순"), QStringLiteral("코드순")}, QStringLiteral("Config"), QStringLiteral("월별매출정렬방법"));
}

SaleRpt::MonthChoice FrmRPT_sale_month::Choice() const
{
    // This gathers what the window adds to the common filter: the row key of the summary type, the
    // measure, the VAT choice and the order. Sort index 1 means by code.
    SaleRpt::MonthChoice c;
    c.key = SaleRpt::MonthKey(SumType());
    c.quantities = m_optQty->isChecked();
    c.withVat = m_chkAddVat->isChecked();
    c.byCode = SortIndex() == 1;
    return c;
}

void FrmRPT_sale_month::AdjustFilter(SaleRpt::Filter& f) const { f.multiColumn = QStringLiteral("c.code"); }

void FrmRPT_sale_month::InitSheet()
{
    using namespace SaleRpt::MonthCol;
    fpSpread* sp = spList();
    // The last number of the first two columns is their merge setting; the spec column starts
    // hidden and is shown by SumTypeChanged.
    SaleRpt::Design(sp, {{QStringLiteral("코드"), 6, SaleRpt::Cell::Text, false, 1},
                         {QStringLiteral("구분"), 27.12, SaleRpt::Cell::Text, false, 2},
                         {QStringLiteral("규격"), 13.25, SaleRpt::Cell::Text, true},
                         {QStringLiteral("합계"), 11, SaleRpt::Cell::Amount}},
                    false);
    // The month columns come from the period in the date boxes at this moment; a November to
    // February period gives four of them, and a period that cannot be read gives an empty list.
    SaleRpt::DesignMonths(sp, SaleRpt::MonthPivot::Months(hmDate()->Text1(), hmDate()->Text2()), false);
}

SaleRpt::Run FrmRPT_sale_month::FillSheet()
{
    return SaleRpt::FillMonths(spList(), CurrentFilter(), Choice(), Name());
}

void FrmRPT_sale_month::SumTypeChanged()
{
    using namespace SaleRpt::MonthCol;
    static const char* heads[] = {"구분", "담당자", "거래처", "상품명"};
    // The clamp keeps the index inside the four headings: -1, as from an empty selection, uses the
    // first one.
    const int m = std::clamp(SumType(), 0, 3);
    spList()->SetText(SaleRpt::MonthCol::Name, 0, QString::fromUtf8(heads[m]));
    modSpread60::SetColHidden(spList(), SaleRpt::MonthCol::Norm, m != 3);
}
