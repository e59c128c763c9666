// The full-A4 statement frame and the tax invoice frame against their
// coordinate tables.
#include "PrintTestUtil.h"

#include "core/util/AppEnv.h"
#include "print/PrnSettings.h"
#include "print/modPrintForm.h"

#include <vector>

using namespace modVBPrint;

namespace {
// Two opposite corners and a pen width. A rule has equal x or equal y values, a box differs in
// both. The unit is the caller's, centimetres for the statement and inches for the tax invoice,
// while w counts 600ths of an inch.
struct L { double x1, y1, x2, y2; int w; };
// The top-left corner of a text in the same unit as the rules next to it, then the string, its
// point size and its boldness.
struct T { double x, y; QString s; int size; bool bold; };

// Finds every expected rule among the recorded ones (any order), each used once.
void expectRules(const PrnRecorder& rec, const std::vector<L>& want, double scale, const QPointF& o, QColor color,
                 int page = 1)
{
    // Equal counts plus the used flags make this a one-to-one match: a surplus rule fails on the
    // count, and a rule drawn twice cannot stand in for a missing one. The ASSERT leaves just this
    // helper, so the calling test goes on.
    auto els = Elements(rec, page);
    ASSERT_EQ(els.size(), int(want.size()));
    std::vector<bool> used(els.size(), false);
    for (const L& e : want) {
        // The table offsets are moved by the origin o, which has to be in the table's unit.
        // Normalizing puts the smaller coordinates at left and top, so it does not matter which
        // corner the table names first.
        const QRectF w = QRectF(QPointF(o.x() + e.x1, o.y() + e.y1), QPointF(o.x() + e.x2, o.y() + e.y2)).normalized();
        bool found = false;
        for (int i = 0; i < els.size() && !found; ++i) {
            if (used[i]) continue;
            // Recorded places come back in inches and are multiplied by scale to reach the table's
            // unit: 1 for inches, 2.54 for centimetres. The tolerance of 0.001 is therefore in the
            // table's unit too.
            const QRectF r = ElementInch(els[i]);
            const double tol = 0.001;
            if (Near(r.left() * scale, w.left(), tol) && Near(r.top() * scale, w.top(), tol) &&
                Near(r.right() * scale, w.right(), tol) && Near(r.bottom() * scale, w.bottom(), tol) &&
                Near(els[i].penWidth * 600 / rec.Dpi(), e.w, 1e-6)) {
                used[i] = found = true;
                // Colour is not part of the match, so a rule in the right place with the wrong
                // colour is reported as a colour difference and not as a missing rule. An invalid
                // QColor skips the comparison.
                if (color.isValid()) EXPECT_EQ(els[i].color, color);
            }
        }
        EXPECT_TRUE(found) << "no rule (" << e.x1 << ", " << e.y1 << ")-(" << e.x2 << ", " << e.y2 << ") width " << e.w;
    }
}

// Matches as expectRules does, but by string and position together. Single syllables such as "공"
// and "급" stand in several places on a form, so the string alone would not tell them apart.
void expectTexts(const PrnRecorder& rec, const std::vector<T>& want, double scale, const QPointF& o, QColor color,
                 int page = 1)
{
    auto got = rec.Texts(page);
    ASSERT_EQ(got.size(), int(want.size()));
    std::vector<bool> used(got.size(), false);
    for (const T& e : want) {
        bool found = false;
        for (int i = 0; i < got.size() && !found; ++i) {
            if (used[i] || got[i].text != e.s) continue;
            const QPointF p = got[i].TopLeftInch() * scale;
            if (Near(p.x(), o.x() + e.x, 0.001) && Near(p.y(), o.y() + e.y, 0.001)) {
                used[i] = found = true;
                // Size, boldness and colour are compared after the match, so a wrong font gives a
                // message about that font under the text's name instead of "no text".
                EXPECT_DOUBLE_EQ(got[i].font.pointSizeF(), e.size) << e.s.toStdString();
                EXPECT_EQ(got[i].font.bold(), e.bold) << e.s.toStdString();
                if (color.isValid()) EXPECT_EQ(got[i].color, color) << e.s.toStdString();
            }
        }
        EXPECT_TRUE(found) << "no text \"" << e.s.toStdString() << "\" at (" << e.x << ", " << e.y << ")";
    }
}

// Expected tables and the comparison for the full-A4 statement. rules() and texts() build what a
// variant should draw, in centimetres from the frame's origin, and check() moves them by the
// margins and compares them with the fixture's recording.
class A4All : public RecordedPrintTest {
protected:
    // The full-A4 frame's rules in centimetres from its origin; the row
    // rules (inches) are checked apart.
    static std::vector<L> rules(int variant)
    {
        // The date box, the title box and the outer frame. The outer frame is the third element
        // drawn, and the first test below picks it out of the recording by that place.
        std::vector<L> l = {{0, 0, 6.3, 0.9, 2}, {6.5, 0, 12, 0.8, 1}, {0, 0.9, 18.5, 25.5, 3}};
        // Vertical rules of the two party blocks as x, top and bottom; the loop below repeats x to
        // make full rules of them.
        const double v[][3] = {{0.6, 0.9, 4.3},   {1.3, 0, 4.3},      {4, 3.45, 4.3},     {4.5, 3.45, 4.3},
                               {5.9, 1.8, 2.6},   {6.4, 1.8, 2.6},    {8.5, 0.9, 4.3},    {9, 0.9, 4.3},
                               {9.7, 0.9, 4.3},   {12.8, 3.45, 4.3},  {13.3, 3.45, 4.3},  {14.3, 1.8, 2.6},
                               {14.8, 1.8, 2.6}};
        for (const auto& r : v) l.push_back({r[0], r[1], r[0], r[2], 1});
        // These rules stop at 8.5 and go on at 9. The strip between holds the stacked caption of
        // the receiving party, written at x 8.6, and a rule through it would cut the syllables.
        for (double y : {1.8, 2.6, 3.45}) {
            l.push_back({0.6, y, 8.5, y, 1});
            l.push_back({9, y, 18.5, y, 1});
        }
        // Variant 2 splits the top row of the right-hand block further, for the labels that
        // texts() puts at 9.75 and 14.1.
        if (variant == 2)
            for (double x : {10.5, 14.0, 14.8}) l.push_back({x, 0.9, x, 1.8, 1});
        l.push_back({0, 4.3, 18.5, 4.3, 2});
        l.push_back({0, 5.35, 18.5, 5.35, 2});
        // The bottom of the item table. Inside this function the name hides the struct T, so a
        // text entry cannot be declared here.
        const double T = 23.15;
        // Variant 3 divides the item column, otherwise open from 0 to 8.0, into four; its headings
        // at 1.4, 3.9, 5.5 and 6.9 fall into the parts.
        if (variant == 3)
            for (double x : {3.5, 5.0, 6.5}) l.push_back({x, 4.3, x, T, 1});
        for (double x : {8.0, 9.0, 11.2}) l.push_back({x, 4.3, x, T, 1});
        // Right of 11.2 variant 4 has four columns and the others have three, so these dividers
        // must change together with the headings from x 11.5 on in texts().
        if (variant == 4)
            for (double x : {12.8, 14.8, 16.4}) l.push_back({x, 4.3, x, T, 1});
        else
            for (double x : {13.3, 16.0}) l.push_back({x, 4.3, x, T, 1});
        l.push_back({1.2, T, 1.2, 25.5, 1});
        // Dividers of the totals band between 24.6 and 25.5. They come in pairs around the narrow
        // caption cells, such as 4.3 and 4.8 around the stacked "세" and "액" at 4.4.
        for (double x : {4.3, 4.8, 7.6, 8.1, 11.1, 12.1, 14.7, 15.75}) l.push_back({x, 24.6, x, 25.5, 1});
        l.push_back({0, T, 18.5, T, 1});
        l.push_back({0, 24.6, 18.5, 24.6, 1});
        return l;
    }
    // barcode changes one heading and is read just for variants other than 3 and 4. footer adds
    // the two lines under the frame.
    static std::vector<T> texts(int variant, bool barcode, bool footer)
    {
        std::vector<T> t = {{0.25, 0.3, "일자", 11, false},       {7, 0.1, "거 래 명 세 표", 18, true},
                            {0.15, 1.4, "공", 10, false},         {0.15, 2.4, "급", 10, false},
                            {0.15, 3.4, "자", 10, false},         {0.65, 1, "등록", 9, false},
                            {0.65, 1.4, "번호", 9, false},        {0.65, 2.05, "상호", 9, false},
                            {0.65, 2.9, "주소", 9, false},        {0.65, 3.7, "업태", 9, false},
                            {6, 1.85, "성", 9, false},            {6, 2.25, "명", 9, false},
                            {4.1, 3.55, "종", 9, false},          {4.1, 3.95, "목", 9, false},
                            {8.6, 1.4, "공", 10, false},          {8.6, 1.9, "급", 10, false},
                            {8.6, 2.4, "받", 10, false},          {8.6, 2.9, "는", 10, false},
                            {8.6, 3.4, "자", 10, false},          {9.05, 2.9, "주소", 9, false}};
        // Variant 2 keeps the left block but relabels the right one: entry and exit times, the
        // deceased, the chief mourner and two telephone lines take the place of the usual firm
        // details.
        if (variant == 2) {
            t.insert(t.end(), {{9.05, 1.4, "  호", 9, false}, {9.75, 1, "입실", 9, false}, {9.75, 1.4, "일시", 9, false},
                               {14.1, 1, "퇴실", 9, false},    {14.1, 1.4, "일시", 9, false}, {9.05, 2.05, "고인", 9, false},
                               {14.4, 1.85, "상", 9, false},   {14.4, 2.25, "주", 9, false},  {9.05, 3.55, "전화", 9, false},
                               {9.05, 3.95, "번호", 9, false}, {12.87, 3.55, "H", 9, false},  {12.87, 3.95, "P", 9, false}});
        } else {
            t.insert(t.end(), {{9.05, 1, "등록", 9, false},    {9.05, 1.4, "번호", 9, false}, {9.05, 2.05, "상호", 9, false},
                               {14.4, 1.85, "성", 9, false},   {14.4, 2.25, "명", 9, false},  {9.05, 3.7, "업태", 9, false},
                               {12.87, 3.55, "종", 9, false},  {12.87, 3.95, "목", 9, false}});
        }
        // The heading row lies between the rules at 4.3 and 5.35, and its captions share this top
        // edge.
        const double y = 4.6;
        if (variant == 3)
            t.insert(t.end(), {{1.4, y, "품명", 11, false}, {3.9, y, "돗수", 11, false}, {5.5, y, "CYL", 11, false},
                               {6.9, y, "Axis", 11, false}, {8.1, y, "규격", 11, false}});
        else if (variant == 4)
            t.insert(t.end(), {{0.2, y, "No          품  목  /  규  격", 11, false}, {8.1, y, "단위", 11, false}});
        else
            t.insert(t.end(), {{0.9, y, barcode ? "바코드No      품  목  /  규  격" : "일자      품  목  /  규  격", 11, false},
                               {8.1, y, "단위", 11, false}});
        t.push_back({9.5, y, "수  량", 11, false});
        // Four captions for the four columns of variant 4, three for the others, each starting
        // inside the dividers that rules() sets for the same variant.
        if (variant == 4)
            t.insert(t.end(), {{11.5, y, "단 가", 11, false}, {13, y, "공급가액", 11, false}, {15.1, y, "세 액", 11, false},
                               {16.9, y, "합 계", 11, false}});
        else
            t.insert(t.end(), {{11.6, y, "단  가", 11, false}, {14.2, y, "금  액", 11, false}, {16.7, y, "세  액", 11, false}});
        // Captions of the remarks strip and the totals band. Variant 2 shows a discount where the
        // others show the outstanding amount.
        t.insert(t.end(), {{0.45, 23.2, "비", 10, false},   {0.45, 23.9, "고", 10, false},  {0.25, 24.7, "공급", 10, false},
                           {0.25, 25.1, "가액", 10, false}, {4.4, 24.7, "세", 10, false},   {4.4, 25.1, "액", 10, false},
                           {7.7, 24.7, "합", 10, false},    {7.7, 25.1, "계", 10, false},
                           {11.15, 24.9, variant == 2 ? "할인액" : "미수금", 8, false}, {14.75, 24.9, "인수자", 9, false}});
        // The title is read from AppEnv at run time, so the test follows a changed title. The
        // number in the second line is the one SetUp stores.
        if (footer)
            t.insert(t.end(), {{0.2, 25.6, AppEnv::AppTitle(), 11, false},
                               {13, 25.6, QStringLiteral("프로그램.용지문의:노르할(1588-0000)"), 9, false}});
        return t;
    }
    // x and y are the values handed to the print call: x in twelfths of an inch, y in sixths.
    void check(double x, double y, int variant, bool barcode, bool footer)
    {
        // The frame's origin in centimetres. Margins of 12 and 6 are one inch each and give 2.54 +
        // 0.8 = 3.34 and 2.54 + 2.2 = 4.74.
        const QPointF o(x / 12 * 2.54 + 0.8, y / 6 * 2.54 + 2.2);
        // The 20 row rules, a third of an inch apart, measured in inches.
        auto els = Elements(rec);
        std::vector<L> cm = rules(variant);
        std::vector<L> inch;
        // With y = 0 the first rule is at 20 / 6 - 0.02 = 3.313 inches and the last at 58 / 6 -
        // 0.02 = 9.647. These are places on the page, with the margins already in them, so they
        // are compared without an origin.
        for (int i = 0; i <= 19; ++i) {
            const double r = (y + 20 + 2 * i) / 6 - 0.02;
            inch.push_back({x / 12 + 0.31, r, x / 12 + 7.59, r, 1});
        }
        // Split the recorded rules: the row rules are the 20 full-width
        // ones between the heading rule and the table bottom.
        PrnRecorder cmRec, inchRec;
        // The new recorders have the default resolution, and expectRules converts pen widths with
        // it. It must equal the resolution of rec, or the widths would not match.
        for (const auto& e : els) {
            const QRectF r = ElementInch(e);
            // The frame's own full-width rules run from 0.8 to 19.3 cm, which is 0.315 to 7.598
            // inches. They differ from the row rules by less than a hundredth of an inch, so the
            // split needs Near's default tolerance to stay below about 0.008.
            const bool row = r.height() < 1e-9 && Near(r.left(), x / 12 + 0.31) && Near(r.right(), x / 12 + 7.59);
            (row ? inchRec : cmRec).Record(e);
        }
        expectRules(inchRec, inch, 1, QPointF(), QColor(0, 0, 255));
        expectRules(cmRec, cm, 2.54, o, QColor(0, 0, 255));
        expectTexts(rec, texts(variant, barcode, footer), 2.54, o, QColor(0, 0, 255));
        // Left in inches, black, "돋움체" 9 points, not bold.
        EXPECT_EQ(g_oPrnTarget->ScaleMode(), 5);
        EXPECT_EQ(g_oPrnTarget->ForeColor, 0u);
        EXPECT_EQ(g_oPrnTarget->FontName, QStringLiteral("돋움체"));
        EXPECT_EQ(g_oPrnTarget->FontSize, 9);
        EXPECT_FALSE(g_oPrnTarget->FontBold);
    }
    // The base fixture is set up first, then the telephone number that the footer in texts()
    // expects is stored.
    void SetUp() override
    {
        RecordedPrintTest::SetUp();
        PrnSettings::SetFormSetting(QStringLiteral("프로그램문의전화"), QStringLiteral("1588-0000"));
    }
};
}

TEST_F(A4All, EveryVariantOnThePreviewOrigin)
{
    // barcodeHead is the heading expected for the flag: -1 gives the barcode heading with variants
    // 0 and 2. With variants 3 and 4 it has no effect, as texts() does not read it there.
    struct Case { short flag, variant; bool barcodeHead; };
    for (const Case c : {Case{0, 0, false}, Case{-1, 0, true}, Case{-1, 2, true}, Case{0, 2, false}, Case{-1, 3, false},
                         Case{-1, 4, false}}) {
        SCOPED_TRACE(testing::Message() << "flag " << c.flag << " variant " << c.variant);
        // check() compares exact counts, so the rules and texts of the previous case must be gone
        // before the next one is drawn.
        rec.Clear();
        StartInches();
        PrnSetScaleMode(7);  // a caller in centimetres gets inches back
        Print_Form_DealList_A4All(0, 0, c.flag, c.variant);
        check(0, 0, c.variant, c.barcodeHead, true);
    }
    // The date box starts 0.8 cm from the left and 2.2 cm from the top; the
    // outer frame ends at 27.7 cm and the footer stands at 27.8 cm.
    const QRectF outer = ElementInch(Elements(rec)[2]);
    // The recording still holds the last case, variant 4. Its third element is the outer frame,
    // whose bottom is 2.2 + 25.5 = 27.7 cm; this lookup depends on the drawing order, which
    // expectRules does not.
    EXPECT_TRUE(Near(outer.bottom() * 2.54, 27.7, 0.001));
}

TEST_F(A4All, OneInchMarginsMoveEverythingAndTheFooterKeyRemovesIt)
{
    // With "1" stored under this key the two footer lines must be missing, and the text count in
    // expectTexts fails if one is still drawn.
    PrnSettings::SetFormSetting(QStringLiteral("명세표A4전체PR제거"), QStringLiteral("1"));
    StartInches();
    Print_Form_DealList_A4All(12, 6, 0, 0);
    check(12, 6, 0, false, false);
    // Other values leave the footer in place, among them the empty string and "yes": the key is
    // not read as a general true or false.
    for (const char* v : {"0", "", "yes"}) {
        PrnSettings::SetFormSetting(QStringLiteral("명세표A4전체PR제거"), QString::fromUtf8(v));
        rec.Clear();
        StartInches();
        Print_Form_DealList_A4All(12, 6, 0, 0);
        check(12, 6, 0, false, true);
    }
}

namespace {
// Expected tables and the comparison for a sheet with two copies of the tax invoice, in inches.
// The same rules serve both copies; the texts differ in the word that names the copy's holder.
class TaxBill : public RecordedPrintTest {
protected:
    void SetUp() override
    {
        RecordedPrintTest::SetUp();
        // Both values are joined into one footer line, the telephone number before the home page,
        // as texts() expects.
        PrnSettings::SetFormSetting(QStringLiteral("프로그램문의전화"), QStringLiteral("1588-0000"));
        PrnSettings::SetFormSetting(QStringLiteral("프로그램홈페이지"), QStringLiteral("www.example.kr"));
    }
    static std::vector<L> rules(bool exempt)
    {
        // Right edge of the heavy box round the amounts. Without a tax part it ends after eleven
        // digit cells, at 1.51 + 0.167 * 11 = 3.347.
        const double a = exempt ? 3.347 : 5.0;
        std::vector<L> l = {{0, 0, 6.8125, 4.81, 5},           {0.188, 0.5, 3.3125, 1.1875, 5},
                            {3.5, 0.5, 6.8125, 0.855, 5},      {0, 1.8125, a, 2.5, 5},
                            {5.7505, 0, 5.7505, 0.5, 3},       {6.2815, 0, 6.2815, 0.25, 3},
                            {5.7505, 0.25, 6.8125, 0.25, 3},   {0, 0.5, 6.8125, 1.8125, 3},
                            {0.188, 0.5, 0.188, 1.8125, 3},    {0.875, 0.5, 0.875, 1.8125, 3},
                            {3.3125, 0.5, 3.3125, 1.8125, 3},  {3.5, 0.5, 3.5, 1.8125, 3},
                            {4.1875, 0.5, 4.1875, 1.8125, 3},  {1.9375, 1.5, 1.9375, 1.8125, 3},
                            {2.125, 1.5, 2.125, 1.8125, 3},    {2.3125, 0.855, 2.3125, 1.1875, 3},
                            {2.5, 0.855, 2.5, 1.1875, 3},      {5.3125, 1.5, 5.3125, 1.8125, 3},
                            {5.5, 1.5, 5.5, 1.8125, 3},        {5.6875, 0.855, 5.6875, 1.1875, 3},
                            {5.875, 0.855, 5.875, 1.1875, 3},  {0.188, 0.855, 3.3125, 1.5, 3},
                            {3.5, 1.1875, 6.8125, 1.5, 3},     {0, 2.0, 6.8125, 2.5, 3},
                            {0, 2.1875, a, 2.1875, 3},         {0.4, 2.0, 0.74, 2.5, 3},
                            {1.04, 1.8125, 1.04, 2.5, 3},      {1.5, 2.0, 1.5, 2.5, 3}};
        // Dividers between digit cells: 20 of them for 21 cells, or 10 for 11 cells when exempt.
        // The eleventh, at 3.347, parts the supply amount from the tax and so starts higher, at
        // 1.8125, to cut the caption row as well.
        for (int i = 1; i <= (exempt ? 10 : 20); ++i) {
            const double x = 1.51 + 0.167 * i;
            l.push_back({x, i == 11 ? 1.8125 : 2.0, x, 2.5, 3});
        }
        // Three boxes give the lines of five item rows. They cover 2.67 to 3.0, 3.33 to 3.66 and
        // 3.99 to 4.32, and the rows between them are bounded by their edges.
        for (int k : {0, 2, 4}) l.push_back({0, 2.67 + 0.33 * k, 6.8125, 3.0 + 0.33 * k, 3});
        // The same saving for columns: the box from 0.4375 to 2.5, for instance, stands for two
        // dividers. The count of elements is thus lower than the count of visible lines.
        l.insert(l.end(), {{0.4375, 2.5, 2.5, 4.32, 3},   {2.875, 2.5, 3.5, 4.32, 3},     {4.5, 2.5, 5.625, 4.32, 3},
                           {1.0625, 4.32, 2.0625, 4.81, 3}, {3.125, 4.32, 4.1875, 4.81, 3}, {5.25, 4.32, 5.25, 4.81, 3},
                           {0, 4.5, 5.25, 4.5, 3}});
        return l;
    }
    // supplier changes the wording of one text and never the number of texts, which check() relies
    // on when it divides the recording.
    static std::vector<T> texts(bool exempt, bool supplier, bool footer)
    {
        std::vector<T> t = {
            {1.5, 0.125, exempt ? "계    산    서(      )" : "세 금 계 산 서(      )", 18, true},
            // The copy word's two lines apart (at 0.125 and 0.25 they ran into each other).
            {3.39, 0.11, supplier ? "공  급  자" : "공급받는자", 10, true},
            {3.385, 0.255, "보  관  용", 10, true}, {5.14, 0.0625, "책 번 호", 10, true}, {5.14, 0.3, "일련번호", 10, true},
            {6.1, 0.0625, "권", 10, true}, {6.62, 0.0625, "호", 10, true}, {0.1, 0.35, "(별지 제11호 서식)", 9, true},
            {0.03, 0.7, "공", 10, true}, {0.03, 1.1, "급", 10, true}, {0.03, 1.5, "자", 10, true},
            {2.35, 0.87, "성", 10, true}, {2.35, 1.02, "명", 10, true}, {3.08, 0.97, "(인)", 8, true},
            {1.97, 1.52, "종", 10, true}, {1.97, 1.66, "목", 10, true},
            {3.34, 0.7, "공", 10, true}, {3.34, 0.9, "급", 10, true}, {3.34, 1.1, "받", 10, true},
            {3.34, 1.3, "는", 10, true}, {3.34, 1.5, "자", 10, true},
            {5.72, 0.87, "성", 10, true}, {5.72, 1.02, "명", 10, true}, {6.58, 0.97, "(인)", 8, true},
            {5.34, 1.52, "종", 10, true}, {5.34, 1.66, "목", 10, true},
            {0.25, 1.84, "작    성", 10, true}, {1.66, 1.84, "공  급  가  액", 10, true},
            {3.8, 1.84, exempt ? "        비" : "세      액", 10, true}, {5.5, 1.84, exempt ? "      고" : "비      고", 10, true},
            {0.125, 2.03, "년", 10, true}, {0.5, 2.03, "월", 10, true}, {0.84, 2.03, "일", 10, true},
            {1.06, 2.03, "공란수", 10, true},
            {0.08, 2.52, "월일", 10, true}, {0.86, 2.52, "품  목  / 규  격", 10, true}, {2.54, 2.52, "단위", 10, true},
            {2.96, 2.52, "수  량", 10, true}, {3.7, 2.52, "단    가", 10, true}, {4.67, 2.52, "공 급 가 액", 10, true},
            {5.92, 2.52, exempt ? "비    고" : "세    액", 10, true},
            {0.11, 4.345, "합 계 금 액", 10, true}, {1.28, 4.345, "현    금", 10, true}, {2.31, 4.345, "수    표", 10, true},
            {3.37, 4.345, "어    음", 10, true}, {4.35, 4.345, "외상미수금", 10, true},
            {5.3, 4.48, "이 금액을        함.", 10, true}};
        // Captions that both party blocks share, at x 0.24 on the left and 3.55 on the right; ly
        // holds the top of the caption with the same index.
        const char* labels[] = {"등록번호", "상    호", "(법인명)", "사 업 장", "주    소", "업    태"};
        // "사 업 장" a line height above "주    소" (at 1.23 they ran into each other).
        const double ly[] = {0.6, 0.87, 1.02, 1.2, 1.35, 1.58};
        for (int i = 0; i < 6; ++i) {
            t.push_back({0.24, ly[i], labels[i], 10, true});
            t.push_back({3.55, ly[i], labels[i], 10, true});
        }
        // One syllable per digit cell, 11 for the exempt form and 21 for the taxed one. The length
        // must agree with the number of dividers in rules().
        const QString places = exempt ? QStringLiteral("백십억천백십만천백십일")
                                      : QStringLiteral("백십억천백십만천백십일십억천백십만천백십일");
        // Each syllable starts 0.01 right of its cell's edge on the 0.167 grid: the twelfth is at
        // 1.52 + 0.167 * 11 = 3.357, just after the divider at 3.347.
        for (int i = 1; i <= places.size(); ++i)
            t.push_back({1.52 + 0.167 * (i - 1), 2.03, places.mid(i - 1, 1), 10, true});
        if (footer) {
            // Under the frame, clear of its heavy bottom rule (at 4.81 the rule cut them).
            t.push_back({0.125, 4.83, AppEnv::AppTitle(), 8, false});
            t.push_back({3.0, 4.83, QStringLiteral("프로그램.용지문의:1588-0000 www.example.kr"), 8, false});
        }
        return t;
    }
    // The rules and texts of one copy, taken out of the sheet's recording.
    void check(double x, double y, bool exempt, bool footer)
    {
        // Origins of the upper and lower copy. The lower one is 5.813 inches further down, with
        // the same left edge.
        const QPointF o1(x / 12 + 0.625, y / 6 + 0.1875), o2(o1.x(), o1.y() + 5.813);
        const auto want = rules(exempt);
        const auto els = Elements(rec);
        // Two copies and the cut line. The count is asserted first because the code below indexes
        // into the recording.
        ASSERT_EQ(els.size(), int(2 * want.size() + 1));
        PrnRecorder c1, c2, c1t, c2t;
        // Splitting by index requires the order upper copy, cut line, lower copy. Within a copy
        // the order is free, since expectRules searches for its match.
        for (int i = 0; i < els.size(); ++i) {
            if (i < int(want.size())) c1.Record(els[i]);
            else if (i > int(want.size())) c2.Record(els[i]);
        }
        expectRules(c1, want, 1, o1, QColor(255, 0, 0));
        expectRules(c2, want, 1, o2, QColor(0, 0, 255));
        // The cut line: dashed, width 1, black, the only one of its kind.
        const auto cut = els[int(want.size())];
        const QRectF r = ElementInch(cut);
        // The cut line is 5.5 below the upper origin, in the gap between the upper frame's end at
        // 4.81 and the lower frame's start at 5.813.
        EXPECT_TRUE(Near(r.top(), o1.y() + 5.5) && Near(r.left(), o1.x()) && Near(r.right(), o1.x() + 6.8125));
        EXPECT_EQ(cut.penStyle, Qt::DashLine);
        EXPECT_NEAR(cut.penWidth * 600 / rec.Dpi(), 1, 1e-6);
        EXPECT_EQ(cut.color, QColor(Qt::black));
        // This local hides the member function of the same name, hence the qualified
        // TaxBill::texts below.
        const auto texts = rec.Texts(1);
        const int n1 = int(TaxBill::texts(exempt, true, footer).size());
        ASSERT_EQ(texts.size(), 2 * n1);
        // Both copies have n1 texts, so the first half of the recording belongs to the upper copy
        // and the rest to the lower.
        for (int i = 0; i < texts.size(); ++i) (i < n1 ? c1t : c2t).Record(texts[i]);
        expectTexts(c1t, TaxBill::texts(exempt, true, footer), 1, o1, QColor(255, 0, 0));
        expectTexts(c2t, TaxBill::texts(exempt, false, footer), 1, o2, QColor(0, 0, 255));
    }
};
}

TEST_F(TaxBill, TaxInvoiceOnThePreviewOrigin)
{
    StartInches();
    Print_Form_TaxBill(0, 0, 0);
    check(0, 0, false, true);
    // The lower copy's frame ends at 10.8105.
    const auto els = Elements(rec);
    // The index steps over the upper copy and the cut line to the lower copy's outer box: 0.1875 +
    // 5.813 + 4.81 = 10.8105.
    EXPECT_TRUE(Near(ElementInch(els[int(rules(false).size()) + 1]).bottom(), 10.8105));
}

TEST_F(TaxBill, TaxExemptInvoiceWithMarginsAndNoFooter)
{
    PrnSettings::SetFormSetting(QStringLiteral("계산서A4반장PR제거"), QStringLiteral("1"));
    StartInches();
    // A left margin of 1 cm and a top margin of 0.5 cm in the call's units: 12 / 2.54 twelfths of
    // an inch are 1 / 2.54 inch, and 3 / 2.54 sixths are 0.5 / 2.54 inch. The last argument
    // selects the exempt form.
    Print_Form_TaxBill(12 / 2.54, 3 / 2.54, 1);
    check(12 / 2.54, 3 / 2.54, true, false);
}
