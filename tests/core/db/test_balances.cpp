// Balances at a date, previous balances and month-end closing, checked
// against a direct recomputation from the fixture firm's lines.
#include "core/db/CommonOptions.h"
#include "SvcDbFixture.h"
#include "core/db/modLockMon.h"
#include "core/db/FundBalance.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/UserPrompt.h"
#include <QDate>
#include <cmath>

namespace {
// One trade line or money row as the recomputation sees it. Dates are ISO text of equal length, so
// comparing them as strings orders them by day.
struct Move {
    QString ccode;
    int side;        // 0 purchase, 1 sale
    QString date;
    double effect;   // signed effect on the side's balance
    QString dealno;
};
struct Opening {
    QString ccode;
    double buy, sale;
};
}

// Keeps the same figures twice: as database rows and as the lists openings and moves, from which
// expected() works without SQL. The helpers opening, line and money write both; a row added with
// AddLine or AddMoney alone is unknown to expected(), so a test must append the move or add the
// amount by hand.
class BalanceTest : public SvcDbTest {
protected:
    // Also the list of customers that checkAll visits, so a customer without an Opening is not
    // checked there.
    QList<Opening> openings;
    QList<Move> moves;

    void SetUp() override
    {
        SvcDbTest::SetUp();
        if (!db.Ok())
            return;
        // The three customers differ in part (2, 1, 0), site (1, 1, 2) and charge, which gives the
        // filter tests one distinct answer each. The quote and backslash in the name test that it
        // passes through to the work table unchanged.
        AddCustomer(QStringLiteral("C1"), 1, 2, QStringLiteral("가나'다\\상사"), QStringLiteral("01"));
        AddCustomer(QStringLiteral("C2"), 1, 1, QStringLiteral("C2"), QStringLiteral("02"));
        AddCustomer(QStringLiteral("C3"), 2, 0);
        opening(QStringLiteral("C1"), 100, 1000);
        opening(QStringLiteral("C2"), 0, 500);
        opening(QStringLiteral("C3"), 200, 0);
        // The sale side of C1 runs 1000 at the opening, 1300 after S1, 1185 after the receipt of
        // January 20, still 1185 after S2, 1685 after S3 and 1735 after S6.
        line(1, "S1", "C1", "2024-01-05", 300);
        line(1, "S2", "C1", "2024-01-31", 200, 2);  // delivery of a provisional sale: no balance
        line(1, "S3", "C1", "2024-02-01", 500, 1);  // provisional sale: counts
        line(1, "S4", "C2", "2024-02-15", 700, 0, "240215000001");
        line(1, "S5", "C2", "2024-03-10", 100, 0, "240310000001");
        line(1, "S6", "C1", "2024-03-15", 50);
        line(0, "B1", "C3", "2024-01-10", 400);
        line(0, "B2", "C1", "2024-02-20", 120);
        line(0, "B3", "C3", "2024-03-01", 60);
        // Discount and points settle the debt like cash: this receipt lowers the sale balance by
        // 100 + 10 + 5 = 115.
        money(1, "C1", "2024-01-20", 100, 10, 5);
        money(1, "C2", "2024-03-01", 200);
        money(1, "C2", "2024-02-15", 50, 0, 0, "240215000001");
        money(0, "C3", "2024-02-01", 150, 5);
        money(0, "C1", "2024-03-31", 20);
    }

    void opening(const QString& c, double buy, double sale)
    {
        // Month 000000 is the opening row, the base that remains when no month is closed.
        AddBase(c, QStringLiteral("000000"), buy, sale);
        openings << Opening{c, buy, sale};
    }
    void line(int side, const char* code, const char* c, const char* date, double total, int gatype = 0,
              const QString& dealno = {})
    {
        AddLine(side, QString::fromLatin1(code), QString::fromLatin1(c), QString::fromLatin1(date), total, gatype, dealno);
        // Only gatype 2 is entered with no effect; type 1 counts in full like type 0.
        moves << Move{QString::fromLatin1(c), side, QString::fromLatin1(date), gatype == 2 ? 0 : total, dealno};
    }
    void money(int side, const char* c, const char* date, double amount, double dc = 0, double up = 0,
               const QString& dealno = {})
    {
        AddMoney(side, QString::fromLatin1(c), QString::fromLatin1(date), amount, dc, up, dealno);
        // Negative on both sides: a receipt lowers what the customer owes, a payment lowers what
        // the firm owes.
        moves << Move{QString::fromLatin1(c), side, QString::fromLatin1(date), -(amount + dc + up), dealno};
    }

    // Balance at the end of `date`, straight from the fixture's lines.
    double expected(const QString& c, int side, const QString& date, const QString& dealno = {}) const
    {
        double v = 0;
        for (const Opening& o : openings)
            if (o.ccode == c)
                v += side == 0 ? o.buy : o.sale;
        // Both limits are inclusive. An empty number on a move sorts before any other text, so
        // rows without a statement number pass whatever dealno is given. An empty dealno argument
        // switches that test off.
        for (const Move& m : moves)
            if (m.ccode == c && m.side == side && m.date <= date && (dealno.isEmpty() || m.dealno <= dealno))
                v += m.effect;
        return v;
    }

    QStringList customers() const
    {
        QStringList out;
        for (const Opening& o : openings)
            out << o.ccode;
        return out;
    }

    // Every customer, side and date agrees with the recomputation, through
    // GetCustBalnAt and through GetCustPrev (per customer and summed).
    void checkAll(const char* when)
    {
        SCOPED_TRACE(when);
        // The days lie before the first line, on days with lines, at month ends and first days, on
        // the leap day and after the last line, so an off-by-one at either end of a period shows
        // up.
        const QStringList dates = {"2023-12-31", "2024-01-01", "2024-01-05", "2024-01-31", "2024-02-01",
                                   "2024-02-15", "2024-02-29", "2024-03-01", "2024-03-15", "2024-04-30"};
        for (const QString& d : dates) {
            for (const QString& c : customers())
                for (int side = 0; side <= 1; ++side)
                    EXPECT_DOUBLE_EQ(modMain_SQL::GetCustBalnAt(c, side, d), expected(c, side, d))
                        << c.toStdString() << " side " << side << " at " << d.toStdString();
            // GetCustPrev gives the balance before its day while expected() includes its day, so
            // the two meet only when the query is asked for the following day: 2024-02-29 is
            // compared with the balance before 2024-03-01.
            const QString next = QDate::fromString(d, Qt::ISODate).addDays(1).toString(Qt::ISODate);
            ASSERT_TRUE(modMain_SQL::GetCustPrev(next, {}, 2, false, false, false, {}, false, 0, {}));
            const auto rows = WorkRows(QStringLiteral("SELECT ccode, baln_buy, baln_sale FROM prevbaln"));
            // The work table must hold a row for every customer of the firm, including "guest",
            // who is in the table but not in openings.
            EXPECT_EQ(rows.size(), int(Num("SELECT COUNT(*) FROM customer"))) << d.toStdString();
            double sumBuy = 0, sumSale = 0;
            for (const QString& c : customers()) {
                ASSERT_TRUE(rows.contains(c)) << c.toStdString() << " before " << next.toStdString();
                EXPECT_DOUBLE_EQ(VbVal(rows[c][0]), expected(c, 0, d)) << c.toStdString() << " " << d.toStdString();
                EXPECT_DOUBLE_EQ(VbVal(rows[c][1]), expected(c, 1, d)) << c.toStdString() << " " << d.toStdString();
                sumBuy += expected(c, 0, d);
                sumSale += expected(c, 1, d);
            }
            // The fourth argument turns on the total: one row under the code 000000 in place of a
            // row per customer. The total spans the whole firm, so it equals the sums built above
            // only while customers outside openings have a zero balance.
            ASSERT_TRUE(modMain_SQL::GetCustPrev(next, {}, 2, true, false, false, {}, false, 0, {}))
                << (TestEnv::Boxes().isEmpty() ? std::string() : TestEnv::Boxes().last().prompt.toStdString());
            const auto sum = WorkRows(QStringLiteral("SELECT ccode, baln_buy, baln_sale FROM prevbaln"));
            ASSERT_EQ(sum.size(), 1);
            ASSERT_TRUE(sum.contains(QStringLiteral("000000")));
            EXPECT_DOUBLE_EQ(VbVal(sum.first()[0]), sumBuy) << d.toStdString();
            EXPECT_DOUBLE_EQ(VbVal(sum.first()[1]), sumSale) << d.toStdString();
        }
    }
};

TEST_F(BalanceTest, AgreeWithRecomputationAcrossClosingAndRelease)
{
    REQUIRE_TEST_DB(db);
    checkAll("only opening rows");

    // Close January and February: bases 202402 and 202403.
    const QString first = modLockMon::FirstOpenMonth(QStringLiteral("000000"));
    // With nothing closed, the first open month is the month of the earliest line, 2024-01-05.
    EXPECT_EQ(first, QStringLiteral("2024-01"));
    ASSERT_EQ(modLockMon::LockMonths(QStringLiteral("2024-02"), first, QStringLiteral("2026-12")),
              modLockMon::LockResult::Done);
    // The closing month is kept in memory and in the stored option; both must move together.
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("202402"));
    EXPECT_EQ(modMain_SQL::GetOption(modLockMon::kOptionName), QStringLiteral("202402"));
    for (const QString& c : customers()) {
        // A base row holds the balance at the start of its month, so base 202403 equals the end of
        // February and base 202402 the end of January. For C1 the sale base of 202403 is 1685.
        EXPECT_DOUBLE_EQ(Num("SELECT baln_sale FROM cust_base WHERE yyyymm='202403' AND ccode='" + c + "'"),
                         expected(c, 1, QStringLiteral("2024-02-29")));
        EXPECT_DOUBLE_EQ(Num("SELECT baln_buy FROM cust_base WHERE yyyymm='202402' AND ccode='" + c + "'"),
                         expected(c, 0, QStringLiteral("2024-01-31")));
    }
    // The balances now start from the new bases instead of the opening rows, and no figure may
    // change.
    checkAll("after closing February");

    // A customer created after the closing with only its opening row (as an
    // import writes it) still has its whole balance.
    AddCustomer(QStringLiteral("C4"));
    // Adds C4 to openings, so the checks from here on include it. It has no 202402 or 202403 row,
    // and a query that looked only at the newest base month would lose its 40 and the February
    // line.
    opening(QStringLiteral("C4"), 0, 40);
    line(1, "S7", "C4", "2024-02-10", 60);
    line(1, "S8", "C4", "2024-03-05", 70);
    checkAll("customer without the latest base row");

    // Closing March carries C4 into the new base too.
    ASSERT_EQ(modLockMon::LockMonths(QStringLiteral("2024-03"), QStringLiteral("2024-03"), QStringLiteral("2026-12")),
              modLockMon::LockResult::Done);
    // 40 from the opening, 60 from February and 70 from March. The February line lies in a month
    // closed before it was written, yet it must still be carried along.
    EXPECT_DOUBLE_EQ(Num("SELECT baln_sale FROM cust_base WHERE yyyymm='202404' AND ccode='C4'"), 170);
    checkAll("after closing March");

    // Release February: bases from 202403 go, January stays closed.
    QString newClose;
    // Releasing a month also releases the later ones: the closing of March goes too, and with it
    // base 202404.
    ASSERT_EQ(modLockMon::UnlockMonths(QStringLiteral("2024-02"), &newClose), modLockMon::UnlockResult::Done);
    EXPECT_EQ(newClose, QStringLiteral("202401"));
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("202401"));
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cust_base WHERE yyyymm >= '202403'"), 0);
    // Base 202402 was written by closing January, which stays closed, so it has to survive.
    EXPECT_GT(Num("SELECT COUNT(*) FROM cust_base WHERE yyyymm = '202402'"), 0);
    checkAll("after releasing February");

    // Releasing the first closed month leaves the opening rows only.
    ASSERT_EQ(modLockMon::UnlockMonths(QStringLiteral("2024-01"), &newClose), modLockMon::UnlockResult::Done);
    // 000000 is the value for "no month closed", the same one the program holds before the first
    // closing.
    EXPECT_EQ(newClose, QStringLiteral("000000"));
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cust_base WHERE yyyymm <> '000000'"), 0);
    EXPECT_EQ(modLockMon::UnlockMonths(QStringLiteral("2024-01")), modLockMon::UnlockResult::NotClosed);
    checkAll("after releasing everything");
}

TEST_F(BalanceTest, AMonthClosedOnAnotherWorkstationIsSeenAtOnce)
{
    REQUIRE_TEST_DB(db);
    // Memory says nothing is closed while the stored option says March is. A check that trusted
    // the memory would give false for every date below.
    modMain::CloseYearMonth = QStringLiteral("000000");  // as this workstation read it at login
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202403")));
    struct Case {
        const char* date;
        bool closed;
    } cases[] = {{"2024-03-31", true}, {"20240331", true}, {"2023-12-01", true}, {"2024-04-01", false}, {"20240401", false}};
    // Both date forms must be read alike, and the closing month itself counts as closed: a day in
    // 202403 is closed, the first day of 202404 is open.
    for (const Case& c : cases)
        EXPECT_EQ(modLockMon::DateInClosedMonth(QString::fromLatin1(c.date)), c.closed) << c.date;
    // The other direction matters as well: a month reopened elsewhere must stop counting as
    // closed.
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));
    EXPECT_FALSE(modLockMon::DateInClosedMonth(QStringLiteral("2024-03-31")));
}

// Customers at different base months, one without any base row: each counts
// from its own latest base not after the day's month, whether that is the
// newest base of the firm or an older one; per customer, summed, and under the
// code conditions the windows pass.
TEST_F(BalanceTest, CustomersAtDifferentBaseMonths)
{
    REQUIRE_TEST_DB(db);
    // Inserted without opening(), so expected() starts C5 from 0 and customers() does not list it;
    // the list "all" below names it instead.
    AddCustomer(QStringLiteral("C5"));  // no base row at all
    line(1, "S10", "C5", "2024-01-07", 80);
    money(1, "C5", "2024-03-02", 30);
    line(0, "B4", "C5", "2024-04-03", 45);
    // A line written with the code in other letter case.
    AddLine(1, QStringLiteral("S11"), QStringLiteral("c1"), QStringLiteral("2024-03-20"), 9);
    // Entered by hand under C1, because expected() compares codes exactly and would not match
    // "c1".
    moves << Move{QStringLiteral("C1"), 1, QStringLiteral("2024-03-20"), 9, {}};

    // Each base holds the balance at its month's start plus a mark of its
    // own: a wrong base month or start day shows in the figure.
    struct Base { QString c, month; double mark; };
    // The marks differ by customer and month, and the sale side gets another 100, so picking the
    // wrong month, customer or side gives a different sum.
    const QList<Base> bases = {{"C1", "202402", 1000}, {"C1", "202403", 3000}, {"C2", "202402", 5000},
                               {"C3", "202404", 7000}};
    for (const Base& b : bases) {
        // The day before the month begins: 202403 gives 2024-02-29, the last day whose lines the
        // base must contain.
        const QString eve = QDate::fromString(b.month + "01", "yyyyMMdd").addDays(-1).toString(Qt::ISODate);
        AddBase(b.c, b.month, expected(b.c, 0, eve) + b.mark, expected(b.c, 1, eve) + b.mark + 100);
    }
    // Gives the figure GetCustPrev should reach for the morning after "day": the plain
    // recomputation plus the mark of the base in force. Since each base already holds every line
    // before its month, adding the lines from there to the day leaves just the mark as the
    // difference.
    auto want = [&](const QString& c, int side, const QString& day) {
        // The month is taken from the following day, since that is the day passed to the query.
        // For 2024-02-29 it is 202403, so C1 uses its March base: 1685 + 3100 = 4785 on the sale
        // side.
        const QString month = QDate::fromString(day, Qt::ISODate).addDays(1).toString("yyyyMM");
        QString best;
        double mark = 0;
        // Takes the greatest month not after the wanted one; equal-length yyyymm text sorts by
        // time, and an empty best is below any month. C2 on 2024-03-25 still uses 202402, giving
        // 1050 + 5100 = 6150.
        for (const Base& b : bases)
            if (b.c == c && b.month <= month && b.month > best) {
                best = b.month;
                mark = b.mark + (side == 1 ? 100 : 0);
            }
        return expected(c, side, day) + mark;
    };

    // cond is SQL that follows directly after c.code, which is why the site condition has to open
    // with IS NOT NULL before it can add its own terms.
    struct Case { const char* what; QString code, cond; QStringList in; };
    const QStringList all = {"C1", "C2", "C3", "C5"};
    const Case cases[] = {
        {"whole firm", {}, {}, all},
        {"site and shared, as the daily sheet asks", {}, "IS NOT NULL AND (c.ocode = 1 OR c.custshare = 1)",
         {"C1", "C2", "C5"}},
        {"a list", {}, "IN ('C1', 'C3', 'C5')", {"C1", "C3", "C5"}},
        {"at the newest base", "C1", {}, {"C1"}},
        {"at an older base", "C2", {}, {"C2"}},
        {"without a base", "C5", {}, {"C5"}},
    };
    // Newest base 000000, 202402, 202403 (on its first day and later), 202404.
    for (const QString& day : {"2024-01-15", "2024-02-14", "2024-02-29", "2024-03-01", "2024-03-25", "2024-04-30"}) {
        const QString next = QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate);
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + " at " + day.toStdString());
            ASSERT_TRUE(modMain_SQL::GetCustPrev(next, k.code, 2, false, false, false, {}, false, 0, k.cond));
            const auto rows = WorkRows(QStringLiteral("SELECT ccode, baln_buy, baln_sale FROM prevbaln"));
            double sumBuy = 0, sumSale = 0;
            for (const QString& c : all) {
                // Checks absence as well as presence: a customer outside the condition must have
                // no row at all, not a row with zero.
                ASSERT_EQ(rows.contains(c), k.in.contains(c)) << c.toStdString();
                if (!k.in.contains(c))
                    continue;
                EXPECT_DOUBLE_EQ(VbVal(rows[c][0]), want(c, 0, day)) << c.toStdString();
                EXPECT_DOUBLE_EQ(VbVal(rows[c][1]), want(c, 1, day)) << c.toStdString();
                sumBuy += want(c, 0, day);
                sumSale += want(c, 1, day);
            }
            ASSERT_TRUE(modMain_SQL::GetCustPrev(next, k.code, 2, true, false, false, {}, false, 0, k.cond));
            const auto sum = WorkRows(QStringLiteral("SELECT ccode, baln_buy, baln_sale FROM prevbaln"));
            // The total row carries the code 000000 even when the query was limited to a single
            // customer.
            ASSERT_EQ(sum.keys(), QList<QString>{QStringLiteral("000000")});
            EXPECT_DOUBLE_EQ(VbVal(sum.first()[0]), sumBuy);
            EXPECT_DOUBLE_EQ(VbVal(sum.first()[1]), sumSale);
        }
    }
}

TEST_F(BalanceTest, BalanceAtDateOptions)
{
    REQUIRE_TEST_DB(db);
    // Kind 2 runs no statement and gives 0.
    EXPECT_EQ(modMain_SQL::GetCustBalnAt(QStringLiteral("C1"), 2, QStringLiteral("2024-12-31")), 0);
    // A start date: only the net movement, without the base.
    EXPECT_DOUBLE_EQ(modMain_SQL::GetCustBalnAt(QStringLiteral("C1"), 1, QStringLiteral("2024-02-29"),
                                                QStringLiteral("2024-01-06")),
                     -115 + 500);
    // A statement number: lines without one always count, greater ones not.
    for (const char* no : {"240215000001", "240310000001", "240101000001"})
        EXPECT_DOUBLE_EQ(modMain_SQL::GetCustBalnAt(QStringLiteral("C2"), 1, QStringLiteral("2024-12-31"), {},
                                                    QString::fromLatin1(no)),
                         expected(QStringLiteral("C2"), 1, QStringLiteral("2024-12-31"), QString::fromLatin1(no)))
            << no;
    // Holds expected() itself against a sum written out by hand, 950, so that the loop above does
    // not rest on the model alone.
    EXPECT_DOUBLE_EQ(expected(QStringLiteral("C2"), 1, QStringLiteral("2024-12-31"), QStringLiteral("240215000001")),
                     500 + 700 - 50 - 200);
}

TEST_F(BalanceTest, PreviousBalanceReportsItsProgress)
{
    REQUIRE_TEST_DB(db);
    QStringList seen;
    // The three callbacks are start with text and step count, one step, and end. They all write to
    // one list so that the order of the calls can be checked too.
    UserPrompt::SetProgressHandler({[&](const QString& t, long long n) { seen << t + QString::number(n); },
                                    [&] { seen << QStringLiteral("+"); }, [&] { seen << QStringLiteral("end"); }});
    const bool ok = modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), {}, 2, false, true, false, {}, false, 0, {});
    const bool quiet = modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), {}, 2, false, false, false, {}, false, 0, {});
    // The handler refers to the local list, so it must be removed before an ASSERT can leave the
    // test body.
    UserPrompt::SetProgressHandler({});
    EXPECT_TRUE(ok && quiet);
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.front(), QStringLiteral("미수금 계산중...6"));
    EXPECT_EQ(seen.back(), QStringLiteral("end"));  // once, and only for the run that asked
    EXPECT_EQ(seen.count(QStringLiteral("end")), 1);
    // The steps may be fewer than announced but not more, and at least one must arrive.
    EXPECT_LE(seen.count(QStringLiteral("+")), 6);
    EXPECT_GE(seen.count(QStringLiteral("+")), 1);
}

TEST_F(BalanceTest, PreviousBalanceFilters)
{
    REQUIRE_TEST_DB(db);
    auto rows = [&] { return WorkRows(QStringLiteral("SELECT ccode, baln_buy, baln_sale, compname FROM prevbaln")); };
    // Logged-in site (-1) keeps the customers of site 1.
    modMain::CurSiteCode = 1;
    ASSERT_TRUE(modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), {}, 2, false, false, false, {}, false, -1, {}));
    // C3 belongs to site 2 and drops out; guest counts as a customer of site 1.
    EXPECT_EQ(rows().keys(), (QList<QString>{"C1", "C2", "guest"}));
    // A customer code voids the site filter.
    ASSERT_TRUE(modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), QStringLiteral("C3"), 2, false, false, false,
                                         {}, false, 1, {}));
    // Site 1 was passed although C3 is at site 2, so keeping the filter would have returned no
    // row.
    EXPECT_EQ(rows().keys(), (QList<QString>{"C3"}));
    // Both-sides customers only; names with quotes arrive unchanged.
    ASSERT_TRUE(modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), {}, 2, false, false, true, {}, false, 0, {}));
    auto r = rows();
    EXPECT_EQ(r.keys(), (QList<QString>{"C1"}));
    // compname is the fourth column, but the key is taken off, so it sits at index 2.
    EXPECT_EQ(r[QStringLiteral("C1")][2], QStringLiteral("가나'다\\상사"));
    // Side 0 only leaves the sale side at its base.
    ASSERT_TRUE(modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), QStringLiteral("C1"), 0, false, false, false,
                                         {}, false, 0, {}));
    r = rows();
    EXPECT_DOUBLE_EQ(VbVal(r[QStringLiteral("C1")][0]), expected(QStringLiteral("C1"), 0, QStringLiteral("2024-03-31")));
    // The sale side stays at its opening 1000 although its lines would bring it to 1735, while the
    // purchase side is worked out in full: 100 + 120 - 20 = 200.
    EXPECT_DOUBLE_EQ(VbVal(r[QStringLiteral("C1")][1]), 1000);
    // A code condition written after c.code.
    ASSERT_TRUE(modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), {}, 2, false, false, false, {}, false, 0,
                                         QStringLiteral("IN ('C2','C3')")));
    EXPECT_EQ(rows().keys(), (QList<QString>{"C2", "C3"}));
    // A line written with the code in other letter case still counts.
    AddLine(1, "S9", "c2", "2024-03-20", 5);
    ASSERT_TRUE(modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), QStringLiteral("C2"), 1, false, false, false,
                                         {}, false, 0, {}));
    // The line went in through AddLine only, so its 5 is added here by hand: 1050 + 5 = 1055.
    EXPECT_DOUBLE_EQ(VbVal(rows()[QStringLiteral("C2")][1]), expected(QStringLiteral("C2"), 1, QStringLiteral("2024-03-31")) + 5);
    // Staff of the customer.
    ASSERT_TRUE(modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), {}, 2, false, false, false,
                                         QStringLiteral("02"), false, 0, {}));
    EXPECT_EQ(rows().keys(), (QList<QString>{"C2"}));
}

TEST_F(BalanceTest, FailedStatementReportsFailureNotAPartialTotal)
{
    REQUIRE_TEST_DB(db);
    // Receipts are part of every sale balance, so each call below meets a failing statement while
    // the sale lines can still be read. A result built from those lines alone would look like a
    // real balance.
    Exec(QStringLiteral("DROP TABLE receive"));
    TestEnv::Clear();
    EXPECT_THROW(modMain_SQL::GetCustBalnAt(QStringLiteral("C1"), 1, QStringLiteral("2024-12-31")), VbError);
    EXPECT_FALSE(modMain_SQL::GetCustPrev(QStringLiteral("2024-04-01"), {}, 1, false, false, false, {}, false, 0, {}));
    // Preset to true, so a call that forgot to touch the flag would fail the check. The flag is
    // needed because 0 is also a valid balance.
    bool ok = true;
    EXPECT_EQ(FundBalance::BroughtForward({QStringLiteral("2024-04-01"), {}, 0, 1}, &ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(modMain_SQL::GetSumRecv(QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31"), {}, 1, {}, false, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(TestEnv::Boxes().isEmpty());
    // Closing stops before it stores a closing month.
    EXPECT_EQ(modLockMon::LockMonths(QStringLiteral("2024-02"), QStringLiteral("2024-01"), QStringLiteral("2026-12")),
              modLockMon::LockResult::Failed);
    // Neither the closing month nor a base row may be left behind, or later balances would start
    // from figures that were never completed.
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("000000"));
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cust_base WHERE yyyymm <> '000000'"), 0);
}

TEST_F(SvcDbTest, PrevMoneyAndReceiptSums)
{
    REQUIRE_TEST_DB(db);
    // Uses the plain fixture, so these rows are the only money in the firm. Discount and points
    // bring in no cash: this receipt adds 1000 to the funds, not 1530.
    AddMoney(1, "C1", "2024-01-02", 1000, 500, 30, "L1", 1, 1);
    AddMoney(1, "C1", "2024-01-03", 300, 0, 0, "L1", 1, 2);
    AddMoney(1, "C2", "2024-01-03", 0, 50, 0, {}, 1, 1);   // amount 0: left out of the money balance
    AddMoney(0, "C1", "2024-01-02", 200, 0, 0, {}, 1, 1);
    AddMoney(1, "C1", "2024-01-04", 70, 0, 0, {}, 2, 1);   // promissory note
    AddMoney(1, "C1", "2024-01-05", 999, 0, 0, {}, 1, 1);  // on the day: not before it
    // For kind 1 only the ctype 1 rows count: 40 - 10 = 30 at site 1 and 7 at site 2. The 5 with
    // ctype 0 stays out.
    Exec("INSERT INTO cashbook (ocode, sdate, ctype, income, outlay) VALUES (1, '2024-01-01', 1, 40, 10),"
         " (1, '2024-01-01', 0, 5, 0), (2, '2024-01-01', 1, 7, 0)");
    // The cash-book lines of the cash receipts are the receipts: counted once.
    Exec("INSERT INTO cashbook (ocode, sdate, ctype, income, recvcode) SELECT ocode, dealdate, 1, amount, code FROM receive"
         " WHERE type = 1");
    // Site 0 means all sites: 1137 in total, which is 830 at site 1 plus 307 at site 2. The 999 of
    // January 5 is missing because the balance is the one brought into that day.
    struct Case { long type; int site; double want; };
    // A cash-book line of no kind the funds know is no note.
    const Case cases[] = {{1, 0, 1000 + 300 - 200 + 30 + 7}, {1, 1, 1000 - 200 + 30}, {1, 2, 300 + 7}, {2, 0, 70}, {6, 0, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FundBalance::BroughtForward({QStringLiteral("2024-01-05"), {}, c.site, int(c.type)}), c.want)
            << c.type << "/" << c.site;

    // With dc set, discounts are added to the amounts but points are not: C1 gives 2869 without
    // the 30 points. That sum also spans both sites and includes the note of 70, since neither
    // site nor type limits it.
    struct Sum { const char* d1; const char* d2; const char* cc; long kind; const char* no; bool dc; double want; };
    const Sum sums[] = {
        {"2024-01-02", "2024-01-02", "", 1, "", false, 1000},         // that day
        {"2024-01-03", "2024-01-03", "", 1, "L1", false, 1300},       // the statement, whatever its date
        {"2024-01-02", "", "", 1, "L1", false, 1000},                 // empty end: the day alone
        {"2024-01-01", "2024-01-31", "C1", 1, "", true, 1000 + 500 + 300 + 70 + 999},
        {"2024-01-01", "2024-01-31", "", 2, "", false, 200},          // any other kind: payments
    };
    for (const Sum& s : sums)
        EXPECT_DOUBLE_EQ(modMain_SQL::GetSumRecv(s.d1, s.d2, s.cc, s.kind, s.no, s.dc), s.want) << s.d1 << s.no;
}
