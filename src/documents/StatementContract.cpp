#include "core/db/modMySQL_Func.h"
#include "core/util/VbError.h"
#include "core/util/VbSettings.h"
#include "documents/StatementFormat.h"
#include "documents/StatementLayouts.h"
#include "documents/StatementPrint.h"
#include "print/modVBPrint.h"

namespace {
using namespace modVBPrint;
using namespace StmtFmt;

constexpr qint32 kBlack = 0, kRed = 0x0000FF;
enum Align : short { Left = 0, Centre = 1, RightEdge = 2 };

void text(double x, double y, const QString& t, short size, bool bold, short align = Left, qint32 color = kBlack)
{
    PrintText_abs(x, y, t, color, size, bold, {}, align);
}
void line(double x1, double y1, double x2, double y2, short width, qint32 color = kBlack)
{
    PrintLine_abs(x1, y1, x2, y2, width, color, true, 0, false);
}
void box(double x1, double y1, double x2, double y2, short width, qint32 color = kBlack)
{
    PrintLine_abs(x1, y1, x2, y2, width, color, false, 0, false);
}
double slotY(int n) { return 0.76 * n + 7.05; }
// A value at (x, y), kept inside its cell (from x1 to x2) of the line that starts at y.
void cell(double x, double y, const QString& t, short size, bool bold, short align, double x1, double x2)
{
    PrnSetFont(size, bold ? 1 : 0);
    PrintTextInBox_abs(x, y, t, align, x1, y - 0.1, x2, y + PrnTextHeight(QStringLiteral("가")) + 0.1, size, bold, kBlack);
}
QString money(double v) { return QStringLiteral("\\ ") + Amount(v); }

// The empty contract form, in centimetres.
void frame(const StmtContext& c)
{
    const short scale = PrnSetScaleMode(7);
    try {
        if (!c.seal.isNull() && c.sealPrn == 1)
            PrintPicture_abs(c.seal, 6.4, 20.5, 1.5f, 1.5f);
        line(6, 1.1, 12, 1.1, 3);
        line(6, 1.25, 12, 1.25, 9);
        text(9, 0.2, QStringLiteral("계  약  서"), 24, true, Centre);
        line(0, 2.9, 18, 2.9, 6);
        text(0, 2.4, QStringLiteral(" 名 / 家 / 完 / 成"), 12, true, Left, kRed);
        const StmtRecord& s = c.supplier;
        // The firm's block, left of the approval boxes.
        cell(0.6, 3.1, s.value(QStringLiteral("compname")), 12, true, Left, 0.5, 8.0);
        cell(0.6, 3.7, s.value(QStringLiteral("addr1")), 9, false, Left, 0.5, 8.0);
        cell(0.6, 4.1, s.value(QStringLiteral("addr2")), 9, false, Left, 0.5, 8.0);
        text(0.6, 4.5, QStringLiteral("TEL: ") + s.value(QStringLiteral("telno1")), 9, true);
        text(0.6, 4.9, QStringLiteral("FAX: ") + s.value(QStringLiteral("fax")), 9, true);
        box(8.1, 3.3, 18, 5.1, 3);
        for (double x : {9.0, 10.8, 12.6, 13.5, 15.3, 16.2})
            line(x, 3.3, x, 5.1, 3);
        const struct {
            double x, y;
            const char* t;
        } stamps[] = {{8.4, 3.4, "승"}, {8.4, 4.6, "인"},   {12.9, 3.4, "수"}, {12.9, 3.8, "금"}, {12.9, 4.2, "확"},
                      {12.9, 4.6, "인"}, {15.6, 3.4, "해"}, {15.6, 4.0, "피"}, {15.6, 4.6, "콜"}};
        for (const auto& st : stamps)
            text(st.x, st.y, QString::fromUtf8(st.t), 10, false);
        line(0, 5.4, 18, 5.4, 6);
        line(0, 6.5, 5.5, 6.5, 6);
        text(3.7, 5.9, QStringLiteral("님 귀중"), 12, true);
        line(0, 6.8, 18, 6.8, 6);
        const struct {
            double centre;
            const char* t;
        } heads[] = {{0.5, "NO."},   {4.15, "품    명"},  {8.15, "색 상"},   {9.7, "수 량"},
                     {11.5, "소비자가"}, {13.8, "계약금액"}, {16.45, "비    고"}};
        for (const auto& h : heads)
            text(h.centre, 7.0, QString::fromUtf8(h.t), 10, true, Centre);
        line(0, 7.6, 18, 7.6, 6);
        for (int n = 1; n <= 12; ++n) {
            text(0.5, 7.04 + 0.76 * n, QString::number(n), 10, true, Centre);
            line(0, 7.6 + 0.76 * n, 18, 7.6 + 0.76 * n, n == 12 ? 6 : 3);
        }
        for (double x : {1.0, 7.3, 9.0, 10.4, 12.6, 15.0})
            line(x, 6.8, x, 16.72, 3);
        line(0, 17.42, 18, 17.42, 6);
        text(12.5, 17.02, QStringLiteral("*설치후에는 반품이 불가능합니다."), 9, false, Left, kRed);
        box(0, 19.52, 18, 20.42, 3);
        box(0, 17.72, 18, 18.62, 6, kRed);
        line(0, 18.62, 0, 19.52, 3);
        line(18, 18.62, 18, 19.52, 3);
        line(2, 17.72, 2, 20.42, 3);
        for (double x : {6.5, 8.0, 12.5, 14.2}) {
            line(x, 17.72, x, 18.62, 3);
            line(x, 19.52, x, 20.42, 3);
        }
        const struct {
            double x, y;
            const char* t;
        } labels[] = {{1, 18.02, "계 약 금 액"}, {1, 18.92, "납 품 장 소"}, {1, 19.82, "전       화"},
                      {7.25, 18.02, "계 약 금"},  {7.25, 19.82, "휴 대 폰"},  {13.4, 18.02, "잔  금"},
                      {13.4, 19.82, "납  기"}};
        for (const auto& l : labels)
            text(l.x, l.y, QString::fromUtf8(l.t), 9, true, Centre);
        box(0, 20.72, 8.9, 23.92, 3);
        box(9.1, 20.72, 18, 23.92, 3);
        text(0.4, 21.02, QStringLiteral("계약자:"), 9, false);
        cell(4, 20.92, s.value(QStringLiteral("compname")), 12, true, Centre, 1.7, 6.9);  // between "계약자:" and "인"
        text(7, 21.02, QStringLiteral("인"), 9, false);
        text(0.4, 22.22, QStringLiteral("고객은 본 계약서를 확인 후 계약서 1통을 정히 영수함."), 9, false);
        text(0.4, 23.32, QStringLiteral("고객명:"), 9, false);
        text(5.8, 23.32, QStringLiteral("서명 또는 인"), 9, false);
        text(9.5, 21.02, QStringLiteral("*특기사항"), 9, false);
        const QString account = VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"),
                                                       QStringLiteral("거래명세표_계좌번호") + QString::number(modMain::CurSiteCode));
        text(9, 24.32, QStringLiteral("송금계좌번호 :  ") + account, 10, true, Centre);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("Prn_Form_Narae"), ErrObjKind::Form, QStringLiteral("FrmPrn_sale"));
    }
    PrnSetScaleMode(scale);
}
}

namespace StmtContract {
void PrnPGHeader(StatementJob& j, const StmtHeaderTexts& t)
{
    const StmtContext& c = j.ctx;
    frame(c);
    const StmtRecord& r = c.receiver;
    if (c.issueDatePrn == 1)
        text(17.7, 2.5, Date(t.issueDate, "yyyy년  MM월  dd일"), 10, false, RightEdge);
    text(9, 2.5, QStringLiteral("계약번호 : ") + Date(t.issueDate, "yyMMdd-") + t.serial.trimmed(), 10, false, Centre);
    cell(2, 5.9, r.value(QStringLiteral("compname")), 12, true, Centre, 0.1, 3.6);  // before "님 귀중"
    text(12, 6.2, QStringLiteral("담당자 : ") + c.chargeName, 10, false);
    cell(2.3, 18.95, Address(r), 9, true, Left, 2, 18);
    cell(2.3, 19.8, r.value(QStringLiteral("telno1")), 10, true, Left, 2, 6.5);
    cell(8.2, 19.8, r.value(QStringLiteral("hpno")), 10, true, Left, 8, 12.5);
    const QString code = r.value(QStringLiteral("code"));
    QString due =
        code.isEmpty() ? QString()
                       : modMySQL_Func::GetSqlValue(QStringLiteral("SELECT opendate FROM customer WHERE code = ?"), {code});
    if (due.startsWith(QStringLiteral("0000")))
        due.clear();  // the column's empty date
    text(14.4, 19.8, due, 10, true);
    const QString notice =
        VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QStringLiteral("명세서_알림판"), {});
    if (!notice.isEmpty())
        PrintMultiLine_abs(9.4, 21.5, notice, 6, 52, kBlack, 9, false);
}

void PrnPGDetails(StatementJob& j, int)
{
    const StmtContext& c = j.ctx;
    PrnSetFont(10, 2);
    const double y = slotY(c.pageLines);
    // Each value inside its column of the table.
    cell(1.2, y, First(c.lineName, 38), 9, false, Left, 1.0, 7.3);
    cell(8.15, y, c.lineUnit, 9, false, Centre, 7.3, 9.0);
    cell(9.7, y, c.lineQtyText, 9, false, Centre, 9.0, 10.4);
    if (c.pricePrn == 1)
        cell(12.4, y, StmtFmt::Price(c.lineQty * c.linePrice), 9, false, RightEdge, 10.4, 12.6);
    if (c.amountPrn == 1)
        cell(14.8, y, Amount(c.lineTotal), 9, false, RightEdge, 12.6, 15.0);
    cell(15.2, y, First(c.lineBigo, 20), 9, false, Left, 15.0, 18.0);
}

void PrnPGFooter(StatementJob& j, const StmtFooterValues&)
{
    const StmtContext& c = j.ctx;
    if (c.sumTotal == 0 || c.totalPrn == 0)
        return;
    cell(1.8, 16.9, QStringLiteral("소비자금액 :   ") + money(c.sumDC + c.sumTotal), 10, true, Left, 0, 12.4);
    cell(2.2, 18.0, money(c.sumTotal), 10, true, Left, 2.0, 6.5);
    cell(8.2, 18.0, money(c.sumRecv), 10, true, Left, 8.0, 12.5);
    cell(14.4, 18.0, money(c.sumTotal - c.sumRecv), 10, true, Left, 14.2, 18.0);
}

void PrnRPTFooter(StatementJob& j, int)
{
    StmtContext& c = j.ctx;
    if (c.pageLines < c.linesPerPage)
        text(9, slotY(++c.pageLines), QStringLiteral("===== 이     하     여     백 ====="), 10, false, Centre);
}
}
