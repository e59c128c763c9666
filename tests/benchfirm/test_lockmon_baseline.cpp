// The hand-computed month bases of bench_lockmon: on a firm with every kind
// of stock and money movement they are the closing's pinned rows, and the
// comparison catches a changed figure, lots made in another order and a
// month with no rows.
#include "core/db/modLockMon.h"
#include "firm/LockMonBaseline.h"
#include "tools/LockMonFirm.h"

TEST_F(LockMonFirmTest, HandComputedBasesAreTheClosingsAndTheComparisonCatchesADifference)
{
    REQUIRE_TEST_DB(db);
    FillFirm();
    ASSERT_EQ(modLockMon::LockMonths(QStringLiteral("2024-03"), QStringLiteral("2024-01"), QStringLiteral("2026-12")),
              modLockMon::LockResult::Done);
    ASSERT_EQ(BaseRows(), PinnedBases());
    double ms = 0;
    ASSERT_TRUE(LockMonBaseline::Months(db.Raw(), QStringLiteral("202401"), 3, &ms));
    for (const char* m : {"202402", "202403", "202404"}) {
        const LockMonBaseline::Compared k = LockMonBaseline::Compare(db.Raw(), QString::fromLatin1(m));
        EXPECT_TRUE(k.ok && k.same) << m;
        EXPECT_GT(k.rows, 6) << m;
        EXPECT_DOUBLE_EQ(k.ours, k.theirs) << m;
    }
    struct Fault {
        const char* what;
        const char* month;
        const char* sql;
    };
    const Fault faults[] = {
        {"a balance", "202402", "UPDATE cust_base SET baln_sale = baln_sale + 1 WHERE yyyymm = '202402' AND ccode = 'C1'"},
        {"a lot's quantity", "202403", "UPDATE invn_base SET qnt = qnt - 1 WHERE yyyymm = '202403' AND pcode = 'E'"},
        // A lot made first: the same rows in another order.
        {"the lots' order", "202404", "UPDATE invn_base SET code = -code WHERE yyyymm = '202404' AND pcode = 'B' AND ocode = 2"},
        {"a missing customer", "202404", "DELETE FROM cust_base WHERE yyyymm = '202404' AND ccode = 'C3'"},
    };
    for (const Fault& f : faults) {
        Exec(QString::fromLatin1(f.sql));
        const LockMonBaseline::Compared k = LockMonBaseline::Compare(db.Raw(), QString::fromLatin1(f.month));
        EXPECT_TRUE(k.ok) << f.what;
        EXPECT_FALSE(k.same) << f.what;
    }
    // No rows on either side compares nothing.
    Exec("DELETE FROM invn_base WHERE yyyymm = '202402'");
    Exec("DELETE FROM bench_lm_invn WHERE yyyymm = '202402'");
    EXPECT_FALSE(LockMonBaseline::Compare(db.Raw(), QStringLiteral("202402")).same);
    LockMonBaseline::Drop(db.Raw());
}
