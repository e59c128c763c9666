/*
 * Ties one benchmark run together: Open gets the connection and installs the message box handler,
 * SaleDays and ReportWork add what a benchmark asks for, and the destructor clears up. SaleDays
 * needs the connection, so Open must have returned 0 before it.
 */
#include "FirmBench.h"
#include "BenchArgs.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include <QDate>
#include <QDir>
#include <cstdio>
#include <mysql.h>

FirmBench::FirmBench(const char* n) : name(n), socket(BenchSocket()), runs(BenchRuns()) {}

FirmBench::~FirmBench()
{
    // m_home is set only in ReportWork. The file is deleted here while the folder still exists, as
    // members are destroyed after this body.
    if (m_home)
        modReport::DeleteRPTFile();
    if (c)
        mysql_close(c);
}

int FirmBench::Usage(const char* args) const
{
    std::fprintf(stderr, "usage: %s --socket PATH %s\n", name, args);
    return 2;
}

int FirmBench::Open(const char* args, const QString& fresh, const FirmGen::Shape& shape, const FirmDb::More& more,
                    const QString& copyAs)
{
    if (socket.isEmpty())
        return Usage(args);
    c = FirmDb::OpenFirm(name, socket, fresh, shape, more, copyAs);
    if (!c)
        return 1;
    modMsgBox::SetHandler([](const modMsgBox::BoxRequest& r) {
        std::fprintf(stderr, "box: %s\n", r.prompt.toUtf8().constData());
        return modMsgBox::AnsOk;
    });
    return 0;
}

bool FirmBench::SaleDays()
{
    if (!FirmDb::SaleDays(c, name, &first, &last))
        return false;
    // A last day of 2024-12-31 goes back to 2023-12-31 and on to 2024-01-01, so both ends count in
    // the year.
    yearFrom = QDate::fromString(last, Qt::ISODate).addYears(-1).addDays(1).toString(Qt::ISODate);
    return true;
}

void FirmBench::AsManager()
{
    // Open logs in user 01 through ConnectServices, so this must be called after it.
    modMain::CurSiteCode = 1;
    modMain::CurUserCode = QStringLiteral("00");
}

bool FirmBench::ReportWork()
{
    m_home = std::make_unique<QTemporaryDir>();
    qputenv("KORVEX_HOME", m_home->path().toLocal8Bit());
    if (!qEnvironmentVariableIsSet("KORVEX_SOURCE_DIR") && !qEnvironmentVariableIsSet("KORVEX_SHARE"))
        qputenv("KORVEX_SOURCE_DIR", KORVEX_BENCH_SOURCE_DIR);
    QDir().mkpath(AppEnv::AppFile(QStringLiteral("DBS")));
    if (modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))))
        return true;
    std::fprintf(stderr, "%s: no report work database\n", name);
    return false;
}
