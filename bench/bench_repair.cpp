// The data check of the repair window on a firm of a million voucher lines
// with stock at every site and warehouse: each check on the sound firm (a
// first run mends what the generated firm leaves off), beside a
// hand-written query of what that check compares, fetched by the client
// library in the same run.
//   bench_repair --socket PATH [--database NAME] [--runs 3] [--lines N]
//   (without --database: a firm of that shape is made first)
#include "BenchArgs.h"
#include "core/util/LoginState.h"
#include "firm/FirmBench.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include "maint/FrmTool_Repair.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <cstdio>
#include <functional>
#include <mysql.h>

namespace {
struct Check {
    const char* name;
    std::function<void(FrmTool_Repair*)> run;
    QByteArray baseline;  // what the check compares, as one query
};

const char* kSums =
    "SELECT c.code FROM customer c LEFT JOIN (SELECT ccode, SUM(t) s FROM (SELECT ccode, SUM(total) t FROM sale "
    "WHERE total <> 0 AND gatype <> 2 GROUP BY ccode UNION ALL SELECT ccode, -SUM(amount + dc + usepoint) FROM receive "
    "WHERE amount + dc + usepoint <> 0 GROUP BY ccode) u GROUP BY ccode) x ON x.ccode = c.code "
    "WHERE c.part IN (1, 2) AND ROUND(c.cust_base_sale + COALESCE(x.s, 0), 4) <> ROUND(c.curn_baln_sale, 4)";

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

const Check kChecks[] = {
    {"offsets", [](FrmTool_Repair* f) { f->rprOffSet(); },
     "SELECT r.code FROM receive r WHERE r.type = 7 AND r.ocode = 1 AND NOT EXISTS (SELECT 1 FROM payment p "
     "WHERE p.type = 7 AND p.ccode = r.ccode AND p.dealdate = r.dealdate AND p.ocode = r.ocode)"},
    {"balances (both sides)", [](FrmTool_Repair* f) { f->rprCBaln(0, QString()); f->rprCBaln(1, QString()); }, kSums},
    {"opening balances", [](FrmTool_Repair* f) { f->rprBBaln(); },
     "SELECT c.code FROM customer c LEFT JOIN cust_base b ON b.ccode = c.code AND b.yyyymm = '000000' "
     "WHERE b.ccode IS NULL OR b.baln_buy <> c.cust_base_buy OR b.baln_sale <> c.cust_base_sale"},
    {"site rows", [](FrmTool_Repair* f) { f->rprPDOffceShare(); },
     "SELECT COUNT(*) FROM product_m p CROSS JOIN office o WHERE p.code <> '000000' AND NOT EXISTS "
     "(SELECT 1 FROM product_d d WHERE d.pcode = p.code AND d.ocode = o.code)"},
    {"warehouse rows", [](FrmTool_Repair* f) { f->rprPDHouseShare(); },
     "SELECT COUNT(*), SUM(NOT EXISTS (SELECT 1 FROM invn_base b WHERE b.pcode = p.code AND b.ocode = o.code "
     "AND b.scode = s.code)), SUM(NOT EXISTS (SELECT 1 FROM invn_real x WHERE x.pcode = p.code AND x.ocode = o.code "
     "AND x.scode = s.code)) FROM product_m p CROSS JOIN office o CROSS JOIN storehouse s WHERE p.code <> '000000'"},
    {"current stock", [](FrmTool_Repair* f) { f->rprCJego(); }, kStock},
    {"tax invoices", [](FrmTool_Repair* f) { f->rprTax(); },
     "SELECT m.code FROM taxlist_m m LEFT JOIN taxlist_d d ON d.code = m.code WHERE d.code IS NULL"},
    {"points", [](FrmTool_Repair* f) { f->rprPoint(); },
     "SELECT ccode, SUM(savepoint - usepoint) FROM receive WHERE savepoint <> 0 OR usepoint <> 0 GROUP BY ccode"},
    {"note dates", [](FrmTool_Repair* f) { f->rprBillNote(); }, "SELECT code, dealdate FROM billnote"},
    {"duplicate opening rows", [](FrmTool_Repair* f) { f->rprDupProduct(); },
     "SELECT ocode, scode, pcode FROM invn_base WHERE yyyymm = '000000' GROUP BY 1, 2, 3 HAVING COUNT(*) > 1"},
    {"sale totals", [](FrmTool_Repair* f) { f->rprErrTotal(); },
     "SELECT code FROM sale WHERE total <> amount + tax - dc"},
};
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_repair --socket PATH [--database NAME] [--runs 3] [--lines N]\n");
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
                                  }))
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
    QElapsedTimer t;
    t.start();
    for (const Check& k : kChecks)
        k.run(form);
    std::printf("first run (mends the generated firm): %.1f s, %lld log lines\n", t.nsecsElapsed() / 1e9,
                (long long)form->txtLog->document()->blockCount());
    int status = 0;
    double all = 0;
    for (const Check& k : kChecks) {
        std::vector<double> mine, base;
        long long rows = 0;
        double last = 0;
        for (int i = 0; i < bench.runs; ++i) {
            form->txtLog->clear();
            mine.push_back(TimeMs([&] { k.run(form); }));
            base.push_back(TimeMs([&] { FirmDb::ReadRows(c, k.baseline, &rows, &last); }));
        }
        all += Median(mine);
        const bool sound = form->txtLog->toPlainText().startsWith(QStringLiteral("[○정상]"));
        std::printf("%s%s\n", k.name, sound ? "" : "  (NOT SOUND after the first run)");
        ReportTimes("  check", mine);
        ReportTimes("  hand-written query", base);
        BenchRow((QByteArrayLiteral("data check: ") + k.name).constData(), "all", rows, Median(mine), Median(base),
                 sound ? "agree" : "NOT SOUND");
        if (!sound)
            status = 1;
    }
    std::printf("all checks: %.1f s (medians added)\n", all / 1000.0);
    form->Unload();
    return status;
}
