/*
 * Checks the menu right gate PassAuthority and the two log writers against a test database. A test
 * sets the globals in modMain (current user, site, log switch), makes the call, then reads
 * app_menu, priv_menu, userlog or exportlog and the message boxes that TestEnv collected.
 * PassAuthority enters an unknown menu in app_menu itself, so a right can be granted only after a
 * first call has created the row. Tests that leave CurUserCode alone run as user 01.
 */
#include "support/FirmFixture.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMain_sel.h"
#include <QRegularExpression>
#include <QWidget>

using namespace modMain_SQL;

namespace {
class SvcRights : public FirmTest {
protected:
    // The name goes into the SQL as it stands, so pass the stored upper-case form and no quotes.
    int MenuId(const QString& name) { return int(Num("SELECT menuid FROM app_menu WHERE menuname='" + name + "'")); }
    // Needs a menu that PassAuthority has already registered, because the menuid is looked up in
    // app_menu.
    void Grant(const QString& name, const QString& user)
    {
        // ucode is quoted and so stays text, which keeps users '0' and '00' apart.
        Exec(QStringLiteral("INSERT INTO priv_menu (menuid, ucode) VALUES (%1, '%2')").arg(MenuId(name)).arg(user));
    }
};
}

TEST_F(SvcRights, AdministratorPassesAndIsNeverLogged)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    modMain::UseUserLog = true;
    // No priv_menu row was inserted: code 00 passes without one.
    EXPECT_TRUE(PassAuthority(QStringLiteral("FrmSlip_sale_S"), QStringLiteral("매출전표")));
    // Even a pass that needs no right registers the menu, with the name in upper case and the
    // title as given.
    EXPECT_EQ(Text("SELECT CONCAT(menuname, '|', bigo) FROM app_menu"), QStringLiteral("FRMSLIP_SALE_S|매출전표"));
    // The log switch is on, so the empty log comes from the administrator's exemption.
    EXPECT_EQ(Count("userlog"), 0);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(SvcRights, AdministratorIsTheCodeNotItsNumber)
{
    REQUIRE_FIRM();
    // "0" and "0 " read as the number 0 but are ordinary users.
    Exec("INSERT INTO local_user (code, loginid, name) VALUES ('0', 'ZERO', '영')");
    modMain::CurUserCode = QStringLiteral("0");
    modMain::UseUserLog = true;
    EXPECT_FALSE(PassAuthority(QStringLiteral("FrmCust_admin"), QStringLiteral("거래처 관리")));
    // The refusal shows its box and also registers the menu, which the grant below relies on.
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    Grant(QStringLiteral("FRMCUST_ADMIN"), QStringLiteral("0"));
    EXPECT_TRUE(PassAuthority(QStringLiteral("FrmCust_admin"), QStringLiteral("거래처 관리")));
    // Two calls were made, but the refused one leaves no line; the granted one logs the code as
    // '0'.
    EXPECT_EQ(Text("SELECT CONCAT(ucode, '|', bigo) FROM userlog"), QStringLiteral("0|거래처 관리"));
}

TEST_F(SvcRights, UserWithoutRightIsRefusedWithTheTitle)
{
    REQUIRE_FIRM();
    modMain::UseUserLog = true;
    EXPECT_FALSE(PassAuthority(QStringLiteral("FrmTool_SMS"), QStringLiteral("문자/팩스 전송")));
    // The refused menu must still be in app_menu, or nobody could be given the right to it.
    EXPECT_EQ(MenuId(QStringLiteral("FRMTOOL_SMS")) > 0, true);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("해당메뉴[문자/팩스 전송] 사용권한이 없습니다."));
    EXPECT_EQ(Count("userlog"), 0);
}

TEST_F(SvcRights, GrantedOpeningWritesUserLogOnlyWhenAskedAndSwitchedOn)
{
    REQUIRE_FIRM();
    // Called only to create the app_menu row that Grant looks up; its answer and any box are
    // ignored.
    PassAuthority(QStringLiteral("FrmRPT_baln"), QStringLiteral("미수금현황"), 0, {}, false);
    Grant(QStringLiteral("FRMRPT_BALN"), QStringLiteral("01"));
    // The right is held in all three cases, so only the log switch and the fifth argument decide.
    // Either one off gives 0 lines, both on give 1.
    struct Case { bool logOn; bool show; int lines; } cases[] = {
        {false, true, 0}, {true, false, 0}, {true, true, 1}};
    for (const Case& c : cases) {
        // Lines of the previous case would add to the count.
        Exec("DELETE FROM userlog");
        modMain::UseUserLog = c.logOn;
        TestEnv::Clear();
        EXPECT_TRUE(PassAuthority(QStringLiteral("FrmRPT_baln"), QStringLiteral("미수금현황"), 0, {}, c.show));
        EXPECT_EQ(Count("userlog"), c.lines) << c.logOn << c.show;
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    }
}

TEST_F(SvcRights, NamesOfAnyCaseShareOneRowAndTitlesFollowTheCaller)
{
    REQUIRE_FIRM();
    PassAuthority(QStringLiteral("AllOfficeStockView"), QStringLiteral("타사업장 재고조회"), 0, {}, false);
    PassAuthority(QStringLiteral("ALLOFFICESTOCKVIEW"), QStringLiteral("타사업장 재고조회"), 0, {}, false);
    EXPECT_EQ(Count("app_menu"), 1);
    // A new title is written back in every mode, also when only registering.
    PassAuthority(QStringLiteral("allofficestockview"), QStringLiteral("타 사업장 재고"), 3);
    EXPECT_EQ(Text("SELECT bigo FROM app_menu"), QStringLiteral("타 사업장 재고"));
    // The check is refused, yet the new title is stored: the title update does not depend on the
    // right.
    EXPECT_FALSE(PassAuthority(QStringLiteral("AllOfficeStockView"), QStringLiteral("재고 조회"), 0, {}, true, true));
    EXPECT_EQ(Text("SELECT bigo FROM app_menu"), QStringLiteral("재고 조회"));
    EXPECT_EQ(Count("app_menu"), 1);
}

TEST_F(SvcRights, GrantAndRevokeActOnTheLoggedInUserOnly)
{
    REQUIRE_FIRM();
    const QString name = QStringLiteral("WeekPlanClosed"), title = QStringLiteral("주간계획서 비공개");
    // The steps build on each other: rows is the number of grants user 01 holds after the step.
    // The result is false throughout, even after a grant, so callers cannot read the outcome of
    // modes 1 to 3 from it.
    struct Step { int mode; const char* user; bool result; int rows; } steps[] = {
        {2, "", false, 1},    // grant
        {2, "", false, 1},    // granting again writes nothing
        {2, "02", false, 1},  // the user argument plays no part in grants
        {1, "", false, 0},    // revoke
        {1, "", false, 0},    // revoking again writes nothing
        {3, "", false, 0},    // register only
        {-1, "", false, 0},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(PassAuthority(name, title, s.mode, QString::fromLatin1(s.user)), s.result) << s.mode;
        EXPECT_EQ(Count("priv_menu", "ucode='01'"), s.rows) << s.mode;
        // Stays 0 also after the third step, which names user 02.
        EXPECT_EQ(Count("priv_menu", "ucode='02'"), 0) << s.mode;
    }
}

TEST_F(SvcRights, ExplicitCheckIsDecidedByRowsAloneAlsoForTheAdministrator)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    modMain::UseUserLog = true;
    const QString name = QStringLiteral("ScheduleClosed"), title = QStringLiteral("스케줄 비공개");
    // With a user code given, code 00 loses its free pass and needs a priv_menu row like anyone
    // else.
    EXPECT_FALSE(PassAuthority(name, title, 0, QStringLiteral("00"), true));
    EXPECT_FALSE(PassAuthority(name, title, 0, QStringLiteral("02"), true));
    Grant(QStringLiteral("SCHEDULECLOSED"), QStringLiteral("00"));
    EXPECT_TRUE(PassAuthority(name, title, 0, QStringLiteral("00"), true));
    // The caller is now 02, who has no row. The answer is still true because the question is about
    // 00.
    modMain::CurUserCode = QStringLiteral("02");
    EXPECT_TRUE(PassAuthority(name, title, 0, QStringLiteral("00"), true));
    // The two refusals above showed no box: a check for a named user only answers.
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // User 02 is not exempt and the switch is on, so it is the named check itself that is not
    // logged.
    EXPECT_EQ(Count("userlog"), 0);
}

TEST_F(SvcRights, QuotesAndBackslashesAreStoredAndShownAsPassed)
{
    REQUIRE_FIRM();
    // The doubled backslash is one character in the string, so the title holds one quote and one
    // backslash.
    const QString title = QStringLiteral("O'Neil\\의 장부");
    EXPECT_FALSE(PassAuthority(QStringLiteral("Frm'X\\Y"), title));
    EXPECT_EQ(Text("SELECT bigo FROM app_menu"), title);
    EXPECT_EQ(Text("SELECT menuname FROM app_menu"), QStringLiteral("FRM'X\\Y"));
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("해당메뉴[") + title + QStringLiteral("] 사용권한이 없습니다."));
    // The lower-case spelling must find the row stored above. If the lookup escaped the name
    // differently from the insert, a second row would appear.
    EXPECT_FALSE(PassAuthority(QStringLiteral("frm'x\\y"), title));
    EXPECT_EQ(Count("app_menu"), 1);
}

TEST_F(SvcRights, FailedLookupRefusesWithTheErrorReport)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    // Without the table the menu lookup fails. Even code 00 is then refused, so a database error
    // never opens a menu.
    Exec("DROP TABLE app_menu");
    EXPECT_FALSE(PassAuthority(QStringLiteral("FrmSlip_sale_S"), QStringLiteral("매출전표")));
    // The statement's box, then the gate's naming the server's failure.
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("in procedure query of Module cMySQL")));
    const QString gate = TestEnv::Boxes()[1].prompt;
    // 1146 is MySQL's error number for a table that does not exist.
    EXPECT_TRUE(gate.startsWith(QStringLiteral("Error 1146 ("))) << gate.toStdString();
    EXPECT_TRUE(gate.contains(QStringLiteral("in procedure PassAuthority of Module modMain_SQL")));
}

// ---------------------------------------------------------------- user log

TEST_F(SvcRights, UserLogLines)
{
    REQUIRE_FIRM();
    modMain::UseUserLog = true;
    modMain_SQL_Trans::WriteUserLog(QStringLiteral("◈로그인"));
    modMain_SQL_Trans::WriteUserLog(QStringLiteral("it's a\\b"));
    // The text is cut at the NUL character: the part before it is stored, the part after it is
    // lost.
    modMain_SQL_Trans::WriteUserLog(QStringLiteral("잘림") + QChar(0) + QStringLiteral("뒤"));
    // Two silent cases follow: the administrator with the log on, then user 02 with the log off.
    modMain::CurUserCode = QStringLiteral("00");
    modMain_SQL_Trans::WriteUserLog(QStringLiteral("관리자"));
    modMain::CurUserCode = QStringLiteral("02");
    modMain::UseUserLog = false;
    modMain_SQL_Trans::WriteUserLog(QStringLiteral("꺼짐"));
    // Sorting by code must give the order of writing, so codes have to rise with each line.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(bigo ORDER BY code SEPARATOR '/') FROM userlog"),
              QStringLiteral("◈로그인/it's a\\b/잘림"));
    EXPECT_EQ(Count("userlog", "ucode='01'"), 3);
    const QString date = Text("SELECT logdate FROM userlog LIMIT 1");
    const QString time = Text("SELECT logtime FROM userlog LIMIT 1");
    EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Hours and minutes only, 00:00 to 23:59, whereas the export log also keeps seconds.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]$")).match(time).hasMatch()) << time.toStdString();
}

// ---------------------------------------------------------------- export log

TEST_F(SvcRights, ExportLogNamesTheMenuTitleElseTheCaption)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurSiteCode = 2;
    // Stores the menu title that the export log should find through the widget's object name.
    PassAuthority(QStringLiteral("FrmRPT_Stock"), QStringLiteral("재고현황"));
    QWidget registered, unregistered;
    registered.setObjectName(QStringLiteral("FrmRPT_Stock"));
    // Differs from the menu title, so the logged text shows which of the two was used.
    registered.setWindowTitle(QStringLiteral("재고 현황 (기간별)"));
    // This name has no app_menu row, which leaves the window title as the fallback.
    unregistered.setObjectName(QStringLiteral("FrmRPT_Other"));
    unregistered.setWindowTitle(QStringLiteral("O'Brien 거래 목록"));
    modMain_sel::WriteExportLog(&registered, 0);
    // The same export again must give a second line; nothing is merged.
    modMain_sel::WriteExportLog(&registered, 0);
    modMain_sel::WriteExportLog(&unregistered, 1);
    // The second argument lands in branch and CurSiteCode in ocode. Unlike the user log, this log
    // also records code 00.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(menuname, ':', branch, ':', ucode, ':', ocode) ORDER BY code SEPARATOR '/') "
                   "FROM exportlog"),
              QStringLiteral("재고현황:0:00:2/재고현황:0:00:2/O'Brien 거래 목록:1:00:2"));
    EXPECT_EQ(Count("exportlog", "dealtime REGEXP '^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$'"), 3);
}
