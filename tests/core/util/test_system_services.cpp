#include "core/util/AppEnv.h"
#include "core/util/LoginPassword.h"
#include "core/util/modCMDialog.h"
#include "core/util/modHostInfo.h"
#include "core/util/modSystem.h"
#include "core/util/modWaitProc.h"
#include "core/util/modWheelMS.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QUrl>
#include <QWheelEvent>
#include <gtest/gtest.h>

using modBasic::AdapterInfo;

TEST(HostInfo, MacAddressIsFirstAdapterInUse)
{
    const AdapterInfo lo{"lo", "00:00:00:00:00:00", true, true, 1};
    const AdapterInfo down{"eth9", "AA:AA:AA:AA:AA:01", false, false, 1};
    const AdapterInfo noIp{"eth8", "AA:AA:AA:AA:AA:02", true, false, 0};
    const AdapterInfo tunnel{"tun0", "", true, false, 1};
    const AdapterInfo zero{"sit0", "00:00:00:00:00:00", true, false, 1};
    const AdapterInfo eth{"eth0", "00:1a:2b:3c:4d:5e", true, false, 2};
    const AdapterInfo wifi{"wlan0", "10:20:30:40:50:60", true, false, 1};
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

    modBasic::SetAdapterSource([&] { return QList<AdapterInfo>{lo, eth}; });
    EXPECT_EQ(modBasic::GetMacAddress(), QStringLiteral("00-1A-2B-3C-4D-5E"));
    modBasic::SetAdapterSource({});
    const QString real = modBasic::GetMacAddress();
    EXPECT_TRUE(real.isEmpty() || real.size() == 17) << real.toStdString();
}

TEST(HostInfo, ComputerNameAndAddresses)
{
    EXPECT_FALSE(modHostInfo::GetMyComputerName().isEmpty());
    EXPECT_EQ(modHostInfo::GetHostIPAddr(QStringLiteral("127.0.0.1")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(modHostInfo::GetHostIPAddr(QStringLiteral("localhost")), QStringLiteral("127.0.0.1"));
    const QString own = modHostInfo::GetHostIPAddr(QString());
    EXPECT_EQ(own.count(QLatin1Char('.')), 3) << own.toStdString();

    TestEnv::Clear();
    EXPECT_EQ(modHostInfo::GetHostIPAddr(QStringLiteral("no-such-host.invalid")), QString());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("Unable to successfully get Host Name.")));
}

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& u) { urls << u; }
};

TEST(ShellServices, OpenHandsFilesAndAddressesToTheDesktop)
{
    EXPECT_EQ(modSystem::ShellTargetUrl(QStringLiteral("https://example.com/a?b=1")),
              QStringLiteral("https://example.com/a?b=1"));
    EXPECT_EQ(modSystem::ShellTargetUrl(QStringLiteral("/tmp/Doc/사용 설명서.htm")),
              QUrl::fromLocalFile(QStringLiteral("/tmp/Doc/사용 설명서.htm")).toString(QUrl::FullyEncoded));
    EXPECT_EQ(modSystem::ShellTargetUrl(QStringLiteral("/tmp\\Doc\\a.htm")),
              QStringLiteral("file:///tmp/Doc/a.htm"));
    EXPECT_EQ(modSystem::ShellTargetUrl(QStringLiteral("  ")), QString());

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    modSystem::ShellOpen(nullptr, AppEnv::AppFile(QStringLiteral("Doc/사용설명서.htm")));
    modSystem::ShellOpen(nullptr, QStringLiteral("https://example.com/"));
    modSystem::ShellOpen(nullptr, QString());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls[0].toLocalFile(), AppEnv::AppFile(QStringLiteral("Doc/사용설명서.htm")));
    EXPECT_EQ(catcher.urls[1].host(), QStringLiteral("example.com"));
}

TEST(ShellServices, InputMode)
{
    QLineEdit e;
    EXPECT_FALSE(modSystem::GetHanEngMode(&e));
    modSystem::SetHanMode(true, &e);
    EXPECT_TRUE(modSystem::GetHanEngMode(&e));
    EXPECT_FALSE(e.inputMethodHints().testFlag(Qt::ImhLatinOnly));
    modSystem::SetHanMode(false, &e);
    EXPECT_FALSE(modSystem::GetHanEngMode(&e));
    EXPECT_TRUE(e.inputMethodHints().testFlag(Qt::ImhLatinOnly));
    EXPECT_FALSE(modSystem::GetHanEngMode(nullptr));
}

TEST(ShellServices, WaitForProgram)
{
    const QString dir = TestEnv::TempRoot();
    EXPECT_EQ(modWaitProc::ShellWaitExitCode(QStringLiteral("sh"), nullptr,
                                             QStringLiteral("-c \"exit 3\""), {}, true, false), 3);
    EXPECT_EQ(modWaitProc::ShellWaitExitCode(QStringLiteral("sh"), nullptr,
                                             QStringLiteral("-c \"pwd > out.txt\""), dir, true, false), 0);
    QFile out(QDir(dir).filePath(QStringLiteral("out.txt")));
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(QDir(QString::fromLocal8Bit(out.readAll()).trimmed()).canonicalPath(), QDir(dir).canonicalPath());
    // A program that cannot start, or that is killed, never reads as success.
    EXPECT_EQ(modWaitProc::ShellWaitExitCode(QStringLiteral("/nonexistent/prog"), nullptr, {}, {}, false, false),
              modWaitProc::NotRun);
    EXPECT_EQ(modWaitProc::ShellWaitExitCode(QStringLiteral("sh"), nullptr,
                                             QStringLiteral("-c \"kill -9 $$\""), {}, true, false),
              modWaitProc::NotRun);
    modWaitProc::ShellWait(QStringLiteral("true"), nullptr, {}, {}, true, false);
}

TEST(ShellServices, OpenDialogRemembersTheFolder)
{
    modCMDialog::ResetLastFolder();
    const QString pics = QDir(TestEnv::TempRoot()).filePath(QStringLiteral("그림"));
    ASSERT_TRUE(QDir().mkpath(pics));
    QList<modCMDialog::OpenRequest> seen;
    QString answer;
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest& r) { seen << r; return answer; });

    // Cancelled: nothing chosen and the start folder stays the program folder.
    EXPECT_EQ(modCMDialog::ShowOpenDlg(nullptr, QStringLiteral("도장 이미지(그림) 선택"), {},
                                       QStringLiteral("Pictures (*.gif)|*.gif")), QString());
    answer = pics + QStringLiteral("/도장.gif");
    EXPECT_EQ(modCMDialog::ShowOpenDlg(nullptr, QStringLiteral("t"), QStringLiteral("x.gif"), {}), answer);
    answer.clear();
    modCMDialog::ShowOpenDlg(nullptr, QStringLiteral("t"), {}, {});
    ASSERT_TRUE(QDir(pics).removeRecursively());
    modCMDialog::ShowOpenDlg(nullptr, QStringLiteral("t"), {}, {});
    modCMDialog::SetOpenHandler({});

    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].folder, AppEnv::AppPath());
    EXPECT_EQ(seen[0].filter, QStringLiteral("Pictures (*.gif)"));
    EXPECT_EQ(seen[0].title, QStringLiteral("도장 이미지(그림) 선택"));
    EXPECT_EQ(seen[1].folder, AppEnv::AppPath());
    EXPECT_EQ(seen[1].fileName, QStringLiteral("x.gif"));
    EXPECT_EQ(seen[1].filter, QStringLiteral("Pictures (*.bmp *.jpg *.gif)"));
    EXPECT_EQ(seen[2].folder, pics);
    EXPECT_EQ(seen[3].folder, AppEnv::AppPath());

    EXPECT_EQ(modCMDialog::QtFilter(QStringLiteral("엑셀 파일|*.xls;*.xlsx|모든 파일 (*.*)|*.*")),
              QStringLiteral("엑셀 파일 (*.xls *.xlsx);;모든 파일 (*.*)"));
}

TEST(ShellServices, ColorDialogCancelIsMinusOne)
{
    long answer = -1;
    long seenColor = 0;
    modCMDialog::SetColorHandler([&](const modCMDialog::ColorRequest& r) { seenColor = r.color; return answer; });
    EXPECT_EQ(modCMDialog::ShowColorDlg(nullptr, QStringLiteral("배경색"), 0xFFFFFF), -1);
    EXPECT_EQ(seenColor, 0xFFFFFF);
    answer = 0;  // black is a colour, not a cancel
    EXPECT_EQ(modCMDialog::ShowColorDlg(nullptr, QStringLiteral("배경색"), 0x00FF00), 0);
    modCMDialog::SetColorHandler({});
}

TEST(ShellServices, WheelGoesToTheTargetWhileHooked)
{
    QWidget w;
    w.resize(200, 100);
    QList<QList<int>> got;
    modWheelMS::HookWheel(&w, [&](int s, int r, int x, int y) { got << QList<int>{s, r, x, y}; });
    EXPECT_TRUE(modWheelMS::IsHooked(&w));
    auto send = [&](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(10, 20), w.mapToGlobal(QPointF(10, 20)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    };
    send(120, Qt::NoModifier);
    send(-240, Qt::ControlModifier | Qt::ShiftModifier);
    modWheelMS::UnhookWheel();
    send(120, Qt::NoModifier);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], (QList<int>{0, 120, 10, 20}));
    EXPECT_EQ(got[1], (QList<int>{3, -240, 10, 20}));
    EXPECT_FALSE(modWheelMS::IsHooked(&w));

    // A window destroyed while hooked leaves nothing dangling.
    auto* gone = new QWidget;
    modWheelMS::HookWheel(gone, [](int, int, int, int) {});
    delete gone;
    modWheelMS::UnhookWheel();
}

TEST(LoginPasswords, HashAndVerify)
{
    const QString h = LoginPassword::Hash(QStringLiteral("ABC123"));
    EXPECT_TRUE(LoginPassword::IsHashed(h));
    EXPECT_FALSE(h.contains(QStringLiteral("ABC123")));
    EXPECT_NE(h, LoginPassword::Hash(QStringLiteral("ABC123")));  // salted

    bool rehash = true;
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

#include "test_system_services.moc"
