#pragma once
// Orders on the fixture firm for the order lists: P00001 sells at 1000 and
// is bought at 800 at site 1 from C0000003, P00002 sells at 150; orders are
// written as the order window and the outside shop system write them.
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "orderrpt/OrderReportForms.h"
#include "support/FirmFixture.h"
#include "support/Recompute.h"
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"
#include <QDateTime>

class OrderRptTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Clock::SetFixed(QDateTime(QDate(2026, 12, 17), QTime(10, 30)));
        Exec("UPDATE product_d SET saleprice = 1000, buyprice = 800 WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE product_d SET saleprice = 150, buyprice = 100 WHERE pcode = 'P00002' AND ocode = 1");
        Exec("UPDATE product_m SET ccode = 'C0000003' WHERE code = 'P00001'");
        modMain::VatRounding = 0;
        modMain::AmountDecimals = 0;
        modMain::OneLineSubTotal = 0;
        TestEnv::Clear();
    }
    void TearDown() override
    {
        Clock::ClearFixed();
        FirmTest::TearDown();
    }
    // A header; returns its number.
    long Order(int part, const QString& ccode, const QString& orddate = QStringLiteral("2026-12-16"), int state = 1,
               const QString& deldate = QStringLiteral("2026-12-20"), int route = 0, int shopState = 0)
    {
        Exec(QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode, orddate, deldate, bigo, shop_order_state) "
                            "VALUES (%1, %2, %3, 1, '%4', '%5', '%6', '', %7)")
                 .arg(part).arg(route).arg(state).arg(ccode, orddate, deldate).arg(shopState));
        return long(Num(QStringLiteral("SELECT MAX(ordno) FROM ordbook_m")));
    }
    void Line(long ordno, int seq, const QString& pcode, double qnt, double price, int deltype = 0,
              const QString& pname = QStringLiteral("볼트"), const QString& bigo = QString())
    {
        Exec(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt, price, bigo, parentseq, deltype) "
                            "VALUES (%1, %2, '%3', '%4', '', %5, %6, '%7', %2, %8)")
                 .arg(ordno).arg(seq).arg(pcode, pname).arg(qnt).arg(price).arg(bigo).arg(deltype));
    }
    int State(long ordno) { return int(Num(QStringLiteral("SELECT ordstate FROM ordbook_m WHERE ordno = %1").arg(ordno))); }
    int DelType(long ordno, int seq)
    {
        return int(Num(QStringLiteral("SELECT deltype FROM ordbook_d WHERE ordno = %1 AND seq = %2").arg(ordno).arg(seq)));
    }
    // Every stored balance and stock figure agrees with the stored lines.
    void ExpectBooksAgree()
    {
        EXPECT_EQ(Text(Recompute::BalanceDiffersSql(QStringLiteral("IF(c.code = 'C0000001', 1000, 0)"), QStringLiteral("IF(c.code = 'C0000001', 300, 0)"))), QStringLiteral("0"));
        EXPECT_EQ(Text(Recompute::StockDiffersSql(QStringLiteral("p.bmanage = 2"))), QStringLiteral("0"));
    }
};

// The order report windows registered, seen by the administrator (user
// 00), and unloaded after the test.
class OrderRptWindowsTest : public OrderRptTest {
protected:
    void SetUp() override
    {
        OrderRptTest::SetUp();
        if (!db.Ok())
            return;
        OrderReportForms::Register();
        modMain::CurUserCode = QStringLiteral("00");
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        OrderRptTest::TearDown();
    }
};
