#pragma once
// A small generated firm on a test database (its schema only, marked as a
// generated firm): a year from 2025-01-01 of `lines` voucher lines with the
// stock side, for the tests that try the program on the firm it makes.
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include "support/FirmFixture.h"
#include "support/TestDb.h"
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"

namespace SmallFirm {
inline FirmGen::Shape Shape(long long lines, int customers, int products)
{
    FirmGen::Shape shape;
    shape.lines = lines;
    shape.years = 1;
    shape.firstDay = QStringLiteral("2025-01-01");
    shape.customers = customers;
    shape.products = products;
    shape.batch = 500;
    return shape;
}

// False with *err when the firm could not be made.
inline bool Make(TestDb& db, const FirmGen::Shape& shape, QString* err)
{
    FirmGen::Report made;
    FirmStock::Shape stock;
    FirmStock::Report stockMade;
    return FirmDb::Mark(db.Raw(), err) && FirmStock::GenerateWhole(db.Raw(), shape, &made, &stock, &stockMade, err);
}
}

// A test on the small firm of 6000 lines, 60 customers and 150 products,
// with the report work database, the owner logged in at site 1 and whole
// amounts; the windows are unloaded and the work database removed after it.
// With stockBases the firm has the month bases of stock the closings left.
class SmallFirmTest : public FirmTest {
protected:
    explicit SmallFirmTest(bool withStockBases = false) : FirmTest(Data::Schema), stockBases(withStockBases) {}
    const bool stockBases;
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        QString err;
        FirmGen::Shape shape = SmallFirm::Shape(6000, 60, 150);
        shape.stockBases = stockBases;
        ASSERT_TRUE(SmallFirm::Make(db, shape, &err)) << err.toStdString();
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurSiteCode = 1;
        modMain::AmountDecimals = 0;
        TestEnv::Clear();
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        modReport::DeleteRPTFile();
        FirmTest::TearDown();
    }
};
