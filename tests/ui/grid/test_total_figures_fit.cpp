// The figures of a grid's total rows (a subtotal or grand total, tagged or
// bold) show whole however far down the list they lie, as the total-row
// services of the toolkit make them: each numeric column widens to them
// once the fill is over, while the data rows' figures and the text columns
// leave the widths as they were.
#include "ListWithTotal.h"
#include "support/CutCells.h"
#include "ui/grid/FrozenColumns.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QHeaderView>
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

// Five-digit row numbers show whole: the row header widens to the number
// of the last row, in the grid and in the total row under it, while a short
// list keeps the width its window designed.
TEST(fpSpread, RowNumbersOfALongListShowWhole)
{
    ListWithTotal grids;
    QWidget& w = grids.w;
    fpSpread *main = grids.main, *total = grids.total;
    main->SetMaxCols(2);
    main->SetMaxRows(9);
    total->SetMaxRows(1);
    modSpread60::TotalSpreadDesign(total, main, 1);
    w.resize(500, 300);
    w.show();
    QApplication::processEvents();
    QHeaderView* head = main->verticalHeader();
    const int designed = head->width();
    EXPECT_GE(designed, head->sizeHint().width()) << "one digit fits as designed";

    for (int rows : {9999, 93668}) {
        main->SetMaxRows(rows);
        QApplication::processEvents();
        // the header's own measure of the numbers it holds, the last ones among them
        EXPECT_GE(head->width(), head->sizeHint().width()) << rows << " rows";
        EXPECT_EQ(total->verticalHeader()->width(), head->width()) << rows << " rows";
    }
    EXPECT_GT(head->width(), designed);
    main->SetMaxRows(9);
    QApplication::processEvents();
    EXPECT_EQ(head->width(), designed) << "a short list again";

    // Filled again, as a window does, once the header's font grew: the
    // numbers are measured in the new font, not taken from the fills before.
    QFont big = head->font();
    big.setPointSizeF(big.pointSizeF() * 2);
    head->setFont(big);
    main->SetReDraw(false);
    main->SetMaxRows(0);
    main->SetMaxRows(93668);
    main->SetReDraw(true);
    QApplication::processEvents();
    EXPECT_GE(head->width(), head->sizeHint().width()) << "93668 rows in the larger font";
}

// The figures of a total row kept in a grid of its own under the list
// (경비 입출 관리's [합 계]) show whole: the list's column widens to them
// and the total row follows it.
TEST(fpSpread, FiguresOfTheTotalGridUnderAListShowWhole)
{
    enum { Label = 1, In, Out };
    ListWithTotal grids;
    QWidget& w = grids.w;
    fpSpread *main = grids.main, *total = grids.total;
    main->SetMaxCols(Out);
    main->SetColWidth(Label, 10.5);
    for (int c : {int(In), int(Out)}) {
        main->SetColWidth(c, 11);
        modSpread60::SetNumberCell(main, c, 0, true, -1, true);
    }
    main->SetMaxRows(3);
    for (int r = 1; r <= 3; ++r)
        main->SetText(In, r, 1500000.0);
    total->SetMaxRows(1);
    modSpread60::TotalSpreadDesign(total, main, Label);
    for (int c : {int(In), int(Out)})
        modSpread60::SetNumberCell(total, c, 0, true, -1, true);
    w.resize(600, 300);
    w.show();
    QApplication::processEvents();
    const int outWas = main->columnWidth(Out - 1), labelWas = main->columnWidth(Label - 1);
    total->SetText(In, 1, 1400148250.0);
    total->SetText(Out, 1, 4500.0);
    QApplication::processEvents();
    EXPECT_FALSE(CellTextCut(total, In, 1)) << total->GetText(In, 1).toStdString();
    EXPECT_EQ(total->columnWidth(In - 1), main->columnWidth(In - 1)) << "the total stays under its column";
    EXPECT_EQ(main->columnWidth(Out - 1), outWas) << "its total fits as it is";
    EXPECT_EQ(main->columnWidth(Label - 1), labelWas) << "the label is no figure";
}

// Beside frozen columns (a list wider than a 1,024 × 768 screen): the
// frozen part starts where the main view's cells start however wide the row
// numbers make the header, shows the same rows at the same heights, and
// keeps the list's widths when a total's figure widens a column; the total
// row keeps the list's row-header width, rows added or taken away.
TEST(fpSpread, RowNumbersAndTotalsBesideFrozenColumns)
{
    enum { Code = 1, Name, In, Out, Note, Last = 12 };
    ListWithTotal grids;
    QWidget& w = grids.w;
    fpSpread *main = grids.main, *total = grids.total;
    main->SetMaxCols(Last);
    for (int c = 1; c <= Last; ++c)
        main->SetColWidth(c, 12);
    for (int c : {int(In), int(Out)})
        modSpread60::SetNumberCell(main, c, 0, true, -1, true);
    main->SetMaxRows(9);
    total->SetMaxRows(1);
    modSpread60::TotalSpreadDesign(total, main, Name);
    for (int c : {int(In), int(Out)})
        modSpread60::SetNumberCell(total, c, 0, true, -1, true);
    FrozenColumns::Freeze(main, Name);
    w.resize(1024, 700);
    w.show();
    QApplication::processEvents();
    const QTableView* frozen = FrozenColumns::View(main);
    ASSERT_TRUE(frozen);
    QHeaderView* head = main->verticalHeader();
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(frozen->isVisible());
        EXPECT_GE(head->width(), head->sizeHint().width()) << "the numbers show whole";
        EXPECT_EQ(frozen->geometry().left(), main->viewport()->geometry().left()) << "the frozen part over the cells";
        EXPECT_EQ(frozen->viewport()->height(), main->viewport()->height());
        EXPECT_EQ(total->verticalHeader()->width(), head->width());
        for (int c = 0; c < Name; ++c)
            EXPECT_EQ(frozen->columnWidth(c), main->columnWidth(c)) << "column " << c + 1;
        // the same row lies at the same height in both views
        int r = main->rowAt(main->viewport()->height() / 2);
        if (r < 0)
            r = main->MaxRows() - 1;
        EXPECT_EQ(frozen->rowViewportPosition(r), main->rowViewportPosition(r));
    };
    check("9 rows");
    const int designed = head->width();
    struct Step { int rows; const char* when; };
    for (const Step s : {Step{10, "10 rows"}, Step{99999, "99,999 rows"}, Step{100000, "100,000 rows"}}) {
        main->SetMaxRows(s.rows);
        QApplication::processEvents();
        check(s.when);
    }
    main->ShowCell(Code, 99990, 0);
    QApplication::processEvents();
    check("scrolled to the end");
    const int wide = head->width();
    EXPECT_GT(wide, designed);

    // a figure of the total widens its column in the list, and the frozen
    // part keeps its place beside it
    const int inWas = main->columnWidth(In - 1);
    total->SetText(In, 1, 1400148250123.0);
    QApplication::processEvents();
    EXPECT_GT(main->columnWidth(In - 1), inWas);
    EXPECT_EQ(total->columnWidth(In - 1), main->columnWidth(In - 1));
    EXPECT_FALSE(CellTextCut(total, In, 1)) << total->GetText(In, 1).toStdString();
    check("a wide total");

    main->DeleteRows(5, 3);
    main->SetMaxRows(99999);
    QApplication::processEvents();
    check("rows taken away");
    EXPECT_LE(head->width(), wide);
    main->SetMaxRows(9);
    QApplication::processEvents();
    check("9 rows again");
    EXPECT_EQ(head->width(), designed);
}

// A total row's summary spans from the frozen columns past them: where they
// lie it shows as the grid unfrozen shows it, one cell with its text
// running on (not "이월: 0 매…" cut at the first frozen cell, nor crossed by
// the frozen cells' lines).
TEST(fpSpread, ASpanFromTheFrozenColumnsPastThemShowsItsTextWhole)
{
    enum { Name = 1, Date, Kind, Staff, Last = 10 };
    fpSpread sp;
    sp.SetMaxCols(Last);
    sp.SetMaxRows(3);
    for (int c = 1; c <= Last; ++c)
        sp.SetColWidth(c, 8);
    sp.SetText(Name, 1, QStringLiteral("가나다라"));
    sp.SetText(Date, 1, QStringLiteral("2026-12-31"));
    sp.SetText(Name, 3, QStringLiteral("[합 계]"));
    sp.SetText(Date, 3, QStringLiteral("이월: 0   매입: -987,654,321   출금: 0   매출: 987,654,321   입금: 0"));
    sp.AddCellSpan(Date, 3, Last - Date + 1, 1);
    sp.resize(700, 200);
    sp.show();
    QApplication::processEvents();
    const QImage plain = sp.grab().toImage();
    FrozenColumns::Freeze(&sp, Staff);
    QApplication::processEvents();
    const QTableView* frozen = FrozenColumns::View(&sp);
    ASSERT_TRUE(frozen && frozen->isVisible());
    const QImage shown = sp.grab().toImage();
    // The summary's part under the frozen columns, inside their edge.
    const QRect cell = sp.visualRect(sp.model()->index(2, Date - 1));
    const QPoint origin = sp.viewport()->mapTo(&sp, QPoint(0, 0));
    const int edge = frozen->mapTo(&sp, QPoint(frozen->width(), 0)).x();
    const QRect part(origin.x() + cell.left() + 1, origin.y() + cell.top() + 1, edge - 3 - (origin.x() + cell.left() + 1),
                     cell.height() - 2);
    ASSERT_GT(part.width(), 2 * sp.columnWidth(Date - 1)) << "the frozen columns cover more of it than its first cell";
    int differ = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            differ += plain.pixel(x, y) != shown.pixel(x, y);
    EXPECT_EQ(differ, 0) << "of " << part.width() * part.height() << " pixels of the summary under the frozen columns";
}

#include "ui/grid/FigureFit.h"

// A small grid of totals (a label column, six figures of hundreds of
// millions either way) laid out inside its view, however wide the view:
// no column past it, every figure whole; where the view is short of room
// the labels keep what they need and the long figures take a smaller font,
// never below the least; with room to spare every figure has the grid's font.
TEST(FigureFit, TotalsFitTheViewWhateverItsWidth)
{
    fpSpread sp;
    sp.SetMaxCols(7);
    sp.SetMaxRows(3);
    static const char* heads[] = {"구분", "공급가", "부가세", "할인", "합계", "수금", "미수금"};
    for (int c = 1; c <= 7; ++c) {
        sp.SetText(c, 0, QString::fromUtf8(heads[c - 1]));
        sp.SetColWidth(c, c == 1 ? 3 : 8);
        if (c > 1)
            modSpread60::SetNumberCell(&sp, c, 0);
    }
    sp.SetRowHeadersShow(false);
    static const char* labels[] = {"일", "월", "년"};
    for (int r = 1; r <= 3; ++r) {
        sp.SetText(1, r, QString::fromUtf8(labels[r - 1]));
        for (int c = 2; c <= 7; ++c)
            sp.SetText(c, r, c == 4 ? 0.0 : (r == 2 ? -987654321.0 : 897867565.0 + c));
    }
    FigureFit::Follow(&sp, 1);
    const double base = sp.font().pointSizeF();
    for (const int width : {900, 420}) {
        SCOPED_TRACE(width);
        // the grid given another width by its window: it follows
        sp.resize(width, 100);
        sp.show();
        QApplication::processEvents();
        EXPECT_EQ(sp.horizontalHeader()->length(), sp.viewport()->width()) << "the columns fill the view, none past it";
        bool smaller = false;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 7; ++c) {
                EXPECT_FALSE(CellTextCut(&sp, c, r)) << c << "," << r << " \"" << sp.GetText(c, r).toStdString() << "\"";
                EXPECT_GE(sp.CellFontSize(c, r), base * FigureFit::kLeastScale - 1e-9);
                smaller = smaller || sp.CellFontSize(c, r) < base;
            }
        EXPECT_EQ(smaller, width < 500) << "a smaller font only where the view is short of room";
        EXPECT_LE(sp.columnWidth(0), sp.columnWidth(4)) << "the labels take no more than a short figure";
    }
}
