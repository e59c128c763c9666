// Rent customers due and rent lines saved, on the real server: who is due
// in a range of days, the lines as posted sales lines with their codes, and
// a month billed once.
#include "RentFixture.h"
#include "maint/DataPurge.h"
#include "rent/RentStore.h"
#include <QFile>

namespace {
QDate D(const char* s) { return QDate::fromString(QString::fromLatin1(s), QStringLiteral("yyyy-MM-dd")); }

QString DueText(const QList<RentStore::Due>& due)
{
    QStringList out;
    for (const RentStore::Due& d : due)
        out << d.ccode + QLatin1Char('@') + d.billDate.toString(QStringLiteral("MM-dd"));
    return out.join(QLatin1Char(' '));
}

RentStore::Line Rent(const QString& ccode, const QString& date, double total, const QString& month = {})
{
    RentStore::Line l;
    l.dealdate = date;
    l.scode = 1;
    l.charge = QStringLiteral("01");
    l.ccode = ccode;
    l.pcode = QStringLiteral("R00001");
    l.pname = QStringLiteral("사무실 임대료");
    l.pnorm = QStringLiteral("월");
    l.qnt = 1;
    l.price = total;
    l.amount = total;
    l.total = total;
    l.month = month;
    return l;
}
}

class RentStoreTest : public RentTest {};

TEST_F(RentStoreTest, DueCustomersByContractDayAndUnbilledMonth)
{
    REQUIRE_FIRM();
    QList<RentStore::Due> due;
    ASSERT_TRUE(RentStore::DueCustomers(D("2024-05-01"), D("2024-05-10"), QStringLiteral("R00001"), due));
    // Stopped, hidden and supplier-only customers with the same day are left out.
    EXPECT_EQ(DueText(due), QStringLiteral("C0000001@05-05"));
    ASSERT_EQ(due.size(), 1);
    EXPECT_EQ(due[0].month, QStringLiteral("202405"));
    EXPECT_EQ(due[0].compname, QStringLiteral("(주)한빛상사"));

    // Across the month's end, and the day 31 of June on its 30th.
    ASSERT_TRUE(RentStore::DueCustomers(D("2024-05-25"), D("2024-06-05"), QStringLiteral("R00001"), due));
    EXPECT_EQ(DueText(due), QStringLiteral("C0000002@05-31 C0000001@06-05"));
    ASSERT_TRUE(RentStore::DueCustomers(D("2024-06-21"), D("2024-06-30"), QStringLiteral("R00001"), due));
    EXPECT_EQ(DueText(due), QStringLiteral("C0000002@06-30"));

    // A month billed is not due again; another month is.
    QStringList codes;
    ASSERT_EQ(RentStore::Save({Rent(QStringLiteral("C0000001"), QStringLiteral("2024-05-05"), 55000, QStringLiteral("202405"))}, codes),
              RentStore::Outcome::Done);
    ASSERT_TRUE(RentStore::DueCustomers(D("2024-05-01"), D("2024-06-10"), QStringLiteral("R00001"), due));
    EXPECT_EQ(DueText(due), QStringLiteral("C0000003@05-20 C0000002@05-31 C0000001@06-05"));
    // Deleting the sales line frees its month again.
    Exec(QStringLiteral("DELETE FROM sale WHERE code = '%1'").arg(codes.value(0)));
    ASSERT_TRUE(RentStore::DueCustomers(D("2024-05-01"), D("2024-05-10"), QStringLiteral("R00001"), due));
    EXPECT_EQ(DueText(due), QStringLiteral("C0000001@05-05"));
}

TEST_F(RentStoreTest, LinesSavedAsPostedSalesLinesWithTheNextCodes)
{
    REQUIRE_FIRM();
    modMain::CurUserCode = QStringLiteral("01");
    Exec("INSERT INTO sale (code, ccode, pcode, dealdate, total) VALUES ('240515010107', 'C0000003', 'P00002', '2024-05-15', 0)");
    RentStore::Line a = Rent(QStringLiteral("C0000001"), QStringLiteral("2024-05-15"), 55000, QStringLiteral("202405"));
    a.amount = 50000;
    a.tax = 5000;
    a.pname = QStringLiteral("O'Brien 임대");
    a.bigo = QStringLiteral("5월분 'A'동");
    RentStore::Line b = Rent(QStringLiteral("C0000002"), QStringLiteral("2024-05-15"), 50000, QStringLiteral("202405"));
    b.dc = 1000;
    b.total = 49000;
    RentStore::Line c = Rent(QStringLiteral("C0000003"), QStringLiteral("2024-06-01"), 50000, QStringLiteral("202406"));
    QStringList codes;
    ASSERT_EQ(RentStore::Save({a, b, c}, codes), RentStore::Outcome::Done);
    EXPECT_EQ(codes, QStringList({QStringLiteral("240515010108"), QStringLiteral("240515010109"), QStringLiteral("240601010001")}));
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ocode, scode, ccode, pcode, pname, pnorm, qnt, amount, tax, dc, total, dealdate, charge, "
                   "regucode, tcode, gatype, c_deliver, c_market, bigo, receipt_ox, LENGTH(dealtime)) FROM sale WHERE code = '240515010108'"),
              QStringLiteral("1|1|C0000001|R00001|O'Brien 임대|월|1|50000|5000|0|55000|2024-05-15|01|01|1|0|1|1|5월분 'A'동|0|4"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(salecode, ':', ccode, ':', yyyymm) ORDER BY salecode) FROM lease_bill"),
              QStringLiteral("240515010108:C0000001:202405,240515010109:C0000002:202405,240601010001:C0000003:202406"));
    // Receivable, stock and last trade date are posted with the lines.
    ExpectBooksAgree();
    EXPECT_EQ(Text("SELECT lasttrade FROM customer WHERE code = 'C0000003'"), QStringLiteral("2024-06-01"));
}

TEST_F(RentStoreTest, AMonthBilledTwiceOrClosedIsRefusedAndNothingKept)
{
    REQUIRE_FIRM();
    QStringList codes;
    const RentStore::Line may = Rent(QStringLiteral("C0000001"), QStringLiteral("2024-05-05"), 55000, QStringLiteral("202405"));
    ASSERT_EQ(RentStore::Save({may}, codes), RentStore::Outcome::Done);
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    const int lines = Count(QStringLiteral("sale"));

    // The checks before a save: billed already, twice among the lines, closed, incomplete.
    RentStore::Line june = Rent(QStringLiteral("C0000001"), QStringLiteral("2024-06-05"), 55000, QStringLiteral("202406"));
    RentStore::Line noCust = june;
    noCust.ccode.clear();
    RentStore::Line badDate = june;
    badDate.dealdate = QStringLiteral("2024-06-31");
    using R = RentStore::Refusal;
    EXPECT_EQ(RentStore::Check({may, june, june, noCust, badDate}), QList<R>({R::Billed, R::None, R::Billed, R::Incomplete, R::Incomplete}));
    Exec("UPDATE options SET optvalue = '202405' WHERE optname = '마감년월'");
    EXPECT_EQ(RentStore::Check({Rent(QStringLiteral("C0000002"), QStringLiteral("2024-05-31"), 50000)}), QList<R>({R::Closed}));
    Exec("UPDATE options SET optvalue = '000000' WHERE optname = '마감년월'");

    // A save that bills a month again (another workstation's, say) keeps none of its lines.
    ASSERT_EQ(RentStore::Save({june, may}, codes), RentStore::Outcome::Billed);
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_EQ(Count(QStringLiteral("sale")), lines);
    EXPECT_EQ(Count(QStringLiteral("lease_bill")), 1);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), baln);
    ExpectBooksAgree();
}

// A line whose discount is more than the line is worth (a return's, more
// than it returns) is refused before the save, the others go.
TEST_F(RentStoreTest, ALineDiscountedOverWhatItIsWorthIsRefused)
{
    REQUIRE_FIRM();
    using R = RentStore::Refusal;
    const struct {
        const char* what;
        double qnt, amount, tax, dc;
        R expected;
    } cases[] = {
        {"no discount", 1, 50000, 5000, 0, R::None},
        {"the whole line", 1, 50000, 5000, 55000, R::None},
        {"over the line", 1, 50000, 5000, 55001, R::Discount},
        {"a surcharge over the line", 1, 50000, 5000, -55001, R::Discount},
        {"a line of nothing", 0, 0, 0, 1, R::Discount},
        {"a surcharge within the line", 1, 50000, 5000, -100, R::Discount},
        {"a return's, within it", -1, -50000, -5000, -55000, R::None},
        {"a return's, of a sale's sign", -1, -50000, -5000, 100, R::Discount},
        {"a return's, over it", -1, -50000, -5000, -55001, R::Discount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RentStore::Line l = Rent(QStringLiteral("C0000001"), QStringLiteral("2024-06-05"), 0, QStringLiteral("202406"));
        l.qnt = c.qnt;
        l.amount = c.amount;
        l.tax = c.tax;
        l.dc = c.dc;
        l.total = c.amount + c.tax - c.dc;
        EXPECT_EQ(RentStore::Check({l}), QList<R>({c.expected}));
    }
}

// A month billed and then purged with the old vouchers stays billed: the
// rent billing offers it no more and refuses a second line for it, while
// the months after it are due as before.
TEST_F(RentStoreTest, APurgedMonthIsNotBilledAgain)
{
    REQUIRE_FIRM();
    QStringList codes;
    ASSERT_EQ(RentStore::Save({Rent(QStringLiteral("C0000001"), QStringLiteral("2024-05-05"), 55000, QStringLiteral("202405"))}, codes),
              RentStore::Outcome::Done);
    const DataPurge::Outcome purge = DataPurge::Run(QStringLiteral("2024-06-01"), {DataPurge::Vouchers});
    ASSERT_TRUE(purge.ok) << purge.error.toStdString();
    QFile::remove(purge.archive);
    ASSERT_EQ(Count(QStringLiteral("sale"), QStringLiteral("code = '%1'").arg(codes.value(0))), 0);

    QList<RentStore::Due> due;
    ASSERT_TRUE(RentStore::DueCustomers(D("2024-05-01"), D("2024-06-10"), QStringLiteral("R00001"), due));
    EXPECT_EQ(DueText(due), QStringLiteral("C0000003@05-20 C0000002@05-31 C0000001@06-05"));
    const RentStore::Line again = Rent(QStringLiteral("C0000001"), QStringLiteral("2024-06-20"), 55000, QStringLiteral("202405"));
    EXPECT_EQ(RentStore::Check({again}), QList<RentStore::Refusal>({RentStore::Refusal::Billed}));
    EXPECT_EQ(RentStore::Save({again}, codes), RentStore::Outcome::Billed);
    // A line of the month deleted by hand still frees it.
    ASSERT_EQ(RentStore::Save({Rent(QStringLiteral("C0000001"), QStringLiteral("2024-06-05"), 55000, QStringLiteral("202406"))}, codes),
              RentStore::Outcome::Done);
    Exec(QStringLiteral("DELETE FROM sale WHERE code = '%1'").arg(codes.value(0)));
    ASSERT_TRUE(RentStore::DueCustomers(D("2024-06-01"), D("2024-06-10"), QStringLiteral("R00001"), due));
    EXPECT_EQ(DueText(due), QStringLiteral("C0000001@06-05"));
}
