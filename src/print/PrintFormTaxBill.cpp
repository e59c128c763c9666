// The tax invoice and tax-exempt invoice frame: two copies on one A4 sheet.
#include "print/PrintFormCommon.h"
#include "print/PrnFonts.h"
#include "print/PrnSettings.h"
#include "print/modPrintForm.h"
#include "print/modVBPrint.h"

#include "core/util/AppEnv.h"

#include <QImage>

namespace {
using namespace PrintFormCommon;
// Red sits in the low byte and blue in the high one, the reverse of Qt's QRgb.
constexpr qint32 kRed = 0x0000FF, kBlue = 0xFF0000, kBlack = 0;
// Where the copies stand from the given point, in inches.
constexpr double kOrgX = 0.625, kOrgY = 0.1875, kLowerCopy = 5.813;
// The total-amount box of a copy: below its label, left of the cash box.
constexpr double kTotalLeft = 0, kTotalTop = 4.5, kTotalRight = 1.0625, kTotalBottom = 4.81;
// The closing sentence of a copy, with room for its missing word.
constexpr double kClosingX = 5.3, kClosingY = 4.48;
// The eight spaces keep the place of the word. The frame prints them and TaxBillWordBox measures
// them, so a change here moves both.
const QString kClosingHead = QStringLiteral("이 금액을"), kClosingGap = QStringLiteral("        ");
// The footer stands under the frame, clear of its heavy bottom rule.
constexpr double kFooterY = 4.83;
}

namespace modVBPrint {
// Draws one copy with its top left corner at x, y, in inches. The tables count from that corner,
// so both copies share them and differ only in origin, colour and copy word. A non-zero nKind
// gives the exempt form; a non-zero nCopy writes the supplier's word, zero the buyer's.
void Print_Form_TaxBill_Sub(double x, double y, qint32 nColor, short nCopy, short nKind)
{
    const bool exempt = nKind != 0;
    // Without tax the box ends after the eleventh digit cell, at 1.51 + 0.167 * 11 = 3.347, where
    // the tax form has its divider between supply amount and tax.
    const double amountEnd = exempt ? 3.347 : 5.0;
    QList<FrameLine> l = {
        {0, 0, 6.8125, 4.81, 5},
        {0.188, 0.5, 3.3125, 1.1875, 5},
        {3.5, 0.5, 6.8125, 0.855, 5},
        {0, 1.8125, amountEnd, 2.5, 5},
        {5.7505, 0, 5.7505, 0.5, 3},
        {6.2815, 0, 6.2815, 0.25, 3},
        {5.7505, 0.25, 6.8125, 0.25, 3},
        {0, 0.5, 6.8125, 1.8125, 3},
        {0.188, 0.5, 0.188, 1.8125, 3},
        {0.875, 0.5, 0.875, 1.8125, 3},
        {3.3125, 0.5, 3.3125, 1.8125, 3},
        {3.5, 0.5, 3.5, 1.8125, 3},
        {4.1875, 0.5, 4.1875, 1.8125, 3},
        {1.9375, 1.5, 1.9375, 1.8125, 3},
        {2.125, 1.5, 2.125, 1.8125, 3},
        {2.3125, 0.855, 2.3125, 1.1875, 3},
        {2.5, 0.855, 2.5, 1.1875, 3},
        {5.3125, 1.5, 5.3125, 1.8125, 3},
        {5.5, 1.5, 5.5, 1.8125, 3},
        {5.6875, 0.855, 5.6875, 1.1875, 3},
        {5.875, 0.855, 5.875, 1.1875, 3},
        {0.188, 0.855, 3.3125, 1.5, 3},
        {3.5, 1.1875, 6.8125, 1.5, 3},
        {0, 2.0, 6.8125, 2.5, 3},
        {0, 2.1875, amountEnd, 2.1875, 3},
        {0.4, 2.0, 0.74, 2.5, 3},
        {1.04, 1.8125, 1.04, 2.5, 3},
        {1.5, 2.0, 1.5, 2.5, 3},
    };
    // One cell per decimal place: 11 for the supply amount, 10 more for the tax.
    const int digits = exempt ? 10 : 20;
    // These are the inner separators, one fewer than the cells, as the box to amountEnd closes the
    // last. Separator 11, at 3.347, parts supply amount from tax and starts higher, at 1.8125, to
    // cut the heading row too; the exempt form stops at 10 and never reaches it.
    for (int i = 1; i <= digits; ++i) {
        const double dx = 1.51 + 0.167 * i;
        l.append({dx, i == 11 ? 1.8125 : 2.0, dx, 2.5, 3});
    }
    // The gaps between these boxes are rows as well: k = 0, 2 and 4 give edges at 2.67, 3.0, 3.33,
    // 3.66, 3.99 and 4.32, so three boxes make five item rows.
    for (int k = 0; k <= 4; k += 2)
        l.append({0, 2.67 + 0.33 * k, 6.8125, 3.0 + 0.33 * k, 3});
    // The sides of the first three boxes are the column lines, ending at 4.32 with the item rows.
    // The total box uses the constants that TaxBillTotalBox reads, so the two stay in line.
    l += {{0.4375, 2.5, 2.5, 4.32, 3},   {2.875, 2.5, 3.5, 4.32, 3},     {4.5, 2.5, 5.625, 4.32, 3},
          {kTotalRight, 4.32, 2.0625, kTotalBottom, 3}, {3.125, 4.32, 4.1875, 4.81, 3}, {5.25, 4.32, 5.25, 4.81, 3},
          {kTotalLeft, kTotalTop, 5.25, kTotalTop, 3}};

    QList<FrameText> t = {
        {1.5, 0.125, exempt ? QStringLiteral("계    산    서(      )") : QStringLiteral("세 금 계 산 서(      )"), 18, true},
        // The copy word in two lines inside the title's parentheses, apart.
        {3.39, 0.11, nCopy != 0 ? QStringLiteral("공  급  자") : QStringLiteral("공급받는자"), 10, true},
        {3.385, 0.255, QStringLiteral("보  관  용"), 10, true},
        {5.14, 0.0625, QStringLiteral("책 번 호"), 10, true},
        {5.14, 0.3, QStringLiteral("일련번호"), 10, true},
        {6.1, 0.0625, QStringLiteral("권"), 10, true},
        {6.62, 0.0625, QStringLiteral("호"), 10, true},
        {0.1, 0.35, QStringLiteral("(별지 제11호 서식)"), 9, true},
    };
    // Both party halves use these labels and heights, at x = 0.24 and x = 3.55. The loops index
    // both lists up to 6, so labels and labelY must keep the same length and order.
    const QStringList labels = {QStringLiteral("등록번호"), QStringLiteral("상    호"), QStringLiteral("(법인명)"),
                                QStringLiteral("사 업 장"), QStringLiteral("주    소"), QStringLiteral("업    태")};
    // "사 업 장" over "주    소" in the address row, one line height apart.
    const double labelY[] = {0.6, 0.87, 1.02, 1.2, 1.35, 1.58};
    const double supplierY[] = {0.7, 1.1, 1.5};
    const QStringList supplier = {QStringLiteral("공"), QStringLiteral("급"), QStringLiteral("자")};
    for (int i = 0; i < 3; ++i)
        t.append({0.03, supplierY[i], supplier.at(i), 10, true});
    for (int i = 0; i < 6; ++i)
        t.append({0.24, labelY[i], labels.at(i), 10, true});
    t += {{2.35, 0.87, QStringLiteral("성"), 10, true}, {2.35, 1.02, QStringLiteral("명"), 10, true},
          {3.08, 0.97, QStringLiteral("(인)"), 8, true},  {1.97, 1.52, QStringLiteral("종"), 10, true},
          {1.97, 1.66, QStringLiteral("목"), 10, true}};
    const QStringList buyer = {QStringLiteral("공"), QStringLiteral("급"), QStringLiteral("받"), QStringLiteral("는"),
                               QStringLiteral("자")};
    for (int i = 0; i < 5; ++i)
        t.append({3.34, 0.7 + 0.2 * i, buyer.at(i), 10, true});
    for (int i = 0; i < 6; ++i)
        t.append({3.55, labelY[i], labels.at(i), 10, true});
    t += {{5.72, 0.87, QStringLiteral("성"), 10, true}, {5.72, 1.02, QStringLiteral("명"), 10, true},
          {6.58, 0.97, QStringLiteral("(인)"), 8, true},  {5.34, 1.52, QStringLiteral("종"), 10, true},
          {5.34, 1.66, QStringLiteral("목"), 10, true}};
    // The exempt form has no tax column, so its remarks heading is split in two and spread over
    // the tax and remarks places.
    t += {{0.25, 1.84, QStringLiteral("작    성"), 10, true},
          {1.66, 1.84, QStringLiteral("공  급  가  액"), 10, true},
          {3.8, 1.84, exempt ? QStringLiteral("        비") : QStringLiteral("세      액"), 10, true},
          {5.5, 1.84, exempt ? QStringLiteral("      고") : QStringLiteral("비      고"), 10, true},
          {0.125, 2.03, QStringLiteral("년"), 10, true},
          {0.5, 2.03, QStringLiteral("월"), 10, true},
          {0.84, 2.03, QStringLiteral("일"), 10, true},
          {1.06, 2.03, QStringLiteral("공란수"), 10, true}};
    // One character per digit cell, so the length must be digits + 1: 11 for the exempt form, 21
    // for the other. Character 11, the first of the tax, lands at 1.52 + 1.837 = 3.357, just right
    // of the divider.
    const QString places = exempt ? QStringLiteral("백십억천백십만천백십일")
                                  : QStringLiteral("백십억천백십만천백십일십억천백십만천백십일");
    for (qsizetype i = 0; i < places.size(); ++i)
        t.append({1.52 + 0.167 * double(i), 2.03, places.mid(i, 1), 10, true});
    t += {{0.08, 2.52, QStringLiteral("월일"), 10, true},
          {0.86, 2.52, QStringLiteral("품  목  / 규  격"), 10, true},
          {2.54, 2.52, QStringLiteral("단위"), 10, true},
          {2.96, 2.52, QStringLiteral("수  량"), 10, true},
          {3.7, 2.52, QStringLiteral("단    가"), 10, true},
          {4.67, 2.52, QStringLiteral("공 급 가 액"), 10, true},
          {5.92, 2.52, exempt ? QStringLiteral("비    고") : QStringLiteral("세    액"), 10, true},
          {0.11, 4.345, QStringLiteral("합 계 금 액"), 10, true},
          {1.28, 4.345, QStringLiteral("현    금"), 10, true},
          {2.31, 4.345, QStringLiteral("수    표"), 10, true},
          {3.37, 4.345, QStringLiteral("어    음"), 10, true},
          {4.35, 4.345, QStringLiteral("외상미수금"), 10, true},
          {kClosingX, kClosingY, kClosingHead + kClosingGap + QStringLiteral("함."), 10, true}};
    if (PrnSettings::FooterOn(QStringLiteral("계산서A4반장PR제거"))) {
        QString support = QStringLiteral("프로그램.용지문의:") + PrnSettings::SupportTel();
        support += QStringLiteral(" ") + PrnSettings::SupportWeb();
        t.append({0.125, kFooterY, AppEnv::AppTitle(), 8, false});
        t.append({3.0, kFooterY, support, 8, false});
    }
    // No guard of its own: a failure ends the copy and the caller's step reports it.
    for (const FrameLine& e : l)
        PrintFormLine(x + e.x1, y + e.y1, x + e.x2, y + e.y2, e.width, nColor, false, 0);
    for (const FrameText& e : t)
        PrintFormText(x + e.x, y + e.y, e.text, nColor, e.size, e.bold);
}

// Prints both copies on the current target, or nothing if there is none. x counts twelfths of an
// inch and y sixths, on top of the fixed origin. With both zero the upper frame starts at 0.625,
// 0.1875 and the lower one ends 0.1875 + 5.813 + 4.81 = 10.81 inches down.
void Print_Form_TaxBill(double x, double y, short nKind)
{
    const QString proc = QStringLiteral("Print_Form_TaxBill");
    PrnTarget* tg = g_oPrnTarget;
    if (!tg)
        return;
    Step(proc, [&] { PrepareTarget(tg, PrnTarget::ScaleInches); });
    const double x0 = x / 12 + kOrgX, y0 = y / 6 + kOrgY;
    Step(proc, [&] { Print_Form_TaxBill_Sub(x0, y0, kRed, -1, nKind); });
    Step(proc, [&] { PrintFormLine(x0, y0 + 5.5, x0 + 6.8125, y0 + 5.5, 1, kBlack, false, 1); });
    Step(proc, [&] { Print_Form_TaxBill_Sub(x0, y0 + kLowerCopy, kBlue, 0, nKind); });
    Step(proc, [&] {
        tg->ForeColor = kBlack;
        tg->SetScaleMode(PrnTarget::ScaleInches);
    });
}

// Sheet position in inches, for a form printed at x = y = 0. Zero means the upper copy here, while
// Print_Form_TaxBill passes nCopy 0 for the lower one. The upper box spans 4.6875 to 4.9975 down
// the page.
QRectF TaxBillTotalBox(short copy)
{
    const double top = kOrgY + (copy == 0 ? 0 : kLowerCopy);
    return QRectF(QPointF(kOrgX + kTotalLeft, top + kTotalTop), QPointF(kOrgX + kTotalRight, top + kTotalBottom));
}

QRectF TaxBillPhoneBand(short copy)
{
    const double top = kOrgY + (copy == 0 ? 0 : kLowerCopy);
    // Under the heavy top rule, above the title's 18 points, short of "책 번 호".
    return QRectF(QPointF(kOrgX + 0.01, top + 0.006), QPointF(kOrgX + 5.12, top + 0.122));
}

// Columns are 15 to the inch here, so x = 0 gives 9.375; Print_Form_TaxBill takes its x at 12 to
// the inch. Rows are 6 to the inch in both.
double TaxBillColumn(double x) { return (kOrgX + x) * 15; }
double TaxBillRow(short copy, double y) { return (kOrgY + (copy == 0 ? 0 : kLowerCopy) + y) * 6; }

QRectF TaxBillWordBox(short copy)
{
    // Measured in the frame's own font as the sentence is drawn, on a device
    // of the printer's resolution (the form's inches are the same on every one).
    static QImage device = [] {
        QImage i(1, 1, QImage::Format_Mono);
        i.setDotsPerMeterX(int(1200 / 0.0254));
        i.setDotsPerMeterY(int(1200 / 0.0254));
        return i;
    }();
    // Size and weight must match the closing sentence's entry in the frame, or the box drifts off
    // the gap.
    const QFont font = PrnFonts::Font(QStringLiteral("돋움체"), 10, true);
    // Both widths run from the start of the sentence, so begin and end are offsets from kClosingX.
    // Dividing by 1200 turns dots of the 1200 dpi device into inches.
    const double begin = PrnFonts::TextWidth(kClosingHead, font, &device) / 1200;
    const double end = PrnFonts::TextWidth(kClosingHead + kClosingGap, font, &device) / 1200;
    const double height = PrnFonts::TextHeight(font, &device) / 1200;
    const double top = kOrgY + (copy == 0 ? 0 : kLowerCopy) + kClosingY;
    return QRectF(QPointF(kOrgX + kClosingX + begin, top), QPointF(kOrgX + kClosingX + end, top + height));
}
}
