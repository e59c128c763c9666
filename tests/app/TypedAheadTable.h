#pragma once
// The clerks' key tables typed ahead: a window chosen from the menu and made
// ready, the keys sent by the X server at a normal pace and then ahead, and
// the rows each stores.
#include "MenuWindowFixture.h"
#include "core/util/Clock.h"
#include "frontdesk/FrmRPT_ledger2.h"
#include "support/GridTyping.h"
#include "support/OtherWorkstation.h"
#include "support/ServerKeys.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <optional>

namespace {
QString S(const char* p) { return QString::fromUtf8(p); }

// How the window is made ready before the keys: the customer typed into its
// box and taken by Enter at ease (the keys then in the entry row), or the
// keys from the window as it opens.
enum class Ready { Customer, CustomerBox, FrontDesk, Period, Opened };

struct Case {
    const char* what;
    const char* entry;  // the menu's
    const char* window;
    Ready ready;
    const char* customer;  // typed into the customer box
    const char* keys;      // then, as serverkeys::Keys reads them
    const char* stored;    // the rows stored, as a query gives them
    const char* expected;  // what that query gives at a normal pace
    const char* tables;    // emptied before each run
    const char* prepare = "";  // statements before the run, ';' apart
    bool elsewhere = false;    // on another workstation's session
};

class TypedAhead : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (!db.Ok() || !ondisplay::OnTheDisplay())
            return;
        modMain::CurUserName = QStringLiteral("관리자");
        StartMain(QSize(1024, 768), {});
        TestEnv::Clear();
    }
    // Every window closed; a search or a box a window opens as it closes
    // (a cell's edit it ends) is closed too.
    static void CloseWindows()
    {
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [] {
            if (auto* m = qobject_cast<TaskForm*>(QApplication::activeModalWidget()))
                m->Unload();
        });
        boxes.start(50);
        FormRegistry::UnloadAll();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        CloseWindows();
        MenuWindowTest::TearDown();
    }
    // The window chosen from the menu and made ready for the keys.
    TaskForm* Ready(const Case& c)
    {
        CloseWindows();
        TaskForm* f = Choose(c.entry, c.window);
        EXPECT_TRUE(f) << c.window;
        if (!f)
            return nullptr;
        if (c.ready == Ready::FrontDesk) {
            auto* desk = qobject_cast<FrmRPT_ledger2*>(f);
            const QString today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
            desk->hmDate()->SetText1(today);
            desk->hmDate()->SetText2(today);
        }
        if (c.ready == Ready::Period) {
            // The period's first date clicked: the clerk types the period.
            QTest::mouseClick(qobject_cast<FrmRPT_ledger2*>(f)->hmDate()->meDate(0), Qt::LeftButton);
            return f;
        }
        if (c.ready != Ready::Opened) {
            auto* cust = f->findChild<ucFindBox*>(QStringLiteral("fbCust"));
            EXPECT_NE(cust, nullptr);
            if (!cust)
                return nullptr;
            QTest::mouseClick(cust->txtName(), Qt::LeftButton);
            if (c.ready == Ready::CustomerBox)
                return f;
            TypeIntoFocus(S(c.customer));
            EXPECT_FALSE(cust->CODE().isEmpty()) << "the customer taken";
        }
        return f;
    }
    // What the keys store at that pace.
    QString Stored(const Case& c, bool ahead)
    {
        for (const QString& t : S(c.tables).split(u' ', Qt::SkipEmptyParts))
            Exec(QStringLiteral("DELETE FROM ") + t);
        for (const QString& s : S(c.prepare).split(u';', Qt::SkipEmptyParts))
            Exec(s);
        std::optional<OtherWorkstation> other;
        if (c.elsewhere) {
            other.emplace(db);
            EXPECT_TRUE(other->Ok());
        }
        if (!Ready(c))
            return QStringLiteral("?");
        TestEnv::Clear();
        const serverkeys::Sent sent = serverkeys::Send(serverkeys::Keys(S(c.keys)), ahead);
        EXPECT_TRUE(sent.leftOpen.isEmpty()) << sent.leftOpen.toStdString() << " left open";
        return Text(S(c.stored));
    }
    // Each case at a normal pace, then typed ahead: the same rows, those
    // the case names. Run on a display under a window manager, on a machine
    // under load.
    void Run(std::initializer_list<Case> cases)
    {
        if (!ondisplay::OnTheDisplay()) {
            ondisplay::RunOnDisplay(ondisplay::CurrentTest(), QSize(1024, 768), &ondisplay::kLoaded);
            return;
        }
        REQUIRE_FIRM();
        ASSERT_TRUE(serverkeys::Available()) << "the X server's test extension";
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            const QString atEase = Stored(c, false);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(atEase, S(c.expected)) << "at a normal pace";
            EXPECT_EQ(Stored(c, true), atEase) << "typed ahead";
            if (HasFatalFailure())
                return;
        }
    }
};

const char* const kEstimate = "SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, qnt, price) ORDER BY seq) FROM estimate_d";
const char* const kSale = "SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, qnt, price, dc) ORDER BY code) FROM sale";
const char* const kBuy = "SELECT GROUP_CONCAT(CONCAT_WS(':', ccode, pcode, qnt, price) ORDER BY code) FROM buy";
const char* const kDesk = "SELECT GROUP_CONCAT(CONCAT_WS(':', ccode, pcode, qnt, price, dc) ORDER BY code) FROM sale_ready";
}
