// Fetch of 100,000 and 1,000,000 rows by 10 text columns: the connection
// class into a record set against the raw client library in the same run.
//   bench_fetch --socket PATH [--rows 100000,1000000] [--rounds 3]
// For each size prints the best time of each side, the peak memory each
// side added while it held the rows, and the ratios.
#include "BenchArgs.h"
#include "core/db/cMySQL.h"
#include "core/util/Cp949.h"
#include "firm/FirmDb.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <mysql.h>

namespace {
bool exec(MYSQL* c, const QString& sql)
{
    const QByteArray b = Cp949::FromUnicode(sql);
    if (mysql_real_query(c, b.constData(), (unsigned long)b.size()) != 0) {
        std::fprintf(stderr, "%s\n%s\n", mysql_error(c), sql.left(300).toUtf8().constData());
        return false;
    }
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
    return true;
}

long statusKb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct Run {
    double bestMs = 1e18;
    long peakKb = 0;
};

// Runs the work `rounds` times: the best time, and the most resident memory
// it added above what the process held before (the peak is reset first).
void measure(Run& out, int rounds, const std::function<bool()>& work)
{
    for (int i = 0; i < rounds; ++i) {
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        clear.close();
        const long base = statusKb("VmRSS:");
        QElapsedTimer t;
        t.start();
        if (!work())
            std::exit(1);
        out.bestMs = std::min(out.bestMs, t.nsecsElapsed() / 1e6);
        out.peakKb = std::max(out.peakKb, statusKb("VmHWM:") - base);
    }
}

bool fill(MYSQL* raw, int rows)
{
    exec(raw, QStringLiteral("DROP TABLE IF EXISTS fetch10"));
    QString cols;
    for (int i = 0; i < 10; ++i)
        cols += QStringLiteral(", c%1 VARCHAR(30)").arg(i);
    exec(raw, QStringLiteral("CREATE TABLE fetch10 (id INT PRIMARY KEY") + cols + QStringLiteral(")"));
    // Codes, Korean names and numbers as a product list holds them.
    for (int start = 0; start < rows; start += 2000) {
        QString sql = QStringLiteral("INSERT INTO fetch10 VALUES ");
        for (int r = start; r < std::min(rows, start + 2000); ++r) {
            if (r > start)
                sql += QLatin1Char(',');
            sql += QStringLiteral("(%1,'P%2','상품명 %3호','규격 %4','EA','%5','%6','거래처%7','%8','비고 %9','2024-01-%10')")
                       .arg(r).arg(r, 6, 10, QLatin1Char('0')).arg(r).arg(r % 97).arg(r * 10).arg(r % 1000 * 3)
                       .arg(r % 50).arg(r % 7).arg(r).arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
        }
        if (!exec(raw, sql))
            return false;
    }
    return true;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_fetch --socket PATH [--rows 100000,1000000] [--rounds 3]\n");
    QCoreApplication app(argc, argv);
    const QString socket = BenchSocket();
    const QStringList sizes = BenchArg("--rows", QStringLiteral("100000,1000000")).split(QLatin1Char(','));
    const int rounds = std::max(1, BenchArg("--rounds", QStringLiteral("3")).toInt());
    MYSQL* raw = FirmDb::ConnectServer("bench_fetch", socket);
    if (!raw)
        return 1;
    exec(raw, QStringLiteral("CREATE DATABASE IF NOT EXISTS korvex_bench DEFAULT CHARSET euckr"));
    exec(raw, QStringLiteral("USE korvex_bench"));

    cMySQL conn;
    if (!conn.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), {}, QStringLiteral("korvex_bench"), 0,
                           socket, 0, true))
        return 1;
    const QString q = QStringLiteral("SELECT c0, c1, c2, c3, c4, c5, c6, c7, c8, c9 FROM fetch10");
    const QByteArray qb = q.toLatin1();

    for (const QString& size : sizes) {
        const int rows = size.toInt();
        if (rows <= 0 || !fill(raw, rows))
            return 1;
        // The raw side keeps the whole result, as a program that works on the
        // rows must, and reads every value once; row by row without keeping
        // them is the least the library can take.
        size_t rawBytes = 0;
        auto rawRead = [&](bool keep) {
            if (mysql_real_query(raw, qb.constData(), (unsigned long)qb.size()) != 0)
                return size_t(0);
            MYSQL_RES* res = keep ? mysql_store_result(raw) : mysql_use_result(raw);
            if (!res)
                return size_t(0);
            size_t bytes = 0;
            while (MYSQL_ROW row = mysql_fetch_row(res)) {
                const unsigned long* len = mysql_fetch_lengths(res);
                for (int j = 0; j < 10; ++j)
                    bytes += row[j] ? len[j] : 0;
            }
            mysql_free_result(res);
            return bytes;
        };
        Run rawRun, useRun, rsRun;
        measure(rawRun, rounds, [&] { return (rawBytes = rawRead(true)) > 0; });
        measure(useRun, rounds, [&] { return rawRead(false) == rawBytes; });
        size_t rsBytes = 0;
        measure(rsRun, rounds, [&] {
            RecordsetPtr rs = conn.query(q);
            if (!rs || rs->RecordCount() != rows) {
                std::fprintf(stderr, "record set incomplete\n");
                return false;
            }
            rsBytes = rs->MemoryBytes();
            return true;
        });
        std::printf("rows %d x 10 text columns (%zu bytes of text), best of %d\n", rows, rawBytes, rounds);
        std::printf("  raw, whole result kept:   %8.1f ms  peak %7.1f MB\n", rawRun.bestMs, rawRun.peakKb / 1024.0);
        std::printf("  raw, row by row, nothing kept: %8.1f ms  peak %7.1f MB\n", useRun.bestMs,
                    useRun.peakKb / 1024.0);
        std::printf("  cMySQL.query, record set: %8.1f ms  peak %7.1f MB  (set %.1f MB)\n", rsRun.bestMs,
                    rsRun.peakKb / 1024.0, rsBytes / 1048576.0);
        std::printf("  time ratio %.2f (aim 1.2), peak ratio %.2f (aim 1.5) against the kept raw result\n",
                    rsRun.bestMs / rawRun.bestMs, double(rsRun.peakKb) / double(std::max(1L, rawRun.peakKb)));
        std::fflush(stdout);
    }
    exec(raw, QStringLiteral("DROP DATABASE korvex_bench"));
    mysql_close(raw);
    return 0;
}
