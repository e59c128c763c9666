// The purchase-and-sales books: carry-forwards and closings against a
// recomputation from the movements across a month closing, a partner that
// both buys and sells, the filters, the day-or-month book, and the windows
// driven as a user drives them.
#include "BooksFixture.h"
#include "books/BooksBuild.h"
#include "books/BooksForms.h"
#include "books/FrmRPT_ledgerAll.h"
#include "books/FrmRPT_salebuy_dtl.h"
#include "books/FrmRPT_salebuy_sum.h"
#include "core/db/modLockMon.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "masters/MastersForms.h"
#include "support/GridRows.h"
#include "support/TestEnv.h"
#include "support/WorkArea.h"
#include "support/GridScroll.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include <QApplication>
#include <QScrollBar>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Books;

namespace {
// Expect gives a balance at the start of a day, so the closing of a period is asked for the day
// after its last: a period ending 2026-01-31 is checked against Expect on 2026-02-01. Going
// through QDate carries the step over month ends.
QString dayAfter(const QString& d) { return QDate::fromString(d, Qt::ISODate).addDays(1).toString(Qt::ISODate); }

// Gives the options most tests start from. With zeroView on, a customer whose balance closes at 0
// stays listed, so a row missing from a book is not merely a settled customer. What a test leaves
// unset keeps the default of Options.
Options period(const QString& from, const QString& to)
{
    Options o;
    o.from = from;
    o.to = to;
    o.zeroView = true;
    return o;
}
}

// Runs the three books over four periods that join without a gap and checks them in two ways:
// customer by customer against Expect, which adds up the movements without the program's rules,
// and book by book against the closing of the period before. A mistake shared by the three books
// would still differ from Expect.
TEST_F(BooksTest, ClosingEqualsNextCarryForwardAcrossAClosing)
{
    REQUIRE_FIRM();
    // January closed: February's balances come from the month base.
    ASSERT_EQ(modLockMon::LockMonths(QStringLiteral("2026-01"), modLockMon::FirstOpenMonth(QStringLiteral("000000")),
                                     QStringLiteral("2026-12")),
              modLockMon::LockResult::Done);
    // The closing must have left base rows for February. Without them the later periods could be
    // computed from the openings alone, and the carry-forward over a closed month would go
    // untested.
    ASSERT_GT(Count(QStringLiteral("cust_base"), QStringLiteral("yyyymm = '202602'")), 0);
    // C0000003 is left out because it belongs to site 2 and no customer is chosen here. Its sale
    // of 1100 on 2026-02-05 must therefore not enter the totals compared with close below.
    const QStringList custs = {QStringLiteral("C0000001"), QStringLiteral("C0000002")};
    // Each period starts the day after the one before it ends. The first border is the closed
    // month's end; the others fall inside a month, where a carry-forward needs the base plus the
    // movements since. The border at 2026-02-14 puts the one-sided offset on the first day of a
    // period.
    const struct {
        const char *from, *to;
    } chain[] = {{"2026-01-01", "2026-01-31"}, {"2026-02-01", "2026-02-13"}, {"2026-02-14", "2026-03-01"},
                 {"2026-03-02", "2026-03-31"}};
    // The same grids serve the four periods, so each build has to replace the rows of the one
    // before. rowOf returns the first match and would otherwise find a row of an earlier period.
    fpSpread sum, ledger, dtl;
    double prevClose[3] = {0, 0, 0};
    bool first = true;
    for (const auto& p : chain) {
        const QString from = QString::fromLatin1(p.from), to = QString::fromLatin1(p.to), next = dayAfter(to);
        const std::string where = from.toStdString() + ".." + to.toStdString();
        Options o = period(from, to);
        const Result s = BuildSum(&sum, o, QStringLiteral("FrmRPT_salebuy_sum"));
        const Result l = BuildLedger(&ledger, o, QStringLiteral("FrmRPT_ledgerAll"));
        const Result d = BuildDtl(&dtl, o, QStringLiteral("FrmRPT_salebuy_dtl"));
        ASSERT_TRUE(s.ok && l.ok && d.ok) << where;
        // Adds up the expected closing of the listed customers, sales side less purchase side.
        // January gives 16700 for C0000001 (23500 - 6800) and 8800 for C0000002, so 25500.
        double close = 0;
        for (const QString& c : custs) {
            const int r = rowOf(&sum, sCode, c);
            // C0000002 can come here in the last period: its sale of 8800 was paid on 2026-02-15,
            // so from 2026-03-02 it opens with 0 and has no movement. The three books must then
            // agree on leaving it out, and it adds nothing to close.
            if (r == 0) {
                // Nothing carried forward and nothing moved: not listed by any book.
                EXPECT_TRUE(Expect(c, 0, from) == 0 && Expect(c, 1, from) == 0 && Expect(c, 1, next) == 0) << where;
                EXPECT_EQ(rowOf(&ledger, lCCode, c), 0) << where;
                EXPECT_EQ(rowOf(&dtl, dCode, c), 0) << where;
                continue;
            }
            EXPECT_DOUBLE_EQ(num(&sum, sBuyPrev, r), Expect(c, 0, from)) << where;
            EXPECT_DOUBLE_EQ(num(&sum, sSalePrev, r), Expect(c, 1, from)) << where;
            EXPECT_DOUBLE_EQ(num(&sum, sBuyBaln, r), Expect(c, 0, next)) << where;
            EXPECT_DOUBLE_EQ(num(&sum, sSaleBaln, r), Expect(c, 1, next)) << where;
            // The offset balance is what the partner owes less what it is owed, so it falls below
            // 0 when the firm owes more.
            EXPECT_DOUBLE_EQ(num(&sum, sOffset, r), Expect(c, 1, next) - Expect(c, 0, next)) << where;
            close += Expect(c, 1, next) - Expect(c, 0, next);
            // The ledger's carry-forward row and its last balance of the customer.
            const int lr = rowOf(&ledger, lCCode, c);
            ASSERT_GT(lr, 0) << where << " " << c.toStdString();
            EXPECT_EQ(ledger.GetText(lDate, lr), QStringLiteral("[전기이월]"));
            EXPECT_DOUBLE_EQ(num(&ledger, lBaln, lr), Expect(c, 1, from) - Expect(c, 0, from)) << where;
            // Walks from the carry-forward row to the last row that still belongs to the customer.
            // A subtotal row has no customer code and is known by its text in the name column; the
            // walk ends before the next customer or the grand total. A customer without movement
            // has no subtotal, as C0000002 from 2026-02-01 to 2026-02-13, and then the
            // carry-forward row itself is the last.
            int last = lr;
            while (last + 1 <= ledger.MaxRows() && ledger.GetText(lName, last + 1) != QStringLiteral("[합 계]") &&
                   (ledger.GetText(lCCode, last + 1) == c || ledger.GetText(lName, last + 1) == QStringLiteral("[소 계]")))
                ++last;
            EXPECT_DOUBLE_EQ(num(&ledger, lBaln, last), Expect(c, 1, next) - Expect(c, 0, next)) << where << " " << c.toStdString();
            // The day book's last row of the customer.
            const int dr = rowOf(&dtl, dCode, c);
            ASSERT_GT(dr, 0) << where;
            EXPECT_DOUBLE_EQ(num(&dtl, dBuyBaln, dr), Expect(c, 0, from)) << where;
            // In the day book the total texts stand in the code column, not in the name column as
            // in the ledger. The strict comparison with MaxRows keeps the grand total, which is
            // the last row, out of the walk.
            int dl = dr;
            while (dl + 1 < dtl.MaxRows() && (dtl.GetText(dCode, dl + 1) == c || dtl.GetText(dCode, dl + 1) == QStringLiteral("[소 계]")))
                ++dl;
            EXPECT_DOUBLE_EQ(num(&dtl, dSaleBaln, dl), Expect(c, 1, next)) << where;
            EXPECT_DOUBLE_EQ(num(&dtl, dOffset, dl), Expect(c, 1, next) - Expect(c, 0, next)) << where;
        }
        // The balance each build returns must equal the sum of its customers' closings, and the
        // ledger's last row must show that same figure, so the result and the grid cannot drift
        // apart.
        EXPECT_DOUBLE_EQ(s.baln, close) << where;
        EXPECT_DOUBLE_EQ(l.baln, close) << where;
        EXPECT_DOUBLE_EQ(d.baln, close) << where;
        EXPECT_DOUBLE_EQ(num(&ledger, lBaln, ledger.MaxRows()), close) << where;
        // The first period has none before it to compare with. From the second on the link is
        // tested: January closes at 25500, so the books from 2026-02-01 must open with 25500
        // although that figure now comes through the month base.
        if (!first) {
            // Each book's closing is the next period's carry-forward.
            EXPECT_DOUBLE_EQ(s.prev, prevClose[0]) << where;
            EXPECT_DOUBLE_EQ(l.prev, prevClose[1]) << where;
            EXPECT_DOUBLE_EQ(d.prev, prevClose[2]) << where;
        }
        // Stored only after the comparison above, which still needs the closings of the period
        // before. Each book is held against its own closing, not against another book's.
        prevClose[0] = s.baln;
        prevClose[1] = l.baln;
        prevClose[2] = d.baln;
        first = false;
    }
}

// Follows one partner through its rows with figures worked out by hand. The running balance starts
// at 700, the 1000 it owes less the 300 it is owed; sales and payments raise it, purchases and
// receipts lower it.
TEST_F(BooksTest, LedgerOfAPartnerWhoBothBuysAndSells)
{
    REQUIRE_FIRM();
    fpSpread sp;
    Options o = period(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31"));
    o.custCode = QStringLiteral("C0000001");
    Result r = BuildLedger(&sp, o, QStringLiteral("FrmRPT_ledgerAll"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.customers, 1);
    EXPECT_EQ(sp.GetText(lKind, 1), QStringLiteral("이월"));
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, 1), 700);
    // One day: the purchase, then the sale, then the receipt.
    EXPECT_EQ(sp.GetText(lKind, 2), QStringLiteral("매입"));
    EXPECT_EQ(sp.GetText(lKind, 3), QStringLiteral("매출"));
    EXPECT_EQ(sp.GetText(lKind, 4), QStringLiteral("입금"));
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, 2), 700 - 11000);
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, 3), 700 - 11000 + 22000);
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, 4), 700 - 11000 + 22000 - 5000);
    EXPECT_DOUBLE_EQ(num(&sp, lMoney, 4), 5000);
    // A payment raises the combined balance by amount and discount.
    const int pay = rowOf(&sp, lKind, QStringLiteral("출금"));
    ASSERT_GT(pay, 0);
    // The row before is the receipt of 2026-01-05 at 6700, and the payment of 4000 with 500 off
    // brings it to 11200. What the firm owes gets smaller, and the combined balance subtracts that
    // side. The discount stands in its own column but counts in the balance.
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, pay), num(&sp, lBaln, pay - 1) + 4500);
    EXPECT_DOUBLE_EQ(num(&sp, lDC, pay), 500);
    // Kind texts of receipts.
    EXPECT_GT(rowOf(&sp, lPName, QStringLiteral("할인")), 0);
    EXPECT_GT(rowOf(&sp, lPName, QStringLiteral("포인트")), 0);
    EXPECT_GT(rowOf(&sp, lPName, modBasic::GetPayKindName(1) + QStringLiteral("+포인트")), 0);
    // The delivery of a provisional sale shows in parentheses and moves nothing.
    const int del = rowOf(&sp, lDate, QStringLiteral("2026-01-26"));
    ASSERT_GT(del, 0);
    // The provisional sale of 2026-01-25 already raised the balance by 5500, so counting its
    // delivery too would charge the goods twice. The parentheses mark the part that does not count
    // on a row: the value on the delivery, the quantity on the provisional sale, which moves money
    // before the goods leave.
    EXPECT_TRUE(sp.GetText(lValue, del).startsWith(QLatin1Char('('))) << sp.GetText(lValue, del).toStdString();
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, del), num(&sp, lBaln, del - 1));
    EXPECT_TRUE(sp.GetText(lQnt, del - 1).startsWith(QLatin1Char('(')));
    // A hidden offset is not listed but moves the balance as the carry-forward does.
    EXPECT_EQ(rowOf(&sp, lDate, QStringLiteral("2026-02-14")), 0);
    // The hidden offset of 1500 shows only in the step between its neighbours: 13600 after
    // 2026-02-10 becomes 13090 after the sample of 990, since 13600 - 1500 + 990 = 13090. The
    // receipts in the subtotal hold it as well: 5000 + 300 + 2100 + 1500 = 8900, where the listed
    // rows alone give 7400.
    const int sub = rowOf(&sp, lName, QStringLiteral("[소 계]"));
    ASSERT_GT(sub, 0);
    EXPECT_EQ(sp.GetText(lDate, sub),
              QStringLiteral("이월: 700   매입: 14,300   출금: 4,000(DC:500)   매출: 32,890   입금: 8,900(DC:700)"));
    // The subtotal's text and its balance must agree: 700 - 14300 + 4500 + 32890 - 9600 = 14190,
    // each discount counted with the money of its side.
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, sub), 14190);
    EXPECT_EQ(sp.GetText(lName, sp.MaxRows()), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, sp.MaxRows()), 14190);

    // Listing the offset adds a row and must leave the closing at 14190. If the two settings
    // closed differently, a user would see the debt change by ticking a box.
    o.showOffset = true;
    r = BuildLedger(&sp, o, QStringLiteral("FrmRPT_ledgerAll"));
    const int off = rowOf(&sp, lDate, QStringLiteral("2026-02-14"));
    ASSERT_GT(off, 0);
    EXPECT_EQ(sp.GetText(lPName, off), modBasic::GetPayKindName(7));
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, sp.MaxRows()), 14190);

    // Without tax: line values less tax, the carry-forward as it was.
    o.addVat = false;
    // showOffset is still on from the step above; only the tax changes. The first purchase shows
    // 11000 - 1000 = 10000. The carry-forward has no lines to take tax from, so it stays at 700.
    r = BuildLedger(&sp, o, QStringLiteral("FrmRPT_ledgerAll"));
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, 1), 700);
    EXPECT_DOUBLE_EQ(num(&sp, lValue, 2), 10000);

    // A customer of another site, chosen: its carry-forward and its lines.
    Options other = period(QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"));
    other.custCode = QStringLiteral("C0000003");
    // Choosing a customer lifts the limit to the site: C0000003 is listed here, while the books
    // without a choice leave it out. It has no opening and one sale, so it closes at 1100.
    r = BuildLedger(&sp, other, QStringLiteral("FrmRPT_ledgerAll"));
    EXPECT_EQ(r.customers, 1);
    EXPECT_DOUBLE_EQ(r.baln, 1100);
    EXPECT_EQ(sp.GetText(lAddr, 1), QStringLiteral("인천 중구"));
}

// Takes the filters one after another on the same data. The options objects are changed step by
// step, so a setting stays in force until a later line resets it, and moving a block changes what
// it tests.
TEST_F(BooksTest, WhoTheBooksList)
{
    REQUIRE_FIRM();
    fpSpread sp;
    // Collects the distinct codes in the order the book shows them, which makes the comparisons
    // below test the order too. The last row is the grand total and is skipped; a ledger subtotal
    // has an empty code and drops out by that.
    auto codes = [&](int col) {
        QStringList l;
        for (int r = 1; r < sp.MaxRows(); ++r)
            if (!sp.GetText(col, r).isEmpty() && !l.contains(sp.GetText(col, r)))
                l << sp.GetText(col, r);
        return l;
    };
    const QString feb = QStringLiteral("2026-02-01"), febEnd = QStringLiteral("2026-02-28");
    Options o = period(feb, febEnd);
    // The list expected next is in code order. By name it would be the other way round, since 동해
    // (C0000002) comes before 한빛 (C0000001).
    o.orderBy = 0;
    BuildSum(&sp, o, {});
    EXPECT_EQ(codes(sCode), (QStringList{"C0000001", "C0000002"})) << "the site's customers";
    // C0000002 closes February at 0: left out unless asked for.
    o.zeroView = false;
    BuildSum(&sp, o, {});
    EXPECT_EQ(codes(sCode), (QStringList{"C0000001"}));
    o.zeroView = true;
    // Keeps the partners that both buy and sell, those with part = 2 in the fixture. C0000002 has
    // part = 1 and goes, although zeroView is on again.
    o.bothOnly = true;
    BuildSum(&sp, o, {});
    EXPECT_EQ(codes(sCode), (QStringList{"C0000001"}));
    BuildLedger(&sp, o, {});
    EXPECT_EQ(codes(lCCode), (QStringList{"C0000001"}));
    // Both-ways only and a one-way customer chosen: nothing.
    o.custCode = QStringLiteral("C0000002");
    // The filters are joined: a chosen customer still has to pass bothOnly, unlike the site limit,
    // which a choice lifts. The answer is an empty book rather than the customer shown against the
    // filter.
    const Result none = BuildSum(&sp, o, {});
    EXPECT_EQ(none.customers, 0);

    // "실적:" — one person's own lines on both sides of the balance, so
    // January's closing is February's carry-forward for that person too.
    Options jan = period(QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31"));
    jan.person = QStringLiteral("01");
    // With chargeKind 1 the person is matched with each line, not with the customer. In January
    // person 01 has the purchase of 11000, the sale of 22000 and the receipt of 5000, so the sides
    // close at 11000 and 17000. The payment and the provisional sale are person 02's.
    jan.chargeKind = 1;
    Result r = BuildSum(&sp, jan, {});
    ASSERT_EQ(codes(sCode), (QStringList{"C0000001"}));
    // An opening balance belongs to no person, so a person's first carry-forward is 0 and not the
    // customer's 1000.
    EXPECT_DOUBLE_EQ(num(&sp, sSalePrev, 1), 0);
    EXPECT_DOUBLE_EQ(num(&sp, sSaleBaln, 1), Expect(QStringLiteral("C0000001"), 1, feb, QStringLiteral("01")));
    EXPECT_DOUBLE_EQ(num(&sp, sBuyBaln, 1), Expect(QStringLiteral("C0000001"), 0, feb, QStringLiteral("01")));
    const double janClose = r.baln;
    Options febP = period(feb, febEnd);
    febP.person = QStringLiteral("01");
    febP.chargeKind = 1;
    r = BuildSum(&sp, febP, {});
    // January closes at 17000 - 11000 = 6000 for person 01, and February has to open with that. It
    // holds only if the carry-forward filters purchases, sales and money by person just as the
    // period does.
    EXPECT_DOUBLE_EQ(r.prev, janClose);
    // "담당:" — the customer's person: the whole customer.
    febP.chargeKind = 0;
    r = BuildSum(&sp, febP, {});
    // With chargeKind 0 the person only picks customers, here C0000001 whose charge is 01. Its
    // carry-forward is then the full 23500: the 17000 from before plus the opening of 1000 and
    // person 02's sale of 5500.
    EXPECT_DOUBLE_EQ(num(&sp, sSalePrev, 1), Expect(QStringLiteral("C0000001"), 1, feb));

    // A product class narrows the listed lines, a group the customers.
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('A1', '체결', 2, '01010100')");
    Exec("UPDATE product_m SET classcode = 'A1' WHERE code = 'P00001'");
    Options cls = period(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31"));
    cls.custCode = QStringLiteral("C0000001");
    // The class is chosen by the start of its full path: 0101 takes in A1 with its path 01010100,
    // and 0102 does not. The fixture's lines are of product P00001, so the second choice leaves no
    // sale. Receipts carry no product and stay listed.
    cls.classPath = QStringLiteral("0101");
    BuildLedger(&sp, cls, {});
    EXPECT_GT(rowOf(&sp, lKind, QStringLiteral("매출")), 0);
    cls.classPath = QStringLiteral("0102");
    BuildLedger(&sp, cls, {});
    EXPECT_EQ(rowOf(&sp, lKind, QStringLiteral("매출")), 0);
    EXPECT_GT(rowOf(&sp, lKind, QStringLiteral("입금")), 0);
    Exec("UPDATE customer SET gcode = 2 WHERE code = 'C0000002'");
    Options grp = period(feb, febEnd);
    grp.group = 2;
    BuildLedger(&sp, grp, {});
    EXPECT_EQ(codes(lCCode), (QStringList{"C0000002"}));

    // The whole history in the ledger: the opening row, every movement.
    Options all;
    // Without a term no dates are set, and the ledger starts from the opening row. It must end at
    // the same 14190 as the book over the three months, since the movements of C0000001 lie inside
    // them.
    all.term = false;
    all.custCode = QStringLiteral("C0000001");
    r = BuildLedger(&sp, all, {});
    EXPECT_DOUBLE_EQ(num(&sp, lBaln, 1), 700);
    EXPECT_DOUBLE_EQ(r.baln, 14190);
    // Customers without movement: shown with their carry-forward, or hidden.
    Options apr = period(QStringLiteral("2026-04-01"), QStringLiteral("2026-04-30"));
    r = BuildLedger(&sp, apr, {});
    // C0000001 carries 14190 into April. C0000002 carries 0 and has no movement, so it is not
    // listed even with zeroView on.
    EXPECT_EQ(r.customers, 1);
    EXPECT_EQ(sp.MaxRows(), 2) << "carry-forward row and total, no subtotal";
    // Hiding idle customers takes their carry-forward out of the total too, so prev is 0 and only
    // the total row remains. The total then says what the listed rows add up to, not what the firm
    // is owed.
    apr.hideIdle = true;
    r = BuildLedger(&sp, apr, {});
    EXPECT_EQ(r.customers, 0);
    EXPECT_EQ(sp.MaxRows(), 1);
    EXPECT_DOUBLE_EQ(r.prev, 0);
}

// Checks the day-or-month book on one customer, first with a row for each month and then for each
// day. The two sides keep their own running balances, and the offset column is their difference.
TEST_F(BooksTest, DayOrMonthTotals)
{
    REQUIRE_FIRM();
    fpSpread sp;
    Options o = period(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31"));
    o.custCode = QStringLiteral("C0000001");
    o.byMonth = true;
    const Result r = BuildDtl(&sp, o, {});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(sp.GetText(dDay, 1), QStringLiteral("[전기이월]"));
    EXPECT_DOUBLE_EQ(num(&sp, dBuyBaln, 1), 300);
    EXPECT_DOUBLE_EQ(num(&sp, dSaleBaln, 1), 1000);
    const int jan = rowOf(&sp, dDay, QStringLiteral("2026-01"));
    ASSERT_EQ(jan, 2);
    // January by hand: the payment counts with its discount, 4000 + 500, and the sales are 22000 +
    // 5500 without the delivery of 2026-01-26. So purchases stand at 300 + 11000 - 4500 = 6800,
    // sales at 1000 + 27500 - 5000 = 23500, and the offset is 16700.
    EXPECT_DOUBLE_EQ(num(&sp, dBuy, jan), 11000);
    EXPECT_DOUBLE_EQ(num(&sp, dPay, jan), 4500);
    EXPECT_DOUBLE_EQ(num(&sp, dSale, jan), 27500);
    EXPECT_DOUBLE_EQ(num(&sp, dRecv, jan), 5000);
    EXPECT_DOUBLE_EQ(num(&sp, dBuyBaln, jan), 6800);
    EXPECT_DOUBLE_EQ(num(&sp, dSaleBaln, jan), 23500);
    EXPECT_DOUBLE_EQ(num(&sp, dOffset, jan), 16700);
    // Row 1 is the carry-forward and the months follow in order, so March is row 4.
    EXPECT_EQ(rowOf(&sp, dDay, QStringLiteral("2026-03")), 4);
    const int t = sp.MaxRows();
    EXPECT_EQ(sp.GetText(dCode, t), QStringLiteral("[합 계]"));
    EXPECT_EQ(sp.GetText(dName, t), QStringLiteral("이월상계액: 700"));
    EXPECT_DOUBLE_EQ(num(&sp, dOffset, t), 14190);
    // By day: one row per day with movements.
    o.byMonth = false;
    BuildDtl(&sp, o, {});
    EXPECT_GT(rowOf(&sp, dDay, QStringLiteral("2026-01-05")), 0);
    // rowOf compares whole texts, so a day such as 2026-01-05 does not match 2026-01. Finding 0
    // shows that no month row is left from the build before.
    EXPECT_EQ(rowOf(&sp, dDay, QStringLiteral("2026-01")), 0);
}

// Adds the windows to the firm of BooksTest. They are opened by name through the form registry, so
// their forms have to be registered before a test asks for one.
class BooksWindows : public BooksTest {
protected:
    void SetUp() override
    {
        BooksTest::SetUp();
        if (!db.Ok())
            return;
        BooksForms::Register();
        MastersForms::Register();
        modMain::CurUserCode = QStringLiteral("00");
    }
    void TearDown() override
    {
        // The windows go first, while the report work database still exists: the ledger empties
        // its work table when it closes, and the base class deletes that database.
        FormRegistry::UnloadAll();
        BooksTest::TearDown();
    }
    // Opens a window and gives it the period of the fixture's movements. A wrong name or class
    // gives null, which is reported here and has to be asserted by the caller before use. ASSERT
    // cannot stand in a function that returns a value.
    template <class W>
    W* Open(const char* name)
    {
        auto* w = qobject_cast<W*>(modFrmCtrl::FormFocus(QString::fromLatin1(name)));
        EXPECT_NE(w, nullptr) << name;
        if (w) {
            w->hmDate()->SetText1(QStringLiteral("2026-01-01"));
            w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
        }
        return w;
    }
};

TEST_F(BooksWindows, TheCombinedLedgerWalksTheTwoWayCustomers)
{
    REQUIRE_FIRM();
    auto* w = Open<FrmRPT_ledgerAll>("FrmRPT_ledgerAll");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("매입매출장 상세"));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0) << "no query at opening";
    // No customer chosen: asked, and No leaves the grid.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("거래처가 선택되지 않았습니다.")));
    EXPECT_EQ(sp->MaxRows(), 0);

    // One hit of the search fills the ledger at once.
    QLineEdit* field = w->htField()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    field->insert(QStringLiteral("한빛"));
    QTest::keyClick(field, Qt::Key_Return);
    fpSpread* list = w->spCList();
    // The search for 한빛 hits one customer, and that alone chooses it and runs the query: no F5 is
    // pressed between the Return key and the filled ledger.
    ASSERT_EQ(list->MaxRows(), 1);
    EXPECT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000001"));
    ASSERT_GT(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(lCCode, 1), QStringLiteral("C0000001"));
    EXPECT_EQ(w->InfoText(4), QStringLiteral("C0000001"));
    EXPECT_DOUBLE_EQ(num(sp, lBaln, sp->MaxRows()), 14190);

    // An empty word asks; No keeps the list, Yes lists every two-way customer.
    field->clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->btnQueryCust()->click();
    EXPECT_EQ(list->MaxRows(), 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnQueryCust()->click();
    // The two-way customers are C0000003 and C0000001, in the order of their names. This list is
    // not held to the site, as C0000003 belongs to site 2.
    ASSERT_EQ(list->MaxRows(), 2) << "kind 1 and hidden customers stay out";
    EXPECT_EQ(list->GetText(2, 1), QStringLiteral("서해"));
    EXPECT_EQ(list->GetText(2, 2), QStringLiteral("한빛"));
    // Walking the list with the arrow keys fills the ledger customer by customer.
    QTest::mouseClick(list->viewport(), Qt::LeftButton);
    // The signal names row 1 itself, whatever row the mouse click before it landed on. The Down
    // key then has to move on to row 2 and load that customer without another click.
    emit list->Click(2, 1);
    EXPECT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000003"));
    EXPECT_EQ(sp->GetText(lCCode, 1), QStringLiteral("C0000003"));
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(w->LastCustRow(), 2);
    EXPECT_EQ(sp->GetText(lCCode, 1), QStringLiteral("C0000001"));

    // Offsets shown: stored and queried at once.
    w->chkShowOffset()->click();
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("매입매출상세_상계보기")),
              QStringLiteral("1"));
    // No query key is pressed after the box is ticked: the offset of 2026-02-14 appears because
    // the click itself runs the query again.
    EXPECT_GT(rowOf(sp, lDate, QStringLiteral("2026-02-14")), 0);

    // The total row leaves the strip empty; the edit button says so.
    w->ShowCustInfo(sp->MaxRows());
    EXPECT_TRUE(w->InfoText(4).isEmpty());
    // Empties the boxes recorded so far, so the message found next can only come from the edit
    // button.
    TestEnv::Clear();
    w->btnCustEdit()->click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정할 거래처가 선택되지 않았습니다.")));

    // Printing is logged; closing empties the work table.
    const int logs = Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0"));
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0")), logs + 1);
    // The work table must hold rows while the window is open; otherwise finding it empty after
    // closing would prove nothing.
    EXPECT_GT(modReport::CountData(QStringLiteral("prevbaln")), 0);
    w->btnClose()->click();
    EXPECT_EQ(modReport::CountData(QStringLiteral("prevbaln")), 0);
    // The books write no business data.
    EXPECT_EQ(Count(QStringLiteral("sale")) + Count(QStringLiteral("buy")) + Count(QStringLiteral("payment")) +
                  Count(QStringLiteral("receive")),
              int(Moves().size()));
}

// Goes from the totals to the day book of one customer and back. The customer and the period are
// handed over, and the day book queries by itself: its rows are there without F5.
TEST_F(BooksWindows, TheTotalsOpenTheDayOrMonthBookForACustomer)
{
    REQUIRE_FIRM();
    auto* w = Open<FrmRPT_salebuy_sum>("FrmRPT_salebuy_sum");
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    ASSERT_GE(sp->MaxRows(), 2);
    const int r = rowOf(sp, sCode, QStringLiteral("C0000001"));
    ASSERT_GT(r, 0);
    EXPECT_DOUBLE_EQ(num(sp, sOffset, r), 14190);
    EXPECT_EQ(sp->GetText(sCode, sp->MaxRows()), QStringLiteral("[합 계]"));
    // The person kind is stored and waits for the next query.
    const int before = sp->MaxRows();
    w->cboChType()->setCurrentIndex(1);
    // Setting the index of a combo box in code does not emit activated, which Qt keeps for a
    // choice by the user. The signal is therefore sent by hand, or the window would not store the
    // setting.
    emit w->cboChType()->activated(1);
    EXPECT_EQ(sp->MaxRows(), before);
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"),
                                     QStringLiteral("업체별매입출집계_담당구분")),
              QStringLiteral("1"));

    // The total row opens nothing; a customer row opens its day book.
    emit sp->DblClick(sName, sp->MaxRows());
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmRPT_salebuy_dtl")), nullptr);
    // The active cell is put on the total row while the signal names the customer's row. The day
    // book therefore has to take its customer from the row it is given; a handler that read the
    // active cell would open nothing.
    sp->SetActiveCell(sName, sp->MaxRows());
    emit sp->DblClick(sName, r);
    auto* d = qobject_cast<FrmRPT_salebuy_dtl*>(FormRegistry::Find(QStringLiteral("FrmRPT_salebuy_dtl")));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->fbCust()->CODE(), QStringLiteral("C0000001"));
    EXPECT_EQ(d->hmDate()->Text1(), QStringLiteral("2026-01-01"));
    ASSERT_GT(d->spList()->MaxRows(), 2);
    EXPECT_DOUBLE_EQ(d->LastResult().baln, 14190);
    // By month at a click, stored.
    d->cmbDay()->setCurrentIndex(1);
    emit d->cmbDay()->activated(1);
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("매입매출장_일월구분")),
              QStringLiteral("1"));
    // February is row 3, after the carry-forward and January. The change of the combo box has run
    // the query again without a key.
    EXPECT_EQ(rowOf(d->spList(), dDay, QStringLiteral("2026-02")), 3);
    // "집계화면" brings the totals back as they were.
    QPushButton* call = d->findChild<QPushButton*>(QStringLiteral("btnCallSum"));
    ASSERT_NE(call, nullptr);
    call->click();
    EXPECT_EQ(sp->MaxRows(), before);
}

// In a work area of 1,024 pixels the totals cannot show all their columns:
// the customer's name gives way (elided, whole in its tip) and the list,
// open at its first column, shows the offset balance the user comes for
// whole, large as it is, there or once scrolled to.
TEST_F(BooksWindows, InANarrowWorkAreaTheNameGivesWayToTheWholeOffsetBalance)
{
    REQUIRE_FIRM();
    const QString longName = QStringLiteral("한빛 산업 기계 공구 철물 종합 도매 유통 주식회사 인천 본점");
    Exec(QStringLiteral("UPDATE customer SET compalias = '%1' WHERE code = 'C0000001'").arg(longName));
    // Replaces the opening of 1000 with a ten-digit one, so the offset column needs far more room
    // than the fixture's own figures do.
    Exec("UPDATE cust_base SET baln_sale = 9876543210 WHERE ccode = 'C0000001'");
    // Stands in for the work area and has to exist before the window opens, which takes its place
    // in it.
    WorkAreaWindow screen(QSize(1024, 768 - 100));
    auto* w = Open<FrmRPT_salebuy_sum>("FrmRPT_salebuy_sum");
    ASSERT_NE(w, nullptr);
    w->Show();
    QTest::keyClick(w, Qt::Key_F5);
    // Lets pending layout and resize events run before positions and widths are read; measured
    // earlier, they could be those of an unfinished layout.
    QApplication::processEvents();
    fpSpread* sp = w->spList();
    ASSERT_GE(sp->MaxRows(), 2);
    EXPECT_TRUE(QRect(QPoint(0, 0), screen.mdi->viewport()->size()).contains(w->Frame()->geometry()))
        << "the window is " << w->Frame()->width() << " px wide";
    EXPECT_EQ(sp->horizontalScrollBar()->value(), sp->horizontalScrollBar()->minimum());
    // Scrolls only if the column is not whole yet. The check before it needs the list still at its
    // first column, so the two must keep this order.
    ASSERT_TRUE(ScrollUntilWhole(sp, sOffset));
    const QRect view = sp->viewport()->rect();
    int named = 0;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        // The grid counts rows and columns from 1 and the Qt model from 0, hence the - 1 on both.
        const QModelIndex at = sp->model()->index(r - 1, sOffset - 1);
        const QString text = at.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const QRect cell = sp->visualRect(at);
        EXPECT_TRUE(view.contains(cell)) << "row " << r << ": the offset balance lies at " << cell.x() << ".."
                                         << cell.right() << " of a view " << view.width() << " px wide";
        // Measures the text as displayed, with 2 pixels to spare, against the cell. A cell that
        // lies inside the view can still cut its number, so the position checked above is not
        // enough.
        EXPECT_LE(sp->fontMetrics().horizontalAdvance(text) + 2, cell.width()) << "row " << r << " \""
                                                                               << text.toStdString() << "\" is cut";
        if (sp->GetText(sName, r) == longName) {
            ++named;
            EXPECT_EQ(sp->model()->index(r - 1, sName - 1).data(Qt::ToolTipRole).toString(), longName);
        }
    }
    // The tip is checked only on rows that bear the long name, so without this count the loop
    // would pass with no such row.
    EXPECT_GT(named, 0);
    EXPECT_LT(sp->columnWidth(sName - 1), sp->fontMetrics().horizontalAdvance(longName)) << "the name took no less room";
    const int r = rowOf(sp, sCode, QStringLiteral("C0000001"));
    ASSERT_GT(r, 0);
    // The closing of 14190 contained the old opening of 1000; with the new one it is 14190 - 1000
    // + 9876543210 = 9876556400.
    EXPECT_DOUBLE_EQ(num(sp, sOffset, r), 14190 + 9876543210 - 1000);
}

// Every cell of the combined ledger of every customer, on a day with lines
// of both sides whose codes sort as text and without regard to case: the
// order within a customer (day, purchases before sales, code) and the
// balances row by row.
TEST_F(BooksTest, CombinedLedgerKeepsEveryRowAndColumn)
{
    REQUIRE_FIRM();
    // Each text is taken apart into table, code and value. The outer brackets are cut off first;
    // the table name then loses its quotes to serve as an identifier, while the code keeps them
    // and goes into the statement as a string.
    for (const char* line : {"('sale', 'L9', 4400)", "('sale', 'l10', 2200)", "('sale', 'L11', 1100)", "('buy', 'L8', 3300)"}) {
        const QString v = QString::fromLatin1(line);
        const QStringList p = v.mid(1, v.size() - 2).split(QStringLiteral(", "));
        Exec(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, total, dealdate, tcode,"
                            " gatype, charge, prnbigo) VALUES (%2, 1, 'C0000002', 'P00002', '너트', '', 1, %3, %3, 0, %3, '2026-02-15',"
                            " 1, 0, '02', '같은날')")
                 .arg(p[0].mid(1, p[0].size() - 2), p[1], p[2]));
    }
    fpSpread sp;
    const Result r = BuildLedger(&sp, period(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31")), QStringLiteral("FrmRPT_ledgerAll"));
    ASSERT_TRUE(r.ok);
    const QStringList shown = GridRows(&sp);
    // On 2026-02-15 the purchase comes first, then the sales as l10, L11, L9, then the receipt. By
    // number L9 would lead, and with regard to case l10 would come last. The balances depend on
    // that order: 8800 - 3300 = 5500, then 7700, 8800, 13200, and 4400 after the receipt. The
    // grand total joins both customers: 4400 + 14190 = 18590.
    const QStringList want = {
        "C0000002|동해|[전기이월]|이월||||||||0|||| ",
        "C0000002|동해|2026-01-15|매출|볼트|M6|10|800||8800||8800|||| ",
        "C0000002|동해|2026-02-15|매입|너트||1|3300||3300||5500|같은날||| ",
        "C0000002|동해|2026-02-15|매출|너트||1|2200||2200||7700|같은날||| ",
        "C0000002|동해|2026-02-15|매출|너트||1|1100||1100||8800|같은날||| ",
        "C0000002|동해|2026-02-15|매출|너트||1|4400||4400||13200|같은날||| ",
        "C0000002|동해|2026-02-15|입금|현금||||||8800|4400|메모15||| ",
        "|[소 계]|이월: 0   매입: 3,300   출금: 0   매출: 16,500   입금: 8,800|||||||||4400||||",
        "C0000001|한빛|[전기이월]|이월||||||||700|||| ",
        "C0000001|한빛|2026-01-05|매입|볼트|M6|10|1000||11000||-10300|||| ",
        "C0000001|한빛|2026-01-05|매출|볼트|M6|10|2000||22000||11700|||| ",
        "C0000001|한빛|2026-01-05|입금|현금||||||5000|6700|메모3||| ",
        "C0000001|한빛|2026-01-20|출금|통장||||500||4000|11200|메모4||| ",
        "C0000001|한빛|2026-01-25|매출|볼트|M6|(10)|500||5500||16700|||| ",
        "C0000001|한빛|2026-01-26|매출|볼트|M6|10|500||(5,500)||16700|||| ",
        "C0000001|한빛|2026-02-03|입금|할인||||700|||16000|메모7||| ",
        "C0000001|한빛|2026-02-03|입금|포인트||||||300|15700|메모8||| ",
        "C0000001|한빛|2026-02-10|입금|현금+포인트||||||2100|13600|메모9||| ",
        "C0000001|한빛|2026-02-20|매출|볼트|M6|10|90||990||13090|||| ",
        "C0000001|한빛|2026-03-02|매입|볼트|M6|10|300||3300||9790|||| ",
        "C0000001|한빛|2026-03-02|매출|볼트|M6|10|400||4400||14190|||| ",
        "|[소 계]|이월: 700   매입: 14,300   출금: 4,000(DC:500)   매출: 32,890   입금: 8,900(DC:700)|||||||||14190||||",
        "|[합 계]|이월: 700   매입: 17,600   출금: 4,000(DC:500)   매출: 49,390   입금: 17,700(DC:700)|||||||||18590||||",
    };
    EXPECT_EQ(shown, want);
}

namespace {
// Each row's cells with the look the ledger gives them: the fore colour of
// the kind and memo cells where it is not black, and bold rows.
QStringList ledgerLook(fpSpread* sp)
{
    // Takes the plain cells and appends the look to each row's text, so one comparison covers both
    // and a failure shows them together. List entries count from 0 and grid rows from 1. Black is
    // 0 and adds nothing; another colour is written with its column number and six hex digits.
    QStringList rows = GridRows(sp);
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        QString& t = rows[r - 1];
        for (int c : {int(lKind), int(lMemo)})
            if (const long fg = sp->CellForeColor(c, r))
                t += QStringLiteral("|fg%1=%2").arg(c).arg(fg, 6, 16, QLatin1Char('0'));
        if (sp->CellFontBold(lName, r))
            t += QStringLiteral("|bold");
    }
    return rows;
}
}

// Every cell of a customer's ledger with the look of its rows, as it is and
// with its offsets listed and the lines without tax.
TEST_F(BooksTest, CombinedLedgerKeepsItsLookWithOffsetsAndWithoutTax)
{
    REQUIRE_FIRM();
    // Fractions, a return and a code that sorts before the day's other sale only without regard to case.
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, dealdate, tcode, gatype,"
         " charge, prnbigo) VALUES ('a1', 1, 'C0000001', 'P00002', '너트', '', 2.5, 1234.5, 2806.25, 280.25, 0.25, 3086.5,"
         " '2026-03-02', 1, 0, '01', '반품전'), ('L000099', 1, 'C0000001', 'P00002', '너트', '', -2, 500, -1000, -100, 0, -1100,"
         " '2026-03-02', 1, 0, '01', '')");
    fpSpread sp;
    Options o = period(QStringLiteral("2026-01-01"), QStringLiteral("2026-03-31"));
    o.custCode = QStringLiteral("C0000001");
    ASSERT_TRUE(BuildLedger(&sp, o, QStringLiteral("FrmRPT_ledgerAll")).ok);
    // Sale a1 comes before L000013 only because case is ignored. The balance keeps fractions: 9790
    // + 3086.5 = 12876.5. The subtotal's text rounds them: sales of 34876.5 read 34,877 beside a
    // balance of 16176.5. The return is a sale with negative quantity and value, so it lowers the
    // balance by 1100.
    const QStringList want = {
        "C0000001|한빛|[전기이월]|이월||||||||700|||| ",
        "C0000001|한빛|2026-01-05|매입|볼트|M6|10|1000||11000||-10300|||| |fg4=fa5000",
        "C0000001|한빛|2026-01-05|매출|볼트|M6|10|2000||22000||11700|||| ",
        "C0000001|한빛|2026-01-05|입금|현금||||||5000|6700|메모3||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-01-20|출금|통장||||500||4000|11200|메모4||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-01-25|매출|볼트|M6|(10)|500||5500||16700|||| ",
        "C0000001|한빛|2026-01-26|매출|볼트|M6|10|500||(5,500)||16700|||| ",
        "C0000001|한빛|2026-02-03|입금|할인||||700|||16000|메모7||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-02-03|입금|포인트||||||300|15700|메모8||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-02-10|입금|현금+포인트||||||2100|13600|메모9||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-02-20|매출|볼트|M6|10|90||990||13090|||| ",
        "C0000001|한빛|2026-03-02|매입|볼트|M6|10|300||3300||9790|||| |fg4=fa5000",
        "C0000001|한빛|2026-03-02|매출|너트||2.5|1234.5|0.25|3086.5||12876.5|반품전||| ",
        "C0000001|한빛|2026-03-02|매출|볼트|M6|10|400||4400||17276.5|||| ",
        "C0000001|한빛|2026-03-02|매출|너트||-2|500||-1100||16176.5|||| ",
        "|[소 계]|이월: 700   매입: 14,300   출금: 4,000(DC:500)   매출: 34,877   입금: 8,900(DC:700)|||||||||16176.5|||||bold",
        "|[합 계]|이월: 700   매입: 14,300   출금: 4,000(DC:500)   매출: 34,877   입금: 8,900(DC:700)|||||||||16176.5|||||bold",
    };
    EXPECT_EQ(ledgerLook(&sp), want);
    o.showOffset = true;
    o.addVat = false;
    ASSERT_TRUE(BuildLedger(&sp, o, QStringLiteral("FrmRPT_ledgerAll")).ok);
    // The offset of 2026-02-14 now has its own row, taking 12100 to 10600. The discount of 0.25 on
    // sale a1 is shown but not subtracted again, as the line's value already contains it: 8500 +
    // 2806.25 = 11306.25. On a money row the discount does move the balance, as the 700 of
    // 2026-02-03 shows.
    const QStringList offsetsNoTax = {
        "C0000001|한빛|[전기이월]|이월||||||||700|||| ",
        "C0000001|한빛|2026-01-05|매입|볼트|M6|10|1000||10000||-9300|||| |fg4=fa5000",
        "C0000001|한빛|2026-01-05|매출|볼트|M6|10|2000||20000||10700|||| ",
        "C0000001|한빛|2026-01-05|입금|현금||||||5000|5700|메모3||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-01-20|출금|통장||||500||4000|10200|메모4||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-01-25|매출|볼트|M6|(10)|500||5000||15200|||| ",
        "C0000001|한빛|2026-01-26|매출|볼트|M6|10|500||(5,000)||15200|||| ",
        "C0000001|한빛|2026-02-03|입금|할인||||700|||14500|메모7||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-02-03|입금|포인트||||||300|14200|메모8||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-02-10|입금|현금+포인트||||||2100|12100|메모9||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-02-14|입금|상계||||||1500|10600|메모10||| |fg4=0050fa|fg13=0050fa",
        "C0000001|한빛|2026-02-20|매출|볼트|M6|10|90||900||11500|||| ",
        "C0000001|한빛|2026-03-02|매입|볼트|M6|10|300||3000||8500|||| |fg4=fa5000",
        "C0000001|한빛|2026-03-02|매출|너트||2.5|1234.5|0.25|2806.25||11306.25|반품전||| ",
        "C0000001|한빛|2026-03-02|매출|볼트|M6|10|400||4000||15306.25|||| ",
        "C0000001|한빛|2026-03-02|매출|너트||-2|500||-1000||14306.25|||| ",
        "|[소 계]|이월: 700   매입: 13,000   출금: 4,000(DC:500)   매출: 31,706   입금: 8,900(DC:700)|||||||||14306.25|||||bold",
        "|[합 계]|이월: 700   매입: 13,000   출금: 4,000(DC:500)   매출: 31,706   입금: 8,900(DC:700)|||||||||14306.25|||||bold",
    };
    EXPECT_EQ(ledgerLook(&sp), offsetsNoTax);
}

// Payments and receipts of one day by their numbers across both tables:
// each side's statement is read apart and merged here.
TEST_F(BooksTest, CombinedLedgerListsADaysMoneyByNumber)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO payment (code, ocode, dealdate, ccode, amount, type, bigo) VALUES (1000, 1, '2026-02-03', 'C0000001', 50, 1, 'p1000'),"
         " (3, 1, '2026-02-03', 'C0000001', 10, 1, 'p3')");
    // The numbers 3, 500 and 1000 alternate between the tables, so listing one table after the
    // other would fail. So would sorting them as text, where 1000 comes before 2.
    Exec("INSERT INTO receive (code, ocode, dealdate, ccode, amount, type, bigo) VALUES (500, 1, '2026-02-03', 'C0000001', 20, 1, 'r500')");
    fpSpread sp;
    Options o = period(QStringLiteral("2026-02-01"), QStringLiteral("2026-02-28"));
    o.custCode = QStringLiteral("C0000001");
    ASSERT_TRUE(BuildLedger(&sp, o, QStringLiteral("FrmRPT_ledgerAll")).ok);
    // Only the rows of the day in question are gathered, by kind and memo: the kind tells the
    // table a row came from, and the memo tells which row it is.
    QStringList day;
    for (int r = 1; r <= sp.MaxRows(); ++r)
        if (sp.GetText(lDate, r) == QLatin1String("2026-02-03"))
            day << sp.GetText(lKind, r) + QLatin1Char(' ') + sp.GetText(lMemo, r);
    // The day's receipts of the fixture are numbers 2 and 3; a payment of
    // the same number comes first.
    EXPECT_EQ(day, (QStringList{"입금 메모7", "출금 p3", "입금 메모8", "입금 r500", "출금 p1000"}));
}
