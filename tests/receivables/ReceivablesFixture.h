#pragma once
// The fixture firm with three months of sales, purchases and money around a
// month closing (base rows of 2026-10 for two of the three customers), two
// projects of C0000001, a project line of another customer, a delivery
// against a provisional sale (the balance leaves it out), a sample issue
// with a value (counted as every line) and an offset. C0000001 both buys and sells, C0000002 has no person in charge,
// C0000003 is a supplier whose person is no user and that has no base row
// of the closing month.
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/modMsgBox.h"
#include "support/ReportFirm.h"
#include "receipts/ReceiptForms.h"
#include "receivables/ReceivablesForms.h"
#include "reports/ReportForms.h"
#include "support/ModalSteps.h"
#include "support/TestEnv.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/WindowInit.h"
#include "salesrpt/ReportFrame.h"

class ReceivablesTest : public ReportFirmTest {
protected:
    void SetUp() override
    {
        ReportFirmTest::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        Exec("UPDATE customer SET part = 2, charge = '01', ocode = 1, gcode = 1, telno1 = '02-111-2222', hpno = '010-1111-2222',"
             " ceoname = '김대표', addr1 = '서울', addr2 = '1번지', bigo = '단골' WHERE code = 'C0000001'");
        Exec("UPDATE customer SET part = 1, charge = '', ocode = 1, gcode = 2 WHERE code = 'C0000002'");
        Exec("UPDATE customer SET part = 0, charge = '09', ocode = 2, gcode = 2 WHERE code = 'C0000003'");
        // The walk-in customer stays out of these lists.
        Exec("DELETE FROM cust_base WHERE ccode = 'guest'");
        Exec("INSERT INTO custgroup (code, name) VALUES (2, '부산')");
        Exec("UPDATE cust_base SET baln_sale = 1000, baln_buy = 200 WHERE ccode = 'C0000001' AND yyyymm = '000000'");
        Exec("UPDATE cust_base SET baln_sale = 500 WHERE ccode = 'C0000002' AND yyyymm = '000000'");
        Exec("UPDATE cust_base SET baln_buy = 300 WHERE ccode = 'C0000003' AND yyyymm = '000000'");
        Exec("INSERT INTO constrt (code, ccode, constname, overdate, charge) VALUES (5, 'C0000001', '본사신축', '2026-12-31', '01'),"
             " (6, 'C0000001', '창고증축', '2027-03-31', '02'), (7, 'C0000002', '동해현장', '', '')");
        // code, customer, project, day, amount, tax, dc, total, tcode, gatype
        const char* sales[] = {
            "'S01', 'C0000001', 0, '2026-08-10', 1000, 100, 0, 1100, 1, 0",
            "'S02', 'C0000001', 5, '2026-09-05', 2000, 200, 0, 2200, 1, 0",
            "'S03', 'C0000002', 0, '2026-09-20', 400, 40, 10, 430, 1, 0",
            "'S04', 'C0000001', 0, '2026-10-03', 3000, 300, 50, 3250, 1, 0",
            "'S05', 'C0000001', 0, '2026-10-03', 900, 90, 0, 990, 1, 2",
            "'S06', 'C0000001', 6, '2026-10-15', 500, 50, 0, 550, 1, 0",
            "'S07', 'C0000001', 0, '2026-10-20', 800, 80, 0, 880, 2, 0",
            "'S08', 'C0000002', 5, '2026-10-25', 600, 60, 0, 660, 1, 0",
            "'S09', 'C0000001', 0, '2026-11-08', 1500, 150, 0, 1650, 1, 0",
            "'S10', 'C0000002', 7, '2026-11-12', 700, 70, 0, 770, 1, 0",
        };
        for (const char* r : sales)
            Exec(QStringLiteral("INSERT INTO sale (code, ccode, gcode, dealdate, amount, tax, dc, total, tcode, gatype, ocode,"
                                " pcode, pname, qnt) VALUES (") + QString::fromUtf8(r) + QStringLiteral(", 1, 'P00001', '볼트', 1)"));
        // customer, project, day, amount, dc, points, type
        const char* money[] = {
            "'C0000001', 0, '2026-08-20', 500, 0, 0, 1",
            "'C0000001', 5, '2026-09-25', 1000, 20, 30, 1",
            "'C0000002', 0, '2026-10-02', 200, 0, 0, 1",
            "'C0000001', 0, '2026-10-18', 2000, 100, 0, 2",
            "'C0000001', 0, '2026-11-20', 300, 0, 0, 7",
            "'C0000001', 0, '2026-11-02', 400, 0, 0, 1",
        };
        for (const char* r : money)
            Exec(QStringLiteral("INSERT INTO receive (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES (") +
                 QString::fromUtf8(r) + QStringLiteral(", 1)"));
        Exec("INSERT INTO buy (code, ccode, gcode, dealdate, amount, tax, dc, total, tcode, gatype, ocode, pcode, pname, qnt) VALUES"
             " ('B01', 'C0000003', 0, '2026-09-03', 1000, 100, 0, 1100, 1, 0, 1, 'P00001', '볼트', 1),"
             " ('B02', 'C0000003', 0, '2026-10-07', 2000, 200, 0, 2200, 1, 0, 1, 'P00001', '볼트', 1),"
             " ('B03', 'C0000001', 0, '2026-10-09', 400, 40, 0, 440, 1, 0, 1, 'P00001', '볼트', 1)");
        Exec("INSERT INTO payment (ccode, gcode, dealdate, amount, dc, usepoint, type, ocode) VALUES"
             " ('C0000003', 0, '2026-09-30', 700, 0, 0, 1, 1), ('C0000003', 0, '2026-10-21', 1500, 50, 0, 1, 1)");
        // The closing of September, with the balances the lines leave.
        for (const char* c : {"C0000001", "C0000002"})
            Exec(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_sale, baln_buy) VALUES ('202610', '%1', %2, %3)")
                     .arg(QLatin1String(c))
                     .arg(Expected(1, QLatin1String(c), QStringLiteral("2026-09-30")))
                     .arg(Expected(0, QLatin1String(c), QStringLiteral("2026-09-30"))));
    }
    // A customer's balance at the end of a day, written here in plain SQL
    // from the opening row: ordinary lines but deliveries against a
    // provisional sale raise it, money lowers it by amount, discount and points.
    double Expected(int side, const QString& ccode, const QString& day, int project = -1)
    {
        const QString lines = side == 1 ? QStringLiteral("sale") : QStringLiteral("buy");
        const QString money = side == 1 ? QStringLiteral("receive") : QStringLiteral("payment");
        const QString col = side == 1 ? QStringLiteral("baln_sale") : QStringLiteral("baln_buy");
        const QString g = project < 0 ? QString() : QStringLiteral(" AND gcode = %1").arg(project);
        const double open = project > 0 ? 0 : Num(QStringLiteral("SELECT %1 FROM cust_base WHERE ccode = '%2' AND yyyymm = '000000'").arg(col, ccode));
        return open +
               Num(QStringLiteral("SELECT IFNULL(SUM(total), 0) FROM %1 WHERE ccode = '%2' AND gatype <> 2 AND dealdate <= '%3'%4")
                       .arg(lines, ccode, day, g)) -
               Num(QStringLiteral("SELECT IFNULL(SUM(amount + dc + usepoint), 0) FROM %1 WHERE ccode = '%2' AND dealdate <= '%3'%4")
                       .arg(money, ccode, day, g));
    }
};

// The windows of these reports and the vouchers they hand work to, opened
// by the administrator (every right).
class ReceivablesWindowTest : public ReceivablesTest, public ModalSteps {
protected:
    void SetUp() override
    {
        ReceivablesTest::SetUp();
        if (!db.Ok())
            return;
        ReceivablesForms::Register();
        ReceiptForms::Register();
        ReportForms::Register();
        modMain::CurUserCode = QStringLiteral("00");
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        ReceivablesTest::TearDown();
    }
    // A report opened anew in a mode, every site's customers, the period set.
    template <class W>
    W* OpenReport(FormRegistry::InitKey<ModeStart> key, int mode, const QString& from, const QString& to)
    {
        if (TaskForm* old = FormRegistry::Find(QString::fromLatin1(key.name)))
            old->Unload();
        auto* w = qobject_cast<W*>(FormRegistry::OpenWithInit(key, ModeStart{mode}));
        EXPECT_NE(w, nullptr) << key.name;
        if (!w)
            return nullptr;
        w->hcmbBPlace()->SetListIndex(0);
        w->Show();
        w->hmDate()->SetText1(from);
        w->hmDate()->SetText2(to);
        return w;
    }
};
