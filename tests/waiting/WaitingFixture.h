#pragma once
// Waiting sales on the fixture firm: a market with a settlement account, a
// courier, and waiting sales of C0000001 (tax added) and C0000002 (tax
// included) for P00001 and P00002. Balances and stock are checked against
// a recomputation from the sales lines made.
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "masters/MastersForms.h"
#include "receipts/ReceiptForms.h"
#include "support/FirmFixture.h"
#include "support/TestPicker.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/TaskForm.h"
#include "waiting/WaitingForms.h"
#include "waiting/WaitingStore.h"
#include <map>

class WaitingTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("INSERT INTO t_market (code, name, c_bankbook) VALUES (2, '오픈마켓', 7), (3, '스토어', 0)");
        Exec("INSERT INTO t_deliver (code, name) VALUES (2, '한진택배')");
        Exec("UPDATE product_d SET avecost = 700, loadplace = 'A-03' WHERE pcode = 'P00001' AND ocode = 1");
        Exec("UPDATE product_d SET avecost = 100, loadplace = 'C-11' WHERE pcode = 'P00002' AND ocode = 1");
        Exec("UPDATE invn_real SET qnt = 100 WHERE ocode = 1 AND scode = 1");
        modMain::CurUserName = QStringLiteral("김철수");
        modMain::VatRounding = 0;
        modMain::AmountDecimals = 0;
        for (const char* c : {"C0000001", "C0000002", "C0000003"})
            m_baln[QString::fromLatin1(c)] = SaleBaln(QString::fromLatin1(c));
        for (const char* p : {"P00001", "P00002"})
            for (int s : {1, 2})
                m_stock[{QString::fromLatin1(p), s}] = Stock(QString::fromLatin1(p), 1, s);
    }

    // A stored waiting sale; returns its code.
    long Ready(const QString& ccode, const QString& pcode, double qnt, double price, const QString& date = QStringLiteral("2026-12-16"),
               const QString& decname = QStringLiteral("홍길동"))
    {
        WaitingSale s;
        s.sdate = date;
        s.charge = QStringLiteral("01");
        s.ccode = ccode;
        s.pcode = pcode;
        s.pname = pcode == QLatin1String("P00001") ? QStringLiteral("볼트") : QStringLiteral("너트");
        s.qnt = qnt;
        s.price = price;
        s.amount = qnt * price;
        s.tax = pcode == QLatin1String("P00002") ? 0 : s.amount / 10;
        s.total = s.amount + s.tax;
        s.c_market = 2;
        s.c_deliver = 2;
        s.decname = decname;
        s.deaddr1 = QStringLiteral("서울시 중구");
        s.deaddr2 = QStringLiteral("1번지");
        s.chknum = QStringLiteral("ORD-") + QString::number(++m_orders);
        EXPECT_EQ(WaitingStore::Insert(s), WaitingStore::Write::Done);
        return s.code;
    }

    // The balance as it stood plus every sales line since.
    double ExpectedBaln(const QString& ccode)
    {
        return m_baln[ccode] + Num(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM sale WHERE ccode = '%1'").arg(ccode));
    }
    double ExpectedStock(const QString& pcode, int scode)
    {
        return m_stock[{pcode, scode}] -
               Num(QStringLiteral("SELECT COALESCE(SUM(qnt), 0) FROM sale WHERE pcode = '%1' AND scode = %2").arg(pcode).arg(scode));
    }
    void ExpectBooksAgree()
    {
        for (const auto& [c, was] : m_baln)
            EXPECT_DOUBLE_EQ(SaleBaln(c), ExpectedBaln(c)) << c.toStdString();
        for (const auto& [k, was] : m_stock)
            EXPECT_DOUBLE_EQ(Stock(k.first, 1, k.second), ExpectedStock(k.first, k.second)) << k.first.toStdString();
    }

    std::map<QString, double> m_baln;
    std::map<std::pair<QString, int>, double> m_stock;
    int m_orders = 0;
};

// The windows registered (the product picker standing in for its window),
// for the user KIM; every window unloaded after the test.
class WaitingWindowsTest : public WaitingTest {
protected:
    void SetUp() override
    {
        WaitingTest::SetUp();
        if (!db.Ok())
            return;
        modMain::CurLoginID = QStringLiteral("KIM");
        MastersForms::Register();
        ReceiptForms::Register();
        WaitingForms::Register();
        modMain_sel::RegisterPicker(QStringLiteral("FrmProd_sel"),
                                 [] { return std::make_unique<TestPicker>(TestPickers::ProductAtSitePrice); });
        today = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    }
    void TearDown() override
    {
        for (TaskForm* f : FormRegistry::LoadedForms())
            f->Unload(TaskForm::UnloadByApp);
        WaitingTest::TearDown();
    }
    QString today;
};
