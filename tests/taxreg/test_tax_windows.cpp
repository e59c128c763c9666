// The detail register and the summary table on the fixture firm: filters,
// subtotals, the summary against an aggregate of the invoices made here,
// and the summary printed on the official forms from the window.
#include "TaxRegFixture.h"

#include "print/FrmPrintPreview.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "taxreg/FrmTax_list.h"
#include "taxreg/FrmTax_tot.h"
#include "taxreg/modSumBill.h"
#include "ui/controls/HCCombo.h"
#include "ui/grid/modSpread60.h"

#include <QComboBox>
#include <QPushButton>
#include <map>
#include <random>

namespace {
// The print test's factory refers to locals of its test body, and those are gone by the time
// TearDown runs. The print job is reset and an empty factory put in place before the base fixture
// tears down, so a later test cannot print through them.
class TaxWindows : public TaxRegTest {
protected:
    void TearDown() override
    {
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        TaxRegTest::TearDown();
    }
};
}

TEST_F(TaxWindows, DetailRegisterListsLinesByCustomerWithSubtotals)
{
    REQUIRE_FIRM();
    // A line reads quantity:price:supply:VAT, and semicolons part the lines. T1's second line has
    // no quantity or price but a supply of 500 and VAT of 50, which gives the 550 checked in row
    // 2. T4 to T8 each miss the first query for one reason: side, tax kind, date, no lines or
    // site.
    Invoice("T1", "C0000001", "2026-03-02", 1, 1, "2:1000:2000:200;0:0:500:50", 1, 0, 1, 7, 12);
    Invoice("T2", "C0000001", "2026-03-05", 1, 1, "1:300:300:30", 1, 1, 0);
    Invoice("T3", "C0000002", "2026-03-06", 1, 1, "3:100:300:30", 1, 0, 2);
    Invoice("T4", "C0000002", "2026-03-06", 0, 1, "1:9:9:0");           // purchase
    Invoice("T5", "C0000003", "2026-03-06", 1, 0, "1:50:50:0");         // tax-free
    Invoice("T6", "C0000003", "2026-02-28", 1, 1, "1:50:50:5");         // before the period
    Invoice("T7", "C0000003", "2026-03-06", 1, 1, "");                  // no lines
    Invoice("T8", "C0000003", "2026-03-06", 1, 1, "1:70:70:7", 2);      // another site
    auto* w = Open<FrmTax_list>("FrmTax_list");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0) << "no query at opening";
    QTest::keyClick(w, Qt::Key_F5);
    // C0000001: 3 lines and a subtotal; C0000002: 1 line (no one-line subtotal); total.
    ASSERT_EQ(sp->MaxRows(), 6);
    EXPECT_EQ(sp->GetText(FrmTax_list::cSerial, 1), QStringLiteral("000012"));
    EXPECT_EQ(sp->GetText(FrmTax_list::cE, 1), QStringLiteral("○"));
    EXPECT_EQ(sp->GetText(FrmTax_list::cQnt, 2), QString()) << "a quantity of 0 stays empty";
    EXPECT_EQ(sp->GetText(FrmTax_list::cPrice, 2), QString());
    EXPECT_EQ(Cell(sp, FrmTax_list::cTotal, 2), 550);
    EXPECT_EQ(sp->GetText(FrmTax_list::cRecved, 3), QStringLiteral("청구"));
    EXPECT_EQ(sp->GetText(FrmTax_list::cRecved, 5), QStringLiteral("영수")) << "recved 2 reads 영수";
    EXPECT_EQ(sp->RowTag(4), modSpread60::TagSubTotal);
    // 2000 + 500 from T1 and 300 from T2. The grand total adds T3's 300 to the invoices' own
    // lines, not to the subtotal row, hence 3100.
    EXPECT_EQ(Cell(sp, FrmTax_list::cSupply, 4), 2800);
    EXPECT_EQ(sp->RowTag(6), modSpread60::TagGrandTotal);
    EXPECT_EQ(Cell(sp, FrmTax_list::cSupply, 6), 3100);
    EXPECT_EQ(Cell(sp, FrmTax_list::cVat, 6), 310);
    // 2 + 0 + 1 from C0000001 and 3 from C0000002.
    EXPECT_EQ(Cell(sp, FrmTax_list::cQnt, 6), 6);

    // 영수/청구 waits for the next query; 청구만 then 영수만 (recved 1 only).
    w->cboYoung()->setCurrentIndex(1);
    EXPECT_EQ(sp->MaxRows(), 6);
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(FrmTax_list::cKey1, 1), QStringLiteral("T2"));
    w->cboYoung()->setCurrentIndex(2);
    QTest::keyClick(w, Qt::Key_F5);
    // T3 stays out although its cell reads 영수: it is stored as 2, and this choice takes 1.
    EXPECT_EQ(sp->MaxRows(), 3) << "T1's two lines and the total: one customer, no subtotal";
    // A click on the side queries at once: purchases only.
    w->cboYoung()->setCurrentIndex(0);
    w->cboBMode()->setCurrentIndex(0);
    // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user, so
    // the test emits it to stand for the click.
    emit w->cboBMode()->activated(0);
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(FrmTax_list::cKey1, 1), QStringLiteral("T4"));
    // Both kinds of tax: the tax-free invoice comes in.
    w->cboBMode()->setCurrentIndex(1);
    w->cboTaxType()->setCurrentIndex(0);
    emit w->cboTaxType()->activated(0);
    // T1's two lines, T2, their subtotal, T3, T5 and the total. Setting the side back to sales
    // sent no signal, so this one query picks up both changes.
    EXPECT_EQ(sp->MaxRows(), 7);
}

TEST_F(TaxWindows, SummaryAgreesWithAnAggregateOfTheInvoicesMadeHere)
{
    REQUIRE_FIRM();
    // Invoices drawn at random; the expected table is summed here from what
    // was written, not read back through SQL.
    struct Side {
        long long sheets = 0;
        double supply = 0, tax = 0;
        bool lines = false;
    };
    // Keyed by customer code and side, 0 for purchases and 1 for sales.
    std::map<std::pair<QString, int>, Side> want;
    // A fixed seed, with the raw numbers cut down by % instead of a distribution, gives the same
    // invoices on each run and with each standard library. Adding or moving a draw changes all the
    // invoices after it.
    std::mt19937 gen(61);
    const QString custs[] = {QStringLiteral("C0000001"), QStringLiteral("C0000002"), QStringLiteral("C0000003")};
    for (int i = 0; i < 40; ++i) {
        const QString cust = custs[gen() % 3];
        const int part = int(gen() % 2), site = gen() % 5 == 0 ? 2 : 1, day = 1 + int(gen() % 31);
        const int nlines = int(gen() % 3);
        QString lines;
        double supply = 0, tax = 0;
        for (int l = 0; l < nlines; ++l) {
            // Amounts go in steps of 0.25, so two decimals write them exactly. The tax is a tenth
            // of the rounded amount: 1234.75 rounds to 1235 and gives 123.5.
            const double amount = double(gen() % 100000) / 4, t = std::round(amount) / 10;
            lines += QStringLiteral("1:%1:%1:%2;").arg(QString::number(amount, 'f', 2), QString::number(t, 'f', 2));
            supply += amount;
            tax += t;
        }
        const QString date = QStringLiteral("2026-03-%1").arg(day, 2, 10, QLatin1Char('0'));
        // Invoices of site 2 are stored too but not added to the expected sums, so the test fails
        // if the window counts them.
        Invoice(QStringLiteral("R%1").arg(i), cust, date, part, 1, lines, site);
        if (site != 1 || day > 31)
            continue;
        Side& s = want[{cust, part}];
        // An invoice without lines still counts as a sheet, provided another invoice of the same
        // customer and side has lines. With empty invoices alone, that side is expected to stay
        // blank.
        ++s.sheets;
        s.supply += supply;
        s.tax += tax;
        s.lines |= nlines > 0;
    }
    auto* w = Open<FrmTax_tot>("FrmTax_tot");
    ASSERT_NE(w, nullptr);
    w->hmDate()->SetText1(QStringLiteral("2026-03-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    int expectRows = 0;
    // A customer gets a row once either side has a line. The count() checks come first because
    // operator[] would add the missing side to the map.
    for (const QString& c : custs)
        if ((want.count({c, 0}) && want[{c, 0}].lines) || (want.count({c, 1}) && want[{c, 1}].lines))
            ++expectRows;
    ASSERT_EQ(sp->MaxRows(), expectRows + 1);
    double total[2] = {0, 0};
    for (int r = 1; r <= expectRows; ++r) {
        const QString code = sp->GetText(FrmTax_tot::cCCode, r);
        for (int part = 0; part < 2; ++part) {
            // The checks below reach supply, tax and total as the count column plus 1, 2 and 3, so
            // both blocks of columns must keep that order.
            const int cnt = part == 1 ? FrmTax_tot::cSCnt : FrmTax_tot::cBCnt;
            const auto it = want.find({code, part});
            if (it == want.end() || !it->second.lines) {
                EXPECT_EQ(sp->GetText(cnt, r), QString()) << code.toStdString() << part;
                EXPECT_EQ(Cell(sp, cnt + 3, r), 0);
                continue;
            }
            EXPECT_EQ(Cell(sp, cnt, r), it->second.sheets) << code.toStdString() << " part " << part;
            EXPECT_NEAR(Cell(sp, cnt + 1, r), it->second.supply, 1e-6);
            // Tenths have no exact binary form, so sums added up in another order may differ in
            // their last digits.
            EXPECT_NEAR(Cell(sp, cnt + 2, r), it->second.tax, 1e-6);
            EXPECT_NEAR(Cell(sp, cnt + 3, r), it->second.supply + it->second.tax, 1e-6);
            total[part] += it->second.supply;
        }
    }
    const int t = sp->MaxRows();
    EXPECT_EQ(sp->RowTag(t), modSpread60::TagGrandTotal);
    EXPECT_NEAR(Cell(sp, FrmTax_tot::cBSupply, t), total[0], 1e-6);
    EXPECT_NEAR(Cell(sp, FrmTax_tot::cSSupply, t), total[1], 1e-6);

    // A header sort keeps the total row last with the same sums.
    bool cancel = false;
    emit sp->BeforeUserSort(FrmTax_tot::cCName, &cancel);
    // The row count is read after BeforeUserSort, so a total row taken out by the window at that
    // signal is not sorted. Reading it earlier would give a range one row too long in that case.
    sp->Sort(1, 1, sp->MaxCols(), sp->MaxRows(), {FrmTax_tot::cCName}, {fpSpread::SortDescending});
    emit sp->AfterUserSort(FrmTax_tot::cCName);
    EXPECT_EQ(sp->RowTag(sp->MaxRows()), modSpread60::TagGrandTotal);
    EXPECT_NEAR(Cell(sp, FrmTax_tot::cSSupply, sp->MaxRows()), total[1], 1e-6);
}

TEST_F(TaxWindows, SummaryPrintsTheQueriedRowsAndPeriodOnTheForms)
{
    REQUIRE_FIRM();
    Invoice("S1", "C0000001", "2026-03-02", 1, 1, "1:1000:1000:100");
    Invoice("S2", "C0000001", "2026-03-03", 1, 1, "");                 // counts a sheet, adds nothing
    Invoice("S3", "C0000002", "2026-03-04", 0, 1, "1:5000:5000:500");
    Invoice("S4", "C0000003", "2026-03-04", 1, 0, "1:700:700:0");      // tax-free
    PrnRecorder rec;
    int jobs = 0;
    // The recorder stands in for the printer, and each call of the factory counts as one job. Both
    // locals are captured by reference.
    modVBPrint::SetPrinterFactory([&](const QString&, int) {
        ++jobs;
        return PrnTargets::Recorder(&rec);
    });
    auto* w = Open<FrmTax_tot>("FrmTax_tot");
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    TestEnv::Clear();
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("인쇄할 자료가 없습니다.")));
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_EQ(Cell(sp, FrmTax_tot::cSCnt, 1), 2) << "the invoice without lines counts as a sheet";
    EXPECT_EQ(Cell(sp, FrmTax_tot::cSSupply, 1), 1000);

    // Both kinds of tax cannot go on one form.
    w->cboTaxType()->setCurrentIndex(0);
    TestEnv::Clear();
    // No query ran after the combo changed, so the grid still holds taxed rows; the choice in the
    // combo is enough for the refusal.
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_TRUE(HasBox(QStringLiteral("과세,면세를 동시에 인쇄할 수 없습니다.")));
    EXPECT_EQ(jobs, 0);

    // Taxed only; the period typed after the query does not reach the forms.
    w->cboTaxType()->setCurrentIndex(2);
    emit w->cboTaxType()->activated(2);
    w->hmDate()->SetText1(QStringLiteral("2025-01-01"));
    // The answer to the preview is set up before the key, because a modal window holds up the test
    // until it closes.
    PlayModals({[](TaskForm* f) {
        if (auto* p = qobject_cast<FrmPrintPreview*>(f))
            p->btnPrint()->click();
    }});
    QTest::keyClick(w, Qt::Key_F7);
    EXPECT_EQ(jobs, 1);
    QStringList texts;
    // The texts of both pages go into one list, so the checks below show that a text was printed,
    // not on which page.
    for (const auto& t : rec.Texts(1))
        texts << t.text;
    for (const auto& t : rec.Texts(2))
        texts << t.text;
    EXPECT_EQ(rec.Page(), 2) << "purchases first, then sales";
    EXPECT_TRUE(texts.contains(QStringLiteral("매입처별 세금계산서 합계표(갑)")));
    EXPECT_TRUE(texts.contains(QStringLiteral("매출처별 세금계산서 합계표(갑)")));
    // This test did not type March: it is the period the window opened with, and the one its rows
    // were queried for.
    EXPECT_TRUE(texts.contains(QStringLiteral("2026년03월01일~2026년03월31일")));
    EXPECT_TRUE(texts.contains(QStringLiteral("123-45-67891")));
    EXPECT_TRUE(texts.contains(QStringLiteral("220-81-10001")));
    EXPECT_FALSE(texts.contains(QStringLiteral("220-81-10003"))) << "the tax-free customer is not on the taxed forms";

    // Ctrl-click opens the margin dialog and prints nothing.
    int dialogs = 0;
    PlayModals({[&](TaskForm*) { ++dialogs; }});
    QTest::mousePress(w->btnPrint(), Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseRelease(w->btnPrint(), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(dialogs, 1);
    // Still the one job from F7.
    EXPECT_EQ(jobs, 1);

    // The work file goes with the window.
    const QString work = modSumBill::WorkFile();
    EXPECT_TRUE(QFileInfo::exists(work));
    w->Unload();
    EXPECT_FALSE(QFileInfo::exists(work));
}
