/*
 * Prints a statement on half-A4 forms, as one copy or as two with the second about 35 rows further
 * down. The header picks the frame by paper style, then adds captions, phones, page number and
 * both parties. The detail routine writes the current line at slot pageLines but does not advance
 * it, so the caller must do that first. Closing rows take their slots through TakeSlot, which may
 * start a new page. Everything reads the job's shared context, and helpers such as Copies, Money
 * and PrintFooterRow also serve the variant layouts.
 */
#include "documents/StatementLayouts.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modString.h"
#include "documents/StatementList.h"
#include "documents/StatementPrint.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"
#include "ui/grid/modBasic.h"

#include <QDate>
#include <utility>

namespace {
using namespace modVBPrint;
using namespace StmtCol;

// Rows between a point in the upper copy and the same point in the lower one. Slot 3 is row 17
// above and 52.1 below, so both offsets must follow the frame if it moves.
constexpr double kCopyOffset = 35.1;      // lines, header items, statement-end rows
constexpr double kFooterOffset = 34.9;    // footers of modes 0 and 1
// Colour values hold red in the lowest byte and blue in the highest, the reverse of the usual
// RRGGBB notation.
constexpr qint32 kRed = 0x0000FF, kBlue = 0xFF0000;

QString cfg(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), key, def);
}


// Gives this unnamed namespace a short name for the exported Money, so both format amounts alike.
QString money(double v, bool zero = false) { return StmtA4Half::Money(v, zero); }

// The value in parentheses inside the same width: the two leading blanks give way.
QString parens(const QString& padded) { return QLatin1Char('(') + padded.mid(2) + QLatin1Char(')'); }

// Just the value 1 asks for two copies; any other setting prints one.
int copies(const StmtContext& c) { return c.bothCopies == 1 ? 2 : 1; }

// The frame's cells, as grid columns: the six columns of the line table,
// the value cells of the totals strip.
double col(double x) { return StatementHalfColumn(x); }
// Seven bounds make six cells: cell i runs from entry i to entry i + 1, so cTax (5) ends at the
// last entry. The tables are filled during static initialisation, so StatementHalfColumn must not
// depend on globals that another source file sets up at run time.
const double kLineCells[] = {col(0), col(3.125), col(3.5625), col(4.375), col(5.25), col(6.25), col(7.25)};
const double kSevenCells[] = {col(0), col(2.75), col(3.1875), col(3.625), col(4.375), col(5.3125), col(6.125), col(7.25)};
enum Cell { cItem, cUnit, cQty, cPrice, cAmount, cTax };
void inCell(double r, double c, const QString& text, Cell cell)
{
    PrintTextInBox(r, c, text, kLineCells[cell], kLineCells[cell + 1]);
}

// The band above a copy's title box (phones, the voucher's remark), the
// same way in inches from the print origin: its top is the page's top or
// the rule between the copies.
QRectF topBand(int k, double fromX, double toX)
{
    // Dividing by 15 turns grid columns into inches. The band is 0.15 inch high and ends where the
    // title box begins.
    const double title = StatementHalfOrigin(short(k)).y() - 0.1025;
    return QRectF(QPointF(col(fromX) / 15, title - 0.15), QPointF(col(toX) / 15, title));
}
double slotRow(const StmtContext& c, int n, int k)
{
    double r = 14 + n + k * kCopyOffset;
    if (c.paperStyle == 10)
        r += 0.38 * n;
    return r;
}
}

namespace StmtA4Half {
int Copies(const StatementJob& j) { return copies(j.ctx); }
double SlotRow(const StatementJob& j, int n, int k) { return slotRow(j.ctx, n, k); }

QString Money(double v, bool zero) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, zero); }

QString CurrencyItem(const StatementJob& j, double v, int width, bool zero)
{
    // An amount that formats to nothing stays empty, so no currency sign is left standing alone
    // and PrintFooterRow skips the item.
    const QString t = Money(v, zero);
    return t.isEmpty() ? QString() : PadLeft(j.ctx.currency + t, width);
}

// Prints one row of figures on every copy. The caller passes the copy offset because the forms
// differ: row 30.5 repeats at 65.4 with 34.9, and at 65.6 with 35.1. It also selects the font
// beforehand.
void PrintFooterRow(const StatementJob& j, double r, double copyOffset, std::initializer_list<FooterItem> items)
{
    for (int k = 0; k < copies(j.ctx); ++k)
        for (const FooterItem& it : items) {
            if (it.text.isEmpty())
                continue;
            // An item with a real range is kept inside its cell; one whose bounds are equal or
            // reversed is printed freely from its column.
            if (it.to > it.from)
                PrintTextInBox(r + k * copyOffset, it.col, it.text, it.from, it.to, 0, true);
            else
                PrintText(r + k * copyOffset, it.col, it.text, 0, true);
        }
}

// Reserves the next line and returns its number. The full-page test comes before the increment:
// with 15 lines per page, the call that finds 15 breaks the page first and only then counts. It
// relies on PrnPGBreak to restart pageLines. Use the returned number for all texts of the row,
// since a second call would move on to another line.
int TakeSlot(StatementJob& j, int row)
{
    if (j.ctx.pageLines == j.ctx.linesPerPage)
        j.PrnPGBreak(row);
    return ++j.ctx.pageLines;
}

void PrnPGHeader(StatementJob& j, const QString& issueDate, const QString& serial, const QString& recvTel,
                 const QString& sendTel)
{
    const StmtContext& c = j.ctx;
    const int mode = c.paperStyle;
    // Column where the unit cell begins, less the size's width, gives the separator. The detail
    // routines repeat these bases (52 here, 47 in the seven-column variant), so change them
    // together. With specWidth 12 the rule stands at column 40, the name ends at 40.5 and the size
    // starts at 41.
    const double sepBase = (mode == 15 || mode == 16) ? 47 : 52;
    // Only the first ten characters are parsed, so a time after the date does no harm. Text that
    // is no valid date is printed as it came, and the serial follows in either case.
    const QDate d = QDate::fromString(issueDate.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString dateText = (d.isValid() ? d.toString(QStringLiteral("yyyy년 MM월 dd일")) : issueDate) + serial;

    if (!c.seal.isNull() && c.sealPrn == 1) {
        PrintPicture(c.seal, 5.5, 52, 0.7f, 0.7f);
        if (c.bothCopies == 1)
            PrintPicture(c.seal, 40.5, 52, 0.7f, 0.7f);
    }
    // The margins shift the frame only on real output; the preview (target 0) draws it from the
    // origin.
    const double x = c.prnTarget == 0 ? 0 : c.marginL * 12, y = c.prnTarget == 0 ? 0 : c.marginT * 6;
    const bool preview = c.prnTarget == 0;
    // Styles 0 and 15 get a frame in the preview only, and on other targets just the data is
    // printed. Styles 1, 10 and 16 draw their frame on every target.
    if (mode == 10)
        Print_Form_DealList_A4HalfAppr(x, y);
    else if (mode == 1 || (mode == 0 && preview))
        Print_Form_DealList_A4Half(x, y, 0);
    else if (mode == 16)
        Print_Form_DealList_A4Half1000(x, y, 1);
    else if (mode == 15 && preview)
        Print_Form_DealList_A4Half(x, y, 1);

    if (c.specSplit == 1) {
        const double col = sepBase - c.specWidth;
        PrintLine(14.3, col, mode == 10 ? 24.2 : 29.3, col, 4, kRed);
        PrintLine(49.4, col, mode == 10 ? 59.3 : 64.4, col, 4, kBlue);
    }
    // The box caption wins when both conditions hold, as the two share one place.
    QString caption;
    if (modMain::UseBoxQty == 1 && c.boxPrn == 1)
        caption = QStringLiteral("(박스/낱개)");
    else if (modMain::SpecialBizType == 7)
        caption = QStringLiteral("(수량/중량)");
    if (!caption.isEmpty()) {
        PrintText(14, 63, caption, 8, false);
        PrintText(49, 63, caption, 8, false);
    }
    PrnSetFont(10, 2);
    // Style 10 takes the phone from the receiver's record and ignores both phone arguments.
    if (mode == 10) {
        PrintText(3, 99, c.receiver.value(QStringLiteral("telno1")));
        PrintText(38, 99, c.receiver.value(QStringLiteral("telno1")));
    } else {
        // Left of the voucher's remark (column 46) in the band above each title.
        if (!recvTel.isEmpty())
            PrintTextInBox(1, 9, recvTel, 0, 46, 9);
        if (!sendTel.isEmpty())
            PrintTextInBox(36.5, 9, sendTel, 0, 46, 9);
        // Back to size 10 after the phones, because the account text below names no size of its
        // own.
        PrnSetFont(10, 2);
    }
    // With two copies the account appears on the lower one only; a single copy carries it itself.
    if (!c.accountText.isEmpty())
        PrintText(c.bothCopies == 1 ? 35.5 : 0.5, 9, c.accountText);
    // The setting defaults to "1", so the person in charge is printed unless it has been changed.
    if (cfg(QStringLiteral("거래명세표_담당자인쇄"), QStringLiteral("1")) == QLatin1String("1"))
        PrintText(33, 8, QStringLiteral("담당자: ") + c.chargeName);

    const StmtRecord& s = c.supplier;
    const StmtRecord& r = c.receiver;
    for (int k = 0; k < copies(c); ++k) {
        const double b = k * kCopyOffset;
        PrnSetFont(10, 2);
        // The preview always shows page 1 of the count, while other targets show the statement's
        // own page: page 2 of 3 gives "(2/3)", and "(1/3)" in the preview.
        const QString page = c.prnTarget == 0 ? QStringLiteral("(1/") + QString::number(c.pageCount) + QLatin1Char(')')
                                              : QLatin1Char('(') + QString::number(c.stmtPage) + QLatin1Char('/') +
                                                    QString::number(c.pageCount) + QLatin1Char(')');
        PrintText(b + 0.5, 106, page, 10, false);
        if (c.issueDatePrn == 1)
            PrintText(b + 3, 16, dateText, 10, false);
        if (!c.constName.isEmpty())
            PrintText2Line(c.constName, 20, b + 3, 94.5);
        PrnSetFont(14, 2);
        if (c.supplierPrn == 1)
            PrintText(b + 5, 27, s.value(QStringLiteral("compsn")), 14, true);
        PrintText(b + 5, 77.5, r.value(QStringLiteral("compsn")), 14, true);
        PrnSetFont(10, 2);
        auto party = [](const StmtRecord& p) {
            auto v = [&p](const char* f) { return p.value(QString::fromLatin1(f)); };
            return FormParty{v("compname"), v("ceoname"), v("addr1"), v("addr2"), v("status"), v("item")};
        };
        const FormParty supplier = party(s);
        // A null supplier stands for "do not print the supplier"; the receiver is always passed.
        // The supplier is held in a local so that its address stays valid during the call.
        PrintStatementHalfParties(short(k), b, c.supplierPrn == 1 ? &supplier : nullptr, party(r));
    }
}

// Prints the line already loaded in the context. Texts and lookups are prepared once before the
// copy loop, so both copies show the same values and the database is not asked twice.
void PrnPGDetails(StatementJob& j, int row)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const int nameSize = int(VbVal(cfg(QStringLiteral("거래명세표_상품명폰트크기"), QStringLiteral("10"))));
    // This switch does two things: it appends the product's own remark to the name, at the cost of
    // one query per line, and it turns off the line remark above the copy.
    const bool normBigo = cfg(QStringLiteral("거래명세표_규격옆상품비고인쇄"), QStringLiteral("0")) == QLatin1String("1");
    QString text = c.lineNo + c.lineDate + c.lineCode +
                   (c.specSplit == 1 ? c.lineName : modBasic::MakeNameNorm(c.lineName, c.lineSpec));
    if (normBigo) {
        const QString bigo = modMySQL_Func::Query(QStringLiteral("SELECT bigo FROM product_m WHERE code = ?"),
                                                  {j.Cell(PCode, row)})
                                 .Value()
                                 .trimmed();
        if (!bigo.isEmpty())
            text += QLatin1Char(' ') + bigo;
    }
    // Type 1 puts the quantity in parentheses and type 2 the amount and tax; the name carries a
    // matching tag. A sample tag appears only when neither type applies.
    if (c.lineGaType == 1)
        text += QStringLiteral(" [가출]");
    else if (c.lineGaType == 2)
        text += QStringLiteral(" [가대]");
    else if (c.sample)
        text += QStringLiteral(" [") + j.Cell(SaleType, row) + QLatin1Char(']');

    QString qty = PadLeft(c.lineQtyText, 10);
    // The text must leave at least two leading blanks in its width, since parens drops the first
    // two characters. A "5" padded to 10 keeps eight characters and is 10 wide again with its
    // parentheses, so the digits do not shift the field.
    if (c.lineGaType == 1)
        qty = parens(qty);
    // With vatIntoSupply an amount of 10,000 and a tax of 1,000 print as 11,000. The tax itself is
    // left unchanged for its own column.
    const double amountValue = c.lineAmount + (c.vatIntoSupply == 1 ? c.lineTax : 0);
    QString amount = PadLeft(money(amountValue), 13);
    QString tax = PadLeft(money(c.lineTax), 12);
    if (c.lineGaType == 2) {
        amount = parens(amount);
        tax = parens(tax);
    }
    QString priceChange;
    if (c.priceChangePrn == 1)
        j.GetPrevSalePrice(j.Cell(Date, row), j.Cell(CCode, row), j.Cell(PCode, row), priceChange);
    const int n = c.pageLines;
    for (int k = 0; k < copies(c); ++k) {
        const double r = slotRow(c, n, k);
        // The name up to the size's separator (규격) when that is split off.
        const double sep = 52 - c.specWidth + 0.5;
        // The configured size applies to the name, the size text and the remark; size 10 is
        // restored before the figures, whose padding is laid out for it.
        if (nameSize != 10)
            PrnSetFont(short(nameSize), 2);
        if (c.specSplit == 1) {
            PrintTextInBox(r, 9, text, kLineCells[cItem], sep);
            PrintTextInBox(r, 53 - c.specWidth, c.lineSpec, sep, kLineCells[cUnit]);
        } else {
            inCell(r, 9, text, cItem);
        }
        if (nameSize != 10)
            PrnSetFont(10, 2);
        inCell(r, 55, c.lineUnit, cUnit);
        inCell(r, 62, qty, cQty);
        if (c.pricePrn == 1)
            inCell(r, 74, PadLeft(modBasic::FormatDecNum(c.linePrice, modMain::PriceDecimals, true, false), 11), cPrice);
        if (c.amountPrn == 1) {
            inCell(r, 87, amount, cAmount);
            // The last column has one use per line: the remark when taxBigoPrn is 1, otherwise the
            // price change or the tax. The remark does not depend on amountPrn, but the other two
            // do.
            if (c.taxBigoPrn == 0)
                inCell(r, 103, c.priceChangePrn == 1 ? priceChange : tax, cTax);
        }
        if (c.taxBigoPrn == 1 && !c.lineBigo.isEmpty()) {
            if (nameSize != 10)
                PrnSetFont(short(nameSize), 2);
            inCell(r, 103, c.lineBigo, cTax);
            if (nameSize != 10)
                PrnSetFont(10, 2);
        }
        // The voucher's remark above the copy, between the phones and the copy's label.
        if (c.taxBigoPrn == 0 && !c.lineBigo.isEmpty() && !normBigo) {
            // Row and column become inches here, at 6 rows and 15 columns to the inch: on the
            // second copy (35.1 + 1) / 6 is about 6.02. The band ends further left there.
            const QRectF band = topBand(k, 46.0 / 15 - 0.5, k == 0 ? 6.125 : 5.75);
            PrintTextInBox_abs(46.0 / 15, (k * kCopyOffset + 1) / 6, modCompileEnv::LeftByte(c.lineBigo, 65), 0, band.left(),
                               band.top(), band.right(), band.bottom());
        }
    }
    PrnSetFont(10, 2);
}

void PrnPGFooter(StatementJob& j, double balance, double prevBalance)
{
    const StmtContext& c = j.ctx;
    // Business type 4 gets its totals from PrnRPTFooter as a text row instead, so this strip stays
    // blank.
    if (modMain::SpecialBizType == 4 || c.totalPrn == 0)
        return;
    // Zero sums are left out, whereas the two balances below print even at 0 once misuPrnStmt is
    // on.
    const QString supply = c.sumAmount != 0 ? CurrencyItem(j, c.sumAmount, 15, false) : QString();
    const QString tax = c.sumTax != 0 ? CurrencyItem(j, c.sumTax, 14, false) : QString();
    const QString total = c.sumTotal != 0 ? CurrencyItem(j, c.sumTotal, 15, false) : QString();
    const QString prev = c.misuPrnStmt == 1 ? CurrencyItem(j, prevBalance, 15, true) : QString();
    const QString bal = c.misuPrnStmt == 1 ? CurrencyItem(j, balance, 15, true) : QString();
    PrnSetFont(11, 2);
    // Each figure in its value cell of the frame's totals strip.
    PrintFooterRow(j, 30.5, kFooterOffset,
                   {{14, supply, col(0.4375), col(1.75)},
                    {37, tax, col(1.9375), col(3.125)},
                    {56, total, col(3.3125), col(4.5)},
                    {76.5, prev, col(4.875), col(5.875)},
                    {97, bal, col(6.25), col(7.25)}});
}

// Totals under the columns of the line table, at rows 25 and 60.1. The quantity needs no totalPrn,
// but amount and tax do. PrnRPTFooter leaves out its own quantity row for paper style 10.
void PrnPGFooterB(StatementJob& j)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(11, 2);
    for (int k = 0; k < copies(c); ++k) {
        const double r = 25 + k * kCopyOffset;
        auto cell = [&](double at, const QString& text, Cell in) {
            PrintTextInBox(r, at, text, kLineCells[in], kLineCells[in + 1], 0, true);
        };
        if (c.sumQty != 0)
            cell(60, PadLeft(modBasic::FormatDecNum(c.sumQty, modMain::QtyDecimals, true, false), 10), cQty);
        if (c.totalPrn == 1 && c.sumAmount != 0)
            cell(85, PadLeft(money(c.sumAmount), 13), cAmount);
        if (c.totalPrn == 1 && c.sumTax != 0)
            cell(101, PadLeft(money(c.sumTax), 12), cTax);
    }
}

// Adds the closing rows after the last line, in a fixed order: discount, quantity or weight,
// receipts, virtual sales, end mark. Each of the first four may break the page, so the slot is
// taken just before its texts are printed.
void PrnRPTFooter(StatementJob& j, int row, bool narrow)
{
    StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    // The cells of the line table: six columns, or the seven of the narrow forms.
    const double* cells = narrow ? kSevenCells : kLineCells;
    // The indexes come out the same for both tables, 2 for quantity and 4 for amount; only the
    // bounds and the text columns differ.
    const int amountCell = narrow ? 4 : cAmount, qtyCell = narrow ? 2 : cQty;
    auto printSlot = [&](int n, double at, const QString& text, int cell) {
        for (int k = 0; k < copies(c); ++k)
            PrintTextInBox(slotRow(c, n, k), at, text, cells[cell], cells[cell + 1]);
    };
    if (c.sumDC != 0 && c.dcCalc == 1) {
        const int n = TakeSlot(j, row);
        // The three characters of "dc:" plus 10 for the figure make 13, the width of the amounts
        // above.
        printSlot(n, narrow ? 73 : 87, QStringLiteral("dc:") + PadLeft(money(c.sumDC), 10), amountCell);
    }
    if (c.qtySumPrn == 1 && c.paperStyle != 10) {
        const int n = TakeSlot(j, row);
        const bool weight = modMain::SpecialBizType == 7;
        printSlot(n, 9, weight ? QStringLiteral("[중량합계]") : QStringLiteral("[수량합계]"), cItem);
        const QString v = weight ? modBasic::FormatDecNum(c.sumWeight, modMain::WeightDecimals, true, false)
                                 : modBasic::FormatDecNum(c.sumQty, modMain::QtyDecimals, true, false);
        printSlot(n, narrow ? 51 : 62, PadLeft(v, 10), qtyCell);
    }
    // The receipts that make the balance before and the total come to the balance.
    if (c.recvShown && c.recvFigure != 0) {
        const int n = TakeSlot(j, row);
        printSlot(n, 9, QStringLiteral("[ 입  금 ]"), cItem);
        printSlot(n, narrow ? 74 : 88, PadLeft(money(c.recvFigure), 12), amountCell);
    }
    if (modMain::UseGaSale) {
        const QString t = j.PrnLeftVirtualSale(j.Cell(DealNo, row));
        // The text is fetched before a slot is taken, so an empty answer neither uses up a line
        // nor starts a page.
        if (!t.isEmpty()) {
            const int n = TakeSlot(j, row);
            printSlot(n, 9, t, cItem);
        }
    }
    // The end mark is printed only if a line is free; it never causes a new page by itself.
    if (c.pageLines < c.linesPerPage) {
        const int n = ++c.pageLines;
        printSlot(n, 20, QStringLiteral("==== 이 하 여 백 ===="), cItem);
    }
    if (modMain::SpecialBizType == 4 && c.totalPrn == 1) {
        double balance = 0, prev = 0;
        j.GetDealListBaln(balance, prev, row);
        // Takes the next slot directly, without asking for a page break. PrnPGFooter has left the
        // totals strip empty for this business type.
        const int n = ++c.pageLines;
        const QString t = c.sumTotal != 0 ? c.currency + money(c.sumTotal) : QString();
        const QString p = c.misuPrnStmt == 1 ? c.currency + money(prev, true) : QString();
        const QString b = c.misuPrnStmt == 1 ? c.currency + money(balance, true) : QString();
        for (int k = 0; k < copies(c); ++k)
            PrintText(slotRow(c, n, k), 9,
                      QStringLiteral("합계: ") + t + QStringLiteral("  전미수금:") + p + QStringLiteral("  총합계:") + b, 12,
                      true);
        PrnSetFont(10, 2);
    }
}
}
