// An editor whose list box dropped by itself as the Tab key moved into it:
// F2 and the buttons act at once, as from any other box.
#include "core/util/LoginState.h"
#include "masters/FrmCust_save.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/grid/TaskForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTest>

class EditorDroppedList : public FirmTest {
protected:
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    // 거래처 수정 of C0000001, shown and active, a new registration number
    // typed into its box (stored with dashes) and Tab pressed: the site
    // list below it drops.
    FrmCust_save* TypedAndTabbedIntoTheSiteList(const QString& number)
    {
        modMain::CurUserCode = QStringLiteral("00");  // every right
        auto* ed = new FrmCust_save;
        ed->Load();
        ed->SetFormMode(2, nullptr, QStringLiteral("C0000001"));
        ed->Show();
        QApplication::setActiveWindow(ed->window());
        (void)QTest::qWaitForWindowActive(ed->window());
        QLineEdit* box = ed->htField(6)->txtBox();
        box->setFocus();
        QApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(ed->cmbBPlace()->cmbMain()->view()->isVisible()) << "the site list did not drop";
        return ed;
    }
    // A click as the platform gives it: to the window, which hands it to an
    // open list first.
    static void Click(QWidget* w)
    {
        QWidget* top = w->window();
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, w->mapTo(top, w->rect().center()));
        QApplication::processEvents();
    }
    QString Stored() { return Text("SELECT compsn FROM customer WHERE code = 'C0000001'"); }
};

TEST_F(EditorDroppedList, F2InTheDroppedListSaves)
{
    REQUIRE_FIRM();
    QPointer<FrmCust_save> ed = TypedAndTabbedIntoTheSiteList(QStringLiteral("1118112348"));
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(Stored(), "111-81-12348") << "F2 in the dropped list saved nothing";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(!ed || !ed->IsLoaded()) << "the editor stays open after its save";
}

TEST_F(EditorDroppedList, TheFirstClickOnAButtonBesideTheDroppedListPressesIt)
{
    REQUIRE_FIRM();
    QPointer<FrmCust_save> ed = TypedAndTabbedIntoTheSiteList(QStringLiteral("2228112347"));
    Click(ed->btnSave());
    EXPECT_EQ(Stored(), "222-81-12347") << "the click on 저장 F2 only closed the list";
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(!ed || !ed->IsLoaded());

    // A click on the list's own box only closes the list; one on 닫기 closes
    // the window, saving nothing.
    ed = TypedAndTabbedIntoTheSiteList(QStringLiteral("1118112348"));
    Click(ed->cmbBPlace()->cmbMain());
    EXPECT_FALSE(ed->cmbBPlace()->cmbMain()->view()->isVisible());
    ASSERT_TRUE(ed && ed->IsLoaded());
    ed->htField(6)->txtBox()->setFocus();
    QTest::keyClick(ed->htField(6)->txtBox(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(ed->cmbBPlace()->cmbMain()->view()->isVisible());
    QPushButton* close = nullptr;
    for (QPushButton* b : ed->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("닫기 &C"))
            close = b;
    ASSERT_NE(close, nullptr);
    Click(close);
    EXPECT_TRUE(!ed || !ed->IsLoaded()) << "the click on 닫기 only closed the list";
    EXPECT_EQ(Stored(), "222-81-12347");
}
