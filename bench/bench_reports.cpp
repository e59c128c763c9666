// Every report benchmark on one generated firm, and one table of them all:
// report, period, rows, ours, baseline, ratio, figures agree. Each benchmark
// runs as its own program on the same database (it prepares the firm for
// itself once, see FirmDb::Once) and hands its lines over through the file
// KORVEX_BENCH_TABLE names; its own output goes to the log.
//   bench_reports --socket PATH [--database NAME] [--runs 3] [--lines N]
//                 [--only bench_a,bench_b] [--log FILE (bench_reports.log beside the program)]
//   (without --database the firm kvb_reports is made first, with the month
//   bases of the stock)
#include "BenchArgs.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <mysql.h>

namespace {
// In this order: the ones that only read first, the data check (which
// mends what it finds) last.
const char* const kBenches[] = {
    "bench_sales_reports", "bench_profit",     "bench_funds",        "bench_books",      "bench_receivables",
    "bench_ledger",        "bench_detailrpt",  "bench_stocktake",    "bench_stock_status", "bench_stock_ledger",
    "bench_stock_fast",    "bench_repair",
};

struct Line {
    QString bench, report, period, verdict;
    long long rows = 0;
    double ours = 0, base = 0;
};
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_reports --socket PATH [--database NAME] [--runs 3] [--lines N]\n                     [--only bench_a,bench_b] [--log FILE (bench_reports.log beside the program)]\n");
    QCoreApplication app(argc, argv);
    const QString socket = BenchSocket();
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_reports --socket PATH [--database NAME] [--runs N] [--lines N] [--only a,b] [--log FILE]\n");
        return 2;
    }
    const QString runs = BenchArg("--runs", QStringLiteral("3"));
    const QStringList only = BenchArg("--only").split(QLatin1Char(','), Qt::SkipEmptyParts);
    QString db = BenchArg("--database");
    if (db.isEmpty()) {
        db = QStringLiteral("kvb_reports");
        if (!qEnvironmentVariableIsSet("KORVEX_SCHEMA_DIR"))
            qputenv("KORVEX_SCHEMA_DIR", KORVEX_BENCH_SOURCE_DIR "/db/schema");
        FirmGen::Shape shape = FirmDb::ShapeArgs();
        shape.stockBases = true;
        QString err;
        MYSQL* c = FirmDb::Connect(socket, {}, &err);
        FirmGen::Report r;
        FirmStock::Shape stock;
        FirmStock::Report sr;
        const bool made = c && FirmDb::Create(c, db, &err) && FirmStock::GenerateWhole(c, shape, &r, &stock, &sr, &err);
        if (c)
            mysql_close(c);
        if (!made) {
            std::fprintf(stderr, "bench_reports: %s\n", err.toUtf8().constData());
            return 1;
        }
        std::fprintf(stderr, "firm %s made: %lld voucher lines in %.1f s\n", db.toUtf8().constData(),
                     r.sales + r.buys + r.receipts + r.payments, r.seconds);
    }

    QTemporaryDir tmp;
    const QString table = tmp.filePath(QStringLiteral("table.tsv"));
    const QString dir = QCoreApplication::applicationDirPath();
    // In the build folder, never the checkout the benchmark is run from.
    const QString logPath = BenchArg("--log", QDir(dir).filePath(QStringLiteral("bench_reports.log")));
    QFile::remove(logPath);
    std::vector<Line> lines;
    QStringList failed;
    for (const char* name : kBenches) {
        const QString bench = QString::fromLatin1(name);
        if (!only.isEmpty() && !only.contains(bench))
            continue;
        QFile::remove(table);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVEX_BENCH_TABLE"), table);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setStandardOutputFile(logPath, QIODevice::Append);
        QElapsedTimer t;
        t.start();
        std::fprintf(stderr, "%-20s ", name);
        std::fflush(stderr);
        p.start(QDir(dir).filePath(bench),
                {QStringLiteral("--socket"), socket, QStringLiteral("--database"), db, QStringLiteral("--runs"), runs});
        const bool ran = p.waitForStarted(-1) && p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit;
        const int code = ran ? p.exitCode() : -1;
        std::fprintf(stderr, "%s in %.0f s\n", code == 0 ? "done" : "FAILED", t.elapsed() / 1000.0);
        if (code != 0)
            failed << bench;
        QFile f(table);
        int got = 0;
        if (f.open(QIODevice::ReadOnly)) {
            while (!f.atEnd()) {
                const QStringList v = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char('\t'));
                if (v.size() < 6)
                    continue;
                lines.push_back({bench, v[0], v[1], v[5], v[2].toLongLong(), v[3].toDouble(), v[4].toDouble()});
                ++got;
            }
        }
        // A benchmark that gave no line measured nothing.
        if (got == 0 && !failed.contains(bench))
            failed << bench;
    }

    std::printf("%-40s %-10s %9s %11s %11s %7s  %s\n", "report", "period", "rows", "ours ms", "baseline ms", "ratio", "figures");
    bool allAgree = true;
    for (const Line& l : lines) {
        allAgree = allAgree && l.verdict == QLatin1String("agree");
        std::printf("%-40s %-10s %9lld %11.1f %11.1f %6.2fx  %s\n", l.report.left(40).toUtf8().constData(),
                    l.period.toUtf8().constData(), l.rows, l.ours, l.base, l.ours / std::max(l.base, 0.001),
                    l.verdict.toUtf8().constData());
    }
    if (!failed.isEmpty())
        std::printf("failed: %s (output in %s)\n", failed.join(QStringLiteral(", ")).toUtf8().constData(),
                    logPath.toUtf8().constData());
    return allAgree && failed.isEmpty() ? 0 : 1;
}
