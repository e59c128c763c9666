// The figures of the funds reports against the stored rows: balances carried
// forward, fund kinds in their columns, the daily sheet recomputed in plain
// SQL, and the states of the notes.
#include "FundsFixture.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/AdoConnection.h"
#include "core/db/FundBalance.h"
#include "funds/FundsData.h"

#include <QDate>

namespace {
// The default account is the name an unsplit row carries, so a summary split by account needs an
// account named. The pointer leads into s.rows and holds only while that summary lives; nullptr
// means the fund has no such row.
const Funds::SummaryRow* find(const Funds::Summary& s, int kind, const QString& sub, const QString& acnt = QStringLiteral("전체"))
{
    for (const auto& r : s.rows)
        if (r.kind == kind && r.sub == sub && r.account == acnt)
            return &r;
    return nullptr;
}
// Adds up from the carried balance, so a book without lines ends at the balance it began with.
double lastBalance(const Funds::Book& b)
{
    double v = b.prev;
    for (const auto& l : b.lines)
        v += l.in - l.out;
    return v;
}
}

class FundsDataTest : public FundsTest {
protected:
    void SetUp() override
    {
        FundsTest::SetUp();
        if (!db.Ok())
            return;
        // Cash, bank and card money over October and November, across the
        // closing of October, at both sites.
        Recv("2026-10-03", "C0000001", 1, 1000);
        // The type names the fund: 1 is cash, 5 card and 6 bank, with the card or account code in
        // sub. The cash book numbers its kinds differently: ctype 1 is cash, 2 bank and 3 card, so
        // the interest of ctype 2 below falls into the same fund as the receipt of type 6.
        Pay("2026-10-05", "C0000002", 1, 300);
        Cash("2026-10-07", 1, 1, "소모품비", "복사지", 0, 120);
        // This receipt falls on the last day of the closed month and the payment after it on the
        // first day that is open, so entries stand right on both sides of the closing.
        Recv("2026-10-31", "C0000001", 6, 5000, "1");
        Pay("2026-11-01", "C0000002", 6, 700, "2");
        Cash("2026-11-01", 2, 1, "이자수익", "예금이자", 40, 0);
        Recv("2026-11-02", "C0000001", 5, 800, "1");
        Cash("2026-11-02", 3, 2, "카드수수료", "", 0, 25);
        Recv("2026-11-03", "C0000003", 1, 450, "", 2);
        // Sets the closed month whether or not the option row already exists.
        Exec("INSERT INTO options (optname, optvalue) VALUES ('마감년월', '202610') ON DUPLICATE KEY UPDATE optvalue = '202610'");
    }
};

TEST_F(FundsDataTest, CarriedForwardEqualsTheClosingOfTheDayBefore)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(Connect());
    // Every day of the two months, cash at one site and all sites, bank per
    // account and over all: the balance carried into a day is the closing
    // balance of the book that ends the day before.
    for (QDate d(2026, 10, 2); d <= QDate(2026, 11, 4); d = d.addDays(1)) {
        const QString day = d.toString("yyyy-MM-dd"), before = d.addDays(-1).toString("yyyy-MM-dd");
        // Site 0 means all sites. For 2026-10-08 the book up to the 7th ends at 1000 - 300 - 120 =
        // 580, and that is what the 8th must carry.
        for (int site : {0, 1}) {
            const Funds::Book today = Funds::CashBook(day, day, site, 0, QString());
            const Funds::Book upTo = Funds::CashBook("2026-10-01", before, site, 0, QString());
            ASSERT_TRUE(today.ok && upTo.ok);
            EXPECT_DOUBLE_EQ(today.prev, lastBalance(upTo)) << day.toStdString() << " site " << site;
            // The same balance is asked of FundBalance directly, with kind 1 for cash, so the two
            // ways to get it must agree on each day.
            EXPECT_DOUBLE_EQ(today.prev, FundBalance::BroughtForward({day, day, site, 1}));
        }
        // An empty subcode takes all accounts together. On 2 November account 1 carries 5000 + 40
        // = 5040, account 2 carries -700, and both together 4340.
        for (const QString& sub : {QString(), QStringLiteral("1"), QStringLiteral("2")}) {
            const Funds::Book today = Funds::FundBook(6, sub, day, day, 0, false);
            const Funds::Book upTo = Funds::FundBook(6, sub, "2026-10-01", before, 0, false);
            EXPECT_DOUBLE_EQ(today.prev, lastBalance(upTo)) << day.toStdString() << " account " << sub.toStdString();
        }
        // The summary's carried balance is the final balance of the day before.
        const Funds::Summary s1 = Funds::FundSummary({day, day, 1, false, false});
        const Funds::Summary s0 = Funds::FundSummary({"2026-01-01", before, 1, false, false});
        for (const auto& r : s1.rows) {
            // A fund without a row up to the day before has not moved yet, so its carry must be 0.
            // Bank account 2 is such a case on 1 November, when its first 700 are paid.
            const auto* prev = find(s0, r.kind, r.sub);
            EXPECT_DOUBLE_EQ(r.carry(), prev ? prev->fin : 0.0) << day.toStdString() << " kind " << r.kind;
        }
    }
    // The figures themselves: cash 1000 - 300 - 120 at site 1, 450 more at site 2.
    EXPECT_DOUBLE_EQ(Funds::CashBook("2026-11-05", "2026-11-05", 1, 0, QString()).prev, 580);
    EXPECT_DOUBLE_EQ(Funds::CashBook("2026-11-05", "2026-11-05", 0, 0, QString()).prev, 1030);
    EXPECT_DOUBLE_EQ(FundBalance::BroughtForward({"2026-11-05", {}, 1, 6}), 5000 - 700 + 40);
    // Only the payment of 700 went through account 2; the 5000 and the interest belong to account
    // 1.
    EXPECT_DOUBLE_EQ(FundBalance::BroughtForward({"2026-11-05", {}, 1, 6, QStringLiteral("2")}), -700);
}

TEST_F(FundsDataTest, SummaryKeepsEveryFundKindInItsRow)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(Connect());
    // The subcode is a note number here, yet the row is looked up under sub 1: notes are summed
    // into one row and not listed by number.
    Recv("2026-11-03", "C0000001", 2, 900, "N-1");
    Recv("2026-11-03", "C0000001", 3, 110);
    Pay("2026-11-03", "C0000002", 4, 60);
    Recv("2026-11-03", "C0000001", 7, 999);  // an offset is no money
    Recv("2026-11-03", "C0000001", 8, 330, "2");
    Cash("2026-11-03", 9, 1, "잡비", "", 0, 15);  // unknown kind counts as cash
    // The two flags after the site hide the cards and split the funds by account.
    const Funds::Summary s = Funds::FundSummary({"2026-11-01", "2026-11-30", 1, false, false});
    ASSERT_TRUE(s.ok);
    struct Case { int kind; QString sub; double in, out, fin; };
    // The fin figure includes what came before the period, while in and out do not. Cash carries
    // 580 and pays 15, which leaves 565; bank account 1 carries 5000 and takes in 40. The 450 in
    // cash received at site 2 stays out, since the query asks for site 1.
    const Case cases[] = {
        {1, "1", 0, 15, 1000 - 300 - 120 - 15},
        {2, "1", 900, 0, 900},
        {3, "1", 110, 0, 110},
        {4, "1", 0, 60, -60},
        {5, "1", 800, 0, 800},
        {5, "2", 0, 25, -25},
        {6, "1", 40, 0, 5040},
        {6, "2", 0, 700, -700},
        {8, "2", 330, 0, 330},
    };
    for (const Case& c : cases) {
        const auto* r = find(s, c.kind, c.sub);
        ASSERT_NE(r, nullptr) << "kind " << c.kind << " sub " << c.sub.toStdString();
        EXPECT_DOUBLE_EQ(r->in, c.in) << c.kind;
        EXPECT_DOUBLE_EQ(r->out, c.out) << c.kind;
        EXPECT_DOUBLE_EQ(r->fin, c.fin) << c.kind;
    }
    // The count catches what the loop cannot see: a row too many, such as one for the offset of
    // kind 7.
    EXPECT_EQ(s.rows.size(), std::size(cases)) << "one row per fund, offsets never";
    EXPECT_EQ(find(s, 6, "1")->detail, QStringLiteral("국민 본사통장"));
    EXPECT_EQ(find(s, 5, "2")->detail, QStringLiteral("삼성카드"));
    EXPECT_DOUBLE_EQ(find(s, 6, "1")->carry(), 5000) << "received before the period";

    // Hiding cards drops kind 5 and card lines; cards entered by hand stay.
    const Funds::Summary hidden = Funds::FundSummary({"2026-11-01", "2026-11-30", 1, true, false});
    EXPECT_EQ(find(hidden, 5, "1"), nullptr);
    EXPECT_EQ(find(hidden, 5, "2"), nullptr);
    EXPECT_NE(find(hidden, 8, "2"), nullptr);

    // By account a fund splits, and its parts add up to the single row.
    const Funds::Summary split = Funds::FundSummary({"2026-11-01", "2026-11-30", 1, false, true});
    ASSERT_TRUE(split.ok) << boxes.join('|').toStdString();
    // Cash splits into the trade account with 1000 - 300 = 700, 소모품비 with -120 and 잡비 with -15,
    // which add up to 565. Only 잡비 moved within the period, so the out side adds up to 15.
    double fin = 0, out = 0;
    for (const auto& r : split.rows)
        if (r.kind == 1) {
            fin += r.fin;
            out += r.out;
        }
    EXPECT_DOUBLE_EQ(fin, find(s, 1, "1")->fin);
    EXPECT_DOUBLE_EQ(out, find(s, 1, "1")->out);
    EXPECT_NE(find(split, 1, "1", Funds::TradeAccount()), nullptr);
    EXPECT_NE(find(split, 1, "1", "소모품비"), nullptr);
}

TEST_F(FundsDataTest, CashIsCountedOnceAndMoneyWithoutCustomerIsListed)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(Connect());
    // A cash receipt that also wrote its own cash-book line, and a payment to
    // a customer whose row is gone.
    Recv("2026-11-10", "C0000001", 1, 2000);
    // Takes the highest code as that of the receipt just written. The cash-book line below stores
    // it in recvcode, which ties the two together as the same money.
    const int code = int(Num("SELECT MAX(code) FROM receive"));
    Cash("2026-11-10", 1, 1, "매출입금", "", 2000, 0, 1, 0, code);
    Pay("2026-11-10", "C9999999", 1, 100);
    const Funds::Book b = Funds::CashBook("2026-11-10", "2026-11-10", 1, 0, QString());
    ASSERT_TRUE(b.ok);
    // The two lines are the receipt and the payment. If the linked cash-book line were listed as
    // well, there would be three and the income would read 4000.
    ASSERT_EQ(b.lines.size(), 2u);
    double in = 0, out = 0;
    for (const auto& l : b.lines) {
        in += l.in;
        out += l.out;
    }
    EXPECT_DOUBLE_EQ(in, 2000);
    EXPECT_DOUBLE_EQ(out, 100) << "listed although the customer row is missing";
    // The next day carries exactly what the book listed.
    EXPECT_DOUBLE_EQ(Funds::CashBook("2026-11-11", "2026-11-11", 1, 0, QString()).prev, lastBalance(b));
    const Funds::Summary s = Funds::FundSummary({"2026-11-10", "2026-11-10", 1, false, false});
    EXPECT_DOUBLE_EQ(find(s, 1, "1")->in, 2000);
    Funds::DailyQuery q{"2026-11-10", "2026-11-10", 1, true, false, "00"};
    const Funds::DailySheet d = Funds::Daily(q);
    // This is 2000 received less the 100 paid to the missing customer, so that payment counts on
    // the daily sheet too.
    EXPECT_DOUBLE_EQ(d.fig[6], 1900) << "당일 현금";
    EXPECT_TRUE(d.income.empty()) << "the receipt's own line is the receipt";
}

// The columns are 0 cash, 1 bank, 2 card, 3 note and 4 offset. The mapping reads no stored rows,
// so the test does without REQUIRE_FIRM.
TEST_F(FundsDataTest, DailyPaymentKindsGoToTheirColumns)
{
    // 1 cash, 6 bank, 5 and 8 cards, 2 to 4 notes, 7 offset, anything else cash.
    const int want[][2] = {{1, 0}, {2, 3}, {3, 3}, {4, 3}, {5, 2}, {6, 1}, {7, 4}, {8, 2}, {9, 0}};
    for (const auto& w : want)
        EXPECT_EQ(Funds::DailyPayColumn(w[0]), w[1]) << w[0];
}

TEST_F(FundsDataTest, DailySheetMatchesAnIndependentRecomputation)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(Connect());
    // C0000003 belongs to site 2 but is shared; C0000002 belongs to site 2 only.
    Exec("UPDATE customer SET ocode = 2, custshare = 1 WHERE code = 'C0000003'");
    // Site 1 now sees C0000003 but not C0000002, even though the purchase from C0000002 below is
    // entered at site 1: for the customer balances the customer's site decides, not the voucher's.
    Exec("UPDATE customer SET ocode = 2 WHERE code = 'C0000002'");
    Voucher(true, "2026-11-01", "C0000001", 11000, 1000);
    Voucher(true, "2026-11-02", "C0000001", 5500, 500, 100);
    Voucher(true, "2026-11-02", "C0000003", 2200, 200, 0, 2);
    Voucher(true, "2026-11-02", "C0000001", 999, 0, 0, 1, 2);  // delivery of a provisional sale
    Voucher(false, "2026-11-02", "C0000002", 3300, 300);
    Voucher(false, "2026-10-20", "C0000003", 4400, 400);
    Recv("2026-11-02", "C0000003", 8, 200);
    Recv("2026-11-02", "C0000001", 7, 50);
    // This settles 1020, as the dc of 20 counts with the amount. Paid by note, it stays out of the
    // cash and bank figures.
    Pay("2026-11-02", "C0000003", 2, 1000, "", 1, 20);
    Cash("2026-11-02", 1, 1, "잡수입", "고철", 70, 0);
    Cash("2026-11-02", 2, 1, "임차료", "", 0, 500);
    Cash("2026-11-02", 1, 1, "이체", "", 0, 900, 1, 1);  // a transfer: not listed, counted in cash

    for (int site : {0, 1}) {
        // The tax switch changes only the amount per customer, 7700 with tax and 7000 without. The
        // totals and the figures are expected to be the same in both passes.
        for (bool vat : {true, false}) {
            Funds::DailyQuery q{"2026-11-02", "2026-11-02", site, vat, false, "00"};
            const Funds::DailySheet d = Funds::Daily(q);
            ASSERT_TRUE(d.ok);
            const QString custs = site > 0 ? QStringLiteral("(SELECT code FROM customer WHERE ocode = %1 OR custshare = 1)").arg(site)
                                           : QStringLiteral("(SELECT code FROM customer)");
            auto sum = [&](const QString& sql) { return Num(sql.arg(custs)); };
            // Sales: vouchers of ordinary lines without deliveries against provisional sales.
            double amount = 0, total = 0, settled = 0;
            for (const auto& c : d.sale) {
                amount += c.amount;
                total += c.total;
                settled += c.settled;
            }
            // The arg call fills both markers at once: %1 becomes the tax term, and %2 becomes a
            // literal %1 that sum then replaces with the customer list.
            EXPECT_DOUBLE_EQ(amount, sum(QString("SELECT IFNULL(SUM(total%1), 0) FROM sale WHERE dealdate = '2026-11-02' AND gatype <> 2 AND ccode IN %2")
                                             .arg(vat ? "" : " - tax", "%1")));
            EXPECT_DOUBLE_EQ(total, sum("SELECT IFNULL(SUM(total), 0) FROM sale WHERE dealdate = '2026-11-02' AND gatype <> 2 AND ccode IN %1"));
            EXPECT_DOUBLE_EQ(settled, sum("SELECT IFNULL(SUM(amount + dc), 0) FROM receive WHERE dealdate = '2026-11-02' AND ccode IN %1"));
            // Of the entries written here, 5500 + 2200 = 7700 were sold that day and 800 + 200 +
            // 50 = 1050 settled, the offset included, which leaves 6650.
            EXPECT_DOUBLE_EQ(d.fig[3], total - settled) << "당일 미수";
            // End balances over the same customers: openings are 0, so every line up to the day.
            const double recvEnd = sum("SELECT (SELECT IFNULL(SUM(total), 0) FROM sale WHERE dealdate <= '2026-11-02' AND gatype <> 2 AND ccode IN %1)"
                                       " - (SELECT IFNULL(SUM(amount + dc + usepoint), 0) FROM receive WHERE dealdate <= '2026-11-02' AND ccode IN %1)");
            const double payEnd = sum("SELECT (SELECT IFNULL(SUM(total), 0) FROM buy WHERE dealdate <= '2026-11-02' AND gatype <> 2 AND ccode IN %1)"
                                      " - (SELECT IFNULL(SUM(amount + dc + usepoint), 0) FROM payment WHERE dealdate <= '2026-11-02' AND ccode IN %1)");
            // Sales of 18700 less 7050 settled give 11650, which is the 5000 of the day before
            // plus the day's 6650.
            EXPECT_DOUBLE_EQ(d.fig[5], recvEnd) << "총 미수, site " << site;
            // For site 1 only C0000003 counts: 4400 - 1020 = 3380. All sites add the purchase and
            // payments of C0000002: 7700 - 2020 = 5680.
            EXPECT_DOUBLE_EQ(d.fig[2], payEnd) << "총 미불, site " << site;
            // The day before is the same computation a day earlier.
            EXPECT_DOUBLE_EQ(d.fig[4], sum("SELECT (SELECT IFNULL(SUM(total), 0) FROM sale WHERE dealdate < '2026-11-02' AND gatype <> 2 AND ccode IN %1)"
                                           " - (SELECT IFNULL(SUM(amount + dc + usepoint), 0) FROM receive WHERE dealdate < '2026-11-02' AND ccode IN %1)"))
                << "전일 미수, site " << site;
            EXPECT_DOUBLE_EQ(d.fig[1], payEnd - d.fig[0]);
            // Cash and bank by the site of each entry, transfers included.
            const QString siteCond = site > 0 ? QStringLiteral(" AND ocode = %1").arg(site) : QString();
            // Entries are picked by their own ocode here, unlike the customer balances above. They
            // come to 1000 - 300 - 120 + 70 - 900 = -250, with the transfer of 900 taken off.
            const double cashEnd = Num("SELECT (SELECT IFNULL(SUM(amount), 0) FROM receive WHERE type = 1 AND dealdate <= '2026-11-02'" + siteCond +
                                       ") - (SELECT IFNULL(SUM(amount), 0) FROM payment WHERE type = 1 AND dealdate <= '2026-11-02'" + siteCond +
                                       ") + (SELECT IFNULL(SUM(income - outlay), 0) FROM cashbook WHERE ctype = 1 AND sdate <= '2026-11-02'" + siteCond + ")");
            EXPECT_DOUBLE_EQ(d.fig[8], cashEnd);
            EXPECT_DOUBLE_EQ(d.fig[6], 70 - 900);
            EXPECT_DOUBLE_EQ(d.fig[9], -500);
            // The lists: the manual card receipt in the card column, the offset apart.
            const Funds::DailyCust* c3 = nullptr;
            const Funds::DailyCust* c1 = nullptr;
            for (const auto& c : d.sale) {
                if (c.ccode == "C0000003") c3 = &c;
                if (c.ccode == "C0000001") c1 = &c;
            }
            ASSERT_NE(c3, nullptr);
            ASSERT_NE(c1, nullptr);
            EXPECT_DOUBLE_EQ(c3->paid[2], 200);
            EXPECT_DOUBLE_EQ(c1->offset, 50);
            EXPECT_DOUBLE_EQ(c1->paidSum(), 800) << "the card receipt; the offset apart";
            EXPECT_EQ(d.income.size(), 1u);
            EXPECT_EQ(d.income[0].name, QStringLiteral("잡수입(고철)"));
            EXPECT_EQ(d.outlay.size(), 2u) << "rent and card fee; the transfer is not listed";
        }
    }
    // Site 1 does not list site 2's own customer.
    Funds::DailyQuery q{"2026-11-02", "2026-11-02", 1, true, false, "00"};
    for (const auto& c : Funds::Daily(q).buy)
        EXPECT_NE(c.ccode, QStringLiteral("C0000002"));
}

TEST_F(FundsDataTest, DailyBalancesFollowVouchersSavedBetweenQueries)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(Connect());
    Voucher(true, "2026-11-02", "C0000001", 1000, 0);
    Funds::DailyQuery q{"2026-11-02", "2026-11-02", 0, true, false, "00"};
    const Funds::DailySheet first = Funds::Daily(q);
    // Written between two queries for the same date and site, so a balance kept from the first
    // query would miss these 700.
    Voucher(true, "2026-11-02", "C0000002", 700, 0);
    const Funds::DailySheet d = Funds::Daily(q);
    EXPECT_DOUBLE_EQ(d.fig[5], first.fig[5] + 700) << "the same end date and site are computed again";
    EXPECT_DOUBLE_EQ(d.fig[3], first.fig[3] + 700);
    EXPECT_DOUBLE_EQ(d.fig[4], first.fig[4]) << "the day before is unchanged";
    // The figures go to the work table.
    ASSERT_TRUE(Funds::StoreDailySum(q.to, d.fig));
    // A figure is found in the work table by its kind and name; 미수 with 총 is the end balance held
    // in fig[5].
    RecordsetPtr rs = modReport::g_oRptConn->OpenRecordset(QStringLiteral("SELECT amount FROM dailysum WHERE kind = '미수' AND name = '총'"));
    ASSERT_TRUE(rs && rs->TotalRows() == 1);
    EXPECT_DOUBLE_EQ(rs->Value(0, 0).toDouble(), d.fig[5]);
}

TEST_F(FundsDataTest, NoteStatesFollowMaturityAndPayments)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(Connect());
    Exec("INSERT INTO billnote (code, ocode, part, type, amount, expiredate, issuedate, ccode, dealdate) VALUES"
         " ('R-1', 1, 1, 1, 100, '2026-11-20', '2026-11-01', 'C0000001', '2026-11-01'),"   // held
         " ('R-2', 1, 1, 1, 200, '2026-11-20', '2026-11-01', 'C0000001', '2026-11-02'),"   // passed on twice
         " ('R-3', 1, 1, 1, 300, '2026-11-09', '2026-11-01', 'C0000001', '2026-11-03'),"   // matured, held
         " ('R-4', 1, 1, 2, 400, '2026-11-10', '2026-11-01', 'C0000001', '2026-11-04'),"   // matures today
         " ('I-1', 1, 0, 1, 500, '2026-11-09', '2026-11-01', 'C0000002', '2026-11-05'),"
         " ('X-1', 2, 1, 1, 600, '2026-11-20', '2026-11-01', 'C0000001', '2026-11-05')");
    Exec("INSERT INTO payment (ocode, dealdate, ccode, amount, type, subcode) VALUES (1, '2026-05-31', 'C0000003', 200, 2, 'R-2'),"
         " (1, '2026-06-02', 'C0000002', 200, 2, 'R-2')");
    Funds::NoteQuery q;
    q.from = "2026-11-01";
    q.to = "2026-11-30";
    // A fixed day keeps the states independent of when the test runs: R-3, due on the 9th, has
    // matured, while R-4, due on the 10th itself, has not.
    q.today = "2026-11-10";
    // Writes status and side into the shared q and leaves them there, so code that uses q directly
    // afterwards has to set both again.
    auto states = [&](int status, int side) {
        q.status = status;
        q.side = side;
        QStringList out;
        for (const auto& n : Funds::Notes(q))
            out << n.code + ':' + n.state;
        return out.join(' ');
    };
    // Side 1 is notes received and side 0 notes issued. Status 0 lists all, 1 those held and not
    // matured, 2 those passed on, 3 the notes of 1 and 2 together, and 4 those matured while held.
    // X-1 belongs to site 2 and shows up in none of the lists.
    EXPECT_EQ(states(0, 1), "R-1:보관 R-2:지불 R-3:보관(만기) R-4:보관");
    EXPECT_EQ(states(1, 1), "R-1:보관 R-4:보관");
    EXPECT_EQ(states(2, 1), "R-2:지불");
    EXPECT_EQ(states(3, 1), "R-1:보관 R-2:지불 R-4:보관");
    EXPECT_EQ(states(4, 1), "R-3:만기");
    EXPECT_EQ(states(0, 0), "I-1:만기");
    q.status = 0;
    q.side = 1;
    for (const auto& n : Funds::Notes(q))
        if (n.code == "R-2")
            EXPECT_EQ(n.customer, Text("SELECT compalias FROM customer WHERE code = 'C0000001'") + "," +
                                      Text("SELECT compalias FROM customer WHERE code = 'C0000003'") + "(05.31)")
                << "the first payment by date";
    // A number search lists both sides, each by its own side.
    q.number = "I-";
    // Status 1 and side 1 would both leave out I-1, an issued note that has matured; once a number
    // is given, neither narrows the list.
    q.status = 1;
    EXPECT_EQ(states(1, 1), "I-1:만기");
}
