// Invoice records: the next numbers, the two code layouts, the value split
// and the removal of an invoice; the hub row of an invoice.
#include "TaxFixture.h"
#include "documents/TaxHub.h"
#include "documents/TaxList.h"


class TaxRecordsTest : public TaxTest {
protected:
    void Head(const QString& code, int sn, int book, int issue, const QString& date, int site = 1, int part = 1,
              int immd = 0)
    {
        Exec(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, immd, ccode, issuedate) "
                            "VALUES ('%1', %2, %3, %4, %5, %6, %7, 'C0000001', '%8')")
                 .arg(code).arg(sn).arg(book).arg(issue).arg(site).arg(part).arg(immd).arg(date));
    }
};

TEST_F(TaxRecordsTest, NextNumbersPerSiteSideAndYear)
{
    REQUIRE_FIRM();
    using TaxList::GetNextTaxNumbers;
    TaxList::Numbers n = GetNextTaxNumbers(1, 1, QStringLiteral("2026-12-31"));
    EXPECT_EQ(n.serial, QStringLiteral("000001"));
    EXPECT_EQ(n.book, QStringLiteral("001"));
    EXPECT_EQ(n.issue, QStringLiteral("001"));

    Head(QStringLiteral("A1"), 998, 1, 999, QStringLiteral("2026-03-01"));
    n = GetNextTaxNumbers(1, 1, QStringLiteral("2026-12-31"));
    EXPECT_EQ(n.serial, QStringLiteral("000999"));
    EXPECT_EQ(n.book, QStringLiteral("002")) << "issue 999 fills the book";
    EXPECT_EQ(n.issue, QStringLiteral("001"));
    for (int i = 1; i <= 5; ++i)
        Head(QStringLiteral("B%1").arg(i), 1000 + i, 2, i, QStringLiteral("2026-04-01"));
    n = GetNextTaxNumbers(1, 1, QStringLiteral("2026-12-31"));
    EXPECT_EQ(n.book, QStringLiteral("002"));
    EXPECT_EQ(n.issue, QStringLiteral("006")) << "whatever issue numbers book 001 holds";

    // Other sites, the other side, manual invoices of the year and other years.
    Head(QStringLiteral("S2"), 5000, 9, 9, QStringLiteral("2026-05-01"), 2);
    Head(QStringLiteral("P0"), 6000, 9, 9, QStringLiteral("2026-05-01"), 1, 0);
    Head(QStringLiteral("Y5"), 7000, 9, 9, QStringLiteral("2025-12-31"));
    EXPECT_EQ(GetNextTaxNumbers(1, 1, QStringLiteral("2026-12-31")).serial, QStringLiteral("001006"));
    Head(QStringLiteral("M1"), 1010, 2, 9, QStringLiteral("2026-06-01"), 1, 1, 1);
    EXPECT_EQ(GetNextTaxNumbers(1, 1, QStringLiteral("2026-01-10")).serial, QStringLiteral("001011"))
        << "manual invoices share the sequence";
    EXPECT_EQ(GetNextTaxNumbers(1, 1, QStringLiteral("2025-01-10")).serial, QStringLiteral("007001"))
        << "the scope year is the reference date's";
}

TEST_F(TaxRecordsTest, NumbersOfOneRunAdvanceOverTheBook)
{
    TaxList::Numbers n{QStringLiteral("000010"), QStringLiteral("001"), QStringLiteral("998")};
    TaxList::AdvanceNumbers(n);
    EXPECT_EQ(n.issue, QStringLiteral("999"));
    TaxList::AdvanceNumbers(n);
    EXPECT_EQ(n.serial, QStringLiteral("000012"));
    EXPECT_EQ(n.book, QStringLiteral("002"));
    EXPECT_EQ(n.issue, QStringLiteral("001"));
    EXPECT_EQ(TaxList::NumberValue(QStringLiteral("abc")), 0);
    EXPECT_EQ(TaxList::NumberValue(QStringLiteral(" 007 ")), 7);
}

TEST_F(TaxRecordsTest, CodesOfBothLayouts)
{
    REQUIRE_FIRM();
    using TaxList::NextManualCode;
    using TaxList::NextSalesCode;
    EXPECT_EQ(NextSalesCode(QStringLiteral("2026-12-17"), QStringLiteral("1")), QStringLiteral("261217000101"));
    EXPECT_EQ(NextSalesCode(QStringLiteral("2026-12"), QStringLiteral("01")), QStringLiteral("261201000101"))
        << "a month counts as its first day";
    EXPECT_EQ(NextManualCode(QStringLiteral("2026-12-17"), QStringLiteral("01")), QStringLiteral("261217010001"));

    Head(QStringLiteral("261217999901"), 1, 1, 1, QStringLiteral("2026-12-17"));
    EXPECT_EQ(NextSalesCode(QStringLiteral("2026-12-17"), QStringLiteral("01")), QStringLiteral("261217999A01"));
    Head(QStringLiteral("26121799FF01"), 1, 1, 1, QStringLiteral("2026-12-17"));
    EXPECT_EQ(NextSalesCode(QStringLiteral("2026-12-17"), QStringLiteral("01")), QStringLiteral("2612179A0001"));

    // The serial search of each layout looks at every code of the day.
    Exec("DELETE FROM taxlist_m");
    Head(QStringLiteral("261217010100"), 1, 1, 1, QStringLiteral("2026-12-17"), 1, 1, 1);
    Head(QStringLiteral("261217010201"), 1, 1, 1, QStringLiteral("2026-12-17"));
    EXPECT_EQ(NextSalesCode(QStringLiteral("2026-12-17"), QStringLiteral("01")), QStringLiteral("261217010301"));
    EXPECT_EQ(NextManualCode(QStringLiteral("2026-12-17"), QStringLiteral("01")), QStringLiteral("261217010202"))
        << "a code of the other layout can be the largest";
}

struct VatCase {
    const char* what;
    int mode, rounding;
    double supply, vat, total;
    double wantSupply, wantVat, wantTotal;
};

class ReCalcVatTest : public ::testing::TestWithParam<VatCase> {};

TEST_P(ReCalcVatTest, Splits)
{
    const VatCase c = GetParam();
    modMain::VatRounding = c.rounding;
    double s = c.supply, v = c.vat, t = c.total;
    TaxList::ReCalcVAT(c.mode, s, v, t);
    EXPECT_DOUBLE_EQ(s, c.wantSupply);
    EXPECT_DOUBLE_EQ(v, c.wantVat);
    EXPECT_DOUBLE_EQ(t, c.wantTotal);
    modMain::VatRounding = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ReCalcVatTest,
    ::testing::Values(VatCase{"as_the_voucher", 0, 0, 9000, 900, 9900, 9000, 900, 9900},
                      VatCase{"included_11000", 1, 0, 11000, 0.5, 11000, 10000, 1000, 11000},
                      VatCase{"included_10001", 1, 0, 9000, 1001, 10001, 9092, 909, 10001},
                      VatCase{"included_keeps_tax_free", 1, 0, 11000, 0, 11000, 11000, 0, 11000},
                      VatCase{"added_truncated", 2, 0, 10005, 0, 10005, 10005, 1000, 11005},
                      VatCase{"added_half_up", 2, 1, 10005, 0, 10005, 10005, 1001, 11006},
                      VatCase{"added_upwards", 2, 2, 10005, 0, 10005, 10005, 1001, 11006},
                      VatCase{"added_never_on_a_taxed_total", 2, 0, 10000, 1000, 11000, 10000, 1000, 11000}),
    [](const ::testing::TestParamInfo<VatCase>& i) { return std::string(i.param.what); });

TEST_F(TaxRecordsTest, RemovingAnInvoiceTakesStampsLinesAndHeader)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("261217010001"), QStringLiteral("C0000001"), QStringLiteral("2026-12-17"), QStringLiteral("P00001"),
         QStringLiteral("볼트"), 1, 1000, 1000, 100);
    Head(QStringLiteral("261217000101"), 1, 1, 1, QStringLiteral("2026-12-17"));
    Exec("INSERT INTO taxlist_d (code, seq, pname) VALUES ('261217000101', 1, 'a'), ('261217000101', 2, 'b')");
    Exec("UPDATE sale SET taxlistno = '261217000101'");
    Exec("INSERT INTO buy (code, ccode, taxlistno) VALUES ('B1', 'C0000001', '261217000101')");
    EXPECT_EQ(TaxList::RemoveInvoice(QStringLiteral("261217000101"), 1), 1);
    EXPECT_EQ(Count("taxlist_m"), 0);
    EXPECT_EQ(Count("taxlist_d"), 0);
    EXPECT_EQ(Count("sale", "taxlistno = ''"), 1);
    EXPECT_EQ(Count("buy", "taxlistno = '261217000101'"), 1) << "a sales invoice never clears purchase stamps";
    EXPECT_EQ(TaxList::RemoveInvoice(QStringLiteral("261217000101"), 1), 0) << "already gone";
    EXPECT_EQ(TaxList::NextSalesCode(QStringLiteral("2026-12-17"), QStringLiteral("01")), QStringLiteral("261217000101"))
        << "the removed code is handed out again";
}

TEST(TaxHubRow, ItemsDatesBlanksAndBlocks)
{
    QString item, standard;
    TaxHub::SplitItem(QStringLiteral("스테인리스 육각볼트 M6(10mm)"), &item, &standard);
    EXPECT_EQ(item, QStringLiteral("스테인리스 육각볼트 M6"));
    EXPECT_EQ(standard, QStringLiteral("10mm"));
    TaxHub::SplitItem(QStringLiteral("스테인리스 육각볼트(아주 긴 규격 설명)"), &item, &standard);
    EXPECT_EQ(item, QStringLiteral("스테인리스 육각볼트"));
    EXPECT_EQ(standard, QString()) << "a size over 10 bytes";
    TaxHub::SplitItem(QStringLiteral("스테인리스)육각볼트 규격 없음 긴 이름"), &item, &standard);
    EXPECT_EQ(item, QStringLiteral("스테인리스)육각볼트 규격 없음 긴 이름"));
    TaxHub::SplitItem(QStringLiteral("볼트(M6)"), &item, &standard);
    EXPECT_EQ(item, QStringLiteral("볼트(M6)")) << "20 bytes or fewer stay whole";

    QString m, d;
    TaxHub::DealMonthDay(QStringLiteral("2026-12-17"), &m, &d);
    EXPECT_EQ(m + d, QStringLiteral("1217"));
    TaxHub::DealMonthDay(QStringLiteral("2026-12"), &m, &d);
    EXPECT_EQ(m, QStringLiteral("12"));
    EXPECT_EQ(d, QString());
    EXPECT_EQ(TaxHub::BlankCount(250), 8);
    EXPECT_EQ(TaxHub::BlankCount(1234567), 4);

    TaxHub::Invoice inv;
    inv.issuer = QStringLiteral("1208112345");
    inv.bookno = 2;
    inv.issueno = 7;
    inv.taxsn = 123;
    inv.printBook = false;
    inv.issuedate = QStringLiteral("2026-12-17");
    inv.recved = false;
    inv.compsn = QStringLiteral("214-86-54321");
    inv.addr1 = QStringLiteral("성남시");
    inv.email = QStringLiteral("buy");
    inv.lines = {{QStringLiteral("2026-12-01"), QStringLiteral("볼트"), 10, 1000, 10000, 1000}};
    QStringList problems;
    const auto row = TaxHub::PublishRow(inv, &problems);
    QHash<QString, QString> v;
    for (const auto& p : row)
        v.insert(p.first, p.second);
    EXPECT_EQ(v.value("volume"), QString());
    EXPECT_EQ(v.value("serialNum"), QStringLiteral("000123"));
    EXPECT_EQ(v.value("companyAddr"), QStringLiteral("성남시 "));
    EXPECT_EQ(v.value("blankNum"), QStringLiteral("6"));
    EXPECT_EQ(v.value("offerPrice"), QStringLiteral("10000"));
    EXPECT_EQ(v.value("totalPrice"), QStringLiteral("11000"));
    EXPECT_EQ(v.value("month_1") + v.value("day_1"), QStringLiteral("1201"));
    EXPECT_EQ(v.value("irecved"), QStringLiteral("0"));
    EXPECT_EQ(v.value("receive_mail"), QStringLiteral("buy"));
    for (const char* c : {"month_2", "item_2", "cnt_3", "billPrice_3"})
        EXPECT_EQ(v.value(QString::fromLatin1(c)), QString()) << c;
    EXPECT_EQ(row.size(), 43);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(' ').toStdString();
}
