// The rows of a master query: read by column name in any case or by
// position, a missing column empty, and a row added to a copy (the picker's
// free line) leaves the rows it was copied from as they are.
#include "MastersFixture.h"
#include "ui/controls/MasterData.h"

class MasterRowsTest : public MastersDbTest {};

TEST_F(MasterRowsTest, ReadByNameOrPositionAndARowAddedToACopy)
{
    REQUIRE_FIRM();
    Exec(QStringLiteral("CREATE TABLE t_rows (code INT PRIMARY KEY, name VARCHAR(20), note VARCHAR(20))"));
    Exec(QStringLiteral("INSERT INTO t_rows VALUES (1, '가나', NULL), (2, 'b', 'x'), (3, 'c', '')"));
    const MasterRows rows = MasterData::Query(QStringLiteral("SELECT code, name AS Name, note FROM t_rows WHERE code >= ? ORDER BY code"), {1});
    ASSERT_FALSE(rows.Failed());
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.First(), QStringLiteral("1"));
    EXPECT_EQ(rows.Value(0, QStringLiteral("NAME")), QStringLiteral("가나"));
    EXPECT_EQ(rows.At(1, rows.Column(QStringLiteral("name"))), QStringLiteral("b"));
    EXPECT_EQ(rows.Value(0, QStringLiteral("note")), QString());
    EXPECT_EQ(rows.Value(0, QStringLiteral("missing")), QString());
    EXPECT_EQ(rows.Column(QStringLiteral("missing")), -1);
    EXPECT_EQ(rows.At(1, -1), QString());
    EXPECT_EQ(rows.At(3, 0), QString());
    EXPECT_EQ(rows.Row(2).value(QStringLiteral("name")), QStringLiteral("c"));

    MasterRows more = rows;
    more.InsertRow(0, {QStringLiteral("0"), QStringLiteral("자유"), QString()});
    more.AddRow({QStringLiteral("9"), QStringLiteral("끝"), QString()});
    ASSERT_EQ(more.Count(), 5);
    EXPECT_EQ(more.Value(0, QStringLiteral("name")), QStringLiteral("자유"));
    EXPECT_EQ(more.Value(1, QStringLiteral("name")), QStringLiteral("가나"));
    EXPECT_EQ(more.Value(3, QStringLiteral("note")), QString());
    EXPECT_EQ(more.Value(4, QStringLiteral("code")), QStringLiteral("9"));
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Value(0, QStringLiteral("name")), QStringLiteral("가나"));

    const MasterRows none = MasterData::Query(QStringLiteral("SELECT code FROM t_rows WHERE code > ?"), {9});
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.First(), QString());
}
