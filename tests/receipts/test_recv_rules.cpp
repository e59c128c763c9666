// Card settlement dates, card fees, the fee-rate split and the offset
// proposal: the arithmetic of the receipt voucher and the offset window.
#include "receipts/RecvStore.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

// The lag counts calendar days and only the landing day is moved: Friday the 18th plus 3 is Monday
// the 21st, with the weekend counted as two of the days.
TEST(ReceiptRules, CardSettlementDateMovesAWeekendToMonday)
{
    struct Case {
        const char* today;
        int setday;
        const char* settles;
    } cases[] = {
        {"2026-12-16", 3, "2026-12-21"},  // Wednesday + 3 = Saturday -> Monday
        {"2026-12-17", 3, "2026-12-21"},  // Thursday + 3 = Sunday -> Monday
        {"2026-12-18", 3, "2026-12-21"},  // Friday + 3 = Monday
        {"2026-12-14", 1, "2026-12-15"},  // a weekday stays
        {"2026-12-14", 0, "2026-12-14"},
        {"2026-12-31", 2, "2027-01-04"},  // Saturday in the next year -> Monday
    };
    for (const Case& c : cases) {
        const QDate today = QDate::fromString(QString::fromLatin1(c.today), Qt::ISODate);
        EXPECT_EQ(RecvStore::CardSettleDate(today, c.setday).toString(Qt::ISODate), QString::fromLatin1(c.settles))
            << c.today << " + " << c.setday;
    }
}

// The cut goes toward zero for both signs: 12,345 at 2.5% is 308.625 and gives 308, and the
// negative gives -308 where a floor would give -309. The 0.1% row checks that a whole result of 10
// is not cut to 9.
TEST(ReceiptRules, CardFeeIsCutNotRounded)
{
    struct Case {
        double amount, pct, fee;
    } cases[] = {{12345, 2.5, 308}, {100000, 3.3, 3300}, {999, 1.5, 14}, {0, 3, 0}, {-12345, 2.5, -308},
                 {10000, 0.1, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(RecvStore::CardFee(c.amount, c.pct), c.fee) << c.amount << " x " << c.pct << "%";
}

// The rate applies to the total less the courier fee, but the amount keeps that fee: (100,000 -
// 2,500) x 3% = 2,925 discount, and 100,000 - 2,925 = 97,075.
TEST(ReceiptRules, FeeSplitLeavesTheCourierFeeOut)
{
    struct Case {
        double total, courier, rate, amount, discount;
    } cases[] = {{100000, 2500, 3, 97075, 2925}, {100000, 0, 10, 90000, 10000}, {50000, 0, 0, 50000, 0}};
    for (const Case& c : cases) {
        // No case expects -1, so an output FeeSplit fails to set is caught.
        double amount = -1, discount = -1;
        RecvStore::FeeSplit(c.total, c.courier, c.rate, amount, discount);
        EXPECT_DOUBLE_EQ(amount, c.amount);
        EXPECT_DOUBLE_EQ(discount, c.discount);
    }
}

// Each row is the signed minimum of the two, so a negative balance wins over a positive one:
// 60,000 against -60,000 proposes -60,000.
TEST(ReceiptRules, OffsetProposalIsTheSmallerBalanceWithItsSign)
{
    struct Case {
        double payable, receivable, proposal;
    } cases[] = {{300000, 1200000, 300000}, {500000, 500000, 500000}, {-20000, 80000, -20000},
                 {90000, 40000, 40000},     {0, 70000, 0},            {60000, -60000, -60000}};
    for (const Case& c : cases)
        EXPECT_EQ(RecvStore::OffsetProposal(c.payable, c.receivable), c.proposal) << c.payable << " / " << c.receivable;
}

TEST(ReceiptRules, KindNames)
{
    // Kinds 1 to 8 have names; 0 and 9 check that a number just outside the range gives an empty
    // name.
    const char* names[] = {"", "현금", "어음", "당좌", "가계", "카드", "통장", "상계", "수기카드", ""};
    for (int k = 0; k <= 9; ++k)
        EXPECT_EQ(RecvStore::KindName(k), QString::fromUtf8(names[k]));
}
