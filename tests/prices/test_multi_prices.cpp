// Numbered prices: the grid's column groups and applied prices, rescaling
// after a basis edit, the batch edit, the head-office copy, the window of
// one product and the picker the price chain opens.
#include "PricesFixture.h"
#include "prices/FrmMltyPrice.h"
#include "prices/FrmProd_admin2.h"
#include "prices/PricePickerForms.h"
#include "prices/PriceRules.h"
#include "core/db/modMySQL_Func.h"
#include "support/ColumnTyping.h"
#include "ui/grid/FrmProgress.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {
using A2 = FrmProd_admin2;

// Adds direct inserts of numbered prices and ways to open the grid on them. Rows must be inserted
// before the grid is listed, since it shows what was stored at that moment.
class MultiPrices : public PricesTest {
protected:
    // Writes the row straight to the table, so no rule of a window applies to it. Here part 0 is
    // the buy side and part 1 the sale side, and type 0 is a direct price, 1 an amount on top of
    // the basis, 2 a percentage of it.
    void Price(int site, int part, const char* p, int no, double price, int type, const char* bigo = "")
    {
        Exec(QStringLiteral("INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype, bigo) "
                            "VALUES (%1, %2, '%3', %4, %5, %6, '%7')")
                 .arg(site).arg(part).arg(QString::fromLatin1(p)).arg(no).arg(price).arg(type).arg(QString::fromUtf8(bigo)));
    }
    A2* OpenGrid()
    {
        A2* w = Open<A2>("FrmProd_admin2");
        if (w)
            w->Refresh_Sheet();
        return w;
    }
    // The grid of both products, the first with price 1 at 500; the input
    // box answers `answer`.
    void OpenForBatch(A2*& w, fpSpread*& sp)
    {
        Price(1, 1, "P00001", 1, 500, 0);
        // The handler captures this and reads answer when the box is asked, so a test can assign a
        // new answer before each batch edit without setting the handler again.
        modInputBox::SetHandler([this](const modInputBox::InputRequest&) { return answer; });
        w = OpenGrid();
        ASSERT_NE(w, nullptr);
        sp = w->spList();
        ASSERT_EQ(sp->MaxRows(), 2);
    }
    QString answer;
};
}

// Runs without the fixture and needs no database, so it sets the globals it depends on itself and
// puts the decimals and the won mode back to 0 at its end.
TEST(PriceRulesRule, AppliedPriceByMethodAndWonRounding)
{
    modMain::PriceDecimals = 2;
    struct Case { int method; double value, basis, applied; };
    // Method 0 gives the value itself, even with basis 0. Method 1 adds it to the basis, 1000 +
    // 100 = 1100. Method 2 takes it as a percentage, 15 % of 1000 = 150, and so gives 0 on a zero
    // basis. The unknown method 7 gives 0.
    const Case cases[] = {{0, 500, 1000, 500}, {1, 100, 1000, 1100}, {2, 15, 1000, 150}, {0, 500, 0, 500},
                          {1, 100, 0, 100},    {2, 15, 0, 0},        {2, 10, 1234, 123.4}, {7, 10, 1000, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PriceRules::Applied(c.method, c.value, c.basis), c.applied) << c.method << " " << c.value;
    modMain::WonUnitMode = 3;
    // Digits -1 rounds to tens. Mode 3 cuts 123.4 down to 120, mode 2 raises it to 130, mode 1
    // rounds the half case 125 up to 130, and mode 0 leaves the price as it is.
    modMain::WonUnitDigits = -1;
    EXPECT_DOUBLE_EQ(PriceRules::WonRound(123.4), 120);
    modMain::WonUnitMode = 2;
    EXPECT_DOUBLE_EQ(PriceRules::WonRound(123.4), 130);
    modMain::WonUnitMode = 1;
    EXPECT_DOUBLE_EQ(PriceRules::WonRound(125), 130);
    modMain::WonUnitMode = 0;
    EXPECT_DOUBLE_EQ(PriceRules::WonRound(123.4), 123.4);
    modMain::PriceDecimals = 0;
}

TEST_F(MultiPrices, CountListBuildsOneGroupOfFiveColumnsPerPriceNumber)
{
    REQUIRE_FIRM();
    A2* w = Open<A2>("FrmProd_admin2");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->cmbCntMPrice()->count(), 10) << "0 to 9";
    EXPECT_EQ(w->cmbCntMPrice()->currentText(), QStringLiteral("2"));
    // Ten product columns and two groups of five make 20. Group n starts at column 11 + 5 * (n -
    // 1), so group 1 covers 11 to 15 and group 2 starts at 16.
    EXPECT_EQ(w->spList()->MaxCols(), 20);
    EXPECT_TRUE(w->spList()->GetText(11, 0).endsWith(QStringLiteral("적용법")));
    EXPECT_TRUE(w->spList()->GetText(16, 0).startsWith(QStringLiteral("2번 단가")));
    EXPECT_TRUE(w->spList()->IsColHidden(15)) << "the key column";
    // The list starts at 0, so index 0 is the count 0.
    w->cmbCntMPrice()->setCurrentIndex(0);
    EXPECT_EQ(w->spList()->MaxCols(), 10) << "count 0 leaves the product columns";
    // Unloaded so that the next Open builds its count list and headings from the row and the
    // option added below.
    w->Unload();

    // The highest stored number sets the preset count, even when the row belongs to another site.
    // Number 12 gives 12 groups, 10 + 12 * 5 = 70 columns, and the list then runs two past it, to
    // 14.
    Price(2, 1, "P00002", 12, 10, 0);
    // The option's name ends in the price number as three digits. Its value replaces the default
    // heading of that group, here group 1.
    Exec("INSERT INTO options (optname, optvalue) VALUES ('다중단가명_001', '도매가')");
    w = Open<A2>("FrmProd_admin2");
    EXPECT_EQ(w->cmbCntMPrice()->count(), 15) << "0 to 14";
    EXPECT_EQ(w->cmbCntMPrice()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(w->spList()->MaxCols(), 70);
    EXPECT_TRUE(w->spList()->GetText(11, 0).startsWith(QStringLiteral("도매가")));
    EXPECT_TRUE(w->btnPriceSame()->isHidden()) << "the head office copies from nobody";
}

TEST_F(MultiPrices, GroupsShowAppliedPriceAndShareAndBasisEditRescalesDirectPrices)
{
    REQUIRE_FIRM();
    // One row for each method on the same product, whose buy price of 1000 is the basis: 500
    // direct, 1000 + 100, and 15 % of 1000.
    Price(1, 1, "P00001", 1, 500, 0);
    Price(1, 1, "P00001", 2, 100, 1);
    Price(1, 1, "P00001", 3, 15, 2);
    Price(2, 1, "P00001", 1, 9, 0);  // another site's row stays unseen
    A2* w = OpenGrid();
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    EXPECT_EQ(w->cmbCntMPrice()->currentText(), QStringLiteral("3"));
    const int row = RowOf(sp, A2::ColCode, QStringLiteral("P00001"));
    ASSERT_GT(row, 0);
    EXPECT_EQ(RowOf(sp, A2::ColCode, QStringLiteral("P00004")), 0) << "hidden products never appear";
    EXPECT_EQ(RowOf(sp, A2::ColCode, QStringLiteral("P00003")), 0) << "set products only with the set feature";
    EXPECT_EQ(w->BaseCol(), A2::ColBuy);
    struct G { int g; double applied, pct; };
    // Within a group, offset 2 holds the applied price and offset 3 its share of the basis in
    // percent. For the group at 16 that is 1100 and 1100 / 1000 = 110.
    for (const G& g : {G{11, 500, 50}, G{16, 1100, 110}, G{21, 150, 15}}) {
        EXPECT_DOUBLE_EQ(VbVal(sp->GetText(g.g + 2, row)), g.applied) << g.g;
        EXPECT_DOUBLE_EQ(VbVal(sp->GetText(g.g + 3, row)), g.pct) << g.g;
    }
    const int other = RowOf(sp, A2::ColCode, QStringLiteral("P00002"));
    EXPECT_TRUE(sp->GetText(12, other).isEmpty()) << "no row: empty value";
    EXPECT_EQ(sp->GetText(11, other), QStringLiteral("직접")) << "the preset method";

    // The sale price is not the basis: no price moves.
    Type(w, A2::ColSale, row, QStringLiteral("1700"));
    EXPECT_DOUBLE_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 1700);
    // Column 13 is the applied price of group 1, which still rests on the unchanged buy price.
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, row)), 500);
    // The buy price is the basis, so raising it from 1000 to 1200 rescales the stored direct price
    // by the same factor, 500 * 1200 / 1000 = 600, and its share stays at 50 %.
    Type(w, A2::ColBuy, row, QStringLiteral("1200"));
    EXPECT_DOUBLE_EQ(Num("SELECT buyprice FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), 1200);
    EXPECT_DOUBLE_EQ(Num("SELECT price FROM multy_price WHERE pcode = 'P00001' AND ocode = 1 AND pseq = 1"), 600);
    // Amounts and percentages keep their stored value, as they follow the basis by themselves:
    // 1200 + 100 = 1300 and 15 % of 1200 = 180.
    EXPECT_DOUBLE_EQ(Num("SELECT price FROM multy_price WHERE pcode = 'P00001' AND ocode = 1 AND pseq = 2"), 100);
    // The rescaling must stay within the edited site.
    EXPECT_DOUBLE_EQ(Num("SELECT price FROM multy_price WHERE pcode = 'P00001' AND ocode = 2"), 9);
    for (const G& g : {G{11, 600, 50}, G{16, 1300, 108.3}, G{21, 180, 15}})
        EXPECT_DOUBLE_EQ(VbVal(sp->GetText(g.g + 2, row)), g.applied) << g.g;

    // The applied-price cell of a stored row takes no edit.
    TestEnv::Clear();
    Type(w, 13, row, QStringLiteral("999"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다중단가 수정중 오류발생")));
    // Type has already put 999 into the cell, so reading 600 here shows that the window put the
    // calculated price back.
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, row)), 600);

    // A first value in an empty group inserts the row with the group's number and the shown method.
    Type(w, 12, other, QStringLiteral("250"));
    // Group 1 starts at column 11, so a value typed in column 12 becomes price number 1. The type
    // 0 comes from the preset method, and the memo stays empty.
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '/', part, '/', pseq, '/', price, '/', pricetype, '/', bigo) FROM multy_price "
                   "WHERE pcode = 'P00002'"),
              QStringLiteral("1/1/1/250/0/"));
    // The hidden key column takes the new row's code right after the insert, which ties the cell
    // group to its stored row.
    EXPECT_EQ(sp->GetText(15, other), Text("SELECT code FROM multy_price WHERE pcode = 'P00002'"));
}

TEST_F(MultiPrices, BatchEditSetsTheColumnInOneGoAndRefusesNonNumbers)
{
    REQUIRE_FIRM();
    A2* w = nullptr;
    fpSpread* sp = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenForBatch(w, sp));

    // The active cell's column decides what the batch edit changes; column 12 is the value of
    // group 1. Its row does not limit the edit, which covers both listed products.
    sp->SetActiveCell(12, 1);
    answer = QStringLiteral("abc");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnBatch_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("입력된 값이 숫자가 아닙니다.(abc)")));
    // The one row is the price that OpenForBatch inserted, so the refused text has added nothing
    // for the second product.
    EXPECT_DOUBLE_EQ(Num("SELECT COUNT(*) FROM multy_price"), 1);

    // The thousands comma is accepted and dropped, so 1200 is stored.
    answer = QStringLiteral("1,200");
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnBatch_Click();
    // The first product's row is updated from 500 and the second product, which had no price, gets
    // a new row. Both count as changed, hence 2 in the closing box.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, '=', price) ORDER BY pcode) FROM multy_price WHERE pseq = 1"),
              QStringLiteral("P00001=1200,P00002=1200"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정: 2건, 실패: 0건")));

    // A text column skips the number check. The unit is kept in product_m, not in the price table,
    // so the same button has to write to another table here.
    sp->SetActiveCell(A2::ColUnit, 1);
    answer = QStringLiteral("BOX");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnBatch_Click();
    EXPECT_DOUBLE_EQ(Num("SELECT COUNT(*) FROM product_m WHERE unit = 'BOX'"), 2);

    // No on the confirmation changes nothing.
    answer = QStringLiteral("CASE");
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->btnBatch_Click();
    EXPECT_DOUBLE_EQ(Num("SELECT COUNT(*) FROM product_m WHERE unit = 'CASE'"), 0);
}

// The batch edit and a cell's edit beside another workstation: a value it
// changed (or a numbered price it gave first) since the grid showed the
// row is kept as stored, shown in the grid in place of the typed one, told
// in Korean once and counted among the failures; the other rows take the
// typed value.
TEST_F(MultiPrices, AValueChangedElsewhereSinceTheGridShowedItIsKeptAndShown)
{
    REQUIRE_FIRM();
    A2* w = nullptr;
    fpSpread* sp = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenForBatch(w, sp));
    const QString prices = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(pcode, '=', price + 0) ORDER BY pcode, code) FROM multy_price "
                                          "WHERE ocode = 1 AND pseq = 1");
    // Each case is one save from elsewhere followed by one batch edit over both rows. The fields
    // stored, row and shown tell what must be left in the table and in the grid.
    const struct {
        const char* what;
        int col;
        const char* other;  // the other workstation's save, after the grid was listed
        const char* typed;
        QString query;
        const char* stored;  // by product, afterwards
        int row;             // the row the other changed, and what it shows then
        const char* shown;
    } cases[] = {
        {"gives a numbered price first", A2::FirstGroup + 1,
         "INSERT INTO multy_price (ocode, part, pcode, pseq, price, pricetype, bigo) VALUES (1, 1, 'P00002', 1, 777, 0, '')", "1200",
         prices, "P00001=1200,P00002=777", 2, "777"},
        {"changes a numbered price", A2::FirstGroup + 1, "UPDATE multy_price SET price = 650 WHERE pcode = 'P00001'", "1300", prices,
         "P00001=650,P00002=1300", 1, "650"},
        {"changes the safe stock", A2::ColSafe, "UPDATE product_d SET safeqnt = 9 WHERE pcode = 'P00001' AND ocode = 1", "5",
         QStringLiteral("SELECT GROUP_CONCAT(CONCAT(pcode, '=', safeqnt + 0) ORDER BY pcode) FROM product_d WHERE ocode = 1 "
                        "AND pcode IN ('P00001', 'P00002')"),
         "P00001=9,P00002=5", 1, "9"},
        {"changes the unit", A2::ColUnit, "UPDATE product_m SET unit = 'SET' WHERE code = 'P00002'", "BOX",
         QStringLiteral("SELECT GROUP_CONCAT(CONCAT(code, '=', unit) ORDER BY code) FROM product_m WHERE code IN ('P00001', 'P00002')"),
         "P00001=BOX,P00002=SET", 2, "SET"},
    };
    // The cases run on the same rows in turn, so their order matters. The first leaves P00001 at
    // 1200 and P00002 at 777; the second then sets P00001 to 650 from outside and types 1300,
    // which reaches P00002 alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The grid must be listed before the outside save, or it would already show the new value
        // and there would be no conflict to find.
        w->Refresh_Sheet();
        Exec(c.other);
        sp->SetActiveCell(c.col, 1);
        answer = QString::fromLatin1(c.typed);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        w->btnBatch_Click();
        EXPECT_EQ(Text(c.query), QString::fromLatin1(c.stored));
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")));
        // One of the two rows was changed elsewhere, so one takes the typed value and one is
        // counted as failed.
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정: 1건, 실패: 1건")));
        EXPECT_EQ(sp->GetText(c.col, c.row), QString::fromLatin1(c.shown));
        // With two rows, 3 - row is the other one: row 2 gives 1 and row 1 gives 2. That row must
        // show the typed value.
        EXPECT_EQ(sp->GetText(c.col, 3 - c.row), answer);
    }
    // A cell's own edit: refused likewise, stored once the grid shows what is stored.
    w->Refresh_Sheet();
    const QString shown = sp->GetText(A2::ColSale, 1);
    Exec("UPDATE product_d SET saleprice = 3333 WHERE pcode = 'P00001' AND ocode = 1");
    TestEnv::Clear();
    // RecSave takes the old text and the new one. The old text no longer matches the stored 3333,
    // so the save is refused and returns false.
    EXPECT_FALSE(w->RecSave(A2::ColSale, 1, shown, QStringLiteral("4000")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")));
    EXPECT_EQ(Text("SELECT saleprice + 0 FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), QStringLiteral("3333"));
    // With 3333 as the old text the same edit matches the table and goes through.
    EXPECT_TRUE(w->RecSave(A2::ColSale, 1, QStringLiteral("3333"), QStringLiteral("4000")));
    EXPECT_EQ(Text("SELECT saleprice + 0 FROM product_d WHERE pcode = 'P00001' AND ocode = 1"), QStringLiteral("4000"));
}

TEST_F(MultiPrices, HeadOfficeCopyMatchesARecomputationOfTheBranchRows)
{
    REQUIRE_FIRM();
    // The branch has a counterpart for the first head-office row, which must be overwritten, and
    // none for the next two, which must be added. Its own number 5 of P00002 has no head-office
    // row and must survive the copy.
    Price(1, 1, "P00001", 1, 500, 0, "도매");
    Price(1, 0, "P00001", 1, 900, 2);
    Price(1, 1, "P00002", 2, 50, 1, "b");
    Price(2, 1, "P00001", 1, 111, 0, "old");
    Price(2, 1, "P00002", 5, 77, 0, "branch only");
    // Expected: every head-office row (both sides) at the branch, plus the rows only the branch had.
    const QString row = QStringLiteral("CONCAT(part, '|', pcode, '|', pseq, '|', price, '|', pricetype, '|', bigo)");
    // Computed before the copy, while the branch still has its old rows. Ordering by the whole
    // joined text puts the expected and the actual list in the same order, whatever order the rows
    // were inserted in.
    const QString expected = Text(QStringLiteral("SELECT GROUP_CONCAT(r ORDER BY r SEPARATOR ';') FROM ("
                                                 "SELECT %1 AS r FROM multy_price WHERE ocode = 1 UNION ALL "
                                                 "SELECT %1 FROM multy_price b WHERE ocode = 2 AND NOT EXISTS (SELECT 1 "
                                                 "FROM multy_price h WHERE h.ocode = 1 AND h.part = b.part AND "
                                                 "h.pcode = b.pcode AND h.pseq = b.pseq)) x").arg(row));
    // Set before the window opens, so that it opens as a branch and shows the copy button, which
    // is hidden at the head office.
    modMain::CurSiteCode = 2;
    A2* w = OpenGrid();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->btnPriceSame()->isHidden());
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnPriceSame_Click();
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY %1 SEPARATOR ';') FROM multy_price WHERE ocode = 2").arg(row)),
              expected);
    // One row updated and two inserted make 3; the row that the branch alone has is not counted.
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("변경: 3건")));
    // The grid must show the copied price without a further listing by the test.
    EXPECT_EQ(w->spList()->GetText(12, RowOf(w->spList(), A2::ColCode, QStringLiteral("P00001"))), QStringLiteral("500"));
    // PricesTest::SetUp does not set the site, so the test puts it back itself.
    modMain::CurSiteCode = 1;
}

TEST_F(MultiPrices, OneProductWindowAddsChangesAndDeletesOnlyTheLastRow)
{
    REQUIRE_FIRM();
    // Driven through its calls, without an open cell editor of its own.
    auto* w = qobject_cast<FrmMltyPrice*>(FormRegistry::Make(QStringLiteral("FrmMltyPrice")));
    ASSERT_NE(w, nullptr);
    w->Refresh_Sheet();
    EXPECT_EQ(w->spList()->MaxRows(), 0) << "no product: no entry row";
    TestEnv::Clear();
    w->DeleteLastRow();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("입력된 마지막 자료만 삭제 가능합니다.")));

    // The last argument picks the side: 0 is the buy side, which the heading and the stored part 0
    // below confirm.
    w->InitForm(QStringLiteral("P00001"), QStringLiteral("볼트(M6)"), 0);
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(FrmMltyPrice::ColValue, 0), QStringLiteral("매입단가"));
    // A memo alone is enough to store the row; it gets number 1, price 0 and the direct method.
    // Storing the entry row then appends a fresh one, so the grid grows to 2 rows.
    Type(w, FrmMltyPrice::ColMemo, 1, QStringLiteral("메모만"));
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '/', part, '/', pseq, '/', price, '/', pricetype, '/', bigo) FROM multy_price"),
              QStringLiteral("1/0/1/0/0/메모만"));
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(FrmMltyPrice::ColKey, 1), Text("SELECT code FROM multy_price"));
    // A method chosen on a saved row becomes the default of later entry rows.
    Type(w, FrmMltyPrice::ColMethod, 1, QStringLiteral("단가%"));
    Type(w, FrmMltyPrice::ColValue, 1, QStringLiteral("10"));
    EXPECT_EQ(Text("SELECT CONCAT(price, '/', pricetype) FROM multy_price"), QStringLiteral("10/2"));
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), "Config", "LastMPriceType", "0"), QStringLiteral("2"));
    // Row 2 was appended when the memo was stored, before the method changed, so it is still
    // direct and saves as type 0. Storing it appends row 3, which starts with the remembered
    // percentage.
    Type(w, FrmMltyPrice::ColValue, 2, QStringLiteral("1500"));
    EXPECT_EQ(Text("SELECT CONCAT(pseq, '/', price, '/', pricetype) FROM multy_price WHERE pseq = 2"), QStringLiteral("2/1500/0"))
        << "the entry row was made before the method changed";
    EXPECT_EQ(sp->GetText(FrmMltyPrice::ColMethod, 3), QStringLiteral("단가%"));
    w->ShowRowResult(1);
    EXPECT_EQ(w->lblResult()->text(), QStringLiteral("100")) << "10 % of the buy price 1,000";

    // Row 1 is stored but row 2 comes after it, so the deletion is refused. Row 3 is the unsaved
    // entry row and does not count as the last one.
    sp->SetActiveCell(FrmMltyPrice::ColValue, 1);
    TestEnv::Clear();
    w->DeleteLastRow();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("입력된 마지막 자료만 삭제 가능합니다.")));
    sp->SetActiveCell(FrmMltyPrice::ColValue, 2);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->DeleteLastRow();
    EXPECT_DOUBLE_EQ(Num("SELECT COUNT(*) FROM multy_price"), 1);
    // The remaining stored row and the entry row.
    EXPECT_EQ(sp->MaxRows(), 2);

    // The set editor's call: sale side only.
    auto* s = Open<FrmMltyPrice>("FrmMltyPrice");
    // Calls by name through the meta-object system, so both methods must stay invokable with these
    // argument types. A mismatch would merely return false at run time, which is why the state is
    // checked afterwards.
    QMetaObject::invokeMethod(s, "DisableBuySide");
    QMetaObject::invokeMethod(s, "InitForm", Q_ARG(QString, QStringLiteral("P00003")), Q_ARG(QString, QStringLiteral("공구세트")),
                              Q_ARG(int, 1));
    EXPECT_FALSE(s->Option1(0)->isEnabled());
    EXPECT_EQ(s->ProductCode(), QStringLiteral("P00003"));
}

TEST_F(MultiPrices, PriceChainOpensThePickerWithNamesAndWonRounding)
{
    REQUIRE_FIRM();
    modMain::PriceDecimals = 2;
    modMain::WonUnitMode = 3;
    modMain::WonUnitDigits = -1;
    modMain::MultiPricePicker = 1;
    // With method 2 and the value 10, this basis gives 123.4. Mode 3 with digits -1 then cuts it
    // to 120, so the result shows whether the rounding took place.
    Exec("UPDATE product_d SET buyprice = 1234 WHERE pcode = 'P00001' AND ocode = 1");
    // The customer is tied to price number 3, and a zero discount keeps the expected price free of
    // any further reduction.
    Exec("UPDATE customer SET multypriceno = 3, sale_dc = 0 WHERE code = 'C0000002'");
    Price(1, 1, "P00001", 1, 700, 0);
    Price(1, 1, "P00001", 3, 10, 2);
    // Another product's number 5 makes the picker list five rows although this product goes no
    // higher than 3. The name stored for number 12 does not lengthen the list.
    Price(1, 1, "P00002", 5, 1, 0);
    Exec("INSERT INTO options (optname, optvalue) VALUES ('다중단가명_003', '특판'), ('다중단가명_012', '안보임')");
    int shown = 0;
    // Plays the user while the price lookup waits for the picker. An ASSERT in here leaves just
    // the lambda, so the shown counter tells the test body whether the picker was really reached.
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        auto* p = qobject_cast<FrmProd_MPriceSel*>(f);
        ASSERT_NE(p, nullptr);
        ++shown;
        fpSpread* sp = p->spList();
        EXPECT_EQ(sp->MaxRows(), 5);
        EXPECT_EQ(sp->ActiveRow(), 3) << "the customer's number";
        EXPECT_EQ(sp->GetText(1, 3), QStringLiteral("특판"));
        // Number 2 has neither a stored name nor a price for this product, so it shows the default
        // name and an empty method.
        EXPECT_EQ(sp->GetText(1, 2), QStringLiteral("2번 단가"));
        EXPECT_TRUE(sp->GetText(2, 2).isEmpty());
        EXPECT_EQ(sp->GetText(2, 3), QStringLiteral("%"));
        EXPECT_DOUBLE_EQ(VbVal(sp->GetText(4, 3)), 120) << "123.4 cut to tens";
        // Accepts the active row without moving it, so the returned price is that of the preset
        // number 3.
        p->btnSel_Click();
    });
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 120);
    EXPECT_EQ(shown, 1);
    // Without the picker the customer's number applies at once.
    modMain::MultiPricePicker = 0;
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 120);
    // Still 1: the second lookup found the same price without opening the window.
    EXPECT_EQ(shown, 1);
    modMain::PriceDecimals = 0;
}

TEST_F(MultiPrices, PriceNamesStoreInPlaceAndAddAnEmptyRow)
{
    REQUIRE_FIRM();
    Price(1, 1, "P00001", 12, 1, 0);
    auto* w = Open<FrmProd_MPriceName>("FrmProd_MPriceName");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 13) << "12 numbers and the empty row";
    EXPECT_TRUE(sp->GetText(1, 1).isEmpty()) << "no stored name: no default names";
    // Row 13 is the empty row, so typing there stores a name for number 13 and a new empty row
    // follows.
    Type(w, 1, 13, QStringLiteral("끝번"));
    EXPECT_EQ(sp->MaxRows(), 14);
    Type(w, 1, 2, QStringLiteral("소매"));
    // The second name for the same number replaces the first, so the list below holds a single
    // entry for 002.
    Type(w, 1, 2, QStringLiteral("소매가"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(optname, '=', optvalue) ORDER BY optname) FROM options "
                   "WHERE optname LIKE '다중단가명%'"),
              QStringLiteral("다중단가명_002=소매가,다중단가명_013=끝번"));
    // Once names are stored, a reload fills the unnamed numbers with default names, whereas row 1
    // was empty before.
    w->LoadNames();
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("다중단가 - 1"));
}

TEST_F(MultiPrices, UserListsAndTypesAPriceWithKeysAndTheRowIsStored)
{
    REQUIRE_FIRM();
    A2* w = Open<A2>("FrmProd_admin2");
    ASSERT_NE(w, nullptr);
    w->resize(1200, 700);
    // Lists the products by the key a user presses, in place of the direct call used by the other
    // tests.
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 2);
    const int row = RowOf(sp, A2::ColCode, QStringLiteral("P00002"));
    sp->setFocus();
    sp->SetActiveCell(12, row);
    sp->SetEditMode(true);
    QLineEdit* editor = nullptr;
    // The cell editor is a child of the grid's viewport. The visible one is picked, since hidden
    // editors may be there too.
    for (QLineEdit* e : sp->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("450"));
    // Leaving the cell ends the edit, which is what stores the price. Pending events are then
    // handled before the table is read.
    sp->SetActiveCell(5, row);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text("SELECT CONCAT(ocode, '/', part, '/', pcode, '/', pseq, '/', price) FROM multy_price"),
              QStringLiteral("1/1/P00002/1/450"));
    EXPECT_DOUBLE_EQ(VbVal(sp->GetText(13, row)), 450);
    EXPECT_FALSE(sp->GetText(15, row).isEmpty());
}

// Prices typed down the list of products, as a clerk types a price sheet:
// each value and Enter, and the next one is the next product's; so the
// sale prices down their column.
TEST_F(MultiPrices, PricesTypedDownTheListGiveEachProductItsOwn)
{
    REQUIRE_FIRM();
    // Both paces must give the same result, with the keys waiting for the window or running ahead
    // of it.
    for (const Pace pace : {Pace::AtEase, Pace::Ahead}) {
        SCOPED_TRACE(pace == Pace::Ahead ? "typed ahead of the window" : "typed at ease");
        // Each round starts without numbered prices, so the values must be inserted afresh and
        // cannot be left over from the round before.
        Exec("DELETE FROM multy_price");
        A2* w = Open<A2>("FrmProd_admin2");
        ASSERT_NE(w, nullptr);
        w->resize(1200, 700);
        QTest::keyClick(w, Qt::Key_F5);
        // Key input follows the focus, so the window is made active and waited for before anything
        // is typed.
        QApplication::setActiveWindow(w->window());
        (void)QTest::qWaitForWindowActive(w->window());
        fpSpread* sp = w->spList();
        ASSERT_EQ(sp->MaxRows(), 2);
        // The codes are read from the grid, so the expected texts follow its listing order and do
        // not assume one.
        const QString first = sp->GetText(A2::ColCode, 1), second = sp->GetText(A2::ColCode, 2);
        TypeDownColumn(sp, 12, {"450", "460"}, pace);
        TypeDownColumn(sp, A2::ColSale, {"1700", "1800"}, pace);
        // A fatal failure inside TypeDownColumn returns from that helper alone, so the test has to
        // stop here itself.
        if (HasFatalFailure())
            return;
        // Ordering by price pairs each value with its product; a price that landed on the
        // neighbouring row would change the text.
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, ' ', price) ORDER BY price) FROM multy_price WHERE ocode = 1 AND pseq = 1"),
                  first + " 450," + second + " 460");
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, ' ', saleprice) ORDER BY saleprice) FROM product_d WHERE ocode = 1 "
                       "AND pcode IN ('" + first + "', '" + second + "')"),
                  first + " 1700," + second + " 1800");
        w->Unload();
        QApplication::processEvents();
    }
}

namespace TestEnv {
// Declared here so that JobWatch can put the test environment's own handlers back when it goes out
// of scope.
void Install();
}

namespace {
// What the user saw while a long price job ran: the progress window's title
// at its first drawing, and each box with whether the job's transaction was
// still open when it showed.
struct JobWatch {
    QString progressTitle;
    QStringList boxes;
    // Runs parallel to boxes: entry i tells the transaction state when box i was shown.
    QList<bool> inTransaction;
    JobWatch()
    {
        // A zero timer fires the first time events are handled after this point. As the job runs
        // straight after the watch is made, that is when the job lets its progress window draw;
        // the title stays empty if no such window is loaded then.
        QTimer::singleShot(0, [this] {
            if (FrmProgress::IsLoaded())
                progressTitle = FrmProgress::Instance()->windowTitle();
        });
        modMsgBox::SetHandler([this](const modMsgBox::BoxRequest& r) {
            boxes << r.prompt;
            // Asks the server from within the box, as the state would be different once the job
            // had returned.
            inTransaction << (modMySQL_Func::GetSqlValue(QStringLiteral("SELECT @@in_transaction")) == QLatin1String("1"));
            // The low three bits of the style hold the button set. Yes/No boxes are answered with
            // Yes, so these tests queue no answers; other boxes get their default.
            return (r.style & 7) == modMsgBox::StyleYesNo ? int(modMsgBox::AnsYes) : modMsgBox::DefaultAnswer(r.style);
        });
    }
    ~JobWatch() { TestEnv::Install(); }
};
}

TEST_F(MultiPrices, LongCopiesShowTheirProgressAndFailuresAreToldAfterTheRollback)
{
    REQUIRE_FIRM();
    Price(1, 1, "P00001", 1, 500, 0);
    Price(1, 1, "P00002", 1, 300, 0);
    Price(2, 1, "P00001", 1, 111, 0);
    modMain::CurSiteCode = 2;
    A2* w = OpenGrid();
    ASSERT_NE(w, nullptr);
    {
        JobWatch watch;
        w->btnPriceSame_Click();
        EXPECT_EQ(watch.progressTitle, QStringLiteral("다중단가 복사중..."));
        EXPECT_FALSE(FrmProgress::IsLoaded());
    }
    // A second product's row that cannot be written: nothing of the copy stays,
    // and every box comes once the transaction is over.
    Exec("UPDATE multy_price SET price = 222 WHERE ocode = 1");
    // Refuses the update for one product at the branch and lets the other through, so a copy that
    // kept its partial work would leave P00001 at 222.
    Exec("CREATE TRIGGER no_p2 BEFORE UPDATE ON multy_price FOR EACH ROW BEGIN IF NEW.pcode = 'P00002' AND NEW.ocode = 2 "
         "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF; END");
    {
        JobWatch watch;
        w->btnPriceSame_Click();
        EXPECT_TRUE(watch.boxes.filter(QStringLiteral("다중단가를 복사하지 못했습니다.")).size() == 1) << watch.boxes.join("|").toStdString();
        EXPECT_FALSE(watch.inTransaction.contains(true));
        EXPECT_FALSE(FrmProgress::IsLoaded());
    }
    // These are the results of the first copy, so the failed one has been rolled back as a whole.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, '=', price) ORDER BY pcode) FROM multy_price WHERE ocode = 2"),
              QStringLiteral("P00001=500,P00002=300"));

    // The batch edit of the branch's prices fails on the same row.
    modMain::CurSiteCode = 2;
    // Lists the stored prices again, so that the batch edit fails because of the trigger and not
    // because of a value changed since.
    w->Refresh_Sheet();
    fpSpread* sp = w->spList();
    modInputBox::SetHandler([](const modInputBox::InputRequest&) { return QStringLiteral("700"); });
    sp->SetActiveCell(FrmProd_admin2::FirstGroup + 1, 1);
    {
        JobWatch watch;
        w->btnBatch_Click();
        EXPECT_EQ(watch.progressTitle, QStringLiteral("단가 일괄 수정중..."));
        EXPECT_TRUE(watch.boxes.filter(QStringLiteral("아무것도 수정하지 않았습니다.")).size() == 1) << watch.boxes.join("|").toStdString();
        EXPECT_FALSE(watch.inTransaction.contains(true)) << watch.boxes.join("|").toStdString();
    }
    // Neither product has 700, although the trigger would have let P00001 through.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, '=', price) ORDER BY pcode) FROM multy_price WHERE ocode = 2"),
              QStringLiteral("P00001=500,P00002=300"));
    // The trigger would outlast this test and refuse later updates of that branch price.
    Exec("DROP TRIGGER no_p2");
    modMain::CurSiteCode = 1;
}
