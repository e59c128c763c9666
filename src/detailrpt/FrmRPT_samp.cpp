/*
 * Turns the sale lines of a period into a list with one grid row per line. FillSheet builds the
 * SQL text and its values side by side, then tells RunList which field goes to which grid column;
 * the amount is worked out row by row and not read. Those column numbers follow the order of
 * columns(), which InitSheet also uses to lay out the grid. The kind combo is made in the
 * constructor, filled in Form_Load and read in FillSheet.
 */
#include "detailrpt/FrmRPT_samp.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include <QComboBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_samp");
    s.titleSale = QStringLiteral("샘플 출고현황");
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Prod;
    s.headerSort = true;
    return s;
}

// The place in this list is the column number, counted from 1, that FillSheet uses in places,
// rowExtra and totals. A column put in before 수량 would move it from 11 to 12, and all three would
// have to follow.
std::vector<SaleRpt::Column> columns()
{
    using SaleRpt::Cell;
    return {{QStringLiteral("출고일자"), 9.5, Cell::Text, false, 1},
            {QStringLiteral("창고코드"), 6, Cell::Text, true, 2},
            {QStringLiteral("창고명"), 9.75, Cell::Text, false, 2},
            {QStringLiteral("구분코드"), 6, Cell::Text, true, 2},
            {QStringLiteral("구분"), 10.08, Cell::Text, false, 2},
            {QStringLiteral("거래처코드"), 8, Cell::Text, true, 2},
            {QStringLiteral("거래처명"), 19.62, Cell::Text, false, 2},
            {QStringLiteral("상품코드"), 6, Cell::Text, true},
            {QStringLiteral("상품명"), 17.25},
            {QStringLiteral("규격"), 14.25},
            {QStringLiteral("수량"), 6.87, Cell::Qty},
            {QStringLiteral("단가"), 9, Cell::Price},
            {QStringLiteral("금액"), 12, Cell::Amount},
            {QStringLiteral("비고"), 13.83},
            {QStringLiteral("전표번호"), 10, Cell::Text, true}};
}
}

FrmRPT_samp::FrmRPT_samp(QWidget* parent) : DetailFrame(setup(), parent)
{
    m_cboSaleType = AddCombo("cboSaleType", QStringLiteral("구분:"));
    // Qt sends activated only when the user picks an entry, so filling the combo in Form_Load
    // starts no query from here.
    connect(m_cboSaleType, qOverload<int>(&QComboBox::activated), this, Slot("cboSaleType_Click", [this] { RunQueryIfShown(); }));
}

void FrmRPT_samp::Form_Load()
{
    DetailFrame::Form_Load();
    modMain::FillSaleTypeCombo(m_cboSaleType, true, 0);
    fbCust()->SetCodeShow(false);
    fbProd()->SetCodeShow(false);
}

void FrmRPT_samp::InitSheet() { SaleRpt::Design(spList(), columns(), true); }

SaleRpt::Run FrmRPT_samp::FillSheet()
{
    // Values stand in the order of the question marks: the two dates, then the kind if one is
    // chosen, then what the two condition helpers append.
    SqlValues v{hmDate()->Text1(), hmDate()->Text2()};
    QString sql = QStringLiteral(
        "SELECT s.dealdate, s.scode, h.name AS sname, s.ccode, c.compalias, s.tcode, t.name AS tname, s.pcode, s.pname, s.pnorm,"
        " s.qnt, s.price, s.prnbigo, s.code FROM sale AS s, storehouse AS h, customer AS c, saletype AS t"
        " WHERE s.scode = h.code AND s.ccode = c.code AND s.tcode = t.code AND s.dealdate BETWEEN ? AND ?");
    if (m_cboSaleType->currentIndex() > 0) {
        sql += QStringLiteral(" AND s.tcode = ?");
        v.push_back(m_cboSaleType->currentData().toInt());
    } else {
        // With the first entry, or none at all (index -1), every kind but 1 is listed.
        sql += QStringLiteral(" AND s.tcode <> 1");
    }
    DetailRpt::CustCondition(fbCust(), QStringLiteral("s.ccode"), QString(), sql, v);
    DetailRpt::ProdCondition(fbProd(), QStringLiteral("s.pcode"), QStringLiteral("s.pname"), sql, v);
    sql += QStringLiteral(" ORDER BY s.dealdate, c.compalias, s.ccode, s.code");
    SaleRpt::ListReport r;
    r.columns = columns();
    r.places = {{1, QStringLiteral("dealdate")}, {2, QStringLiteral("scode")}, {3, QStringLiteral("sname")}, {4, QStringLiteral("tcode")},
                {5, QStringLiteral("tname")}, {6, QStringLiteral("ccode")}, {7, QStringLiteral("compalias")}, {8, QStringLiteral("pcode")},
                {9, QStringLiteral("pname")}, {10, QStringLiteral("pnorm")}, {11, QStringLiteral("qnt")}, {12, QStringLiteral("price")},
                {14, QStringLiteral("prnbigo")}, {15, QStringLiteral("code")}};
    // Column 13 has no entry in places because no field holds it: a quantity of 3 at a price of
    // 1500 puts 4500 there.
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        sp->SetText(13, row, rec.Num(QStringLiteral("qnt")) * rec.Num(QStringLiteral("price")));
    };
    r.totals = {true, 1, {11, 13}};
    r.cursorCol = 1;
    return RunList(r, sql, v);
}

QString FrmRPT_samp::PrintCentre() const
{
    return PeriodHeader(QStringLiteral("검색기간"), {{QStringLiteral("거래처"), fbCust()->Text()}});
}
