// Re-pricing of entered voucher lines and one special price for many
// customers, driven through their windows and checked against the database
// and a recomputation.
#include "import/FrmTool_EditPrice.h"
#include "import/FrmTool_SpecialPrice.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "support/FirmFixture.h"
#include "support/RawSession.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <thread>

namespace {
constexpr int Yes = modMsgBox::AnsYes, No = modMsgBox::AnsNo;

// Both tools run against a real firm database with the clock frozen and the log viewer replaced. A
// test opens one window, drives it, and reads the outcome back with SQL.
class PriceToolsTest : public FirmTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first here and last in TearDown, so the window is unloaded while
        // everything the base set up still stands.
        FirmTest::SetUp();
        // The stamp in the log's file name (20240320090000) and the start date of a new special
        // price (2024-03-20) come from this moment. The expected texts below depend on it.
        Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(9, 0, 0)));
        // Catches the path of each log the tool wants to show. The callback captures this, so
        // TearDown has to replace it before the fixture is gone.
        FrmTool_EditPrice::SetLogOpener([this](const QString& p) { opened << p; });
    }
    void TearDown() override
    {
        // Still null when a test used the other window or ended before opening one.
        if (m_edit)
            m_edit->Unload();
        if (m_special)
            m_special->Unload();
        FrmTool_EditPrice::SetLogOpener({});
        Clock::ClearFixed();
        FirmTest::TearDown();
    }
    // A sales (table "sale") or purchase line of site 1 unless told.
    void line(const char* table, const char* code, const char* ccode, const char* date, double qnt, double price,
              double dc = 0, int gatype = 0, int ocode = 1, int tcode = 1)
    {
        // Figures as a regular save would leave them: 2 pieces at 1000 give amount 2000, tax 200
        // and, without a discount, total 2200. The tool's results are compared against this start.
        const double amount = qnt * price, tax = amount / 10;
        // Each later arg call fills the lowest marker still left, so the calls must stay in the
        // order of the numbers: ocode for %3, ccode for %4 and so on to gatype for %13. The first
        // call fills %1 and %2 together.
        Exec(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, dealdate, "
                            "tcode, gatype) VALUES ('%2', %3, '%4', 'P00001', '볼트', 'M6', %5, %6, %7, %8, %9, %10, '%11', %12, %13)")
                 .arg(QString::fromUtf8(table), QString::fromUtf8(code))
                 .arg(ocode)
                 .arg(QString::fromUtf8(ccode))
                 .arg(qnt)
                 .arg(price)
                 .arg(amount)
                 .arg(tax)
                 .arg(dc)
                 .arg(amount + tax - dc)
                 .arg(QString::fromUtf8(date))
                 .arg(tcode)
                 .arg(gatype));
    }
    // Gives one line as price/amount/tax/total, such as 1100/2200/220/2420. A line that no longer
    // exists gives an empty text, which the deletion case further down relies on. The discount is
    // not part of it.
    QString row(const char* table, const char* code)
    {
        return Text(QStringLiteral("SELECT CONCAT_WS('/', price + 0, amount + 0, tax + 0, total + 0) FROM %1 WHERE code = '%2'")
                        .arg(QString::fromUtf8(table), QString::fromUtf8(code)));
    }
    // Side 1 is sales, 0 is purchases. The side is picked after Load and before Show, and the
    // window is kept in m_edit because start() and TearDown work on that member.
    FrmTool_EditPrice* openEdit(int side)
    {
        m_edit = new FrmTool_EditPrice;
        m_edit->Load();
        m_edit->optSaleBuy(side)->setChecked(true);
        m_edit->Show();
        return m_edit;
    }
    // Fills a find box directly, without a search. The code goes in last, so it stands whatever
    // the change of the text does to it.
    static void choose(ucFindBox* b, const QString& code, const QString& name)
    {
        b->SetText(name);
        b->SetCODE(code);
    }
    // The sales lines of C0000001's bolts in March 2024, by a percentage.
    void openByPercent(const char* percent)
    {
        auto* w = openEdit(1);
        w->htDate()->SetText1(QStringLiteral("2024-03-01"));
        // Ends the day before the fixed today, so the question about a period that includes today
        // cannot come up.
        w->htDate()->SetText2(QStringLiteral("2024-03-19"));
        choose(w->fbCust(), QStringLiteral("C0000001"), QStringLiteral("(주)한빛상사"));
        choose(w->fbProd(), QStringLiteral("P00001"), QStringLiteral("볼트"));
        // Index 0 is the fixed amount, 1 the percentage and 2 the recalculation from multiple
        // prices. The percentage is the change, not the factor: 10 turns 1000 into 1100, and -90
        // turns it into 100.
        w->optPrice(1)->setChecked(true);
        w->htPrice(1)->SetText(QString::fromLatin1(percent));
    }
    // The one log the run opened, removed (each run writes its own; the clock stands still here).
    QString takeLog()
    {
        EXPECT_EQ(opened.size(), 1);
        // The expectation above does not stop the function, so an empty list has to be caught
        // before opened[0] is read.
        if (opened.isEmpty())
            return {};
        QFile f(opened[0]);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // The log is written in code page 949, so the bytes must be converted before Korean text
        // can be compared.
        const QString text = Cp949::ToUnicode(f.readAll());
        f.close();
        QFile::remove(opened[0]);
        opened.clear();
        return text;
    }
    // Runs the tool once; openEdit must have been called. The checks read the database right
    // afterwards, so the whole run has to finish inside the click.
    void start(std::initializer_list<int> answers)
    {
        // Boxes left from an earlier run would let HasBox succeed wrongly. Clearing comes before
        // the answers are queued, and these are given to the questions in order.
        TestEnv::Clear();
        TestEnv::QueueAnswers(answers);
        QTest::mouseClick(m_edit->btnStart(), Qt::LeftButton);
    }

    FrmTool_EditPrice* m_edit = nullptr;
    FrmTool_SpecialPrice* m_special = nullptr;
    // Paths of the logs the tool asked to show, filled by the callback set in SetUp.
    QStringList opened;
};
}

// Eight lines, where S3, S4, S5 and S8 each miss one condition of the selection, and S6 has no
// price to raise. Only S1, S2 and S7 are to change.
TEST_F(PriceToolsTest, PercentRaiseOnSalesLines)
{
    REQUIRE_FIRM();
    Exec("UPDATE options SET optvalue = '202401' WHERE optname = '마감년월'");
    line("sale", "S1", "C0000001", "2024-03-04", 2, 1000);
    line("sale", "S2", "C0000001", "2024-03-05", 1, 1000, 0, 2);         // delivery against a provisional sale
    line("sale", "S3", "C0000001", "2024-01-15", 1, 1000);               // closed month
    line("sale", "S4", "C0000001", "2024-03-06", 1, 1000, 0, 0, 2);      // other site
    line("sale", "S5", "C0000001", "2024-03-06", 1, 1000, 0, 0, 1, 2);   // sample line
    line("sale", "S6", "C0000001", "2024-03-07", 3, 0);                  // price 0 stays 0
    line("sale", "S7", "C0000001", "2024-03-08", 0, 1000);               // quantity 0
    line("sale", "S8", "C0000002", "2024-03-08", 1, 1000);               // other customer
    // Read after the lines are in, so the later difference contains the tool's own work and
    // nothing else.
    const double before = SaleBaln(QStringLiteral("C0000001"));

    auto* w = openEdit(1);
    // January is included on purpose: S3 then lies within the period, and only the closed month
    // 202401 can keep it out.
    w->htDate()->SetText1(QStringLiteral("2024-01-01"));
    w->htDate()->SetText2(QStringLiteral("2024-03-19"));
    choose(w->fbCust(), QStringLiteral("C0000001"), QStringLiteral("(주)한빛상사"));
    choose(w->fbProd(), QStringLiteral("P00001"), QStringLiteral("볼트"));
    w->optPrice(1)->setChecked(true);
    w->htPrice(1)->SetText(QStringLiteral("10"));
    // A click goes through the window's own handler, which a plain setChecked might bypass; the
    // next check makes sure the box stays ticked.
    w->ChkSaveSPPrice()->click();
    EXPECT_TRUE(w->ChkSaveSPPrice()->isChecked());
    start({Yes});
    // The three are S1, S2 and S7. S6 fits the selection too, but its price stays 0 and it is not
    // counted.
    EXPECT_TRUE(HasBox(QStringLiteral("3건의 자료가 수정되었습니다.")));

    // price x 1.1, amount qnt x price, tax a tenth (the customer adds tax), total amount + tax - dc
    EXPECT_EQ(row("sale", "S1"), QStringLiteral("1100/2200/220/2420"));
    EXPECT_EQ(row("sale", "S2"), QStringLiteral("1100/1100/110/1210"));
    // 0 x 1100 is still 0, so only the price moves. The line nevertheless counts as changed and
    // gets its own row in the log.
    EXPECT_EQ(row("sale", "S7"), QStringLiteral("1100/0/0/0"));
    for (const char* unchanged : {"S3", "S4", "S5", "S8"})
        EXPECT_EQ(row("sale", unchanged), QStringLiteral("1000/1000/100/1100")) << unchanged;
    EXPECT_EQ(row("sale", "S6"), QStringLiteral("0/0/0/0"));
    // only S1 moves the balance: S2 counts nothing toward it, S7's total stayed
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")) - before, 220);
    // The special price starts on the date of the last re-priced line, S7 of 2024-03-08, and not
    // on today's date. Part 1 is the sales side.
    EXPECT_EQ(Text("SELECT CONCAT(amount, '@', sdate) FROM special_price WHERE pcode = 'P00001' AND ccode = 'C0000001' AND part = 1"),
              QStringLiteral("1100@2024-03-08"));

    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened[0]).fileName(), QStringLiteral("매출전표단가일괄변경_20240320090000.txt"));
    QFile f(opened[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The last row ends in a line break too, so without skipping empty parts the list would have a
    // fourth, empty entry.
    const QStringList lines = Cp949::ToUnicode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Running number, side, date, customer, product, size, then old price, new price and the
    // difference in brackets. The customer appears as 한빛, not as the name put into the find box.
    EXPECT_EQ(lines[0], QStringLiteral("0001 매출 2024-03-04 한빛 볼트 M6 1000 -> 1100(100)"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("0003 매출 2024-03-08 ")));
}

TEST_F(PriceToolsTest, ZeroAmountOnPurchasesAndTheStartChecks)
{
    REQUIRE_FIRM();
    // The discount of 50 brings the total to 1000 + 100 - 50 = 1050. It is what later separates
    // this line from B2, which is otherwise the same.
    line("buy", "B1", "C0000003", "2024-03-04", 2, 500, 50);
    line("buy", "B2", "C0000003", "2024-03-05", 2, 500);
    auto* w = openEdit(0);
    w->htDate()->SetText1(QStringLiteral("2024-03-01"));
    w->htDate()->SetText2(QStringLiteral("2024-03-31"));

    // One refused start per entry. The entries build on each other: each setup changes only what
    // the previous one left wrong, so they cannot be reordered or run singly.
    struct Check {
        std::function<void()> setup;
        // Empty where the tool merely tells and stops; No where it asks and must stop because of
        // the answer. The lists are initialised inside the array, so their values live as long as
        // checks does; a list assigned later would not.
        std::initializer_list<int> answers;
        const char* box;
    } checks[] = {
        {[] {}, {}, "상품이 입력되지 않았습니다."},
        {[&] { choose(w->fbProd(), QStringLiteral("P00001"), QStringLiteral("볼트")); w->htDate()->SetText1(QStringLiteral("2024-04-01")); w->htDate()->SetText2(QStringLiteral("2024-03-01")); },
         {}, "시작일자가 종료일자보다 큽니다."},
        {[&] { w->htDate()->SetText1(QStringLiteral("2024-03-01")); w->htDate()->SetText2(QStringLiteral("2024-03-31")); w->chkToDayMsg()->setChecked(true); },
         {}, "기간내 오늘이 포함되었습니다."},
        {[&] { w->chkToDayMsg()->setChecked(false); w->optPrice(2)->setChecked(true); }, {}, "매입인 경우 다중단가 재계산을 사용할 수 없습니다."},
        {[&] { w->optPrice(0)->setChecked(true); }, {No}, "전거래처 또는 특정그룹을 대상으로 처리됩니다."},
        {[&] { choose(w->fbCust(), QStringLiteral("C0000003"), QStringLiteral("서해물산")); }, {No}, "단가를 정말 0으로 수정하시겠습니까?"},
    };
    for (const Check& c : checks) {
        c.setup();
        start(c.answers);
        EXPECT_TRUE(HasBox(QString::fromUtf8(c.box))) << c.box;
        // A refused start must not have written anything, so B1 is compared after each one.
        EXPECT_EQ(row("buy", "B1"), QStringLiteral("500/1000/100/1050")) << c.box;
    }
    // setChecked also works on a disabled button, which is why the start has its own check for
    // this method besides the disabled choice.
    EXPECT_FALSE(w->optPrice(2)->isEnabled());

    const double before = BuyBaln(QStringLiteral("C0000003"));
    // The window still holds the last setup: customer C0000003 and no price entered. A zero price
    // is asked about separately, so this run takes one Yes more than a percentage run.
    start({Yes, Yes});
    EXPECT_TRUE(HasBox(QStringLiteral("1건의 자료가 수정되었습니다.\n1건은 할인금액이 변경된 금액에 맞지 않아 그대로 두었습니다.")));
    // a line worth nothing has no room for its discount: it stays as it was
    EXPECT_EQ(row("buy", "B1"), QStringLiteral("500/1000/100/1050"));
    // the customer adds no tax: the line without a discount goes to nothing
    EXPECT_EQ(row("buy", "B2"), QStringLiteral("0/0/0/0"));
    // Only B2 moves the balance: its total goes from 1100 to 0, while B1 keeps its 1050.
    EXPECT_DOUBLE_EQ(BuyBaln(QStringLiteral("C0000003")) - before, -1100);

    // a period without lines
    w->htDate()->SetText1(QStringLiteral("2023-01-01"));
    w->htDate()->SetText2(QStringLiteral("2023-01-31"));
    start({Yes, Yes});
    EXPECT_TRUE(HasBox(QStringLiteral("기간내 해당자료가 한건도 없습니다.")));

    // "전체상품" leaves the amount method for the percent method
    w->chkAllProd()->click();
    // The amount method was still picked from the checks above, so this change comes from the
    // click alone. The chosen product is dropped with it.
    EXPECT_TRUE(w->optPrice(1)->isChecked());
    EXPECT_FALSE(w->optPrice(0)->isEnabled());
    EXPECT_TRUE(w->fbProd()->CODE().isEmpty());
}

// A line whose discount the new price leaves no room for, or whose discount
// is not of the line's sign, is left as it was and named in the log; the
// count says how many were left. Sales and returns, 10 % of their price.
TEST_F(PriceToolsTest, ALineWhoseDiscountNoLongerFitsIsLeftAndNamed)
{
    REQUIRE_FIRM();
    // Each case takes 3 or -3 pieces from 1000 to 100, so amount and tax come to 330 or -330. The
    // discount must have the same sign and not exceed that: 300 fits and leaves 30, while 3000
    // does not.
    const struct {
        const char* what;
        double qnt, dc;
        const char* stored;  // price/amount/tax/dc/total after the run
        // For the first case the old total is 3000 + 300 - 300 = 3000 and the new one 30, hence
        // -2970. A return mirrors it: from -3000 to -30 is +2970. A line left alone moves nothing.
        double balance;      // the customer's balance moved by
        // Part of the message is enough for HasBox, so several cases give only the sentence about
        // the discount.
        const char* said;
        const char* logged;
    } cases[] = {
        {"a sale within", 3, 300, "100/300/30/300/30", -2970, "1건의 자료가 수정되었습니다.",
         "0001 매출 2024-03-04 한빛 볼트 M6 1000 -> 100(-900)"},
        {"a sale's discount over the new price", 3, 3000, "1000/3000/300/3000/300", 0,
         "0건의 자료가 수정되었습니다.\n1건은 할인금액이 변경된 금액에 맞지 않아 그대로 두었습니다.(로그 참조)",
         "변경안함 매출 2024-03-04 한빛 볼트 M6 1000 -> 100 (할인금액이 금액보다 클 수 없습니다. 금액: 330, 할인: 3000)"},
        {"a sale's discount of the wrong sign", 3, -300, "1000/3000/300/-300/3600", 0,
         "1건은 할인금액이 변경된 금액에 맞지 않아",
         "변경안함 매출 2024-03-04 한빛 볼트 M6 1000 -> 100 (할인금액은 0보다 작을 수 없습니다. 금액: 330, 할인: -300)"},
        {"a return within", -3, -300, "100/-300/-30/-300/-30", 2970, "1건의 자료가 수정되었습니다.",
         "0001 매출 2024-03-04 한빛 볼트 M6 1000 -> 100(-900)"},
        {"a return's discount over the new price", -3, -3000, "1000/-3000/-300/-3000/-300", 0,
         "1건은 할인금액이 변경된 금액에 맞지 않아",
         "변경안함 매출 2024-03-04 한빛 볼트 M6 1000 -> 100 (할인금액이 금액보다 클 수 없습니다. 금액: -330, 할인: -3000)"},
        {"a return's discount of the wrong sign", -3, 300, "1000/-3000/-300/300/-3600", 0,
         "1건은 할인금액이 변경된 금액에 맞지 않아",
         "변경안함 매출 2024-03-04 한빛 볼트 M6 1000 -> 100 (반품의 할인금액은 0보다 클 수 없습니다. 금액: -330, 할인: 300)"},
    };
    // The window and its settings serve all the cases; only the stored line differs from one to
    // the next.
    openByPercent("-90");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves S1 as the only line, so the count in the message and the last row of the log can
        // belong to nothing else.
        Exec("DELETE FROM sale");
        line("sale", "S1", "C0000001", "2024-03-04", c.qnt, 1000, c.dc);
        const double before = SaleBaln(QStringLiteral("C0000001"));
        opened.clear();
        start({Yes});
        EXPECT_TRUE(HasBox(QString::fromUtf8(c.said)));
        // Queried here instead of through row(), because the discount has to be seen unchanged
        // next to the total.
        EXPECT_EQ(Text("SELECT CONCAT_WS('/', price + 0, amount + 0, tax + 0, dc + 0, total + 0) FROM sale WHERE code = 'S1'"),
                  QString::fromUtf8(c.stored));
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")) - before, c.balance);
        const QStringList lines = takeLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // takeLog gives an empty text when no log came, and last() must not be called on an empty
        // list.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.last(), QString::fromUtf8(c.logged));
    }
}

// A line another workstation changes while the tool works (its save holds
// the line when the tool comes to it, and commits after the tool has read
// the lines): the tool leaves it as the other stored it, moves no balance
// for it, names it in its log and says how many it left; the other lines
// are re-priced. Held without a change, the line is re-priced after the wait.
TEST_F(PriceToolsTest, ALineAnotherWorkstationChangesMeanwhileIsLeftAsItStoredIt)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        // Run in order inside one open transaction. Where the total changes, the customer's
        // balance is corrected with it, as a save does, so the balances stay consistent with the
        // lines.
        QStringList other;  // the other workstation's save
        const char* s1;     // price/amount/tax/total of S1 after the run
        const char* s1Customer;
        // Both the other save and the tool count. When the quantity goes to 3, the other adds 3300
        // - 2200 = 1100 and the tool adds 110 for S2. When S1 is re-priced as well, it is 220 +
        // 110.
        double moved1, moved2;  // the balances of C0000001 and C0000002 moved by
        const char* said;
    } cases[] = {
        {"changes its quantity",
         {QStringLiteral("UPDATE sale SET qnt = 3, amount = 3000, tax = 300, total = 3300 WHERE code = 'S1'"),
          QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + 1100 WHERE code = 'C0000001'")},
         "1000/3000/300/3300", "C0000001", 1100 + 110, 0,
         "1건의 자료가 수정되었습니다.\n1건은 다른 곳에서 수정되었거나 삭제되어 그대로 두었습니다.(로그 참조)"},
        {"moves it to another customer",
         {QStringLiteral("UPDATE sale SET ccode = 'C0000002' WHERE code = 'S1'"),
          QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + IF(code = 'C0000001', -2200, 2200) "
                         "WHERE code IN ('C0000001', 'C0000002')")},
         "1000/2000/200/2200", "C0000002", -2200 + 110, 2200,
         "1건의 자료가 수정되었습니다.\n1건은 다른 곳에서 수정되었거나 삭제되어 그대로 두었습니다.(로그 참조)"},
        {"deletes it",
         {QStringLiteral("DELETE FROM sale WHERE code = 'S1'"),
          QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale - 2200 WHERE code = 'C0000001'")},
         "", "", -2200 + 110, 0,
         "1건의 자료가 수정되었습니다.\n1건은 다른 곳에서 수정되었거나 삭제되어 그대로 두었습니다.(로그 참조)"},
        {"saves it again as it was, with a note and its printed mark",
         {QStringLiteral("UPDATE sale SET qnt = 2, price = 1000, amount = 2000, tax = 200, total = 2200, bigo = '메모', print_ox = 1 "
                         "WHERE code = 'S1'")},
         "1100/2200/220/2420", "C0000001", 220 + 110, 0, "2건의 자료가 수정되었습니다."},
        {"holds it and changes nothing",
         {QStringLiteral("SELECT code FROM sale WHERE code = 'S1' FOR UPDATE")},
         "1100/2200/220/2420", "C0000001", 220 + 110, 0, "2건의 자료가 수정되었습니다."},
    };
    openByPercent("10");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM sale");
        line("sale", "S1", "C0000001", "2024-03-04", 2, 1000);
        line("sale", "S2", "C0000001", "2024-03-05", 1, 1000);
        // Taken before the other session starts, so that its share of the change is part of the
        // expected difference.
        const double before1 = SaleBaln(QStringLiteral("C0000001")), before2 = SaleBaln(QStringLiteral("C0000002"));
        // Needs a connection of its own, because a session does not wait for its own row locks.
        Session other(db.Name());
        ASSERT_TRUE(other.Ok());
        // Row locks taken by an UPDATE or by SELECT ... FOR UPDATE last until the commit. Without
        // the transaction each statement would commit at once and the tool would never have to
        // wait.
        ASSERT_TRUE(other.Exec(QStringLiteral("START TRANSACTION")));
        for (const QString& sql : c.other)
            ASSERT_TRUE(other.Exec(sql)) << other.Error().toStdString();
        // Committed once the tool has read the lines and waits on the held one.
        std::thread commit([&other] {
            // Has to be longer than the tool needs to read the lines and shorter than the
            // database's lock timeout. Committed too early, the new quantity 3 would simply be
            // read and re-priced to 1100/3300/330/3630, and the case would fail.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            other.Exec(QStringLiteral("COMMIT"));
        });
        opened.clear();
        start({Yes});
        // The thread uses other by reference, so it must end before the session goes out of scope,
        // and destroying an unjoined thread ends the program. For that reason no ASSERT, which
        // returns at once, may stand between its start and this line.
        commit.join();
        EXPECT_TRUE(HasBox(QString::fromUtf8(c.said))) << (TestEnv::Boxes().isEmpty() ? std::string() : TestEnv::Boxes().last().prompt.toStdString());
        EXPECT_EQ(row("sale", "S1"), QString::fromUtf8(c.s1));
        EXPECT_EQ(Text("SELECT ccode FROM sale WHERE code = 'S1'"), QString::fromUtf8(c.s1Customer));
        EXPECT_EQ(row("sale", "S2"), QStringLiteral("1100/1100/110/1210"));
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")) - before1, c.moved1);
        EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000002")) - before2, c.moved2);
        const QString log = takeLog();
        // Compares two truth values, so it works both ways: the log names S1 when the message
        // speaks of another place, and stays silent about it when S1 was re-priced.
        EXPECT_EQ(log.contains(QStringLiteral("변경안함 매출 2024-03-04 한빛 볼트 M6 1000 (다른 곳에서 수정되었거나 삭제된 자료입니다)")),
                  QString::fromUtf8(c.said).contains(QStringLiteral("다른 곳"))) << log.toStdString();
    }
}

TEST_F(PriceToolsTest, SpecialPriceForAGroup)
{
    REQUIRE_FIRM();
    // Inserted before the window loads, so that its list of groups can offer the new one. All
    // three customers join it and differ only in part: the sales side takes 1 and 2, the purchase
    // side takes 0.
    Exec("INSERT INTO custgroup (code, name) VALUES (7, '대리점')");
    Exec("UPDATE customer SET gcode = 7, part = 1 WHERE code = 'C0000001'");
    Exec("UPDATE customer SET gcode = 7, part = 2 WHERE code = 'C0000002'");
    Exec("UPDATE customer SET gcode = 7, part = 0 WHERE code = 'C0000003'");
    // an ended period and the current one of C0000002
    Exec("INSERT INTO special_price (part, ccode, pcode, amount, sdate, edate) VALUES "
         "(1, 'C0000002', 'P00002', 250, '2023-01-01', '2023-12-31'), (1, 'C0000002', 'P00002', 260, '2024-01-01', '')");
    m_special = new FrmTool_SpecialPrice;
    m_special->Load();
    m_special->Show();
    auto* w = m_special;
    EXPECT_TRUE(w->optSaleBuy(1)->isChecked());
    choose(w->fbProd(), QStringLiteral("P00002"), QStringLiteral("너트"));
    TestEnv::Clear();
    // A product alone is not enough: with neither a customer nor a group chosen, the save is
    // refused.
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("거래처명 또는 그룹을 입력하세요.")));

    w->cboGroup()->setCurrentIndex(w->cboGroup()->findText(QStringLiteral("대리점")));
    w->htPrice()->SetText(QStringLiteral("280"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({Yes});
    // F2 pressed in the product field must save just as the button does.
    QTest::keyClick(w->fbProd()->txtName(), Qt::Key_F2);
    EXPECT_TRUE(HasBox(QStringLiteral("2건의 자료가 저장되었습니다.")));
    // C0000001 gets a new open period from today. For C0000002 the period that ended in 2023 stays
    // at 250, while the open one is rewritten in place, both its price (260 to 280) and its start
    // date.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(ccode, ':', amount, '@', sdate, '~', edate) ORDER BY ccode, sdate) FROM special_price "
                   "WHERE pcode = 'P00002'"),
              QStringLiteral("C0000001:280@2024-03-20~,C0000002:250@2023-01-01~2023-12-31,C0000002:280@2024-03-20~"));

    // again: the rows are updated, not added; price 0 asks first
    w->htPrice()->SetText(QStringLiteral("0"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({Yes, Yes});
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("단가를 정말 0으로 수정하시겠습니까?")));
    // Two rows from the first save plus the ended period make three. A fourth would mean that the
    // second save added instead of updating.
    EXPECT_EQ(Count(QStringLiteral("special_price"), QStringLiteral("pcode = 'P00002'")), 3);
    EXPECT_EQ(Count(QStringLiteral("special_price"), QStringLiteral("pcode = 'P00002' AND amount = 0")), 2);

    // a chosen customer of the other side is not selected
    choose(w->fbCust(), QStringLiteral("C0000003"), QStringLiteral("서해물산"));
    TestEnv::Clear();
    // The price is still 0 from the step before, so its extra question needs an answer here as
    // well.
    TestEnv::QueueAnswers({Yes, Yes});
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("조건에 해당되는 거래처가 하나도 없습니다.")));
    // the purchase side takes it
    w->optSaleBuy(0)->setChecked(true);
    // Changing the side empties the customer, so it has to be chosen again before saving.
    EXPECT_TRUE(w->fbCust()->CODE().isEmpty());
    choose(w->fbCust(), QStringLiteral("C0000003"), QStringLiteral("서해물산"));
    w->htPrice()->SetText(QStringLiteral("150"));
    TestEnv::Clear();
    // With 150 entered the question about a zero price falls away and a single Yes is enough.
    TestEnv::QueueAnswers({Yes});
    QTest::mouseClick(w->btnSave(), Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("1건의 자료가 저장되었습니다.")));
    EXPECT_EQ(Num(QStringLiteral("SELECT amount FROM special_price WHERE ccode = 'C0000003' AND part = 0")), 150);
}
