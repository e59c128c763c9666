/*
 * Supplies the line, page-footer and closing routines for three other half-A4 layouts: one with a
 * separate total column, one led by the product code, and one showing list price and discount
 * rate. The detail routines print the context's current line at slot pageLines, which the caller
 * must have advanced. Closing rows get their slots from StmtA4Half::TakeSlot, so they share its
 * page breaks, and the footers go through its PrintFooterRow, which repeats them on each copy.
 */
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMath.h"
#include "core/util/modString.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementList.h"
#include "documents/StatementPrint.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"
#include "ui/grid/modBasic.h"

namespace {
using namespace modVBPrint;
using namespace StmtCol;
using StmtA4Half::Copies;
using StmtA4Half::CurrencyItem;
using StmtA4Half::Money;

constexpr double kCopyOffset = 35.1;
constexpr double kFooterOffset16 = 34.9;

// Pads on the left despite its name, so figures end at the right of their width.
QString rpad(const QString& t, int width) { return PadLeft(t, width); }

// The seven columns of the frames of modes 15 and 16, as grid columns.
double col(double x) { return StatementHalfColumn(x); }
// Eight bounds for seven cells: cell i lies between entries i and i + 1. StatementA4Half.cpp holds
// the same bounds for its narrow closing rows, so the two tables must agree.
const double kSeven[] = {col(0), col(2.75), col(3.1875), col(3.625), col(4.375), col(5.3125), col(6.125), col(7.25)};
QString price(double v) { return modBasic::FormatDecNum(v, modMain::PriceDecimals, true, false); }
QString qty(double v) { return modBasic::FormatDecNum(v, modMain::QtyDecimals, true, false); }

// Looks up the previous sale price text by the row's date, customer and product. It runs once per
// line, before the copy loop.
QString priceChange(StatementJob& j, int row)
{
    QString t;
    j.GetPrevSalePrice(j.Cell(Date, row), j.Cell(CCode, row), j.Cell(PCode, row), t);
    return t;
}

// A row that closes the statement, on every copy at its slot; a figure
// within the bytes its column reserves.
void printSlot(const StatementJob& j, int n, double at, const QString& text, int bytes = 0)
{
    for (int k = 0; k < Copies(j); ++k) {
        // Zero bytes means free text from the column on; a positive count limits the figure to
        // that field. Slot 2 is row 16 on the first copy and 51.1 on the second.
        if (bytes > 0)
            PrintTextInBytes(14 + n + k * kCopyOffset, at, bytes, text);
        else
            PrintText(14 + n + k * kCopyOffset, at, text);
    }
}

void quantityTotal(StatementJob& j, int row, double at)
{
    // One slot serves both label and figure, so a page break cannot separate them.
    const int n = StmtA4Half::TakeSlot(j, row);
    printSlot(j, n, 9, QStringLiteral("[수량합계]"));
    printSlot(j, n, at, qty(j.ctx.sumQty), 10);
}

// A footer figure within the width its column reserves (the forms on paper).
StmtA4Half::FooterItem reserved(double at, const QString& text, int bytes)
{
    // Leaves 0.32 of a column on either side of the field. The range is what makes PrintFooterRow
    // box the figure: a field at column 15 begins at 14.68.
    return {at, text, at - 0.32, at + ByteColumns(bytes) + 0.32};
}

void endMark(StatementJob& j, double col)
{
    StmtContext& c = j.ctx;
    // Needs a free line and never breaks the page, so a full page ends without the mark.
    if (c.pageLines < c.linesPerPage) {
        const int n = ++c.pageLines;
        printSlot(j, n, col, QStringLiteral("==== 이 하 여 백 ===="));
    }
}
}

namespace StmtA4HalfVar {
void PrnPGDetailsTotal(StatementJob& j, int row)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const QString text = c.lineNo + c.lineDate + c.lineCode +
                         (c.specSplit == 1 ? c.lineName : modBasic::MakeNameNorm(c.lineName, c.lineSpec));
    // The lookup is skipped unless its column will really be printed.
    const QString change = c.amountPrn == 1 && c.priceChangePrn == 1 ? priceChange(j, row) : QString();
    // When the price change replaces the tax column, the total leaves the tax out too. An amount
    // of 10,000 with 1,000 tax gives 11,000 normally and 10,000 in that case.
    const double total = c.lineAmount + (c.priceChangePrn == 1 ? 0 : c.lineTax);
    for (int k = 0; k < Copies(j); ++k) {
        const double r = 14 + c.pageLines + k * kCopyOffset;
        auto cell = [&](double at, const QString& t, int in) { PrintTextInBox(r, at, t, kSeven[in], kSeven[in + 1]); };
        // The name up to the size's separator (규격) when that is split off.
        const double sep = 47 - c.specWidth + 0.5;
        if (c.specSplit == 1) {
            PrintTextInBox(r, 9, text, kSeven[0], sep);
            PrintTextInBox(r, 48 - c.specWidth, c.lineSpec, sep, kSeven[1]);
        } else {
            cell(9, text, 0);
        }
        cell(49, c.lineUnit, 1);
        cell(54, rpad(c.lineQtyText, 7), 2);
        if (c.pricePrn == 1)
            cell(62, rpad(price(c.linePrice), 10), 3);
        if (c.amountPrn == 1) {
            cell(73, rpad(Money(c.lineAmount), 13), 4);
            cell(87, c.priceChangePrn == 1 ? change : rpad(Money(c.lineTax), 11), 5);
            cell(99.5, rpad(Money(total, true), 15), 6);
        }
    }
}

void PrnPGDetailsBarcode(StatementJob& j, int row)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    QString remark = c.lineBigo;
    // The line's own remark comes first. The price change only fills an empty one, and only when
    // amounts are printed, since the remark column depends on them.
    if (remark.isEmpty() && c.amountPrn == 1 && c.priceChangePrn == 1)
        remark = priceChange(j, row);
    for (int k = 0; k < Copies(j); ++k) {
        // These lines sit 0.2 row higher than the closing rows, which printSlot counts from 14.
        const double r = 13.8 + c.pageLines + k * kCopyOffset;
        PrintText(r, 9, c.lineCode);
        PrintText(r, 28, modCompileEnv::LeftByte(c.lineName, 27));
        PrintText(r, 58, modCompileEnv::LeftByte(c.lineSpec, 10));
        PrintTextInBytes(r, 69.5, 5, c.lineQtyText);
        if (c.pricePrn == 1)
            PrintTextInBytes(r, 78.5, 11, price(c.linePrice));
        if (c.amountPrn == 1) {
            // There is no tax column in this layout, so the amount includes the tax.
            PrintTextInBytes(r, 91, 13, Money(c.lineAmount + c.lineTax));
            // The remark up to the form's right edge (that of every half-A4 form).
            PrintTextInBox(r, 106.5, remark, 106, StatementHalfColumn(7.25));
        }
    }
}

// Prints list price, rate and sale price side by side. The size is not printed, and the amount
// column shows lineTotal.
void PrnPGDetailsBook(StatementJob& j, int row)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const QString text = c.lineNo + c.lineDate + c.lineCode + c.lineName;
    QString list, rate;
    if (c.pricePrn == 1) {
        double sale = 0, base = 0;
        // The list price is the return value; sale and base are only there to receive the call's
        // other results. The call is made just once per line, and not at all when prices are off.
        const double listPrice = modMain_SQL::GetProdPrice(j.Cell(PCode, row), 1, sale, base);
        list = price(listPrice);
        // Without a list price there is no rate to show.
        if (listPrice != 0)
            rate = modCompileEnv::LeftByte(
                rpad(QString::number((long long)modMath::RoundNum(c.linePrice / listPrice * 100, 0)) + QLatin1Char('%'), 3),
                3);
    }
    for (int k = 0; k < Copies(j); ++k) {
        const double r = 14 + c.pageLines + k * kCopyOffset;
        PrintText(r, 9, text);
        PrintTextInBytes(r, 59, 6, c.lineQtyText);
        if (c.pricePrn == 1) {
            PrintTextInBytes(r, 67, 10, list);
            PrintText(r, 78, rate);
            PrintTextInBytes(r, 83, 10, price(c.linePrice));
        }
        if (c.amountPrn == 1)
            PrintTextInBytes(r, 100, 15, Money(c.lineTotal));
    }
}

// Unlike the other two footers here, it gets the receipts itself and needs no balances from the
// caller.
void PrnPGFooterTotal(StatementJob& j)
{
    const StmtContext& c = j.ctx;
    if (modMain::SpecialBizType == 4 || c.totalPrn == 0)
        return;
    const bool misu = c.misuPrnStmt == 1;
    // Receipts are fetched only if they will be shown. The last cell is the total less these
    // receipts: 110,000 with 30,000 received leaves 80,000.
    const double recv = misu ? j.GetDealListRecv() : 0;
    PrnSetFont(11, 2);
    // Each figure in its cell of the frame's totals block.
    StmtA4Half::PrintFooterRow(j, 30.5, kFooterOffset16,
                               {{14, c.sumAmount != 0 ? CurrencyItem(j, c.sumAmount, 15, false) : QString(), col(0), col(1.75)},
                                {37, c.sumTax != 0 ? CurrencyItem(j, c.sumTax, 14, false) : QString(), col(1.75), col(3.125)},
                                {56, c.sumTotal != 0 ? CurrencyItem(j, c.sumTotal, 15, false) : QString(), col(3.125), col(4.5)},
                                {76.5, misu ? CurrencyItem(j, recv, 15, true) : QString(), col(4.5), col(5.875)},
                                {97, misu ? CurrencyItem(j, c.sumTotal - recv, 15, true) : QString(), col(5.875), col(7.25)}});
}

// Shows total, previous balance, receipts and balance. It does not test the business type, so type
// 4 also gets this row. The copies are 35.1 rows apart, placing the second at 65.6.
void PrnPGFooterBook(StatementJob& j, double balance, double prevBalance)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    const bool misu = c.misuPrnStmt == 1;
    PrnSetFont(11, 2);
    StmtA4Half::PrintFooterRow(j, 30.5, kCopyOffset,
                               {reserved(15, c.sumTotal != 0 ? CurrencyItem(j, c.sumTotal, 15, false) : QString(), 15),
                                reserved(43, misu ? CurrencyItem(j, prevBalance, 15, true) : QString(), 15),
                                reserved(69, c.recvShown ? CurrencyItem(j, c.recvFigure, 15, true) : QString(), 15),
                                reserved(97, misu ? CurrencyItem(j, balance, 15, true) : QString(), 15)});
}

void PrnPGFooterBarcode(StatementJob& j, double balance, double prevBalance)
{
    const StmtContext& c = j.ctx;
    // This return also drops the notice, so the notice appears only on statements that print
    // totals.
    if (c.totalPrn == 0)
        return;
    const bool misu = c.misuPrnStmt == 1;
    const QString notice =
        VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("명세서_알림판"), {});
    PrnSetFont(11, 2);
    // The notice goes above the totals, at row 27 and, on a second copy, at 62.1.
    if (!notice.isEmpty())
        for (int k = 0; k < Copies(j); ++k)
            PrintTextLines(notice, k * kCopyOffset + 27, 15, 3);
    StmtA4Half::PrintFooterRow(j, 30.5, kCopyOffset,
                               {reserved(10, c.sumTotal != 0 ? CurrencyItem(j, c.sumTotal, 15, false) : QString(), 15),
                                reserved(32.5, misu ? CurrencyItem(j, prevBalance, 15, true) : QString(), 15),
                                reserved(54, misu ? CurrencyItem(j, prevBalance + c.sumTotal, 15, true) : QString(), 15),
                                reserved(76, c.recvShown ? CurrencyItem(j, c.recvFigure, 15, true) : QString(), 15),
                                reserved(97, misu ? CurrencyItem(j, balance, 15, true) : QString(), 15)});
}

// The quantity total must come before the end mark, because it may start a new page and the mark
// has to follow the last used line.
void PrnRPTFooterBook(StatementJob& j, int row)
{
    PrnSetFont(10, 2);
    if (j.ctx.qtySumPrn == 1)
        quantityTotal(j, row, 55);
    endMark(j, 20);
}

void PrnRPTFooterBarcode(StatementJob& j, int row)
{
    StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    if (c.sumDC != 0 && c.dcCalc == 1) {
        // The discount takes its slot first and the quantity row follows. "dc:" and a 10-wide
        // figure fill the 13 bytes of the amount field at column 91.
        const int n = StmtA4Half::TakeSlot(j, row);
        printSlot(j, n, 91, QStringLiteral("dc:") + rpad(Money(c.sumDC), 10), 13);
    }
    // Column 69.5 is where the detail lines start their quantity, so the sum stands under it.
    if (c.qtySumPrn == 1)
        quantityTotal(j, row, 69.5);
    endMark(j, 28);
}
}
