// Menu commands with steps of their own, the web pages and the help desk.
#include "Shell2Fixture.h"
#include "app/ShellDialogs.h"
#include "app/ShellExtras.h"
#include "app/ShellPrograms.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "ui/grid/TaskForm.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

using namespace shell2;

namespace {
// Runs entries of the main menu by name and checks what they start, open, ask or load. Replaced
// starter and opener functions record programs and addresses instead of launching them, message
// boxes take their answers from a queue that is filled beforehand, and a registry of named windows
// logs loads and calls. The first fixture needs no database; the second one, further down,
// connects to a test database for commands that depend on the user's rights or on firm options.
// Both register the shell's own commands before an entry is run.
struct Seen {
    QStringList started, opened;
};

// Main window with recorded program starts and page openings, for commands that need no database.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::ResetLoginState();
        // The arguments are joined to the path with blanks, so a plain path in a check also means
        // that no arguments were given. Returning true reports a successful start.
        ShellPrograms::SetStarter([this](const QString& p, const QStringList& a, bool) {
            seen.started << p + (a.isEmpty() ? QString() : u' ' + a.join(u' '));
            return true;
        });
        ShellPrograms::SetOpener([this](const QString& a) {
            seen.opened << a;
            return true;
        });
        ShellExtras::RegisterOwnCommands();
        main = new frmMain;
    }
    void TearDown() override
    {
        ShellPrograms::SetStarter(nullptr);
        ShellPrograms::SetOpener(nullptr);
        // A command may end the main window itself. QPointer turns null when the object is
        // deleted, so the window is not deleted twice.
        if (main) {
            main->SetCloseWithoutAsking(true);
            delete main;
        }
        modMain::ResetLoginState();
    }
    void Run(const char* entry) { main->RunCommand(QString::fromLatin1(entry)); }
    Seen seen;
    QPointer<frmMain> main;
};
}

TEST_F(CommandTest, WebPagesAskFirstAndHelpDeskIsLookedForInTheProgramFolder)
{
    // A firm without the support server's address is told what is missing
    // and where it is set, and asked nothing it cannot do.
    Run("mnuSupport");
    EXPECT_TRUE(seen.opened.isEmpty());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    // Copied, because the list of boxes is cleared further down.
    const QString told = TestEnv::Boxes()[0].prompt;
    EXPECT_TRUE(told.startsWith(QStringLiteral("원격지원 서버 주소가 설정되어 있지 않아"))) << told.toStdString();
    EXPECT_TRUE(told.contains(VbSettings::StoreFile(modMain::AppTitle)) && told.contains(QStringLiteral("[Config_Web]")) &&
                told.contains(QStringLiteral("SupportServer=")))
        << told.toStdString();
    TestEnv::Clear();

    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Web"), QStringLiteral("SupportServer"),
                            QStringLiteral("https://support.example"));
    // The answers are the message box numbers: 7 is No, 6 is Yes.
    TestEnv::QueueAnswers({7});
    Run("mnuSupport");
    EXPECT_TRUE(seen.opened.isEmpty());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("원격지원서비스를 실행하시겠습니까?"));
    TestEnv::QueueAnswers({6});
    Run("mnuSupport");
    // One entry although the command ran three times: the run without an address and the one
    // answered with No opened nothing. The page name is added to the stored address.
    EXPECT_EQ(seen.opened, (QStringList{QStringLiteral("https://support.example/support.php")}));

    TestEnv::Clear();
    Run("mnuHelpDeskSub");
    EXPECT_TRUE(seen.started.isEmpty());
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("헬프데스크(다온결.exe)를 찾을 수 없습니다."));
    // An empty file is enough, since the start is only recorded; the same command now starts it
    // without a message.
    QFile exe(AppEnv::AppFile(QStringLiteral("다온결.exe")));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    TestEnv::Clear();
    Run("mnuHelpDeskSub");
    EXPECT_EQ(seen.started, (QStringList{AppEnv::AppFile(QStringLiteral("다온결.exe"))}));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(CommandTest, ManualMissingNamesItsPath)
{
    Run("mnuView_Help");
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, AppEnv::AppFile(QStringLiteral("Doc/사용설명서.htm")) + QStringLiteral("파일을 찾을 수 없습니다."));
    EXPECT_TRUE(seen.opened.isEmpty());
}

TEST_F(CommandTest, ReinstallEndsTheProgramWithoutTheClosingQuestion)
{
    // Shown first, so that being invisible at the end is the work of the command.
    main->show();
    // The answer is No, so no page is opened, yet the window closes all the same. The single box
    // shows that the usual closing question did not come on top.
    TestEnv::QueueAnswers({7});
    Run("mnuReInstall");
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("프로그램을 재설치 하시겠습니까?"));
    EXPECT_TRUE(seen.opened.isEmpty());
    EXPECT_FALSE(main->isVisible());
}

TEST_F(CommandTest, CloseAllWindowsKeepsOnlyTheMainWindow)
{
    QStringList log;
    // The log is declared before the scope that writes to it, so it is still there when the scope
    // ends.
    RegistryScope scope({QStringLiteral("FrmA"), QStringLiteral("FrmB")}, &log);
    ShellForms::Load(QStringLiteral("FrmA"));
    ShellForms::Load(QStringLiteral("FrmB"));
    Run("mnuAllWinClose");
    EXPECT_FALSE(ShellForms::IsLoaded(QStringLiteral("FrmA")));
    EXPECT_FALSE(ShellForms::IsLoaded(QStringLiteral("FrmB")));
}

TEST(Shell2Notice, TickingTheBoxKeepsTheNoticeAway)
{
    EXPECT_TRUE(frmIntroMsg::ShouldShow());
    auto* f = new frmIntroMsg;
    f->Load();
    EXPECT_EQ(f->Caption(), QStringLiteral("안내 메시지"));
    // The choice is stored by the click itself; the window need not be closed first.
    f->Check1->click();
    EXPECT_FALSE(frmIntroMsg::ShouldShow());
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg")), QStringLiteral("1"));
}

TEST(Shell2Notice, AboutBoxShowsTitleAndVersion)
{
    // The title is a program-wide variable read for the caption, so it is set before the window
    // loads.
    modMain::AppTitle = QStringLiteral("벼루솔CS");
    auto* f = new frmAbout;
    f->Load();
    EXPECT_EQ(f->Caption(), QStringLiteral("벼루솔CS 정보"));
    EXPECT_EQ(f->lblVersion->text(), QStringLiteral("버전 ") + modMain::VersionText());
    EXPECT_TRUE(f->lblDescription->text().contains(QStringLiteral("판매/재고업무 전산관리를")));
    f->Unload();
}

// ------------------------------------------------- commands behind a right

namespace {
// Fixture on the test database for commands behind a right. Its starter records the path alone and
// drops the arguments.
class RightsCommandTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ShellExtras::RegisterOwnCommands();
        ShellPrograms::SetStarter([this](const QString& p, const QStringList&, bool) {
            started << p;
            return true;
        });
        main = new frmMain;
    }
    void TearDown() override
    {
        ShellPrograms::SetStarter(nullptr);
        // The main window goes before the database part of the fixture is torn down, as it may
        // still use the connection while closing.
        main->SetCloseWithoutAsking(true);
        delete main;
        DbTest::TearDown();
    }
    frmMain* main = nullptr;
    QStringList started;
};
}

TEST_F(RightsCommandTest, ReceiptAndPaymentSwitchOneOpenVoucher)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    modMain::CurUserCode = QStringLiteral("00");
    QStringList log;
    RegistryScope scope({QStringLiteral("FrmSlip_recv"), QStringLiteral("FrmTool_EditPrice"), QStringLiteral("FrmSlip_offset"),
                         QStringLiteral("FrmSlip_sale"), QStringLiteral("FrmRPT_fund_dtl2"), QStringLiteral("FrmPrn_sale")},
                        &log);
    main->RunCommand(QStringLiteral("mnuDeposite"));
    main->RunCommand(QStringLiteral("mnuSlip1(2)"));
    main->RunCommand(QStringLiteral("mnuDeposite"));
    // Three commands but one load: the open window is switched. The second number is 1 for the
    // receipt and 0 for the other entry.
    EXPECT_EQ(log, (QStringList{QStringLiteral("load FrmSlip_recv"), QStringLiteral("FrmSlip_recv.SetFormMode(1, 1, , 0)"),
                                QStringLiteral("FrmSlip_recv.SetFormMode(1, 0, , 0)"),
                                QStringLiteral("FrmSlip_recv.SetFormMode(1, 1, , 0)")}));
    auto* chk = scope.reg->Window(QStringLiteral("FrmSlip_recv"))->findChild<QCheckBox*>(QStringLiteral("chkContinueAdd"));
    EXPECT_TRUE(chk->isChecked());
    // isHidden() asks about the box's own state; isVisible() would also be false when just the
    // window around it is not shown.
    EXPECT_FALSE(chk->isHidden());

    // One price-change window, reopened with its option.
    log.clear();
    main->RunCommand(QStringLiteral("mnuPriceEdit_B"));
    // The window is looked up at each call, because the second command unloads it and a kept
    // pointer would refer to the old one.
    auto opt = [&](int i) {
        return scope.reg->Window(QStringLiteral("FrmTool_EditPrice"))
            ->findChild<QRadioButton*>(QStringLiteral("optSaleBuy(%1)").arg(i))
            ->isChecked();
    };
    EXPECT_TRUE(opt(0));
    main->RunCommand(QStringLiteral("mnuPriceEdit_S"));
    EXPECT_TRUE(opt(1));
    EXPECT_EQ(log.filter(QStringLiteral("unload FrmTool_EditPrice")).size(), 1);

    // The offset window takes the open voucher's customer.
    FormRegistry::SetModalHandler([](TaskForm*) {});
    // The offset window is modal; the empty handler set above returns at once, so the command does
    // not block the test.
    log.clear();
    main->RunCommand(QStringLiteral("mnuOffset2"));
    // No sale voucher is open yet, so the customer argument is empty.
    EXPECT_TRUE(log.contains(QStringLiteral("FrmSlip_offset.SetFormMode(1, )")));
    // Unloaded so that the next command opens the offset window anew and asks for the customer
    // again.
    ShellForms::Unload(QStringLiteral("FrmSlip_offset"));
    // Gives the open sale voucher a customer; the offset window must take over C77 from there.
    ShellForms::Load(QStringLiteral("FrmSlip_sale"))->findChild<QWidget*>(QStringLiteral("fbCust"))->setProperty("CODE", QStringLiteral("C77"));
    log.clear();
    main->RunCommand(QStringLiteral("mnuOffset1"));
    EXPECT_TRUE(log.contains(QStringLiteral("FrmSlip_offset.SetFormMode(1, C77)")));

    log.clear();
    main->RunCommand(QStringLiteral("mnuBankInOut"));
    EXPECT_EQ(log, (QStringList{QStringLiteral("load FrmRPT_fund_dtl2"), QStringLiteral("FrmRPT_fund_dtl2.DoReport(6, )")}));
}

TEST_F(RightsCommandTest, PictureUploadWithoutMemberIdOpensTheServerSettings)
{
    REQUIRE_TEST_DB(db);
    ASSERT_TRUE(Connect());
    modMain::CurUserCode = QStringLiteral("00");
    QStringList log;
    RegistryScope scope({QStringLiteral("FrmPFTPSetup")}, &log);
    main->RunCommand(QStringLiteral("mnuPDImageUpload"));
    // With the option at 0 and no member ID the command stops at the message and starts nothing.
    EXPECT_EQ(db.Scalar("SELECT optvalue FROM options WHERE optname = 'PDFTP_TYPE'"), QStringLiteral("0"));
    EXPECT_TRUE(HasBox(QStringLiteral("서버설정이 되어 있지 않아 전송을 할수 없습니다.")));
    EXPECT_TRUE(started.isEmpty());

    // The firm's own server: the upload program gets the job.
    ASSERT_TRUE(db.Exec("UPDATE options SET optvalue = '1' WHERE optname = 'PDFTP_TYPE'"));
    // The option is changed directly in the table, so the next run shows that the command reads it
    // anew.
    TestEnv::Clear();
    main->RunCommand(QStringLiteral("mnuPDImageUpload"));
    EXPECT_TRUE(HasBox(QStringLiteral("VarlokUp.exe 파일을 찾을 수 없습니다.")));
    QFile exe(AppEnv::AppFile(QStringLiteral("VarlokUp.exe")));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    main->RunCommand(QStringLiteral("mnuPDImageUpload"));
    EXPECT_EQ(started, (QStringList{AppEnv::AppFile(QStringLiteral("VarlokUp.exe"))}));
    // The job for the upload program travels through the settings store in an encoded form, so it
    // has to be decoded before it can be compared.
    const QString param = modMain::DecodeHandOver(VbSettings::GetSetting(QStringLiteral("VarlokUp"), QStringLiteral("Config"), QStringLiteral("Param")));
    // The fields are separated by semicolons and their places count: the empty third field must
    // keep its separator, or those after it would shift.
    EXPECT_EQ(param, QStringLiteral("localhost;norhal;;21;0;public/상품이미지;") + AppEnv::AppPath() + QStringLiteral("/DBS/상품이미지;1"));
}
