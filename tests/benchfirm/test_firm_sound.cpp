// A generated firm is one the program could have made: every data check of
// the repair window finds it sound (balances and points as its lines say,
// the running stock its openings plus its movements, a site row and an
// opening row for every product, site and warehouse) and writes nothing.
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include "maint/FrmTool_Repair.h"
#include "support/FirmFixture.h"
#include <QPlainTextEdit>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
class GeneratedFirm : public FirmTest, public ::testing::WithParamInterface<bool> {
protected:
    GeneratedFirm() : FirmTest(Data::Schema) {}
    QString Fingerprint()
    {
        QStringList sums;
        for (const char* t : {"customer", "cust_base", "product_d", "invn_base", "invn_real", "receive", "payment", "sale",
                              "buy", "taxlist_m", "billnote", "makelist_m", "makelist_d"})
            sums << QString::fromLatin1(t) + QLatin1Char(' ') + Text(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(t)) +
                        QLatin1Char(' ') + modMySQL_Func::Query(QStringLiteral("CHECKSUM TABLE ") + QLatin1String(t)).Row(0).Text(1);
        return sums.join(QLatin1Char('\n'));
    }
};
}

TEST_P(GeneratedFirm, EveryDataCheckFindsItSound)
{
    REQUIRE_FIRM();
    FirmGen::Shape shape;
    shape.lines = 6000;
    shape.years = 1;
    shape.firstDay = QStringLiteral("2025-01-01");
    shape.customers = 60;
    shape.products = 150;
    shape.stockBases = GetParam();
    shape.batch = 500;
    QString err;
    ASSERT_TRUE(FirmDb::Mark(db.Raw(), &err)) << err.toStdString();
    FirmGen::Report made;
    FirmStock::Shape stock;
    FirmStock::Report stockMade;
    ASSERT_TRUE(FirmStock::GenerateWhole(db.Raw(), shape, &made, &stock, &stockMade, &err)) << err.toStdString();
    // The firm has what the checks look at: balances, used points, stock.
    EXPECT_NE(Text("SELECT COUNT(*) FROM customer WHERE curn_baln_sale <> 0 AND curn_baln_buy <> 0"), QStringLiteral("0"));
    EXPECT_NE(Text("SELECT COUNT(*) FROM receive WHERE usepoint <> 0"), QStringLiteral("0"));
    EXPECT_NE(Text("SELECT COUNT(*) FROM invn_real WHERE qnt <> 0 AND ocode = 1 AND scode = 1"), QStringLiteral("0"));
    if (GetParam()) {
        // A month base of stock is the opening plus the movements before it.
        EXPECT_EQ(Text("SELECT COUNT(*) FROM invn_base b WHERE b.yyyymm = '202507' AND b.qnt <> "
                       "(SELECT SUM(o.qnt) FROM invn_base o WHERE o.pcode = b.pcode AND o.ocode = b.ocode AND o.scode = b.scode "
                       "AND o.yyyymm = '000000') + COALESCE((SELECT SUM(qnt) FROM buy WHERE pcode = b.pcode AND gatype <> 1 "
                       "AND dealdate < '2025-07-01'), 0) - COALESCE((SELECT SUM(qnt) FROM sale WHERE pcode = b.pcode "
                       "AND gatype <> 1 AND dealdate < '2025-07-01'), 0)"),
                  QStringLiteral("0"));
    }
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurSiteCode = 1;
    const QString before = Fingerprint();

    // A long log goes to a file the window opens: a sound firm's is short.
    QStringList opened;
    FrmTool_Repair::SetOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    auto* form = new FrmTool_Repair;
    form->Load();
    form->btnRepair_Click();
    const QStringList log = form->txtLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    form->Unload();
    FrmTool_Repair::SetOpener({});
    EXPECT_TRUE(opened.isEmpty()) << opened.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(log.isEmpty());
    for (const QString& line : log)
        EXPECT_TRUE(line.startsWith(QStringLiteral("[○정상]"))) << line.toStdString();
    EXPECT_EQ(Fingerprint(), before);
}

INSTANTIATE_TEST_SUITE_P(StockBases, GeneratedFirm, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WithStockBases" : "Plain"; });
