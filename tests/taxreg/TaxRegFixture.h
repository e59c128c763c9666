/*
 * Builds on the day firm: SetUp registers the windows and then gives the customers and the office
 * the registration data that tax invoices and the hub sign-up read. Tests add invoices with
 * Invoice and look at the windows through Open and Cell. If the base fixture has no database,
 * SetUp stops before touching it.
 */
#pragma once
// The fixture firm with the tax-register windows registered, tax invoices
// written as a test needs them, and the scripted modal windows.
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "support/DayFirm.h"
#include "support/ModalSteps.h"
#include "support/TestEnv.h"
#include "support/WindowOpen.h"
#include "taxreg/TaxRegForms.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"
#include <QTest>

class TaxRegTest : public DayFirmTest, public ModalSteps {
protected:
    void SetUp() override
    {
        DayFirmTest::SetUp();
        if (!db.Ok())
            return;
        TaxRegForms::Register();
        // The last digit of the code makes each value: customer C0000001 gets 220-81-10001 and
        // 거래처1.
        Exec("UPDATE customer SET compsn = CONCAT('220-81-1000', RIGHT(code, 1)), compalias = CONCAT('거래처', RIGHT(code, 1)),"
             " charge = '01'");
        Exec("UPDATE office SET compsn = '123-45-67891', compname = '벼루상사', ceoname = '홍길동', addr1 = '서울시 중구',"
             " addr2 = '1층', status = '도소매', item = '철물', email = 'tax@example.com', telno1 = '02-123-4567' WHERE code = 1");
    }
    // One invoice with its lines "qnt:price:amount:tax" joined by ";".
    void Invoice(const QString& code, const QString& ccode, const QString& date, int part, int taxtype, const QString& lines,
                 int site = 1, int immd = 0, int recved = 1, int etax = 0, int taxsn = 1)
    {
        // The text pair goes through one two-argument arg call, which fills %7 and %8 together.
        Exec(QStringLiteral("INSERT INTO taxlist_m (code, taxsn, ocode, part, immd, taxtype, ccode, issuedate, recved, etax) "
                            "VALUES ('%1', %2, %3, %4, %5, %6, '%7', '%8', %9, %10)")
                 .arg(code).arg(taxsn).arg(site).arg(part).arg(immd).arg(taxtype).arg(ccode, date).arg(recved).arg(etax));
        int seq = 0;
        for (const QString& l : lines.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList f = l.split(QLatin1Char(':'));
            // Each piece needs all four fields, as f is indexed without a check. "1:700:700:70"
            // becomes seq 1, 품목1, quantity 1, price 700, amount 700, tax 70; %2 is used twice, for
            // seq and the name.
            Exec(QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, unit, qnt, price, amount, tax) VALUES "
                                "('%1', %2, '%3', '품목%2', 'EA', %4, %5, %6, %7)")
                     .arg(code).arg(++seq).arg(date, f[0], f[1], f[2], f[3]));
        }
    }
    // Shows the window without activating it; null if the name is not registered as a W.
    template <class W>
    W* Open(const char* name)
    {
        return ShowWindow<W>(QString::fromLatin1(name), false);
    }
    static double Cell(fpSpread* sp, int col, int row) { return VbVal(sp->GetText(col, row)); }
};
