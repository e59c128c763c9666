#pragma once
// Values typed down a grid's column as a clerk types a sheet: the first
// row's cell clicked, then each value and Enter, the next value being the
// next row's.
#include "support/ClerkKeys.h"
#include <initializer_list>

inline void TypeDownColumn(fpSpread* sp, int col, std::initializer_list<const char*> values, Pace pace)
{
    ClickGridCell(sp, col, 1);
    for (const char* v : values) {
        KeysIntoFocus(QString::fromUtf8(v), pace);
        if (::testing::Test::HasFatalFailure())
            return;
    }
    QTest::qWait(50);
}
