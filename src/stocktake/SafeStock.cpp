/*
 * Builds and runs the read-only statements behind the safety-stock lists and does the order and
 * run-out arithmetic. Query() first collects purchases, sales and expected use into hashes keyed
 * by product code, then reads the stock rows and looks each product up in them; QuerySub() reads
 * the stock rows alone. The filter helpers append SQL text and its values together, so the
 * placeholders and the value list must stay in the same order. The quantity and date functions
 * touch no database and work on plain figures.
 */
#include "stocktake/SafeStock.h"
#include "core/db/modMySQL_Func.h"
#include <cmath>

namespace SafeStock {
namespace {
// Starts with a space and has no leading AND, so the text before it must end in WHERE or AND. It
// also relies on product_m having the alias p.
const QString kCommon = QStringLiteral(" p.bmanage = 1 AND p.code <> '000000' AND p.hidden = 0");

// The site, warehouse, class and supplier conditions on a line table s.
QString lineFilters(const Options& o, SqlValues& v)
{
    // Each condition adds one placeholder and one value. The caller must already have pushed the
    // values of placeholders that stand earlier in the statement.
    QString w;
    if (o.site > 0) {
        w += QStringLiteral(" AND s.ocode = ?");
        v.push_back(o.site);
    }
    if (o.scode > 0) {
        w += QStringLiteral(" AND s.scode = ?");
        v.push_back(o.scode);
    }
    if (!o.classPath.isEmpty()) {
        w += QStringLiteral(" AND c.fullpath LIKE ?");
        v.push_back(o.classPath + QLatin1Char('%'));
    }
    if (!o.supplier.isEmpty()) {
        w += QStringLiteral(" AND p.ccode = ?");
        v.push_back(o.supplier);
    }
    return w;
}

bool sums(const QString& sql, const SqlValues& v, QHash<QString, double>& out)
{
    const SqlResult r = modMySQL_Func::Query(sql, v);
    if (!r.Ok())
        return false;
    for (const SqlRow row : r.Rows())
        out.insert(row.Text(0), row.Num(1));
    return true;
}

// The table name goes into the text because a placeholder cannot stand for a table. Both ends of
// the period are included.
bool periodSums(const QString& table, const Options& o, QHash<QString, double>& out)
{
    SqlValues v{o.from, o.to};
    const QString sql = QStringLiteral("SELECT s.pcode, SUM(s.qnt) FROM ") + table +
                        QStringLiteral(" AS s JOIN product_m AS p ON p.code = s.pcode LEFT JOIN pclass AS c ON c.code = p.classcode"
                                       " WHERE s.dealdate BETWEEN ? AND ? AND s.gatype <> 1 AND") +
                        kCommon + lineFilters(o, v) + QStringLiteral(" GROUP BY s.pcode");
    return sums(sql, v, out);
}

bool expectedUse(const Options& o, QHash<QString, double>& out)
{
    // The window length is the product's own stockuseup, so the dates are worked out per row in
    // SQL. With stockuseup 7 and the 10th as reference, UpTo sums the 4th to the 10th and From the
    // 10th to the 16th, seven days each. Any other window value sets no date limit.
    SqlValues v;
    QString window;
    if (o.window == UpTo) {
        window = QStringLiteral(" AND s.dealdate BETWEEN DATE_FORMAT(DATE_SUB(?, INTERVAL p.stockuseup - 1 DAY), '%Y-%m-%d') AND ?");
        v = {o.reference, o.reference};
    } else if (o.window == From) {
        window = QStringLiteral(" AND s.dealdate BETWEEN ? AND DATE_FORMAT(DATE_ADD(?, INTERVAL p.stockuseup - 1 DAY), '%Y-%m-%d')");
        v = {o.reference, o.reference};
    }
    const QString head = QStringLiteral("SELECT s.pcode, SUM(s.qnt) FROM sale AS s JOIN product_m AS p ON p.code = s.pcode "
                                        "LEFT JOIN pclass AS c ON c.code = p.classcode WHERE p.stockuseup <> 0 AND s.gatype <> 1");
    // The window's two dates are already in v when lineFilters() appends its own values, which
    // matches their order in the text.
    const QString sql = head + window + QStringLiteral(" AND") + kCommon + lineFilters(o, v) + QStringLiteral(" GROUP BY s.pcode");
    return sums(sql, v, out);
}

// Reads by column name, so the SELECT of both queries must supply every alias used here. The
// period figures are not set; they stay 0 unless the caller fills them.
void fill(const SqlRow& r, Row& x)
{
    x.pcode = r.Text(QStringLiteral("pcode"));
    x.code2 = r.Text(QStringLiteral("code2"));
    x.bcode = r.Text(QStringLiteral("bcode"));
    x.clsname = r.Text(QStringLiteral("clsname"));
    x.charge = r.Text(QStringLiteral("charge"));
    x.salestate = r.Text(QStringLiteral("salestate"));
    x.pname = r.Text(QStringLiteral("pname"));
    x.norm = r.Text(QStringLiteral("norm"));
    x.loadplace = r.Text(QStringLiteral("loadplace"));
    x.shelflife = r.Text(QStringLiteral("shelflife"));
    x.supplier1 = r.Text(QStringLiteral("cname1"));
    x.supplier2 = r.Text(QStringLiteral("cname2"));
    x.bigo = r.Text(QStringLiteral("bigo"));
    x.ccode1 = r.Text(QStringLiteral("ccode1"));
    x.ccode2 = r.Text(QStringLiteral("ccode2"));
    x.packqnt = r.Num(QStringLiteral("packqnt"));
    x.safeMin = r.Num(QStringLiteral("safeqnt"));
    x.safeMax = r.Num(QStringLiteral("safeqntmax"));
    x.stock = r.Num(QStringLiteral("curqnt"));
    x.buyprice = r.Num(QStringLiteral("buyprice"));
}

// The site (of the stock row and its site row), warehouse, class and
// supplier conditions on the stock rows; the reduced list takes the second
// supplier too.
QString stockFilters(const Options& o, bool secondSupplier, SqlValues& v)
{
    QString w;
    if (o.site > 0) {
        w += QStringLiteral(" AND i.ocode = ? AND d.ocode = ?");
        v.insert(v.end(), {o.site, o.site});
    }
    if (o.scode > 0) {
        w += QStringLiteral(" AND i.scode = ?");
        v.push_back(o.scode);
    }
    if (!o.classPath.isEmpty()) {
        w += QStringLiteral(" AND c.fullpath LIKE ?");
        v.push_back(o.classPath + QLatin1Char('%'));
    }
    if (!o.supplier.isEmpty()) {
        // The OR form has two placeholders, so the supplier is pushed twice.
        w += secondSupplier ? QStringLiteral(" AND (p.ccode = ? OR p.ccode2 = ?)") : QStringLiteral(" AND p.ccode = ?");
        v.push_back(o.supplier);
        if (secondSupplier)
            v.push_back(o.supplier);
    }
    return w;
}

const QString kStockFrom = QStringLiteral(
    " FROM invn_real AS i JOIN product_m AS p ON p.code = i.pcode JOIN product_d AS d ON d.pcode = i.pcode AND d.ocode = i.ocode"
    " LEFT JOIN pclass AS c ON c.code = p.classcode LEFT JOIN customer AS c1 ON c1.code = p.ccode"
    " LEFT JOIN customer AS c2 ON c2.code = p.ccode2");
}

bool Query(const Options& o, std::vector<Row>& out)
{
    out.clear();
    QHash<QString, double> bought, sold, expected;
    // Summed in separate statements because joining the trading lines to the stock rows would
    // count a line once for each stock row of its product. The first failure ends the query with
    // out empty.
    if (!periodSums(QStringLiteral("buy"), o, bought) || !periodSums(QStringLiteral("sale"), o, sold) || !expectedUse(o, expected))
        return false;
    SqlValues v;
    QString sql = QStringLiteral(
                      "SELECT i.pcode, p.code2, p.bcode, c.name AS clsname, MAX(u.name) AS charge, MAX(p.salestate) AS salestate,"
                      " p.name AS pname, p.norm, MAX(d.loadplace) AS loadplace, p.packqnt, MAX(d.safeqnt) AS safeqnt,"
                      " MAX(d.safeqntmax) AS safeqntmax, SUM(i.qnt) AS curqnt, MAX(d.buyprice) AS buyprice, d.shelflife,"
                      " MAX(c1.compname) AS cname1, MAX(c2.compname) AS cname2, p.bigo, MAX(p.ccode) AS ccode1, MAX(p.ccode2) AS ccode2") +
                  kStockFrom + QStringLiteral(" LEFT JOIN local_user AS u ON u.code = d.salecharge WHERE") + kCommon;
    sql += stockFilters(o, false, v);
    QString having;
    if (o.kind == WithSafety || o.kind == BelowSafety)
        sql += QStringLiteral(" AND d.safeqnt > 0");
    if (o.kind == BelowSafety) {
        // With one warehouse chosen, its own stock row is compared. Otherwise the stock is spread
        // over rows and must be summed first: with minimum 10 and two warehouses holding 6 each,
        // the total of 12 is not short, while a row test would list the product.
        if (o.scode > 0)
            sql += QStringLiteral(" AND i.qnt < d.safeqnt");
        else
            having = QStringLiteral(" HAVING SUM(i.qnt) < MAX(d.safeqnt)");
    }
    if (o.kind == WithUseUp)
        sql += QStringLiteral(" AND p.stockuseup <> 0");
    sql += QStringLiteral(" GROUP BY i.pcode, p.code2, p.bcode, c.name, p.name, p.norm, p.packqnt, d.shelflife, c1.compalias, p.bigo") +
           having + QStringLiteral(" ORDER BY p.name, p.norm, i.pcode");
    const SqlResult r = modMySQL_Func::Query(sql, v);
    if (!r.Ok())
        return false;
    out.reserve(size_t(r.RowCount()));
    for (const SqlRow row : r.Rows()) {
        Row x;
        fill(row, x);
        // A product without lines is not in the hash, and value() then gives 0.
        x.bought = bought.value(x.pcode);
        x.sold = sold.value(x.pcode);
        x.expected = expected.value(x.pcode);
        out.push_back(x);
    }
    return true;
}

bool QuerySub(const Options& o, std::vector<Row>& out)
{
    out.clear();
    SqlValues v;
    // The empty columns stand in for those this list does not show, so that fill() finds the same
    // names as in Query().
    QString sql = QStringLiteral(
                      "SELECT i.pcode, '' AS code2, '' AS bcode, '' AS clsname, '' AS charge, '' AS salestate, p.name AS pname,"
                      " p.norm, '' AS loadplace, p.packqnt, MAX(d.safeqnt) AS safeqnt, MAX(d.safeqntmax) AS safeqntmax,"
                      " SUM(i.qnt) AS curqnt, MAX(d.buyprice) AS buyprice, '' AS shelflife, MAX(c1.compname) AS cname1,"
                      " MAX(c2.compname) AS cname2, '' AS bigo, MAX(p.ccode) AS ccode1, MAX(p.ccode2) AS ccode2") +
                  kStockFrom + QStringLiteral(" WHERE") + kCommon;
    sql += stockFilters(o, true, v);
    sql += QStringLiteral(" GROUP BY i.pcode, p.name, p.norm, p.packqnt, d.buyprice");
    // The safety tests come after grouping, since they compare the summed stock. Other kinds add
    // no condition.
    if (o.kind == WithSafety)
        sql += QStringLiteral(" HAVING MAX(d.safeqnt) > 0");
    else if (o.kind == BelowSafety)
        sql += QStringLiteral(" HAVING MAX(d.safeqnt) > 0 AND SUM(i.qnt) < MAX(d.safeqnt)");
    sql += QStringLiteral(" ORDER BY p.name, p.norm, i.pcode");
    const SqlResult r = modMySQL_Func::Query(sql, v);
    if (!r.Ok())
        return false;
    for (const SqlRow row : r.Rows()) {
        Row x;
        fill(row, x);
        out.push_back(x);
    }
    return true;
}

double OrderQnt(int basis, double min, double& max, double expected, double stock)
{
    double q = 0;
    if (basis == MinMax) {
        // With minimum 10, maximum 0 and stock 4, max becomes 10 and the order is 6. At stock 10
        // nothing is ordered, because the test is strictly below the minimum.
        if (!(max > 0))
            max = min;
        if (stock < min)
            q = max - stock;
    } else if (basis == Expected) {
        if (stock < expected)
            q = expected - stock;
    }
    // A maximum set below the minimum can give a negative figure: minimum 10, maximum 5 and stock
    // 7 give -2, returned as 0.
    return q > 0 ? q : 0;
}

double SubTarget(double min, double max) { return max > 0 ? max : min; }

double SubOrderQnt(double min, double max, double stock)
{
    const double q = SubTarget(min, max) - stock;
    return q > 0 ? q : 0;
}

QString RunOutDate(double stock, double sold, const QString& from, const QString& to, const QDate& today)
{
    if (!(stock > 0) || !(sold > 0))
        return {};
    // A date that is not in yyyy-MM-dd form also gives an empty result.
    const QDate a = QDate::fromString(from, QStringLiteral("yyyy-MM-dd")), b = QDate::fromString(to, QStringLiteral("yyyy-MM-dd"));
    if (!a.isValid() || !b.isValid())
        return {};
    // Both end days count, so the 1st to the 30th is 30 days.
    const qint64 days = a.daysTo(b) + 1;
    if (days <= 0)
        return {};
    const double daily = sold / double(days);
    if (daily == 0)
        return {};
    // Adding 0.9 before the floor rounds up unless the fraction is below about a tenth. With 60
    // sold in 30 days the daily sale is 2: stock 15 lasts 7.5 days and gives 8, stock 14 gives 7.
    const qint64 n = qint64(std::floor(stock / daily + 0.9));
    return today.addDays(n).toString(QStringLiteral("yyyy-MM-dd"));
}

bool ShelfLifeNear(const QString& shelflife, const QDate& today)
{
    // Text in yyyy-MM-dd form sorts like the dates themselves, so comparing strings is enough.
    // Dates already past count as near too; the sixtieth day itself does not.
    return !shelflife.isEmpty() && shelflife < today.addDays(60).toString(QStringLiteral("yyyy-MM-dd"));
}
}
