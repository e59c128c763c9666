// My menu: the main menu as a tree, removed entries kept across loadings.
#include "Shell2Fixture.h"
#include "app/FrmTool_TMenu.h"
#include "core/util/VbSettings.h"
#include <QAction>
#include <QCoreApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace shell2;

namespace {
class MyMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QMenu* base = bar.addMenu(QStringLiteral("기초등록(&B)"));
        open = base->addAction(QStringLiteral("상품   등록"));
        connect(open, QStringLiteral("open"));
        base->addSeparator();
        QAction* locked = base->addAction(QStringLiteral("[사용이 제한된 메뉴]"));
        locked->setEnabled(false);
        QAction* hidden = base->addAction(QStringLiteral("숨김"));
        hidden->setVisible(false);
        QMenu* sub = base->addMenu(QStringLiteral("코드관리"));
        connect(sub->addAction(QStringLiteral("단위")), QStringLiteral("unit"));
        connect(sub->addAction(QStringLiteral("단위")), QStringLiteral("unit2"));
        QMenu* greyed = base->addMenu(QStringLiteral("잠긴메뉴"));
        greyed->addAction(QStringLiteral("안쪽"));
        greyed->menuAction()->setEnabled(false);
        QMenu* win = bar.addMenu(QStringLiteral("창(&W)"));
        connect(win->addAction(QStringLiteral("나만의 메뉴")), QStringLiteral("mymenu"));
    }
    void TearDown() override
    {
        if (frm)
            frm->Unload();
        FormRegistry::UnloadAll(false);
    }
    void connect(QAction* a, const QString& tag)
    {
        QObject::connect(a, &QAction::triggered, [this, tag] { ran << tag; });
    }
    FrmTool_TMenu* Load()
    {
        if (frm)
            frm->Unload();
        frm = new FrmTool_TMenu;
        frm->SetMenuBar(&bar);
        frm->Load();
        return frm;
    }
    QStringList Texts() const
    {
        QStringList l;
        for (QTreeWidgetItemIterator it(frm->TreeView1); *it; ++it) {
            QString depth;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                depth += u'-';
            l << depth + FrmTool_TMenu::NodeText(*it);
        }
        return l;
    }
    void Select(int nth)
    {
        int i = 0;
        for (QTreeWidgetItemIterator it(frm->TreeView1); *it; ++it)
            if (i++ == nth) {
                frm->TreeView1->setCurrentItem(*it);
                return;
            }
    }
    QString Get(const QString& key) { return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("MyMenu"), key); }

    QMenuBar bar;
    QAction* open = nullptr;
    QPointer<FrmTool_TMenu> frm;
    QStringList ran;
};
}

TEST_F(MyMenuTest, TreeLeavesOutSeparatorsHiddenAndGreyedEntries)
{
    Load();
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("기초등록(&B)"), QStringLiteral("-상품   등록"), QStringLiteral("-코드관리"),
                                    QStringLiteral("--단위"), QStringLiteral("--단위"), QStringLiteral("창(&W)"),
                                    QStringLiteral("-나만의 메뉴")}));
    EXPECT_EQ(FrmTool_TMenu::NodeText(frm->TreeView1->currentItem()), QStringLiteral("기초등록(&B)"));
    EXPECT_TRUE(frm->TreeView1->topLevelItem(0)->isExpanded());
    EXPECT_EQ(frm->TreeView1->topLevelItem(0)->data(0, Qt::UserRole + 1).toInt(), 1);
    EXPECT_EQ(frm->TreeView1->topLevelItem(0)->child(0)->data(0, Qt::UserRole + 1).toInt(), 2);
    EXPECT_TRUE(frm->chkStartShow->isChecked());  // setting missing: on
}

TEST_F(MyMenuTest, OpeningALeafRunsItsCommandAndAMenuNodeSendsNothing)
{
    Load();
    Select(0);
    frm->OpenSelectedEntry();
    EXPECT_TRUE(ran.isEmpty());
    Select(1);
    frm->OpenSelectedEntry();
    Select(4);
    frm->OpenSelectedEntry();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("open"), QStringLiteral("unit2")}));
    EXPECT_EQ(FrmTool_TMenu::CommandIdOfKey(QStringLiteral("K12 3 -1")), -1);
    EXPECT_EQ(FrmTool_TMenu::CommandIdOfKey(QStringLiteral("nokey")), 0);
    // Nothing selected: nothing happens.
    frm->TreeView1->setCurrentItem(nullptr);
    frm->TreeView1->clearSelection();
    frm->OpenSelectedEntry();
    frm->btnRecDel_Click();
    EXPECT_EQ(ran.size(), 2);
    EXPECT_EQ(Get(QStringLiteral("Cnt")), QString());
}

TEST_F(MyMenuTest, RemovedEntriesStayAwayAtTheNextLoading)
{
    Load();
    Select(2);  // 코드관리 with its two entries
    frm->btnRecDel_Click();
    EXPECT_EQ(Texts().size(), 4);
    EXPECT_EQ(Get(QStringLiteral("Cnt")), QStringLiteral("1"));
    EXPECT_EQ(Get(QStringLiteral("Del1")), QStringLiteral("코드관리"));
    Load();
    EXPECT_EQ(Texts(), (QStringList{QStringLiteral("기초등록(&B)"), QStringLiteral("-상품   등록"), QStringLiteral("창(&W)"),
                                    QStringLiteral("-나만의 메뉴")}));
    // Bringing all back, after the question.
    TestEnv::QueueAnswers({6});
    frm->btnInit_Click();
    EXPECT_EQ(Texts().size(), 7);
    EXPECT_TRUE(VbSettings::GetAllSettings(modMain::AppTitle, QStringLiteral("MyMenu")).isEmpty());
    EXPECT_EQ(frm->TreeView1->currentItem(), nullptr);
    TestEnv::Clear();
    frm->btnInit_Click();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, QStringLiteral("이미 초기화된 상태입니다."));
}

TEST_F(MyMenuTest, DuplicateTextsRemoveTheFirstMatchAtLoading)
{
    Load();
    Select(4);  // the second 단위
    frm->btnRecDel_Click();
    Load();
    // The first one goes instead; the command left is that of the second.
    EXPECT_EQ(Texts().filter(QStringLiteral("단위")).size(), 1);
    Select(3);
    frm->OpenSelectedEntry();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("unit2")}));
    Select(3);
    frm->btnRecDel_Click();
    Load();
    EXPECT_TRUE(Texts().filter(QStringLiteral("단위")).isEmpty());
    EXPECT_EQ(Get(QStringLiteral("Cnt")), QStringLiteral("2"));
    // A stored text that matches nothing stays stored.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("MyMenu"), QStringLiteral("Cnt"), QStringLiteral("3"));
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("MyMenu"), QStringLiteral("Del3"), QStringLiteral("없는 메뉴"));
    Load();
    EXPECT_EQ(Texts().size(), 5);
    EXPECT_EQ(Get(QStringLiteral("Del3")), QStringLiteral("없는 메뉴"));
}

TEST_F(MyMenuTest, StartUpChoiceIsStoredOnlyWhenClicked)
{
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp"), QStringLiteral("0"));
    Load();
    EXPECT_FALSE(frm->chkStartShow->isChecked());
    frm->Show();
    frm->chkStartShow->click();
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("MyMenuStartUp")),
              QStringLiteral("1"));
}

TEST_F(MyMenuTest, WindowNeverShrinksBelowItsMinimum)
{
    Load();
    frm->Show();
    frm->SetWidth(1000);
    frm->SetHeight(1500);
    QCoreApplication::processEvents();
    EXPECT_GE(frm->Width(), 2000 - 30);
    EXPECT_GE(frm->Height(), 2000 - 30);
}
