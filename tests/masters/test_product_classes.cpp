// The class tree (adding, deleting and moving classes and products), the
// class-wide price percentages, and set products with their components,
// pictures and stock.
#include "core/db/modMain_SQL_Trans_Set.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "masters/FrmProd_class.h"
#include "masters/FrmProd_saveset.h"
#include "masters/FrmProd_util_pricepct.h"
#include "masters/ProdClassTree.h"
#include "masters/ProductClassForms.h"
#include "masters/SetPictures.h"
#include "support/FirmFixture.h"
#include "support/HeldSave.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modCMDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QApplication>
#include <QFocusEvent>
#include <QTest>

namespace {
// Columns of the class lists count from 1. Row 0 is the heading, and its ColMark cell holds the
// number of marked rows, while a marked row holds "1" there and an unmarked one "0".
enum { ColMark = 1, ColNo, ColName, ColCode, ColPath };

// The product list as the set editor sees it: the call-back by name.
class ListStub : public QWidget {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method reachable by its name through the meta-object system, so its
    // name and parameter types must stay exactly as the caller spells them.
    Q_INVOKABLE void SyncUpdateProdSet(QWidget* frm, int eUpdateMode, bool bProdSet)
    {
        auto* w = qobject_cast<FrmProd_saveset*>(frm);
        // Each call becomes one string, such as "1:000001:1" for mode 1, set 000001 and bProdSet
        // true. A sender that is not a set editor shows as "?" in the middle.
        calls << QStringLiteral("%1:%2:%3").arg(eUpdateMode).arg(w ? w->SavedRecord().value("code").toString() : "?")
                     .arg(bProdSet);
    }
    QStringList calls;
};

// Tests of the class tree and the price percentages run on this fixture directly; the set tests
// derive from it and so start from the same tree.
class ProductClasses : public FirmTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first. Registering the forms lets FormRegistry::Make find them by
        // name, and user 00 is put back here because one test switches to user 01.
        FirmTest::SetUp();
        ProductClassForms::Register();
        modMain::CurUserCode = QStringLiteral("00");
    }
    void TearDown() override
    {
        // The handler goes first, since one test installs a lambda that holds references to its
        // own local variables. The windows are unloaded while the base fixture is still up.
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    // Large 01 and 02; middle 0105 (code 0010) with the small classes 0003
    // and 0009; large 02 with the middle classes 0201 (0011) and 0204 (0012),
    // the latter with small class 0013 that P00001 uses.
    void Tree()
    {
        // A fullpath has eight digits: two for the large class, two for the middle class and four
        // for the small one. 02040013 is large 02, middle 04 and small class 0013. For a large or
        // middle class the number in the path and its code differ: code 0010 sits at 0105.
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES "
             "('0001', '공구', 0, '01000000'), ('0002', '부품', 0, '02000000'), "
             "('0010', '수공구', 1, '01050000'), ('0003', '망치', 2, '01050003'), ('0009', '드라이버', 2, '01050009'), "
             "('0011', '볼트류', 1, '02010000'), ('0012', '너트류', 1, '02040000'), ('0013', '육각너트', 2, '02040013')");
        Exec("UPDATE product_m SET classcode = '0013' WHERE code = 'P00001'");
        Exec("UPDATE product_m SET classcode = '0003' WHERE code = 'P00002'");
    }
    QString Paths()
    {
        // The whole tree comes back as one string in code order, so a single comparison also
        // catches a class that should not have moved.
        return Text("SELECT GROUP_CONCAT(CONCAT(code, ':', fullpath) ORDER BY code) FROM pclass");
    }
    FrmProd_class* OpenTree()
    {
        auto* w = new FrmProd_class;
        w->Load();
        return w;
    }
    static int RowOfCode(fpSpread* sp, const QString& code)
    {
        // Rows count from 1, so 0 can stand for "not found". As row 0 is also the heading, a
        // caller has to check the result before using it as a row.
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(ColCode, r) == code)
                return r;
        return 0;
    }
    static void Mark(FrmProd_class* w, int list, const QString& code)
    {
        const int r = RowOfCode(w->spList(list), code);
        // A failed ASSERT leaves this helper but not the test that called it; the code is printed
        // so the missing row can be told from the log.
        ASSERT_GT(r, 0) << code.toStdString();
        w->spList(list)->SetText(ColMark, r, QStringLiteral("1"));
        // The mark is set from code, so the count in the heading is brought up to date by an
        // explicit call.
        w->CountMarks(list);
    }
    static void Type(FrmProd_class* w, int list, int row, const QString& name)
    {
        // Plays one cell edit: edit mode on, the new text, edit mode off with the changed flag.
        // The first call still finds the old name in the cell, and the last one makes the window
        // store the new name.
        w->spList_EditMode(list, ColName, row, 1, false);
        w->spList(list)->SetText(ColName, row, name);
        w->spList_EditMode(list, ColName, row, 0, true);
    }
};
}

TEST_F(ProductClasses, EntryRowsAddClassesWithTheirNumbersAndCodes)
{
    REQUIRE_FIRM();
    FrmProd_class* w = OpenTree();
    fpSpread* large = w->spList(0);
    // The class table starts empty in this test, so the one row is the blank row in which a new
    // class is typed.
    ASSERT_EQ(large->MaxRows(), 1) << "only the entry row";
    // The caption carries the number of classes; the entry row does not count, hence 0.
    EXPECT_EQ(large->GetText(ColName, 0), QStringLiteral("대분류명(0)"));

    // A middle class while the large list's entry row is active is refused.
    Type(w, 1, 1, QStringLiteral("고아"));
    EXPECT_TRUE(HasBox(QStringLiteral("상위 분류가 선택되지 않았습니다.")));
    // The refusal also empties the cell again, so no typed name is left that looks stored.
    EXPECT_EQ(w->spList(1)->GetText(ColName, 1), QString());
    EXPECT_EQ(Count("pclass"), 0);

    Type(w, 0, 1, QStringLiteral("공구"));
    // The first class gets code 0001 and number 01. Its path is the number followed by six zeros,
    // and its level is 0.
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', fullpath, ':', plevel, ':', name) FROM pclass"),
              QStringLiteral("0001:01000000:0:공구"));
    ASSERT_EQ(large->MaxRows(), 2) << "a new entry row";
    EXPECT_EQ(large->GetText(ColNo, 1), "01");

    // With 01 and 03 the next large class is 04 (gaps stay); codes count over all levels.
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0012', '부품', 0, '03000000')");
    // The class with number 03 was inserted behind the window's back and the list was not queried
    // again, so 04 and 0013 can come only from reading the table. Both are the highest value in
    // use plus one: 03 gives 04, and code 0012 gives 0013.
    Type(w, 0, 2, QStringLiteral("소모품"));
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', fullpath) FROM pclass WHERE name = '소모품'"), "0013:04000000");

    // A middle class under the active large class, then a small class under it.
    w->btnQuery_Click();
    large->SetActiveCell(ColName, RowOfCode(large, "0012"));
    // FollowCursor tells the window that the large class in that row is now the parent, so the
    // next name typed in list 1 goes under 03.
    w->FollowCursor(0, RowOfCode(large, "0012"));
    Type(w, 1, 1, QStringLiteral("볼트류"));
    // The first middle class under 03 gets number 01, giving 0301, while its code goes on from
    // 0013 to 0014.
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', fullpath, ':', plevel) FROM pclass WHERE name = '볼트류'"), "0014:03010000:1");
    w->spList(1)->SetActiveCell(ColName, 1);
    Type(w, 2, 1, QStringLiteral("육각볼트"));
    // A small class has no number of its own: its path is the parent's four digits, 0301, followed
    // by its code, 0015.
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', fullpath, ':', plevel) FROM pclass WHERE name = '육각볼트'"),
              "0015:03010015:2");
    // For the same reason the number column of the small list shows the four-digit code, where the
    // large list shows two digits.
    EXPECT_EQ(w->spList(2)->GetText(ColNo, 1), "0015");

    // Renaming asks first; No keeps the old name.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    Type(w, 2, 1, QStringLiteral("사각볼트"));
    EXPECT_EQ(Text("SELECT name FROM pclass WHERE code = '0015'"), QStringLiteral("육각볼트"));
    // After No the grid has to show the stored name again, not just leave the table alone.
    EXPECT_EQ(w->spList(2)->GetText(ColName, 1), QStringLiteral("육각볼트"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    Type(w, 2, 1, QStringLiteral("사각볼트"));
    EXPECT_EQ(Text("SELECT name FROM pclass WHERE code = '0015'"), QStringLiteral("사각볼트"));
}

TEST_F(ProductClasses, NumbersAndCodesRunOutWithTheirMessage)
{
    REQUIRE_FIRM();
    // One class with the highest two-digit number is enough to block a new one: the next number is
    // the highest plus one, and 98 free numbers below it do not help.
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', 'L', 0, '99000000')");
    ProdClassTree::NewClass added;
    EXPECT_FALSE(ProdClassTree::AddClass(0, {}, QStringLiteral("또"), added));
    EXPECT_TRUE(HasBox(QStringLiteral("코드범위를 초과하였습니다.")));
    // Now the code is at its limit instead. A small class takes no number, so only the four-digit
    // code can stop the next call.
    Exec("UPDATE pclass SET code = '9999'");
    // Recorded messages are dropped so that the next check cannot be met by a box from the call
    // before.
    TestEnv::Clear();
    EXPECT_FALSE(ProdClassTree::AddClass(2, QStringLiteral("9901"), QStringLiteral("또"), added));
    EXPECT_TRUE(HasBox(QStringLiteral("최대 9999건")));
    // Neither refused call may leave a row behind.
    EXPECT_EQ(Count("pclass"), 1);
}

TEST_F(ProductClasses, DeletesStopAtClassesInUse)
{
    REQUIRE_FIRM();
    Tree();
    // P00002 moves from 0003 to 0009. That leaves 0003 without products and gives 0009 one, which
    // is what the second part of the test needs.
    Exec("UPDATE product_m SET classcode = '0009' WHERE code = 'P00002'");
    FrmProd_class* w = OpenTree();
    // Large 01 still has a middle class.
    Mark(w, 0, "0001");
    // The answer confirms the deletion. The class below is found in spite of the Yes, and the
    // large class stays.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click(0);
    EXPECT_TRUE(HasBox(QStringLiteral("하위분류(중분류)가 존재하므로 삭제할 수 없습니다.")));
    EXPECT_EQ(Count("pclass", "code = '0001'"), 1);

    // Small classes 0003 (free) and 0009 (P00002's): the first goes, the second stays, no notice.
    w->btnQuery_Click();
    w->spList(1)->SetActiveCell(ColName, 1);
    w->FollowCursor(1, 1);
    // Two small classes and the entry row make three rows; this shows that list 2 followed the
    // cursor to 0105.
    ASSERT_EQ(w->spList(2)->MaxRows(), 3);
    Mark(w, 2, "0009");
    Mark(w, 2, "0003");
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click(2);
    EXPECT_TRUE(HasBox(QStringLiteral("선택된 분류에 속하는 상품이 존재하므로 삭제할 수 없습니다.")));
    // Exactly one of the two is left, and the next check says which. A class in use does not bring
    // back the free one deleted in the same run.
    EXPECT_EQ(Count("pclass", "code IN ('0003', '0009')"), 1);
    EXPECT_EQ(Count("pclass", "code = '0009'"), 1);
    // A run that had to leave a marked class behind must not report success.
    EXPECT_TRUE(TestEnv::Notices().isEmpty());

    // Nothing marked.
    w->btnQuery_Click();
    TestEnv::Clear();
    w->btnRecDel_Click(2);
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요.")));
}

TEST_F(ProductClasses, ABlockDraggedOverSeveralRowsTurnsTheirMarksOver)
{
    REQUIRE_FIRM();
    Tree();
    FrmProd_class* w = OpenTree();
    fpSpread* sp = w->spList(0);
    ASSERT_GE(sp->MaxRows(), 3);
    sp->SetText(ColMark, 1, QStringLiteral("1"));
    // The test starts with one marked row, so turning over rows 1 to 3 must both clear a mark and
    // set new ones.
    w->CountMarks(0);
    // Dragged upwards from row 3 to row 1.
    emit sp->BlockSelected(ColName, 3, ColNo, 1);
    // The marks go from 1, 0, 0 to 0, 1, 1 and the count from 1 to 2. The drag ran from row 3 up
    // to row 1, so the range has to be put in order before the rows are walked.
    EXPECT_EQ(sp->GetText(ColMark, 1), "0");
    EXPECT_EQ(sp->GetText(ColMark, 2), "1");
    EXPECT_EQ(sp->GetText(ColMark, 3), "1");
    EXPECT_EQ(sp->GetText(ColMark, 0), "2");
    // The active cell ends where the drag ended, at ColNo in row 1, not where it began.
    EXPECT_EQ(sp->ActiveRow(), 1);
    EXPECT_EQ(sp->ActiveCol(), int(ColNo));
    // Within one row nothing turns over.
    emit sp->BlockSelected(ColNo, 2, ColName, 2);
    // A block of several cells in one row still reports a selection, so the window has to compare
    // the two row numbers; otherwise choosing text cells would change marks.
    EXPECT_EQ(sp->GetText(ColMark, 2), "1");
    EXPECT_EQ(sp->GetText(ColMark, 0), "2");
}

TEST_F(ProductClasses, AListWithoutTheFocusShowsItsActiveRowSelected)
{
    REQUIRE_FIRM();
    Tree();
    FrmProd_class* w = OpenTree();
    fpSpread* sp = w->spList(1);
    const int own = sp->OperationMode();
    // If the list already worked in mode 3, the check after the focus leaves would prove nothing.
    ASSERT_NE(own, 3);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(sp, &out);
    // The change on losing the focus is checked after the event loop has run. The way back is
    // checked straight after sendEvent, so it must happen within the event itself.
    QApplication::processEvents();
    EXPECT_EQ(sp->OperationMode(), 3);
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(sp, &in);
    // The list gets back the mode it had before, which has to be remembered and not assumed.
    EXPECT_EQ(sp->OperationMode(), own);
}

TEST_F(ProductClasses, MovingAMiddleClassClosesUpTheTargetFirst)
{
    REQUIRE_FIRM();
    Tree();
    FrmProd_class* w = OpenTree();
    w->spList(0)->SetActiveCell(ColName, 1);
    w->FollowCursor(0, 1);
    // The mark in the large list names the target and the mark in the middle list names what
    // moves. The active large class, 01, is the one the moved class leaves.
    Mark(w, 0, "0002");
    Mark(w, 1, "0010");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnMove_Click(1);
    EXPECT_TRUE(HasBox(QStringLiteral("선택한 자료들을 [부품]로 이동하시겠습니까?")));
    // Large 02 holds 0201 and 0204. Closing up turns 0204 into 0202 and takes small class 0013
    // along to 02020013; 0010 then gets the next number, 03. Its small classes 0003 and 0009
    // change their first four digits to 0203 and keep their codes.
    EXPECT_EQ(Paths(), "0001:01000000,0002:02000000,0003:02030003,0009:02030009,0010:02030000,0011:02010000,"
                       "0012:02020000,0013:02020013");
    EXPECT_EQ(RowOfCode(w->spList(1), "0010"), 0) << "the moved row left its list";
    EXPECT_EQ(Text("SELECT classcode FROM product_m WHERE code = 'P00001'"), "0013") << "products name classes by code";
}

TEST_F(ProductClasses, AMiddleClassMovedWithinItsLargeClassIsFoundByItsCode)
{
    REQUIRE_FIRM();
    // 0102 and 0103: closing up makes them 0101 and 0102, so the old path of
    // the moved class would now name its neighbour.
    Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '공구', 0, '01000000'), "
         "('0002', 'A', 1, '01020000'), ('0003', 'B', 1, '01030000'), ('0004', 'a', 2, '01020004'), "
         "('0005', 'b', 2, '01030005')");
    // Source and target are the same large class here. The middle class is named by its code,
    // 0002, because its path changes halfway through the move.
    ASSERT_TRUE(ProdClassTree::MoveMiddleClasses({QStringLiteral("0002")}, QStringLiteral("0001")));
    // A goes from 0102 to 0101 and B from 0103 to 0102, then A takes the number after the highest,
    // 03. Small class a ends under 0103 with A, and b under 0102 with B. Looking for A at its old
    // path 0102 would have moved B.
    EXPECT_EQ(Paths(), "0001:01000000,0002:01030000,0003:01020000,0004:01030004,0005:01020005");
}

TEST_F(ProductClasses, AFullLargeClassRefusesTheMoveAndNothingChanges)
{
    REQUIRE_FIRM();
    QString sql = QStringLiteral("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', 'L1', 0, '01000000'), "
                                 "('0002', 'L2', 0, '02000000'), ('0003', 'M', 1, '01070000'), ('0004', 's', 2, '01070004')");
    // Codes 0101 to 0199 take all the numbers from 0201 to 0299, so closing up cannot free one.
    // The zeros come in through a marker of their own: written straight after %2 they would be
    // read as marker %20.
    for (int n = 1; n <= 99; ++n)
        sql += QStringLiteral(", ('%1', 'm', 1, '02%2%3')").arg(100 + n, 4, 10, QLatin1Char('0')).arg(n, 2, 10, QLatin1Char('0')).arg("0000");
    Exec(sql);
    const QString before = Paths();
    EXPECT_FALSE(ProdClassTree::MoveMiddleClasses({QStringLiteral("0003")}, QStringLiteral("0002")));
    EXPECT_TRUE(HasBox(QStringLiteral("코드범위를 초과하였습니다.")));
    // The comparison covers the target's middle classes as well as the one that was to move, since
    // closing up writes to the target before the new number is taken.
    EXPECT_EQ(Paths(), before);
}

TEST_F(ProductClasses, SmallClassesAndProductsMoveAndParentsAreCheckedFirst)
{
    REQUIRE_FIRM();
    Tree();
    FrmProd_class* w = OpenTree();
    // Two parents marked: refused before anything moves.
    w->spList(0)->SetActiveCell(ColName, 2);
    w->FollowCursor(0, 2);
    const int mid = RowOfCode(w->spList(1), "0012");
    // A row of 0 would be the heading, and the cursor steps below would then work on no class at
    // all.
    ASSERT_GT(mid, 0);
    w->spList(1)->SetActiveCell(ColName, mid);
    w->FollowCursor(1, mid);
    Mark(w, 1, "0011");
    Mark(w, 1, "0012");
    Mark(w, 2, "0013");
    // No answer is queued, as the two marked parents are refused before the question is asked.
    w->btnMove_Click(2);
    EXPECT_TRUE(HasBox(QStringLiteral("상위분류(중분류)가 2개이상 선택되었습니다. 하나만 선택하세요.")));
    EXPECT_EQ(Text("SELECT fullpath FROM pclass WHERE code = '0013'"), "02040013");
    // One parent: only the first four characters change.
    w->spList(1)->SetText(ColMark, RowOfCode(w->spList(1), "0012"), "0");
    // Only 0011 is marked now, although the cursor is still on 0012. The target follows the mark
    // and not the active row.
    w->CountMarks(1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnMove_Click(2);
    // 02040013 becomes 02010013. The last four digits are the class's own code, so they hold under
    // any parent, and P00001 needs no change.
    EXPECT_EQ(Text("SELECT fullpath FROM pclass WHERE code = '0013'"), "02010013");
    EXPECT_EQ(Text("SELECT classcode FROM product_m WHERE code = 'P00001'"), "0013");

    // Products take the small class's code only.
    ASSERT_TRUE(ProdClassTree::MoveProducts({QStringLiteral("P00001"), QStringLiteral("P00002")}, QStringLiteral("0009")));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(classcode ORDER BY code) FROM product_m WHERE code IN ('P00001', 'P00002')"),
              "0009,0009");
    // Moving products writes to product_m; the class they go to keeps its path.
    EXPECT_EQ(Text("SELECT fullpath FROM pclass WHERE code = '0009'"), "01050009");
}

namespace {
// One run of the percentage job: the base price, which side is applied with which percentage, and
// the result expected at site 1.
struct PctCase {
    const char* what;
    double base;
    bool buy;
    double buyPct;
    bool sale;
    double salePct;
    const char* expect;  // buypricepct/salepricepct/buyprice/saleprice of site 1 afterwards
};
// Without this GoogleTest would print the raw bytes of the struct when a case fails.
void PrintTo(const PctCase& c, std::ostream* os) { *os << c.what; }
class ClassPricePct : public ProductClasses, public ::testing::WithParamInterface<PctCase> {};
// 10000 plus 10 percent is 11000, and plus 25.5 percent is 12550. 999 plus 12.5 percent is
// 1123.875, stored as 1124. A side that is not applied keeps its old price, 1000 or 1500, and its
// percentage of 0. With base 0 the percentages are stored but the prices stay.
const PctCase kPct[] = {
    {"both", 10000, true, 10, true, 25.5, "10/25.5/11000/12550"},
    {"half rounds away from zero", 999, true, 12.5, false, 0, "12.5/0/1124/1500"},
    {"only sales", 10000, false, 0, true, 20, "0/20/1000/12000"},
    {"base 0 keeps prices", 0, true, 10, true, 10, "10/10/1000/1500"},
};
}

TEST_P(ClassPricePct, SetsPercentagesAndPricesAtEverySite)
{
    REQUIRE_FIRM();
    const PctCase& c = GetParam();
    Tree();
    // The update has no site in its condition, so the rows of P00001 at both sites start from the
    // same base price.
    Exec(QStringLiteral("UPDATE product_d SET baseprice = %1 WHERE pcode = 'P00001'").arg(c.base));
    Exec("UPDATE product_m SET classcode = '0013' WHERE code IN ('P00004')");
    Exec("INSERT INTO special_price (part, ccode, pcode, amount) VALUES (1, 'C0000001', 'P00001', 10), "
         "(0, 'C0000001', 'P00004', 10)");
    // The return value counts products, not site rows: P00001 has two sites and still counts once,
    // and hidden P00004 in the same class does not count.
    EXPECT_EQ(ProdClassTree::ApplyPricePct("0013", c.buy, c.buyPct, c.sale, c.salePct, 1), 1);
    EXPECT_EQ(Text("SELECT CONCAT(buypricepct, '/', salepricepct, '/', buyprice, '/', saleprice) FROM product_d "
                   "WHERE pcode = 'P00001' AND ocode = 1"),
              c.expect);
    // Site 2 takes the same percentages (its prices from site 1's base).
    EXPECT_EQ(Text("SELECT CONCAT(buypricepct, '/', salepricepct) FROM product_d WHERE pcode = 'P00001' AND ocode = 2"),
              QString::fromLatin1(c.expect).section('/', 0, 1));
    // A customer's special price for a repriced product is removed, even where base 0 left the
    // prices as they were.
    EXPECT_EQ(Count("special_price", "pcode = 'P00001'"), 0);
    EXPECT_EQ(Count("special_price", "pcode = 'P00004'"), 1) << "a hidden product is left alone";
    EXPECT_EQ(Text("SELECT salepricepct FROM product_d WHERE pcode = 'P00004' AND ocode = 1"), "0");
}
// GoogleTest allows letters, digits and underscores in a test name, and the case texts contain
// spaces, so the cases are named by index and their text appears through PrintTo.
INSTANTIATE_TEST_SUITE_P(Cases, ClassPricePct, ::testing::ValuesIn(kPct),
                         [](const auto& i) { return "case" + std::to_string(i.index); });

TEST_F(ProductClasses, PercentageWindowAsksAndCounts)
{
    REQUIRE_FIRM();
    Tree();
    Exec("UPDATE product_d SET baseprice = 2000 WHERE pcode = 'P00002'");
    auto* w = new FrmProd_util_pricepct;
    w->Load();
    // Neither side is ticked yet, so the window refuses with -1, the same value it returns further
    // down for a class without products.
    EXPECT_EQ(w->btnOK_Click(), -1);
    EXPECT_TRUE(HasBox(QStringLiteral("적용할 단가율이 입력되지 않았습니다.")));
    ASSERT_GE(w->cmbPCls()->FindCODE("0003", true), 0);
    // Index 1 is the sales side and index 0 the buying side, for the tick box and the percentage
    // field alike.
    w->chkApply(1)->setChecked(true);
    w->htField(1)->SetText("50");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_EQ(w->btnOK_Click(), 1);
    EXPECT_TRUE(HasBox(QStringLiteral("1건의 상품자료가 변경되었습니다.")));
    // 2000 plus 50 percent is 3000. Site 2 is read here to show that the window's run reaches
    // beyond site 1.
    EXPECT_EQ(Num("SELECT saleprice FROM product_d WHERE pcode = 'P00002' AND ocode = 2"), 3000);
    ASSERT_GE(w->cmbPCls()->FindCODE("0009", true), 0);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_EQ(w->btnOK_Click(), -1);
    EXPECT_TRUE(HasBox(QStringLiteral("대분류에 속하는 상품이 하나도 없습니다.")));
}

// Another workstation's change of a class product's base price, stored and
// not committed, as the percentages are applied: the window's run waits for
// it and prices every site from the base price it committed.
TEST_F(ProductClasses, PercentagesTakeTheBasePriceTheyWaitedFor)
{
    REQUIRE_FIRM();
    Tree();
    Exec("UPDATE product_d SET baseprice = 1000 WHERE pcode = 'P00002'");
    // A second connection with the same settings changes the base price at site 1 and keeps its
    // transaction open, which leaves that row locked. Site 2 still has 1000.
    HeldSave other(cMySQL::SettingsOf(modMySQL_Func::MainConnection()), [](SqlTransaction& tx) {
        return tx.Execute(QStringLiteral("UPDATE product_d SET baseprice = 2000 WHERE pcode = 'P00002' AND ocode = 1")).Ok();
    });
    // If the other change were not really held, the run would have nothing to wait for and could
    // pass without proving anything.
    ASSERT_TRUE(other.Holding()) << other.why.toStdString();
    auto* w = new FrmProd_util_pricepct;
    w->Load();
    ASSERT_GE(w->cmbPCls()->FindCODE("0003", true), 0);
    w->chkApply(0)->setChecked(true);
    w->htField(0)->SetText("10");
    w->chkApply(1)->setChecked(true);
    w->htField(1)->SetText("50");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // The commit has to be arranged before the click, because the click does not return until the
    // lock is gone.
    other.CommitAfter(700);
    EXPECT_EQ(w->btnOK_Click(), 1);
    ASSERT_TRUE(other.Committed());
    // 2000 gives 2200 and 3000 at both sites. A base price read before the wait would give 1100
    // and 1500, and site 2's own base of 1000 would give the same wrong prices there.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('/', ocode, buyprice, saleprice) ORDER BY ocode) FROM product_d "
                   "WHERE pcode = 'P00002'"),
              "1/2200/3000,2/2200/3000");
}

// ---------------------------------------------------------------- sets

namespace {
// The set editor's tests add to the tree a setting that gives new sets an automatic code, and
// helpers that type into the editor as a user would.
class SetProducts : public ProductClasses {
protected:
    void SetUp() override
    {
        ProductClasses::SetUp();
        // Tree() writes to the database, so it is skipped when the base fixture has no usable one.
        if (!db.Ok())
            return;
        Tree();
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "NewProdSet_AutoCode0", "1");
    }
    FrmProd_saveset* OpenSet(int mode, const QString& param = {})
    {
        // Mode 1 is a new set, here with class 0013 chosen beforehand; 2 edits the stored set
        // named by param, and 3 copies it. The null pointer means that no product list is told of
        // a save. Make works because SetUp registered the forms.
        auto* w = static_cast<FrmProd_saveset*>(FormRegistry::Make(QStringLiteral("FrmProd_saveset")));
        w->SetFormMode(mode, mode == 1 ? QStringLiteral("0013") : QString(), nullptr, param);
        return w;
    }
    // A new set 정비세트 of one P00001, saved; its code.
    QString SavedSet()
    {
        // Barcode 8801 is P00001, so the set costs 1500 to sell and 1000 to buy. If the save fails
        // the returned code is empty, which callers check before going on.
        FrmProd_saveset* w = OpenSet(1);
        Cell(w, FrmProd_saveset::ColName, 1, "8801");
        w->htField(2)->SetText(QStringLiteral("정비세트"));
        EXPECT_TRUE(w->btnSave_Click()) << BoxTexts().join(" | ").toStdString();
        return Text("SELECT code FROM product_m WHERE name = '정비세트'");
    }
    // Types over a field's text and saves from the field by F2.
    static void TypeAndSave(HCText* field, const QString& text)
    {
        // Real key events are sent instead of SetText, so the editor sees the field changed the
        // way a user changes it; which fields were typed decides what a save writes.
        QLineEdit* box = field->txtBox();
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        // Each character travels as the text of a key event without a key code, since Hangul
        // syllables have none. The selected old text is replaced by the first one.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_F2);
        QApplication::processEvents();
    }
    // The editor of a stored set, shown and active as a user has it.
    FrmProd_saveset* OpenShown(const QString& code)
    {
        FrmProd_saveset* e = OpenSet(2, code);
        // A field takes the keyboard focus only in an active window, so showing the editor alone
        // is not enough for TypeAndSave.
        e->show();
        QApplication::setActiveWindow(e);
        (void)QTest::qWaitForWindowActive(e);
        return e;
    }
    // The prompts of the recorded message boxes, used as failure text: a refused save then tells
    // its reason in the test log.
    static QStringList BoxTexts()
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }
    static void Cell(FrmProd_saveset* w, int col, int row, const QString& text)
    {
        // The same three steps as Type(), for the single grid of the set editor. The closing call
        // is what looks up a barcode or works out the amounts.
        w->spList_EditMode(col, row, 1, false);
        w->spList()->SetText(col, row, text);
        w->spList_EditMode(col, row, 0, true);
    }
    QString Parts(const QString& set)
    {
        // Sequence, component and quantity in one string: two of P00001 and one of P00002 read
        // "1:P00001:2,2:P00002:1".
        return Text("SELECT GROUP_CONCAT(CONCAT(seq, ':', pscode, ':', qnt) ORDER BY seq) FROM prodset WHERE pcode = '" +
                    set + "'");
    }
};
}

TEST_F(SetProducts, ASetIsSavedEditedAndDeletedWithItsComponents)
{
    REQUIRE_FIRM();
    FrmProd_saveset* w = OpenSet(1);
    EXPECT_EQ(w->Caption(), QStringLiteral("세트 - 『신규입력』"));
    EXPECT_EQ(w->cmbField()->Text2(), "0013");
    EXPECT_EQ(w->cmbUnit()->currentText(), QStringLiteral("세트"));
    fpSpread* sp = w->spList();
    // Barcodes into the empty last row; a quantity typed afterwards.
    Cell(w, FrmProd_saveset::ColName, 1, "8801");
    // Filling the last row adds a new empty one below it, so the grid always has one row more than
    // the set has components here.
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(FrmProd_saveset::ColCode, 1), "P00001");
    EXPECT_EQ(sp->GetText(FrmProd_saveset::ColQnt, 1), "1");
    EXPECT_EQ(sp->GetText(FrmProd_saveset::ColAmount, 1), "1500");
    EXPECT_EQ(sp->GetText(FrmProd_saveset::ColBuyAmount, 1), "1000");
    Cell(w, FrmProd_saveset::ColName, 2, "8802");
    Cell(w, FrmProd_saveset::ColQnt, 1, "2");
    // Changing the quantity works the amount out again: 2 times 1500 is 3000.
    EXPECT_EQ(sp->GetText(FrmProd_saveset::ColAmount, 1), "3000");
    EXPECT_TRUE(w->ListChanged());
    w->htField(2)->SetText(QStringLiteral("정비세트"));
    w->htField(1)->SetText("9901");
    ASSERT_TRUE(w->btnSave_Click()) << BoxTexts().join(" | ").toStdString();
    const QString code = Text("SELECT code FROM product_m WHERE name = '정비세트'");
    EXPECT_EQ(code, "000001") << "the first automatic six-digit code";
    // The value 2 in bmanage marks the product as a set; the class, unit and barcode come from the
    // editor's fields.
    EXPECT_EQ(Text("SELECT CONCAT(bmanage, ':', classcode, ':', unit, ':', bcode, ':', taxmode) FROM product_m WHERE code = '" +
                   code + "'"),
              QStringLiteral("2:0013:세트:9901:1"));
    // Sale price: 2 times 1500 plus 300 is 3300. Buy price: 2 times 1000 plus 200 is 2200. Both
    // sums are stored at both sites.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(ocode, ':', saleprice, ':', buyprice) ORDER BY ocode) FROM product_d "
                   "WHERE pcode = '" + code + "'"),
              "1:3300:2200,2:3300:2200");
    EXPECT_EQ(Parts(code), "1:P00001:2,2:P00002:1");
    EXPECT_EQ(Count("invn_real", "pcode = '" + code + "'"), 4) << "stock rows in every site and warehouse";
    EXPECT_EQ(Count("invn_base", "pcode = '" + code + "' AND yyyymm = '000000'"), 4);

    // Edit without touching the grid: components stay, prices go to every site.
    w = OpenSet(2, code);
    EXPECT_EQ(w->Caption(), QStringLiteral("세트 - 『수정』"));
    ASSERT_EQ(w->spList()->MaxRows(), 3);
    // With the box on, the sale price follows the sum of the components. It is switched off first
    // so that the 3000 set by hand is kept.
    w->chkAutoCode(2)->setChecked(false);
    w->htField(5)->SetText("3000");
    ASSERT_TRUE(w->btnSave_Click()) << BoxTexts().join(" | ").toStdString();
    EXPECT_EQ(Parts(code), "1:P00001:2,2:P00002:1");
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(saleprice ORDER BY ocode) FROM product_d WHERE pcode = '" + code + "'"),
              "3000,3000");

    // Deleting the first row (F4, Yes) closes the rows up; closing unsaved asks.
    w = OpenSet(2, code);
    w->spList()->SetActiveCell(FrmProd_saveset::ColName, 1);
    // Answers are used up in order: Yes goes to the question about deleting the row, No to the one
    // about closing with unsaved changes.
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});
    QTest::keyClick(w->spList(), Qt::Key_F4);
    ASSERT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_EQ(w->spList()->GetText(FrmProd_saveset::ColCode, 1), "P00002");
    EXPECT_FALSE(w->Unload()) << "the changed list asks, and No keeps the window";
    ASSERT_TRUE(w->btnSave_Click());
    // P00002 was second and is now stored as number 1, so the sequence is written anew without a
    // gap.
    EXPECT_EQ(Parts(code), "1:P00002:1");

    // Deleting the set takes its components along.
    Exec("DELETE FROM product_m WHERE code = '" + code + "'");
    // The product was deleted by a plain SQL statement and no program code ran, so it is the
    // database itself that removes the component rows.
    EXPECT_EQ(Count("prodset", "pcode = '" + code + "'"), 0);
}

TEST_F(SetProducts, KeysAndClicksStoreASetWhoseSaleMovesTheComponentsStock)
{
    REQUIRE_FIRM();
    FrmProd_saveset* w = OpenSet(1);
    w->show();
    fpSpread* sp = w->spList();
    QApplication::setActiveWindow(w);
    // The focus is on the grid at first and later moves to the name field, from which F2 saves.
    sp->setFocus();
    sp->SetActiveCell(FrmProd_saveset::ColName, 1);
    // The grid's own edit events: a barcode into the name cell, then the quantity.
    Cell(w, FrmProd_saveset::ColName, 1, "8802");
    Cell(w, FrmProd_saveset::ColQnt, 1, "3");
    QTest::keyClicks(w->htField(3)->txtBox(), "10EA");
    w->htField(2)->txtBox()->setFocus();
    w->htField(2)->SetText(QStringLiteral("너트묶음"));
    QTest::keyClick(w->htField(2)->txtBox(), Qt::Key_F2);
    const QString code = Text("SELECT code FROM product_m WHERE name = '너트묶음'");
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(Parts(code), "1:P00002:3");
    // Three nuts at 300 make 900. Field 3 is stored as norm.
    EXPECT_EQ(Text("SELECT CONCAT(norm, ':', saleprice) FROM product_m, product_d WHERE pcode = code AND ocode = 1 "
                   "AND code = '" + code + "'"),
              "10EA:900");

    // Two sets sold from warehouse 1: six nuts leave it.
    modMain::UseSetProd = true;
    // Both settings belong together: set products have to be in use, and the mode says how a sale
    // of one treats its components.
    modMain::SetProdMode = 1;
    modMain_SQL_Trans::AutoMakingSetProd(QStringLiteral("2026-12-16"), code, 2, 1, QString());
    // 2 sets times 3 nuts are 6. Nothing was in stock before, so the amount goes below zero and is
    // not refused. The set itself keeps a stock of 0.
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), -6);
    EXPECT_EQ(Stock(code, 1, 1), 0);
}

// A set's editor left open while a price job or another workstation sets
// its prices: a save of the name keeps them, a typed price over one that
// moved meanwhile is refused in Korean and the set shown as stored.
TEST_F(SetProducts, AnEditorLeftOpenNeverWritesItsPricesOverThoseStoredMeanwhile)
{
    REQUIRE_FIRM();
    const QString code = SavedSet();
    ASSERT_FALSE(code.isEmpty());
    FrmProd_saveset* w = nullptr;
    // One text for both sites, sale price before buy price, rounded so that decimals do not
    // disturb the comparison.
    const QString prices = "SELECT GROUP_CONCAT(CONCAT(ROUND(saleprice), '/', ROUND(buyprice)) ORDER BY ocode) "
                           "FROM product_d WHERE pcode = '" + code + "'";
    ASSERT_EQ(Text(prices), "1500/1000,1500/1000");

    // A price job raised the buy price: the name typed and saved keeps it.
    w = OpenShown(code);
    // The editor was loaded before this update and still holds a buy price of 1000. Writing back
    // all its fields would undo the 1200.
    Exec("UPDATE product_d SET buyprice = 1200 WHERE pcode = '" + code + "'");
    TestEnv::Clear();
    TypeAndSave(w->htField(3), "10EA");
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")));
    EXPECT_EQ(Text("SELECT norm FROM product_m WHERE code = '" + code + "'"), "10EA");
    EXPECT_EQ(Text(prices), "1500/1200,1500/1200");
    // The next part needs an editor that loads the prices as they are now, so the old one is
    // closed.
    FormRegistry::UnloadAll();

    // The sale price set elsewhere, then typed here: refused, the set shown as stored.
    w = OpenShown(code);
    Exec("UPDATE product_d SET saleprice = 1700 WHERE pcode = '" + code + "'");
    TestEnv::Clear();
    // Prices by hand: the sums of the components are not asked for.
    for (int i : {2, 3}) {
        // Both boxes start switched on and a click turns each one over; the check makes sure it is
        // off. Left on, the sums would fill in the price fields instead of the typed value.
        QTest::mouseClick(w->chkAutoCode(i), Qt::LeftButton);
        ASSERT_FALSE(w->chkAutoCode(i)->isChecked());
    }
    TypeAndSave(w->htField(5), "1800");
    EXPECT_TRUE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")));
    EXPECT_EQ(Text(prices), "1700/1200,1700/1200");
    // The refused 1800 is gone and the field shows the stored 1700. That becomes the value the
    // next save is compared with.
    EXPECT_EQ(VbVal(w->htField(5)->Text()), 1700);
    // Typed again over what it shows now: stored at every site.
    TestEnv::Clear();
    // The same text is typed again and now passes, because the stored price still equals the one
    // loaded after the refusal. The buy price of 1200 stays untouched.
    TypeAndSave(w->htField(5), "1800");
    EXPECT_FALSE(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")));
    EXPECT_EQ(Text(prices), "1800/1200,1800/1200");
}

// The set's header left open while another workstation renames the set:
// a save writes only the header columns typed (a tax mode the list cannot
// show stays as stored), keeps the rename under a typed size, and refuses
// a name typed over it, the set shown as stored.
TEST_F(SetProducts, AnEditorLeftOpenWritesOnlyTheHeaderColumnsTypedAndNeverOverARenameMeanwhile)
{
    REQUIRE_FIRM();
    const QString code = SavedSet();
    ASSERT_FALSE(code.isEmpty());
    FrmProd_saveset* w = nullptr;
    // CONCAT_WS keeps the place of an empty string, so a set without a size reads "정비세트B//5/세트/0"
    // with two slashes together.
    const QString header = "SELECT CONCAT_WS('/', name, norm, taxmode, unit, hidden) FROM product_m WHERE code = '" + code + "'";
    struct Case {
        const char* what;
        // The marker %1 in the statement is replaced by the set's code when the case runs.
        const char* meanwhile;  // the other workstation's write after the load (empty: none)
        int field;              // 2 name, 3 size
        const char* typed;
        bool saved;
        const char* stored;     // name/size/tax mode/unit/hidden afterwards
    } cases[] = {
        {"nothing meanwhile, the size typed", "", 3, "10EA", true, "정비세트/10EA/5/세트/0"},
        {"renamed meanwhile, the size typed: the rename kept", "UPDATE product_m SET name = '정비세트B' WHERE code = '%1'", 3,
         "10EA", true, "정비세트B/10EA/5/세트/0"},
        {"renamed meanwhile, the name typed: refused", "UPDATE product_m SET name = '정비세트B' WHERE code = '%1'", 2,
         "정비세트C", false, "정비세트B//5/세트/0"},
        {"the unit changed meanwhile, the name typed: both kept", "UPDATE product_m SET unit = 'BOX' WHERE code = '%1'", 2,
         "정비세트C", true, "정비세트C//5/BOX/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The editor of the case before is closed before the row is reset, so no case starts with
        // values loaded earlier.
        FormRegistry::UnloadAll();
        Exec("UPDATE product_m SET name = '정비세트', norm = '', taxmode = 5, unit = '세트', hidden = 0 WHERE code = '" + code + "'");
        w = OpenShown(code);
        // An empty text means that no other workstation writes in this case.
        if (*c.meanwhile)
            Exec(QString::fromUtf8(c.meanwhile).arg(code));
        TestEnv::Clear();
        TypeAndSave(w->htField(c.field), QString::fromUtf8(c.typed));
        // The message must appear exactly when the case expects a refusal, so a needless one fails
        // the test too.
        EXPECT_EQ(HasBox(QStringLiteral("다른 곳에서 수정된 자료입니다.")), !c.saved) << BoxTexts().join(" | ").toStdString();
        EXPECT_EQ(Text(header), QString::fromUtf8(c.stored));
        if (!c.saved) {
            // After a refusal the window stays open and shows the other workstation's name, not
            // the one typed.
            ASSERT_TRUE(w->IsLoaded());
            EXPECT_EQ(w->htField(2)->Text(), Text("SELECT name FROM product_m WHERE code = '" + code + "'"));
        }
    }
}

TEST_F(SetProducts, BadComponentListsAreRefusedBeforeAnythingIsWritten)
{
    REQUIRE_FIRM();
    FrmProd_saveset* w = OpenSet(1);
    w->htField(2)->SetText(QStringLiteral("세트B"));
    // The list holds just its empty last row, which does not count as a component.
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_TRUE(HasBox(QStringLiteral("구성품은 최소 한개이상 등록되어야 합니다.")));

    // A quantity in the empty row makes a row without a product.
    Cell(w, FrmProd_saveset::ColQnt, 1, "2");
    // The quantity alone makes row 1 a real row and adds an empty one after it, but it still has
    // no product code.
    ASSERT_EQ(w->spList()->MaxRows(), 2);
    TestEnv::Clear();
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_TRUE(HasBox(QStringLiteral("1번째 줄에 구성품이 지정되지 않았습니다.")));

    // The same component twice puts the cursor on the second.
    Cell(w, FrmProd_saveset::ColName, 1, "8801");
    Cell(w, FrmProd_saveset::ColName, 2, "8801");
    TestEnv::Clear();
    EXPECT_FALSE(w->btnSave_Click());
    EXPECT_TRUE(HasBox(QStringLiteral("볼트(M6) 구성품이 2줄이상 등록되었습니다.")));
    // The message gives the component's name and not its row, so the cursor shows where the second
    // entry is.
    EXPECT_EQ(w->spList()->ActiveRow(), 2);

    // The last row cannot be deleted; Enter on its empty name reaches for the
    // product picker, which this test program does not hold: nothing is added.
    w->spList()->SetActiveCell(FrmProd_saveset::ColName, 3);
    TestEnv::Clear();
    w->btnDelRow_Click();
    EXPECT_TRUE(HasBox(QStringLiteral("마지막 줄은 삭제할 수 없습니다.")));
    TestEnv::Clear();
    w->spList_EditMode(FrmProd_saveset::ColName, 3, 1, false);
    w->spList_EnterKey();
    w->spList_EditMode(FrmProd_saveset::ColName, 3, 0, false);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    // Two filled rows and the empty last one: neither the refused deletion nor Enter has changed
    // the list.
    EXPECT_EQ(w->spList()->MaxRows(), 3);
    EXPECT_EQ(Count("product_m", "name = '세트B'"), 0);
    // The one set found is the fixture's own, so none of the refused saves left a product behind.
    EXPECT_EQ(Count("product_m", "bmanage = 2"), 1);
}

TEST_F(SetProducts, ACopyTakesTheNextCodeAndAsksAboutTheBarcode)
{
    REQUIRE_FIRM();
    FrmProd_saveset* w = OpenSet(3, QStringLiteral("P00003"));
    EXPECT_EQ(w->Caption(), QStringLiteral("세트 - 『복사』"));
    // The copy mode, 3, is used for loading only. From then on the editor works as for a new set,
    // so a save adds a product and leaves P00003 alone.
    EXPECT_EQ(w->Mode(), 1);
    // The code is the one field that must not be copied; left empty, it is filled with the next
    // automatic code on saving.
    EXPECT_EQ(w->htField(0)->Text(), QString());
    w->cmbField()->FindCODE("0013", true);
    w->htField(2)->SetText(QStringLiteral("공구세트2"));
    // Yes lets the copy keep barcode 8803 although P00003 has it too.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    ASSERT_TRUE(w->btnSave_Click());
    EXPECT_TRUE(HasBox(QStringLiteral("『8803』는 이미 등록된 바코드입니다.")));
    const QString code = Text("SELECT code FROM product_m WHERE name = '공구세트2'");
    EXPECT_EQ(code, "000001");
    // The components are stored again under the new code with the quantities of the original.
    EXPECT_EQ(Parts(code), "1:P00001:2,2:P00002:4");
    EXPECT_EQ(Text("SELECT bcode FROM product_m WHERE code = '" + code + "'"), "8803");
}

TEST_F(SetProducts, PicturesAreCheckedAndSharedCopiesNeverReplaceAnotherFile)
{
    REQUIRE_FIRM();
    const QString root = TestEnv::TempRoot();
    QDir().mkpath(root + "/pics");
    const QString src = root + "/pics/front.jpg";
    {
        // The inner block closes the file at its end, so the bytes are written out before the
        // picture is copied.
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("picture-1");
    }
    QString path;
    // A slash and 99 letters make 100 bytes, the longest path accepted; one letter more is
    // refused. Sharing is not yet switched on at this point.
    const QString longPath = QStringLiteral("/") + QString(99, QLatin1Char('a'));
    EXPECT_TRUE(SetPictures::TakePicture(longPath, path)) << "100 bytes are accepted";
    EXPECT_FALSE(SetPictures::TakePicture(longPath + "b", path));
    EXPECT_TRUE(HasBox(QStringLiteral("이미지 경로가 너무 깁니다.")));

    modMain::ShareProdImg = true;
    modMain::ProdImgFolder = root + "/shared/";
    QDir().mkpath(modMain::ProdImgFolder);
    {
        // A different picture with the same file name already lies in the shared folder, so
        // copying by name alone would replace it.
        QFile other(modMain::ProdImgFolder + "front.jpg");
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another product");
    }
    ASSERT_TRUE(SetPictures::TakePicture(src, path));
    // The new file gets a number behind its name, and the path handed back is that of the copy,
    // not of the source.
    EXPECT_EQ(path, modMain::ProdImgFolder + "front_1.jpg");
    QFile kept(modMain::ProdImgFolder + "front.jpg");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("another product"));
    // The same picture again reuses its copy; a file inside the folder stays as it is.
    QString again;
    ASSERT_TRUE(SetPictures::TakePicture(src, again));
    // The copy with equal content is found again and no front_2.jpg is made. In the next call the
    // source already is the shared file, and its path comes back unchanged.
    EXPECT_EQ(again, path);
    ASSERT_TRUE(SetPictures::TakePicture(path, again));
    EXPECT_EQ(again, path);

    // The editor stores the path, and removing asks (No keeps it).
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest&) { return src; });
    FrmProd_saveset* w = OpenSet(2, QStringLiteral("P00003"));
    // The editor counts its pictures from 0 and the table from 1, so picture 2 is stored in column
    // pic3.
    w->btnPic_Click(2);
    EXPECT_EQ(w->PicPath(2), path);
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->btnPicDel_Click(2);
    EXPECT_EQ(w->PicPath(2), path);
    ASSERT_TRUE(w->btnSave_Click());
    EXPECT_EQ(Text("SELECT pic3 FROM product_m WHERE code = 'P00003'"), path);
    // The handler refers to a local variable of this test, so it has to be taken out before the
    // test ends.
    modCMDialog::SetOpenHandler({});
}

TEST_F(SetProducts, TheListOpensItsWindowsAfterTheRightsAndHearsEachSave)
{
    REQUIRE_FIRM();
    QStringList shown;
    // The handler takes the place of the user in a modal window. For the class tree it only notes
    // the name; for the set editor it enters and saves a set.
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        shown << f->Name();
        auto* w = qobject_cast<FrmProd_saveset*>(f);
        if (!w)
            return;
        EXPECT_TRUE(w->chkContinueAdd()->isChecked());
        Cell(w, FrmProd_saveset::ColName, 1, "8801");
        w->htField(2)->SetText(QStringLiteral("볼트하나"));
        EXPECT_TRUE(w->btnSave_Click());
        // One row means that the list was emptied for the next set, although the saved code still
        // reached the product list.
        EXPECT_EQ(w->spList()->MaxRows(), 1) << "continuing entry starts afresh";
    });
    ListStub list;
    EXPECT_TRUE(ProductClassForms::OpenClassTree(&list));
    EXPECT_TRUE(ProductClassForms::OpenSetEditor(1, QStringLiteral("0013"), &list, QString()));
    EXPECT_EQ(shown, QStringList({"FrmProd_class", "FrmProd_saveset"}));
    // Exactly one call arrives: mode 1, the new code, and true for a set product. Opening the
    // class tree adds none.
    EXPECT_EQ(list.calls, QStringList{"1:000001:1"});
    EXPECT_EQ(Text("SELECT CONCAT(classcode, ':', bmanage) FROM product_m WHERE code = '000001'"), "0013:2");

    // Percentages only with base prices; a user without the right is refused.
    EXPECT_FALSE(ProductClassForms::OpenPricePct(&list));
    // With base prices switched on, user 01 is refused because of the missing right to the class
    // menu.
    modMain::UseBasePrice = true;
    modMain::CurUserCode = QStringLiteral("01");
    EXPECT_FALSE(ProductClassForms::OpenClassTree(&list));
    EXPECT_TRUE(HasBox(QStringLiteral("해당메뉴[상품분류 관리] 사용권한이 없습니다.")));
    // A refused window is never handed to the modal handler, so the list of shown windows still
    // has the first two.
    EXPECT_EQ(shown.size(), 2);
}

#include "test_product_classes.moc"
