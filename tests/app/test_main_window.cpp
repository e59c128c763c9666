// The main window: menu tree, restricted entries, toolbar, load steps.
#include "ShellFixture.h"
#include "core/db/ReleaseChanges.h"
#include "core/util/Clock.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextStream>
#include <QToolButton>

using namespace shelltest;

namespace {
// The menu tree as the window shows it, one line per item:
// depth, name, caption, shortcut, state ("hidden", "disabled" or empty).
void Walk(const QList<QAction*>& items, int depth, QStringList* out)
{
    // Items are written depth first: an item's own line comes before those of its submenu, which
    // carry a depth one higher. A moved entry therefore fails the comparison even if its texts are
    // unchanged.
    for (QAction* a : items) {
        QString state;
        // Hidden wins over disabled, so an item that is both gets the state "hidden".
        if (!a->isVisible())
            state = QStringLiteral("hidden");
        else if (!a->isEnabled())
            state = QStringLiteral("disabled");
        const QString name = a->isSeparator() ? QStringLiteral("-") : a->objectName();
        // A separator at depth 1 becomes "1", "-" and three empty fields joined by tabs, so its
        // line ends in tabs. The data file must keep these, as the lines are compared whole.
        const QString caption = a->isSeparator() ? QString() : a->text();
        *out << QStringList{QString::number(depth), name, caption, a->shortcut().toString(), state}.join(u'\t');
        // The submenu is walked even when its own item is hidden or disabled, so its entries still
        // need their lines in the data file.
        if (a->menu())
            Walk(a->menu()->actions(), depth + 1, out);
    }
}

// Reads the expected tree in the format Walk writes. A file that cannot be opened gives an empty
// list, on which the caller's size check then fails as well.
QStringList Fixture()
{
    QFile f(qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/tests/app/data/menu_tree.tsv"));
    // EXPECT and not ASSERT: the fatal form returns without a value and does not compile in a
    // function that returns a list.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    QStringList lines;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString l = in.readLine();
        // Empty lines do not count, so the "line" in a failure message is the number among the
        // filled lines.
        if (!l.isEmpty())
            lines << l;
    }
    return lines;
}

// Every window the menu names, for a registry that has them all.
QStringList AllWindows()
{
    return {"FrmOffice_admin", "FrmLUser_admin", "FrmSHouse_admin", "FrmCust_admin", "FrmProd_admin",
            "FrmSlip_sale", "FrmSlip_pos", "FrmSlip_inout", "FrmRPT_ledger", "FrmRPT_baln", "FrmRPT_ledgerAll",
            "FrmRPT_ledger2", "FrmPrn_bill", "FrmRPT_invn", "FrmRPT_InvnFast", "FrmRPT_todayInvn", "FrmRPT_invnIO",
            "FrmRPT_safeInvn", "FrmRPT_ord_baln", "FrmRPT_InvnChk", "FrmRPT_dailysum", "FrmRPT_fund_sum",
            "FrmRPT_fund_dtl1", "FrmRPT_profit", "FrmRPT_graphA", "FrmRPT_graphB", "FrmTool_SCED",
            "FrmTool_weeklyplan", "FrmTool_SMS", "FrmRPT_ord_date", "FrmRPT_spec_price"};
}
}

class MainWindowTest : public ShellTest {
protected:
    // Puts a fake in place of the registry through which commands open their windows. It gets the
    // address of log and notes its calls there, which is how the tests see what a command did
    // without real windows.
    void UseRegistry(QStringList names = AllWindows())
    {
        ShellForms::SetRegistry(std::make_unique<FakeRegistry>(std::move(names), &log));
    }
    // Entries such as "load FrmRPT_invn" stand in call order, and the tests compare that order
    // too. Clear it before a step whose calls are to be seen alone.
    QStringList log;
};

// The window is constructed but not loaded, and no rights are applied: Load and HideMenu change
// visibility, state or captions, and the data file describes the tree before that.
TEST_F(MainWindowTest, MenuTreeMatchesTheDesign)
{
    frmMain w;
    QStringList shown;
    Walk(w.menuBar()->actions(), 0, &shown);
    const QStringList expected = Fixture();
    // A fatal check, since the loop indexes both lists up to the expected size and would run past
    // the end of a shorter one.
    ASSERT_EQ(shown.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(shown[i], expected[i]) << "line " << i + 1;
}

TEST(MenuKey, DropsAccessKeyShortcutAndBlanks)
{
    struct Case { const char* text; const char* key; };
    // In the first row "(&F)" goes while "(지점)" stays: the bracketed part that holds the access
    // key is dropped, not brackets as such. In the second the tab and "Ctrl+S" go too, and the run
    // of blanks closes up. The last row shows that a bare "&A" outside brackets is left alone.
    const Case cases[] = {
        {"사업장(지점) 관리(&F)", "사업장(지점)관리"},
        {"매출전표    등록(&I)\tCtrl+S", "매출전표등록"},
        {"다른 ID로  로그인\tCtrl+F12", "다른ID로로그인"},
        {"특수지역      등록", "특수지역등록"},
        {"&A", "&A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmMain::MenuKey(QString::fromUtf8(c.text)), QString::fromUtf8(c.key)) << c.text;
}

// Rights come from two tables: app_menu catalogues an entry, priv_menu grants its menuid to a user
// code. One user meets three outcomes in the menu: granted, catalogued without a grant, and not
// catalogued.
TEST_F(MainWindowTest, RestrictedUserSeesUngrantedEntriesGreyedAndRelabelled)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    // bigo holds the caption with single blanks and no access key, yet "거래처 관리" has to match the
    // menu's "거래처         관리(&C)". The two may differ in blanks and access key, but not in words.
    const char* rows[][2] = {{"FRMSLIP_SALE_S", "매출전표 등록"}, {"FRMCUST_ADMIN", "거래처 관리"},
                             {"FRMPROD_ADMIN", "상품 관리"}, {"FRMRPT_RECV_CUST_S", "입금현황"},
                             {"FRMRPT_RECV_CUST_B", "출금현황"}, {"FRMRPT_BILLNOTE", "어음현황"},
                             {"FRMRPT_FUND_DTL2", "통장입출금 명세서"}, {"FRMRPT_LEDGER_S", "매출처 원장"}};
    for (auto& r : rows)
        ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO app_menu (menuname, bigo) VALUES ('%1', '%2')")
                                .arg(QString::fromUtf8(r[0]), QString::fromUtf8(r[1]))));
    // Two of the eight rows are granted. They are picked by name because the inserts above do not
    // set menuid.
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '05' FROM app_menu "
                                       "WHERE menuname IN ('FRMCUST_ADMIN', 'FRMRPT_LEDGER_S')")));

    // The administrator code sees everything unchanged.
    {
        // HideMenu changes the actions of its window in place, so the two users compared here need
        // a window each.
        modMain::CurUserCode = QStringLiteral("00");
        frmMain w;
        w.HideMenu();
        EXPECT_TRUE(w.MenuAction(QStringLiteral("mnuSlip2"))->isEnabled());
        EXPECT_TRUE(w.ToolAction(QStringLiteral("상품등록"))->isVisible());
        EXPECT_TRUE(w.ToolSeparators()[0]->isVisible());
    }

    modMain::CurUserCode = QStringLiteral("05");
    frmMain w;
    w.HideMenu();
    // Catalogued without a grant: the entry is disabled, its caption is replaced and its shortcut
    // is taken away.
    QAction* slip = w.MenuAction(QStringLiteral("mnuSlip2"));
    EXPECT_FALSE(slip->isEnabled());
    EXPECT_EQ(slip->text(), QStringLiteral("[사용이 제한된 메뉴]"));
    EXPECT_TRUE(slip->shortcut().isEmpty());
    EXPECT_TRUE(w.MenuAction(QStringLiteral("mnuBuyer"))->isEnabled());
    // The granted entry keeps its blanks and access key; the shortened form used for matching must
    // not reach the menu.
    EXPECT_EQ(w.MenuAction(QStringLiteral("mnuBuyer"))->text(), QStringLiteral("거래처         관리(&C)"));
    EXPECT_EQ(w.MenuAction(QStringLiteral("mnuProduct"))->text(), QStringLiteral("[사용이 제한된 메뉴]"));
    // Not catalogued yet: stays; its command will ask the rights service.
    EXPECT_TRUE(w.MenuAction(QStringLiteral("mnuEstimate"))->isEnabled());
    // Every shown entry of the deposit reports is restricted: the submenu greys.
    EXPECT_FALSE(w.MenuAction(QStringLiteral("mnuBuyBar75"))->isEnabled());
    // The greyed submenu keeps its own caption, unlike the restricted entries, whose text is
    // replaced.
    EXPECT_EQ(w.MenuAction(QStringLiteral("mnuBuyBar75"))->text(), QStringLiteral("입출금    보고서(&3)"));
    EXPECT_TRUE(w.MenuAction(QStringLiteral("mnuSaleBar45"))->isEnabled());

    // Toolbar: separators go, buttons by grant, drop-downs by their entries.
    for (QAction* s : w.ToolSeparators())
        EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(w.ToolAction(QStringLiteral("거래처"))->isVisible());
    EXPECT_FALSE(w.ToolAction(QStringLiteral("상품등록"))->isVisible());
    EXPECT_FALSE(w.ToolAction(QStringLiteral("매출등록"))->isVisible());
    // One granted entry is enough to keep the drop-down button, and its ungranted neighbour is
    // hidden rather than greyed.
    EXPECT_TRUE(w.ToolAction(QStringLiteral("ledger"))->isVisible());
    EXPECT_TRUE(w.ToolEntry(QStringLiteral("ledgerS"))->isVisible());
    EXPECT_FALSE(w.ToolEntry(QStringLiteral("ledgerB"))->isVisible());
    // None of the inserted rows is a stock entry, yet the button goes: the toolbar shows what is
    // granted, while the menu restricts what is catalogued without a grant. That is why
    // mnuEstimate stays enabled above.
    EXPECT_FALSE(w.ToolAction(QStringLiteral("stock"))->isVisible());
    EXPECT_TRUE(w.ToolAction(QStringLiteral("exit"))->isVisible());
}

TEST_F(MainWindowTest, UserWithoutAnyGrantKeepsOnlyTheExitButton)
{
    frmMain w;
    // The rules are fed directly, without the database: the first argument is the catalogue as id
    // and caption, the second the grants, of which there are none.
    w.ApplyRestrictions({{QStringLiteral("1"), QStringLiteral("거래처 관리")}}, {});
    EXPECT_EQ(w.MenuAction(QStringLiteral("mnuBuyer"))->text(), QStringLiteral("[사용이 제한된 메뉴]"));
    // Although a single customer entry is catalogued, the buttons of the other windows go too,
    // since a button needs a grant to stay.
    for (const char* key : {"거래처", "상품등록", "매입등록", "POS", "경비관리", "ledger", "stock", "sumrpt", "graph", "schedule", "문자팩스"})
        EXPECT_FALSE(w.ToolAction(QString::fromUtf8(key))->isVisible()) << key;
    EXPECT_TRUE(w.ToolAction(QStringLiteral("exit"))->isVisible());
}

TEST_F(MainWindowTest, DropDownCaptionsFollowTheRememberedChoice)
{
    frmMain w;
    w.RestoreToolCaptions();
    // Nothing is stored yet, so the buttons show the captions of their first entries.
    const QStringList firstStart{"매출원장", "일별재고", "일계표", "그래프A", "스케줄"};
    const QStringList keys{"ledger", "stock", "sumrpt", "graph", "schedule"};
    for (int i = 0; i < keys.size(); ++i)
        EXPECT_EQ(w.ToolButton(keys[i])->text(), firstStart[i]);

    struct Case { const char* key; const char* stored; const char* caption; };
    // "9", "0" and "abc" name no entry and give the first caption again. Valid numbers count from
    // 1: "3" is the third summary entry, "2" the second schedule entry.
    const Case cases[] = {{"ledger", "9", "매출원장"}, {"stock", "0", "일별재고"}, {"graph", "abc", "그래프A"},
                          {"sumrpt", "3", "현금출납"}, {"schedule", "2", "주간계획"}};
    for (const Case& c : cases)
        Set(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("툴바_") + QString::fromUtf8(c.key), QString::fromUtf8(c.stored));
    frmMain w2;
    w2.RestoreToolCaptions();
    for (const Case& c : cases)
        EXPECT_EQ(w2.ToolButton(QString::fromUtf8(c.key))->text(), QString::fromUtf8(c.caption)) << c.key;
    EXPECT_EQ(w2.ToolButton(QStringLiteral("stock"))->text(), QStringLiteral("일별재고"));
}

TEST_F(MainWindowTest, ToolbarRunsTheRememberedEntryAndRemembersTheChosenOne)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    modMain::CurUserCode = QStringLiteral("00");
    UseRegistry();
    frmMain w;
    w.Toolbar1_ButtonClick(QStringLiteral("stock"));  // nothing remembered: entry 1
    EXPECT_EQ(log, QStringList{QStringLiteral("load FrmRPT_invn")});

    log.clear();
    // Choosing from the drop-down does three things: it stores the number as text, puts the
    // entry's caption on the button and runs the entry. Here 4 opens FrmRPT_baln in mode 1.
    w.Toolbar1_ButtonMenuClick(QStringLiteral("ledger"), 4);
    EXPECT_EQ(Get(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("툴바_ledger")), QStringLiteral("4"));
    EXPECT_EQ(w.ToolButton(QStringLiteral("ledger"))->text(), QStringLiteral("미수현황"));
    EXPECT_EQ(log, (QStringList{"load FrmRPT_baln", "FrmRPT_baln.InitForm(1)"}));

    // A remembered choice that names no entry runs nothing.
    log.clear();
    // With "9" stored the button reads 매출원장 in the caption test, yet a click must not open that
    // ledger. "1.5" is refused too and not cut down to 1.
    for (const char* stored : {"9", "0", "1.5", "x"}) {
        Set(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("툴바_ledger"), QString::fromUtf8(stored));
        w.Toolbar1_ButtonClick(QStringLiteral("ledger"));
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();

    // A plain button runs its menu command; the first use registers the right.
    w.Toolbar1_ButtonClick(QStringLiteral("거래처"));
    EXPECT_EQ(log, QStringList{QStringLiteral("load FrmCust_admin")});
    // The name registered is the window's in capitals, and the caption is stored with its run of
    // blanks reduced to one and without the access key.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT bigo FROM app_menu WHERE menuname='FRMCUST_ADMIN'")), QStringLiteral("거래처 관리"));
}

TEST_F(MainWindowTest, DropDownButtonFallsBackToAnEntryThatCanOpen)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    modMain::CurUserCode = QStringLiteral("00");
    UseRegistry({"FrmRPT_baln"});  // of the ledger button's entries only 미수현황 (4) exists
    // Start screen 0 opens nothing, so Load adds no start window to the log.
    Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("시작화면"), QStringLiteral("0"));
    Set(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("툴바_ledger"), QStringLiteral("1"));
    frmMain w;
    // The registry and the stored choice must be in place before Load, which settles what the
    // button shows and whether it is enabled.
    w.Load();
    EXPECT_TRUE(w.ToolButton(QStringLiteral("ledger"))->isEnabled());
    EXPECT_EQ(w.ToolButton(QStringLiteral("ledger"))->text(), QStringLiteral("미수현황"));
    log.clear();
    w.Toolbar1_ButtonClick(QStringLiteral("ledger"));
    // value(0) yields an empty text on an empty log, so a click that opened nothing fails here
    // instead of indexing past the end.
    EXPECT_EQ(log.value(0), QStringLiteral("load FrmRPT_baln"));
    // The remembered choice stays for when its window comes.
    EXPECT_EQ(Get(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("툴바_ledger")), QStringLiteral("1"));
}

TEST_F(MainWindowTest, CommandsOpenReopenAndRespectRights)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    UseRegistry();
    modMain::CurUserCode = QStringLiteral("00");
    frmMain w;
    w.RunCommand(QStringLiteral("mnuProduct"));
    w.RunCommand(QStringLiteral("mnuProduct"));  // already open: kept as it is
    EXPECT_EQ(log, QStringList{QStringLiteral("load FrmProd_admin")});

    log.clear();
    w.RunCommand(QStringLiteral("mnuBLedger"));
    w.RunCommand(QStringLiteral("mnuSLedger"));  // the other mode replaces the window
    // Mode 0 and mode 1 share one window, so the switch goes through an unload and a fresh load.
    // Repeating the same command, as with mnuProduct above, logs nothing.
    EXPECT_EQ(log, (QStringList{"load FrmRPT_ledger", "FrmRPT_ledger.InitForm(0)", "unload FrmRPT_ledger",
                                "load FrmRPT_ledger", "FrmRPT_ledger.InitForm(1)"}));

    // Each argument style hands its mode and empty texts.
    log.clear();
    w.RunCommand(QStringLiteral("mnuSlip2"));
    w.RunCommand(QStringLiteral("mnuOrdbook(5)"));
    w.RunCommand(QStringLiteral("mnuSpecialDCList_Buy"));
    // Arguments are joined with commas: "InitForm(1, , , , )" is the mode 1 and four empty texts,
    // and a missing argument would show as one comma fewer.
    EXPECT_EQ(log, (QStringList{"load FrmSlip_sale", "FrmSlip_sale.InitForm(1, , , , )", "load FrmRPT_ord_date",
                                "FrmRPT_ord_date.InitForm(0, false, , , , , , )", "load FrmRPT_spec_price",
                                "FrmRPT_spec_price.InitForm(0, 1)"}));

    // Separators, labels and unlisted indexes do nothing.
    log.clear();
    for (const char* e : {"mnuOrdbook(3)", "mnuOrd_OnLine(0)", "mnuSlip1(0)", "mnuOrdbook(11)"})
        w.RunCommand(QString::fromUtf8(e));
    EXPECT_TRUE(log.isEmpty());

    // Another user without the grant is refused with the rights message.
    modMain::CurUserCode = QStringLiteral("05");
    // Earlier message boxes are dropped, so the one found below comes from this command.
    TestEnv::Clear();
    // The window was built and used under code "00". The refusal shows that the right is looked up
    // for the current user when the command runs, not kept from before.
    w.RunCommand(QStringLiteral("mnuStock"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(HasBox(QStringLiteral("해당메뉴[일별 재고 현황] 사용권한이 없습니다.")));
}

TEST_F(MainWindowTest, EntriesWithoutTheirWindowStayDisabled)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurLoginID = QStringLiteral("ADMIN");
    UseRegistry({"FrmCust_admin"});
    Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("시작화면"), QStringLiteral("0"));
    frmMain w;
    w.Load();
    EXPECT_TRUE(w.MenuAction(QStringLiteral("mnuBuyer"))->isEnabled());
    EXPECT_FALSE(w.MenuAction(QStringLiteral("mnuProduct"))->isEnabled());
    // A button without its window is greyed, whereas a button without a grant is hidden.
    EXPECT_FALSE(w.ToolButton(QStringLiteral("상품등록"))->isEnabled());
    EXPECT_TRUE(w.MenuAction(QStringLiteral("mnuExit"))->isEnabled());
    // The workstation list stays for the login "ADMIN", greyed while its window is missing.
    EXPECT_TRUE(w.MenuAction(QStringLiteral("mnuBase_MAC"))->isVisible());
    EXPECT_FALSE(w.MenuAction(QStringLiteral("mnuBase_MAC"))->isEnabled());
    // Choosing a disabled entry opens nothing and asks nothing.
    TestEnv::Clear();
    w.RunCommand(QStringLiteral("mnuProduct"));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // A first use would add the entry to app_menu. The count of 0 shows that a disabled entry
    // stops before the rights are asked.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM app_menu WHERE menuname='FRMPROD_ADMIN'")), QStringLiteral("0"));
}

TEST_F(MainWindowTest, StartScreenFollowsTheSetting)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    modMain::CurUserCode = QStringLiteral("00");
    UseRegistry();
    // loads is the whole log expected after Load, so a window too many fails just like one too
    // few.
    struct Case { const char* stored; QStringList loads; };
    // "2.4" opens the same voucher as a missing setting, whereas "abc" opens nothing: a stored
    // text that is no number does not count as missing.
    const QList<Case> cases = {
        {nullptr, {"load FrmSlip_sale", "FrmSlip_sale.InitForm(1, , , , )"}},
        {"2.4", {"load FrmSlip_sale", "FrmSlip_sale.InitForm(1, , , , )"}},
        {"1", {"load FrmSlip_sale", "FrmSlip_sale.InitForm(0, , , , )"}},
        {"6", {"load FrmRPT_dailysum"}}, {"0", {}}, {"7", {}}, {"abc", {}},
    };
    for (const Case& c : cases) {
        log.clear();
        // The missing setting has to come first, because a value written in one round is still
        // stored in the next.
        if (c.stored)
            Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("시작화면"), QString::fromUtf8(c.stored));
        frmMain w;
        w.Load();
        EXPECT_EQ(log, c.loads) << (c.stored ? c.stored : "(missing)");
        ShellForms::UnloadOtherForms(QStringLiteral("frmMain"));
    }
}

TEST_F(MainWindowTest, LoadHidesFeatureEntriesAndShowsTheUser)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurLoginID = QStringLiteral("admin");
    modMain::CurUserName = QStringLiteral("관리자");
    // Nine Hangul syllables at two bytes each make 18; in UTF-8 they would be 27, so the length is
    // not counted in that encoding. At 18 bytes the name is shown in 12 points, at 17 in 16.
    modMain::CurSiteName = QStringLiteral("가나다라마바사아자");  // 18 bytes
    modMain::DBHost = QStringLiteral("db.example");
    modMain::DBSchema = QStringLiteral("firm_seoul");
    modMain::UseShopLink = true;
    modMain::UseSetProd = true;
    modMain::SpecialBizType = 4;
    // This switch is a workstation setting, while the one below is a row in the database; both
    // must be written before Load.
    Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("DelCarUse"), QStringLiteral("1"));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('영업활동관리', '1')")));
    frmMain w;
    w.Load();
    // QAction::isVisible reports the entry's own flag, so it can be asked without opening the
    // menu.
    auto visible = [&](const char* n) { return w.MenuAction(QString::fromUtf8(n))->isVisible(); };
    EXPECT_FALSE(visible("mnuBase_MAC"));  // the login id is not exactly "ADMIN"
    EXPECT_TRUE(visible("mnuOrd_OnLine(2)"));
    EXPECT_TRUE(visible("mnuSupp"));
    EXPECT_TRUE(visible("mnuDelCar"));
    EXPECT_TRUE(visible("mnuCartageList_Sale"));
    // Load also carries the workstation setting over into the global flag.
    EXPECT_TRUE(modMain::UseDelCar);
    EXPECT_FALSE(visible("mnuQLTYDC"));
    // The option behind this entry is off at this point; the end of the test turns it on.
    EXPECT_FALSE(visible("mnuBarcodePrn"));
    EXPECT_FALSE(visible("mnuSaleRPT_monthterm"));
    EXPECT_FALSE(visible("mnuBomStock"));
    EXPECT_FALSE(w.ToolAction(QStringLiteral("생산등록"))->isVisible());
    EXPECT_FALSE(w.ToolEntry(QStringLiteral("stock_bom"))->isVisible());
    EXPECT_EQ(w.Panel(4)->text(), QStringLiteral("DB: db.example"));
    EXPECT_EQ(w.Panel(5)->text(), QStringLiteral("firm_seoul"));  // the database's name, not the field's
    EXPECT_EQ(w.Panel(5)->toolTip(), QStringLiteral("DB Name"));
    EXPECT_EQ(w.Panel(7)->text(), QStringLiteral("admin"));
    // isVisibleTo asks whether the panel would show along with the window, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(w.Panel(9)->isVisibleTo(&w));  // remote caller ID off
    EXPECT_EQ(w.pnlUserName()->font().pointSize(), 12);
    const QString caption = w.windowTitle();
    // The release a workstation of another release is told of at its login.
    EXPECT_TRUE(caption.startsWith(QStringLiteral("노르할Soft 벼루솔C/S [세트관리] [쇼핑몰연동] Ver.") +
                                   ReleaseChanges::ReleaseText(ReleaseChanges::ThisRelease())))
        << caption.toStdString();

    modMain::CurSiteName = QStringLiteral("가나다라마바사아B");  // 17 bytes
    // Eight syllables and one Latin letter are 17 bytes, just below the change of size.
    // DispLUserInfo applies the new name by itself, without a second Load.
    w.DispLUserInfo();
    EXPECT_EQ(w.pnlUserName()->font().pointSize(), 16);

    // The switch the common settings tick for it shows the entry at the next start.
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE options SET optvalue = '1' WHERE optname = '바코드인쇄'")));
    frmMain next;
    next.Load();
    EXPECT_TRUE(next.MenuAction(QStringLiteral("mnuBarcodePrn"))->isVisible());
}

// The status bar's date and weekday go on together past midnight: the
// weekday is the new date's, not the one of the day the window loaded.
TEST_F(MainWindowTest, TheWeekdayFollowsTheDatePastMidnight)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    // The fixed clock stands still, so midnight passes when the second SetFixed moves it three
    // seconds on, however long Load takes.
    Clock::SetFixed(QDateTime(QDate(2026, 3, 2), QTime(23, 59, 58)));  // a Monday
    frmMain w;
    w.Load();
    EXPECT_EQ(w.Panel(1)->text(), QStringLiteral("2026-03-02"));
    EXPECT_EQ(w.Panel(2)->text(), QStringLiteral("월"));
    Clock::SetFixed(QDateTime(QDate(2026, 3, 3), QTime(0, 0, 1)));
    // The window refreshes the panel by itself while events run; the wait ends as soon as the date
    // changes, or after ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Panel(1)->text() == QStringLiteral("2026-03-03"); }, 10000));
    // Read at once, without a wait of its own: a weekday refreshed in a later step than the date
    // would fail here.
    EXPECT_EQ(w.Panel(2)->text(), QStringLiteral("화"));
    // The fixed time is shared state and would reach later tests. The checks above are not fatal,
    // so this line runs even if they fail.
    Clock::ClearFixed();
}
