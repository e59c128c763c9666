/*
 * Sums ordered minus delivered quantity per product and order date and values the result at the
 * average price. Describe supplies the columns, the query and the two cells worked out per row,
 * while InitSheet designs the grid from those columns and then reveals the product codes chosen on
 * the workstation. Filling the grid is left to the base classes.
 */
#include "orderrpt/FrmRPT_ord_prod.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include <QCheckBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_ord_prod");
    s.focusEmptyGrid = true;
    s.titleSale = QStringLiteral("상품별 주문잔량");
    s.titleBuy = s.titleSale;
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Person | FrameSetup::Prod | FrameSetup::PClass;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.headerSort = true;
    return s;
}
}

FrmRPT_ord_prod::FrmRPT_ord_prod(QWidget* parent) : OrderReportFrame(setup(), parent)
{
    setObjectName(QStringLiteral("FrmRPT_ord_prod"));
    // Kept for the layout of the filter bar; the list has no subtotal rows to keep.
    m_chkSubOnly = AddCheck("chkSubOnly", QStringLiteral("소계만"), QString(), QString(), false, false);
}

void FrmRPT_ord_prod::InitSheet()
{
    fpSpread* sp = spList();
    SaleRpt::Design(sp, Describe().columns, true);
    // The workstation's choice of product codes: 1 the code, 2 the management code, 4 the barcode.
    const int bits = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"),
                                                      QStringLiteral("전표_표시상품코드"), QStringLiteral("0"))));
    // The array order matches the bits: index 0 tests 1, index 1 tests 2, index 2 tests 4. A
    // setting of 6 reveals Code2 and BCode. PCode is visible from the start, so its bit changes
    // nothing. This has to follow Design, which sets up the columns with two of them hidden.
    const int cols[] = {PCode, Code2, BCode};
    for (int i = 0; i < 3; ++i)
        if (bits & (1 << i)) {
            sp->SetCol(cols[i]);
            sp->SetColHidden(false);
        }
}

SaleRpt::ListReport FrmRPT_ord_prod::Describe() const
{
    using SaleRpt::Cell;
    SaleRpt::ListReport r;
    r.columns = {{QStringLiteral("상품코드"), 8, Cell::Text, false, 1},  {QStringLiteral("관리코드"), 8, Cell::Text, true, 2},
                 {QStringLiteral("바코드"), 10, Cell::Text, true, 2},    {QStringLiteral("상품명"), 21.87, Cell::Text, false, 2},
                 {QStringLiteral("규격"), 16.87},                        {QStringLiteral("주문일자"), 10},
                 {QStringLiteral("잔량"), 11, Cell::Qty},                {QStringLiteral("단가"), 11, Cell::Price},
                 {QStringLiteral("잔량금액"), 12, Cell::Amount}};
    const int mode = BusiMode();
    r.statement = [this, mode](const SaleRpt::Filter& f, SqlValues& v) {
        QString sql = QStringLiteral(
            "SELECT d.pcode, p.code2, p.bcode, d.pname, d.pnorm, m.orddate, SUM(d.ordqnt - d.delqnt) AS sumqnt, "
            "AVG(d.price) AS avgprice FROM ordbook_m m JOIN ordbook_d d ON d.ordno = m.ordno JOIN customer c ON c.code = m.ccode "
            "JOIN product_m p ON p.code = d.pcode LEFT JOIN pclass pc ON pc.code = p.classcode "
            "WHERE (d.seq = d.parentseq OR d.parentseq = 0) AND m.ocode = ? AND m.part = ?");
        // Site and mode fill the first two ? marks; assigning the list after Conditions would
        // discard the values of the filter.
        v = {int(modMain::CurSiteCode), mode};
        sql += Conditions(f, v);
        // Name and norm come from the order line and are part of the group, so one product code
        // recorded under two names gives two rows for the same date. A group with 10 ordered and
        // 10 delivered sums to 0 and is dropped.
        return sql + QStringLiteral(" GROUP BY d.pcode, p.code2, p.bcode, d.pname, d.pnorm, m.orddate "
                                    "HAVING SUM(d.ordqnt - d.delqnt) > 0 ORDER BY d.pcode, m.orddate");
    };
    r.gatypeField.clear();
    r.returnsSign = false;
    r.places = {{PCode, "pcode"}, {BCode, "bcode"}, {PName, "pname"}, {PNorm, "pnorm"},
                {Date, "orddate"}, {Rest, "sumqnt"}, {Price, "avgprice"}};
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        const QString c2 = rec.Text(QStringLiteral("code2"));
        sp->SetText(Code2, row, c2.isEmpty() ? QStringLiteral(" ") : c2);
        // AVG counts the order lines alike, whatever their quantity: lines at 100 and 200 give
        // 150, and with 11 left the amount is 1650.
        sp->SetText(RestAmt, row, rec.Num(QStringLiteral("sumqnt")) * rec.Num(QStringLiteral("avgprice")));
    };
    r.totals = {true, PName, {Rest, RestAmt}};
    r.cursorCol = PName;
    return r;
}
