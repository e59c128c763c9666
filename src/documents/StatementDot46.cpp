#include "documents/StatementFormat.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementPrint.h"
#include "print/modVBPrint.h"

namespace {
using namespace modVBPrint;
using namespace StmtFmt;

// "소계" and "누계" under a page of a statement that runs over several pages.
void subTotals(const StmtContext& c)
{
    if (c.pageCount == 1 || c.totalPrn == 0)
        return;
    PrnSetFont(11, 2);
    // A discount the VAT split has spread is inside amount and tax already.
    const double pageTotal = c.pageAmount + c.pageTax - (c.dcCalc == 1 ? c.pageDC : 0);
    PrintText(62.5, 4, QStringLiteral("소계"), 0, false);
    PrintTextInBytes(62.5, 10, 13, Amount(c.pageAmount), 0, true);
    PrintTextInBytes(62.5, 30, 13, Amount(c.pageTax), 0, true);
    PrintTextInBytes(62.5, 52, 13, Amount(pageTotal), 0, true);
    PrintText(63.5, 4, QStringLiteral("누계"), 0, false);
    PrintTextInBytes(63.5, 10, 13, Amount(c.runAmount), 0, true);
    PrintTextInBytes(63.5, 30, 13, Amount(c.runTax), 0, true);
    PrintTextInBytes(63.5, 52, 13, Amount(c.runTotal), 0, true);
}
}

namespace StmtDot46 {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    const StmtRecord& s = c.supplier;
    const StmtRecord& r = c.receiver;
    const bool sup = c.supplierPrn == 1;
    PrnSetFont(10, 2);
    if (!c.accountText.isEmpty())
        PrintText(2, 4, c.accountText, 10, false);
    if (c.issueDatePrn == 1)
        PrintText(3.5, 11, Date(t.issueDate, "yyyy년 MM월 dd일"), 10, false);
    if (!t.recvTel.isEmpty())
        PrintText(2, 78, t.recvTel, 10, false);
    if (!t.sendTel.isEmpty())
        PrintText(3, 78, t.sendTel, 10, false);
    if (sup)
        PrintText(5.5, 11, s.value(QStringLiteral("compsn")), 14, true);
    PrintText(5.5, 62, r.value(QStringLiteral("compsn")), 14, true);
    PrnSetFont(10, 2);
    // The boxes are on the paper: each value keeps to its columns, up to the
    // next value's or its block's edge.
    constexpr double supplierEnd = 54, formEnd = 111;
    using StmtFmt::InColumns;
    if (sup) {
        InColumns(7.5, 11, s.value(QStringLiteral("compname")), 41, 10);
        InColumns(7.5, 42, s.value(QStringLiteral("ceoname")), supplierEnd, 10);
        InColumns(9.5, 11, Address(s), supplierEnd, 9);
        InColumns(11.5, 11, s.value(QStringLiteral("status")), 29, 10);
        InColumns(11.5, 30, s.value(QStringLiteral("item")), supplierEnd, 10);
    }
    InColumns(7.5, 62, r.value(QStringLiteral("compname")), 92, 10);
    InColumns(7.5, 93, r.value(QStringLiteral("ceoname")), formEnd, 10);
    InColumns(9.5, 62, Address(r), formEnd, 9);
    InColumns(11.5, 62, r.value(QStringLiteral("status")), 82, 10);
    InColumns(11.5, 83, r.value(QStringLiteral("item")), formEnd, 10);
    PrintText(62.5, 98, QString::number(c.stmtPage) + QLatin1Char('/') + QString::number(c.pageCount) + QStringLiteral("쪽"),
              11, true);
    PrnSetFont(10, 2);
}

void PrnPGDetails(StatementJob& j, int)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const double r = c.pageLines + 13;
    // The name up to the size column (규격; the boxes are on the paper).
    PrintTextInBox(r, 4, c.lineNo + First(modString::rpad(c.lineCode, 18), 18) + c.lineName, 3.5, 50.5);
    PrintText(r, 51, First(c.lineSpec, 5));
    PrintTextInBytes(r, 59, 6, c.lineQtyText);
    if (c.pricePrn == 1)
        PrintTextInBytes(r, 69, 11, StmtFmt::Price(c.linePrice));
    if (c.amountPrn == 1) {
        // The stored supply amount, not price times quantity.
        PrintTextInBytes(r, 82.5, 13, Amount(c.lineAmount));
        PrintTextInBytes(r, 98, 12, Amount(c.lineTax));
    }
}

// The last page ends with the footer and the subtotal rows, earlier pages with the subtotal rows alone.
void PrnPGFooter(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    if (c.stmtPage < c.pageCount) {
        subTotals(c);
        return;
    }
    if (c.totalPrn == 0)
        return;
    PrnSetFont(11, 2);
    const std::pair<double, double> sums[] = {{10, c.sumAmount}, {30, c.sumTax}, {52, c.sumTotal}};
    for (const auto& [col, value] : sums)
        if (value != 0)
            PrintTextInBytes(60.6, col, 13, StmtFmt::CashText(c, value), 0, true);
    if (c.misuPrnStmt == 1)
        PrintTextInBytes(60.6, 72.5, 13, StmtFmt::CashText(c, v.balance, true), 0, true);
    subTotals(c);
}

void PrnRPTFooter(StatementJob& j, int)
{
    StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const QString mark = QStringLiteral("==== 이 하 여 백 ====");
    if (c.pageLines < c.linesPerPage)
        PrintText(++c.pageLines + 13, 14, mark);
    else
        PrintText(62, 14, mark);
}
}
