#pragma once
// The fixture firm with round prices: P00001 sells at 1000 and is bought at
// 800 at site 1, special prices off. Case tables reach the queries from
// outside the fixture. Header only, as the fixtures derived from it.
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"

class PricedFirmTest : public FirmTest {
public:
    using FirmTest::Count;
    using FirmTest::Exec;
    using FirmTest::Num;
    using FirmTest::Text;

protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE product_d SET saleprice = 1000, buyprice = 800 WHERE pcode = 'P00001' AND ocode = 1");
        modMain::UseSpecialPrice = 0;
    }
};

// And P00002 sells at 150 and is bought at 100 at site 1; no VAT rounding.
class BothPricedFirmTest : public PricedFirmTest {
protected:
    void SetUp() override
    {
        PricedFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        Exec("UPDATE product_d SET saleprice = 150, buyprice = 100 WHERE pcode = 'P00002' AND ocode = 1");
        modMain::VatRounding = 0;
    }
};
