#pragma once
// Rent customers on the fixture firm: the rent product R00001 (taxable, sale
// price 50,000 at site 1) and contract dates on C0000001 (tax added, day
// 05), C0000002 (tax included, day 31) and C0000003 (no tax, day 20); a
// stopped, a hidden and a supplier-only customer with the day 05 that are
// never billed. Balances and stock are checked against what the stored
// sales lines move, summed here on their own.
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include <map>

class RentTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("INSERT INTO product_m (code, name, norm, taxmode, bmanage) VALUES ('R00001', '사무실 임대료', '월', 1, 1)");
        Exec("INSERT INTO product_d (pcode, ocode, saleprice) VALUES ('R00001', 1, 50000), ('R00001', 2, 60000)");
        Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('R00001', 1, 1, 0), ('R00001', 1, 2, 0)");
        Exec("UPDATE customer SET contractdate = '2023-03-05', part = 1 WHERE code = 'C0000001'");
        Exec("UPDATE customer SET contractdate = '2022-10-31' WHERE code = 'C0000002'");
        Exec("UPDATE customer SET contractdate = '2024-01-20' WHERE code = 'C0000003'");
        Exec("INSERT INTO customer (code, compname, contractdate, part, salestop, hidden) VALUES "
             "('C0000004', '중지상사', '2023-01-05', 1, 1, 0), ('C0000005', '숨김상사', '2023-01-05', 1, 0, 1), "
             "('C0000006', '매입처', '2023-01-05', 0, 0, 0)");
        modMain::CurUserName = QStringLiteral("김철수");
        modMain::VatRounding = 0;
        modMain::AmountDecimals = 0;
        for (const char* c : {"C0000001", "C0000002", "C0000003"})
            m_baln[QString::fromLatin1(c)] = SaleBaln(QString::fromLatin1(c));
        m_stock = Stock(QStringLiteral("R00001"), 1, 1);
    }

    void ExpectBooksAgree()
    {
        for (const auto& [c, was] : m_baln)
            EXPECT_DOUBLE_EQ(SaleBaln(c), was + Num(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM sale WHERE ccode = '%1'").arg(c)))
                << c.toStdString();
        EXPECT_DOUBLE_EQ(Stock(QStringLiteral("R00001"), 1, 1),
                         m_stock - Num(QStringLiteral("SELECT COALESCE(SUM(qnt), 0) FROM sale WHERE pcode = 'R00001' AND scode = 1")));
    }

    std::map<QString, double> m_baln;
    double m_stock = 0;
};
