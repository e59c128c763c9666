// A small class added in 상품 관리's class grid while another workstation's
// class, numbered with the next code, is stored and not yet committed: the
// add waits for it and takes the code after, instead of failing on the
// code the other took.
#include "ProductsFixture.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "products/FrmProd_admin.h"
#include "support/HeldSave.h"
#include "ui/grid/fpSpread.h"

TEST_F(ProductsTest, AClassAddedBesideAnotherWorkstationsUncommittedClassTakesTheCodeAfterIt)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("00");
    auto* w = new FrmProd_admin;
    w->Load();
    const QString top = Text("SELECT MAX(code) FROM pclass");
    const QString taken = QStringLiteral("%1").arg(top.toInt() + 1, 4, 10, QLatin1Char('0'));
    const QString after = QStringLiteral("%1").arg(top.toInt() + 2, 4, 10, QLatin1Char('0'));
    const cMySQL::Settings settings = cMySQL::SettingsOf(modMySQL_Func::MainConnection());
    HeldSave other(settings, [taken](SqlTransaction& tx) {
        return tx.Execute(QStringLiteral("INSERT INTO pclass (code, name, plevel, fullpath) VALUES (?, '다른 작업장 분류', 2, ?)"),
                          {taken, QStringLiteral("0101") + taken})
            .Ok();
    });
    ASSERT_TRUE(other.Holding()) << other.why.toStdString();
    other.CommitAfter(700);
    TestEnv::Clear();
    QString code;
    EXPECT_TRUE(w->SaveClassName(code, QStringLiteral("너트류"), 1));
    ASSERT_TRUE(other.Committed());
    EXPECT_EQ(code, after);
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', fullpath, ':', plevel) FROM pclass WHERE name = '너트류'"),
              after + QStringLiteral(":0101") + after + QStringLiteral(":2"));
    EXPECT_EQ(Count(QStringLiteral("pclass"), QStringLiteral("name = '다른 작업장 분류'")), 1);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
    w->Unload();
}
