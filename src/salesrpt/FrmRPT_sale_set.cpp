/*
 * Lists the quantity of each product sold alone or as part of a set, with a subtotal per product.
 * FillSheet lets the frame fill the grid and then works on the finished rows: average prices,
 * current stock on the subtotals, and last the hiding of detail rows. The subtotal box can also
 * hide or show rows of a filled grid without a new query.
 */
#include "salesrpt/FrmRPT_sale_set.h"
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "salesrpt/SalesReports.h"
#include "ui/controls/HCCombo.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_sale_set");
    s.titleSale = QStringLiteral("세트별 매출현황");
    s.titleBuy = QStringLiteral("세트별 매입현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::SHouse | FrameSetup::Cust | FrameSetup::Project |
                 FrameSetup::Person | FrameSetup::Prod | FrameSetup::Returns;
    s.returnsLabel = QStringLiteral("반품구분:");
    s.chargeKey = QStringLiteral("세트별매출_담당구분");
    s.salesPersonRule = false;
    return s;
}
}

FrmRPT_sale_set::FrmRPT_sale_set(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_chkJegoShow = AddCheck("chkJegoShow", QStringLiteral("현재고"), QStringLiteral("Config_Form"), QStringLiteral("세트별매출_현재고"), false, false);
    m_chkSubOnly = AddCheck("chkSubOnly", QStringLiteral("소계만"), QString(), QString(), false, false);
    AddSort({QStringLiteral("품명순"), QStringLiteral("코드순")}, QStringLiteral("Config"), QStringLiteral("세트별매출정렬방법"));
    connect(m_chkSubOnly, &QCheckBox::clicked, this, Slot("chkSubOnly_Click", [this] {
                // An empty grid has nothing to hide, so the click runs the query, and FillSheet
                // then applies the box. With rows present the data stays as it is and just their
                // visibility changes.
                if (spList()->MaxRows() == 0)
                    RunQueryIfShown();
                else
                    ShowSubtotalsOnly(m_chkSubOnly->isChecked());
            }));
}

void FrmRPT_sale_set::InitSheet()
{
    SaleRpt::Design(spList(), Describe().columns, false);
}

SaleRpt::ListReport FrmRPT_sale_set::Describe() const { return SaleRpt::BySetComponent(CurrentFilter(), SortIndex() == 1); }

void FrmRPT_sale_set::ShowSubtotalsOnly(bool on)
{
    fpSpread* sp = spList();
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        sp->SetRow(r);
        // With the switch off the expression is false for each row, so detail rows hidden earlier
        // come back.
        sp->SetRowHidden(on && !modSpread60::IsSubTotRow(sp, r));
    }
}

SaleRpt::Run FrmRPT_sale_set::FillSheet()
{
    using namespace SaleRpt::SetCol;
    // The subtotal rows must exist before the steps below, which look for them. If the grid has no
    // rows, the loops do nothing and the run result is returned unchanged.
    SaleRpt::Run run = ReportFrame::FillSheet();
    fpSpread* sp = spList();
    SaleRpt::SetAveragePrices(sp);
    if (m_chkJegoShow->isChecked()) {
        // List position 0 or no selection becomes 0; from position 1 on, the number in the entry's
        // second text is used.
        const int site = hcmbBPlace()->ListIndex() > 0 ? hcmbBPlace()->Text2().toInt() : 0;
        const int wh = hcmbSHouse()->ListIndex() > 0 ? hcmbSHouse()->Text2().toInt() : 0;
        // Starts at 2 because the row above is read, and row 1 has only the heading above it.
        for (int r = 2; r <= sp->MaxRows(); ++r) {
            if (!modSpread60::IsSubTotRow(sp, r))
                continue;
            // The product code is taken from the detail row just above the subtotal: for a
            // subtotal in row 5, from row 4.
            const double q = modMain_SQL::GetRealStockQnt(sp->GetText(Code, r - 1), site, wh);
            sp->SetText(SetName, r, QStringLiteral("현재고:"));
            // Text in the quantity's decimals, not the whole-number look of the column.
            sp->SetCol(PerSet);
            sp->SetRow(r);
            sp->SetCellType(fpSpread::CT_Edit);
            sp->SetTypeHAlign(1);
            sp->SetText(modBasic::FormatDecNum(q, modMain::QtyDecimals, true, true));
        }
    }
    if (m_chkSubOnly->isChecked())
        ShowSubtotalsOnly(true);
    return run;
}
