/*
 * Draws a statement on the current print job, two copies to a page, and reads the settings that
 * steer it. Print hands PrnJob::Run a callback that builds a Job for the pass; Job::Run then draws
 * the header, the lines, the closing rows and the totals. pageLine counts the rows used on the
 * page and decides every page break, while lineNo runs on across pages. On a page change the
 * totals come first, then the new page, then its header, because each of these draws on whichever
 * page is current.
 */
#include "deallist/DealListPrint.h"

#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modString.h"
#include "core/util/modVerifyRule.h"
#include "print/PrnJob.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"

#include <QApplication>
#include <QDate>

namespace {
using namespace modVBPrint;

// Rows of the line table on one page. The quantity total uses one of them too, so it can push the
// document onto a further page.
constexpr int kPageLines = 15;
constexpr double kCopy[2] = {0, 35};

QString cfg(const char* key, const char* def)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config"), QString::fromUtf8(key), QString::fromUtf8(def));
}
// On when the stored value is exactly 1 as a number; a stored 0 or 2 reads as off.
bool flag(const char* key, const char* def) { return VbVal(cfg(key, def)) == 1; }

QString whole(double v) { return modBasic::FormatDecNum(v, 0, true, false); }

// The frame's cells as grid columns: the line table's six columns, the
// value cells of the totals strip.
double col(double x) { return StatementHalfColumn(x); }
// Seven edges bound six cells: cell i runs from kCells[i] to kCells[i + 1], so inCell takes 0 to 5
// and a 6 would read past the array.
const double kCells[] = {col(0), col(3.125), col(3.5625), col(4.375), col(5.25), col(6.25), col(7.25)};
void inCell(double row, double at, const QString& text, int cell, short size = 10, bool bold = false)
{
    PrintTextInBox(row, at, text, kCells[cell], kCells[cell + 1], size, bold);
}
// The band above a copy's title box, from column 46 to the copy's label.
QRectF remarkBand(int copy)
{
    // Column positions are divided by 15 to match the units of StatementHalfOrigin. The band is
    // 0.15 high and ends just above the title box; its right edge differs because the labels of
    // the two copies start at different columns.
    const double title = StatementHalfOrigin(short(copy)).y() - 0.1025;
    return QRectF(QPointF(46.0 / 15, title - 0.15), QPointF(col(copy == 0 ? 6.125 : 5.75) / 15, title));
}
QString qnt(double v) { return modBasic::FormatDecNum(v, modMain::QtyDecimals, true, false); }

// Keeps references to the document and the settings, so both must outlive it; PrintDealList builds
// and runs it in one statement.
class Job {
public:
    Job(const DealPrintDoc& d, const DealPrintSettings& s, bool preview) : doc(d), set(s), preview(preview) {}

    void Run()
    {
        pageLine = 0;
        lineNo = 0;
        Head();
        for (const DealLine& l : doc.lines) {
            // The break is tested before a line is drawn: 15 lines stay on one page and the 16th
            // opens the second. NewPage goes through Sum, which sets pageLine back to 0, so that
            // line lands on row 1.
            if (pageLine == kPageLines) {
                NewPage();
                if (preview)
                    break;
            }
            ++pageLine;
            ++lineNo;
            Line(l);
        }
        End();
        Sum(true);
    }

private:
    void Head()
    {
        if (!set.seal.isNull()) {
            // The diameter is in centimetres and the drawing call gets inches: 1.7 / 2.54 is about
            // 0.67. One seal goes on each copy.
            const float d = float(set.sealDiameter / 2.54);
            PrintPicture(set.seal, 5.5, 52, d, d);
            PrintPicture(set.seal, 40.5, 52, d, d);
        }
        // Margins in centimetres become text units, 12 columns and 6 rows to the inch: 2.54 cm
        // gives 12 columns or 6 rows. The preview pass uses no offset.
        const double x = preview ? 0 : set.marginL / 2.54 * 12, y = preview ? 0 : set.marginT / 2.54 * 6;
        Print_Form_DealList_A4Half(x, y, 0);
        // The phones left of the remark, in the band above each title.
        if (set.phones) {
            PrintTextInBox(1, 9, QStringLiteral("[수신T:") + doc.to[6] + QStringLiteral(" F:") + doc.to[7] + QStringLiteral("]"),
                           0, 46, 9, false);
            PrintTextInBox(36.5, 9, QStringLiteral("[송신T:") + doc.fr[6] + QStringLiteral(" F:") + doc.fr[7] + QStringLiteral("]"),
                           0, 46, 9, false);
        }
        PrnSetFont(10, 0);
        if (!set.account.isEmpty())
            PrintText(35.5, 9, set.account, 10, false);
        // A date that does not parse is printed as it stands. The statement number follows
        // directly after the date when the serial is switched on.
        const QDate date = QDate::fromString(doc.dealdate, QStringLiteral("yyyy-MM-dd"));
        const QString dateText = (date.isValid() ? date.toString(QStringLiteral("yyyy년 MM월 dd일")) : doc.dealdate) +
                                 (set.serial ? doc.number : QString());
        const QString remark = modCompileEnv::LeftByte(doc.remark, 65);
        for (int k = 0; k < 2; ++k) {
            const double d = kCopy[k];
            if (set.issueDate)
                PrintText(d + 3, 16, dateText, 10, false);
            // Spaces are removed from a copy for this test, so a remark made of spaces counts as
            // empty.
            if (!QString(doc.remark).remove(QLatin1Char(' ')).isEmpty()) {
                const QRectF band = remarkBand(k);
                PrintTextInBox_abs(46.0 / 15, (d + 1) / 6, remark, 0, band.left(), band.top(), band.right(), band.bottom(), 10);
            }
            if (set.supplier)
                PrintText(d + 5, 27, modVerifyRule::FormatBizNo(doc.fr[0]), 14, true);
            PrintText(d + 5, 77.5, modVerifyRule::FormatBizNo(doc.to[0]), 14, true);
            PrnSetFont(10, 0);
            // Slots 1 to 5 fill the party block. Slot 0 was printed above as the registration
            // number, and 6 and 7 go into the phone line. With the supplier switched off a null
            // pointer leaves that block out.
            const FormParty supplier{doc.supplier, doc.fr[1], doc.fr[2], doc.fr[3], doc.fr[4], doc.fr[5]};
            PrintStatementHalfParties(short(k), d, set.supplier ? &supplier : nullptr,
                                      {doc.recipient, doc.to[1], doc.to[2], doc.to[3], doc.to[4], doc.to[5]});
        }
    }

    void Line(const DealLine& l)
    {
        PrnSetFont(10, 0);
        for (double d : kCopy) {
            // pageLine is already raised for this line, so the first one sits on row 15 of the
            // upper copy and row 50 of the lower.
            const double row = d + 14 + pageLine;
            const QString item = set.lineNo ? QString::number(lineNo).rightJustified(2, QLatin1Char('0')) + QLatin1Char(' ') + l.pname
                                            : l.pname;
            inCell(row, 9, item, 0);
            inCell(row, 55, l.unit, 1);
            inCell(row, 62, PadLeft(qnt(l.qnt), 10), 2);
            if (set.amounts) {
                inCell(row, 74, PadLeft(modBasic::FormatDecNum(l.price, modMain::PriceDecimals, true, false), 11), 3);
                inCell(row, 87, PadLeft(whole(l.amount), 13), 4);
                inCell(row, 103, PadLeft(whole(l.tax), 12), 5);
            }
        }
    }

    void End()
    {
        PrnSetFont(10, 0);
        // The quantity total needs a row of its own. After exactly 15 lines the page is full, so
        // it moves to a new page with a fresh header.
        if (set.qntTotal) {
            if (pageLine == kPageLines)
                NewPage();
            ++pageLine;
            for (double d : kCopy) {
                PrintText(d + 14 + pageLine, 9, QStringLiteral("[수량합계]"), 10, false);
                inCell(d + 14 + pageLine, 62, PadLeft(qnt(doc.qntTotal), 10), 2);
            }
        }
        // The closing mark takes the row after the last one used, if there is one: after 14 rows
        // it is drawn on the fifteenth, after 15 it is left out.
        if (pageLine < kPageLines) {
            for (double d : kCopy)
                PrintText(d + 15 + pageLine, 20, QStringLiteral("==== 이 하 여 백 ===="), 10, false);
        }
        lineNo = 0;
    }

    // Called when leaving a page (last false) and once at the end (last true). With sumFirstPage
    // the totals appear on page 1 of the printed output; without it, on the call that has last
    // set.
    void Sum(bool last)
    {
        // Reset ahead of the early returns, because NewPage relies on it even when no totals are
        // drawn.
        pageLine = 0;
        if (set.sumFirstPage ? (!preview && g_nPrnPage > 1) : !last)
            return;
        if (!set.amounts)
            return;
        const double s = doc.supplyTotal, v = doc.taxTotal;
        // The sign beside its figure, right-aligned in the width the figure had.
        auto money = [&](double x, int width) {
            // A zero figure gives an empty text, which the loop below skips. The two extra places
            // make room for the currency sign.
            return x == 0 ? QString() : PadLeft(set.currency + whole(x), width + 2);
        };
        const QString texts[5] = {
            money(s, 13), money(v, 14), money(s + v, 13),
            set.balances ? PadLeft(set.currency + modBasic::FormatDecNum(doc.prebaln, 0, true, true), 15) : QString(),
            set.balances ? PadLeft(set.currency + modBasic::FormatDecNum(doc.curbaln, 0, true, true), 15) : QString()};
        const double cols[5] = {17, 37, 59, 79.5, 100};
        // Each figure in its value cell of the frame's totals strip.
        const double cells[5][2] = {{col(0.4375), col(1.75)}, {col(1.9375), col(3.125)}, {col(3.3125), col(4.5)},
                                    {col(4.875), col(5.875)}, {col(6.25), col(7.25)}};
        for (double d : kCopy)
            for (int i = 0; i < 5; ++i)
                if (!texts[i].isEmpty())
                    PrintTextInBox(d + 30.4, cols[i], texts[i], cells[i][0], cells[i][1], 11, true);
    }

    void NewPage()
    {
        Sum(false);
        PrnNewPage();
        Head();
    }

    const DealPrintDoc& doc;
    const DealPrintSettings& set;
    bool preview;
    int pageLine = 0, lineNo = 0;
};
}

// Reads the stored path of the seal but not its picture: the caller loads that with LoadSealImg
// and puts it into seal.
DealPrintSettings DealPrintSettings::Load()
{
    DealPrintSettings s;
    s.issueDate = flag("거래명세표_발행일자인쇄", "1");
    s.serial = flag("거래명세표_일련번호인쇄", "1");
    s.supplier = flag("거래명세표_공급자인쇄", "1");
    s.phones = flag("거래명세표_전화번호", "0");
    s.lineNo = flag("거래명세표_거래순번인쇄", "0");
    s.amounts = flag("거래명세표_금액인쇄", "1");
    s.balances = flag("거래명세표_미수금인쇄", "0");
    s.qntTotal = flag("거래명세표_수량합계인쇄", "0");
    s.account = cfg("거래명세표_계좌번호", "");
    s.currency = cfg("거래명세표_화폐기호", "￦").trimmed();
    s.sumFirstPage = flag("거래명세표_합계첫장", "1");
    s.sealPath = cfg("거래명세표_공급자도장경로", "");
    s.sealDiameter = VbVal(cfg("거래명세표_도장지름", "1.7"));
    // Any text other than "0" skips the preview, whereas the second copy needs exactly "1".
    s.skipPreview = cfg("거래명세표_미리보기생략", "0") != QLatin1String("0");
    s.twoCopies = cfg("거래명세표_2부인쇄", "0") == QLatin1String("1");
    s.printer = cfg("거래명세표_Printer", "");
    s.marginL = VbVal(cfg("거래명세표_Margin_L", "0"));
    s.marginT = VbVal(cfg("거래명세표_Margin_T", "0"));
    return s;
}

namespace DealListPrint {
void PrintDealList(const DealPrintDoc& doc, const DealPrintSettings& s, bool preview)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Job(doc, s, preview).Run();
    QApplication::restoreOverrideCursor();
}

bool Print(const DealPrintDoc& doc, const DealPrintSettings& s)
{
    // Margins go to the job in inches. The callback holds doc and s by reference, so it is good
    // for the duration of this call.
    PrnJob::Options o;
    o.device = s.printer;
    o.orgX = s.marginL / 2.54;
    o.orgY = s.marginT / 2.54;
    o.copies = s.twoCopies ? 2 : 1;
    o.preview = !s.skipPreview;
    return PrnJob::Run(o, [&](bool preview) { PrintDealList(doc, s, preview); });
}

void LoadSealImg(const QString& path, QImage& keep)
{
    if (path.isEmpty()) {
        keep = QImage();
        return;
    }
    // Loaded into a local image first, so that a failed read cannot overwrite the picture held in
    // keep.
    QImage img(path);
    if (!img.isNull())
        keep = img;
}
}
