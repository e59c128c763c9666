#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"
#include "core/util/VbVal.h"
#include "documents/StatementFormat.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementList.h"
#include "documents/StatementPrint.h"
#include "print/modVBPrint.h"

namespace {
using namespace modVBPrint;
using namespace StmtFmt;

// The firm this form was made for prints its own data in every quarter.
const char* const kFirm = "새봄/가온상사㈜";
const char* const kFirmAddr = "서울 중구 을지로 157";
const char* const kFirmTel = "02-2265-4100";
const char* const kFirmAccount = "301-0184-5521-01";
const char* const kFirmBank = "가온은행 : 윤 다 온    확인자 ";

constexpr qint32 kBlack = 0;
constexpr short kWidth = 5;

// Frame origins of the four quarters on the sheet (cm).
constexpr double kQuarterX[4] = {0, 10.25, 0, 10.25};
constexpr double kQuarterY[4] = {0, 0, 14.8, 14.8};

struct Quarter {
    double x0, y0;
    void text(double x, double y, const char* t, short size, bool bold, short align = 0) const
    {
        PrintText_abs(x0 + x, y0 + y, QString::fromUtf8(t), kBlack, size, bold, {}, align);
    }
    void text(double x, double y, const QString& t, short size, bool bold) const
    {
        PrintText_abs(x0 + x, y0 + y, t, kBlack, size, bold, {}, 0);
    }
    void line(double x1, double y1, double x2, double y2, bool dashed = false) const
    {
        PrintLine_abs(x0 + x1, y0 + y1, x0 + x2, y0 + y2, kWidth, kBlack, true, dashed ? 1 : 0, false);
    }
    void box(double x1, double y1, double x2, double y2, bool dashed = false) const
    {
        PrintLine_abs(x0 + x1, y0 + y1, x0 + x2, y0 + y2, kWidth, kBlack, false, dashed ? 1 : 0, false);
    }
    // A text at (x, y), kept inside the cell from x1 to x2 of its line.
    void fit(double x, double y, double x2, const char* t, short size) const
    {
        PrnSetFont(size, 0);
        PrintTextInBox_abs(x0 + x, y0 + y, QString::fromUtf8(t), 0, x0 + x - 0.05, y0 + y - 0.1, x0 + x2,
                           y0 + y + PrnTextHeight(QStringLiteral("가")) + 0.1, size, false, kBlack);
    }
};

void drawQuarter(const Quarter& q)
{
    q.box(0, 0, 9.85, 14.0);
    q.text(2.7, 0.6, "거래 명세서", 20, true);
    q.box(7.3, 0.7, 9.6, 1.4);
    q.text(7.45, 0.95, "공급자 받는자보관용", 6, false);
    q.text(0.3, 1.85, "일련 No", 10, false);
    q.line(0.1, 3.35, 3.0, 3.35);
    q.text(3.4, 2.9, "귀하", 11, false);
    q.box(4.8, 1.7, 9.6, 3.7, true);
    q.line(6.8, 1.7, 6.8, 3.7, true);
    for (double y : {2.2, 2.7, 3.2})
        q.line(4.8, y, 9.6, y, true);
    q.text(4.85, 1.8, "상       호", 10, false);
    q.text(4.85, 2.8, "주       소", 10, false);
    q.text(4.85, 3.3, "전 화 번 호", 10, false);
    // The firm's values inside the dashed box's right column.
    q.fit(6.85, 1.8, 9.6, kFirm, 10);
    q.fit(6.85, 2.8, 9.6, kFirmAddr, 8);
    q.fit(6.85, 3.3, 9.6, kFirmTel, 10);
    q.text(0.2, 4.0, "총          금", 10, false);
    q.line(3.1, 4.4, 6.9, 4.4, true);
    q.text(0.2, 4.55, "전  일  잔  금", 10, false);
    q.line(3.1, 4.95, 6.9, 4.95, true);
    q.text(0.2, 5.1, "최 종 입 금 일", 10, false);
    q.line(3.1, 5.5, 6.9, 5.5, true);
    q.box(0.2, 5.9, 9.6, 12.0);
    q.line(0.2, 6.6, 9.6, 6.6);
    q.line(0.2, 11.4, 9.6, 11.4);
    for (double x : {1.8, 4.1, 5.4, 7.1})
        q.line(x, 5.9, x, 12.0);
    const struct {
        double x;
        const char* t;
    } heads[] = {{1.0, "일자"}, {2.95, "품명"}, {4.75, "수량"}, {6.25, "단가"}, {8.35, "금액"}};
    for (const auto& h : heads)
        q.text(h.x, 6.1, h.t, 11, true, 1);
    q.text(1.0, 11.5, "소계", 11, true, 1);
    q.text(0.2, 12.2, QStringLiteral("입금계좌 : ") + QString::fromUtf8(kFirmAccount), 11, false);
    q.text(0.2, 12.8, kFirmBank, 11, false);
    q.line(7.0, 13.3, 9.6, 13.3);
    q.text(0.2, 13.4, "★착오있을시 당일 정정요망★", 10, true);
}

// The fold lines and the four empty quarters of a sheet, in centimetres.
// The data is placed in inches from the margins, so the frame takes the
// same origin in its own unit.
void Prn_Form_Gaon()
{
    const short scale = PrnSetScaleMode(7);
    const double orgX = g_dPrnOrgX, orgY = g_dPrnOrgY;
    g_dPrnOrgX = orgX * 2.54;
    g_dPrnOrgY = orgY * 2.54;
    try {
        PrintLine_abs(0, 14.4, 20.1, 14.4, kWidth, kBlack, true, 1, false);
        PrintLine_abs(10.05, 0, 10.05, 28.8, kWidth, kBlack, true, 1, false);
        for (int s = 0; s < 4; ++s)
            drawQuarter(Quarter{kQuarterX[s], kQuarterY[s]});
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("Prn_Form_Gaon"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
    }
    g_dPrnOrgX = orgX;
    g_dPrnOrgY = orgY;
    PrnSetScaleMode(scale);
}

// Receipts (with their discount) of the statement's last day or, when there
// were none, of the customer's latest receipt day before it; a day a purge
// kept of the receipts it deleted is told without an amount (0). Date
// empty: none.
double lastReceipt(const QString& cust, const QString& lastDate, QString& date)
{
    date.clear();
    double r = modMain_SQL::GetSumRecv(lastDate, lastDate, cust, 1, {}, true);
    if (r != 0) {
        date = lastDate;
        return r;
    }
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT d.day, (SELECT COUNT(*) FROM receive WHERE ccode = ? AND dealdate = d.day), "
                       "(SELECT SUM(amount + dc) FROM receive WHERE ccode = ? AND dealdate = d.day) FROM (SELECT ") +
            StatementList::LastReceiptDaySql(QStringLiteral("?"), true) + QStringLiteral(" AS day) AS d"),
        {cust, cust, cust, lastDate, cust, lastDate});
    if (q.Failed()) {
        q.Report(QStringLiteral("PrnPGFooter_A4Quarter"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
        return 0;
    }
    const QString d = q.Empty() ? QString() : q.Row(0).Text(0);
    if (d.isEmpty())
        return 0;
    const bool purged = q.Row(0).Int(1) == 0;
    r = q.Row(0).Num(2);
    if (r != 0 || purged)
        date = d;
    return r;
}
}

namespace StmtA4Quarter {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    if (c.sheetSlot == 0)
        Prn_Form_Gaon();
    // A receivable-only statement ("미수-" and its number) has no serial.
    const bool receivable = c.serialPrn == 1 && j.Cell(StmtCol::DealNo, c.curRow).startsWith(QStringLiteral("미수-"));
    if (c.issueDatePrn == 1 && !receivable)
        PrintText(c.slotY + 4.4, c.slotX + 12, Date(t.issueDate, "yyMMdd") + t.serial, 10, false);
    // On the line before "귀하" (0.1 to 3.35 cm of the quarter).
    PrintTextInBox(c.slotY + 6.9, c.slotX + 2, c.receiver.value(QStringLiteral("compname")),
                   c.slotX + 0.1 / 2.54 * 15, c.slotX + 3.35 / 2.54 * 15, 11, true);
}

void PrnPGDetails(StatementJob& j, int)
{
    StmtContext& c = j.ctx;
    PrnSetFont(10, -1);
    if (!c.lineSpec.isEmpty())
        c.lineName += QLatin1Char(' ') + c.lineSpec;
    const double r = c.slotY + 15 + c.pageLines, x = c.slotX;
    PrintText(r, x + 3, c.lineDate, 0, false);
    // Each value inside its column of the quarter (1.8, 4.1, 5.4, 7.1 and
    // 9.6 cm): a quantity of 7 bytes (-10,000) begins left of the rule at 4.1.
    auto cell = [&](double col, const QString& text, double fromCm, double toCm) {
        PrintTextInBox(r, x + col, text, x + fromCm / 2.54 * 15, x + toCm / 2.54 * 15, 0, false);
    };
    cell(12, First(c.lineName, 12), 1.8, 4.1);
    cell(24, PadLeft(c.lineQtyText.trimmed(), 7), 4.1, 5.4);
    if (c.pricePrn == 1)
        cell(33, PadLeft(StmtFmt::Price(c.linePrice), 8), 5.4, 7.1);
    if (c.amountPrn == 1)
        cell(43, PadLeft(Amount(c.lineTotal), 12), 7.1, 9.6);
}

void PrnPGFooter(StatementJob& j, const StmtFooterValues& v)
{
    const StmtContext& c = j.ctx;
    if (c.totalPrn == 0)
        return;
    QString day;
    const double recv = lastReceipt(c.receiver.value(QStringLiteral("code")), c.lastDate, day);
    const double y = c.slotY, x = c.slotX;
    // The balances a little higher than rows 9.5 and 10.8: there the commas
    // reach the dashed rules under them (the lower quarters stand 35 rows
    // down, 0.006 inch more than their frames).
    if (c.misuPrnStmt == 1) {
        PrintTextInBytes(y + 9.35, x + 24, 13, Amount(v.balance, true), 11, true);
        PrintTextInBytes(y + 10.7, x + 19, 20, Amount(v.prevBalance, true), 10, false);
    }
    if (!day.isEmpty())
        PrintText(y + 12, x + 19, Date(day, "MM월 dd일 ") + (recv != 0 ? PadLeft(Amount(recv, true), 10) : QString()), 10,
                  false);
    if (c.sumTotal != 0)
        PrintTextInBytes(y + 27.2, x + 43, 12, Amount(c.sumTotal), 10, false);
}
}
