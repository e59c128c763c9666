// The operating profit (per product, per customer, per person, and line by
// line over 15 months with its note of lines without a cost) and the
// trade-analysis statement (per month, week, product and customer) over the
// last year of a firm of a million lines (gen_firm), each drawn as its
// window draws it beside one hand-written SQL aggregate of the same figures
// fetched with the bare client library in the same run; the figures are
// compared.
//   bench_profit --socket PATH [--database NAME] [--runs 3] [--lines N]
//   (a firm given by name is left as it is: it rewrites the sale lines' rates on its copy
//   NAME_profit, made once)
//   (without --database a firm of that size is made first)
#include "BenchArgs.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "profit/ProfitReport.h"
#include "profit/TradeQuery.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QDate>
#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {
bool prepare(MYSQL* c, QString* err)
{
    return FirmDb::Steps(c,
                         {FirmDb::kClasses, FirmDb::kProductClasses, FirmDb::kPersons,
                          "UPDATE customer SET charge = ELT(1 + CRC32(code) % 3, '', '01', '02')",
                          "UPDATE sale SET countrate = 100, chargerate = IF(CRC32(code) % 7 = 0, 3, 0)", "COMMIT",
                          "ANALYZE TABLE sale, buy, product_m, customer"},
                         err);
}

double gridSum(fpSpread& sp, int col)
{
    double s = 0;
    for (int r = 1; r <= sp.MaxRows(); ++r) {
        const QString tag = sp.RowTag(r);
        if (tag == modSpread60::TagSubTotal || tag == modSpread60::TagGrandTotal)
            continue;
        s += VbVal(sp.GetText(col, r));
    }
    return s;
}

struct Case {
    const char* name;
    // Draws (or reads) and gives the rows and the sum of the compared figure.
    std::function<bool(int* rows, double* sum)> ours;
    QByteArray sql;
    int sqlCol;
};
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_profit --socket PATH [--database NAME] [--runs 3] [--lines N]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_profit");
    if (const int rc = bench.Open("[--database NAME] [--runs N] [--lines N]", QStringLiteral("kvb_profit"), FirmDb::ShapeArgs(), prepare,
                                  QStringLiteral("profit")))
        return rc;
    FirmBench::AsManager();
    if (!bench.SaleDays())
        return 1;
    const QString &from = bench.yearFrom, &last = bench.last;
    const QByteArray period = "s.dealdate BETWEEN '" + from.toLatin1() + "' AND '" + last.toLatin1() + "'";

    auto profit = [&](int sumType) {
        return [=](int* rows, double* sum) {
            ProfitReport::Choice ch;
            ch.filter.from = from;
            ch.filter.to = last;
            ch.filter.multiColumn = QStringLiteral("c.code");
            ch.sumType = sumType;
            ch.withVat = false;
            fpSpread sp;
            ProfitReport::Design(&sp);
            const SaleRpt::Run r = ProfitReport::Run(&sp, ch, QStringLiteral("bench"));
            *rows = r.rows;
            *sum = gridSum(sp, ProfitReport::Col::Profit);
            return r.ok;
        };
    };
    // The window's whole fill in detail over 15 months: the lines, their
    // subtotals and rates, and the note of the lines without a cost.
    const QString from15 = QDate::fromString(last, QStringLiteral("yyyy-MM-dd")).addMonths(-14).toString(QStringLiteral("yyyy-MM-01"));
    const QByteArray period15 = "s.dealdate BETWEEN '" + from15.toLatin1() + "' AND '" + last.toLatin1() + "'";
    auto detail = [&](int* rows, double* sum) {
        ProfitReport::Choice ch;
        ch.filter.from = from15;
        ch.filter.to = last;
        ch.filter.multiColumn = QStringLiteral("c.code");
        ch.sumType = ProfitReport::Detail;
        ch.withVat = false;
        fpSpread sp;
        ProfitReport::Design(&sp);
        sp.resize(1000, 600);
        sp.show();
        const SaleRpt::Run r = ProfitReport::Run(&sp, ch, QStringLiteral("bench"));
        QApplication::processEvents();  // the grid's own work once the fill is over
        const int lines = ProfitReport::LinesWithoutCost(ch);
        if (lines > 0)
            ProfitReport::NoCostNote(lines, ProfitReport::LinesToFill(from15, last), ProfitReport::LinesLeftByFill(ch));
        *rows = r.rows;
        *sum = gridSum(sp, ProfitReport::Col::Profit);
        return r.ok;
    };
    auto trade = [&](int grouping) {
        return [=](int* rows, double* sum) {
            TradeQuery::Choice ch;
            ch.from = from;
            ch.to = last;
            ch.grouping = grouping;
            const TradeQuery::Statement st = TradeQuery::Build(ch);
            const SqlResult res = modMySQL_Func::Query(st.sql, st.values);
            const auto groups = TradeQuery::Read(ch, res);
            *rows = int(groups.size());
            *sum = 0;
            for (const auto& g : groups)
                *sum += g.value;
            return !res.Failed();
        };
    };
    const QByteArray pbase = " FROM sale s JOIN product_m p ON p.code = s.pcode JOIN customer c ON c.code = s.ccode"
                             " WHERE s.pcode <> '000000' AND s.gatype <> 2 AND s.tcode = 1 AND " + period;
    const QByteArray profitSum = "SUM(s.total - s.tax) - SUM(s.cost)";
    const QByteArray tbase = " FROM sale s WHERE s.tcode = 1 AND s.gatype <> 2 AND " + period;
    const QByteArray pbase15 = " FROM sale s JOIN product_m p ON p.code = s.pcode JOIN customer c ON c.code = s.ccode"
                               " WHERE s.pcode <> '000000' AND s.gatype <> 2 AND s.tcode = 1 AND " + period15;
    const std::vector<Case> cases = {
        {"profit detail 15 mon", detail,
         "SELECT s.dealdate, c.compalias, s.pcode, s.pname, s.pnorm, p.unit, s.qnt, s.cost, s.total - s.tax,"
         " s.total - s.tax - s.cost, (s.total - s.tax) * (s.countrate - s.chargerate) / 100" + pbase15 +
             " ORDER BY s.dealdate, c.compalias, c.compname, s.ccode, s.code",
         9},
        {"profit per product", profit(ProfitReport::ByProduct),
         "SELECT s.pcode, s.pname, s.pnorm, p.unit, " + profitSum + pbase + " GROUP BY s.pcode, s.pname, s.pnorm, p.unit", 4},
        {"profit per customer", profit(ProfitReport::ByCustomer),
         "SELECT s.ccode, s.pcode, s.pname, s.pnorm, p.unit, " + profitSum + pbase + " GROUP BY s.ccode, s.pcode, s.pname, s.pnorm, p.unit", 5},
        {"profit per person", profit(ProfitReport::ByPerson),
         "SELECT c.charge, s.pcode, s.pname, s.pnorm, p.unit, " + profitSum + pbase + " GROUP BY c.charge, s.pcode, s.pname, s.pnorm, p.unit", 5},
        {"trade per month", trade(TradeQuery::Month), "SELECT LEFT(s.dealdate, 7), SUM(s.total)" + tbase + " GROUP BY 1", 1},
        {"trade per week", trade(TradeQuery::Week),
         "SELECT YEARWEEK(s.dealdate, 0), SUM(s.total)" + tbase + " GROUP BY 1", 1},
        {"trade per product", trade(TradeQuery::Product),
         "SELECT s.pcode, SUM(s.total) FROM sale s JOIN product_m p ON p.code = s.pcode WHERE s.tcode = 1 AND s.gatype <> 2 AND " +
             period + " GROUP BY s.pcode",
         1},
        {"trade per customer", trade(TradeQuery::Customer),
         "SELECT s.ccode, SUM(s.total) FROM sale s JOIN customer c ON c.code = s.ccode WHERE s.tcode = 1 AND s.gatype <> 2 AND " +
             period + " GROUP BY s.ccode",
         1},
    };

    std::printf("%-22s %8s %11s %11s %7s  %s\n", "report (1 year)", "rows", "ours ms", "SQL ms", "ratio", "figures");
    bool allAgree = true;
    for (const Case& k : cases) {
        std::vector<double> tOurs, tSql;
        double ours = 0, sql = 0;
        long long sqlRows = 0;
        int rows = 0;
        bool ok = true;
        TimeTurns(bench.runs, {{[&] { ok = k.ours(&rows, &ours) && ok; }, &tOurs},
                           {[&] { ok = FirmDb::SumRows(bench.c, k.sql, k.sqlCol, &sqlRows, &sql) && ok; }, &tSql}});
        std::printf("%-22s %8d", k.name, rows);
        allAgree = PrintMedians(k.name, "1 year", rows, tOurs, tSql, ok, Same(ours, sql), std::min<long long>(rows, sqlRows),
                                "%.0f / %.0f, %lld SQL rows", ours, sql, sqlRows) &&
                   allAgree;
    }
    return allAgree ? 0 : 1;
}
