#pragma once
// A firm whose partners both buy and sell: purchases, sales, payments and
// receipts over three months with discounts, points, one-sided offsets,
// provisional sales and their deliveries, a sample line, lines of two
// persons and a customer of another site; the report work database open.
// Expected balances are recomputed here from the list of movements, not by
// the program's rules.
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "support/ExpectedBalance.h"
#include "support/FirmFixture.h"
#include "ui/grid/fpSpread.h"
#include <vector>

struct Move {
    const char* ccode;
    const char* date;
    int side;       // 0 purchase side, 1 sales side
    bool money;     // payment / receipt
    double total;   // line total, or money amount
    double tax = 0;
    double dc = 0, point = 0;
    int gatype = 0, type = 1, tcode = 1;
    const char* charge = "";
};

// C0000001 (two-way, person 01), C0000002 (kind 1, sells only; person 02),
// C0000003 (two-way, site 2).
inline const std::vector<Move>& Moves()
{
    static const std::vector<Move> m = {
        {"C0000001", "2026-01-05", 0, false, 11000, 1000, 0, 0, 0, 1, 1, "01"},
        {"C0000001", "2026-01-05", 1, false, 22000, 2000, 0, 0, 0, 1, 1, "01"},
        {"C0000001", "2026-01-05", 1, true, 5000, 0, 0, 0, 0, 1, 1, "01"},
        {"C0000001", "2026-01-20", 0, true, 4000, 0, 500, 0, 0, 6, 1, "02"},
        {"C0000001", "2026-01-25", 1, false, 5500, 500, 0, 0, 1, 1, 1, "02"},   // provisional sale: counts
        {"C0000001", "2026-01-26", 1, false, 5500, 500, 0, 0, 2, 1, 1, "02"},   // its delivery: never counts
        {"C0000001", "2026-02-03", 1, true, 0, 0, 700, 0, 0, 1, 1, "01"},       // a discount alone
        {"C0000001", "2026-02-03", 1, true, 0, 0, 0, 300, 0, 1, 1, "01"},       // points alone
        {"C0000001", "2026-02-10", 1, true, 2000, 0, 0, 100, 0, 1, 1, "01"},    // cash with points
        {"C0000001", "2026-02-14", 1, true, 1500, 0, 0, 0, 0, 7, 1, "01"},      // a one-sided offset
        {"C0000001", "2026-02-20", 1, false, 990, 90, 0, 0, 0, 1, 2, "01"},     // a sample with a value
        {"C0000001", "2026-03-02", 0, false, 3300, 300, 0, 0, 0, 1, 1, "01"},
        {"C0000001", "2026-03-02", 1, false, 4400, 400, 0, 0, 0, 1, 1, "02"},
        {"C0000002", "2026-01-15", 1, false, 8800, 800, 0, 0, 0, 1, 1, "02"},
        {"C0000002", "2026-02-15", 1, true, 8800, 0, 0, 0, 0, 1, 1, "02"},
        {"C0000003", "2026-02-05", 1, false, 1100, 100, 0, 0, 0, 1, 1, ""},
    };
    return m;
}

// Openings: C0000001 owes 1000 and is owed 300.
inline double Opening(const QString& c, int side)
{
    if (c == QLatin1String("C0000001"))
        return side == 0 ? 300 : 1000;
    return 0;
}

// One side's balance at the start of a day, straight from the movements;
// a person keeps only that person's movements (and no opening).
inline double Expect(const QString& c, int side, const QString& day, const QString& person = {})
{
    return ExpectedBalance(Moves(), person.isEmpty() ? Opening(c, side) : 0, c, side, day,
                           [&](const Move& m) { return person.isEmpty() || person == QLatin1String(m.charge); });
}

class BooksTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE customer SET part = 2, charge = '01' WHERE code = 'C0000001'");
        Exec("UPDATE customer SET part = 1, charge = '02' WHERE code = 'C0000002'");
        Exec("UPDATE customer SET part = 2, ocode = 2, telno1 = '02-555-1234', ceoname = '박서해', addr1 = '인천', addr2 = '중구'"
             " WHERE code = 'C0000003'");
        Exec("UPDATE cust_base SET baln_buy = 300, baln_sale = 1000 WHERE ccode = 'C0000001'");
        int n = 0;
        for (const Move& m : Moves()) {
            ++n;
            const QString table = m.money ? (m.side == 0 ? QStringLiteral("payment") : QStringLiteral("receive"))
                                          : (m.side == 0 ? QStringLiteral("buy") : QStringLiteral("sale"));
            if (m.money)
                Exec(QStringLiteral("INSERT INTO %1 (ocode, dealdate, ccode, amount, dc, usepoint, type, charge, bigo)"
                                    " VALUES (1, '%2', '%3', %4, %5, %6, %7, '%8', '메모%9')")
                         .arg(table, QLatin1String(m.date), QLatin1String(m.ccode))
                         .arg(m.total)
                         .arg(m.dc)
                         .arg(m.point)
                         .arg(m.type)
                         .arg(QLatin1String(m.charge))
                         .arg(n));
            else
                Exec(QStringLiteral("INSERT INTO %1 (code, ocode, ccode, pcode, pname, pnorm, qnt, price, amount, tax, total,"
                                    " dealdate, tcode, gatype, charge, prnbigo) VALUES ('L%2', 1, '%3', 'P00001', '볼트', 'M6',"
                                    " 10, %4, %5, %6, %7, '%8', %9, %10, '%11', '')")
                         .arg(table)
                         .arg(n, 6, 10, QLatin1Char('0'))
                         .arg(QLatin1String(m.ccode))
                         .arg((m.total - m.tax) / 10)
                         .arg(m.total - m.tax)
                         .arg(m.tax)
                         .arg(m.total)
                         .arg(QLatin1String(m.date))
                         .arg(m.tcode)
                         .arg(m.gatype)
                         .arg(QLatin1String(m.charge)));
        }
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
    }
    void TearDown() override
    {
        modReport::DeleteRPTFile();
        FirmTest::TearDown();
    }
    static double num(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
    static int rowOf(fpSpread* sp, int col, const QString& text, int from = 1)
    {
        for (int r = from; r <= sp->MaxRows(); ++r)
            if (sp->GetText(col, r) == text)
                return r;
        return 0;
    }
};
