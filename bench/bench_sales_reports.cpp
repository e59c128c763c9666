// The eight sales analyses on a firm of a million lines (gen_firm), each over
// its last year and over all five years, drawn by the report engines into a
// grid beside the baseline a Qt engineer would write for the same list: the
// best hand-written statement of the same figures, fetched with the bare
// client library into a plain table model over vectors that holds the same
// rows (subtotal and total rows too) and columns. Both sides run in turn in
// one process, their medians are compared, and so are their figures: the
// data rows, all rows, and the sum of the compared column.
//   bench_sales_reports --socket PATH [--database NAME] [--runs 3] [--lines N] [--only NAME]
//   (without --database a firm of that size is made first; the classes,
//   groups, persons and sets the analyses read are put on it once, on a firm
//   given by name on its copy NAME_sales, made once)
#include "BenchArgs.h"
#include "core/util/Cp949.h"
#include "core/util/VbVal.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/PlainModel.h"
#include "salesrpt/SalesReports.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTableView>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {
// The classes, groups, persons and sets the analyses read, spread over the
// generated firm.
bool prepare(MYSQL* c, QString* err)
{
    return FirmDb::Steps(
        c,
        {FirmDb::kClasses, FirmDb::kProductClasses, "INSERT IGNORE INTO custgroup (code, name) VALUES (2, '서울'), (3, '부산')",
         "UPDATE customer SET gcode = 1 + CRC32(code) % 3, charge = ELT(1 + CRC32(code) % 3, '', '01', '02')", FirmDb::kPersons,
         // Every 500th product is a set of the two products after it.
         "UPDATE product_m SET bmanage = 2 WHERE code LIKE 'P%' AND code REGEXP '^P[0-9]+$' AND CAST(MID(code, 2) AS UNSIGNED) % 500 = 1",
         "INSERT IGNORE INTO prodset (pcode, seq, pscode, qnt) SELECT p.code, 1, q.code, 2 FROM product_m p JOIN product_m q"
         " ON q.code = CONCAT('P', LPAD(CAST(MID(p.code, 2) AS UNSIGNED) + 1, 5, '0')) WHERE p.bmanage = 2",
         "INSERT IGNORE INTO prodset (pcode, seq, pscode, qnt) SELECT p.code, 2, q.code, 3 FROM product_m p JOIN product_m q"
         " ON q.code = CONCAT('P', LPAD(CAST(MID(p.code, 2) AS UNSIGNED) + 2, 5, '0')) WHERE p.bmanage = 2",
         "COMMIT", "ANALYZE TABLE sale, buy, product_m, customer"},
        err);
}

// ---------------------------------------------------------------- the baseline

using namespace PlainFill;

// A summing list's layout: a code and a name, the line's kind, then the
// five sums, a delivery's money wrapped; the total row, no subtotals.
struct SumCols {
    int count, code, name, qty, amount, tax, dc, total;
};
Layout summing(const SumCols& c, int codeField, int nameField, int totalLabel)
{
    Layout l;
    l.cols = c.count;
    l.texts = {{codeField, c.code}, {nameField, c.name}};
    l.nums = {{3, c.qty}, {4, c.amount}, {5, c.tax}, {6, c.dc}, {7, c.total}};
    l.gaField = 2;
    l.wrapped = {{}, {}, {c.qty, c.amount, c.tax, c.total}};
    l.sums = {c.qty, c.amount, c.tax, c.dc, c.total};
    l.totalLabel = totalLabel;
    return l;
}

// What the comparison reads of either side.
struct Figures {
    long long dataRows = 0, allRows = 0;
    double sum = 0;
};

Figures gridFigures(fpSpread& sp, int col)
{
    Figures f;
    f.allRows = sp.MaxRows();
    for (int r = 1; r <= sp.MaxRows(); ++r) {
        const QString tag = sp.RowTag(r);
        if (tag == modSpread60::TagSubTotal || tag == modSpread60::TagGrandTotal)
            continue;
        ++f.dataRows;
        f.sum += VbVal(sp.GetText(col, r));
    }
    return f;
}

Figures modelFigures(const Plain& m, int col)
{
    Figures f;
    f.allRows = m.Rows();
    for (int r = 0; r < m.Rows(); ++r) {
        if (m.RowKind(r) != Plain::Data)
            continue;
        ++f.dataRows;
        const double v = m.Num(r, col);
        if (!std::isnan(v) && !m.Wrapped(r, col))
            f.sum += v;
    }
    return f;
}

struct Report {
    const char* name;
    std::function<SaleRpt::Run(fpSpread&, const SaleRpt::Filter&)> draw;
    int col;  // the column compared
    std::function<std::unique_ptr<Plain>(MYSQL*, const QByteArray& from, const QByteArray& to)> base;
};

QByteArray period(const QByteArray& f, const QByteArray& t) { return " AND s.dealdate BETWEEN '" + f + "' AND '" + t + "'"; }

// The five sums the lists show, in the order of their fields.
const QByteArray kSums = ", SUM(s.qnt), SUM(s.amount), SUM(s.tax), SUM(s.dc), SUM(s.total)";
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_sales_reports --socket PATH [--database NAME] [--runs 3] [--lines N] [--only NAME]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    FirmBench bench("bench_sales_reports");
    const QString only = BenchArg("--only");
    if (const int rc = bench.Open("[--database NAME] [--runs N] [--lines N] [--only NAME]", QStringLiteral("kvb_sales"),
                              FirmDb::ShapeArgs(), prepare, QStringLiteral("sales")))
        return rc;
    FirmBench::AsManager();
    if (!bench.SaleDays())
        return 1;
    MYSQL* c = bench.c;
    const QString &first = bench.first, &last = bench.last, &yearFrom = bench.yearFrom;

    using namespace SaleRpt;
    // Every baseline statement below reads the lines of the period from
    // their covering index first, the index the lists have, and meets each
    // line's product, customer and class by primary key in that order: left
    // to itself the optimiser starts from the few classes or groups and
    // reads every line of every product row by row, five to eight times as
    // slow as the lists themselves.
    const QByteArray lines = " FROM sale s STRAIGHT_JOIN product_m p ON p.code = s.pcode STRAIGHT_JOIN customer c ON c.code = s.ccode"
                             " STRAIGHT_JOIN pclass pc ON pc.code = p.classcode WHERE s.tcode = 1";
    const std::vector<Report> reports = {
        {"by date (per customer)",
         [](fpSpread& sp, const Filter& f) { const ListReport r = ByDate(f, 1, {}, {}); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         DateCol::Total,
         // The group's first line (the least code) names its product: its
         // name and size come with the code in one MIN, not by a look-up per
         // group; a customer's names follow from its code.
         [&](MYSQL* m, const QByteArray& f, const QByteArray& t) {
             using namespace DateCol;
             Layout l;
             l.cols = Count;
             l.texts = {{0, Date}, {1, CCode}, {2, CName}};
             l.nums = {{6, Qty}, {7, Amount}, {8, Tax}, {9, Dc}, {10, Total}};
             l.gaField = 3;
             l.wrapped = {{}, {Qty}, {Amount, Tax, Total}};
             l.keyFields = {0};
             l.subLabel = CName;
             l.sums = {Qty, Amount, Tax, Dc, Total};
             l.totalLabel = PName;
             l.extra = [](Plain& p, MYSQL_ROW row, const unsigned long* len) {
                 const QStringList firstLine = text(row, len, 4).split(QChar(1));
                 QString n = firstLine.value(2).isEmpty() ? firstLine.value(1) : firstLine.value(1) + QLatin1Char('(') + firstLine.value(2) + QLatin1Char(')');
                 const int cnt = std::atoi(row[5]);
                 if (cnt > 1)
                     n += QStringLiteral(" 외 ") + QString::number(cnt - 1) + QStringLiteral("건");
                 p.SetText(PName, n);
             };
             return fetch(m, "SELECT s.dealdate, s.ccode, MAX(c.compalias) AS compalias, s.gatype,"
                             " MIN(CONCAT(s.code, CHAR(1), s.pname, CHAR(1), s.pnorm)), COUNT(*)" + kSums + lines + period(f, t) +
                             " GROUP BY s.dealdate, s.ccode, s.gatype ORDER BY s.dealdate, compalias, MAX(c.compname), s.ccode, s.gatype", l);
         }},
        {"by product",
         [](fpSpread& sp, const Filter& f) { const ListReport r = ByProduct(f, {}, {}); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         ProdCol::Total,
         // The product's own columns follow from its code: the groups are
         // keyed by the line's code, names and kind alone, and the product's
         // columns (its picture's path with them) join to the groups after,
         // so that the server's grouping carries none of them.
         [&](MYSQL* m, const QByteArray& f, const QByteArray& t) {
             using namespace ProdCol;
             Layout l;
             l.cols = Count;
             l.texts = {{0, PCode}, {1, Code2}, {2, BCode}, {3, PName}, {4, PNorm}, {5, Unit}};
             l.nums = {{7, Qty}, {8, Amount}, {9, Tax}, {10, Dc}, {11, Total}};
             l.gaField = 6;
             l.wrapped = {{}, {}, {Qty, Amount, Tax, Total}};
             l.sums = {Qty, Amount, Tax, Dc, Total};
             l.totalLabel = PName;
             return fetch(m, "SELECT g.pcode, pm.code2, pm.bcode, g.pname, g.pnorm, pm.unit, g.gatype, g.q, g.a, g.t, g.d, g.tt,"
                             " pm.packqnt, pm.pic1 FROM (SELECT s.pcode, s.pname, s.pnorm, s.gatype, SUM(s.qnt) AS q, SUM(s.amount) AS a,"
                             " SUM(s.tax) AS t, SUM(s.dc) AS d, SUM(s.total) AS tt" + lines + period(f, t) +
                             " GROUP BY s.pcode, s.pname, s.pnorm, s.gatype) AS g STRAIGHT_JOIN product_m pm ON pm.code = g.pcode"
                             " ORDER BY g.pname, g.pnorm, g.pcode, g.gatype", l);
         }},
        {"by person",
         [](fpSpread& sp, const Filter& f) { const ListReport r = ByPerson(f, 0, {}); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         ChrgCol::Total,
         // Lines whose person is no user stay, so the users join last and
         // outer; the lines lead as in the others.
         [&](MYSQL* m, const QByteArray& f, const QByteArray& t) {
             using namespace ChrgCol;
             Layout l = summing({Count, Code, Name, Qty, Amount, Tax, Dc, Total}, 1, 0, Name);
             return fetch(m, "SELECT u.name, c.charge, s.gatype" + kSums +
                             " FROM sale s STRAIGHT_JOIN product_m p ON p.code = s.pcode STRAIGHT_JOIN customer c ON c.code = s.ccode"
                             " LEFT JOIN local_user u ON u.code = c.charge WHERE s.tcode = 1" + period(f, t) +
                             " GROUP BY u.name, c.charge, s.gatype ORDER BY u.name, c.charge, s.gatype", l);
         }},
        {"by customer",
         [](fpSpread& sp, const Filter& f) { const ListReport r = ByCustomer(f, 0, false); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         CustCol::Total,
         [&](MYSQL* m, const QByteArray& f, const QByteArray& t) {
             using namespace CustCol;
             Layout l = summing({Count, Code, Name, Qty, Amount, Tax, Dc, Total}, 0, 1, Name);
             return fetch(m, "SELECT s.ccode, MAX(c.compalias) AS compalias, s.gatype" + kSums + lines + period(f, t) +
                             " GROUP BY s.ccode, s.gatype ORDER BY compalias, MAX(c.compname), s.ccode, s.gatype", l);
         }},
        {"by month (per customer)",
         [](fpSpread& sp, const Filter& f) { MonthChoice m; m.key = MonthKey::Customer; return FillMonths(&sp, f, m, "bench"); },
         MonthCol::Total,
         // One row per customer and month from the server, grouped without
         // the names (the customer's joins to its months after), turned into
         // one row per customer with a column per month as they come.
         [&](MYSQL* m, const QByteArray& f, const QByteArray& t) -> std::unique_ptr<Plain> {
             using namespace MonthCol;
             const QStringList months = MonthPivot::Months(QString::fromLatin1(f), QString::fromLatin1(t));
             const QByteArray sql = "SELECT g.ccode, cm.compalias AS name, g.month, g.v FROM (SELECT s.ccode, LEFT(s.dealdate, 7) AS month,"
                                    " SUM(s.total) AS v FROM sale s STRAIGHT_JOIN customer c ON c.code = s.ccode WHERE s.gatype <> 2 AND s.tcode = 1" +
                                    period(f, t) + " GROUP BY s.ccode, month) AS g STRAIGHT_JOIN customer cm ON cm.code = g.ccode"
                                    " ORDER BY name, g.ccode, g.month";
             if (!FirmDb::Query(m, sql))
                 return nullptr;
             MYSQL_RES* res = mysql_store_result(m);
             if (!res)
                 return nullptr;
             const int cols = First - 1 + int(months.size());
             auto p = std::make_unique<Plain>(cols);
             const int y0 = months.first().left(4).toInt(), m0 = months.first().mid(5, 2).toInt();
             std::vector<double> tot(size_t(cols) + 1, 0.0);
             QByteArray prev;
             double rowSum = 0;
             auto closeRow = [&] {
                 if (p->Rows() > 0) {
                     p->SetNum(Total, rowSum);
                     tot[Total] += rowSum;
                 }
                 rowSum = 0;
             };
             while (MYSQL_ROW row = mysql_fetch_row(res)) {
                 const unsigned long* len = mysql_fetch_lengths(res);
                 const QByteArray code(row[0], qsizetype(len[0]));
                 if (p->Rows() == 0 || code != prev) {
                     closeRow();
                     p->AddRow(Plain::Data);
                     p->SetText(Code, text(row, len, 0));
                     p->SetText(Name, text(row, len, 1));
                     prev = code;
                 }
                 const int k = (std::atoi(row[2]) - y0) * 12 + std::atoi(row[2] + 5) - m0;
                 if (k < 0 || k >= int(months.size()))
                     continue;
                 const double v = std::strtod(row[3], nullptr);
                 p->SetNum(First + k, v);
                 tot[size_t(First + k)] += v;
                 rowSum += v;
             }
             mysql_free_result(res);
             closeRow();
             if (p->Rows() > 0) {
                 p->AddRow(Plain::Total);
                 p->SetText(Name, QStringLiteral("[합 계]"));
                 for (int col = Total; col <= cols; ++col)
                     p->SetNum(col, tot[size_t(col)]);
             }
             return p;
         }},
        {"by customer group",
         [](fpSpread& sp, const Filter& in) { Filter f = in; f.siteRule = Filter::SiteRule::LineLoginSite; const ListReport r = ByGroup(f, false); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         GroupCol::Total,
         // The group of a line is its customer's: the lines lead, each meets
         // its customer and group by key (the product and class joins keep
         // out lines without either, as the list does).
         [&](MYSQL* m, const QByteArray& f, const QByteArray& t) {
             using namespace GroupCol;
             Layout l = summing({Count, Code, Name, Qty, Amount, Tax, Dc, Total}, 0, 1, Code);
             return fetch(m, "SELECT g.code, g.name, s.gatype" + kSums +
                             " FROM sale s STRAIGHT_JOIN customer c ON c.code = s.ccode STRAIGHT_JOIN custgroup g ON g.code = c.gcode"
                             " STRAIGHT_JOIN product_m p ON p.code = s.pcode STRAIGHT_JOIN pclass pc ON pc.code = p.classcode"
                             " WHERE s.tcode = 1 AND s.ocode = 1" + period(f, t) +
                             " GROUP BY g.code, g.name, s.gatype ORDER BY g.name, g.code, s.gatype", l);
         }},
        {"by product class",
         [](fpSpread& sp, const Filter& in) { Filter f = in; f.siteRule = Filter::SiteRule::LineLoginSite; const ListReport r = ByClass(f, true, true, {}); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         ClsCol::Total,
         // The class of a line is its product's: the lines lead, each meets
         // its product and class by key.
         [&](MYSQL* m, const QByteArray& f, const QByteArray& t) {
             using namespace ClsCol;
             Layout l = summing({Count, Code, Name, Qty, Amount, Tax, Dc, Total}, 0, 1, Code);
             l.extra = [](Plain& p, MYSQL_ROW, const unsigned long*) { p.SetText(PName, QStringLiteral("전체")); };
             return fetch(m, "SELECT pc.code, pc.name, s.gatype" + kSums +
                             " FROM sale s STRAIGHT_JOIN product_m p ON p.code = s.pcode STRAIGHT_JOIN pclass pc ON pc.code = p.classcode"
                             " WHERE s.tcode = 1 AND s.ocode = 1" + period(f, t) +
                             " GROUP BY pc.code, pc.name, s.gatype, pc.fullpath ORDER BY pc.fullpath, s.gatype", l);
         }},
        {"sets by component",
         [](fpSpread& sp, const Filter& f) { const ListReport r = BySetComponent(f, true); Design(&sp, r.columns, false); return Query(&sp, r, f, "bench"); },
         SetCol::Amount,
         // Single products as sold, and the components of the sets sold at
         // their own site price: the two halves sent as two statements (the
         // second reads the lines of the few set products by the product's
         // index), each column selected once (a single product's row has no
         // set), their rows put in code order by the client.
         [&](MYSQL* m, const QByteArray& f, const QByteArray& t) {
             using namespace SetCol;
             Layout l;
             l.cols = Count;
             l.texts = {{0, Code}, {1, Name}, {2, Norm}};
             l.nums = {{6, Qty}, {7, Amount}};
             l.keyFields = {0};
             l.subLabel = Code;
             l.subCopy = {Name, Norm};
             l.sums = {Qty, Amount};
             l.extra = [](Plain& p, MYSQL_ROW row, const unsigned long* len) {
                 if (row[8][0] == '1') {
                     const QString n = text(row, len, 3), s = text(row, len, 4);
                     p.SetText(SetName, s.isEmpty() ? n : n + QLatin1Char('(') + s + QLatin1Char(')'));
                     p.SetNum(PerSet, std::strtod(row[5], nullptr));
                 } else {
                     p.SetText(SetName, QStringLiteral("단품"));
                 }
             };
             const QByteArray d = period(f, t);
             return fetchSorted(m,
                                {"SELECT s.pcode, s.pname, s.pnorm, NULL, NULL, 1, SUM(s.qnt), SUM(s.total), 0, s.pcode"
                                 " FROM sale s STRAIGHT_JOIN product_m p ON p.code = s.pcode STRAIGHT_JOIN customer c ON c.code = s.ccode"
                                 " WHERE s.tcode = 1" + d + " AND p.bmanage <> 2 GROUP BY s.pcode, s.pname, s.pnorm",
                                 "SELECT t.pscode, p2.name, p2.norm, s.pname, s.pnorm, t.qnt, SUM(s.qnt * t.qnt),"
                                 " SUM(s.qnt * t.qnt * p2d.saleprice), 1, s.pcode"
                                 " FROM prodset t STRAIGHT_JOIN product_m p ON p.code = t.pcode STRAIGHT_JOIN sale s ON s.pcode = t.pcode"
                                 " STRAIGHT_JOIN customer c ON c.code = s.ccode STRAIGHT_JOIN product_m p2 ON p2.code = t.pscode"
                                 " STRAIGHT_JOIN product_d p2d ON p2d.pcode = p2.code AND p2d.ocode = 1"
                                 " WHERE s.tcode = 1" + d + " AND p.bmanage = 2 GROUP BY t.pscode, p2.name, p2.norm, s.pcode, s.pname, s.pnorm, t.qnt"},
                                {0, 1, 2, 9, 3, 4}, l);
         }},
    };

    std::printf("%-26s %-9s %8s %11s %11s %7s  %s\n", "report", "period", "rows", "report ms", "plain ms", "ratio", "figures");
    bool allAgree = true;
    fpSpread sp;
    QTableView view;
    for (const Report& rep : reports) {
        if (!only.isEmpty() && !QString::fromLatin1(rep.name).startsWith(only))
            continue;
        for (int years : {1, 5}) {
            Filter f;
            f.table = QStringLiteral("sale");
            f.from = years == 1 ? yearFrom : first;
            f.to = last;
            f.loginSite = 1;
            std::vector<double> tRep, tBase;
            Figures ours, theirs;
            bool ok = true;
            // In turn, each side first every other run: neither always meets
            // the warmer server.
            for (int i = 0; i < bench.runs; ++i) {
                for (int side = 0; side < 2; ++side) {
                    QElapsedTimer t;
                    if ((side == 0) == (i % 2 == 0)) {
                        sp.SetMaxRows(0);
                        t.start();
                        const Run r = rep.draw(sp, f);
                        tRep.push_back(t.nsecsElapsed() / 1e6);
                        ok = ok && r.ok;
                        ours = gridFigures(sp, rep.col);
                    } else {
                        view.setModel(nullptr);
                        t.start();
                        std::unique_ptr<Plain> m = rep.base(c, f.from.toLatin1(), f.to.toLatin1());
                        if (m)
                            view.setModel(m.get());
                        tBase.push_back(t.nsecsElapsed() / 1e6);
                        ok = ok && m;
                        theirs = m ? modelFigures(*m, rep.col) : Figures{};
                        view.setModel(nullptr);
                    }
                }
            }
            const bool same = ours.dataRows == theirs.dataRows && ours.allRows == theirs.allRows && Same(ours.sum, theirs.sum);
            const char* per = years == 1 ? "1 year" : "5 years";
            std::printf("%-26s %-9s %8lld", rep.name, per, ours.dataRows);
            allAgree = PrintMedians((QByteArrayLiteral("sales ") + rep.name).constData(), per, ours.dataRows, tRep, tBase, ok, same,
                                    theirs.sum != 0 ? std::min(ours.dataRows, theirs.dataRows) : 0,
                                    "%.0f / %.0f, rows %lld / %lld, all rows %lld / %lld", ours.sum, theirs.sum,
                                                         ours.dataRows, theirs.dataRows, ours.allRows, theirs.allRows) &&
                       allAgree;
        }
    }
    return allAgree ? 0 : 1;
}
