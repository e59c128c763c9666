// Start to the login window on the own-server road, against a plain connect
// to the same server in the same run (the part every start must pay).
//   bench_startup --socket PATH [--runs N]
// Prints the median and the slowest of both.
#include "app/modMain.h"
#include "BenchArgs.h"
#include "core/db/SchemaSetup.h"
#include "core/db/cMySQL.h"
#include "core/util/StateReset.h"
#include "core/util/VbSettings.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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
}

int main(int argc, char** argv)
{
    BenchHelp(argc, argv, "usage: bench_startup --socket PATH [--runs N]\n");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString socket = BenchSocket();
    const int runs = std::max(1, BenchArg("--runs", QStringLiteral("20")).toInt());
    if (socket.isEmpty()) {
        std::fprintf(stderr, "usage: bench_startup --socket PATH [--runs N]\n");
        return 2;
    }
    QTemporaryDir tmp;
    qputenv("KORVEX_HOME", (tmp.path() + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (tmp.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("ODBCSYSINI", tmp.path().toLocal8Bit());
    qputenv("ODBCINI", (tmp.path() + QStringLiteral("/odbc.ini")).toLocal8Bit());
    QDir().mkpath(tmp.path() + QStringLiteral("/home"));
    QFile inst(tmp.path() + QStringLiteral("/odbcinst.ini"));
    if (inst.open(QIODevice::WriteOnly))
        inst.write("[MySQL ODBC 3.51 Driver]\nDriver=libmaodbc.so\n");
    inst.close();
    if (!MakeDatabase(socket.toLocal8Bit()))
        return 1;

    QElapsedTimer t;
    std::vector<double> start, connect;
    modMain::Hooks().StartProgram = [](const QString&) { return true; };
    modMain::Hooks().ShowIntroMsg = [] {};
    modMain::Hooks().StartHelpDesk = [] {};
    modMain::Hooks().RunLogin = [&](const QString&) {
        start.push_back(t.nsecsElapsed() / 1e6);
        return QString();  // nobody logs in: the start ends
    };
    for (int i = 0; i <= runs; ++i) {
        StateReset::All();
        VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("서버Type"), QStringLiteral("1"));
        VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("IP"), QStringLiteral("localhost"));
        VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("ID"), QStringLiteral("root"));
        VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("DB명"), kDb);
        VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("PWD"), QString());
        VbSettings::SaveSetting(kConnMgr, kServerInfo, QStringLiteral("Socket"), socket);
        t.start();
        modMain::StartupDispatch();
        if (i == 0)
            start.clear();  // the first start also makes the option rows and the report template

        t.start();
        {
            cMySQL c;
            if (!c.real_connect(QStringLiteral("localhost"), QStringLiteral("root"), {}, kDb, 0, socket)) {
                std::fprintf(stderr, "connect failed\n");
                return 1;
            }
            c.query(QStringLiteral("SELECT 1"));
        }
        if (i > 0)
            connect.push_back(t.nsecsElapsed() / 1e6);
    }
    if (start.size() != size_t(runs)) {
        std::fprintf(stderr, "the login window was reached in %zu of %d starts\n", start.size(), runs);
        return 1;
    }
    ReportTimes("start to login window", start);
    ReportTimes("plain connect and query", connect);
    return 0;
}
