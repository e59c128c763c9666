#pragma once
// The stock fixture with a third stock-managed product (P00005, 부싱) and the
// scripted message boxes of the test start.
#include "stockrpt/StockFixture.h"
#include "core/db/CommonOptions.h"
#include "core/util/LoginState.h"

class StocktakeTest : public StockTest {
protected:
    void SetUp() override
    {
        StockTest::SetUp();
        if (!db.Ok())
            return;
        TestEnv::Install();
        TestEnv::Clear();
        Exec("INSERT INTO product_m (code, name, norm, taxmode, bmanage, unit, hidden, classcode) VALUES "
             "('P00005', '부싱', 'B1', 1, 1, 'EA', 0, 'A1')");
        Exec("INSERT INTO product_d (pcode, ocode, buyprice, saleprice) VALUES ('P00005', 1, 700, 900), ('P00005', 2, 700, 900)");
        Exec("INSERT INTO invn_real (pcode, ocode, scode, qnt) VALUES ('P00005', 1, 1, 0), ('P00005', 1, 2, 0), "
             "('P00005', 2, 1, 0), ('P00005', 2, 2, 0)");
        EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));
        modMain::QtyDecimals = 2;
    }
};
