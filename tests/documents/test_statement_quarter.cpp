// The quarter-A4 form (four statements of 10 lines on a sheet, its own
// frame) on the recording paint device, and the receivable-only rows that
// the custom form kind adds to the statement list.
#include "StatementFixture.h"
#include "maint/DataPurge.h"

#include <cmath>
#include <set>

using namespace StmtCol;

namespace {
bool near(double a, double b) { return std::abs(a - b) < 0.05; }

class StatementQuarter : public StatementPrintTest {
protected:
    void SetUp() override
    {
        StatementPrintTest::SetUp();
        formKind = modMain::OrderFormKind;
        if (!db.Ok())
            return;
        Setting("거래명세표_양식종류", "25");
    }
    void TearDown() override
    {
        modMain::OrderFormKind = formKind;
        StatementPrintTest::TearDown();
    }
    void Customer(const char* code, const char* name, double balance, int ocode = 1)
    {
        Exec(QStringLiteral("INSERT INTO customer (code, ocode, compname, compalias, curn_baln_sale) VALUES ('%1', %2, '%3', '%3', %4)")
                 .arg(QString::fromLatin1(code))
                 .arg(ocode)
                 .arg(QString::fromUtf8(name))
                 .arg(balance));
        Exec(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode) VALUES ('000000', '%1')").arg(QString::fromLatin1(code)));
    }
    // Prints the rows already in the list whose column 19 is in codes (all rows when empty).
    void PrintTicked(const QStringList& codes = {})
    {
        for (int r = 1; r <= StatementList::LastRow(list.get()); ++r) {
            const QString c = StatementList::RowCode(list.get(), r);
            if (!c.isEmpty() && (codes.isEmpty() || codes.contains(c)))
                list->SetText(StmtCol::Tick, r, QStringLiteral("1"));
        }
        ASSERT_TRUE(StatementNumbering::SetDealListNo(list.get(), ctx.lineTable, false, nullptr));
        ctx.supplierSite = modMain::CurSiteCode;
        StatementJob job(ctx, list.get());
        job.LoadSupplier();
        job.LoadSettings();
        job.PrnDealList(nullptr);
    }
    // Texts of a page reading exactly text (blanks aside), as (row, column).
    std::set<std::pair<double, double>> At(int page, const QString& text) const
    {
        std::set<std::pair<double, double>> out;
        for (const auto& t : rec.Texts(page))
            if (t.text.trimmed() == text)
                out.insert({std::round(Row(t) * 10) / 10, std::round(Col(t) * 10) / 10});
        return out;
    }
    // Texts of a page reading text, as (x, y) in centimetres.
    std::set<std::pair<double, double>> AtCm(int page, const QString& text) const
    {
        std::set<std::pair<double, double>> out;
        for (const auto& t : rec.Texts(page))
            if (t.text == text)
                out.insert({std::round(t.TopLeftInch().x() * 254) / 100, std::round(t.TopLeftInch().y() * 254) / 100});
        return out;
    }
    using Places = std::set<std::pair<double, double>>;
    int formKind = 0;
};
}

TEST_F(StatementQuarter, FourStatementsFillTheQuartersOfASheetAndTheFifthStartsANewSheetWithItsFrames)
{
    REQUIRE_FIRM();
    Customer("C0000004", "남해상회", 0);
    Customer("C0000005", "북부상사", 0);
    const char* custs[] = {"C0000001", "C0000002", "C0000003", "C0000004", "C0000005"};
    for (int i = 0; i < 5; ++i)
        Sale(QStringLiteral("26030301000%1").arg(i + 1).toLatin1().constData(), custs[i], "2026-03-03", "P00002", 2,
             300, 600, 0);
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 2);
    // Statements in list order (by name): the quarters' data offsets are 60 columns and 35 rows.
    EXPECT_EQ(At(1, QStringLiteral("(주)한빛상사")), (Places{{6.9, 2}}));
    EXPECT_EQ(At(1, QStringLiteral("남해상회")), (Places{{6.9, 62}}));
    EXPECT_EQ(At(1, QStringLiteral("동해유통")), (Places{{41.9, 2}}));
    EXPECT_EQ(At(1, QStringLiteral("북부상사")), (Places{{41.9, 62}}));
    EXPECT_EQ(At(2, QStringLiteral("서해물산")), (Places{{6.9, 2}}));
    EXPECT_EQ(At(1, QStringLiteral("너트")), (Places{{16, 12}, {16, 72}, {51, 12}, {51, 72}}));
    EXPECT_EQ(At(1, QStringLiteral("600")).size(), 4u + 4u);  // each line's amount and its statement's total
    EXPECT_TRUE(At(1, QStringLiteral("600")).count({16, 43 + 60}));
    EXPECT_TRUE(At(1, QStringLiteral("600")).count({27.2 + 35, 43 + 60}));
    // Every sheet gets the frames of all four quarters, in centimetres.
    const Places quarters{{2.7, 0.6}, {12.95, 0.6}, {2.7, 15.4}, {12.95, 15.4}};
    EXPECT_EQ(AtCm(1, QStringLiteral("거래 명세서")), quarters);
    EXPECT_EQ(AtCm(2, QStringLiteral("거래 명세서")), quarters);
    EXPECT_EQ(AtCm(1, QStringLiteral("입금계좌 : 301-0184-5521-01")).size(), 4u);
    // The two fold lines are dashed and cross the sheet.
    int folds = 0;
    for (const auto& s : rec.Segments(1)) {
        const QLineF l = s.LineInch();
        const bool across = near(l.y1() * 2.54, 14.4) && near(l.y2() * 2.54, 14.4) && near(std::abs(l.dx()) * 2.54, 20.1);
        const bool down = near(l.x1() * 2.54, 10.05) && near(l.x2() * 2.54, 10.05) && near(std::abs(l.dy()) * 2.54, 28.8);
        if (across || down) {
            ++folds;
            EXPECT_NE(s.penStyle, Qt::SolidLine);
        }
    }
    EXPECT_EQ(folds, 2);
}

TEST_F(StatementQuarter, ALongStatementGoesOnInTheNextQuarterAndTheNextStatementTakesTheOneAfter)
{
    REQUIRE_FIRM();
    for (int i = 1; i <= 13; ++i)
        Sale(QStringLiteral("2603030100%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "C0000001",
             "2026-03-03", "P00002", i, 100, 100.0 * i, 0);
    Sale("260303010020", "C0000002", "2026-03-03", "P00002", 1, 300, 300, 0);
    PrintPeriod("2026-03-03", "2026-03-03");
    ASSERT_EQ(rec.Page(), 1);
    EXPECT_EQ(At(1, QStringLiteral("(주)한빛상사")), (Places{{6.9, 2}, {6.9, 62}}));
    EXPECT_EQ(At(1, QStringLiteral("동해유통")), (Places{{41.9, 2}}));
    // Lines 1 to 10 in rows 16 to 25 of the first quarter, 11 to 13 from row 16 of the second.
    Places names;
    for (int r = 16; r <= 25; ++r)
        names.insert({r, 12});
    for (int r = 16; r <= 18; ++r)
        names.insert({r, 72});
    names.insert({51, 12});
    EXPECT_EQ(At(1, QStringLiteral("너트")), names);
    EXPECT_TRUE(At(1, QStringLiteral("1,300")).count({18, 43 + 60}));
    EXPECT_TRUE(At(1, QStringLiteral("13")).count({18, 24 + 60}));
    // The serial row of both quarters: the date as yymmdd and the serial.
    const QString no = StoredNo("260303010001");
    const QString serial = QStringLiteral("260303") + StatementNumbering::PrintForm(no);
    EXPECT_EQ(At(1, serial.trimmed()), (Places{{4.4, 12}, {4.4, 72}}));
    // The statement's total once, in the quarter its footer is printed in.
    EXPECT_EQ(At(1, QStringLiteral("9,100")), (Places{{27.2, 43}}));
}

TEST_F(StatementQuarter, LineFieldsAreCutToTheirBytesAndTheFooterShowsBalancesAndTheLastReceipt)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET prnmisu = 1 WHERE code = 'C0000001'");
    Receipt("C0000001", "2026-02-20", 2000);
    Exec("INSERT INTO receive (ocode, dealdate, ccode, amount, dc) VALUES (1, '2026-02-20', 'C0000001', 1000, 500)");
    Receipt("C0000001", "2026-02-10", 7000);
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 2, 1500, 3000, 300);
    Sale("260303010002", "C0000001", "2026-03-03", "P00002", 1234567, 0, 0, 0);
    Exec("UPDATE sale SET pname = '가나다라마', pnorm = '특대' WHERE code = '260303010002'");
    PrintPeriod("2026-03-03", "2026-03-03");
    const auto texts = rec.Texts(1);
    auto textAt = [&](double row, double col) {
        for (const auto& t : texts)
            if (near(Row(t), row) && near(Col(t), col))
                return t.text;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(textAt(16, 12), QStringLiteral("볼트 M6"));
    EXPECT_EQ(textAt(16, 24), QStringLiteral("      2"));
    EXPECT_EQ(textAt(16, 33), QStringLiteral("   1,500"));
    EXPECT_EQ(textAt(16, 43), QStringLiteral("       3,300"));
    EXPECT_EQ(textAt(17, 12), QStringLiteral("가나다라마  "));  // 12 bytes; the split character a blank
    // A quantity of 9 bytes in its 7: whole (all nine characters), smaller, within the 7 bytes.
    const PrnRecorder::Item* qty = nullptr;
    for (const auto& t : texts)
        if (t.text.startsWith(QStringLiteral("1,234,5")) && t.text.size() == 9)
            qty = &t;
    ASSERT_TRUE(qty);
    EXPECT_NEAR(Row(*qty), 17.1, 0.1);  // within its line, centred
    EXPECT_LT(qty->font.pointSizeF(), 10);
    EXPECT_GE(Col(*qty), 24 - 0.4);
    EXPECT_EQ(textAt(17, 33), QStringLiteral("<none>"));  // a zero price prints nothing
    // Balance after the statement (opening 0 + 3,300 - receipts 10,500 with their discount) and before its day,
    // each a little above its row (9.5, 10.8), clear of the dashed rule under it.
    EXPECT_EQ(textAt(9.35, 24), QStringLiteral("       -7,200"));
    EXPECT_EQ(textAt(10.7, 19), QStringLiteral("             -10,500"));
    // Nothing paid on the statement's day: the latest earlier day and all that came in on it.
    EXPECT_EQ(textAt(12, 19), QStringLiteral("02월 20일      3,500"));
    EXPECT_EQ(textAt(27.2, 43), QStringLiteral("       3,300"));
}

// The last receipt day is the latest receive row of any kind (an offset
// too); after a purge that took the receipts it is the day the purge
// kept, without an amount, and the list of receivables keeps the customer
// with that day.
TEST_F(StatementQuarter, TheFooterShowsTheLastReceiptDayAPurgeKept)
{
    REQUIRE_FIRM();
    modMain::OrderFormKind = 2;
    Receipt("C0000001", "2026-02-10", 7000);
    Receipt("C0000001", "2026-02-20", 2000);
    Exec("INSERT INTO receive (ocode, dealdate, ccode, amount, type) VALUES (1, '2026-02-25', 'C0000001', 400, 7)");
    // Owes and bought nothing since: a receivable-only row.
    Customer("C0000004", "남해상회", 900);
    Receipt("C0000004", "2026-01-15", 300);
    auto listed = [&] {
        Refresh("2026-03-01", "2026-03-31");
        QStringList got;
        for (int r = 1; r <= StatementList::LastRow(list.get()); ++r)
            if (StatementList::RowCode(list.get(), r) == QLatin1String("R"))
                got << list->GetText(CCode, r) + u'|' + list->GetText(Date, r);
        return got.join(QLatin1Char(' '));
    };
    Sale("260303010001", "C0000001", "2026-03-03", "P00001", 2, 1500, 3000, 300);
    auto lastReceipt = [&] {
        rec.Clear();
        Exec("UPDATE sale SET deallistno = ''");
        PrintPeriod("2026-03-03", "2026-03-03");
        for (const auto& t : rec.Texts(1))
            if (near(Row(t), 12) && near(Col(t), 19))
                return t.text;
        return QStringLiteral("<none>");
    };
    EXPECT_EQ(lastReceipt(), QStringLiteral("02월 25일        400"));
    EXPECT_EQ(listed(), QStringLiteral("C0000004|2026-01-15"));
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Vouchers});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_EQ(Count(QStringLiteral("receive"), QStringLiteral("ccode IN ('C0000001', 'C0000004')")), 0);
    EXPECT_EQ(lastReceipt(), QStringLiteral("02월 25일 "));
    EXPECT_EQ(listed(), QStringLiteral("C0000004|2026-01-15"));
    // A purge before the offsets' day was kept apart kept the other receipts' only.
    Exec("DELETE FROM moneylast WHERE part = 3");
    EXPECT_EQ(lastReceipt(), QStringLiteral("02월 20일 "));
    EXPECT_EQ(listed(), QStringLiteral("C0000004|2026-01-15"));
}

TEST_F(StatementQuarter, AfterAPurgeTheReceiptsKeyedSinceTellTheLastReceiptDay)
{
    REQUIRE_FIRM();
    modMain::OrderFormKind = 2;
    Receipt("C0000001", "2026-02-10", 7000);
    Receipt("C0000001", "2026-02-20", 2000);
    // Another site's customer, owing, with a receipt before the cut-off.
    Customer("C0000005", "북부상사", 2500, 2);
    Receipt("C0000005", "2026-01-05", 100, "", 2);
    Sale("260305010001", "C0000001", "2026-03-05", "P00001", 2, 1500, 3000, 300);
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2026-03-01"), {DataPurge::Vouchers});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    auto lastReceipt = [&] {
        rec.Clear();
        Exec("UPDATE sale SET deallistno = ''");
        PrintPeriod("2026-03-05", "2026-03-05");
        for (const auto& t : rec.Texts(1))
            if (near(Row(t), 12) && near(Col(t), 19))
                return t.text;
        return QStringLiteral("<none>");
    };
    auto listed = [&](const char* cust) {
        Refresh("2026-03-01", "2026-03-31", false, cust);
        const int r = RowOf(QStringLiteral("R"));
        return r > 0 ? list->GetText(CCode, r) + u'|' + list->GetText(Date, r) : QStringLiteral("<none>");
    };
    EXPECT_EQ(lastReceipt(), QStringLiteral("02월 20일 "));
    EXPECT_EQ(listed("C0000005"), QStringLiteral("C0000005|2026-01-05"));
    // Keyed since the purge: before its cut-off but after the kept day, then after the cut-off.
    const struct {
        const char* cust;
        const char* date;
        double amount;
        int ocode;
        const char* footer;
        const char* row;
    } cases[] = {
        {"C0000001", "2026-02-25", 300, 1, "02월 25일        300", nullptr},
        {"C0000001", "2026-03-02", 500, 1, "03월 02일        500", nullptr},
        {"C0000005", "2026-02-03", 50, 2, nullptr, "C0000005|2026-02-03"},
        {"C0000005", "2026-03-03", 70, 2, nullptr, "C0000005|2026-03-03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        Receipt(c.cust, c.date, c.amount, "", c.ocode);
        if (c.footer) {
            EXPECT_EQ(lastReceipt(), QString::fromUtf8(c.footer));
        }
        if (c.row) {
            EXPECT_EQ(listed(c.cust), QString::fromLatin1(c.row));
        }
    }
}

TEST_F(StatementQuarter, SerialRowFollowsTheSerialAndIssueDateOptions)
{
    REQUIRE_FIRM();
    Sale("260303010001", "C0000001", "2026-03-03", "P00002", 1, 300, 300, 0);
    Setting("거래명세표_일련번호인쇄", "0");
    PrintPeriod("2026-03-03", "2026-03-03");
    EXPECT_EQ(At(1, QStringLiteral("260303")), (Places{{4.4, 12}}));

    rec.Clear();
    Exec("UPDATE sale SET deallistno = ''");
    Setting("거래명세표_일련번호인쇄", "1");
    Setting("거래명세표_발행일자인쇄", "0");
    PrintPeriod("2026-03-03", "2026-03-03");
    for (const auto& t : rec.Texts(1))
        EXPECT_FALSE(near(Row(t), 4.4) && near(Col(t), 12)) << t.text.toStdString();
    // Totals off: no footer at all.
    rec.Clear();
    Exec("UPDATE sale SET deallistno = ''");
    Setting("거래명세표_합계금액인쇄", "0");
    PrintPeriod("2026-03-03", "2026-03-03");
    for (const auto& t : rec.Texts(1))
        EXPECT_FALSE(near(Row(t), 27.2) && near(Col(t), 43)) << t.text.toStdString();
}

TEST_F(StatementQuarter, ReceivableRowsListCustomersWhoOweAndBoughtNothingInThePeriod)
{
    REQUIRE_FIRM();
    modMain::OrderFormKind = 2;
    // C0000001 owes 1,000 (the fixture) and paid twice before the period.
    Receipt("C0000001", "2026-02-10", 3000);
    Receipt("C0000001", "2026-02-20", 500);
    // Owes and paid, but bought in the period: its lines only.
    Exec("UPDATE customer SET curn_baln_sale = 5000 WHERE code = 'C0000002'");
    Receipt("C0000002", "2026-02-01", 100);
    Sale("260303010001", "C0000002", "2026-03-03", "P00002", 1, 300, 300, 0);
    // Owes but never paid; paid in the period but owes nothing: no row either way.
    Exec("UPDATE customer SET curn_baln_sale = 700 WHERE code = 'C0000003'");
    Customer("C0000004", "남해상회", 0);
    Receipt("C0000004", "2026-03-03", 900);
    // Another site's customer only when it is chosen.
    Customer("C0000005", "북부상사", 2500, 2);
    Receipt("C0000005", "2026-01-05", 100, "", 2);

    struct Want {
        const char* cust;
        bool reissue;
        QStringList rows;  // column 2 | 3 | 4 | 6 | 16 | 19 | 24 | 25 of each "R" row
    } cases[] = {
        {"", false, {"C0000001 (주)한빛상사|미수-001|2026-02-20|거래없음|1000|R|C0000001|2"}},
        {"", true, {"C0000001 (주)한빛상사|미수-001|2026-02-20|거래없음|1000|R|C0000001|2"}},
        {"C0000005", false, {"C0000005 북부상사|미수-001|2026-01-05|거래없음|2500|R|C0000005|2"}},
        {"C0000002", false, {}},
    };
    for (const Want& w : cases) {
        Refresh("2026-03-01", "2026-03-31", w.reissue, w.cust);
        QStringList got;
        for (int r = 1; r <= StatementList::LastRow(list.get()); ++r) {
            if (StatementList::RowCode(list.get(), r) != QLatin1String("R"))
                continue;
            QStringList cells;
            for (int c : {Group, DealNo, Date, PName, Total, Code, CCode, Part})
                cells << list->GetText(c, r);
            got << cells.join(QLatin1Char('|'));
        }
        EXPECT_EQ(got, w.rows) << w.cust << (w.reissue ? " reissue" : "");
        EXPECT_EQ(list->MaxRows(), StatementList::LastRow(list.get()));
    }
    // Without the custom form kind the period's receipts are listed instead.
    modMain::OrderFormKind = 0;
    Refresh("2026-03-01", "2026-03-31");
    const int r = RowOf(QStringLiteral("R"));
    ASSERT_GT(r, 0);
    EXPECT_EQ(list->GetText(DealNo, r), QStringLiteral("입금-001"));
    EXPECT_EQ(list->GetText(CCode, r), QStringLiteral("C0000004"));
}

TEST_F(StatementQuarter, AReceivableOnlyStatementPrintsTheCustomerAndItsLastReceiptButNoSerialLinesOrTotal)
{
    REQUIRE_FIRM();
    modMain::OrderFormKind = 2;
    Exec("UPDATE customer SET prnmisu = 1 WHERE code = 'C0000001'");
    Receipt("C0000001", "2026-02-10", 3000);
    Receipt("C0000001", "2026-02-20", 500);
    // The row's column 16 holds the balance: with tax-included statements it is no sale to split into a total.
    Setting("거래명세표_부가세포함", "1");
    ctx = StmtContext{};
    ctx.lineTable = Refresh("2026-03-01", "2026-03-31");
    PrintTicked({QStringLiteral("R")});
    ASSERT_EQ(rec.Page(), 1);
    EXPECT_EQ(At(1, QStringLiteral("(주)한빛상사")), (Places{{6.9, 2}}));
    for (const auto& t : rec.Texts(1)) {
        const double row = Row(t);
        EXPECT_FALSE(near(row, 4.4) && near(Col(t), 12)) << "serial " << t.text.toStdString();
        EXPECT_FALSE(row > 15.5 && row < 26) << "line " << t.text.toStdString();
        EXPECT_FALSE(near(row, 27.2) && near(Col(t), 43)) << "total " << t.text.toStdString();
    }
    EXPECT_EQ(At(1, QStringLiteral("02월 20일        500")), (Places{{12, 19}}));
    EXPECT_EQ(At(1, QStringLiteral("-3,500")), (Places{{9.4, 24}}));  // row 9.35 read to a tenth
}
