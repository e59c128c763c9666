// The report-template layer: the formula language, a shipped billing
// template on the report work database with the formula fields its window
// hands over, page breaks, the settings of a report key, and the failures a
// caller must hear about.
#include "PrintTestUtil.h"

#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/VbError.h"
#include "print/PrnPrinters.h"
#include "print/PrnSettings.h"
#include "print/RptReport.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>

namespace {
// Stands in for a report when a formula is evaluated: each answer is fixed, so the formula tests
// need no template and no database. A field answers with its own name, which shows how a reference
// was split.
class Ctx : public RptContext {
public:
    RptValue Field(const QString& a, const QString& c) const override { return RptValue::Str(a + QLatin1Char('.') + c); }
    // Dec is the one numeric formula. Another name is wrapped as a quoted text, parsed and
    // evaluated against this same context, so Other comes back as f:Other and shows that the
    // lookup got here.
    RptValue Formula(const QString& n) const override
    {
        if (n == QLatin1String("Dec")) return RptValue::Num(2);
        return RptFormula::Parse(QStringLiteral("'f:") + n + QLatin1Char('\'')).Eval(*this);
    }
    double Sum(const QString&, const QString&) const override { return 1500.5; }
    double Count(const QString&) const override { return 3; }
    // PageNumber gives 2 and other special names give 5, which is where the 2/5 of the page test
    // comes from.
    double Special(const QString& n) const override { return n == QLatin1String("PageNumber") ? 2 : 5; }
};

// Parses and evaluates in one expression, so an error of either step leaves through the same call.
// The text is read as UTF-8 because formulas may hold Korean.
QString eval(const char* text) { return RptFormula::Parse(QString::fromUtf8(text)).Eval(Ctx()).ToText(); }

QString rptFolder() { return AppEnv::ResourceRoot() + QStringLiteral("/share/korvex/RPT"); }

// Texts of one page joined by " | " in drawing order.
QString pageText(const PrnRecorder& rec, int page)
{
    // The separator lets a test ask for a whole cell: "| EA |" matches only a text that is exactly
    // EA and has neighbours on both sides. The first and last text of a page lack one of the two
    // bars.
    QStringList t;
    for (const auto& it : rec.Texts(page))
        t << it.text;
    return t.join(QStringLiteral(" | "));
}
}

TEST(RptFormula, LiteralsFieldsOperatorsAndFunctions)
{
    // Both quote signs open a text, and a doubled sign of the same kind inside stands for one:
    // 'it''s' gives it's, and the second literal gives a blank followed by "ok" in its quotes.
    EXPECT_EQ(eval("'it''s' & \" \"\"ok\"\"\""), QStringLiteral("it's \"ok\""));
    EXPECT_EQ(eval("1 + 2 * 3"), QStringLiteral("7"));
    // With a text on one side, + joins instead of adding, so the number 1 becomes the character
    // after a.
    EXPECT_EQ(eval("'a' + 1"), QStringLiteral("a1"));
    // The bare name Dec goes to the context's Formula and yields 2, so a template can take its
    // decimals from a formula field. The result is rounded to them and grouped by thousands.
    EXPECT_EQ(eval("ToText(1234567.891, Dec)"), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(eval("ToText({l.x})"), QStringLiteral("l.x"));
    // The half is rounded up: 1500.5 with no decimals is 1,501, where rounding to the even
    // neighbour would give 1,500.
    EXPECT_EQ(eval("ToText(Sum({l.sale}), 0)"), QStringLiteral("1,501"));
    EXPECT_EQ(eval("if {@Dec} = 2 then 'yes' else 'no'"), QStringLiteral("yes"));
    // Dec is 2, so the first comparison is false; 1 < 2 is true and not turns it false. With both
    // sides of or false, the else branch answers.
    EXPECT_EQ(eval("if Dec <> 2 or not (1 < 2) then 'yes' else 'no'"), QStringLiteral("no"));
    // A text that reads as a number equals that number, and a true comparison has the text 1.
    EXPECT_EQ(eval("'10' = 10.0"), QStringLiteral("1"));
    EXPECT_EQ(eval("Other"), QStringLiteral("f:Other"));
    EXPECT_EQ(eval("PageNumber & '/' & TotalPageCount"), QStringLiteral("2/5"));
    EXPECT_EQ(eval("DateText('2024-03-05')"), QStringLiteral("2024년 03월 05일"));
    // Mid counts from 1: position 8 is the first character after the first hyphen, so two
    // characters give 00. Len counts characters, so two Hangul syllables give 2 and not their
    // number of UTF-8 bytes.
    EXPECT_EQ(eval("Mid('000000-00-0000', 8, 2) & Left('abc', 2) & Len('가나')"), QStringLiteral("00ab2"));
    // An open text, a missing operand, a field without a table, an unclosed call, a stray sign and
    // an unknown function. The check covers Parse and Eval together and does not tell which of
    // them throws.
    for (const char* bad : {"'open", "1 +", "{nodot}", "Foo(1", "1 $ 2", "Nope(1)"}) {
        EXPECT_THROW(RptFormula::Parse(QString::fromUtf8(bad)).Eval(Ctx()), VbError) << bad;
    }
    // A value with a quote stays one literal: it cannot end the text early.
    const QString q = RptFormula::Quote(QStringLiteral("O'Neil' & 'x"));
    // The value holds an apostrophe and something that looks like a joining operator. Getting it
    // back unchanged shows that none of it was read as formula.
    EXPECT_EQ(RptFormula::Parse(q).Eval(Ctx()).ToText(), QStringLiteral("O'Neil' & 'x"));
    QString name, value;
    // The split is at the first equals sign, so the one inside the quoted text stays in the value.
    // Blanks around name and value are dropped, but the value keeps its quotes, since it is still
    // a formula to be parsed.
    EXPECT_TRUE(RptFormula::SplitAssignment(QStringLiteral("기간 = '2024 = 1'"), &name, &value));
    EXPECT_EQ(name, QStringLiteral("기간"));
    EXPECT_EQ(value, QStringLiteral("'2024 = 1'"));
    // An assignment needs a name before its equals sign.
    EXPECT_FALSE(RptFormula::SplitAssignment(QStringLiteral("= 1"), &name, &value));
}

TEST(RptTemplate, EveryShippedTemplateReads)
{
    const QStringList files = QDir(rptFolder()).entryList({QStringLiteral("*.rpt")}, QDir::Files);
    // Without this check an empty or misplaced folder would pass, as the loop below would not run
    // at all.
    EXPECT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        // The error is caught for each file, so one unreadable template is reported by name and
        // the remaining ones are still tried.
        try {
            const RptTemplate t = RptTemplate::Load(rptFolder() + QLatin1Char('/') + f);
            EXPECT_FALSE(t.title.isEmpty()) << f.toStdString();
            EXPECT_FALSE(t.data.isEmpty()) << f.toStdString();
        } catch (const VbError& e) {
            ADD_FAILURE() << f.toStdString() << ": " << e.description.toStdString();
        }
    }
    // An unknown word inside a band is an error instead of being skipped, so a mistyped template
    // cannot print with an element silently left out.
    EXPECT_THROW(RptTemplate::FromText(QStringLiteral("[report]\ntitle = x\n[band detail]\nwobble x=1\n[data a]\nSELECT 1")),
                 VbError);
    // A title alone is not a template: the data section is missing.
    EXPECT_THROW(RptTemplate::FromText(QStringLiteral("[report]\ntitle = x\n")), VbError);
}

namespace {
// Gives each test a fresh work database with three customers and their bill lines, and a report
// set up to print straight into the base class's recorder. Tests only choose the template and
// change what differs.
class BillTemplate : public RecordedPrintTest {
protected:
    void SetUp() override
    {
        RecordedPrintTest::SetUp();
        // Creates the work database and opens the shared connection used on the next line. A
        // failure here keeps the test body from running, while TearDown still runs.
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
        auto& c = *modReport::g_oRptConn;
        // C1 and C3 are ticked by sel. C2 is not, yet has a bill line below, so its absence from
        // the print comes from the tick and not from a lack of data.
        c.Execute(QStringLiteral("INSERT INTO tmp_customer (code, name, alias, tel, ceoname, sel) VALUES "
                                 "('C1', '가나상사', 'B', '02-111-2222', '김대표', 1), "
                                 "('C2', '다라상사', 'A', '', '', 0), "
                                 "('C3', '마바상사', 'C', '031-333', '', 1)"));
        // C1's figures add up to its claim: 50,000 brought forward + 12,654 sales − 654 discount −
        // 30,000 received = 32,000. C3 has a single sale of 1,000.
        c.Execute(QStringLiteral("INSERT INTO billlist (ccode, sdate, pname, qnt, unit, price, sale, dc, recv, baln, prebaln) VALUES "
                                 "('C1', '[전기이월]', '', 0, '', 0, 0, 0, 0, 50000, 50000), "
                                 "('C1', '2024-03-05', '볼트 M6', 1234.5, 'EA', 10.25, 12654, 654, 0, 62000, 0), "
                                 "('C1', '2024-03-09', '입금', 0, '', 0, 0, 0, 30000, 32000, 0), "
                                 "('C2', '2024-03-05', '너트', 1, 'EA', 100, 100, 0, 0, 100, 0), "
                                 "('C3', '2024-03-10', '와셔', 2, 'EA', 500, 1000, 0, 0, 1000, 0)"));
        report.DataFiles = modReport::g_sRptDBFile;
        report.Destination = RptReport::ToPrinter;
        // The formula texts of the billing window, in its order.
        report.SetFormulas(0, QStringLiteral("QntDecNum = 2"));
        report.SetFormulas(1, QStringLiteral("PriDecNum = 2"));
        // The account text contains an apostrophe, so it has to pass through Quote; the plain
        // texts around it are quoted by hand.
        report.SetFormulas(2, QStringLiteral("계좌정보 = ") + RptFormula::Quote(QStringLiteral("국민은행 000-00-000000 O'Neil")));
        report.SetFormulas(3, QStringLiteral("공급처 = '(주)한빛상사'"));
        report.SetFormulas(4, QStringLiteral("기간 = '2024년 03월 01일 - 2024년 03월 31일'"));
        report.SetFormulas(5, QStringLiteral("WonDecNum = 0"));
    }
    void TearDown() override
    {
        // The work database goes before the base class takes down its own set-up, the reverse of
        // the order in SetUp.
        modReport::DeleteRPTFile();
        RecordedPrintTest::TearDown();
    }
    RptReport report;
};
}

TEST_F(BillTemplate, OneStatementPerTickedCustomerWithTheFormulaValues)
{
    report.ReportFileName = rptFolder() + QStringLiteral("/청구서B.rpt");
    report.SetAction(1);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().value(0).prompt.toStdString();
    EXPECT_TRUE(report.LastPrinted());
    ASSERT_EQ(report.LastPageCount(), 2);
    EXPECT_EQ(rec.Page(), 2);
    const QString p1 = pageText(rec, 1), p2 = pageText(rec, 2);
    // Customers in alias order, those not ticked left out.
    EXPECT_TRUE(p1.contains(QStringLiteral("가나상사 귀하"))) << p1.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("마바상사 귀하")));
    EXPECT_FALSE(p1.contains(QStringLiteral("다라상사")) || p2.contains(QStringLiteral("다라상사")));
    EXPECT_TRUE(p1.contains(QStringLiteral("(주)한빛상사")));
    EXPECT_TRUE(p1.contains(QStringLiteral("기간: 2024년 03월 01일 - 2024년 03월 31일")));
    EXPECT_TRUE(p1.contains(QStringLiteral("국민은행 000-00-000000 O'Neil")));
    // Decimals by the formulas: quantities and prices with two, amounts with none.
    EXPECT_TRUE(p1.contains(QStringLiteral("1,234.50")));
    // The bars on both sides prove that the price is a cell of its own and not part of a longer
    // number.
    EXPECT_TRUE(p1.contains(QStringLiteral("| 10.25 |")));
    EXPECT_TRUE(p1.contains(QStringLiteral("12,654")));
    EXPECT_TRUE(p1.contains(QStringLiteral("| EA |")));
    // The claim: brought forward + sales − D/C − received, behind the won sign.
    EXPECT_TRUE(p1.contains(QStringLiteral("\\32,000"))) << p1.toStdString();
    EXPECT_TRUE(p2.contains(QStringLiteral("\\1,000")));
    // Two counters are at work: the one behind 쪽 starts again for each customer, so C1 reads 1 /
    // 1, while the other runs through the whole report and gives 2 / 2 on C3's page.
    EXPECT_TRUE(p1.contains(QStringLiteral("쪽: 1 / 1")));
    EXPECT_TRUE(p2.contains(QStringLiteral("2 / 2")));

    // Lines in date order, one under the other.
    const auto texts = rec.Texts(1);
    // -1 means not found. If the second date were missing, the difference below would turn
    // negative and fail as well.
    double yDate1 = -1, yDate2 = -1;
    for (const auto& t : texts) {
        if (t.text == QStringLiteral("2024-03-05")) yDate1 = t.TopLeftInch().y();
        if (t.text == QStringLiteral("2024-03-09")) yDate2 = t.TopLeftInch().y();
    }
    ASSERT_GT(yDate1, 0);
    // The two dates are neighbouring lines, so their distance is one line height: 6 mm, after
    // converting from inches.
    EXPECT_NEAR((yDate2 - yDate1) * 25.4, 6, 0.01);
}

TEST_F(BillTemplate, WithoutUnitPricesAndLongStatementsBreakIntoPages)
{
    auto& c = *modReport::g_oRptConn;
    // With the line from SetUp, C3 now has 61 lines, too many for one page. Numbers are padded to
    // two digits, so 품목59 names the last one without ambiguity.
    for (int i = 0; i < 60; ++i)
        c.Execute(QStringLiteral("INSERT INTO billlist (ccode, sdate, pname, qnt, sale, baln) VALUES "
                                 "('C3', '2024-03-11', ?, 1, 10, 10)"),
                  {QStringLiteral("품목%1").arg(i, 2, 10, QLatin1Char('0'))});
    report.ReportFileName = rptFolder() + QStringLiteral("/청구서.rpt");
    // An empty text clears the slot.
    report.SetFormulas(1, QString());  // this template takes no unit-price decimals
    report.SetAction(1);
    ASSERT_GE(report.LastPageCount(), 3);
    const QString p1 = pageText(rec, 1);
    EXPECT_FALSE(p1.contains(QStringLiteral("단가")));
    // The second customer runs over two pages: the column heading again, its own page count.
    const QString p2 = pageText(rec, 2), p3 = pageText(rec, 3);
    // C1 takes page 1, so C3's own count starts on page 2 of the report and ends on page 3.
    EXPECT_TRUE(p2.contains(QStringLiteral("쪽: 1 / 2")));
    EXPECT_TRUE(p3.contains(QStringLiteral("쪽: 2 / 2")));
    EXPECT_TRUE(p3.contains(QStringLiteral("품목")) && p3.contains(QStringLiteral("판매금액")));
    EXPECT_TRUE(p3.contains(QStringLiteral("품목59")));
    // The claim belongs after a customer's last line, so it may appear on the final page of the
    // statement but not on the page before.
    EXPECT_TRUE(p3.contains(QStringLiteral("청구금액")));
    EXPECT_FALSE(p2.contains(QStringLiteral("청구금액")));
    EXPECT_TRUE(p3.contains(QStringLiteral("3 / ") + QString::number(report.LastPageCount())));
}

TEST_F(BillTemplate, FailuresReachTheCaller)
{
    report.ReportFileName = rptFolder() + QStringLiteral("/없는양식.rpt");
    try {
        report.SetAction(1);
        ADD_FAILURE() << "a missing template printed";
    } catch (const VbError& e) {
        // 53 is Visual Basic's number for a file that was not found.
        EXPECT_EQ(e.number, 53);
    }
    report.ReportFileName = rptFolder() + QStringLiteral("/청구서.rpt");
    report.SetFormulas(6, QStringLiteral("없는수식 = 1"));
    // A formula name the template does not know is an error, so a misspelt name cannot go
    // unnoticed. The slot is cleared afterwards, or the later runs would fail for the same reason.
    EXPECT_THROW(report.SetAction(1), VbError);
    report.SetFormulas(6, QString());
    report.SelectionFormula = QStringLiteral("{tmp_customer.code} = 'C3' ; DROP TABLE billlist");
    // Anything after the comparison makes the selection invalid, and the run stops with an error.
    EXPECT_THROW(report.SetAction(1), VbError);
    EXPECT_TRUE(rec.Items().isEmpty());
    // A selection is a bound value: quotes in it select nothing and break nothing.
    report.SelectionFormula = QStringLiteral("{tmp_customer.code} = 'C3'' OR ''1''=''1'");
    // The doubled quotes make a single text, C3' OR '1'='1, which equals no customer code. The run
    // ends with a message and not with an error.
    report.SetAction(1);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("출력할 자료가 없습니다.")));
    // The five lines of SetUp are still there, so the DROP TABLE text never reached the database
    // as a statement.
    EXPECT_EQ(modReport::CountData(QStringLiteral("billlist")), 5);
    report.SelectionFormula = QStringLiteral("{tmp_customer.code} = 'C3'");
    report.SetAction(1);
    EXPECT_EQ(report.LastPageCount(), 1);
    EXPECT_TRUE(pageText(rec, 1).contains(QStringLiteral("마바상사")));
}

TEST_F(BillTemplate, PreviewFirstAndTheKeysSettings)
{
    PrnPrinters::SetListForTests({QStringLiteral("Laser"), QStringLiteral("A4Printer")}, QStringLiteral("Laser"));
    PrnSettings::SetPrinter(QStringLiteral("A4일반"), QStringLiteral("A4Printer"));
    // The values are top, left, right and bottom in centimetres, then the switch that skips the
    // preview.
    PrnSettings::SetReport(QStringLiteral("FrmPrn_bill"), {1, 2, 0, 3, false});
    modMain::LoadCRPTSetting(report, QStringLiteral("FrmPrn_bill"));
    EXPECT_EQ(report.PrinterName, QStringLiteral("A4Printer"));
    // Margins arrive in twips, 1440 to the inch: 1 cm is 1440 / 2.54 = 566.9, rounded to 567.
    EXPECT_EQ(report.MarginTop, 567);
    EXPECT_EQ(report.MarginLeft, 1134);
    EXPECT_EQ(report.MarginRight, 0);
    EXPECT_EQ(report.MarginBottom, 1701);
    EXPECT_EQ(report.Destination, RptReport::ToWindow);

    report.ReportFileName = rptFolder() + QStringLiteral("/청구서.rpt");
    int previews = 0;
    // The handler's answer decides whether the report goes on to the printer. It sees the finished
    // document, here one page for each of the two ticked customers.
    RptPrint::SetPreviewHandler([&](const RptDocument& doc) {
        ++previews;
        EXPECT_EQ(doc.PageCount(), 2);
        return previews == 2;  // closed the first time, printed the second
    });
    report.SetAction(1);
    EXPECT_FALSE(report.LastPrinted());
    EXPECT_TRUE(rec.Items().isEmpty());
    report.SetAction(1);
    EXPECT_TRUE(report.LastPrinted());
    EXPECT_EQ(lastDevice, QStringLiteral("A4Printer"));
    // The left margin of 2 cm moves the page's texts.
    double left = 1e9;
    for (const auto& t : rec.Texts(1))
        left = std::min(left, t.TopLeftInch().x());
    // The leftmost text starts exactly at the margin, so its distance from the paper's edge,
    // turned from inches into centimetres, is the margin itself.
    EXPECT_NEAR(left * 2.54, 2.0, 0.01);
    // The handler refers to the local counter and must be gone before this test returns.
    RptPrint::SetPreviewHandler({});

    PrnSettings::SetReport(QStringLiteral("FrmPrn_bill"), {0, 0, 0, 0, true});
    // A new report carries nothing over from the first one, so destination and margin must come
    // from the settings just stored.
    RptReport straight;
    modMain::LoadCRPTSetting(straight, QStringLiteral("FrmPrn_bill"));
    EXPECT_EQ(straight.Destination, RptReport::ToPrinter);
    EXPECT_EQ(straight.MarginTop, 0);
}
