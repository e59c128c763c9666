// No menu entry, toolbar button or drop-down entry is enabled unless choosing
// it opens its window or runs a command of its own.
#include "ShellFixture.h"
#include "app/AppWindows.h"
#include "app/MainMenuDefs.h"
#include "app/ShellExtras.h"
#include "ui/grid/TaskForm.h"
#include <QAction>
#include <QToolButton>

using namespace shelltest;

namespace {
QString S(const char* p) { return p ? QString::fromUtf8(p) : QString(); }

class MenuReachTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        savedMainHooks = frmMain::Hooks();
        Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("시작화면"), QStringLiteral("0"));
        Set(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp"), QStringLiteral("0"));
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurLoginID = QStringLiteral("ADMIN");
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        ShellTest::TearDown();
        frmMain::Hooks() = savedMainHooks;
    }
    QStringList log;
    MainWindowHooks savedMainHooks;
};
}

// Commands with steps of their own that open a window, and drop-down buttons,
// follow the windows there are; the toolbar gives no other road around it.
TEST_F(MenuReachTest, OwnCommandsAndDropDownButtonsNeedTheirWindows)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    ShellExtras::RegisterOwnCommands();
    const QStringList own = {"mnuBase_FeeRate", "mnuSlip1(2)", "mnuDeposite", "mnuOffset1", "mnuOffset2",
                             "mnuPriceEdit_B", "mnuPriceEdit_S", "mnuSpecification", "mnuBankInOut"};
    struct Case {
        QStringList windows;
        QStringList enabledEntries;   // of `own`
        QStringList enabledButtons;   // drop-down buttons
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"frmCommSprEdit", "FrmRPT_invn"}, {"mnuBase_FeeRate"}, {"stock"}},
        {{"FrmSlip_recv", "FrmSlip_offset", "FrmRPT_fund_dtl2"},
         {"mnuSlip1(2)", "mnuDeposite", "mnuOffset1", "mnuOffset2", "mnuBankInOut"}, {"sumrpt"}},
        {{"FrmTool_EditPrice", "FrmPrn_sale", "FrmTool_SCED"}, {"mnuPriceEdit_B", "mnuPriceEdit_S", "mnuSpecification"},
         {"schedule"}},
    };
    for (const Case& c : cases) {
        ShellForms::SetRegistry(std::make_unique<FakeRegistry>(c.windows, &log));
        frmMain w;
        w.Load();
        for (const QString& e : own)
            EXPECT_EQ(w.MenuAction(e)->isEnabled(), c.enabledEntries.contains(e)) << e.toStdString();
        for (const char* b : {"ledger", "stock", "sumrpt", "graph", "schedule"})
            EXPECT_EQ(w.ToolButton(S(b))->isEnabled(), c.enabledButtons.contains(S(b))) << b;
        w.SetCloseWithoutAsking(true);
        w.close();
    }
    // A greyed entry run by another road (a start screen, a toolbar) opens nothing.
    log.clear();
    ShellForms::SetRegistry(std::make_unique<FakeRegistry>(QStringList{}, &log));
    frmMain w;
    for (const QString& e : own)
        w.RunCommand(e);
    w.Toolbar1_ButtonClick(QStringLiteral("stock"));
    EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
}

// With the program's own registrations: every enabled entry that names a
// window opens it, without an error box, and every enabled toolbar button and
// drop-down entry does the same.
TEST_F(MenuReachTest, EveryEnabledEntryOfMenuAndToolbarOpensItsWindow)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    // The counter window asks for its default customer at the first opening.
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT IGNORE INTO customer (code, compname, part) VALUES ('C9999999', 'POS판매', 1)")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('POS_CCODE_1', 'C9999999')")));
    AppWindows::Install();
    ShellForms::SetRegistry(nullptr);
    QStringList modal;
    FormRegistry::SetModalHandler([&](TaskForm* t) {
        modal << t->Name().toUpper();
        t->Hide();
    });
    frmMain w;
    w.Load();
    FormRegistry::UnloadAll();

    // The window that choosing the command made (modal or not), or "".
    auto opened = [&](const std::function<void()>& choose) {
        modal.clear();
        TestEnv::Clear();
        choose();
        QStringList names = modal;
        for (TaskForm* f : FormRegistry::LoadedForms())
            names << f->Name().toUpper();
        FormRegistry::UnloadAll();
        return names;
    };

    int n = 0;
    const MenuDef* defs = MainMenuDefs::Menu(&n);
    QStringList reached;
    for (int i = 0; i < n; ++i) {
        const MenuDef& d = defs[i];
        QAction* a = d.name ? w.MenuAction(S(d.name)) : nullptr;
        if (!a || !a->isVisible() || !a->isEnabled() || d.kind != MenuKind::Item)
            continue;
        const MenuDef* target = d.cmd == MenuCmd::As ? MainMenuDefs::Find(S(d.asEntry)) : &d;
        if (!target || !target->window)
            continue;  // exit, background, help desk: nothing to open
        const QString win = S(target->window).toUpper();
        const QStringList names = opened([&] { w.RunCommand(S(d.name)); });
        EXPECT_TRUE(names.contains(win)) << d.name << " opened " << names.join(u',').toStdString();
        // These windows tell at opening what the empty firm lacks (a branch;
        // a special-price mode with periods): that box is theirs.
        static const QStringList openingNotice = {QStringLiteral("mnuPriceCopy"), QStringLiteral("mnuProduct4")};
        if (!openingNotice.contains(S(d.name))) {
            EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << d.name << ": " << TestEnv::Boxes().value(0).prompt.toStdString();
        }
        reached << S(d.name);
    }
    // The windows that exist are reachable.
    for (const char* e : {"mnuCharge", "mnuBase_MAC", "mnuBase_FeeRate", "mnuMyMenu", "mnuAbout"})
        EXPECT_TRUE(reached.contains(S(e))) << e;

    int nb = 0;
    const ToolButtonDef* btns = MainMenuDefs::Buttons(&nb);
    for (int i = 0; i < nb; ++i) {
        const ToolButtonDef& b = btns[i];
        QToolButton* t = b.key ? w.ToolButton(S(b.key)) : nullptr;
        if (!t || !t->isEnabled() || S(b.key) == QLatin1String("exit"))
            continue;
        const QStringList names = opened([&] { t->click(); });
        EXPECT_FALSE(names.isEmpty()) << "toolbar " << b.key;
    }
    int ne = 0;
    const ToolEntryDef* ents = MainMenuDefs::Entries(&ne);
    for (int i = 0; i < ne; ++i) {
        QAction* a = w.ToolEntry(S(ents[i].key));
        if (!a || !a->isEnabled())
            continue;
        const QStringList names = opened([&] { a->trigger(); });
        EXPECT_FALSE(names.isEmpty()) << "drop-down " << ents[i].key;
    }
    w.SetCloseWithoutAsking(true);
    w.close();
}
