// The statement print job on the recording paint device: statements and
// pages, the half-A4 layout's positions and copies, the VAT split, merged
// lines, balances and provisional-sale remainders.
#include "StatementFixture.h"
#include "documents/StatementNumbering.h"
#include "documents/StatementPrint.h"
#include "print/PrnTarget.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

using namespace StmtCol;

namespace {
// Tests here mostly store sales, change settings and let PrintPeriod print the period; Find then
// returns the matching texts of one page, counted from 1. With both copies printed a text is found
// twice, upper copy first.
class StatementPrint_ : public StatementPrintTest {};

bool near(double a, double b) { return std::abs(a - b) < 0.05; }
}

TEST(StatementVatSplit, SupplyAndTaxByTheVatIncludedAndDcOptions)
{
    struct Case {
        double amount, tax, dc, total;
        int vatIncl, dcCalc;
        double wantAmount, wantTax;
    } cases[] = {
        {10000, 1000, 0, 11000, 0, 0, 10000, 1000},     // nothing to spread
        {10000, 1000, 1000, 10000, 0, 0, 9091, 909},    // discount spread over amount and tax
        {10000, 1000, 1000, 10000, 0, 1, 10000, 1000},  // discount shown as a total of its own
        {10000, 0, 500, 9500, 0, 0, 9500, 0},           // tax-free line keeps no tax
        {11000, 0, 0, 11000, 1, 0, 10000, 1000},        // tax-free shown with VAT included
        {10000, 1000, 0, 11000, 1, 0, 10000, 1000},     // taxed line stays
        {10000, 1000, 1000, 10000, 1, 0, 9091, 909},
        {11000, 0, 1000, 10000, 1, 1, 10000, 1000},     // split from the total before the discount
        {10000, 1000, 1000, 10000, 1, 1, 10000, 1000},
        {-10000, -1000, -1000, -10000, 0, 0, -9091, -909},  // returns round away from zero
    };
    for (const Case& c : cases) {
        // SplitVatAmount overwrites its first two arguments, so it gets copies. EXPECT_EQ compares
        // exactly: the results have to be whole amounts, not 9,090.909.
        double a = c.amount, t = c.tax;
        StatementJob::SplitVatAmount(a, t, c.dc, c.total, c.vatIncl, c.dcCalc);
        EXPECT_EQ(a, c.wantAmount) << c.amount << " dc " << c.dc << " incl " << c.vatIncl << " calc " << c.dcCalc;
        EXPECT_EQ(t, c.wantTax) << c.amount << " dc " << c.dc << " incl " << c.vatIncl << " calc " << c.dcCalc;
    }
}

// The expected values match integer division on operands rounded half to even: 25.5 becomes 26,
// which is 2 boxes of 12 and 2 pieces, and 12.5 becomes 12, which makes 25 into 2 boxes and 1
// piece. Division goes towards zero, so -25 gives -2 and -1, not -3 and 11.
TEST(StatementBoxes, WholeBoxesAndLoosePiecesKeepTheSignOfTheQuantity)
{
    struct Case {
        double qty, perBox, boxes, pieces;
    } cases[] = {{25, 12, 2, 1}, {-25, 12, -2, -1}, {25, 12.5, 2, 1}, {24, 12, 2, 0}, {5, 12, 0, 5}, {25.5, 12, 2, 2}};
    for (const Case& c : cases) {
        double b = 0, p = 0;
        StatementList::SplitBoxes(c.qty, c.perBox, b, p);
        EXPECT_EQ(b, c.boxes) << c.qty << " / " << c.perBox;
        EXPECT_EQ(p, c.pieces) << c.qty << " / " << c.perBox;
    }
}

TEST_F(StatementPrint_, SixteenLinesGoOverTwoPagesWithBothCopiesAndTheFooterOnPageOne)
{
    REQUIRE_FIRM();
    // Codes are zero-padded, 260303010001 to 260303010016. A page has 15 item slots, so the
    // sixteenth line forces a second page. The lines add up to 16 x 1,100 = 17,600.
    for (int i = 1; i <= 16; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", 1, 1000, 1000, 100);
    Sale("260303010099", "C0000002", "2026-03-03", "P00001", 2, 1500, 3000, 300);
    Exec("UPDATE customer SET compsn = '220-81-12345' WHERE code = 'C0000001'");
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 3);  // two pages of the first statement, one of the second
    EXPECT_EQ(Find(1, QStringLiteral("(1/2)")).size(), 2);
    EXPECT_EQ(Find(2, QStringLiteral("(2/2)")).size(), 2);
    EXPECT_EQ(Find(3, QStringLiteral("(1/1)")).size(), 2);
    // The receiver's registration number on both copies: rows 5 and 40.1.
    const auto sn = Find(1, QStringLiteral("220-81-12345"));
    ASSERT_EQ(sn.size(), 2);
    EXPECT_TRUE(near(Row(sn[0]), 5) && near(Col(sn[0]), 77.5)) << Row(sn[0]) << " " << Col(sn[0]);
    EXPECT_TRUE(near(Row(sn[1]), 40.1)) << Row(sn[1]);
    // Footer with the statement's totals on page 1 only (first-page position), both copies.
    const auto total = Find(1, QStringLiteral("17,600"));
    ASSERT_EQ(total.size(), 2);
    // The lower copy is not shifted by one fixed distance: the registration number moves 35.1
    // rows, the totals 34.9.
    EXPECT_TRUE(near(Row(total[0]), 30.5) && near(Row(total[1]), 65.4)) << Row(total[0]) << " " << Row(total[1]);
    EXPECT_TRUE(Find(2, QStringLiteral("17,600")).isEmpty());
    // Line 16 in slot 1 of page 2, then the end mark in slot 2.
    const auto names = Find(2, QStringLiteral("너트"));
    ASSERT_EQ(names.size(), 2);
    EXPECT_TRUE(near(Row(names[0]), 15));
    const auto end = Find(2, QStringLiteral("이 하 여 백"));
    ASSERT_EQ(end.size(), 2);
    EXPECT_TRUE(near(Row(end[0]), 16));
    EXPECT_TRUE(Find(1, QStringLiteral("이 하 여 백")).isEmpty());
    // The serial text after the issue date.
    EXPECT_FALSE(Find(1, QStringLiteral("2026년 03월 03일  01-0001")).isEmpty());
}

TEST_F(StatementPrint_, TotalsOnTheLastPageAndUpperCopyOnlyByTheSettings)
{
    REQUIRE_FIRM();
    for (int i = 1; i <= 16; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", 1, 1000, 1000, 100);
    Setting("거래명세표_합계인쇄위치", "1");
    Setting("거래명세표_윗면만인쇄", "1");
    // The two settings move the totals to the last page and leave out the lower copy, so the texts
    // below are expected once instead of twice.
    PrintPeriod("2026-03-03", "2026-03-03");
    EXPECT_TRUE(Find(1, QStringLiteral("17,600")).isEmpty());
    EXPECT_EQ(Find(2, QStringLiteral("17,600")).size(), 1);
    EXPECT_EQ(Find(1, QStringLiteral("(1/2)")).size(), 1);
}

TEST_F(StatementPrint_, PreviewDrawsPageOneOfTheFirstStatementOnly)
{
    REQUIRE_FIRM();
    for (int i = 1; i <= 20; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", 1, 1000, 1000, 100);
    // Neither this statement nor page 2 of the first may reach the preview. The first has 20
    // lines, 22,000 in all, and its footer stands on page 1 by default, so the preview shows it.
    Sale("260303010099", "C0000002", "2026-03-03", "P00001", 2, 1500, 3000, 300);
    PrnRecorder preview;
    auto target = PrnTargets::Recorder(&preview, false);
    PrintPeriod("2026-03-03", "2026-03-03", target.get());
    EXPECT_EQ(preview.Page(), 1);
    bool second = false, footer = false;
    for (const auto& t : preview.Texts(1)) {
        second |= t.text.contains(QStringLiteral("동해유통"));
        footer |= t.text.contains(QStringLiteral("22,000"));
    }
    EXPECT_FALSE(second);
    EXPECT_TRUE(footer);
    // The recorder reports page 1 even when nothing was drawn, so the page count alone proves
    // little; the empty text list is what counts.
    EXPECT_EQ(rec.Page(), 1);
    EXPECT_TRUE(rec.Texts(1).isEmpty());  // nothing went to the printer
}

TEST_F(StatementPrint_, BlankFormCopiesPrintInPassesWithTheirLabelsAndTwoCopiesAskThePrinter)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00002", 1, 1000, 1000, 100);
    Setting("거래명세표_양식종류", "1");
    // Labels are numbered by copy, two to a page. Five copies need three passes, and page p
    // carries labels 2p - 1 and 2p, so page 3 shows 5 and also 6.
    for (int n = 1; n <= 6; ++n)
        VbSettings::SaveSetting(QStringLiteral("노르할공통"), QStringLiteral("양식인쇄"),
                                QStringLiteral("명세표A4반_WHO_USE") + QString::number(n), QStringLiteral("[보관%1]").arg(n));
    VbSettings::SaveSetting(QStringLiteral("노르할공통"), QStringLiteral("양식인쇄"), QStringLiteral("명세표A4반_인쇄부수"),
                            QStringLiteral("5"));
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 3);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_FALSE(Find(page, QStringLiteral("[보관%1]").arg(2 * page - 1)).isEmpty()) << page;
        EXPECT_FALSE(Find(page, QStringLiteral("[보관%1]").arg(2 * page)).isEmpty()) << page;
    }
    // The job draws the passes itself, so the printer must make one copy of each; otherwise the
    // copies would multiply.
    EXPECT_EQ(lastCopies, 1);
    rec.Clear();
    // Blanking the number makes the sale unissued again, so that PrintPeriod can issue and print
    // it a second time.
    Exec("UPDATE sale SET deallistno = ''");
    Setting("거래명세표_양식종류", "0");
    Setting("거래명세표_2부인쇄", "1");
    PrintPeriod("2026-03-03", "2026-03-03");
    EXPECT_EQ(lastCopies, 2);
    EXPECT_EQ(rec.Page(), 1);
}

TEST_F(StatementPrint_, SameProductsMergeIntoOneLineWithTheirSizes)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO product_m (code, name, norm, unit) VALUES ('P00010', '셔츠', 'S', 'EA'), "
         "('P00011', '셔츠', 'M', 'EA'), ('P00012', '셔츠', 'L', 'EA'), ('P00013', '바지', '30', 'EA')");
    Sale("260303010001", "C0000001", "2026-03-03", "P00010", 1, 1000, 1000, 100);
    Sale("260303010002", "C0000001", "2026-03-03", "P00011", 2, 1000, 2000, 200);
    Sale("260303010003", "C0000001", "2026-03-03", "P00012", 3, 1000, 3000, 300);
    Sale("260303010004", "C0000001", "2026-03-03", "P00013", 1, 5000, 5000, 500);
    // The three shirts share name and price and differ in code and norm, so they join: amounts
    // 1,000 + 2,000 + 3,000 = 6,000, with the sizes listed in sale order. The trousers keep a line
    // of their own.
    Setting("거래명세표_동일상품묶기", "1");
    PrintPeriod("2026-03-03", "2026-03-03");
    const auto merged = Find(1, QStringLiteral("셔츠(S, M, L)"));
    ASSERT_EQ(merged.size(), 2);
    EXPECT_TRUE(near(Row(merged[0]), 15));
    EXPECT_FALSE(Find(1, QStringLiteral("6,000")).isEmpty());  // summed amount
    const auto next = Find(1, QStringLiteral("바지(30)"));
    ASSERT_EQ(next.size(), 2);
    EXPECT_TRUE(near(Row(next[0]), 16));
}

TEST_F(StatementPrint_, BalancesBeforeAndAfterTheStatement)
{
    REQUIRE_FIRM();
    Sale("260302010001", "C0000001", "2026-03-02", "P00001", 1, 2000, 2000, 0, 0, 0, 1, "260302010001");
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 10, 1000, 10000, 1000);
    Receipt("C0000001", "2026-03-03", 5000);
    Setting("거래명세표_미수금인쇄", "1");
    Setting("거래명세표_입금인쇄", "1");
    PrintPeriod("2026-03-03", "2026-03-03");
    // After: 2,000 + 11,000 - 5,000; before: 8,000 - 11,000 + 5,000.
    const auto after = Find(1, QStringLiteral("￦8,000"));
    const auto before = Find(1, QStringLiteral("￦2,000"));
    ASSERT_EQ(after.size(), 2);
    ASSERT_EQ(before.size(), 2);
    EXPECT_TRUE(near(Col(after[0]), 97) && near(Col(before[0]), 76.5));
    EXPECT_FALSE(Find(1, QStringLiteral("[ 입  금 ]")).isEmpty());
    // The previous balance as current balance less the statement, never below 0.
    StatementJob job(ctx, list.get());
    // In this mode the previous balance leaves the receipt out: 8,000 - 11,000 = -3,000, given as
    // 0, where the printout above showed 2,000. The job was built before the change, so it has to
    // read ctx itself and not a copy.
    ctx.prevMisuCalc = 1;
    // Starting at -1 shows that the 0 was really written.
    double bal = 0, prev = -1;
    job.GetDealListBaln(bal, prev, 1);
    EXPECT_EQ(bal, 8000);
    EXPECT_EQ(prev, 0);
}

TEST_F(StatementPrint_, ProvisionalSalesShowWhatIsLeftToDeliver)
{
    REQUIRE_FIRM();
    // The tenth argument is 1 for the provisional sale and 2 for its deliveries: 10 - 4 - 3 leaves
    // 3 bolts. The remainder is asked for by the second delivery's statement number, yet the first
    // delivery counts too.
    Sale("260301010001", "C0000001", "2026-03-01", "P00001", 10, 1000, 10000, 1000, 0, 1, 1, "260301010001");
    Sale("260302010001", "C0000001", "2026-03-02", "P00001", 4, 1000, 4000, 400, 0, 2, 1, "260302010001");
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 3, 1000, 3000, 300, 0, 2, 1, "260303010009");
    StatementJob job(ctx, list.get());
    EXPECT_EQ(job.PrnLeftVirtualSale(QStringLiteral("260303010009")), QStringLiteral("[잔량]볼트(M6):3"));
    EXPECT_EQ(job.PrnLeftVirtualSale(QString()), QString());
    Sale("260304010001", "C0000001", "2026-03-04", "P00002", 1, 300, 300, 0, 0, 0, 1, "260304010001");
    // A plain sale's statement reports nothing, although the customer still has 3 bolts
    // outstanding.
    EXPECT_EQ(job.PrnLeftVirtualSale(QStringLiteral("260304010001")), QString());
    // In the list a provisional sale's quantity and a delivery's money are text in parentheses
    // and stay out of the totals.
    Exec("UPDATE sale SET deallistno = ''");
    Refresh("2026-03-01", "2026-03-03");
    const int total = StatementList::LastRow(list.get());
    EXPECT_EQ(list->GetText(Qty, RowOf(QStringLiteral("260301010001"))), QStringLiteral("(10)"));
    EXPECT_EQ(list->RowTag(total), QStringLiteral("gndtot"));
    // 4 + 3 from the deliveries, without the "(10)". The amount is the reverse: 10,000 from the
    // provisional sale, without the deliveries' 4,000 and 3,000. The sale of 2026-03-04 lies
    // outside the period.
    EXPECT_EQ(VbVal(list->GetText(Qty, total)), 7);
    EXPECT_EQ(VbVal(list->GetText(Amount, total)), 10000);
}

// The ink of a text on the page, in inches: the font's glyphs, not its line box.
static QRectF InkInch(const PrnRecorder& dev, const PrnRecorder::Item& t)
{
    const QFontMetricsF fm(t.font, const_cast<PrnRecorder*>(&dev));
    // tightBoundingRect is relative to the start of the baseline, so its top is usually negative;
    // adding the baseline point gives page coordinates, and dividing by dpi gives inches like
    // LineInch.
    const QRectF ink = fm.tightBoundingRect(t.text).translated(t.baseline);
    return QRectF(ink.topLeft() / t.dpi, ink.size() / t.dpi);
}

TEST_F(StatementPrint_, EachItemLineAndFooterCaptionStaysInsideItsRuledRow)
{
    REQUIRE_FIRM();
    for (int i = 1; i <= 15; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", 1, 1000, 1000, 100);
    PrnRecorder preview;
    auto target = PrnTargets::Recorder(&preview, false);
    PrintPeriod("2026-03-03", "2026-03-03", target.get());
    ASSERT_EQ(preview.Page(), 1);
    // The upper copy: its origin lies 0.40875 in on the preview; the body's rules run
    // across the whole frame, every second line, and the totals strip closes it.
    const double y0 = 0.40875;
    QList<double> rules;
    for (const auto& it : preview.Segments(1)) {
        const QLineF l = it.LineInch();
        // Keeps horizontal rules over 7 in long in the upper copy's body; the height limits leave
        // out rules of the header and of the lower copy.
        if (std::abs(l.y1() - l.y2()) < 1e-6 && std::abs(l.dx()) > 7 && l.y1() > y0 + 2.0 && l.y1() < y0 + 4.6)
            rules.append(l.y1());
    }
    std::sort(rules.begin(), rules.end());
    // unique drops only neighbours, so the sort has to come first. Rules drawn more than once then
    // count once, within 0.0001 in.
    rules.erase(std::unique(rules.begin(), rules.end(), [](double a, double b) { return std::abs(a - b) < 1e-4; }),
                rules.end());
    // Nine rules bound eight bands, as needed for 15 lines: the last uses band (15 - 1) / 2 = 7
    // and reads rules[8]. The fatal check keeps the test from indexing a shorter list.
    ASSERT_EQ(rules.size(), 9) << "heading rule, seven band rules and the bottom of the body";
    auto between = [&](double top, double bottom) {
        for (double r : rules)
            if (r > top && r < bottom)
                return false;
        return true;
    };
    int lines = 0;
    for (const auto& t : preview.Texts(1)) {
        // Skips the lower copy. The counter relies on the texts being recorded in line order.
        if (!t.text.contains(QStringLiteral("너트")) || t.TopLeftInch().y() > y0 + 5)
            continue;
        ++lines;
        const QRectF ink = InkInch(preview, t);
        EXPECT_GT(ink.top(), rules.first()) << "line " << lines << " below the headings";
        EXPECT_LT(ink.bottom(), rules.last()) << "line " << lines << " above the totals";
        EXPECT_TRUE(between(ink.top(), ink.bottom()))
            << "line " << lines << " crosses a rule: ink " << ink.top() << " to " << ink.bottom();
        // Two lines to a band: line n sits in band (n - 1) / 2.
        const int band = (lines - 1) / 2;
        EXPECT_GT(ink.top(), rules[band]) << "line " << lines;
        EXPECT_LT(ink.bottom(), rules[band + 1]) << "line " << lines;
    }
    EXPECT_EQ(lines, 15);
    // The two-line captions of the totals strip: each line whole, the pair inside the strip.
    const double strip = y0 + 4.57, stripEnd = y0 + 4.875;
    for (const auto& [first, second] : {std::pair{"공급", "가액"}, std::pair{"세", "액"}, std::pair{"합", "계"}}) {
        QRectF a, b;
        for (const auto& t : preview.Texts(1)) {
            const double y = t.TopLeftInch().y();
            // The same words may stand elsewhere on the form, so only texts starting within the
            // strip count; 0.01 in allows for a line box that begins slightly above it.
            if (y < strip - 0.01 || y > stripEnd)
                continue;
            if (t.text == QString::fromUtf8(first))
                a = InkInch(preview, t);
            else if (t.text == QString::fromUtf8(second))
                b = InkInch(preview, t);
        }
        ASSERT_FALSE(a.isNull() || b.isNull()) << first << second;
        EXPECT_GT(a.top(), strip) << first;
        EXPECT_LT(a.bottom(), b.top()) << first << " and " << second << " overlap";
        EXPECT_LT(b.bottom(), stripEnd) << second;
    }
}
