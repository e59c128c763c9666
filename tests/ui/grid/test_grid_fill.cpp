// A grid filled from a query by a column list.
#include "core/db/SvcDbFixture.h"
#include "ui/grid/GridFill.h"
#include "ui/grid/fpSpread.h"

// Runs GridFill against a live table: Design lays out the grid from a column list, then Fill runs
// a query and puts its rows under those headings. Both calls take the same list, whose order gives
// the grid's column numbers. The one grid is filled again later, so those checks start from rows
// already there.
class GridFillTest : public SvcDbTest {};

TEST_F(GridFillTest, ColumnsTakeTheirFieldsAndSummedColumnsGetATotalRow)
{
    REQUIRE_TEST_DB(db);
    Exec(QStringLiteral("CREATE TABLE gf (code INT, name VARCHAR(20), qty DECIMAL(10,2), hide INT)"));
    Exec(QStringLiteral("INSERT INTO gf VALUES (1, '볼트', 2.5, 7), (2, '너트', 10, 8), (3, '와셔', 1, 9)"));
    const std::vector<GridColumn> cols = {
        {"name", "품명", 20},
        {"qty", "수량", 8, GridColumn::Number, 2, false, false, true},
        {"code", "코드", 6, GridColumn::Integer},
        {"hide", "", 0, GridColumn::Integer, 0, true, true},
    };
    fpSpread sp;
    GridFill::Design(sp, cols);
    EXPECT_EQ(sp.MaxCols(), 4);
    EXPECT_EQ(sp.GetText(1, 0), QStringLiteral("품명"));
    EXPECT_DOUBLE_EQ(sp.ColWidth(1), 20);
    EXPECT_EQ(sp.CellTypeAt(2, 1), int(fpSpread::CT_Number));
    EXPECT_TRUE(sp.IsColHidden(4));
    EXPECT_FALSE(sp.IsColHidden(3));

    // Binding 2 drops code 1 and leaves 너트 and 와셔. The SELECT order differs from the list's, so
    // code, first in the query, must still land in grid column 3.
    SqlResult r = GridFill::Fill(sp, cols, QStringLiteral("SELECT code, name, qty, hide FROM gf WHERE code >= ? ORDER BY code"),
                                 {2});
    ASSERT_TRUE(r.Ok());
    ASSERT_EQ(sp.MaxRows(), 3);  // two rows and the total
    EXPECT_EQ(sp.GetText(1, 1), QStringLiteral("너트"));
    EXPECT_EQ(sp.GetText(3, 2), QStringLiteral("3"));
    EXPECT_EQ(sp.GetText(4, 2), QStringLiteral("9"));
    EXPECT_EQ(sp.GetCellTag(0, 3), QStringLiteral("gndtot"));
    EXPECT_EQ(sp.GetText(1, 3), QStringLiteral("합계"));
    // Only qty is marked for summing: 10 + 1 = 11.
    EXPECT_DOUBLE_EQ(sp.GetText(2, 3).toDouble(), 11);

    // A failed query leaves the grid empty and says why.
    r = GridFill::Fill(sp, cols, QStringLiteral("SELECT code, name FROM nosuch"));
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.ErrorNumber(), 1146);
    // The total row of the earlier fill must go too.
    EXPECT_EQ(sp.MaxRows(), 0);
    // A column whose field the query lacks is a programming error.
    EXPECT_THROW(GridFill::Fill(sp, cols, QStringLiteral("SELECT code, name FROM gf")), VbError);
}
