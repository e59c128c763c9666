#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modString.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementList.h"
#include "documents/StatementPrint.h"
#include "print/modPrintForm.h"
#include "ui/grid/modBasic.h"
#include "print/modVBPrint.h"

#include <QDate>

namespace {
using namespace modVBPrint;
using namespace StmtCol;
using StmtA4Half::Money;

constexpr qint32 kBlue = 0xFF0000;

QString rpad(const QString& t, int width) { return PadLeft(t, width); }

// The frame's cells as grid columns (its centimetres from the frame's origin).
double col(double dx) { return StatementFullColumn(dx); }
const double kRight = col(18.5);
// The columns of the line table by variant: C (lens) and D (totals) have their own.
struct LineCells {
    double item, unit, qty, price, amount, tax, total;
};
LineCells lineCells(int mode)
{
    if (mode == 21)
        return {col(0), col(8), col(9), col(11.2), col(12.8), col(14.8), col(16.4)};
    return {col(0), col(8), col(9), col(11.2), col(13.3), col(16), kRight};
}
// The cell that follows each one of the line table.
double cellEnd(const LineCells& c, double begin)
{
    for (double e : {c.unit, c.qty, c.price, c.amount, c.tax, c.total, kRight})
        if (e > begin + 0.01)
            return e;
    return kRight;
}
QString whole(double v) { return modBasic::FormatDecNum(v, 0, true, true); }

bool lens(int mode) { return mode == 19 || mode == 20; }

// The frame kind of the blank-paper form; -1 for a pre-printed form drawn
// only on the preview.
int frameKind(int mode, bool preview)
{
    switch (mode) {
    case 3: case 8: case 11: return 0;
    case 18: return 2;
    case 19: return 3;
    case 21: return 4;
    case 2: case 7: return preview ? 0 : -1;
    case 20: return preview ? 3 : -1;
    default: return -1;
    }
}

struct MoneyCol {
    double col;
    int width;
};
// Unit price, amount, tax (and the line total of mode 21).
void moneyCols(int mode, MoneyCol out[4])
{
    if (mode == 21) {
        out[0] = {72, 7}, out[1] = {82, 9}, out[2] = {93.5, 7}, out[3] = {103.5, 9};
    } else {
        out[0] = {71, 11}, out[1] = {83.5, 14}, out[2] = {99.5, 13}, out[3] = {0, 0};
    }
}

double lineRow(int n, bool doubled) { return doubled ? 2 * n + 16.2 : 17 + n; }

// The next line slot for a row that closes the statement.
double takeSlot(StatementJob& j, int row, bool doubled)
{
    if (j.ctx.pageLines == j.ctx.linesPerPage)
        j.PrnPGBreak(row);
    return lineRow(++j.ctx.pageLines, doubled);
}
}

namespace StmtA4Full {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t)
{
    StmtContext& c = j.ctx;
    const int mode = c.paperStyle;
    const bool preview = c.prnTarget == 0;
    const QDate d = QDate::fromString(t.issueDate.left(10), QStringLiteral("yyyy-MM-dd"));
    const QString dateText = (d.isValid() ? d.toString(QStringLiteral("yyyy년 MM월 dd일")) : t.issueDate) + t.serial;
    c.pageRemarkDone = false;

    if (!c.seal.isNull() && c.sealPrn == 1)
        PrintPicture(c.seal, 8.2, 44.6, 0.7f, 0.7f);
    const int kind = frameKind(mode, preview);
    if (kind >= 0)
        Print_Form_DealList_A4All(preview ? 0 : c.marginL * 12, preview ? 0 : c.marginT * 6, c.codePrn >= 1 ? -1 : 0,
                                  short(kind));
    if (c.specSplit == 1 && !lens(mode)) {
        const double col = 50 - c.specWidth;
        PrintLine(17.4, col, 59.4, col, kind >= 0 ? 1 : 4, kBlue);
    }
    PrnSetFont(10, 2);
    const StmtRecord& s = c.supplier;
    const StmtRecord& r = c.receiver;
    auto v = [](const StmtRecord& rec, const char* col) { return rec.value(QString::fromLatin1(col)); };
    const bool sup = c.supplierPrn == 1;
    // Right of the title box, inside the form's right border.
    if (!t.recvTel.isEmpty() && mode != 18)
        PrintTextInBox(5.2, 76, t.recvTel, col(12), kRight, 10, false);
    if (!t.sendTel.isEmpty())
        PrintTextInBox(6.2, 76, t.sendTel, col(12), kRight, 10, false);
    if (!c.accountText.isEmpty())
        PrintText(61, 14, c.accountText, 10, false);
    if (mode == 11)
        PrintText(6, 78, t.siteName, 12, true);
    if (c.issueDatePrn == 1)
        PrintText(6, 14, dateText, 10, false);
    if (sup)
        PrintText(8, 24, v(s, "compsn"), 14, true);
    if (mode != 18)
        PrintText(8, 78.5, v(r, "compsn"), 14, true);
    PrnSetFont(10, 2);
    // Each party value inside its cell of the frame (centimetres from its origin).
    auto cell = [](double row, double column, const QString& text, double x1, double x2) {
        PrintTextInBox(row, column, text, col(x1), col(x2), 10, false);
    };
    if (sup) {
        cell(10, 13, v(s, "compname"), 1.3, 5.9);
        cell(10, 43, v(s, "ceoname"), 6.4, 8.5);
    }
    cell(10, 63, v(r, "compname"), 9.7, 14.3);
    cell(10, 93.5, v(r, "ceoname"), 14.8, 18.5);
    if (sup)
        cell(11.5, 13, v(s, "addr1"), 1.3, 8.5);
    cell(11.5, 63, v(r, "addr1"), 9.7, 18.5);
    if (sup)
        cell(12.5, 13, v(s, "addr2"), 1.3, 8.5);
    cell(12.5, 63, v(r, "addr2"), 9.7, 18.5);
    if (sup) {
        cell(14, 13, v(s, "status"), 1.3, 4);
        cell(14, 32, v(s, "item"), 4.5, 8.5);
    }
    if (mode != 18) {
        cell(14, 63, v(r, "status"), 9.7, 12.8);
        cell(14, 84, v(r, "item"), 13.3, 18.5);
    } else {
        // The room: in the upper half of the "  호" cell, above its label.
        PrintTextInBox(7.5, 58.5, c.custGroup, col(9), col(9.7), 10, false);
        cell(8, 68, v(r, "status"), 10.5, 14);
        cell(8, 93.5, v(r, "item"), 14.8, 18.5);
        cell(14, 63, v(r, "telno1"), 9.7, 12.8);
        cell(14, 84, v(r, "hpno"), 13.3, 18.5);
        PrintText(62, 92, QStringLiteral("담당자: ") + c.chargeName, 10, false);
    }
    if (modMain::UseBoxQty == 1 && c.boxPrn == 1)
        PrintText(17, 60, QStringLiteral("(박스/낱개)"), 8, false);
}

void PrnPGDetails(StatementJob& j, bool doubled, int row)
{
    StmtContext& c = j.ctx;
    const int mode = c.paperStyle;
    PrnSetFont(10, 2);
    const double r = lineRow(c.pageLines, doubled);
    const bool nameOnly = lens(mode) || c.specSplit == 1;
    const QString desc =
        c.lineNo + c.lineDate + c.lineCode + (nameOnly ? c.lineName : modBasic::MakeNameNorm(c.lineName, c.lineSpec));
    const LineCells cells = lineCells(mode);
    // Where the description ends: the lens columns, the size's separator (규격), the unit.
    const double descEnd = lens(mode) ? col(3.5) : c.specSplit == 1 ? 50 - c.specWidth + 0.5 : cells.unit;
    // Two lines of a long name fill the line's band, clear of its rules.
    if (doubled && c.specSplit == 0)
        PrintText2Line(desc, 44, r, 6);
    else
        PrintTextInBox(r, 6, desc, cells.item, descEnd);
    if (lens(mode)) {
        const QStringList parts = c.lineSpec.split(QLatin1Char('*'));
        const double cols[3] = {26, 35, 44};
        const double edges[4] = {col(3.5), col(5), col(6.5), col(8)};
        for (int i = 0; i < 3; ++i)
            PrintTextInBox(r, cols[i], rpad(parts.value(i), 7), edges[i], edges[i + 1]);
    } else if (c.specSplit == 1) {
        PrintTextInBox(r, 51 - c.specWidth, c.lineSpec, descEnd, cells.unit);
    }
    PrintTextInBox(r, 53, modCompileEnv::LeftByte(c.lineUnit, 5), cells.unit, cells.qty);
    PrintTextInBox(r, 58.5, rpad(c.lineQtyText, 11), cells.qty, cells.price);
    MoneyCol m[4];
    moneyCols(mode, m);
    // A figure of the money columns, inside the cell it begins in.
    auto money = [&](int i, const QString& text) {
        const double begin = i == 0 ? cells.price : i == 1 ? cells.amount : i == 2 ? cells.tax : cells.total;
        PrintTextInBox(r, m[i].col, text, begin, cellEnd(cells, begin));
    };
    if (c.pricePrn == 1)
        money(0, rpad(modBasic::FormatDecNum(c.linePrice, modMain::PriceDecimals, true, false), m[0].width));
    auto mark = [&] {
        QString t;
        j.GetPrevSalePrice(j.Cell(Date, row), j.Cell(CCode, row), j.Cell(PCode, row), t);
        return t;
    };
    if (c.amountPrn == 1 && modMain::UseSalePriceMgmt) {
        money(1, rpad(Money(c.lineTotal), m[1].width));
        const QString t = c.priceChangePrn == 1 ? mark() : QString();
        if (!t.isEmpty())
            money(2, t);
        else if (c.lineEndPrice != 0)
            money(2, rpad(Money(c.lineEndPrice), m[2].width));
    } else if (c.amountPrn == 1) {
        money(1, rpad(Money(c.lineAmount + (c.vatIntoSupply == 1 ? c.lineTax : 0)), m[1].width));
        if (c.taxBigoPrn == 0)
            money(2, c.priceChangePrn != 0 ? mark() : rpad(Money(c.lineTax), m[2].width));
        if (mode == 21)
            money(3, rpad(Money(c.lineAmount + c.lineTax), m[3].width));
    }
    if (!c.lineBigo.isEmpty()) {
        if (c.taxBigoPrn == 1) {
            money(2, c.lineBigo);
        } else if (!c.pageRemarkDone) {
            // One remark box per page: the first remark of the page, not all of them on top of each other.
            PrintTextLines(c.lineBigo, 60, 14);
            c.pageRemarkDone = true;
        }
    }
}

void PrnRPTFooter(StatementJob& j, int row, bool doubled)
{
    StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const LineCells cells = lineCells(c.paperStyle);
    // The amount column of the form: the supply value of the D form.
    MoneyCol m[4];
    moneyCols(c.paperStyle, m);
    auto amount = [&](double r, const QString& text) {
        PrintTextInBox(r, std::max(m[1].col - 3, cells.amount + 0.2), text, cells.amount, cellEnd(cells, cells.amount));
    };
    if (c.sumDC != 0 && c.dcCalc == 1) {
        const double r = takeSlot(j, row, doubled);
        amount(r, QStringLiteral("dc:") + rpad(Money(c.sumDC), 11));
    }
    if (c.qtySumPrn == 1) {
        const double r = takeSlot(j, row, doubled);
        PrintText(r, 6, QStringLiteral("[수량합계]"));
        PrintTextInBox(r, 58.5, rpad(modBasic::FormatDecNum(c.sumQty, modMain::QtyDecimals, true, false), 11), cells.qty,
                       cells.price);
    }
    // The receipts that make the balance before and the total come to the balance.
    if (c.recvShown && c.recvFigure != 0) {
        const double r = takeSlot(j, row, doubled);
        PrintText(r, 6, QStringLiteral("[ 입  금 ]"));
        PrintTextInBox(r, 83.5, rpad(Money(c.recvFigure), 14), cells.amount, cellEnd(cells, cells.amount));
    }
    // The lens form's first column is narrow: its end mark is the short one, inside it.
    if (c.pageLines < c.linesPerPage) {
        const double r = lineRow(++c.pageLines, doubled);
        if (lens(c.paperStyle))
            PrintTextInBox(r, 6, QStringLiteral("==== 이 하 여 백 ===="), cells.item, col(3.5));
        else
            PrintText(r, 10, QStringLiteral("===== 이     하     여     백 ====="));
    }
}

void PrnPGFooter(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    const int mode = c.paperStyle;
    const bool misu = c.misuPrnStmt == 1 && mode != 18;
    const QString& cur = c.currency;
    PrnSetFont(11, 2);
    // The previous balance on the remarks area's last line, above its rule;
    // the figures of the totals row each in its cell.
    if (misu)
        PrintTextInBox(StatementFullRow(24.6) - 0.16 - 6 * PrnTextHeight(QStringLiteral("가")), 13,
                       QStringLiteral("전미수: ") + cur + Money(v.prevBalance, true), col(1.2), col(11.1), 0, true);
    if (c.sumAmount != 0)
        PrintTextInBox(64, 9.8, rpad(cur + Money(c.sumAmount), 16), col(1.2), col(4.3), 0, true);
    if (c.sumTax != 0)
        PrintTextInBox(64, 30, rpad(cur + Money(c.sumTax), 15), col(4.8), col(7.6), 0, true);
    if (c.sumTotal != 0)
        PrintTextInBox(64, 49.7, rpad(cur + Money(mode == 18 ? c.sumTotal - v.recvDC : c.sumTotal), 16), col(8.1),
                       col(11.1), 0, true);
    if (misu)
        PrintTextInBox(64, 71.5, rpad(cur + Money(v.balance, true), 16), col(12.1), col(14.7), 0, true);
    if (mode == 18 && v.recvDC != 0)
        PrintTextInBox(64, 71.5, rpad(cur + Money(v.recvDC), 15), col(12.1), col(14.7), 0, true);
    if (modMain::PointMgmtOn)
        PrintText(61, 13,
                  QStringLiteral("[포인트] 적립:") + whole(v.pointsSaved) + QStringLiteral(" 사용:") + whole(v.pointsUsed) +
                      QStringLiteral(" 잔여:") + whole(v.pointBalance),
                  0, true);
}
}
