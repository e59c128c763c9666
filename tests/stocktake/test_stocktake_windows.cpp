// The stocktaking, adjustment history and safety-stock windows driven as a
// user drives them, and the database afterwards.
#include "core/db/CommonOptions.h"
#include "StocktakeFixture.h"
#include "app/OnDisplay.h"
#include "support/ClerkKeys.h"
#include "stocktake/FrmRPT_InvnChk.h"
#include "stocktake/FrmRPT_invnedit.h"
#include "stocktake/FrmRPT_safeInvn.h"
#include "stocktake/FrmRPT_safeInvn_Sub.h"
#include "support/ModalSteps.h"
#include "stocktake/StocktakeForms.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Sends keys, clicks and cell edits to forms made by name through the form registry, then compares
// grid cells, message boxes and table rows. Open loads and shows a form, TypeIntoCell works
// through the cell's editor, and RowOf finds a row by its content. Settle runs the event loop
// after an action, because a check made at once could miss work that is still queued. Answers to
// message boxes must be queued before the click or key that raises them. As the book stock comes
// from movement rows, tests set the live stock in invn_real beside them.
void Settle()
{
    // Handling one event can post another, so a single pass may leave work behind; three passes
    // cover short chains.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Types into a grid cell through its editor and leaves it with Enter.
void TypeIntoCell(fpSpread* sp, int col, int row, const QString& text)
{
    sp->setFocus();
    // A failed ASSERT returns from this helper alone; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(sp->SetActiveCell(col, row));
    // Grid columns and rows count from 1, the model's from 0 and with the row first: column 2 of
    // row 3 is index(2, 1).
    const QModelIndex at = sp->model()->index(row - 1, col - 1);
    // Called through the base class, where the edit that takes just an index is a public slot.
    static_cast<QAbstractItemView*>(sp)->edit(at);
    auto* line = qobject_cast<QLineEdit*>(sp->indexWidget(at));
    ASSERT_NE(line, nullptr) << "the cell is in edit mode";
    line->selectAll();
    // Typing an empty string sends no key and would leave the old text standing, so Delete clears
    // the selection instead.
    if (text.isEmpty())
        QTest::keyClick(line, Qt::Key_Delete);
    else
        QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
    Settle();
}

// Searches from the top and returns the first match, counted from 1. A result of 0 means not found
// and is no data row, so check it before using it as one.
int RowOf(fpSpread* sp, int col, const QString& code)
{
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(col, r) == code)
            return r;
    return 0;
}
}

class StocktakeWindowTest : public StocktakeTest {
protected:
    void SetUp() override
    {
        StocktakeTest::SetUp();
        if (!db.Ok())
            return;
        StocktakeForms::Register();
    }
    void TearDown() override
    {
        // The windows go first, while the database fixture they work on still stands. This also
        // closes the window of a test that stopped at a failed assertion.
        FormRegistry::UnloadAll();
        StocktakeTest::TearDown();
    }
    template <class F>
    F* Open(const char* name)
    {
        auto* f = qobject_cast<F*>(FormRegistry::Make(QString::fromLatin1(name)));
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // pointer does not allow. The null is handed on, and the tests assert on it themselves.
        EXPECT_NE(f, nullptr);
        if (f) {
            f->Load();
            f->Show();
            Settle();
        }
        return f;
    }
};

TEST_F(StocktakeWindowTest, ACountTypedInSavedAsAnAdjustmentEmptiedAndUndone)
{
    REQUIRE_FIRM();
    Buy("2024-03-10", "P00001", 1, 1, 15, 100);
    Buy("2024-03-10", "P00002", 1, 1, 4, 100);
    Exec("UPDATE invn_real SET qnt = 15 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    auto* f = Open<FrmRPT_InvnChk>("FrmRPT_InvnChk");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("재고실사"));
    f->hcDate()->SetText(QStringLiteral("2024-03-20"));
    QTest::keyClick(f, Qt::Key_F5);
    Settle();
    fpSpread* sp = f->spList();
    const int r1 = RowOf(sp, FrmRPT_InvnChk::cPCode, QStringLiteral("P00001"));
    const int r2 = RowOf(sp, FrmRPT_InvnChk::cPCode, QStringLiteral("P00002"));
    ASSERT_GT(r1, 0);
    ASSERT_GT(r2, 0);
    EXPECT_EQ(sp->GetText(FrmRPT_InvnChk::cBook, r1), QStringLiteral("15"));

    // Leaving the cell with Enter stores the count at once, before any save button. The difference
    // shown is 12 - 15 = -3, and the row takes over the code of the stored count.
    TypeIntoCell(sp, FrmRPT_InvnChk::cCount, r1, QStringLiteral("12"));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(dealdate, '|', ocode, '|', scode, '|', qnt) FROM invn_chk WHERE pcode = 'P00001'")),
              QStringLiteral("2024-03-20|1|1|12"));
    EXPECT_EQ(sp->GetText(FrmRPT_InvnChk::cChkCode, r1), Text(QStringLiteral("SELECT code FROM invn_chk")));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_InvnChk::cDiff, r1)), -3);
    // A count typed and emptied again is no count: P00002 keeps its stock.
    TypeIntoCell(sp, FrmRPT_InvnChk::cCount, r2, QStringLiteral("1"));
    TypeIntoCell(sp, FrmRPT_InvnChk::cCount, r2, QString());
    EXPECT_EQ(Count(QStringLiteral("invn_chk")), 1);

    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnSaveDiff()->click();
    Settle();
    // One row for two listed products: the emptied count of P00002 leaves no difference to post.
    EXPECT_TRUE(HasBox(QStringLiteral("1건의 자료가 저장되었습니다.")));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(pcode, '|', qnt, '|', price, '|', bigo) FROM invn_edit")),
              QStringLiteral("P00001|-3|1000|재고실사"));
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 12);
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), 4);
    // The adjustment is part of the book stock, so the window has to show 15 - 3 = 12 after the
    // save without the user querying again.
    EXPECT_EQ(sp->GetText(FrmRPT_InvnChk::cBook, r1), QStringLiteral("12"));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_InvnChk::cDiff, r1)), 0);

    // The undo: counts and stocktaking adjustments go, the stock comes back.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRecDel()->click();
    Settle();
    EXPECT_TRUE(HasBox(QStringLiteral("2024-03-20일 해당창고의 모든 실사재고량과 오차맞춤한 자료를 한꺼번에 삭제합니다.")));
    EXPECT_EQ(Count(QStringLiteral("invn_chk")) + Count(QStringLiteral("invn_edit")), 0);
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), 15);
    EXPECT_EQ(sp->GetText(FrmRPT_InvnChk::cCount, r1), QString());

    // A print is logged.
    QTest::keyClick(f, Qt::Key_F7);
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0")), 1);
}

// A count sheet typed down the list: each count and Enter, and the next
// count is the next product's; Enter on the last row stays there.
TEST_F(StocktakeWindowTest, ACountSheetTypedDownTheListGivesEachProductItsCount)
{
    REQUIRE_FIRM();
    for (const Pace pace : {Pace::AtEase, Pace::Ahead}) {
        SCOPED_TRACE(pace == Pace::Ahead ? "typed ahead of the window" : "typed at ease");
        // Counts left from the first pace would already fill the cells and could hide an entry
        // that went to the wrong row in the second.
        Exec("DELETE FROM invn_chk");
        auto* f = Open<FrmRPT_InvnChk>("FrmRPT_InvnChk");
        ASSERT_NE(f, nullptr);
        // The keys go to whichever widget has the focus, and the application has a focus widget
        // only while one of its windows is active.
        QApplication::setActiveWindow(f->window());
        (void)QTest::qWaitForWindowActive(f->window());
        f->hcDate()->SetText(QStringLiteral("2024-03-20"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        Settle();
        fpSpread* sp = f->spList();
        ASSERT_EQ(sp->MaxRows(), 3);
        ASSERT_TRUE(sp->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == sp);
        ASSERT_EQ(sp->ActiveCol(), FrmRPT_InvnChk::cCount);
        ASSERT_EQ(sp->ActiveRow(), 1);
        // Four entries for three rows: the Enter after 5 cannot move further down, so 6 replaces
        // it on the last row.
        for (const char* k : {"97", "22", "5", "6"}) {
            KeysIntoFocus(QString::fromLatin1(k), pace);
            // A fatal failure inside the helper does not end this loop by itself.
            if (HasFatalFailure())
                return;
        }
        QTest::qWait(50);
        QStringList listed;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            listed << sp->GetText(FrmRPT_InvnChk::cPName, r) + QLatin1Char(' ') + sp->GetText(FrmRPT_InvnChk::cCount, r);
        EXPECT_EQ(listed.join(QStringLiteral(", ")), QStringLiteral("너트 97, 볼트 22, 부싱 6"));
        // Read from the table by product name, so a count stored under the neighbouring product
        // shows up even when the grid looks right.
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(p.name, ' ', c.qnt) ORDER BY p.name SEPARATOR ', ') "
                       "FROM invn_chk c JOIN product_m p ON p.code = c.pcode"),
                  QStringLiteral("너트 97, 볼트 22, 부싱 6"));
        EXPECT_EQ(sp->ActiveRow(), 3);
        // Closed here so that the second pace begins with a new window and the cursor back on the
        // first row.
        f->Unload();
        Settle();
    }
}

TEST_F(StocktakeWindowTest, ACountSheetTypedOnADisplay)
{
    // On the display the sheet test runs in its own right; starting it from here again would nest
    // one run in another.
    if (ondisplay::OnTheDisplay())
        return;
    ondisplay::RunOnDisplay("StocktakeWindowTest.ACountSheetTypedDownTheListGivesEachProductItsCount", QSize(1024, 768));
}

TEST_F(StocktakeWindowTest, ResetCountsEverythingAsZeroAndItsSaveCanBeDeclined)
{
    REQUIRE_FIRM();
    Base("000000", "P00001", 1, 1, 0, 5);
    Base("000000", "P00005", 1, 1, 0, -2);
    Exec("UPDATE invn_real SET qnt = 5 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = -2 WHERE pcode = 'P00005' AND ocode = 1 AND scode = 1");
    auto* f = Open<FrmRPT_InvnChk>("FrmRPT_InvnChk");
    ASSERT_NE(f, nullptr);
    f->hcDate()->SetText(QStringLiteral("2024-03-20"));
    f->btnQuery()->click();
    Settle();
    ASSERT_EQ(f->spList()->MaxRows(), 3);
    // Yes to the reset, No to its save: the zero counts stay, nothing is adjusted.
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsNo});
    f->btnClearJego()->click();
    Settle();
    // Every listed product gets a zero count, including P00002, which has no stock to clear.
    EXPECT_EQ(Count(QStringLiteral("invn_chk"), QStringLiteral("qnt = 0")), 3);
    EXPECT_EQ(Count(QStringLiteral("invn_edit")), 0);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes, modMsgBox::AnsYes});
    f->btnClearJego()->click();
    Settle();
    // Against counts of zero the book stocks 5, 0 and -2 give -5, nothing and +2, hence two rows.
    EXPECT_TRUE(HasBox(QStringLiteral("2건의 자료가 저장되었습니다.")));
    for (const char* p : {"P00001", "P00002", "P00005"})
        EXPECT_EQ(Stock(QString::fromLatin1(p), 1, 1), 0) << p;
}

TEST_F(StocktakeWindowTest, StocktakingRefusesAClosedMonthAndAnEmptyGrid)
{
    REQUIRE_FIRM();
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202403")));
    auto* f = Open<FrmRPT_InvnChk>("FrmRPT_InvnChk");
    ASSERT_NE(f, nullptr);
    // No query has run yet, so the three buttons meet an empty grid, and each answers with a
    // message of its own.
    f->btnSaveDiff()->click();
    f->btnClearJego()->click();
    f->btnRecDel()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("오차를 맞출 자료가 없습니다. 조회를 먼저 하세요.")));
    EXPECT_TRUE(HasBox(QStringLiteral("초기화 할 자료가 없습니다. 조회를 먼저 하세요.")));
    EXPECT_TRUE(HasBox(QStringLiteral("삭제할 자료가 없습니다. 조회를 먼저 하세요.")));
    f->hcDate()->SetText(QStringLiteral("2024-03-31"));
    f->btnQuery()->click();
    Settle();
    fpSpread* sp = f->spList();
    const int r1 = RowOf(sp, FrmRPT_InvnChk::cPCode, QStringLiteral("P00001"));
    ASSERT_GT(r1, 0);
    TestEnv::Clear();
    // A closed month can still be queried; the refusal comes when the count is to be stored. The
    // cell is then emptied again, so that it shows no count the table does not hold.
    TypeIntoCell(sp, FrmRPT_InvnChk::cCount, r1, QStringLiteral("5"));
    EXPECT_TRUE(HasBox(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.")));
    EXPECT_EQ(sp->GetText(FrmRPT_InvnChk::cCount, r1), QString());
    EXPECT_EQ(Count(QStringLiteral("invn_chk")), 0);
}

TEST_F(StocktakeWindowTest, AdjustmentHistoryTotalsAndDeletesOutsideClosedMonths)
{
    REQUIRE_FIRM();
    Edit("2024-03-31", "P00001", 1, 1, 5);
    Edit("2024-04-01", "P00002", 1, 1, -2);
    Edit("2024-04-01", "P00005", 1, 2, 3);
    Edit("2024-04-01", "P00005", 2, 1, 50);  // another site: never listed
    Exec("UPDATE invn_real SET qnt = -2 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202403")));
    auto* f = Open<FrmRPT_invnedit>("FrmRPT_invnedit");
    ASSERT_NE(f, nullptr);
    f->hmDate()->SetText1(QStringLiteral("2024-03-01"));
    f->hmDate()->SetText2(QStringLiteral("2024-04-30"));
    // The first entry covers both warehouses: the 3 from warehouse 2 is part of the total below.
    f->hcmbSHouse()->SetListIndex(0);
    QTest::keyClick(f, Qt::Key_F5);
    Settle();
    fpSpread* sp = f->spList();
    // Three adjustments of this site and the total row, 5 - 2 + 3 = 6. The 50 of the other site
    // would show up here.
    ASSERT_EQ(sp->MaxRows(), 4);
    EXPECT_EQ(sp->GetText(FrmRPT_invnedit::cDate, 4), QStringLiteral("[합 계]"));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_invnedit::cQnt, 4)), 6);

    // The total row and a closed month are refused.
    TestEnv::Clear();
    sp->SetActiveCell(1, 4);
    QTest::keyClick(f, Qt::Key_F4);
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요.")));
    sp->SetActiveCell(1, RowOf(sp, FrmRPT_invnedit::cDate, QStringLiteral("2024-03-31")));
    QTest::keyClick(f, Qt::Key_F4);
    EXPECT_TRUE(HasBox(QStringLiteral("전표를 처리하실려면 마감을 풀어주세요.")));
    // This counts the table and not the grid: the fourth row is the other site's.
    EXPECT_EQ(Count(QStringLiteral("invn_edit")), 4);

    sp->SetActiveCell(1, RowOf(sp, FrmRPT_invnedit::cPCode, QStringLiteral("P00002")));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(f, Qt::Key_F4);
    Settle();
    EXPECT_EQ(Count(QStringLiteral("invn_edit")), 3);
    // Removing an adjustment takes its quantity back out of the stock, -2 - (-2) = 0, and the
    // total moves from 6 to 8.
    EXPECT_EQ(Stock(QStringLiteral("P00002"), 1, 1), 0);
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_invnedit::cQnt, 3)), 8);

    // The last data row deleted: the total row stays, with 0.
    f->hmDate()->SetText1(QStringLiteral("2024-04-01"));
    QTest::keyClick(f, Qt::Key_F5);
    Settle();
    ASSERT_EQ(sp->MaxRows(), 2);
    sp->SetActiveCell(1, 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(f, Qt::Key_F4);
    Settle();
    // What remains is the row in the closed month and the one of the other site.
    EXPECT_EQ(Count(QStringLiteral("invn_edit")), 2);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(FrmRPT_invnedit::cDate, 1), QStringLiteral("[합 계]"));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_invnedit::cQnt, 1)), 0);
    f->hmDate()->SetText1(QStringLiteral("2024-03-01"));

    // "입고" lists only additions.
    f->cboFilter()->setCurrentIndex(2);
    f->btnQuery()->click();
    Settle();
    EXPECT_EQ(sp->MaxRows(), 0);
}

TEST_F(StocktakeWindowTest, SafetyStockListSuggestsOrdersAndMakesThemPurchaseOrders)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_d SET safeqnt = 10, safeqntmax = 30 WHERE pcode = 'P00001' AND ocode = 1");
    // No maximum is given here, so the suggestion fills up to the minimum, 5 - 1 = 4. P00001 has a
    // maximum and is filled up to that: 30 - 4 = 26.
    Exec("UPDATE product_d SET safeqnt = 5 WHERE pcode = 'P00002' AND ocode = 1");
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = 1 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    Exec("UPDATE product_m SET ccode = 'C0000001' WHERE code IN ('P00001', 'P00002')");
    auto* f = Open<FrmRPT_safeInvn>("FrmRPT_safeInvn");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->cboMode()->currentIndex(), 2);
    EXPECT_EQ(f->spList()->MaxRows(), 0) << "no query while loading";
    QTest::keyClick(f, Qt::Key_F5);
    Settle();
    fpSpread* sp = f->spList();
    ASSERT_EQ(sp->MaxRows(), 3);
    const int r1 = RowOf(sp, FrmRPT_safeInvn::cPCode, QStringLiteral("P00001"));
    const int r2 = RowOf(sp, FrmRPT_safeInvn::cPCode, QStringLiteral("P00002"));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_safeInvn::cOrder, r1)), 26);
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_safeInvn::cOrder, r2)), 4);
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_safeInvn::cOrder, 3)), 30);

    // The user corrects one quantity, then the rows become one purchase order.
    TypeIntoCell(sp, FrmRPT_safeInvn::cOrder, r2, QStringLiteral("6"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnPurchase()->click();
    Settle();
    // Both products have the supplier C0000001, so two rows make a single order.
    EXPECT_TRUE(HasBox(QStringLiteral("1건의 발주서가 등록되었습니다.")));
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(part, '|', ccode, '|', COUNT(*)) FROM ordbook_m")), QStringLiteral("0|C0000001|1"));
    // P00002 must carry the typed 6 and not the suggested 4, which shows that the order is made
    // from the grid as the user left it.
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(pcode, '=', ordqnt, '@', price) ORDER BY pcode) FROM ordbook_d")),
              QStringLiteral("P00001=26@1000,P00002=6@200"));
    // This list logs neither its prints nor the order sheet.
    QTest::keyClick(f, Qt::Key_F7);
    QTest::keyClick(f, Qt::Key_F6);
    EXPECT_EQ(Count(QStringLiteral("exportlog")), 0);
    EXPECT_EQ(f->spOrd()->MaxRows(), 2) << "the rows with an order quantity";
}

TEST_F(StocktakeWindowTest, ADoubleClickOnASupplierOpensItsReducedListWithItsOwnOrderQuantities)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_d SET safeqnt = 10, safeqntmax = 30 WHERE pcode = 'P00001' AND ocode = 1");
    Exec("UPDATE product_d SET safeqnt = 5 WHERE pcode = 'P00002' AND ocode = 1");
    Exec("UPDATE invn_real SET qnt = 4 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
    Exec("UPDATE invn_real SET qnt = 1 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    Exec("UPDATE product_m SET ccode = 'C0000001' WHERE code = 'P00001'");
    // The supplier to be clicked is just the second one of P00002, yet its reduced list must hold
    // this product too.
    Exec("UPDATE product_m SET ccode = 'C0000003', ccode2 = 'C0000001' WHERE code = 'P00002'");
    auto* f = Open<FrmRPT_safeInvn>("FrmRPT_safeInvn");
    ASSERT_NE(f, nullptr);
    f->btnQuery()->click();
    Settle();
    fpSpread* sp = f->spList();
    const int r1 = RowOf(sp, FrmRPT_safeInvn::cPCode, QStringLiteral("P00001"));
    ASSERT_GT(r1, 0);
    QStringList seen;
    // Starting values that no expected result has, so a step that never ran is noticed.
    int kind = -1, sheetRows = -1;
    ModalSteps modals;
    // Set up before the double click, because the emit returns only once the modal window has
    // closed. The step copies out what is checked later, as it unloads the window at its end.
    modals.PlayModals({[&](TaskForm* w) {
        auto* sub = qobject_cast<FrmRPT_safeInvn_Sub*>(w);
        ASSERT_NE(sub, nullptr);
        kind = sub->cboMode()->currentIndex();
        EXPECT_EQ(sub->fbCust()->CODE(), QStringLiteral("C0000001"));
        fpSpread* s = sub->spList();
        for (int r = 1; r <= s->MaxRows(); ++r)
            seen << s->GetText(FrmRPT_safeInvn_Sub::cPCode, r) + QLatin1Char('=') + s->GetText(FrmRPT_safeInvn_Sub::cOrder, r);
        sub->btnOrderSheet()->click();
        sheetRows = sub->spOrd()->MaxRows();
        sub->Unload();
    }});
    // The signal is raised directly, with the grid's column and row, in place of a double click of
    // the mouse.
    emit sp->DblClick(FrmRPT_safeInvn::cSupp1, r1);
    Settle();
    EXPECT_EQ(modals.ModalsPlayed(), 1u);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(sheetRows, 2);
    // The entry comes from the order sheet button; no print key is pressed in this test.
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0")), 1) << "the reduced list logs its prints";
    // The second supplier counts here; the total row sums the order quantities.
    EXPECT_EQ(seen, (QStringList{"P00002=4", "P00001=26", "[합 계]=30"}));
}
