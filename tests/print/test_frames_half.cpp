// The three half-A4 statement frames against their coordinate tables: the
// rules and boxes of each copy in drawing order with their widths, the
// texts with their positions, sizes and boldness, the colours of the two
// copies and the rule between them, and the placement by the margins.
#include "PrintTestUtil.h"

#include "print/PrnSettings.h"
#include "print/modPrintForm.h"
#include "support/TestEnv.h"

using namespace modVBPrint;

namespace {
// Corners in inches from the copy's origin and the pen width in 600ths of an inch; a rule is a box
// with no width or no height.
struct L { double x1, y1, x2, y2; int w; };
// s is kept as a bare pointer, so it must outlive the table; string literals do. It is decoded as
// UTF-8 when compared.
struct T { double x, y; const char* s; int size; bool bold; };

// Rules 1 to 26 shared by the half-A4 frames: the divider of the top-right
// box and the end of rule 13 differ.
std::vector<L> topLines(double div, double r13)
{
    // The order is part of the expectation, because CheckCopy compares by index. The first entry
    // is the outer frame, which the approval frame shortens afterwards. The title box has a
    // negative top: it rises 0.1025 above the copy's origin.
    return {{0, 0.34375, 7.25, 4.875, 5}, {2.5625, -0.1025, 4.875, 0.28125, 5}, {0, 0, 2.5, 0.34375, 5},
            {5.25, 0, 7.25, 0.34375, 5},  {div, 0, div, 0.34375, 3},              {0.1875, 0.34375, 0.1875, 1.65625, 3},
            {0.4375, 0, 0.4375, 1.65625, 3}, {1.5625, 1.34375, 1.5625, 1.65625, 3}, {1.75, 1.34375, 1.75, 1.65625, 3},
            {2.3125, 0.6875, 2.3125, 1.0, 3}, {2.5, 0.6875, 2.5, 1.0, 3},          {3.375, 0.34375, 3.375, 1.65625, 3},
            {3.5625, 0.34375, 3.5625, r13, 3}, {3.8125, 0.34375, 3.8125, 1.65625, 3},
            {5.0625, 1.34375, 5.0625, 1.65625, 3}, {5.25, 1.34375, 5.25, 1.65625, 3},
            {5.6875, 0.6875, 5.6875, 1.0, 3}, {5.875, 0.6875, 5.875, 1.0, 3},
            {0.1875, 0.6875, 3.375, 0.6875, 3}, {0.1875, 1.0, 3.375, 1.0, 3}, {0.1875, 1.34375, 3.375, 1.34375, 3},
            {0, 1.65625, 7.25, 1.65625, 5},
            {3.5625, 0.6875, 7.25, 0.6875, 3}, {3.5625, 1.0, 7.25, 1.0, 3}, {3.5625, 1.34375, 7.25, 1.34375, 3},
            {0, 2.0625, 7.25, 2.0625, 5}};
}

// Captions of the two party blocks in drawing order, supplier first. The stacked syllables at
// 0.03125 and 3.40625 sit in the narrow strips left of each block.
const std::vector<T> kParty = {
    {0.03125, 0.5625, "공", 10, true}, {0.03125, 0.9375, "급", 10, true}, {0.03125, 1.3125, "자", 10, true},
    {0.1975, 0.40625, "등록", 8, false}, {0.1975, 0.5625, "번호", 8, false}, {0.1975, 0.79375, "상호", 8, false},
    {0.1975, 1.10625, "주소", 8, false}, {0.1975, 1.45, "업태", 8, false},
    {2.34375, 0.73125, "성", 8, false}, {2.34375, 0.8625, "명", 8, false},
    {1.59375, 1.3875, "종", 8, false}, {1.59375, 1.51875, "목", 8, false},
    {3.40625, 0.5625, "공", 10, true}, {3.40625, 0.7375, "급", 10, true}, {3.40625, 0.9375, "받", 10, true},
    {3.40625, 1.11875, "는", 10, true}, {3.40625, 1.3125, "자", 10, true},
    {3.5725, 0.40625, "등록", 8, false}, {3.5725, 0.5625, "번호", 8, false}, {3.5725, 0.79375, "상호", 8, false},
    {3.5725, 1.10625, "주소", 8, false}, {3.5725, 1.45, "업태", 8, false},
    {5.71875, 0.73125, "성", 8, false}, {5.71875, 0.8625, "명", 8, false},
    {5.09375, 1.3875, "종", 8, false}, {5.09375, 1.51875, "목", 8, false}};

const std::vector<T> kSixHeads = {{1.0, 1.78125, "품  목  (규  격)", 10, true}, {3.1625, 1.78125, "단 위", 10, true},
                                  {3.78125, 1.78125, "수 량", 10, true},          {4.625, 1.78125, "단 가", 10, true},
                                  {5.5625, 1.78125, "금 액", 10, true},           {6.5625, 1.78125, "세 액", 10, true}};

// The last column's heading is the caller's: remarks on the ordinary frame, the row total on the
// frame with the totals block.
std::vector<T> sevenHeads(const char* last)
{
    return {{0.8, 1.78125, "품  목  (규  격)", 10, true}, {2.78125, 1.78125, "단 위", 10, true},
            {3.21875, 1.78125, "수 량", 10, true},        {3.84375, 1.78125, "단 가", 10, true},
            {4.6875, 1.78125, "금 액", 10, true},         {5.5625, 1.78125, "세 액", 10, true},
            {6.5, 1.78125, last, 10, true}};
}

void addRules(std::vector<L>& v, std::initializer_list<double> xs, double y1, double y2)
{
    // Vertical rules of width 3 in the order of xs. Listing the positions differently would change
    // the expected drawing order and fail the comparison.
    for (double x : xs) v.push_back({x, y1, x, y2, 3});
}

void addBody(std::vector<L>& v)
{
    // Item rows 0.332 apart. The heading row ends at 2.0625, so the first row is slightly taller,
    // 0.3495.
    for (double y : {2.412, 2.744, 3.076, 3.408, 3.74, 4.072, 4.404}) v.push_back({0, y, 7.25, y, 3});
}

// more must be a different vector from v, as inserting a vector's own range into itself is
// undefined.
template <class V>
void append(V& v, const V& more) { v.insert(v.end(), more.begin(), more.end()); }

// Compares a recorded sheet with two copies by position in the recording. CheckSheet verifies the
// totals and the rule between the copies, and calls CheckCopy for each copy with the index at
// which its rules and texts begin.
class HalfFrames : public RecordedPrintTest {
protected:
    // Checks one copy's rules (from index first of the page's elements) and texts.
    void CheckCopy(const QPointF& origin, const std::vector<L>& lines, const std::vector<T>& texts, int firstLine,
                   int firstText, const QColor& color)
    {
        const auto els = Elements(rec);
        const auto txt = rec.Texts(1);
        // Guards the indexing below. These are lower bounds, because the recording holds both
        // copies; a surplus element is caught by the exact totals in CheckSheet.
        ASSERT_GE(els.size(), firstLine + int(lines.size()));
        ASSERT_GE(txt.size(), firstText + int(texts.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            const L& e = lines[i];
            // Normalized so that the corners compare as left, top, right and bottom whichever way
            // the table lists them.
            const QRectF want = QRectF(QPointF(origin.x() + e.x1, origin.y() + e.y1),
                                       QPointF(origin.x() + e.x2, origin.y() + e.y2)).normalized();
            const auto& got = els[firstLine + int(i)];
            const QRectF r = ElementInch(got);
            // The message gives the place relative to the copy's origin, so its numbers can be
            // held directly against the table, for the second copy as well.
            EXPECT_TRUE(Near(r.left(), want.left()) && Near(r.top(), want.top()) && Near(r.right(), want.right()) &&
                        Near(r.bottom(), want.bottom()))
                << "rule " << i + 1 << ": got (" << r.left() - origin.x() << ", " << r.top() - origin.y() << ")-("
                << r.right() - origin.x() << ", " << r.bottom() - origin.y() << ")";
            // Converts the recorded width from device pixels to 600ths of an inch, which makes the
            // table independent of the recorder's resolution.
            EXPECT_NEAR(got.penWidth * 600 / rec.Dpi(), e.w, 1e-6) << "rule " << i + 1;
            EXPECT_EQ(got.color, color) << "rule " << i + 1;
            EXPECT_EQ(got.penStyle, Qt::SolidLine) << "rule " << i + 1;
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            const T& e = texts[i];
            const auto& got = txt[firstText + int(i)];
            EXPECT_EQ(got.text, QString::fromUtf8(e.s)) << "text " << i + 1;
            EXPECT_TRUE(Near(got.TopLeftInch().x(), origin.x() + e.x) && Near(got.TopLeftInch().y(), origin.y() + e.y))
                << "text " << i + 1 << " " << e.s << ": (" << got.TopLeftInch().x() - origin.x() << ", "
                << got.TopLeftInch().y() - origin.y() << ")";
            EXPECT_DOUBLE_EQ(got.font.pointSizeF(), e.size) << "text " << i + 1;
            EXPECT_EQ(got.font.bold(), e.bold) << "text " << i + 1;
            EXPECT_EQ(got.font.family(), QStringLiteral("NanumGothicCoding")) << "text " << i + 1;
            EXPECT_EQ(got.color, color) << "text " << i + 1;
        }
    }
    // Both copies and the rule between them.
    void CheckSheet(const QPointF& o, const std::vector<L>& lines, const std::vector<T>& texts1,
                    const std::vector<T>& texts2)
    {
        // Two copies and the rule between them. Both totals must hold before the offsets handed to
        // CheckCopy mean anything.
        ASSERT_EQ(Elements(rec).size(), int(2 * lines.size() + 1));
        ASSERT_EQ(rec.Texts(1).size(), int(texts1.size() + texts2.size()));
        CheckCopy(o, lines, texts1, 0, 0, QColor(255, 0, 0));
        // Drawn after the first copy's last rule, so its index equals the number of rules in a
        // copy.
        const auto rule = Elements(rec)[int(lines.size())];
        const QRectF r = ElementInch(rule);
        // The rule is 5.3125 below the first origin, after the first frame's end at 4.875 at the
        // latest and before the second title box, which begins at 5.84 - 0.1025 = 5.7375.
        EXPECT_TRUE(Near(r.left(), o.x()) && Near(r.right(), o.x() + 7.25) && Near(r.top(), o.y() + 5.3125) &&
                    Near(r.bottom(), o.y() + 5.3125));
        EXPECT_EQ(rule.color, QColor(Qt::black));
        EXPECT_NEAR(rule.penWidth * 600 / rec.Dpi(), 3, 1e-6);
        // The second copy starts 5.84 lower. Its rules begin one past the separator, its texts
        // directly after those of the first copy.
        CheckCopy(QPointF(o.x(), o.y() + 5.84), lines, texts2, int(lines.size()) + 1, int(texts1.size()),
                  QColor(0, 0, 255));
        // The target comes back in inches and black.
        EXPECT_EQ(g_oPrnTarget->ScaleMode(), 5);
        EXPECT_EQ(g_oPrnTarget->ForeColor, 0u);
    }
};

std::vector<T> headTexts(const char* label1, const char* label2, bool first, const char* title = "거 래 명 세 표")
{
    std::vector<T> t = {{2.75, -0.05, title, 20, true}};
    if (first) t.push_back({6.125, -0.15625, label1, 10, true});
    else t.push_back({5.75, -0.15625, label2, 10, true});
    t.push_back({0.09375, 0.09375, "일자", 10, true});
    return t;
}

std::vector<T> ordinaryTexts(bool first, bool seven, const char* title = "거 래 명 세 표",
                             const char* l1 = "(공급자 보관용)", const char* l2 = "(공급받는자 보관용)")
{
    // The pieces are appended in drawing order: title, copy label and date, then the signature
    // caption, the parties, the column heads and the totals captions. CheckCopy compares by index,
    // so they cannot be swapped.
    std::vector<T> t = headTexts(l1, l2, first, title);
    t.push_back({5.28125, 0.09375, "인수자", 10, true});
    append(t, kParty);
    append(t, seven ? sevenHeads("비 고") : kSixHeads);
    // the stacked captions at 9 points, so that their two lines stay apart
    append(t, std::vector<T>{{0.0625, 4.60125, "공급", 9, true}, {0.0625, 4.72625, "가액", 9, true},
                             {1.78125, 4.60125, "세", 9, true},  {1.78125, 4.72625, "액", 9, true},
                             {3.15625, 4.60125, "합", 9, true},  {3.15625, 4.72625, "계", 9, true},
                             {4.5, 4.71375, "전미수", 8, false},   {5.875, 4.71375, "미수금", 8, false}});
    return t;
}

std::vector<L> ordinaryLines(bool seven)
{
    // With six columns rule 13 runs on through the item table to 4.57; with seven it stops where
    // the party blocks end, at 1.65625.
    std::vector<L> l = topLines(5.75, seven ? 1.65625 : 4.57);
    addBody(l);
    // Half a row, 0.166, below the last item rule at 4.404; it closes the table above the totals
    // band.
    l.push_back({0, 4.57, 7.25, 4.57, 3});
    // Column dividers. Seven columns need six of them and six columns need five, which makes the
    // totals 49 and 48 rules.
    if (seven) addRules(l, {2.75, 3.1875, 3.625, 4.375, 5.3125, 6.125}, 1.65625, 4.57);
    else addRules(l, {3.125, 3.5625, 4.375, 5.25, 6.25}, 1.65625, 4.57);
    // Nine dividers of the totals band, the same for both layouts, drawn after the column
    // dividers.
    addRules(l, {0.4375, 1.75, 1.9375, 3.125, 3.3125, 4.5, 4.875, 5.875, 6.25}, 4.57, 4.875);
    return l;
}
}

TEST_F(HalfFrames, OrdinarySixColumnsOnThePreviewOrigin)
{
    StartInches();
    Print_Form_DealList_A4Half(0, 0, 0);
    const auto lines = ordinaryLines(false);
    // Pins the size of the table itself, so that a slip in the helpers shows up before the
    // recording is compared. Here it is 26 + 7 + 1 + 5 + 9 = 48.
    ASSERT_EQ(lines.size(), 48u);
    const auto t1 = ordinaryTexts(true, false), t2 = ordinaryTexts(false, false);
    ASSERT_EQ(t1.size(), 44u);
    CheckSheet(QPointF(0.5, 0.40875), lines, t1, t2);
    // The second copy's frame ends at 11.12375; its label starts at 6.0925.
    EXPECT_TRUE(Near(ElementInch(Elements(rec)[49]).bottom(), 11.12375));
    // Text 45 is the second one of the second copy, after the 44 texts of the first and the title:
    // 0.40875 + 5.84 - 0.15625 = 6.0925.
    EXPECT_TRUE(Near(rec.Texts(1)[45].TopLeftInch().y(), 6.0925));
    // Left with the last text's font: 8 points, not bold.
    EXPECT_EQ(g_oPrnTarget->FontSize, 8);
    EXPECT_FALSE(g_oPrnTarget->FontBold);
}

TEST_F(HalfFrames, SevenColumnsWithRemarksAndMarginsMoveTheSheet)
{
    StartInches();
    // A left margin of 1 cm and a top margin of 0.5 cm; any non-zero flag.
    Print_Form_DealList_A4Half(12 / 2.54, 3 / 2.54, 1);
    const auto lines = ordinaryLines(true);
    ASSERT_EQ(lines.size(), 49u);
    const auto t1 = ordinaryTexts(true, true), t2 = ordinaryTexts(false, true);
    ASSERT_EQ(t1.size(), 45u);
    // The margins are added to the fixed origin in inches, giving about 0.894 from the left and
    // 0.606 from the top.
    CheckSheet(QPointF(0.5 + 1 / 2.54, 0.40875 + 0.5 / 2.54), lines, t1, t2);
}

TEST_F(HalfFrames, TitleAndCopyLabelOverrides)
{
    // These globals replace the title and the two copy labels; the frame's rules and the text
    // positions must stay as they are by default.
    g_sPrnTitle = QStringLiteral("출  고  전  표");
    g_sPrnCopyLabel1 = QStringLiteral("(1번 보관)");
    g_sPrnCopyLabel2 = QStringLiteral("(2번 보관용 사본)");
    StartInches();
    Print_Form_DealList_A4Half(0, 0, 0);
    CheckSheet(QPointF(0.5, 0.40875), ordinaryLines(false),
               ordinaryTexts(true, false, "출  고  전  표", "(1번 보관)", "(2번 보관용 사본)"),
               ordinaryTexts(false, false, "출  고  전  표", "(1번 보관)", "(2번 보관용 사본)"));
    // The globals outlive the test, so they are emptied to give later tests the default wording. A
    // failed ASSERT inside CheckSheet leaves just that helper, and this still runs.
    g_sPrnTitle.clear();
    g_sPrnCopyLabel1.clear();
    g_sPrnCopyLabel2.clear();
}

TEST_F(HalfFrames, TotalsBlockFrame)
{
    StartInches();
    Print_Form_DealList_A4Half1000(0, 0, -1);
    std::vector<L> l = topLines(5.75, 1.65625);
    addBody(l);
    l.push_back({0, 4.57, 7.25, 4.57, 3});
    // The columns end at 4.404 here, not at 4.57, because the totals captions take up the row
    // between those two rules.
    addRules(l, {2.75, 3.1875, 3.625, 4.375, 5.3125, 6.125}, 1.65625, 4.404);
    // Four dividers make five cells, one for each caption listed below, and cross the rule at 4.57
    // so that captions and amounts share their columns.
    addRules(l, {1.75, 3.125, 4.5, 5.875}, 4.404, 4.875);
    ASSERT_EQ(l.size(), 44u);
    auto texts = [](bool first) {
        std::vector<T> t = headTexts("(공급자 보관용)", "(공급받는자 보관용)", first);
        t.push_back({5.28125, 0.09375, "인수자", 10, true});
        append(t, kParty);
        append(t, sevenHeads("합 계"));
        // Centred in their row of 0.166 (at 4.43525 they reached the rule under them).
        append(t, std::vector<T>{{0.5, 4.42, "공 급 가 액", 10, true}, {2.125, 4.42, "세     액", 10, true},
                                 {3.5, 4.42, "합     계", 10, true},  {4.875, 4.42, "입      금", 10, true},
                                 {6.25, 4.42, "현  잔  액", 10, true}});
        return t;
    };
    ASSERT_EQ(texts(true).size(), 42u);
    CheckSheet(QPointF(0.5, 0.40875), l, texts(true), texts(false));
    // Left with 10 points bold from its last text on the printer.
    EXPECT_EQ(g_oPrnTarget->FontSize, 10);
    EXPECT_TRUE(g_oPrnTarget->FontBold);
}

TEST_F(HalfFrames, ApprovalBoxesFrameWithTheFirmFooter)
{
    // The three settings are joined into the footer line expected as the last text of each copy.
    PrnSettings::SetFormSetting(QStringLiteral("명세표B형_상호"), QStringLiteral("(주)한빛상사"));
    PrnSettings::SetFormSetting(QStringLiteral("명세표B형_전화"), QStringLiteral("02-123-4567"));
    PrnSettings::SetFormSetting(QStringLiteral("명세표B형_팩스"), QStringLiteral("02-123-4568"));
    // Overrides belong to the other half-A4 frames.
    g_sPrnTitle = QStringLiteral("이  동  전  표");
    StartInches();
    Print_Form_DealList_A4HalfAppr(0, 0);
    // Cleared once the drawing is done; the expected texts keep the default title, which shows
    // that this frame does not take the override.
    g_sPrnTitle.clear();
    std::vector<L> l = topLines(6.05, 4.75);
    // The outer frame ends at 4.75 instead of 4.875, which leaves the space under it for the
    // footer at 4.76.
    l[0].y2 = 4.75;
    // Eight rules 0.232 apart, closer than on the other frames, so that the table ends at 3.936
    // and the approval boxes fit below it.
    for (double y : {2.312, 2.544, 2.776, 3.008, 3.24, 3.472, 3.704, 3.936}) l.push_back({0, y, 7.25, y, 3});
    // Separates the approvers' titles from the space under them. It spans the left group of boxes,
    // from 0.4375 to 3.125.
    l.push_back({0.4375, 4.17, 3.125, 4.17, 3});
    addRules(l, {0.4375, 1.3375, 2.2375}, 3.936, 4.75);
    addRules(l, {5.25, 5.65}, 3.936, 4.75);
    // Runs in one piece from the heading row to the bottom of the frame, serving as a column
    // divider above and as the edge of the approval boxes below. Rule 13 reaches 4.75 in the same
    // way.
    l.push_back({3.125, 1.65625, 3.125, 4.75, 3});
    addRules(l, {4.375, 5.25, 6.25}, 1.65625, 3.936);
    ASSERT_EQ(l.size(), 44u);
    auto texts = [](bool first) {
        std::vector<T> t = headTexts("(공급자 보관용)", "(공급받는자 보관용)", first);
        t.push_back({5.28125, 0.05, "공급받는자", 10, true});
        t.push_back({5.28125, 0.16875, "TEL", 10, true});
        append(t, kParty);
        append(t, kSixHeads);
        append(t, std::vector<T>{{0.0625, 3.7615, "             합            계", 10, true},
                                 {0.6875, 3.99, "담당자", 10, true}, {1.5625, 3.99, "차  장", 10, true},
                                 {2.4375, 3.99, "이  사", 10, true}, {0.075, 4.0935, " 출", 10, true},
                                 {0.075, 4.4685, " 고", 10, true},   {3.2, 4.0935, " 비", 10, true},
                                 {3.2, 4.4685, " 고", 10, true},     {5.325, 4.0935, " 인", 10, true},
                                 {5.325, 4.281, " 수", 10, true},    {5.325, 4.4685, " 자", 10, true},
                                 {3.9625, 4.76, "(주)한빛상사  TEL:02-123-4567  FAX:02-123-4568", 10, false}});
        return t;
    };
    ASSERT_EQ(texts(true).size(), 49u);
    CheckSheet(QPointF(0.5, 0.40875), l, texts(true), texts(false));
    // The second copy's frame ends at 10.99875 and its footer starts at 11.00875.
    EXPECT_TRUE(Near(ElementInch(Elements(rec)[45]).bottom(), 10.99875));
    // The footer is drawn last, so it is the final text of the second copy: 0.40875 + 5.84 + 4.76
    // = 11.00875.
    EXPECT_TRUE(Near(rec.Texts(1).last().TopLeftInch().y(), 11.00875));
}

TEST_F(HalfFrames, ApprovalFooterLeftOutWhenTheFirmIsNotSet)
{
    StartInches();
    Print_Form_DealList_A4HalfAppr(0, 0);
    // One text fewer per copy than the 49 with a footer. The test depends on the firm's settings
    // from the test above not being present here.
    EXPECT_EQ(rec.Texts(1).size(), 2 * 48);
    EXPECT_TRUE(ApprovalFooterText().isEmpty());
}

TEST(HalfFramePreview, HalvedWidthsAndNoBold)
{
    // This test does not use the fixture, so it sets up its own job: a 96 dpi recorder and a
    // target made with false, which the expectations below treat as a preview.
    PrnRecorder rec(96);
    auto target = PrnTargets::Recorder(&rec, false);
    PrnInit(target.get(), {}, 0, 0, 1, 5);
    Print_Form_DealList_A4Half(0, 0, 0);
    for (const auto& t : rec.Texts(1))
        EXPECT_FALSE(t.font.bold()) << t.text.toStdString();
    const auto els = Elements(rec);
    // The preview draws as many elements as the printer: twice 48 rules and the separator.
    ASSERT_EQ(els.size(), 97);
    // Halving gives 2.5 for width 5 and 1.5 for width 3. Both are expected as 2, which is what
    // rounding a half to the nearest even number yields, so heavy and light rules look alike in a
    // preview.
    EXPECT_NEAR(els[0].penWidth, 2, 1e-9);  // width 5
    EXPECT_NEAR(els[5].penWidth, 2, 1e-9);  // width 3
    // Nothing on the second page of a preview.
    PrnNewPage();
    Print_Form_DealList_A4Half(0, 0, 0);
    EXPECT_EQ(Elements(rec).size(), 97);
    // Ends the job while rec and target still exist, since PrnInit was handed a plain pointer to
    // the target.
    ResetJob();
}
