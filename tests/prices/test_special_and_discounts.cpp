// Special prices by period, the price history picker, the class and
// material discounts, the base-price dialog and the copy to branches; each
// change is followed by a voucher line priced through the price chain.
#include "PricesFixture.h"
#include "ui/grid/FrmProgress.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "support/HeldSave.h"
#include <QTimer>
#include "prices/CustRateForms.h"
#include "prices/FrmProd_admin3.h"
#include "prices/PriceDialogs.h"
#include "prices/PricePickerForms.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "products/FrmProd_save.h"

#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {
using A3 = FrmProd_admin3;
// Price tests that mostly follow one path: a form is opened without a user, a value goes into its
// find box or grid as a user would enter it, the stored row is read back by SQL, and a voucher
// line is priced to show what the price chain makes of that row. Message boxes are checked through
// TestEnv, and answers have to be queued before the call that asks for them. Several tests switch
// global settings in modMain, so the statements of a test depend on their order.
class SpecialPrices : public PricesTest {
protected:
    static void Choose(ucFindBox* box, const QString& code, const QString& name)
    {
        // The code goes in after the text, so nothing the box does on a change of text can undo
        // it.
        box->SetText(name);
        box->SetCODE(code);
    }
    void Line(const char* code, const char* date, double price, double qnt = 1)
    {
        Exec(QStringLiteral("INSERT INTO sale (code, ccode, dealdate, pcode, qnt, price) VALUES "
                            "('%1', 'C0000001', '%2', 'P00001', %3, %4)")
                 .arg(QString::fromLatin1(code), QString::fromLatin1(date)).arg(qnt).arg(price));
    }
};
}

TEST_F(SpecialPrices, GridStoresSpecialPricesWithTheirPeriodAndTheChainAppliesThemByDate)
{
    REQUIRE_FIRM();
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // Saved before the form is opened, so that the form finds this old start date when it loads.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config_Form", "특별단가표형관리_최근시작일", "2001-01-01");
    auto* w = Open<A3>("FrmProd_admin3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->RecentSDate(), today) << "a start in the past becomes today";
    // Empties the recorded boxes, so the next HasBox can only be met by the click that follows.
    TestEnv::Clear();
    w->btnQuery_Click();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("먼저 거래처를 입력하세요.")));
    // Listed by Enter without a customer: a special-price edit is refused.
    w->Refresh_Sheet();
    fpSpread* sp = w->spList();
    // The row number is looked up once and used again after the later queries, so it relies on
    // P00001 staying at the same place in the list.
    const int row = RowOf(sp, A3::ColCode, QStringLiteral("P00001"));
    ASSERT_GT(row, 0);
    Type(w, A3::ColAmount, row, QStringLiteral("1300"));
    EXPECT_DOUBLE_EQ(Num("SELECT COUNT(*) FROM special_price"), 0) << "no row with an empty customer";

    Choose(w->fbCust(), QStringLiteral("C0000001"), QStringLiteral("(주)한빛상사"));
    w->btnQuery_Click();
    // With a customer chosen, the same edit inserts a row. The start is the form's recent date,
    // today, and the end stays empty, which is why the expected text stops at a slash.
    Type(w, A3::ColAmount, row, QStringLiteral("1300"));
    EXPECT_EQ(Text("SELECT CONCAT(part, '/', ccode, '/', pcode, '/', amount, '/', sdate, '/', edate) FROM special_price"),
              QStringLiteral("1/C0000001/P00001/1300/") + today + QStringLiteral("/"));
    // The key cell takes the new row's code. The date edits below then change this one row instead
    // of adding others.
    EXPECT_EQ(sp->GetText(A3::ColKey, row), Text("SELECT code FROM special_price"));
    Type(w, A3::ColSDate, row, QStringLiteral("2026-06-01"));
    Type(w, A3::ColEDate, row, QStringLiteral("20260630"));
    EXPECT_EQ(sp->GetText(A3::ColEDate, row), QStringLiteral("2026-06-30")) << "normalised";
    EXPECT_EQ(Text("SELECT CONCAT(amount, '/', sdate, '/', edate) FROM special_price"),
              QStringLiteral("1300/2026-06-01/2026-06-30"));
    TestEnv::Clear();
    // A refused start date must leave both sides alone: the cell goes back to 2026-06-01, and so
    // does the stored value after the unreadable "abc".
    Type(w, A3::ColSDate, row, QString());
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("시작일은 필수이기 때문에 비워둘수 없습니다.")));
    EXPECT_EQ(sp->GetText(A3::ColSDate, row), QStringLiteral("2026-06-01"));
    Type(w, A3::ColSDate, row, QStringLiteral("abc"));
    EXPECT_EQ(Text("SELECT sdate FROM special_price"), QStringLiteral("2026-06-01"));

    // Voucher lines through the chain: inside the period the special price, outside the list price.
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000001", "2026-06-15"), 1300);
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000001", "2026-07-01"), 1500);
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002", "2026-06-15"), 1500) << "another customer";

    // The purchase side lists its own rows.
    w->optSaleBuy(0)->setChecked(true);
    EXPECT_EQ(sp->MaxRows(), 0);

    // Switching sides emptied the grid, so the customer is chosen and the list queried again
    // before a row can be deleted.
    w->optSaleBuy(1)->setChecked(true);
    Choose(w->fbCust(), QStringLiteral("C0000001"), QStringLiteral("(주)한빛상사"));
    w->btnQuery_Click();
    // RecDelete works on the active row and asks first, so the cell is set and the Yes is queued
    // before the call.
    sp->SetActiveCell(A3::ColAmount, row);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->RecDelete();
    EXPECT_DOUBLE_EQ(Num("SELECT COUNT(*) FROM special_price"), 0);
    // The product's line stays in the grid and only loses its key. The second RecDelete meets that
    // empty key and reports it, with no answer queued.
    EXPECT_TRUE(sp->GetText(A3::ColKey, row).isEmpty());
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000001", "2026-06-15"), 1500);
    TestEnv::Clear();
    w->RecDelete();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("특별단가가 입력되지 않은 행입니다.")));
}

TEST_F(SpecialPrices, HistoryPickerMarksChangesAndFeedsTheChainInHistoryMode)
{
    REQUIRE_FIRM();
    // Both dates are counted back from today, so the sales keep the same age whenever the test
    // runs. S4 and S5 are the newer pair.
    const QString d = QDate::currentDate().addDays(-10).toString(QStringLiteral("yyyy-MM-dd"));
    const QString d2 = QDate::currentDate().addDays(-5).toString(QStringLiteral("yyyy-MM-dd"));
    // Newest first: 1000, 1000, 900, 900, 1000.
    Exec(QStringLiteral("INSERT INTO sale (code, ccode, dealdate, pcode, qnt, price) VALUES "
                        "('S1', 'C0000001', '%1', 'P00001', 1, 1000), ('S2', 'C0000001', '%1', 'P00001', 1, 900), "
                        "('S3', 'C0000001', '%1', 'P00001', 2, 900), ('S4', 'C0000001', '%2', 'P00001', 1, 1000), "
                        "('S5', 'C0000001', '%2', 'P00001', 1, 1000)").arg(d, d2));
    auto* w = Open<FrmSPrice_list>("FrmSPrice_list");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->FindRecords(QStringLiteral("C0000001"), QStringLiteral("P00001"), 1, 1), 5);
    EXPECT_FALSE(w->btnSel()->isVisibleTo(w)) << "view only";
    const QString prices = [&] {
        QStringList l;
        for (int r = 1; r <= w->spList()->MaxRows(); ++r)
            l << w->spList()->GetText(2, r);
        return l.join(QLatin1Char(','));
    }();
    EXPECT_EQ(prices, QStringLiteral("1000,1000,900,900,1000"));
    // Showing changes only folds each run of equal prices into one row: 1000, 1000, 900, 900, 1000
    // becomes 1000, 900, 1000, hence three rows.
    w->chkOnlyCngView()->setChecked(true);
    w->Refresh_Sheet();
    EXPECT_EQ(w->spList()->MaxRows(), 3);
    w->Unload();

    // Mode 1: the customer's marked product is priced from the history.
    modMain::SpecialPriceMode = 1;
    // The amount of 0 serves as a mark that the product is priced from history. The result below
    // must be neither this 0 nor the list price of 1500.
    Exec("INSERT INTO special_price (part, ccode, pcode, amount, sdate) VALUES (1, 'C0000001', 'P00001', 0, '2020-01-01')");
    // The picker has to list all five sales here. Row 3 is then a 900; with changes only it would
    // be the oldest 1000, and the expected price would not match.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "단가변동표_변동만보기", "0");
    int shown = 0;
    // Stands in for the user while the picker is open as a modal form. A failed ASSERT leaves only
    // this handler, but shown then stays 0 and the count at the end fails too.
    FormRegistry::SetModalHandler([&](TaskForm* f) {
        auto* p = qobject_cast<FrmSPrice_list*>(f);
        ASSERT_NE(p, nullptr);
        ++shown;
        p->spList()->SetActiveCell(1, 3);
        p->btnSel_Click();
    });
    EXPECT_DOUBLE_EQ(modMain_SQL::GetSlipUnitPrice(QStringLiteral("P00001"), QDate::currentDate().toString("yyyy-MM-dd"), 1,
                                                   QStringLiteral("C0000001"), true, true, -1, false),
                     900);
    EXPECT_EQ(shown, 1);
}

// Checks the order in which discounts are tried: the customer's own rate, then the class rate,
// then the material factor. The first one that applies is used alone; they are not multiplied
// together.
TEST_F(SpecialPrices, ClassRatesAndMaterialFactorsFeedTheChain)
{
    REQUIRE_FIRM();
    // An own rate would hide the class and material discounts, so every customer starts without
    // one.
    Exec("UPDATE customer SET sale_dc = 0");
    auto* w = Open<FrmPClsDC>("FrmPClsDC");
    ASSERT_NE(w, nullptr);
    TestEnv::Clear();
    w->Refresh_Sheet();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("먼저 거래처를 선택하세요.")));
    w->fbCust()->SetText(QStringLiteral("동해유통"));
    w->fbCust()->SetCODE(QStringLiteral("C0000002"));
    w->Refresh_Sheet();
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 2) << "the small classes";
    const int row = RowOf(sp, CustRateForm::ColCode, QStringLiteral("0003"));
    EXPECT_TRUE(sp->GetText(CustRateForm::ColRate, row).isEmpty());
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 1500);
    // Ten percent off 1500 gives 1350, and the 20 typed later gives 1200.
    Type(w, CustRateForm::ColRate, row, QStringLiteral("10"));
    EXPECT_EQ(Text("SELECT CONCAT(ccode, '/', clscode, '/', dcrate) FROM pclsdc"), QStringLiteral("C0000002/0003/10"));
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 1350);
    // Typing the same rate again and then a new one must keep a single row for the customer and
    // class, so the count stays 1 while the rate becomes 20.
    Type(w, CustRateForm::ColRate, row, QStringLiteral("10"));
    Type(w, CustRateForm::ColRate, row, QStringLiteral("20"));
    EXPECT_EQ(Text("SELECT CONCAT(COUNT(*), '/', MAX(dcrate)) FROM pclsdc"), QStringLiteral("1/20"));
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 1200);
    // The customer's own rate comes first.
    Exec("UPDATE customer SET sale_dc = 5 WHERE code = 'C0000002'");
    // Five percent off 1500 is 1425. Had the class rate of 20 been applied as well, the price
    // would be 1140.
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 1425);
    Exec("UPDATE customer SET sale_dc = 0 WHERE code = 'C0000002'");
    // A changed customer box holds no code: the edit is refused, not stored without a customer.
    w->fbCust()->SetCODE(QString());
    Type(w, CustRateForm::ColRate, row, QStringLiteral("30"));
    EXPECT_DOUBLE_EQ(Num("SELECT COUNT(*) FROM pclsdc WHERE ccode = ''"), 0);
    EXPECT_EQ(sp->GetText(CustRateForm::ColRate, row), QStringLiteral("20"));
    // Emptying the cell is tried without a customer code and then with one. Only after the second
    // does the rate read 0, which brings the price back to 1500.
    Type(w, CustRateForm::ColRate, row, QString());
    w->fbCust()->SetCODE(QStringLiteral("C0000002"));
    Type(w, CustRateForm::ColRate, row, QString());
    EXPECT_DOUBLE_EQ(Num("SELECT dcrate FROM pclsdc"), 0);
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 1500) << "a rate of 0 is no discount";

    // Materials: the factor applies when neither rate does.
    modMain::UseMaterial = true;
    Exec("INSERT INTO qlty (code, name) VALUES (5, '스텐')");
    // The product needs a material of its own before a factor can reach it; code 5 is the one row
    // the form lists below.
    Exec("UPDATE product_m SET qcode = 5 WHERE code = 'P00001'");
    auto* q = Open<FrmQltyDC>("FrmQltyDC");
    ASSERT_NE(q, nullptr);
    q->fbCust()->SetText(QStringLiteral("동해유통"));
    q->fbCust()->SetCODE(QStringLiteral("C0000002"));
    q->Refresh_Sheet();
    ASSERT_EQ(q->spList()->MaxRows(), 1) << "codes 0 and 1 never listed";
    // Here the number multiplies the price instead of taking a percentage off: 1500 times 1.5 is
    // 2250.
    Type(q, CustRateForm::ColRate, 1, QStringLiteral("1.5"));
    EXPECT_EQ(Text("SELECT CONCAT(ccode, '/', qcode, '/', dcrate) FROM qltydc"), QStringLiteral("C0000002/5/1.5"));
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 2250);
    // The first form is still open with its customer code set. The factor of 1.5 stays stored, yet
    // the price is 1350, so the two are not combined.
    Type(w, CustRateForm::ColRate, row, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 1350) << "the class rate comes before the material";
}

TEST_F(SpecialPrices, BasePriceDialogWritesTheEditorsFields)
{
    REQUIRE_FIRM();
    // The dialogs write into this editor when OK is pressed, so it has to outlive both of them.
    FrmProd_save editor;
    editor.Load();
    editor.htField(16)->SetText(QStringLiteral("10000"));
    editor.htField(17)->SetText(QStringLiteral("10"));
    editor.htField(18)->SetText(QStringLiteral("25"));
    // A price that is plainly different from the result, so that the 11000 read later can only
    // come from the dialog.
    editor.htField(4)->SetText(QStringLiteral("1"));
    auto* d = Open<FrmProd_save_price2>("FrmProd_save_price2");
    ASSERT_NE(d, nullptr);
    // Base price 10000 with 10 and 25 percent added gives the 11,000 and 12,500 shown, before
    // anything is written to the editor.
    d->SetEditor(&editor);
    EXPECT_EQ(d->lblPrice(1)->text(), QStringLiteral("(11,000)"));
    EXPECT_EQ(d->lblPrice(2)->text(), QStringLiteral("(12,500)"));
    d->btnOK_Click();
    EXPECT_EQ(editor.htField(4)->Text(), QStringLiteral("11000"));
    EXPECT_EQ(editor.htField(5)->Text(), QStringLiteral("12500"));
    // 999 plus 5 percent is 1048.95, which rounds to 1049.
    EXPECT_DOUBLE_EQ(FrmProd_save_price2::Derived(5, 999), 1049) << "whole units whatever the decimals";
    // A base price of 0 copies the texts back and leaves the prices.
    editor.htField(16)->SetText(QStringLiteral("0"));
    auto* e = Open<FrmProd_save_price2>("FrmProd_save_price2");
    e->SetEditor(&editor);
    e->htField(1)->SetText(QStringLiteral("50"));
    // The typed 50 reaches the editor's field 17, but field 4 keeps 11000; computing from the base
    // of 0 would have wiped it.
    e->btnOK_Click();
    EXPECT_EQ(editor.htField(17)->Text(), QStringLiteral("50"));
    EXPECT_EQ(editor.htField(4)->Text(), QStringLiteral("11000"));
    editor.Unload();
}

TEST_F(SpecialPrices, CopyToBranchesChangesOnlyExistingRowsAndOpeningStock)
{
    REQUIRE_FIRM();
    Exec("UPDATE product_d SET buypricepct = 10, salepricepct = 20 WHERE ocode = 1");
    Exec("INSERT INTO office (code, compname) VALUES (3, '부산지점')");
    // P00009 has a row at branch 2 and none at the head office, so the copy has nothing to give it
    // and its 7/8 must survive.
    Exec("INSERT INTO product_m (code, name, classcode) VALUES ('P00009', '지사전용', '0003')");
    Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('P00009', 2, 7, 8)");
    // One opening row and one monthly row for the same product, to show that only the opening one,
    // 000000, takes the new price.
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price) VALUES ('000000', 2, 1, 'P00001', 1), "
         "('202601', 2, 1, 'P00001', 1)");
    auto* w = Open<FrmProd_OCopy>("FrmProd_OCopy");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->List1()->count(), 2);
    TestEnv::Clear();
    w->btnCopy_Click(1);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("복사할 지사들을 선택하세요.")));
    // Sets the selection of both items, so exactly one branch is chosen whatever was selected
    // before.
    for (int i = 0; i < 2; ++i)
        w->List1()->item(i)->setSelected(w->List1()->item(i)->text() == QStringLiteral("강남지점"));
    w->chkBaseApply()->setChecked(true);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QString progress;  // the title of the progress window as it is first drawn
    // The click below does not return until the copy is done, so the title is read by a timer that
    // fires when events are first handled during the copy. If the window were not up by then,
    // progress would stay empty and the check would fail.
    QTimer::singleShot(0, [&] {
        if (FrmProgress::IsLoaded())
            progress = FrmProgress::Instance()->windowTitle();
    });
    w->btnCopy_Click(1);
    EXPECT_EQ(progress, QStringLiteral("단가 복사중..."));
    EXPECT_FALSE(FrmProgress::IsLoaded());
    // With button 1 the branch's purchase price for P00001 becomes 1500, equal to the head
    // office's sale price, and the opening stock takes the same 1500.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(pcode, ':', buyprice, '/', saleprice) ORDER BY pcode) FROM product_d WHERE ocode = 2"),
              QStringLiteral("P00001:1500/1600,P00002:300/310,P00003:5000/5000,P00004:80/80,P00009:7/8"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(yyyymm, '=', price) ORDER BY yyyymm) FROM invn_base WHERE ocode = 2"),
              QStringLiteral("000000=1500,202601=1"));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("자료복사가 완료되었습니다.")));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->chkBaseApply()->setChecked(false);
    // Button 0 carries the head office's figures over as they are, including the percentages 10
    // and 20 set at the start.
    w->btnCopy_Click(0);
    EXPECT_EQ(Text("SELECT CONCAT(buyprice, '/', saleprice, '/', baseprice, '/', buypricepct, '/', salepricepct) "
                   "FROM product_d WHERE ocode = 2 AND pcode = 'P00001'"),
              QStringLiteral("1000/1500/900/10/20"));
    EXPECT_DOUBLE_EQ(Num("SELECT COUNT(*) FROM product_d WHERE ocode = 3"), 0);
    // Voucher lines at the branch take the copied price.
    modMain::CurSiteCode = 2;
    EXPECT_DOUBLE_EQ(SlipPrice("P00001", "C0000002"), 1500);
    // The site is a global, so it is put back. The check above does not stop the test on failure,
    // so this line runs either way.
    modMain::CurSiteCode = 1;
}

// Another workstation's change of a product's prices at every site, stored
// and not committed, as the head office's prices are copied: the copy waits
// for it and gives the branch the head office's prices it committed, not
// the ones from before over the branch's new ones.
TEST_F(SpecialPrices, CopyToBranchesTakesTheHeadOfficesPricesItWaitedFor)
{
    REQUIRE_FIRM();
    // A second connection with the main one's settings runs the update and keeps its transaction
    // open. The WHERE names no site, so the head office's row and the branch's row are both held.
    HeldSave other(cMySQL::SettingsOf(modMySQL_Func::MainConnection()), [](SqlTransaction& tx) {
        return tx.Execute(QStringLiteral("UPDATE product_d SET buyprice = 1200, saleprice = 1700 WHERE pcode = 'P00001'")).Ok();
    });
    // Without a held change the copy would have nothing to wait for and the test would prove
    // nothing.
    ASSERT_TRUE(other.Holding()) << other.why.toStdString();
    auto* w = Open<FrmProd_OCopy>("FrmProd_OCopy");
    ASSERT_NE(w, nullptr);
    for (int i = 0; i < w->List1()->count(); ++i)
        w->List1()->item(i)->setSelected(w->List1()->item(i)->text() == QStringLiteral("강남지점"));
    w->chkBaseApply()->setChecked(false);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // Arranged before the click, because the click waits for the held rows and this test cannot
    // act again until it returns.
    other.CommitAfter(700);
    w->btnCopy_Click(0);
    ASSERT_TRUE(other.Committed());
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("자료복사가 완료되었습니다.")));
    // Both sites must show 1200/1700. A copy made from the earlier head office prices would leave
    // 1000/1500 at branch 2.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS('/', ocode, buyprice, saleprice) ORDER BY ocode) FROM product_d "
                   "WHERE pcode = 'P00001'"),
              QStringLiteral("1/1200/1700,2/1200/1700"));
}
