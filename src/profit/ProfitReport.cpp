/*
 * Turns a Choice into the SQL of the operating-profit report, lists the result on the sheet and
 * works out unit prices, profit and rates there. Run() ties these together: Describe() supplies
 * statement and columns, SaleRpt::Query fills the rows, and ComputeAll() derives the remaining
 * columns last. The second half counts sales lines without a cost and fills them from the average
 * cost of the product at the line's site. Listing and counts share linesOf(), while the fill-in
 * and its count share a join and a condition, so each pair keeps to one rule.
 */
#include "profit/ProfitReport.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace ProfitReport {
namespace {
const QString kUnassigned = QStringLiteral("미지정");

QString personColumn(const Choice& c) { return SaleRpt::ChargeColumn(c.filter); }
// The brackets matter, because Sql() multiplies this text by the settlement rate; without them
// only the tax would be multiplied. A total of 11000 with 1000 tax gives 11000 or 10000.
QString amountOf(const Choice& c) { return c.withVat ? QStringLiteral("s.total") : QStringLiteral("(s.total - s.tax)"); }

void setPercent(fpSpread* sp, int col)
{
    sp->SetCol(col);
    // Row -1 addresses the whole column. The cells take fractions: 0.125 shows as 12.5%.
    sp->SetRow(-1);
    sp->SetCellType(fpSpread::CT_Percent);
    sp->SetTypePercentDecPlaces(1);
    sp->SetTypeVAlign(2);
}

// FROM and WHERE of the period's lines the report counts.
QString linesOf(const Choice& c, const QString& joins, SqlValues& values)
{
    const SaleRpt::Cond cond = SaleRpt::Conditions(c.filter);
    // values is overwritten, not added to, and must follow the order of the question marks. The
    // conditions of the filter come first, the customer type last, so neither joins nor text a
    // caller appends before that may bring placeholders of its own. The inner joins keep only
    // lines whose product and customer exist.
    values = cond.values;
    QString sql = QStringLiteral(" FROM sale AS s JOIN product_m AS p ON p.code = s.pcode JOIN customer AS c ON c.code = s.ccode") +
                  joins + QStringLiteral(" WHERE s.pcode <> '000000' AND s.gatype <> 2") + cond.sql;
    if (c.custType > 0) {
        sql += QStringLiteral(" AND c.c_custtype = ?");
        values.push_back(c.custType);
    }
    return sql;
}
}

QStringList SumTypeNames()
{
    // The order is that of the cases in Sql(), with the detailed list first. The window offers
    // these names as its groupings, so a new one needs its case in Sql() and its group text in
    // Describe().
    return {QStringLiteral("상세"), QStringLiteral("상품"), QStringLiteral("매출처"), QStringLiteral("담당"),
            QStringLiteral("구매처"), QStringLiteral("상품분류"), QStringLiteral("거래그룹"), QStringLiteral("마켓")};
}

// Builds the statement from four parts that each grouping sets as needed: extra joins, group
// columns, GROUP BY and ORDER BY. All groupings but the detailed one sum per group and product.
// The order begins with the group so that its rows stand together, as the subtotals on the sheet
// need.
QString Sql(const Choice& c, SqlValues& values)
{
    const QString a = amountOf(c);
    // The share left after the charge: an amount of 10000 with a countrate of 70 and a chargerate
    // of 5 gives 10000 * 65 / 100 = 6500.
    const QString settle = a + QStringLiteral(" * (s.countrate - s.chargerate) / 100");
    const QString prod = QStringLiteral("s.pcode, s.pname, s.pnorm, p.unit");
    const QString s = c.byCode ? QStringLiteral("s.pcode") : QStringLiteral("s.pname, s.pnorm");
    const QString person = personColumn(c);
    QString groupCols, groupBy, orderBy, joins;
    switch (c.sumType) {
    case ByProduct:
        orderBy = s;
        break;
    case ByCustomer:
        groupCols = QStringLiteral("s.ccode, c.compname, c.compalias");
        orderBy = c.byCode ? QStringLiteral("s.ccode, ") + s : QStringLiteral("c.compalias, c.compname, s.ccode, ") + s;
        break;
    case ByPerson:
        // Lines without a valid person stay, under one group of their own.
        joins = QStringLiteral(" LEFT JOIN local_user AS u ON u.code = ") + person;
        // COALESCE turns the missing user of the outer join into empty text, which Describe()
        // shows as the unassigned group. GROUP BY repeats the full expressions without their
        // aliases, hence its own string.
        groupCols = QStringLiteral("COALESCE(u.code, '') AS ucode, COALESCE(u.name, '') AS uname");
        groupBy = QStringLiteral("COALESCE(u.code, ''), COALESCE(u.name, '')");
        orderBy = QStringLiteral("uname, ucode, ") + s;
        break;
    case BySupplier:
        // customer is joined a second time under another alias, since c is already the buyer of
        // the line. The outer join keeps products whose supplier has no row.
        joins = QStringLiteral(" LEFT JOIN customer AS sc ON sc.code = p.ccode");
        groupCols = QStringLiteral("p.ccode AS supcode, COALESCE(sc.compname, '') AS supname");
        groupBy = QStringLiteral("p.ccode, COALESCE(sc.compname, '')");
        orderBy = QStringLiteral("p.ccode, ") + s;
        break;
    case ByClass:
        joins = QStringLiteral(" LEFT JOIN pclass AS a ON a.code = p.classcode");
        groupCols = QStringLiteral("a.code AS pccode, a.name AS pcname");
        groupBy = QStringLiteral("a.code, a.name");
        orderBy = c.byCode ? QStringLiteral("a.code, ") + s : QStringLiteral("a.name, a.code, ") + s;
        break;
    case ByCustGroup:
        joins = QStringLiteral(" JOIN custgroup AS g ON g.code = c.gcode");
        groupCols = QStringLiteral("g.code AS cgcode, g.name AS cgname");
        groupBy = QStringLiteral("g.code, g.name");
        orderBy = QStringLiteral("g.name, ") + s;
        break;
    case ByMarket:
        // Lines of a market that has no row stay, under no market.
        joins = QStringLiteral(" LEFT JOIN t_market AS m ON m.code = s.c_market");
        groupCols = QStringLiteral("s.c_market AS cgcode, COALESCE(m.name, '') AS cgname");
        groupBy = QStringLiteral("s.c_market, COALESCE(m.name, '')");
        orderBy = c.byCode ? QStringLiteral("s.c_market, ") + s : QStringLiteral("cgname, s.c_market, ") + s;
        break;
    default:
        // Ends in the line's own code, which settles the order of several lines of one customer on
        // one day.
        orderBy = c.byCode ? QStringLiteral("s.dealdate, s.ccode, s.code")
                           : QStringLiteral("s.dealdate, c.compalias, c.compname, s.ccode, s.code");
        break;
    }
    // Groupings whose columns carry no alias can use the same text for both clauses. By product
    // both stay empty, and only the product columns group.
    if (groupBy.isEmpty())
        groupBy = groupCols;

    QString select;
    if (c.sumType == Detail) {
        // Single lines take the same column names as the sums, sumqnt, sumcost, sumtot and ctot,
        // so Describe() needs just one mapping for both forms.
        select = QStringLiteral("SELECT s.dealdate, c.compalias, ") + prod + QStringLiteral(", s.qnt AS sumqnt, s.cost AS sumcost, ") + a +
                 QStringLiteral(" AS sumtot, ") + settle + QStringLiteral(" AS ctot");
    } else {
        select = QStringLiteral("SELECT ") + (groupCols.isEmpty() ? QString() : groupCols + QStringLiteral(", ")) + prod +
                 QStringLiteral(", SUM(s.qnt) AS sumqnt, SUM(s.cost) AS sumcost, SUM(") + a + QStringLiteral(") AS sumtot, SUM(") + settle +
                 QStringLiteral(") AS ctot");
    }
    QString sql = select + linesOf(c, joins, values);
    if (c.sumType != Detail)
        sql += QStringLiteral(" GROUP BY ") + (groupBy.isEmpty() ? QString() : groupBy + QStringLiteral(", ")) + prod;
    return sql + QStringLiteral(" ORDER BY ") + orderBy;
}

SaleRpt::ListReport Describe(const Choice& c)
{
    SaleRpt::ListReport r;
    // The choice is captured by copy, as the function outlives this call. The filter handed in is
    // ignored in favour of c.filter; Run() passes the same one to the query.
    r.statement = [c](const SaleRpt::Filter&, SqlValues& v) { return Sql(c, v); };
    r.returnsSign = false;
    r.gatypeField.clear();
    r.places = {{Col::Code, QStringLiteral("pcode")},  {Col::Name, QStringLiteral("pname")},   {Col::Norm, QStringLiteral("pnorm")},
                {Col::Unit, QStringLiteral("unit")},   {Col::Qty, QStringLiteral("sumqnt")},   {Col::Cost, QStringLiteral("sumcost")},
                {Col::Amount, QStringLiteral("sumtot")}, {Col::Settle, QStringLiteral("ctot")}};
    const int sumType = c.sumType;
    r.rowExtra = [sumType](fpSpread* sp, int row, const SqlRow& rec, double) {
        QString t;
        switch (sumType) {
        case ByProduct: t = QStringLiteral("상품별 집계"); break;
        case ByCustomer: t = rec.Text(QStringLiteral("ccode")) + QLatin1Char(' ') + rec.Text(QStringLiteral("compalias")); break;
        case ByPerson: {
            const QString name = rec.Text(QStringLiteral("uname"));
            t = name.isEmpty() ? kUnassigned : name;
            break;
        }
        case BySupplier: {
            const QString name = rec.Text(QStringLiteral("supname"));
            // Either a blank code or a missing name makes the supplier unassigned, so a code
            // without a customer row falls in that group as well.
            t = rec.Text(QStringLiteral("supcode")).trimmed().isEmpty() || name.isEmpty() ? kUnassigned : name;
            break;
        }
        case ByClass: t = rec.Text(QStringLiteral("pccode")) + QLatin1Char(' ') + rec.Text(QStringLiteral("pcname")); break;
        case ByCustGroup:
        case ByMarket: {
            const QString name = rec.Text(QStringLiteral("cgname"));
            t = name.isEmpty() ? kUnassigned : name;
            break;
        }
        default: t = rec.Text(QStringLiteral("dealdate")) + QLatin1Char(' ') + rec.Text(QStringLiteral("compalias")); break;
        }
        // This text is more than a label: it sits in the column set as the subtotals' key below.
        // Two groups with the same text next to each other cannot be told apart by it.
        sp->SetText(Col::Group, row, t);
    };
    // Only quantities and amounts are added up. Unit prices and rates are left out, since their
    // sums would mean nothing; ComputeAll() derives them for the total rows.
    r.totals = {true, Col::Group, {Col::Qty, Col::Cost, Col::Amount, Col::Settle}};
    // By product all rows carry the same group text, so a subtotal would only repeat the grand
    // total.
    r.subtotals.when = c.sumType == ByProduct ? SaleRpt::Subtotals::Never : SaleRpt::Subtotals::Always;
    r.subtotals.keyCol = Col::Group;
    r.subtotals.labelCol = Col::Name;
    r.cursorCol = Col::Group;
    return r;
}

void Design(fpSpread* sp)
{
    using SaleRpt::Cell;
    // The columns must stand in the order of the Col values, because Describe() and ComputeRow()
    // address them by number.
    SaleRpt::Design(sp, {{QStringLiteral("구분"), 14.83, Cell::Text, false, 1},
                         {QStringLiteral("코드"), 7.5, Cell::Text, false, 2},
                         {QStringLiteral("상  품  명"), 17.87, Cell::Text, false, 2},
                         {QStringLiteral("규  격"), 15.5},
                         {QStringLiteral("단위"), 4.5},
                         {QStringLiteral("수량"), 8.08, Cell::Qty},
                         {QStringLiteral("단위원가"), 12, Cell::Price},
                         {QStringLiteral("판매원가"), 11, Cell::Amount},
                         {QStringLiteral("판매단가"), 12, Cell::Price},
                         {QStringLiteral("판매금액"), 11, Cell::Amount},
                         {QStringLiteral("판매이익"), 11, Cell::Amount},
                         {QStringLiteral("이익율"), 6.25},
                         {QStringLiteral("정산금액"), 10.58, Cell::Amount},
                         {QStringLiteral("정산율"), 12},
                         {QStringLiteral("정산이익율"), 11.33}},
                    false);
    // The rate columns come without a cell kind of their own in the list above and get the percent
    // format here.
    for (int c : {Col::ProfitRate, Col::SettleRate, Col::SettleProfitRate})
        setPercent(sp, c);
}

// Reads the four summed columns back from the sheet and writes six derived ones. Quantity 10, cost
// 6000, amount 10000 and settlement 9000 give unit cost 600, unit price 1000, profit 4000, profit
// rate 0.4, settlement rate 0.9 and settlement profit rate 3000 / 9000 = 0.333. Cost here is that
// of the whole line, not of one piece.
void ComputeRow(fpSpread* sp, int row)
{
    const double qty = VbVal(sp->GetText(Col::Qty, row));
    const double cost = VbVal(sp->GetText(Col::Cost, row));
    const double amount = VbVal(sp->GetText(Col::Amount, row));
    const double settle = VbVal(sp->GetText(Col::Settle, row));
    // A quotient without its divisor stays empty; percent cells hold fractions.
    auto put = [&](int col, double num, double den, double scale) {
        if (den == 0)
            sp->SetText(col, row, QString());
        else
            sp->SetText(col, row, num / den * scale);
    };
    put(Col::UnitCost, cost, qty, 1);
    put(Col::UnitPrice, amount, qty, 1);
    sp->SetText(Col::Profit, row, amount - cost);
    put(Col::ProfitRate, amount - cost, amount, 1);
    put(Col::SettleRate, settle, amount, 1);
    put(Col::SettleProfitRate, settle - cost, settle, 1);
}

void ComputeAll(fpSpread* sp)
{
    for (int r = 1; r <= sp->MaxRows(); ++r)
        ComputeRow(sp, r);
}

SaleRpt::Run Run(fpSpread* sp, const Choice& c, const QString& formName)
{
    sp->SetUserColAction(c.sumType == ByProduct ? 1 : 0);
    const SaleRpt::Run run = SaleRpt::Query(sp, Describe(c), c.filter, formName);
    // After the subtotal rows are in: every row's rates from its own sums.
    ComputeAll(sp);
    return run;
}

namespace {
// The lines the cost fill-in fills: of the period, without a cost, with an
// average cost of their product at the line's own site. The count the
// window tells and the fill-in itself read this one rule.
const QString kFillJoins = QStringLiteral(" JOIN product_m AS p ON p.code = s.pcode"
                                          " JOIN product_d AS pd ON pd.pcode = p.code AND pd.ocode = s.ocode");
// Both ends of the period are included, and the two marks take from and to in that order. The
// product test leaves out lines that would get a cost of 0 again, whether for want of quantity or
// of an average. No other condition of the window applies.
const QString kFillWhere = QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ? AND s.cost = 0 AND pd.avecost * s.qnt <> 0");

int count(const QString& sql, const SqlValues& v)
{
    const SqlResult q = modMySQL_Func::Query(sql, v);
    // A failed query counts as 0, so a window then shows no note instead of a wrong number.
    return q.Ok() ? int(VbVal(q.Value())) : 0;
}
}

int LinesWithoutCost(const Choice& c)
{
    SqlValues v;
    // Lines with quantity 0 are not counted, as they can have no cost to miss.
    return count(QStringLiteral("SELECT COUNT(*)") + linesOf(c, QString(), v) + QStringLiteral(" AND s.cost = 0 AND s.qnt <> 0"), v);
}

int LinesLeftByFill(const Choice& c)
{
    SqlValues v;
    return count(QStringLiteral("SELECT COUNT(*)") +
                     linesOf(c, QStringLiteral(" LEFT JOIN product_d AS pd ON pd.pcode = p.code AND pd.ocode = s.ocode"), v) +
                     QStringLiteral(" AND s.cost = 0 AND s.qnt <> 0 AND COALESCE(pd.avecost, 0) * s.qnt = 0"),
                 v);
}

int LinesToFill(const QString& from, const QString& to)
{
    return count(QStringLiteral("SELECT COUNT(*) FROM sale AS s") + kFillJoins + kFillWhere, {from, to});
}

QString NoCostNote(int lines, int fills, int left)
{
    if (lines <= 0)
        return {};
    // fills covers the whole period and may exceed lines, which follows the window's conditions.
    // The pointer to the recalculation is added only when the fill-in would leave some of the
    // listed lines open.
    QString note = QStringLiteral("원가가 없는 매출이 %1건 있습니다. [원가채움]은 기간 내 %2건에 평균원가를 채웁니다.").arg(lines).arg(fills);
    if (left > 0)
        note += QStringLiteral(" 평균원가가 없는 %1건은 [매출원가 재계산]으로 채울 수 있습니다.").arg(left);
    return note;
}

int FillCosts(const QString& from, const QString& to, const QString& formName)
{
    // The update and its log entry share one transaction. Each failure returns before Commit(), so
    // costs are not committed without their record.
    SqlTransaction tx;
    const SqlResult up =
        tx.Execute(QStringLiteral("UPDATE sale AS s") + kFillJoins + QStringLiteral(" SET s.cost = pd.avecost * s.qnt") + kFillWhere,
                   {from, to});
    if (up.Failed()) {
        up.Report(QStringLiteral("FillCosts"), ErrObjKind::Form, formName);
        return -1;
    }
    const int n = int(up.Affected());
    // A run that changed nothing leaves no log entry and returns 0, which the window tells apart
    // from the -1 of a failure.
    if (n > 0) {
        const SqlResult log = tx.Execute(QStringLiteral("INSERT INTO costfill_log (ocode, usercode, filled_at, date_from, date_to, linecount)"
                                                        " VALUES (?, ?, ?, ?, ?, ?)"),
                                         {int(modMain::CurSiteCode), modMain::CurUserCode, Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), from, to, n});
        if (log.Failed()) {
            log.Report(QStringLiteral("FillCosts"), ErrObjKind::Form, formName);
            return -1;
        }
    }
    if (!tx.Commit())
        return -1;
    return n;
}
}
