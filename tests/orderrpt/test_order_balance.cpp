// The order balance: per product the stock of the site against the open
// purchase and sales order quantities, the two further balances over the
// periods of the dialog, the safety stock, and the drill-down into the
// orders by date.
#include "OrderRptFixture.h"
#include "orderrpt/FrmRPT_ord_baln.h"
#include "orderrpt/FrmRPT_ord_date.h"
#include "orderrpt/OrderReportForms.h"
#include "support/ModalSteps.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

class OrderBalance : public OrderRptWindowsTest {
protected:
    void SetUp() override
    {
        OrderRptWindowsTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE invn_real SET qnt = 20 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
        Exec("UPDATE invn_real SET qnt = 99 WHERE pcode = 'P00001' AND ocode = 2 AND scode = 1");  // another site
        Exec("UPDATE product_d SET safeqnt = 30 WHERE pcode = 'P00001' AND ocode = 1");
        const long buy = Order(0, QStringLiteral("C0000003"), QStringLiteral("2026-12-01"), 1, QStringLiteral("2026-12-10"));
        Line(buy, 1, QStringLiteral("P00001"), 5, 800);
        Line(buy, 2, QStringLiteral("P00001"), 9, 800, 1);  // delivered: not open
        const long s1 = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-12-02"), 1, QStringLiteral("2026-12-12"));
        Line(s1, 1, QStringLiteral("P00001"), 8, 1000);
        const long s2 = Order(1, QStringLiteral("C0000002"), QStringLiteral("2026-12-03"), 1, QStringLiteral("2026-12-25"));
        Line(s2, 1, QStringLiteral("P00001"), 4, 1000);
        const long s3 = Order(1, QStringLiteral("C0000002"), QStringLiteral("2026-12-03"), 1, QStringLiteral("2026-12-05"));
        Line(s3, 1, QStringLiteral("P00002"), 3, 150, 0, QStringLiteral("너트"));
    }
};

TEST_F(OrderBalance, BalancesPerProductAndTheDrillDown)
{
    REQUIRE_FIRM();
    using C = FrmRPT_ord_baln;
    auto* w = qobject_cast<FrmRPT_ord_baln*>(FormRegistry::Get(QStringLiteral("FrmRPT_ord_baln")));
    ASSERT_NE(w, nullptr);
    w->Show();
    EXPECT_EQ(w->cboDateType()->currentIndex(), 0);  // "기간무시"
    // B/L(2) over the whole month through the dialog.
    ModalSteps steps;
    steps.PlayModals({[](TaskForm* f) {
        auto* d = qobject_cast<FrmRPT_ord_baln_sub*>(f);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->hmDate(2)->Text1(), QStringLiteral("2026-12-01"));
        d->hmDate(2)->SetText2(QStringLiteral("2026-12-31"));
        d->hmDate(3)->SetText2(QStringLiteral("2026-12-31"));
        d->btnOK()->click();
    }});
    QTest::mouseClick(w->btnTerm(), Qt::LeftButton);
    EXPECT_EQ(w->m_sTermTo[3], QStringLiteral("2026-12-31"));
    EXPECT_EQ(w->m_sTermTo[1], QStringLiteral("2026-12-17"));
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    QStringList rows;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        QStringList cells;
        for (int c : {C::PName, C::DelDate, C::CName, C::BuyQ, C::SaleQ, C::Stock, C::BL, C::BL1, C::BL2, C::Safe})
            cells << sp->GetText(c, r);
        rows << cells.join(QLatin1Char('|'));
    }
    // By name: the nut first. B/L(1) takes the delivery dates of this month
    // up to today, B/L(2) the whole month.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("너트|2026-12-05|동해||3|||||"),
                                 QStringLiteral("너트|[소 계]||0|3|0|-3|-3|-3|0"),
                                 QStringLiteral("볼트|2026-12-10|서해|5||||||"),
                                 QStringLiteral("볼트|2026-12-12|한빛||8|||||"),
                                 QStringLiteral("볼트|2026-12-25|동해||4|||||"),
                                 QStringLiteral("볼트|[소 계]||5|12|20|13|17|13|30")}));
    EXPECT_TRUE(modSpread60::IsSubTotRow(sp, 6));
    EXPECT_EQ(sp->CellForeColor(C::BL, 6), 0xFF0000);   // positive: blue
    EXPECT_EQ(sp->CellForeColor(C::Safe, 6), 0x0000FF);  // safety stock above the stock: red

    // "납품기간": only lines delivered within the purchase and sales periods.
    w->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    w->hmDate2()->SetText1(QStringLiteral("2026-12-10"));
    w->hmDate2()->SetText2(QStringLiteral("2026-12-20"));
    w->cboDateType()->setCurrentIndex(2);
    emit w->cboDateType()->activated(2);
    ASSERT_EQ(sp->MaxRows(), 3);  // the bolt's purchase and its sale of the 12th, the subtotal
    EXPECT_EQ(VbVal(sp->GetText(C::BL, 3)), 20 + 5 - 8);

    // "소계만" leaves the subtotal rows.
    QTest::mouseClick(w->chkSubOnly(), Qt::LeftButton);
    EXPECT_TRUE(sp->IsRowHidden(1));
    EXPECT_FALSE(sp->IsRowHidden(3));

    // A double click on the sales quantity of a subtotal opens the product's sales orders of the year.
    emit sp->DblClick(C::SaleQ, 3);
    auto* d = qobject_cast<FrmRPT_ord_date*>(FormRegistry::Find(QStringLiteral("FrmRPT_ord_date")));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->BusiMode(), 1);
    EXPECT_EQ(d->fbProd()->CODE(), QStringLiteral("P00001"));
    EXPECT_EQ(d->hmDate()->Text1(), QStringLiteral("2026-01-01"));
    EXPECT_EQ(d->spList()->MaxRows(), 3);  // two sales orders of the bolt, no subtotals of single lines, the total
    // Elsewhere on a subtotal: nothing.
    d->Unload();
    emit sp->DblClick(C::Stock, 3);
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmRPT_ord_date")), nullptr);
}
