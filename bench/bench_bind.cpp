// 100,000 small statements with bound values through the connection class
// against the same statements as finished text through the raw client
// library, in the same run, printed side by side.
//   bench_bind --socket PATH [--count N]
// Two kinds: a read by key (SELECT ... WHERE id = ?) and a change by key
// (UPDATE ... SET name = ?, qty = ? WHERE id = ?) inside one transaction.
#include "BenchArgs.h"
#include "core/db/cMySQL.h"
#include "core/util/Cp949.h"
#include "firm/FirmDb.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <mysql.h>

namespace {
bool exec(MYSQL* c, const char* sql)
{
    if (mysql_query(c, sql) != 0) {
        std::fprintf(stderr, "%s\n%s\n", mysql_error(c), sql);
        return false;
    }
    // A result has to be taken and freed before the connection accepts its next statement;
    // statements without rows give null here.
    if (MYSQL_RES* r = mysql_store_result(c))
        mysql_free_result(r);
    return true;
}

// The text the raw side sends: the value escaped by the library, as a
// careful caller of the library would write it.
QByteArray updateText(MYSQL* c, const QByteArray& name, int qty, int id)
{
    // Twice the length plus one is the most the library can write: each byte escaped, and a
    // closing zero. The 12 bytes of the name used below get a buffer of 25; its two quotes grow it
    // to 14 bytes, and truncate cuts the buffer to that.
    QByteArray esc(name.size() * 2 + 1, '\0');
    esc.truncate(qsizetype(mysql_real_escape_string(c, esc.data(), name.constData(), (unsigned long)name.size())));
    return QByteArrayLiteral("UPDATE bind1 SET name = '") + esc + QByteArrayLiteral("', qty = ") +
           QByteArray::number(qty) + QByteArrayLiteral(" WHERE id = ") + QByteArray::number(id);
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_bind --socket PATH [--count N]\n");
    QCoreApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int count = BenchArg("--count", QStringLiteral("100000")).toInt();
    // The loops take i % keys as the id, so each statement hits a row that exists: i = 1234 goes
    // to id 234, and 100,000 statements visit each row 100 times.
    const int keys = 1000;
    MYSQL* raw = FirmDb::ConnectServer("bench_bind", socket);
    if (!raw)
        return 1;
    // The chain stops at the first failure. USE must come before the statements that name bind1
    // without a database, and dropping the table clears what a run that ended early left behind.
    if (!exec(raw, "CREATE DATABASE IF NOT EXISTS korvex_bench_bind DEFAULT CHARSET euckr") ||
        !exec(raw, "USE korvex_bench_bind") || !exec(raw, "DROP TABLE IF EXISTS bind1") ||
        !exec(raw, "CREATE TABLE bind1 (id INT PRIMARY KEY, name VARCHAR(40), qty INT) ENGINE=InnoDB"))
        return 1;
    for (int i = 0; i < keys; ++i) {
        const QByteArray q = "INSERT INTO bind1 VALUES (" + QByteArray::number(i) + ", 'item', 0)";
        exec(raw, q.constData());
    }

    // A second connection, opened once the database it names exists. The two sides thus hold
    // separate transactions.
    cMySQL conn;
    if (!conn.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), {}, QStringLiteral("korvex_bench_bind"),
                           0, socket, 0, true))
        return 1;

    const QString name = QStringLiteral("상품 'A' 50%");
    // Converted once, outside the timing: the raw side sends ready bytes, while the bound side is
    // handed the QString with every statement.
    const QByteArray nameWire = Cp949::FromUnicode(name);
    // Times are in nanoseconds, and 1e18 of them are over 31 years, so the first round's time
    // always replaces the start value.
    double rawRead = 1e18, boundRead = 1e18, rawWrite = 1e18, boundWrite = 1e18;
    // Each of the four figures keeps its own fastest round, so the two sides of a printed ratio
    // may come from different rounds.
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < count; ++i) {
            const QByteArray q = "SELECT name, qty FROM bind1 WHERE id = " + QByteArray::number(i % keys);
            mysql_real_query(raw, q.constData(), (unsigned long)q.size());
            if (MYSQL_RES* r = mysql_store_result(raw)) {
                mysql_fetch_row(r);
                mysql_free_result(r);
            }
        }
        rawRead = std::min(rawRead, double(t.nsecsElapsed()));

        t.restart();
        for (int i = 0; i < count; ++i) {
            SqlResult r = conn.Query(QStringLiteral("SELECT name, qty FROM bind1 WHERE id = ?"), {i % keys});
            // Each id asked for was inserted above, so anything but one row means a failure and
            // ends the run.
            if (r.RowCount() != 1) {
                std::fprintf(stderr, "bound read failed: %s\n", r.ErrorText().toUtf8().constData());
                return 1;
            }
        }
        boundRead = std::min(boundRead, double(t.nsecsElapsed()));

        exec(raw, "START TRANSACTION");
        t.restart();
        for (int i = 0; i < count; ++i) {
            const QByteArray q = updateText(raw, nameWire, i, i % keys);
            mysql_real_query(raw, q.constData(), (unsigned long)q.size());
        }
        rawWrite = std::min(rawWrite, double(t.nsecsElapsed()));
        // The commit is outside the timed stretch, but must come before the bound side starts:
        // both update the same rows, and the second connection would wait on the locks of the
        // first.
        exec(raw, "COMMIT");

        conn.BeginTransaction();
        t.restart();
        for (int i = 0; i < count; ++i) {
            // The quantity is one more than the raw side's, so the row really changes. With
            // --count 1000 the raw side leaves 5 in row 5 and this writes 6; writing 5 again would
            // leave the server nothing to change.
            SqlResult r = conn.Execute(QStringLiteral("UPDATE bind1 SET name = ?, qty = ? WHERE id = ?"),
                                       {name, i + 1, i % keys});
            if (r.Failed()) {
                std::fprintf(stderr, "bound write failed: %s\n", r.ErrorText().toUtf8().constData());
                return 1;
            }
        }
        boundWrite = std::min(boundWrite, double(t.nsecsElapsed()));
        conn.CommitTransaction();
    }
    std::printf("%d statements each, best of 3 rounds\n", count);
    std::printf("%-32s %12s %12s %8s\n", "", "raw text", "bound", "ratio");
    // The ratio is bound over raw, so above 1 the connection class is the slower side.
    std::printf("%-32s %9.1f ms %9.1f ms %8.2f\n", "read by key (SELECT)", rawRead / 1e6, boundRead / 1e6,
                boundRead / rawRead);
    std::printf("%-32s %9.1f ms %9.1f ms %8.2f\n", "change by key (UPDATE)", rawWrite / 1e6, boundWrite / 1e6,
                boundWrite / rawWrite);
    // Nanoseconds over 1e3 and over the count give microseconds a statement: 5e9 ns for 100,000
    // statements is 50 us.
    std::printf("per statement: read %.2f / %.2f us, change %.2f / %.2f us\n", rawRead / 1e3 / count,
                boundRead / 1e3 / count, rawWrite / 1e3 / count, boundWrite / 1e3 / count);
    // Both sides have committed by now, so no open transaction holds the table against the drop.
    exec(raw, "DROP DATABASE korvex_bench_bind");
    mysql_close(raw);
    return 0;
}
