#pragma once
// What the benchmarks share: their arguments, how they time both sides and
// how they print the times and the figures compared.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mysql.h>
#include <utility>
#include <vector>

// "--help" or "-h" anywhere: prints how the benchmark is called (usage: the
// lines of its header) and ends it, before it makes an application, connects
// or runs anything.
inline void BenchHelp(int argc, char** argv, const char* usage)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(usage, stdout);
            std::exit(0);
        }
}

// The value after "--name" on the command line, or def.
inline QString BenchArg(const char* name, const QString& def = {})
{
    const QStringList a = QCoreApplication::arguments();
    const qsizetype i = a.indexOf(QString::fromLatin1(name));
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
}

// The first column of the first row of a query as a number; -1 without one.
inline long long BenchNumber(MYSQL* c, const char* sql)
{
    long long n = -1;
    if (mysql_query(c, sql) == 0)
        if (MYSQL_RES* r = mysql_store_result(c)) {
            if (MYSQL_ROW row = mysql_fetch_row(r))
                n = row[0] ? std::atoll(row[0]) : -1;
            mysql_free_result(r);
        }
    return n;
}

// Says how much of the server's buffer pool the database the connection is
// on (data and indexes) takes, and warns when it does not fit: then both
// sides of a comparison wait on the disk, and their ratio says little of
// the program.
inline void BenchSayFit(MYSQL* c)
{
    const long long pool = BenchNumber(c, "SELECT @@innodb_buffer_pool_size");
    const long long size = BenchNumber(c, "SELECT SUM(data_length + index_length) FROM information_schema.TABLES "
                                          "WHERE table_schema = DATABASE()");
    if (pool <= 0 || size < 0)
        return;
    std::printf("database %s: %.0f MB of data and indexes, buffer pool %.0f MB\n", c->db ? c->db : "",
                size / 1048576.0, pool / 1048576.0);
    if (size > pool)
        std::printf("WARNING: the database does not fit in the server's buffer pool: both sides wait on the disk "
                    "(start the server with --innodb-buffer-pool-size=%lldM or more)\n",
                    (size / 1048576 / 256 + 1) * 256);
    std::fflush(stdout);
}

// Says the server's buffer pool on the benchmark's first lines (the firm's
// fit follows where it is opened: BenchSayFit).
inline void BenchSayServer(const QString& socket)
{
    MYSQL* c = mysql_init(nullptr);
    if (mysql_real_connect(c, "localhost", "root", "", nullptr, 0, socket.toLocal8Bit().constData(), 0)) {
        std::printf("server buffer pool %.0f MB\n", BenchNumber(c, "SELECT @@innodb_buffer_pool_size") / 1048576.0);
        std::fflush(stdout);
    }
    mysql_close(c);
}

// The server socket: --socket, else the test server's. The first call with
// a socket says the server's buffer pool (BenchSayServer).
inline QString BenchSocket()
{
    const QString socket = BenchArg("--socket", QString::fromLocal8Bit(qgetenv("KORVEX_TEST_MYSQL_SOCKET")));
    static bool said = false;
    if (!socket.isEmpty() && !said) {
        said = true;
        BenchSayServer(socket);
    }
    return socket;
}

// --runs: how many times each side runs (at least once).
inline int BenchRuns() { return std::max(1, BenchArg("--runs", QStringLiteral("3")).toInt()); }

// The median of the times.
inline double Median(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// One line: the median and the slowest of the times in milliseconds.
inline void ReportTimes(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-34s median %7.1f ms   slowest %7.1f ms\n", what, ms[ms.size() / 2], ms.back());
}

// Two sides agree only on figures that are there: a comparison of rows that
// the firm lacks (no rows, nothing summed) says nothing and fails.
inline bool Agree(bool ok, bool same, long long rows) { return ok && same && rows > 0; }
inline const char* Verdict(bool ok, bool same, long long rows)
{
    return !ok ? "FAILED" : rows <= 0 ? "EMPTY" : same ? "agree" : "DIFFER";
}

// One line of the table the report benchmarks make together (bench_reports):
// appended, tab-separated, to the file KORVEX_BENCH_TABLE names, when set.
// ours and baseline in milliseconds.
inline void BenchRow(const char* report, const char* period, long long rows, double ours, double baseline, const char* verdict)
{
    const QByteArray path = qgetenv("KORVEX_BENCH_TABLE");
    if (path.isEmpty())
        return;
    if (FILE* f = std::fopen(path.constData(), "a")) {
        std::fprintf(f, "%s\t%s\t%lld\t%.1f\t%.1f\t%s\n", report, period, rows, ours, baseline, verdict);
        std::fclose(f);
    }
}

// Two figures the same but for the rounding of their last digits.
inline bool Same(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)); }
// Two sums of money or stock the same once rounded to whole units.
inline bool SameRounded(double a, double b) { return std::fabs(a - b) < 0.5; }

// The milliseconds a call takes.
template <class F>
double TimeMs(F&& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e6;
}

// Runs the sides one after the other, runs times, each side's times kept
// beside it: neither side always meets a warmer server than the other.
using TimedSide = std::pair<std::function<void()>, std::vector<double>*>;
inline void TimeTurns(int runs, std::initializer_list<TimedSide> sides)
{
    for (int i = 0; i < runs; ++i)
        for (const TimedSide& s : sides)
            s.second->push_back(TimeMs(s.first));
}

// Our median over the baseline's.
inline double Ratio(const std::vector<double>& ours, const std::vector<double>& base)
{
    return Median(ours) / std::max(Median(base), 0.001);
}

// The end of a row of a report table, after the report's name (and rows):
// both medians in milliseconds, their ratio, the verdict and, in
// parentheses, the figures compared (a printf format and its values); the
// same row goes to the table of bench_reports (BenchRow). Whether the two
// sides agree.
[[gnu::format(printf, 9, 10)]] inline bool PrintMedians(const char* report, const char* period, long long rows,
                                                        const std::vector<double>& ours, const std::vector<double>& base, bool ok,
                                                        bool same, long long compared, const char* figures, ...)
{
    const double a = Median(ours), b = Median(base);
    const char* v = Verdict(ok, same, compared);
    std::printf(" %11.1f %11.1f %6.2fx  %s (", a, b, a / std::max(b, 0.001), v);
    va_list args;
    va_start(args, figures);
    std::vprintf(figures, args);
    va_end(args);
    std::printf(")\n");
    BenchRow(report, period, rows, a, b, v);
    std::fflush(stdout);
    return Agree(ok, same, compared);
}
