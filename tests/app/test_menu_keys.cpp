// The main menu's keys from whatever control of a window holds the focus: a
// line edit (whose own bindings know Ctrl+E as the end of the line), a grid
// cell's editor and a combo box. Each key runs its entry and leaves the
// control as it was; what the clerk types next goes to the window the key
// opened. Run as it is and under a window manager.
#include "MenuWindowFixture.h"
#include "app/MainMenuDefs.h"
#include "support/GridTyping.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/SlipGrid.h"
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>

namespace {
QString S(const char* p) { return QString::fromUtf8(p); }

// What a control shows: a line edit's text and cursor, a combo box's choice.
QString Shown(QWidget* w)
{
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text() + QLatin1Char('|') + QString::number(l->cursorPosition());
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentText();
    return QString();
}

class MenuKeysTest : public MenuWindowTest {
protected:
    void SetUp() override
    {
        MenuWindowTest::SetUp();
        if (!db.Ok())
            return;
        // A window shown modally closes at once: the key's road is its entry.
        StartAsAdmin([](TaskForm* f) { f->Unload(); });
    }
    // The control that holds the focus once the window of that entry is
    // opened as the clerk opens it.
    struct Host {
        const char* what;
        const char* entry;
        const char* window;
        std::function<QWidget*(TaskForm*)> focus;
    };
};

// The window's customer box clicked and a name typed, not yet taken.
QWidget* customerBox(TaskForm* f, const QString& typed)
{
    auto* cust = f->findChild<ucFindBox*>(QStringLiteral("fbCust"));
    if (!cust)
        return nullptr;
    QTest::mouseClick(cust->txtName(), Qt::LeftButton);
    TypeText(cust->txtName(), typed);
    return cust->txtName();
}

// The voucher with 한빛 taken: its product cell's editor holds the keys.
QWidget* productCell(TaskForm* f)
{
    auto* v = qobject_cast<FrmSlip_sale*>(f);
    if (!v)
        return nullptr;
    QTest::mouseClick(v->fbCust()->txtName(), Qt::LeftButton);
    TypeIntoFocus(QStringLiteral("한빛"));
    fpSpread* sp = v->spList();
    QTest::qWait(50);
    QWidget* ed = sp->indexWidget(sp->model()->index(sp->MaxRows() - 1, SlipCol::PName - 1));
    if (ed)
        TypeText(ed, QStringLiteral("볼"));
    return ed;
}
}

TEST_F(MenuKeysTest, EveryMenuKeyRunsItsEntryFromEveryControl)
{
    REQUIRE_FIRM();
    // The entries that carry a key and can run.
    struct Entry {
        QString name;
        QKeySequence key;
    };
    std::vector<Entry> entries;
    int n = 0;
    const MenuDef* defs = MainMenuDefs::Menu(&n);
    for (int i = 0; i < n; ++i) {
        if (!defs[i].shortcut)
            continue;
        QAction* a = main->MenuAction(S(defs[i].name));
        ASSERT_NE(a, nullptr) << defs[i].name;
        if (a->isVisible() && a->isEnabled() && !a->shortcut().isEmpty())
            entries.push_back({a->objectName(), a->shortcut()});
    }
    QStringList keys;
    for (const Entry& e : entries)
        keys << e.key.toString();
    for (const char* k : {"Ctrl+E", "Ctrl+S", "Ctrl+B", "Ctrl+D", "Ctrl+R", "Ctrl+G"})
        EXPECT_TRUE(keys.contains(S(k))) << k << " among " << keys.join(u' ').toStdString();

    const Host hosts[] = {
        {"the voucher's customer box", "mnuSlip2", "FrmSlip_sale",
         [](TaskForm* f) { return customerBox(f, QStringLiteral("한빛")); }},
        {"the voucher's product cell", "mnuSlip2", "FrmSlip_sale", productCell},
        {"the voucher's warehouse list", "mnuSlip2", "FrmSlip_sale",
         [](TaskForm* f) -> QWidget* {
             auto* v = qobject_cast<FrmSlip_sale*>(f);
             if (!v)
                 return nullptr;
             // The list drops as the focus comes in; Esc puts it away.
             QComboBox* c = v->hcmbSHouse()->cmbMain();
             QTest::mouseClick(v->fbCust()->txtName(), Qt::LeftButton);
             c->setFocus(Qt::TabFocusReason);
             QTest::qWait(50);
             if (QApplication::focusWidget() != c)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
             return c;
         }},
        {"the sales order's customer box", "mnuOrdbook_S", "FrmSlip_ord",
         [](TaskForm* f) { return customerBox(f, QStringLiteral("동해")); }},
    };
    for (const Host& h : hosts) {
        for (const Entry& e : entries) {
            SCOPED_TRACE(std::string(h.what) + ", " + e.key.toString().toStdString());
            FormRegistry::UnloadAll();
            QApplication::processEvents();
            QPointer<TaskForm> f = Choose(h.entry, h.window);
            ASSERT_TRUE(f);
            QPointer<QWidget> w = h.focus(f);
            ASSERT_TRUE(w);
            Settle();
            ASSERT_EQ(QApplication::focusWidget(), w.data()) << WidgetName(QApplication::focusWidget());
            const QString was = Shown(w);
            QSignalSpy ran(main->MenuAction(e.name), &QAction::triggered);
            const QKeyCombination k = e.key[0];
            QTest::keyClick(w, k.key(), k.keyboardModifiers());
            Settle();
            EXPECT_EQ(ran.count(), 1) << "the entry " << e.name.toStdString() << " ran";
            if (w) {
                EXPECT_EQ(Shown(w), was) << "the control kept what it showed";
            }
        }
    }
}

// 견적서 관리 by its key from the voucher's customer box: the estimate comes
// to the front and what the clerk types next is its own.
TEST_F(MenuKeysTest, WhatIsTypedAfterAMenuKeyGoesToTheWindowItOpened)
{
    REQUIRE_FIRM();
    QPointer<TaskForm> v = Choose("mnuSlip2", "FrmSlip_sale");
    ASSERT_TRUE(v);
    auto* slip = qobject_cast<FrmSlip_sale*>(v.data());
    ASSERT_NE(slip, nullptr);
    QLineEdit* box = slip->fbCust()->txtName();
    QTest::mouseClick(box, Qt::LeftButton);
    TypeText(box, QStringLiteral("한빛"));
    QTest::keyClick(box, Qt::Key_E, Qt::ControlModifier);
    Settle();
    TaskForm* est = FormRegistry::Find(QStringLiteral("FrmSlip_esti"));
    ASSERT_NE(est, nullptr) << "견적서 관리 opened";
    ASSERT_TRUE(est->isVisible());
    EXPECT_TRUE(est->isAncestorOf(QApplication::focusWidget())) << WidgetName(QApplication::focusWidget());
    TypeText(QApplication::focusWidget(), QStringLiteral("동해"));
    EXPECT_EQ(box->text(), QStringLiteral("한빛"));
}

TEST_F(MenuKeysTest, OnADisplay)
{
    if (ondisplay::OnTheDisplay())
        return;
    for (const char* test :
         {"MenuKeysTest.EveryMenuKeyRunsItsEntryFromEveryControl", "MenuKeysTest.WhatIsTypedAfterAMenuKeyGoesToTheWindowItOpened"})
        ondisplay::RunOnDisplay(test, QSize(1024, 768));
}
