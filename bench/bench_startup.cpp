// Start to the login window on the own-server road, as whole processes:
// the program (bench_startup_program: the program's own start, linked as
// the program is, ended when its login window is shown) against a minimal
// Qt program that connects to the same server and opens a main window
// (bench_startup_minimal), started alternately. Without a display of its
// own it runs both under an Xvfb server it starts.
//   bench_startup --socket PATH [--runs N]
// Prints the median and the slowest of both and their ratio.
#include "BenchArgs.h"
#include "core/db/SchemaSetup.h"
#include "core/util/StateReset.h"
#include "core/util/VbSettings.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <mysql.h>

namespace {
const QString kConnMgr = QStringLiteral("노르할Soft 접속관리자");
const QString kServerInfo = QStringLiteral("서버정보");
const QString kDb = QStringLiteral("kvb_startup");

bool MakeDatabase(const QByteArray& socket)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    QString err;
    const bool ok = mysql_real_connect(c, "localhost", "root", "", nullptr, 0, socket.constData(), 0) &&
                    mysql_query(c, "DROP DATABASE IF EXISTS kvb_startup") == 0 &&
                    SchemaSetup::CreateDatabase(c, kDb, &err) && mysql_select_db(c, "kvb_startup") == 0 &&
                    SchemaSetup::Apply(c, &err);
    if (!ok)
        std::fprintf(stderr, "database: %s %s\n", mysql_error(c), err.toUtf8().constData());
    mysql_close(c);
    return ok;
}

// An X server of the benchmark's own; its display in DISPLAY.
std::unique_ptr<QProcess> StartXvfb()
{
    auto x = std::make_unique<QProcess>();
    x->setProcessChannelMode(QProcess::SeparateChannels);
    x->start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                      QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                      QStringLiteral("tcp")});
    if (!x->waitForStarted(5000) || !x->waitForReadyRead(10000))
        return nullptr;
    const QByteArray display = x->readLine().trimmed();
    if (display.isEmpty())
        return nullptr;
    qputenv("DISPLAY", ":" + display);
    return x;
}

// Milliseconds from the start of the program to its line "shown"; -1,
// printed, when it ends without it.
double TimeStart(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    double ms = -1;
    while (p.waitForReadyRead(30000)) {
        if (p.readAll().contains("shown")) {
            ms = t.nsecsElapsed() / 1e6;
            break;
        }
    }
    p.waitForFinished(10000);
    if (ms < 0)
        std::fprintf(stderr, "%s ended without its window (exit %d)\n", qPrintable(program), p.exitCode());
    return ms;
}
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_startup --socket PATH [--runs N]\n");
    QCoreApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("20")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_startup --socket PATH [--runs N]\n");
        return 2;
    }
    std::unique_ptr<QProcess> xvfb;
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        xvfb = StartXvfb();
        if (!xvfb) {
            std::fprintf(stderr, "bench_startup: no display and no Xvfb\n");
            return 1;
        }
    }
    std::printf("display %s, platform %s\n", qgetenv("DISPLAY").constData(),
                qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "xcb" : qgetenv("QT_QPA_PLATFORM").constData());
    QTemporaryDir tmp;
    qputenv("KORVEX_HOME", (tmp.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (tmp.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("ODBCSYSINI", tmp.path().toLocal8Bit());
    qputenv("ODBCINI", (tmp.path() + QStringLiteral("/odbc.ini")).toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QDir().mkpath(tmp.path() + QStringLiteral("/run"));
        QFile::setPermissions(tmp.path() + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", (tmp.path() + QStringLiteral("/run")).toLocal8Bit());
    }
    QDir().mkpath(tmp.path() + QStringLiteral("/home"));
    QFile inst(tmp.path() + QStringLiteral("/odbcinst.ini"));
    if (inst.open(QIODevice::WriteOnly))
        inst.write("[MySQL ODBC 3.51 Driver]\nDriver=libmaodbc.so\n");
    inst.close();
    if (!MakeDatabase(socket.toLocal8Bit()))
        return 1;
    StateReset::All();
    VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("서버Type"), QStringLiteral("1"));
    VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("IP"), QStringLiteral("localhost"));
    VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("ID"), QStringLiteral("root"));
    VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("DB명"), kDb);
    VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("PWD"), QString());
    VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("Socket"), socket);

    const QString dir = QCoreApplication::applicationDirPath();
    const QString program = dir + QStringLiteral("/bench_startup_program");
    const QString minimal = dir + QStringLiteral("/bench_startup_minimal");
    const QStringList minimalArgs{socket, kDb};
    // The first start of each is not counted: the program's also makes the
    // option rows and the report template, and both meet cold files.
    if (TimeStart(program, {}) < 0 || TimeStart(minimal, minimalArgs) < 0)
        return 1;
    std::vector<double> ours, base;
    for (int i = 0; i < runs; ++i) {
        const double a = TimeStart(program, {}), b = TimeStart(minimal, minimalArgs);
        if (a < 0 || b < 0)
            return 1;
        ours.push_back(a);
        base.push_back(b);
    }
    ReportTimes("start to login window", ours);
    ReportTimes("minimal program to its window", base);
    std::printf("ratio %.2fx (median of %d starts each, alternately)\n", Ratio(ours, base), runs);
    if (xvfb) {
        xvfb->terminate();
        xvfb->waitForFinished(3000);
    }
    return 0;
}
