// The payment of a counter sale driven as the cashier drives it: the counter
// window's pay keys, the payment window's fields and keys, the terminal, and
// what the books hold afterwards.
#include "PaymentFixture.h"
#include "core/db/modMain_SQL.h"
#include "core/util/AppEnv.h"
#include "core/util/modString.h"
#include "print/PrnPrinters.h"
#include "masters/FrmRecvPoint.h"
#include "ui/controls/ucFindBox.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QRadioButton>

using F = FrmSlip_posrecv;

namespace {
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }
// A totals row of the receipt: the label, the value right-aligned in 30 bytes.
QString tot(const QString& label, const QString& value) { return label + modString::LPad(value, 30); }
}

// The payment window is worked by the lambda in steps, which runs while the F5 key press on the
// counter window is still being handled. Whatever the lambda needs has to be set before Key, and
// what is checked afterwards is copied into locals first.
TEST_F(PaymentTest, CashSaleWithChangeAndTheQuickAmounts)
{
    REQUIRE_FIRM();
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("8802"));
    ASSERT_EQ(w->lblTot()->text(), QStringLiteral("1,150"));
    QStringList quick;
    QString change;
    steps = {[&](TaskForm* f) {
        F* p = Shown(f);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Caption(), QStringLiteral("입금 전표(POS용)"));
        EXPECT_EQ(p->htField(F::FDue)->Text(), QStringLiteral("1150"));
        EXPECT_EQ(p->htField(F::FCash)->Text(), QStringLiteral("1150"));
        for (int i = 0; i < 4; ++i)
            quick << p->btnMon(i)->text();
        // This puts 5,000 into the cash field, hence the change of 5,000 - 1,150 = 3,850 that is
        // checked once the window is done.
        Press(p, Qt::Key_F2);  // the second quick amount
        change = p->lblChange()->text();
        Type(p, F::FCash, QStringLiteral("2000"));
        EXPECT_EQ(p->lblChange()->text(), QStringLiteral("850"));
        Press(p, Qt::Key_F7);
    }};
    Key(w, Qt::Key_F5);
    // Proves that the payment window came up at all. Without this check the expectations inside
    // the lambda could be skipped unnoticed.
    ASSERT_EQ(step, 1u);
    EXPECT_EQ(quick, (QStringList{"10,000", "5,000", "2,000", "1,500"}));
    EXPECT_EQ(change, QStringLiteral("3,850"));
    // The amount is the 1,150 owed, not the 2,000 handed over. CONCAT_WS leaves NULL arguments
    // out, so the empty places between the bars also show that bigo and subcode hold empty
    // strings: a NULL would shorten the row.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', type, amount, dc, ccode, dealdate, charge, regucode, bigo, subcode, expiredate) "
                   "FROM receive"),
              "1|1150|0|C0000003|" + today() + "|01|01|||0000-00-00");
    // Two empty numbers would also compare equal, so the condition asks for a slip number that is
    // not empty.
    EXPECT_EQ(Count(QStringLiteral("receive"), "deallistno <> '' AND deallistno = (SELECT MAX(deallistno) FROM sale)"), 1);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0);  // the sale and its payment
    EXPECT_TRUE(TestEnv::Notices().size() > 0 && TestEnv::Notices().back().text == QStringLiteral("자료가 저장되었습니다."));
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    EXPECT_TRUE(pages.empty());  // F7 on a cash payment prints nothing
}

// The payment window is driven here on its own, without a counter sale behind it, so the amounts
// come from SetAmounts and no step list is needed.
TEST_F(PaymentTest, QuickCashAmountsAndTheDiscountFromTheShortfall)
{
    REQUIRE_FIRM();
    auto* p = new F;
    p->Load();
    // The four buttons round the due amount up to the next 10,000, 5,000, 1,000 and 500. A result
    // equal to the due amount or to an earlier button is dropped and the rest move up: 8,700 gives
    // 10,000, 10,000, 9,000 and 9,000, which leaves two buttons, while 50,000 is round in all four
    // steps and leaves none.
    const struct {
        const char* due;
        QStringList buttons;
    } cases[] = {
        {"12300", {"20,000", "15,000", "13,000", "12,500"}},
        {"8700", {"10,000", "9,000", "", ""}},
        {"123456", {"130,000", "125,000", "124,000", "123,500"}},
        {"12000", {"20,000", "15,000", "", ""}},
        {"50000", {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        p->SetAmounts(QString::fromLatin1(c.due), QString(), QString());
        QStringList got;
        for (int i = 0; i < 4; ++i)
            got << p->btnMon(i)->text();
        EXPECT_EQ(got, c.buttons) << c.due;
    }
    p->SetAmounts(QStringLiteral("12300"), QString(), QString());
    p->InitForm(today(), QStringLiteral("C0000003"), QStringLiteral("261217010001"), false, false);
    p->Show();
    Press(p, Qt::Key_F1);
    EXPECT_EQ(p->htField(F::FCash)->Text(), QStringLiteral("20000"));
    EXPECT_EQ(p->lblChange()->text(), QStringLiteral("7,700"));

    // The due amount is now 10,000. The 500 missing from 9,500 becomes the discount and the change
    // is 0. The test fixes this rule at 95 % and at 80 % and says nothing of the limit between
    // them.
    p->SetAmounts(QStringLiteral("10000"), QString(), QString());
    Type(p, F::FCash, QStringLiteral("9500"));  // 95 % paid: the rest is a discount
    EXPECT_EQ(p->htField(F::FDC)->Text(), QStringLiteral("500"));
    EXPECT_EQ(p->lblChange()->text(), QStringLiteral("0"));
    Type(p, F::FDC, QStringLiteral("0"));
    Type(p, F::FCash, QStringLiteral("8000"));  // 80 %: left alone
    EXPECT_EQ(p->htField(F::FDC)->Text(), QStringLiteral("0"));
    // 6,000 cash, 4,000 card and 1,000 discount make 11,000 against 10,000 due, which leaves 1,000
    // as change.
    Type(p, F::FDC, QStringLiteral("1000"));
    Type(p, F::FCash, QStringLiteral("6000"));
    Type(p, F::FCard, QStringLiteral("4000"));  // both used: the discount stays
    EXPECT_EQ(p->htField(F::FDC)->Text(), QStringLiteral("1000"));
    EXPECT_EQ(p->lblChange()->text(), QStringLiteral("1,000"));
    Type(p, F::FCash, QStringLiteral("0"));
    Type(p, F::FCard, QStringLiteral("10000"));  // the card alone: no discount
    EXPECT_EQ(p->htField(F::FDC)->Text(), QStringLiteral("0"));

    // "자동": the total moves to the card; a discount counts only beside cash.
    Type(p, F::FCard, QStringLiteral("0"));
    Type(p, F::FCash, QStringLiteral("10000"));
    QTest::mouseClick(p->button(QStringLiteral("btnAutoCardMoney")), Qt::LeftButton);
    EXPECT_EQ(p->htField(F::FCard)->Text(), QStringLiteral("10000"));
    EXPECT_EQ(p->htField(F::FCash)->Text(), QStringLiteral("0"));
    Type(p, F::FCard, QStringLiteral("0"));
    // With no cash entered the button puts the full 10,000 on the card rather than 9,700, although
    // 300 stands in the discount field.
    Type(p, F::FDC, QStringLiteral("300"));
    QTest::mouseClick(p->button(QStringLiteral("btnAutoCardMoney")), Qt::LeftButton);
    EXPECT_EQ(p->htField(F::FCard)->Text(), QStringLiteral("10000"));

    // Refusals that write nothing.
    TestEnv::Clear();
    // The empty box list tells a key that is switched off from one that is refused with a message.
    Press(p, Qt::Key_F5);  // off while a card amount stands
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // The field is filled and emptied again so that there is a change of the text to react to.
    // After that F5 answers with its refusal, since 10,000 still stands on the card.
    p->htField(F::FCardNo)->SetText(QStringLiteral("1"));
    p->htField(F::FCardNo)->SetText(QString());  // an emptied card number turns it on again
    Press(p, Qt::Key_F5);
    EXPECT_TRUE(HasBox(QStringLiteral("카드결제는 간이 영수증을 발행 할 수 없습니다.")));
    Type(p, F::FCard, QStringLiteral("0"));
    p->htField(F::FCardNo)->SetText(QStringLiteral("1234"));
    Press(p, Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("카드금액이 입력되지 않고 카드번호만 입력되었습니다.")));
    EXPECT_EQ(Count(QStringLiteral("receive")), 0);
    EXPECT_FALSE(p->Succ());
    p->Unload();
}

// Follows a card payment from the reader to the books: the request in vanindata, the answer in
// vanoutdata, the receive row and the receipt have to agree on slip, amount and approval number.
TEST_F(PaymentTest, CardSaleApprovedByTheTerminal)
{
    REQUIRE_FIRM();
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    // A short number scanned after a product is its quantity: 3 x 1,000 = 3,000.
    Scan(w, QStringLiteral("3"));
    const int exchanges = VanSimulator::Exchanges();
    long savecode = 0;
    steps = {[&](TaskForm* f) {
        F* p = Shown(f);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->htField(F::FCard)->Text(), QStringLiteral("3000"));
        EXPECT_EQ(p->htField(F::FCash)->Text(), QStringLiteral("0"));
        // Typed by hand: refused before the terminal is asked.
        Swipe(p, QStringLiteral("9410123456781234"));
        Press(p, Qt::Key_F7);
        EXPECT_TRUE(HasBox(QStringLiteral("카드번호를 직접입력하는 방식은 지원되지 않습니다.")));
        p->htField(F::FCardNo)->SetText(QString());
        Swipe(p, Reader());
        // CardTrack holds the whole track, while the field shows the number with its third group
        // masked.
        EXPECT_EQ(p->CardTrack(), QStringLiteral("9410123456781234=25121011234567890"));
        EXPECT_EQ(p->htField(F::FCardNo)->Text(), QStringLiteral("9410-1234-****-1234"));
        p->cmbCardDiv()->setCurrentText(QStringLiteral("03"));
        Press(p, Qt::Key_F7);
        savecode = p->savecode();
    }};
    Key(w, Qt::Key_F6);
    ASSERT_EQ(step, 1u);
    // One exchange for two presses of F7: the typed number was refused without reaching the
    // terminal.
    EXPECT_EQ(VanSimulator::Exchanges(), exchanges + 1);
    const QString agree = Text("SELECT TRIM(agreeno) FROM vanoutdata");
    ASSERT_FALSE(agree.isEmpty());
    const QString slip = Text("SELECT fcode FROM vanindata");
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cashcard, cardno, allot, price) FROM vanindata"), "0|9410-1234-****-1234|03|3000");
    EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + slip + "'"), 1);
    // The receive row stores the card company by its crcard code in subcode and by its name in
    // submemo, so the code is looked up by the simulator's issuer name.
    const QString cardCode = Text("SELECT code FROM crcard WHERE name = '" + VanSimulator::IssuerName() + "'");
    ASSERT_FALSE(cardCode.isEmpty());
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', type, amount, dc, subcode, submemo, bigo, fee, deallistno) FROM receive"),
              "5|3000|0|" + cardCode + "|" + VanSimulator::IssuerName() + "|" + agree + "|0|" + slip);
    EXPECT_EQ(savecode, long(Num(QStringLiteral("SELECT code FROM receive"))));
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000003")), baln0);
    // The card approval receipt, "POS영수증매수" (2) copies, the number masked.
    ASSERT_EQ(pages.size(), 2u);
    const QStringList lines = pages[1]->Lines(1);
    EXPECT_TRUE(lines.contains(QStringLiteral("카드번호 :9410-1234-****-1234")));
    EXPECT_TRUE(lines.contains(QStringLiteral("할부개월 :03")));
    EXPECT_TRUE(lines.contains(QStringLiteral("승인번호 :") + agree));
    EXPECT_TRUE(lines.contains(QStringLiteral("결제금액 :3,000")));
    EXPECT_TRUE(lines.contains(tot(QStringLiteral("신용카드"), QStringLiteral("3,000"))));
    // The digits 12345678 occur both inside the full card number and in the part of the track
    // behind the equals sign, so one search finds either of them on a printed line.
    for (const auto& page : pages)
        for (const QString& l : page->Lines(1))
            EXPECT_FALSE(l.contains(QStringLiteral("12345678"))) << l.toStdString();
}

TEST_F(PaymentTest, CashCardAndPointsOnOneSale)
{
    REQUIRE_FIRM();
    // The point settings and the customer's data are in place before the counter window opens,
    // which takes its customer from the option POS_CCODE_1.
    modMain::PointMgmtOn = true;
    modMain::PointRate = 0.01;
    Exec("UPDATE options SET optvalue = 'C0000001' WHERE optname = 'POS_CCODE_1'");
    Exec("UPDATE customer SET curnpoint = 1000 WHERE code = 'C0000001'");
    const double baln = SaleBaln(QStringLiteral("C0000001"));
    FrmSlip_pos* w = Open();
    ASSERT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000001"));
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("5"));  // 5 x 1,100 with the tax added
    ASSERT_EQ(w->lblTot()->text(), QStringLiteral("5,500"));
    QString earned;
    // The second step runs nested in the first: the click on btnPoint opens the point window, so
    // the 500 points are already entered when the cash and card amounts are worked out.
    steps = {
        [&](TaskForm* f) {
            F* p = Shown(f);
            ASSERT_TRUE(p);
            earned = p->htField(F::FSavePoint)->Text();
            QTest::mouseClick(p->button(QStringLiteral("btnPoint")), Qt::LeftButton);
            Type(p, F::FCash, QStringLiteral("2000"));
            // The button puts on the card what is left: 5,500 - 2,000 cash - 500 points = 3,000.
            QTest::mouseClick(p->button(QStringLiteral("btnAutoCardMoney")), Qt::LeftButton);
            EXPECT_EQ(p->htField(F::FCard)->Text(), QStringLiteral("3000"));
            EXPECT_EQ(p->lblChange()->text(), QStringLiteral("0"));
            Swipe(p, Reader());
            Press(p, Qt::Key_F7);
            EXPECT_TRUE(p->Succ());
        },
        [&](TaskForm* f) {  // the point window: 500 points used
            auto* pt = dynamic_cast<FrmRecvPoint*>(f);
            ASSERT_TRUE(pt);
            EXPECT_EQ(pt->pnlPrev()->text(), QStringLiteral("1,000 "));
            pt->htField(1)->SetText(QStringLiteral("500"));
            EXPECT_TRUE(pt->btnOK_Click());
        },
    };
    Key(w, Qt::Key_F6);
    ASSERT_EQ(step, 2u);
    EXPECT_EQ(earned, QStringLiteral("55"));
    // Earned and used points stand on the cash row and the card row has 0 in both, so a sum over
    // the rows counts them once. The 55 are one percent of 5,500, not reduced by the points used.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('|', type, amount, dc, savepoint, usepoint) ORDER BY code SEPARATOR ' ') "
                   "FROM receive"),
              "1|2000|0|55|500 5|3000|0|0|0");
    // The sale (5,500) and its money (2,000 + 3,000 + 500 points) cancel out.
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), baln);
    EXPECT_DOUBLE_EQ(Num(QStringLiteral("SELECT curnpoint FROM customer WHERE code = 'C0000001'")), 1000 + 55 - 500);
    EXPECT_EQ(Count(QStringLiteral("vanindata")), 1);
}

// An approval stands once the terminal has given it, even if the payment cannot be saved. Its
// record therefore has to survive the failed save and serve the next try, in the same window or in
// a new one, or the card would be charged twice.
TEST_F(PaymentTest, FailedSaveAfterTheApprovalKeepsItAndSavesWithoutAskingAgain)
{
    REQUIRE_FIRM();
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    // The trigger makes the insert into receive fail and leaves the approval tables writable, so
    // the save breaks after the terminal has answered.
    Exec("CREATE TRIGGER receive_refused BEFORE INSERT ON receive FOR EACH ROW "
         "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    const int exchanges = VanSimulator::Exchanges();
    steps = {
        [&](TaskForm* f) {
            F* p = Shown(f);
            ASSERT_TRUE(p);
            Swipe(p, Reader());
            TestEnv::Clear();
            Press(p, Qt::Key_F7);
            // Told once, by the report of the refused statement: the save's own
            // "not saved" box says nothing more.
            EXPECT_FALSE(HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
            EXPECT_TRUE(HasBox(QStringLiteral("Error ")));
            EXPECT_FALSE(p->Succ());
            EXPECT_TRUE(p->isVisible());
            // The request row is still there although the payment was refused: undoing the payment
            // must not remove it.
            EXPECT_EQ(Count(QStringLiteral("vanindata")), 1);
            EXPECT_TRUE(pages.empty());
            // Still refused: the approval is kept, the terminal is not asked.
            Press(p, Qt::Key_F7);
            EXPECT_EQ(VanSimulator::Exchanges(), exchanges + 1);
            Press(p, Qt::Key_F8);
        },
        [&](TaskForm* f) {
            // A new payment window of the same sale finds the approval.
            F* p = Shown(f);
            ASSERT_TRUE(p);
            // No card is read in this window: F7 works with the stored approval.
            Press(p, Qt::Key_F7);
            EXPECT_TRUE(p->Succ());
        },
    };
    Key(w, Qt::Key_F6);
    EXPECT_EQ(Count(QStringLiteral("receive")), 0);
    EXPECT_EQ(w->spList()->MaxRows(), 1);  // still the unpaid sale
    Exec("DROP TRIGGER receive_refused");
    // step is not set back, so this key press runs the second lambda.
    Key(w, Qt::Key_F6);
    ASSERT_EQ(step, 2u);
    EXPECT_EQ(VanSimulator::Exchanges(), exchanges + 1);
    EXPECT_EQ(Count(QStringLiteral("vanindata")), 1);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', type, amount, TRIM(bigo) = (SELECT TRIM(agreeno) FROM vanoutdata)) FROM receive"),
              "5|1000|1");
    EXPECT_EQ(pages.size(), 2u);
}

// In the first part the approval is merely recorded: the cashier picks the card company by hand
// and the terminal is left alone. The second part goes through the terminal again.
TEST_F(PaymentTest, RecordedOutsideApprovalAndTheRefusedCardCompany)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO crcard (code, name, fee) VALUES (7, '신한카드', 2)");
    Config(QStringLiteral("POS카드입력방법"), QStringLiteral("1"));
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    const int exchanges = VanSimulator::Exchanges();
    steps = {[&](TaskForm* f) {
        F* p = Shown(f);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->optCardInputType(1)->isChecked());
        EXPECT_FALSE(p->fraCardType(0)->isVisibleTo(p));
        TestEnv::Clear();
        Press(p, Qt::Key_F7);
        EXPECT_TRUE(HasBox(QStringLiteral("카드종류를 선택하세요.")));
        p->cmbCRCard()->setCurrentIndex(p->cmbCRCard()->findText(QStringLiteral("신한카드")));
        Press(p, Qt::Key_F7);
    }};
    Key(w, Qt::Key_F6);
    EXPECT_EQ(VanSimulator::Exchanges(), exchanges);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', type, amount, subcode, submemo, fee, bigo) FROM receive"), "5|1000|7|신한카드|0|");
    EXPECT_TRUE(pages.empty());

    // A card company that cannot be made stops the payment: nothing is written.
    Config(QStringLiteral("POS카드입력방법"), QStringLiteral("0"));
    // The counter window stays open while the setting changes back to 0, so the next payment
    // window has to pick up the new value by itself.
    Scan(w, QStringLiteral("8801"));
    steps = {[&](TaskForm* f) {
        F* p = Shown(f);
        ASSERT_TRUE(p);
        // The table disappears after the window has loaded, so that the failure falls into F7. It
        // has to be renamed back once the key press returns.
        Exec("RENAME TABLE crcard TO crcard_gone");
        Swipe(p, Reader());
        TestEnv::Clear();
        Press(p, Qt::Key_F7);
        EXPECT_TRUE(HasBox(QStringLiteral("신용카드 자동생성 중 실패하였습니다.")));
        EXPECT_FALSE(p->Succ());
        Press(p, Qt::Key_F8);
    }};
    // Assigning a new list does not set the index back: step is still 1 from the first payment.
    step = 0;
    Key(w, Qt::Key_F6);
    Exec("RENAME TABLE crcard_gone TO crcard");
    EXPECT_EQ(Count(QStringLiteral("receive")), 1);
}

TEST_F(PaymentTest, CashReceiptApprovalAndItsReprint)
{
    REQUIRE_FIRM();
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    Scan(w, QStringLiteral("2"));
    inputs = {QStringLiteral("01012345678")};
    steps = {[&](TaskForm* f) {
        F* p = Shown(f);
        ASSERT_TRUE(p);
        Type(p, F::FCash, QStringLiteral("5000"));
        Press(p, Qt::Key_F6);
    }};
    Key(w, Qt::Key_F5);
    ASSERT_EQ(step, 1u);
    ASSERT_FALSE(prompts.isEmpty());
    EXPECT_TRUE(prompts[0].startsWith(QStringLiteral("주민등록번호, 핸드폰번호, 현금영수증 카드번호 중 하나를 입력하세요.")));
    const QString slip = Text("SELECT MAX(deallistno) FROM sale");
    // The request is for the 2,000 owed, not the 5,000 received. cashcard is 2 here and 0 for a
    // card, and the number is stored masked.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cashcard, cardno, price, fcode) FROM vanindata"),
              "2|010-1234-****|2000|" + slip);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', type, amount, bigo) FROM receive"), "1|2000|");
    ASSERT_EQ(pages.size(), 2u);  // "POS현금영수증매수"
    const QStringList lines = pages[0]->Lines(1);
    EXPECT_TRUE(lines.contains(QStringLiteral("번    호 :010-1234-****")));
    EXPECT_TRUE(lines.contains(QStringLiteral("승인금액 :2,000")));
    EXPECT_TRUE(lines.contains(tot(QStringLiteral("받은금액"), QStringLiteral("5,000"))));
    EXPECT_TRUE(lines.contains(tot(QStringLiteral("거스름돈"), QStringLiteral("3,000"))));
    EXPECT_TRUE(lines.contains(tot(QStringLiteral("현    금"), QStringLiteral("2,000"))));

    // The receipt of the paid sale again, without showing the window.
    pages.clear();
    w->RecallSlip(slip);
    steps = {[&](TaskForm* f) {
        if (auto* b = f->findChild<QPushButton*>(QStringLiteral("btnOK")))
            b->click();
    }};
    step = 0;
    QTest::mouseClick(w->button(QStringLiteral("btnPrnRcpt")), Qt::LeftButton);
    ASSERT_EQ(pages.size(), 1u);  // "POS간이영수증매수"
    const QStringList again = pages[0]->Lines(1);
    // The reprint shows the same masked number and cash amount as the first receipt, and no second
    // payment row is written.
    EXPECT_TRUE(again.contains(QStringLiteral("번    호 :010-1234-****")));
    EXPECT_TRUE(again.contains(tot(QStringLiteral("현    금"), QStringLiteral("2,000"))));
    EXPECT_EQ(Count(QStringLiteral("receive")), 1);
}

TEST_F(PaymentTest, SearchListsOneRowPerSlipAndHandsTheChosenOneBack)
{
    REQUIRE_FIRM();
    const QString d = today();
    int lines = 0;
    // Each call writes one sale line with the next code, T1, T2 and so on. QString::arg fills the
    // lowest numbered marker left, so the order of the calls decides, not the position in the SQL.
    // %4 occurs three times: price, amount and total get the same value.
    auto line = [&](const QString& slip, const QString& ccode, double total, int ocode = 1, const QString& date = {}) {
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, dealdate, ccode, pcode, pname, qnt, price, amount, total, "
                            "deallistno) VALUES ('T%6', %1, '%2', '%3', 'P00001', '볼트', 1, %4, %4, %4, '%5')")
                 .arg(ocode)
                 .arg(date.isEmpty() ? d : date, ccode)
                 .arg(total)
                 .arg(slip)
                 .arg(++lines));
    };
    const QString a = QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("010001");
    const QString b = QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("010002");
    // Slip a gets three lines, 1,000 + 2,000 + 500 = 3,500, which the search has to fold into one
    // row with the count 3.
    line(a, QStringLiteral("C0000003"), 1000);
    line(a, QStringLiteral("C0000003"), 2000);
    line(a, QStringLiteral("C0000003"), 500);
    line(b, QStringLiteral("C0000001"), 700);
    line(QString(), QStringLiteral("C0000003"), 900);                        // no slip number
    line(QStringLiteral("991231010009"), QStringLiteral("C0000003"), 800, 2);  // another site

    FrmSlip_pos* w = Open();
    QStringList rows;
    steps = {[&](TaskForm* f) {
        auto* s = dynamic_cast<FrmSlip_possel*>(f);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Caption(), QStringLiteral("판매자료 검색"));
        fpSpread* sp = s->spList();
        for (int r = 1; r <= sp->MaxRows(); ++r) {
            QStringList cells;
            for (int c = 1; c <= FrmSlip_possel::ColKey; ++c)
                cells << sp->GetText(c, r);
            rows << cells.join(QLatin1Char('|'));
        }
        // Row 2 is slip a, because the list has the higher slip number b first.
        s->spList()->SetActiveCell(1, 2);
        s->btnSel_Click();
    }};
    // Otherwise the search would take over the counter's customer, as the second part shows, and
    // the row of the other customer's slip would be missing.
    w->fbCust()->SetText(QString());
    w->fbCust()->SetCODE(QString());
    Key(w, Qt::Key_F3);
    // If no window came up, the text of the first box is printed as a hint to the reason. The
    // isEmpty test keeps the index 0 within the list.
    ASSERT_EQ(step, 1u) << (TestEnv::Boxes().isEmpty() ? std::string() : TestEnv::Boxes()[0].prompt.toStdString());
    EXPECT_EQ(rows, (QStringList{d + "|" + PosStore::MaskSlipNo(b) + "|(주)한빛상사|700|1|" + b,
                                 d + "|" + PosStore::MaskSlipNo(a) + "|서해물산|3500|3|" + a}));
    // The chosen slip is on the counter window now.
    EXPECT_EQ(w->SaleNoTag(), a);
    EXPECT_EQ(w->spList()->MaxRows(), 3);

    // With the counter's customer only its sales; closing without a choice keeps the sale.
    rows.clear();
    step = 0;
    // Choosing slip a also brought its customer C0000003 to the counter, and the search now takes
    // that as its filter. Slip b belongs to another customer, so one row is left.
    steps = {[&](TaskForm* f) {
        auto* s = dynamic_cast<FrmSlip_possel*>(f);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->fbCust()->CODE(), QStringLiteral("C0000003"));
        rows << QString::number(s->spList()->MaxRows());
        s->Unload();
    }};
    Key(w, Qt::Key_F3);
    EXPECT_EQ(rows, QStringList{QStringLiteral("1")});
    EXPECT_EQ(w->SaleNoTag(), a);
}

TEST_F(PaymentTest, WithoutAPrinterTheCardReceiptBecomesAPdfAndTheCashierIsTold)
{
    REQUIRE_FIRM();
    // A workstation without any printer.
    PosPrint::SetDeviceFactory({});
    // With no device factory and empty printer lists the receipt takes the path for a machine
    // without printers, so files and message boxes are checked here instead of pages.
    PrnPrinters::SetListForTests({}, {});
    const QDir out(AppEnv::AppFile(QStringLiteral("PrintOut")));
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    steps = {[&](TaskForm* f) {
        F* p = Shown(f);
        ASSERT_TRUE(p);
        Swipe(p, Reader());
        Press(p, Qt::Key_F7);
    }};
    Key(w, Qt::Key_F6);
    ASSERT_EQ(step, 1u);
    // The sale is kept, as with a printer.
    const QString slip = Text("SELECT fcode FROM vanindata");
    EXPECT_EQ(Count(QStringLiteral("sale"), "deallistno = '" + slip + "'"), 1);
    EXPECT_EQ(Count(QStringLiteral("receive"), "type = 5 AND deallistno = '" + slip + "'"), 1);
    // Each copy ("POS영수증매수" 2) is its own PDF file, and the cashier hears where.
    const QStringList files = out.entryList({QStringLiteral("Receipt*.pdf")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 2) << files.join(',').toStdString();
    int told = 0;
    // The pattern asks for 482 with no digit on either side: a time stamp such as 148230 passes,
    // while "Error 482:" fails the test.
    for (const TestEnv::Box& b : TestEnv::Boxes()) {
        // No printer error 482 (a file's time stamp may hold those digits).
        EXPECT_FALSE(b.prompt.contains(QRegularExpression(QStringLiteral("(^|\\D)482(\\D|$)")))) << b.prompt.toStdString();
        if (b.prompt.startsWith(QStringLiteral("설치된 프린터가 없어 인쇄한 내용을 PDF 파일로 저장하였습니다.")))
            ++told;
    }
    EXPECT_EQ(told, 2);
    for (const QString& name : files) {
        QFile f(out.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF")) << name.toStdString();
        EXPECT_TRUE(HasBox(out.filePath(name))) << name.toStdString();
    }
}

TEST_F(PaymentTest, ACardReadStraightBeforeF7IsTakenByTheFirstF7)
{
    REQUIRE_FIRM();
    FrmSlip_pos* w = Open();
    Scan(w, QStringLiteral("8801"));
    steps = {[&](TaskForm* f) {
        F* p = Shown(f);
        ASSERT_TRUE(p);
        // The reader types the track and the cashier presses F7 at once: the
        // focus is still in the card-number field.
        QLineEdit* box = p->htField(F::FCardNo)->txtBox();
        box->setFocus();
        QTest::keyClicks(box, Reader());
        // F7 goes straight to the line edit without moving the focus first, so handling the key
        // has to take over the typed track by itself.
        QTest::keyClick(box, Qt::Key_F7);
        EXPECT_FALSE(HasBox(QStringLiteral("신용카드번호가 입력되지 않았습니다.")));
        EXPECT_EQ(p->htField(F::FCardNo)->Text(), QStringLiteral("9410-1234-****-1234"));
    }};
    Key(w, Qt::Key_F6);
    ASSERT_EQ(step, 1u);
    const QString slip = Text("SELECT fcode FROM vanindata");
    ASSERT_FALSE(slip.isEmpty());
    EXPECT_EQ(Text("SELECT cardno FROM vanindata"), "9410-1234-****-1234");
    EXPECT_EQ(Count(QStringLiteral("receive"), "type = 5 AND deallistno = '" + slip + "'"), 1);
}
