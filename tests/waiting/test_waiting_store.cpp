// The waiting sales in the database: saving and deleting, the conversion
// into sales lines with its postings checked against a recomputation (also
// with two workstations converting the same rows at once), the settlement
// figures on the sales lines, and the lists.
#include "WaitingFixture.h"
#include "masters/FinanceFixture.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/VbVal.h"
#include "waiting/WaitingStore.h"

#include <QDateTime>
#include <QRegularExpression>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

using WaitingStore::Convert;
using WaitingStore::Write;

namespace {
class WaitingStoreTest : public WaitingTest {
protected:
    void TearDown() override
    {
        Clock::ClearFixed();
        WaitingTest::TearDown();
    }
    QString Line(const QString& where, const char* cols)
    {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', %1) FROM sale WHERE %2").arg(QString::fromLatin1(cols), where));
    }
    static QStringList Codes(const SqlResult& r, const char* col)
    {
        QStringList out;
        for (const SqlRow row : r.Rows())
            out << row.Text(QString::fromLatin1(col));
        return out;
    }
};
}

TEST_F(WaitingStoreTest, RowsAreStoredAsTypedAndAnUnchangedSaveIsNoFailure)
{
    REQUIRE_FIRM();
    Clock::SetFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 5)));
    WaitingSale s;
    s.sdate = QStringLiteral("2026-12-16");
    s.ccode = QStringLiteral("C0000001");
    s.pcode.clear();
    s.scode = 0;
    s.c_deliver = 0;
    s.c_market = -3;
    s.decname = QStringLiteral("O'Brien \\ 김");
    s.message = QStringLiteral("문 앞에 '두세요'");
    s.receipttype = 2;
    ASSERT_EQ(WaitingStore::Insert(s), Write::Done);
    ASSERT_GT(s.code, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', ocode, scode, pcode, c_deliver, c_market, decname, message, receipttype, "
                                  "print_ox, chknum, inserttime, lasteditnow) FROM sale_ready WHERE code = %1")
                       .arg(s.code)),
              QStringLiteral("1|1|000000|1|1|O'Brien \\ 김|문 앞에 '두세요'|2|0||20261216 093005|20261216 093005"));

    // The same values again within the second: nothing changed, no failure.
    s.qnt = 4;
    s.pcode = QStringLiteral("P00001");
    EXPECT_EQ(WaitingStore::Update(s), Write::Done);
    EXPECT_EQ(WaitingStore::Update(s), Write::Unchanged);
    WaitingSale back;
    ASSERT_TRUE(WaitingStore::Load(s.code, back));
    EXPECT_EQ(back.pcode, QStringLiteral("P00001"));
    EXPECT_DOUBLE_EQ(back.qnt, 4);
    EXPECT_EQ(back.decname, s.decname);
    // An update never touches the site, the state or the order number.
    Exec(QStringLiteral("UPDATE sale_ready SET chknum = 'M-1', ocode = 2 WHERE code = %1").arg(s.code));
    s.bigo = QStringLiteral("메모");
    EXPECT_EQ(WaitingStore::Update(s), Write::Done);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', chknum, ocode, bigo) FROM sale_ready WHERE code = %1").arg(s.code)),
              QStringLiteral("M-1|2|메모"));

    // Gone on another workstation: the update and the delete find nothing.
    EXPECT_EQ(WaitingStore::Delete(s.code), Write::Done);
    EXPECT_EQ(WaitingStore::Update(s), Write::Missing);
    EXPECT_EQ(WaitingStore::Delete(s.code), Write::Missing);
    EXPECT_EQ(WaitingStore::Delete(0), Write::Missing);
}

// A waiting sale ordered on another workstation is changed and deleted no
// more: the sales line made of it keeps its figures. Only the settlement of
// ordered lines still writes to it.
TEST_F(WaitingStoreTest, AnOrderedWaitingSaleIsNeitherChangedNorDeleted)
{
    REQUIRE_FIRM();
    const long code = Ready(QStringLiteral("C0000001"), QStringLiteral("P00001"), 2, 1000);
    WaitingSale s;
    ASSERT_TRUE(WaitingStore::Load(code, s));
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 1 WHERE code = %1").arg(code));
    s.qnt = 9;
    s.total = 9900;
    EXPECT_EQ(WaitingStore::Update(s), Write::Taken);
    EXPECT_EQ(WaitingStore::Delete(code), Write::Taken);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', qnt, total, print_ox) FROM sale_ready WHERE code = %1").arg(code)),
              QStringLiteral("2|2200|1"));
    s.countamt = 1800;
    EXPECT_EQ(WaitingStore::Update(s, true), Write::Done);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', countamt, print_ox) FROM sale_ready WHERE code = %1").arg(code)),
              QStringLiteral("1800|1"));
}

// Two workstations hold the same waiting sale; A stores 3 -> 5 pieces and
// B, still holding 3, a price of 2,000: B is refused and writes nothing,
// though both saves fall in one second of the clock. Read again, B's price
// goes through and the money is that of both changes.
TEST_F(WaitingStoreTest, AnUpdateOfARowChangedSinceItWasReadIsRefused)
{
    REQUIRE_FIRM();
    Clock::SetFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 30, 5)));
    const long code = Ready("C0000001", "P00001", 3, 1000);
    const auto money = [&] {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', qnt, price, amount, tax, total) FROM sale_ready WHERE code = %1").arg(code));
    };
    WaitingSale a, b;
    ASSERT_TRUE(WaitingStore::Load(code, a));
    ASSERT_TRUE(WaitingStore::Load(code, b));
    a.qnt = 5, a.amount = 5000, a.tax = 500, a.total = 5500;
    ASSERT_EQ(WaitingStore::Update(a), Write::Done);
    b.price = 2000, b.amount = 6000, b.tax = 600, b.total = 6600;
    EXPECT_EQ(WaitingStore::Update(b), Write::Stale);
    EXPECT_EQ(money(), QStringLiteral("5|1000|5000|500|5500"));
    // A's next save starts from the row as A wrote it.
    a.bigo = QStringLiteral("확인");
    EXPECT_EQ(WaitingStore::Update(a), Write::Done);
    ASSERT_TRUE(WaitingStore::Load(code, b));
    b.price = 2000, b.amount = 10000, b.tax = 1000, b.total = 11000;
    EXPECT_EQ(WaitingStore::Update(b), Write::Done);
    EXPECT_EQ(money(), QStringLiteral("5|2000|10000|1000|11000"));

    // What another workstation changed, and whether this save may go on.
    const struct {
        const char* set;
        Write expected;
    } cases[] = {
        {"qnt = 6", Write::Stale},
        {"decname = '김영희'", Write::Stale},
        {"deaddr2 = CONCAT(deaddr2, ' ')", Write::Stale},  // a trailing blank the text comparison ignores
        {"chargerate = 3.5", Write::Stale},  // the card fee of a run writes no stamp
        {"countamt = countamt + 0.01", Write::Stale},
        {"chknum = 'M-9', mileage = 10", Write::Done},  // columns the save does not write
        {"lasteditnow = '20261216 093006'", Write::Done},  // a stamp alone changes no value
    };
    const auto watched = [&] {
        return Text(QStringLiteral("SELECT CONCAT_WS('|', qnt, decname, QUOTE(deaddr2), chargerate, countamt, bigo) "
                                   "FROM sale_ready WHERE code = %1")
                        .arg(code));
    };
    for (const auto& c : cases) {
        WaitingSale shown;
        ASSERT_TRUE(WaitingStore::Load(code, shown));
        Exec(QStringLiteral("UPDATE sale_ready SET %1 WHERE code = %2").arg(QString::fromUtf8(c.set)).arg(code));
        const QString elsewhere = watched();
        shown.bigo = QStringLiteral("메모 ") + QString::fromUtf8(c.set);
        EXPECT_EQ(WaitingStore::Update(shown), c.expected) << c.set;
        if (c.expected == Write::Stale)
            EXPECT_EQ(watched(), elsewhere) << c.set;
        else
            EXPECT_EQ(Text(QStringLiteral("SELECT bigo FROM sale_ready WHERE code = %1").arg(code)), shown.bigo) << c.set;
    }

    // Ordered meanwhile stays Taken; the settlement of ordered lines is
    // held to the row as read as well.
    WaitingSale shown;
    ASSERT_TRUE(WaitingStore::Load(code, shown));
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 1, qnt = 7 WHERE code = %1").arg(code));
    shown.qnt = 9;
    EXPECT_EQ(WaitingStore::Update(shown), Write::Taken);
    shown.countamt = 1800;
    EXPECT_EQ(WaitingStore::Update(shown, true), Write::Stale);
    ASSERT_TRUE(WaitingStore::Load(code, shown));
    shown.countamt = 1800;
    EXPECT_EQ(WaitingStore::Update(shown, true), Write::Done);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', qnt, countamt, print_ox) FROM sale_ready WHERE code = %1").arg(code)),
              QStringLiteral("7|1800|1"));
}

// A waiting sale deleted from a list read before another clerk changed it
// (on the test's own connection): refused and kept; deleted as read again,
// it goes. A change of a column the list does not hold lets it go.
TEST_F(WaitingStoreTest, ADeleteOfARowChangedSinceItWasListedIsRefused)
{
    REQUIRE_FIRM();
    const struct {
        const char* set;
        Write expected;
    } cases[] = {
        {"qnt = 5, amount = 5000, tax = 500, total = 5500", Write::Stale},
        {"decname = '김영희'", Write::Stale},
        {"countamt = 100", Write::Stale},
        {"chknum = 'M-9'", Write::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        const long code = Ready("C0000001", "P00001", 3, 1000);
        WaitingSale listed;
        ASSERT_TRUE(WaitingStore::Load(code, listed));
        Exec(QStringLiteral("UPDATE sale_ready SET %1 WHERE code = %2").arg(QString::fromUtf8(c.set)).arg(code));
        EXPECT_EQ(WaitingStore::Delete(code, listed.seen), c.expected);
        if (c.expected == Write::Stale) {
            EXPECT_EQ(Count("sale_ready", QStringLiteral("code = %1").arg(code)), 1);
            WaitingSale again;
            ASSERT_TRUE(WaitingStore::Load(code, again));
            EXPECT_EQ(WaitingStore::Delete(code, again.seen), Write::Done);
        }
        EXPECT_EQ(Count("sale_ready", QStringLiteral("code = %1").arg(code)), 0);
    }
    // Ordered meanwhile stays Taken, gone stays Missing.
    const long code = Ready("C0000001", "P00001", 3, 1000);
    WaitingSale listed;
    ASSERT_TRUE(WaitingStore::Load(code, listed));
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 1, qnt = 4 WHERE code = %1").arg(code));
    EXPECT_EQ(WaitingStore::Delete(code, listed.seen), Write::Taken);
    Exec(QStringLiteral("DELETE FROM sale_ready WHERE code = %1").arg(code));
    EXPECT_EQ(WaitingStore::Delete(code, listed.seen), Write::Missing);
}

// The other workstation's change is not yet committed when this save
// comes: the save waits for the row and then finds it changed. A check
// read before the write would have let it through.
TEST_F(WaitingStoreTest, ASaveWaitingForAnotherWorkstationsChangeFindsItChanged)
{
    REQUIRE_FIRM();
    const long code = Ready("C0000001", "P00001", 3, 1000);
    WaitingSale shown;
    ASSERT_TRUE(WaitingStore::Load(code, shown));
    OtherSession ws(db);
    ASSERT_TRUE(ws.Begin(QStringLiteral("UPDATE sale_ready SET qnt = 5, amount = 5000, tax = 500, total = 5500 WHERE code = %1")
                             .arg(code)
                             .toLatin1()
                             .constData()));
    ws.CommitLater(300);
    shown.price = 2000, shown.amount = 6000, shown.tax = 600, shown.total = 6600;
    EXPECT_EQ(WaitingStore::Update(shown), Write::Stale);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', qnt, price, total) FROM sale_ready WHERE code = %1").arg(code)),
              QStringLiteral("5|1000|5500"));
}

// The settlement amounts gathered onto one line: all rows or none, so a
// row changed elsewhere loses no amount of the others.
TEST_F(WaitingStoreTest, GatheringSettlementAmountsWritesAllRowsAsReadOrNone)
{
    REQUIRE_FIRM();
    const long a = Ready("C0000001", "P00002", 1, 10000);
    const long b = Ready("C0000001", "P00002", 2, 10000);
    Exec(QStringLiteral("UPDATE sale_ready SET countamt = 9000 WHERE code = %1").arg(a));
    Exec(QStringLiteral("UPDATE sale_ready SET countamt = 18000 WHERE code = %1").arg(b));
    WaitingSale sa, sb;
    ASSERT_TRUE(WaitingStore::Load(a, sa));
    ASSERT_TRUE(WaitingStore::Load(b, sb));
    std::vector<WaitingStore::SeenRow> rows{{a, sa.seen}, {b, sb.seen}};
    Exec(QStringLiteral("UPDATE sale_ready SET countamt = 17000 WHERE code = %1").arg(b));
    const auto amounts = [&] {
        return Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(countrate, ':', countamt) ORDER BY code SEPARATOR '|') FROM sale_ready "
                                   "WHERE code IN (%1, %2)")
                        .arg(a)
                        .arg(b));
    };
    const QString before = amounts();
    EXPECT_EQ(WaitingStore::GatherCountAmt(rows, 27000, 270), Write::Stale);
    EXPECT_EQ(amounts(), before);
    ASSERT_TRUE(WaitingStore::Load(b, sb));
    rows[1].seen = sb.seen;
    EXPECT_EQ(WaitingStore::GatherCountAmt(rows, 26000, 260), Write::Done);
    EXPECT_EQ(amounts(), QStringLiteral("260:26000|0:0"));
    // The rows as written are what the window holds next.
    WaitingSale now;
    ASSERT_TRUE(WaitingStore::Load(a, now));
    EXPECT_EQ(rows[0].seen, now.seen);
    EXPECT_NE(rows[0].seen, sa.seen);
    rows.push_back({b + 1000, QString()});
    EXPECT_EQ(WaitingStore::GatherCountAmt(rows, 1, 1), Write::Missing);
    EXPECT_EQ(amounts(), QStringLiteral("260:26000|0:0"));
}

TEST_F(WaitingStoreTest, AWaitingSaleBecomesOneSalesLineWithItsPostings)
{
    REQUIRE_FIRM();
    Clock::SetFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 5, 0)));
    const long r1 = Ready("C0000001", "P00001", 2, 1000, "2026-05-03");
    Exec(QStringLiteral("UPDATE sale_ready SET receipttype = 1, packageno = 'L-7', countamt = 2000, countrate = 90.9, "
                        "proof = '세금계산서', dehp = '010-1234-5678' WHERE code = %1")
             .arg(r1));
    // The cost: the product's average cost as the store holds its site row.
    Exec("UPDATE product_d SET avecost = 700 WHERE pcode = 'P00001' AND ocode = 1");
    WaitingStore::Conversion c;
    c.dealdate = QStringLiteral("2026-05-10");
    c.location = QStringLiteral("AC");
    QString line;
    ASSERT_EQ(WaitingStore::ToSale(r1, c, line), Convert::Done);
    // The code takes the waiting sale's date, the line the deposit date.
    EXPECT_EQ(line, QStringLiteral("260503010001"));
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(line),
                   "ocode, scode, ccode, pcode, qnt, price, amount, tax, dc, total, dealdate, dealtime, charge, regucode, cost, "
                   "tcode, gatype, receipttype, packageno, c_deliver, c_market, print_ox, proof, readycode, decname, dehp, "
                   "deaddr1, location, countrate, countamt"),
              QStringLiteral("1|1|C0000001|P00001|2|1000|2000|200|0|2200|2026-05-10|1005|01|01|1400|1|0|1|L-7|2|2|0|세금계산서|%1|"
                             "홍길동|010-1234-5678|서울시 중구|AC|90.9|2000")
                  .arg(r1));
    EXPECT_EQ(Num(QStringLiteral("SELECT print_ox FROM sale_ready WHERE code = %1").arg(r1)), 1);
    EXPECT_EQ(Text("SELECT lasttrade FROM customer WHERE code = 'C0000001'"), QStringLiteral("2026-05-10"));
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), m_baln["C0000001"] + 2200);

    // Once ordered it never becomes a second line.
    EXPECT_EQ(WaitingStore::ToSale(r1, c, line), Convert::Taken);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(Count("sale"), 1);
    EXPECT_EQ(WaitingStore::ToSale(999, c, line), Convert::Taken);

    // A line without a product moves the balance, no stock; without a
    // deposit date the line takes the waiting sale's date.
    const long r2 = Ready("C0000002", "000000", 1, 5000, "2026-05-03");
    ASSERT_EQ(WaitingStore::ToSale(r2, {}, line), Convert::Done);
    EXPECT_EQ(line, QStringLiteral("260503010002"));
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(line), "pcode, dealdate, cost"), QStringLiteral("000000|2026-05-03|0"));
    ExpectBooksAgree();
}

TEST_F(WaitingStoreTest, ARowChangedAfterTheRunReadItBecomesTheLineAsStoredNow)
{
    REQUIRE_FIRM();
    const long kept = Ready("C0000001", "P00001", 2, 1000);
    const long edited = Ready("C0000001", "P00001", 2, 1000);
    const long gone = Ready("C0000002", "P00002", 1, 500);
    const long ordered = Ready("C0000002", "P00002", 1, 500);
    const long recased = Ready("C0000001", "P00001", 1, 1000, QStringLiteral("2026-12-16"), QStringLiteral("kim"));
    WaitingStore::Converter run;
    ASSERT_TRUE(run.Prefetch({kept, edited, gone, ordered, recased}));
    // Another workstation meanwhile: edits, a delete and a conversion.
    Exec(QStringLiteral("UPDATE sale_ready SET qnt = 3, amount = 3000, tax = 300, total = 3300 WHERE code = %1").arg(edited));
    Exec(QStringLiteral("UPDATE sale_ready SET decname = 'KIM' WHERE code = %1").arg(recased));
    Exec(QStringLiteral("DELETE FROM sale_ready WHERE code = %1").arg(gone));
    QString line;
    ASSERT_EQ(WaitingStore::ToSale(ordered, {}, line), Convert::Done);
    const QString theirs = line;

    ASSERT_EQ(run.Run(kept, {}, line), Convert::Done);
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(line), "qnt, total"), QStringLiteral("2|2200"));
    ASSERT_EQ(run.Run(edited, {}, line), Convert::Done);
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(line), "qnt, total, readycode"), QStringLiteral("3|3300|%1").arg(edited));
    ASSERT_EQ(run.Run(recased, {}, line), Convert::Done);
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(line), "CONCAT('[', decname, ']')"), QStringLiteral("[KIM]"));
    EXPECT_EQ(run.Run(gone, {}, line), Convert::Taken);
    EXPECT_EQ(run.Run(ordered, {}, line), Convert::Taken);
    EXPECT_EQ(Count("sale"), 4);
    EXPECT_EQ(Count("sale", QStringLiteral("readycode = %1").arg(ordered)), 1);
    EXPECT_EQ(Line(QStringLiteral("readycode = %1").arg(ordered), "code"), theirs);
    ExpectBooksAgree();
}

// A whole run at once: rows still as read go together and are numbered in
// their order; once any of them changed meanwhile, every row ends as it
// would alone (the edited one as stored now, the deleted and the ordered
// ones refused), and nothing is made twice.
TEST_F(WaitingStoreTest, ARunConvertsItsRowsTogetherAndEachEndsAsItWouldAlone)
{
    REQUIRE_FIRM();
    auto jobsOf = [](std::initializer_list<long> codes) {
        std::vector<WaitingStore::Converter::Job> jobs;
        for (long c : codes) {
            WaitingStore::Converter::Job j;
            j.code = c;
            jobs.push_back(j);
        }
        return jobs;
    };
    const long a = Ready("C0000001", "P00001", 2, 1000), b = Ready("C0000002", "P00002", 1, 500),
               c = Ready("C0000001", "P00002", 3, 500);
    WaitingStore::Converter first;
    ASSERT_TRUE(first.Prefetch({a, b, c}));
    std::vector<WaitingStore::Converter::Job> run1 = jobsOf({a, b, c});
    first.RunAll(run1);
    QStringList made;
    for (const auto& j : run1) {
        EXPECT_EQ(j.result, Convert::Done) << j.code;
        EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(j.saleCode), "readycode"), QString::number(j.code));
        made << j.saleCode;
    }
    QStringList sorted = made;
    sorted.sort();
    EXPECT_EQ(made, sorted) << "numbered in the order of the run";
    EXPECT_EQ(Count("sale_ready", "print_ox = 1"), 3);
    ExpectBooksAgree();

    const long kept = Ready("C0000001", "P00001", 2, 1000), edited = Ready("C0000001", "P00001", 2, 1000),
               gone = Ready("C0000002", "P00002", 1, 500), ordered = Ready("C0000002", "P00002", 1, 500);
    WaitingStore::Converter second;
    ASSERT_TRUE(second.Prefetch({kept, edited, gone, ordered}));
    Exec(QStringLiteral("UPDATE sale_ready SET qnt = 3, amount = 3000, tax = 300, total = 3300 WHERE code = %1").arg(edited));
    Exec(QStringLiteral("DELETE FROM sale_ready WHERE code = %1").arg(gone));
    QString theirs;
    ASSERT_EQ(WaitingStore::ToSale(ordered, {}, theirs), Convert::Done);
    std::vector<WaitingStore::Converter::Job> run2 = jobsOf({kept, edited, gone, ordered});
    second.RunAll(run2);
    EXPECT_EQ(run2[0].result, Convert::Done);
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(run2[0].saleCode), "qnt, total"), QStringLiteral("2|2200"));
    EXPECT_EQ(run2[1].result, Convert::Done);
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(run2[1].saleCode), "qnt, total"), QStringLiteral("3|3300"));
    EXPECT_EQ(run2[2].result, Convert::Taken);
    EXPECT_EQ(run2[3].result, Convert::Taken);
    EXPECT_EQ(Count("sale", QStringLiteral("readycode = %1").arg(ordered)), 1);
    EXPECT_EQ(Count("sale"), 6);
    ExpectBooksAgree();
}

// A run needs no rows read ahead: its rows go together, read as stored
// when taken, in one transaction; a row of a closed month sends its group
// back to be run row by row, and only that row stays open.
TEST_F(WaitingStoreTest, ARunTakesItsRowsTogetherAsStoredWhenTaken)
{
    REQUIRE_FIRM();
    std::vector<WaitingStore::Converter::Job> jobs;
    for (int i = 0; i < 30; ++i) {
        WaitingStore::Converter::Job j;
        j.code = Ready(i % 2 ? "C0000001" : "C0000002", i % 3 ? "P00001" : "P00002", 1 + i % 4, 1000 + 10 * i);
        jobs.push_back(j);
    }
    Exec(QStringLiteral("UPDATE sale_ready SET qnt = 9, amount = 9000, tax = 900, total = 9900 WHERE code = %1").arg(jobs[4].code));
    auto commits = [] {
        return VbVal(modMySQL_Func::Query(QStringLiteral("SHOW SESSION STATUS LIKE 'Com_commit'")).Row(0).Text(1));
    };
    const double before = commits();
    WaitingStore::Converter run;
    run.RunAll(jobs);
    EXPECT_EQ(commits() - before, 1) << "one transaction for the run";
    QStringList made;
    for (const auto& j : jobs) {
        EXPECT_EQ(j.result, Convert::Done) << j.code;
        made << j.saleCode;
    }
    QStringList sorted = made;
    sorted.sort();
    EXPECT_EQ(made, sorted) << "numbered in the order of the run";
    EXPECT_EQ(Line(QStringLiteral("readycode = %1").arg(jobs[4].code), "qnt, total"), QStringLiteral("9|9900"));
    EXPECT_EQ(Count("sale_ready", "print_ox = 0"), 0);
    ExpectBooksAgree();

    const long open = Ready("C0000001", "P00001", 1, 1000, "2026-12-16"), shut = Ready("C0000001", "P00001", 1, 1000, "2026-11-30"),
               later = Ready("C0000002", "P00002", 2, 500, "2026-12-17");
    Exec("UPDATE options SET optvalue = '202611' WHERE optname = '마감년월'");
    std::vector<WaitingStore::Converter::Job> second(3);
    second[0].code = open;
    second[1].code = shut;
    second[2].code = later;
    WaitingStore::Converter again;
    again.RunAll(second);
    EXPECT_EQ(second[0].result, Convert::Done);
    EXPECT_EQ(second[1].result, Convert::Closed);
    EXPECT_EQ(second[2].result, Convert::Done);
    EXPECT_EQ(Num(QStringLiteral("SELECT print_ox FROM sale_ready WHERE code = %1").arg(shut)), 0);
    EXPECT_EQ(Count("sale", QStringLiteral("readycode = %1").arg(shut)), 0);
    ExpectBooksAgree();
}

// A group's line carries every column of its waiting sale as stored, and
// the line's own columns as a conversion alone gives them.
TEST_F(WaitingStoreTest, AGroupsLineCarriesEveryColumnOfItsWaitingSale)
{
    REQUIRE_FIRM();
    Clock::SetFixed(QDateTime(QDate(2026, 12, 17), QTime(14, 38, 0)));
    const long a = Ready("C0000001", "P00001", 2, 1000, "2026-05-03"), b = Ready("C0000002", "P00002", 3, 500, "2026-05-04");
    // Every column a distinct value, none of them a default.
    Exec(QStringLiteral("UPDATE sale_ready SET scode = 2, charge = '02', pnorm = '10mm', dc = 7, c_deliver = 2, c_market = 3, "
                        "packageno = 'L-7', receipttype = 2, proof = '현금영수증', message = '문 앞', detel = '02-123-4567', "
                        "dehp = '010-9876-5432', dezip = '04524', deaddr2 = '2층', bigo = '비고', countrate = 90.5, "
                        "chargerate = 3.5, countamt = 1810, setcode = 'S-1' WHERE code = %1")
             .arg(a));
    std::vector<WaitingStore::Converter::Job> jobs(2);
    jobs[0].code = a;
    Exec("UPDATE product_d SET avecost = 700 WHERE pcode = 'P00001' AND ocode = 1");
    jobs[0].conversion.location = QStringLiteral("AC");
    jobs[0].conversion.dealdate = QStringLiteral("2026-05-10");
    jobs[1].code = b;
    WaitingStore::Converter run;
    run.RunAll(jobs);
    ASSERT_EQ(jobs[0].result, Convert::Done);
    ASSERT_EQ(jobs[1].result, Convert::Done);
    const char* copied[] = {"scode", "charge", "ccode", "pcode", "pname", "pnorm", "qnt", "price", "amount", "tax", "dc",
                            "total", "c_deliver", "c_market", "packageno", "receipttype", "proof", "message", "decname", "detel",
                            "dehp", "dezip", "deaddr1", "deaddr2", "bigo", "chargerate", "countamt", "setcode"};
    for (const char* col : copied)
        EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM sale s JOIN sale_ready r ON r.code = s.readycode WHERE s.%1 <=> r.%1")
                          .arg(QLatin1String(col))),
                  2)
            << col;
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(jobs[0].saleCode),
                   "code, ocode, dealdate, regucode, cost, tcode, gatype, dealtime, print_ox, readycode, location"),
              QStringLiteral("260503010001|1|2026-05-10|01|1400|1|0|1438|0|%1|AC").arg(a));
    // A settlement rate of its own is kept; none starts at full settlement;
    // each line's cost is its product's average cost, as a typed line's.
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(jobs[0].saleCode), "countrate"), QStringLiteral("90.5"));
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(jobs[1].saleCode), "code, dealdate, cost, countrate, readycode, location"),
              QStringLiteral("260504010001|2026-05-04|300|100|%1|").arg(b));
    EXPECT_EQ(Count("sale_ready", "print_ox = 1 AND lasteditnow = '20261217 143800'"), 2);
    ExpectBooksAgree();
}

// Another workstation's change of a row is not yet committed when the
// group comes to take it: the group waits for the row, then takes it as
// committed (edited), or leaves it to that workstation (ordered or
// deleted) and runs the other rows alone. A read of the rows before the
// take would have made the line of the row as it was.
TEST_F(WaitingStoreTest, AGroupWaitingForAnotherWorkstationsChangeTakesTheRowAsCommitted)
{
    REQUIRE_FIRM();
    struct Case {
        const char* change;  // %1: the row's code
        Convert result;
        const char* line;  // qnt|total of its line, empty: none
    } cases[] = {
        {"UPDATE sale_ready SET qnt = 5, amount = 5000, tax = 500, total = 5500 WHERE code = %1", Convert::Done, "5|5500"},
        {"UPDATE sale_ready SET print_ox = 1 WHERE code = %1", Convert::Taken, ""},
        {"DELETE FROM sale_ready WHERE code = %1", Convert::Taken, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        std::vector<WaitingStore::Converter::Job> jobs(5);
        for (int i = 0; i < 5; ++i)
            jobs[size_t(i)].code = Ready(i % 2 ? "C0000001" : "C0000002", "P00001", 2, 1000);
        const long row = jobs[2].code;
        const int before = Count("sale");
        OtherSession ws(db);
        ASSERT_TRUE(ws.Begin(QString::fromLatin1(c.change).arg(row).toLatin1().constData()));
        ws.CommitLater(300);
        WaitingStore::Converter run;
        run.RunAll(jobs);
        for (const auto& j : jobs)
            EXPECT_EQ(j.result, j.code == row ? c.result : Convert::Done) << j.code;
        EXPECT_EQ(Line(QStringLiteral("readycode = %1").arg(row), "qnt, total"), QString::fromLatin1(c.line));
        EXPECT_EQ(Count("sale"), before + (c.result == Convert::Done ? 5 : 4));
        EXPECT_EQ(Count("sale_ready", "print_ox = 0"), 0);
        ExpectBooksAgree();
    }
}

TEST_F(WaitingStoreTest, AClosedMonthOrAFailedLineKeepsNothing)
{
    REQUIRE_FIRM();
    const long r = Ready("C0000001", "P00001", 3, 1000, "2026-11-30");
    Exec("UPDATE options SET optvalue = '202611' WHERE optname = '마감년월'");
    QString line;
    EXPECT_EQ(WaitingStore::ToSale(r, {}, line), Convert::Closed);
    // A deposit date after the closing month is taken.
    WaitingStore::Conversion later;
    later.dealdate = QStringLiteral("2026-12-01");
    Exec("CREATE TRIGGER refuse_sale BEFORE INSERT ON sale FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    EXPECT_EQ(WaitingStore::ToSale(r, later, line), Convert::Failed);
    // The waiting sale stays open and nothing is posted.
    EXPECT_EQ(Num(QStringLiteral("SELECT print_ox FROM sale_ready WHERE code = %1").arg(r)), 0);
    EXPECT_EQ(Count("sale"), 0);
    ExpectBooksAgree();
    Exec("DROP TRIGGER refuse_sale");
    EXPECT_EQ(WaitingStore::ToSale(r, later, line), Convert::Done);
    EXPECT_EQ(Text(QStringLiteral("SELECT dealdate FROM sale WHERE readycode = %1").arg(r)), QStringLiteral("2026-12-01"));
    ExpectBooksAgree();
}

TEST_F(WaitingStoreTest, ASetSoldMakesItsSetLikeASalesVoucher)
{
    REQUIRE_FIRM();
    modMain::UseSetProd = true;
    modMain::SetProdMode = 1;
    const long r = Ready("C0000001", "P00003", 2, 5000);
    QString line;
    ASSERT_EQ(WaitingStore::ToSale(r, {}, line), Convert::Done);
    // Two sets of two bolts and four nuts each came out of warehouse 1.
    EXPECT_EQ(Count("makelist_m", "maketype = 3 AND pcode = 'P00003'"), 1);
    EXPECT_DOUBLE_EQ(Stock("P00001", 1, 1), (m_stock[{"P00001", 1}] - 4));
    EXPECT_DOUBLE_EQ(Stock("P00002", 1, 1), (m_stock[{"P00002", 1}] - 8));
}

TEST_F(WaitingStoreTest, TwoWorkstationsConvertingTheSameRowsMakeOneLineEach)
{
    REQUIRE_FIRM();
    std::vector<long> codes;
    for (int i = 0; i < 30; ++i)
        codes.push_back(Ready(i % 2 ? "C0000001" : "C0000002", i % 3 ? "P00001" : "P00002", 1 + i % 4, 1000 + 10 * i));
    // The second workstation is a process of its own with its own connection.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The parent's connection is left alone: a close here would end it.
        (void)modMySQL_Func::g_oMySQL[0].release();
        if (!TestFirm::ConnectQueryServices(db))
            _exit(255);
        modMain::CurUserCode = QStringLiteral("02");
        // One run reads its rows at once, the other reads each again.
        int made = 0;
        QString line;
        for (auto it = codes.rbegin(); it != codes.rend(); ++it)
            made += WaitingStore::ToSale(*it, {}, line) == Convert::Done ? 1 : 0;
        _exit(made);
    }
    WaitingStore::Converter run;
    ASSERT_TRUE(run.Prefetch(QList<long>(codes.begin(), codes.end())));
    int made = 0;
    QString line;
    for (long c : codes)
        made += run.Run(c, {}, line) == Convert::Done ? 1 : 0;
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const int theirs = WEXITSTATUS(status);
    ASSERT_NE(theirs, 255);
    EXPECT_EQ(made + theirs, int(codes.size()));
    EXPECT_EQ(Count("sale"), int(codes.size()));
    EXPECT_EQ(Count("sale", "readycode = 0"), 0);
    EXPECT_EQ(Num("SELECT COUNT(DISTINCT readycode) FROM sale"), double(codes.size()));
    EXPECT_EQ(Count("sale_ready", "print_ox = 0"), 0);
    ExpectBooksAgree();
}

TEST_F(WaitingStoreTest, SettlementFiguresAndLabelsOnTheSalesLines)
{
    REQUIRE_FIRM();
    const long r1 = Ready("C0000001", "P00001", 1, 10000), r2 = Ready("C0000001", "P00001", 3, 10000);
    QString l1, l2;
    ASSERT_EQ(WaitingStore::ToSale(r1, {}, l1), Convert::Done);
    ASSERT_EQ(WaitingStore::ToSale(r2, {}, l2), Convert::Done);
    EXPECT_TRUE(WaitingStore::SettleSales(r1, 90, 9900));
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(l1), "countrate, countamt"), QStringLiteral("90|9900"));
    EXPECT_EQ(Line(QStringLiteral("code = '%1'").arg(l2), "countrate, countamt"), QStringLiteral("100|0"))
        << "not settled yet: full settlement, as a typed line starts";
    EXPECT_TRUE(WaitingStore::SetChargeRate({l1, l2}, {r1}, 3.3));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(chargerate ORDER BY code) FROM sale"), QStringLiteral("3.3,3.3"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(chargerate ORDER BY code) FROM sale_ready"), QStringLiteral("3.3,0"));
    EXPECT_EQ(WaitingStore::MarketBankbook(2), 7);
    EXPECT_EQ(WaitingStore::MarketBankbook(42), 0);

    // A label is printed when a line or a package of today has been exported.
    const QString today = Clock::ServerToday().toString(QStringLiteral("yyyy-MM-dd"));
    Exec(QStringLiteral("UPDATE sale SET dealdate = '%1', packageno = 'P-1', print_ox = 1 WHERE code = '%2'").arg(today, l1));
    Exec(QStringLiteral("UPDATE sale SET dealdate = '2020-01-01', packageno = 'P-2', print_ox = 1 WHERE code = '%1'").arg(l2));
    Exec(QStringLiteral("INSERT INTO invoice (dealdate, ccode, packageno, print_ox) VALUES ('%1', 'C0000002', 'P-3', 2), "
                        "('%1', 'C0000002', 'P-4', 0)")
             .arg(today));
    const std::tuple<const char*, const char*, bool> labels[] = {{"C0000001", "P-1", true},  {"C0000002", "P-1", false},
                                                                 {"C0000001", "P-2", false}, {"C0000002", "P-3", true},
                                                                 {"C0000002", "P-4", false}, {"C0000001", "P'1", false}};
    for (const auto& [c, p, printed] : labels)
        EXPECT_EQ(WaitingStore::LabelPrintedToday(QString::fromLatin1(c), QString::fromLatin1(p)), printed) << c << " " << p;
}

TEST_F(WaitingStoreTest, TheListShowsWhatItsFiltersAsk)
{
    REQUIRE_FIRM();
    const long a = Ready("C0000001", "P00001", 11, 100, "2026-12-10", "O'Neil");
    const long b = Ready("C0000002", "P00001", 10, 100, "2026-12-11", "김수취");
    const long c = Ready("C0000001", "P00002", 20, 100, "2026-12-12", "박수취");
    const long free = Ready("C0000003", "000000", 1, 100, "2026-12-12");
    const long ordered = Ready("C0000001", "P00001", 1, 100, "2026-12-12");
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 1 WHERE code = %1").arg(ordered));
    Exec("UPDATE product_m SET packageunit = 10 WHERE code = 'P00001'");
    Exec("UPDATE invn_real SET qnt = 5 WHERE pcode = 'P00001'");
    auto list = [](WaitingStore::ListFilter f) {
        if (f.date1.isEmpty()) {
            f.date1 = QStringLiteral("2026-12-01");
            f.date2 = QStringLiteral("2026-12-31");
        }
        return WaitingStore::List(f);
    };
    auto codes = [&](const WaitingStore::ListFilter& f) { return Codes(list(f), "code").join(QLatin1Char(',')); };
    auto n = [](long v) { return QString::number(v); };
    WaitingStore::ListFilter f;
    EXPECT_EQ(codes(f), QStringList({n(a), n(b), n(c), n(free)}).join(QLatin1Char(',')));
    // Every stock row of the product counts once: 5 in each of 4 rows.
    SqlResult all = list(f);
    EXPECT_DOUBLE_EQ(all.Row(0).Num(QStringLiteral("stock")), 20);
    f.state = 1;
    EXPECT_EQ(codes(f), n(ordered));
    f = {};
    f.date1 = QStringLiteral("2026-12-31");
    f.date2 = QStringLiteral("2026-12-01");
    EXPECT_EQ(codes(f), QString());

    // Larger than one package: 11 of 10 yes, 10 of 10 no, a product without a package unit never.
    f = {};
    f.divisible = true;
    EXPECT_EQ(codes(f), n(a));
    // The search word is taken literally; "=" wants the whole value.
    f = {};
    f.findCols = QStringLiteral("r.decname");
    f.findWord = QStringLiteral("O'N");
    f.findMode = QStringLiteral("*s*");
    EXPECT_EQ(codes(f), n(a));
    f.findMode = QStringLiteral("=");
    EXPECT_EQ(codes(f), QString());
    f.findWord = QStringLiteral("O'Neil");
    EXPECT_EQ(codes(f), n(a));
    f.findCols = QStringLiteral("c.telno1,c.hpno");
    Exec("UPDATE customer SET hpno = '010-555-1234' WHERE code = 'C0000002'");
    f.findWord = QStringLiteral("1234");
    f.findMode = QStringLiteral("*s");
    EXPECT_EQ(codes(f), n(b));
    // Customer, market, person in charge.
    f = {};
    f.ccode = QStringLiteral("C0000001");
    EXPECT_EQ(codes(f), n(a) + QLatin1Char(',') + n(c));
    f = {};
    f.market = 3;
    EXPECT_EQ(codes(f), QString());
    f.market = 2;
    f.charge = QStringLiteral("02");
    EXPECT_EQ(codes(f), QString());

    // Two receipts by card after the date: listed once, with the same stock.
    Exec("INSERT INTO receive (ccode, dealdate, type, amount) VALUES ('C0000001', '2026-12-20', 8, 100), "
         "('C0000001', '2026-12-21', 8, 100), ('C0000002', '2026-12-01', 8, 100)");
    f = {};
    f.prepaid = true;
    SqlResult pre = list(f);
    EXPECT_EQ(Codes(pre, "code").join(QLatin1Char(',')), n(a) + QLatin1Char(',') + n(c));
    EXPECT_DOUBLE_EQ(pre.Row(0).Num(QStringLiteral("stock")), 20);
    // A postcode holding two special postcodes: listed once, marked.
    Exec(QStringLiteral("UPDATE sale_ready SET dezip = '799-80' WHERE code = %1").arg(b));
    Exec("INSERT INTO specialzip (zipcode) VALUES ('799'), ('80')");
    f = {};
    f.special = true;
    SqlResult sp = list(f);
    EXPECT_EQ(Codes(sp, "code").join(QLatin1Char(',')), n(b));
    EXPECT_EQ(sp.Row(0).Int(QStringLiteral("special")), 1);
    EXPECT_DOUBLE_EQ(sp.Row(0).Num(QStringLiteral("stock")), 20);

    // A hidden person in charge, or a product without its site row, hides the line.
    Exec(QStringLiteral("UPDATE sale_ready SET charge = '02' WHERE code = %1").arg(c));
    Exec("UPDATE local_user SET hidden = 1 WHERE code = '02'");
    Exec("DELETE FROM product_d WHERE pcode = 'P00001' AND ocode = 1");
    f = {};
    EXPECT_EQ(codes(f), n(free));
    // By customer: short names in order.
    Exec("UPDATE local_user SET hidden = 0 WHERE code = '02'");
    f.order = 1;
    EXPECT_EQ(Codes(list(f), "compalias").join(QLatin1Char(',')), QStringLiteral("서해,한빛"));
}

// A waiting sale whose warehouse, courier or market has no row (a firm made
// before the direct-sale market was every firm's) is listed all the same,
// with that name empty, so that it can still become a sale.
TEST_F(WaitingStoreTest, AWaitingSaleWhoseCodesHaveNoRowIsListedAllTheSame)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        const char* set;
        const char* empty;  // the name the list then shows empty
    } cases[] = {
        {"the market", "c_market = 77", "mname"},
        {"the courier", "c_deliver = 77", "dname"},
        {"the warehouse", "scode = 77", "sname"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM sale_ready");
        const long r = Ready("C0000001", "P00001", 2, 100, "2026-12-10");
        Exec(QStringLiteral("UPDATE sale_ready SET %1 WHERE code = %2").arg(QString::fromLatin1(c.set)).arg(r));
        WaitingStore::ListFilter f;
        f.date1 = QStringLiteral("2026-12-01");
        f.date2 = QStringLiteral("2026-12-31");
        const SqlResult l = WaitingStore::List(f);
        ASSERT_EQ(Codes(l, "code"), QStringList{QString::number(r)});
        EXPECT_EQ(l.Row(0).Text(QString::fromLatin1(c.empty)), QString());
        EXPECT_EQ(l.Row(0).Text(QStringLiteral("compalias")), QStringLiteral("한빛"));
    }
}

TEST_F(WaitingStoreTest, TheSearchFindsOrderedSalesByTheEndOfANumberOrPartOfAName)
{
    REQUIRE_FIRM();
    const long a = Ready("C0000001", "P00001", 1, 100, "2026-05-02", "홍1234");
    const long b = Ready("C0000002", "P00001", 1, 100, "2026-05-09", "김");
    const long c = Ready("C0000002", "P00001", 1, 100, "2026-05-09", "이");
    const long open = Ready("C0000002", "P00001", 1, 100, "2026-05-09", "박");
    Exec(QStringLiteral("UPDATE sale_ready SET dehp = '010-9999-1234' WHERE code IN (%1, %2)").arg(b).arg(open));
    Exec(QStringLiteral("UPDATE sale_ready SET chknum = '1234-77', detel = '02-1234-0000' WHERE code = %1").arg(c));
    Exec(QStringLiteral("UPDATE sale_ready SET print_ox = 1 WHERE code IN (%1, %2, %3)").arg(a).arg(b).arg(c));
    SqlResult r = WaitingStore::SearchOrdered(QStringLiteral("1234"), QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31"));
    EXPECT_EQ(Codes(r, "sdate").join(QLatin1Char(',')), QStringLiteral("2026-05-09,2026-05-02"));
    EXPECT_EQ(Codes(r, "decname").join(QLatin1Char(',')), QStringLiteral("김,홍1234"));
    EXPECT_EQ(WaitingStore::SearchOrdered(QStringLiteral("'"), QStringLiteral("2026-05-01"), QStringLiteral("2026-05-31")).RowCount(), 0);
}
