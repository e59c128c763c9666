// What a clerk's keys store and set off in the windows the menu opens: a
// product search closed from the keyboard stores no line, the front desk
// takes the product typed once the customer is taken and stores nothing for
// a refused date, a window's own Alt keys come before the main menu's, and
// the counter takes a scan at once. Keys go into whatever holds the focus;
// the search is the real product picker, shown modally. Run as it is and
// under a window manager.
#include "MenuWindowFixture.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "app/modMain.h"
#include "documents/FrmTax_immd.h"
#include "estimates/FrmSlip_esti.h"
#include "frontdesk/FrmRPT_ledger2.h"
#include "orders/FrmSlip_ord.h"
#include "pos/FrmSlip_pos.h"
#include "support/FirmFixture.h"
#include "support/GridTyping.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/MasterForms.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "vouchers/SlipGrid.h"
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {
QString S(const char* p) { return QString::fromUtf8(p); }

// An Alt key as the clerk presses it, to whatever holds the focus.
void AltKey(Qt::Key key)
{
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, key, Qt::AltModifier);
    QTest::qWait(250);  // a button pressed by its key clicks a moment later
}

class WindowKeys : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (!db.Ok())
            return;
        modMain::CurUserName = QStringLiteral("관리자");
        // Boxes over the window show as the clerk meets them: the real ones.
        StartMain(QSize(1024, 768), {});
        TestEnv::Clear();
    }
    // The keys in the entry row's cell col, its editor open.
    static void ExpectKeysInEntryCell(fpSpread* sp, int col)
    {
        const int row = sp->MaxRows();
        EXPECT_EQ(sp->ActiveRow(), row) << "the entry row";
        EXPECT_EQ(sp->ActiveCol(), col);
        QWidget* w = QApplication::focusWidget();
        EXPECT_TRUE(w == sp || sp->isAncestorOf(w)) << "the grid holds the keys, not " << WidgetName(w);
    }
};
}

// The estimate, the sales order, the manual tax invoice and the sales and
// purchase vouchers: the customer typed and taken, a product
// typed on the entry row opens the product search. Closed by 닫기 (Alt+C)
// or Esc it brings no product back: no line (nor header) is stored, and the
// product cell holds the keys again with its old text. Chosen by Enter the
// product becomes the line.
TEST_F(WindowKeys, AProductSearchClosedStoresNoLine)
{
    REQUIRE_FIRM();
    const struct Window {
        const char* entry;
        const char* window;
        int pname;
        const char* lines;    // the lines stored
        const char* tables;   // emptied before each case
        const char* chosen;   // the line of the product chosen
    } windows[] = {
        {"mnuEstimate", "FrmSlip_esti", EstCol::PName, "SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, qnt)) FROM estimate_d",
         "estimate_d estimate_m", "P00001:1"},
        {"mnuOrdbook_S", "FrmSlip_ord", OrdCol::PName,
         "SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, ordqnt)) FROM ordbook_d", "ordbook_d ordbook_m", "P00001:1"},
        {"mnuTax(1)", "FrmTax_immd", FrmTax_immd::cPName, "SELECT GROUP_CONCAT(CONCAT_WS(':', pname, qnt)) FROM taxlist_d",
         "taxlist_d taxlist_m", "볼트(M6):1"},
        {"mnuSlip2", "FrmSlip_sale", SlipCol::PName, "SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, qnt)) FROM sale",
         "sale sale", "P00001:1"},
        {"mnuSlip1(1)", "FrmSlip_sale", SlipCol::PName, "SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, qnt)) FROM buy",
         "buy buy", "P00001:1"},
    };
    const struct Close {
        const char* how;
        std::function<void()> keys;
        bool chosen;
    } closes[] = {
        {"닫기 by Alt+C", [] { AltKey(Qt::Key_C); }, false},
        {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, false},
        {"Enter on the product (chosen)", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, true},
    };
    for (const Window& w : windows) {
        for (const Close& c : closes) {
            SCOPED_TRACE(std::string(w.window) + ", " + c.how);
            for (const QString& t : S(w.tables).split(u' '))
                Exec(QStringLiteral("DELETE FROM ") + t);
            FormRegistry::UnloadAll();
            QApplication::processEvents();
            QPointer<TaskForm> f = Choose(w.entry, w.window);
            ASSERT_TRUE(f) << w.window;
            auto* cust = f->findChild<ucFindBox*>(QStringLiteral("fbCust"));
            ASSERT_NE(cust, nullptr);
            QTest::mouseClick(cust->txtName(), Qt::LeftButton);
            TypeIntoFocus(QStringLiteral("한빛"));
            ASSERT_EQ(cust->CODE(), QStringLiteral("C0000001"));
            auto* sp = f->findChild<fpSpread*>(QStringLiteral("spList"));
            ASSERT_NE(sp, nullptr);
            ExpectKeysInEntryCell(sp, w.pname);
            TestEnv::Clear();
            {
                WhenShown picker(QStringLiteral("FrmProd_sel"), c.keys);
                TypeIntoFocus(QStringLiteral("볼트"));
                QTest::qWait(100);
                EXPECT_TRUE(picker.Seen()) << "the product search showed";
                EXPECT_FALSE(picker.LeftOpen()) << "the keys closed it";
                EXPECT_TRUE(picker.Other().isEmpty()) << picker.Other().toStdString() << " showed";
            }
            ASSERT_TRUE(f);
            EXPECT_EQ(Text(S(w.lines)), c.chosen ? S(w.chosen) : QString());
            if (!c.chosen) {
                EXPECT_EQ(Count(S(w.tables).section(u' ', 1, 1)), 0) << "no header either";
                EXPECT_EQ(sp->MaxRows(), 1);
                EXPECT_TRUE(sp->GetText(w.pname, 1).isEmpty()) << sp->GetText(w.pname, 1).toStdString();
                ExpectKeysInEntryCell(sp, w.pname);
            }
            for (const auto& b : TestEnv::Boxes())
                if (!(c.chosen && b.prompt.startsWith(S("해당 거래처에 처음 거래되는 상품입니다."))))
                    ADD_FAILURE() << "box: " << b.prompt.toStdString();
        }
    }
}

// The front desk: once the customer is taken the keys are in the waiting
// sales' entry row at its product, and a code typed at once is the line's
// product (the search shows it, Enter takes it, the quantity follows). A
// date typed wrong is refused and stores nothing.
TEST_F(WindowKeys, TheFrontDeskTakesTheProductTypedOnceTheCustomerIsTaken)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        bool wrongDate;
        const char* stored;  // pcode|qnt of each line
    } cases[] = {
        {"the code typed at once", false, "P00001|3"},
        {"a date typed wrong", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM sale_ready");
        FormRegistry::UnloadAll();
        QApplication::processEvents();
        auto* f = qobject_cast<FrmRPT_ledger2*>(Choose("mnuSLedger2", "FrmRPT_ledger2"));
        ASSERT_NE(f, nullptr);
        const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
        f->hmDate()->SetText1(today);
        f->hmDate()->SetText2(today);
        QTest::mouseClick(f->fbCust()->txtName(), Qt::LeftButton);
        TypeIntoFocus(QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        fpSpread* sp = f->spRList();
        ExpectKeysInEntryCell(sp, RList::PName);
        TestEnv::Clear();
        if (c.wrongDate) {
            GoToCell(sp, RList::Date, sp->MaxRows());
            TypeIntoFocus(QStringLiteral("000005"));
            EXPECT_TRUE(HasBox(QStringLiteral("날짜형식"))) << "the date is refused";
            EXPECT_EQ(sp->GetText(RList::Date, sp->MaxRows()), today) << "the old date back";
        } else {
            WhenShown picker(QStringLiteral("FrmProd_sel"),
                             [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
            TypeIntoFocus(QStringLiteral("P00001"));
            QTest::qWait(100);
            EXPECT_TRUE(picker.Seen()) << "the product search showed";
            EXPECT_EQ(sp->ActiveCol(), RList::Qnt) << "the quantity follows";
            TypeIntoFocus(QStringLiteral("3"));
            for (const auto& b : TestEnv::Boxes())
                ADD_FAILURE() << "box: " << b.prompt.toStdString();
        }
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', pcode, qnt) ORDER BY code SEPARATOR ' / ') FROM sale_ready"),
                  S(c.stored));
        EXPECT_EQ(Count(QStringLiteral("sale_ready"), QStringLiteral("pcode = '000000'")), 0) << "no empty waiting sale";
    }
}

// 거래처 관리's Alt+E is its 수정 (&E): the customer's editor opens, and the
// main menu's 원격지원 (&E) asks nothing. Where no window of its own holds
// the key, Alt+E is still the menu's.
TEST_F(WindowKeys, AWindowsOwnAltKeysComeBeforeTheMainMenus)
{
    REQUIRE_FIRM();
    // With its server's address, 원격지원 asks before it opens.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Web"), QStringLiteral("SupportServer"),
                            QStringLiteral("https://support.example"));
    const QString remote = QStringLiteral("원격지원서비스를 실행하시겠습니까?");
    QPointer<TaskForm> f = Choose("mnuBuyer", "FrmCust_admin");
    ASSERT_TRUE(f);
    auto* list = qobject_cast<MasterListForm*>(f.data());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), list->htName());
    TypeIntoFocus(QStringLiteral("한빛"));
    ASSERT_GE(list->spList()->MaxRows(), 1);
    list->spList()->setFocus();
    TestEnv::Clear();
    QString edited;
    {
        WhenShown editor(QStringLiteral("FrmCust_save"), [&] {
            auto* ed = qobject_cast<TaskForm*>(QApplication::activeModalWidget());
            auto* e = dynamic_cast<MasterEditorForm*>(ed);
            edited = e ? e->htField(0)->Text() : QStringLiteral("?");
            ed->Unload();
        });
        AltKey(Qt::Key_E);
        QTest::qWait(200);
        EXPECT_TRUE(editor.Seen()) << "the customer's editor opened";
        EXPECT_TRUE(editor.Other().isEmpty()) << editor.Other().toStdString() << " opened";
    }
    EXPECT_EQ(edited, QStringLiteral("C0000001")) << "the customer listed";
    EXPECT_FALSE(HasBox(remote)) << "the main menu's key asked";

    // The main window alone: the menu's key.
    f->Unload();
    QApplication::processEvents();
    QApplication::setActiveWindow(main.get());
    main->setFocus();
    TestEnv::Clear();
    AltKey(Qt::Key_E);
    EXPECT_TRUE(HasBox(remote)) << "the menu's 원격지원 keeps its key";
}

// The counter opens ready to scan: a code scanned at once is its line, and
// nothing else opens (the warehouse list of the date's Enter).
TEST_F(WindowKeys, TheCounterTakesAScanAtOnce)
{
    REQUIRE_FIRM();
    Exec("DELETE FROM options WHERE optname = 'POS_CCODE_1'");
    Exec("INSERT INTO options (optname, optvalue) VALUES ('POS_CCODE_1', 'C0000003')");
    auto* f = qobject_cast<FrmSlip_pos*>(Choose("mnuPOS", "FrmSlip_pos"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), f->txtInput()) << WidgetName(QApplication::focusWidget());
    TestEnv::Clear();
    WhenShown nothing(QStringLiteral("-"), [] {});
    TypeIntoFocus(QStringLiteral("8802"));
    QTest::qWait(100);
    EXPECT_TRUE(nothing.Other().isEmpty()) << nothing.Other().toStdString() << " opened";
    ASSERT_EQ(f->spList()->MaxRows(), 1);
    EXPECT_EQ(f->spList()->GetText(FrmSlip_pos::ColPCode, 1), QStringLiteral("P00002"));
    EXPECT_EQ(f->spList()->GetText(FrmSlip_pos::ColQnt, 1), QStringLiteral("1"));
    for (const auto& b : TestEnv::Boxes())
        ADD_FAILURE() << "box: " << b.prompt.toStdString();
}

TEST_F(WindowKeys, OnADisplay)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const char* test : {"WindowKeys.AProductSearchClosedStoresNoLine",
                             "WindowKeys.TheFrontDeskTakesTheProductTypedOnceTheCustomerIsTaken",
                             "WindowKeys.AWindowsOwnAltKeysComeBeforeTheMainMenus", "WindowKeys.TheCounterTakesAScanAtOnce"})
        ondisplay::RunOnDisplay(test, QSize(1024, 768));
}
