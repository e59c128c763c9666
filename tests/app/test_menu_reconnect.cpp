// A menu entry clicked while the firm's server is down opens nothing and
// shows the connect box alone; the first click once the server is back
// opens the window, without restarting the program.
#include "ShellFixture.h"
#include "support/OwnServer.h"

using namespace shelltest;

namespace {
class MenuReconnect : public ShellTest {
protected:
    QStringList log;
};
}

TEST_F(MenuReconnect, RightsThatCannotBeReadOpenNothingAndTheServerBackOpensAtOnce)
{
    REQUIRE_TEST_DB(db);
    Connect(db);
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    // The rights tables of the firm's schema on the server the test stops.
    std::unique_ptr<cMySQL> own = server.Connect();
    ASSERT_TRUE(own);
    for (const char* table : {"app_menu", "priv_menu"}) {
        RecordsetPtr rs = modMySQL_Func::g_oMySQL[0]->query(QStringLiteral("SHOW CREATE TABLE ") + QString::fromLatin1(table));
        ASSERT_TRUE(rs && !rs->Eof());
        ASSERT_TRUE(own->ExecuteText(rs->Fields(1)).Ok()) << table;
    }
    modMySQL_Func::g_oMySQL[0] = std::move(own);
    // Clerk 01 may open the product list.
    cMySQL& c = *modMySQL_Func::g_oMySQL[0];
    const SqlResult menu = c.Execute(QStringLiteral("INSERT INTO app_menu (menuname, bigo) VALUES (?, ?)"),
                                     {QStringLiteral("FRMPROD_ADMIN"), QStringLiteral("상품 관리")});
    ASSERT_TRUE(menu.Ok());
    ASSERT_TRUE(c.Execute(QStringLiteral("INSERT INTO priv_menu (menuid, ucode) VALUES (?, '01')"), {menu.InsertId()}).Ok());
    modMain::CurUserCode = QStringLiteral("01");
    ShellForms::SetRegistry(std::make_unique<FakeRegistry>(QStringList{QStringLiteral("FrmProd_admin")}, &log));
    frmMain w;
    w.RunCommand(QStringLiteral("mnuProduct"));
    EXPECT_EQ(log, QStringList{QStringLiteral("load FrmProd_admin")});
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    ShellForms::Unload(QStringLiteral("FrmProd_admin"));

    ASSERT_TRUE(server.Stop());
    for (int click = 0; click < 2; ++click) {
        log.clear();
        TestEnv::Clear();
        w.RunCommand(QStringLiteral("mnuProduct"));
        EXPECT_TRUE(log.isEmpty()) << log.join(u',').toStdString();
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << TestEnv::Boxes().value(1).prompt.toStdString();
        EXPECT_TRUE(TestEnv::Boxes()[0].prompt.startsWith(QStringLiteral("데이터베이스 서버에 접속할 수 없습니다.")))
            << TestEnv::Boxes()[0].prompt.toStdString();
        EXPECT_FALSE(HasBox(QStringLiteral("Error 2002")));
    }

    ASSERT_TRUE(server.Start());
    log.clear();
    TestEnv::Clear();
    w.RunCommand(QStringLiteral("mnuProduct"));
    EXPECT_EQ(log, QStringList{QStringLiteral("load FrmProd_admin")});
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
}
