// main() of every test executable: an offscreen application, scripted message
// boxes and fresh folders for each test.
#include "support/OwnTestServer.h"
#include "support/TestEnv.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cstdio>
#include <memory>
#include <mysql.h>
#include <pwd.h>
#include <unistd.h>

namespace TestEnv { void Install(); }

namespace {
class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        TestEnv::ResetFolders();
        TestEnv::Clear();
        // A test that replaced or cleared a handler leaves it to the next one.
        TestEnv::Install();
    }
};
}

int main(int argc, char** argv)
{
    // A test that starts its own display and window manager runs itself again
    // on them under this platform.
    const QByteArray platform = qgetenv("KORVEX_TEST_PLATFORM");
    qputenv("QT_QPA_PLATFORM", platform.isEmpty() ? QByteArray("offscreen") : platform);
    // Test data and the schema are found beside the sources.
    if (!qEnvironmentVariableIsSet("KORVEX_SOURCE_DIR"))
        qputenv("KORVEX_SOURCE_DIR", KORVEX_TEST_SOURCE_DIR);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    TestEnv::Install();
    TestEnv::ResetFolders();
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    // KORVEX_TEST_READ_COMMITTED set: the tests run on a server of their own
    // whose sessions read committed unless they say otherwise (the program's
    // say so at connect), started here and stopped at the end.
    std::unique_ptr<OwnTestServer> readCommitted;
    if (qEnvironmentVariableIsSet("KORVEX_TEST_READ_COMMITTED")) {
        readCommitted = std::make_unique<OwnTestServer>(QStringList{QStringLiteral("--transaction-isolation=READ-COMMITTED")});
        if (!readCommitted->Ok()) {
            std::fprintf(stderr, "%s\n", readCommitted->Why().toLocal8Bit().constData());
            return 1;
        }
    }
    return RUN_ALL_TESTS();
}
