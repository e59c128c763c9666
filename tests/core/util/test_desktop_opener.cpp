// The desktop's opener: what it is handed, whole and as one argument; what
// it refuses to hand on; and its failure, told once with what to open by hand.
#include "core/util/DesktopOpener.h"
#include "support/FakeOpener.h"
#include "support/Patience.h"
#include "support/TestEnv.h"
#include <QDir>
#include <QFile>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace {
bool Answered() { return QTest::qWaitFor([] { return DesktopOpener::Pending() == 0; }, Patience::kMs); }

QString Touch(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("<html></html>");
    return path;
}
}

TEST(DesktopOpener, HandsEachTargetWholeAsTheOpenersOneArgument)
{
    FakeOpener desktop(0);
    const QString canary = desktop.Folder() + QStringLiteral("/ran");
    // A name a shell would split, unquote and run a command from.
    const QString file = Touch(desktop.Folder() + QStringLiteral("/가격 'a' \"b\";$(touch ran).htm"));
    const QString nasty = QStringLiteral("http://127.0.0.1:9/a b?q='x\";touch ") + canary + QStringLiteral(";$(touch ") +
                          canary + QStringLiteral(")`touch ") + canary + QStringLiteral("`");
    struct Case { QString target, handed; };
    const Case cases[] = {
        {nasty, QUrl(nasty).toString(QUrl::FullyEncoded)},
        {QStringLiteral("  https://example.com/도움말?x=1 "), QStringLiteral("https://example.com/%EB%8F%84%EC%9B%80%EB%A7%90?x=1")},
        {QStringLiteral("mailto:clerk@example.com"), QStringLiteral("mailto:clerk@example.com")},
        {QStringLiteral("www.example.com/119"), QStringLiteral("http://www.example.com/119")},
        {QStringLiteral("support.example.com/119"), QStringLiteral("http://support.example.com/119")},
        {file, file},
        {QUrl::fromLocalFile(file).toString(), file},
        {QString(file).replace(u'/', u'\\'), file},
        {desktop.Folder(), desktop.Folder()},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(DesktopOpener::Open(c.target)) << c.target.toStdString();
        ASSERT_TRUE(Answered());
    }
    const QList<QStringList> calls = desktop.Calls();
    ASSERT_EQ(calls.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(calls[i], QStringList{cases[i].handed}) << cases[i].target.toStdString();
    EXPECT_TRUE(calls[0][0].contains(QStringLiteral(";touch")) && calls[0][0].contains(QStringLiteral("$(touch")));
    EXPECT_FALSE(QFile::exists(canary) || QFile::exists(QStringLiteral("ran"))) << "a shell ran a command out of the target";
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

// Addresses come from settings and the database: one of another scheme
// would start whatever the desktop has for it, so it is never handed on.
TEST(DesktopOpener, OtherSchemesAndMissingFilesAreRefusedAndTold)
{
    FakeOpener desktop(0);
    const QString targets[] = {
        QStringLiteral("ftp://example.com/a.exe"), QStringLiteral("javascript:alert(1)"),
        QStringLiteral("smb://server/share"),      QStringLiteral("vnc://10.0.0.1"),
        QStringLiteral("/no/such/사용설명서.htm"),   QStringLiteral("file:///no/such/a.htm"),
        QStringLiteral("C:\\Doc\\a.htm"),          QStringLiteral("http:///no-host"),
    };
    for (const QString& t : targets) {
        TestEnv::Clear();
        EXPECT_FALSE(DesktopOpener::Open(t)) << t.toStdString();
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << t.toStdString();
        EXPECT_TRUE(TestEnv::Boxes()[0].prompt.endsWith(u'\n' + t)) << TestEnv::Boxes()[0].prompt.toStdString();
    }
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("주소가 올바르지 않아")));
    TestEnv::Clear();
    EXPECT_FALSE(DesktopOpener::Open(QStringLiteral("  ")));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(DesktopOpener::Pending(), 0);
    EXPECT_TRUE(desktop.Calls().isEmpty());
}

// A machine without a browser: xdg-open runs and gives up (3: no tool for
// it, 4: the action failed), or there is none. One box, once, naming the
// address or the file to open by hand; a caller's own handler instead.
TEST(DesktopOpener, AnOpenerThatFailsIsToldOnceWithWhatToOpenByHand)
{
    const QString file = Touch(TestEnv::TempRoot() + QStringLiteral("/내보낸 파일.xlsx"));
    struct Case { QString target; const char* start; QString shown; };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:9/안내 페이지"), "웹 페이지를 열지 못했습니다.", QStringLiteral("http://127.0.0.1:9/안내 페이지")},
        {file, "파일을 열지 못했습니다.", file},
        {TestEnv::TempRoot(), "폴더를 열지 못했습니다.", TestEnv::TempRoot()},
        {QStringLiteral("mailto:clerk@example.com"), "전자우편 프로그램을 열지 못했습니다.", QStringLiteral("clerk@example.com")},
    };
    for (const std::optional<int> code : {std::optional<int>(3), std::optional<int>(4), std::optional<int>()}) {
        FakeOpener desktop(code);
        for (const Case& c : cases) {
            TestEnv::Clear();
            DesktopOpener::Open(c.target);
            ASSERT_TRUE(Answered());
            ASSERT_EQ(TestEnv::Boxes().size(), 1) << c.target.toStdString() << " exit " << code.value_or(-1);
            const QString box = TestEnv::Boxes()[0].prompt;
            EXPECT_TRUE(box.startsWith(QString::fromUtf8(c.start))) << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("직접"))) << box.toStdString();
            EXPECT_TRUE(box.endsWith(u'\n' + c.shown)) << box.toStdString();
        }
        EXPECT_EQ(desktop.Calls().size(), code ? qsizetype(std::size(cases)) : 0);

        TestEnv::Clear();
        QList<DesktopOpener::Failure> failures;
        DesktopOpener::Open(file, [&](const DesktopOpener::Failure& f) { failures << f; });
        ASSERT_TRUE(Answered());
        ASSERT_EQ(failures.size(), 1);
        EXPECT_EQ(failures[0].exitCode, code.value_or(-1));
        EXPECT_EQ(failures[0].target, file);
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << "the caller tells it";

        // A program about to end has it told first.
        DesktopOpener::Open(file);
        DesktopOpener::Settle();
        EXPECT_EQ(DesktopOpener::Pending(), 0);
        EXPECT_EQ(TestEnv::Boxes().size(), 1);
    }
}
