#pragma once
// The fixture firm with a week of sales and purchases around a month end:
// ordinary lines, a return, a provisional sale (gatype 1, counts), a
// delivery against one (gatype 2) and a sample line (tcode 2, never count),
// a product sold under an older name, lines of the second site, costs still
// 0 on some lines, settlement and card-fee rates, markets and cash-book
// outlays. Customer C0000002 has no person, C0000003's person is no user.
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "support/FirmFixture.h"
#include "ui/grid/fpSpread.h"

class ProfitTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000'),"
             " ('0101', '체결류', 1, '01010000'), ('A1', '체결', 2, '01010100'), ('02', '부품', 0, '02000000'),"
             " ('0201', '기타', 1, '02010000'), ('B1', '소모품', 2, '02010100')");
        Exec("UPDATE product_m SET classcode = 'A1', ccode = 'C0000003' WHERE code = 'P00001'");
        Exec("UPDATE product_m SET classcode = 'B1', ccode = '' WHERE code IN ('P00002', 'P00003')");
        Exec("INSERT INTO custgroup (code, name) VALUES (2, '서울')");
        Exec("REPLACE INTO t_market (code, name) VALUES (1, ''), (2, '온라인')");
        Exec("UPDATE customer SET charge = '01', gcode = 2, ocode = 1 WHERE code = 'C0000001'");
        Exec("UPDATE customer SET charge = '', gcode = 1, ocode = 1 WHERE code = 'C0000002'");
        Exec("UPDATE customer SET charge = '09', gcode = 2, ocode = 2 WHERE code = 'C0000003'");
        Exec("UPDATE product_d SET avecost = CASE WHEN pcode = 'P00001' AND ocode = 1 THEN 120"
             " WHEN pcode = 'P00001' AND ocode = 2 THEN 130 WHEN pcode = 'P00002' AND ocode = 1 THEN 0 ELSE 50 END");
        // code, site, customer, product, name, norm, qty, total, tax, day, time, person, tcode, gatype, cost, countrate, chargerate, market
        Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, pnorm, qnt, total, tax, dealdate, dealtime, charge, tcode, gatype,"
             " cost, countrate, chargerate, c_market) VALUES"
             " ('S1', 1, 'C0000001', 'P00001', '볼트', 'M6', 10, 11000, 1000, '2024-03-31', '0930', '01', 1, 0, 0, 90, 3, 2),"
             " ('S2', 1, 'C0000001', 'P00002', '너트', '', 5, 1500, 0, '2024-04-02', '1415', '02', 1, 0, 600, 100, 0, 1),"
             " ('S3', 1, 'C0000002', 'P00001', '볼트', 'M6', -2, -2200, -200, '2024-04-02', '1400', '', 1, 0, 0, 100, 0, 1),"
             " ('S4', 2, 'C0000003', 'P00003', '공구세트', '', 3, 16500, 1500, '2024-04-06', '', '09', 1, 1, 9000, 95, 2, 2),"
             " ('S5', 1, 'C0000001', 'P00001', '볼트', 'M6', 1, 1100, 100, '2024-04-06', '1010', '01', 2, 0, 0, 100, 0, 1),"
             " ('S6', 1, 'C0000002', 'P00002', '너트', '', 4, 1200, 0, '2024-04-13', '1600', '01', 1, 2, 0, 100, 0, 1),"
             " ('S7', 1, 'C0000002', 'P00002', '너트', '', 2, 600, 0, '2024-04-13', '1600', '01', 1, 0, 400, 100, 0, 1),"
             " ('S8', 1, 'C0000001', 'P00001', '볼트(구)', 'M6', 1, 1000, 0, '2024-04-20', '1100', '01', 1, 0, 0, 100, 0, 2)");
        Exec("INSERT INTO buy (code, ocode, ccode, pcode, pname, pnorm, qnt, total, tax, dealdate, dealtime, charge, tcode, gatype) VALUES"
             " ('B1', 1, 'C0000001', 'P00001', '볼트', 'M6', 20, 8800, 800, '2024-04-02', '0900', '01', 1, 0),"
             " ('B2', 1, 'C0000003', 'P00002', '너트', '', 10, 2000, 0, '2024-04-03', '0900', '02', 1, 0),"
             " ('B3', 1, 'C0000002', 'P00002', '너트', '', 3, 330, 30, '2024-03-20', '0900', '', 1, 1),"
             " ('B4', 1, 'C0000002', 'P00002', '너트', '', 9, 999, 0, '2024-03-20', '0900', '', 3, 0)");
        Exec("INSERT INTO cashbook (ocode, sdate, outlay, transfer) VALUES (1, '2024-04-10', 3000, 0), (1, '2024-04-28', 250, 1),"
             " (2, '2024-04-11', 999, 0), (1, '2024-03-15', 500, 0), (1, '2024-05-02', 70, 0)");
        modMain::CurSiteCode = 1;
        modMain::CurUserCode = QStringLiteral("00");
    }
    static double num(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
    static int RowOf(fpSpread* sp, int col, const QString& text)
    {
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(col, r) == text)
                return r;
        return 0;
    }
};
