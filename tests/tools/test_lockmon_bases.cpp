// The month bases that closing builds, row by row and column by column, on
// a firm with every kind of stock and money movement.
#include "LockMonFirm.h"
#include "core/db/modLockMon.h"

TEST_F(LockMonFirmTest, ClosingBuildsThePinnedBases)
{
    REQUIRE_TEST_DB(db);
    FillFirm();
    ASSERT_EQ(modLockMon::LockMonths(QStringLiteral("2024-03"), QStringLiteral("2024-01"), QStringLiteral("2026-12")),
              modLockMon::LockResult::Done);
    EXPECT_EQ(BaseRows().join(QLatin1Char('\n')).toStdString(), PinnedBases().join(QLatin1Char('\n')).toStdString());
    QStringList boxes;
    for (const auto& b : TestEnv::Boxes())
        boxes << b.prompt;
    // C and F for February, A and C for March, A for April: more went out
    // than their lots held.
    EXPECT_EQ(boxes, QStringList(5, QStringLiteral("FIXME! 선매출 발견")));
}
