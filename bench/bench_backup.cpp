// The database backup on a firm of a million voucher lines, beside the dump
// program run by hand with the same options in the same run; the backup is
// loaded into a scratch database and every table's checksum compared with
// the firm's. With --purge, the purge of the first four of the firm's five
// years is timed and the rows left are compared with the rows counted after
// the cut-off before it. The purge deletes: it is run only when asked for by
// name, and only on a firm a benchmark made (the default kvb_backup, or one
// made by gen_firm).
//   bench_backup --socket PATH [--database NAME] [--runs 3] [--lines N] [--purge]
#include "BenchArgs.h"
#include "core/util/LoginState.h"
#include "firm/FirmDb.h"
#include "maint/DataPurge.h"
#include "maint/DbBackup.h"
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <mysql.h>

namespace {
// The checksum of every table of a database, by name.
std::map<QString, QString> Checksums(MYSQL* c, const QString& db)
{
    std::map<QString, QString> sums;
    const QByteArray name = db.toLatin1();
    QStringList tables;
    if (mysql_query(c, ("SELECT table_name FROM information_schema.tables WHERE table_type = 'BASE TABLE' AND table_schema = '" +
                        name + "' ORDER BY table_name").constData()) != 0)
        return sums;
    if (MYSQL_RES* r = mysql_store_result(c)) {
        while (MYSQL_ROW row = mysql_fetch_row(r))
            tables << QString::fromLatin1(row[0]);
        mysql_free_result(r);
    }
    for (const QString& t : tables) {
        if (mysql_query(c, ("CHECKSUM TABLE `" + name + "`.`" + t.toLatin1() + '`').constData()) != 0)
            continue;
        if (MYSQL_RES* r = mysql_store_result(c)) {
            if (MYSQL_ROW row = mysql_fetch_row(r))
                sums[t] = QString::fromLatin1(row[1] ? row[1] : "NULL");
            mysql_free_result(r);
        }
    }
    return sums;
}

// Loads the backup into a scratch database of this run and compares every
// table's checksum with the firm's; prints the verdict.
bool RestoresWhole(MYSQL* c, const QString& socket, const QString& db, const QString& file)
{
    const QString copy = db + QStringLiteral("_bench_restored");
    const QByteArray q = copy.toLatin1();
    if (mysql_query(c, ("DROP DATABASE IF EXISTS `" + q + '`').constData()) != 0 ||
        mysql_query(c, ("CREATE DATABASE `" + q + "` DEFAULT CHARSET=euckr").constData()) != 0) {
        std::fprintf(stderr, "bench_backup: no scratch database: %s\n", mysql_error(c));
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    QProcess load;
    load.setStandardInputFile(file);
    load.start(QStringLiteral("mariadb"), {QStringLiteral("--socket=") + socket, QStringLiteral("-uroot"), copy});
    const bool loaded = load.waitForFinished(-1) && load.exitStatus() == QProcess::NormalExit && load.exitCode() == 0;
    const double seconds = timer.nsecsElapsed() / 1e9;
    const auto want = Checksums(c, db), got = Checksums(c, copy);
    int differ = 0;
    for (const auto& [table, sum] : want) {
        const auto it = got.find(table);
        if (it == got.end() || it->second != sum) {
            ++differ;
            std::printf("  table %s: firm %s, restored %s\n", table.toUtf8().constData(), sum.toUtf8().constData(),
                        it == got.end() ? "missing" : it->second.toUtf8().constData());
        }
    }
    differ += int(got.size() > want.size() ? got.size() - want.size() : 0);
    mysql_query(c, ("DROP DATABASE IF EXISTS `" + q + '`').constData());
    if (!loaded)
        std::fprintf(stderr, "bench_backup: the backup did not load: %s\n", load.readAllStandardError().constData());
    std::printf("backup loaded back in %.1f s: %zu tables, %d differ (CHECKSUM TABLE): %s\n", seconds, want.size(), differ,
                Verdict(loaded, differ == 0, (long long)want.size()));
    return Agree(loaded, differ == 0, (long long)want.size());
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_backup --socket PATH [--database NAME] [--runs 3] [--lines N] [--purge]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The purge's archive goes to a program folder of this run.
    QTemporaryDir home;
    qputenv("KORVEX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("3")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_backup --socket PATH [--database NAME] [--runs N] [--lines N] [--purge]\n");
        return 2;
    }
    MYSQL* c = FirmDb::OpenStockFirm("bench_backup", socket, QStringLiteral("kvb_backup"));
    if (!c)
        return 1;
    DbBackup::Target t = DbBackup::FromConnection();
    t.socket = socket;
    const QString program = DbBackup::DumpProgram();
    if (program.isEmpty()) {
        std::fprintf(stderr, "bench_backup: no dump program\n");
        return 1;
    }
    QTemporaryDir dir;
    QString kept;  // the last backup, loaded back below
    std::vector<double> mine, base;
    qint64 size = 0, baseSize = 0;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const DbBackup::Result r = DbBackup::Run(t, dir.filePath(QStringLiteral("BK_DB")), {}, program);
        mine.push_back(timer.nsecsElapsed() / 1e6);
        if (!r.ok) {
            std::fprintf(stderr, "bench_backup: %s\n", r.error.toLocal8Bit().constData());
            return 1;
        }
        size = QFileInfo(r.file).size();
        if (!kept.isEmpty())
            QFile::remove(kept);
        kept = r.file;
        // The same program with the same options, started by hand.
        const QString file = dir.filePath(QStringLiteral("by-hand.dat"));
        QStringList args = DbBackup::Arguments(t, QStringLiteral("/dev/null"), file);
        args.removeFirst();
        timer.start();
        QProcess p;
        p.start(program, args);
        if (!p.waitForStarted(-1)) {
            std::fprintf(stderr, "bench_backup: dump by hand did not start: %s\n", qPrintable(p.errorString()));
            return 1;
        }
        p.waitForFinished(-1);
        base.push_back(timer.nsecsElapsed() / 1e6);
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "bench_backup: dump by hand failed: %s\n", p.readAllStandardError().constData());
            return 1;
        }
        baseSize = QFileInfo(file).size();
        QFile::remove(file);
    }
    std::printf("backup file %.1f MB (by hand %.1f MB)\n", size / 1e6, baseSize / 1e6);
    ReportTimes("backup (the program)", mine);
    ReportTimes("dump program by hand", base);
    std::printf("ratio of the medians: %.2f\n", Median(mine) / Median(base));

    const QString db = FirmDb::Scalar(c, "SELECT DATABASE()");
    const bool restored = RestoresWhole(c, socket, db, kept);
    QFile::remove(kept);
    if (!QCoreApplication::arguments().contains(QStringLiteral("--purge"))) {
        mysql_close(c);
        return restored ? 0 : 1;
    }
    QString err;
    bool exists = false, made = false;
    if (!FirmDb::Made(c, {}, &exists, &made, &err) || !made) {
        std::fprintf(stderr, "bench_backup: %s is not a firm a benchmark made: it is not purged%s%s\n",
                     db.toUtf8().constData(), err.isEmpty() ? "" : ": ", err.toUtf8().constData());
        mysql_close(c);
        return 1;
    }
    QString first, last;
    if (!FirmDb::SaleDays(c, "bench_backup", &first, &last))
        return 1;
    const QDate from = QDate::fromString(first, QStringLiteral("yyyy-MM-dd"));
    const QString cutoff = from.addYears(4).toString(QStringLiteral("yyyy-01-01"));
    // What the purge must leave: every line from the cut-off on, nothing before.
    const char* const dated[] = {"sale", "buy", "receive", "payment"};
    std::vector<long long> expected;
    for (const char* t : dated)
        expected.push_back(FirmDb::Scalar(c, QByteArray("SELECT COUNT(*) FROM ") + t + " WHERE dealdate >= '" +
                                                 cutoff.toLatin1() + "'")
                               .toLongLong());
    modMain::CurUserCode = QStringLiteral("00");
    QElapsedTimer timer;
    // The archive alone, then the whole purge (which writes its own).
    timer.start();
    QString archiveError;
    const QString alone = DataPurge::WriteArchive(cutoff, &archiveError);
    std::printf("archive alone: %.1f s (%s)\n", timer.nsecsElapsed() / 1e9,
                alone.isEmpty() ? archiveError.toLocal8Bit().constData() : "written");
    QFile::remove(alone);
    timer.start();
    const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Orders, DataPurge::Estimates, DataPurge::Vouchers,
                                                         DataPurge::AfterService, DataPurge::Expenses});
    const double ms = timer.nsecsElapsed() / 1e6;
    std::printf("purge before %s: %s in %.1f s; archive %.1f MB\n", cutoff.toLatin1().constData(),
                o.ok ? "done" : o.error.toLocal8Bit().constData(), ms / 1000.0, QFileInfo(o.archive).size() / 1e6);
    QFile::remove(o.archive);
    bool left = o.ok;
    for (size_t i = 0; i < std::size(dated); ++i) {
        const long long rows = FirmDb::Scalar(c, QByteArray("SELECT COUNT(*) FROM ") + dated[i]).toLongLong();
        const bool same = rows == expected[i];
        left = left && same && rows > 0;
        std::printf("  %-8s rows left %lld, counted from the cut-off before %lld: %s\n", dated[i], rows, expected[i],
                    Verdict(o.ok, same, rows));
    }
    mysql_close(c);
    return left && restored ? 0 : 1;
}
