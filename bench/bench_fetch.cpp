// Fetch of 100,000 rows by 10 text columns: the connection class into a
// record set against the raw client library in the same run.
//   bench_fetch --socket PATH [--rows N]
// Prints both times, their ratio and the record set's memory against the
// raw text size.
#include "core/db/cMySQL.h"
#include "core/util/Cp949.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <algorithm>
#include <cstdio>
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
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    auto arg = [&](const char* n, const QString& d) {
        qsizetype i = a.indexOf(QString::fromLatin1(n));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : d;
    };
    const QString socket = arg("--socket", QString::fromLocal8Bit(qgetenv("KORVEX_TEST_MYSQL_SOCKET")));
    const int rows = arg("--rows", QStringLiteral("100000")).toInt();
    const QByteArray so = socket.toLocal8Bit();

    MYSQL* raw = mysql_init(nullptr);
    mysql_options(raw, MYSQL_SET_CHARSET_NAME, "euckr");
    if (!mysql_real_connect(raw, "localhost", "root", nullptr, nullptr, 0, so.constData(), 0)) {
        std::fprintf(stderr, "connect: %s\n", mysql_error(raw));
        return 1;
    }
    exec(raw, QStringLiteral("CREATE DATABASE IF NOT EXISTS korvex_bench DEFAULT CHARSET euckr"));
    exec(raw, QStringLiteral("USE korvex_bench"));
    exec(raw, QStringLiteral("DROP TABLE IF EXISTS fetch10"));
    QString cols;
    for (int i = 0; i < 10; ++i)
        cols += QStringLiteral(", c%1 VARCHAR(30)").arg(i);
    exec(raw, QStringLiteral("CREATE TABLE fetch10 (id INT PRIMARY KEY") + cols + QStringLiteral(")"));
    // Codes, Korean names and numbers as a product list holds them.
    for (int start = 0; start < rows; start += 1000) {
        QString sql = QStringLiteral("INSERT INTO fetch10 VALUES ");
        for (int r = start; r < std::min(rows, start + 1000); ++r) {
            if (r > start)
                sql += QLatin1Char(',');
            sql += QStringLiteral("(%1,'P%2','상품명 %3호','규격 %4','EA','%5','%6','거래처%7','%8','비고 %9','2024-01-%10')")
                       .arg(r).arg(r, 6, 10, QLatin1Char('0')).arg(r).arg(r % 97).arg(r * 10).arg(r % 1000 * 3)
                       .arg(r % 50).arg(r % 7).arg(r).arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
        }
        if (!exec(raw, sql))
            return 1;
    }
    const QString q = QStringLiteral("SELECT c0, c1, c2, c3, c4, c5, c6, c7, c8, c9 FROM fetch10");
    const QByteArray qb = q.toLatin1();

    cMySQL conn;
    if (!conn.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), {}, QStringLiteral("korvex_bench"), 0,
                           socket, 0, true))
        return 1;

    double bestRaw = 1e18, bestRs = 1e18;
    size_t rawBytes = 0, rsBytes = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        mysql_real_query(raw, qb.constData(), (unsigned long)qb.size());
        MYSQL_RES* res = mysql_store_result(raw);
        size_t bytes = 0;
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            unsigned long* len = mysql_fetch_lengths(res);
            for (int j = 0; j < 10; ++j)
                bytes += row[j] ? len[j] : 0;
        }
        mysql_free_result(res);
        bestRaw = std::min(bestRaw, double(t.nsecsElapsed()));
        rawBytes = bytes;

        t.restart();
        RecordsetPtr rs = conn.query(q);
        bestRs = std::min(bestRs, double(t.nsecsElapsed()));
        if (!rs || rs->RecordCount() != rows) {
            std::fprintf(stderr, "record set incomplete\n");
            return 1;
        }
        rsBytes = rs->MemoryBytes();
        if (qEnvironmentVariableIsSet("BENCH_SPLIT")) {
            rs.reset();
            t.restart();
            mysql_real_query(conn.Handle(), qb.constData(), (unsigned long)qb.size());
            MYSQL_RES* r2 = mysql_store_result(conn.Handle());
            double st = t.nsecsElapsed() / 1e6;
            mysql_free_result(r2);
            std::printf("store only on the class's connection: %.1f ms\n", st);
        }
    }
    std::printf("rows %d x 10 text columns\n", rows);
    std::printf("raw client library: %.1f ms\n", bestRaw / 1e6);
    std::printf("cMySQL.query into a record set: %.1f ms\n", bestRs / 1e6);
    std::printf("time ratio: %.2f (bar 1.5)\n", bestRs / bestRaw);
    std::printf("raw text %zu bytes, record set %zu bytes, ratio %.2f (bar 3)\n", rawBytes, rsBytes,
                double(rsBytes) / double(rawBytes));
    exec(raw, QStringLiteral("DROP DATABASE korvex_bench"));
    mysql_close(raw);
    return 0;
}
