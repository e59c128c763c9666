#pragma once
// The receipt, payment and cash-book windows registered beside the
// masters' pickers, on the finance fixture.
#include "masters/FinanceFixture.h"
#include "receipts/ReceiptForms.h"

class ReceiptWindowsTest : public FinanceWindowsTest {
protected:
    void SetUp() override
    {
        FinanceWindowsTest::SetUp();
        if (!db.Ok())
            return;
        ReceiptForms::Register();
    }
};
