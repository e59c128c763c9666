// Every registered window on the master list template lists the same rows
// whether the clerk clicks its 조회 button, presses F5 or Enter in the search
// word, on the fixture firm with a class tree, and none of them ends in an
// error box.
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "support/ClassTreeFirm.h"
#include "support/GridRows.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
class ListQueryKeys : public ClassTreeTest {
protected:
    void SetUp() override
    {
        ClassTreeTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        AppWindows::Install();
        modMain::CurUserCode = QStringLiteral("00");
        // Windows that open an editor on an empty list: the editor closes.
        FormRegistry::SetModalHandler([](TaskForm* f) { f->Unload(); });
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        ClassTreeTest::TearDown();
    }
};

QString errorBoxes()
{
    QString s;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        if (b.prompt.contains(QStringLiteral("Error")) || b.prompt.contains(QStringLiteral("오류")))
            s += b.prompt + QLatin1Char('\n');
    return s;
}
}

TEST_F(ListQueryKeys, ButtonF5AndEnterGiveTheSameRowsInEveryListWindow)
{
    REQUIRE_FIRM();
    QStringList lists;
    for (const QString& name : FormRegistry::RegisteredNames()) {
        if (FormRegistry::RoleOf(name) != FormRegistry::Role::Window)
            continue;
        TaskForm* made = FormRegistry::Make(name);
        auto* f = qobject_cast<MasterListForm*>(made);
        if (!f) {
            if (made && made->IsLoaded())
                made->Unload();
            continue;
        }
        lists << name;
        SCOPED_TRACE(name.toStdString());
        f->Show();
        TestEnv::Clear();
        fpSpread* sp = f->spList();
        auto listed = [&](auto run) {
            sp->SetMaxRows(0);
            run();
            return GridRows(sp);
        };
        const QStringList byButton = listed([&] { QTest::mouseClick(f->btnQuery(), Qt::LeftButton); });
        EXPECT_EQ(errorBoxes(), QString());
        const QStringList byKey = listed([&] { QTest::keyClick(sp, Qt::Key_F5); });
        const QStringList byEnter = listed([&] { QTest::keyClick(f->htName(), Qt::Key_Return); });
        EXPECT_EQ(errorBoxes(), QString());
        EXPECT_EQ(byButton, byKey);
        EXPECT_EQ(byButton, byEnter);
        if (name == QLatin1String("FrmProd_admin"))
            EXPECT_EQ(byButton.size(), 3);
        if (f->IsLoaded())
            f->Unload();
    }
    // The template's windows are found through the registry.
    EXPECT_TRUE(lists.contains(QStringLiteral("FrmProd_admin"))) << lists.join(' ').toStdString();
    EXPECT_TRUE(lists.contains(QStringLiteral("FrmCust_admin"))) << lists.join(' ').toStdString();
}
