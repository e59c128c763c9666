/*
 * Lists vehicle runs for a period with the freight amount of each, a subtotal per vehicle and a
 * grand total. The filter boxes are read when FillSheet builds its statement, and RunList then
 * runs it and fills the grid. InitSheet and FillSheet share one column table, so layout and data
 * stay in line.
 */
#include "detailrpt/FrmRPT_Cartage.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_Cartage");
    s.custLabel = QStringLiteral("운행처:");
    s.titleSale = QStringLiteral("차량 운행 현황(매출)");
    s.titleBuy = QStringLiteral("차량 운행 현황(매입)");
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Prod;
    s.headerSort = true;
    return s;
}

// The position in this list is the column number, counted from 1, that FillSheet uses for fields,
// totals and subtotals. Moving a column means changing those numbers too.
std::vector<SaleRpt::Column> columns()
{
    using SaleRpt::Cell;
    return {{QStringLiteral("차량코드"), 6, Cell::Text, true, 1},
            {QStringLiteral("차량번호"), 19.37, Cell::Text, false, 2},
            {QStringLiteral("운행일자"), 10, Cell::Text, false, 2},
            {QStringLiteral("상품명"), 19.87, Cell::Text, false, 2},
            {QStringLiteral("규격"), 11.5},
            {QStringLiteral("수량"), 10, Cell::Qty},
            {QStringLiteral("운임단가"), 10, Cell::Price},
            {QStringLiteral("금액"), 12, Cell::Amount},
            {QStringLiteral("운행처"), 29.75}};
}
}

FrmRPT_Cartage::FrmRPT_Cartage(QWidget* parent) : DetailFrame(setup(), parent)
{
    SetCaption(QStringLiteral("차량 운행 현황"));
    m_fbDCar = new ucFindBox(this);
    m_fbDCar->setObjectName(QStringLiteral("fbDCar"));
    m_fbDCar->SetFindType(5);
    m_fbDCar->setMinimumWidth(160);
    AddExtra(m_fbDCar, QStringLiteral("운행차량:"));
    SetF3Target(m_fbDCar);
    // FillSheet reads a single customer code, so a multiple selection would have no effect.
    fbCust()->SetUseMultiSelect(false);
}

void FrmRPT_Cartage::Form_Load()
{
    DetailFrame::Form_Load();
    m_fbDCar->SetText(QString());
    m_fbDCar->SetCODE(QString());
}

void FrmRPT_Cartage::InitSheet()
{
    SaleRpt::Design(spList(), columns(), true);
    spList()->SetCol(2);
    // Row -1 addresses the whole column.
    spList()->SetRow(-1);
    spList()->SetTypeHAlign(2);
}

SaleRpt::Run FrmRPT_Cartage::FillSheet()
{
    // The two dates come first because BETWEEN holds the first two question marks; each condition
    // below adds its value as it adds its text.
    SqlValues v{hmDate()->Text1(), hmDate()->Text2()};
    QString sql = QStringLiteral("SELECT s.delcarcode, d.carno, s.dealdate, s.qnt, s.cartage, c.compname, s.pname, s.pnorm FROM ") +
                  Table() +
                  QStringLiteral(" AS s, delcar AS d, customer AS c WHERE s.delcarcode = d.code AND s.ccode = c.code"
                                 " AND s.dealdate BETWEEN ? AND ?");
    // A chosen customer replaces the site condition, so that customer's runs are listed whatever
    // its site.
    if (!fbCust()->CODE().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        v.push_back(fbCust()->CODE().trimmed());
    } else {
        sql += QStringLiteral(" AND c.ocode = ?");
        v.push_back(modMain::CurSiteCode);
    }
    if (!m_fbDCar->CODE().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND s.delcarcode = ?");
        v.push_back(int(VbVal(m_fbDCar->CODE())));
    }
    if (!fbProd()->CODE().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND s.pcode = ?");
        v.push_back(fbProd()->CODE().trimmed());
    }
    // Rows of one vehicle must stay together for the subtotals on column 1. The code follows the
    // number in the order, so two vehicles with the same number are not mixed.
    sql += QStringLiteral(" ORDER BY d.carno, s.delcarcode, s.dealdate, c.compalias, c.code, s.code");
    SaleRpt::ListReport r;
    r.columns = columns();
    r.places = {{1, QStringLiteral("delcarcode")}, {2, QStringLiteral("carno")}, {3, QStringLiteral("dealdate")},
                {4, QStringLiteral("pname")}, {5, QStringLiteral("pnorm")}, {6, QStringLiteral("qnt")},
                {7, QStringLiteral("cartage")}, {9, QStringLiteral("compname")}};
    // Column 8 has no field of its own and is missing from the places above: quantity times
    // freight price, rounded to a whole number, so 12.5 at 300 gives 3750.
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        sp->SetText(8, row, modMath::RoundNum(rec.Num(QStringLiteral("qnt")) * rec.Num(QStringLiteral("cartage")), 0));
    };
    // Quantity and amount are summed; the unit price in column 7 is left out, as its sum would
    // mean nothing.
    r.totals = {true, 2, {6, 8}};
    r.subtotals.when = SaleRpt::Subtotals::Always;
    r.subtotals.keyCol = 1;
    r.subtotals.labelCol = 2;
    r.cursorCol = 2;
    return RunList(r, sql, v);
}

QString FrmRPT_Cartage::PrintCentre() const
{
    return PeriodHeader(QStringLiteral("기간"), {{QStringLiteral("운행차량"), m_fbDCar->Text()},
                                                 {QStringLiteral("운행처"), fbCust()->Text()},
                                                 {QStringLiteral("상품"), fbProd()->Text()}});
}
