// Saving, editing and deleting receipts, payments and offsets: the balance
// and point postings against a recomputation from the stored rows, the
// cash-book line of a cash receipt, notes and the once-a-day offset.
#include "core/util/LoginState.h"
#include "receipts/RecvStore.h"
#include "support/FirmFixture.h"
#include "masters/FinanceFixture.h"

namespace {
using RecvStore::Outcome;
using RecvStore::Voucher;

// Builds a voucher that has no code yet, so its first Save stores a new row and fills in the code;
// saving the same object again is then an edit. The name ends in the customer code's last digit,
// and the cash-book check later expects it as 거래처1.
Voucher make(const QString& cust, double amount, int type = 1, double dc = 0, double used = 0, double saved = 0)
{
    Voucher v;
    v.dealdate = QStringLiteral("2026-12-10");
    v.ccode = cust;
    v.custName = QStringLiteral("거래처") + cust.right(1);
    v.amount = amount;
    v.dc = dc;
    v.type = type;
    v.usepoint = used;
    v.savepoint = saved;
    v.charge = QStringLiteral("01");
    v.installment = QStringLiteral("00");
    return v;
}
}

// Keeps the balances and points each customer starts with, so that a test can compare what
// RecvStore posted with what the stored rows add up to, after any mix of saves, edits and deletes.
class RecvStoreTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        // Card 1 and bank book 1 are what subcode "1" refers to in the card and bank cases, whose
        // memos spell out these names.
        Exec("INSERT INTO crcard (code, name, fee, setday) VALUES (1, '국민카드', 2.5, 3)");
        Exec("INSERT INTO bankbook (code, ocode, bkname, number, name) VALUES (1, 1, '국민은행', '111-01', '본사')");
        // Taken before any voucher is stored; a later snapshot would already contain postings and
        // hide an error in them.
        for (const char* c : {"C0000001", "C0000002"})
            m_start[c] = {SaleBaln(c), BuyBaln(c), Num(QStringLiteral("SELECT curnpoint FROM customer WHERE code='%1'").arg(c))};
    }
    // The balances and points the stored rows give, from the fixture's start.
    void ExpectRecomputed(const QString& c)
    {
        // Index 0 is the sale balance, 1 the buying balance, 2 the points. A customer not listed
        // in SetUp would silently start from zeros here.
        const auto& s = m_start[c];
        const QString sum = QStringLiteral("SELECT COALESCE(SUM(amount + dc + usepoint), 0) FROM %1 WHERE ccode = '%2'");
        // Discount and used points settle the debt as the money does, so a receipt of 100,000 with
        // 5,000 discount and 1,000 points lowers the sale balance by 106,000. The check holds only
        // while balances move together with rows: a test that changes a stored amount by hand must
        // change the balance too.
        EXPECT_DOUBLE_EQ(SaleBaln(c), s[0] - Num(sum.arg("receive", c))) << c.toStdString();
        EXPECT_DOUBLE_EQ(BuyBaln(c), s[1] - Num(sum.arg("payment", c))) << c.toStdString();
        const QString pts = QStringLiteral("SELECT COALESCE(SUM(savepoint - usepoint), 0) FROM %1 WHERE ccode = '%2'");
        // Points are one total per customer, so receipts and payments both count toward it, earned
        // less used.
        EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT curnpoint FROM customer WHERE code='%1'").arg(c)),
                         s[2] + Num(pts.arg("receive", c)) + Num(pts.arg("payment", c)))
            << c.toStdString();
    }
    std::map<QString, std::array<double, 3>> m_start;
};

// Saves one voucher of each case in turn on the same customer, so the postings pile up and are
// recomputed after every save.
TEST_F(RecvStoreTest, EveryFundKindPostsTheBalanceRule)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO billnote (code, part, type, amount, dealdate) VALUES ('N-1', 1, 1, 50000, '2026-12-10')");
    struct Case {
        int busiMode, type;
        double amount, dc, used, saved;
        QString subcode, submemo;
    } cases[] = {
        {1, 1, 100000, 5000, 1000, 5000, {}, {}},         {1, 2, 50000, 0, 0, 0, "N-1", {}},
        {1, 3, 20000, 0, 0, 0, "C-3", {}},                {1, 4, 15000, 500, 0, 0, "H-4", {}},
        {1, 5, 30000, 0, 0, 300, "1", "국민카드"},          {1, 6, 40000, 0, 0, 0, "1", "국민은행 본사(111-01)"},
        {1, 8, 12345, 0, 0, 0, "1", "국민카드"},            {0, 1, 7000, 0, 0, 0, {}, {}},
        {0, 6, 8000, 200, 0, 0, "1", "국민은행 본사(111-01)"}, {0, 5, 9000, 0, 0, 0, "1", "국민카드"},
    };
    for (const Case& c : cases) {
        Voucher v = make(QStringLiteral("C0000001"), c.amount, c.type, c.dc, c.used, c.saved);
        v.subcode = c.subcode;
        v.submemo = c.submemo;
        // Given to every kind on purpose: card and bank rows must keep the 77, cash and note rows
        // must store 0.
        v.fee = 77;
        ASSERT_EQ(RecvStore::Save(c.busiMode, v), Outcome::Saved) << c.type;
        EXPECT_GT(v.code, 0);
        // CONCAT yields NULL as soon as one column is NULL, so a column left unset fails the
        // comparison too. The time is only checked for being set, as its value depends on the
        // clock.
        const QString row = Text(QStringLiteral("SELECT CONCAT(type, '|', expiredate, '|', fee, '|', subcode, '|', submemo, '|', "
                                                "ocode, '|', regucode, '|', dealtime <> '0000') FROM %1 WHERE code = %2")
                                     .arg(RecvStore::Table(c.busiMode))
                                     .arg(v.code));
        const bool card = c.type == 5 || c.type == 8, bank = c.type == 6, note = c.type >= 2 && c.type <= 4;
        const QString sub = card || bank ? c.subcode : note ? c.subcode : QString();
        // A note has no memo of its own in the cases; its number is expected in both columns, so
        // N-1 appears as subcode and as submemo.
        const QString memo = card || bank ? c.submemo : note ? c.subcode : QString();
        EXPECT_EQ(row, QStringLiteral("%1|0000-00-00|%2|%3|%4|1|01|1").arg(c.type).arg(card || bank ? 77 : 0).arg(sub, memo))
            << c.type;
        ExpectRecomputed(QStringLiteral("C0000001"));
    }
    // Only the cash receipt entered the cash book, linked to its receipt.
    EXPECT_EQ(Text("SELECT CONCAT(ctype, '|', subcode, '|', acntname, '|', detail, '|', income, '|', outlay, '|', "
                   "recvcode = (SELECT MIN(code) FROM receive)) FROM cashbook"),
              "1|1|상품매출|거래처1|100000|0|1");
    // Each term is amount + discount + used points, such as 15,000 + 500 = 15,500. The three
    // payments are missing from the sum because they post to the buying balance.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 1000 - 106000 - 50000 - 20000 - 15500 - 30000 - 40000 - 12345);
}

// One receipt is edited step by step; each step builds on the row and balances the step before
// left behind.
TEST_F(RecvStoreTest, EditsMoveTheDifferenceAndFollowTheCustomer)
{
    REQUIRE_FIRM();
    Voucher v = make("C0000001", 100000, 1, 5000, 1000, 5000);
    ASSERT_EQ(RecvStore::Save(1, v), Outcome::Saved);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 1000 - 106000);
    // 5,000 points earned less 1,000 used is 4,000, on top of the starting 50.
    EXPECT_DOUBLE_EQ(Num("SELECT curnpoint FROM customer WHERE code='C0000001'"), 50 + 4000);

    // Same customer: amount 80,000 and 4,000 points earned.
    v.amount = 80000;
    v.savepoint = 4000;
    ASSERT_EQ(RecvStore::Save(1, v), Outcome::Saved);
    // The receipt now settles 80,000 + 5,000 + 1,000 = 86,000, so the edit gives back 20,000 of
    // the 106,000 posted before. Posting the new total again without the old one taken off would
    // leave -191,000.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 1000 - 86000);
    EXPECT_DOUBLE_EQ(Num("SELECT curnpoint FROM customer WHERE code='C0000001'"), 50 + 3000);
    // The receipt's cash-book line follows it.
    EXPECT_EQ(Text("SELECT CONCAT(income, '|', sdate) FROM cashbook"), "80000|2026-12-10");
    ExpectRecomputed("C0000001");

    // Nothing changed: no row written, nothing posted.
    EXPECT_EQ(RecvStore::Save(1, v), Outcome::NoChange);
    // An unchanged save that still posted would show here as a balance that no longer matches the
    // rows.
    ExpectRecomputed("C0000001");

    // Another customer and date: the first gets everything back.
    v.ccode = "C0000002";
    // The name goes with the customer code because the cash-book line carries it as its detail,
    // checked below.
    v.custName = "동해유통";
    v.dealdate = "2026-12-11";
    ASSERT_EQ(RecvStore::Save(1, v), Outcome::Saved);
    // The old customer is back at the starting 1,000 and 50 points, while the new one, who started
    // at zero, takes the whole 86,000 and 3,000 points.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 1000);
    EXPECT_DOUBLE_EQ(Num("SELECT curnpoint FROM customer WHERE code='C0000001'"), 50);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000002"), -86000);
    EXPECT_DOUBLE_EQ(Num("SELECT curnpoint FROM customer WHERE code='C0000002'"), 3000);
    EXPECT_EQ(Text("SELECT CONCAT(income, '|', sdate, '|', detail) FROM cashbook"), "80000|2026-12-11|동해유통");
    ExpectRecomputed("C0000001");
    ExpectRecomputed("C0000002");

    // An edit keeps the stored kind, whatever the window says.
    v.type = 6;
    // The amount changes along with the kind, so there is something to write and the save does not
    // end as NoChange.
    v.amount = 70000;
    ASSERT_EQ(RecvStore::Save(1, v), Outcome::Saved);
    EXPECT_EQ(Text(QStringLiteral("SELECT type FROM receive WHERE code = %1").arg(v.code)), "1");
}

TEST_F(RecvStoreTest, AMovedDateLeavesItsStatementAndCarriesItsNote)
{
    REQUIRE_FIRM();
    // N-7 has the date of the vouchers that make() builds and N-8 an earlier one; this difference
    // alone decides which note moves.
    Exec("INSERT INTO billnote (code, part, type, amount, dealdate) VALUES ('N-7', 1, 1, 9000, '2026-12-10'), "
         "('N-8', 1, 1, 9000, '2026-12-01')");
    Voucher a = make("C0000001", 9000, 2);
    a.subcode = "N-7";
    Voucher b = make("C0000001", 9000, 2);
    b.subcode = "N-8";
    ASSERT_EQ(RecvStore::Save(1, a), Outcome::Saved);
    ASSERT_EQ(RecvStore::Save(1, b), Outcome::Saved);
    // Puts both receipts on a statement directly in the table; moving the date must take the
    // receipt off it again, which the empty deallistno below shows.
    Exec(QStringLiteral("UPDATE receive SET deallistno = 'D1' WHERE code IN (%1, %2)").arg(a.code).arg(b.code));
    a.dealdate = b.dealdate = "2026-12-12";
    a.subcode = "OTHER";  // the number of a stored note never changes
    ASSERT_EQ(RecvStore::Save(1, a), Outcome::Saved);
    ASSERT_EQ(RecvStore::Save(1, b), Outcome::Saved);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(subcode, '|', deallistno) FROM receive WHERE code = %1").arg(a.code)), "N-7|");
    // The note still dated with the voucher moves; one dated apart keeps its date.
    EXPECT_EQ(Text("SELECT dealdate FROM billnote WHERE code = 'N-7'"), "2026-12-12");
    EXPECT_EQ(Text("SELECT dealdate FROM billnote WHERE code = 'N-8'"), "2026-12-01");
}

// Covers three deletes: a cash receipt changed in the table meanwhile, then a receipt and a
// payment that share one note.
TEST_F(RecvStoreTest, DeletesReverseTheStoredRow)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO billnote (code, part, type, amount, dealdate) VALUES ('N-5', 1, 1, 5000, '2026-12-10')");
    Voucher cash = make("C0000001", 10000, 1, 500, 300, 100);
    Voucher note = make("C0000001", 5000, 2);
    note.subcode = "N-5";
    Voucher passed = make("C0000002", 5000, 2);  // the note passed on to a supplier
    passed.subcode = "N-5";
    ASSERT_EQ(RecvStore::Save(1, cash), Outcome::Saved);
    ASSERT_EQ(RecvStore::Save(1, note), Outcome::Saved);
    ASSERT_EQ(RecvStore::Save(0, passed), Outcome::Saved);
    const double before = SaleBaln("C0000001");
    // Another workstation changed the stored row: the delete gives back what is stored.
    Exec(QStringLiteral("UPDATE receive SET amount = 12000 WHERE code = %1").arg(cash.code));
    // The other half of the simulated edit: 2,000 more received means 2,000 less owed. Without it
    // the balance and the rows would disagree before the delete even ran.
    Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale - 2000 WHERE code = 'C0000001'");
    ASSERT_EQ(RecvStore::Delete(1, cash.code), Outcome::Saved);
    // The stored row settles 12,000 + 500 + 300 = 12,800. Giving back the 10,800 this test saved
    // would leave the customer 2,000 short.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), before - 2000 + 12800);
    EXPECT_EQ(Count("cashbook"), 0);
    // The row is gone, so a second delete reports NoChange and posts nothing back twice.
    EXPECT_EQ(RecvStore::Delete(1, cash.code), Outcome::NoChange);

    ASSERT_EQ(RecvStore::Delete(1, note.code), Outcome::Saved);
    // The payment still names N-5, so the note outlives its receipt; it goes once that payment is
    // deleted as well.
    EXPECT_EQ(Count("billnote", "code = 'N-5'"), 1);
    ASSERT_EQ(RecvStore::Delete(0, passed.code), Outcome::Saved);
    EXPECT_EQ(Count("billnote", "code = 'N-5'"), 0);
    EXPECT_DOUBLE_EQ(BuyBaln("C0000002"), 0);
    ExpectRecomputed("C0000001");
    ExpectRecomputed("C0000002");
}

TEST_F(RecvStoreTest, AFailedPostingKeepsNothing)
{
    REQUIRE_FIRM();
    // A cash-book line that cannot be written undoes the receipt and its postings.
    Exec("ALTER TABLE cashbook ADD CONSTRAINT chk_h32 CHECK (income < 50000)");
    // 60,000 is a valid receipt but breaks the constraint on the cash-book income, so the failure
    // comes from the linked line and not from the receipt itself.
    Voucher v = make("C0000001", 60000);
    EXPECT_EQ(RecvStore::Save(1, v), Outcome::Failed);
    // The code must not keep a number from the undone insert, or the next Save of this voucher
    // would be taken for an edit of a row that does not exist.
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(Count("receive"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 1000);
    TestEnv::Clear();
}

// An offset is a payment and a receipt of the same amount, stored, edited and deleted together;
// the payment's code identifies the pair.
TEST_F(RecvStoreTest, OffsetsLowerBothSidesAndDeleteAsAPair)
{
    REQUIRE_FIRM();
    RecvStore::Offset o;
    o.dealdate = "2026-12-10";
    o.ccode = "C0000001";
    // Equals the whole buying balance, so that side drops to 0 and the sale side goes from 1,000
    // to 700.
    o.amount = 300;
    ASSERT_EQ(RecvStore::SaveOffset(o), Outcome::Saved);
    EXPECT_GT(o.payCode, 0);
    EXPECT_GT(o.recvCode, 0);
    EXPECT_DOUBLE_EQ(BuyBaln("C0000001"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 700);
    EXPECT_EQ(Text("SELECT CONCAT(type, '|', submemo, '|', amount) FROM receive"), "7|매입매출상계|300");
    EXPECT_EQ(RecvStore::OffsetOnDay("2026-12-10", "C0000001"), o.payCode);
    // The last argument leaves one offset out of the search, so an offset being edited does not
    // find itself as the day's other one.
    EXPECT_EQ(RecvStore::OffsetOnDay("2026-12-10", "C0000001", o.payCode), 0);

    RecvStore::Offset read;
    ASSERT_TRUE(RecvStore::ReadOffset(o.payCode, read));
    EXPECT_EQ(read.recvCode, o.recvCode);
    // Edit to another customer and amount: the first gets both balances back.
    read.ccode = "C0000002";
    read.amount = 200;
    ASSERT_EQ(RecvStore::SaveOffset(read), Outcome::Saved);
    EXPECT_DOUBLE_EQ(BuyBaln("C0000001"), 300);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 1000);
    // This customer started at zero on both sides, so the 200 shows as -200 on each.
    EXPECT_DOUBLE_EQ(BuyBaln("C0000002"), -200);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000002"), -200);
    EXPECT_EQ(RecvStore::SaveOffset(read), Outcome::NoChange);

    ASSERT_EQ(RecvStore::DeleteOffset(read.payCode), Outcome::Saved);
    EXPECT_EQ(Count("payment") + Count("receive"), 0);
    EXPECT_DOUBLE_EQ(BuyBaln("C0000002"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000002"), 0);
    EXPECT_EQ(RecvStore::DeleteOffset(read.payCode), Outcome::NoChange);
}

TEST_F(RecvStoreTest, DayRestAndClosedMonths)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale (code, ccode, dealdate, pcode, qnt, total) VALUES ('S1', 'C0000001', '2026-12-10', 'P00001', 1, "
         "120000)");
    Exec("INSERT INTO receive (ccode, dealdate, amount, dc) VALUES ('C0000001', '2026-12-10', 15000, 5000), "
         "('C0000001', '2026-12-09', 7000, 0)");
    // 120,000 sold less 15,000 received and 5,000 discount leaves 100,000. The 7,000 received the
    // day before does not count.
    EXPECT_DOUBLE_EQ(RecvStore::DayRest(1, "2026-12-10", "C0000001"), 100000);
    // Nothing was bought that day, so the payment side has no rest; an empty customer code gives 0
    // as well.
    EXPECT_DOUBLE_EQ(RecvStore::DayRest(0, "2026-12-10", "C0000001"), 0);
    EXPECT_DOUBLE_EQ(RecvStore::DayRest(1, "2026-12-10", ""), 0);
    Exec("UPDATE options SET optvalue = '202611' WHERE optname = '마감년월'");
    // The month set is the last closed one: its final day and everything earlier are closed, and
    // the first day of the next month is open.
    EXPECT_TRUE(RecvStore::InClosedMonth("2026-11-30"));
    EXPECT_TRUE(RecvStore::InClosedMonth("2025-01-01"));
    EXPECT_FALSE(RecvStore::InClosedMonth("2026-12-01"));
}

TEST_F(RecvStoreTest, OneOffsetADayIsCheckedWhileSavingAgainstAnotherWorkstation)
{
    REQUIRE_FIRM();
    RecvStore::Offset first;
    first.dealdate = "2026-12-10";
    first.ccode = "C0000001";
    first.amount = 100;
    ASSERT_EQ(RecvStore::SaveOffset(first), Outcome::Saved);
    // The window's question passed, but the day has its offset by now.
    RecvStore::Offset again = first;
    // Clearing both codes turns the copy into a new offset; with them kept it would be an edit of
    // the first one.
    again.payCode = again.recvCode = 0;
    EXPECT_EQ(RecvStore::SaveOffset(again), Outcome::Refused);
    EXPECT_EQ(again.payCode, 0);
    // An edit moved onto that day is refused as well.
    RecvStore::Offset other;
    other.dealdate = "2026-12-11";
    other.ccode = "C0000001";
    other.amount = 50;
    // Saved on a free day first, so that moving its date afterwards is an edit of a stored offset
    // and not a new one.
    ASSERT_EQ(RecvStore::SaveOffset(other), Outcome::Saved);
    other.dealdate = "2026-12-10";
    EXPECT_EQ(RecvStore::SaveOffset(other), Outcome::Refused);
    EXPECT_EQ(Count("payment", "type = 7 AND dealdate = '2026-12-10'"), 1);

    // Another workstation stores its offset of the 12th while this one saves.
    OtherSession ws(db);
    // The row is inserted but not committed when SaveOffset starts and is committed while it runs,
    // so a check that looked only at the rows committed beforehand would miss it and store a
    // second offset.
    ASSERT_TRUE(ws.Begin("INSERT INTO payment (ocode, dealdate, ccode, amount, type) VALUES (1, '2026-12-12', 'C0000001', 70, 7)"));
    ws.CommitLater(300);
    RecvStore::Offset racing;
    racing.dealdate = "2026-12-12";
    racing.ccode = "C0000001";
    racing.amount = 80;
    EXPECT_EQ(RecvStore::SaveOffset(racing), Outcome::Refused);
    EXPECT_EQ(Count("payment", "type = 7 AND dealdate = '2026-12-12'"), 1);
    // The other workstation wrote only a payment, so a receipt of that day could only be left over
    // from the refused save.
    EXPECT_EQ(Count("receive", "type = 7 AND dealdate = '2026-12-12'"), 0);
}

// A receipt edited from a window that read it before another workstation
// changed its amount: refused, nothing written or posted; saved from the
// row as now stored, it goes through.
TEST_F(RecvStoreTest, AnEditOfAReceiptChangedElsewhereIsRefused)
{
    REQUIRE_FIRM();
    Voucher v = make("C0000001", 50000, 1, 1000);
    ASSERT_EQ(RecvStore::Save(1, v), Outcome::Saved);
    // Serves as the picture of the row both windows started from; passed as Save's third argument
    // it is compared with what is stored now.
    Voucher shown;
    ASSERT_TRUE(RecvStore::Read(1, v.code, shown));
    // The other workstation: 50,000 -> 70,000 with its posting.
    Voucher other = shown;
    other.amount = 70000;
    // The row still matches the picture, so this edit is accepted, and from here on the picture is
    // out of date.
    ASSERT_EQ(RecvStore::Save(1, other, &shown), Outcome::Saved);
    const QString stored = Text(QStringLiteral("SELECT CONCAT(amount, '|', dc, '|', bigo) FROM receive WHERE code = %1").arg(v.code));
    // This window still shows 50,000 and changes the note.
    Voucher edit = shown;
    edit.bigo = QStringLiteral("메모");
    // The edit still carries 50,000, so letting it through for the sake of a note would also undo
    // the other workstation's 70,000.
    EXPECT_EQ(RecvStore::Save(1, edit, &shown), Outcome::Stale);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(amount, '|', dc, '|', bigo) FROM receive WHERE code = %1").arg(v.code)), stored);
    ExpectRecomputed("C0000001");
    Voucher fresh;
    ASSERT_TRUE(RecvStore::Read(1, v.code, fresh));
    // Starting again from the fresh row keeps the 70,000 and adds only the note, as the final
    // check shows.
    edit = fresh;
    edit.bigo = QStringLiteral("메모");
    ASSERT_EQ(RecvStore::Save(1, edit, &fresh), Outcome::Saved);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(amount, '|', bigo) FROM receive WHERE code = %1").arg(v.code)), "70000|메모");
    ExpectRecomputed("C0000001");
}
