/*
 * Prints the estimate shown in the entry window as a quotation or a delivery note, either drawn on
 * a fixed 18 by 27 form or through a report template. Print picks the way: PrintOwn fills a Layout
 * with seal, supplier data, column widths and page count and hands its draw to PrnJob, while
 * PrintReport sets up a report and feeds it the texts from Formula. Both read header fields from
 * the window, and an empty estimate code ends them with a message. RegisterSamples adds two trial
 * prints, which first store an estimate of their own.
 */
#include "estimates/EstimatePrint.h"
#include "core/util/modVerifyRule.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/LoginState.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbError.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "estimates/EstimateBook.h"
#include "estimates/FrmSlip_esti.h"
#include "estimates/FrmSlip_esti_prnopt.h"
#include "print/PrintSamples.h"
#include "print/PrnJob.h"
#include "print/PrnSettings.h"
#include "print/RptFormula.h"
#include "print/RptReport.h"
#include "print/modVBPrint.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>

using namespace EstCol;
using namespace EstiPrnKeys;

namespace {
// Grid columns in print order. The index here is also the index into kPrnColName, X and W, and
// form, line and draw use it as a bare number (3 is the quantity, 5 the amount), so a change of
// order has to be made in all of them.
const int kPrnCol[8] = {PName, PNorm, Unit, Qnt, Price, Amount, Vat, Bigo};
const char* const kPrnColName[8] = {"상품명", "규격", "단위", "수량", "단가", "공급가액", "세액", "비고"};

QString num(double v, int dec, bool zero) { return modBasic::FormatDecNum(v, dec, true, zero); }
QString amt(double v) { return num(v, modMain::AmountDecimals, true); }

// Splits the code after the date and after the two characters of the user code: 26121601001
// becomes 261216-01-001.
QString dashedCode(const QString& c) { return c.left(6) + QLatin1Char('-') + c.mid(6, 2) + QLatin1Char('-') + c.mid(8); }

// The own layout of one print.
struct Layout {
    FrmSlip_esti* f = nullptr;
    // 0 prints a quotation; other values print a delivery note, with its own title and date and
    // without the payment and validity rows.
    int kind = 0;
    // X[i] is the left edge of column i and X[i + 1] its right edge, with X[8] the right side of
    // the form. A width of 0 in W marks a column that is not printed.
    double X[9] = {}, W[9] = {};
    int pageNo = 1, pageCnt = 1;
    QImage seal;
    QString office[9];  // compsn, compname, ceoname, addr1, addr2, status, item, telno1, fax
    // Sums over the grid lines of all pages, filled during the first run of draw and kept for
    // later runs.
    double totQ = 0, totA = 0, totV = 0;

    bool prints(int i) const { return W[i] > 0; }

    // Shares the printable width among the shown grid columns in proportion to their widths on
    // screen. It needs f to be set and has to run before draw, since the rules, headings and cells
    // all take their places from X and W.
    void columns()
    {
        fpSpread* sp = f->spList();
        double w[8], S = 0;
        for (int i = 0; i < 8; ++i) {
            w[i] = sp->IsColHidden(kPrnCol[i]) ? 0 : sp->ColWidth(kPrnCol[i]);
            // A column dragged narrower than 4 counts as hidden, so its share goes to the others.
            if (w[i] < 4)
                w[i] = 0;
            S += w[i];
        }
        X[0] = 0.6;
        X[8] = 18;
        double x = 0.6;
        int last = -1;
        for (int i = 0; i < 8; ++i) {
            if (w[i] > 0 && S > 0) {
                // 17.4 is the form width of 18 less the 0.6 for the line number. With two shown
                // columns of widths 30 and 10, S is 40 and they get 13.05 and 4.35, with edges at
                // 0.6, 13.65 and 18.
                W[i] = w[i] * 17.4 / S;
                x += W[i];
                if (i < 7)
                    X[i + 1] = x;
                last = i;
            } else {
                // A hidden column takes no room: its right edge equals its left one, so the next
                // column starts at the same place.
                W[i] = 0;
                if (i < 7)
                    X[i + 1] = X[i];
            }
        }
        // The last shown column is stretched to exactly 18, so that rounding leaves no gap at the
        // frame.
        if (last >= 0)
            W[last] = 18 - X[last];
    }

    // With the month-only setting on, 2026-12-16 becomes 2026-12, or 2026년 12월 with pattern. A
    // text that is not a valid date, an empty one included, comes back unchanged.
    QString dateText(const QString& d, bool pattern) const
    {
        const QDate q = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
        const bool ym = VbVal(Get(kConfig, "견적년월만인쇄", "0")) != 0;
        if (!q.isValid())
            return d;
        if (!pattern)
            return ym ? q.toString(QStringLiteral("yyyy-MM")) : d;
        return ym ? q.toString(QStringLiteral("yyyy년 MM월")) : q.toString(QStringLiteral("yyyy년 MM월 dd일"));
    }

    // Draws everything on a page but the estimate lines and the totals. draw calls it once for
    // each page, after setting pageNo, which the page label and the memo depend on.
    void form()
    {
        using namespace modVBPrint;
        // The seal goes first, so that the rules and texts drawn later lie over it.
        if (!seal.isNull())
            PrintPicture_abs(seal, 16.8, 11.5 / 6, float(3 / 2.54), float(3 / 2.54));
        PrintLine_abs(0, 0, 18, 27, 6, 0, false);
        for (double y : {1.0, 7.8})
            PrintLine_abs(0, y, 18, -1, 3);
        for (double y : {6.0, 7.0, 24.6})
            PrintLine_abs(0, y, 18, -1, 6);
        // Twenty rows of 0.8 from 7.8 down to 23.8. The positions in line and the page break in
        // draw rest on the same numbers.
        for (int k = 1; k <= 20; ++k)
            PrintLine_abs(0, 7.8 + 0.8 * k, 18, -1, 3);
        for (double y : {2.0, 3.0, 4.0, 5.0})
            PrintLine_abs(8.5, y, 18, -1, 3);
        for (double x : {8.0, 8.5, 10.3})
            PrintLine_abs(x, 1, -1, 6, 3);
        for (double x : {13.9, 14.4})
            PrintLine_abs(x, 4, -1, 6, 3);
        for (double x : {14.8, 15.3})
            PrintLine_abs(x, 2, -1, 3, 3);
        PrintLine_abs(3.2, 6, -1, 7, 3);
        PrintLine_abs(0.6, 24.6, -1, 27, 3);
        // The left edges of quantity, price, tax and remark run on through the total row to 24.6;
        // the others stop at 23.8. That leaves the total row one wide cell before the quantity,
        // and price and amount share a cell for the sum of the amounts.
        for (int i = 0; i < 8; ++i)
            if (prints(i))
                PrintLine_abs(X[i], 7, -1, (i == 3 || i == 4 || i == 6 || i == 7) ? 24.6 : 23.8, 3);

        // top band
        if (VbVal(Get(kConfig, "견적번호인쇄", "1")) == 1)
            PrintText_abs(0.4, 0.5, QStringLiteral("No. ") + dashedCode(f->Code()), 0, 10);
        QString title = QStringLiteral("납  품  서");
        if (kind == 0)
            title = VbVal(Get(kConfig, "견적서_제목설정", "0")) == 0 ? QStringLiteral("견  적  서") : Get(kConfig, "견적서_사용자제목", "");
        PrintText_abs(9, 0.1, title, 0, 22, true, {}, 1);
        PrintText_abs(17.8, 0.5, QStringLiteral("(%1/%2)쪽").arg(pageNo).arg(pageCnt), 0, 10, false, {}, 2);

        // customer block
        PrintText_abs(0.4, 1.3, dateText(f->hdField(kind == 0 ? 0 : 1)->Text(), true), 0, 10, true);
        // The name is read from the customer table by code, not taken from the text in the find
        // box.
        const QString cname = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT compname FROM customer WHERE code = ?"),
                                                         {f->fbCust()->CODE()});
        // The font has to be set before the width is measured. A name wider than 6.2 at 16 points
        // is printed at 11 points, slightly lower to keep it near the rule.
        PrnSetFont(16, 1);
        if (PrnTextWidth(cname) <= 6.2)
            PrintText_abs(6.5, 1.8, cname, 0, 16, true, {}, 2);
        else
            PrintText_abs(6.5, 1.9, cname, 0, 11, true, {}, 2);
        PrintLine_abs(0.4, 2.4, 7.6, 2.4, 2);
        PrintText_abs(6.7, 2.0, QStringLiteral("귀하"), 0, 10);
        QStringList rows{QStringLiteral("전화: ") + f->pnlInfo(0)->text() + QStringLiteral("  팩스: ") + f->pnlInfo(1)->text(),
                         QStringLiteral("제목: ") + f->htField(3)->Text(), QStringLiteral("참조: ") + f->htField(0)->Text()};
        if (kind == 0) {
            rows << QStringLiteral("지불조건: ") + f->cboField(0)->currentText()
                 << QStringLiteral("유효기간: ") + f->cboField(1)->currentText() + QStringLiteral("  납품예정일:") +
                        dateText(f->hdField(1)->Text(), false);
        }
        // The closing sentence follows the number of rows, 0.6 below the last one: three rows end
        // at 3.8 and put it at 4.4, the five of a quotation end at 4.8 and put it at 5.4.
        double y = 2.8;
        for (const QString& t : rows) {
            PrintText_abs(0.4, y, t, 0, 10);
            y += 0.5;
        }
        PrintText_abs(0.4, y - 0.5 + 0.6, QStringLiteral("아래와 같이 ") + (kind == 0 ? QStringLiteral("견적") : QStringLiteral("납품")) +
                                             QStringLiteral("합니다."),
                      0, 10, true);

        // supplier block
        const auto label = [](double x, double y, const char* t) { PrintText_abs(x, y, QString::fromUtf8(t), 0, 10, false, {}, 1); };
        label(8.25, 2.1, "공");
        label(8.25, 3.35, "급");
        label(8.25, 4.6, "자");
        label(9.4, 1.3, "등록번호");
        label(9.4, 2.1, "상    호");
        label(9.4, 2.5, "(법인명)");
        label(15.05, 2.1, "성");
        label(15.05, 2.5, "명");
        label(9.4, 3.1, "사 업 장");
        label(9.4, 3.5, "주    소");
        label(9.4, 4.3, "업    태");
        label(14.15, 4.1, "종");
        label(14.15, 4.5, "목");
        label(9.4, 5.3, "전    화");
        label(14.15, 5.1, "팩");
        label(14.15, 5.5, "스");
        // The labels above are printed in any case; this setting leaves out just the supplier's
        // values, so that the boxes stay blank. The office indexes follow the column order of the
        // query in PrintOwn.
        if (VbVal(Get(kConfig, "견적서공급자인쇄", "1")) == 1) {
            PrintText_abs(10.6, 1.3, modVerifyRule::FormatBizNo(office[0]), 0, 14, true);
            PrnSetFont(12, 1);
            PrintFitText_abs(office[1], 18, 2.3, 10.6, true, 12);
            PrnSetFont(10, 0);
            PrintFitText_abs(office[2], 12, 2.3, 15.55, false, 10);
            PrintText_abs(10.6, 3.1, office[3], 0, 10);
            PrintText_abs(10.6, 3.5, office[4], 0, 10);
            PrintFitText_abs(office[5], 16, 4.3, 10.6, false, 10);
            PrintFitText_abs(office[6], 16, 4.3, 14.65, false, 10);
            PrintText_abs(10.6, 5.3, office[7], 0, 10);
            PrintText_abs(14.65, 5.3, office[8], 0, 10);
        }

        // amount band
        if (f->VatMode() == EstimateBook::VatExempt) {
            PrintText_abs(1.6, 6.35, QStringLiteral("합 계 금 액"), 0, 10, false, {}, 1);
        } else {
            PrintText_abs(1.6, 6.15, QStringLiteral("합 계 금 액"), 0, 10, false, {}, 1);
            PrintText_abs(1.6, 6.55, QStringLiteral("(공급가액+세액)"), 0, 10, false, {}, 1);
        }
        // The backslash stands for the won sign, which is how Korean fonts show it.
        const QString T = (f->lblHanKum()->text() + QStringLiteral(" (\\") + amt(VbVal(f->htField(4)->Text())) +
                           QStringLiteral(")"))
                              .trimmed();
        // Measured at 14 points as well; a text wider than 14.5 drops to 12 points.
        PrnSetFont(14, 1);
        if (PrnTextWidth(T) <= 14.5)
            PrintText_abs(10.6, 6.25, T, 0, 14, true, {}, 1);
        else
            PrintText_abs(10.6, 6.3, T, 0, 12, true, {}, 1);

        for (int i = 0; i < 8; ++i)
            if (prints(i))
                PrintText_abs(X[i] + W[i] / 2, 7.25, QString::fromUtf8(kPrnColName[i]), 0, 10, false, {}, 1);
        PrintText_abs(1.2, 24.05, QStringLiteral("합 계"), 0, 10, true, {}, 1);
        PrintText_abs(0.3, 25.2, QStringLiteral("메"), 0, 10, false, {}, 1);
        PrintText_abs(0.3, 26.0, QStringLiteral("모"), 0, 10, false, {}, 1);
        // The memo is printed on the first page alone. The text box gives bare line feeds, which
        // are turned into CR LF pairs here.
        if (pageNo == 1)
            modVBPrint::PrintMultiLine_abs(0.8, 24.7, f->txtBigo()->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")),
                                           6, 92, 0, 10);
        PrnSetFont(10, 0);
    }

    // Prints grid row nRow in row nLine of the current page. nRow runs on over the pages while
    // nLine starts again at 1: grid row 21 goes to row 1 of page 2 and still shows the number 21.
    void line(int nRow, int nLine)
    {
        using namespace modVBPrint;
        fpSpread* sp = f->spList();
        const short size = short(VbVal(Get(kConfig, "견적서_인쇄폰트크기", "10")));
        // A font size of zero or less falls back to 10. The font must be set before y is worked
        // out, because the text height depends on it.
        PrnSetFont(size > 0 ? size : 10, 0);
        // Centres the text in its row: the middle is 8.2 for row 1 and 8.2 + 0.8 * 19 = 23.4 for
        // row 20, which lies between the rules at 23.0 and 23.8.
        const double y = 8.2 - PrnTextHeight(QStringLiteral("A")) / 2 + 0.8 * (nLine - 1);
        PrintText_abs(0.3, y, QString::number(nRow), 0, 0, false, {}, 1);
        const auto fit = [&](int i, const QString& t) {
            PrintFitText_abs(t, 0, y, X[i] + 0.1, false, 0, W[i] - 0.1);
        };
        if (prints(0)) {
            QString name = sp->GetText(PName, nRow);
            if (VbVal(Get(kForm, "견적서바코드인쇄", "0")) == 1) {
                // The barcode comes from the product master, looked up for each line while this
                // setting is on. Without one the name is printed alone.
                const QString bc = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT bcode FROM product_m WHERE code = ?"),
                                                              {sp->GetText(PCode, nRow)});
                if (!bc.isEmpty())
                    name = bc + QLatin1Char(' ') + name;
            }
            fit(0, name);
        }
        // With the setting off, the column and its heading stay and just the values are left out.
        // Hiding the grid column is what removes it from the form.
        if (prints(1) && VbVal(Get(kForm, "견적서규격인쇄", "1")) == 1)
            fit(1, sp->GetText(PNorm, nRow));
        if (prints(2))
            PrintText_abs(X[2] + W[2] / 2, y, sp->GetText(Unit, nRow), 0, 0, false, {}, 1);
        const int decs[4] = {modMain::QtyDecimals, modMain::PriceDecimals, modMain::AmountDecimals, modMain::AmountDecimals};
        // Right-aligned at 0.1 before the column's right edge. decs is indexed from the quantity,
        // so i - 3 gives quantity, price, amount and tax their own number of decimals.
        for (int i = 3; i <= 6; ++i)
            if (prints(i))
                PrintText_abs(X[i + 1] - 0.1, y, num(VbVal(sp->GetText(kPrnCol[i], nRow)), decs[i - 3], i <= 4), 0, 0, false, {}, 2);
        if (prints(7))
            fit(7, sp->GetText(Bigo, nRow));
    }

    // Draws the whole document from page 1, so it can be run again for the same Layout. first
    // tells whether the totals still have to be summed.
    void draw(bool first)
    {
        using namespace modVBPrint;
        fpSpread* sp = f->spList();
        pageNo = 1;
        int n = 1;
        form();
        // The last grid row is not printed: with 4 rows in the grid, 3 lines go on paper.
        const int lines = sp->MaxRows() - 1;
        for (int r = 1; r <= lines; ++r) {
            // The break comes before a line that no longer fits, not after the twentieth, so
            // exactly 20 lines do not bring up an empty second page. This agrees with pageCnt in
            // PrintOwn.
            if (n > 20) {
                PrnNewPage();
                ++pageNo;
                n = 1;
                form();
            }
            line(r, n);
            ++n;
            // Adding up on a second run as well would double the totals.
            if (first) {
                totQ += VbVal(sp->GetText(Qnt, r));
                totA += VbVal(sp->GetText(Amount, r));
                totV += VbVal(sp->GetText(Vat, r));
            }
        }
        // n is now the first free row: after 3 lines it is 4, and the end mark goes to 8.05 + 0.8
        // * 3 = 10.45. A full last page leaves n at 21 and gets no mark.
        if (n <= 20)
            PrintText_abs(X[0] + 0.2, 8.05 + 0.8 * (n - 1), QStringLiteral("==== 이 하 여 백 ===="), 0, 9);
        // The totals come after the loop and so stand on the last page, for all pages together.
        // The figure in brackets is the header amount from the window, while the column totals are
        // sums of the grid cells.
        PrintText_abs(X[3] - 0.1, 24.05, QStringLiteral("(") + amt(VbVal(f->htField(4)->Text())) + QStringLiteral(")"), 0, 10, true, {},
                      2);
        if (prints(3))
            PrintText_abs(X[4] - 0.1, 24.05, num(totQ, modMain::QtyDecimals, true), 0, 10, true, {}, 2);
        if (prints(5))
            PrintText_abs(X[6] - 0.1, 24.05, amt(totA), 0, 10, true, {}, 2);
        if (prints(6))
            PrintText_abs(X[7] - 0.1, 24.05, amt(totV), 0, 10, true, {}, 2);
    }
};

// Picks the template file. The delivery note is decided first, so the special quotation for
// business type 2 does not touch it; that quotation has no variant without the specification.
QString templateOf(FrmSlip_esti* f, int kind)
{
    const bool norm = VbVal(Get(kForm, "견적서규격인쇄", "1")) == 1;
    if (kind == 1)
        return norm ? QStringLiteral("납품서.rpt") : QStringLiteral("납품서규격무.rpt");
    if (modMain::SpecialBizType == 2)
        return QStringLiteral("견적서_세린셀CS.rpt");
    (void)f;
    return norm ? QStringLiteral("견적서.rpt") : QStringLiteral("견적서규격무.rpt");
}

QString vatLabel(FrmSlip_esti* f)
{
    switch (f->VatMode()) {
    case EstimateBook::VatIncluded: return QStringLiteral("VAT포함");
    case EstimateBook::VatAdded: return QStringLiteral("VAT별도");
    default: return QStringLiteral("면세");
    }
}

// A sample estimate of the fixture firm with three lines in the window.
FrmSlip_esti* sampleEstimate()
{
    EstimateHeader h;
    h.ccode = QStringLiteral("C0000001");
    h.estidate = QStringLiteral("2026-12-16");
    h.derivedate = QStringLiteral("2026-12-24");
    h.title = QStringLiteral("사무동 보강공사 자재");
    h.vattype = EstimateBook::VatAdded;
    h.refer = QStringLiteral("김과장");
    h.validate = QStringLiteral("1개월");
    h.paytype = QStringLiteral("현금");
    h.bigo = QStringLiteral("운반비 별도\r\n납품 전 연락 바랍니다.");
    struct L {
        const char *pcode, *pname, *pnorm, *unit;
        double q, p;
    } lines[] = {{"P00001", "볼트", "M6", "EA", 300, 1000}, {"P00002", "너트", "", "EA", 1200, 150}, {"000000", "현장 운반", "", "식", 1, 50000}};
    QString code;
    // The code is empty for the first line, so SaveNewLine stores the header with it and fills in
    // the code; the next two lines are added under that code. Quantity times price gives 300,000,
    // 180,000 and 50,000.
    for (const L& x : lines) {
        EstimateLine l;
        l.pcode = QString::fromUtf8(x.pcode);
        l.pname = QString::fromUtf8(x.pname);
        l.pnorm = QString::fromUtf8(x.pnorm);
        l.unit = QString::fromUtf8(x.unit);
        l.qnt = x.q;
        l.price = x.p;
        EstimateBook::CalcLine(x.q, x.p, h.vattype, false, l.amount, l.vat);
        int seq = 0;
        if (!EstimateBook::SaveNewLine(code, h, l, seq))
            return nullptr;
    }
    // The cast gives null when the registry returns no window of this type, and the callers check
    // for that. DispData then loads the stored estimate, so the sample prints what was saved.
    auto* f = qobject_cast<FrmSlip_esti*>(FormRegistry::Get(QStringLiteral("FrmSlip_esti")));
    if (f)
        f->DispData(code);
    return f;
}
}

namespace EstimatePrint {
// The report is used when the form setting is 1, and for a quotation of business type 2 whatever
// the setting says. All other cases get the drawn form, with a preview.
void Print(FrmSlip_esti* f, int kind)
{
    const bool report = VbVal(Get(kForm, "견적서양식종류", "0")) == 1 || (kind == 0 && modMain::SpecialBizType == 2);
    if (!report) {
        PrintOwn(f, kind, true);
        return;
    }
    RptReport r;
    PrintReport(f, kind, r);
}

// Prints the drawn form. False when no estimate is stored yet; otherwise the result is that of the
// print job.
bool PrintOwn(FrmSlip_esti* f, int kind, bool preview)
{
    if (f->Code().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("등록된 견적 내역이 없습니다. 견적 내역을 등록하신 후 인쇄를 하세요."));
        return false;
    }
    Layout L;
    L.f = f;
    L.kind = kind;
    // A seal that cannot be read brings a message but does not stop the print.
    if (!EstiPrnKeys::LoadSeal(Get(kConfig, "견적서_공급자도장경로", ""), L.seal))
        modMsgBox::MsgError(QStringLiteral("도장 그림을 읽을 수 없습니다. (LoadSealImg)"));
    // The columns must stay in the order of Layout::office, which is filled by position. If the
    // query fails or finds no row, the supplier texts stay empty.
    SqlResult o = modMySQL_Func::Query(QStringLiteral("SELECT compsn, compname, ceoname, addr1, addr2, status, item, telno1, fax "
                                                      "FROM office WHERE code = ?"),
                                       {int(modMain::CurSiteCode)});
    if (o.Ok() && !o.Empty())
        for (int i = 0; i < 9; ++i)
            L.office[i] = o.Row(0).Text(i);
    L.columns();
    // The grid has one row more than there are lines, so this rounds lines / 20 up: 20 lines give
    // 19 / 20 + 1 = 1 page, 21 lines give 20 / 20 + 1 = 2.
    L.pageCnt = (f->spList()->MaxRows() - 2) / 20 + 1;
    if (L.pageCnt < 1)
        L.pageCnt = 1;
    PrnJob::Options opt;
    opt.device = PrnSettings::Printer(QStringLiteral("A4일반"));
    // Printer and preview share one origin, so both place the form alike. 1.5 and 1 are the
    // margins handed over as defaults.
    opt.orgX = opt.previewOrgX = PrnSettings::Margin(QStringLiteral("A4일반"), QLatin1Char('L'), 1.5);
    opt.orgY = opt.previewOrgY = PrnSettings::Margin(QStringLiteral("A4일반"), QLatin1Char('T'), 1);
    opt.scaleMode = 7;
    opt.preview = preview;
    opt.mailCustomer = f->fbCust()->CODE();
    opt.mailDocument = QStringLiteral("견적서");
    bool first = true;
    // The callback holds L and first by reference and is good just while this call runs. first is
    // cleared after the first drawing, so a further one reuses the sums.
    return PrnJob::Run(opt, [&](bool) {
        L.draw(first);
        first = false;
    });
}

// Builds the text "name = value" for one report formula. An empty return means that the formula
// does not apply here, and PrintReport then leaves it unset.
QString Formula(FrmSlip_esti* f, int kind, int index)
{
    const double A = VbVal(f->htField(4)->Text());
    double supply = 0, tax = 0, total = A;
    // With tax switched off the amount is one whole figure and is split here by the tax mode.
    // Otherwise supply and tax stay 0 and total is the header amount.
    if (f->VatHidden())
        EstimateBook::SplitTotal(A, f->VatMode(), supply, tax, total);
    const bool ym = VbVal(Get(kConfig, "견적년월만인쇄", "0")) != 0;
    const auto date = [&](const QString& d) {
        const QDate q = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
        return ym && q.isValid() ? q.toString(QStringLiteral("yyyy-MM")) : d;
    };
    const bool site = modMain::UseConstSite;
    const bool biz2 = site && modMain::SpecialBizType == 2;
    QString con[3];
    // The site's contact data is read for business type 2 with a site chosen; in other cases the
    // three texts stay empty.
    if (biz2 && int(VbVal(f->fbConst()->CODE())) != 0) {
        SqlResult r = modMySQL_Func::Query(QStringLiteral("SELECT charge2, con_tel, con_fax FROM constrt WHERE code = ?"),
                                           {int(VbVal(f->fbConst()->CODE()))});
        if (r.Ok() && !r.Empty())
            for (int i = 0; i < 3; ++i)
                con[i] = r.Row(0).Text(i);
    }
    using RptFormula::Quote;
    switch (index) {
    case 0: return QStringLiteral("QntDecNum = ") + QString::number(modMain::QtyDecimals);
    case 1: return QStringLiteral("PriDecNum = ") + QString::number(modMain::PriceDecimals);
    case 2: {
        QString t = f->lblHanKum()->text() + QStringLiteral("(\\") + amt(A) + QStringLiteral(")");
        if (f->VatHidden()) {
            t += QLatin1Char(' ') + vatLabel(f);
            // In the added mode the total with tax follows the label, as the amount before it is
            // without tax.
            if (f->VatMode() == EstimateBook::VatAdded)
                t += QStringLiteral("(\\") + amt(total) + QStringLiteral(")");
        }
        return QStringLiteral("견적금액 = ") + Quote(t);
    }
    case 3: return QStringLiteral("일자1 = ") + Quote(date(f->hdField(kind == 0 ? 0 : 1)->Text()));
    // A delivery note has its one date in 일자1, so 일자2 is sent as a quoted empty text.
    case 4: return QStringLiteral("일자2 = ") + Quote(kind == 0 ? date(f->hdField(1)->Text()) : QString());
    case 5:
        // An empty literal is sent instead of an empty return, because PrintReport would skip the
        // latter and not set the formula at all.
        if (VbVal(Get(kConfig, "견적번호인쇄", "1")) != 1)
            return QStringLiteral("견적번호 = ''");
        return QStringLiteral("견적번호 = ") + Quote(site ? dashedCode(f->Code()) : f->Code());
    case 6: return QStringLiteral("담당자 = ") + Quote(f->ChargeName());
    case 7: return QStringLiteral("공급가액 = ") + Quote(QStringLiteral("\\") + amt(supply));
    case 8: return QStringLiteral("부가세 = ") + Quote(QStringLiteral("\\") + amt(tax));
    case 9: return QStringLiteral("합계 = ") + Quote(QStringLiteral("\\") + amt(total));
    case 10: return QStringLiteral("바코드인쇄 = ") + QString::number(int(VbVal(Get(kForm, "견적서바코드인쇄", "0"))));
    case 11: return site ? QStringLiteral("공사명 = ") + Quote(f->fbConst()->Text()) : QString();
    case 12: return biz2 ? QStringLiteral("공사담당자 = ") + Quote(con[0]) : QString();
    case 13: return biz2 ? QStringLiteral("공사전화 = ") + Quote(con[1]) : QString();
    case 14: return biz2 ? QStringLiteral("공사팩스 = ") + Quote(con[2]) : QString();
    case 15: return biz2 ? QStringLiteral("부가세구분 = ") + Quote(QStringLiteral("( ") + vatLabel(f) + QStringLiteral(" )")) : QString();
    default: return QString();
    }
}

// Runs the estimate through a report template. The caller owns r, which is set up from scratch
// here. False when no estimate is stored or a VbError was raised and shown.
bool PrintReport(FrmSlip_esti* f, int kind, RptReport& r)
{
    if (f->Code().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("등록된 견적 내역이 없습니다. 견적 내역을 등록하신 후 인쇄를 하세요."));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool ok = true;
    try {
        r.ClearFormulas();
        modMain::LoadCRPTSetting(r, QStringLiteral("FrmSlip_esti0"));
        r.Connect = modMain::ReportConnStr;
        r.ReportFileName = modReport::g_sRptPath + QLatin1Char('/') + templateOf(f, kind);
        // Limits the report to this one estimate.
        r.SelectionFormula = QStringLiteral("{estimate_m.code} = ") + RptFormula::Quote(f->Code());
        r.MailDocument = QStringLiteral("견적서");
        r.MailCustomerField = QStringLiteral("ccode");
        // The bounds match the cases of Formula; a new case there needs a higher limit here.
        for (int i = 0; i <= 15; ++i) {
            const QString t = Formula(f, kind, i);
            if (!t.isEmpty())
                r.SetFormulas(i, t);
        }
        // This starts the report, so all settings and formulas have to be in place before it.
        r.SetAction(1);
    } catch (const VbError& e) {
        ok = false;
        // The wait cursor is taken off before the error box opens, so the user does not answer it
        // under an hourglass.
        QApplication::restoreOverrideCursor();
        ErrorReport::Show(e, QStringLiteral("PrintEsti_Report"), ErrObjKind::Form, QStringLiteral("FrmSlip_esti"));
        return false;
    }
    QApplication::restoreOverrideCursor();
    return ok;
}

// Registers the two samples; their code runs when a sample is called, and each call stores a new
// estimate.
void RegisterSamples()
{
    PrintSamples::Register(QStringLiteral("estimate"), QStringLiteral("견적서 (기본 양식, 3줄, 부가세 별도)"), [] {
        FrmSlip_esti* f = sampleEstimate();
        if (!f)
            return false;
        // Calls PrintOwn directly, so the form setting cannot switch the sample to the report, and
        // without a preview.
        const bool ok = PrintOwn(f, 0, false);
        f->Unload();
        return ok;
    });
    PrintSamples::Register(QStringLiteral("estimate-report"), QStringLiteral("견적서 (주문개발 양식, 견적서.rpt)"), [] {
        FrmSlip_esti* f = sampleEstimate();
        if (!f)
            return false;
        // If the template is not in the current report folder, the folder is switched to the one
        // in the source tree, and it stays so after the sample.
        if (!QFileInfo::exists(modReport::g_sRptPath + QStringLiteral("/견적서.rpt")))
            modReport::g_sRptPath = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/share/korvex/RPT");
        bool printed = false;
        // Takes the place of the preview window and sends the finished document straight to the
        // printer. printed stays false if the report fails before it gets here, so it is the
        // sample's result.
        RptPrint::SetPreviewHandler([&](const RptDocument& doc) {
            printed = RptPrint::ToPrinter(doc, QString());
            return printed;
        });
        RptReport r;
        PrintReport(f, 0, r);
        // The handler refers to the local variable printed, so it has to be removed before this
        // function returns.
        RptPrint::SetPreviewHandler({});
        f->Unload();
        return printed;
    });
}
}
