// The figures of a grid's total rows (a subtotal or grand total, tagged or
// bold) show whole however far down the list they lie, as the total-row
// services of the toolkit make them: each numeric column widens to them
// once the fill is over, while the data rows' figures and the text columns
// leave the widths as they were.
#include "support/CutCells.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <gtest/gtest.h>

TEST(fpSpread, TotalRowFiguresShowWholeWhereverTheRowLies)
{
    enum { Name = 1, Amount, Other };
    fpSpread sp;
    sp.SetMaxCols(Other);
    sp.SetText(Name, 0, QStringLiteral("거래처명"));
    sp.SetText(Amount, 0, QStringLiteral("잔액"));
    sp.SetText(Other, 0, QStringLiteral("수량"));
    sp.SetColWidth(Name, 8);
    for (int c : {int(Amount), int(Other)}) {
        sp.SetColWidth(c, 11);
        modSpread60::SetNumberCell(&sp, c, 0, true, -1, true);
    }
    sp.resize(500, 200);
    sp.show();
    QApplication::processEvents();
    const int nameWas = sp.columnWidth(Name - 1), otherWas = sp.columnWidth(Other - 1);
    sp.SetReDraw(false);
    sp.SetMaxRows(300);
    for (int r = 1; r <= 300; ++r) {
        sp.SetText(Name, r, QStringLiteral("거래처 이름이 긴 회사"));
        sp.SetText(Amount, r, 7008028.0);
        sp.SetText(Other, r, 3.0);
    }
    sp.SetReDraw(true);
    QApplication::processEvents();
    const int amountWas = sp.columnWidth(Amount - 1);
    // A subtotal row midway (tagged) and the grand total at the end (tagged
    // and bold), both far out of view.
    sp.SetText(Name, 150, QStringLiteral("[소 계]"));
    sp.SetCellTag(0, 150, modSpread60::TagSubTotal);
    sp.SetText(Amount, 150, 1051204200.0);
    modSpread60::AddGrandTotalRow(&sp, Name, true, QStringLiteral("[합 계]"));
    sp.SetText(Amount, sp.MaxRows(), 2102408400.0);
    sp.SetText(Other, sp.MaxRows(), 900.0);
    QApplication::processEvents();
    ASSERT_GT(sp.rowViewportPosition(sp.MaxRows() - 1), sp.viewport()->height()) << "the total lies below the view";
    for (int r : {150, sp.MaxRows()})
        EXPECT_FALSE(CellTextCut(&sp, Amount, r)) << "row " << r << " \"" << sp.GetText(Amount, r).toStdString() << "\"";
    EXPECT_GT(sp.columnWidth(Amount - 1), amountWas);
    EXPECT_EQ(sp.columnWidth(Other - 1), otherWas) << "its total fits as it is";
    EXPECT_EQ(sp.columnWidth(Name - 1), nameWas) << "a name is no figure";
}
