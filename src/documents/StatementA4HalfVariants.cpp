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

QString rpad(const QString& t, int width) { return modString::LPad(t, short(width)); }
QString price(double v) { return modBasic::FormatDecNum(v, modMain::PriceDecimals, true, false); }
QString qty(double v) { return modBasic::FormatDecNum(v, modMain::QtyDecimals, true, false); }

QString priceChange(StatementJob& j, int row)
{
    QString t;
    j.GetPrevSalePrice(j.Cell(Date, row), j.Cell(CCode, row), j.Cell(PCode, row), t);
    return t;
}

// A row that closes the statement, on every copy at its slot.
void printSlot(const StatementJob& j, int n, double col, const QString& text)
{
    for (int k = 0; k < Copies(j); ++k)
        PrintText(14 + n + k * kCopyOffset, col, text);
}

void quantityTotal(StatementJob& j, int row, double col)
{
    const int n = StmtA4Half::TakeSlot(j, row);
    printSlot(j, n, 9, QStringLiteral("[수량합계]"));
    printSlot(j, n, col, rpad(qty(j.ctx.sumQty), 10));
}

void endMark(StatementJob& j, double col)
{
    StmtContext& c = j.ctx;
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
    const QString change = c.amountPrn == 1 && c.priceChangePrn == 1 ? priceChange(j, row) : QString();
    const double total = c.lineAmount + (c.priceChangePrn == 1 ? 0 : c.lineTax);
    for (int k = 0; k < Copies(j); ++k) {
        const double r = 14 + c.pageLines + k * kCopyOffset;
        PrintText(r, 9, text);
        if (c.specSplit == 1)
            PrintText(r, 48 - c.specWidth, c.lineSpec);
        PrintText(r, 49, c.lineUnit);
        PrintText(r, 54, rpad(c.lineQtyText, 7));
        if (c.pricePrn == 1)
            PrintText(r, 62, rpad(price(c.linePrice), 10));
        if (c.amountPrn == 1) {
            PrintText(r, 73, rpad(Money(c.lineAmount), 13));
            PrintText(r, 87, c.priceChangePrn == 1 ? change : rpad(Money(c.lineTax), 11));
            PrintText(r, 99.5, rpad(Money(total, true), 15));
        }
    }
}

void PrnPGDetailsBarcode(StatementJob& j, int row)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    QString remark = c.lineBigo;
    if (remark.isEmpty() && c.amountPrn == 1 && c.priceChangePrn == 1)
        remark = priceChange(j, row);
    for (int k = 0; k < Copies(j); ++k) {
        const double r = 13.8 + c.pageLines + k * kCopyOffset;
        PrintText(r, 9, c.lineCode);
        PrintText(r, 28, modCompileEnv::LeftByte(c.lineName, 27));
        PrintText(r, 58, modCompileEnv::LeftByte(c.lineSpec, 10));
        PrintText(r, 69.5, rpad(c.lineQtyText, 5));
        if (c.pricePrn == 1)
            PrintText(r, 78.5, rpad(price(c.linePrice), 11));
        if (c.amountPrn == 1) {
            PrintText(r, 91, rpad(Money(c.lineAmount + c.lineTax), 13));
            PrintText(r, 106.5, remark);
        }
    }
}

void PrnPGDetailsBook(StatementJob& j, int row)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const QString text = c.lineNo + c.lineDate + c.lineCode + c.lineName;
    QString list, rate;
    if (c.pricePrn == 1) {
        double sale = 0, base = 0;
        const double listPrice = modMain_SQL::GetProdPrice(j.Cell(PCode, row), 1, sale, base);
        list = rpad(price(listPrice), 10);
        // Without a list price there is no rate to show.
        if (listPrice != 0)
            rate = modCompileEnv::LeftByte(
                rpad(QString::number((long long)modMath::RoundNum(c.linePrice / listPrice * 100, 0)) + QLatin1Char('%'), 3),
                3);
    }
    for (int k = 0; k < Copies(j); ++k) {
        const double r = 14 + c.pageLines + k * kCopyOffset;
        PrintText(r, 9, text);
        PrintText(r, 59, rpad(c.lineQtyText, 6));
        if (c.pricePrn == 1) {
            PrintText(r, 67, list);
            PrintText(r, 78, rate);
            PrintText(r, 83, rpad(price(c.linePrice), 10));
        }
        if (c.amountPrn == 1)
            PrintText(r, 100, rpad(Money(c.lineTotal), 15));
    }
}

void PrnPGFooterTotal(StatementJob& j)
{
    const StmtContext& c = j.ctx;
    if (modMain::SpecialBizType == 4 || c.totalPrn == 0)
        return;
    const bool misu = c.misuPrnStmt == 1;
    const double recv = misu ? j.GetDealListRecv() : 0;
    PrnSetFont(11, 2);
    StmtA4Half::PrintFooterRow(j, 30.5, kFooterOffset16,
                               {{14, c.sumAmount != 0 ? CurrencyItem(j, c.sumAmount, 15, false) : QString()},
                                {37, c.sumTax != 0 ? CurrencyItem(j, c.sumTax, 14, false) : QString()},
                                {56, c.sumTotal != 0 ? CurrencyItem(j, c.sumTotal, 15, false) : QString()},
                                {76.5, misu ? CurrencyItem(j, recv, 15, true) : QString()},
                                {97, misu ? CurrencyItem(j, c.sumTotal - recv, 15, true) : QString()}});
}

void PrnPGFooterBook(StatementJob& j, double balance, double prevBalance)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    const bool misu = c.misuPrnStmt == 1;
    PrnSetFont(11, 2);
    StmtA4Half::PrintFooterRow(j, 30.5, kCopyOffset,
                               {{15, c.sumTotal != 0 ? CurrencyItem(j, c.sumTotal, 15, false) : QString()},
                                {43, misu ? CurrencyItem(j, prevBalance, 15, true) : QString()},
                                {69, c.recvPrn == 1 ? CurrencyItem(j, c.sumRecv, 15, true) : QString()},
                                {97, misu ? CurrencyItem(j, balance, 15, true) : QString()}});
}

void PrnPGFooterBarcode(StatementJob& j, double balance, double prevBalance)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    const bool misu = c.misuPrnStmt == 1;
    const QString notice =
        VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("명세서_알림판"), {});
    PrnSetFont(11, 2);
    if (!notice.isEmpty())
        for (int k = 0; k < Copies(j); ++k)
            PrintTextLines(notice, k * kCopyOffset + 27, 15, 3);
    StmtA4Half::PrintFooterRow(j, 30.5, kCopyOffset,
                               {{10, c.sumTotal != 0 ? CurrencyItem(j, c.sumTotal, 15, false) : QString()},
                                {32.5, misu ? CurrencyItem(j, prevBalance, 15, true) : QString()},
                                {54, misu ? CurrencyItem(j, prevBalance + c.sumTotal, 15, true) : QString()},
                                {76, c.recvPrn == 1 ? CurrencyItem(j, c.sumRecv, 15, true) : QString()},
                                {97, misu ? CurrencyItem(j, balance, 15, true) : QString()}});
}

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
        const int n = StmtA4Half::TakeSlot(j, row);
        printSlot(j, n, 91, QStringLiteral("dc:") + rpad(Money(c.sumDC), 10));
    }
    if (c.qtySumPrn == 1)
        quantityTotal(j, row, 69.5);
    endMark(j, 28);
}
}
