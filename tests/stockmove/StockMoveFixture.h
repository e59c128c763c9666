#pragma once
// The fixture firm with stock to move: every product and site starts with
// 100 pieces in warehouses 1 and 2, and the firm's stock rows of one
// product can be read in one go.
#include "core/db/CommonOptions.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include <QStringList>

class StockMoveTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE invn_real SET qnt = 100 WHERE pcode <> '000000'");
        Exec("DELETE FROM invn_real WHERE scode = 3");
        Exec("INSERT INTO storehouse (code, name, hidden2) VALUES (3, '신규창고', 0)");
        Exec("INSERT INTO saletype (code, name) VALUES (2, '샘플'), (3, '증정')");
        EXPECT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("000000")));
        modMain::UseBoxQty = 0;
        modMain::BoxDirectInput = 0;
        TestEnv::Clear();
    }
    // "site/warehouse=qnt" of every stock row of the product that is not 100.
    QStringList Moved(const QString& pcode)
    {
        QStringList out;
        const QString rows = db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(ocode, '/', scode, '=', qnt) ORDER BY ocode, scode "
                                                      "SEPARATOR ' ') FROM invn_real WHERE pcode = '%1' AND qnt <> 100")
                                           .arg(pcode));
        return rows.isEmpty() ? out : rows.split(QLatin1Char(' '));
    }
};
