// The half-A4 variants and the full-A4 layouts on the recording paint
// device: each checked at the rows and columns of its form.
#include "StatementFixture.h"

#include <cmath>

namespace {
class StatementLayouts : public StatementPrintTest {
protected:
    // One item of a page whose text contains part, or a failure.
    PrnRecorder::Item One(int page, const QString& part, int index = 0)
    {
        const auto found = Find(page, part);
        EXPECT_GT(found.size(), index) << part.toStdString() << " on page " << page;
        return found.size() > index ? found[index] : PrnRecorder::Item{};
    }
    void ExpectAt(int page, const QString& part, double row, double col, int index = 0)
    {
        const auto t = One(page, part, index);
        EXPECT_NEAR(Row(t), row, 0.05) << part.toStdString();
        EXPECT_NEAR(Col(t), col, 0.05) << part.toStdString();
    }
    // Some item of the page reads exactly text (blanks aside) at that row and column.
    void ExpectFieldAt(int page, const QString& text, double row, double col)
    {
        bool found = false;
        for (const auto& t : rec.Texts(page))
            found |= t.text.trimmed() == text && std::abs(Row(t) - row) < 0.05 && std::abs(Col(t) - col) < 0.05;
        EXPECT_TRUE(found) << text.toStdString() << " at " << row << ", " << col;
    }
    void Mode(int mode) { Setting("거래명세표_양식종류", QByteArray::number(mode).constData()); }
};
}

TEST_F(StatementLayouts, TotalFormPrintsTheLineTotalAndTheFooterWithReceiptsAndTheUnpaidRest)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 8, 1500, 12000, 1200);
    Receipt("C0000001", "2026-03-03", 5000);
    Exec("UPDATE customer SET prnmisu = 1 WHERE code = 'C0000001'");
    Mode(16);
    PrintPeriod("2026-03-03", "2026-03-03");
    // Line slot 1 on both copies; the line total is amount plus tax.
    ExpectAt(1, QStringLiteral("13,200"), 15, 99.5);
    ExpectAt(1, QStringLiteral("13,200"), 15 + 35.1, 99.5, 1);
    ExpectAt(1, QStringLiteral("볼트(M6)"), 15, 9);
    ExpectAt(1, QStringLiteral("12,000"), 15, 73);
    // Footer: the statement total, the receipts since the statement and what is left.
    ExpectAt(1, QStringLiteral("￦5,000"), 30.5, 76.5);
    ExpectAt(1, QStringLiteral("￦8,200"), 30.5, 97);
    ExpectAt(1, QStringLiteral("￦8,200"), 30.5 + 34.9, 97, 1);
}

TEST_F(StatementLayouts, BookTradeFormPrintsListPriceAndRateAndItsFooterUnderEveryBusinessType)
{
    REQUIRE_FIRM();
    // List price 1,500 at the site: 1,050 is 70%, 1,500 is 100 (three bytes leave no room for the sign).
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 10, 1050, 10500, 0);
    Sale("260303010002", "C0000001", "2026-03-03", "P00001", 2, 1500, 3000, 0);
    Setting("거래명세표_입금인쇄", "1");
    Mode(22);
    modMain::SpecialBizType = 4;
    PrintPeriod("2026-03-03", "2026-03-03");
    modMain::SpecialBizType = 0;
    ExpectAt(1, QStringLiteral("70%"), 15, 78);
    const auto full = One(1, QStringLiteral("100"));
    EXPECT_EQ(full.text, QStringLiteral("100"));
    EXPECT_NEAR(Row(full), 16, 0.05);
    ExpectAt(1, QStringLiteral("1,500"), 15, 67);
    ExpectAt(1, QStringLiteral("10,500"), 15, 100);
    EXPECT_TRUE(Find(1, QStringLiteral("M6")).isEmpty());  // no size (규격) in this form
    // Footer rows of both copies 35.1 apart; no receipts prints the sign and 0.
    ExpectAt(1, QStringLiteral("￦13,500"), 30.5, 15);
    ExpectAt(1, QStringLiteral("￦13,500"), 65.6, 15, 1);
    ExpectAt(1, QStringLiteral("￦0"), 30.5, 69);
    ExpectAt(1, QStringLiteral("이 하 여 백"), 17, 20);
}

TEST_F(StatementLayouts, BarcodeFormCutsTheNameSkipsTheUnitAndPrintsTheNoticeAboveTheTotals)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 3, 1500, 4500, 450);
    Exec("UPDATE sale SET pname = '가나다라마바사아자차카타하거너' WHERE code = '260303010001'");  // 30 bytes
    Setting("거래명세표_바코드인쇄", "1");
    Setting("명세서_알림판", "월말 결제 부탁드립니다");
    Mode(23);
    PrintPeriod("2026-03-03", "2026-03-03");
    const auto name = One(1, QStringLiteral("가나다라"));
    EXPECT_EQ(name.text, QStringLiteral("가나다라마바사아자차카타하 "));  // 27 bytes, the split character a blank
    EXPECT_NEAR(Row(name), 14.8, 0.05);
    EXPECT_NEAR(Col(name), 28, 0.05);
    ExpectAt(1, QStringLiteral("8801"), 14.8, 9);
    ExpectAt(1, QStringLiteral("4,950"), 14.8, 91);
    EXPECT_TRUE(Find(1, QStringLiteral("EA")).isEmpty());
    ExpectAt(1, QStringLiteral("월말 결제"), 27, 15);
    ExpectAt(1, QStringLiteral("월말 결제"), 62.1, 15, 1);
    ExpectAt(1, QStringLiteral("￦4,950"), 30.5, 10);
}

TEST_F(StatementLayouts, FullPageStatementOfExactly42LinesGoesOnOnlyForTheQuantityRow)
{
    REQUIRE_FIRM();
    for (int i = 1; i <= 42; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", 1, 1000, 1000, 0);
    Exec("UPDATE sale SET prnbigo = '첫 비고' WHERE code = '260303010001'");
    Exec("UPDATE sale SET prnbigo = '둘째 비고' WHERE code = '260303010002'");
    Exec("UPDATE customer SET compsn = '220-81-12345' WHERE code = 'C0000001'");
    Mode(2);
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 1);
    EXPECT_TRUE(Find(1, QStringLiteral("이     하")).isEmpty());
    ExpectAt(1, QStringLiteral("너트"), 18, 6);
    ExpectAt(1, QStringLiteral("너트"), 59, 6, 41);
    ExpectAt(1, QStringLiteral("220-81-12345"), 8, 78.5);
    ExpectAt(1, QStringLiteral("￦42,000"), 64, 9.8);
    // One remark in the remark box, not two printed over each other.
    ExpectAt(1, QStringLiteral("첫 비고"), 60, 14);
    EXPECT_TRUE(Find(1, QStringLiteral("둘째 비고")).isEmpty());

    rec.Clear();
    Exec("UPDATE sale SET deallistno = ''");
    Setting("거래명세표_수량합계인쇄", "1");
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 2);
    ExpectAt(2, QStringLiteral("[수량합계]"), 18, 6);
    ExpectAt(2, QStringLiteral("42"), 18, 58.5);
    ExpectAt(2, QStringLiteral("이     하"), 19, 10);
    EXPECT_FALSE(Find(2, QStringLiteral("220-81-12345")).isEmpty());  // the header again
}

TEST_F(StatementLayouts, DoubleSpacedLinesWrapLongNamesAndLensColumnsSplitTheSpecification)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00002", 1, 1000, 1000, 0);
    Sale("260303010002", "C0000001", "2026-03-03", "P00002", 2, 1000, 2000, 0);
    Exec("UPDATE sale SET pname = '아주 긴 상품 이름이 한 줄에 다 들어가지 않는 상품' WHERE code = '260303010002'");
    Mode(8);
    PrintPeriod("2026-03-03", "2026-03-03");
    // One piece at r + 0.2; two at r - 0.3 and r + 0.7, inside the line's
    // band (the rule above it at r - 0.32).
    ExpectAt(1, QStringLiteral("너트"), 18.4, 6);
    ExpectAt(1, QStringLiteral("EA"), 18.2, 53);
    ExpectAt(1, QStringLiteral("아주 긴"), 19.9, 6);
    ExpectAt(1, QStringLiteral("EA"), 20.2, 53, 1);
    EXPECT_FALSE(Find(1, QStringLiteral("거 래 명 세 표")).isEmpty());  // the blank-paper frame

    rec.Clear();
    Exec("UPDATE sale SET deallistno = '', pname = '렌즈', pnorm = '-1.25*-0.50*180'");
    Mode(19);
    PrintPeriod("2026-03-03", "2026-03-03");
    ExpectAt(1, QStringLiteral("-1.25"), 18, 26);
    ExpectAt(1, QStringLiteral("-0.50"), 18, 35);
    ExpectAt(1, QStringLiteral("180"), 18, 44);
    EXPECT_TRUE(Find(1, QStringLiteral("렌즈(")).isEmpty());
}

TEST_F(StatementLayouts, TypeBShowsGroupAndPhonesAndTheReceiptDiscountInsteadOfTheBalance)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00002", 1, 10000, 10000, 0);
    Exec("UPDATE customer SET compsn = '220-81-12345', telno1 = '031-700-1000', prnmisu = 1 WHERE code = 'C0000001'");
    Exec("INSERT INTO receive (ocode, dealdate, ccode, amount, dc) VALUES (1, '2026-03-03', 'C0000001', 5000, 300)");
    Mode(18);
    PrintPeriod("2026-03-03", "2026-03-03");
    EXPECT_TRUE(Find(1, QStringLiteral("220-81-12345")).isEmpty());
    ExpectAt(1, QStringLiteral("031-700-1000"), 14, 63);
    ExpectAt(1, QStringLiteral("담당자: "), 62, 92);
    EXPECT_TRUE(Find(1, QStringLiteral("전미수")).isEmpty());
    ExpectAt(1, QStringLiteral("￦9,700"), 64, 49.7);
    ExpectAt(1, QStringLiteral("￦300"), 64, 71.5);
}

TEST_F(StatementLayouts, ReceiptRollCutsTheDescriptionAndPutsTheTotalsBelowTheLastLine)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 2, 1500, 3000, 300);
    Sale("260303010002", "C0000001", "2026-03-03", "P00002", 1, 0, 0, 0);
    Exec("UPDATE sale SET pname = '아주긴상품이름입니다', pnorm = '' WHERE code = '260303010001'");
    Exec("UPDATE customer SET prnmisu = 1 WHERE code = 'C0000001'");
    Mode(9);
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 1);
    // 14 bytes of description (the split Korean character a blank), 5 of quantity, 10 of price, 10 of amount.
    const auto line = One(1, QStringLiteral("아주긴"));
    EXPECT_EQ(line.text, QStringLiteral("아주긴상품이름    2     1,500     3,300"));
    EXPECT_NEAR(Row(line), 16, 0.05);
    EXPECT_NEAR(Col(line), 1, 0.05);
    // A zero price prints blanks, a zero amount prints 0.
    EXPECT_EQ(One(1, QStringLiteral("너트")).text, QStringLiteral("너트              1                   0"));
    ExpectAt(1, QStringLiteral("*당일매출:"), 19, 1);
    EXPECT_EQ(One(1, QStringLiteral("*당일매출:")).text, QStringLiteral("*당일매출:       3,300"));
    // Balances on, receipts off: the receipts label stands alone.
    EXPECT_EQ(One(1, QStringLiteral("*수    금:")).text.trimmed(), QStringLiteral("*수    금:"));
    ExpectAt(1, QStringLiteral("*발행일시:"), 25, 1);
}

TEST_F(StatementLayouts, ContinuousFormPrintsTheStoredAmountAndBreaksAfter27Lines)
{
    REQUIRE_FIRM();
    for (int i = 1; i <= 28; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", 3, 1000, 2727, 273);
    Exec("UPDATE sale SET prnbigo = '가나다라마바' WHERE code = '260303010001'");
    Setting("거래명세표_수량합계인쇄", "1");
    Mode(12);
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 2);
    ExpectAt(1, QStringLiteral("너트"), 16.8, 4);
    ExpectAt(1, QStringLiteral("너트"), 55.8, 4, 26);
    ExpectAt(2, QStringLiteral("너트"), 16.8, 4);
    // The amount column shows the stored supply amount, not 3 x 1,000.
    ExpectAt(1, QStringLiteral("2,727"), 16.8, 86);
    EXPECT_TRUE(Find(1, QStringLiteral("3,000")).isEmpty());
    EXPECT_EQ(One(1, QStringLiteral("가나다라")).text, QStringLiteral("가나다라마"));  // 10 bytes
    // The quantity total stands below the last slot on the last page, with no slot of its own.
    ExpectAt(2, QStringLiteral("수 량 합 계"), 57.5, 50);
    EXPECT_FALSE(Find(1, QStringLiteral("20260303-")).isEmpty());
}

TEST_F(StatementLayouts, BoxFormSplitsPiecesIntoBoxesAndTheEstimateTotalMovesToANewPage)
{
    REQUIRE_FIRM();
    modMain::UseBoxQty = 1;
    Exec("UPDATE product_m SET packqnt = 12 WHERE code = 'P00002'");
    Sale("260303010001", "C0000001", "2026-03-03", "P00002", 41, 100, 4100, 0);
    Exec("UPDATE sale SET prnbigo = '첫 비고' WHERE code = '260303010001'");
    Sale("260303010002", "C0000001", "2026-03-03", "P00002", 5, 100, 500, 0);
    Exec("UPDATE sale SET prnbigo = '둘째 비고' WHERE code = '260303010002'");
    Mode(4);
    PrintPeriod("2026-03-03", "2026-03-03");
    modMain::UseBoxQty = 0;
    ExpectFieldAt(1, QStringLiteral("12"), 16.8, 57);
    ExpectFieldAt(1, QStringLiteral("3"), 16.8, 67.5);
    ExpectFieldAt(1, QStringLiteral("5"), 16.8, 79.5);
    ExpectAt(1, QStringLiteral("첫 비고"), 55.5, 24);
    EXPECT_TRUE(Find(1, QStringLiteral("둘째 비고")).isEmpty());

    rec.Clear();
    Exec("DELETE FROM sale");
    for (int i = 1; i <= 20; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", 1, 1000, 1000, 0);
    Mode(17);
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 2);
    ExpectAt(1, QStringLiteral("너트"), 26.5, 12);
    ExpectAt(1, QStringLiteral("너트"), 64.5, 12, 19);
    EXPECT_TRUE(Find(1, QStringLiteral("[ 합 계 ]")).isEmpty());
    ExpectAt(2, QStringLiteral("[ 합 계 ]"), 64.5, 12);
    ExpectAt(2, QStringLiteral("20,000"), 64.5, 94);
    ExpectAt(2, QStringLiteral("(주)한빛상사"), 17.5, 12);
}

TEST_F(StatementLayouts, ShortFormsShowTheDiscountRateThePageTextAndTheEndMark)
{
    REQUIRE_FIRM();
    // Supply 9,091, tax 909 and a discount of 1,000: 10%.
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 1, 10000, 9091, 909, 1000);
    Exec("UPDATE customer SET compsn = '220-81-12345' WHERE code = 'C0000001'");
    Setting("거래명세표_DC계산법", "1");  // the discount stays a total of its own
    Mode(5);
    PrintPeriod("2026-03-03", "2026-03-03");
    ExpectAt(1, QStringLiteral("10%"), 9.8, 118);
    ExpectAt(1, QStringLiteral("220-81-12345"), 2.2, 77);
    EXPECT_TRUE(Find(1, QStringLiteral("벼루")).isEmpty() && Find(1, QStringLiteral("123-45")).isEmpty());  // no supplier
    ExpectAt(1, QStringLiteral("===== 이"), 11.3, 44);
    ExpectAt(1, QStringLiteral("원"), 27.1, 20);  // total before the discount, with 원

    rec.Clear();
    Exec("DELETE FROM sale");
    Setting("거래명세표_DC계산법", "0");
    for (int i = 1; i <= 11; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", 1, 1000, 1000, 0);
    Mode(6);
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 2);
    ExpectAt(1, QStringLiteral("1/2쪽"), 4.4, 100);
    ExpectAt(2, QStringLiteral("2/2쪽"), 4.4, 100);
    ExpectAt(2, QStringLiteral("너트"), 12.8, 7);
    ExpectAt(2, QStringLiteral("===== 이"), 14.2, 44);
}

TEST_F(StatementLayouts, FortySixLineFormClosesEarlierPagesWithPageAndRunningTotals)
{
    REQUIRE_FIRM();
    // A discount spread over amount and tax by the VAT split (DC option 0) is not taken off again.
    for (int i = 1; i <= 47; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00001", 1, 1100, 1000, 100, 110);
    Mode(14);
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 2);
    ExpectAt(1, QStringLiteral("1/2쪽"), 62.5, 98);
    ExpectAt(1, QStringLiteral("볼트"), 14, 4);
    ExpectAt(1, QStringLiteral("볼트"), 59, 4, 45);
    // Each line: 990 split into 900 and 90; page 1 holds 46 lines.
    ExpectAt(1, QStringLiteral("소계"), 62.5, 4);
    ExpectAt(1, QStringLiteral("45,540"), 62.5, 52);  // 46 x 990, the discount not taken off twice
    ExpectAt(1, QStringLiteral("45,540"), 63.5, 52, 0 + 1);
    EXPECT_TRUE(Find(1, QStringLiteral("이 하 여 백")).isEmpty());
    ExpectAt(2, QStringLiteral("볼트"), 14, 4);
    ExpectAt(2, QStringLiteral("이 하 여 백"), 15, 14);
    ExpectAt(2, QStringLiteral("46,530"), 60.6, 52);  // the statement total on the last page
    ExpectAt(2, QStringLiteral("990"), 62.5, 52);
    ExpectAt(2, QStringLiteral("46,530"), 63.5, 52, 1);
}

TEST_F(StatementLayouts, ContractFormDrawsItsTableAndPrintsTheWonSignedAmounts)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 1500, 2000, 2500000, 250000, 0);
    Receipt("C0000001", "2026-03-03", 1000000);
    Setting("거래명세표_입금인쇄", "1");
    Mode(26);
    PrintPeriod("2026-03-03", "2026-03-03");
    auto cm = [](const PrnRecorder::Item& t) { return t.TopLeftInch() * 2.54; };
    EXPECT_FALSE(Find(1, QStringLiteral("2026년  03월  03일")).isEmpty());  // the issue date with its Korean units
    const auto title = One(1, QStringLiteral("계  약  서"));
    EXPECT_NEAR(cm(title).y(), 0.2, 0.05);
    const auto name = One(1, QStringLiteral("볼트"));
    EXPECT_NEAR(cm(name).x(), 1.2, 0.05);
    EXPECT_NEAR(cm(name).y(), 0.76 + 7.05, 0.05);
    EXPECT_FALSE(Find(1, QStringLiteral("3,000,000")).isEmpty());  // consumer amount: quantity x price
    // Deposit and balance of the footer, after the won sign.
    const auto deposit = One(1, QStringLiteral("1,000,000"));
    EXPECT_TRUE(deposit.text.startsWith(QChar(u'\u20A9')) || deposit.text.startsWith(QLatin1Char('\\'))) << deposit.text.toStdString();
    EXPECT_NEAR(cm(deposit).x(), 8.2, 0.05);
    EXPECT_NEAR(cm(deposit).y(), 18.0, 0.05);
    EXPECT_FALSE(Find(1, QStringLiteral("1,750,000")).isEmpty());
    EXPECT_FALSE(Find(1, QStringLiteral("2,750,000")).isEmpty());
    EXPECT_NEAR(cm(One(1, QStringLiteral("===== 이"))).y(), 0.76 * 2 + 7.05, 0.05);  // the end mark in row 2
}

// The foot of the half-page statement: 전미수 + 합계 beside 미수금 reads
// wrongly unless the day's receipts that make the difference are on the
// page too; they print where they are not 0, whatever the receipts option
// says (its default is off), and the figures are the firm's.
TEST_F(StatementLayouts, TheFootPrintsTheReceiptsThatMakeItsBalancesAddUp)
{
    REQUIRE_FIRM();
    // 50,000 owed before the day; 36,100 bought and 40,000 paid on it.
    Sale("260302010001", "C0000001", "2026-03-02", "P00002", 1, 50000, 50000, 0);
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 1, 30000, 30000, 3000);
    Sale("260303010002", "C0000001", "2026-03-03", "P00002", 1, 3100, 3100, 0);
    Receipt("C0000001", "2026-03-03", 40000);
    Exec("UPDATE customer SET prnmisu = 1 WHERE code = 'C0000001'");
    Mode(1);
    struct Case {
        const char* option;  // "거래명세표_입금인쇄"
    } const cases[] = {{"0"}, {"1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        rec.Clear();
        Exec("UPDATE sale SET deallistno = ''");
        Exec("UPDATE receive SET deallistno = ''");
        Setting("거래명세표_입금인쇄", c.option);
        PrintPeriod("2026-03-03", "2026-03-03");
        // The foot of each copy: 전미수 and 미수금, and the receipts row between.
        ExpectFieldAt(1, QStringLiteral("￦50,000"), 30.5, 76.5);
        ExpectFieldAt(1, QStringLiteral("￦36,100"), 30.5, 56);
        ExpectFieldAt(1, QStringLiteral("￦46,100"), 30.5, 97);
        ExpectFieldAt(1, QStringLiteral("￦46,100"), 30.5 + 34.9, 97);
        ExpectFieldAt(1, QStringLiteral("[ 입  금 ]"), 17, 9);
        ExpectFieldAt(1, QStringLiteral("40,000"), 17, 88);
        ExpectFieldAt(1, QStringLiteral("40,000"), 17 + 35.1, 88);
        // What the page says adds up to what the firm's books say.
        EXPECT_EQ(46100, Num("SELECT (SELECT SUM(total) FROM sale WHERE ccode = 'C0000001') - "
                             "(SELECT SUM(amount) FROM receive WHERE ccode = 'C0000001')"));
    }
}
