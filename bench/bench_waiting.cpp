// Turning waiting sales into sales lines: the conversion as the window runs
// it (the rows go together, read and taken while still open, their lines
// stored and posted through the voucher store; any row that cannot go so
// is run alone) beside the same work done plainly: in transactions of the
// conversion's group of lines, the waiting rows marked taken and read, and
// their lines stored through the voucher store directly, in the same run
// on two copies of one firm. Both firms must hold the same lines, balances,
// stock and marks afterwards. The figure is the median over the turns of
// the conversion's speed over the plain way's, printed with its spread.
//   bench_waiting --socket PATH [--rows 1000]
#include "BenchArgs.h"
#include "BenchFirm.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "vouchers/SlipStore.h"
#include "waiting/WaitingStore.h"
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// The fixture firm with rows waiting sales over customers, products and days.
QString firmSql(int rows)
{
    QStringList v;
    const char* cust[] = {"C0000001", "C0000002", "C0000003"};
    const char* prod[] = {"P00001", "P00002"};
    for (int i = 0; i < rows; ++i) {
        const double qnt = 1 + i % 5, price = 1000 + 10 * (i % 7), amount = qnt * price, tax = i % 2 ? 0 : amount / 10;
        v << QStringLiteral("('%1', '01', '%2', '%3', '상품', %4, %5, %6, %7, %8, 2, 2, '수취인%9', '서울시 중구')")
                 .arg(QDate(2026, 1, 1).addDays(i % 300).toString(QStringLiteral("yyyy-MM-dd")))
                 .arg(QString::fromLatin1(cust[i % 3]), QString::fromLatin1(prod[i % 2]))
                 .arg(qnt)
                 .arg(price)
                 .arg(amount)
                 .arg(tax)
                 .arg(amount + tax)
                 .arg(i);
    }
    return TestFirm::Sql() + QStringLiteral("INSERT INTO t_market (code, name) VALUES (2, '오픈마켓');"
                                            "INSERT INTO t_deliver (code, name) VALUES (2, '한진택배');"
                                            "INSERT INTO sale_ready (sdate, charge, ccode, pcode, pname, qnt, price, amount, tax, "
                                            "total, c_deliver, c_market, decname, deaddr1) VALUES ") +
           v.join(QLatin1Char(',')) + QLatin1Char(';');
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_waiting --socket PATH [--rows 1000]\n");
    QCoreApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int rows = std::max(20, BenchArg("--rows", QStringLiteral("1000")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_waiting --socket PATH [--rows N]\n");
        return 2;
    }
    BenchUseServer(socket, KORVEX_BENCH_SOURCE_DIR "/db/schema");
    modMain::CurUserCode = QStringLiteral("01");
    modMain::SafeStockAlarm = 0;
    TestDb a(firmSql(rows)), b(firmSql(rows));
    if (!a.Ok() || !b.Ok())
        return 1;
    // The lines of the direct side, read before any clock runs.
    if (!TestFirm::ConnectQueryServices(b))
        return 1;
    std::vector<long> codes;
    std::vector<SqlRecord> lines;
    std::vector<QString> prefixes;
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM sale_ready ORDER BY code"));
    for (const SqlRow row : q.Rows()) {
        WaitingSale s;
        if (!WaitingStore::Load(long(row.Long(0)), s))
            return 1;
        codes.push_back(s.code);
        SqlRecord line = WaitingStore::SaleLine(s, {});
        line.Set(QStringLiteral("readycode"), (long long)s.code);
        lines.push_back(line);
        prefixes.push_back(SlipBatch::CodePrefix(s.sdate, modMain::CurUserCode));
    }
    std::printf("%d waiting sales into sales lines\n", int(codes.size()));
    // Twenty turns, each side first every other turn, so that neither
    // meets a warmer or a less busy server than the other.
    double conv = 0, direct = 0;
    std::vector<double> ratios;
    const int n = int(codes.size()), turns = 20;
    for (int turn = 0; turn < turns; ++turn) {
        const int from = turn * n / turns, to = (turn + 1) * n / turns;
        // The same work in the plain way, in transactions of the
        // conversion's group of lines: the waiting rows marked taken and
        // read, their lines (made before the clock) stored and posted
        // through the voucher store.
        auto directly = [&] {
            for (int g = from; g < to; g += WaitingStore::Converter::kGroup) {
                const int end = std::min(to, g + int(WaitingStore::Converter::kGroup));
                SlipBatch batch(1);
                SqlValues take;
                QStringList marks;
                for (int i = g; i < end; ++i) {
                    batch.Add(lines[size_t(i)], prefixes[size_t(i)]);
                    take.emplace_back((long long)codes[size_t(i)]);
                    marks << QStringLiteral("?");
                }
                const QString in = QStringLiteral(" WHERE code IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
                const auto markAndRead = [&](SqlTransaction& tx) {
                    tx.SetReport(false);
                    SqlResult u = tx.Execute(QStringLiteral("UPDATE sale_ready SET print_ox = 1, lasteditnow = "
                                                            "DATE_FORMAT(NOW(), '%Y%m%d %H%i%s')") + in +
                                                 QStringLiteral(" AND print_ox = 0"),
                                             take);
                    return u.Ok() && u.Affected() == end - g &&
                           tx.Query(QStringLiteral("SELECT * FROM sale_ready") + in, take).RowCount() == end - g;
                };
                if (!batch.Store(nullptr, markAndRead).Ok()) {
                    std::fprintf(stderr, "direct: lines from %d not stored\n", g);
                    return false;
                }
            }
            return true;
        };
        // As the window runs them.
        auto converted = [&] {
            WaitingStore::Converter run;
            std::vector<WaitingStore::Converter::Job> jobs(size_t(to - from));
            for (int i = from; i < to; ++i)
                jobs[size_t(i - from)].code = codes[size_t(i)];
            run.RunAll(jobs);
            for (int i = from; i < to; ++i)
                if (jobs[size_t(i - from)].result != WaitingStore::Convert::Done) {
                    std::fprintf(stderr, "conversion: row %d not converted\n", i);
                    return false;
                }
            return true;
        };
        // Each side first every other turn.
        double d = 0, c = 0;
        for (int side = 0; side < 2; ++side) {
            const bool direct = (side == 0) == (turn % 2 == 0);
            if (!TestFirm::ConnectQueryServices(direct ? b : a))
                return 1;
            QElapsedTimer t;
            t.start();
            if (!(direct ? directly() : converted()))
                return 1;
            (direct ? d : c) = t.nsecsElapsed() / 1e9;
        }
        direct += d;
        conv += c;
        ratios.push_back(d / c);
    }
    modMySQL_Func::ResetConnections();
    // Both firms must hold the same figures afterwards.
    const QString check = QStringLiteral("SELECT CONCAT(SUM(qnt), '/', (SELECT SUM(curn_baln_sale) FROM customer), '/', "
                                         "(SELECT COUNT(*) FROM sale)) FROM invn_real");
    // And the same lines under the same codes, and the same last trade dates;
    // figures of nothing (no sales, no stock) agree on nothing.
    const QString made = QStringLiteral("SELECT SHA2(CONCAT((SELECT GROUP_CONCAT(CONCAT_WS('|', code, ccode, pcode, scode, qnt, price, "
                                         "amount, tax, dc, total, dealdate, readycode, decname, deaddr1) ORDER BY code) FROM sale), '/', "
                                         "(SELECT GROUP_CONCAT(CONCAT_WS('|', code, curn_baln_sale, lasttrade) ORDER BY code) "
                                         "FROM customer), '/', (SELECT GROUP_CONCAT(CONCAT_WS('|', code, print_ox) ORDER BY code) FROM sale_ready)), 256)");
    const QString figures = a.Scalar(check);
    const bool same = !figures.isEmpty() && figures == b.Scalar(check) && a.Scalar(made) == b.Scalar(made);
    // The figure is the median of the turns: the total's ratio is decided
    // by a single slow turn on a shared machine. The spread is beside it.
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("  conversion %7.0f rows/s   mark, read and voucher store, %d lines a transaction, %7.0f lines/s\n"
                "  ratio %.2f (median of %d turns; turns %.2f-%.2f, total %.2f)%s\n",
                n / conv, int(WaitingStore::Converter::kGroup), n / direct, Median(ratios), turns, *low, *high, direct / conv,
                same ? "" : "   (FIGURES DIFFER)");
    return same ? 0 : 1;
}
