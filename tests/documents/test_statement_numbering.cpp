// Statement numbers: grouping, receipts of the first day, the shared series
// with free-form statements, overflow, lines changed meanwhile, the lock
// between workstations, taking numbers back and cancelling.
#include "StatementFixture.h"
#include "documents/StatementNumbering.h"

using namespace StmtCol;

namespace {
// Most tests on this fixture store sales and receipts, let Refresh read them into list, mark rows
// with Tick, call StatementNumbering and read the tables back. Tick has to follow Refresh, since
// it marks loaded rows.
class StatementNumbering_ : public StatementTest {
protected:
    // C0000001 sells on two days with a receipt on each, C0000002 only on the first and without
    // one, so grouping by customer and by day give different results.
    void TwoCustomers()
    {
        Sale("260303010001", "C0000001", "2026-03-03", "P00001", 2, 1000, 2000, 200);
        Sale("260305010001", "C0000001", "2026-03-05", "P00002", 3, 300, 900, 0);
        Sale("260303010002", "C0000002", "2026-03-03", "P00001", 1, 1000, 1000, 100);
        Receipt("C0000001", "2026-03-03", 500);
        Receipt("C0000001", "2026-03-05", 700);
    }
};
}

// With perDay "0" both sales of C0000001 take 260303010001, although one is dated 2026-03-05; only
// the receipt of 2026-03-03 gets that number and the later one stays blank. With "1" the second
// day has its own number, 260305010001, and its receipt takes it too.
TEST_F(StatementNumbering_, OneNumberPerCustomerOrPerDayWithReceiptsOfTheFirstDay)
{
    REQUIRE_FIRM();
    struct Case {
        const char* perDay;
        QStringList a3, a5, b3;  // expected numbers
        QString recv3, recv5;
    } cases[] = {
        {"0", {"260303010001"}, {"260303010001"}, {"260303010002"}, "260303010001", ""},
        {"1", {"260303010001"}, {"260305010001"}, {"260303010002"}, "260303010001", "260305010001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perDay);
        Exec("UPDATE sale SET deallistno = ''");
        Exec("UPDATE receive SET deallistno = ''");
        // The second case reuses the rows of the first, with their numbers blanked above;
        // inserting them again would repeat the sale codes and double the receipts.
        if (Count(QStringLiteral("sale")) == 0)
            TwoCustomers();
        const QString table = Refresh("2026-03-01", "2026-03-31");
        ASSERT_EQ(table, QStringLiteral("sale"));
        Tick();
        StatementNumbering::Stamps stamps;
        ASSERT_TRUE(StatementNumbering::SetDealListNo(list.get(), table, QString::fromLatin1(c.perDay) == "1", &stamps));
        EXPECT_EQ(StoredNo("260303010001"), c.a3.first());
        EXPECT_EQ(StoredNo("260305010001"), c.a5.first());
        EXPECT_EQ(StoredNo("260303010002"), c.b3.first());
        EXPECT_EQ(Text("SELECT deallistno FROM receive WHERE dealdate = '2026-03-03'"), c.recv3);
        EXPECT_EQ(Text("SELECT deallistno FROM receive WHERE dealdate = '2026-03-05'"), c.recv5);
        // One stamp for each sale line in both cases: case "0" issues two numbers for the three
        // lines, case "1" three, and stamped receipts are not counted.
        EXPECT_EQ(stamps.size(), 3);
        // The list shows the numbers it stamped.
        EXPECT_EQ(list->GetText(DealNo, RowOf(QStringLiteral("260305010001"))), c.a5.first());
    }
}

TEST_F(StatementNumbering_, SalesNumbersContinueTheFreeFormSeriesAndMovesCountApart)
{
    REQUIRE_FIRM();
    // The user code forms the two digits after the date, followed by a four-digit serial. The
    // stored slip ends in 0003, hence 0004 for the sale; the move ignores it and starts at 0001.
    modMain::CurUserCode = QStringLiteral("07");
    Exec("INSERT INTO deallist_m (dealno) VALUES ('260303070003')");
    EXPECT_EQ(StatementNumbering::GetNextDealNo(QStringLiteral("2026-03-03"), QStringLiteral("sale")),
              QStringLiteral("260303070004"));
    EXPECT_EQ(StatementNumbering::GetNextDealNo(QStringLiteral("2026-03-03"), QStringLiteral("invn_move")),
              QStringLiteral("260303070001"));
    EXPECT_EQ(StatementNumbering::VoucherForm(QStringLiteral("260303070004")), QStringLiteral("260303-07-0004"));
    // The two leading spaces part the serial from the issue date printed in front of it.
    EXPECT_EQ(StatementNumbering::PrintForm(QStringLiteral("260303070004")), QStringLiteral("  07-0004"));
}

TEST_F(StatementNumbering_, ARunThatCannotNumberEveryLineStampsNothing)
{
    REQUIRE_FIRM();
    TwoCustomers();
    // Serial used up for customer B's day.
    {
        Refresh("2026-03-01", "2026-03-31");
        Tick();
        // 9999 is the last four-digit serial for 260303 and user 01; the next would need a fifth
        // digit, so the run is refused and no sale or receipt keeps a number.
        Exec("INSERT INTO deallist_m (dealno) VALUES ('260303019999')");
        TestEnv::Clear();
        EXPECT_FALSE(StatementNumbering::SetDealListNo(list.get(), QStringLiteral("sale"), false, nullptr));
        EXPECT_TRUE(HasBox(QStringLiteral("해당 순번이 최대값을 넘어")));
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno <> ''")), 0);
        EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno <> ''")), 0);
        EXPECT_EQ(list->GetText(DealNo, 1), StatementList::NotIssued);
        Exec("DELETE FROM deallist_m");
    }
    // A line issued on another workstation after the list was read.
    {
        Refresh("2026-03-01", "2026-03-31");
        Tick();
        // This must come after Refresh: the list still shows the line as unissued while the table
        // already holds a number. The conflict is on C0000002's line, yet C0000001's sale and
        // receipt must stay blank as well.
        Exec("UPDATE sale SET deallistno = '260303029999' WHERE code = '260303010002'");
        TestEnv::Clear();
        EXPECT_FALSE(StatementNumbering::SetDealListNo(list.get(), QStringLiteral("sale"), false, nullptr));
        EXPECT_TRUE(HasBox(QStringLiteral("명세표 번호 부여중 오류가 발생했습니다.")));
        EXPECT_EQ(StoredNo("260303010001"), QString());
        EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno <> ''")), 0);
    }
}

TEST_F(StatementNumbering_, AnotherWorkstationsNumberingIsWaitedForNotOverlapped)
{
    REQUIRE_FIRM();
    TwoCustomers();
    Refresh("2026-03-01", "2026-03-31");
    Tick();
    // The test's own session stands for the other workstation.
    ASSERT_EQ(Text(QStringLiteral("SELECT GET_LOCK(%1, 0)").arg(QLatin1String(StatementNumbering::LockName))),
              QStringLiteral("1"));
    const int wait = StatementNumbering::LockWaitSeconds;
    // A short wait keeps the refused call quick. The value is shared with other tests, so it is
    // put back below; the checks in between are EXPECT, which lets the test reach that line.
    StatementNumbering::LockWaitSeconds = 1;
    TestEnv::Clear();
    EXPECT_FALSE(StatementNumbering::SetDealListNo(list.get(), QStringLiteral("sale"), false, nullptr));
    EXPECT_TRUE(HasBox(QStringLiteral("다른 작업장에서 명세표 번호를 부여하고 있습니다.")));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno <> ''")), 0);
    // MySQL releases a named lock only for the session that took it, so this must use the same
    // connection as GET_LOCK. LockName goes in without added quotes and so must be a complete SQL
    // expression.
    Text(QStringLiteral("SELECT RELEASE_LOCK(%1)").arg(QLatin1String(StatementNumbering::LockName)));
    // The same list is used without a new Refresh or Tick: a refused run leaves the ticks in place
    // for another try.
    EXPECT_TRUE(StatementNumbering::SetDealListNo(list.get(), QStringLiteral("sale"), false, nullptr));
    StatementNumbering::LockWaitSeconds = wait;
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno <> ''")), 3);
}

TEST_F(StatementNumbering_, PreviewClosedTakesTheNumbersBackWithTheReceipts)
{
    REQUIRE_FIRM();
    TwoCustomers();
    Refresh("2026-03-01", "2026-03-31");
    Tick();
    ASSERT_TRUE(StatementNumbering::SetDealListNo(list.get(), QStringLiteral("sale"), false, nullptr));
    ASSERT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno <> ''")), 1);
    ASSERT_TRUE(StatementNumbering::ClearDealListNo(list.get(), QStringLiteral("sale")));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno <> ''")), 0);
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno <> ''")), 0);
    EXPECT_EQ(list->GetText(DealNo, 1), StatementList::NotIssued);
}

TEST_F(StatementNumbering_, CancellingSomeLinesKeepsTheOthersAndClearsTheStatementsReceipts)
{
    REQUIRE_FIRM();
    for (int i = 1; i <= 5; ++i)
        Sale(QStringLiteral("26030301000%1").arg(i).toLatin1().constData(), "C0000001", "2026-03-03", "P00002", i, 300,
             300.0 * i, 0, 0, 0, 1, "260303010007");
    Receipt("C0000001", "2026-03-03", 500, "260303010007");
    Refresh("2026-03-03", "2026-03-03", true);
    Tick({QStringLiteral("260303010002"), QStringLiteral("260303010004")});
    StatementNumbering::Stamps cleared;
    ASSERT_TRUE(StatementNumbering::DelDealListNo(list.get(), QStringLiteral("sale"), &cleared));
    EXPECT_EQ(cleared.size(), 2);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("deallistno = '260303010007'")), 3);
    EXPECT_EQ(StoredNo("260303010002"), QString());
    // The receipt loses its number even though three lines still carry 260303010007, and it is not
    // among the two entries in cleared.
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno <> ''")), 0);
}

TEST_F(StatementNumbering_, ReprintStampsOnlyTheStillUnnumberedReceiptsOfTheDay)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 1, 1000, 1000, 100, 0, 0, 1, "260303010001");
    Receipt("C0000001", "2026-03-03", 500);
    Receipt("C0000001", "2026-03-03", 300, "260303010009");
    Refresh("2026-03-03", "2026-03-03", true);
    Tick();
    // The blank receipt takes the number the sale already has; the one holding 260303010009 keeps
    // it, and the sale gets no new number.
    ASSERT_TRUE(StatementNumbering::SetRecvDealListNo(list.get(), QStringLiteral("sale")));
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno = '260303010001'")), 1);
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("deallistno = '260303010009'")), 1);
    EXPECT_EQ(StoredNo("260303010001"), QStringLiteral("260303010001"));
}
