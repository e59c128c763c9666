// The analysis windows driven as a user drives them: opened in a mode, the
// period typed, F5, the summary modes, the totals against the database,
// print and export logged, a double click opening the voucher, and the
// voucher's F6 opening the returns of its customer in the date window.
#include "SalesFixture.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "masters/MastersForms.h"
#include "salesrpt/FrmRPT_sale_date.h"
#include "salesrpt/FrmRPT_sale_month.h"
#include "salesrpt/FrmRPT_sale_prod.h"
#include "salesrpt/SalesReportForms.h"
#include "support/GridRows.h"
#include "support/TestEnv.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/VoucherForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
// Takes the last row without looking at its tag. It is 0 on an empty grid, which the tests rule
// out where they depend on it.
int lastRow(fpSpread* sp) { return sp->MaxRows(); }
double num(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
// Setting the index from code does not make a combo box emit activated, which Qt keeps for the
// user's choice. The signal is emitted by hand so that the window reacts as it would to a click.
void choose(QComboBox* c, int i)
{
    c->setCurrentIndex(i);
    emit c->activated(i);
}
}

class SalesWindows : public SalesTest {
protected:
    // The database comes up in the base class. Without it there is no point in registering
    // windows, so the setup ends early.
    void SetUp() override
    {
        SalesTest::SetUp();
        if (!db.Ok())
            return;
        SalesReportForms::Register();
        modMain::CurUserCode = QStringLiteral("00");  // every right
    }
    // The windows are closed before the base class clears up the data they work on. The null date
    // takes back a day pinned by a test, so the next one doesn't inherit it.
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        CtlCommon::SetToday(QDate());
        SalesTest::TearDown();
    }
    // An instance still open is unloaded first, so the requested mode goes to a new window and
    // pointers to the earlier one must not be used afterwards. A failure is recorded with EXPECT,
    // because ASSERT can't be used in a function that returns a value. The caller checks for null
    // itself.
    ReportFrame* Open(const FormRegistry::InitKey<ModeStart>& key, int mode)
    {
        TaskForm* old = FormRegistry::Find(QString::fromLatin1(key.name));
        if (old)
            old->Unload();
        auto* f = qobject_cast<ReportFrame*>(FormRegistry::OpenWithInit(key, ModeStart{mode}));
        EXPECT_NE(f, nullptr) << key.name;
        if (!f)
            return nullptr;
        if (f->hcmbBPlace()->ListCount() > 0)
            f->hcmbBPlace()->SetListIndex(0);  // every site's customers
        f->Show();
        // The period is entered once the window is shown and matches the dates in the plain SQL of
        // the tests. Nothing is queried yet; that is left to the test.
        f->hmDate()->SetText1(QStringLiteral("2026-03-01"));
        f->hmDate()->SetText2(QStringLiteral("2026-04-30"));
        return f;
    }
};

TEST_F(SalesWindows, DateWindowQueriesSwitchesModesPrintsAndOpensTheVoucher)
{
    REQUIRE_FIRM();
    MastersForms::Register();
    // The double click at the end opens a voucher by way of the registry, so the voucher windows
    // have to be registered too.
    VoucherForms::Register();
    using namespace SaleRpt::DateCol;
    ReportFrame* w = Open(kRptSaleDate, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("일자별 매출현황"));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0) << "no query at opening";
    QTest::keyClick(w, Qt::Key_F5);
    const int t = lastRow(sp);
    ASSERT_GT(t, 0);
    EXPECT_EQ(sp->GetText(Date, t), QStringLiteral("[합 계]"));
    ExpectSums(Shown(sp, t, Qty, Amount, Tax, Dc, Total), Expected("sale", 1), "sales by date");
    EXPECT_EQ(sp->GetText(RowKey, 1), QStringLiteral("S1"));

    // A customer's subtotal per day in the line list.
    EXPECT_GT(RowOf(sp, PName, QStringLiteral("[소 계]")), 0);

    // Per customer: the choice is stored and the list queried at once.
    choose(w->cmbSumType(), 1);
    // The choice is stored as the index of the mode, in text form.
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("매출명세서집계방법")), QStringLiteral("1"));
    EXPECT_GT(RowOf(sp, PName, QStringLiteral("볼트(M6) 외 1건")), 0);
    ExpectSums(Shown(sp, lastRow(sp), Qty, Amount, Tax, Dc, Total), Expected("sale", 1), "per customer");

    // Returns only, chosen in the list, queries by itself.
    w->cmbBanpum()->setCurrentIndex(2);
    // The list is still per customer, so the single return makes one row and the total the other.
    ASSERT_EQ(lastRow(sp), 2);
    EXPECT_DOUBLE_EQ(num(sp, Total, 1), 3350);

    // Print and export are logged.
    const int logs = Count(QStringLiteral("exportlog"));
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_EQ(Count(QStringLiteral("exportlog"), QStringLiteral("branch = 0")), 1);
    EXPECT_GE(Count(QStringLiteral("exportlog")), logs + 1);

    // A double click on a line opens its voucher on the line; the total row opens nothing.
    choose(w->cmbSumType(), 0);
    w->cmbBanpum()->setCurrentIndex(0);
    // The total row is tried first, while no voucher is open. After the other double click the
    // lookup would find that voucher and prove nothing.
    emit sp->DblClick(PName, lastRow(sp));
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmSlip_sale")), nullptr);
    emit sp->DblClick(PName, 1);
    auto* slip = qobject_cast<FrmSlip_sale*>(FormRegistry::Find(QStringLiteral("FrmSlip_sale")));
    ASSERT_NE(slip, nullptr);
    EXPECT_EQ(slip->BusiMode(), 1);
    EXPECT_EQ(slip->findChild<ucFindBox*>(QStringLiteral("fbCust"))->CODE(), QStringLiteral("C0000001"));
}

TEST_F(SalesWindows, TheVouchersF6OpensTheCustomersReturnsOfTheDay)
{
    REQUIRE_FIRM();
    MastersForms::Register();
    VoucherForms::Register();
    // Today and the voucher's date are both set to 5 March 2026, the day of the one return the
    // test expects, so the result doesn't depend on the day the test runs.
    CtlCommon::SetToday(QDate(2026, 3, 5));
    auto* slip = static_cast<FrmSlip_sale*>(
        FormRegistry::OpenWithInit(kSlipSale, SlipStart{1, QStringLiteral("C0000002"), {}, QStringLiteral("2026-03-05"), {}}));
    ASSERT_NE(slip, nullptr);
    slip->Show();
    QTest::keyClick(slip, Qt::Key_F6);
    // Events still waiting after the key press are worked off before the new window is looked up.
    QApplication::processEvents();
    auto* w = qobject_cast<FrmRPT_sale_date*>(FormRegistry::Find(QStringLiteral("FrmRPT_sale_date")));
    ASSERT_NE(w, nullptr) << "the hand-off opens the real window";
    // The box looked for is the notice that a window isn't ready yet. Its absence, with the cast
    // above, shows that F6 reached the real window.
    EXPECT_FALSE(TestEnv::HasBox(QStringLiteral("아직 준비되지 않아")));
    EXPECT_EQ(w->cmbBanpum()->currentText(), QStringLiteral("반품만"));
    EXPECT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000002"));
    fpSpread* sp = w->spList();
    // The customer, the day and the returns filter together narrow the list to one line. If one of
    // them were lost in the hand-off, more rows could appear.
    ASSERT_EQ(sp->MaxRows(), 2) << "the return of the day and the total";
    EXPECT_EQ(sp->GetText(SaleRpt::DateCol::RowKey, 1), QStringLiteral("S4"));
    EXPECT_DOUBLE_EQ(num(sp, SaleRpt::DateCol::Qty, 1), 3);
}

TEST_F(SalesWindows, EveryAnalysisWindowTotalsBothModesFromItsMenuMode)
{
    REQUIRE_FIRM();
    // One row describes a window in both modes: its two captions, the form of the expected sums,
    // an extra condition for windows bound to the login site, and the columns in the order Shown
    // takes them.
    struct Case {
        const FormRegistry::InitKey<ModeStart>* key;
        const char* sale;
        const char* buy;
        int form;
        const char* extra;  // the window's own rule on the lines
        int qty, amount, tax, dc, total;
    };
    const Case cases[] = {
        {&kRptSaleProd, "상품별 매출현황", "상품별 매입현황", 2, "", SaleRpt::ProdCol::Qty, SaleRpt::ProdCol::Amount,
         SaleRpt::ProdCol::Tax, SaleRpt::ProdCol::Dc, SaleRpt::ProdCol::Total},
        {&kRptSaleChrg, "담당별 매출현황", "담당별 매입현황", 2, "", SaleRpt::ChrgCol::Qty, SaleRpt::ChrgCol::Amount,
         SaleRpt::ChrgCol::Tax, SaleRpt::ChrgCol::Dc, SaleRpt::ChrgCol::Total},
        {&kRptSaleCust, "업체별 매출현황", "업체별 매입현황", 2, "", SaleRpt::CustCol::Qty, SaleRpt::CustCol::Amount,
         SaleRpt::CustCol::Tax, SaleRpt::CustCol::Dc, SaleRpt::CustCol::Total},
        {&kRptSaleCgroup, "그룹별 매출현황", "그룹별 매입현황", 2, " AND s.ocode = 1", SaleRpt::GroupCol::Qty,
         SaleRpt::GroupCol::Amount, SaleRpt::GroupCol::Tax, SaleRpt::GroupCol::Dc, SaleRpt::GroupCol::Total},
        {&kRptSalePcls, "소분류별 매출현황", "소분류별 매입현황", 2, " AND s.ocode = 1", SaleRpt::ClsCol::Qty,
         SaleRpt::ClsCol::Amount, SaleRpt::ClsCol::Tax, SaleRpt::ClsCol::Dc, SaleRpt::ClsCol::Total},
    };
    // Five windows in two modes make ten openings. Mode 1 reads the sales and mode 0 the
    // purchases, which decides both the caption and the table of the expected sums.
    for (const Case& c : cases)
        for (int mode : {1, 0}) {
            ReportFrame* w = Open(*c.key, mode);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->Caption(), QString::fromUtf8(mode ? c.sale : c.buy));
            w->btnQuery()->click();
            fpSpread* sp = w->spList();
            ASSERT_GT(sp->MaxRows(), 0) << c.key->name << " " << mode;
            ExpectSums(Shown(sp, lastRow(sp), c.qty, c.amount, c.tax, c.dc, c.total),
                       Expected(mode ? QStringLiteral("sale") : QStringLiteral("buy"), c.form, QString::fromUtf8(c.extra)),
                       std::string(c.key->name) + (mode ? " sale" : " buy"));
            // Each summary mode totals the same lines.
            for (int m = 1; m < w->cmbSumType()->count(); ++m) {
                choose(w->cmbSumType(), m);
                ExpectSums(Shown(sp, lastRow(sp), c.qty, c.amount, c.tax, c.dc, c.total),
                           Expected(mode ? QStringLiteral("sale") : QStringLiteral("buy"), c.form, QString::fromUtf8(c.extra)),
                           std::string(c.key->name) + " mode " + std::to_string(m));
            }
            // A header sort keeps the total row last with the same sums.
            if (sp->RowTag(lastRow(sp)) == modSpread60::TagGrandTotal && w->Setup().headerSort) {
                const double before = num(sp, c.total, lastRow(sp));
                bool cancel = false;
                // Before a sort the total row has to leave the end of the list, or it would be
                // sorted among the data rows. The second signal brings it back. Both are emitted
                // directly with no sort between them, so this tests the handling of the total row
                // alone.
                emit sp->BeforeUserSort(c.total, &cancel);
                EXPECT_NE(sp->RowTag(lastRow(sp)), modSpread60::TagGrandTotal);
                emit sp->AfterUserSort(c.total);
                EXPECT_EQ(sp->RowTag(lastRow(sp)), modSpread60::TagGrandTotal);
                EXPECT_DOUBLE_EQ(num(sp, c.total, lastRow(sp)), before);
            }
        }
}

TEST_F(SalesWindows, ProductWindowTypesAndQuantityFilter)
{
    REQUIRE_FIRM();
    using namespace SaleRpt::ProdCol;
    auto* w = qobject_cast<FrmRPT_sale_prod*>(Open(kRptSaleProd, 1));
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    // Mode 1 splits products by customer and mode 3 by month. The column of the other key must be
    // hidden each time, so both columns are checked after each change.
    choose(w->cmbSumType(), 1);
    EXPECT_FALSE(sp->IsColHidden(CName));
    EXPECT_TRUE(sp->IsColHidden(SDate));
    EXPECT_GT(RowOf(sp, PNorm, QStringLiteral("[소 계]")), 0) << "a subtotal per product run";
    choose(w->cmbSumType(), 3);
    EXPECT_TRUE(sp->IsColHidden(CName));
    EXPECT_FALSE(sp->IsColHidden(SDate));
    EXPECT_EQ(sp->GetText(SDate, 1).size(), 7) << "a month";
    choose(w->cmbSumType(), 0);
    w->chkQnt()->setChecked(true);
    w->cmbQntOP()->setCurrentIndex(3);
    // The unit after the number must not disturb the filter: the text still counts as 10. Return
    // in the field then starts the query with the check box and operator set above.
    w->txtQnt()->setText(QStringLiteral("10개"));
    QTest::keyClick(w->txtQnt(), Qt::Key_Return);
    EXPECT_EQ(sp->MaxRows(), 3) << "two groups of 11 and the total";
}

TEST_F(SalesWindows, MonthWindowSpreadsThePeriodOverItsMonths)
{
    REQUIRE_FIRM();
    using namespace SaleRpt::MonthCol;
    auto* w = qobject_cast<FrmRPT_sale_month*>(Open(kRptSaleMonth, 1));
    ASSERT_NE(w, nullptr);
    // The first column's heading follows the summary mode, so per customer it must read 거래처 in
    // header row 0.
    choose(w->cmbSumType(), 2);  // per customer
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->GetText(Name, 0), QStringLiteral("거래처"));
    EXPECT_EQ(sp->GetText(First + 1, 0), QStringLiteral("2026-04"));
    const int t = lastRow(sp);
    ASSERT_GT(t, 0);
    const double all = Num("SELECT SUM(total) FROM sale WHERE tcode = 1 AND gatype <> 2 AND dealdate BETWEEN '2026-03-01' AND '2026-04-30'");
    EXPECT_DOUBLE_EQ(num(sp, Total, t), all);
    // Without tax, as stored.
    w->chkAddVat()->click();
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("월별매출현황_부가세")), QStringLiteral("0"));
    const double noTax = Num("SELECT SUM(total - tax) FROM sale WHERE tcode = 1 AND gatype <> 2 AND dealdate BETWEEN '2026-03-01' AND '2026-04-30'");
    EXPECT_DOUBLE_EQ(num(sp, Total, lastRow(sp)), noTax);
    // Person mode keeps the lines without a valid person.
    choose(w->cmbSumType(), 1);
    // Changing the mode keeps the tax option, so the total is still the one without tax. Lines
    // without a valid person stay in it under the unassigned row.
    EXPECT_DOUBLE_EQ(num(sp, Total, lastRow(sp)), noTax);
    EXPECT_GT(RowOf(sp, Name, QStringLiteral("미지정")), 0);
}

TEST_F(SalesWindows, SetWindowShowsSubtotalsAloneAndTheStock)
{
    REQUIRE_FIRM();
    using namespace SaleRpt::SetCol;
    // A stock above a thousand with a half shows both the thousands separator and the single
    // decimal set below.
    Exec("UPDATE invn_real SET qnt = 12345.5 WHERE pcode = 'P00002' AND ocode = 1 AND scode = 1");
    const int decimals = modMain::QtyDecimals;
    // The number of decimals is shared by the whole program. It is changed before the window opens
    // and put back once the stock text has been read.
    modMain::QtyDecimals = 1;
    ReportFrame* w = Open(kRptSaleSet, 1);
    ASSERT_NE(w, nullptr);
    auto* stock = w->findChild<QCheckBox*>(QStringLiteral("chkJegoShow"));
    auto* subOnly = w->findChild<QCheckBox*>(QStringLiteral("chkSubOnly"));
    ASSERT_TRUE(stock && subOnly);
    stock->click();
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    // Subtotal rows show a label in the code column, so the nut's subtotal is found by its name.
    int nutSub = 0;
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (modSpread60::IsSubTotRow(sp, r) && sp->GetText(Name, r) == QStringLiteral("너트"))
            nutSub = r;
    ASSERT_GT(nutSub, 0);
    // On a subtotal the set's name and the count per set are otherwise blank, and the stock uses
    // these two cells for its label and its figure.
    EXPECT_EQ(sp->GetText(SetName, nutSub), QStringLiteral("현재고:"));
    EXPECT_EQ(sp->GetText(PerSet, nutSub), QStringLiteral("12,345.5")) << "the stock of the chosen site, as text";
    EXPECT_EQ(sp->FormattedText(PerSet, nutSub), QStringLiteral("12,345.5"));
    modMain::QtyDecimals = decimals;
    subOnly->click();
    int shown = 0;
    // Rows are hidden and not removed, so the loop passes over the hidden ones. The count
    // afterwards makes sure that something was still visible to check.
    for (int r = 1; r <= sp->MaxRows(); ++r)
        if (!sp->IsRowHidden(r)) {
            ++shown;
            EXPECT_TRUE(modSpread60::IsSubTotRow(sp, r)) << r;
        }
    EXPECT_GT(shown, 0);
}

// A line is in every report whatever its product's class: a product that
// names no class row (imported before any class) or a class since deleted.
TEST_F(SalesWindows, LinesOfProductsThatNameNoClassRowStayInTheReports)
{
    REQUIRE_FIRM();
    ReportFrame* d = Open(kRptSaleDate, 1);
    ASSERT_NE(d, nullptr);
    QTest::keyClick(d, Qt::Key_F5);
    // The list is kept as text from before the classes are changed, so the later comparison covers
    // all its cells. The size check keeps it from comparing nearly empty lists.
    const QStringList byDate = GridRows(d->spList());
    ASSERT_GT(byDate.size(), 3);
    const Sums all = Expected(QStringLiteral("sale"), 2, QStringLiteral(" AND s.ocode = 1"));
    ReportFrame* c = Open(kRptSalePcls, 1);
    ASSERT_NE(c, nullptr);
    c->btnQuery()->click();
    const int classRows = c->spList()->MaxRows();

    // Two products get an empty class and one a class code that has no row. A report that needs a
    // matching class row would lose their lines.
    Exec("UPDATE product_m SET classcode = '' WHERE code IN ('P00001', 'P00003')");
    Exec("UPDATE product_m SET classcode = 'ZZ' WHERE code = 'P00002'");
    d = Open(kRptSaleDate, 1);
    QTest::keyClick(d, Qt::Key_F5);
    EXPECT_EQ(GridRows(d->spList()), byDate) << "every row and cell as before";

    // By class the lines without a class row form a group of their own
    // (no code, no name), with the same totals as before.
    using namespace SaleRpt::ClsCol;
    c = Open(kRptSalePcls, 1);
    c->btnQuery()->click();
    fpSpread* sp = c->spList();
    ASSERT_GT(sp->MaxRows(), 0);
    ExpectSums(Shown(sp, lastRow(sp), Qty, Amount, Tax, Dc, Total), all, "by class, no class rows");
    QStringList products;
    // Rows without a product code are headings or sums, so they are skipped and the total row is
    // left out by the loop's limit. In the rest the class code and name must both be blank.
    for (int r = 1; r < lastRow(sp); ++r)
        if (!sp->GetText(PCode, r).isEmpty()) {
            EXPECT_EQ(sp->GetText(Code, r) + sp->GetText(Name, r), QString()) << r;
            products << sp->GetText(PCode, r);
        }
    // A product may take several rows and the list has its own order, so duplicates are removed
    // and the codes sorted before they are compared.
    products.removeDuplicates();
    products.sort();
    EXPECT_EQ(products, QStringList({"P00001", "P00002", "P00003"}));
    // Lines from several classes now share one group, which can take away class rows but must not
    // add any.
    EXPECT_LE(sp->MaxRows(), classRows);
}
