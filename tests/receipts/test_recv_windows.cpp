// The receipt and payment voucher, its search list and the offset window,
// driven as a user would, and what the database holds afterwards.
#include "ReceiptsFixture.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/util/AppEnv.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/VbSettings.h"
#include "masters/FrmRecvPoint.h"
#include "receipts/FrmRecv_sel.h"
#include "receipts/FrmSlip_offset.h"
#include "receipts/FrmSlip_recv.h"
#include "masters/MastersForms.h"
#include "receipts/ReceiptForms.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "support/OtherWorkstation.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// Handlers may post further events while they run, so the queue is drained three times rather than
// once. A later pass picks up what an earlier one caused, and the checks after it see the settled
// window.
void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The tests name a combo entry by the code held in its item data, so they do not depend on the
// order of the rows. An unknown code gives -1, which setCurrentIndex takes as no selection.
int IndexOf(QComboBox* c, int code)
{
    for (int i = 0; i < c->count(); ++i)
        if (c->itemData(i).toInt() == code)
            return i;
    return -1;
}

// Taken once at program start, so the rows inserted and the values expected carry the same text.
// The ISO form is also what goes straight into the SQL strings.
const QString kToday = QDate::currentDate().toString(Qt::ISODate);
}

// Adds two card companies and a bank account to the base fixture's data. Balances are checked
// against figures the tests derive by hand, so a change to these rows or to the base customers
// shifts many expectations.
class RecvWindows : public ReceiptWindowsTest {
protected:
    // The base set-up runs first because the inserts need its database. When that database is not
    // usable the method returns before touching it.
    void SetUp() override
    {
        ReceiptWindowsTest::SetUp();
        if (!db.Ok())
            return;
        // The two companies differ in both values the voucher reads. Company 1 has a 2.5% fee and
        // 3 settlement days, company 2 has 1.5% and none, so a switch between them shows in the
        // fee and in the day note.
        Exec("INSERT INTO crcard (code, name, fee, setday) VALUES (1, '국민카드', 2.5, 3), (2, '삼성카드', 1.5, 0)");
        Exec("INSERT INTO bankbook (code, ocode, bkname, number, name) VALUES (1, 1, '국민은행', '111-01', '본사')");
        // Set again for each test because one of them changes the user to "01". The code also ends
        // up in stored rows, where the first test expects it as charge and regucode.
        modMain::CurUserCode = "00";
    }
    // Opens a new voucher, a receipt for busiMode 1 and a payment for 0. Mode and customer are set
    // before Show, and the events are drained so that the caller meets a window that has finished
    // reacting. An empty cust leaves the customer to be picked later.
    FrmSlip_recv* Open(int busiMode, const QString& cust = {})
    {
        auto* w = new FrmSlip_recv;
        w->Load();
        w->SetFormMode(1, busiMode, cust, 0);
        w->Show();
        Pump();
        return w;
    }
    // Selecting the content first makes the keys replace what the field holds instead of adding to
    // it. Moving the focus here also takes it from the previous field, so that field's leave
    // handling runs as it would for a user.
    static void Type(HCText* t, const QString& text)
    {
        t->txtBox()->setFocus();
        t->txtBox()->selectAll();
        QTest::keyClicks(t->txtBox(), text);
    }
};

TEST_F(RecvWindows, ACashReceiptTypedByKeysLowersTheReceivableAndEntersTheCashBook)
{
    REQUIRE_FIRM();
    // Saving by F2 may destroy the window, and a QPointer then turns null where a plain pointer
    // would dangle.
    QPointer<FrmSlip_recv> w = Open(1);
    EXPECT_EQ(w->Caption(), "입금전표 - 『등록』");
    w->fbCust()->txtName()->setFocus();
    TypeText(w->fbCust()->txtName(), "한빛");
    QTest::keyClick(w->fbCust()->txtName(), Qt::Key_Return);
    Pump();
    ASSERT_EQ(w->fbCust()->CODE(), "C0000001");
    // Current balances 1,000 receivable and 300 payable: 700 net.
    EXPECT_EQ(w->pnlPrevBaln()->text(), "700 ");
    EXPECT_TRUE(w->btnOffset()->isEnabled());
    Type(w->htField(2), "600");
    Type(w->htField(3), "50");
    w->htField(13)->txtBox()->setFocus();
    TypeText(w->htField(13)->txtBox(), "12월 수금");
    Pump();
    EXPECT_EQ(w->pnlTotal()->text(), "650 ");
    // The amount and the discount both count: 600 + 50 = 650, and 700 net less 650 leaves 50.
    EXPECT_EQ(w->pnlCurBaln()->text(), "50 ");
    QTest::keyClick(w->htField(13)->txtBox(), Qt::Key_F2);
    Pump();
    // Either ending is accepted, a window already deleted or one merely hidden. The null test must
    // come first, since the second half dereferences the pointer.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // CONCAT yields NULL as soon as one column is NULL, so this also checks that each listed
    // column was filled, with an empty text for deallistno.
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '|', dealdate, '|', ccode, '|', amount, '|', dc, '|', type, '|', charge, '|', "
                   "bigo, '|', regucode, '|', deallistno) FROM receive"),
              "1|" + kToday + "|C0000001|600|50|1|00|12월 수금|00|");
    // The stored balance is the receivable alone, not the net figure on the window: 1,000 - 650 =
    // 350.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 350);
    // The cash book takes the 600 that was received. The discount of 50 lowers the receivable but
    // is no income.
    EXPECT_EQ(Text("SELECT CONCAT(acntname, '|', detail, '|', income) FROM cashbook"), "상품매출|(주)한빛상사|600");
    // The size is tested first because last() may not be called on an empty list.
    EXPECT_TRUE(TestEnv::Notices().size() > 0 && TestEnv::Notices().last().text == "자료가 저장되었습니다.");
}

// One window is taken through the refusals in turn. Each step supplies what the previous check
// asked for, so the next save gets one check further, and the order of the steps follows the order
// of the checks.
TEST_F(RecvWindows, ChecksRefuseBeforeAnythingIsWritten)
{
    REQUIRE_FIRM();
    FrmSlip_recv* w = Open(1);
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "[거래처]은(는) 필수 입력 사항입니다.");
    w->DispCustInfo("C0000002");
    w->htField(2)->SetText("0");
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "입금액이나 할인금액을 입력하세요.");
    // A card kind needs its company, a note its information.
    w->cmbCashType()->setCurrentIndex(IndexOf(w->cmbCashType(), 5));
    // With the amount still 0, these 100 points get the save past the amount check. Without them
    // the card check would not be reached.
    w->htField(5)->SetText("100");  // points used alone may be saved
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "카드종류를 입력하세요.");
    // A transfer names the account as the window labels it.
    w->cmbCashType()->setCurrentIndex(IndexOf(w->cmbCashType(), 6));
    Pump();
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "입금계좌를 입력하세요.");
    EXPECT_EQ(Count("receive"), 0);
    w->cmbCashType()->setCurrentIndex(IndexOf(w->cmbCashType(), 2));
    // The note number alone is not enough: the save is still refused for missing note information.
    w->htField(6)->SetText("N-1");
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "어음정보가 입력되지 않았습니다.");
    // A closed month and a future date.
    w->cmbCashType()->setCurrentIndex(IndexOf(w->cmbCashType(), 1));
    // The closing month is set to the current one in yyyyMM form, so a voucher dated today falls
    // into it.
    Exec("UPDATE options SET optvalue = '" + QDate::currentDate().toString("yyyyMM") + "' WHERE optname = '마감년월'");
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_TRUE(LastBox().startsWith("마감된 월이기 때문에"));
    // Opening the month again is needed before the next step, or the closing check could answer in
    // place of the question about the date.
    Exec("UPDATE options SET optvalue = '000000' WHERE optname = '마감년월'");
    w->hdField(0)->SetText(QDate::currentDate().addDays(3).toString(Qt::ISODate));
    // A future date is asked about rather than refused outright. The answer has to be queued
    // before the save, and No makes the save return false.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "오늘이후 일자(미래)입니다. 그래도, 저장하시겠습니까?");
    // A cash receipt needs its own right.
    modMain::CurUserCode = "01";
    // Back to today, so that the question about a future date does not come up while the user's
    // right is being tested.
    w->hdField(0)->SetText(kToday);
    TestEnv::Clear();
    EXPECT_FALSE(w->btnSave_Click());
    // The message is looked for among the boxes shown, not just as the last one, so another box
    // after it would not fail the test.
    EXPECT_TRUE(HasBox("[현금입금] 사용권한이 없습니다."));
    // Counted once more after the whole series, so a row written by one of the later refusals
    // would show up here.
    EXPECT_EQ(Count("receive"), 0);
    // A cash payment asks for none.
    FrmSlip_recv* pay = Open(0, "C0000001");
    pay->htField(2)->SetText("100");
    EXPECT_TRUE(pay->btnSave_Click());
    // The payable starts at 300, and the payment of 100 leaves 200.
    EXPECT_DOUBLE_EQ(BuyBaln("C0000001"), 200);
    // Unlike the cash receipt of the first test, this payment adds no row to the cash book.
    EXPECT_EQ(Count("cashbook"), 0);
}

TEST_F(RecvWindows, CardDetailsComeFromTheCardCompany)
{
    REQUIRE_FIRM();
    FrmSlip_recv* w = Open(1, "C0000001");
    // Kind 8 is a card kind that also shows field 8, whose text is stored as approveno further
    // down.
    w->cmbCashType()->setCurrentIndex(IndexOf(w->cmbCashType(), 8));
    EXPECT_TRUE(w->pnlDetail()->isVisible());
    EXPECT_TRUE(w->findChild<HCText*>("htField8")->isVisibleTo(w));
    // The amount is chosen so that the fee does not come out even. It has to be in place before
    // the card is validated, because the fee is worked out from it.
    w->htField(2)->SetText("12345");
    w->cmbCRCard()->setCurrentIndex(IndexOf(w->cmbCRCard(), 1));
    w->cmbCRCard_Validate();
    // 12,345 × 2.5% = 308.625, stored as 308. Company 2 later gives 12,345 × 1.5% = 185.175 and so
    // 185.
    EXPECT_EQ(w->htField(4)->Text(), "308");
    EXPECT_EQ(w->Label1(4)->text(), "(2.5%)");
    EXPECT_EQ(w->Label1(5)->text(), "(3일후)");
    // The expected date comes from the same store function, so this checks that the window passes
    // on today's date and the company's 3 days, not how the function counts them.
    EXPECT_EQ(w->hdField(1)->Text(), RecvStore::CardSettleDate(QDate::currentDate(), 3).toString(Qt::ISODate));
    // A company without settlement days empties the note and keeps the date.
    w->cmbCRCard()->setCurrentIndex(IndexOf(w->cmbCRCard(), 2));
    w->cmbCRCard_Validate();
    EXPECT_EQ(w->Label1(5)->text(), "");
    // Company 2 has 0 settlement days, so the date worked out for company 1 must still stand.
    EXPECT_EQ(w->hdField(1)->Text(), RecvStore::CardSettleDate(QDate::currentDate(), 3).toString(Qt::ISODate));
    w->htField(8)->SetText("A123");
    // The two combos are set by row. Row 7 is stored as the text 카드영수증 in proof, row 3 as "03" in
    // installment.
    w->cmbField(0)->setCurrentIndex(7);
    w->cmbField(1)->setCurrentIndex(3);
    ASSERT_TRUE(w->btnSave_Click());
    // The rate is that of the company chosen last, 1.5, and it can still be read from the window
    // after the save.
    EXPECT_EQ(w->g_sRate, "1.5");
    EXPECT_EQ(Text("SELECT CONCAT(type, '|', subcode, '|', submemo, '|', fee, '|', approveno, '|', proof, '|', installment) "
                   "FROM receive"),
              "8|2|삼성카드|185|A123|카드영수증|03");
    // Cash shrinks the window to its main panel.
    FrmSlip_recv* cash = Open(1);
    EXPECT_FALSE(cash->pnlDetail()->isVisible());
}

TEST_F(RecvWindows, TheDaysOutstandingFollowsTheChosenCustomer)
{
    REQUIRE_FIRM();
    // Each customer gets a different sale, so a figure left over from the first customer would be
    // noticed after the switch.
    Exec("INSERT INTO sale (code, ccode, dealdate, pcode, qnt, total) VALUES ('S1', 'C0000001', '" + kToday +
         "', 'P00001', 1, 120000), ('S2', 'C0000002', '" + kToday + "', 'P00001', 1, 80000)");
    Exec("INSERT INTO receive (ccode, dealdate, amount, dc) VALUES ('C0000001', '" + kToday + "', 20000, 0)");
    FrmSlip_recv* w = Open(1, "C0000001");
    // The day's sale less the day's receipt: 120,000 - 20,000 = 100,000. The same figure is
    // proposed as the amount.
    EXPECT_DOUBLE_EQ(w->DayRest(), 100000);
    EXPECT_EQ(w->htField(2)->Text(), "100000");
    w->DispCustInfo("C0000002");
    EXPECT_DOUBLE_EQ(w->DayRest(), 80000);
    EXPECT_EQ(w->htField(2)->Text(), "80000");
    // An amount below the day's outstanding books the rest as discount.
    w->htField(2)->SetText("50000");
    // The handler is called directly, as no focus moves here. It books 80,000 - 50,000 = 30,000 as
    // discount.
    w->htAmount_LostFocus();
    EXPECT_EQ(w->htField(3)->Text(), "30000");
    // The fee-rate split.
    w->htField(2)->SetText("97500");
    w->htField(3)->SetText("2500");
    w->htField(7)->SetText("2500");
    // The rate is entered as text, so it need not be one of the combo's entries.
    w->cmbRate()->setEditText("3");
    w->cmbRate_LostFocus();
    // The 3% applies to the 97,500: 2,925 becomes the new discount. Amount and discount together
    // stay at 100,000, which leaves 97,075.
    EXPECT_EQ(w->htField(2)->Text(), "97075");
    EXPECT_EQ(w->htField(3)->Text(), "2925");
}

// A customer who bought 25,000 today (or sold it, for a payment); 20,000
// typed into the amount and Tab, then the save button. Opened from the menu
// (no customer given, the customer typed) the day's outstanding is 0: the
// amount arrives as 0 and nothing becomes discount, so 5,000 stays owed.
// Opened for the customer (a voucher's pay button) the rest of the day's
// outstanding is the discount.
TEST_F(RecvWindows, AnAmountTypedBelowTheDaysSaleBecomesDiscountOnlyWhenOpenedForTheCustomer)
{
    REQUIRE_FIRM();
    struct Case {
        const char* road;
        int busiMode;
        bool given;           // the customer handed over at set-up
        const char* arrives;  // the amount once the customer is shown
        const char* stored;   // amount|dc of the receipt or payment
        double balance;
    };
    const Case cases[] = {
        {"receipt menu", 1, false, "0", "20000|0", 5000},
        {"payment menu", 0, false, "0", "20000|0", 5000},
        {"receipt voucher", 1, true, "25000", "20000|5000", 0},
        {"payment voucher", 0, true, "25000", "20000|5000", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        const bool receipt = c.busiMode == 1;
        const QString lines = receipt ? "sale" : "buy", money = receipt ? "receive" : "payment";
        // The cases share one database. Without this, the rows of one case would count towards the
        // day's outstanding of the next, and the reads of the money table could meet several rows.
        for (const char* t : {"receive", "payment", "cashbook", "sale", "buy"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // One row of 25,000 on the side under test makes the day's outstanding. The customer's
        // running balance is set separately below, because this insert does not go through the
        // program.
        Exec("INSERT INTO " + lines + " (code, ccode, dealdate, pcode, qnt, total) VALUES ('S1', 'C0000002', '" + kToday +
             "', 'P00001', 1, 25000)");
        // The own side owes 25,000 and the other side 0, so no netting disturbs the figures. After
        // 20,000 with no discount 5,000 remains, and with 5,000 of discount nothing does.
        Exec(QStringLiteral("UPDATE customer SET curn_baln_sale = %1, curn_baln_buy = %2 WHERE code = 'C0000002'")
                 .arg(receipt ? 25000 : 0)
                 .arg(receipt ? 0 : 25000));
        const auto balance = [&] { return receipt ? SaleBaln("C0000002") : BuyBaln("C0000002"); };
        const auto pickCustomer = [](FrmSlip_recv* w) {
            w->fbCust()->txtName()->setFocus();
            TypeText(w->fbCust()->txtName(), "동해");
            QTest::keyClick(w->fbCust()->txtName(), Qt::Key_Return);
            Pump();
        };
        QPointer<FrmSlip_recv> w = Open(c.busiMode, c.given ? "C0000002" : "");
        // Clicks and Tab depend on keyboard focus, and a widget reports hasFocus only inside the
        // active window.
        QApplication::setActiveWindow(w);
        if (!c.given) {
            // The menu entry ticks continued entry.
            w->chkContinueAdd()->setVisible(true);
            w->chkContinueAdd()->setChecked(true);
            pickCustomer(w);
        }
        ASSERT_EQ(w->fbCust()->CODE(), "C0000002");
        EXPECT_EQ(w->htField(2)->Text(), c.arrives);
        QLineEdit* box = w->htField(2)->txtBox();
        // The click lands near the right edge of the box and nothing is selected by the test
        // itself. Typing 20000 over 25000 gives 20000 only if the click made the box select its
        // content.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, "20000");
        // Tab leaves the field, and leaving it is what works out the discount.
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
        // The part after the bar is the discount, so "20000|5000" gives "5000" and "20000|0" gives
        // "0".
        EXPECT_EQ(w->htField(3)->Text(), QString::fromLatin1(c.stored).section('|', 1));
        QTest::mouseClick(w->btnSave(), Qt::LeftButton);
        Pump();
        EXPECT_EQ(Text("SELECT CONCAT(amount, '|', dc) FROM " + money + " WHERE ccode = 'C0000002'"), c.stored);
        EXPECT_DOUBLE_EQ(balance(), c.balance);
        // The next voucher of the menu's window: the customer picked again
        // still arrives with 0, though 5,000 of the day is open.
        if (!c.given) {
            // With continued entry ticked the window must survive the save, and SaveMode 1 shows
            // that it is ready for a new voucher rather than still holding the stored one.
            ASSERT_FALSE(w.isNull());
            ASSERT_EQ(w->SaveMode(), 1);
            pickCustomer(w);
            ASSERT_EQ(w->fbCust()->CODE(), "C0000002");
            EXPECT_EQ(w->htField(2)->Text(), "0");
        }
        // A window opened for a customer has no continued entry ticked here and may be gone after
        // its save, hence the test before unloading.
        if (w)
            w->Unload();
    }
}

// A supplier who is also a customer: the balances of the window net both
// sides (the payable less the receivable in a payment, the other way in a
// receipt), and the window says so under them with the other side's figure.
// The payable of 6,600 paid by keys: 전 미불 −14,025, 현 미불 −20,625 beside
// "매출 미수 20,625 상계", and the payable is 0 afterwards. A customer of one
// side only shows its balance without a word.
TEST_F(RecvWindows, BalancesThatNetBothSidesSaySo)
{
    REQUIRE_FIRM();
    struct Case {
        const char* road;
        int busiMode;
        // The balances given to the customer before the window opens. The window's own side comes
        // first in the subtraction: 6,600 - 20,625 = -14,025 for the payment, and the reverse for
        // the receipt.
        double buy, sale;
        const char* prev;
        const char* netted;  // "" when nothing is netted
    };
    const Case cases[] = {
        {"payment to a supplier who buys too", 0, 6600, 20625, "-14,025 ", "※ 매출 미수 20,625 상계: 전 미불·현 미불은 미불에서 미수를 뺀 금액입니다."},
        {"receipt from a customer who sells too", 1, 6600, 20625, "14,025 ", "※ 매입 미불 6,600 상계: 전 미수·현 미수는 미수에서 미불을 뺀 금액입니다."},
        {"payment to a supplier only", 0, 6600, 0, "6,600 ", ""},
        {"receipt from a customer only", 1, 0, 20625, "20,625 ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        Exec("DELETE FROM payment");
        Exec("DELETE FROM receive");
        Exec("DELETE FROM cashbook");
        // The customer is of both parts in all four cases. In the last two the remark stays away
        // because the other side's balance is 0, not because of the kind of customer.
        Exec(QStringLiteral("UPDATE customer SET part = 2, curn_baln_buy = %1, curn_baln_sale = %2 WHERE code = 'C0000002'")
                 .arg(c.buy)
                 .arg(c.sale));
        QPointer<FrmSlip_recv> w = Open(c.busiMode);
        QApplication::setActiveWindow(w);
        w->fbCust()->txtName()->setFocus();
        TypeText(w->fbCust()->txtName(), "동해");
        QTest::keyClick(w->fbCust()->txtName(), Qt::Key_Return);
        Pump();
        ASSERT_EQ(w->fbCust()->CODE(), "C0000002");
        EXPECT_EQ(w->pnlPrevBaln()->text(), QString::fromUtf8(c.prev));
        // The first character decides: an empty expected text means that the label must be hidden
        // as well as blank.
        EXPECT_EQ(w->lblNetted()->isVisibleTo(w), *c.netted != 0);
        EXPECT_EQ(w->lblNetted()->text(), QString::fromUtf8(c.netted));
        // The own side paid in full by keys.
        const double own = c.busiMode == 1 ? c.sale : c.buy;
        QLineEdit* box = w->htField(2)->txtBox();
        box->setFocus();
        box->selectAll();
        // QString::number keeps six significant digits by default, so 20625 is typed as plain
        // digits. A balance of a million or more could come out in exponent form.
        QTest::keyClicks(box, QString::number(own));
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
        // Paying the own side in full leaves the other side with its sign turned: -14,025 - 6,600
        // = -20,625 for the payment. The commas are removed before the text is read as a number.
        EXPECT_DOUBLE_EQ(VbVal(w->pnlCurBaln()->text().remove(',')), c.busiMode == 1 ? -c.buy : -c.sale);
        // Tab has moved the focus on, so F2 goes to whichever widget holds it now, as a real key
        // press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        Pump();
        EXPECT_DOUBLE_EQ(c.busiMode == 1 ? SaleBaln("C0000002") : BuyBaln("C0000002"), 0);
        EXPECT_DOUBLE_EQ(c.busiMode == 1 ? BuyBaln("C0000002") : SaleBaln("C0000002"), c.busiMode == 1 ? c.buy : c.sale)
            << "the other side untouched";
        if (w)
            w->Unload();
    }
    // Balances at the voucher's date ("기준일자 미불계산"): a customer of both
    // parts nets the other side's balance at the date, a supplier only its own.
    Exec("DELETE FROM payment");
    Exec("DELETE FROM receive");
    Exec("INSERT INTO buy (code, ccode, dealdate, pcode, qnt, total) VALUES ('B1', 'C0000002', '" + kToday +
         "', 'P00001', 1, 6600)");
    Exec("INSERT INTO sale (code, ccode, dealdate, pcode, qnt, total) VALUES ('S1', 'C0000002', '" + kToday +
         "', 'P00001', 1, 20625)");
    // The rows stay the same for both rounds and just the customer's part changes, so the
    // different results come from the part alone.
    for (const int part : {2, 0}) {
        SCOPED_TRACE(part);
        Exec(QStringLiteral("UPDATE customer SET part = %1 WHERE code = 'C0000002'").arg(part));
        QPointer<FrmSlip_recv> w = Open(0);
        // Ticked before the customer is shown, so the balances are worked out for the voucher's
        // date from the start.
        w->chkBaseDay()->setChecked(true);
        w->DispCustInfo("C0000002");
        const double b = modMain_SQL::GetCustBalnAt("C0000002", 0, kToday);
        const double s = part == 2 ? modMain_SQL::GetCustBalnAt("C0000002", 1, kToday) : 0;
        ASSERT_DOUBLE_EQ(b, 6600);
        // For part 2 this is 6,600 - 20,625 = -14,025. For part 0 nothing is taken off and it
        // stays 6,600, although the sale row is still there.
        EXPECT_DOUBLE_EQ(VbVal(w->pnlPrevBaln()->text().remove(',')), b - s);
        EXPECT_EQ(w->lblNetted()->text(),
                  part == 2 ? QStringLiteral("※ 매출 미수 20,625 상계: 전 미불·현 미불은 미불에서 미수를 뺀 금액입니다.") : QString());
        w->chkBaseDay()->setChecked(false);
        w->Unload();
    }
}

TEST_F(RecvWindows, EditingAStoredReceiptShowsItsBalancesAndPostsTheDifference)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET curn_baln_sale = 200000, curn_baln_buy = 0 WHERE code = 'C0000002'");
    Exec("INSERT INTO receive (code, ocode, dealdate, ccode, amount, dc, type, usepoint, savepoint, charge) VALUES "
         "(5, 1, '" + kToday + "', 'C0000002', 50000, 1000, 1, 500, 0, '02')");
    FrmSlip_recv* w = Open(1);
    // Mode 2 turns the open window into an edit of the stored receipt with code 5.
    w->SetSaveMode(2, "5");
    EXPECT_EQ(w->Caption(), "입금전표 - 『수정』 (거래명세서No:)");
    EXPECT_EQ(w->pnlTotal()->text(), "51,500 ");
    // The stored balance already contains this receipt, so the balance before it is found by
    // adding it back: 200,000 + 50,000 + 1,000 + 500 = 251,500.
    EXPECT_EQ(w->pnlPrevBaln()->text(), "251,500 ");
    EXPECT_EQ(w->pnlCurBaln()->text(), "200,000 ");
    // The kind of payment cannot be changed on a stored receipt.
    EXPECT_FALSE(w->cmbCashType()->isEnabled());
    EXPECT_EQ(w->fbUser()->CODE(), "02");
    // Saved unchanged: nothing written.
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    w->htField(2)->SetText("40000");
    ASSERT_TRUE(w->btnSave_Click());
    // Lowering the amount from 50,000 to 40,000 gives back the difference alone: 200,000 + 10,000
    // = 210,000.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000002"), 210000);
}

TEST_F(RecvWindows, OptionsAreKeptPerDirection)
{
    REQUIRE_FIRM();
    FrmSlip_recv* w = Open(1);
    EXPECT_TRUE(w->cmbCashType()->isEnabled());
    EXPECT_TRUE(w->chkSkipDC()->isChecked());
    w->cmbCashType()->setCurrentIndex(IndexOf(w->cmbCashType(), 5));
    // click() is used because setChecked would not send the clicked signal. Ticking the box locks
    // the combo and keeps the kind at once, as the second window reads it while this one is still
    // open.
    w->chkCashTypeFix()->click();
    EXPECT_FALSE(w->cmbCashType()->isEnabled());
    // The 1 after the form's name is the direction, so a payment window does not pick up the kind
    // fixed for receipts.
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), "Config", "FrmSlip_recv1_CashTypeFixedItem"), "5");
    FrmSlip_recv* again = Open(1);
    EXPECT_EQ(again->Kind(), 5);
    EXPECT_FALSE(again->cmbCashType()->isEnabled());
    FrmSlip_recv* pay = Open(0);
    EXPECT_EQ(pay->Kind(), 1);
    EXPECT_TRUE(pay->cmbCashType()->isEnabled());
    EXPECT_FALSE(pay->btnPoint()->isEnabled());
}

TEST_F(RecvWindows, PointsFromTheDialog)
{
    REQUIRE_FIRM();
    FrmSlip_recv* w = Open(1);
    w->btnPoint_Click();
    EXPECT_EQ(LastBox(), "거래처를 먼저 입력하세요.");
    w->DispCustInfo("C0000001");
    w->htField(2)->SetText("1000");
    // The two handlers serve the two openings of the dialog in order, the first confirming and the
    // second closing. They must be in place beforehand, since a modal dialog holds up the call
    // that opens it.
    PlayModals({[](TaskForm* f) {
                    auto* d = static_cast<FrmRecvPoint*>(f);
                    EXPECT_EQ(d->pnlPrev()->text(), "50 ");
                    EXPECT_EQ(d->m_fRecvMoney, 1000);
                    d->htField(0)->SetText("30");
                    d->htField(1)->SetText("20");
                    d->btnOK_Click();
                },
                [](TaskForm* f) {
                    static_cast<FrmRecvPoint*>(f)->htField(1)->SetText("999");
                    f->Hide();  // closed without confirming
                }});
    w->btnPoint_Click();
    // The dialog's fields arrive under other numbers: its field 0, the points saved, goes to field
    // 1 here, and its field 1, the points used, to field 5.
    EXPECT_EQ(w->htField(1)->Text(), "30");
    EXPECT_EQ(w->htField(5)->Text(), "20");
    w->btnPoint_Click();
    // The 999 typed into the second dialog is dropped, because the dialog was not confirmed.
    EXPECT_EQ(w->htField(5)->Text(), "20");
    ASSERT_TRUE(w->btnSave_Click());
    // Points used pay like money, points saved do not: 1,000 + 20 = 1,020 comes off the
    // receivable, which ends at -20.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 1000 - 1020);
    // 50 held, 30 saved and 20 used make 60.
    EXPECT_DOUBLE_EQ(Num("SELECT curnpoint FROM customer WHERE code = 'C0000001'"), 60);
}

TEST_F(RecvWindows, TheSalesVoucherHandOffReturnsTheCardRate)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(FormRegistry::IsRegistered("FrmSlip_recv"));
    // The form is made by name and seen as a plain TaskForm, the way a caller that does not know
    // its class would get it.
    TaskForm* w = FormRegistry::Make("FrmSlip_recv");
    ASSERT_NE(w, nullptr);
    // Yesterday rather than today, so a window that kept its own default date instead of the one
    // handed over would fail.
    const QString date = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
    PlayModals({[date](TaskForm* f) {
        auto* r = static_cast<FrmSlip_recv*>(f);
        EXPECT_TRUE(r->chkContinueAdd()->isVisibleTo(r));
        EXPECT_EQ(r->hdField(0)->Text(), date);
        EXPECT_EQ(r->fbCust()->CODE(), "C0000003");
        r->cmbCashType()->setCurrentIndex(IndexOf(r->cmbCashType(), 5));
        r->cmbCRCard()->setCurrentIndex(IndexOf(r->cmbCRCard(), 1));
        // The amount goes in before the card is validated, so the fee can be worked out: 10,000 ×
        // 2.5% = 250.
        r->htField(2)->SetText("10000");
        r->cmbCRCard_Validate();
        EXPECT_TRUE(r->btnSave_Click());
    }});
    QString rate;
    // The method is found by its name at run time, so a change to its name, its parameter types or
    // its return type still compiles and first fails here.
    ASSERT_TRUE(QMetaObject::invokeMethod(w, "PayFromSlip", Q_RETURN_ARG(QString, rate), Q_ARG(int, 1),
                                          Q_ARG(QString, "C0000003"), Q_ARG(QString, date)));
    EXPECT_EQ(rate, "2.5");
    EXPECT_EQ(Text("SELECT CONCAT(dealdate, '|', ccode, '|', amount, '|', fee) FROM receive"), date + "|C0000003|10000|250");
}

TEST_F(RecvWindows, TheSearchListChoosesAndDeletes)
{
    REQUIRE_FIRM();
    // Each row differs from the first in what the search must tell apart: row 2 in customer and
    // kind, row 3 in ocode, row 4 in being of type 7, row 5 in date. For the first day that leaves
    // rows 1 and 2.
    Exec("INSERT INTO receive (code, ocode, dealdate, ccode, amount, dc, type, usepoint, savepoint) VALUES "
         "(1, 1, '2026-12-10', 'C0000001', 10000, 500, 1, 300, 100), (2, 1, '2026-12-10', 'C0000002', 500, 0, 6, 0, 0), "
         "(3, 2, '2026-12-10', 'C0000001', 700, 0, 1, 0, 0), (4, 1, '2026-12-10', 'C0000001', 800, 0, 7, 0, 0), "
         "(5, 1, '2026-12-11', 'C0000001', 900, 0, 1, 0, 0)");
    auto* sel = new FrmRecv_sel;
    sel->Load();
    EXPECT_EQ(sel->FindRecords(1, "2026-12-10", "2026-12-10", {}, {}, false), 2);
    EXPECT_TRUE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(sel->Caption(), "입금 검색");
    EXPECT_EQ(sel->spList()->GetText(7, 2), "통장");
    // Until a row is chosen the result code is -1.
    EXPECT_EQ(sel->ResultCode(), -1);
    sel->spList()->SetActiveCell(1, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(sel->RecDelete());
    // Deleting gives back all that the receipt settled: 10,000 + 500 discount + 300 points used =
    // 10,800.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 1000 + 10800);
    // The points go back both ways: the 300 used return and the 100 saved are taken off, so 50 +
    // 200.
    EXPECT_DOUBLE_EQ(Num("SELECT curnpoint FROM customer WHERE code = 'C0000001'"), 50 + 200);
    EXPECT_EQ(sel->spList()->MaxRows(), 1);
    // After the delete the remaining receipt has moved up to row 1, so choosing that row now gives
    // code 2.
    sel->spList()->SetActiveCell(1, 1);
    sel->btnSel_Click();
    EXPECT_EQ(sel->ResultCode(), 2);

    // A row of the closing month is refused.
    Exec("UPDATE options SET optvalue = '202612' WHERE optname = '마감년월'");
    auto* again = new FrmRecv_sel;
    again->Load();
    again->FindRecords(1, "2026-12-10", "2026-12-11", "C0000001", "(주)한빛상사", false);
    again->spList()->SetActiveCell(1, 1);
    EXPECT_FALSE(again->RecDelete());
    EXPECT_TRUE(LastBox().startsWith("마감된 월이기 때문에"));
    again->spList()->SetMaxRows(0);
    // The month is still closed, yet the message is about the missing selection, so that check
    // comes first.
    EXPECT_FALSE(again->RecDelete());
    EXPECT_EQ(LastBox(), "먼저 그리드에서 삭제할 자료를 선택하세요.");
}

// The list left open while another workstation changes a listed voucher
// (another customer, another amount): its delete meets the voucher it
// shows or nothing; and so does the offset list's.
TEST_F(RecvWindows, TheSearchListDeletesOnlyTheVoucherItShows)
{
    REQUIRE_FIRM();
    RecvStore::Voucher v;
    v.dealdate = QStringLiteral("2026-12-10");
    v.ccode = QStringLiteral("C0000001");
    v.custName = QStringLiteral("한빛");
    v.amount = 10000;
    v.type = 1;
    ASSERT_EQ(RecvStore::Save(1, v), RecvStore::Outcome::Saved);
    RecvStore::Offset o;
    o.dealdate = QStringLiteral("2026-12-10");
    o.ccode = QStringLiteral("C0000002");
    o.amount = 3000;
    ASSERT_EQ(RecvStore::SaveOffset(o), RecvStore::Outcome::Saved);
    auto* sel = new FrmRecv_sel;
    sel->Load();
    ASSERT_EQ(sel->FindRecords(1, "2026-12-10", "2026-12-10", {}, {}, false), 1);
    auto* offsets = new FrmRecv_sel;
    offsets->Load();
    ASSERT_EQ(offsets->FindRecords(0, "2026-12-10", "2026-12-10", {}, {}, true), 1);
    {
        // The scope ends the other workstation's part before the lists are used again, and both
        // lists still show what they read earlier.
        OtherWorkstation other(db);
        ASSERT_TRUE(other.Ok());
        RecvStore::Voucher moved = v;
        moved.ccode = QStringLiteral("C0000002");
        moved.amount = 7000;
        // The third argument hands over the voucher as it stood before the change, so the save can
        // take back the old posting along with making the new one.
        ASSERT_EQ(RecvStore::Save(1, moved, &v), RecvStore::Outcome::Saved);
        RecvStore::Offset more = o;
        more.amount = 4000;
        ASSERT_EQ(RecvStore::SaveOffset(more), RecvStore::Outcome::Saved);
    }
    // Taken after the other workstation's changes, so any movement from here on would come from
    // the refused deletes.
    const double sale1 = SaleBaln("C0000001"), sale2 = SaleBaln("C0000002"), buy2 = BuyBaln("C0000002");
    for (FrmRecv_sel* list : {sel, offsets}) {
        list->spList()->SetActiveCell(1, 1);
        TestEnv::Clear();
        // The confirmation is answered Yes, so the false result comes from the changed voucher and
        // not from the user backing out.
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        EXPECT_FALSE(list->RecDelete());
        EXPECT_EQ(LastBox(), ChangedElsewhere::GoneText());
        EXPECT_EQ(list->spList()->MaxRows(), 1);
    }
    // An offset also has a row of type 7 in receive, which is left out here so that the query
    // meets the one voucher.
    EXPECT_EQ(Text("SELECT CONCAT(ccode, '|', amount) FROM receive WHERE type <> 7"), "C0000002|7000");
    EXPECT_EQ(Text("SELECT CONCAT(ccode, '|', amount) FROM payment WHERE type = 7"), "C0000002|4000");
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), sale1);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000002"), sale2);
    EXPECT_DOUBLE_EQ(BuyBaln("C0000002"), buy2);
    // Listed again, it goes with what it posted.
    sel->FindRecords(1, "2026-12-10", "2026-12-10", {}, {}, false);
    sel->spList()->SetActiveCell(1, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(sel->RecDelete());
    EXPECT_EQ(Count("receive", "type <> 7"), 0);
    // The delete returns the 7,000 the voucher now stands for, to its new customer, and not the
    // 10,000 first listed.
    EXPECT_DOUBLE_EQ(SaleBaln("C0000002"), sale2 + 7000);
}

class OffsetWindow : public RecvWindows {
protected:
    // The meaning of param follows the mode: a customer code for a new offset (1), the code of the
    // payment row for an edit (2).
    FrmSlip_offset* OpenOffset(int mode, const QString& param)
    {
        auto* w = new FrmSlip_offset;
        w->Load();
        w->SetFormMode(mode, param);
        return w;
    }
};

TEST_F(OffsetWindow, ProposesTheSmallerBalanceAndSavesOnceADay)
{
    REQUIRE_FIRM();
    // The same figures go into customer and cust_base, so the two tables agree before the window
    // reads the balances.
    Exec("UPDATE customer SET curn_baln_buy = 300000, curn_baln_sale = 1200000 WHERE code = 'C0000001'");
    Exec("UPDATE cust_base SET baln_buy = 300000, baln_sale = 1200000 WHERE ccode = 'C0000001'");
    FrmSlip_offset* w = OpenOffset(1, "C0000001");
    EXPECT_EQ(w->Caption(), "매입매출 상계처리 - 『등록』");
    EXPECT_EQ(w->pnlBaln(0)->text(), "300,000 ");
    EXPECT_EQ(w->pnlBaln(1)->text(), "1,200,000 ");
    EXPECT_EQ(w->pnlBaln(2)->text(), "900,000 ");
    // The offset cannot exceed the smaller side, so 300,000 is proposed out of 300,000 and
    // 1,200,000.
    EXPECT_EQ(w->htField(2)->Text(), "300000");
    w->chkContinueAdd()->setChecked(true);
    ASSERT_TRUE(w->btnSave_Click());
    EXPECT_DOUBLE_EQ(BuyBaln("C0000001"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 900000);
    // A new entry for the same day: the balances after, and the second refused.
    w->DispCustInfo("C0000001");
    EXPECT_EQ(w->pnlBaln(0)->text(), "0 ");
    EXPECT_EQ(w->pnlBaln(1)->text(), "900,000 ");
    w->htField(2)->SetText("100");
    // The payable is already 0 at this point, yet the refusal names the existing entry of the day.
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_TRUE(LastBox().startsWith("이미 동일일자에 입력된 상계처리가 있습니다."));

    // Editing moves the difference; moving it onto a day that has one is refused too.
    const long pay = Text("SELECT code FROM payment").toLong();
    Exec("UPDATE customer SET curn_baln_buy = 50000 WHERE code = 'C0000002'");
    // Inserted straight into the table, so it occupies that day for the customer without moving
    // the balances.
    Exec("INSERT INTO payment (ocode, dealdate, ccode, amount, type) VALUES (1, '2026-12-01', 'C0000001', 1, 7)");
    FrmSlip_offset* ed = OpenOffset(2, QString::number(pay));
    EXPECT_EQ(ed->Caption(), "매입매출 상계처리 - 『수정』");
    EXPECT_EQ(ed->htField(2)->Text(), "300000");
    ed->htField(2)->SetText("250000");
    ASSERT_TRUE(ed->btnSave_Click());
    // The offset falls from 300,000 to 250,000, so 50,000 returns to both sides: 0 becomes 50,000
    // and 900,000 becomes 950,000.
    EXPECT_DOUBLE_EQ(BuyBaln("C0000001"), 50000);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 950000);
    FrmSlip_offset* move = OpenOffset(2, QString::number(pay));
    move->hdField(0)->SetText("2026-12-01");
    EXPECT_FALSE(move->btnSave_Click());
    EXPECT_TRUE(LastBox().startsWith("이미 동일일자에 입력된 상계처리가 있습니다."));
    // Never in a closed month.
    Exec("UPDATE options SET optvalue = '" + QDate::currentDate().toString("yyyyMM") + "' WHERE optname = '마감년월'");
    FrmSlip_offset* closed = OpenOffset(2, QString::number(pay));
    closed->htField(2)->SetText("1000");
    EXPECT_FALSE(closed->btnSave_Click());
    EXPECT_TRUE(LastBox().startsWith("마감된 월이기 때문에"));
}

TEST_F(OffsetWindow, RefusesCustomersThatAreNotBothAndEmptyBalances)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET part = 1 WHERE code = 'C0000002'");
    FrmSlip_offset* w = OpenOffset(1, "C0000002");
    // An amount is filled in so that the refusal is about the kind of customer and not about an
    // empty field.
    w->htField(2)->SetText("100");
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "상계처리는 매입매출처만 가능합니다.");
    FrmSlip_offset* z = OpenOffset(1, "C0000003");
    z->htField(2)->SetText("100");
    EXPECT_FALSE(z->btnSave_Click());
    EXPECT_TRUE(LastBox().startsWith("미수금또는 미불금이 0입니다."));
    EXPECT_EQ(Count("payment"), 0);
}

TEST_F(OffsetWindow, TheOffsetListDeletesBothRows)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET curn_baln_buy = 60000, curn_baln_sale = 60000 WHERE code = 'C0000001'");
    RecvStore::Offset o;
    o.dealdate = "2026-12-10";
    o.ccode = "C0000001";
    o.amount = 50000;
    ASSERT_EQ(RecvStore::SaveOffset(o), RecvStore::Outcome::Saved);
    auto* sel = new FrmRecv_sel;
    sel->Load();
    // The last argument switches the list to offsets. One offset is stored as two rows but listed
    // once.
    ASSERT_EQ(sel->FindRecords(0, "2026-12-10", "2026-12-10", {}, {}, true), 1);
    EXPECT_EQ(sel->Caption(), "상계처리 검색");
    sel->spList()->SetActiveCell(1, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(sel->RecDelete());
    // Counts cannot be negative, so a sum of 0 means both tables are empty. A row left on one side
    // would leave the two balances out of step.
    EXPECT_EQ(Count("payment") + Count("receive"), 0);
    // The offset had taken both sides from 60,000 to 10,000, and the delete brings each back.
    EXPECT_DOUBLE_EQ(BuyBaln("C0000001"), 60000);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), 60000);
}

TEST_F(RecvWindows, AClickIntoTheAmountReplacesItAndOnlyAShortfallBecomesDiscount)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale (code, ccode, dealdate, pcode, qnt, total) VALUES ('S1', 'C0000001', '" + kToday +
         "', 'P00001', 1, 29200)");
    // The sale row is inserted directly, so the balance is noted here instead of being derived
    // from the 29,200.
    const double before = SaleBaln("C0000001");
    struct Case {
        const char* typed;
        const char* amount;
        const char* dc;
    };
    // The outstanding of the day is 29,200.
    const Case cases[] = {{"20000", "20000", "9200"}, {"30000", "30000", "0"}, {"29200", "29200", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FrmSlip_recv* w = Open(1, "C0000001");
        QApplication::setActiveWindow(w);
        ASSERT_EQ(w->htField(2)->Text(), "29200");
        // The focus is parked in another field first, so the click really enters the amount field.
        w->htField(13)->txtBox()->setFocus();
        QLineEdit* box = w->htField(2)->txtBox();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, c.typed);
        QTest::keyClick(box, Qt::Key_Tab);
        Pump();
        EXPECT_EQ(w->htField(2)->Text(), c.amount);
        EXPECT_EQ(w->htField(3)->Text(), c.dc);
        // Closed without saving, so the next case finds the full 29,200 outstanding again.
        w->Unload();
    }
    // A negative discount is refused, and nothing is written.
    FrmSlip_recv* w = Open(1, "C0000001");
    w->htField(2)->SetText("30000");
    // -800 is what 29,200 - 30,000 would give. It is set by hand here because leaving the amount
    // field does not produce it.
    w->htField(3)->SetText("-800");
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_EQ(LastBox(), "할인금액은 0보다 작을 수 없습니다.");
    EXPECT_EQ(Count("receive"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), before);
}
