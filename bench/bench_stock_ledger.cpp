// The receipts-and-issues ledger of one busy product over five years (and
// over its last year) of a large firm (gen_firm), beside the same ledger
// brought into a plain table model by the opening's aggregate and one
// statement of the period's movements, and, printed beside them, one
// hand-written SQL aggregate of the figures (opening, receipts, issues,
// closing) in the same run; the figures and rows of all are compared.
//   bench_stock_ledger --socket PATH [--database NAME] [--product P00001] [--site 1] [--runs 3]
//                      [--lines N] [--products N] [--busy-share 0.04]
// Without --database a firm of that size is made first, and the busy
// product gets its share of the purchase and sales lines plus transfers,
// adjustments and set making of its own; a firm given by name is left as it
// is and all that is done on its copy NAME_ledger.
#include "BenchArgs.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/PlainModel.h"
#include "stockrpt/StockLedger.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <mysql.h>

namespace {
struct Figures {
    double opening = 0, in = 0, out = 0, closing = 0;
};

QByteArray q(const QString& s) { return '\'' + s.toLatin1() + '\''; }

// The busy product: its share of the voucher lines, and transfers between
// the warehouses and sites, adjustments and set making spread over the years.
bool makeBusy(MYSQL* c, const QString& product, double share, const QString& first, int years)
{
    const QByteArray p = q(product), mod = QByteArray::number(std::max(1, int(std::lround(1 / share))));
    if (!FirmDb::Query(c, "INSERT INTO office (code, compname) VALUES (2, 'branch') ON DUPLICATE KEY UPDATE code = code") ||
        !FirmDb::Query(c, "INSERT INTO storehouse (code, name) VALUES (2, 'second') ON DUPLICATE KEY UPDATE code = code"))
        return false;
    for (const char* t : {"sale", "buy"})
        if (!FirmDb::Query(c, QByteArray("UPDATE ") + t + " SET pcode = " + p + " WHERE CRC32(code) % " + mod + " = 0"))
            return false;
    const QDate d0 = QDate::fromString(first, Qt::ISODate);
    const int days = int(d0.daysTo(d0.addYears(years)));
    QByteArray moves = "INSERT INTO invn_move (ocode_o, scode_o, ocode_i, scode_i, pcode, qnt, price, dealdate) VALUES ";
    QByteArray edits = "INSERT INTO invn_edit (dealdate, ocode, scode, pcode, qnt, price, bigo) VALUES ";
    QByteArray runs = "INSERT INTO makelist_m (ocode, scode, dealdate, pcode, qnt, price, maketype) VALUES ";
    for (int d = 0; d < days; ++d) {
        const QByteArray day = '\'' + d0.addDays(d).toString(Qt::ISODate).toLatin1() + '\'';
        const char* sep = d ? "," : "";
        // Alternately inside site 1 and across to site 2 and back.
        const QByteArray route = d % 3 == 0 ? "1,1,1,2" : d % 3 == 1 ? "1,2,1,1" : "1,1,2,1";
        moves += sep + ("(" + route + "," + p + "," + QByteArray::number(1 + d % 7) + ",1000," + day + ")");
        edits += sep + ("(" + day + ",1,1," + p + "," + QByteArray::number(d % 2 ? 2 : -1) + ",1000,'count')");
        runs += sep + ("(1,1," + day + ",'P00002'," + QByteArray::number(1 + d % 3) + ",3000," + QByteArray::number(d % 3) + ")");
    }
    if (!FirmDb::Query(c, moves) || !FirmDb::Query(c, edits) || !FirmDb::Query(c, runs))
        return false;
    // Each run holds two of the busy product per set (consumed by kinds 0 and 1).
    return FirmDb::Query(c, "INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price) SELECT code, " + p +
                       ", 2, qnt * 2, 500 FROM makelist_m WHERE pcode = 'P00002'") &&
           FirmDb::Query(c, "COMMIT");
}

// One statement: the base month and its quantity, every movement of the
// product at the site up to the end of the period, summed from the base
// month's first day to the day before the period and within the period
// (with none, the base alone).
Figures aggregate(MYSQL* c, const QString& product, int site, const QString& from, const QString& to)
{
    const QByteArray p = q(product), f = q(from), t = q(to), o = QByteArray::number(site),
                     m = q(from.left(4) + from.mid(5, 2));
    const QByteArray upTo = " AND dealdate <= " + t;
    const QByteArray sql =
        "SELECT IFNULL(MAX(k.base), 0), IFNULL(SUM(IF(x.d < " + f + ", x.i - x.o, 0)), 0),"
        " IFNULL(SUM(IF(x.d >= " + f + ", x.i, 0)), 0), IFNULL(SUM(IF(x.d >= " + f + ", x.o, 0)), 0)"
        " FROM (SELECT IFNULL((SELECT SUM(qnt) FROM invn_base WHERE yyyymm = b.bm AND pcode = " + p + " AND ocode = " + o + "), 0) AS base,"
        "   IFNULL(CONCAT(LEFT(b.bm, 4), '-', RIGHT(b.bm, 2), '-01'), '-01') AS d0"
        "   FROM (SELECT MAX(yyyymm) AS bm FROM invn_base WHERE yyyymm <= " + m + ") AS b) AS k LEFT JOIN ("
        "  SELECT dealdate AS d, qnt AS i, 0 AS o FROM buy WHERE pcode = " + p + " AND ocode = " + o + " AND gatype <> 1 AND qnt <> 0" + upTo +
        "  UNION ALL SELECT dealdate, 0, qnt FROM sale WHERE pcode = " + p + " AND ocode = " + o + " AND gatype <> 1 AND qnt <> 0" + upTo +
        "  UNION ALL SELECT dealdate, IF(qnt > 0, qnt, 0), IF(qnt < 0, -qnt, 0) FROM invn_edit WHERE pcode = " + p + " AND ocode = " + o + " AND qnt <> 0" + upTo +
        "  UNION ALL SELECT dealdate, qnt, 0 FROM invn_move WHERE pcode = " + p + " AND ocode_i = " + o + " AND qnt <> 0" + upTo +
        "  UNION ALL SELECT dealdate, 0, qnt FROM invn_move WHERE pcode = " + p + " AND ocode_o = " + o + " AND qnt <> 0" + upTo +
        "  UNION ALL SELECT dealdate, qnt, 0 FROM makelist_m WHERE pcode = " + p + " AND ocode = " + o + " AND maketype <> 1 AND qnt <> 0" + upTo +
        "  UNION ALL SELECT s.dealdate, 0, d.qnt FROM makelist_d AS d INNER JOIN makelist_m AS s ON s.code = d.code"
        "   WHERE d.pcode = " + p + " AND s.ocode = " + o + " AND s.maketype <> 2 AND d.qnt <> 0 AND s.dealdate <= " + t +
        " ) AS x ON x.d >= k.d0";
    Figures r;
    if (!FirmDb::Query(c, sql))
        return r;
    MYSQL_RES* res = mysql_store_result(c);
    if (MYSQL_ROW row = res ? mysql_fetch_row(res) : nullptr) {
        auto v = [&](int i) { return row[i] ? std::atof(row[i]) : 0.0; };
        r.opening = v(0) + v(1);
        r.in = v(2);
        r.out = v(3);
        r.closing = r.opening + r.in - r.out;
    }
    if (res)
        mysql_free_result(res);
    return r;
}

// The ledger as a good engineer writes it: the opening by the aggregate up
// to the day before the period, the product's texts, and the period's
// movements with the columns the ledger shows (date, section, line key,
// price, receipt, issue, partner and the names its label needs) in the
// ledger's order by one statement, fetched into a plain model with the
// carried-forward row, the running stock, the label of every line and the
// total row.
struct Lines {
    long long rows = 0;
    double opening = 0, in = 0, out = 0, closing = 0;
};

Lines ledgerLines(MYSQL* c, const QString& product, int site, const QString& from, const QString& to)
{
    using namespace StockLedger;
    using PlainFill::Plain;
    Lines r;
    r.opening = aggregate(c, product, site, from, QDate::fromString(from, Qt::ISODate).addDays(-1).toString(Qt::ISODate)).opening;
    const QByteArray p = q(product), o = QByteArray::number(site), in = " AND s.dealdate BETWEEN " + q(from) + " AND " + q(to);
    const QByteArray moveIn = ", IF(s.ocode_o <> s.ocode_i, f.compname, h.name), IF(s.ocode_o <> s.ocode_i, 's', ''), NULL"
                              " FROM invn_move AS s LEFT JOIN office AS f ON f.code = s.ocode_X LEFT JOIN storehouse AS h ON h.code = s.scode_X";
    // Each section: date, section, line key, price, receipt, issue, partner,
    // its second name and a set's count; its tables and its conditions.
    const struct {
        QByteArray cols;
        const char* where;
    } parts[] = {
        {"s.dealdate, 0 AS sect, s.code AS okey, s.price, s.qnt AS i, 0 AS o, c.compalias AS partner, '' AS other, NULL AS sets"
         " FROM buy AS s LEFT JOIN customer AS c ON c.code = s.ccode", "s.ocode = O AND s.gatype <> 1 AND s.qnt <> 0"},
        {"s.dealdate, 1, LPAD(s.code, 11, '0'), s.price, s.qnt, 0" + QByteArray(moveIn).replace('X', 'o'), "s.ocode_i = O AND s.qnt <> 0"},
        {"s.dealdate, 2, LPAD(s.code, 11, '0'), s.price, s.qnt, 0, s.bigo, '', NULL FROM invn_edit AS s", "s.ocode = O AND s.qnt > 0"},
        {"s.dealdate, 3, LPAD(s.code, 11, '0'), s.price, s.qnt, 0, '', '', NULL FROM makelist_m AS s",
         "s.ocode = O AND s.maketype <> 1 AND s.qnt <> 0"},
        {"s.dealdate, 4, s.code, s.price, 0, s.qnt, c.compalias, IFNULL(t.name, ''), NULL FROM sale AS s"
         " LEFT JOIN customer AS c ON c.code = s.ccode LEFT JOIN saletype AS t ON t.code = s.tcode AND s.tcode > 1",
         "s.ocode = O AND s.gatype <> 1 AND s.qnt <> 0"},
        {"s.dealdate, 5, LPAD(s.code, 11, '0'), s.price, 0, s.qnt" + QByteArray(moveIn).replace('X', 'i'), "s.ocode_o = O AND s.qnt <> 0"},
        {"s.dealdate, 6, LPAD(s.code, 11, '0'), s.price, 0, -s.qnt, s.bigo, '', NULL FROM invn_edit AS s", "s.ocode = O AND s.qnt < 0"},
        {"s.dealdate, 7, LPAD(s.code, 11, '0'), d.price, 0, d.qnt, IFNULL(p2.name, ''), IFNULL(p2.norm, ''),"
         " IF(d.unitqnt <> 0, d.qnt / d.unitqnt, NULL) FROM makelist_m AS s JOIN makelist_d AS d ON d.code = s.code"
         " LEFT JOIN product_m AS p2 ON p2.code = s.pcode",
         "s.ocode = O AND s.maketype <> 2 AND d.qnt <> 0"},
    };
    QByteArray sql;
    for (const auto& part : parts) {
        const QByteArray& cols = part.cols;
        sql += (sql.isEmpty() ? "SELECT " : " UNION ALL SELECT ") + cols + " WHERE " + (cols.contains("makelist_d") ? "d" : "s") +
               ".pcode = " + p + " AND " + QByteArray(part.where).replace("= O", "= " + o) + in;
    }
    sql += " ORDER BY 1, 2, 3";
    const QByteArray prodSql = "SELECT code2, bcode, name, norm FROM product_m WHERE code = " + p;
    const std::vector<QString> prod = PlainFill::firstRow(c, prodSql);
    if (prod.empty())
        return r;
    const QString &code2 = prod[0], &bcode = prod[1], &pname = prod[2], &pnorm = prod[3], pcode = product;
    MYSQL_RES* res = FirmDb::Query(c, sql) ? mysql_store_result(c) : nullptr;
    if (!res)
        return r;
    Plain m(kColCount);
    m.Reserve(size_t(mysql_num_rows(res)) + 3);
    auto texts = [&](Plain::Kind k) {
        m.AddRow(k);
        m.SetText(cCode2, code2);
        m.SetText(cBCode, bcode);
        m.SetText(cPCode, pcode);
        m.SetText(cPName, pname);
        m.SetText(cPNorm, pnorm);
    };
    texts(Plain::Data);
    m.SetText(cDate, QStringLiteral("[전기이월]"));
    m.SetNum(cStock, r.opening);
    double stock = r.opening;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        const unsigned long* len = mysql_fetch_lengths(res);
        texts(Plain::Data);
        m.SetText(cDate, PlainFill::text(row, len, 0));
        m.SetNum(cPrice, std::strtod(row[3], nullptr));
        const int sect = std::atoi(row[1]);
        const double qi = std::strtod(row[4], nullptr), qo = std::strtod(row[5], nullptr);
        if (sect <= SetMade)
            m.SetNum(cIn, qi);
        else
            m.SetNum(cOut, qo);
        r.in += qi;
        r.out += qo;
        stock += qi - qo;
        m.SetNum(cStock, stock);
        const QString partner = PlainFill::text(row, len, 6), other = PlainFill::text(row, len, 7);
        auto named = [&](const QString& word) { return partner.isEmpty() ? word : word + QLatin1Char('(') + partner + QLatin1Char(')'); };
        QString label;
        switch (sect) {
        case Purchase: label = partner; break;
        case Sale: label = other.isEmpty() ? partner : QLatin1Char('[') + other + QLatin1Char(']') + partner; break;
        case MoveIn: label = named(other.isEmpty() ? QStringLiteral("창고이동入") : QStringLiteral("사업장이동入")); break;
        case MoveOut: label = named(other.isEmpty() ? QStringLiteral("창고이동出") : QStringLiteral("사업장이동出")); break;
        case AdjustUp: label = named(QStringLiteral("재고조정入")); break;
        case AdjustDown: label = named(QStringLiteral("재고조정出")); break;
        case SetMade: label = QStringLiteral("세트구성"); break;
        default:
            label = QStringLiteral("세트: ") + partner + QLatin1Char(' ') + other +
                    (row[8] ? QLatin1Char('(') + PlainFill::text(row, len, 8) + QLatin1Char(')') : QString());
        }
        m.SetText(cLabel, label);
    }
    mysql_free_result(res);
    // One product: no subtotal, as in the ledger.
    m.AddRow(Plain::Total);
    m.SetText(cPName, QStringLiteral("[합 계]"));
    m.SetText(cDate, QStringLiteral("이월계:"));
    m.SetNum(cPrice, r.opening);
    m.SetNum(cIn, r.in);
    m.SetNum(cOut, r.out);
    m.SetNum(cStock, stock);
    r.closing = m.Num(m.Rows() - 1, cStock);
    r.rows = m.Rows();
    return r;
}

bool same(double a, double b) { return std::fabs(a - b) < 1e-6; }
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_stock_ledger --socket PATH [--database NAME] [--product P00001] [--site 1] [--runs 3]\n                          [--lines N] [--products N] [--busy-share 0.04]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_stock_ledger");
    const QString product = BenchArg("--product", QStringLiteral("P00001"));
    const int site = BenchArg("--site", QStringLiteral("1")).toInt();
    FirmGen::Shape shape = FirmDb::ShapeArgs();
    shape.stockBases = true;
    const double share = BenchArg("--busy-share", QStringLiteral("0.04")).toDouble();
    if (const int rc = bench.Open("[--database NAME] [--product CODE] [--site N] [--runs N] [--lines N] [--products N] [--busy-share F]",
                                  QStringLiteral("kvb_stock_ledger"), shape, [&](MYSQL* m, QString* err) {
                                      if (makeBusy(m, product, share, shape.firstDay, shape.years))
                                          return true;
                                      *err = QStringLiteral("the busy product was not made");
                                      return false;
                                  },
                                  QStringLiteral("ledger")))
        return rc;
    if (!bench.SaleDays())
        return 1;
    MYSQL* c = bench.c;
    const QString& last = bench.last;
    const FirmBench::Period periods[] = {{"5 years", bench.first}, {"1 year", bench.yearFrom}};
    fpSpread sp;
    sp.SetMaxCols(StockLedger::kColCount);
    int status = 0;
    for (const auto& per : periods) {
        StockLedger::Options o;
        o.site = site;
        o.pcode = product;
        o.from = per.from;
        o.to = last;
        std::vector<double> ledger, query, sql, lines;
        StockLedger::Result r;
        Figures f;
        Lines l;
        QElapsedTimer t;
        for (int i = 0; i < bench.runs; ++i) {
            t.start();
            bool ok = true;
            const auto rows = StockLedger::Movements(o, &ok);
            query.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            r = StockLedger::Build(&sp, o);
            ledger.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            f = aggregate(c, product, site, per.from, last);
            sql.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            l = ledgerLines(c, product, site, per.from, last);
            lines.push_back(t.nsecsElapsed() / 1e6);
        }
        std::printf("%s %s..%s: %d grid rows, %lld model rows\n", per.name, per.from.toLatin1().constData(),
                    last.toLatin1().constData(), r.rows, l.rows);
        ReportTimes("  ledger (queries, walk, grid)", ledger);
        ReportTimes("  the movements alone, read and in order", query);
        ReportTimes("  hand-written SQL aggregate", sql);
        ReportTimes("  opening, one statement into a plain model", lines);
        std::printf("  ledger / aggregate %.2fx, ledger / plain model %.2fx\n", Ratio(ledger, sql), Ratio(ledger, lines));
        const bool eq = same(r.opening, f.opening) && same(r.in, f.in) && same(r.out, f.out) && same(r.closing, f.closing) &&
                        same(l.opening, f.opening) && same(l.in, f.in) && same(l.out, f.out) && same(l.closing, f.closing) &&
                        r.rows == l.rows;
        const bool ok = Agree(r.ok, eq, std::min<long long>(r.rows, l.rows));
        const char* v = Verdict(r.ok, eq, std::min<long long>(r.rows, l.rows));
        BenchRow("stock ledger of a product", per.name, r.rows, Median(ledger), Median(lines), v);
        std::printf("  figures %s: opening %.0f / %.0f, receipts %.0f / %.0f, issues %.0f / %.0f, closing %.0f / %.0f / %.0f, rows %d / %lld\n",
                    v, r.opening, f.opening, r.in, f.in, r.out, f.out, r.closing, f.closing,
                    l.closing, r.rows, l.rows);
        if (!ok)
            status = 1;
    }
    return status;
}
