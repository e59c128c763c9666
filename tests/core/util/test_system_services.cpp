/*
 * Tests the services that depend on the machine: network adapters and host names, running a
 * program and waiting for it, and login passwords. Adapter choice is tested on made-up lists
 * first, then through a replaceable source, and last on the real machine, where only the shape of
 * the answer can be checked. The program tests start a real sh in the test's temporary folder.
 * Password checking covers hashed, empty and older plain values through one Verify call, which
 * also reports whether the stored value should be hashed anew.
 */
#include "core/util/AppEnv.h"
#include "core/util/LoginPassword.h"
#include "core/util/modHostInfo.h"
#include "core/util/modWaitProc.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using modBasic::AdapterInfo;

TEST(HostInfo, MacAddressIsFirstAdapterInUse)
{
    // Of these seven only eth and wifi may be chosen. The others fail by being the loopback, not
    // running, having no address, or having an empty or all-zero hardware address.
    const AdapterInfo lo{"lo", "00:00:00:00:00:00", true, true, 1};
    const AdapterInfo down{"eth9", "AA:AA:AA:AA:AA:01", false, false, 1};
    const AdapterInfo noIp{"eth8", "AA:AA:AA:AA:AA:02", true, false, 0};
    const AdapterInfo tunnel{"tun0", "", true, false, 1};
    const AdapterInfo zero{"sit0", "00:00:00:00:00:00", true, false, 1};
    const AdapterInfo eth{"eth0", "00:1a:2b:3c:4d:5e", true, false, 2};
    const AdapterInfo wifi{"wlan0", "10:20:30:40:50:60", true, false, 1};
    // List order decides, not the number of addresses: wifi wins when it stands before eth. Colons
    // become dashes and letters capitals, while an address that already has dashes comes back
    // without separators.
    struct Case {
        QList<AdapterInfo> adapters;
        QString expected;
    } cases[] = {
        {{}, ""},
        {{lo}, ""},
        {{lo, down, noIp}, ""},  // only disconnected adapters
        {{lo, tunnel, zero, eth, wifi}, "00-1A-2B-3C-4D-5E"},
        {{wifi, eth}, "10-20-30-40-50-60"},
        {{down, noIp, wifi}, "10-20-30-40-50-60"},
        {{AdapterInfo{"x", "00-1A-2B-3C-4D-5F", true, false, 1}}, "001A2B3C4D5F"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modBasic::PickMacAddress(c.adapters), c.expected) << c.expected.toStdString();

    // The lambda refers to this test's local variables, so the source must be taken out again
    // before the test ends.
    modBasic::SetAdapterSource([&] { return QList<AdapterInfo>{lo, eth}; });
    EXPECT_EQ(modBasic::GetMacAddress(), QStringLiteral("00-1A-2B-3C-4D-5E"));
    modBasic::SetAdapterSource({});
    const QString real = modBasic::GetMacAddress();
    // A machine may have no usable adapter; otherwise six pairs and five dashes make 17
    // characters.
    EXPECT_TRUE(real.isEmpty() || real.size() == 17) << real.toStdString();
}

TEST(HostInfo, ComputerNameAndAddresses)
{
    EXPECT_FALSE(modHostInfo::GetMyComputerName().isEmpty());
    EXPECT_EQ(modHostInfo::GetHostIPAddr(QStringLiteral("127.0.0.1")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(modHostInfo::GetHostIPAddr(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
    const QString own = modHostInfo::GetHostIPAddr(QString());
    // Three dots mean an IPv4 address; which one depends on the machine.
    EXPECT_EQ(own.count(QLatin1Char('.')), 3) << own.toStdString();

    TestEnv::Clear();
    // The .invalid ending is reserved and never resolves, so this lookup fails on any network.
    EXPECT_EQ(modHostInfo::GetHostIPAddr(QStringLiteral("no-such-host.invalid")), QString());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("Unable to successfully get Host Name.")));
}

TEST(ShellServices, WaitForProgram)
{
    const QString dir = TestEnv::TempRoot();
    // The quotes keep the command together as the single argument that sh expects after -c.
    EXPECT_EQ(modWaitProc::ShellWaitExitCode(QStringLiteral("sh"), nullptr,
                                             QStringLiteral("-c \"exit 3\""), {}, true, false), 3);
    // The relative file name makes the folder count twice: out.txt must land in dir, and its
    // content must name dir.
    EXPECT_EQ(modWaitProc::ShellWaitExitCode(QStringLiteral("sh"), nullptr,
                                             QStringLiteral("-c \"pwd > out.txt\""), dir, true, false), 0);
    QFile out(QDir(dir).filePath(QStringLiteral("out.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Both sides are resolved because the temporary folder may be reached through a symbolic link,
    // which pwd can spell differently.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(out.readAll()).trimmed()).canonicalPath(), QDir(dir).canonicalPath());
    // A program that cannot start, or that is killed, never reads as success.
    EXPECT_EQ(modWaitProc::ShellWaitExitCode(QStringLiteral("/nonexistent/prog"), nullptr, {}, {}, false, false),
              modWaitProc::NotRun);
    // The shell kills itself, so there is no exit code to pass on, and NotRun must stand in for
    // it.
    EXPECT_EQ(modWaitProc::ShellWaitExitCode(QStringLiteral("sh"), nullptr,
                                             QStringLiteral("-c \"kill -9 $$\""), {}, true, false),
              modWaitProc::NotRun);
    // Gives no result to compare; it has only to return.
    modWaitProc::ShellWait(QStringLiteral("true"), nullptr, {}, {}, true, false);
}

TEST(LoginPasswords, HashAndVerify)
{
    const QString h = LoginPassword::Hash(QStringLiteral("ABC123"));
    EXPECT_TRUE(LoginPassword::IsHashed(h));
    EXPECT_FALSE(h.contains(QStringLiteral("ABC123")));
    EXPECT_NE(h, LoginPassword::Hash(QStringLiteral("ABC123")));  // salted

    // Starts as true so that the first row proves Verify also writes false, not just true.
    bool rehash = true;
    // Letter case and trailing blanks in the typed text do not matter. An empty stored value
    // matches only empty input. Only a matching plain value asks for a rehash; a value that starts
    // like a hash but is malformed matches nothing and is not compared as a plain password.
    struct Case {
        const char* typed;
        QString stored;
        bool match;
        bool rehash;
    } cases[] = {
        {"ABC123", h, true, false},
        {"abc123", h, true, false},       // the editor stores capitals; typing is free
        {"ABC123  ", h, true, false},
        {"ABC124", h, false, false},
        {"", h, false, false},
        {"", "", true, false},            // a user without password
        {"X", "", false, false},
        {"pass", "PASS", true, true},     // plain password of an older database
        {"PASX", "PASS", false, false},
        {"ABC123", "$pbkdf2-sha256$0$AAAA$AAAA", false, false},
        {"ABC123", "$pbkdf2-sha256$garbage", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoginPassword::Verify(QString::fromUtf8(c.typed), c.stored, &rehash), c.match)
            << c.typed << " / " << c.stored.toStdString();
        EXPECT_EQ(rehash, c.rehash) << c.typed;
    }
}

