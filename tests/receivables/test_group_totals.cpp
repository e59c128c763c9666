// The totals per customer group: the balances of the receivables per
// customer under its group, the zero-balance option, the payables mode and
// the view of one product class.
#include "ReceivablesFixture.h"
#include "core/util/VbVal.h"
#include "receivables/FrmRPT_sum_cgroup.h"
#include "receivables/ReceivablesForms.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include <QCheckBox>
#include <QTest>

// Drives the group totals window as a user would, by keys and clicks, and reads its grid back
// against the balances that Expected recomputes from the fixture's rows. One test keeps the same
// window through three states, so its steps depend on their order: plain balances, then the
// zero-balance box, then a product class. The payables part opens the window anew at the end.
class GroupTotals : public ReceivablesWindowTest {
protected:
    void SetUp() override
    {
        ReceivablesWindowTest::SetUp();
        if (!db.Ok())
            return;
        // A buyer in group 2 whose opening row names no amounts and who has no lines, so the
        // zero-balance option has someone to reveal.
        Exec("INSERT INTO customer (code, compname, compalias, part, ocode, gcode) VALUES ('C0000005', '영세상사', '영세', 1, 1, 2)");
        Exec("INSERT INTO cust_base (yyyymm, ccode) VALUES ('000000', 'C0000005')");
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000')");
        // The listed sales all carry P00001, so the class view below must show the same trade as
        // the full view.
        Exec("UPDATE product_m SET classcode = '01' WHERE code = 'P00001'");
    }
    FrmRPT_sum_cgroup* Open(int mode)
    {
        return OpenReport<FrmRPT_sum_cgroup>(kRptSumCgroup, mode, QStringLiteral("2026-11-01"), QStringLiteral("2026-11-30"));
    }
    // Cells where a blank and a 0 mean different things are compared as text instead of through
    // this.
    static double N(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
};

TEST_F(GroupTotals, BalancesPerGroupAsTheReceivables)
{
    REQUIRE_FIRM();
    using C = FrmRPT_sum_cgroup;
    FrmRPT_sum_cgroup* w = Open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("지역/그룹별 매출집계"));
    fpSpread* sp = w->spList();
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3) << "two customers with a balance and the total";
    EXPECT_EQ(sp->GetText(C::GroupName, 1), QStringLiteral("미지정"));
    EXPECT_EQ(sp->GetText(C::Alias, 1), QStringLiteral("한빛"));
    EXPECT_EQ(sp->GetText(C::GroupName, 2), QStringLiteral("부산"));
    // The carry-forward is the balance on the day before the period: 2750 at the end of September,
    // plus 4680 of October sales, less 2100 of money, gives 5330.
    EXPECT_DOUBLE_EQ(N(sp, C::Prev, 1), Expected(1, QStringLiteral("C0000001"), QStringLiteral("2026-10-31")));
    EXPECT_DOUBLE_EQ(N(sp, C::Trade, 1), 1650);
    // 400 received and the offset of 300: an offset lowers the balance like other money, so the
    // closing balance is 5330 + 1650 - 700 = 6280.
    EXPECT_DOUBLE_EQ(N(sp, C::Money, 1), 700);
    EXPECT_DOUBLE_EQ(N(sp, C::Baln, 1), Expected(1, QStringLiteral("C0000001"), QStringLiteral("2026-11-30")));
    EXPECT_DOUBLE_EQ(N(sp, C::Baln, 2), Expected(1, QStringLiteral("C0000002"), QStringLiteral("2026-11-30")));
    EXPECT_EQ(sp->GetText(C::GroupName, 3), QStringLiteral("[합 계]"));
    EXPECT_DOUBLE_EQ(N(sp, C::Baln, 3), N(sp, C::Baln, 1) + N(sp, C::Baln, 2));

    // Zero balances on request: the group then has two customers and a subtotal.
    QTest::mouseClick(w->chkZeroView(), Qt::LeftButton);
    // The click alone refills the grid, without F5. Three customers, the subtotal of the second
    // group and the total make five rows; the first group has a single customer and gets no
    // subtotal.
    ASSERT_EQ(sp->MaxRows(), 5);
    EXPECT_EQ(sp->GetText(C::Alias, 3), QStringLiteral("영세"));
    for (int col : {C::Trade, C::Money, C::Dc})
        EXPECT_EQ(sp->GetText(col, 3), QString()) << "no trade and no money in the period: column " << col;
    EXPECT_EQ(sp->GetText(C::Money, 2), QString()) << "a sale but no money in the period";
    EXPECT_DOUBLE_EQ(N(sp, C::Trade, 2), 770);
    EXPECT_EQ(sp->GetText(C::Dc, 2), QStringLiteral("0")) << "the sale's discount";
    EXPECT_EQ(sp->GetText(C::GroupName, 4), QStringLiteral("[소 계]"));
    EXPECT_DOUBLE_EQ(N(sp, C::Baln, 4), N(sp, C::Baln, 2));

    // One product class: the period's trade in it only.
    w->cmbPCls()->SetListIndex(1);
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 3);
    EXPECT_DOUBLE_EQ(N(sp, C::Trade, 1), 1650);
    // A balance can't be split by product class, so the cell is blank, not 0.
    EXPECT_EQ(sp->GetText(C::Baln, 1), QString());
    EXPECT_DOUBLE_EQ(N(sp, C::Trade, 2), 770);

    // Payables: the supplier is listed, with the purchase headers.
    FrmRPT_sum_cgroup* b = Open(0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->spList()->GetText(C::Trade, 0), QStringLiteral("매입금액"));
    QTest::keyClick(b, Qt::Key_F5);
    // Without the flag the loop would pass even if the supplier were missing from the grid.
    bool supplier = false;
    for (int r = 1; r <= b->spList()->MaxRows(); ++r)
        if (b->spList()->GetText(C::Alias, r) == QStringLiteral("서해")) {
            supplier = true;
            EXPECT_DOUBLE_EQ(N(b->spList(), C::Baln, r), Expected(0, QStringLiteral("C0000003"), QStringLiteral("2026-11-30")));
        }
    EXPECT_TRUE(supplier);
}
