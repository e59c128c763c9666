// The summary-table work file and its printing on the official forms,
// drawn on the recording paint device: page breaks, page numbers, serial
// numbers, the totals of a kind, the digit boxes and the form variants.
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/TestEnv.h"
#include "taxreg/modSumBill.h"
#include "ui/controls/CtlCommon.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <gtest/gtest.h>

using namespace modSumBill;

namespace {
// modSumBill keeps the open work file between calls, so the order is fixed: open, write the
// submitter, set the period, add parties, print, close. SetUp does the first three, a test adds
// parties and calls Draw, and the helpers then search what the recorder took down, in centimetres
// from the form's origin.
class SumBillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = AppEnv::AppFile(QStringLiteral("DBS"));
        ASSERT_TRUE(SumBill_Init(folder, QStringLiteral("dbSumBill.db")));
        ASSERT_TRUE(SumBill_EditUser(QStringLiteral("123-45-67890"), QStringLiteral("벼루상사"), QStringLiteral("홍길동"),
                                     QStringLiteral("서울시 중구"), QStringLiteral("1층")));
        // A variable because the call may write to it: a date given here is kept, an empty one is
        // replaced by today's.
        QString made = QStringLiteral("2026-04-10");
        ASSERT_TRUE(SumBill_QueryInit(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31"), made));
    }
    void TearDown() override
    {
        SumBill_Close();
        // The factory set by Draw captures this fixture and its recorder; it must not outlive
        // them.
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
    }
    // Adds n parties of one sheet each; the seventh is 101-81-00007, 거래처07. Numbers start at 1 on
    // each call, so two kinds can hold the same names.
    void Parties(int n, short kind, double price = 1000, double vat = 100)
    {
        for (int i = 1; i <= n; ++i)
            ASSERT_TRUE(SumBill_InsDetail(QStringLiteral("101-81-%1").arg(i, 5, 10, QLatin1Char('0')),
                                          QStringLiteral("거래처%1").arg(i, 2, 10, QLatin1Char('0')), 1, price, vat, QString(),
                                          kind, QString()));
    }
    // A printer pass on the recorder (a preview draws page 1 only).
    void Draw()
    {
        // With no target passed, PrnInit obtains one from this factory. The 1.5 and 3 are the left
        // and top origin in centimetres, which the position helpers subtract again; change them
        // together.
        modVBPrint::SetPrinterFactory([this](const QString&, int) { return PrnTargets::Recorder(&rec); });
        modVBPrint::PrnInit(nullptr, {}, 1.5, 3, 1, 7);
        ASSERT_TRUE(PrintPass());
        modVBPrint::PrnEndDoc();
    }
    // Texts of a page that equal t.
    QList<PrnRecorder::Item> Find(int page, const QString& t) const
    {
        QList<PrnRecorder::Item> out;
        for (const auto& i : rec.Texts(page))
            if (i.text == t)
                out << i;
        return out;
    }
    bool Has(int page, const QString& t) const { return !Find(page, t).isEmpty(); }
    // Left edge and top in centimetres from the form origin.
    static double X(const PrnRecorder::Item& i) { return std::round((i.TopLeftInch().x() * 2.54 - 1.5) * 100) / 100; }
    // Rounded to hundredths so that tests can compare with == against values such as 13.4.
    static double Y(const PrnRecorder::Item& i) { return std::round((i.TopLeftInch().y() * 2.54 - 3) * 100) / 100; }
    // Whether a vertical segment runs at x (cm from the origin) on the page.
    bool VerticalAt(int page, double x) const
    {
        for (const auto& s : rec.Segments(page)) {
            const QLineF l = s.LineInch();
            // Lines are in inches, the wanted x in centimetres. The segment must be longer than
            // 0.01 inch, so a dot does not pass as a line.
            if (std::abs(l.x1() - l.x2()) < 0.001 && std::abs(l.y1() - l.y2()) > 0.01 && std::abs(l.x1() * 2.54 - 1.5 - x) < 0.02)
                return true;
        }
        return false;
    }
    // The lowest horizontal line running exactly from left to right, given as its y. Lines at 11
    // cm or below belong to the detail table and are left out; 0 means none was found.
    double LowestBox(int page, double left, double right) const
    {
        double y = 0;
        for (const auto& s : rec.Segments(page)) {
            const QLineF l = s.LineInch();
            if (std::abs(l.y1() - l.y2()) < 0.001 && std::abs(l.x1() * 2.54 - 1.5 - left) < 0.02 &&
                std::abs(l.x2() * 2.54 - 1.5 - right) < 0.02 && l.y1() * 2.54 - 3 < 11)
                y = std::max(y, l.y1() * 2.54 - 3);
        }
        return std::round(y * 100) / 100;
    }

    QString folder;
    PrnRecorder rec;
    // PrnInit gets a bare pointer, so the fixture owns the target while drawing goes on. Declared
    // after rec, it is destroyed before the recorder it writes to.
    std::unique_ptr<PrnTarget> target;
};
}

// Plain functions without a work file, hence no fixture.
TEST(SumBillRules, PersonalDigitGroupsPagesAndHalfYears)
{
    // Thirteen digits make a resident number, with or without dash and outer blanks; ten digits or
    // nothing do not.
    const struct {
        const char* number;
        int personal;
    } numbers[] = {{"8001011234567", 1}, {"800101-1234567", 1}, {" 800101-1234567 ", 1}, {"1018112345", 0},
                   {"101-81-12345", 0},  {"", 0}};
    for (const auto& n : numbers)
        EXPECT_EQ(Personal(QString::fromLatin1(n.number)), n.personal) << n.number;

    const struct {
        double v;
        // Groups of three from the lowest up, the order in which the boxes are filled. The highest
        // group is not padded and carries the sign: -1234567 gives 567, 234, -1. As -0.4 rounds to
        // zero, it has no sign.
        QStringList pieces;
    } amounts[] = {{1234567890, {"890", "567", "234", "1"}},
                   {0, {"0"}},
                   {-1234567, {"567", "234", "-1"}},
                   {999.5, {"000", "1"}},       // whole won first: no fraction slides into the boxes
                   {1234.4, {"234", "1"}},
                   {-0.4, {"0"}}};
    for (const auto& a : amounts)
        EXPECT_EQ(DigitGroups(a.v), a.pieces) << a.v;

    // The number is padded with blanks to four places, so the text keeps its length from 7 to 123.
    EXPECT_EQ(PageText(7), QStringLiteral("(   7)쪽"));
    EXPECT_EQ(PageText(12), QStringLiteral("(  12)쪽"));
    EXPECT_EQ(PageText(123), QStringLiteral("( 123)쪽"));
    EXPECT_EQ(HalfYear(QStringLiteral("2024-03-31")), 1);
    // The last day of June and the first of July are the edge between the halves.
    EXPECT_EQ(HalfYear(QStringLiteral("2024-06-30")), 1);
    EXPECT_EQ(HalfYear(QStringLiteral("2024-07-01")), 2);
    EXPECT_EQ(HalfYear(QStringLiteral("2024-09-30")), 2);

    // The second argument tells the first page (갑) from a continuation (을). Kinds 1 and 3 are
    // sales, 0 and 2 purchases; 0 and 1 are the tax invoices, 2 and 3 those without tax.
    EXPECT_EQ(Title(1, true), QStringLiteral("매출처별 세금계산서 합계표(갑)"));
    EXPECT_EQ(FormNumber(1, true), QStringLiteral("[별지 제20호의 2 서식(1)] (2002.4.12. 개정)"));
    EXPECT_EQ(Title(2, false), QStringLiteral("매입처별 계산서 합계표(을)"));
    EXPECT_EQ(FormNumber(2, false), QStringLiteral("[별지 제29호서식(2)] (2002.4.13. 개정)"));
    EXPECT_EQ(FormNumber(0, false), QStringLiteral("[별지 제20호의 3 서식(2)] (2002.4.12. 개정)"));
    EXPECT_EQ(Title(3, true), QStringLiteral("매출처별 계산서 합계표(갑)"));
}

TEST_F(SumBillTest, WorkFileIsAFreshCopyKeptWhileOpenAndGoneAfterClose)
{
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/dbSumBill.db")));
    EXPECT_EQ(WorkFile(), folder + QStringLiteral("/dbSumBill_Temp.db"));
    // The quote and the backslash would break an SQL text put together without escaping. This row
    // is also the one that the second opening must lose.
    ASSERT_TRUE(SumBill_InsDetail(QStringLiteral("101-81-00001"), QStringLiteral("O'Neil\\상사"), 2, 10, 1, QString(), 1, QString()));
    // A second opening starts from the template again.
    ASSERT_TRUE(SumBill_Init(folder, QStringLiteral("dbSumBill.db")));
    Draw();
    EXPECT_TRUE(rec.Texts(1).isEmpty()) << "nothing carried over from the last opening";
    QString made;
    ASSERT_TRUE(SumBill_QueryInit(QStringLiteral("2026-07-01"), QStringLiteral("2026-09-30"), made));
    EXPECT_EQ(made, Clock::Today().toString(QStringLiteral("yyyy-MM-dd")));
    ASSERT_TRUE(SumBill_EditUser(QStringLiteral("1"), QStringLiteral("It's \\ 상사"), {}, {}, {}));
    ASSERT_TRUE(SumBill_InsDetail(QStringLiteral("800101-1234567"), QStringLiteral("O'Neil\\상사"), 2, 10, 1, QString(), 1, QString()));
    // The recorder keeps what it has until cleared, so the earlier drawing would mix with this
    // one.
    rec.Clear();
    Draw();
    EXPECT_TRUE(Has(1, QStringLiteral("It's \\ 상사")));
    EXPECT_TRUE(Has(1, QStringLiteral("O'Neil\\상사")));
    // The year and the half come from the period's end, 2026-09-30.
    EXPECT_TRUE(Has(1, QStringLiteral("( 2026 년    2 기)")));

    // The path is taken while the file is open, for the check after closing.
    const QString work = WorkFile();
    SumBill_Close();
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(SumBill_InsDetail(QStringLiteral("1"), QStringLiteral("x"), 1, 1, 1, {}, 0, {})) << "closed: refused";
    QString d;
    EXPECT_FALSE(SumBill_QueryInit({}, {}, d));
}

// The first page has room for 10 parties and each later one for 20, so 31 parties need 10 + 20 +
// 1. The cases sit just at and just past these limits.
TEST_F(SumBillTest, PagesOfTenThenTwentyNumberedPerKindWithSerialsRunningOn)
{
    const struct {
        int parties;
        QList<int> rowsPerPage;
    } cases[] = {{10, {10}}, {11, {10, 1}}, {31, {10, 20, 1}}};
    for (const auto& c : cases) {
        QString made = QStringLiteral("2026-04-10");
        // Starts each case without the parties of the one before.
        ASSERT_TRUE(SumBill_QueryInit(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31"), made));
        Parties(c.parties, 1);
        rec.Clear();
        Draw();
        ASSERT_EQ(rec.Page(), c.rowsPerPage.size()) << c.parties;
        int serial = 0;
        for (int p = 1; p <= c.rowsPerPage.size(); ++p) {
            EXPECT_TRUE(Has(p, PageText(p))) << c.parties << " page " << p;
            EXPECT_TRUE(Has(p, Title(1, p == 1))) << p;
            // Serials do not restart with a page: with 31 parties the pages begin at 1, 11 and 31.
            const auto first = Find(p, QString::number(serial + 1));
            ASSERT_FALSE(first.isEmpty());
            // Now the last serial of this page. Its party must be here and the next one must not,
            // which fixes the break from both sides.
            serial += c.rowsPerPage.at(p - 1);
            EXPECT_TRUE(Has(p, QStringLiteral("거래처%1").arg(serial, 2, 10, QLatin1Char('0'))));
            EXPECT_FALSE(Has(p, QStringLiteral("거래처%1").arg(serial + 1, 2, 10, QLatin1Char('0'))));
        }
    }
    // The eleventh party is the first row of the continuation page.
    const auto eleventh = Find(2, QStringLiteral("거래처11"));
    // Reads page 2 of the last case, the one with 31 parties, as the recorder still holds it.
    ASSERT_EQ(eleventh.size(), 1);
    EXPECT_EQ(Y(eleventh.at(0)), 3.9);
}

// The kinds print in the order of their number, not of entry: purchases (0) are added last and
// come first. Each total covers all rows of the kind, also those printed on its later pages.
TEST_F(SumBillTest, EachKindStartsAFirstPageWithItsOwnTotalsOfAllItsRows)
{
    Parties(12, 1, 1000, 100);                                  // sales: two pages
    ASSERT_TRUE(SumBill_InsDetail(QStringLiteral("8001011234567"), QStringLiteral("개인고객"), 3, 500, 50, {}, 1, {}));
    Parties(2, 0, 7000, 700);                                   // purchases
    Draw();
    ASSERT_EQ(rec.Page(), 3);
    EXPECT_TRUE(Has(1, Title(0, true)));
    EXPECT_TRUE(Has(2, Title(1, true)));
    EXPECT_TRUE(Has(3, Title(1, false)));
    EXPECT_TRUE(Has(2, PageText(1))) << "a new kind counts its pages afresh";
    EXPECT_TRUE(Has(3, PageText(2)));
    // Purchases: 2 parties, 2 sheets, 14000 and 1400 on the 합계 row only.
    auto at = [&](int page, const QString& t, double y) {
        for (const auto& i : Find(page, t))
            if (Y(i) == y)
                return true;
        return false;
    };
    // Amounts are drawn in groups of three digits, so 14000 is found as 14 and 000, never as one
    // text.
    EXPECT_TRUE(at(1, QStringLiteral("14"), 7.5) && at(1, QStringLiteral("000"), 7.5));
    EXPECT_FALSE(at(1, QStringLiteral("2"), 8.6));
    // Sales: 13 parties over both pages, 15 sheets, 12500 and 1250; the
    // business numbers 12 / 12 / 12000 / 1200 and the resident one 1 / 3 / 500 / 50.
    EXPECT_TRUE(at(2, QStringLiteral("13"), 7.5));
    // Twelve parties with one sheet each and one with three.
    EXPECT_TRUE(at(2, QStringLiteral("15"), 7.5));
    EXPECT_TRUE(at(2, QStringLiteral("12"), 8.6));
    EXPECT_TRUE(at(2, QStringLiteral("500"), 9.7));
    // The tax 12 x 100 + 50 = 1250 shows as 1 and 250; the 1 at 9.7 fits the single resident
    // customer.
    EXPECT_TRUE(at(2, QStringLiteral("250"), 7.5) && at(2, QStringLiteral("1"), 9.7));
    // A continuation page drops the submitter's block but still carries the business number.
    EXPECT_FALSE(Has(3, QStringLiteral("1. 제출자 인적사항")));
    EXPECT_TRUE(Has(3, QStringLiteral("123-45-67890")));
}

TEST_F(SumBillTest, AmountsFillTheDigitBoxesFromTheRight)
{
    // The name has ten syllables, 20 bytes at two bytes each, so it breaks after the sixth. The
    // single party makes the totals row repeat the detail row's amount.
    ASSERT_TRUE(SumBill_InsDetail(QStringLiteral("101-81-00001"), QString(6, QChar(0xAC00)) + QStringLiteral("상사유통"), 1,
                                  1234567890, 0.6, {}, 1, QStringLiteral("비고")));
    Draw();
    // Detail row 1 at y 13.4: pieces 0.9 apart, the last three digits rightmost.
    QList<double> lefts;
    // The pieces are looked up from left to right, so the distances below come out positive.
    for (const QString& p : {QStringLiteral("234"), QStringLiteral("567"), QStringLiteral("890")})
        for (const auto& i : Find(1, p))
            if (Y(i) == 13.4)
                lefts << X(i);
    ASSERT_EQ(lefts.size(), 3);
    EXPECT_NEAR(lefts[1] - lefts[0], 0.9, 0.01);
    EXPECT_NEAR(lefts[2] - lefts[1], 0.9, 0.01);
    // Together with the next line this places the last piece inside one box width of 0.9, ending
    // at 11.5.
    EXPECT_LT(lefts[2], 11.5);
    EXPECT_GT(lefts[2], 10.6);
    // Totals row at y 7.5: 1.1 apart; the tax 0.6 is one whole won.
    QList<double> totals;
    for (const QString& p : {QStringLiteral("234"), QStringLiteral("567"), QStringLiteral("890")})
        for (const auto& i : Find(1, p))
            if (Y(i) == 7.5)
                totals << X(i);
    ASSERT_EQ(totals.size(), 3);
    EXPECT_NEAR(totals[1] - totals[0], 1.1, 0.01);
    EXPECT_NEAR(totals[2] - totals[1], 1.1, 0.01);
    bool taxOne = false;
    // The digit 1 also appears as serial, sheet count and leading group of the amount; x beyond 15
    // leaves the tax column.
    for (const auto& i : Find(1, QStringLiteral("1")))
        taxOne |= Y(i) == 13.4 && X(i) > 15;
    EXPECT_TRUE(taxOne);
    // A long trade name: two lines of at most 12 bytes around the row.
    const auto l1 = Find(1, QString(6, QChar(0xAC00)));
    ASSERT_EQ(l1.size(), 1);
    // The first of two lines sits 0.2 above the row's own 13.4.
    EXPECT_NEAR(Y(l1.at(0)), 13.2, 0.01);
    EXPECT_TRUE(Has(1, QStringLiteral("상사유통")));
}

// Draws the empty form directly, without a print pass or any parties, so each line and caption
// found belongs to the form itself.
TEST_F(SumBillTest, FormVariantsDrawTheirBlocks)
{
    // The sales forms, 1 and 3, have a taller totals block, down to 10.4 instead of 8.2.
    // lowerCaption is tested for null alone; the caption searched for is written out below.
    const struct {
        short kind;
        double totalsBottom;
        bool taxColumn;
        const char* lowerCaption;
    } kinds[] = {{0, 8.2, true, nullptr}, {1, 10.4, true, "주민등록"}, {2, 8.2, false, nullptr}, {3, 10.4, false, nullptr}};
    for (const auto& k : kinds) {
        rec.Clear();
        target = PrnTargets::Recorder(&rec);
        // Has to follow the assignment at once: that destroyed the previous target, and the print
        // module is given the new one here.
        modVBPrint::PrnInit(target.get(), {}, 1.5, 3, 1, 7);
        SumBill_PrintHeadForm(k.kind, true);
        EXPECT_EQ(LowestBox(1, 0.3, 17.1), k.totalsBottom) << k.kind;
        // The line at 16.2 belongs to the tax column, so kinds 2 and 3 lack it.
        EXPECT_EQ(VerticalAt(1, 16.2), k.taxColumn) << k.kind;
        EXPECT_EQ(Has(1, QStringLiteral("세  액")), k.taxColumn) << k.kind;
        EXPECT_EQ(Has(1, QStringLiteral("주민등록")), k.lowerCaption != nullptr) << k.kind;
        EXPECT_TRUE(Has(1, QStringLiteral("1. 제출자 인적사항")));
        // The management-number box: left on sales forms, right on purchase forms.
        const bool salesKind = k.kind == 1 || k.kind == 3;
        EXPECT_EQ(VerticalAt(1, 7.3), salesKind) << k.kind;
        EXPECT_EQ(VerticalAt(1, 9.9), !salesKind) << k.kind;
    }
    rec.Clear();
    target = PrnTargets::Recorder(&rec);
    modVBPrint::PrnInit(target.get(), {}, 1.5, 3, 1, 7);
    // The continuation form: no submitter and no totals, just the table with its captions.
    SumBill_PrintHeadForm(0, false);
    EXPECT_FALSE(Has(1, QStringLiteral("1. 제출자 인적사항")));
    EXPECT_FALSE(Has(1, QStringLiteral("합    계")));
    EXPECT_TRUE(Has(1, QStringLiteral("사업자등록번호")));
    int rows = 0;
    for (const auto& s : rec.Segments(1)) {
        const QLineF l = s.LineInch();
        const double y = l.y1() * 2.54 - 3;
        // Counts full-width horizontal lines, 0.3 to 17.1. The limits on y shut out the table's
        // top and bottom edges.
        if (std::abs(l.y1() - l.y2()) < 0.001 && std::abs(l.x1() * 2.54 - 1.5 - 0.3) < 0.02 &&
            std::abs(l.x2() * 2.54 - 1.5 - 17.1) < 0.02 && y > 3.5 && y < 22.4)
            ++rows;
    }
    EXPECT_EQ(rows, 20) << "20 row lines from 3.6 down to the one above the bottom";
}
