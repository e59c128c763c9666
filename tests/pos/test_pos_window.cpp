// The counter window driven as a cashier drives it: scanning and keying
// lines, quantities and prices, the payment hand-off, holding and recalling,
// edits and deletes of a saved slip, date and customer changes, hot keys.
#include "core/db/CommonOptions.h"
#include "PosFixture.h"
#include "support/ClerkWait.h"
#include "support/ShownWaitWords.h"
#include "support/TableHold.h"
#include "pos/FrmPosHotKey.h"
#include "pos/FrmSlip_posholdsel.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/ucFindBox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using F = FrmSlip_pos;
using PosTestParts::FakePayment;

namespace {
const QString kOver = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
const QString kNegative = QStringLiteral("할인금액은 0보다 작을 수 없습니다.");
const QString kReturnSign = QStringLiteral("반품의 할인금액은 0보다 클 수 없습니다.");
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
QString prefixToday() { return QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("01"); }
}

TEST_F(PosTest, CashierScansKeysAndHandsOverThePayment)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_d SET avecost = 90 WHERE pcode = 'P00002' AND ocode = 1");
    F* w = Open();
    EXPECT_EQ(w->lblSaleNo()->text(), QStringLiteral("신규 등록중"));
    EXPECT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000003"));
    Scan(w, QStringLiteral("8801"));      // barcode of P00001
    Scan(w, QStringLiteral(";8802"));     // with a scanner prefix
    ASSERT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_EQ(Cell(w, F::ColPCode, 1), QStringLiteral("P00001"));
    EXPECT_EQ(Cell(w, F::ColRowKey, 2), QStringLiteral("*"));
    Scan(w, QStringLiteral("3"));          // a short number is the quantity of the current line
    Key(w, Qt::Key_Plus);                  // "+" raises it by one and never reaches the line
    EXPECT_EQ(w->txtInput()->text(), QString());
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColQnt, 2)), 4);
    EXPECT_EQ(w->lblTot()->text(), QStringLiteral("1,600"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);  // a new slip lives in the grid

    // F5 without a payment window: the slip is saved and the user is told.
    TestEnv::Clear();
    Key(w, Qt::Key_F5);
    EXPECT_TRUE(HasBox(QStringLiteral("FrmSlip_posrecv")));
    const QString slip = w->SaleNoTag();
    ASSERT_EQ(slip.size(), 12);
    EXPECT_TRUE(slip.startsWith(prefixToday()));
    EXPECT_EQ(w->lblSaleNo()->text(), slip.mid(0, 2) + "-" + slip.mid(2, 2) + "-" + slip.mid(4, 2) + " 01 " + slip.mid(8));
    EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + slip + "'"), 2);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', qnt, price, amount, tax, total, ccode, scode, dealdate, charge, prnbigo) FROM sale "
                   "WHERE deallistno = '" + slip + "' AND pcode = 'P00002'"),
              "4|150|600|0|600|C0000003|1|" + today() + "|01|");
    // As a typed line: the cost at the average cost, full settlement.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cost, countrate) FROM sale WHERE deallistno = '" + slip + "' AND pcode = 'P00002'"),
              "360|100");
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 1600);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00002"), 1, 1), -4);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -1);
    EXPECT_EQ(Cell(w, F::ColRowKey, 1).size(), 12);

    // Paying again gives no second number; the payment window gets the total.
    UsePayment();
    Key(w, Qt::Key_F6);
    EXPECT_EQ(FakePayment::s_calls, 1);
    EXPECT_EQ(FakePayment::s_last.slip, slip);
    EXPECT_EQ(FakePayment::s_last.due, QStringLiteral("1600"));
    EXPECT_EQ(FakePayment::s_last.card, QStringLiteral("1600"));
    EXPECT_TRUE(FakePayment::s_last.cardFocus);
    EXPECT_EQ(w->lblSaleNo()->text(), QStringLiteral("신규 등록중"));
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);

    // Recalling the paid slip locks it.
    w->RecallSlip(slip);
    EXPECT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_NE(w->m_nRecvCode, 0);
    EXPECT_FALSE(w->btnPay(0)->isEnabled());
    EXPECT_FALSE(w->txtInput()->isEnabled());
    EXPECT_EQ(w->txtInput()->text(), QStringLiteral("입력불가"));
    EXPECT_TRUE(w->button(QStringLiteral("btnPrnRcpt"))->isEnabled());
    Key(w, Qt::Key_F4);  // the key follows its disabled button
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    Key(w, Qt::Key_F2);
    EXPECT_TRUE(w->btnPay(0)->isEnabled());
    EXPECT_FALSE(w->button(QStringLiteral("btnPrnRcpt"))->isEnabled());
}

TEST_F(PosTest, InputLineRules)
{
    REQUIRE_FIRM();
    F* w = Open();
    TestEnv::Clear();
    Scan(w, QStringLiteral("-"));  // nothing to change on an empty grid
    Scan(w, QStringLiteral("12"));
    EXPECT_TRUE(HasBox(QStringLiteral("수량을 수정할 행이 없습니다.")));
    EXPECT_EQ(w->txtInput()->text(), QStringLiteral("12"));
    w->txtInput()->clear();
    Scan(w, QStringLiteral("P00001"));
    const struct {
        const char* typed;
        double qnt;
    } cases[] = {{"12", 12}, {"1.5", 1.5}, {"-5", -5}, {"--", -7}, {"-", -8}, {"3", 3}};
    for (const auto& c : cases) {
        Scan(w, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColQnt, 1)), c.qnt) << c.typed;
    }
    // Four characters and more are looked up as a product.
    TestEnv::Clear();
    Scan(w, QStringLiteral("12.5"));
    EXPECT_TRUE(HasBox(QStringLiteral("검색한 상품이 등록되어 있지 않거나")));
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    w->txtInput()->clear();
    // A rate edits the price; a lone "%" changes nothing.
    Scan(w, QStringLiteral("10%"));
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColPrice, 1)), 900);
    Scan(w, QStringLiteral("%"));
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColPrice, 1)), 900);
    EXPECT_EQ(w->txtInput()->text(), QStringLiteral("%"));
    w->txtInput()->clear();
    // The number pad types into the line.
    w->btnNumPad(2)->click();
    w->btnNumPad(10)->click();
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColQnt, 1)), 2);
    EXPECT_EQ(w->lblTot()->text(), QStringLiteral("1,800"));
}

TEST_F(PosTest, DiscountsAndPricesByTheKeys)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_d SET saleprice = 1250 WHERE pcode = 'P00001' AND ocode = 1");
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    QTest::keyClicks(w->txtInput(), QStringLiteral("10"));
    w->button(QStringLiteral("btnDCPct0"))->click();  // %할인: 125 off 1250
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColPrice, 1)), 1125);
    QTest::keyClicks(w->txtInput(), QStringLiteral("0"));
    w->button(QStringLiteral("btnDCPct1"))->click();  // 원할인 of 0: nothing, the text stays
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColPrice, 1)), 1125);
    EXPECT_EQ(w->txtInput()->text(), QStringLiteral("0"));
    w->txtInput()->clear();
    QTest::keyClicks(w->txtInput(), QStringLiteral("0"));
    Key(w, Qt::Key_F11);  // a new price of 0 makes the line free
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColPrice, 1)), 0);
    QTest::keyClicks(w->txtInput(), QStringLiteral("7"));
    Key(w, Qt::Key_F7);
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColQnt, 1)), 7);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
}

TEST_F(PosTest, SavedSlipEditsAndDeletesPostAtOnce)
{
    REQUIRE_FIRM();
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("2"));
    Scan(w, QStringLiteral("8802"));
    Key(w, Qt::Key_F5);  // saved, the payment window missing
    const QString slip = w->SaleNoTag();
    ASSERT_FALSE(slip.isEmpty());
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 2150);

    // Quantity 2 -> 5 of line 1: +3000 on the balance, 3 more out of stock.
    w->spList()->SetActiveCell(1, 1);
    Scan(w, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 5150);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -5);
    EXPECT_DOUBLE_EQ(Num("SELECT total FROM sale WHERE deallistno = '" + slip + "' AND pcode = 'P00001'"), 5000);
    // A new price is written with its total; stock stays.
    QTest::keyClicks(w->txtInput(), QStringLiteral("900"));
    Key(w, Qt::Key_F11);
    EXPECT_DOUBLE_EQ(Num("SELECT price FROM sale WHERE deallistno = '" + slip + "' AND pcode = 'P00001'"), 900);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 4650);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), -5);
    // A line added to the saved slip is written at once.
    Scan(w, QStringLiteral("8802"));
    EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + slip + "'"), 3);
    EXPECT_EQ(Cell(w, F::ColRowKey, 3).size(), 12);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 4800);

    // Deleting asks, removes the row and takes its posting back.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    Key(w, Qt::Key_F4);
    EXPECT_EQ(w->spList()->MaxRows(), 3);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    Key(w, Qt::Key_F4);
    EXPECT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + slip + "'"), 2);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 4650);
    // Without the question (POS settings) the last lines go, then a new slip.
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("POS삭제시묻지않기"), QStringLiteral("1"));
    Key(w, Qt::Key_F4);
    Key(w, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    EXPECT_EQ(w->lblSaleNo()->text(), QStringLiteral("신규 등록중"));
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00002"), 1, 1), 0);
}

TEST_F(PosTest, HeldSaleStaysHeldUntilTheRecalledSlipIsSaved)
{
    REQUIRE_FIRM();
    F* w = Open();
    TestEnv::Clear();
    Key(w, Qt::Key_F8);  // nothing held: the explanation
    EXPECT_TRUE(HasBox(QStringLiteral("보류된 자료가 한건도 없습니다.")));
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("8802"));
    Scan(w, QStringLiteral("3"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    Key(w, Qt::Key_F8);
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    EXPECT_EQ(w->lblSaleNo()->text(), QStringLiteral("신규 등록중"));
    ASSERT_EQ(Count(QStringLiteral("salehold")), 2);
    const QString hold = Text(QStringLiteral("SELECT holdno FROM salehold WHERE seq = 2"));
    EXPECT_EQ(hold.size(), 8);
    EXPECT_EQ(hold.mid(4, 2), QStringLiteral("01"));
    EXPECT_EQ(hold.right(2), QStringLiteral("01"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', pcode, qnt, price, amount, charge, ccode, dealdate) FROM salehold "
                                  "WHERE seq = 2")),
              "P00002|3|150|450|01|C0000003|" + today());
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);

    // Another user's holds are not offered.
    Exec("INSERT INTO salehold (holdno, seq, charge, dealdate, dealtime, ccode, pcode, qnt, price, amount) "
         "VALUES ('09000201', 1, '02', '2026-12-01', '090000', 'C0000003', 'P00001', 1, 1000, 1000)");
    int listed = -1;
    onModal = [&](TaskForm* f) {
        auto* p = dynamic_cast<FrmSlip_posholdsel*>(f);
        ASSERT_TRUE(p);
        listed = p->spList()->MaxRows();
        EXPECT_EQ(p->spList()->GetText(2, 1), hold);
        EXPECT_EQ(p->spList()->GetText(6, 2), QStringLiteral("450"));
        p->spList()->SetActiveCell(1, 2);
        p->btnSel_Click();
    };
    Key(w, Qt::Key_F8);
    EXPECT_EQ(listed, 2);
    ASSERT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_EQ(Cell(w, F::ColRowKey, 1), QStringLiteral("*"));
    EXPECT_EQ(w->lblSaleNo()->text(), QStringLiteral("신규 등록중"));
    EXPECT_EQ(Count(QStringLiteral("salehold"), "holdno = '" + hold + "'"), 2);  // kept until saved

    // Dropping the recalled lines does not lose the held sale.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    Key(w, Qt::Key_F2);
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    EXPECT_EQ(Count(QStringLiteral("salehold"), "holdno = '" + hold + "'"), 2);

    // Recalled again and saved: the held sale becomes the slip and leaves salehold.
    onModal = [&](TaskForm* f) {
        auto* p = dynamic_cast<FrmSlip_posholdsel*>(f);
        p->spList()->SetActiveCell(1, 1);
        p->btnSel_Click();
    };
    Key(w, Qt::Key_F8);
    Key(w, Qt::Key_F5);
    EXPECT_EQ(Count(QStringLiteral("salehold"), "holdno = '" + hold + "'"), 0);
    EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + w->SaleNoTag() + "'"), 2);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 1450);
    EXPECT_EQ(Count(QStringLiteral("salehold")), 1);  // user 02's hold
}

TEST_F(PosTest, ClosedMonthRefusesAddsEditsDeletesAndDateMoves)
{
    REQUIRE_FIRM();
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    Key(w, Qt::Key_F5);
    const QString slip = w->SaleNoTag();
    ASSERT_FALSE(slip.isEmpty());
    // The slip's month is open; last month is closed.
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM"))));
    const QString closedDay = QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyy-MM-01"));
    TestEnv::Clear();
    w->hdDate_GotFocus();
    w->hdDate()->SetText(closedDay);
    w->hdDate_LostFocus();
    EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에")));
    EXPECT_EQ(w->hdDate()->Text(), today());  // the box shows the date the slip keeps
    EXPECT_EQ(Text("SELECT dealdate FROM sale WHERE deallistno = '" + slip + "'"), today());

    // An open date moves every line.
    const QString other = QDate::currentDate().day() > 1 ? QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))
                                                         : QDate::currentDate().addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    w->hdDate_GotFocus();
    w->hdDate()->SetText(other);
    w->hdDate_LostFocus();
    EXPECT_EQ(Text("SELECT dealdate FROM sale WHERE deallistno = '" + slip + "'"), other);

    // The current month closed: nothing is added, changed or deleted.
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QDate::currentDate().addMonths(1).toString(QStringLiteral("yyyyMM"))));
    TestEnv::Clear();
    Scan(w, QStringLiteral("3"));
    Scan(w, QStringLiteral("8802"));
    Key(w, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    EXPECT_DOUBLE_EQ(Num("SELECT qnt FROM sale"), 1);
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColQnt, 1)), 1);
    // A new slip on a closed date is not saved either.
    Key(w, Qt::Key_F2);
    w->hdDate()->SetText(closedDay);
    Scan(w, QStringLiteral("8802"));
    EXPECT_EQ(w->spList()->MaxRows(), 0);
}

TEST_F(PosTest, CustomerChangeOfAPaidSlipMovesSalesAndReceipts)
{
    REQUIRE_FIRM();
    UsePayment();
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("10"));
    Key(w, Qt::Key_F5);  // paid 10000 in cash by the stand-in
    const QString slip = Text(QStringLiteral("SELECT deallistno FROM sale"));
    const double b1 = SaleBaln(QStringLiteral("C0000001"));
    const double b3 = SaleBaln(QStringLiteral("C0000003"));
    EXPECT_DOUBLE_EQ(b3, baln0 + 10000);  // the stand-in posts no receipt
    w->RecallSlip(slip);
    ASSERT_NE(w->m_nRecvCode, 0);
    w->fbCust()->FindName(QStringLiteral("C0000001"));
    w->fbCust_AfterFind(true);
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("ccode = 'C0000001'")), 1);
    EXPECT_EQ(Count(QStringLiteral("receive"), QStringLiteral("ccode = 'C0000001'")), 1);
    // Sales 10000 and receipts 10000 move from C0000003 to C0000001.
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")) - b1, 10000 - 10000);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")) - b3, -10000 + 10000);
    // The same customer again changes nothing.
    TestEnv::Clear();
    w->fbCust_AfterFind(true);
    EXPECT_TRUE(TestEnv::Notices().isEmpty());
}

TEST_F(PosTest, FailedSaveKeepsNoSlip)
{
    REQUIRE_FIRM();
    // The server refuses every line of P00002.
    Exec("CREATE TRIGGER sale_refuse BEFORE INSERT ON sale FOR EACH ROW BEGIN "
         "IF NEW.pcode = 'P00002' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    UsePayment();
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("8802"));
    TestEnv::Clear();
    Key(w, Qt::Key_F5);
    EXPECT_FALSE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);  // all lines or none
    EXPECT_EQ(w->SaleNoTag(), QString());
    EXPECT_EQ(w->lblSaleNo()->text(), QStringLiteral("신규 등록중"));
    EXPECT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0);
    EXPECT_DOUBLE_EQ(Stock(QStringLiteral("P00001"), 1, 1), 0);
    EXPECT_EQ(FakePayment::s_calls, 0);  // no payment for a slip that was not saved

    // On a saved slip a line the server refuses does not stay on the screen.
    Exec("DROP TRIGGER sale_refuse");
    w->spList()->SetActiveCell(1, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    Key(w, Qt::Key_F4);
    FakePayment::s_pay = false;
    Key(w, Qt::Key_F5);
    ASSERT_FALSE(w->SaleNoTag().isEmpty());
    Exec("CREATE TRIGGER sale_refuse BEFORE INSERT ON sale FOR EACH ROW BEGIN "
         "IF NEW.pcode = 'P00002' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    Scan(w, QStringLiteral("8802"));
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    EXPECT_EQ(w->lblTot()->text(), QStringLiteral("1,000"));
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
    Exec("DROP TRIGGER sale_refuse");
}

TEST_F(PosTest, HotKeysTypeTheirProduct)
{
    REQUIRE_FIRM();
    QDir().mkpath(AppEnv::AppFile(QStringLiteral("DBS")));
    QFile f(FrmPosHotKey::FilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("AP00001\r\nbP00002\r\nCP00001\r\nCP00002\r\n");
    f.close();
    F* w = Open();
    EXPECT_EQ(w->m_sHotKey[1], QStringLiteral("P00001"));
    EXPECT_EQ(w->m_sHotKey[2], QString());           // lower case is skipped
    EXPECT_EQ(w->m_sHotKey[3], QStringLiteral("P00002"));  // the last line wins
    QTest::keyClick(w->txtInput(), Qt::Key_C, Qt::NoModifier);
    ASSERT_EQ(w->spList()->MaxRows(), 1);
    EXPECT_EQ(Cell(w, F::ColPCode, 1), QStringLiteral("P00002"));
    // With text in the line the letter is typed.
    QTest::keyClicks(w->txtInput(), QStringLiteral("P0a"));
    EXPECT_EQ(w->txtInput()->text(), QStringLiteral("P0a"));
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    // Switched off, letters are letters.
    w->txtInput()->clear();
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), QStringLiteral("포스단축키사용"), QStringLiteral("0"));
    w->LoadHotKeys();
    QTest::keyClick(w->txtInput(), Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(w->txtInput()->text(), QStringLiteral("a"));
}

TEST_F(PosTest, ClosingWithUnsavedLines)
{
    REQUIRE_FIRM();
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    TestEnv::QueueAnswers({modMsgBox::AnsCancel});
    EXPECT_FALSE(w->Unload());
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_TRUE(w->Unload());
    EXPECT_EQ(Count(QStringLiteral("sale")), 1);
}

TEST_F(PosTest, DefaultCustomerDeletedIsAnnounced)
{
    REQUIRE_FIRM();
    Exec("UPDATE options SET optvalue = 'C0000099' WHERE optname = 'POS_CCODE_1'");
    TestEnv::Clear();
    F* w = Open();
    EXPECT_TRUE(HasBox(QStringLiteral("POS판매에 지정된 고객이 삭제 되었습니다.")));
    EXPECT_EQ(Text(QStringLiteral("SELECT optvalue FROM options WHERE optname = 'POS_CCODE_1'")), QString());
    EXPECT_EQ(w->fbCust()->CODE(), QString());
    TestEnv::Clear();
    Scan(w, QStringLiteral("8801"));
    EXPECT_TRUE(HasBox(QStringLiteral("고객명을 먼저 입력하세요.")));
    EXPECT_EQ(w->txtInput()->text(), QStringLiteral("8801"));
}

TEST_F(PosTest, EveryShownColumnOfTheCounterGridKeepsItsHeader)
{
    REQUIRE_FIRM();
    FrmSlip_pos* w = Open();
    fpSpread* sp = w->findChild<fpSpread*>();
    ASSERT_NE(sp, nullptr);
    auto headers = [&] {
        QStringList h;
        for (int c = 1; c <= sp->MaxCols(); ++c)
            if (!sp->IsColHidden(c))
                h << sp->model()->headerData(c - 1, Qt::Horizontal, Qt::DisplayRole).toString();
        return h;
    };
    const QStringList want{"바코드", "상품명", "규격", "수량", "단가", "금액"};
    EXPECT_EQ(headers(), want);
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("8801"));
    ASSERT_GT(sp->MaxRows(), 0);
    EXPECT_EQ(headers(), want);
    // The grid has no sideways scroll bar: however narrow the window, the
    // amount column stays whole in view, header and figure.
    for (int width : {1000, 800, 640}) {
        w->resize(width, 600);
        QApplication::processEvents();
        const int right = sp->columnViewportPosition(FrmSlip_pos::ColTotal - 1) + sp->columnWidth(FrmSlip_pos::ColTotal - 1);
        EXPECT_LE(right, sp->viewport()->width()) << "window " << width;
        EXPECT_GT(sp->columnWidth(FrmSlip_pos::ColTotal - 1), 40) << "window " << width;
    }
}

// A discount at the counter is never more than the unit price (the line
// would credit the customer for the goods it sells): a rate over 100 % or an
// amount over the price is refused with the box, the price, the stored line
// and the balance stay, the keyed text too. Within the price it is taken.
TEST_F(PosTest, ADiscountOverThePriceIsRefusedAndTheLineStays)
{
    REQUIRE_FIRM();
    const QString refused = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("2"));
    Key(w, Qt::Key_F5);  // saved, the payment window missing
    const QString slip = w->SaleNoTag();
    ASSERT_FALSE(slip.isEmpty());
    const auto stored = [&] {
        return Text("SELECT CONCAT_WS('|', qnt, price, amount, tax, dc, total) FROM sale WHERE deallistno = '" + slip + "'");
    };
    ASSERT_EQ(stored(), QStringLiteral("2|1000|2000|0|0|2000"));
    const struct {
        const char* what;
        const char* typed;
        const char* button;  // empty: Enter in the input line
        const char* line;    // "" refused
        const QString& why = kOver;
    } cases[] = {
        {"a rate over 100 %", "150%", "", ""},
        {"the rate button over 100 %", "101", "btnDCPct0", ""},
        {"an amount over the price", "1001", "btnDCPct1", ""},
        {"a negative rate", "-10", "btnDCPct0", "", kNegative},
        {"a negative amount", "-100", "btnDCPct1", "", kNegative},
        {"a rate within it", "10%", "", "2|900|1800|0|0|1800"},
        {"an amount of the whole price", "900", "btnDCPct1", "2|0|0|0|0|0"},
    };
    QString line = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->spList()->SetActiveCell(1, 1);
        TestEnv::Clear();
        if (*c.button) {
            QTest::keyClicks(w->txtInput(), QString::fromLatin1(c.typed));
            w->button(QString::fromLatin1(c.button))->click();
        } else {
            Scan(w, QString::fromLatin1(c.typed));
        }
        const bool no = !*c.line;
        EXPECT_EQ(TestEnv::Boxes().size(), no ? 1 : 0);
        EXPECT_EQ(HasBox(c.why), no);
        if (!no)
            line = QString::fromLatin1(c.line);
        EXPECT_EQ(stored(), line);
        EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColPrice, 1)), VbVal(line.section(QLatin1Char('|'), 1, 1)));
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + VbVal(line.section(QLatin1Char('|'), 5, 5)));
        EXPECT_EQ(w->txtInput()->text(), no ? QString::fromLatin1(c.typed) : QString()) << "a refused text stays to be mended";
        w->txtInput()->clear();
    }
}

// A counter line given a discount in the voucher window (3 x 1,000 less
// 2,500, or a return of as many less -2,500) and recalled at the counter: a
// quantity or price that would leave it worth less than its discount, or
// turn a sale's discount onto a return or a return's onto a sale, is refused
// and the line stays as stored; one within it is stored and the balance
// follows.
TEST_F(PosTest, ARecalledLineKeepsItsDiscountWithinWhatItIsWorth)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        const char* typed;
        Qt::Key key;  // Enter: a quantity of up to 3 digits
        const char* line;  // "" refused
        const QString& why = kOver;
    };
    const struct {
        const char* qnt;
        double dc;
        const char* line;
        std::vector<Case> cases;
    } starts[] = {
        {"3", 2500, "3|1000|3000|0|2500|500",
         {{"a quantity lowered", "2", Qt::Key_Return, ""},
          {"the quantity one down", "-", Qt::Key_Return, ""},
          {"a price lowered", "500", Qt::Key_F11, ""},
          {"a quantity made a return", "-3", Qt::Key_Return, "", kReturnSign},
          {"a quantity raised", "5", Qt::Key_Return, "5|1000|5000|0|2500|2500"}}},
        {"-3", -2500, "-3|1000|-3000|0|-2500|-500",
         {{"a return lowered under its discount", "-2", Qt::Key_Return, ""},
          {"a return made a sale", "3", Qt::Key_Return, "", kNegative},
          {"a return raised", "-5", Qt::Key_Return, "-5|1000|-5000|0|-2500|-2500"}}},
    };
    for (const auto& st : starts) {
        SCOPED_TRACE(st.line);
        F* w = Open();
        Scan(w, QStringLiteral("8801"));
        Scan(w, QString::fromLatin1(st.qnt));
        Key(w, Qt::Key_F5);
        const QString slip = w->SaleNoTag();
        ASSERT_FALSE(slip.isEmpty());
        // As the voucher window stores a discount typed on the line.
        Exec(QStringLiteral("UPDATE sale SET dc = %1, total = total - %1 WHERE deallistno = '%2'").arg(st.dc).arg(slip));
        Exec(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale - %1 WHERE code = 'C0000003'").arg(st.dc));
        const auto stored = [&] {
            return Text("SELECT CONCAT_WS('|', qnt, price, amount, tax, dc, total) FROM sale WHERE deallistno = '" + slip + "'");
        };
        ASSERT_EQ(stored(), QString::fromLatin1(st.line));
        w->RecallSlip(slip);
        ASSERT_EQ(w->spList()->MaxRows(), 1);
        ASSERT_DOUBLE_EQ(VbVal(Cell(w, F::ColDC, 1)), st.dc);
        QString line = stored();
        double expected = SaleBaln(QStringLiteral("C0000003"));
        for (const Case& c : st.cases) {
            SCOPED_TRACE(c.what);
            w->spList()->SetActiveCell(1, 1);
            TestEnv::Clear();
            QTest::keyClicks(w->txtInput(), QString::fromLatin1(c.typed));
            Key(w, c.key);
            const bool no = !*c.line;
            EXPECT_EQ(HasBox(c.why), no);
            EXPECT_EQ(TestEnv::Boxes().size(), no ? 1 : 0);
            if (!no) {
                expected += VbVal(QString::fromLatin1(c.line).section(QLatin1Char('|'), 5, 5)) - VbVal(line.section(QLatin1Char('|'), 5, 5));
                line = QString::fromLatin1(c.line);
            }
            EXPECT_EQ(stored(), line);
            EXPECT_DOUBLE_EQ(VbVal(Cell(w, F::ColQnt, 1)), VbVal(line.section(QLatin1Char('|'), 0, 0)));
            EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), expected);
            w->txtInput()->clear();
        }
        w->Unload();
        QApplication::processEvents();
    }
}

// A price change the line's discount refuses changes nothing else: the
// product's base price stays (with base prices following the counter) and
// the cashier is not told the price or quantity was changed; one within
// the discount is stored, the base price follows and it is said.
TEST_F(PosTest, ARefusedChangeLeavesTheBasePriceAndSaysNothingChanged)
{
    REQUIRE_FIRM();
    const int keep = modMain::BasePriceChange[1];
    modMain::BasePriceChange[1] = 1;
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("3"));
    Key(w, Qt::Key_F5);
    const QString slip = w->SaleNoTag();
    ASSERT_FALSE(slip.isEmpty());
    Exec("UPDATE sale SET dc = 2500, total = total - 2500 WHERE deallistno = '" + slip + "'");
    Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale - 2500 WHERE code = 'C0000003'");
    w->RecallSlip(slip);
    ASSERT_EQ(w->spList()->MaxRows(), 1);
    const auto stored = [&] {
        return Text("SELECT CONCAT_WS('|', qnt, price, amount, tax, dc, total) FROM sale WHERE deallistno = '" + slip + "'");
    };
    const auto base = [&] { return Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"); };
    const auto told = [&](const char* text) {
        int n = 0;
        for (const auto& notice : TestEnv::Notices())
            n += notice.text == QString::fromUtf8(text);
        return n;
    };
    const struct {
        const char* what;
        const char* typed;
        const char* button;  // empty: F11, a price
        const char* line;    // "" refused
        double base;
    } cases[] = {
        {"a price under the discount", "500", "", "", 1000},
        {"a rate that leaves less than the discount", "20", "btnDCPct0", "", 1000},
        {"an amount that leaves less than the discount", "300", "btnDCPct1", "", 1000},
        {"a rate within it", "10", "btnDCPct0", "3|900|2700|0|2500|200", 900},
    };
    QString line = stored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        w->spList()->SetActiveCell(1, 1);
        TestEnv::Clear();
        QTest::keyClicks(w->txtInput(), QString::fromLatin1(c.typed));
        if (*c.button)
            w->button(QString::fromLatin1(c.button))->click();
        else
            Key(w, Qt::Key_F11);
        const bool no = !*c.line;
        EXPECT_EQ(HasBox(kOver), no);
        EXPECT_EQ(told("단가가 수정되었습니다."), no ? 0 : 1);
        if (!no)
            line = QString::fromLatin1(c.line);
        EXPECT_EQ(stored(), line);
        EXPECT_DOUBLE_EQ(base(), c.base);
        w->txtInput()->clear();
    }
    // A quantity the discount refuses is not said to be changed either.
    w->spList()->SetActiveCell(1, 1);
    TestEnv::Clear();
    QTest::keyClicks(w->txtInput(), QStringLiteral("2"));
    w->button(QStringLiteral("btnQntCng"))->click();
    EXPECT_TRUE(HasBox(kOver));
    EXPECT_EQ(told("수량이 수정되었습니다."), 0);
    EXPECT_EQ(stored(), line);
    modMain::BasePriceChange[1] = keep;
    w->Unload();
    QApplication::processEvents();
}

// Slip numbers of another form under the day's prefix, as an older program
// or a hand import left them: each new counter slip still takes a number of
// its own, never one stored already (the lines would join that slip).
TEST_F(PosTest, SlipNumbersOfAnotherFormUnderTheDaysPrefixArePassedOver)
{
    REQUIRE_FIRM();
    const QString p = prefixToday();
    for (const QString& other : {p.left(6) + "0112", p + "A001", p + "000A", p + "999"})
        Exec("INSERT INTO sale (code, ocode, scode, ccode, pcode, dealdate, qnt, deallistno) VALUES ('" + other +
             "', 1, 1, 'C0000002', 'P00002', '" + today() + "', 1, '" + other + "')");
    F* w = Open();
    QStringList slips;
    for (const QString& scan : {QStringLiteral("8801"), QStringLiteral("8802")}) {
        PosTestParts::FakePayment::s_enabled = false;  // F5 saves without paying
        Scan(w, scan);
        TestEnv::Clear();
        Key(w, Qt::Key_F5);
        slips << w->SaleNoTag();
        UsePayment();
        Key(w, Qt::Key_F6);  // paid, the window is ready for the next slip
        QStringList shown;
        for (const auto& b : TestEnv::Boxes())
            shown << b.prompt;
        ASSERT_EQ(w->spList()->MaxRows(), 0) << slips.join(' ').toStdString() << shown.join('|').toStdString();
    }
    EXPECT_EQ(slips, QStringList({p + "0001", p + "0002"}));
    for (const QString& s : slips)
        EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + s + "'"), 1) << s.toStdString();
}

// A slip saved at the counter while another session holds the lines' table
// (LOCK TABLES sale WRITE, or an ALTER queued behind an open transaction
// that read it), the program's session waiting two seconds for a table:
// F5 waits once and is told once in Korean while the table is still held,
// nothing of the slip stored, its lines still on the screen; once the
// table is let go F5 stores it.
TEST_F(PosTest, ASlipSavedBehindAHeldTableIsToldOnceAfterOneWait)
{
    REQUIRE_FIRM();
    int slips = 0;
    for (const TableHold::Kind kind : TableHold::kEvery) {
        SCOPED_TRACE(TableHold::Named(kind));
        F* w = Open();
        Scan(w, QStringLiteral("8801"));
        Scan(w, QStringLiteral("8802"));
        ASSERT_EQ(w->spList()->MaxRows(), 2);
        cMySQL& c = modMySQL_Func::MainConnection();
        ASSERT_TRUE(c.Execute(QStringLiteral("SET SESSION lock_wait_timeout = 2")).Ok());
        TableHold hold(db.Name(), QStringLiteral("sale"), kind);
        ASSERT_TRUE(hold.Holding()) << hold.Why().toStdString();
        ExpectToldOnceBehind(hold, c, [&] { Key(w, Qt::Key_F5); });
        hold.Release();
        EXPECT_EQ(Count(QStringLiteral("sale")), 2 * slips);
        EXPECT_EQ(w->SaleNoTag(), QString());
        EXPECT_EQ(w->spList()->MaxRows(), 2);
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 1150 * slips);
        // Let go, the same slip is stored.
        TestEnv::Clear();
        Key(w, Qt::Key_F5);
        ++slips;
        ASSERT_FALSE(w->SaleNoTag().isEmpty());
        EXPECT_EQ(Count(QStringLiteral("sale")), 2 * slips);
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0 + 1150 * slips);
        w->Unload();
    }
}

// The same at the program's own waits, on a server at its defaults (a day
// for a table): the counter's F5 takes the clerk's road, told within the
// clerk's bound while the table is still held, the thread's timer running
// and the waiting words up meanwhile; nothing of the slip stored.
TEST_F(PosTest, ASlipSavedBehindAHeldTableIsToldWithinTheClerksBound)
{
    REQUIRE_FIRM();
    F* w = Open();
    Scan(w, QStringLiteral("8801"));
    ASSERT_EQ(w->spList()->MaxRows(), 1);
    OtherSessionsLock lock(db.Name(), OtherSessionsLock::Kind::Table, QStringLiteral("sale"));
    ASSERT_TRUE(lock.Holding()) << lock.Why().toStdString();
    TestEnv::Clear();
    const ClerkWaitSeen seen = StepBehind([&] { Key(w, Qt::Key_F5); }, &ShownWaitWords);
    EXPECT_TRUE(lock.Holding()) << "told only once the table was let go";
    lock.Release();
    ExpectToldWithinTheClerksBound(seen);
    EXPECT_TRUE(TestEnv::HasBox(cMySQL::TableLockedText()));
    EXPECT_EQ(Count(QStringLiteral("sale")), 0);
    EXPECT_EQ(w->spList()->MaxRows(), 1);
    w->Unload();
}
