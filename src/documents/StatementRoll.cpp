/*
 * Draws the two receipt-roll layouts of the statement as rows of text. Each layout has a header, a
 * detail and a footer function, which take their values from the job's StmtContext and from the
 * texts or balances handed in. Detail rows are counted from c.pageLines and footer rows from
 * v.linesOnPage, each plus an offset for the header's height, so a row added to a header has to
 * move both offsets. Shared helpers build the money columns and the totals block.
 */
#include "core/util/LoginState.h"
#include "core/util/Clock.h"
#include "core/util/VbSettings.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modString.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementPrint.h"
#include "print/modVBPrint.h"
#include "ui/grid/modBasic.h"

#include <QDate>
#include <QDateTime>

namespace {
using namespace modVBPrint;

const QString kRule = QString(42, QLatin1Char('-'));

QString cfg(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), key, def);
}
QString left(const QString& t, int n) { return modString::rpad(t, short(n)); }
// A figure right in n bytes, never cut.
QString right(const QString& t, int n) { return modVBPrint::PadLeft(t, n); }
QString amount(double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true); }
// Reads just the first ten characters, so a date with a time behind it works too: "2026-03-05
// 0930" gives "2026.03.05". Text that is no valid date comes back unchanged.
QString dotted(const QString& isoDate)
{
    const QDate d = QDate::fromString(isoDate.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : isoDate;
}
QString issuedAt() { return Clock::Now().toString(QStringLiteral("yyyy.MM.dd HH:mm")); }

// Quantity, unit price (or blanks) and amount of a line: 25 bytes after the description.
QString figures(const StmtContext& c)
{
    QString t = right(c.lineQtyText, 5);
    // With prices off, ten blanks hold the amount in its column; with amounts off, the text ends
    // here. The amount column includes tax: 180000 and 18000 print as 198000.
    t += c.pricePrn == 1 ? right(modBasic::FormatDecNum(c.linePrice, modMain::PriceDecimals, true, false), 10)
                         : QString(10, QLatin1Char(' '));
    if (c.amountPrn == 1)
        t += right(amount(c.lineAmount + c.lineTax), 10);
    return t;
}

// The totals block and the issue time under the last line; returns the next row.
double totals(const StmtContext& c, double r, const StmtFooterValues& v, const QString labels[5], int width)
{
    // r comes in as the row under the last line and moves on before each further print, so a row
    // left out leaves no gap. With r at 19 and every row printed, the rule stands at 19, the five
    // figures at 20 to 24, and 25 is returned. With totals off, 20 is returned and row 19 stays
    // blank.
    if (c.totalPrn == 1) {
        PrintText(r, 1, kRule);
        PrintText(++r, 1, labels[0] + right(amount(c.sumAmount + c.sumTax), width));
        // An empty second label drops the discount row; layout B relies on this.
        if (!labels[1].isEmpty())
            PrintText(++r, 1, labels[1] + right(amount(c.sumDC), width));
        if (c.misuPrnStmt == 1) {
            PrintText(++r, 1, labels[2] + right(amount(v.prevBalance), width));
            // The label prints even without a figure, so the balance below keeps its row.
            PrintText(++r, 1, labels[3] + (c.recvShown ? right(amount(c.recvFigure), width) : QString()));
            PrintText(++r, 1, labels[4] + right(amount(v.balance), width));
        }
    }
    return r + 1;
}
}

namespace StmtRoll {
// Fills rows 1 to 15; the 15 in the details and the 16 in the footer rest on that last rule.
void PrnPGHeaderA(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    auto s = [&](const char* col) { return c.supplier.value(QString::fromLatin1(col)); };
    PrintText(1, 14, cfg(QStringLiteral("거래명세표_영수증제목"), QStringLiteral("거래명세표")), 14, true);
    PrnSetFont(9, 0);
    PrintText(3, 1, QStringLiteral("*상    호: ") + s("compname"), 9, false);
    PrintText(4, 1, QStringLiteral("*주    소: ") + s("addr1"), 9, false);
    PrintText(5, 1, QString(11, QLatin1Char(' ')) + s("addr2"), 9, false);
    PrintText(6, 1, QStringLiteral("*등록번호: ") + s("compsn"), 9, false);
    PrintText(7, 1, QStringLiteral("*대 표 자: ") + s("ceoname"), 9, false);
    PrintText(8, 1, QStringLiteral("*전화번호: ") + s("telno1"), 9, false);
    PrintText(10, 1, QStringLiteral("*거 래 처: ") + c.receiver.value(QStringLiteral("compname")), 12, false);
    PrintText(12, 1, QStringLiteral("*거래일자: ") + dotted(t.issueDate) + QStringLiteral("  *거래번호: ") + t.serial.trimmed(), 9,
              false);
    PrintText(13, 1, kRule, 9, false);
    PrintText(14, 1, QStringLiteral("상품명          수량     단가     금액"), 9, false);
    PrintText(15, 1, kRule, 9, false);
}

void PrnPGDetailsA(StatementJob& j, int)
{
    StmtContext& c = j.ctx;
    PrnSetFont(9, 2);
    // The prefixed name is written back to the context, so a second call for the same line would
    // prefix it twice. Number, date and code share the 14 bytes with the name.
    c.lineName = c.lineNo + c.lineDate + c.lineCode + modBasic::MakeNameNorm(c.lineName, c.lineSpec);
    PrintText(c.pageLines + 15, 1, left(c.lineName, 14) + figures(c));
}

void PrnPGFooterA(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(9, 0);
    static const QString labels[5] = {QStringLiteral("*당일매출: "), QStringLiteral("*할    인: "),
                                      QStringLiteral("*전일미수: "), QStringLiteral("*수    금: "),
                                      QStringLiteral("*미수잔액: ")};
    // Three lines on the page end at row 18, so the totals begin at 19.
    double r = totals(c, v.linesOnPage + 16, v, labels, 11);
    PrintText(r, 1, kRule);
    PrintText(++r, 1, QStringLiteral("*발행일시: ") + issuedAt());
    if (!c.accountText.isEmpty())
        PrintText(++r, 1, QLatin1Char('*') + c.accountText);
}

void PrnPGHeaderB(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    PrintText(1, 14, QStringLiteral("계 산 서"), 14, true);
    PrintText(3, 1, modString::CPad(c.receiver.value(QStringLiteral("compname")), 25) + QStringLiteral("귀하"), 12, false);
    PrnSetFont(9, 0);
    PrintText(5, 1, QStringLiteral("일자 : ") + dotted(t.issueDate), 9, false);
    PrintText(6, 1, QStringLiteral("상호 : ") + c.supplier.value(QStringLiteral("compname")), 9, false);
    PrintText(7, 1, QStringLiteral("TEL  : ") + c.supplier.value(QStringLiteral("telno1")), 9, false);
    PrintText(8, 1, kRule, 9, false);
    PrintText(9, 1, QStringLiteral("  품 명         수량     단가     금액"), 9, false);
    PrintText(10, 1, kRule, 9, false);
}

void PrnPGDetailsB(StatementJob& j, int)
{
    StmtContext& c = j.ctx;
    PrnSetFont(9, 2);
    c.lineName = c.lineNo + modBasic::MakeNameNorm(c.lineName, c.lineSpec);
    // The header ends at row 10, so pageLines 1 prints at row 11.
    const double r = c.pageLines + 10;
    if (cfg(QStringLiteral("거래명세표_2줄인쇄"), QStringLiteral("0")) != QLatin1String("1")) {
        PrintText(r, 1, left(c.lineName, 14) + figures(c));
        return;
    }
    PrintText(r, 1, left(c.lineName, 39));
    PrintText(r + 1, 1, left(c.lineCode, 14) + figures(c));
    // The second row uses up a page line. With pageLines 3, the name prints at row 13, the code
    // and figures at 14, and pageLines becomes 4, so the next line cannot overprint them.
    ++c.pageLines;
}

void PrnPGFooterB(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(9, 0);
    static const QString labels[5] = {QStringLiteral("매  출: "), QString(), QStringLiteral("전미수: "),
                                      QStringLiteral("입  금: "), QStringLiteral("총잔액: ")};
    // The 8-byte labels and a width of 31 end at 39, the right edge of the detail lines (14 + 25).
    double r = totals(c, v.linesOnPage + 11, v, labels, 31);
    PrintText(r, 1, kRule);
    PrintText(r + 1, 1, QStringLiteral("발행일시: ") + issuedAt());
}
}
