// The operating profit (per product, per customer, per line) and the
// trade-analysis statement (per month, week, product and customer) over the
// last year of a firm of a million lines (gen_firm), each drawn as its
// window draws it beside one hand-written SQL aggregate of the same figures
// fetched with the bare client library in the same run; the figures are
// compared.
//   bench_profit --socket PATH [--database NAME] [--runs 3] [--lines N]
//   (without --database a firm of that size is made first)
#include "BenchArgs.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "firm/FirmDb.h"
#include "profit/ProfitReport.h"
#include "profit/TradeQuery.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <cmath>
#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {
bool run(MYSQL* c, const QByteArray& sql)
{
    if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0)
        return true;
    std::fprintf(stderr, "%s\n", mysql_error(c));
    return false;
}

bool prepare(MYSQL* c, QString* err)
{
    const char* steps[] = {
        "INSERT IGNORE INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000'),"
        " ('0101', '체결류', 1, '01010000'), ('A1', '체결', 2, '01010100'), ('B1', '소모품', 2, '01010200')",
        "UPDATE product_m SET classcode = IF(CRC32(code) % 2 = 0, 'A1', 'B1')",
        "INSERT IGNORE INTO local_user (code, loginid, name) VALUES ('01', 'KIM', '김철수'), ('02', 'LEE', '이영희')",
        "UPDATE customer SET charge = ELT(1 + CRC32(code) % 3, '', '01', '02')",
        "UPDATE sale SET countrate = 100, chargerate = IF(CRC32(code) % 7 = 0, 3, 0)",
        "COMMIT",
        "ANALYZE TABLE sale, buy, product_m, customer",
    };
    for (const char* s : steps) {
        if (!run(c, s)) {
            *err = QString::fromUtf8(mysql_error(c));
            return false;
        }
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
    }
    return true;
}

bool sumRows(MYSQL* c, const QByteArray& sql, int col, long long* rows, double* sum)
{
    *rows = 0;
    *sum = 0;
    if (!run(c, sql))
        return false;
    MYSQL_RES* res = mysql_store_result(c);
    if (!res)
        return false;
    while (MYSQL_ROW row = mysql_fetch_row(res)) {
        ++*rows;
        if (row[col])
            *sum += std::atof(row[col]);
    }
    mysql_free_result(res);
    return true;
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("3")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_profit --socket PATH [--database NAME] [--runs N] [--lines N]\n");
        return 2;
    }
    MYSQL* c = FirmDb::OpenFirm("bench_profit", socket, QStringLiteral("kvb_profit"), FirmDb::ShapeArgs(), prepare);
    if (!c)
        return 1;
    modMsgBox::SetHandler([](const modMsgBox::BoxRequest& r) {
        std::fprintf(stderr, "box: %s\n", r.prompt.toUtf8().constData());
        return modMsgBox::AnsOk;
    });
    modMain::CurSiteCode = 1;
    modMain::CurUserCode = QStringLiteral("00");
    QString first, last;
    if (!FirmDb::SaleDays(c, "bench_profit", &first, &last))
        return 1;
    const QString from = QDate::fromString(last, Qt::ISODate).addYears(-1).addDays(1).toString(Qt::ISODate);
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
    const std::vector<Case> cases = {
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
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            ok = k.ours(&rows, &ours) && ok;
            tOurs.push_back(t.nsecsElapsed() / 1e6);
            t.start();
            ok = sumRows(c, k.sql, k.sqlCol, &sqlRows, &sql) && ok;
            tSql.push_back(t.nsecsElapsed() / 1e6);
        }
        const bool eq = std::fabs(ours - sql) <= 1e-6 * std::max(1.0, std::fabs(sql));
        const bool agree = Agree(ok, eq, std::min<long long>(rows, sqlRows));
        allAgree = allAgree && agree;
        const double a = Median(tOurs), b = Median(tSql);
        const char* v = Verdict(ok, eq, std::min<long long>(rows, sqlRows));
        std::printf("%-22s %8d %11.1f %11.1f %6.2fx  %s (%.0f / %.0f, %lld SQL rows)\n", k.name, rows, a, b, a / std::max(b, 0.001),
                    v, ours, sql, sqlRows);
        BenchRow(k.name, "1 year", rows, a, b, v);
        std::fflush(stdout);
    }
    mysql_close(c);
    return allAgree ? 0 : 1;
}
