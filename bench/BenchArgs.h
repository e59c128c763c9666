#pragma once
// What the benchmarks share: their arguments and how they print times.
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>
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
