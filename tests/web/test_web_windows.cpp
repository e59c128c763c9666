// The web windows against a shop stand-in on the loopback address: the
// login POST as the shop receives it, new windows and their captions and
// where they open, the stored fields, the lock, and the remote-support offer.
#include "app/OnDisplay.h"
#include "core/db/CommonOptions.h"
#include "core/util/SealedText.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/VbSettings.h"
#include "core/util/AppEnv.h"
#include "core/util/DesktopOpener.h"
#include "support/FakeOpener.h"
#include "support/Patience.h"
#include "support/FirmFixture.h"
#include "support/VirtualDisplay.h"
#include "ui/controls/HCText.h"
#include "ui/grid/ShellPrompts.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/fpSpread.h"
#include "web/FrmShop_Admin.h"
#include "web/FrmWebBrowser.h"
#include "web/WebForms.h"
#include "web/WebView.h"
#include "web/frmNorhal119.h"
#include "products/FrmProd_admin.h"
#include "products/FrmProd_save.h"
#include "core/util/LoginState.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFocusEvent>
#include <QLibrary>
#include <QLineEdit>
#include <QPointer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QStandardPaths>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <QThread>

// The scripted box handlers of the test start (support/TestEnv.cpp).
namespace TestEnv { void Install(); }

namespace {
// As root the engine's sandbox cannot start. Nothing else is set before the
// application starts: the program sets nothing for the engine either.
[[maybe_unused]] const bool s_env = [] {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();
const char* const kOnDisplay = "KORVEX_WEB_ON_DISPLAY";

bool Wait(const std::function<bool()>& done, int ms = 20000) { return QTest::qWaitFor(done, ms); }

class ShopServer {
public:
    ShopServer() : out(TestEnv::TempRoot() + QStringLiteral("/shop"))
    {
        QDir().mkpath(out);
        const QString py = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
        proc.start(py, {QStringLiteral(KORVEX_TEST_SOURCE_DIR "/tests/web/shop_server.py"), out});
        if (proc.waitForReadyRead(15000))
            port = QString::fromLatin1(proc.readLine()).trimmed();
    }
    ~ShopServer()
    {
        proc.kill();
        proc.waitForFinished(3000);
    }
    QString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:") + port + QString::fromLatin1(path); }
    QByteArray Post(int n) const
    {
        QFile f(out + QStringLiteral("/post%1.txt").arg(n));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString out;
    QProcess proc;
    QString port;
};

void Type(HCText* t, const QString& text)
{
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(t->txtBox(), &in);
    t->txtBox()->selectAll();
    QTest::keyClicks(t->txtBox(), text);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(t->txtBox(), &out);
}

QList<FrmWebBrowser*> Browsers()
{
    QList<FrmWebBrowser*> list;
    for (TaskForm* f : FormRegistry::LoadedForms())
        if (auto* b = qobject_cast<FrmWebBrowser*>(f))
            list << b;
    return list;
}
}

TEST(ShopLogin, TheLoginIsPostedOnlyOverHttpsOrToThisComputer)
{
    struct Case {
        const char* typed;
        const char* posted;  // empty: refused
    };
    const Case cases[] = {
        {"shop.example.com", "https://shop.example.com"},
        {"shop.example.com/admin/login.php", "https://shop.example.com/admin/login.php"},
        {"https://shop.example.com/admin", "https://shop.example.com/admin"},
        {"HTTPS://shop.example.com", "https://shop.example.com"},
        {"http://shop.example.com/admin", ""},
        {"http://192.168.0.10/admin", ""},
        {"ftp://shop.example.com", ""},
        {"http://127.0.0.1:8080/login", "http://127.0.0.1:8080/login"},
        {"http://localhost/login", "http://localhost/login"},
        {"http://[::1]:81/", "http://[::1]:81/"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FrmShop_Admin::LoginUrl(QString::fromUtf8(c.typed)).toString(), QString::fromUtf8(c.posted));
    }
}

TEST(ShopLogin, PostDataEncodesBlanksReservedCharactersAndHangulAsForms)
{
    struct Case {
        const char* id;
        const char* password;
        const char* body;
    };
    const Case cases[] = {
        {"admin", "pw", "mode=login&uid=admin&passwd=pw"},
        {"shop admin", "a b  c", "mode=login&uid=shop+admin&passwd=a+b++c"},
        {"a&b=c", "p&passwd=x", "mode=login&uid=a%26b%3Dc&passwd=p%26passwd%3Dx"},
        {"x+y%z", "?/#:;@,", "mode=login&uid=x%2By%25z&passwd=%3F%2F%23%3A%3B%40%2C"},
        {"-_.*~", "'\"<>", "mode=login&uid=-_.*%7E&passwd=%27%22%3C%3E"},
        {"관리자", "가", "mode=login&uid=%B0%FC%B8%AE%C0%DA&passwd=%B0%A1"},
        {"", "", "mode=login&uid=&passwd="},
        {"a\r\nb", "\t", "mode=login&uid=a%0D%0Ab&passwd=%09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(FrmShop_Admin::MakePostData(QString::fromUtf8(c.id), QString::fromUtf8(c.password)), QByteArray(c.body));
    }
}

class WebWindowsTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        WebForms::Register();
        FirmKey::SetSource([] { return std::optional<QString>(QString::fromLatin1(QByteArray(32, 'k').toBase64())); });
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FirmKey::SetSource({});
        frmNorhal119::SetOpener({});
        FirmTest::TearDown();
    }
    QString Stored(const char* name) { return Text(QStringLiteral("SELECT optvalue FROM options WHERE optname = '%1'").arg(QString::fromUtf8(name))); }
    void SetOption(const char* name, const QString& value)
    {
        Exec(QStringLiteral("DELETE FROM options WHERE optname = '%1'").arg(QString::fromUtf8(name)));
        db.Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('%1', '%2')").arg(QString::fromUtf8(name), value));
    }
    FrmShop_Admin* Open()
    {
        auto* w = static_cast<FrmShop_Admin*>(FormRegistry::Get(QStringLiteral("FrmShop_Admin")));
        w->Show();
        return w;
    }
};

// Whether the web engine's library is in this process.
bool EngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

TEST_F(WebWindowsTest, TheWebEngineLoadsOnlyWithTheFirstWindowThatShowsAPage)
{
    REQUIRE_FIRM();
    ASSERT_FALSE(EngineLoaded()) << "the web windows' library links the web engine";
    auto* offer = FormRegistry::Get(QStringLiteral("frmNorhal119"));
    offer->Show();
    EXPECT_FALSE(EngineLoaded()) << "a window without a page loaded it";
    offer->Unload();
    FrmShop_Admin* w = Open();
    ASSERT_NE(w->Web, nullptr);
    EXPECT_TRUE(EngineLoaded());
    EXPECT_TRUE(w->Web->Widget()->isVisible());
    EXPECT_EQ(w->Web->Widget()->parentWidget(), w);
}

TEST_F(WebWindowsTest, StoredLoginOpensTheAdminPageAndItsNewWindows)
{
    REQUIRE_FIRM();
    ShopServer shop;
    ASSERT_FALSE(shop.port.isEmpty());
    SetOption("shop_url", shop.Url("/login"));
    SetOption("shop_id", QStringLiteral("shop admin"));
    SetOption("shop_pwd", FirmKey::Seal(QStringLiteral("p&w=관")).value());
    FrmShop_Admin* w = Open();
    EXPECT_EQ(w->Caption(), QStringLiteral("쇼핑몰 관리자 페이지"));
    EXPECT_EQ(w->HCText1[1]->txtBox()->echoMode(), QLineEdit::Password);
    ASSERT_TRUE(Wait([&] { return !shop.Post(1).isEmpty(); })) << "no login without a click";
    EXPECT_EQ(shop.Post(1), QByteArray("application/x-www-form-urlencoded\nmode=login&uid=shop+admin&passwd=p%26w%3D%B0%FC"));
    ASSERT_TRUE(Wait([&] { return w->Web->Title() == QStringLiteral("관리자 메인"); }));

    // A link into a new window: a browser window captioned with its title,
    // and from there yet another one.
    w->Web->RunJavaScript(QStringLiteral("document.getElementById('a').click();"));
    ASSERT_TRUE(Wait([&] { return Browsers().size() == 1 && Browsers()[0]->Caption() == QStringLiteral("새 창"); }));
    FrmWebBrowser* first = Browsers()[0];
    first->Web->RunJavaScript(QStringLiteral("document.getElementById('a').click();"));
    ASSERT_TRUE(Wait([&] { return Browsers().size() == 2; }));
    FrmWebBrowser* second = Browsers()[0] == first ? Browsers()[1] : Browsers()[0];
    ASSERT_TRUE(Wait([&] { return second->Caption() == QStringLiteral("또 새 창"); }));
    EXPECT_EQ(first->Caption(), QStringLiteral("새 창"));

    // The login button sends again what the fields hold now.
    Type(w->HCText1[0], QStringLiteral("other"));
    QTest::mouseClick(w->btnRefresh, Qt::LeftButton);
    ASSERT_TRUE(Wait([&] { return !shop.Post(2).isEmpty(); }));
    EXPECT_TRUE(shop.Post(2).endsWith("uid=other&passwd=p%26w%3D%B0%FC"));
}

TEST_F(WebWindowsTest, FieldsAreStoredWhenLeftAndTheLockIsShared)
{
    REQUIRE_FIRM();
    FrmShop_Admin* w = Open();
    // Nothing stored: no login; each missing field is named in turn.
    QTest::mouseClick(w->btnRefresh, Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 쇼핑몰 관리자 id를 입력하세요.")));
    Type(w->HCText1[0], QStringLiteral("admin"));
    EXPECT_EQ(Stored("shop_id"), QStringLiteral("admin"));
    TestEnv::Clear();
    QTest::mouseClick(w->btnRefresh, Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 쇼핑몰 관리자 암호를 입력하세요.")));
    Type(w->HCText1[1], QStringLiteral("secret"));
    const QString sealed = Stored("shop_pwd");
    EXPECT_FALSE(sealed.contains(QStringLiteral("secret")));
    EXPECT_EQ(FirmKey::Open(sealed).value_or(QString()), QStringLiteral("secret"));
    // Left again unchanged: nothing is written (a new seal would differ).
    Type(w->HCText1[1], QStringLiteral("secret"));
    EXPECT_EQ(Stored("shop_pwd"), sealed);
    TestEnv::Clear();
    QTest::mouseClick(w->btnRefresh, Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 쇼핑몰 URL을 입력하세요.")));
    Type(w->HCText1[2], QStringLiteral("http://127.0.0.1:9/login"));
    EXPECT_EQ(Stored("shop_url"), QStringLiteral("http://127.0.0.1:9/login"));

    QTest::mouseClick(w->chkLock, Qt::LeftButton);
    EXPECT_EQ(Stored("shop_lock"), QStringLiteral("1"));
    for (HCText* t : w->HCText1)
        EXPECT_FALSE(t->Enabled());
    w->Unload();
    w = Open();
    EXPECT_TRUE(w->chkLock->isChecked());
    EXPECT_FALSE(w->HCText1[2]->Enabled());
    EXPECT_EQ(w->HCText1[1]->Text(), QStringLiteral("secret"));
    // A password stored in the clear before still reads.
    SetOption("shop_pwd", QStringLiteral("plainold"));
    w->Unload();
    EXPECT_EQ(Open()->HCText1[1]->Text(), QStringLiteral("plainold"));
}

TEST_F(WebWindowsTest, RemoteSupportOfferOnlyOpensItsInformationPage)
{
    REQUIRE_FIRM();
    QStringList opened;
    frmNorhal119::SetOpener([&](const QString& a) {
        opened << a;
        return true;
    });
    auto* w = static_cast<frmNorhal119*>(FormRegistry::Get(QStringLiteral("frmNorhal119")));
    w->Show();
    EXPECT_EQ(w->Caption(), QStringLiteral("노르할119"));
    QTest::mouseClick(w->Picture1, Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("원격지원 안내 페이지 주소가 설정되어 있지 않습니다.")));
    EXPECT_TRUE(opened.isEmpty());

    WorkstationSettings::Save(WorkstationSettings::Key{"Norhal119Page", "", "Config_Web"}, QStringLiteral("http://127.0.0.1:9/info"));
    TestEnv::QueueAnswers({7});
    QTest::mouseClick(w->btnInstall, Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("'노르할119'를 설치 하시겠습니까?")));
    EXPECT_TRUE(opened.isEmpty());
    TestEnv::QueueAnswers({6});
    QTest::mouseClick(w->btnInstall, Qt::LeftButton);
    QTest::mouseClick(w->Picture2, Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{QStringLiteral("http://127.0.0.1:9/info"), QStringLiteral("http://127.0.0.1:9/info")}));
    EXPECT_TRUE(QDir(AppEnv::AppPath()).entryList({QStringLiteral("*.exe")}).isEmpty());

    QTest::mouseClick(w->Check1, Qt::LeftButton);
    EXPECT_TRUE(WorkstationSettings::IsOne(WorkstationSettings::Key{"NoMsg노르할119", "0"}));
    EXPECT_FALSE(FormRegistry::Find(QStringLiteral("frmNorhal119")));
}

// 원격지원 with its page set, on a screen as a clerk has it, on a machine
// without a browser: [예] hands the page to the desktop, whose opener gives
// up (3: no browser found; 4: it failed); the window's own box tells it,
// once, with the address. Where a browser opens it nothing is told, and the
// address went whole, as one argument that no shell read.
TEST_F(WebWindowsTest, RemoteSupportTellsWhenNoBrowserOpensItsPage)
{
    REQUIRE_FIRM();
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));
        return;
    }
    const QString canary = TestEnv::TempRoot() + QStringLiteral("/ran");
    const QString page = QStringLiteral("http://127.0.0.1:9/원격 지원?from='x\";touch %1;$(touch %1)").arg(canary);
    WorkstationSettings::Save(WorkstationSettings::Key{"Norhal119Page", "", "Config_Web"}, page);
    auto* w = static_cast<frmNorhal119*>(FormRegistry::Get(QStringLiteral("frmNorhal119")));
    w->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->window()));
    const QString told = QStringLiteral("웹 브라우저를 열 수 없습니다.\r\n") + page;
    for (const int code : {3, 4, 0}) {
        FakeOpener desktop(code);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::mouseClick(w->btnInstall, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([] { return DesktopOpener::Pending() == 0; }, Patience::kMs));
        ASSERT_FALSE(TestEnv::Boxes().isEmpty());
        EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("'노르할119'를 설치 하시겠습니까?"));
        QStringList after;
        for (qsizetype i = 1; i < TestEnv::Boxes().size(); ++i)
            after << TestEnv::Boxes()[i].prompt;
        EXPECT_EQ(after, code == 0 ? QStringList{} : QStringList{told}) << "exit " << code;
        EXPECT_EQ(desktop.Calls(), (QList<QStringList>{{QUrl(page).toString(QUrl::FullyEncoded)}})) << "exit " << code;
    }
    EXPECT_FALSE(QFile::exists(canary)) << "a shell ran a command out of the address";
}

TEST_F(WebWindowsTest, ProductListAndEditorOpenTheShopAdminPage)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    auto* list = new FrmProd_admin;
    list->Load();
    auto* shop = list->findChild<QPushButton*>(QStringLiteral("btnShopManage"));
    ASSERT_NE(shop, nullptr);
    QTest::mouseClick(shop, Qt::LeftButton);
    TaskForm* admin = FormRegistry::Find(QStringLiteral("FrmShop_Admin"));
    ASSERT_NE(admin, nullptr);
    EXPECT_TRUE(admin->Visible());
    admin->Unload();

    // The editor opens it over itself, modally.
    QStringList modal;
    FormRegistry::SetModalHandler([&](TaskForm* f) { modal << f->Name(); });
    auto* ed = new FrmProd_save;
    ed->Load();
    ed->SetFormMode(2, {}, nullptr, QStringLiteral("P00001"));
    auto* edShop = ed->findChild<QPushButton*>(QStringLiteral("btnShopManage"));
    ASSERT_NE(edShop, nullptr);
    QTest::mouseClick(edShop, Qt::LeftButton);
    FormRegistry::SetModalHandler({});
    EXPECT_EQ(modal, QStringList{QStringLiteral("FrmShop_Admin")});
    ed->Unload();
    list->Unload();
}

// On a display with GL, as the program runs under X: the engine, loaded
// after the application was made, needs a GL context to share or it ends
// the process as the first page opens. The admin page's test runs again on
// a virtual display of its own.
TEST(WebOnADisplay, TheAdminPageAndItsWindowsOpenUnderX)
{
    if (qEnvironmentVariableIsSet(kOnDisplay))
        GTEST_SKIP() << "already on the display";
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "needs Xvfb (package xvfb)";
    QProcess server, child;
    const QString display = StartVirtualDisplay(server, QSize(1280, 1024));
    ASSERT_FALSE(display.isEmpty()) << "the virtual display did not start";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("KORVEX_TEST_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(kOnDisplay), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=WebWindowsTest.StoredLoginOpensTheAdminPageAndItsNewWindows")});
    ASSERT_TRUE(child.waitForStarted(5000));
    const bool done = child.waitForFinished(200000);
    const QByteArray out = child.readAll();
    if (!done)
        child.kill();
    child.waitForFinished(3000);
    server.terminate();
    server.waitForFinished(3000);
    ASSERT_TRUE(done) << "the run on the display did not end:\n" << out.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << out.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
}

namespace {
// The top-level windows as the window manager stacks them, bottom first.
QList<WId> Stacking()
{
    QProcess p;
    p.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    p.waitForFinished(3000);
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    QList<WId> ids;
    for (const QString& s : out.mid(out.indexOf(QLatin1Char('#')) + 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const WId id = s.trimmed().toULongLong(&ok, 0);
        if (ok)
            ids << id;
    }
    return ids;
}

// Each window is on the screen (managed by the window manager), above the one before it.
void ExpectStackedInOrder(const QList<QWidget*>& windows)
{
    const QList<WId> stack = Stacking();
    qsizetype below = -1;
    for (QWidget* w : windows) {
        const qsizetype at = stack.indexOf(w->winId());
        EXPECT_GT(at, below) << w->objectName().toStdString() << " \"" << w->windowTitle().toStdString()
                             << "\" is not on the screen above the window before it";
        below = at;
    }
}

// A page window that just opened from opener: a window of its own, over its
// opener and inside the screen, active.
void ExpectBeside(FrmWebBrowser* w, QWidget* opener, const QString& caption)
{
    ASSERT_TRUE(Wait([&] { return w->Caption() == caption; })) << w->Caption().toStdString();
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->IsMdiChild());
    EXPECT_EQ(w->Frame(), w);
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << "the new window is not the active one";
    // framed and placed by the window manager
    EXPECT_TRUE(Wait([&] { return w->frameGeometry() != w->geometry(); }, 5000));
    QTest::qWait(300);
    const QRect at = w->frameGeometry(), screen = w->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(at)) << ondisplay::Rect(at) << " is off the screen " << ondisplay::Rect(screen);
    EXPECT_TRUE(at.intersects(opener->frameGeometry()))
        << ondisplay::Rect(at) << " is not beside its opener at " << ondisplay::Rect(opener->frameGeometry());
    EXPECT_NE(at.topLeft(), opener->frameGeometry().topLeft()) << "it hides its opener's caption";
    EXPECT_EQ(QApplication::activeWindow(), w);
}

// A click of the pointer on the screen, through the X server's test
// extension: the window manager and the program see it as a user's, with
// its time (a new window's claim to the focus rests on it).
bool ScreenClick(const QPoint& at)
{
    using Open = void* (*)(const char*);
    using Close = int (*)(void*);
    using Motion = int (*)(void*, int, int, int, unsigned long);
    using Button = int (*)(void*, unsigned, int, unsigned long);
    static QLibrary x11(QStringLiteral("X11"), 6), xtst(QStringLiteral("Xtst"), 6);
    const auto open = reinterpret_cast<Open>(x11.resolve("XOpenDisplay"));
    const auto close = reinterpret_cast<Close>(x11.resolve("XCloseDisplay"));
    const auto flush = reinterpret_cast<Close>(x11.resolve("XFlush"));
    const auto motion = reinterpret_cast<Motion>(xtst.resolve("XTestFakeMotionEvent"));
    const auto button = reinterpret_cast<Button>(xtst.resolve("XTestFakeButtonEvent"));
    void* display = open && close && flush && motion && button ? open(nullptr) : nullptr;
    if (!display)
        return false;
    motion(display, -1, at.x(), at.y(), 0);
    flush(display);
    QTest::qWait(100);
    button(display, 1, 1, 0);
    button(display, 1, 0, 0);
    flush(display);
    close(display);
    return true;
}

// A click on the link in the top left corner of a window's page.
void ClickLink(WebView* web)
{
    ASSERT_TRUE(ScreenClick(web->Widget()->mapToGlobal(QPoint(40, 40)))) << "no X test extension (libXtst)";
}

// The product list shown, its first product chosen by a click (null, with
// the failure told, when there is none).
FrmProd_admin* ListOnItsFirstProduct()
{
    auto* list = new FrmProd_admin;
    list->Load();
    list->Show();
    if (!QTest::qWaitForWindowExposed(list->Frame())) {
        ADD_FAILURE() << "the product list did not show";
        return nullptr;
    }
    fpSpread* grid = list->spPList();
    if (grid->MaxRows() < 1) {
        ADD_FAILURE() << "no products listed";
        return nullptr;
    }
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, FrmProd_admin::ColName - 1)).center());
    if (list->GetProdCode(-2).isEmpty()) {
        ADD_FAILURE() << "no product chosen";
        return nullptr;
    }
    return list;
}

// Runs next once the modal loop that start begins is running.
void During(const std::function<void()>& start, const std::function<void()>& next)
{
    QTimer::singleShot(0, next);
    start();
}
}

// 상품 관리 → 수정 → 쇼핑몰 → a link of the page that opens a new window, on
// a screen under a window manager: the page's window opens over the shop
// page, inside the screen and active; the editor and the shop page stay on
// the screen where they were, and the main window stays the native window it was.
TEST_F(WebWindowsTest, APageWindowOpensOverTheShopPageOfTheProductEditor)
{
    REQUIRE_FIRM();
    if (!ondisplay::OnTheDisplay()) {
        for (const QSize& screen : {QSize(1600, 1000), QSize(1024, 768)})
            ondisplay::RunOnDisplay(ondisplay::CurrentTest(), screen);
        return;
    }
    ShopServer shop;
    ASSERT_FALSE(shop.port.isEmpty());
    SetOption("shop_url", shop.Url("/login"));
    SetOption("shop_id", QStringLiteral("admin"));
    SetOption("shop_pwd", FirmKey::Seal(QStringLiteral("pw")).value());
    modMain::CurUserCode = QStringLiteral("00");
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000'),"
         " ('0101', '체결류', 1, '01010000'), ('A1', '체결', 2, '01010100')");
    Exec("UPDATE product_m SET classcode = 'A1' WHERE code = 'P00001'");

    QMainWindow main;
    main.setObjectName(QStringLiteral("frmMain"));
    main.menuBar()->addMenu(QStringLiteral("파일(&F)"));
    main.addToolBar(QStringLiteral("도구"))->addAction(QStringLiteral("매출전표"));
    auto* mdi = new QMdiArea(&main);
    main.setCentralWidget(mdi);
    main.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    QTest::qWait(500);
    FormRegistry::SetMdiArea(mdi);
    FormRegistry::SetMainWindow(&main);
    struct Reset {
        ~Reset()
        {
            FormRegistry::UnloadAll();
            FormRegistry::SetMdiArea(nullptr);
            FormRegistry::SetMainWindow(nullptr);
        }
    } reset;
    const WId mainId = main.winId();

    FrmProd_admin* list = ListOnItsFirstProduct();
    ASSERT_NE(list, nullptr);
    bool reached = false;
    During([&] { QTest::mouseClick(list->btnRecEdit(), Qt::LeftButton); }, [&] {
        QPointer<TaskForm> ed = FormRegistry::Find(QStringLiteral("FrmProd_save"));
        struct Close {
            QPointer<TaskForm>& w;
            ~Close()
            {
                if (w)
                    w->Unload();
            }
        } closeEditor{ed};
        ASSERT_TRUE(ed && QTest::qWaitForWindowExposed(ed.data())) << "the product editor did not open";
        auto* shopButton = ed->findChild<QPushButton*>(QStringLiteral("btnShopManage"));
        ASSERT_NE(shopButton, nullptr);
        FrmWebBrowser* first = nullptr;
        During([&] { QTest::mouseClick(shopButton, Qt::LeftButton); }, [&] {
            QPointer<TaskForm> page = FormRegistry::Find(QStringLiteral("FrmShop_Admin"));
            Close closePage{page};
            ASSERT_TRUE(page && QTest::qWaitForWindowExposed(page.data())) << "the shop page did not open";
            auto* admin = static_cast<FrmShop_Admin*>(page.data());
            ASSERT_NE(admin->Web, nullptr);
            ASSERT_TRUE(Wait([&] { return admin->Web->Title() == QStringLiteral("관리자 메인"); }));
            QTest::qWait(500);
            const QRect editorAt = ed->frameGeometry(), pageAt = admin->frameGeometry();

            ClickLink(admin->Web);
            ASSERT_TRUE(Wait([&] { return Browsers().size() == 1; })) << "no window opened";
            first = Browsers()[0];
            ExpectBeside(first, admin, QStringLiteral("새 창"));
            EXPECT_EQ(main.winId(), mainId) << "the main window was made anew";
            EXPECT_EQ(ed->frameGeometry(), editorAt);
            EXPECT_EQ(admin->frameGeometry(), pageAt);
            ExpectStackedInOrder({&main, ed.data(), admin, first});

            // From that window yet another one, over it.
            ClickLink(first->Web);
            ASSERT_TRUE(Wait([&] { return Browsers().size() == 2; }));
            FrmWebBrowser* second = Browsers()[0] == first ? Browsers()[1] : Browsers()[0];
            ExpectBeside(second, first, QStringLiteral("또 새 창"));
            ExpectStackedInOrder({&main, ed.data(), admin, first, second});
            EXPECT_EQ(main.winId(), mainId);
            reached = true;
            QTest::mouseClick(admin->btnClose, Qt::LeftButton);
        });
        // The shop page closed: the windows it opened stay.
        ASSERT_TRUE(reached);
        EXPECT_TRUE(Browsers().contains(first));
        EXPECT_TRUE(ed->isVisible());
    });
    EXPECT_TRUE(reached);
    EXPECT_EQ(main.winId(), mainId);
}

// 상품 관리 → 수정 → 쇼핑몰 without the firm key, under a window manager:
// the clerk types the password and leaves the box with Tab; the box saying
// it cannot be kept shows once an opening, is closed with Enter, and the
// shop page stays in front of the editor and takes the next click.
TEST_F(WebWindowsTest, WithoutTheFirmKeyThePasswordBoxTellsOnceAndThePageStaysInFront)
{
    REQUIRE_FIRM();
    if (!ondisplay::OnTheDisplay()) {
        ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768));
        return;
    }
    FirmKey::SetSource([] { return std::optional<QString>(); });
    modMain::CurUserCode = QStringLiteral("00");
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000'),"
         " ('0101', '체결류', 1, '01010000'), ('A1', '체결', 2, '01010100')");
    Exec("UPDATE product_m SET classcode = 'A1' WHERE code = 'P00001'");
    QStringList boxes;
    modMsgBox::SetHandler([&](const modMsgBox::BoxRequest& r) {
        boxes << r.prompt;
        // Enter, on the platform box once it shows
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll] {
            for (QWidget* m : QApplication::topLevelWidgets())
                if (m->inherits("QMessageBox") && m->isVisible()) {
                    QTest::keyClick(m, Qt::Key_Return);
                    poll->deleteLater();
                    return;
                }
        });
        poll->start(200);
        return ShellPrompts::ShowDialog(r);
    });
    struct Reset {
        ~Reset()
        {
            TestEnv::Install();
            FormRegistry::UnloadAll();
        }
    } reset;

    FrmProd_admin* list = ListOnItsFirstProduct();
    ASSERT_NE(list, nullptr);
    bool reached = false;
    // Each window closes however its part ends, or its modal loop would stay.
    struct Close {
        QPointer<TaskForm>& w;
        ~Close()
        {
            if (w)
                w->Unload();
        }
    };
    During([&] { QTest::mouseClick(list->btnRecEdit(), Qt::LeftButton); }, [&] {
        QPointer<TaskForm> ed = FormRegistry::Find(QStringLiteral("FrmProd_save"));
        Close closeEditor{ed};
        ASSERT_TRUE(ed && QTest::qWaitForWindowExposed(ed.data())) << "the product editor did not open";
        auto* shopButton = ed->findChild<QPushButton*>(QStringLiteral("btnShopManage"));
        ASSERT_NE(shopButton, nullptr);
        During([&] { QTest::mouseClick(shopButton, Qt::LeftButton); }, [&] {
            QPointer<TaskForm> page = FormRegistry::Find(QStringLiteral("FrmShop_Admin"));
            Close closePage{page};
            ASSERT_TRUE(page && QTest::qWaitForWindowExposed(page.data())) << "the shop page did not open";
            QTest::qWait(500);
            auto* admin = static_cast<FrmShop_Admin*>(page.data());
            QLineEdit* password = admin->HCText1[1]->txtBox();
            for (const char* typed : {"pw", "pw2"}) {
                SCOPED_TRACE(typed);
                // into the box by a click, typed, left with Tab
                ASSERT_TRUE(ScreenClick(password->mapToGlobal(password->rect().center())));
                ASSERT_TRUE(Wait([&] { return password->hasFocus(); }, 5000)) << "the password box took no click";
                password->selectAll();
                QTest::keyClicks(password, QString::fromLatin1(typed));
                QTest::keyClick(password, Qt::Key_Tab);
                QTest::qWait(1000);
                EXPECT_TRUE(Wait([&] { return QApplication::activeWindow() == admin; }, 5000))
                    << "the page is not the active window";
                ExpectStackedInOrder({ed.data(), admin});
            }
            EXPECT_EQ(boxes.count(QStringLiteral("회사 보안키가 설치되어 있지 않아 비밀번호를 저장할 수 없습니다.\r\n"
                                                 "이번 로그인에만 사용됩니다.")),
                      1)
                << boxes.join(u'|').toStdString();
            // The page takes a click: its close button closes it.
            ASSERT_TRUE(ScreenClick(admin->btnClose->mapToGlobal(admin->btnClose->rect().center())));
            EXPECT_TRUE(Wait([&] { return !page || !page->isVisible(); }, 5000)) << "the page took no click";
            reached = true;
        });
    });
    EXPECT_TRUE(reached);
}
