// A line's discount never more than what the line is worth (supply and
// tax), a return's never more than what it returns, on every road of the
// voucher window that sets the discount or moves the amount under it. Each
// road is typed as a clerk types it; a refusal is told in Korean and leaves
// the stored line, the customer's balance and the input line as they were.
#include "SlipWindowFixture.h"
#include "support/GridClicks.h"
#include <functional>

namespace {
const QString kRefused = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
const QString kSpecialAsked = QStringLiteral("특별DC 관리 품목입니다.");
const QString kCust = QStringLiteral("C0000001");  // tax added on top; balance 1000 at the start

class SlipDiscountRoads : public SlipWindow {
protected:
    void SetUp() override
    {
        SlipWindow::SetUp();
        if (!db.Ok())
            return;
        // Sold below the purchase price without a question.
        Exec("UPDATE product_m SET downprice_ox = 1");
    }
    void Option(const char* name, const char* value)
    {
        Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('%1', '%2') ON DUPLICATE KEY UPDATE optvalue = '%2'")
                 .arg(QString::fromUtf8(name), QString::fromLatin1(value)));
    }
    void SpecialDC(const char* pcode, double amount)
    {
        Exec(QStringLiteral("INSERT INTO special_dc (pcode, ccode, part, amount) VALUES ('%1', '%2', 1, %3)")
                 .arg(QString::fromLatin1(pcode), kCust)
                 .arg(amount));
    }
    // qnt|price|amount|tax|dc|total of the customer's lines, in code order.
    QString Stored(const QString& ccode = kCust)
    {
        return Text("SELECT GROUP_CONCAT(CONCAT_WS('|', pcode, qnt, price, amount, tax, dc, total) ORDER BY code SEPARATOR ' / ') "
                    "FROM sale WHERE ccode = '" + ccode + "'");
    }
    int Shown(const QString& part)
    {
        int n = 0;
        for (const auto& b : TestEnv::Boxes())
            n += b.prompt.contains(part);
        return n;
    }
    // No line of any road breaks the rule.
    void ExpectNoLineOverItsAmount()
    {
        EXPECT_EQ(Count("sale", "ABS(dc) > ABS(amount + tax)"), 0);
        EXPECT_EQ(Count("buy", "ABS(dc) > ABS(amount + tax)"), 0);
    }
};
}

// Batch discounts: a quantity or price change keeps the typed discount, so
// every change that would leave the line worth less than it is refused; one
// that keeps the discount within the line is stored.
TEST_F(SlipDiscountRoads, AnAmountMovedUnderTheDiscountIsRefusedOnEveryRoadOfTheLine)
{
    REQUIRE_FIRM();
    Option("일괄DC적용방식", "1");
    SpecialDC("P00002", 5000);  // a unit, for the product change
    const QString line = QStringLiteral("P00001|3|1000|3000|300|3000|300");
    const struct {
        const char* what;
        int col;
        const char* typed;
        std::initializer_list<int> answers;
        const char* stored;  // "" refused
        bool keepsPrices = false;  // a typed price is kept for the customer and the product
    } cases[] = {
        {"quantity lowered", SlipCol::Qnt, "1", {}, ""},
        {"quantity made a return", SlipCol::Qnt, "-1", {}, ""},
        {"quantity of nothing", SlipCol::Qnt, "0", {}, ""},
        {"price lowered", SlipCol::Price, "100", {}, ""},
        {"supply typed", SlipCol::Amount, "500", {}, ""},
        {"tax typed", SlipCol::Tax, "-1000", {}, ""},
        {"total typed, turned into a lower price", SlipCol::Total, "-2000", {}, ""},
        {"product changed to one with a special discount", SlipCol::PName, "P00002", {modMsgBox::AnsYes}, ""},
        {"price lowered, answered to be kept as the special and the base price", SlipCol::Price, "100", {modMsgBox::AnsYes}, "",
         true},
        {"quantity raised", SlipCol::Qnt, "5", {}, "P00001|5|1000|5000|500|3000|2500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const double start = SaleBaln(kCust);
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        fpSpread* sp = f->spList();
        TypeIntoFocus(QStringLiteral("P00001"));
        TypeIntoFocus(QStringLiteral("3"));
        TypeIntoFocus(QString());  // the price as it is
        ASSERT_EQ(sp->ActiveCol(), SlipCol::Dc);
        TypeIntoFocus(QStringLiteral("3000"));
        ASSERT_EQ(Stored(), line);

        modMain::UseSpecialPrice = c.keepsPrices ? 1 : 0;
        modMain::BasePriceChange[1] = c.keepsPrices ? 1 : 0;
        TestEnv::Clear();
        TestEnv::QueueAnswers(c.answers);
        TypeCell(sp, c.col, 1, QString::fromLatin1(c.typed));
        modMain::UseSpecialPrice = 0;
        modMain::BasePriceChange[1] = 0;
        const bool refused = !*c.stored;
        // What a refused change asked is kept nowhere.
        EXPECT_EQ(Count("special_price"), 0);
        EXPECT_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 1000);
        EXPECT_EQ(Shown(kRefused), refused ? 1 : 0);
        EXPECT_EQ(Stored(), refused ? line : QString::fromLatin1(c.stored));
        EXPECT_EQ(SaleBaln(kCust), start + Num("SELECT total FROM sale"));
        ExpectRowsShowTheStoredLines(f);
        ExpectNoLineOverItsAmount();
        ExpectConsistent();
        f->Unload();
        QApplication::processEvents();
    }
}

// The customer's special discount of a product, a unit's worth times the
// quantity, answered yes: over the line it is refused, on the new line and
// on the quantity typed after it; a line stored before its quantity is
// typed (the edit log kept) is asked once, with its quantity.
TEST_F(SlipDiscountRoads, ASpecialDiscountOverTheLineIsRefusedAndOneWithinIsAskedOnceWithTheQuantity)
{
    REQUIRE_FIRM();
    struct Step {
        const char* typed;
        int answer;
    };
    const struct {
        const char* what;
        const char* editLog;
        const char* batch;
        double special;
        std::vector<Step> steps;
        const char* stored;
        int refusals, asked;
    } cases[] = {
        {"over a line of one, then of two", "0", "0", 1500,
         {{"P00001", modMsgBox::AnsYes}, {"P00001", modMsgBox::AnsNo}, {"2", modMsgBox::AnsYes}},
         "P00001|1|1000|1000|100|0|1100", 2, 3},
        {"over a line stored before its quantity", "1", "0", 1500, {{"P00001", 0}, {"2", modMsgBox::AnsYes}},
         "P00001|0|1000|0|0|0|0", 1, 1},
        {"within the line, asked with its quantity", "1", "0", 100, {{"P00001", 0}, {"3", modMsgBox::AnsYes}},
         "P00001|3|1000|3000|300|300|3000", 0, 1},
        {"within the line in the batch mode", "1", "1", 100, {{"P00001", 0}, {"3", modMsgBox::AnsYes}},
         "P00001|3|1000|3000|300|300|3000", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const double start = SaleBaln(kCust);
        Exec("DELETE FROM special_dc");
        Option("전표수정로그기록", c.editLog);
        Option("일괄DC적용방식", c.batch);
        SpecialDC("P00001", c.special);
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        TestEnv::Clear();
        for (const Step& s : c.steps) {
            if (s.answer)
                TestEnv::QueueAnswers({s.answer});
            TypeIntoFocus(QString::fromLatin1(s.typed));
        }
        EXPECT_EQ(Stored(), QString::fromLatin1(c.stored));
        EXPECT_EQ(SaleBaln(kCust), start + Num("SELECT COALESCE(SUM(total), 0) FROM sale"));
        EXPECT_EQ(Shown(kRefused), c.refusals);
        EXPECT_EQ(Shown(kSpecialAsked), c.asked);
        ExpectRowsShowTheStoredLines(f);
        ExpectNoLineOverItsAmount();
        ExpectConsistent();
        f->Unload();
        QApplication::processEvents();
    }
}

// A return's discount is measured against what it returns.
TEST_F(SlipDiscountRoads, AReturnsDiscountIsNoLargerThanWhatItReturns)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), kCust);
    fpSpread* sp = f->spList();
    TypeIntoFocus(QStringLiteral("P00001"));
    TypeIntoFocus(QStringLiteral("-1"));
    ASSERT_EQ(Stored(), QStringLiteral("P00001|-1|1000|-1000|-100|0|-1100"));
    const struct {
        const char* typed;
        bool refused;
        const char* stored;
    } cases[] = {
        {"200001", true, "P00001|-1|1000|-1000|-100|0|-1100"},
        {"1101", true, "P00001|-1|1000|-1000|-100|0|-1100"},
        {"100", false, "P00001|-1|1000|-1000|-100|100|-1200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestEnv::Clear();
        TypeCell(sp, SlipCol::Dc, 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(Shown(kRefused), c.refused ? 1 : 0);
        EXPECT_EQ(Stored(), QString::fromLatin1(c.stored));
        EXPECT_EQ(SaleBaln(kCust), 1000 + Num("SELECT total FROM sale"));
        ExpectRowsShowTheStoredLines(f);
    }
    ExpectConsistent();
}

// Copied as it is to a customer without tax, a line discounted in full
// would be worth less than its discount: the copy is refused with the
// product named, and none of the ticked lines is stored.
TEST_F(SlipDiscountRoads, ACopyOverTheTargetsAmountStoresNoneOfTheTickedLines)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), kCust);
    fpSpread* sp = f->spList();
    TypeCell(sp, SlipCol::PName, Entry(f), QStringLiteral("P00002"));
    TypeCell(sp, SlipCol::PName, Entry(f), QStringLiteral("P00001"));
    TypeCell(sp, SlipCol::Qnt, 2, QStringLiteral("3"));
    TypeCell(sp, SlipCol::Dc, 2, QStringLiteral("3300"));
    ASSERT_EQ(Stored(), QStringLiteral("P00002|1|300|300|0|0|300 / P00001|3|1000|3000|300|3300|0"));
    for (int r : {1, 2})
        ClickGridCell(sp, SlipCol::Check, r);
    ASSERT_EQ(sp->GetText(SlipCol::Check, 1), QStringLiteral("1"));
    ASSERT_EQ(sp->GetText(SlipCol::Check, 2), QStringLiteral("1"));
    FormRegistry::SetModalHandler([&](TaskForm* w) {
        if (auto* d = qobject_cast<FrmSlip_sale_copy*>(w)) {
            d->fbCust()->SetText(QStringLiteral("서해물산"));
            d->fbCust()->SetCODE(QStringLiteral("C0000003"));
            d->hcDate()->SetText(f->WorkMonth() + QLatin1Char('-') + f->WorkDay());
            d->btnOK_Click(false);
        }
    });
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});  // copy
    f->findChild<QPushButton*>(QStringLiteral("btnCopyData_0"))->click();
    FormRegistry::SetModalHandler({});
    EXPECT_EQ(Shown(kRefused), 1);
    EXPECT_EQ(Shown(QStringLiteral("상품명: 볼트(M6)")), 1);
    EXPECT_EQ(Count("sale", "ccode = 'C0000003'"), 0);
    EXPECT_EQ(SaleBaln(QStringLiteral("C0000003")), 0);
    EXPECT_TRUE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(Shown(QStringLiteral("복사된 자료로 이동하시겠습니까?")), 0);
    ExpectConsistent();
}

// A set typed by its barcode: a component whose special discount is over
// its own line is refused; no line stored is worth less than its discount.
TEST_F(SlipDiscountRoads, ASetsComponentOverItsLineIsRefused)
{
    REQUIRE_FIRM();
    Option("세트상품처리방식", "1");
    SpecialDC("P00002", 500);  // 4 nuts at 300, no tax: 1200 against 2000
    FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), kCust);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    TypeIntoFocus(QStringLiteral("8803"));
    EXPECT_EQ(Shown(kSpecialAsked), 1);
    EXPECT_EQ(Shown(kRefused), 1);
    EXPECT_EQ(Count("sale", "pcode = 'P00002'"), 0);
    EXPECT_EQ(SaleBaln(kCust), 1000 + Num("SELECT COALESCE(SUM(total), 0) FROM sale"));
    ExpectRowsShowTheStoredLines(f);
    ExpectNoLineOverItsAmount();
    ExpectConsistent();
}
