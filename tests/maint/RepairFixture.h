#pragma once
// The fixture firm made sound for the repair checks (balances and points as
// its rows say, an opening row for every product, site and warehouse) and
// the repair window on it.
#include "maint/FrmTool_Repair.h"
#include "support/FirmFixture.h"
#include <QPlainTextEdit>
#include <QStringList>

class RepairTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE customer SET curn_baln_buy = 0, curn_baln_sale = 0, curnpoint = 0");
        Exec("INSERT INTO invn_base (pcode, ocode, scode, yyyymm, indate, price, qnt) "
             "SELECT p.code, o.code, s.code, '000000', '0000-00-00', 0, 0 "
             "FROM product_m p, office o, storehouse s WHERE p.code <> '000000'");
        FrmTool_Repair::SetOpener([this](const QString& path) {
            opened << path;
            return true;
        });
        form = new FrmTool_Repair;
        form->Load();
    }
    void TearDown() override
    {
        if (form && form->IsLoaded())
            form->Unload();
        form = nullptr;
        FrmTool_Repair::SetOpener({});
        FirmTest::TearDown();
    }
    QStringList Log() const
    {
        const QString t = form->txtLog->toPlainText();
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    void ClearLog() { form->txtLog->clear(); }
    // A fingerprint of every table a check may write.
    QString Fingerprint()
    {
        QStringList sums;
        for (const char* t : {"customer", "cust_base", "product_d", "invn_base", "invn_real", "receive", "payment",
                              "taxlist_m", "sale", "buy", "billnote", "makelist_m", "makelist_d"})
            sums << modMySQL_Func::Query(QStringLiteral("CHECKSUM TABLE ") + QLatin1String(t)).Row(0).Text(1);
        return sums.join(QLatin1Char(','));
    }

    FrmTool_Repair* form = nullptr;
    QStringList opened;
};
