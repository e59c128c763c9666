// The order line lists: per date with the quantities of each delivery
// state, and the open quantity per product, on orders as the order window
// and the deliveries leave them (a delivered line, an open one, a held rest
// with its delivery child line, and the new order of that held rest).
#include "OrderRptFixture.h"
#include "orderrpt/FrmRPT_ord_date.h"
#include "orderrpt/FrmRPT_ord_prod.h"
#include "orderrpt/OrderReportForms.h"
#include "orders/FrmSlip_ord.h"
#include "orders/OrderForms.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

class OrderLineLists : public OrderRptWindowsTest {
protected:
    void SetUp() override
    {
        OrderRptWindowsTest::SetUp();
        if (!db.Ok())
            return;
        a = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-12-05"), 2);
        Line(a, 1, QStringLiteral("P00001"), 10, 1000, 1);
        Exec(QStringLiteral("UPDATE ordbook_d SET delqnt = 10 WHERE ordno = %1 AND seq = 1").arg(a));
        Line(a, 2, QStringLiteral("P00002"), 5, 150, 0, QStringLiteral("너트"));
        Line(a, 3, QStringLiteral("P00001"), 4, 1000, 3);
        Exec(QStringLiteral("UPDATE ordbook_d SET delqnt = 1 WHERE ordno = %1 AND seq = 3").arg(a));
        Exec(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, ordqnt, price, parentseq, delqnt, deltype) "
                            "VALUES (%1, 4, 'P00001', '볼트', 0, 1000, 3, 1, 1)").arg(a));
        b = Order(1, QStringLiteral("C0000002"), QStringLiteral("2026-12-06"), 0, QString());
        Line(b, 1, QStringLiteral("P00001"), 3, 1000, 0, QStringLiteral("볼트"), QStringLiteral("보관된 주문"));
        const long shop = Order(1, QStringLiteral("C0000002"), QStringLiteral("2026-12-06"), 0, QString(), 2, 3);
        Line(shop, 1, QStringLiteral("P00001"), 7, 1000);
        const long buy = Order(0, QStringLiteral("C0000003"), QStringLiteral("2026-12-06"), 0);
        Line(buy, 1, QStringLiteral("P00001"), 9, 800);
        const long old = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-10-01"), 0, QStringLiteral("2026-10-02"));
        Line(old, 1, QStringLiteral("P00001"), 2, 1000);
    }
    template <class W>
    W* Open(const char* name, const OrdReportStart& s)
    {
        auto* w = qobject_cast<W*>(FormRegistry::OpenWithInit(FormRegistry::InitKey<OrdReportStart>{name}, s));
        EXPECT_NE(w, nullptr);
        if (w)
            w->Show();
        return w;
    }
    long a = 0, b = 0;
};

TEST_F(OrderLineLists, OrdersByDateShowEachStatesQuantityAndOpenTheOrder)
{
    REQUIRE_FIRM();
    using C = FrmRPT_ord_date;
    auto* w = Open<FrmRPT_ord_date>("FrmRPT_ord_date", OrdReportStart{1});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("일자별 주문현황(수주)"));
    fpSpread* sp = w->spList();
    EXPECT_EQ(sp->MaxRows(), 0);  // a menu opening waits for the query
    w->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(sp->MaxRows(), 6);  // a's three lines and subtotal, b's line, the total
    auto n = [&](int col, int row) { return sp->GetText(col, row); };
    EXPECT_EQ(n(C::Ord, 1), QStringLiteral("10"));
    EXPECT_EQ(n(C::Del, 1), QStringLiteral("10"));
    EXPECT_EQ(n(C::Open, 1), QString());
    EXPECT_EQ(n(C::Del, 2), QString());
    EXPECT_EQ(n(C::Open, 2), QStringLiteral("5"));
    EXPECT_EQ(n(C::OpenAmt, 2), QStringLiteral("750"));
    EXPECT_EQ(n(C::Keep, 3), QStringLiteral("3"));
    EXPECT_EQ(n(C::OpenAmt, 3), QString());
    EXPECT_EQ(n(C::Memo, 4), QStringLiteral("[소 계]"));
    EXPECT_TRUE(modSpread60::IsSubTotRow(sp, 4));
    EXPECT_EQ(VbVal(n(C::OrdNo, 4)), a);  // a subtotal opens its order
    EXPECT_EQ(n(C::DelDate, 5), QStringLiteral("보관중"));
    EXPECT_EQ(n(C::Ord, 5), QString());  // the held rest's new order counts no ordered quantity
    EXPECT_EQ(n(C::OrdAmt, 5), QString());
    EXPECT_EQ(n(C::Open, 5), QStringLiteral("3"));
    EXPECT_EQ(n(C::OpenAmt, 5), QStringLiteral("3000"));
    EXPECT_EQ(n(C::Date, 6), QStringLiteral("[합 계]"));
    EXPECT_EQ(VbVal(n(C::Ord, 6)), 19);
    EXPECT_EQ(VbVal(n(C::OrdAmt, 6)), 14750);
    EXPECT_EQ(VbVal(n(C::Open, 6)), 8);
    EXPECT_EQ(VbVal(n(C::Keep, 6)), 3);
    EXPECT_EQ(VbVal(n(C::OpenAmt, 6)), 3750);

    // "소계만": the subtotal and the total stay.
    QTest::mouseClick(w->chkSubOnly(), Qt::LeftButton);
    for (int r : {1, 2, 3, 5})
        EXPECT_TRUE(sp->IsRowHidden(r)) << r;
    EXPECT_FALSE(sp->IsRowHidden(4));
    EXPECT_FALSE(sp->IsRowHidden(6));
    QTest::mouseClick(w->chkSubOnly(), Qt::LeftButton);
    EXPECT_FALSE(sp->IsRowHidden(1));

    // A double click on the subtotal opens the order in the order window of the mode.
    OrderForms::Register();
    emit sp->DblClick(C::CName, 4);
    auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::Find(QStringLiteral("FrmSlip_ord")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->m_eBusiMode, 1);
    // The total row opens nothing.
    f->Unload();
    emit sp->DblClick(C::CName, 6);
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("FrmSlip_ord")), nullptr);
}

TEST_F(OrderLineLists, OpenQuantityPerProductAndDate)
{
    REQUIRE_FIRM();
    using C = FrmRPT_ord_prod;
    auto* w = Open<FrmRPT_ord_prod>("FrmRPT_ord_prod", OrdReportStart{1});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("상품별 주문잔량(수주)"));
    w->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 4);
    QStringList rows;
    for (int r = 1; r <= 4; ++r)
        rows << QStringList{sp->GetText(C::PCode, r), sp->GetText(C::Date, r), sp->GetText(C::Rest, r),
                            sp->GetText(C::Price, r), sp->GetText(C::RestAmt, r)}
                    .join(QLatin1Char('|'));
    // The shop order of the 6th counts here (this list takes every route).
    EXPECT_EQ(rows, (QStringList{QStringLiteral("P00001|2026-12-05|3|1000|3000"), QStringLiteral("P00001|2026-12-06|10|1000|10000"),
                                 QStringLiteral("P00002|2026-12-05|5|150|750"), QStringLiteral("||18||13750")}));
}

// Opened with a customer, a product and a period (as the order balance
// opens it): queried at once with them.
TEST_F(OrderLineLists, StartedWithCustomerProductAndPeriod)
{
    REQUIRE_FIRM();
    auto* w = Open<FrmRPT_ord_prod>("FrmRPT_ord_prod",
                                    OrdReportStart{1, true, QStringLiteral("C0000001"), QString(), QStringLiteral("P00001"),
                                                   QString(), QStringLiteral("2026-12-01"), QStringLiteral("2026-12-31")});
    ASSERT_NE(w, nullptr);
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(FrmRPT_ord_prod::Date, 1), QStringLiteral("2026-12-05"));
    EXPECT_EQ(VbVal(sp->GetText(FrmRPT_ord_prod::Rest, 2)), 3);
}

TEST_F(OrderLineLists, OrdersByDateOfThePurchaseSideListPurchaseOrders)
{
    REQUIRE_FIRM();
    using C = FrmRPT_ord_date;
    auto* w = Open<FrmRPT_ord_date>("FrmRPT_ord_date", OrdReportStart{0});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Caption(), QStringLiteral("일자별 주문현황(발주)"));
    w->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    QTest::keyClick(w, Qt::Key_F5);
    fpSpread* sp = w->spList();
    // The one purchase order of December, not the sales orders: its line and the total.
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(VbVal(sp->GetText(C::Ord, 1)), 9);
    EXPECT_EQ(VbVal(sp->GetText(C::OrdAmt, 2)), 7200);
}
