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

QString rpad(const QString& t, int width) { return modString::LPad(t, short(width)); }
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
    if (!t.recvTel.isEmpty() && mode != 18)
        PrintText(5.2, 76, t.recvTel, 10, false);
    if (!t.sendTel.isEmpty())
        PrintText(6.2, 76, t.sendTel, 10, false);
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
    if (sup) {
        PrintText(10, 13, v(s, "compname"), 10, false);
        PrintText(10, 43, v(s, "ceoname"), 10, false);
    }
    PrintText(10, 63, v(r, "compname"), 10, false);
    PrintText(10, 93.5, v(r, "ceoname"), 10, false);
    if (sup)
        PrintText(11.5, 13, v(s, "addr1"), 10, false);
    PrintText(11.5, 63, v(r, "addr1"), 10, false);
    if (sup)
        PrintText(12.5, 13, v(s, "addr2"), 10, false);
    PrintText(12.5, 63, v(r, "addr2"), 10, false);
    if (sup) {
        PrintText(14, 13, v(s, "status"), 10, false);
        PrintText(14, 32, v(s, "item"), 10, false);
    }
    if (mode != 18) {
        PrintText(14, 63, v(r, "status"), 10, false);
        PrintText(14, 84, v(r, "item"), 10, false);
    } else {
        PrintText(7.5, 58.5, c.custGroup, 10, false);
        PrintText(8, 68, v(r, "status"), 10, false);
        PrintText(8, 93.5, v(r, "item"), 10, false);
        PrintText(14, 63, v(r, "telno1"), 10, false);
        PrintText(14, 84, v(r, "hpno"), 10, false);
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
    if (doubled && c.specSplit == 0)
        PrintText2Line(desc, 44, r - 0.1, 6);
    else
        PrintText(r, 6, desc);
    if (lens(mode)) {
        const QStringList parts = c.lineSpec.split(QLatin1Char('*'));
        const double cols[3] = {26, 35, 44};
        for (int i = 0; i < 3; ++i)
            PrintText(r, cols[i], rpad(parts.value(i), 7));
    } else if (c.specSplit == 1) {
        PrintText(r, 51 - c.specWidth, c.lineSpec);
    }
    PrintText(r, 53, modCompileEnv::LeftByte(c.lineUnit, 5));
    PrintText(r, 58.5, rpad(c.lineQtyText, 11));
    MoneyCol m[4];
    moneyCols(mode, m);
    if (c.pricePrn == 1)
        PrintText(r, m[0].col, rpad(modBasic::FormatDecNum(c.linePrice, modMain::PriceDecimals, true, false), m[0].width));
    auto mark = [&] {
        QString t;
        j.GetPrevSalePrice(j.Cell(Date, row), j.Cell(CCode, row), j.Cell(PCode, row), t);
        return t;
    };
    if (c.amountPrn == 1 && modMain::UseSalePriceMgmt) {
        PrintText(r, m[1].col, rpad(Money(c.lineTotal), m[1].width));
        const QString t = c.priceChangePrn == 1 ? mark() : QString();
        if (!t.isEmpty())
            PrintText(r, m[2].col, t);
        else if (c.lineEndPrice != 0)
            PrintText(r, m[2].col, rpad(Money(c.lineEndPrice), m[2].width));
    } else if (c.amountPrn == 1) {
        PrintText(r, m[1].col, rpad(Money(c.lineAmount + (c.vatIntoSupply == 1 ? c.lineTax : 0)), m[1].width));
        if (c.taxBigoPrn == 0)
            PrintText(r, m[2].col, c.priceChangePrn != 0 ? mark() : rpad(Money(c.lineTax), m[2].width));
        if (mode == 21)
            PrintText(r, m[3].col, rpad(Money(c.lineAmount + c.lineTax), m[3].width));
    }
    if (!c.lineBigo.isEmpty()) {
        if (c.taxBigoPrn == 1) {
            PrintText(r, m[2].col, c.lineBigo);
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
    if (c.sumDC != 0 && c.dcCalc == 1) {
        const double r = takeSlot(j, row, doubled);
        PrintText(r, 83.5, QStringLiteral("dc:") + rpad(Money(c.sumDC), 11));
    }
    if (c.qtySumPrn == 1) {
        const double r = takeSlot(j, row, doubled);
        PrintText(r, 6, QStringLiteral("[수량합계]"));
        PrintText(r, 58.5, rpad(modBasic::FormatDecNum(c.sumQty, modMain::QtyDecimals, true, false), 11));
    }
    if (c.sumRecv != 0 && c.recvPrn == 1) {
        const double r = takeSlot(j, row, doubled);
        PrintText(r, 6, QStringLiteral("[ 입  금 ]"));
        PrintText(r, 83.5, rpad(Money(c.sumRecv), 14));
    }
    if (c.pageLines < c.linesPerPage)
        PrintText(lineRow(++c.pageLines, doubled), 10, QStringLiteral("===== 이     하     여     백 ====="));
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
    if (misu)
        PrintText(62.5, 13, QStringLiteral("전미수: ") + cur + Money(v.prevBalance, true), 0, true);
    if (c.sumAmount != 0)
        PrintText(64, 9.8, rpad(cur + Money(c.sumAmount), 16), 0, true);
    if (c.sumTax != 0)
        PrintText(64, 30, rpad(cur + Money(c.sumTax), 15), 0, true);
    if (c.sumTotal != 0)
        PrintText(64, 49.7, rpad(cur + Money(mode == 18 ? c.sumTotal - v.recvDC : c.sumTotal), 16), 0, true);
    if (misu)
        PrintText(64, 71.5, rpad(cur + Money(v.balance, true), 16), 0, true);
    if (mode == 18 && v.recvDC != 0)
        PrintText(64, 71.5, rpad(cur + Money(v.recvDC), 15), 0, true);
    if (modMain::PointMgmtOn)
        PrintText(61, 13,
                  QStringLiteral("[포인트] 적립:") + whole(v.pointsSaved) + QStringLiteral(" 사용:") + whole(v.pointsUsed) +
                      QStringLiteral(" 잔여:") + whole(v.pointBalance),
                  0, true);
}
}
