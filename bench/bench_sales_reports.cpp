// The eight sales analyses on a firm of a million lines (gen_firm), each over
// its last year and over all five years, drawn by the report engines into a
// grid beside one hand-written SQL aggregate of the same figures fetched
// with the bare client library in the same run; the figures are compared.
//   bench_sales_reports --socket PATH [--database NAME] [--runs 3] [--lines N]
//   (without --database a firm of that size is made first)
#include "BenchArgs.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "salesrpt/SalesReports.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "core/util/VbVal.h"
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

// The classes, groups, persons and sets the analyses read, spread over the
// generated firm.
bool prepare(MYSQL* c, QString* err)
{
    const char* steps[] = {
        "INSERT IGNORE INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000'),"
        " ('0101', '체결류', 1, '01010000'), ('A1', '체결', 2, '01010100'), ('B1', '소모품', 2, '01010200')",
        "UPDATE product_m SET classcode = IF(CRC32(code) % 2 = 0, 'A1', 'B1')",
        "INSERT IGNORE INTO custgroup (code, name) VALUES (2, '서울'), (3, '부산')",
        "UPDATE customer SET gcode = 1 + CRC32(code) % 3, charge = ELT(1 + CRC32(code) % 3, '', '01', '02')",
        "INSERT IGNORE INTO local_user (code, loginid, name) VALUES ('01', 'KIM', '김철수'), ('02', 'LEE', '이영희')",
        // Every 500th product is a set of the two products after it.
        "UPDATE product_m SET bmanage = 2 WHERE code LIKE 'P%' AND code REGEXP '^P[0-9]+$' AND CAST(MID(code, 2) AS UNSIGNED) % 500 = 1",
        "INSERT IGNORE INTO prodset (pcode, seq, pscode, qnt) SELECT p.code, 1, q.code, 2 FROM product_m p JOIN product_m q"
        " ON q.code = CONCAT('P', LPAD(CAST(MID(p.code, 2) AS UNSIGNED) + 1, 5, '0')) WHERE p.bmanage = 2",
        "INSERT IGNORE INTO prodset (pcode, seq, pscode, qnt) SELECT p.code, 2, q.code, 3 FROM product_m p JOIN product_m q"
        " ON q.code = CONCAT('P', LPAD(CAST(MID(p.code, 2) AS UNSIGNED) + 2, 5, '0')) WHERE p.bmanage = 2",
        "COMMIT",
        "ANALYZE TABLE sale, buy, product_m, customer",
    };
    for (const char* s : steps) {
        if (!run(c, s)) {
            *err = QString::fromUtf8(mysql_error(c));
            return false;
        }
        // ANALYZE answers with rows.
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
    }
    return true;
}

// Runs a statement, reads every row and sums one column (by position).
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

// The sum of a grid column over its data rows (no subtotal or total rows).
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

struct Report {
    const char* name;
    std::function<SaleRpt::Run(fpSpread&, const SaleRpt::Filter&)> draw;
    int totalCol;
    // The aggregate: statement of the period (from, to) and the column it sums.
    std::function<QByteArray(const QByteArray& from, const QByteArray& to)> sql;
    int sqlCol;
};

// Money of a delivery against a provisional sale counts nothing in the lists.
const QByteArray kTot = "SUM(IF(s.gatype = 2, 0, s.total))";
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("3")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_sales_reports --socket PATH [--database NAME] [--runs N] [--lines N]\n");
        return 2;
    }
    MYSQL* c = FirmDb::OpenFirm("bench_sales_reports", socket, QStringLiteral("kvb_sales"), FirmDb::ShapeArgs(), prepare);
    if (!c)
        return 1;
    modMsgBox::SetHandler([](const modMsgBox::BoxRequest& r) {
        std::fprintf(stderr, "box: %s\n", r.prompt.toUtf8().constData());
        return modMsgBox::AnsOk;
    });
    modMain::CurSiteCode = 1;
    modMain::CurUserCode = QStringLiteral("00");
    QString first, last;
    if (!FirmDb::SaleDays(c, "bench_sales_reports", &first, &last))
        return 1;
    const QDate end = QDate::fromString(last, Qt::ISODate);
    const QString yearFrom = end.addYears(-1).addDays(1).toString(Qt::ISODate);

    using namespace SaleRpt;
    const QByteArray base = " FROM sale s JOIN customer c ON c.code = s.ccode JOIN product_m p ON p.code = s.pcode"
                            " JOIN pclass pc ON pc.code = p.classcode WHERE s.tcode = 1 AND s.dealdate BETWEEN ";
    auto period = [](const QByteArray& f, const QByteArray& t) { return "'" + f + "' AND '" + t + "'"; };
    const std::vector<Report> reports = {
        {"by date (per customer)", [](fpSpread& sp, const Filter& f) { const ListReport r = ByDate(f, 1, {}, {}); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         DateCol::Total, [&](const QByteArray& f, const QByteArray& t) {
             return "SELECT s.dealdate, s.ccode, s.gatype, " + kTot + base + period(f, t) + " GROUP BY s.dealdate, s.ccode, s.gatype"; }, 3},
        {"by product", [](fpSpread& sp, const Filter& f) { const ListReport r = ByProduct(f, {}, {}); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         ProdCol::Total, [&](const QByteArray& f, const QByteArray& t) {
             return "SELECT s.pcode, s.pname, s.pnorm, s.gatype, " + kTot + base + period(f, t) + " GROUP BY s.pcode, s.pname, s.pnorm, s.gatype"; }, 4},
        {"by person", [](fpSpread& sp, const Filter& f) { const ListReport r = ByPerson(f, 0, {}); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         ChrgCol::Total, [&](const QByteArray& f, const QByteArray& t) {
             return "SELECT c.charge, s.gatype, " + kTot + " FROM sale s JOIN customer c ON c.code = s.ccode JOIN product_m p ON p.code = s.pcode"
                    " WHERE s.tcode = 1 AND s.dealdate BETWEEN " + period(f, t) + " GROUP BY c.charge, s.gatype"; }, 2},
        {"by customer", [](fpSpread& sp, const Filter& f) { const ListReport r = ByCustomer(f, 0, false); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         CustCol::Total, [&](const QByteArray& f, const QByteArray& t) {
             return "SELECT s.ccode, s.gatype, " + kTot + base + period(f, t) + " GROUP BY s.ccode, s.gatype"; }, 2},
        {"by month (per customer)", [](fpSpread& sp, const Filter& f) { MonthChoice m; m.key = MonthKey::Customer; return FillMonths(&sp, f, m, "bench"); },
         MonthCol::Total, [&](const QByteArray& f, const QByteArray& t) {
             return "SELECT s.ccode, LEFT(s.dealdate, 7), SUM(s.total) FROM sale s JOIN customer c ON c.code = s.ccode"
                    " WHERE s.tcode = 1 AND s.gatype <> 2 AND s.dealdate BETWEEN " + period(f, t) + " GROUP BY s.ccode, LEFT(s.dealdate, 7)"; }, 2},
        {"by customer group", [](fpSpread& sp, const Filter& in) { Filter f = in; f.siteRule = Filter::SiteRule::LineLoginSite; const ListReport r = ByGroup(f, false); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         GroupCol::Total, [&](const QByteArray& f, const QByteArray& t) {
             return "SELECT c.gcode, s.gatype, " + kTot + base + period(f, t) + " AND s.ocode = 1 GROUP BY c.gcode, s.gatype"; }, 2},
        {"by product class", [](fpSpread& sp, const Filter& in) { Filter f = in; f.siteRule = Filter::SiteRule::LineLoginSite; const ListReport r = ByClass(f, true, true, {}); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         ClsCol::Total, [&](const QByteArray& f, const QByteArray& t) {
             return "SELECT p.classcode, s.gatype, " + kTot + " FROM sale s JOIN product_m p ON p.code = s.pcode JOIN pclass pc ON pc.code = p.classcode"
                    " WHERE s.tcode = 1 AND s.ocode = 1 AND s.dealdate BETWEEN " + period(f, t) + " GROUP BY p.classcode, s.gatype"; }, 2},
        {"sets by component", [](fpSpread& sp, const Filter& f) { const ListReport r = BySetComponent(f, true); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         SetCol::Amount, [&](const QByteArray& f, const QByteArray& t) {
             return "SELECT s.pcode, SUM(s.total) FROM sale s JOIN customer c ON c.code = s.ccode JOIN product_m p ON p.code = s.pcode"
                    " WHERE s.tcode = 1 AND p.bmanage <> 2 AND s.dealdate BETWEEN " + period(f, t) + " GROUP BY s.pcode"
                    " UNION ALL SELECT x.pscode, SUM(x.q * d.saleprice) FROM (SELECT t.pscode, SUM(s.qnt * t.qnt) AS q"
                    " FROM sale s JOIN customer c ON c.code = s.ccode JOIN prodset t ON t.pcode = s.pcode"
                    " WHERE s.tcode = 1 AND s.dealdate BETWEEN " + period(f, t) + " GROUP BY t.pscode) AS x"
                    " JOIN product_d d ON d.pcode = x.pscode AND d.ocode = 1 JOIN product_m p2 ON p2.code = x.pscode GROUP BY x.pscode"; }, 1},
    };

    std::printf("%-26s %-9s %8s %11s %11s %7s  %s\n", "report", "period", "rows", "report ms", "SQL ms", "ratio", "figures");
    bool allAgree = true;
    for (const Report& rep : reports) {
        for (int years : {1, 5}) {
            Filter f;
            f.table = QStringLiteral("sale");
            f.from = years == 1 ? yearFrom : first;
            f.to = last;
            f.loginSite = 1;
            std::vector<double> tRep, tSql;
            double repSum = 0, sqlSum = 0;
            long long sqlRows = 0;
            int rows = 0;
            bool ok = true;
            for (int i = 0; i < runs; ++i) {
                fpSpread sp;
                QElapsedTimer t;
                t.start();
                const Run r = rep.draw(sp, f);
                tRep.push_back(t.nsecsElapsed() / 1e6);
                ok = ok && r.ok;
                rows = r.rows;
                repSum = gridSum(sp, rep.totalCol);
                t.start();
                ok = sumRows(c, rep.sql(f.from.toLatin1(), f.to.toLatin1()), rep.sqlCol, &sqlRows, &sqlSum) && ok;
                tSql.push_back(t.nsecsElapsed() / 1e6);
            }
            const bool agree = ok && std::fabs(repSum - sqlSum) <= 1e-6 * std::max(1.0, std::fabs(sqlSum));
            allAgree = allAgree && agree;
            const double a = Median(tRep), b = Median(tSql);
            std::printf("%-26s %-9s %8d %11.1f %11.1f %6.2fx  %s (%.0f / %.0f, %lld SQL rows)\n", rep.name,
                        years == 1 ? "1 year" : "5 years", rows, a, b, a / std::max(b, 0.001), agree ? "agree" : "DIFFER", repSum,
                        sqlSum, sqlRows);
            std::fflush(stdout);
        }
    }
    mysql_close(c);
    return allAgree ? 0 : 1;
}
