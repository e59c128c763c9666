// A free statement numbered while the same user's counter slip on another
// workstation has taken the day's next statement number and not committed:
// the statement waits for it and takes the number after, never the slip's.
#include "DealListFixture.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "documents/StatementNumbering.h"
#include "support/HeldSlip.h"

TEST_F(DealListTest, AStatementBesideTheSameUsersUncommittedCounterSlipTakesTheNumberAfterIt)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, dealdate, deallistno) "
         "VALUES ('261217010001', 1, 'C0000001', 'P00001', '볼트', '2026-12-17', '261217010004')");
    const cMySQL::Settings settings = cMySQL::SettingsOf(modMySQL_Func::MainConnection());
    QString slip;
    HeldSlip other(settings, QStringLiteral("26121701"), QStringLiteral("261217010009"), &slip);
    ASSERT_TRUE(other.Holding()) << other.why.toStdString();
    ASSERT_EQ(slip, QStringLiteral("261217010005"));
    other.CommitAfter(700);
    long code = 0;
    QString no;
    ASSERT_TRUE(DealListStore::InsertLine(code, no, Header(), 1, Line("가", 1, 1, 1, 0)));
    ASSERT_TRUE(other.Committed());
    EXPECT_EQ(no, QStringLiteral("261217010006"));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno = '261217010006'")), 0);
    EXPECT_EQ(StatementNumbering::GetNextDealNo(QStringLiteral("2026-12-17"), QStringLiteral("sale")),
              QStringLiteral("261217010007"));
}
