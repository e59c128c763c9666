// The database backup on a firm of a million voucher lines, beside the dump
// program run by hand with the same options in the same run; then the purge
// of the first four of the firm's five years, timed (it changes the firm:
// run it on a firm made for it, the default).
//   bench_backup --socket PATH [--database NAME] [--runs 3] [--lines N] [--no-purge]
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
#include <mysql.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The purge's archive goes to a program folder of this run.
    QTemporaryDir home;
    qputenv("KORVEX_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("3")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_backup --socket PATH [--database NAME] [--runs N] [--lines N] [--no-purge]\n");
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
        QFile::remove(r.file);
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

    if (QCoreApplication::arguments().contains(QStringLiteral("--no-purge"))) {
        mysql_close(c);
        return 0;
    }
    QString first, last;
    if (!FirmDb::SaleDays(c, "bench_backup", &first, &last))
        return 1;
    const QDate from = QDate::fromString(first, QStringLiteral("yyyy-MM-dd"));
    const QString cutoff = from.addYears(4).toString(QStringLiteral("yyyy-01-01"));
    long long before = 0;
    double dummy = 0;
    FirmDb::ReadRows(c, "SELECT code FROM sale", &before, &dummy);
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
    long long after = 0;
    FirmDb::ReadRows(c, "SELECT code FROM sale", &after, &dummy);
    std::printf("purge before %s: %s in %.1f s; sales lines %lld -> %lld; archive %.1f MB\n", cutoff.toLatin1().constData(),
                o.ok ? "done" : o.error.toLocal8Bit().constData(), ms / 1000.0, before, after,
                QFileInfo(o.archive).size() / 1e6);
    QFile::remove(o.archive);
    mysql_close(c);
    return o.ok ? 0 : 1;
}
