#pragma once
// The fixture firm with a class tree, customer groups and persons, and a
// period of sales and purchase lines of every kind the analyses tell apart:
// ordinary lines, a provisional sale (gatype 1), a delivery against one
// (gatype 2), a return, a sample line (tcode 2), a set product, a line of
// another site and lines outside the period. Customer C0000003's person is
// no user, C0000002 has none.
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "support/FirmFixture.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "salesrpt/SalesReports.h"
#include "core/db/modMySQL_Func.h"

class SalesTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        modMain::UseGaSale = false;
        modMain::UseBoxQty = 0;
        modMain::OneLineSubTotal = 0;
        Exec("INSERT INTO pclass (code, name, plevel, fullpath) VALUES ('01', '공구', 0, '01000000'),"
             " ('0101', '체결류', 1, '01010000'), ('A1', '체결', 2, '01010100'), ('02', '부품', 0, '02000000'),"
             " ('0201', '기타', 1, '02010000'), ('B1', '소모품', 2, '02010100')");
        Exec("UPDATE product_m SET classcode = 'A1' WHERE code IN ('P00001', 'P00003', 'P00004')");
        Exec("UPDATE product_m SET classcode = 'B1' WHERE code = 'P00002'");
        Exec("INSERT INTO custgroup (code, name) VALUES (2, '서울')");
        Exec("UPDATE customer SET charge = '01', gcode = 2, ocode = 1 WHERE code = 'C0000001'");
        Exec("UPDATE customer SET charge = '', gcode = 1, ocode = 1 WHERE code = 'C0000002'");
        Exec("UPDATE customer SET charge = '09', gcode = 2, ocode = 2 WHERE code = 'C0000003'");
        for (const char* t : {"sale", "buy"}) {
            const QString table = QString::fromLatin1(t);
            const QString p = table == QLatin1String("sale") ? QStringLiteral("S") : QStringLiteral("B");
            // code, site, customer, warehouse, product, name, norm, qty, price, amount, tax, dc, total, day, person, tcode, gatype, memo, invoice
            const QString rows[] = {
                "'1', 1, 'C0000001', 1, 'P00001', '볼트', 'M6', 10, 1000, 10000, 1000, 0, 11000, '2026-03-02', '01', 1, 0, '', ''",
                "'2', 1, 'C0000001', 1, 'P00002', '너트', '', 5, 300, 1500, 0, 100, 1400, '2026-03-02', '02', 1, 0, '', ''",
                "'3', 1, 'C0000001', 1, 'P00001', '볼트', 'M6', 2, 1000, 2000, 200, 0, 2200, '2026-03-02', '01', 1, 1, '', ''",
                "'4', 1, 'C0000002', 1, 'P00001', '볼트', 'M6', -3, 1000, -3000, -300, -50, -3350, '2026-03-05', '', 1, 0, '', ''",
                "'5', 1, 'C0000002', 1, 'P00002', '너트', '', 4, 300, 1200, 0, 20, 1180, '2026-03-05', '01', 1, 2, '', ''",
                "'6', 1, 'C0000003', 1, 'P00003', '공구세트', '', 3, 5000, 15000, 1500, 0, 16500, '2026-04-10', '09', 1, 0, '', ''",
                "'7', 1, 'C0000003', 1, 'P00001', '볼트', 'M6', 1, 1000, 1000, 100, 0, 1100, '2026-04-10', '01', 2, 0, '', ''",
                "'8', 2, 'C0000002', 2, 'P00002', '너트', '', 6, 300, 1800, 0, 0, 1800, '2026-04-11', '02', 1, 0, '급송', 'T1'",
                "'9', 1, 'C0000001', 1, 'P00001', '볼트', 'M6', 7, 1000, 7000, 700, 0, 7700, '2026-02-28', '01', 1, 0, '', ''",
                "'10', 1, 'C0000001', 1, 'P00001', '볼트', 'M6', 4, 1100, 4400, 440, 0, 4840, '2026-04-20', '01', 1, 0, '', ''",
            };
            for (const QString& r : rows)
                Exec(QStringLiteral("INSERT INTO ") + table +
                     QStringLiteral(" (code, ocode, ccode, scode, pcode, pname, pnorm, qnt, price, amount, tax, dc, total, dealdate,"
                                    " charge, tcode, gatype, prnbigo, taxlistno) VALUES ('") +
                     p + r.mid(1) + QLatin1Char(')'));
        }
    }

    // The lines of the period as the analyses count them, written apart from
    // the reports: ordinary lines of known product, class and customer.
    static QString Base(const QString& table)
    {
        return QStringLiteral(" FROM ") + table +
               QStringLiteral(" s JOIN customer c ON c.code = s.ccode JOIN product_m p ON p.code = s.pcode"
                              " JOIN pclass pc ON pc.code = p.classcode"
                              " WHERE s.tcode = 1 AND s.dealdate >= '2026-03-01' AND s.dealdate <= '2026-04-30'");
    }
    struct Sums {
        double qty = 0, amount = 0, tax = 0, dc = 0, total = 0;
    };
    // Marks of form 1 leave out a provisional sale's quantity and a
    // delivery's money; form 2 a delivery's quantity and money.
    Sums Expected(const QString& table, int form, const QString& extra = {})
    {
        const QString q = form == 1 ? QStringLiteral("IF(s.gatype = 1, 0, s.qnt)") : QStringLiteral("IF(s.gatype = 2, 0, s.qnt)");
        const QString sql = QStringLiteral("SELECT SUM(") + q + QStringLiteral("), SUM(IF(s.gatype = 2, 0, s.amount)),"
                                                                 " SUM(IF(s.gatype = 2, 0, s.tax)), SUM(s.dc), SUM(IF(s.gatype = 2, 0, s.total))") +
                            Base(table) + extra;
        const SqlResult r = modMySQL_Func::Query(sql);
        Sums s;
        if (r.RowCount() == 1) {
            const SqlRow row = r.Row(0);
            s = {row.Num(0), row.Num(1), row.Num(2), row.Num(3), row.Num(4)};
        }
        return s;
    }
    static Sums Shown(fpSpread* sp, int row, int qty, int amount, int tax, int dc, int total)
    {
        auto n = [&](int c) { return VbVal(sp->GetText(c, row)); };
        return {n(qty), n(amount), n(tax), n(dc), n(total)};
    }
    static void ExpectSums(const Sums& a, const Sums& b, const std::string& what)
    {
        EXPECT_DOUBLE_EQ(a.qty, b.qty) << what << " quantity";
        EXPECT_DOUBLE_EQ(a.amount, b.amount) << what << " amount";
        EXPECT_DOUBLE_EQ(a.tax, b.tax) << what << " tax";
        EXPECT_DOUBLE_EQ(a.dc, b.dc) << what << " discount";
        EXPECT_DOUBLE_EQ(a.total, b.total) << what << " total";
    }
    static int RowOf(fpSpread* sp, int col, const QString& text, int from = 1)
    {
        for (int r = from; r <= sp->MaxRows(); ++r)
            if (sp->GetText(col, r) == text)
                return r;
        return 0;
    }
    using FirmTest::Count;
    static int Count(fpSpread* sp, int col, const QString& text)
    {
        int n = 0;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            n += sp->GetText(col, r) == text;
        return n;
    }
    static SaleRpt::Filter Period(const char* table)
    {
        SaleRpt::Filter f;
        f.table = QString::fromLatin1(table);
        f.from = QStringLiteral("2026-03-01");
        f.to = QStringLiteral("2026-04-30");
        f.loginSite = 1;
        return f;
    }
};
