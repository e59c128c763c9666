#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modString.h"
#include "documents/StatementFormat.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementPrint.h"
#include "print/modVBPrint.h"


namespace {
using namespace modVBPrint;
using StmtA4Half::Money;

using StmtFmt::First;
using StmtFmt::Plain;
using StmtFmt::Right;
QString price(double v) { return StmtFmt::Price(v); }
double dotRow(int n) { return 1.5 * n + 15.3; }
// The right edges of the supplier's block and of the form (the line table's).
constexpr double kSupplierEnd = 63, kFormEnd = 121;
using StmtFmt::InColumns;

// The part of the 27-line and 30-line headers they share.
void partyHeader(const StmtContext& c, const StmtHeaderTexts& t)
{
    PrnSetFont(10, 2);
    if (!c.accountText.isEmpty())
        PrintText(3, 4, c.accountText, 10, false);
    PrintText(4, 12, StmtFmt::DotNumber(t.issueDate, t.serial), 10, false);
    if (c.issueDatePrn == 1)
        PrintText(6, 12, StmtFmt::Date(t.issueDate, "yyyy년 MM월 dd일"), 10, false);
    if (!t.recvTel.isEmpty())
        PrintText(5, 38, t.recvTel, 10, false);
    if (!t.sendTel.isEmpty())
        PrintText(6, 38, t.sendTel, 10, false);
    const StmtRecord& s = c.supplier;
    const StmtRecord& r = c.receiver;
    const bool sup = c.supplierPrn == 1;
    if (sup)
        PrintText(7.5, 26, s.value(QStringLiteral("compsn")), 14, true);
    PrintText(7.5, 88, r.value(QStringLiteral("compsn")), 14, true);
    // The boxes are on the paper: each value keeps to its columns, up to the
    // next value's or the block's edge.
    if (sup) {
        InColumns(9.5, 16, s.value(QStringLiteral("compname")), 43, 10);
        InColumns(9.5, 44, s.value(QStringLiteral("ceoname")), kSupplierEnd, 10);
    }
    InColumns(9.5, 76, r.value(QStringLiteral("compname")), 106.5, 10);
    InColumns(9.5, 107.5, r.value(QStringLiteral("ceoname")), kFormEnd, 10);
    if (sup)
        InColumns(11.5, 16, StmtFmt::Address(s), kSupplierEnd, 9);
    InColumns(11.5, 76, StmtFmt::Address(r), kFormEnd, 9);
}
}

namespace StmtDot27 {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t)
{
    StmtContext& c = j.ctx;
    c.pageRemarkDone = false;
    partyHeader(c, t);
    if (c.supplierPrn == 1) {
        InColumns(13.5, 16, c.supplier.value(QStringLiteral("status")), 38, 10);
        InColumns(13.5, 39, c.supplier.value(QStringLiteral("item")), kSupplierEnd, 10);
    }
    InColumns(13.5, 76, c.receiver.value(QStringLiteral("status")), 99, 10);
    InColumns(13.5, 100, c.receiver.value(QStringLiteral("item")), kFormEnd, 10);
}

void PrnPGDetails(StatementJob& j, int)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const double r = dotRow(c.pageLines);
    // The name up to the size column (규격; the boxes are on the paper).
    PrintTextInBox(r, 4, c.lineNo + c.lineCode + c.lineName, 3.5, 45.5);
    PrintText(r, 46, First(c.lineSpec, 10));
    PrintTextInBytes(r, 60, 8, c.lineQtyText);
    if (c.pricePrn == 1)
        PrintTextInBytes(r, 70, 14, price(c.linePrice));
    // The stored supply amount, not price times quantity, which differs for
    // VAT-included prices and rounded lines.
    if (c.amountPrn == 1)
        PrintTextInBytes(r, 86, 16, Money(c.lineAmount));
    if (!c.lineBigo.isEmpty())
        PrintText(r, 106, First(c.lineBigo, 10));
}

void PrnPGDetailsBox(StatementJob& j, int)
{
    StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const double r = dotRow(c.pageLines);
    PrintTextInBox(r, 4, c.lineNo + c.lineCode + c.lineName, 3.5, 39);
    PrintTextInBox(r, 39.5, c.lineSpec, 39, 56.5);
    if (c.lineBox != 0) {
        PrintTextInBytes(r, 57, 9, Plain((c.lineQty - c.linePiece) / c.lineBox));
        PrintTextInBytes(r, 67.5, 10, Plain(c.lineBox));
    }
    if (c.linePiece != 0)
        PrintTextInBytes(r, 79.5, 10, Plain(c.linePiece));
    if (c.pricePrn == 1)
        PrintTextInBytes(r, 92, 11, price(c.linePrice));
    if (c.amountPrn == 1)
        PrintTextInBytes(r, 105, 15, Money(c.dcCalc == 1 ? c.lineAmount + c.lineTax : c.lineTotal));
    // One remark point on the form: the page's first remark, not all of them over each other.
    if (!c.lineBigo.isEmpty() && !c.pageRemarkDone) {
        PrintText(55.5, 24, c.lineBigo, 10, false);
        c.pageRemarkDone = true;
    }
}

void PrnPGFooter(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    PrnSetFont(11, 2);
    if (c.sumTotal != 0)
        PrintTextInBytes(61, 43, 13, StmtFmt::CashText(c, c.sumTotal), 0, true);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(61, 65, 13, StmtFmt::CashText(c, v.prevBalance, true), 0, true);
    if (c.recvShown && c.recvFigure != 0)
        PrintTextInBytes(61, 85, 13, StmtFmt::CashText(c, c.recvFigure), 0, true);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(61, 100, 13, StmtFmt::CashText(c, v.balance, true), 0, true);
}

void PrnPGFooterBox(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    PrnSetFont(11, 2);
    const std::pair<double, double> sums[] = {{3, c.sumAmount}, {20, c.sumTax}, {37, c.sumDC}, {54, c.sumTotal}};
    for (const auto& [col, value] : sums)
        if (value != 0)
            PrintTextInBytes(61, col, 13, StmtFmt::CashText(c, value), 0, true);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(61, 71, 13, StmtFmt::CashText(c, v.prevBalance, true), 0, true);
    if (c.recvShown && c.recvFigure != 0)
        PrintTextInBytes(61, 88, 13, StmtFmt::CashText(c, c.recvFigure), 0, true);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(61, 105, 13, StmtFmt::CashText(c, v.balance, true), 0, true);
}

void PrnRPTFooter(StatementJob& j, int)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    if (c.qtySumPrn == 1) {
        const QString label = QStringLiteral("수 량 합 계");
        PrintText(57.5, 50, label);
        // The figure right in its 9 bytes, clear of the label its first bytes
        // share (a sum of seven characters, -10,006, begins inside it).
        PrintTextInBox(57.5, 59, PadLeft(Money(c.sumQty, true), 9), 50 + ByteColumns(modString::LenByte(label)),
                       59 + ByteColumns(9) + 0.5);
    }
}

void PrnRPTFooterBox(StatementJob& j, int row)
{
    StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    if (c.qtySumPrn != 1)
        return;
    if (c.pageLines == c.linesPerPage)
        j.PrnPGBreak(row);
    const double r = dotRow(++c.pageLines);
    PrintText(r, 4, QStringLiteral("[수량합계]"));
    PrintTextInBytes(r, 67.5, 10, Money(c.sumBox, true));
    PrintTextInBytes(r, 79.5, 10, Money(c.sumPiece, true));
}

void PrnPGHeader30(StatementJob& j, const StmtHeaderTexts& t) { partyHeader(j.ctx, t); }

void PrnPGFooter30(StatementJob& j, const StmtFooterValues&)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    PrnSetFont(11, 2);
    const std::pair<double, double> sums[] = {{46, c.sumTotal}, {67, c.sumAmount}, {87, c.sumTax}, {106, c.sumTotal}};
    for (const auto& [col, value] : sums)
        if (value != 0)
            PrintTextInBytes(65, col, 13, StmtFmt::CashText(c, value), 0, true);
}

void PrnPGHeaderEsti(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    if (c.issueDatePrn == 1)
        PrintText(14.5, 22, StmtFmt::Date(t.issueDate, "yyyy        MM"), 10, false);
    PrintText(17.5, 12, c.receiver.value(QStringLiteral("compname")), 12, true);
}

void PrnPGDetailsEsti(StatementJob& j, int)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const double r = 2 * c.pageLines + 24.5;
    PrintTextInBox(r, 12, c.lineName, 11.5, 39.5);
    PrintTextInBox(r, 40, c.lineSpec, 39.5, 56.5);
    PrintTextInBytes(r, 57, 11, c.lineQtyText);
    if (c.pricePrn == 1)
        PrintTextInBytes(r, 77, 11, price(c.linePrice));
    if (c.amountPrn == 1)
        PrintTextInBytes(r, 94, 14, Money(c.lineTotal));
}

void PrnRPTFooterEsti(StatementJob& j, int row)
{
    StmtContext& c = j.ctx;
    if (c.pageLines == c.linesPerPage)
        j.PrnPGBreak(row);
    PrnSetFont(10, 2);
    PrintText(64.5, 12, QStringLiteral("[ 합 계 ]"));
    PrintTextInBytes(64.5, 94, 14, Money(c.sumTotal));
}
}
