#pragma once
// A small generated firm on a test database (its schema only, marked as a
// generated firm): a year from 2025-01-01 of `lines` voucher lines with the
// stock side, for the tests that try the program on the firm it makes.
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include "support/TestDb.h"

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
