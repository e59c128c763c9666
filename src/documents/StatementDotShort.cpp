#include "documents/StatementFormat.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementList.h"
#include "documents/StatementPrint.h"
#include "print/modVBPrint.h"
#include "ui/grid/modBasic.h"

#include "core/util/VbSettings.h"

namespace {
using namespace modVBPrint;
using namespace StmtFmt;

const QString kEndMark = QStringLiteral("===== 이     하     여     백 =====");

// The end mark on the next slot while the page has room.
void endMark(StmtContext& c, double (*rowOf)(int), double col)
{
    if (c.pageLines < c.linesPerPage)
        PrintText(rowOf(++c.pageLines), col, kEndMark);
}
double row11(int n) { return 1.5 * n + 8.3; }
double row10(int n) { return 1.4 * n + 11.4; }
double row18(int n) { return n + 8.5; }
QString won(double v) { return PadLeft(Amount(v, true), 15) + QStringLiteral("원"); }
}

using StmtFmt::InColumns;

namespace StmtDotShort {
void PrnPGHeader11(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    const StmtRecord& r = c.receiver;
    PrnSetFont(10, 2);
    PrintText(1, 13, DotNumber(t.issueDate, t.serial), 10, false);
    if (!c.accountText.isEmpty())
        PrintText(1, 31, QStringLiteral(", ") + c.accountText, 10, false);
    if (c.issueDatePrn == 1)
        PrintText(1, 96, Date(t.issueDate, "yyyy      MM       dd"), 10, false);
    PrintText(2.2, 77, r.value(QStringLiteral("compsn")), 14, true);
    // The boxes are on the paper: each value keeps to its columns, up to the
    // next value's or the form's edge.
    constexpr double formEnd = 121;
    InColumns(3.8, 77, r.value(QStringLiteral("compname")), 106, 11);
    InColumns(3.8, 107, r.value(QStringLiteral("ceoname")), formEnd, 11);
    InColumns(5.3, 77, Address(r), formEnd, 9);
    InColumns(6.8, 77, r.value(QStringLiteral("status")), 106, 11);
    InColumns(6.8, 107, r.value(QStringLiteral("item")), formEnd, 11);
}

void PrnPGDetails11(StatementJob& j, int)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(11, 2);
    const double r = row11(c.pageLines);
    // Each text up to the next column (the boxes are on the paper).
    PrintTextInBox(r, 17, c.lineCode + c.lineName, 16.5, 43.5);
    PrintText(r, 44, First(c.lineSpec, 9));
    PrintTextInBytes(r, 55, 6, Qty(c.lineQty, true));
    PrintText(r, 64, First(c.lineUnit, 4));
    if (c.pricePrn == 1)
        PrintTextInBytes(r, 68, 14, StmtFmt::Price(c.linePrice));
    if (c.amountPrn == 1) {
        PrintTextInBytes(r, 87, 13, Amount(c.lineAmount, true));
        PrintTextInBytes(r, 103, 11, Amount(c.lineTax, true));
        // Without supply and tax there is no rate to show.
        const double base = c.lineAmount + c.lineTax;
        if (c.lineDC != 0 && base != 0)
            PrintText(r, 118, Right(Plain(std::trunc(c.lineDC / base * 100)) + QLatin1Char('%'), 3));
    }
}

void PrnPGFooter11(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    PrnSetFont(11, 2);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(26, 20, 17, won(v.prevBalance), 0, true);
    if (c.sumTotal != 0)
        PrintTextInBytes(27.1, 20, 17, won(c.sumTotal + c.sumDC), 0, true);
    PrintTextInBytes(27.1, 42, 15, Amount(c.sumDC, true), 0, true);
    if (c.sumAmount != 0)
        PrintTextInBytes(27.1, 86, 13, Amount(c.sumAmount), 0, true);
    if (c.sumTax != 0)
        PrintTextInBytes(27.1, 103, 10, Amount(c.sumTax), 0, true);
    if (c.recvShown)
        PrintTextInBytes(28.2, 20, 17, won(c.recvFigure), 0, true);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(29.3, 20, 17, won(v.balance), 0, true);
    PrintTextInBytes(28.8, 62, 10, Amount(c.sumTotal, true), 16, true);
}

void PrnRPTFooter11(StatementJob& j, int)
{
    PrnSetFont(10, 2);
    endMark(j.ctx, row11, 44);
}

void PrnPGHeader10(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    const StmtRecord& s = c.supplier;
    const StmtRecord& r = c.receiver;
    PrnSetFont(10, 2);
    PrintText(3, 16, DotNumber(t.issueDate, t.serial), 10, false);
    if (c.issueDatePrn == 1)
        PrintText(4.4, 16, Date(t.issueDate, "yyyy.MM.dd"), 10, false);
    PrintText(4.4, 100,
              QString::number(c.stmtPage) + QLatin1Char('/') + QString::number(c.pageCount) + QStringLiteral("쪽"), 10,
              false);
    if (!t.sendTel.isEmpty())
        PrintText(3, 40, t.sendTel, 10, false);
    if (!t.recvTel.isEmpty())
        PrintText(4.4, 40, t.recvTel, 10, false);
    if (!c.accountText.isEmpty())
        PrintText(27, 7, QStringLiteral("※") + c.accountText, 10, false);
    // Each value up to the next value's or its block's edge (the boxes are on the paper).
    constexpr double supplierEnd = 66, formEnd = 121;
    if (c.supplierPrn == 1) {
        PrintText(5.6, 19, s.value(QStringLiteral("compsn")), 14, true);
        InColumns(7.2, 19, s.value(QStringLiteral("compname")), 46, 11);
        InColumns(7.2, 47, s.value(QStringLiteral("ceoname")), supplierEnd, 11);
        InColumns(8.7, 19, Address(s), supplierEnd, 9);
    }
    PrintText(5.6, 79, r.value(QStringLiteral("compsn")), 14, true);
    InColumns(7.2, 79, r.value(QStringLiteral("compname")), 109, 11);
    InColumns(7.2, 110, r.value(QStringLiteral("ceoname")), formEnd, 11);
    InColumns(8.7, 79, Address(r), formEnd, 9);
}

void PrnPGDetails10(StatementJob& j, int)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(11, 2);
    const double r = row10(c.pageLines);
    PrintTextInBox(r, 7, c.lineNo + c.lineDate + c.lineCode + modBasic::MakeNameNorm(c.lineName, c.lineSpec), 6.5, 63.5);
    PrintTextInBytes(r, 64, 7, Qty(c.lineQty, true));
    if (c.pricePrn == 1)
        PrintTextInBytes(r, 75, 12, StmtFmt::Price(c.linePrice));
    if (c.amountPrn == 1)
        PrintTextInBytes(r, 93, 12, Amount(c.lineAmount + c.lineTax, true));
    PrintText(r, 110, Right(c.lineBigo, 11));
}

void PrnPGFooter10(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    PrnSetFont(11, 2);
    if (c.sumTotal != 0)
        PrintTextInBytes(30, 51, 10, Amount(c.sumTotal, true), 0, true);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(30, 65, 15, Amount(v.prevBalance, true), 0, true);
    if (c.recvShown)
        PrintTextInBytes(30, 85, 15, Amount(c.recvFigure, true), 0, true);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(30, 101, 15, Amount(v.balance, true), 0, true);
}

void PrnRPTFooter10(StatementJob& j, int row)
{
    StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    endMark(c, row10, 44);
    if (!modMain::UseGaSale)
        return;
    const QString t = j.PrnLeftVirtualSale(j.Cell(StmtCol::DealNo, row));
    if (t.isEmpty())
        return;
    if (c.pageLines == c.linesPerPage)
        j.PrnPGBreak(row);
    PrintText(row10(++c.pageLines), 7, t);
}

void PrnPGHeader18(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    const StmtRecord& s = c.supplier;
    const StmtRecord& r = c.receiver;
    PrnSetFont(10, 2);
    if (c.issueDatePrn == 1)
        PrintText(1.5, 22, Date(t.issueDate, "yyyy.MM.dd"));
    PrintText(3.5, 22, c.constName);
    PrintText(3.5, 121, DotNumber(t.issueDate, t.serial));
    // Each value up to the next value's or its block's edge (the boxes are on the paper).
    constexpr double supplierEnd = 98, formEnd = 177;
    if (c.supplierPrn == 1) {
        PrintText(4.5, 31, s.value(QStringLiteral("compsn")));
        InColumns(5.5, 31, s.value(QStringLiteral("compname")), 68, 0);
        InColumns(5.5, 69, s.value(QStringLiteral("ceoname")), supplierEnd, 0);
        InColumns(6.5, 31, Address(s), supplierEnd, 0);
    }
    PrintText(4.5, 110, r.value(QStringLiteral("compsn")));
    InColumns(5.5, 110, r.value(QStringLiteral("compname")), 146, 0);
    InColumns(5.5, 147, r.value(QStringLiteral("ceoname")), formEnd, 0);
    InColumns(6.5, 110, Address(r), formEnd, 0);
}

void PrnPGDetails18(StatementJob& j, int)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const double r = row18(c.pageLines);
    PrintTextInBox(r, 10, c.lineNo + c.lineCode + modBasic::MakeNameNorm(c.lineName, c.lineSpec), 9.5, 54.5);
    PrintTextInBox(r, 55, c.lineUnit, 54.5, 62.5);
    if (c.lineBox != 0)
        PrintText(r, 63, Right(Plain(c.lineBox), 5) + QLatin1Char('/'));
    if (c.linePiece != 0)
        PrintTextInBytes(r, 68.5, 5, Plain(c.linePiece));
    PrintTextInBytes(r, 82, 7, Qty(c.lineQty, true));
    if (c.pricePrn == 1)
        PrintTextInBytes(r, 90, 9, StmtFmt::Price(c.linePrice));
    if (c.amountPrn == 1) {
        PrintTextInBytes(r, 102, 15, Amount(c.lineAmount));
        PrintTextInBytes(r, 118, 15, Amount(c.lineTax));
    }
    if (!c.lineBigo.isEmpty())
        PrintText(r, 136, c.lineBigo);
}

void PrnPGFooter18(StatementJob& j, const StmtFooterValues&)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    PrnSetFont(11, 2);
    const std::pair<double, double> sums[] = {{42, c.sumAmount}, {95, c.sumTax}, {143, c.sumTotal}};
    for (const auto& [col, value] : sums)
        if (value != 0)
            PrintTextInBytes(28, col, 13, StmtFmt::CashText(c, value), 0, true);
    PrnSetFont(10, 2);
    const QString notice =
        VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("명세서_알림판"), {});
    if (!notice.isEmpty())
        PrintTextLines(notice, 29.5, 16, 2);
}

void PrnRPTFooter18(StatementJob& j, int)
{
    PrnSetFont(10, 2);
    endMark(j.ctx, row18, 70);
}
}
