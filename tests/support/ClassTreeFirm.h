#pragma once
// The fixture firm with a class tree: large 0001 "공구" (path 01), middle
// 0002 "철물" (0101), small classes 0003 "볼트류" (every fixture product) and
// 0004 "배관". Header only, as the fixtures derived from it.
#include "support/FirmFixture.h"

class ClassTreeTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('0001', '공구', 0, '01'), "
             "('0002', '철물', 1, '0101'), ('0003', '볼트류', 2, '01010003'), ('0004', '배관', 2, '01010004')");
        Exec("UPDATE product_m SET classcode = '0003' WHERE code <> '000000'");
    }
};
