#pragma once
// What the benchmarks share: their arguments and how they print times.
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

// The value after "--name" on the command line, or def.
inline QString BenchArg(const char* name, const QString& def = {})
{
    const QStringList a = QCoreApplication::arguments();
    const qsizetype i = a.indexOf(QString::fromLatin1(name));
    return i >= 0 && i + 1 < a.size() ? a[i + 1] : def;
}

// The server socket: --socket, else the test server's.
inline QString BenchSocket()
{
    return BenchArg("--socket", QString::fromLocal8Bit(qgetenv("KORVEX_TEST_MYSQL_SOCKET")));
}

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
