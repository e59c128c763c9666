// The login state loaded from the options table and the user rows.
#include "ShellFixture.h"
#include "core/db/modMain_SQL_Option.h"

using namespace shelltest;

class LoginStateTest : public ShellTest {
protected:
    void Opt(const char* name, const char* value)
    {
        ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('%1', '%2')")
                                .arg(QString::fromUtf8(name), QString::fromUtf8(value))));
    }
};

TEST_F(LoginStateTest, UnreadableOptionsStopTheStart)
{
    REQUIRE_TEST_DB(db);
    PointAtTestDb(db);
    modMain::DBHost = TestDb::Host();
    modMain::DBUser = TestDb::User();
    modMain::DBSchema = db.Name();
    // A number too large for its variable: ReadOptions reports it.
    Opt("매입가수정알림", "99999");
    EXPECT_FALSE(modMain::InitApp());
    EXPECT_TRUE(HasBox(QStringLiteral("in procedure ReadOptions of Module modMain")))
        << (TestEnv::Boxes().isEmpty() ? std::string("no box") : TestEnv::Boxes()[0].prompt.toStdString());

    // A choice-window switch that is no whole number stops the start-up.
    modMain_SQL::SetOption(QStringLiteral("매입가수정알림"), QStringLiteral("10"));
    modMain_SQL::SetOption(QStringLiteral("다중단가선택창"), QString());
    TestEnv::Clear();
    EXPECT_FALSE(modMain::InitApp());
    EXPECT_TRUE(HasBox(QStringLiteral("in procedure InitApp of Module modMain")));
}

