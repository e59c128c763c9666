// Delivery of order lines: one processing with its voucher line and
// postings, the remainder kept as a new order, the refusals, reruns that
// must not post twice, tax, and the batch delivery.
#include "core/db/CommonOptions.h"
#include "OrderFixture.h"

namespace {
using OrderDeliveryTest = OrderTest;
}

TEST_F(OrderDeliveryTest, WholeLineDeliveredInOneStepWithItsVoucher)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
    DeliveryResult r;
    ASSERT_TRUE(Deliver(n, s, 30, 0, 0, true, 1, &r));
    // The result text is the date, the new state and, for a delivery, the quantity still open: 30
    // less 30 gives 0.
    EXPECT_EQ(r.result, QStringLiteral("2026-12-17 1 0"));
    // A line delivered whole in one step is closed itself; 0 means no child line was made.
    EXPECT_EQ(r.newSubSeq, 0);
    EXPECT_EQ(Row(n, s, "deltype, delqnt, dealdate"), QStringLiteral("1|30|2026-12-17"));
    ASSERT_EQ(r.slipCode.size(), 12);
    EXPECT_EQ(Text("SELECT slipcode FROM ordbook_d WHERE ordno = " + QString::number(n)), r.slipCode);
    // C0000001 adds tax on top: 30,000 + 3,000.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ccode, scode, pcode, qnt, price, amount, tax, total, dealdate, regucode) FROM sale "
                   "WHERE code = '" + r.slipCode + "'"),
              QStringLiteral("C0000001|1|P00001|30|1000|30000|3000|33000|2026-12-17|01"));
    // The code opens with the voucher date as yymmdd followed by 01; the last four digits count
    // up, as the batch test shows.
    EXPECT_TRUE(r.slipCode.startsWith(QStringLiteral("26121701")));
    ExpectConsistent();
    // ExpectConsistent only compares stock with the voucher lines found, so on its own it would
    // also pass if nothing had been posted. This pins the change itself.
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), m_stock[QStringLiteral("P00001")] - 30);

    // Nothing is open any more: the dialog's quantity 0 is refused.
    TestEnv::Clear();
    EXPECT_FALSE(Deliver(n, s, 0));
    EXPECT_TRUE(HasBox(QStringLiteral("수량을 입력하세요.")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
}

TEST_F(OrderDeliveryTest, PartsBecomeChildLinesUntilNothingRemains)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
    DeliveryResult r;
    ASSERT_TRUE(Deliver(n, s, 10, 0, 0, true, 1, &r));
    EXPECT_EQ(r.result, QStringLiteral("2026-12-17 1 20"));
    ASSERT_EQ(r.newSubSeq, 2);
    // The child holds the delivered 10 in delqnt and 0 in ordqnt; the ordered 30 stays on the
    // parent alone, so summing ordqnt does not count it twice.
    EXPECT_EQ(Row(n, 2, "ordqnt, delqnt, deltype, parentseq, dealdate"), QStringLiteral("0|10|1|1|2026-12-17"));
    EXPECT_EQ(Row(n, s, "delqnt, deltype"), QStringLiteral("10|0"));
    ASSERT_TRUE(Deliver(n, s, 20, 0, 0, true, 1, &r));
    EXPECT_EQ(r.newSubSeq, 3);
    // 10 + 20 reaches the ordered 30, which closes the parent. The last part is still a child line
    // of its own.
    EXPECT_EQ(Row(n, s, "delqnt, deltype"), QStringLiteral("30|1"));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("pcode = 'P00001'")), 2);
    // A cancellation of part of a line is a child line without a voucher.
    const int t = Line(n, QStringLiteral("P00002"), 30, 150);
    // delType 1 cancels. A voucher is asked for here (slip is true) and still none is made, while
    // the cancelled 5 counts into the parent's delqnt just as a delivery does.
    ASSERT_TRUE(Deliver(n, t, 5, 1, 0, true, 1, &r));
    EXPECT_EQ(Row(n, r.newSubSeq, "delqnt, deltype"), QStringLiteral("5|2"));
    EXPECT_EQ(Row(n, t, "delqnt, deltype"), QStringLiteral("5|0"));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("pcode = 'P00002'")), 0);
    ExpectConsistent();
}

TEST_F(OrderDeliveryTest, HeldAndPostponedRemaindersBecomeNewOrders)
{
    REQUIRE_FIRM();
    for (int end : {2, 3}) {
        SCOPED_TRACE(end);
        long n = 0;
        const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
        DeliveryResult r;
        ASSERT_TRUE(Deliver(n, s, 10, 0, end, true, 1, &r));
        // endType 2 holds the remainder and 3 postpones it; the parent closes with endType + 1, so
        // 3 or 4, and keeps the delivered 10.
        EXPECT_EQ(Row(n, s, "deltype, delqnt"), QString::number(end + 1) + QStringLiteral("|10"));
        ASSERT_GT(r.newOrdNo, n);
        // The new header keeps customer and order date. A held order gets an empty delivery date,
        // a postponed one the delayDate that the fixture's Deliver fills in.
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', part, ordstate, ccode, orddate, deldate) FROM ordbook_m WHERE ordno = %1")
                           .arg(r.newOrdNo)),
                  end == 2 ? QStringLiteral("1|0|C0000001|2026-12-16|") : QStringLiteral("1|0|C0000001|2026-12-16|2026-12-31"));
        EXPECT_EQ(Row(r.newOrdNo, 1, "ordqnt, price, bigo, parentseq"),
                  end == 2 ? QStringLiteral("20|1000|보관된 주문|1") : QStringLiteral("20|1000|연기된 주문|1"));
    }
    ExpectConsistent();
}

TEST_F(OrderDeliveryTest, CancelWithHeldRemainderCancelsTheWholeOpenQuantity)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
    DeliveryResult r;
    // With a cancellation the entered 10 and endType 2 do not count: the whole open 30 is
    // cancelled, delqnt stays 0 and no second order is made.
    ASSERT_TRUE(Deliver(n, s, 10, 1, 2, true, 1, &r));
    EXPECT_EQ(r.result, QStringLiteral("2026-12-17 2 30"));
    EXPECT_EQ(Row(n, s, "deltype, delqnt"), QStringLiteral("2|0"));
    EXPECT_EQ(Count(QStringLiteral("ordbook_m")), 1);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
}

TEST_F(OrderDeliveryTest, RefusalsWriteNothing)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
    struct Refusal {
        const char* what;
        double qnt;
        int delType, endType;
        const char* message;
    };
    const Refusal cases[] = {
        {"cancel in both groups", 5, 1, 1, "납품처리구분과 잔여수량 처리구분이 똑같습니다."},
        {"more than is open", 31, 0, 0, "주문수량보다 납품수량이 많습니다."},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        TestEnv::Clear();
        EXPECT_FALSE(Deliver(n, s, c.qnt, c.delType, c.endType));
        EXPECT_TRUE(HasBox(QString::fromUtf8(c.message)));
    }
    // The voucher date, not the order's, is checked against the closed month.
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202612")));
    TestEnv::Clear();
    EXPECT_FALSE(Deliver(n, s, 10));
    EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에")));
    EXPECT_TRUE(Deliver(n, s, 10, 0, 0, false));  // no voucher: nothing posted in the closed month
    // Opened again so that the next refusal can only come from the tax rounding.
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));
    // An unknown tax rounding would post tax 0: refused.
    modMain::VatRounding = 7;
    TestEnv::Clear();
    EXPECT_FALSE(Deliver(n, s, 5));
    EXPECT_TRUE(HasBox(QStringLiteral("부가세 소수처리")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    // The parent and the child of 10 from the delivery without voucher; the refused calls added no
    // row.
    EXPECT_EQ(Count(QStringLiteral("ordbook_d")), 2);
}

TEST_F(OrderDeliveryTest, ARerunOfTheSameDialogPostsNothingTwice)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
    DeliveryLine line;
    // The line is loaded once and used for both calls. The fixture's Deliver loads it afresh each
    // time, which would show nothing open and so not stand for a dialog left on old figures.
    ASSERT_TRUE(OrderDelivery::LoadLine(n, s, line));
    DeliveryInput in;
    in.date = in.slipDate = QStringLiteral("2026-12-17");
    in.qnt = 30;
    DeliveryResult r;
    ASSERT_TRUE(OrderDelivery::Deliver(line, in, r));
    TestEnv::Clear();
    EXPECT_FALSE(OrderDelivery::Deliver(line, in, r));  // the same dialog again, or a second workstation
    EXPECT_TRUE(HasBox(QStringLiteral("다른 곳에서 이미 처리된 주문내역입니다.")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    ExpectConsistent();
}

TEST_F(OrderDeliveryTest, TaxByTheCustomersMode)
{
    REQUIRE_FIRM();
    struct TaxCase {
        const char* ccode;
        double price;
        int rounding;
        const char* amounts;  // amount|tax|total
    };
    // Tax is 10 percent. 12345 gives 1234.5, which rounding 0 cuts to 1234 and 1 takes up to 1235.
    // C0000001 has tax added on top, C0000002's price includes it (11000 / 1.1 = 10000) and
    // C0000003 is not taxed.
    const TaxCase cases[] = {
        {"C0000001", 12345, 0, "12345|1234|13579"},
        {"C0000001", 12345, 1, "12345|1235|13580"},
        {"C0000002", 11000, 0, "10000|1000|11000"},
        {"C0000003", 11000, 0, "11000|0|11000"},
    };
    for (const TaxCase& c : cases) {
        SCOPED_TRACE(c.ccode);
        // Set on every pass, since this global would otherwise carry one case's rounding into the
        // next.
        modMain::VatRounding = c.rounding;
        long n = 0;
        const int s = Line(n, QStringLiteral("P00001"), 1, c.price, 1, QString::fromLatin1(c.ccode));
        DeliveryResult r;
        ASSERT_TRUE(Deliver(n, s, 1, 0, 0, true, 1, &r));
        EXPECT_EQ(Text("SELECT CONCAT_WS('|', amount, tax, total) FROM sale WHERE code = '" + r.slipCode + "'"),
                  QString::fromLatin1(c.amounts));
    }
    ExpectConsistent();
}

TEST_F(OrderDeliveryTest, PurchaseOrderDeliveryRaisesStockAndPayable)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 20, 800, 0);
    DeliveryResult r;
    ASSERT_TRUE(Deliver(n, s, 20, 0, 0, true, 0, &r));
    EXPECT_EQ(Count(QStringLiteral("buy"), "code = '" + r.slipCode + "'"), 1);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), m_stock[QStringLiteral("P00001")] + 20);
    // 20 x 800 = 16000, plus 1600 tax on top.
    EXPECT_DOUBLE_EQ(BuyBaln(QStringLiteral("C0000001")), m_buy[QStringLiteral("C0000001")] + 17600);
    ExpectConsistent();
}

TEST_F(OrderDeliveryTest, DeliveriesWithLiveVouchersCannotBeDeleted)
{
    REQUIRE_FIRM();
    long n = 0;
    const int s = Line(n, QStringLiteral("P00001"), 30, 1000);
    const int t = Line(n, QStringLiteral("P00002"), 10, 150);
    DeliveryResult r;
    ASSERT_TRUE(Deliver(n, s, 10, 0, 0, true, 1, &r));
    const int child = r.newSubSeq;
    ASSERT_TRUE(Deliver(n, t, 3, 0, 0, false));  // no voucher: may go
    TestEnv::Clear();
    // The voucher of one child blocks its own deletion, that of its parent and that of the whole
    // order.
    EXPECT_EQ(OrderBook::DeleteLine(n, child, false, s), OrderBook::DeleteResult::Refused);
    EXPECT_EQ(OrderBook::DeleteLine(n, s, true), OrderBook::DeleteResult::Refused);
    EXPECT_EQ(OrderBook::DeleteOrder(n), OrderBook::DeleteResult::Refused);
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 납품으로 생성된 전표를 삭제한 후")));
    // Two parents with one child each: the refused deletes removed nothing, not even the child of
    // t, which has no voucher.
    EXPECT_EQ(Count(QStringLiteral("ordbook_d")), 4);
    const int tChild = int(Num(QStringLiteral("SELECT seq FROM ordbook_d WHERE ordno = %1 AND parentseq = %2 AND seq <> %2").arg(n).arg(t)));
    EXPECT_EQ(OrderBook::DeleteLine(n, tChild, false, t), OrderBook::DeleteResult::Done);
    // Once the voucher line is gone the delivery can be deleted.
    Exec("DELETE FROM sale WHERE code = '" + r.slipCode + "'");
    // The DELETE names only the sale table, not the slipcode noted on the order line: what counts
    // is whether the voucher line exists, not whether a code was noted.
    EXPECT_EQ(OrderBook::DeleteLine(n, child, false, s), OrderBook::DeleteResult::Done);
    EXPECT_EQ(Row(n, s, "delqnt, deltype"), QStringLiteral("0|0"));
}

TEST_F(OrderDeliveryTest, BatchDeliversWhollyOpenLinesOnceOnly)
{
    REQUIRE_FIRM();
    long n = 0;
    const int a = Line(n, QStringLiteral("P00001"), 3, 1000);
    const int b = Line(n, QStringLiteral("P00002"), 10, 150);
    // Stands for a row of the batch's list; quantity and price are given by hand, not read from
    // the stored line.
    auto line = [&](int seq, const QString& pcode, double q, double p) {
        OrderDelivery::BatchLine l;
        l.seq = seq;
        l.pcode = pcode;
        l.pname = QStringLiteral("볼트");
        l.qnt = q;
        l.price = p;
        l.amount = q * p;
        return l;
    };
    QString c1, c2;
    EXPECT_EQ(OrderDelivery::DeliverWhole(n, 1, QStringLiteral("C0000001"), 0, line(a, QStringLiteral("P00001"), 3, 1000),
                                          QStringLiteral("2026-12-18"), 1, &c1),
              OrderDelivery::BatchOutcome::Done);
    EXPECT_EQ(OrderDelivery::DeliverWhole(n, 1, QStringLiteral("C0000001"), 0, line(b, QStringLiteral("P00002"), 10, 150),
                                          QStringLiteral("2026-12-18"), 1, &c2),
              OrderDelivery::BatchOutcome::Done);
    EXPECT_EQ(c1.left(8), QStringLiteral("26121801"));
    // Twelve digits do not fit a 32-bit int, hence toLongLong. One up shows that both vouchers
    // draw from one running number.
    EXPECT_EQ(c2.toLongLong(), c1.toLongLong() + 1);
    EXPECT_EQ(Row(n, a, "deltype, delqnt, dealdate"), QStringLiteral("1|3|2026-12-18"));
    // A rerun of the batch finds nothing open and posts nothing.
    TestEnv::Clear();
    // The row passed in still claims 3 open, so Stop must rest on the stored state.
    EXPECT_EQ(OrderDelivery::DeliverWhole(n, 1, QStringLiteral("C0000001"), 0, line(a, QStringLiteral("P00001"), 3, 1000),
                                          QStringLiteral("2026-12-18"), 1),
              OrderDelivery::BatchOutcome::Stop);
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    // 3 x 1000 plus 300 tax is 3300; 10 x 150 stays 1500, since no tax is added for P00002.
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), m_sale[QStringLiteral("C0000001")] + 3300 + 1500);
    ExpectConsistent();
}
