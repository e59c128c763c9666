// A line's discount of the line's sign (a return's negative) or 0, never
// more than what the line is worth (supply and tax), on every road of the
// voucher window that sets the discount or moves the amount under it. Each
// road is typed as a clerk types it; a refusal is told in Korean and leaves
// the stored line, the customer's balance and the input line as they were.
#include "SlipWindowFixture.h"
#include "support/GridClicks.h"
#include <functional>

namespace TestEnv { void Install(); }

namespace {
const QString kRefused = QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
const QString kNegative = QStringLiteral("할인금액은 0보다 작을 수 없습니다.");
const QString kReturnSign = QStringLiteral("반품의 할인금액은 0보다 클 수 없습니다.");
const QString kNothingStored = QStringLiteral("아무것도 저장되지 않았습니다.");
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
    QString Stored(const QString& ccode = kCust, const char* table = "sale")
    {
        return Text("SELECT GROUP_CONCAT(CONCAT_WS('|', pcode, qnt, price, amount, tax, dc, total) ORDER BY code SEPARATOR ' / ') "
                    "FROM " + QString::fromLatin1(table) + " WHERE ccode = '" + ccode + "'");
    }
    int Shown(const QString& part)
    {
        int n = 0;
        for (const auto& b : TestEnv::Boxes())
            n += b.prompt.contains(part);
        return n;
    }
    // No line of any road breaks the rule: a discount of the line's sign,
    // no larger than the line.
    void ExpectNoLineOverItsAmount()
    {
        for (const char* t : {"sale", "buy"})
            EXPECT_EQ(Count(t, "dc <> 0 AND (dc * (amount + tax) <= 0 OR ABS(dc) > ABS(amount + tax))"), 0) << t;
    }
    // What a typed case leaves: its refusal said once (none when empty) and
    // nothing stored, or the lines stored; the customer owes what they total.
    void ExpectOutcome(FrmSlip_sale* f, const QString& refusal, const char* stored, double start, const char* table = "sale")
    {
        const bool sales = qstrcmp(table, "sale") == 0;
        EXPECT_EQ(Shown(kNothingStored), refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty()) {
            EXPECT_EQ(Shown(refusal), 1);
        }
        EXPECT_EQ(Stored(kCust, table), QString::fromLatin1(stored));
        EXPECT_EQ(sales ? SaleBaln(kCust) : BuyBaln(kCust),
                  start + Num("SELECT COALESCE(SUM(total), 0) FROM " + QString::fromLatin1(table) + " WHERE ccode = '" + kCust + "'"));
        ExpectRowsShowTheStoredLines(f, table);
        ExpectNoLineOverItsAmount();
        ExpectConsistent();
    }
    static void Close(FrmSlip_sale* f)
    {
        f->Unload();
        QApplication::processEvents();
    }
    // A new line of P00001 typed by keys: the product, the quantity, the
    // price as it is; the cursor then stands in the discount cell.
    void TypeLine(FrmSlip_sale* f, const QString& qnt)
    {
        TypeIntoFocus(QStringLiteral("P00001"));
        TypeIntoFocus(qnt);
        TypeIntoFocus(QString());
        ASSERT_EQ(f->spList()->ActiveCol(), SlipCol::Dc);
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
        EXPECT_EQ(Shown(kNothingStored), refused ? 1 : 0);
        EXPECT_EQ(Shown(c.col == SlipCol::Qnt && *c.typed == '-' ? kReturnSign : kRefused), refused ? 1 : 0);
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

// A return's discount is typed as its size and stored with the return's
// sign (the grid shows it so): it lessens the credit, and it is measured
// against what the line returns.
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
        {"-1101", true, "P00001|-1|1000|-1000|-100|0|-1100"},
        {"100", false, "P00001|-1|1000|-1000|-100|-100|-1000"},
        {"-200", false, "P00001|-1|1000|-1000|-100|-200|-900"},
        {"1100", false, "P00001|-1|1000|-1000|-100|-1100|0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestEnv::Clear();
        TypeCell(sp, SlipCol::Dc, 1, QString::fromLatin1(c.typed));
        EXPECT_EQ(Shown(kRefused), c.refused ? 1 : 0);
        EXPECT_EQ(Shown(kNothingStored), c.refused ? 1 : 0);
        EXPECT_EQ(Stored(), QString::fromLatin1(c.stored));
        EXPECT_EQ(SaleBaln(kCust), 1000 + Num("SELECT total FROM sale"));
        ExpectRowsShowTheStoredLines(f);
    }
    ExpectNoLineOverItsAmount();
    ExpectConsistent();
}

// The discount typed on a sale and on a return, by keys: within the line,
// the whole line, over it and of the wrong sign, as an amount and as a
// percentage; what is stored and the customer's balance, or the refusal.
// A return's discount is its size with the return's sign, however typed; a
// sale's negative one is refused.
TEST_F(SlipDiscountRoads, ATypedDiscountIsOfTheLinesSignAndWithinIt)
{
    REQUIRE_FIRM();
    const char* const sale = "P00001|3|1000|3000|300|0|3300";
    const char* const ret = "P00001|-3|1000|-3000|-300|0|-3300";
    const struct {
        const char* what;
        const char* qnt;
        const char* dcMode;  // "전표DC입력방식": 1 percentages
        const char* typed;
        std::initializer_list<int> answers;  // kept as a special discount?, an amount?
        const QString& refusal;  // empty: stored
        const char* stored;
    } cases[] = {
        {"sale, within", "3", "0", "300", {}, QString(), "P00001|3|1000|3000|300|300|3000"},
        {"sale, the whole line", "3", "0", "3300", {}, QString(), "P00001|3|1000|3000|300|3300|0"},
        {"sale, over", "3", "0", "3301", {}, kRefused, sale},
        {"sale, of the wrong sign", "3", "0", "-300", {}, kNegative, sale},
        {"sale, a percentage", "3", "1", "10", {}, QString(), "P00001|3|1000|3000|300|330|2970"},
        {"sale, a negative percentage", "3", "1", "-10", {}, kNegative, sale},
        {"sale, an amount asked", "3", "1", "300", {modMsgBox::AnsNo, modMsgBox::AnsYes}, QString(), "P00001|3|1000|3000|300|300|3000"},
        {"return, within", "-3", "0", "300", {}, QString(), "P00001|-3|1000|-3000|-300|-300|-3000"},
        {"return, within as the grid shows it", "-3", "0", "-300", {}, QString(), "P00001|-3|1000|-3000|-300|-300|-3000"},
        {"return, the whole line", "-3", "0", "3300", {}, QString(), "P00001|-3|1000|-3000|-300|-3300|0"},
        {"return, over", "-3", "0", "3301", {}, kRefused, ret},
        {"return, a percentage", "-3", "1", "10", {}, QString(), "P00001|-3|1000|-3000|-300|-330|-2970"},
        {"return, a percentage of nearly all of it", "-3", "1", "99.99", {}, QString(), "P00001|-3|1000|-3000|-300|-3300|0"},
        {"return, an amount asked", "-3", "1", "300", {modMsgBox::AnsNo, modMsgBox::AnsYes}, QString(), "P00001|-3|1000|-3000|-300|-300|-3000"},
        {"return, an amount over it", "-3", "1", "3400", {modMsgBox::AnsNo, modMsgBox::AnsYes}, kRefused, ret},
        {"return, an amount as the grid shows it", "-3", "1", "-300", {modMsgBox::AnsNo, modMsgBox::AnsYes}, QString(),
         "P00001|-3|1000|-3000|-300|-300|-3000"},
        {"return, a percentage as the grid shows it", "-3", "1", "-10", {}, QString(), "P00001|-3|1000|-3000|-300|-330|-2970"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        modMain::SlipDCMode = short(QByteArray(c.dcMode).toInt());  // as the login reads the option
        const double start = SaleBaln(kCust);
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        TypeLine(f, QString::fromLatin1(c.qnt));
        ASSERT_EQ(Stored(), QString::fromLatin1(*c.qnt == '-' ? ret : sale));
        TestEnv::Clear();
        TestEnv::QueueAnswers(c.answers);
        TypeIntoFocus(QString::fromLatin1(c.typed));
        ExpectOutcome(f, c.refusal, c.stored, start);
        EXPECT_EQ(Count("special_dc"), 0);
        Close(f);
    }
}

// The purchase side by the same keys: a return's discount typed as its
// size lessens what the supplier is owed back; a purchase's negative one
// and one over the line are refused.
TEST_F(SlipDiscountRoads, APurchaseDiscountIsOfTheLinesSignAndWithinIt)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        const char* qnt;
        const char* typed;
        const QString& refusal;
        const char* stored;
    } cases[] = {
        {"a purchase, within", "3", "240", QString(), "P00001|3|800|2400|240|240|2400"},
        {"a purchase, of the wrong sign", "3", "-240", kNegative, "P00001|3|800|2400|240|0|2640"},
        {"a return, within", "-3", "240", QString(), "P00001|-3|800|-2400|-240|-240|-2400"},
        {"a return, over", "-3", "2641", kRefused, "P00001|-3|800|-2400|-240|0|-2640"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const double start = BuyBaln(kCust);
        FrmSlip_sale* f = OpenFromMenu(0, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        TypeLine(f, QString::fromLatin1(c.qnt));
        TestEnv::Clear();
        TypeIntoFocus(QString::fromLatin1(c.typed));
        ExpectOutcome(f, c.refusal, c.stored, start, "buy");
        Close(f);
    }
}

// Batch discounts keep the typed discount through a quantity or price
// change: a sale's discount is refused once the quantity makes the line a
// return, a return's once it makes it a sale; one that still fits is stored.
TEST_F(SlipDiscountRoads, TheBatchModesDiscountKeepsTheLinesSignWhenTheQuantityTurns)
{
    REQUIRE_FIRM();
    Option("일괄DC적용방식", "1");
    const char* const sale = "P00001|3|1000|3000|300|1000|2300";
    const char* const ret = "P00001|-3|1000|-3000|-300|-1000|-2300";
    const struct {
        const char* what;
        const char* qnt;
        const char* dc;
        int col;
        const char* typed;
        const QString& refusal;
        const char* stored;
    } cases[] = {
        {"a sale made a return", "3", "1000", SlipCol::Qnt, "-1", kReturnSign, sale},
        {"a sale lowered, still within", "3", "1000", SlipCol::Qnt, "1", QString(), "P00001|1|1000|1000|100|1000|100"},
        {"a sale's price lowered under it", "3", "1000", SlipCol::Price, "100", kRefused, sale},
        {"a return made a sale", "-3", "-1000", SlipCol::Qnt, "3", kNegative, ret},
        {"a return lowered, still within", "-3", "-1000", SlipCol::Qnt, "-1", QString(), "P00001|-1|1000|-1000|-100|-1000|-100"},
        {"a return's price lowered under it", "-3", "-1000", SlipCol::Price, "100", kRefused, ret},
        {"a return raised", "-3", "-1000", SlipCol::Qnt, "-5", QString(), "P00001|-5|1000|-5000|-500|-1000|-4500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const double start = SaleBaln(kCust);
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        TypeLine(f, QString::fromLatin1(c.qnt));
        TypeIntoFocus(QString::fromLatin1(c.dc));
        ASSERT_EQ(Stored(), QString::fromLatin1(*c.qnt == '-' ? ret : sale));
        modMain::UseSpecialPrice = 0;  // a typed price asks nothing
        TestEnv::Clear();
        TypeCell(f->spList(), c.col, 1, QString::fromLatin1(c.typed));
        ExpectOutcome(f, c.refusal, c.stored, start);
        Close(f);
    }
}

// The customer's special discount on a return: a unit's worth times the
// quantity, or an amount kept for the customer, lessens the credit with the
// return's sign; over what the return is worth it is refused.
TEST_F(SlipDiscountRoads, ASpecialDiscountOnAReturnLessensTheCredit)
{
    REQUIRE_FIRM();
    struct Step {
        const char* typed;
        std::initializer_list<int> answers;
    };
    const int Y = modMsgBox::AnsYes, N = modMsgBox::AnsNo;
    const struct {
        const char* what;
        const char* dcMode;
        double special;
        std::vector<Step> steps;
        const char* stored;
        bool refused;
    } cases[] = {
        {"a unit's worth on a sale", "0", 100, {{"P00001", {Y}}, {"3", {Y}}}, "P00001|3|1000|3000|300|300|3000", false},
        {"a unit's worth on a return", "0", 100, {{"P00001", {Y}}, {"-3", {Y}}}, "P00001|-3|1000|-3000|-300|-300|-3000", false},
        {"a percentage on a return", "1", 10, {{"P00001", {N}}, {"-3", {Y}}}, "P00001|-3|1000|-3000|-300|-330|-2970", false},
        {"an amount on a return", "1", 500, {{"P00001", {Y, Y}}, {"-3", {Y, Y}}}, "P00001|-3|1000|-3000|-300|-500|-2800", false},
        {"an amount over the return", "1", 2000, {{"P00001", {N}}, {"-1", {Y, Y}}}, "P00001|1|1000|1000|100|0|1100", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Exec("DELETE FROM special_dc");
        modMain::SlipDCMode = short(QByteArray(c.dcMode).toInt());  // as the login reads the option
        SpecialDC("P00001", c.special);
        const double start = SaleBaln(kCust);
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        TestEnv::Clear();
        for (const Step& s : c.steps) {
            TestEnv::QueueAnswers(s.answers);
            TypeIntoFocus(QString::fromLatin1(s.typed));
        }
        ExpectOutcome(f, c.refused ? kRefused : QString(), c.stored, start);
        Close(f);
    }
}

// While the special discount is asked, the line shows the discount and the
// total it will store: a return's with the return's sign, a percentage as
// its amount; never the figure as typed, which made a return's total larger.
TEST_F(SlipDiscountRoads, WhileItsSpecialDiscountIsAskedTheLineShowsWhatItWillStore)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        const char* qnt;
        const char* dcMode;  // "전표DC입력방식": 1 percentages
        const char* typed;
        const char* shown;  // dc|total while asked
        const char* stored;
    } cases[] = {
        {"a return, an amount", "-3", "0", "500", "-500|-2800", "P00001|-3|1000|-3000|-300|-500|-2800"},
        {"a return, an amount as the grid shows it", "-3", "0", "-500", "-500|-2800", "P00001|-3|1000|-3000|-300|-500|-2800"},
        {"a return, a percentage", "-3", "1", "10", "-330|-2970", "P00001|-3|1000|-3000|-300|-330|-2970"},
        {"a sale, an amount", "3", "0", "500", "500|2800", "P00001|3|1000|3000|300|500|2800"},
        {"a sale, a percentage", "3", "1", "10", "330|2970", "P00001|3|1000|3000|300|330|2970"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        modMain::SlipDCMode = short(QByteArray(c.dcMode).toInt());
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        TypeLine(f, QString::fromLatin1(c.qnt));
        fpSpread* sp = f->spList();
        QStringList shown;
        modMsgBox::SetHandler([&](const modMsgBox::BoxRequest& r) {
            if (r.prompt.contains(QStringLiteral("특별DC로 관리하겠습니까")))
                shown << sp->GetText(SlipCol::Dc, 1) + u'|' + sp->GetText(SlipCol::Total, 1);
            return modMsgBox::AnsNo;
        });
        TypeIntoFocus(QString::fromLatin1(c.typed));
        EXPECT_EQ(shown.join(QStringLiteral(" / ")), QString::fromLatin1(c.shown)) << "asked once, the line showing what it will store";
        EXPECT_EQ(Stored(), QString::fromLatin1(c.stored));
        EXPECT_EQ(Count("special_dc"), 0);
        TestEnv::Install();
        Close(f);
    }
}

// A discount typed on a return and kept as the customer's special discount
// is kept as a discount, its size, for the sales and returns after it.
TEST_F(SlipDiscountRoads, ASpecialDiscountKeptFromAReturnIsADiscount)
{
    REQUIRE_FIRM();
    FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
    ASSERT_EQ(f->fbCust()->CODE(), kCust);
    TypeLine(f, QStringLiteral("-3"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});  // kept as the special discount
    TypeIntoFocus(QStringLiteral("30"));
    ASSERT_EQ(Stored(), QStringLiteral("P00001|-3|1000|-3000|-300|-30|-3270"));
    EXPECT_EQ(Num("SELECT amount FROM special_dc WHERE pcode = 'P00001' AND ccode = '" + kCust + "' AND part = 1"), 30);
    ExpectConsistent();
}

// Copied as a return, a line's discount takes the return's sign and lessens
// the credit; a copy whose discount would be more than the target line is
// worth is refused, and no line is stored.
TEST_F(SlipDiscountRoads, AReturnCopyLessensTheCreditByTheDiscount)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        const char* dc;
        const char* target;
        const char* targetName;
        const QString& refusal;
        const char* copied;  // the target's lines after the copy
        bool storedBefore = false;  // the source's discount stored before the rule held
    } cases[] = {
        {"within, to the customer", "100", "C0000001", "(주)한빛상사", QString(),
         "P00001|3|1000|3000|300|100|3200 / P00001|-3|1000|-3000|-300|-100|-3200"},
        {"the whole line, to a customer without tax", "3300", "C0000003", "서해물산", kRefused, ""},
        {"a source's discount of the wrong sign", "-100", "C0000001", "(주)한빛상사", kReturnSign,
         "P00001|3|1000|3000|300|-100|3400", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        const double start = SaleBaln(QString::fromLatin1(c.target));
        FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
        ASSERT_EQ(f->fbCust()->CODE(), kCust);
        fpSpread* sp = f->spList();
        TypeLine(f, QStringLiteral("3"));
        if (c.storedBefore) {
            Exec(QStringLiteral("UPDATE sale SET dc = %1, total = amount + tax - %1").arg(QString::fromLatin1(c.dc)));
            Exec(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale - %1 WHERE code = '%2'")
                     .arg(QString::fromLatin1(c.dc), kCust));
            f->DispSlipList(false, {});
        } else {
            TypeIntoFocus(QString::fromLatin1(c.dc));
        }
        ClickGridCell(sp, SlipCol::Check, 1);
        ASSERT_EQ(sp->GetText(SlipCol::Check, 1), QStringLiteral("1"));
        FormRegistry::SetModalHandler([&](TaskForm* w) {
            if (auto* d = qobject_cast<FrmSlip_sale_copy*>(w)) {
                d->fbCust()->SetText(QString::fromUtf8(c.targetName));
                d->fbCust()->SetCODE(QString::fromLatin1(c.target));
                d->hcDate()->SetText(f->WorkMonth() + QLatin1Char('-') + f->WorkDay());
                d->btnOK_Click(true);  // as a return
            }
        });
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});  // copy; stay
        f->findChild<QPushButton*>(QStringLiteral("btnCopyData_0"))->click();
        FormRegistry::SetModalHandler({});
        EXPECT_EQ(Shown(kNothingStored), c.refusal.isEmpty() ? 0 : 1);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(Shown(c.refusal), 1);
        }
        EXPECT_EQ(Stored(QString::fromLatin1(c.target)), QString::fromLatin1(c.copied));
        EXPECT_EQ(SaleBaln(QString::fromLatin1(c.target)),
                  start + Num("SELECT COALESCE(SUM(total), 0) FROM sale WHERE ccode = '" + QString::fromLatin1(c.target) + "'"));
        if (!c.storedBefore)
            ExpectNoLineOverItsAmount();
        ExpectConsistent();
        Close(f);
    }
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
