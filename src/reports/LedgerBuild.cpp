/*
 * Builds a customer ledger in a grid: opening balance, dated lines and money rows, day and month
 * totals, then customer and grand totals. Build turns painting off and hands over to a Builder,
 * whose Run first loads the blocks, carry-forwards, lines and money with separate queries, then
 * writes the blocks in the order of the base rows. Lines and money find their block through a
 * shared customer and site key, and depend on being sorted by it. A running balance and five
 * levels of sums are members that the writing methods pass on from row to row, so the order of
 * calls matters.
 */
#include "reports/LedgerBuild.h"
#include "core/db/BalanceRule.h"
#include "core/db/LedgerEngine.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"

#include <QHash>
#include <QLocale>
#include <cmath>
#include <vector>

namespace Ledger {
namespace {
constexpr long kCarryColour = fpSpread::RGB(0, 80, 250);
constexpr long kMoneyColour = fpSpread::RGB(250, 80, 0);

// One block of the ledger: a customer, or in site mode one site of a customer. Outside site mode
// gcode is "0"; in site mode "0" stands for what belongs to no site.
struct BaseRow {
    QString code, gcode, compname, compalias, tel, fax, ceo, addr1, addr2;
    QString key, idKey, addr;  // block key (matching), grid key (code + site), address
};
// One listed line, or in the grouped modes one summed row. Grouped rows come with gatype 0 and an
// empty code and prnbigo, and the delivery fields are filled just for the detailed sales listing.
struct SaleRow {
    QString key;
    QString ccode, gcode, dealdate, pcode, pcode2, bcode, pname, pnorm, punit, prnbigo, code;
    QString tradetype, dename, invoiceno, maname, packageno, receipttype, proof, message;
    double price = 0, packqnt = 0, qnt = 0, weight = 0, amount = 0, tax = 0, dc = 0, total = 0, saleprice = 0;
    int gatype = 0;
};
struct MoneyRow {
    QString key;
    QString ccode, gcode, dealdate, bigo, submemo, code;
    double dc = 0, amount = 0, usepoint = 0;
    int type = 0;
};

// The separator keeps pairs apart that would otherwise read the same: customer "12" with site "3"
// and customer "1" with site "23" would both give "123".
QString keyOf(const QString& ccode, const QString& gcode) { return ccode + QChar(0x1f) + gcode; }

// Rounds to a whole number, halves away from zero, and groups with commas whatever the machine's
// locale: 1234567.5 becomes "1,234,568".
QString thousands(double v)
{
    static const QLocale en(QLocale::English);
    return en.toString(std::round(v), 'f', 0);
}

// One query of the ledger; a failed one counts as empty (the query service
// has shown the statement) and marks the result.
SqlResult run(const QString& sql, const SqlValues& v, Result& res)
{
    SqlResult q = modMySQL_Func::Query(sql, v);
    if (!q.Ok()) {
        // Nothing in the builder sets this back to true, and the later steps still run. After a
        // failure the grid can therefore hold a partial ledger, and the caller has to look at ok
        // to know.
        res.ok = false;
        q.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, QStringLiteral("FrmRPT_ledger"));
    }
    return q;
}

// Serves one build: the sums, row vectors and first-row indexes start empty and are not reset by
// Run. The options are held by reference and must outlive the object.
class Builder {
public:
    Builder(fpSpread* sp, const Options& o) : sp(sp), o(o) {}
    Result Run();

private:
    // Appends text and values together, so it has to be called at the point where its conditions
    // belong in the statement; the values are matched to the question marks by position.
    void filterFor(QString& sql, SqlValues& v, bool withCharge) const;
    QString baseMonthTable(SqlValues& v) const;
    void loadBase();
    void loadPrev();
    void loadSales();
    void loadMoney();
    void loadSites();
    // The row passed in is the last one written and the row returned is the new last one. The
    // totals methods below keep the same convention.
    int dispList(int row, const BaseRow& b, size_t& si, size_t& mi);
    int subTotal(int row, const BaseRow& b, bool shown, bool bold, double* sums, double* up, const QString& date,
                 const QString& name, int blankSpan);
    int dayTotal(int row, const BaseRow& b, const QString& day);
    int monthTotal(int row, const BaseRow& b, const QString& month);
    void custCols(int row, const BaseRow& b);
    void sumsInto(int row, const double* sums);
    void setNum(int col, int row, double v);
    void ensure(int row);
    void foreColour(int row, long colour);

    fpSpread* sp;
    const Options& o;
    Result res;
    // True in site mode when a person is chosen and specialBiz is 2. The person is then looked up
    // on the site's row (t.charge) instead of the customer's, so every query using filterFor must
    // join constrt as t.
    bool constCharge = false;
    QString lineTable, moneyTable, baseCol, moneyWord, month;
    QString kinds;  // every issue kind, for the report index
    QString singleBm;  // base month of the one chosen customer
    std::vector<BaseRow> base;
    std::vector<SaleRow> sales;
    std::vector<MoneyRow> money;
    // Opening balances for customer and site pairs, filled by loadPrev and looked up by Run. A
    // pair that is not found opens at 0.
    LedgerEngine::Carries carries;
    int side = 1;  // the balance side: 0 purchases, 1 sales
    // Index of the first row of a key in sales and in money. The rest of the block follows
    // directly after it, because both queries sort by customer and, in site mode, by site.
    QHash<QString, size_t> firstSale, firstMoney;
    QHash<QString, QString> siteNames;
    // Slots 0 to 8 hold quantity, boxes, weight, supply amount, tax, discount, total, money and
    // the number read from the memo. Rows add to daySum alone; from there the figures move up
    // through monSum, constSum and custSum to totSum.
    double daySum[9] = {}, monSum[9] = {}, constSum[9] = {}, custSum[9] = {}, totSum[9] = {};
    // Running balance of the block being written. The total rows print it as it stands, so it must
    // be brought up to date before one of them is written.
    double baln = 0;
};

void Builder::filterFor(QString& sql, SqlValues& v, bool withCharge) const
{
    // One chosen customer wins over a multiple choice, and that wins over the listing of the whole
    // site. The tests on ocode, part and hidden belong to the last case, so a customer picked by
    // name is listed even when hidden.
    if (!o.custCode.isEmpty()) {
        sql += QStringLiteral(" AND c.code = ?");
        v.push_back(o.custCode);
    } else if (!o.multiSql.isEmpty()) {
        sql += QStringLiteral(" AND c.code ") + o.multiSql;
    } else {
        sql += QStringLiteral(" AND c.ocode = %1 AND (c.part = 2 OR c.part = %2) AND (c.hidden = 0 OR c.code = 'guest')")
                   .arg(o.curSite)
                   .arg(o.busiMode);
    }
    if (withCharge && !o.charge.isEmpty()) {
        sql += constCharge ? QStringLiteral(" AND t.charge = ?") : QStringLiteral(" AND c.charge = ?");
        v.push_back(o.charge);
    }
}

// Each customer's latest month base not after the period's month, as k
// (ccode, bm); the whole history starts at the opening row "000000".
QString Builder::baseMonthTable(SqlValues& v) const
{
    // Months compare as text, so the opening row "000000" sorts below every real month. With rows
    // 000000, 202401 and 202403 and the month 202402, the base month is 202401.
    QString sql = QStringLiteral("(SELECT ccode, MAX(yyyymm) AS bm FROM cust_base WHERE yyyymm <= ?");
    v.push_back(month);
    if (!o.custCode.isEmpty()) {
        sql += QStringLiteral(" AND ccode = ?");
        v.push_back(o.custCode);
    }
    return sql + QStringLiteral(" GROUP BY ccode) AS k");
}

// Decides which blocks can appear and in what order. It is an inner join on cust_base outside site
// mode, so a customer without a matching base row gets no block. The opening figure of a block
// comes from loadPrev.
void Builder::loadBase()
{
    const QString cols = QStringLiteral(", c.compname, c.compalias AS compalias, c.telno1, c.fax, c.ceoname, c.addr1, c.addr2");
    SqlValues v;
    QString sql;
    if (o.byConst) {
        sql = QStringLiteral("SELECT c.code AS code, 0 AS basebaln, t.code AS gcode") + cols +
              QStringLiteral(" FROM customer AS c INNER JOIN constrt AS t ON c.code = t.ccode WHERE 1 = 1");
        filterFor(sql, v, true);
        // Adds the block with site 0 for movements that belong to no site. With a site's person
        // chosen it is left out, since that choice is made on constrt rows and site 0 has none.
        if (!constCharge) {
            sql += QStringLiteral(" UNION ALL SELECT c.code AS code, b.") + baseCol +
                   QStringLiteral(" AS basebaln, 0 AS gcode") + cols +
                   QStringLiteral(" FROM customer AS c INNER JOIN cust_base AS b ON c.code = b.ccode"
                                  " WHERE b.yyyymm = '000000'");
            // The second half of the union has its own question marks, so the same values are
            // pushed a second time.
            filterFor(sql, v, true);
        }
    } else if (!singleBm.isEmpty()) {
        sql = QStringLiteral("SELECT c.code AS code, b.") + baseCol + QStringLiteral(" AS basebaln, 0 AS gcode") + cols +
              QStringLiteral(" FROM customer AS c INNER JOIN cust_base AS b ON b.ccode = c.code AND b.yyyymm = ? WHERE 1 = 1");
        // The question mark for the month stands in the join, ahead of the WHERE conditions, so
        // its value has to be pushed before filterFor adds the others.
        v.push_back(singleBm);
        filterFor(sql, v, true);
    } else {
        sql = QStringLiteral("SELECT c.code AS code, b.") + baseCol + QStringLiteral(" AS basebaln, 0 AS gcode") + cols +
              QStringLiteral(" FROM customer AS c INNER JOIN ") + baseMonthTable(v) +
              QStringLiteral(" ON k.ccode = c.code INNER JOIN cust_base AS b ON b.ccode = k.ccode AND b.yyyymm = k.bm"
                             " WHERE 1 = 1");
        // Must come after baseMonthTable, which has already pushed the month for the derived table
        // earlier in the text.
        filterFor(sql, v, true);
    }
    // Run closes a customer when the code changes, so the rows of one customer must be neighbours.
    // Sorting by compalias alone could mix two customers sharing an alias; code as the second key
    // keeps them apart.
    sql += o.orderBy == 0 ? QStringLiteral(" ORDER BY code, gcode") : QStringLiteral(" ORDER BY compalias, code, gcode");
    const SqlResult q = run(sql, v, res);
    base.reserve(size_t(q.RowCount()));
    for (const SqlRow& r : q.Rows()) {
        BaseRow b;
        b.code = r.Text(0);
        // Going through an integer gives the site the same spelling here as in loadSales and
        // loadMoney. The keys are compared as text, so the three must agree.
        b.gcode = QString::number(r.Int(2));
        b.compname = r.Text(3);
        b.compalias = r.Text(4);
        b.tel = r.Text(5);
        b.fax = r.Text(6);
        b.ceo = r.Text(7);
        b.addr1 = r.Text(8);
        b.addr2 = r.Text(9);
        b.key = keyOf(b.code, b.gcode);
        b.addr = b.addr1 + QLatin1Char(' ') + b.addr2;
        b.idKey = b.code + b.gcode;
        base.push_back(std::move(b));
    }
}

// The carry-forwards, by the engine's rule: each customer's own latest month
// base (site mode: the opening row, with every site apart; a site's person:
// the site's own movements from nothing), narrowed as the period's lines are.
void Builder::loadPrev()
{
    LedgerEngine::CarryQuery q;
    if (o.term)
        q.date = o.from;
    q.side = side;
    q.bySite = o.byConst;
    q.base = constCharge ? LedgerEngine::CarryBase::None
             : o.byConst ? LedgerEngine::CarryBase::Opening
                         : LedgerEngine::CarryBase::Latest;
    // Without a month base a customer is not listed; in site mode its sites are.
    q.baseRowOnly = !o.byConst;
    q.custCode = o.custCode;
    // Repeats the customer choice of filterFor in the engine's terms. The two have to change
    // together, or a listed customer would find no carry and open at 0.
    if (o.custCode.isEmpty()) {
        if (!o.multiSql.isEmpty())
            q.custCond = QStringLiteral(" AND c.code ") + o.multiSql;
        else
            q.custCond = QStringLiteral(" AND c.ocode = %1 AND (c.part = 2 OR c.part = %2) AND (c.hidden = 0 OR c.code = 'guest')")
                             .arg(o.curSite)
                             .arg(o.busiMode);
    }
    if (constCharge) {
        q.moveJoin = QStringLiteral(" INNER JOIN constrt AS t ON s.gcode = t.code");
        q.moveCond = QStringLiteral(" AND t.charge = ?");
        q.moveValues.push_back(o.charge);
    } else if (!o.charge.isEmpty()) {
        q.custCond += QStringLiteral(" AND c.charge = ?");
        q.custValues.push_back(o.charge);
    }
    // The same narrowing as loadSales applies to what came before the period, so that the opening
    // balance and the listed lines describe the same set of movements.
    if (o.siteCode > 0)
        q.moveCond += QStringLiteral(" AND s.gcode = %1").arg(o.siteCode);
    if (o.draftOnly && o.busiMode == 1)
        q.lineCond += QStringLiteral(" AND s.deallistno <> ''");
    if (o.taxOnly)
        q.lineCond += QStringLiteral(" AND s.taxlistno <> ''");
    carries = LedgerEngine::CarryForward(q);
    if (!carries.ok) {
        res.ok = false;
        carries.failure.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, QStringLiteral("FrmRPT_ledger"));
    }
}

void Builder::loadSales()
{
    // Both flags add columns from position 20 on. They cannot be true together, because one needs
    // specialBiz to be 3 and the other needs it not to be. dispList works out deliver by the same
    // rule, and the two must stay equal.
    const bool deliver = o.busiMode == 1 && o.sumType == Detail && o.specialBiz != 3;
    const bool listPrice = o.sumType == Detail && o.specialBiz == 3;
    // Outside site mode a constant 0 replaces the site, so that all lines of a customer share the
    // key of its single base row.
    const QString g = o.byConst ? QStringLiteral("s.gcode") : QStringLiteral("0");
    QString sql;
    QString group, order;
    const QString orderSite = o.byConst ? QStringLiteral(", s.gcode") : QString();
    // The three statements return the same twenty columns in the same order, with constants where
    // a grouped row has no value. The reading loop goes by position, so a column added to one must
    // be added to all.
    switch (o.sumType) {
    case Detail:
        sql = QStringLiteral("SELECT s.ccode, ") + g +
              QStringLiteral(", s.dealdate, s.gatype, s.pcode, p.code2, p.bcode, s.pname, s.pnorm, s.price, p.packqnt, p.unit,"
                             " s.qnt, s.weight, s.amount, s.tax, s.dc, s.total, s.prnbigo, s.code");
        if (deliver)
            sql += QStringLiteral(", s.tradetype, d.name, s.invoiceno, m.name, s.packageno, s.receipttype, s.proof, s.message");
        if (listPrice)
            sql += QStringLiteral(", pd.saleprice");
        order = QStringLiteral(" ORDER BY s.ccode") + orderSite + QStringLiteral(", s.dealdate, s.code");
        break;
    case ByProduct:
        sql = QStringLiteral("SELECT s.ccode, ") + g +
              QStringLiteral(" AS gcode, s.dealdate, 0 AS gatype, s.pcode, p.code2, p.bcode, s.pname, s.pnorm, s.price, p.packqnt,"
                             " p.unit, SUM(s.qnt), SUM(s.weight), SUM(s.amount), SUM(s.tax), SUM(s.dc), SUM(s.total),"
                             " '' AS prnbigo, '' AS code");
        group = QStringLiteral(" GROUP BY s.ccode, s.dealdate, s.pcode, p.code2, p.bcode, s.pname, s.pnorm, s.price, p.packqnt, p.unit") +
                orderSite;
        order = QStringLiteral(" ORDER BY s.ccode") + orderSite + QStringLiteral(", s.dealdate, s.pname, s.pnorm, s.price");
        break;
    default: {
        // Seven characters keep year and month: 2024-03-15 becomes 2024-03, and all days of March
        // fall into one row.
        const QString day = o.sumType == ByMonth ? QStringLiteral("LEFT(s.dealdate, 7)") : QStringLiteral("s.dealdate");
        sql = QStringLiteral("SELECT s.ccode, ") + g + QStringLiteral(" AS gcode, ") + day +
              QStringLiteral(" AS dd, 0 AS gatype, '' AS pcode, '' AS code2, '' AS bcode, '전체' AS pname, '' AS pnorm,"
                             " 0 AS price, 0 AS packqnt, '' AS unit, SUM(s.qnt), SUM(s.weight), SUM(s.amount), SUM(s.tax),"
                             " SUM(s.dc), SUM(s.total), '' AS prnbigo, '' AS code");
        group = QStringLiteral(" GROUP BY s.ccode, dd") + orderSite;
        order = QStringLiteral(" ORDER BY s.ccode") + orderSite + QStringLiteral(", dd");
    }
    }
    // Lines whose product, courier or market row is missing are listed all
    // the same: the carry-forward counts them, so the ledger must show them.
    sql += QStringLiteral(" FROM ") + lineTable + QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code");
    // The detailed and by-product statements name columns of p; the day and month statements do
    // not and go without the join.
    if (o.sumType <= ByProduct)
        sql += QStringLiteral(" LEFT JOIN product_m AS p ON s.pcode = p.code");
    if (deliver)
        sql += QStringLiteral(" LEFT JOIN t_deliver AS d ON d.code = s.c_deliver LEFT JOIN t_market AS m ON m.code = s.c_market");
    if (listPrice)
        sql += QStringLiteral(" LEFT JOIN product_d AS pd ON pd.pcode = s.pcode AND pd.ocode = %1").arg(o.curSite);
    // An inner join, because the charge condition is on t: a line without a site cannot belong to
    // a site's person.
    if (constCharge)
        sql += QStringLiteral(" INNER JOIN constrt AS t ON s.gcode = t.code");
    if (o.byConst && !constCharge)
        sql += QStringLiteral(" LEFT JOIN constrt AS t ON s.gcode = t.code");
    sql += QStringLiteral(" WHERE 1 = 1") + kinds;
    // Site mode lists the lines of a site that has its constrt row, and the
    // lines without a site.
    if (o.byConst && !constCharge)
        sql += QStringLiteral(" AND (s.gcode = 0 OR t.code IS NOT NULL)");
    SqlValues v;
    // A grouped row no longer shows the gatype of its lines, so lines outside the balance have to
    // be dropped before summing. The detailed listing keeps them, and dispList leaves gatype 2 out
    // of the sums.
    if (o.sumType != Detail)
        sql += QStringLiteral(" AND ") + BalanceRule::LineBalanceWhere(QStringLiteral("s"));
    if (!o.saleCodes.isEmpty())
        sql += QStringLiteral(" AND s.code IN (") + o.saleCodes + QStringLiteral(")");
    if (o.term) {
        sql += QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
        v.push_back(o.from);
        v.push_back(o.to);
    }
    if (o.draftOnly && o.busiMode == 1)
        sql += QStringLiteral(" AND s.deallistno <> ''");
    if (o.taxOnly)
        sql += QStringLiteral(" AND s.taxlistno <> ''");
    if (o.siteCode > 0)
        sql += QStringLiteral(" AND s.gcode = %1").arg(o.siteCode);
    // The dates have been pushed already and stand earlier in the text; the grouping and sorting
    // follow because they must come after the last condition.
    filterFor(sql, v, true);
    sql += group + order;
    const SqlResult q = run(sql, v, res);
    sales.reserve(size_t(q.RowCount()));
    for (const SqlRow& r : q.Rows()) {
        SaleRow s;
        s.ccode = r.Text(0);
        s.gcode = QString::number(r.Int(1));
        s.dealdate = r.Text(2);
        s.gatype = r.Int(3);
        s.pcode = r.Text(4);
        s.pcode2 = r.Text(5);
        s.bcode = r.Text(6);
        s.pname = r.Text(7);
        s.pnorm = r.Text(8);
        s.price = r.Num(9);
        s.packqnt = r.Num(10);
        s.punit = r.Text(11);
        s.qnt = r.Num(12);
        s.weight = r.Num(13);
        s.amount = r.Num(14);
        s.tax = r.Num(15);
        s.dc = r.Num(16);
        s.total = r.Num(17);
        s.prnbigo = r.Text(18);
        s.code = r.Text(19);
        // First position after the twenty common columns; the delivery columns or the list price
        // start here.
        int c = 20;
        if (deliver) {
            s.tradetype = r.Text(c++);
            s.dename = r.Text(c++);
            s.invoiceno = r.Text(c++);
            s.maname = r.Text(c++);
            s.packageno = r.Text(c++);
            s.receipttype = r.Text(c++);
            s.proof = r.Text(c++);
            s.message = r.Text(c++);
        }
        if (listPrice)
            s.saleprice = r.Num(c);
        s.key = keyOf(s.ccode, s.gcode);
        // Only the first row of a key is recorded. Its index is taken before the push, so it
        // equals the position the row is about to get.
        if (!firstSale.contains(s.key))
            firstSale.insert(s.key, sales.size());
        sales.push_back(std::move(s));
    }
}

// Uses the same site rules and keys as loadSales, so that money falls into the same blocks as the
// lines. The choices by line code, draft or tax list do not apply here: money is listed in full
// even when the lines are narrowed.
void Builder::loadMoney()
{
    const QString g = o.byConst ? QStringLiteral("s.gcode") : QStringLiteral("0");
    QString sql = QStringLiteral("SELECT s.ccode, ") + g +
                  QStringLiteral(", s.dealdate, s.type, s.dc, s.amount, s.bigo, s.usepoint, s.submemo, s.code FROM ") +
                  moneyTable + QStringLiteral(" AS s INNER JOIN customer AS c ON s.ccode = c.code");
    if (constCharge)
        sql += QStringLiteral(" INNER JOIN constrt AS t ON s.gcode = t.code");
    if (o.byConst && !constCharge)
        sql += QStringLiteral(" LEFT JOIN constrt AS t ON s.gcode = t.code");
    sql += QStringLiteral(" WHERE 1 = 1");
    if (o.byConst && !constCharge)
        sql += QStringLiteral(" AND (s.gcode = 0 OR t.code IS NOT NULL)");
    SqlValues v;
    if (o.term) {
        sql += QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
        v.push_back(o.from);
        v.push_back(o.to);
    }
    if (o.siteCode > 0)
        sql += QStringLiteral(" AND s.gcode = %1").arg(o.siteCode);
    filterFor(sql, v, true);
    // The record code settles the order of several entries on one date, so the running balance
    // goes through them in the same order on each build.
    sql += QStringLiteral(" ORDER BY s.ccode") + (o.byConst ? QStringLiteral(", s.gcode") : QString()) +
           QStringLiteral(", s.dealdate, s.code");
    const SqlResult q = run(sql, v, res);
    money.reserve(size_t(q.RowCount()));
    for (const SqlRow& r : q.Rows()) {
        MoneyRow m;
        m.ccode = r.Text(0);
        m.gcode = QString::number(r.Int(1));
        m.dealdate = r.Text(2);
        m.type = r.Int(3);
        m.dc = r.Num(4);
        m.amount = r.Num(5);
        m.bigo = r.Text(6);
        m.usepoint = r.Num(7);
        m.submemo = r.Text(8);
        m.code = r.Text(9);
        m.key = keyOf(m.ccode, m.gcode);
        if (!firstMoney.contains(m.key))
            firstMoney.insert(m.key, money.size());
        money.push_back(std::move(m));
    }
}

// Names are stored under the site code alone, without the customer, so a code is taken to be
// unique over all customers; with a duplicate the later row would replace the earlier name.
void Builder::loadSites()
{
    QString sql = QStringLiteral("SELECT ccode, code, constname FROM constrt");
    SqlValues v;
    if (!o.custCode.isEmpty()) {
        sql += QStringLiteral(" WHERE ccode = ?");
        v.push_back(o.custCode);
    } else if (!o.multiSql.isEmpty()) {
        sql += QStringLiteral(" WHERE ccode ") + o.multiSql;
    } else {
        sql += QStringLiteral(" WHERE ocode = %1").arg(o.curSite);
    }
    const SqlResult q = run(sql + QStringLiteral(" ORDER BY ccode, code"), v, res);
    for (const SqlRow& r : q.Rows())
        siteNames.insert(QString::number(r.Int(1)), r.Text(2));
}

// Doubles the row count instead of adding one row at a time: with 100 rows, asking for row 101
// gives 200. Run cuts the surplus at the end. The larger of the two values also covers a grid with
// no rows.
void Builder::ensure(int row)
{
    if (row > sp->MaxRows())
        sp->SetMaxRows(std::max(row, sp->MaxRows() * 2));
}

void Builder::foreColour(int row, long colour)
{
    sp->SetCol(-1);
    sp->SetRow(row);
    sp->SetForeColor(colour);
}

// Makes sure the row exists before writing, so callers use it first on a new row and fill their
// own cells afterwards.
void Builder::custCols(int row, const BaseRow& b)
{
    ensure(row);
    // The last column first: the grid then gives the row all its cells at
    // once instead of growing them (the cost of a long ledger).
    sp->SetText(cAddr, row, b.addr);
    sp->SetText(cFax, row, b.fax);
    sp->SetText(cTel, row, b.tel);
    sp->SetText(cCeo, row, b.ceo);
    sp->SetText(cCCode, row, b.code);
    sp->SetText(cName, row, b.compalias);
    sp->SetText(cKey, row, b.idKey);
    sp->SetText(cMonth, row, QStringLiteral(" "));
}

// The grid's text of a number: whole numbers (nearly every figure of a
// ledger) as integers, the same text the grid's general form gives them.
void Builder::setNum(int col, int row, double v)
{
    // Below 1e15 a whole double is exact and fits the integer type, so 1500.0 is written as
    // "1500". Fractions such as 12.5, larger values and NaN go to the grid as doubles.
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        sp->SetText(col, row, QString::number((long long)v));
    else
        sp->SetText(col, row, v);
}

void Builder::sumsInto(int row, const double* sums)
{
    // The first eight sums are written even when 0. The ninth, the memo sum, is left blank at 0,
    // so its column stays empty when memo numbers are not summed.
    for (int i = 0; i < 9; ++i)
        if (i < 8 || sums[i] != 0)
            setNum(kSumCols[i], row, sums[i]);
}

// A day or month total row (unless it is left out); its sums then roll up
// into the next level.
int Builder::subTotal(int row, const BaseRow& b, bool shown, bool bold, double* sums, double* up,
                      const QString& date, const QString& name, int blankSpan)
{
    if (shown) {
        ++row;
        custCols(row, b);
        modSpread60::InsertSubTotRows(sp, row, bold, true, true, 0);
        sp->SetText(cDate, row, date);
        if (!name.isEmpty())
            sp->SetText(cPName, row, name);
        sumsInto(row, sums);
        setNum(cBaln, row, baln);
        // The spacer row belongs to the listings below day level. It gets the customer columns as
        // well, and row moves on so that the next entry lands beneath it.
        if (o.sumType < ByDay && o.blankDay) {
            ++row;
            custCols(row, b);
            sp->AddCellSpan(cDate, row, blankSpan, 1);
        }
    }
    // Runs even when the row is not shown. With day totals switched off, days of 100 and 50 must
    // still make a month of 150. Clearing the lower level keeps the next run from counting them
    // again.
    for (int i = 0; i < 9; ++i) {
        up[i] += sums[i];
        sums[i] = 0;
    }
    return row;
}

// In the day and month groupings a listed row already covers a whole day or more, so no day row is
// written, but the sums still move up to the month.
int Builder::dayTotal(int row, const BaseRow& b, const QString& day)
{
    return subTotal(row, b, !o.noDayTotal && o.sumType < ByDay, false, daySum, monSum, day,
                    QStringLiteral("【 일계 】"), 28);
}

// Only the last two characters of the month go into the label, so 2024-03 reads 03월계. When
// grouping by month the row would repeat the line above it and is left out.
int Builder::monthTotal(int row, const BaseRow& b, const QString& m)
{
    return subTotal(row, b, !o.noMonthTotal && o.sumType != ByMonth, true, monSum, constSum,
                    QStringLiteral("【 ") + m.right(2) + QStringLiteral("월계 】"), {}, 27);
}

// Writes one block. Expects baln to hold the block's carry-forward and si and mi to point at its
// first line and money row; leaves the closing balance in baln for Run to add up.
int Builder::dispList(int row, const BaseRow& b, size_t& si, size_t& mi)
{
    const QString& key = b.key;
    ++row;
    custCols(row, b);
    sp->SetText(cDate, row, QStringLiteral("[전기이월]"));
    setNum(cBaln, row, baln);
    if (o.byConst) {
        // Site 0, and a site without a name, are both labelled as common to the sites.
        const QString name = b.gcode == QLatin1String("0") ? QString() : siteNames.value(b.gcode);
        sp->SetText(cPName, row, name.isEmpty() ? QStringLiteral("공사공통") : name);
        sp->AddCellSpan(cPName, row, 2, 1);
    }
    foreColour(row, kCarryColour);
    // The end of a block adds constSum to the customer without clearing it, so this reset is what
    // keeps one block's figures out of the next.
    for (int i = 0; i < 9; ++i)
        daySum[i] = monSum[i] = constSum[i] = 0;
    const bool deliver = o.busiMode == 1 && o.sumType == Detail && o.specialBiz != 3;
    // The block's lines and money for the shared walk: one side, every day
    // and month closed (a run's sums roll up even when its row is left out).
    std::vector<LedgerEngine::Entry> lines, moneyIn;
    auto entry = [&](const QString& date, size_t src) {
        LedgerEngine::Entry e;
        e.date = date;
        e.side = o.busiMode == 0 ? 0 : 1;
        // Remembers the position in sales or money, so that a step coming back from the walk can
        // be traced to its full row.
        e.src = int(src);
        return e;
    };
    // Stops at the first row of another key, which is why the rows must be sorted by block. With
    // no lines si is already at the end and the loop does nothing.
    for (; si < sales.size() && sales[si].key == key; ++si) {
        LedgerEngine::Entry e = entry(sales[si].dealdate, si);
        e.value = sales[si].total;
        e.gatype = sales[si].gatype;
        lines.push_back(std::move(e));
    }
    for (; mi < money.size() && money[mi].key == key; ++mi) {
        const MoneyRow& m = money[mi];
        LedgerEngine::Entry e = entry(m.dealdate, mi);
        e.amount = m.amount;
        e.dc = m.dc;
        e.usepoint = m.usepoint;
        e.type = m.type;
        moneyIn.push_back(std::move(e));
    }
    LedgerEngine::Options wo;
    wo.twoWay = false;
    wo.dayRuns = wo.monthRuns = true;
    const LedgerEngine::Block blk = LedgerEngine::Walk(baln, lines, moneyIn, wo);
    for (const LedgerEngine::Step& st : blk.steps) {
        // Taken over before the kind is tested, so that day and month rows print the balance of
        // this step too.
        baln = st.baln;
        if (st.kind == LedgerEngine::Step::DayEnd) {
            row = dayTotal(row, b, st.date);
            continue;
        }
        if (st.kind == LedgerEngine::Step::MonthEnd) {
            // The month's figures arrive through daySum, so a day has to be closed before its
            // month is.
            row = monthTotal(row, b, st.date);
            continue;
        }
        const bool isSale = st.kind == LedgerEngine::Step::Line;
        const QString& date = st.date;
        ++row;
        custCols(row, b);
        QString name, norm, note;
        double total = 0, discount = 0;
        int gatype = 0;
        if (isSale) {
            // Two lookups: the step points into the block's own list, and the entry there points
            // into sales.
            const SaleRow& s = sales[size_t(lines[size_t(st.entry)].src)];
            gatype = s.gatype;
            total = s.total;
            name = s.pname;
            discount = s.dc;
            note = s.prnbigo;
            norm = s.pnorm;
            if (deliver) {
                sp->SetText(cTrade, row, modBasic::GetMarketTypeName(long(VbVal(s.tradetype))));
                sp->SetText(cCourier, row, s.dename);
                sp->SetText(cWaybill, row, s.invoiceno);
                sp->SetText(cMarket, row, s.maname);
                sp->SetText(cPackage, row, s.packageno);
                sp->SetText(cFreight, row, modBasic::GetFreightName(long(VbVal(s.receipttype))));
                sp->SetText(cProof, row, s.proof);
                sp->SetText(cMessage, row, s.message);
            }
            setNum(cQnt, row, s.qnt);
            if (o.sumType == Detail && o.specialBiz == 3)
                setNum(cListPrice, row, s.saleprice);
            // A delivery against a provisional sale was counted with that
            // sale: it stays out of every sum as it stays out of the balance.
            const bool counted = s.gatype != 2;
            if (o.useBox && s.packqnt > 0) {
                const double boxes = Boxes(s.qnt, s.packqnt);
                setNum(cBox, row, boxes);
                if (counted)
                    daySum[1] += boxes;
            }
            sp->SetText(cUnit, row, s.punit);
            setNum(cPrice, row, s.price);
            setNum(cSupply, row, s.amount);
            setNum(cTax, row, s.tax);
            sp->SetText(cPCode, row, s.pcode);
            sp->SetText(cPCode2, row, s.pcode2.isEmpty() ? QStringLiteral(" ") : s.pcode2);
            sp->SetText(cBCode, row, s.bcode.isEmpty() ? QStringLiteral(" ") : s.bcode);
            if (counted) {
                daySum[0] += s.qnt;
                daySum[2] += s.weight;
                daySum[3] += s.amount;
                daySum[4] += s.tax;
                if (o.memoSum)
                    daySum[8] += LeadingNumber(note);
                daySum[5] += discount;
                daySum[6] += total;
            }
            // The tag ties the row to its record by a letter for the kind and the record code. A
            // grouped row stands for several records, has no code and gets no tag.
            if (!s.code.isEmpty())
                sp->SetCellTag(cDate, row, QLatin1Char(kLineTag) + s.code);
        } else {
            const MoneyRow& m = money[size_t(moneyIn[size_t(st.entry)].src)];
            name = MoneyLineName(moneyWord, m.type, m.amount, m.dc, m.usepoint);
            norm = m.submemo;
            double amt;
            // For 900 received with 100 discount, the first way shows 1000 as money and no
            // discount. The second shows 900 as money, 100 as discount and a total of -100. Total
            // less money is -1000 both times, so the balance moves alike.
            if (o.dcInMoney) {
                discount = 0;
                total = 0;
                amt = m.usepoint + m.dc + m.amount;
            } else {
                discount = m.dc;
                total = -m.dc;
                amt = m.amount + m.usepoint;
            }
            setNum(cMoney, row, amt);
            note = m.bigo;
            daySum[7] += amt;
            daySum[5] += discount;
            daySum[6] += total;
            sp->SetCellTag(cDate, row, QLatin1Char(kMoneyTag) + m.code);
            foreColour(row, kMoneyColour);
        }
        sp->SetText(cDate, row, date);
        sp->SetText(cPName, row, name);
        sp->SetText(cPNorm, row, norm);
        // Zero discounts and totals leave their cells blank, unlike the sums in the total rows.
        if (discount != 0)
            setNum(cDC, row, discount);
        if (total != 0)
            setNum(cTotal, row, total);
        if (!o.hideLineBaln)
            setNum(cBaln, row, baln);
        sp->SetText(cMemo, row, note.isEmpty() ? QStringLiteral(" ") : note);
        if (gatype > 0)
            modMain::MarkGaTypeCells2(sp, row, gatype, cQnt, {cSupply, cTax, cTotal});
    }
    // The site total below and the customer's balance in Run both read the closing figure from
    // here.
    baln = blk.closing;
    if (o.byConst) {
        ++row;
        custCols(row, b);
        modSpread60::InsertSubTotRows(sp, row, true, true, true, 0);
        sp->SetText(cDate, row, QStringLiteral("【 공사계 】"));
        sumsInto(row, constSum);
        setNum(cBaln, row, baln);
    }
    // Done outside site mode too, where no site row is shown, because the customer total is fed
    // from here alone.
    for (int i = 0; i < 9; ++i)
        custSum[i] += constSum[i];
    return row;
}

// The tables, side, month and constCharge are set first because the loaders build their SQL from
// them. loadBase also needs singleBm.
Result Builder::Run()
{
    // Clearing first means that an early return with nothing to list leaves an empty grid and not
    // the previous ledger.
    sp->SetMaxRows(0);
    lineTable = BalanceRule::LineTable(o.busiMode);
    moneyTable = BalanceRule::MoneyTable(o.busiMode);
    baseCol = BalanceRule::BaseBalanceColumn(o.busiMode);
    moneyWord = o.busiMode == 0 ? QStringLiteral("출금") : QStringLiteral("입금");
    side = o.busiMode == 0 ? 0 : 1;
    kinds = LedgerEngine::EveryKindCond(side, QStringLiteral("s"));
    // Site mode and a ledger without a period start from the opening row, not from a month base.
    month = o.byConst || !o.term ? QStringLiteral("000000") : modMain_SQL::MonthOfDate(o.from);
    constCharge = !o.charge.isEmpty() && o.specialBiz == 2 && o.byConst;

    // One customer: its base month first, so that the later ranges are
    // constants the (ccode, dealdate) indexes can seek.
    if (!o.custCode.isEmpty() && !o.byConst) {
        const SqlResult q = run(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE ccode = ? AND yyyymm <= ?"),
                                {o.custCode, month}, res);
        // MAX over no rows gives NULL, which arrives as an empty text. The fallback keeps loadBase
        // on its single-customer statement.
        singleBm = q.Value();
        if (singleBm.isEmpty())
            singleBm = QStringLiteral("000000");  // no base row at all: nothing is carried forward
    }
    loadBase();
    loadPrev();
    loadSales();
    loadMoney();
    if (base.empty() && sales.empty() && money.empty())
        return res;
    // A generous first size so that the grid seldom has to grow: 10 blocks, 200 lines and 40 money
    // rows give 250 * 3 + 10 = 760 rows. It is an estimate, and ensure adds more when totals and
    // spacer rows exceed it.
    sp->SetMaxRows(int(base.size() + sales.size() + money.size()) * 3 + 10);
    if (o.byConst)
        loadSites();

    int row = 0;
    double custPrev = 0, custBaln = 0, totPrev = 0, totBaln = 0;
    bool custListed = false;
    for (size_t i = 0; i < base.size(); ++i) {
        const BaseRow& b = base[i];
        const QString& key = b.key;
        // A key without rows gets the end position, which makes both the test below and the loops
        // in dispList treat it as empty.
        size_t si = firstSale.value(key, sales.size());
        size_t mi = firstMoney.value(key, money.size());
        const bool has = si < sales.size() || mi < money.size();
        double carry = 0;
        // When idle blocks are hidden, one without movement keeps a carry of 0 and so drops out of
        // the listing and also out of the carried totals.
        if (!(o.hideIdle && !has))
            if (const LedgerEngine::Carry* c = carries.Find(b.code, b.gcode.toInt()))
                carry = c->Side(side);
        custPrev += carry;
        // A block that opens at 0 and has no movement is passed over; a carry without movement is
        // still listed, with its opening row.
        if (carry != 0 || has) {
            baln = carry;
            row = dispList(row, b, si, mi);
            custBaln += baln;
            custListed = true;
            ++res.blocks;
        }
        // The last base row, or a change of code, closes the customer. In site mode several blocks
        // come before this; otherwise there is one.
        if (i + 1 == base.size() || base[i + 1].code != b.code) {
            if (custListed) {
                ++row;
                custCols(row, b);
                modSpread60::InsertSubTotRows(sp, row, true, true, true, 0);
                sp->SetText(cDate, row, QStringLiteral("【 업체계 】"));
                sumsInto(row, custSum);
                // Adds up the blocks of the customer: two sites opening at 300 and 200 and closing
                // at 450 and 0 give a carry of 500 here and a balance of 450.
                sp->SetText(cPName, row, QStringLiteral("이월: ") + thousands(custPrev));
                setNum(cBaln, row, custBaln);
                if (o.blankCust) {
                    ++row;
                    custCols(row, b);
                    sp->SetRowHeight(row, sp->RowHeight(row) * 1.5);
                    sp->AddCellSpan(1, row, kColCount, 1);
                }
            }
            for (int k = 0; k < 9; ++k) {
                totSum[k] += custSum[k];
                custSum[k] = 0;
            }
            totPrev += custPrev;
            totBaln += custBaln;
            custPrev = custBaln = 0;
            custListed = false;
        }
    }
    ++row;
    // The grand total belongs to no customer and skips custCols, so it has to secure its own row.
    ensure(row);
    modSpread60::InsertSubTotRows(sp, row, true, true, true, 0);
    sp->SetText(cName, row, QStringLiteral("【 총 합 계 】"));
    sumsInto(row, totSum);
    sp->SetText(cPName, row, QStringLiteral("이월: ") + thousands(totPrev));
    setNum(cBaln, row, totBaln);
    // Cuts off the spare rows of the estimate, so the grand total is the last row of the grid.
    sp->SetMaxRows(row);
    res.rows = row;
    res.prev = totPrev;
    res.baln = totBaln;
    for (int k = 0; k < 9; ++k)
        res.sums[k] = totSum[k];
    return res;
}
}  // namespace

// Fills in what depends on the login and the program settings. Period, customer, grouping and the
// display switches keep their defaults until the caller sets them.
Options FromLogin()
{
    Options o;
    o.specialBiz = modMain::SpecialBizType;
    o.useBox = modMain::UseBoxQty == 1;
    o.memoSum = modMain::SaleMemoSum;
    o.curSite = modMain::CurSiteCode;
    return o;
}

Result Build(fpSpread* sp, const Options& o)
{
    // Remembers the state found, so that a caller that has already switched painting off does not
    // get it switched on again by this call.
    const bool redraw = sp->ReDraw();
    sp->SetReDraw(false);
    Builder b(sp, o);
    Result r = b.Run();
    sp->SetReDraw(redraw);
    return r;
}

// Reads the number a text begins with and ignores the rest: "1,250.5kg" gives 1250.5, "-3 boxes"
// gives -3 and "1.2.3" gives 1.2. A text that does not start with a number gives 0.
double LeadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int n = 0;
    bool digit = false, dot = false;
    if (n < t.size() && (t[n] == u'-' || t[n] == u'+'))
        ++n;
    while (n < t.size()) {
        const QChar ch = t[n];
        if (ch.isDigit() && ch.unicode() < 128)
            digit = true;
        else if (ch == u'.' && !dot)
            dot = true;
        else if (ch != u',')
            break;
        ++n;
    }
    // A lone sign, dot or comma gets this far without being a number.
    if (!digit)
        return 0;
    QString num = t.left(n);
    num.remove(u',');
    return num.toDouble();
}

// Counts full boxes and drops the remainder toward zero: 25 pieces at 10 a box give 2, and a
// return of -25 gives -2.
double Boxes(double qnt, double packQnt)
{
    const double q = std::nearbyint(qnt);  // the default rounding mode: halves to even
    const double p = std::nearbyint(packQnt);
    // Tested after rounding, because a pack size of 0.5 passes the caller's test for more than 0
    // and then rounds to 0, which would divide by zero.
    if (p <= 0)
        return 0;
    return std::trunc(q / p);
}

// The order of the tests decides the name. A discount without money is named as a discount even if
// points were used as well, and points alone come next. Everything else, an entry with all figures
// at 0 included, shows the kind of payment, with the points added when some were used.
QString MoneyLineName(const QString& word, int type, double amount, double dc, double usepoint)
{
    if (amount == 0 && dc != 0)
        return word + QStringLiteral("(할인)");
    if (usepoint != 0 && amount == 0 && dc == 0)
        return word + QStringLiteral("(포인트)");
    const QString kind = modBasic::GetPayKindName(type);
    if (usepoint != 0)
        return word + QLatin1Char('(') + kind + QStringLiteral("+포인트)");
    return word + QLatin1Char('(') + kind + QLatin1Char(')');
}
}
