// The data check of the repair window on a firm of a million voucher lines
// with stock at every site and warehouse. A first run mends what an
// earlier run may have left (a generated firm is sound: it mends nothing
// there); then, before each timed run of a check, the
// same few dozen faults of the kind that check mends go on the sound firm,
// and a hand-written query of what the check compares, fetched by the
// client library in the same run, finds them (N rows). The check agrees
// when its log counts the N it mended and the query finds none afterwards.
//   bench_repair --socket PATH [--database NAME] [--runs 3] [--lines N] [--only NAME,NAME]
//   (a firm given by name is left as it is: it puts faults on the firm and mends them on its copy
//   NAME_repair, made once)
//   (without --database: a firm of that shape is made first)
#include "BenchArgs.h"
#include "core/util/Cp949.h"
#include "core/util/LoginState.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include "maint/FrmTool_Repair.h"
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <cstdio>
#include <functional>
#include <mysql.h>
#include <vector>

namespace {
struct Check {
    const char* name;
    std::function<void(FrmTool_Repair*)> run;
    QByteArray query;                  // the faults the check looks for, one row each
    std::vector<QByteArray> faults;    // put them on the sound firm
    std::vector<QByteArray> clear;     // takes away the rows the faults added and the check keeps
    QByteArray rest = {};              // what else the check must leave none of
    // The plain way of the whole check, where it is timed so: the faults
    // found by a plain statement, mended and logged by plain statements;
    // false, printed, when a statement failed. Without it the baseline is
    // the finding alone.
    std::function<bool(MYSQL*, QPlainTextEdit*, long long*)> plain = {};
};

// The rows of a query, every field as text; false, printed, when it fails.
bool rowsOf(MYSQL* c, const QByteArray& sql, std::vector<std::vector<QByteArray>>* out)
{
    out->clear();
    if (!FirmDb::Query(c, sql))
        return false;
    MYSQL_RES* r = mysql_store_result(c);
    if (!r)
        return false;
    const unsigned n = mysql_num_fields(r);
    while (MYSQL_ROW row = mysql_fetch_row(r)) {
        const unsigned long* len = mysql_fetch_lengths(r);
        std::vector<QByteArray> v;
        for (unsigned k = 0; k < n; ++k)
            v.push_back(row[k] ? QByteArray(row[k], qsizetype(len[k])) : QByteArray());
        out->push_back(std::move(v));
    }
    mysql_free_result(r);
    return true;
}

// A value read from the server, quoted for a statement of the baseline.
QByteArray lit(MYSQL* c, const QByteArray& v)
{
    QByteArray q(v.size() * 2 + 1, Qt::Uninitialized);
    q.resize(qsizetype(mysql_real_escape_string(c, q.data(), v.constData(), (unsigned long)v.size())));
    return '\'' + q + '\'';
}

// The quoted first fields of the rows, separated by commas.
QByteArray listOf(MYSQL* c, const std::vector<std::vector<QByteArray>>& rows, size_t field = 0)
{
    QByteArray in;
    for (const auto& r : rows)
        in += (in.isEmpty() ? "" : ",") + lit(c, r[field]);
    return in;
}

bool all(MYSQL* c, std::initializer_list<QByteArray> steps)
{
    for (const QByteArray& st : steps)
        if (!FirmDb::Query(c, st))
            return false;
    return true;
}

// The log line of a check that counts what it mended.
void logCount(QPlainTextEdit* log, long long n, const char* what)
{
    if (n > 0)
        log->appendPlainText(QStringLiteral("[☆복구] %1건의 %2 복구가 완료되었습니다.").arg(n).arg(QString::fromUtf8(what)));
}

QByteArray stampNow() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1(); }

// Rows the faults add are named so: products, invoices, notes.
QByteArray names(const char* prefix, int n, const std::function<QByteArray(const QByteArray&, int)>& row)
{
    QByteArray v;
    for (int i = 1; i <= n; ++i)
        v += (i > 1 ? "," : "") + row("'" + QByteArray(prefix) + QByteArray::number(i).rightJustified(2, '0') + "'", i);
    return v;
}

// Customers whose running balance of one side differs from the opening
// balance plus the side's lines and money.
QByteArray balances(const char* lines, const char* money, const char* parts, const char* base, const char* cur)
{
    return QByteArray("SELECT c.code FROM customer c LEFT JOIN (SELECT ccode, SUM(t) s FROM (SELECT ccode, SUM(total) t FROM ") +
           lines + " WHERE total <> 0 AND gatype <> 2 GROUP BY ccode UNION ALL SELECT ccode, -SUM(amount + dc + usepoint) FROM " +
           money + " WHERE amount + dc + usepoint <> 0 GROUP BY ccode) u GROUP BY ccode) x ON x.ccode = c.code WHERE c.part IN " +
           parts + " AND ROUND(c." + base + " + COALESCE(x.s, 0), 4) <> ROUND(c." + cur + ", 4)";
}

const char* kStock =
    "SELECT r.pcode FROM invn_real r LEFT JOIN (SELECT p, o, s, SUM(q) q FROM ("
    "SELECT pcode p, ocode o, scode s, SUM(qnt) q FROM invn_base WHERE yyyymm = '000000' GROUP BY 1, 2, 3 UNION ALL "
    "SELECT pcode, ocode, scode, SUM(qnt) FROM buy WHERE gatype <> 1 GROUP BY 1, 2, 3 UNION ALL "
    "SELECT pcode, ocode_i, scode_i, SUM(qnt) FROM invn_move GROUP BY 1, 2, 3 UNION ALL "
    "SELECT pcode, ocode_o, scode_o, -SUM(qnt) FROM invn_move GROUP BY 1, 2, 3 UNION ALL "
    "SELECT pcode, ocode, scode, SUM(qnt) FROM invn_edit GROUP BY 1, 2, 3 UNION ALL "
    "SELECT pcode, ocode, scode, SUM(qnt) FROM makelist_m WHERE maketype <> 1 GROUP BY 1, 2, 3 UNION ALL "
    "SELECT pcode, ocode, scode, -SUM(qnt) FROM sale WHERE gatype <> 1 GROUP BY 1, 2, 3 UNION ALL "
    "SELECT d.pcode, m.ocode, m.scode, -SUM(d.qnt) FROM makelist_d d JOIN makelist_m m ON m.code = d.code "
    "WHERE m.maketype <> 2 GROUP BY 1, 2, 3) u GROUP BY 1, 2, 3) x ON x.p = r.pcode AND x.o = r.ocode AND x.s = r.scode "
    "WHERE r.pcode <> '000000' AND ROUND(COALESCE(x.q, 0), 4) <> ROUND(r.qnt, 4)";

// The (product, site, warehouse) without a row in the table; lead: columns
// before them.
QByteArray lacking(const char* table, const char* lead = "")
{
    return QByteArray("SELECT ") + lead +
           "p.code, o.code, s.code FROM product_m p CROSS JOIN office o CROSS JOIN storehouse s "
           "WHERE p.code <> '000000' AND NOT EXISTS (SELECT 1 FROM " +
           table + " x WHERE x.pcode = p.code AND x.ocode = o.code AND x.scode = s.code)";
}

// The notes of one side whose date is not that of the first voucher holding them.
QByteArray misdated(const char* vouchers, const char* side)
{
    return QByteArray("SELECT b.code FROM billnote b WHERE b.part ") + side + " AND b.dealdate <> (SELECT v.dealdate FROM " +
           vouchers + " v WHERE v.subcode = b.code AND (b.type NOT IN (1, 2, 3) OR v.type = b.type + 1) ORDER BY v.code LIMIT 1)";
}

const QByteArray kNewProducts = "product_m WHERE code BETWEEN 'ZB0001' AND 'ZB0099'";
const std::vector<QByteArray> kClearProducts = {
    "DELETE FROM invn_base WHERE pcode BETWEEN 'ZB0001' AND 'ZB0099'",
    "DELETE FROM invn_real WHERE pcode BETWEEN 'ZB0001' AND 'ZB0099'",
    "DELETE FROM product_d WHERE pcode BETWEEN 'ZB0001' AND 'ZB0099'",
    "DELETE FROM " + kNewProducts,
};
QByteArray products(int n)
{
    return "INSERT INTO product_m (code, name, unit) VALUES " +
           names("ZB00", n, [](const QByteArray& code, int i) { return "(" + code + ",'fault " + QByteArray::number(i) + "','EA')"; });
}

// The plain ways of the checks timed whole.
const QByteArray kOpeningFaults = "SELECT c.code FROM customer c LEFT JOIN cust_base b ON b.ccode = c.code AND b.yyyymm = '000000' "
                                  "WHERE b.ccode IS NULL OR b.baln_buy <> c.cust_base_buy OR b.baln_sale <> c.cust_base_sale";
bool plainOpening(MYSQL* c, QPlainTextEdit* log, long long* found)
{
    std::vector<std::vector<QByteArray>> rows;
    if (!rowsOf(c, kOpeningFaults, &rows))
        return false;
    *found = (long long)rows.size();
    if (rows.empty())
        return true;
    if (!FirmDb::Query(c, "INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) SELECT '000000', code, cust_base_buy, "
                          "cust_base_sale FROM customer WHERE code IN (" + listOf(c, rows) + ") "
                          "ON DUPLICATE KEY UPDATE baln_buy = VALUES(baln_buy), baln_sale = VALUES(baln_sale)"))
        return false;
    logCount(log, (long long)rows.size(), "기초잔액");
    return true;
}

const QByteArray kSiteFaults = "SELECT p.code, o.code FROM product_m p CROSS JOIN office o WHERE p.code <> '000000' AND NOT EXISTS "
                               "(SELECT 1 FROM product_d d WHERE d.pcode = p.code AND d.ocode = o.code)";
bool plainSites(MYSQL* c, QPlainTextEdit* log, long long* found)
{
    std::vector<std::vector<QByteArray>> rows, prices;
    if (!rowsOf(c, kSiteFaults, &rows))
        return false;
    *found = (long long)rows.size();
    if (rows.empty())
        return true;
    // Each product's row of its lowest site gives the prices.
    if (!rowsOf(c, "SELECT pcode, buyprice, saleprice, safeqnt FROM product_d WHERE pcode IN (" + listOf(c, rows) +
                       ") ORDER BY pcode, ocode", &prices))
        return false;
    QHash<QByteArray, QByteArray> first;
    for (const auto& pr : prices)
        if (!first.contains(pr[0]))
            first.insert(pr[0], pr[1] + ',' + pr[2] + ',' + pr[3]);
    QByteArray values;
    for (const auto& r : rows)
        values += (values.isEmpty() ? "(" : ",(") + lit(c, r[0]) + ',' + r[1] + ',' + first.value(r[0], "0,0,0") + ')';
    if (!FirmDb::Query(c, "INSERT IGNORE INTO product_d (pcode, ocode, buyprice, saleprice, safeqnt) VALUES " + values))
        return false;
    logCount(log, (long long)mysql_affected_rows(c), "사업장 상품공유");
    return true;
}

bool plainHouses(MYSQL* c, QPlainTextEdit* log, long long* found)
{
    std::vector<std::vector<QByteArray>> rows, prices;
    if (!rowsOf(c, lacking("invn_base", "0, ") + " UNION ALL " + lacking("invn_real", "1, "), &rows))
        return false;
    *found = (long long)rows.size();
    if (rows.empty())
        return true;
    // The opening rows carry the product's purchase price at the site.
    if (!rowsOf(c, "SELECT pcode, ocode, buyprice FROM product_d WHERE pcode IN (" + listOf(c, rows, 1) + ")", &prices))
        return false;
    QHash<QByteArray, QByteArray> price;
    for (const auto& pr : prices)
        price.insert(pr[0] + ' ' + pr[1], pr[2]);
    QByteArray base, real;
    const QByteArray stamp = stampNow();
    for (const auto& r : rows) {
        const QByteArray key = lit(c, r[1]) + ',' + r[2] + ',' + r[3];
        if (r[0] == "0")
            base += (base.isEmpty() ? "(" : ",(") + key + ",'000000','0000-00-00'," + price.value(r[1] + ' ' + r[2], "0") + ",0)";
        else
            real += (real.isEmpty() ? "(" : ",(") + key + ",0,'" + stamp + "')";
    }
    if ((!base.isEmpty() && !FirmDb::Query(c, "INSERT INTO invn_base (pcode, ocode, scode, yyyymm, indate, price, qnt) VALUES " + base)) ||
        (!real.isEmpty() && !FirmDb::Query(c, "INSERT IGNORE INTO invn_real (pcode, ocode, scode, qnt, lastmodify) VALUES " + real)))
        return false;
    logCount(log, (long long)rows.size(), "창고 상품공유");
    return true;
}

const QByteArray kTaxFaults = "SELECT m.code FROM taxlist_m m LEFT JOIN taxlist_d d ON d.code = m.code WHERE d.code IS NULL";
bool plainTax(MYSQL* c, QPlainTextEdit* log, long long* found)
{
    std::vector<std::vector<QByteArray>> rows;
    if (!rowsOf(c, kTaxFaults, &rows))
        return false;
    *found = (long long)rows.size();
    if (rows.empty())
        return true;
    const QByteArray in = listOf(c, rows);
    if (!all(c, {"BEGIN", "DELETE FROM taxlist_m WHERE code IN (" + in + ") AND NOT EXISTS (SELECT 1 FROM taxlist_d d WHERE d.code = taxlist_m.code)"}))
        return false;
    const long long gone = (long long)mysql_affected_rows(c);
    if (!all(c, {"UPDATE sale SET taxlistno = '' WHERE taxlistno IN (" + in + ")",
                 "UPDATE buy SET taxlistno = '' WHERE taxlistno IN (" + in + ")", "COMMIT"}))
        return false;
    logCount(log, gone, "계산서 오류");
    return true;
}

// The receipts' points summed by one scan of the table: left to itself the
// server may sum them customer by customer through the customer indexes
// (a lateral derived table), several times slower.
const QByteArray kPointSums = "(SELECT ccode, SUM(savepoint - usepoint) p FROM receive IGNORE INDEX (idx_receive_cust, "
                              "idx_receive_last) WHERE savepoint <> 0 OR usepoint <> 0 GROUP BY ccode ORDER BY NULL) x "
                              "ON x.ccode = c.code "
                              "WHERE c.part IN (1, 2) AND ROUND(c.basepoint + COALESCE(x.p, 0), 4) <> ROUND(c.curnpoint, 4)";
const QByteArray kPointFaults =
    "SELECT c.code, c.compname, c.curnpoint, c.basepoint + COALESCE(x.p, 0) FROM customer c LEFT JOIN " + kPointSums;
bool plainPoints(MYSQL* c, QPlainTextEdit* log, long long* found)
{
    std::vector<std::vector<QByteArray>> rows;
    if (!rowsOf(c, kPointFaults, &rows))
        return false;
    *found = (long long)rows.size();
    if (rows.empty())
        return true;
    QByteArray cases;
    for (const auto& r : rows)
        cases += " WHEN " + lit(c, r[0]) + " THEN " + r[3];
    if (!FirmDb::Query(c, "UPDATE customer SET curnpoint = CASE code" + cases + " END, lastmodify = '" + stampNow() +
                              "' WHERE code IN (" + listOf(c, rows) + ")"))
        return false;
    for (const auto& r : rows)
        log->appendPlainText(QStringLiteral("[☆복구] 포인트복구: ") + Cp949::ToUnicode(r[1]) + QLatin1Char(' ') +
                             QString::fromLatin1(r[2]) + QStringLiteral(" -> ") + QString::fromLatin1(r[3]));
    return true;
}

std::vector<Check> checks()
{
    // Each fault takes the first rows in a fixed order, the same in every
    // run once the check has mended the last run's.
    return {
        {"offsets", [](FrmTool_Repair* f) { f->rprOffSet(); },
         "SELECT r.code FROM receive r WHERE r.type = 7 AND r.ocode = 1 AND NOT EXISTS (SELECT 1 FROM payment p "
         "WHERE p.type = 7 AND p.ccode = r.ccode AND p.dealdate = r.dealdate AND p.ocode = r.ocode)",
         // Receipt halves of offsets posted without their payment half.
         {"INSERT INTO receive (ocode, dealdate, ccode, amount, type, bigo) SELECT 1, '2021-01-04', code, 10000, 7, 'offset' "
          "FROM customer WHERE part IN (1, 2) ORDER BY code LIMIT 24",
          "UPDATE customer SET curn_baln_sale = curn_baln_sale - 10000 WHERE part IN (1, 2) ORDER BY code LIMIT 24"},
         {}},
        {"balances (both sides)", [](FrmTool_Repair* f) { f->rprCBaln(0, QString()); f->rprCBaln(1, QString()); },
         balances("sale", "receive", "(1, 2)", "cust_base_sale", "curn_baln_sale") + " UNION ALL " +
             balances("buy", "payment", "(0, 2)", "cust_base_buy", "curn_baln_buy"),
         {"UPDATE customer SET curn_baln_sale = curn_baln_sale + 1000 WHERE part IN (1, 2) ORDER BY code LIMIT 24",
          "UPDATE customer SET curn_baln_buy = curn_baln_buy - 500 WHERE part IN (0, 2) ORDER BY code DESC LIMIT 12"},
         {}},
        {"opening balances", [](FrmTool_Repair* f) { f->rprBBaln(); },
         "SELECT c.code FROM customer c LEFT JOIN cust_base b ON b.ccode = c.code AND b.yyyymm = '000000' "
         "WHERE b.ccode IS NULL OR b.baln_buy <> c.cust_base_buy OR b.baln_sale <> c.cust_base_sale",
         {"DELETE FROM cust_base WHERE yyyymm = '000000' ORDER BY ccode LIMIT 12",
          "UPDATE cust_base SET baln_sale = baln_sale + 100 WHERE yyyymm = '000000' ORDER BY ccode DESC LIMIT 12"},
         {}, {}, plainOpening},
        {"site rows", [](FrmTool_Repair* f) { f->rprPDOffceShare(); },
         "SELECT p.code, o.code FROM product_m p CROSS JOIN office o WHERE p.code <> '000000' AND NOT EXISTS "
         "(SELECT 1 FROM product_d d WHERE d.pcode = p.code AND d.ocode = o.code)",
         // New products, half of them with their row at site 1 only.
         {products(12),
          "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) SELECT code, 1, 1000, 1300 FROM " + kNewProducts +
              " ORDER BY code LIMIT 6"},
         kClearProducts, {}, plainSites},
        {"warehouse rows", [](FrmTool_Repair* f) { f->rprPDHouseShare(); },
         lacking("invn_base") + " UNION ALL " + lacking("invn_real"),
         // New products with their site rows, without opening or stock rows.
         {products(4), "INSERT INTO product_d (pcode, ocode, buyprice, saleprice) SELECT p.code, o.code, 1000, 1300 FROM "
                       "product_m p CROSS JOIN office o WHERE p.code BETWEEN 'ZB0001' AND 'ZB0099'"},
         kClearProducts, {}, plainHouses},
        {"current stock", [](FrmTool_Repair* f) { f->rprCJego(); }, kStock,
         {"UPDATE invn_real SET qnt = qnt + 3 WHERE pcode <> '000000' ORDER BY pcode, ocode, scode LIMIT 24"},
         {}},
        {"tax invoices", [](FrmTool_Repair* f) { f->rprTax(); },
         "SELECT m.code FROM taxlist_m m LEFT JOIN taxlist_d d ON d.code = m.code WHERE d.code IS NULL",
         // Invoices whose lines are gone, two of them still named on voucher lines.
         {"INSERT INTO taxlist_m (code, part, issuedate) VALUES " +
              names("ZB-TAX-", 24, [](const QByteArray& code, int) { return "(" + code + ",1,'2021-03-15')"; }),
          "UPDATE sale SET taxlistno = 'ZB-TAX-01' WHERE taxlistno = '' ORDER BY code LIMIT 4",
          "UPDATE buy SET taxlistno = 'ZB-TAX-02' WHERE taxlistno = '' ORDER BY code LIMIT 4"},
         {"DELETE FROM taxlist_m WHERE code LIKE 'ZB-TAX-%'", "UPDATE sale SET taxlistno = '' WHERE taxlistno LIKE 'ZB-TAX-%'",
          "UPDATE buy SET taxlistno = '' WHERE taxlistno LIKE 'ZB-TAX-%'"},
         "SELECT code FROM sale WHERE taxlistno LIKE 'ZB-TAX-%' UNION ALL SELECT code FROM buy WHERE taxlistno LIKE 'ZB-TAX-%'",
         plainTax},
        {"points", [](FrmTool_Repair* f) { f->rprPoint(); },
         "SELECT c.code FROM customer c LEFT JOIN " + kPointSums,
         {"UPDATE customer SET curnpoint = curnpoint + 100 WHERE part IN (1, 2) ORDER BY code LIMIT 24"},
         {}, {}, plainPoints},
        {"note dates", [](FrmTool_Repair* f) { f->rprBillNote(); },
         misdated("payment", "= 0") + " UNION ALL " + misdated("receive", "<> 0"),
         // Notes issued and received, each dated otherwise than its voucher.
         {"INSERT INTO billnote (code, part, type, amount, dealdate) VALUES " +
              names("ZB-NOTE-", 24, [](const QByteArray& code, int i) {
                  return "(" + code + "," + (i <= 12 ? "0" : "1") + ",1,100000,'2020-12-01')";
              }),
          "INSERT INTO payment (ocode, dealdate, amount, type, subcode) VALUES " +
              names("ZB-NOTE-", 12, [](const QByteArray& code, int) { return "(1,'2021-03-15',100000,2," + code + ")"; }),
          "INSERT INTO receive (ocode, dealdate, amount, type, subcode) SELECT 1, '2021-03-16', amount, 2, code FROM billnote "
          "WHERE code LIKE 'ZB-NOTE-%' AND part = 1"},
         {"DELETE FROM payment WHERE subcode LIKE 'ZB-NOTE-%'", "DELETE FROM receive WHERE subcode LIKE 'ZB-NOTE-%'",
          "DELETE FROM billnote WHERE code LIKE 'ZB-NOTE-%'"}},
        {"duplicate opening rows", [](FrmTool_Repair* f) { f->rprDupProduct(); },
         "SELECT ocode, scode, pcode FROM invn_base WHERE yyyymm = '000000' GROUP BY 1, 2, 3 HAVING COUNT(*) > 1",
         {"INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) SELECT yyyymm, ocode, scode, pcode, price, "
          "indate, 0 FROM invn_base WHERE yyyymm = '000000' AND pcode <> '000000' ORDER BY ocode, scode, pcode LIMIT 24"},
         {}},
        {"sale totals", [](FrmTool_Repair* f) { f->rprErrTotal(); },
         "SELECT code FROM sale WHERE total <> amount + tax - dc",
         // Totals miscomputed, and in the balance as they stand.
         {"UPDATE customer c JOIN (SELECT ccode, SUM(IF(gatype = 2, 0, 10)) d FROM (SELECT ccode, gatype FROM sale "
          "ORDER BY code LIMIT 24) l GROUP BY ccode) x ON x.ccode = c.code SET c.curn_baln_sale = c.curn_baln_sale + x.d",
          "UPDATE sale SET total = total + 10 ORDER BY code LIMIT 24"},
         {}},
    };
}

// What the log says the check mended: "N건" of a summing line, else one a line.
long long mended(const QString& log, bool* failed)
{
    static const QRegularExpression count(QStringLiteral("^\\[☆복구\\] (\\d+)건"));
    long long n = 0;
    *failed = false;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("[※오류]")))
            *failed = true;
        if (!line.startsWith(QStringLiteral("[☆복구]")))
            continue;
        const QRegularExpressionMatch m = count.match(line);
        n += m.hasMatch() ? m.captured(1).toLongLong() : 1;
    }
    return n;
}

bool run(MYSQL* c, const std::vector<QByteArray>& steps)
{
    for (const QByteArray& s : steps)
        if (!FirmDb::Query(c, s))
            return false;
    return true;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_repair --socket PATH [--database NAME] [--runs 3] [--lines N] [--only NAME,NAME]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_repair");
    const FirmGen::Shape shape = FirmDb::ShapeArgs();
    FirmStock::Shape stock;
    stock.products = shape.products;
    if (const int rc = bench.Open("[--database NAME] [--runs N] [--lines N]", QStringLiteral("kvb_repair"), shape,
                                  [&](MYSQL* m, QString* err) {
                                      FirmStock::Report sr;
                                      return FirmStock::Generate(m, stock, &sr, err);
                                  },
                                  QStringLiteral("repair")))
        return rc;
    MYSQL* c = bench.c;
    // Checks of an empty firm are sound and say nothing.
    {
        long long sales = 0, stock = 0;
        double unused = 0;
        if (!FirmDb::ReadRows(c, "SELECT 1 FROM sale LIMIT 1", &sales, &unused) ||
            !FirmDb::ReadRows(c, "SELECT 1 FROM invn_real LIMIT 1", &stock, &unused) || sales == 0 || stock == 0) {
            std::fprintf(stderr, "bench_repair: the firm has no sales or no stock rows to check\n");
            return 1;
        }
    }
    FrmTool_Repair::SetOpener([](const QString&) { return true; });
    auto* form = new FrmTool_Repair;
    form->Load();
    const std::vector<Check> all = checks();
    // What an earlier run stopped halfway may have left of the faults.
    for (const Check& k : all)
        if (!run(c, k.clear))
            return 1;
    QElapsedTimer t;
    t.start();
    for (const Check& k : all)
        k.run(form);
    bool firstFailed = false;
    const long long firstMended = mended(form->txtLog->toPlainText(), &firstFailed);
    std::printf("first run: %.1f s, %lld rows mended%s\n", t.nsecsElapsed() / 1e9, firstMended,
                firstFailed ? ", a check failed" : "");
    int status = 0;
    double sum = 0;
    // --only: the checks timed, by name, separated by commas.
    const QStringList only = BenchArg("--only").split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const Check& k : all) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(k.name)))
            continue;
        std::vector<double> mine, base;
        std::vector<long long> found;
        long long left = 0, unmended = 0, plainMended = 0;
        bool failed = false, sameAgain = true;
        QPlainTextEdit plainLog;
        double unused = 0;
        for (int i = 0; i < bench.runs; ++i) {
            long long n = 0, after = 0, rest = 0;
            if (!run(c, k.faults)) {
                failed = true;
                break;
            }
            if (k.plain) {
                // The plain way finds, mends and logs the same faults; they
                // are put on the firm again for the check.
                long long plainLeft = 0, plainRest = 0;
                plainLog.clear();
                base.push_back(TimeMs([&] { failed |= !k.plain(c, &plainLog, &n); }));
                failed |= !FirmDb::ReadRows(c, k.query, &plainLeft, &unused) ||
                          (!k.rest.isEmpty() && !FirmDb::ReadRows(c, k.rest, &plainRest, &unused)) || !run(c, k.clear) ||
                          !run(c, k.faults);
                left += plainLeft + plainRest;
                plainMended += plainLog.document()->blockCount() > 0 && !plainLog.toPlainText().isEmpty();
                long long again = 0;
                failed |= !FirmDb::ReadRows(c, k.query, &again, &unused);
                sameAgain &= again == n;
            } else {
                base.push_back(TimeMs([&] { failed |= !FirmDb::ReadRows(c, k.query, &n, &unused); }));
            }
            form->txtLog->clear();
            mine.push_back(TimeMs([&] { k.run(form); }));
            bool logFailed = false;
            const long long logged = mended(form->txtLog->toPlainText(), &logFailed);
            failed |= !FirmDb::ReadRows(c, k.query, &after, &unused) ||
                      (!k.rest.isEmpty() && !FirmDb::ReadRows(c, k.rest, &rest, &unused)) || !run(c, k.clear);
            found.push_back(n);
            left += after + rest;
            unmended += logFailed || logged != n;
        }
        if (mine.empty()) {
            std::printf("%s: the faults could not be made\n", k.name);
            status = 1;
            continue;
        }
        sum += Median(mine);
        const long long n = *std::min_element(found.begin(), found.end());
        const bool same = n == *std::max_element(found.begin(), found.end()) && sameAgain &&
                          (!k.plain || plainMended == (long long)mine.size());
        const char* v = Verdict(!failed, left == 0 && unmended == 0 && same, n);
        std::printf("%s: %lld faults%s\n", k.name, n, same ? "" : " (not the same in every run)");
        ReportTimes("  check", mine);
        ReportTimes(k.plain ? "  plain find, mend and log" : "  hand-written query (finding)", base);
        std::printf("  %lld left after the checks, %lld runs whose log did not count them   %s\n", left, unmended, v);
        BenchRow((QByteArrayLiteral("data check: ") + k.name).constData(), "all", n, Median(mine), Median(base), v);
        if (!Agree(!failed, left == 0 && unmended == 0 && same, n))
            status = 1;
    }
    std::printf("all checks: %.1f s (medians added)\n", sum / 1000.0);
    form->Unload();
    return status;
}
