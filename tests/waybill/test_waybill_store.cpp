// The courier road's statements on the fixture firm: booking numbers drawn
// under the day's lock (two connections at once among them), the address
// completion, the shipping list and the export and total-sheet marks.
#include "WaybillFixture.h"
#include "core/db/SqlValue.h"
#include "core/db/modMySQL_Func.h"
#include "waybill/WaybillRules.h"
#include "waybill/WaybillSerial.h"
#include "waybill/WaybillStore.h"

#include <QSet>
#include <algorithm>
#include <atomic>
#include <mysql.h>
#include <thread>

namespace {
class WaybillStoreTest : public WaybillTest {
protected:
    QString day6() const { return Clock::Today().toString(QStringLiteral("yyMMdd")); }
    // The shipping list's sales codes and package codes, in order.
    QString listed(WaybillStore::Filter f)
    {
        if (f.from.isEmpty())
            f.from = f.to = today;
        SqlResult r = WaybillStore::List(f);
        EXPECT_TRUE(r.Ok()) << r.ErrorText().toStdString();
        QStringList out;
        for (const SqlRow row : r.Rows())
            out << (row.Text(QStringLiteral("kind")) == QLatin1String("1") ? QStringLiteral("p") + row.Text(QStringLiteral("rowcode"))
                                                                            : row.Text(QStringLiteral("rowcode")));
        return out.join(QLatin1Char(' '));
    }
};
}

TEST_F(WaybillStoreTest, NumbersContinueInTheUsersRangeAndStopAtItsEnd)
{
    REQUIRE_FIRM();
    const QDate d = Clock::Today();
    const QString y = day6();
    // User 51, first draw of the day: 2001, 2002.
    WaybillSerial::Drawn a = WaybillSerial::Draw(QStringLiteral("51"), d, 2);
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    EXPECT_EQ(a.first, 2001);
    // A number stored by a line of another range moves nothing; one of the
    // range moves the next draw past it.
    Sale(QStringLiteral("S1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Exec(QStringLiteral("UPDATE sale SET checkno = '") + y + QStringLiteral("2050' WHERE code = 'S1'"));
    EXPECT_EQ(WaybillSerial::Draw(QStringLiteral("51"), d, 1).first, 2051);
    // A code outside the table continues after the day's greatest number of all.
    Exec(QStringLiteral("INSERT INTO invoice (salecode, checkno) VALUES ('S1', '") + y + QStringLiteral("8005')"));
    EXPECT_EQ(WaybillSerial::Draw(QStringLiteral("02"), d, 1).first, 8006);
    // And user 49 goes on after it, never onto it.
    EXPECT_EQ(WaybillSerial::Draw(QStringLiteral("49"), d, 1).first, 8007);
    // Numbers of another day do not count.
    EXPECT_EQ(WaybillSerial::Draw(QStringLiteral("51"), d.addDays(-1), 1).first, 2001);
    // The end of a range refuses the draw and hands out nothing.
    EXPECT_EQ(WaybillSerial::Draw(QStringLiteral("39"), d, 998).first, 3001);
    WaybillSerial::Drawn over = WaybillSerial::Draw(QStringLiteral("39"), d, 2);
    EXPECT_FALSE(over.ok);
    EXPECT_TRUE(over.message.contains(QStringLiteral("모두 사용"))) << over.message.toStdString();
    EXPECT_EQ(WaybillSerial::Draw(QStringLiteral("39"), d, 1).first, 3999);
    EXPECT_FALSE(WaybillSerial::Draw(QStringLiteral("39"), d, 1).ok);
    EXPECT_EQ(Count(QStringLiteral("waybill_serial"), QStringLiteral("serial BETWEEN 3000 AND 3999")), 999);
}

TEST_F(WaybillStoreTest, TwoWorkstationsDrawingAtOnceNeverShareANumber)
{
    REQUIRE_FIRM();
    const QDate d = Clock::Today();
    constexpr int kDraws = 20, kEach = 3;
    // The other workstation: its own server session, drawing in a thread
    // while ours draws through the program's connection.
    const QByteArray socket = TestDb::Socket().toLocal8Bit(), name = db.Name().toLocal8Bit();
    std::vector<int> theirs, ours;
    std::atomic<bool> ready{false};
    std::atomic<int> failures{0};
    std::thread other([&] {
        MYSQL* c = mysql_init(nullptr);
        if (!mysql_real_connect(c, nullptr, "root", nullptr, name.constData(), 0, socket.constData(), 0)) {
            ++failures;
            mysql_close(c);
            ready = true;
            return;
        }
        struct Raw : WaybillSerial::Session {
            MYSQL* c;
            bool Exec(const QString& sql, const SqlValues& values, QString* value, long* err) override
            {
                QByteArray q;
                if (!SqlBind::Bind(sql, values, q))
                    return false;
                const bool ok = mysql_real_query(c, q.constData(), q.size()) == 0;
                *err = long(mysql_errno(c));
                if (MYSQL_RES* r = mysql_store_result(c)) {
                    MYSQL_ROW row = mysql_fetch_row(r);
                    if (value)
                        *value = row && row[0] ? QString::fromLatin1(row[0]) : QString();
                    mysql_free_result(r);
                }
                return ok;
            }
        } raw;
        raw.c = c;
        ready = true;
        for (int i = 0; i < kDraws; ++i) {
            int first = 0;
            WaybillSerial::Step step;
            do {
                mysql_query(c, "START TRANSACTION");
                step = WaybillSerial::DrawIn(raw, QStringLiteral("02"), d, kEach, &first);
                mysql_query(c, step == WaybillSerial::Step::Drawn ? "COMMIT" : "ROLLBACK");
            } while (step == WaybillSerial::Step::Retry);
            if (step != WaybillSerial::Step::Drawn) {
                ++failures;
                continue;
            }
            for (int s = first; s < first + kEach; ++s)
                theirs.push_back(s);
        }
        mysql_close(c);
    });
    while (!ready)
        std::this_thread::yield();
    for (int i = 0; i < kDraws; ++i) {
        WaybillSerial::Drawn r = WaybillSerial::Draw(QStringLiteral("02"), d, kEach);
        if (!r.ok) {
            ++failures;
            continue;
        }
        for (int s = r.first; s < r.first + kEach; ++s)
            ours.push_back(s);
    }
    other.join();
    EXPECT_EQ(failures.load(), 0);
    QSet<int> all;
    for (const std::vector<int>* v : {&theirs, &ours})
        for (int s : *v) {
            EXPECT_FALSE(all.contains(s)) << "serial " << s << " handed out twice";
            all.insert(s);
        }
    EXPECT_EQ(all.size(), 2 * kDraws * kEach);
    EXPECT_EQ(*std::max_element(all.begin(), all.end()), 2 * kDraws * kEach);
}

TEST_F(WaybillStoreTest, AddressCompletionFillsOnlyEmptyFieldsOfTheChosenSite)
{
    REQUIRE_FIRM();
    // Empty address: the customer's; a phone typed on the line stays.
    Sale(QStringLiteral("A1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Exec("UPDATE sale SET dezip = '', deaddr1 = '', deaddr2 = '', detel = '031-999', dehp = '' WHERE code = 'A1'");
    // A shortened first line (13 bytes) with the customer's postcode and second line.
    Sale(QStringLiteral("A2"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Exec("UPDATE sale SET deaddr1 = '서울시 중구 ', detel = '031-888', dehp = '010-8' WHERE code = 'A2'");
    // Another site's line and a line outside the period stay as they are.
    Sale(QStringLiteral("A3"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Exec("UPDATE sale SET ocode = 2, dezip = '', deaddr1 = '', deaddr2 = '' WHERE code = 'A3'");
    Sale(QStringLiteral("A4"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100, QStringLiteral("L1"),
         QStringLiteral("홍길동"), 0, QStringLiteral("2020-01-01"));
    Exec("UPDATE sale SET dezip = '', deaddr1 = '', deaddr2 = '' WHERE code = 'A4'");
    // A different address of the recipient is never touched.
    Sale(QStringLiteral("A5"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Exec("UPDATE sale SET dezip = '12345', deaddr1 = '부산시', deaddr2 = '2층' WHERE code = 'A5'");
    const long p = Package(QStringLiteral("A5"), 1);
    Exec(QStringLiteral("UPDATE invoice SET dezip = '', deaddr1 = '', deaddr2 = '' WHERE code = %1").arg(p));

    ASSERT_TRUE(WaybillStore::CompleteAddresses(today, today, 1));
    auto row = [&](const char* code) {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', dezip, deaddr1, deaddr2, detel, dehp) FROM sale WHERE code = '%1'")
                        .arg(QString::fromLatin1(code)));
    };
    EXPECT_EQ(row("A1"), QStringLiteral("04500|서울시 중구 세종대로 110|1층|031-999|010-1111-2222"));
    EXPECT_EQ(row("A2"), QStringLiteral("04500|서울시 중구 세종대로 110|1층|031-888|010-8"));
    EXPECT_EQ(row("A3"), QStringLiteral("||||"));
    EXPECT_EQ(row("A4"), QStringLiteral("||||"));
    EXPECT_EQ(row("A5"), QStringLiteral("12345|부산시|2층||"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', dezip, deaddr1, deaddr2) FROM invoice WHERE code = %1").arg(p)),
              QStringLiteral("04500|서울시 중구 세종대로 110|1층"));
}

TEST_F(WaybillStoreTest, ListShowsPackagesInPlaceOfTheirLineAndHonoursTheFilters)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("L1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 4, 200);
    Sale(QStringLiteral("L2"), QStringLiteral("C0000002"), QStringLiteral("P00002"), 1, 100);
    Sale(QStringLiteral("L3"), QStringLiteral("C0000001"), QStringLiteral("P00002"), 1, 100, QString());  // no label
    Sale(QStringLiteral("L4"), QStringLiteral("C0000003"), QStringLiteral("P00001"), 1, 100);
    Exec("INSERT INTO custgroup (code, name, print_ox) VALUES (2, '송장제외', 1)");
    Exec("UPDATE customer SET gcode = 2 WHERE code = 'C0000003'");
    const long p1 = Package(QStringLiteral("L1"), 3);
    const long p2 = Package(QStringLiteral("L1"), 1, QStringLiteral("L2"));
    Exec(QStringLiteral("UPDATE sale SET checkno = '2612172001' WHERE code = 'L2'"));
    Exec(QStringLiteral("UPDATE invoice SET checkno = '9912172001', print_ox = 2 WHERE code = %1").arg(p2));

    WaybillStore::Filter f;
    EXPECT_EQ(listed(f), QStringLiteral("p%1 p%2 L2").arg(p1).arg(p2));
    // The package's amount is its quantity times the per-unit total.
    SqlResult r = WaybillStore::List([&] {
        WaybillStore::Filter g;
        g.from = g.to = today;
        g.custCode = QStringLiteral("C0000001");
        return g;
    }());
    ASSERT_EQ(r.RowCount(), 2);
    EXPECT_DOUBLE_EQ(r.Row(0).Num(QStringLiteral("amount")), 150);
    EXPECT_DOUBLE_EQ(r.Row(1).Num(QStringLiteral("amount")), 50);
    EXPECT_EQ(r.Row(0).Text(QStringLiteral("salecode")), QStringLiteral("L1"));

    const struct {
        std::function<void(WaybillStore::Filter&)> set;
        QString expect;
    } cases[] = {
        {[](WaybillStore::Filter& g) { g.print = WaybillStore::PrintFilter::Changed; }, QStringLiteral("p%1").arg(p2)},
        {[](WaybillStore::Filter& g) { g.print = WaybillStore::PrintFilter::NotExported; },
         QStringLiteral("p%1 L2").arg(p1)},
        // Booking numbers by their last six characters, whatever precedes them.
        {[](WaybillStore::Filter& g) { g.shortNumbers = {QStringLiteral("172001")}; }, QStringLiteral("p%1 L2").arg(p2)},
        {[](WaybillStore::Filter& g) { g.shortNumbers = {QStringLiteral("2001")}; }, QString()},
        {[](WaybillStore::Filter& g) { g.checkNo = QStringLiteral("2612172001"); }, QStringLiteral("L2")},
        {[](WaybillStore::Filter& g) { g.loadPlace = QStringLiteral("B"); }, QString()},  // location of the lines is empty
        {[](WaybillStore::Filter& g) { g.tradeType = 0; }, QString()},
        {[](WaybillStore::Filter& g) { g.site = 2; }, QString()},
        // A quote in the typed number stays a value.
        {[](WaybillStore::Filter& g) { g.checkNo = QStringLiteral("' OR '1'='1"); }, QString()},
    };
    for (const auto& c : cases) {
        WaybillStore::Filter g;
        c.set(g);
        EXPECT_EQ(listed(g), c.expect);
    }
    // The special-area filter: a postcode containing a listed one, shown once.
    Exec("INSERT INTO specialzip (zipcode) VALUES ('045'), ('4500')");
    WaybillStore::Filter s;
    s.specialOnly = true;
    EXPECT_EQ(listed(s), QStringLiteral("p%1 p%2 L2").arg(p1).arg(p2));
    Exec("UPDATE sale SET dezip = '99999' WHERE code = 'L2'");
    EXPECT_EQ(listed(s), QStringLiteral("p%1 p%2").arg(p1).arg(p2));
}

// A line or a package whose courier or market has no row is listed all
// the same, that name empty.
TEST_F(WaybillStoreTest, ALineWhoseCourierOrMarketHasNoRowIsListed)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("L1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100);
    Sale(QStringLiteral("L2"), QStringLiteral("C0000002"), QStringLiteral("P00001"), 2, 200);
    const long p = Package(QStringLiteral("L2"), 2);
    Exec("UPDATE sale SET c_deliver = 77 WHERE code = 'L1'");
    Exec(QStringLiteral("UPDATE invoice SET c_market = 77 WHERE code = %1").arg(p));
    WaybillStore::Filter f;
    f.from = f.to = today;
    const SqlResult r = WaybillStore::List(f);
    ASSERT_EQ(r.RowCount(), 2);
    QStringList names;
    for (const SqlRow row : r.Rows())
        names << row.Text(QStringLiteral("rowcode")) + QLatin1Char(':') + row.Text(QStringLiteral("deliver")) + QLatin1Char(':') +
                     row.Text(QStringLiteral("market"));
    EXPECT_EQ(names.join(QLatin1Char(' ')), QStringLiteral("L1::오픈마켓 %1:한진택배:").arg(p));
}

TEST_F(WaybillStoreTest, MarksMatchRowsThatChangeNothing)
{
    REQUIRE_FIRM();
    Sale(QStringLiteral("M1"), QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 100, QStringLiteral("L1"),
         QStringLiteral("홍길동"), 2);
    const long p = Package(QStringLiteral("M1"), 1, QStringLiteral("L1"), 3);
    ASSERT_TRUE(WaybillStore::MarkExported(false, QStringLiteral("M1"), QStringLiteral("2612170001")));
    ASSERT_TRUE(WaybillStore::MarkExported(true, QString::number(p), QStringLiteral("2612170002")));
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', print_ox, checkno) FROM sale WHERE code = 'M1'"), QStringLiteral("3|2612170001"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', print_ox, checkno) FROM invoice WHERE code = %1").arg(p)),
              QStringLiteral("1|2612170002"));
    // A second export of the unchanged state-1 package changes no value and still counts.
    EXPECT_TRUE(WaybillStore::MarkExported(true, QString::number(p), QStringLiteral("2612170002")));
    EXPECT_FALSE(WaybillStore::MarkExported(false, QStringLiteral("없음"), QStringLiteral("1")));
    EXPECT_TRUE(WaybillStore::MarkTotalSheet(false, QStringLiteral("M1"), QStringLiteral("2612170001")));
    EXPECT_TRUE(WaybillStore::MarkTotalSheet(false, QStringLiteral("M1"), QStringLiteral("2612170001")));
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', print_ox, print2_ox) FROM sale WHERE code = 'M1'"), QStringLiteral("3|1"));
}
