#pragma once
// The start of the helper programs on the fixture firm (korvex_snap,
// korvex_print_sample): offscreen, the build's source folder, messages to
// the standard error, and the firm's database made for them.
#include "support/FirmFixture.h"
#include <QString>
#include <cstdio>

// The scripted box handlers of the test start (support/TestEnv.cpp).
namespace TestEnv { void Install(); }

namespace ToolMain {
inline void Say(const QString& s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); }

// Before the application is made: offscreen, and the source folder of the
// build unless one is set.
inline void PrepareEnvironment()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("KORVEX_SOURCE_DIR"))
        qputenv("KORVEX_SOURCE_DIR", KORVEX_TEST_SOURCE_DIR);
}

// The scripted boxes of the tests and fresh program and settings folders.
inline void PrepareFolders()
{
    TestEnv::Install();
    TestEnv::ResetFolders();
}

// The query services on the fixture firm's database and user 01 logged
// in; false, said, when the database could not be made (the script named
// starts the server).
inline bool OpenFirm(const TestDb& db, const char* script)
{
    if (!db.Ok() || !TestFirm::ConnectQueryServices(db)) {
        Say(QStringLiteral("the fixture firm's database could not be made (run through %1)").arg(QString::fromLatin1(script)));
        return false;
    }
    TestFirm::LogIn();
    return true;
}
}
