// The funds summary and the daily sheet of a year on a firm of a million
// lines (gen_firm), drawn by their windows, beside hand-written SQL of the
// same figures fetched with the bare client library in the same run (for the
// daily sheet: its two per-customer lists, the year's sales and purchases
// summed from them, and its balances); the figures are compared.
//   bench_funds --socket PATH [--database NAME] [--runs 3] [--lines N]
//   (a firm given by name is left as it is: it rewrites the receipts' and payments' kinds on its copy
//   NAME_funds, made once)
//   (without --database a firm of that size is made first)
#include "BenchArgs.h"
#include "core/util/VbVal.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "funds/FrmRPT_dailysum.h"
#include "funds/FrmRPT_fund_sum.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDateAdv.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <cstdio>
#include <mysql.h>

namespace {
// Cash-book lines beside the money of the generated firm: one for every
// tenth receipt, cash, bank and card in turn, income and outlay in turn.
// Plain ASCII names: the client connection speaks the firm's legacy code page.
bool prepare(MYSQL* c, QString* err)
{
    return FirmDb::Steps(
        c,
        {"INSERT IGNORE INTO bankbook (code, ocode, bkname, number, name) VALUES (1, 1, 'KB', '111', 'main'), (2, 1, 'SH', '222', 'pay')",
         "INSERT IGNORE INTO crcard (code, name) VALUES (1, 'BC')",
         "UPDATE receive SET subcode = IF(type = 6, 1 + code % 2, IF(type = 5, 1, subcode))",
         "UPDATE payment SET subcode = IF(type = 6, 1 + code % 2, IF(type = 5, 1, subcode))",
         "INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, transfer)"
         " SELECT ocode, dealdate, 1 + code % 3, 1, ELT(1 + code % 4, 'supplies', 'rent', 'sundry', 'interest'), '', "
         " IF(code % 2 = 0, amount / 10, 0), IF(code % 2 = 1, amount / 10, 0), IF(code % 50 = 0, 1, 0) FROM receive WHERE code % 10 = 0",
         "COMMIT", "ANALYZE TABLE receive, payment, cashbook, sale, buy, customer, cust_base"},
        err);
}

// Every row of a statement; sums of the given columns (by position).
bool sums(MYSQL* c, const QByteArray& sql, std::vector<double>* out, long long* rows)
{
    if (!FirmDb::Query(c, sql))
        return false;
    MYSQL_RES* res = mysql_store_result(c);
    if (!res)
        return false;
    const unsigned n = mysql_num_fields(res);
    out->assign(n, 0.0);
    *rows = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        ++*rows;
        for (unsigned i = 0; i < n; ++i)
            if (row[i])
                (*out)[i] += std::atof(row[i]);
    }
    mysql_free_result(res);
    return true;
}

// A list of the daily sheet (names, part, kind, customer, amount, D/C):
// its rows read, the amounts of its line rows (part 0) summed.
bool lineSum(MYSQL* c, const QByteArray& sql, double* out, long long* rows)
{
    if (!FirmDb::Query(c, sql))
        return false;
    MYSQL_RES* res = mysql_store_result(c);
    if (!res)
        return false;
    *out = 0;
    *rows = 0;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        ++*rows;
        if (row[2] && row[2][0] == '0' && row[5])
            *out += std::atof(row[5]);
    }
    mysql_free_result(res);
    return true;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_funds --socket PATH [--database NAME] [--runs 3] [--lines N]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_funds");
    if (const int rc = bench.Open("[--database NAME] [--runs N] [--lines N]", QStringLiteral("kvb_funds"), FirmDb::ShapeArgs(), prepare,
                                  QStringLiteral("funds")))
        return rc;
    FirmBench::AsManager();
    if (!bench.ReportWork() || !bench.SaleDays())
        return 1;
    MYSQL* c = bench.c;
    const QString &from = bench.yearFrom, &last = bench.last;
    const QString next = QDate::fromString(last, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    const QByteArray f = from.toLatin1(), t = last.toLatin1(), n = next.toLatin1();
    bool allAgree = true;
    std::printf("%-16s %11s %11s %7s  %s\n", "report", "window ms", "SQL ms", "ratio", "figures");

    // ---- funds summary: the final balance and the money in and out of the year ----
    {
        FrmRPT_fund_sum w;
        w.Load();
        w.hmDate()->SetText1(from);
        w.hmDate()->SetText2(last);
        const QByteArray sql =
            "SELECT SUM(fin), SUM(inn), SUM(outt) FROM ("
            "SELECT type, -SUM(amount) AS fin, 0 AS inn, SUM(IF(dealdate >= '" + f + "', amount, 0)) AS outt FROM payment"
            " WHERE dealdate <= '" + t + "' AND ocode = 1 AND type <> 7 GROUP BY type, IF(type <= 4, '1', subcode)"
            " UNION ALL SELECT type, SUM(amount), SUM(IF(dealdate >= '" + f + "', amount, 0)), 0 FROM receive"
            " WHERE dealdate <= '" + t + "' AND ocode = 1 AND type <> 7 GROUP BY type, IF(type <= 4, '1', subcode)"
            " UNION ALL SELECT IF(ctype = 2, 6, IF(ctype = 3, 5, 1)), SUM(income - outlay), SUM(IF(sdate >= '" + f + "' AND carried = 0, income, 0)), SUM(IF(sdate >= '" + f + "' AND carried = 0, outlay, 0))"
            " FROM cashbook WHERE sdate <= '" + t + "' AND ocode = 1 AND recvcode = 0 GROUP BY ctype, subcode"
            " UNION ALL SELECT type, SUM(amount), 0, 0 FROM fundcarry WHERE sdate <= '" + t + "' AND ocode = 1 GROUP BY type, subcode) AS x"
            " WHERE type <> 2";
        std::vector<double> tw, ts, s;
        long long rows = 0;
        bool ok = true;
        TimeTurns(bench.runs, {{[&] { w.Refresh_Sheet(); }, &tw}, {[&] { ok = sums(c, sql, &s, &rows) && ok; }, &ts}});
        fpSpread* sp = w.spList();
        const int gridRows = sp->MaxRows();
        const double fin = VbVal(sp->GetText(FrmRPT_fund_sum::cFinal, gridRows)), in = VbVal(sp->GetText(FrmRPT_fund_sum::cIn, gridRows)),
                     out = VbVal(sp->GetText(FrmRPT_fund_sum::cOut, gridRows));
        // Money in and out of the year over every kind, notes included.
        std::vector<double> io;
        ok = sums(c, "SELECT (SELECT IFNULL(SUM(amount), 0) FROM receive WHERE dealdate BETWEEN '" + f + "' AND '" + t +
                         "' AND ocode = 1 AND type <> 7) + (SELECT IFNULL(SUM(income), 0) FROM cashbook WHERE sdate BETWEEN '" + f + "' AND '" + t +
                         "' AND ocode = 1 AND recvcode = 0 AND carried = 0), (SELECT IFNULL(SUM(amount), 0) FROM payment WHERE dealdate BETWEEN '" + f + "' AND '" + t +
                         "' AND ocode = 1 AND type <> 7) + (SELECT IFNULL(SUM(outlay), 0) FROM cashbook WHERE sdate BETWEEN '" + f + "' AND '" + t +
                         "' AND ocode = 1 AND recvcode = 0 AND carried = 0)",
                  &io, &rows) && ok;
        const bool eq = s.size() == 3 && Same(fin, s[0]) && io.size() == 2 && Same(in, io[0]) && Same(out, io[1]);
        // A year without money in or out compares nothing.
        const long long shown = in != 0 && out != 0 ? gridRows : 0;
        std::printf("%-16s", "funds summary");
        allAgree = PrintMedians("funds summary", "1 year", shown, tw, ts, ok, eq, shown,
                                "final %.0f / %.0f, in %.0f / %.0f, out %.0f / %.0f", fin, s.empty() ? 0.0 : s[0], in,
                                                     io.empty() ? 0.0 : io[0], out, io.size() < 2 ? 0.0 : io[1]) &&
                   allAgree;
        w.Unload();
    }

    // ---- daily sheet: the year's sales and purchases, 총 미수, 총 미불, 총 현금 ----
    {
        FrmRPT_dailysum w;
        w.Load();
        w.hcDate(0)->SetText(from);
        w.hcDate(1)->SetText(last);
        // Site 1 is chosen: its customers and the shared ones.
        // The balances by the month bases: the latest base not after the day's
        // month, then the lines from the first day of that month.
        QByteArray base = FirmDb::Scalar(c, "SELECT IFNULL(MAX(yyyymm), '000000') FROM cust_base WHERE yyyymm <= '" + n.left(4) + n.mid(5, 2) + "'")
                              .toLatin1();
        if (base.isEmpty())
            base = "000000";
        const QByteArray since = base == "000000" ? QByteArray("0000-00-00") : base.left(4) + "-" + base.mid(4, 2) + "-01";
        auto lines = [&](const char* vt, const char* mt, const char* col) {
            return QByteArray("(SELECT IFNULL(SUM(b.") + col + "), 0) FROM cust_base b JOIN customer k ON k.code = b.ccode AND (k.ocode = 1 OR k.custshare = 1)"
                   " WHERE b.yyyymm = '" + base + "') + (SELECT IFNULL(SUM(s.total), 0) FROM " + vt +
                   " s JOIN customer k ON k.code = s.ccode AND (k.ocode = 1 OR k.custshare = 1) WHERE s.dealdate >= '" + since + "' AND s.dealdate < '" + n +
                   "' AND s.gatype <> 2) - (SELECT IFNULL(SUM(s.amount + s.dc + s.usepoint), 0) FROM " + mt +
                   " s JOIN customer k ON k.code = s.ccode AND (k.ocode = 1 OR k.custshare = 1) WHERE s.dealdate >= '" + since + "' AND s.dealdate < '" + n + "')";
        };
        // The year's sales and purchases are the sums of the lists' line
        // rows: no statement scans the year again for them.
        const QByteArray sql =
            "SELECT " + lines("sale", "receive", "baln_sale") + ", " + lines("buy", "payment", "baln_buy") + ","
            " (SELECT IFNULL(SUM(amount), 0) FROM receive WHERE dealdate < '" + n + "' AND type = 1 AND ocode = 1)"
            " - (SELECT IFNULL(SUM(amount), 0) FROM payment WHERE dealdate < '" + n + "' AND type = 1 AND ocode = 1)"
            " + (SELECT IFNULL(SUM(income - outlay), 0) FROM cashbook WHERE (sdate < '" + n + "' OR carried = 1 AND sdate = '" + n + "') AND ctype = 1 AND ocode = 1 AND recvcode = 0)"
            " + (SELECT IFNULL(SUM(amount), 0) FROM fundcarry WHERE sdate <= '" + n + "' AND type = 1 AND ocode = 1)";
        // The sheet's two lists: per customer the year's lines and what was
        // settled by kind, with the customer's names.
        auto list = [&](const char* vt, const char* mt) {
            return QByteArray("SELECT k.compalias, k.compname, g.* FROM (SELECT 0 AS part, ocode AS x, ccode, SUM(total) AS amt, SUM(dc) AS dc FROM ") + vt +
                   " WHERE dealdate BETWEEN '" + f + "' AND '" + t + "' AND gatype <> 2 GROUP BY ccode, ocode"
                   " UNION ALL SELECT 1, type, ccode, SUM(amount), SUM(dc) FROM " + mt + " WHERE dealdate BETWEEN '" + f + "' AND '" + t +
                   "' GROUP BY ccode, type) AS g JOIN customer k ON k.code = g.ccode AND (k.ocode = 1 OR k.custshare = 1)"
                   " ORDER BY k.compalias, k.compname, g.ccode";
        };
        const QByteArray saleList = list("sale", "receive"), buyList = list("buy", "payment");
        // Site 1 by its code: on a firm another benchmark gave more sites the
        // list holds them too.
        for (int i = 1; i < w.hcmbBPlace()->ListCount(); ++i) {
            w.hcmbBPlace()->SetListIndex(i);
            if (w.hcmbBPlace()->Text2() == QLatin1String("1"))
                break;
        }
        std::vector<double> tw, ts, s;
        double listSale = 0, listBuy = 0;
        long long rows = 0;
        bool ok = true;
        TimeTurns(bench.runs, {{[&] { w.Refresh_Sheet(); }, &tw},
                               {[&] {
                                    ok = lineSum(c, saleList, &listSale, &rows) && lineSum(c, buyList, &listBuy, &rows) &&
                                         sums(c, sql, &s, &rows) && ok;
                                }, &ts}});
        const double sale = VbVal(w.spList(1)->GetText(FrmRPT_dailysum::cTotal, w.spList(1)->MaxRows())),
                     buy = VbVal(w.spList(0)->GetText(FrmRPT_dailysum::cTotal, w.spList(0)->MaxRows()));
        const auto& fig = w.Sheet().fig;
        s.insert(s.begin(), {listSale, listBuy});
        const bool eq = s.size() == 5 && Same(sale, s[0]) && Same(buy, s[1]) && Same(fig[5], s[2]) && Same(fig[2], s[3]) &&
                        Same(fig[8], s[4]);
        // A year without sales or purchases compares nothing.
        const long long shown = sale != 0 && buy != 0 ? w.spList(0)->MaxRows() + w.spList(1)->MaxRows() : 0;
        std::printf("%-16s", "daily sheet");
        allAgree = PrintMedians("daily sheet", "1 year", shown, tw, ts, ok && w.Sheet().ok, eq, shown,
                                "sales %.0f / %.0f, 총 미수 %.0f / %.0f, 총 미불 %.0f / %.0f, 총 현금 %.0f / %.0f", sale,
                                                     s.empty() ? 0.0 : s[0], fig[5], s.size() < 3 ? 0.0 : s[2], fig[2],
                                                     s.size() < 4 ? 0.0 : s[3], fig[8], s.size() < 5 ? 0.0 : s[4]) &&
                   allAgree;
        w.Unload();
    }
    return allAgree ? 0 : 1;
}
