/*
 * Turns a computed book into a printable grid: DesignBook sets the six columns, FillBook writes
 * the lines and adds total and day subtotals, and BookFrame sets the page. The column numbers of
 * BookCol follow the order of the design, so a column moved in one must move in the other.
 */
#include "funds/FundsGrid.h"
#include "salesrpt/ReportFrame.h"
#include "salesrpt/ReportEngine.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace FundsGrid {
void AddTotal(fpSpread* sp, int labelCol, std::initializer_list<int> sumCols)
{
    modSpread60::AddGrandTotalRow(sp, labelCol, true, QStringLiteral("[합 계]"), modSpread60::TotalGridColor);
    for (int c : sumCols)
        modSpread60::SetColSumFormula(sp, c, true);
}

void DesignBook(fpSpread* sp)
{
    using SaleRpt::Cell;
    SaleRpt::Design(sp,
                    {{QStringLiteral("일자"), 10, Cell::Text, false, 1},
                     {QStringLiteral("계정과목"), 17.12, Cell::Text, false, 2},
                     {QStringLiteral("내역"), 28.75, Cell::Text, false, 2},
                     {QStringLiteral("입금"), 11, Cell::Amount},
                     {QStringLiteral("출금"), 11, Cell::Amount},
                     {QStringLiteral("잔액"), 12, Cell::Amount}},
                    false);
}

int FillBook(fpSpread* sp, const Funds::Book& b, bool carry, bool dayInSub)
{
    // Emptying the sheet first drops the rows, total and subtotals of an earlier fill.
    sp->SetMaxRows(0);
    sp->SetMaxRows(int(b.lines.size()) + (carry ? 1 : 0));
    int r = 0;
    double baln = b.prev;
    if (carry) {
        r = 1;
        sp->SetText(cDate, 1, QStringLiteral("[전기이월]"));
        sp->SetText(cBaln, 1, baln);
        sp->SetCol(-1);
        sp->SetRow(1);
        sp->SetForeColor(fpSpread::RGB(0, 80, 250));
    }
    for (const Funds::BookLine& l : b.lines) {
        ++r;
        sp->SetText(cDate, r, l.date);
        sp->SetText(cAcnt, r, l.account);
        sp->SetText(cDetail, r, l.detail);
        sp->SetText(cIn, r, l.in);
        sp->SetText(cOut, r, l.out);
        if (carry) {
            // With prev 100, a line of 50 in and 30 out shows 120, and the next line starts from
            // there.
            baln += l.in - l.out;
            sp->SetText(cBaln, r, baln);
        }
    }
    // The total comes before the subtotals, and its balance is written while it is the sheet's
    // last row.
    AddTotal(sp, cAcnt, {cIn, cOut});
    if (carry)
        sp->SetText(cBaln, sp->MaxRows(), baln);
    modSpread60::InsertSubTotal(sp, cDate, {cIn, cOut}, 1, cAcnt, carry ? cBaln : 0, 1, true, 0, false, 0, dayInSub);
    sp->SetActiveCell(cAcnt, 1);
    // Counts book lines only, without the carried, subtotal and total rows.
    return int(b.lines.size());
}

void BookFrame(FrameSetup& s)
{
    s.orientation = 1;
    s.margins[0] = 0.2;
    s.margins[1] = 0.2;
    s.periodCaption = QStringLiteral("기간");
    s.width = 11340;
    s.noticeEmpty = false;
}
}
