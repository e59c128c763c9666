// The waiting list and the caller log as the user works them.
#include "callerid/CallerIdForms.h"
#include "callerid/CallerLists.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "support/TestEnv.h"
#include "ui/grid/modInputBox.h"
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

// Both windows are driven through the form registry: SetUp registers the caller-ID forms with an
// empty routing callback, List() fetches the waiting list, and TearDown unloads what a test
// opened, so no window or entry carries over to the next test. Clicks go to the real buttons, and
// the boxes they raise are read back from the test environment.
class CallerListsTest : public ::testing::Test {
protected:
    void SetUp() override { CallerIdForms::Register({}); }
    void TearDown() override { FormRegistry::UnloadAll(); }
    FrmSeeIDStanbyList* List() { return static_cast<FrmSeeIDStanbyList*>(FormRegistry::Get(QStringLiteral("FrmSeeIDStanbyList"))); }
    static QStringList Entries(QListWidget* l)
    {
        QStringList s;
        for (int i = 0; i < l->count(); ++i)
            s << l->item(i)->text();
        return s;
    }
};

TEST_F(CallerListsTest, QueuedNumbersAreTakenOldestFirstAndDeletedBySelection)
{
    FrmSeeIDStanbyList* w = List();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("수신전화 처리대기"));
    EXPECT_EQ(w->GetStanbyTel(), QString());  // empty: nothing changes
    w->AddStanbyTel(QStringLiteral("0311112222"));
    w->AddStanbyTel(QStringLiteral("0213334444"));
    // An entry is the number, a blank and a bracketed text. GetStanbyTel gives back the part
    // before the blank, so "0311112222 [...]" yields "0311112222".
    EXPECT_TRUE(w->List1->item(0)->text().startsWith(QStringLiteral("0311112222 [")));
    EXPECT_TRUE(w->List1->item(0)->text().endsWith(u']'));
    EXPECT_EQ(w->GetStanbyTel(), QStringLiteral("0311112222"));
    EXPECT_EQ(w->List1->count(), 1);

    // The test button adds the text as typed; without a blank it is taken as "".
    modInputBox::SetHandler([](const modInputBox::InputRequest&) { return QStringLiteral("nospace"); });
    w->Show();
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(Entries(w->List1).last(), QStringLiteral("nospace"));

    // Delete without a selection: the box; three adjacent selected: all gone.
    w->btnAllDel->click();
    // Two entries were there: 0213334444, left over from the take above, and nospace.
    EXPECT_EQ(w->List1->count(), 0);
    for (const char* n : {"1", "2", "3", "4"})
        w->AddStanbyTel(QString::fromLatin1(n));
    QTest::mouseClick(w->btnDel, Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("삭제할 항목을 선택해 주세요.")));
    // Adjacent rows are the hard case. Removing row 0 moves "2" up into its place, so a loop that
    // went on to row 1 would skip it and leave "2" behind.
    for (int i = 0; i < 3; ++i)
        w->List1->item(i)->setSelected(true);
    QTest::mouseClick(w->btnDel, Qt::LeftButton);
    ASSERT_EQ(w->List1->count(), 1);
    EXPECT_TRUE(w->List1->item(0)->text().startsWith(QStringLiteral("4 [")));

    // Closing by the close box only hides it; the entries stay.
    w->Frame()->close();
    EXPECT_TRUE(w->IsLoaded());
    EXPECT_FALSE(w->Visible());
    EXPECT_EQ(w->List1->count(), 1);
}

TEST_F(CallerListsTest, CallerLogAppendsAtTheEndAndSurvivesItsCloseBox)
{
    FrmSeeIDStanbyList* w = List();
    w->Show();
    QTest::mouseClick(w->btnAllList, Qt::LeftButton);
    // Find looks the log up after the click. Get would open the window itself and prove nothing
    // about the button.
    auto* log = static_cast<FrmSeeidList*>(FormRegistry::Find(QStringLiteral("FrmSeeidList")));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Caption(), QStringLiteral("수신번호 내역"));
    log->AddMsg(QStringLiteral("0101 [a]"));
    log->txtMsg->selectAll();  // a selection does not move the new line
    log->AddMsg(QStringLiteral("0202 [b]"));
    // Splitting on runs of CR and LF keeps the check to the order of the lines, whatever line end
    // is used.
    EXPECT_EQ(log->txtMsg->toPlainText().split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("0101 [a]"), QStringLiteral("0202 [b]")}));
    log->Frame()->close();
    EXPECT_TRUE(log->IsLoaded());
    EXPECT_TRUE(log->txtMsg->toPlainText().contains(QStringLiteral("0202 [b]")));
}

TEST_F(CallerListsTest, HelpButtonFollowsTheHelpFile)
{
    FrmSeeIDStanbyList* w = List();
    // The window is not shown in this test, so isVisible() would be false in any case; isVisibleTo
    // asks about the button's own state.
    EXPECT_FALSE(w->cmdHelp->isVisibleTo(w));
    w->cmdHelp_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("도움말 파일을 찾을 수 없습니다.")));
    // The window is loaded afresh once the file exists, so the button's state is decided anew.
    w->Unload();
    QDir().mkpath(AppEnv::AppPath() + QStringLiteral("/doc"));
    QFile f(FrmSeeIDStanbyList::HelpFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("help");
    f.close();
    EXPECT_TRUE(List()->cmdHelp->isVisibleTo(List()));
}
