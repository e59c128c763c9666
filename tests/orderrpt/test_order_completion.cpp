// Completing orders into vouchers: the voucher lines against a
// recomputation of price, tax and total, the postings against the stored
// lines, and what a failure, a missing product row, a used-up numbering, a
// closed month or a second workstation leave behind.
#include "core/db/CommonOptions.h"
#include "OrderRptFixture.h"
#include "orderrpt/OrderCompletion.h"
#include "support/TestDb.h"

#include <atomic>
#include <mysql.h>
#include <chrono>
#include <thread>

namespace {
const QString kDay = QStringLiteral("2026-12-17");
OrderCompletion::Options sales(bool autoBuy = false)
{
    OrderCompletion::Options o;
    o.busiMode = 1;
    o.autoBuy = autoBuy;
    return o;
}
}

class OrderCompletionTest : public OrderRptTest {};

// Tax by the customer's mode (C0000001 added, C0000002 included,
// C0000003 none) and by the tax rounding, each line against its own figures.
TEST_F(OrderCompletionTest, SalesLinesCarryPriceTaxAndTotalAndPostOnce)
{
    REQUIRE_FIRM();
    struct Case {
        const char* ccode;
        double qnt, price;
        int rounding;
        double amount, tax, total;
    } cases[] = {
        {"C0000002", 3, 1100, 0, 3000, 300, 3300},
        {"C0000001", 1, 1005, 0, 1005, 100, 1105},
        {"C0000001", 1, 1005, 1, 1005, 101, 1106},
        {"C0000001", 1, 1005, 2, 1005, 101, 1106},
        {"C0000003", 4, 250, 0, 1000, 0, 1000},
    };
    for (const Case& c : cases) {
        modMain::VatRounding = c.rounding;
        const long o = Order(1, QString::fromLatin1(c.ccode));
        Line(o, 1, QStringLiteral("P00001"), c.qnt, c.price);
        const OrderCompletion::Outcome out = OrderCompletion::Complete(o, sales(), kDay);
        ASSERT_EQ(out.written, 1) << c.ccode;
        ASSERT_EQ(out.codes.size(), 1);
        const QString code = out.codes.front();
        EXPECT_TRUE(code.startsWith(QStringLiteral("26121701"))) << code.toStdString();
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', ccode, scode, qnt, price, amount, tax, dc, total, dealdate, regucode) "
                                      "FROM sale WHERE code = '%1'").arg(code)),
                  QStringLiteral("%1|1|%2|%3|%4|%5|0|%6|2026-12-17|01")
                      .arg(QString::fromLatin1(c.ccode)).arg(c.qnt).arg(c.price).arg(c.amount).arg(c.tax).arg(c.total));
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', deltype, delqnt, dealdate, slipcode) FROM ordbook_d WHERE ordno = %1").arg(o)),
                  QStringLiteral("1|%1|2026-12-17|%2").arg(c.qnt).arg(code));
        EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', ordstate, deldate) FROM ordbook_m WHERE ordno = %1").arg(o)),
                  QStringLiteral("3|2026-12-17"));
        // A second run finds nothing open and writes nothing.
        EXPECT_EQ(OrderCompletion::Complete(o, sales(), kDay).written, 0);
    }
    EXPECT_EQ(Count(QStringLiteral("sale")), 5);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), -(3 + 1 + 1 + 1 + 4));
    ExpectBooksAgree();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(OrderCompletionTest, PurchaseOrdersAndTheAutomaticPurchaseOfSales)
{
    REQUIRE_FIRM();
    const long p = Order(0, QStringLiteral("C0000003"));
    Line(p, 1, QStringLiteral("P00001"), 5, 800);
    // The purchase mode ignores the automatic purchase.
    EXPECT_EQ(OrderCompletion::Complete(p, [] { auto o = sales(true); o.busiMode = 0; return o; }(), kDay).written, 1);
    EXPECT_EQ(Count(QStringLiteral("buy")), 1);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 5);
    EXPECT_EQ(BuyBaln(QStringLiteral("C0000003")), 4000);

    // A sale of P00001 (supplier C0000003) buys it too; P00002 has no supplier.
    const long s = Order(1, QStringLiteral("C0000002"));
    Line(s, 1, QStringLiteral("P00001"), 2, 1100);
    Line(s, 2, QStringLiteral("P00002"), 3, 150, 0, QStringLiteral("너트"));
    EXPECT_EQ(OrderCompletion::Complete(s, sales(true), kDay).written, 2);
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', ccode, pcode, qnt, price, total) FROM buy WHERE qnt = 2")),
              QStringLiteral("C0000003|P00001|2|800|1600"));
    EXPECT_EQ(Count(QStringLiteral("buy")), 2);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 5);  // sold and bought again
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), -3);
    EXPECT_EQ(BuyBaln(QStringLiteral("C0000003")), 5600);
    ExpectBooksAgree();
}

// A failure half-way (the second line's voucher is refused by the server)
// leaves the order open and nothing of the first line posted.
TEST_F(OrderCompletionTest, AFailureHalfWayLeavesTheOrderOpenAndNothingPosted)
{
    REQUIRE_FIRM();
    const long o = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-12-16"), 2);
    Line(o, 1, QStringLiteral("P00001"), 2, 1000);
    Line(o, 2, QStringLiteral("P00002"), 3, 150, 0, QStringLiteral("너트"));
    Exec("CREATE TRIGGER refuse_nut BEFORE INSERT ON sale FOR EACH ROW BEGIN "
         "IF NEW.pcode = 'P00002' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    const OrderCompletion::Outcome out = OrderCompletion::Complete(o, sales(), kDay);
    EXPECT_EQ(out.written, 0);
    EXPECT_TRUE(out.failed);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    EXPECT_EQ(DelType(o, 1), 0);
    EXPECT_EQ(DelType(o, 2), 0);
    EXPECT_EQ(State(o), 2);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000001")), 1000);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("처리되지 않았습니다")));
    Exec("DROP TRIGGER refuse_nut");
    EXPECT_EQ(OrderCompletion::Complete(o, sales(), kDay).written, 2);
    ExpectBooksAgree();
}

TEST_F(OrderCompletionTest, RefusalsKeepTheOrderStateAndSaySo)
{
    REQUIRE_FIRM();
    // A line without product data at the site stays open, is named, and the
    // header keeps its state; the other line is completed.
    Exec("DELETE FROM product_d WHERE pcode = 'P00002' AND ocode = 1");
    const long o = Order(1, QStringLiteral("C0000003"));
    Line(o, 1, QStringLiteral("P00001"), 1, 1000);
    Line(o, 2, QStringLiteral("P00002"), 1, 150, 0, QStringLiteral("너트"));
    OrderCompletion::Outcome out = OrderCompletion::Complete(o, sales(), kDay);
    EXPECT_EQ(out.written, 1);
    EXPECT_EQ(out.noProduct, 1);
    EXPECT_EQ(DelType(o, 2), 0);
    EXPECT_EQ(State(o), 1);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("상품정보가 없어")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("너트")));

    // The line codes of the day are used up: nothing, and the state stays.
    TestEnv::Clear();
    Exec("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES ('261217019999', 'C0000003', 'P00001', 0, '2026-12-17')");
    const long full = Order(1, QStringLiteral("C0000003"));
    Line(full, 1, QStringLiteral("P00001"), 1, 1000);
    out = OrderCompletion::Complete(full, sales(), kDay);
    EXPECT_TRUE(out.overflow);
    EXPECT_EQ(out.written, 0);
    EXPECT_EQ(State(full), 1);
    EXPECT_EQ(DelType(full, 1), 0);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("처리상태는 그대로")));

    // A closed month: the message once, nothing written.
    TestEnv::Clear();
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202612")));
    out = OrderCompletion::Complete(full, sales(), kDay);
    EXPECT_TRUE(out.closedMonth);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("마감된 월이기 때문에")));
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("dealdate = '2026-12-17' AND qnt > 0")), 1);
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));

    // An order whose lines are all delivered or cancelled: nothing, not even its state.
    const long done = Order(1, QStringLiteral("C0000003"));
    Line(done, 1, QStringLiteral("P00001"), 1, 1000, 1);
    Line(done, 2, QStringLiteral("P00001"), 1, 1000, 2);
    EXPECT_EQ(OrderCompletion::Complete(done, sales(), kDay).written, 0);
    EXPECT_EQ(State(done), 1);
}

// The rest of a partly delivered line is what is completed, as one more
// delivery of it.
TEST_F(OrderCompletionTest, APartlyDeliveredLineCompletesItsRest)
{
    REQUIRE_FIRM();
    const long o = Order(1, QStringLiteral("C0000003"));
    Line(o, 1, QStringLiteral("P00001"), 10, 1000);
    Exec(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, ordqnt, price, parentseq, delqnt, deltype) "
                        "VALUES (%1, 2, 'P00001', '볼트', 0, 1000, 1, 4, 1)").arg(o));
    Exec(QStringLiteral("UPDATE ordbook_d SET delqnt = 4 WHERE ordno = %1 AND seq = 1").arg(o));
    EXPECT_EQ(OrderCompletion::Complete(o, sales(), kDay).written, 1);
    EXPECT_EQ(Num("SELECT qnt FROM sale"), 6);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', deltype, delqnt) FROM ordbook_d WHERE ordno = %1 AND seq = 1").arg(o)),
              QStringLiteral("1|10"));
    EXPECT_EQ(Num(QStringLiteral("SELECT SUM(delqnt) FROM ordbook_d WHERE ordno = %1 AND parentseq = 1 AND seq <> 1").arg(o)), 10);
}

// Two workstations complete the same order at once: the other one holds
// the order's lines under its locks while it completes them; ours waits,
// then finds them delivered, and every line has exactly one voucher line.
TEST_F(OrderCompletionTest, TwoWorkstationsCompleteEachLineOnce)
{
    REQUIRE_FIRM();
    const long o = Order(1, QStringLiteral("C0000003"));
    Line(o, 1, QStringLiteral("P00001"), 2, 1000);
    Line(o, 2, QStringLiteral("P00002"), 3, 150, 0, QStringLiteral("너트"));
    const QByteArray socket = TestDb::Socket().toLocal8Bit(), name = db.Name().toLocal8Bit();
    std::atomic<int> stage{0};
    std::thread other([&] {
        MYSQL* c = mysql_init(nullptr);
        if (!mysql_real_connect(c, nullptr, "root", nullptr, name.constData(), 0, socket.constData(), 0)) {
            ADD_FAILURE() << mysql_error(c);
            mysql_close(c);
            stage = -1;
            return;
        }
        auto run = [c](const QByteArray& sql) {
            const bool ok = mysql_query(c, sql.constData()) == 0;
            if (MYSQL_RES* r = mysql_store_result(c))
                mysql_free_result(r);
            return ok;
        };
        const QByteArray no = QByteArray::number(qlonglong(o));
        bool ok = run("SET NAMES utf8mb4") && run("START TRANSACTION") &&
                  run("SELECT ccode FROM ordbook_m WHERE ordno = " + no + " FOR UPDATE") &&
                  run("SELECT seq FROM ordbook_d WHERE ordno = " + no + " AND deltype = 0 FOR UPDATE");
        stage = 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ok = ok &&
             run("INSERT INTO sale (code, ocode, ccode, scode, pcode, qnt, price, amount, total, dealdate) VALUES "
                 "('261217029001', 1, 'C0000003', 1, 'P00001', 2, 1000, 2000, 2000, '2026-12-17'), "
                 "('261217029002', 1, 'C0000003', 1, 'P00002', 3, 150, 450, 450, '2026-12-17')") &&
             run("UPDATE customer SET curn_baln_sale = curn_baln_sale + 2450 WHERE code = 'C0000003'") &&
             run("UPDATE invn_real SET qnt = qnt - 2 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1") &&
             run("UPDATE invn_real SET qnt = qnt - 3 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1") &&
             run("UPDATE ordbook_d SET deltype = 1, delqnt = ordqnt, slipcode = IF(seq = 1, '261217029001', '261217029002') "
                 "WHERE ordno = " + no) &&
             run("UPDATE ordbook_m SET ordstate = 3, deldate = '2026-12-17' WHERE ordno = " + no);
        if (!ok)
            ADD_FAILURE() << mysql_error(c);
        run(ok ? "COMMIT" : "ROLLBACK");
        mysql_close(c);
        stage = 2;
    });
    while (stage == 0)
        std::this_thread::yield();
    const OrderCompletion::Outcome out = OrderCompletion::Complete(o, sales(), kDay);
    other.join();
    ASSERT_EQ(stage.load(), 2);
    EXPECT_EQ(out.written, 0);
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("pcode = 'P00001'")), 1);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("pcode = 'P00002'")), 1);
    EXPECT_EQ(State(o), 3);
    ExpectBooksAgree();
    // And ours first: the other workstation's guarded update finds nothing open.
    const long o2 = Order(1, QStringLiteral("C0000003"));
    Line(o2, 1, QStringLiteral("P00001"), 1, 1000);
    EXPECT_EQ(OrderCompletion::Complete(o2, sales(), kDay).written, 1);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM ordbook_d WHERE ordno = %1 AND deltype = 0").arg(o2)), 0);
    EXPECT_EQ(OrderCompletion::Complete(o2, sales(), kDay).written, 0);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("ccode = 'C0000003'")), 3);
}
