// Products imported from an .xlsx sheet through the import window, beside
// the same rows (the product, its site prices, its opening-stock and
// current-stock rows) inserted by hand-written bound SQL in one transaction,
// in the same run.
//   bench_import --socket PATH [--products 20000] [--rounds 3]
// Prints the median of the rounds of each side and their ratio.
#include "BenchArgs.h"
#include "BenchFirm.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "import/FrmTool_ImpData.h"
#include "import/ImportFrame.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace {
QString code(int round, int i) { return QStringLiteral("%1%2").arg(QChar('A' + round)).arg(i, 5, 10, QLatin1Char('0')); }

bool writeSheet(const QString& path, int round, int n)
{
    lxw_workbook_options opt = {};
    opt.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &opt);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    const char* heads[] = {"상품코드", "상품명", "규격", "분류명", "매입가", "매출가", "기초재고"};
    for (int c = 0; c < 7; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), heads[c], nullptr);
    for (int i = 1; i <= n; ++i) {
        worksheet_write_string(ws, lxw_row_t(i), 0, code(round, i).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(i), 1, QStringLiteral("상품%1").arg(i).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(i), 2, QStringLiteral("%1mm").arg(i % 97).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, lxw_row_t(i), 3, QStringLiteral("분류%1").arg(i / 1000).toUtf8().constData(), nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 4, 700 + i % 50, nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 5, 1000 + i % 50, nullptr);
        worksheet_write_number(ws, lxw_row_t(i), 6, i % 5, nullptr);
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The rows the import writes for one product, by hand. The baseline is what
// a careful engineer writes for the same rows: bound values only, the sites
// and warehouses read once before, no look-up per row (it knows every code
// is new), every row of every product in one transaction with one commit,
// and the statements the import itself must send, one per stored row, so
// that the figures compare the window's work with the statements alone.
bool handInsert(int round, int n, const QStringList& sites, const QList<QPair<int, int>>& stores)
{
    const QString now = QStringLiteral("2024-03-05 10:00:00");
    return SqlTransaction::Run([&](SqlTransaction& tx) {
               for (int i = 1; i <= n; ++i) {
                   const QString c = code(round, i);
                   const double buy = 700 + i % 50, sale = 1000 + i % 50, qnt = i % 5;
                   tx.Execute(QStringLiteral("INSERT INTO product_m (code, code2, bcode, name, norm, taxmode, packqnt, classcode, unit, "
                                             "bmanage, regdate, lastmodify, bigo, ccode, qcode) VALUES (?, '', '', ?, ?, 1, 0, '0001', "
                                             "'', 1, '2024-03-05', ?, '', '', 1)"),
                              {c, QStringLiteral("상품%1").arg(i), QStringLiteral("%1mm").arg(i % 97), now});
                   for (const QString& s : sites)
                       tx.Execute(QStringLiteral("INSERT INTO product_d (pcode, ocode, buyprice, saleprice, baseprice, safeqnt, "
                                                 "safeqntmax) VALUES (?, ?, ?, ?, 0, 0, 0)"),
                                  {c, s.toInt(), buy, sale});
                   for (const auto& st : stores) {
                       const double q = st.first == 1 && st.second == 1 ? qnt : 0;
                       tx.Execute(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES "
                                                 "('000000', ?, ?, ?, ?, '0000-00-00', ?)"),
                                  {st.first, st.second, c, buy, q});
                       tx.Execute(QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES (?, ?, ?, ?)"),
                                  {c, st.first, st.second, q});
                   }
               }
               return !tx.Failed();
           })
        .Ok();
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_import --socket PATH [--products 20000] [--rounds 3]\n");
    BenchOffscreen();
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int n = std::max(100, BenchArg("--products", QStringLiteral("20000")).toInt());
    const int rounds = std::max(1, std::min(12, BenchArg("--rounds", QStringLiteral("3")).toInt()));
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_import --socket PATH [--products N] [--rounds N]\n");
        return 2;
    }
    BenchFirm firm;
    if (!firm.Open(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema",
                   TestFirm::Sql() + QStringLiteral("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0100', '대분류', 1, "
                                                    "'01000000'), ('0001', '기본', 2, '01000001');")))
        return 1;
    modMain::CurUserCode = QStringLiteral("00");
    modMsgBox::SetHandler([](const modMsgBox::BoxRequest& b) {
        return (b.style & 7) == modMsgBox::StyleYesNo ? int(modMsgBox::AnsYes) : int(modMsgBox::AnsOk);
    });
    QStringList sites;
    const SqlResult siteRows = modMySQL_Func::Query(QStringLiteral("SELECT code FROM office ORDER BY code"));
    for (const SqlRow& r : siteRows.Rows())
        sites << r.Text(0);
    QList<QPair<int, int>> stores;
    const SqlResult storeRows = modMySQL_Func::Query(QStringLiteral("SELECT o.code, s.code FROM office o, storehouse s ORDER BY 1, 2"));
    for (const SqlRow& r : storeRows.Rows())
        stores.append({r.Int(0), r.Int(1)});
    std::printf("%d products from .xlsx, %d sites, %d stock rows each; median of %d rounds\n", n, int(sites.size()),
                int(stores.size()), rounds);

    std::vector<double> ours, base, load;
    for (int round = 0; round < rounds; ++round) {
        const QString path = QDir::temp().filePath(QStringLiteral("bench_import_%1.xlsx").arg(round));
        if (!writeSheet(path, round, n))
            return 1;
        QElapsedTimer t;
        t.start();
        if (!handInsert(round + 12, n, sites, stores)) {
            std::fprintf(stderr, "hand-written insert failed\n");
            return 1;
        }
        base.push_back(t.nsecsElapsed() / 1e6);

        auto* w = new FrmTool_ImpData;
        w->Load();
        w->Show();
        t.restart();
        w->Frame()->txtPathExcel()->setText(path);
        w->Frame()->btnFileLoad()->click();
        load.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        w->Frame()->btnImport()->click();
        ours.push_back(t.nsecsElapsed() / 1e6);
        const int made = modMySQL_Func::GetRecordCount(QStringLiteral("product_m"),
                                                        QStringLiteral("code LIKE '") + QChar('A' + round) + QStringLiteral("%'"));
        if (made != n)
            std::fprintf(stderr, "round %d: %d of %d products imported\n", round, made, n);
        w->Unload();
        QFile::remove(path);
    }
    std::printf("%-34s %9.1f ms\n", "read the sheet into the grid", Median(load));
    std::printf("%-34s window %9.1f ms  hand-written SQL %9.1f ms  ratio %5.2f\n", "import of every row", Median(ours),
                Median(base), Median(ours) / Median(base));
    return 0;
}
