// Sales lines imported from an .xlsx sheet through the voucher import window
// (check pass and import pass, lines stored in groups through the voucher
// store) beside the same lines saved through the voucher store directly in
// groups of the same size, in the same run on two copies of one firm.
//   bench_vimport --socket PATH [--lines 5000] [--rounds 3]
// Prints each side's throughput, the median of the rounds and their ratio.
#include "BenchArgs.h"
#include "BenchFirm.h"
#include "core/db/modMain_SQL.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "import/ImportFrame.h"
#include "ui/controls/ucFindBox.h"
#include "vimport/FrmTool_BatchSale.h"
#include "vouchers/SlipStore.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>

namespace {
// Products are picked by i % 2 in the sheet and in direct(), so line i names the same product on
// both sides.
const char* kProducts[] = {"P00001", "P00002"};
const int kGroup = 500;

// Cycles through 300 days, from 2026-01-02 for i = 0 to 2026-10-28 for i = 299; i = 300 starts
// over. Being a pure function of i, like qnt() and price(), it gives both sides equal lines
// without sharing a list.
QString date(int i) { return QDate(2026, 1, 2).addDays(i % 300).toString(QStringLiteral("yyyy-MM-dd")); }
double qnt(int i) { return 1 + i % 7; }
// Runs from 1000 to 1120 in steps of 10. Its cycle of 13 against 7 for the quantity gives 91
// different pairs before they repeat.
double price(int i) { return 1000 + 10 * (i % 13); }

bool writeSheet(const QString& path, int n)
{
    lxw_workbook_options opt = {};
    // In this mode libxlsxwriter keeps just the current row in memory, so rows must be written
    // from top to bottom; a cell added to an earlier row would be lost.
    opt.constant_memory = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(QFile::encodeName(path).constData(), &opt);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    const char* heads[] = {"일자", "상품코드", "상품명", "수량", "매출가", "비고"};
    for (int c = 0; c < 6; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), heads[c], nullptr);
    for (int i = 0; i < n; ++i) {
        // Row 0 holds the headings, so line i lands in row i + 1.
        const lxw_row_t r = lxw_row_t(i + 1);
        worksheet_write_string(ws, r, 0, date(i).toUtf8().constData(), nullptr);
        // Column 2, the product name, has a heading but is left blank in each row; direct() takes
        // its names from its own table.
        worksheet_write_string(ws, r, 1, kProducts[i % 2], nullptr);
        worksheet_write_number(ws, r, 3, qnt(i), nullptr);
        worksheet_write_number(ws, r, 4, price(i), nullptr);
        worksheet_write_string(ws, r, 5, QStringLiteral("줄%1").arg(i).toUtf8().constData(), nullptr);
    }
    // The .xlsx is assembled on closing, so a path that cannot be written shows up here. The call
    // also frees the workbook.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The lines the import makes, saved through the voucher store.
bool direct(int n)
{
    // The order here is the order of the values given to AddValues below: 18 names, 18 values. A
    // column added or moved in one must be added or moved in the other.
    const QStringList cols{QStringLiteral("ocode"),  QStringLiteral("ccode"),   QStringLiteral("scode"),   QStringLiteral("pcode"),
                           QStringLiteral("pname"),  QStringLiteral("pnorm"),   QStringLiteral("qnt"),     QStringLiteral("price"),
                           QStringLiteral("amount"), QStringLiteral("tax"),     QStringLiteral("dc"),      QStringLiteral("total"),
                           QStringLiteral("dealdate"), QStringLiteral("charge"), QStringLiteral("regucode"), QStringLiteral("tcode"),
                           QStringLiteral("prnbigo"), QStringLiteral("dealtime")};
    const QString names[] = {QStringLiteral("볼트 M6"), QStringLiteral("너트")};
    // With n = 1200 the groups are 0-499, 500-999 and 1000-1199; std::min cuts the last one short.
    for (int from = 0; from < n; from += kGroup) {
        SlipBatch batch(1);
        batch.SetColumns(cols);
        for (int i = from; i < std::min(n, from + kGroup); ++i) {
            // Goes by the same parity as the product: P00001 (even i) gets type 2, P00002 (odd i)
            // gets type 0.
            int vat = i % 2 ? 0 : 2;
            double amount = 0, tax = 0;
            modMain_SQL::CalcVATByType(vat, qnt(i), price(i), amount, tax);
            batch.AddValues({1, QStringLiteral("C0000001"), 1, QString::fromLatin1(kProducts[i % 2]), names[i % 2], QString(), qnt(i),
                             price(i), amount, tax, 0.0, amount + tax, date(i), QStringLiteral("00"), QStringLiteral("01"), 1,
                             QStringLiteral("줄%1").arg(i), QStringLiteral("1020")},
                            SlipBatch::CodePrefix(date(i), QStringLiteral("01")));
        }
        if (!batch.Store().Ok())
            return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_vimport --socket PATH [--lines 5000] [--rounds 3]\n");
    // Comes before QApplication is built, since Qt chooses its platform plugin in that
    // constructor.
    BenchOffscreen();
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    // Text that is no number becomes 0 through toInt() and is then raised to 100, not to the
    // default of 5000.
    const int n = std::max(100, BenchArg("--lines", QStringLiteral("5000")).toInt());
    const int rounds = std::max(1, BenchArg("--rounds", QStringLiteral("3")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_vimport --socket PATH [--lines N] [--rounds R]\n");
        return 2;
    }
    const QString path = QDir::temp().filePath(QStringLiteral("korvex_bench_vimport.xlsx"));
    if (!writeSheet(path, n))
        return 1;
    // Answers Yes to each box it is handed, so the click on import does not wait for a person.
    modMsgBox::SetHandler([](const modMsgBox::BoxRequest& b) { return modMsgBox::AnsYes; });
    std::vector<double> win, dir, ratios;
    double readS = 0;
    QString figuresA, figuresB;
    for (int round = 0; round < rounds; ++round) {
        // Joins four figures with slashes: stock quantity, customer balances, number of sale lines
        // and their total.
        const QString check = QStringLiteral("SELECT CONCAT((SELECT SUM(qnt) FROM invn_real), '/', (SELECT SUM(curn_baln_sale) FROM customer), "
                                             "'/', (SELECT COUNT(*) FROM sale), '/', (SELECT SUM(total) FROM sale))");
        QElapsedTimer t;
        double d = 0;
        {
            // The block ends this firm's life before the window's firm is opened; the time and
            // figures outlive it in d and figuresB.
            BenchFirm b;
            if (!b.Open(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema", TestFirm::Sql()))
                return 1;
            modMain::SafeStockAlarm = 0;
            // Started after the firm is open, so building it is not counted.
            t.start();
            if (!direct(n)) {
                std::fprintf(stderr, "direct: lines not stored\n");
                return 1;
            }
            d = t.nsecsElapsed() / 1e9;
            figuresB = modMySQL_Func::GetSqlValue(check, {});
        }
        BenchFirm a;
        if (!a.Open(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema", TestFirm::Sql()))
            return 1;
        modMain::SafeStockAlarm = 0;
        auto* w = new FrmTool_BatchSale;
        w->Load();
        w->InitForm(ModeStart{1});
        w->Show();
        // Reading the sheet has its own clock and is printed as an average per round; it does not
        // enter the ratio.
        t.restart();
        w->Frame()->txtPathExcel()->setText(path);
        w->Frame()->OpenExcelFile(path);
        readS += t.nsecsElapsed() / 1e9;
        // The same customer direct() writes into its lines; with another one the balances could
        // not be compared line for line.
        w->fbCust()->FindName(QStringLiteral("C0000001"));
        // The window stands painted with its sheet, as the clerk sees it
        // before pressing the import: its first paint is not the import's.
        QApplication::processEvents();
        t.restart();
        w->Frame()->btnImport()->click();
        const double i = t.nsecsElapsed() / 1e9;
        figuresA = modMySQL_Func::GetSqlValue(check, {});
        w->Unload();
        win.push_back(n / i);
        dir.push_back(n / d);
        // Equals (n / i) / (n / d), the window's speed over the direct one: d = 0.5 s and i = 1.0
        // s give 0.50.
        ratios.push_back(d / i);
    }
    QFile::remove(path);
    // Both strings are overwritten each round, so the last round's are compared. An empty result
    // counts as a difference, or two failed queries would pass as agreement.
    const bool same = !figuresA.isEmpty() && figuresA == figuresB;
    std::printf("%d sales lines from .xlsx, %d rounds (groups of %d lines)\n", n, rounds, kGroup);
    // The ratio is the median of the per-round ratios, so it need not equal the quotient of the
    // two medians printed before it.
    std::printf("  import window %7.0f lines/s   voucher store directly %7.0f lines/s   ratio %.2f   (reading the sheet %.2f s)%s\n",
                Median(win), Median(dir), Median(ratios), readS / rounds, same ? "" : "   (FIGURES DIFFER)");
    if (!same)
        std::printf("  window %s / direct %s\n", qPrintable(figuresA), qPrintable(figuresB));
    return same ? 0 : 1;
}
