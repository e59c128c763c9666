// The customer list, picker, memo and points windows on the fixture firm.
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "masters/FrmCust_admin.h"
#include "masters/FrmCust_memo.h"
#include "masters/FrmCust_save.h"
#include "masters/FrmCust_sel.h"
#include "masters/FrmRecvPoint.h"
#include "masters/MastersForms.h"
#include "masters/frmBasePoint_spr.h"
#include "support/GridClicks.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modInputBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <set>

namespace {
// Closing half of the refusal text; the delete test puts "해당 데이터가 「" and the label of the blocking
// record in front of it.
const QString kInUse = QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다.");

// Sends a press and release for each character, with the character carried as event text, since
// Hangul syllables have no Qt key code. The text goes in at the cursor and replaces nothing, so a
// field that already holds text has to be emptied first.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Gathers one column over rows 1 to MaxRows, as row 0 is not data. A set ignores sort order but
// also merges repeated rows, so where repeats matter the caller has to check a count as well.
std::set<QString> codes(fpSpread* sp, int col)
{
    std::set<QString> out;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        out.insert(sp->GetText(col, r));
    return out;
}
}

// Fixture for the customer windows. It registers the forms, pins the settings the expectations
// depend on, and puts the shared form handlers back to empty after each test.
class CustomerWindows : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        MastersForms::Register();
        // Automatic codes are switched on for every test here: the add test expects the generated
        // 00000001, and the short-code test counts on one click to untick the box.
        for (const char* k : {"NewCust_AutoCode"})
            VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", k, "1");
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "거래처검색_상호명보기", "0");
        VbSettings::SaveSetting(AppEnv::AppTitle(), "정렬기준", "거래처", "0");
    }
    void TearDown() override
    {
        // A test's handlers may hold references to its local variables, which are gone by now, so
        // both are emptied before the remaining forms are unloaded and before the base class tears
        // down.
        FormRegistry::SetModalHandler({});
        modInputBox::SetHandler({});
        FormRegistry::UnloadAll();
        FirmTest::TearDown();
    }
    // Adds one customer for each case the filters must tell apart. part is 0 for supplier, 1 for
    // buyer and 2 for both; ocode is the site. So S is a plain supplier, B a buyer, O a supplier
    // with maketype 1 (outsourcing), X a buyer at site 2, and H a hidden customer of both kinds.
    void MoreCustomers()
    {
        Exec("INSERT INTO customer (code, compname, compalias, part, ocode, maketype, hidden, telno3) VALUES "
             "('S0000001', '공급상사', '공급', 0, 1, 0, 0, ''), ('B0000001', '구매상회', '구매', 1, 1, 0, 0, ''), "
             "('O0000001', '외주공방', '외주', 0, 1, 1, 0, '02-123-4567'), "
             "('X0000001', '강남손님', '강남', 1, 2, 0, 0, ''), ('H0000001', '숨은곳', '숨은', 2, 1, 0, 1, '')");
    }
};

// The filter is up to three fields split by a NUL character: kind, outsourcing, site. Kind 0 or 1
// also brings in the customers that are both, and kind 2 takes all three kinds. With no site given
// the results stay at site 1, while an explicit site 0 lifts that limit and lets X0000001 in.
// H0000001 is hidden and is in no expected set.
TEST_F(CustomerWindows, PickerFilterTextSelectsKindOutsourcingAndSite)
{
    REQUIRE_FIRM();
    MoreCustomers();
    // Built from a QChar because a NUL inside a plain C string literal would end the text there.
    const QString nul(QChar(0));
    // The three fixture customers are of both kinds and belong to site 1, so they appear in most
    // of the expected sets. They drop out when outsourcing is asked for, when the site is 2, and
    // for the unknown kind 3.
    const std::set<QString> both{"C0000001", "C0000002", "C0000003"};
    auto with = [&](std::initializer_list<const char*> extra) {
        std::set<QString> s = both;
        for (const char* e : extra)
            s.insert(QString::fromLatin1(e));
        return s;
    };
    struct Case {
        QString filter;
        std::set<QString> expected;
    } cases[] = {
        {QString(), with({"S0000001", "O0000001"})},  // a first lookup without filter: suppliers and both
        {"1", with({"B0000001"})},
        {"0", with({"S0000001", "O0000001"})},
        {"2", with({"S0000001", "B0000001", "O0000001"})},
        {"0" + nul + "1", {"O0000001"}},
        {"2" + nul + "0" + nul + "0", with({"S0000001", "B0000001", "O0000001", "X0000001"})},
        {"1" + nul + "0" + nul + "2", {"X0000001"}},
        {"3", {}},
        {"x" + nul + "y", with({"S0000001", "O0000001"})},  // text that is no number reads as 0
    };
    for (const Case& c : cases) {
        // Each case gets a new picker, so no filter from the case before can affect the result.
        auto* p = new FrmCust_sel;
        p->Load();
        const long n = p->FindRecords(QString(), c.filter);
        EXPECT_EQ(codes(p->spList(), 3), c.expected) << c.filter.toStdString();
        // The set comparison would miss a customer listed twice; the returned count must match
        // too.
        EXPECT_EQ(n, long(c.expected.size())) << c.filter.toStdString();
        p->Unload();
    }
}

TEST_F(CustomerWindows, PickerKindDoesNotCarryOverAndPhoneTermsFindEveryNumber)
{
    REQUIRE_FIRM();
    MoreCustomers();
    auto* p = new FrmCust_sel;
    p->Load();
    // Leaves kind 1 behind in the first picker. The second one must start again at kind 0 and site
    // 1.
    p->FindRecords(QString(), "1");
    EXPECT_EQ(p->KindFilter(), 1);
    p->Unload();
    auto* again = new FrmCust_sel;
    again->Load();
    EXPECT_EQ(again->KindFilter(), 0);
    EXPECT_EQ(again->SiteFilter(), 1);
    // Ten digits typed without dashes reach telno3, which holds them inside.
    EXPECT_EQ(FrmCust_sel::PhoneTerm("0212345678"), "02-1234-5678");
    // Text without digits is not turned into a phone number: a two-character word comes back as it
    // is, a six-character one comes back empty.
    EXPECT_EQ(FrmCust_sel::PhoneTerm("서해"), QStringLiteral("서해"));
    EXPECT_EQ(FrmCust_sel::PhoneTerm("가나다라마바"), "");
    // Nine digits must find the stored 02-123-4567, so the dashes go in as 2-3-4 here, against
    // 2-4-4 for the ten digits above.
    EXPECT_EQ(again->FindRecords("021234567", "2"), 1);
    // The result is the code and the short name (compalias 외주, not compname 외주공방) joined by a NUL.
    EXPECT_EQ(again->Result(), QStringLiteral("O0000001") + QChar(0) + QStringLiteral("외주"));
    // A hidden customer is not found even by its exact code.
    EXPECT_EQ(again->FindRecords("H0000001", "2"), 0);
}

TEST_F(CustomerWindows, LookupDriverTakesOneHitAndShowsItsAlarmNote)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET alarmnote = '외상 주의' WHERE code = 'C0000002'");
    QString code;
    // One hit is taken at once: the name is returned, the code comes back through the second
    // argument, and the customer's alarm note is shown in a box.
    const QString name = modMain_sel::SelCust(QStringLiteral("동해"), code, "2", nullptr, 0, false);
    EXPECT_EQ(code, "C0000002");
    EXPECT_EQ(name, QStringLiteral("동해"));
    EXPECT_TRUE(HasBox(QStringLiteral("외상 주의")));

    // Several hits: the picker shows; the user chooses the second row.
    FormRegistry::SetModalHandler([](TaskForm* f) {
        auto* p = qobject_cast<FrmCust_sel*>(f);
        ASSERT_TRUE(p);
        // Column first, then row, as in GetText: this is row 2 of the code column.
        p->spList()->SetActiveCell(3, 2);
        p->btnSel_Click();
    });
    // Emptied so that the code found by the first lookup cannot satisfy the check below.
    code.clear();
    EXPECT_FALSE(modMain_sel::SelCust(QString(), code, "2", nullptr, 0, false).isEmpty());
    // Checks the common start of the code only, so the test does not depend on how the picker
    // sorts its rows.
    EXPECT_TRUE(code.startsWith("C000000"));
}

TEST_F(CustomerWindows, DeleteIsRefusedWhileTheCustomerIsInUseAndTakesItsMonthBasesAlong)
{
    REQUIRE_FIRM();
    auto* w = new FrmCust_admin;
    w->Load();
    // Each case holds a statement that puts C0000003 in use, and the name the refusal must give
    // for that kind of record.
    struct Case {
        const char* use;
        const char* label;
    } cases[] = {
        {"INSERT INTO sale (code, ccode) VALUES ('240101010001', 'C0000003')", "매출전표(샘플출고)"},
        {"INSERT INTO payment (ccode) VALUES ('C0000003')", "출금전표"},
        {"INSERT INTO ordbook_m (ccode) VALUES ('C0000003')", "주문서"},
        {"INSERT INTO ocustlink (ocode_from, ocode_to, ccode) VALUES (1, 2, 'C0000003')", "사업장-거래처연결"},
        {"INSERT INTO special_price (ccode, pcode) VALUES ('C0000003', 'P00001')", "특별단가"},
        {"INSERT INTO special_dc (ccode, pcode, part, amount) VALUES ('C0000003', 'P00001', 1, 100)", "특별DC"},
        {"INSERT INTO pclsdc (ccode, clscode) VALUES ('C0000003', '0101')", "분류별 할인율"},
        {"INSERT INTO qltydc (ccode, qcode) VALUES ('C0000003', 1)", "재질별 할인율"},
    };
    // Run after each case so that one blocking record exists at a time; a leftover from an earlier
    // table could be the one named in the next refusal.
    const char* clear[] = {"DELETE FROM sale", "DELETE FROM payment", "DELETE FROM ordbook_m", "DELETE FROM ocustlink",
                           "DELETE FROM special_price", "DELETE FROM special_dc", "DELETE FROM pclsdc", "DELETE FROM qltydc"};
    for (const Case& c : cases) {
        Exec(c.use);
        // Drops what earlier cases recorded, so the box found below comes from this delete.
        TestEnv::Clear();
        EXPECT_FALSE(w->RecDelete("C0000003")) << c.use;
        EXPECT_TRUE(HasBox(QStringLiteral("해당 데이터가 「") + QString::fromUtf8(c.label) + kInUse)) << c.use;
        EXPECT_EQ(Count("customer", "code = 'C0000003'"), 1);
        for (const char* sql : clear)
            Exec(sql);
    }
    // guest is refused by its code, with a message of its own, and not because a record uses it.
    EXPECT_FALSE(w->RecDelete("guest"));
    EXPECT_TRUE(HasBox(QStringLiteral("비회원(guest)은 쇼핑몰버전에 필수자료이므로, 삭제할 수 없습니다.")));
    // Month bases and the customer link on a product do not block a delete. The cust_base row goes
    // with the customer, while the product stays and its ccode reads back empty.
    Exec("INSERT INTO cust_base (yyyymm, ccode) VALUES ('202405', 'C0000003')");
    Exec("UPDATE product_m SET ccode = 'C0000003' WHERE code = 'P00001'");
    EXPECT_TRUE(w->RecDelete("C0000003"));
    EXPECT_EQ(Count("customer", "code = 'C0000003'"), 0);
    EXPECT_EQ(Count("cust_base", "ccode = 'C0000003'"), 0);
    EXPECT_EQ(Text("SELECT ccode FROM product_m WHERE code = 'P00001'"), "");
}

// Rows are deleted from the top until one is refused. With row 2 in use, row 1 goes and row 3 is
// not tried, which leaves 2 customers; skipping the refused row and going on would leave 1.
TEST_F(CustomerWindows, DeletingASelectionStopsAtTheFirstCustomerInUse)
{
    REQUIRE_FIRM();
    auto* w = new FrmCust_admin;
    w->Load();
    w->TabStrip1()->setCurrentIndex(2);
    w->Refresh_Sheet();
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 3);
    // The receipt is booked on whichever customer stands in row 2, so the test does not depend on
    // the sort order.
    Exec("INSERT INTO receive (ccode) VALUES ('" + sp->GetText(1, 2) + "')");
    sp->SelectBlock(1, 1, sp->MaxCols(), 3);
    // The answer to the confirmation has to be queued before the click, because the click handler
    // asks for it while it runs.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    EXPECT_EQ(Count("customer", "code LIKE 'C%'"), 2);
    EXPECT_EQ(sp->MaxRows(), 2);
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    // The summary comes after the refusal, so it is the last notice, and it still reports the one
    // row already deleted.
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("1건의 자료를 삭제하였습니다."));
    EXPECT_EQ(w->TabStrip1()->tabText(2), QStringLiteral(" 매입.매출처  :  총 2 건"));
}

TEST_F(CustomerWindows, ListCountsFollowHiddenAndSiteOnlyAndOtherUsersSeeTheirSite)
{
    REQUIRE_FIRM();
    MoreCustomers();
    auto* w = new FrmCust_admin;
    w->Load();
    // The grid stays empty until Refresh_Sheet is called, but the tab captions carry their counts
    // from loading on.
    EXPECT_EQ(w->spList()->MaxRows(), 0) << "opening runs no query";
    // S and O are the two suppliers. The buyer count below is 1 because X belongs to site 2, and
    // the last tab shows 3 because H is hidden.
    EXPECT_EQ(w->TabStrip1()->tabText(0), QStringLiteral(" 매입처  :  총 2 건"));
    EXPECT_EQ(w->TabStrip1()->tabText(1), QStringLiteral(" 매출처  :  총 1 건"));
    EXPECT_EQ(w->TabStrip1()->tabText(2), QStringLiteral(" 매입.매출처  :  총 3 건"));
    EXPECT_FALSE(w->hcmbBPlace()->Enabled());
    w->TabStrip1()->setCurrentIndex(1);
    w->Refresh_Sheet();
    EXPECT_EQ(codes(w->spList(), 1), std::set<QString>{"B0000001"});
    // Showing hidden customers adds H to the last tab, 3 + 1 = 4, and its name is drawn in red.
    w->chkShowHidden()->click();
    w->TabStrip1()->setCurrentIndex(2);
    w->Refresh_Sheet();
    EXPECT_EQ(w->spList()->MaxRows(), 4);
    EXPECT_EQ(w->TabStrip1()->tabText(2), QStringLiteral(" 매입.매출처  :  총 4 건"));
    for (int r = 1; r <= w->spList()->MaxRows(); ++r) {
        if (w->spList()->GetText(1, r) == "H0000001") {
            EXPECT_EQ(w->spList()->CellForeColor(2, r), fpSpread::RGB(255, 0, 0));
        }
    }
    // The balance column follows the tab: receivable less payable on both kinds.
    for (int r = 1; r <= w->spList()->MaxRows(); ++r) {
        if (w->spList()->GetText(1, r) == "C0000001") {
            EXPECT_EQ(w->spList()->GetText(13, r), "700");
        }
    }
}

// The list opens on its usual tab when that tab has customers, else on one
// that has them.
TEST_F(CustomerWindows, ListOpensOnATabThatHasCustomers)
{
    REQUIRE_FIRM();
    // Each UPDATE sets part on every row, so the cases need no reset between them; the DELETE has
    // to come last, as later updates would find no rows. In the fourth case the usual tab 2 is
    // empty while tab 0 has one customer and tab 1 has two, and tab 1 is opened. With no customers
    // at all it stays on tab 2.
    const struct { const char* parts; int tab; } cases[] = {
        {"UPDATE customer SET part = 2", 2},
        {"UPDATE customer SET part = 1", 1},
        {"UPDATE customer SET part = 0", 0},
        {"UPDATE customer SET part = IF(code = 'C0000001', 0, 1)", 1},
        {"DELETE FROM customer", 2},
    };
    for (const auto& c : cases) {
        Exec(c.parts);
        auto* w = new FrmCust_admin;
        w->Load();
        EXPECT_EQ(w->TabStrip1()->currentIndex(), c.tab) << c.parts;
        delete w;
    }
}

TEST_F(CustomerWindows, AddingFromTheListByKeysStoresTheCustomerAndAppendsItsRow)
{
    REQUIRE_FIRM();
    auto* w = new FrmCust_admin;
    w->Load();
    w->Refresh_Sheet();
    const int rows = w->spList()->MaxRows();
    // Set before the key press: the list opens the editor as a modal form, so this handler runs
    // inside the keyClick below and the new row is there when that call returns.
    FormRegistry::SetModalHandler([this](TaskForm* f) {
        auto* ed = qobject_cast<FrmCust_save*>(f);
        ASSERT_TRUE(ed);
        EXPECT_EQ(ed->Caption(), QStringLiteral("거래처 - 『신규입력』"));
        EXPECT_TRUE(ed->chkContinueAdd()->isChecked());
        // Unticked so that the dialog takes one customer and is done.
        ed->chkContinueAdd()->setChecked(false);
        typeText(ed->htField(1)->txtBox(), QStringLiteral("키보드상사"));
        // Field 18 is the opening receivable. It ends up in curn_baln_sale and also as baln_sale
        // of a new cust_base row.
        typeText(ed->htField(18)->txtBox(), "3000");
        // F2 saves here in the editor, while the same key in the list opens it.
        QTest::keyClick(ed->htField(18)->txtBox(), Qt::Key_F2);
    });
    QTest::keyClick(w->spList(), Qt::Key_F2);
    // The short name was not typed; it follows the name. The generated code is the first all-digit
    // one, beside the fixture's C codes.
    EXPECT_EQ(Text("SELECT CONCAT(code, ':', compalias, ':', curn_baln_sale) FROM customer WHERE compname = '키보드상사'"),
              QStringLiteral("00000001:키보드상사:3000"));
    EXPECT_EQ(Count("cust_base", "ccode = '00000001' AND baln_sale = 3000"), 1);
    ASSERT_EQ(w->spList()->MaxRows(), rows + 1);
    EXPECT_EQ(w->spList()->GetText(1, rows + 1), "00000001");
    EXPECT_DOUBLE_EQ(w->spList()->GetText(13, rows + 1).toDouble(), 3000);
    EXPECT_EQ(w->TabStrip1()->tabText(2), QStringLiteral(" 매입.매출처  :  총 4 건"));

    // Saved from the supplier tab with the default kind: no row, only the counts.
    w->TabStrip1()->setCurrentIndex(0);
    FormRegistry::SetModalHandler([](TaskForm* f) {
        auto* ed = qobject_cast<FrmCust_save*>(f);
        ed->chkContinueAdd()->setChecked(false);
        ed->htField(1)->SetText(QStringLiteral("양쪽거래"));
        ed->btnSave_Click();
    });
    w->btnRecAdd_Click();
    // The new customer is of both kinds and does not belong on the supplier tab, which is empty in
    // this fixture. The count on the last tab still goes from 4 to 5.
    EXPECT_EQ(w->spList()->MaxRows(), 0);
    EXPECT_EQ(w->TabStrip1()->tabText(2), QStringLiteral(" 매입.매출처  :  총 5 건"));
}

// The two columns move by the same difference. From 100/40, raising the base to 150 adds 50 to the
// current points, giving 150/90; setting the current points to 0 takes 90 off both, giving 60/0.
TEST_F(CustomerWindows, PointsGridChangesBothColumnsAndRefusesNegativePoints)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET basepoint = 100, curnpoint = 40 WHERE code = 'C0000002'");
    auto* w = new frmBasePoint_spr;
    w->Load();
    fpSpread* sp = w->spList();
    int row = 0;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (sp->GetText(1, r) == "C0000002")
            row = r;
    ASSERT_GT(row, 0);
    // Calls the grid's edit handler as an edit would: mode 1 on entering the cell, then the new
    // text, then mode 0 with the changed flag set. The text has to change between the two calls.
    auto edit = [&](int col, const QString& text) {
        w->spList_EditMode(col, row, 1, false);
        sp->SetText(col, row, text);
        w->spList_EditMode(col, row, 0, true);
    };
    edit(5, "150");
    EXPECT_EQ(Text("SELECT CONCAT(basepoint, '/', curnpoint) FROM customer WHERE code = 'C0000002'"), "150/90");
    EXPECT_EQ(sp->GetText(6, row), "90");
    edit(6, "0");
    EXPECT_EQ(Text("SELECT CONCAT(basepoint, '/', curnpoint) FROM customer WHERE code = 'C0000002'"), "60/0");
    EXPECT_EQ(sp->GetText(5, row), "60");
    // A refused value must leave the database alone and also be taken back out of the cell, which
    // returns to 0.
    edit(6, "-5");
    EXPECT_TRUE(HasBox(QStringLiteral("포인트는 0보다 작을 수 없습니다.")));
    EXPECT_EQ(Text("SELECT CONCAT(basepoint, '/', curnpoint) FROM customer WHERE code = 'C0000002'"), "60/0");
    EXPECT_EQ(sp->GetText(6, row), "0");
    // With "수정시 묻기" a No leaves everything as it was.
    w->chkEditLock()->setChecked(true);
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    // Accepted, this would have stored 500/440; after No both the table and the cell keep 60.
    edit(5, "500");
    EXPECT_EQ(Text("SELECT basepoint FROM customer WHERE code = 'C0000002'"), "60");
    EXPECT_EQ(sp->GetText(5, row), "60");
}

TEST_F(CustomerWindows, PointsDialogEarnsByRateAndRefusesNegativeRemainingPoints)
{
    REQUIRE_FIRM();
    // A shared global, set to a known 5% so that the change to 10% further down can be seen.
    modMain::PointRate = 0.05;
    auto* d = new FrmRecvPoint;
    d->Load();
    d->pnlPrev()->setText("1,000 ");
    d->m_fRecvMoney = 30000;
    // Works out the remaining points from the previous balance and the two fields alone. Nothing
    // is earned yet, so it stays at 1,000; 5% of 30000 would have added 1,500.
    d->DispLeftPT();
    EXPECT_EQ(d->pnlLast()->text(), "1,000 ");
    d->txtPtPct()->setText("10");
    // The handler is called by hand after the text is set. It earns 30000 x 10% = 3000, so 1,000 +
    // 3,000 = 4,000 remain.
    d->txtPtPct_Change();
    EXPECT_EQ(d->htField(0)->Text(), "3000");
    EXPECT_EQ(d->pnlLast()->text(), "4,000 ");
    // Setting the used points recalculates by itself: 4,000 - 4,500 = -500, which OK refuses while
    // m_bOk stays false.
    d->htField(1)->SetText("4500");
    EXPECT_EQ(d->pnlLast()->text(), "-500 ");
    EXPECT_FALSE(d->btnOK_Click());
    EXPECT_FALSE(d->m_bOk);
    // Using up exactly everything leaves 0, and that is allowed.
    d->htField(1)->SetText("4000");
    EXPECT_TRUE(d->btnOK_Click());
    EXPECT_TRUE(d->m_bOk);
    EXPECT_DOUBLE_EQ(d->m_AddPoint, 3000);
    EXPECT_DOUBLE_EQ(d->m_UsePoint, 4000);
    // OK also keeps the new rate: as the percentage 10 in the options table and as the fraction
    // 0.1 in memory.
    EXPECT_EQ(Text("SELECT optvalue FROM options WHERE optname = '포인트율1'"), "10");
    EXPECT_DOUBLE_EQ(modMain::PointRate, 0.1);
    EXPECT_TRUE(HasBox(QStringLiteral("포인트율이 10%로 변경되었습니다.")));
}

TEST_F(CustomerWindows, MemoIsSavedTrimmedAndFoundAmongAllCustomers)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET `note` = '첫줄\r\n둘째줄' WHERE code = 'C0000001'");
    auto* m = new FrmCust_memo;
    m->Load();
    // With no customer chosen there is nothing to save to, so the save fails with a message.
    EXPECT_FALSE(m->SaveMemo());
    EXPECT_TRUE(HasBox(QStringLiteral("거래처가 선택되지 않았습니다.")));
    m->fbCust()->FindName("C0000002");
    ASSERT_TRUE(m->Proc_Load());
    // The quote and the backslash must reach the column unchanged through the SQL, while the outer
    // spaces are trimmed off.
    m->Text1()->setPlainText("  작은따옴표 ' 와 \\ 도  ");
    EXPECT_TRUE(m->SaveMemo());
    EXPECT_EQ(Text("SELECT `note` FROM customer WHERE code = 'C0000002'"), QStringLiteral("작은따옴표 ' 와 \\ 도"));
    // Saving again without a change counts as success and gives a notice instead.
    EXPECT_TRUE(m->SaveMemo());
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("수정된 내용이 없습니다."));

    // btnFind_Click first asks for a search text, answered here with "*", and then opens the list
    // of hits, which the modal handler below works. Both have to be set before the click.
    modInputBox::SetHandler([](const modInputBox::InputRequest&) { return QStringLiteral("*"); });
    FormRegistry::SetModalHandler([](TaskForm* f) {
        auto* find = qobject_cast<FrmCust_memoFind*>(f);
        ASSERT_TRUE(find);
        // "*" lists the customers that have a memo: the one given by the UPDATE and the one just
        // saved.
        ASSERT_EQ(find->List1()->count(), 2);
        for (int i = 0; i < find->List1()->count(); ++i)
            if (find->List1()->item(i)->text().startsWith("C0000001 ")) {
                // A hit takes one line in the list, so the line break in the memo is shown as a
                // space.
                EXPECT_TRUE(find->List1()->item(i)->text().endsWith(QStringLiteral(" : 첫줄 둘째줄")));
                find->List1()->setCurrentRow(i);
            }
        find->TakeLine();
    });
    m->btnFind_Click();
    EXPECT_EQ(m->fbCust()->CODE(), "C0000001");
    EXPECT_TRUE(m->Text1()->toPlainText().contains(QStringLiteral("둘째줄")));
    // The stored memo breaks its line with CR LF, while QPlainTextEdit gives back a bare LF; a
    // memo just loaded must still count as unchanged.
    EXPECT_FALSE(m->Changed());
}

// Customers chosen with Ctrl+clicks are deleted together; the row left out
// stays.
TEST_F(CustomerWindows, CtrlClickedCustomersAreDeletedTogether)
{
    REQUIRE_FIRM();
    auto* w = new FrmCust_admin;
    w->Load();
    // The window is shown here because rows are picked with real mouse clicks rather than with
    // SelectBlock.
    w->Show();
    w->TabStrip1()->setCurrentIndex(2);
    w->Refresh_Sheet();
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 3);
    // Codes are noted before the delete, as row numbers shift: once row 1 is gone the former row 3
    // is row 2.
    const QString first = sp->GetText(1, 1), kept = sp->GetText(1, 2), last = sp->GetText(1, 3);
    ClickGridRow(sp, 1);
    ClickGridRow(sp, 2, Qt::ControlModifier);
    ClickGridRow(sp, 3, Qt::ControlModifier);
    ClickGridRow(sp, 2, Qt::ControlModifier);  // taken out again
    EXPECT_EQ(sp->SelectedRows(), (QList<int>{1, 3}));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRecDel_Click();
    EXPECT_EQ(Count("customer", "code = '" + first + "' OR code = '" + last + "'"), 0);
    EXPECT_EQ(Count("customer", "code = '" + kept + "'"), 1);
    ASSERT_EQ(sp->MaxRows(), 1);
    EXPECT_EQ(sp->GetText(1, 1), kept);
}

// A search for a customer that is not there offers to register it with the
// search text as its name: a text longer than the name's column is refused
// in Korean when the user presses the save key, never sent to the server,
// and once the user shortens the names the customer is stored.
TEST_F(CustomerWindows, ALookedUpNameTooLongForItsColumnIsRefusedUntilShortened)
{
    REQUIRE_FIRM();
    const QString typed = QString(300, u'긴');
    const int before = Count("customer");
    int shown = 0;
    // Capturing by reference works because SelCust runs this handler before it returns, while the
    // locals still exist.
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        auto* ed = qobject_cast<FrmCust_save*>(f);
        ASSERT_TRUE(ed) << f->Name().toStdString();
        ++shown;
        EXPECT_EQ(ed->htField(1)->Text(), typed);
        QTest::keyClick(ed->htField(1)->txtBox(), Qt::Key_F2);
        EXPECT_TRUE(HasBox(QStringLiteral("상호명은(는) 최대 60자까지 저장할 수 있습니다. (입력: 300자)")));
        EXPECT_FALSE(HasBox(QStringLiteral("Error")));
        EXPECT_EQ(Count("customer"), before);
        // Fields 1 and 16 are the name and the short name. Each is emptied first, since typeText
        // adds to what is there.
        for (int field : {1, 16}) {
            ed->htField(field)->txtBox()->selectAll();
            QTest::keyClick(ed->htField(field)->txtBox(), Qt::Key_Delete);
            typeText(ed->htField(field)->txtBox(), QStringLiteral("긴이름상사"));
        }
        QTest::keyClick(ed->htField(1)->txtBox(), Qt::Key_F2);
    });
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QString code;
    EXPECT_EQ(modMain_sel::SelCust(typed, code, "2", nullptr, 0, true), QStringLiteral("긴이름상사"));
    // The refused save keeps the same editor open, so one dialog covers both tries.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Count("customer", "compname = '긴이름상사' AND compalias = '긴이름상사'"), 1);
    EXPECT_FALSE(code.isEmpty());
}

// A code typed short and filled in by the window ("C" and Yes to filling
// the rest): beside C0000001..3 stands an imported C00002, shorter, which
// sorts above them; the new customer takes C0000004, not a code stored
// already.
TEST_F(CustomerWindows, AShortCodeFilledInTakesTheCodeAfterTheHighestOfTheOwnForm)
{
    REQUIRE_FIRM();
    // As text C00002 sorts after C0000003, because its sixth character is 2 against 0. Counting on
    // from its number 2 would give 3, which C0000003 already has.
    Exec("INSERT INTO customer (code, compname, compalias, part, ocode, maketype, hidden, telno3) VALUES "
         "('C00002', '가져온곳', '가져온', 2, 1, 0, 0, '')");
    auto* w = new FrmCust_admin;
    w->Load();
    w->Refresh_Sheet();
    FormRegistry::SetModalHandler([](TaskForm* f) {
        auto* ed = qobject_cast<FrmCust_save*>(f);
        ASSERT_TRUE(ed);
        ed->chkContinueAdd()->setChecked(false);
        ed->chkAutoCode()->click();
        ASSERT_FALSE(ed->chkAutoCode()->isChecked());
        // The code is completed when its field loses the focus, and focus moves on a click only in
        // an active window.
        QApplication::setActiveWindow(ed->window());
        (void)QTest::qWaitForWindowActive(ed->window());
        QLineEdit* code = ed->htField(0)->txtBox();
        QTest::mouseClick(code, Qt::LeftButton);
        typeText(code, QStringLiteral("C"));
        // Queued before the next click, because leaving the code field is what raises the
        // question.
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::mouseClick(ed->htField(1)->txtBox(), Qt::LeftButton);
        EXPECT_EQ(ed->htField(0)->Text(), QStringLiteral("C0000004"));
        typeText(ed->htField(1)->txtBox(), QStringLiteral("짧은코드상사"));
        QTest::keyClick(ed->htField(1)->txtBox(), Qt::Key_F2);
    });
    QTest::keyClick(w->spList(), Qt::Key_F2);
    EXPECT_TRUE(HasBox(QStringLiteral("코드는 8자리를 사용하길 권장합니다. 나머지를 자동으로 채울까요?")));
    EXPECT_EQ(Text("SELECT code FROM customer WHERE compname = '짧은코드상사'"), QStringLiteral("C0000004"));
}
