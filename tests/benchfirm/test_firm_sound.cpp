// A generated firm is one the program could have made: every data check of
// the repair window finds it sound (balances and points as its lines say,
// the running stock its openings plus its movements, a site row and an
// opening row for every product, site and warehouse) and writes nothing.
#include "firm/FirmDb.h"
#include "firm/FirmGen.h"
#include "firm/FirmStock.h"
#include "core/db/modLockMon.h"
#include "maint/FrmTool_Repair.h"
#include "stockmove/StockMoveStore.h"
#include "SmallFirm.h"
#include "support/FirmFixture.h"
#include "vouchers/SlipDerived.h"
#include <QPlainTextEdit>
#include <QStringList>
#include <gtest/gtest.h>

namespace {
// A year of a small firm, its stock side too.
FirmGen::Shape smallFirm() { return SmallFirm::Shape(6000, 60, 150); }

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
    FirmGen::Shape shape = smallFirm();
    shape.stockBases = GetParam();
    QString err;
    ASSERT_TRUE(SmallFirm::Make(db, shape, &err)) << err.toStdString();
    // The firm has what the checks look at: balances, used points, stock.
    EXPECT_NE(Text("SELECT COUNT(*) FROM customer WHERE curn_baln_sale <> 0 AND curn_baln_buy <> 0"), QStringLiteral("0"));
    EXPECT_NE(Text("SELECT COUNT(*) FROM receive WHERE usepoint <> 0"), QStringLiteral("0"));
    EXPECT_NE(Text("SELECT COUNT(*) FROM invn_real WHERE qnt <> 0 AND ocode = 1 AND scode = 1"), QStringLiteral("0"));
    if (GetParam()) {
        // Each month base holds the stock of every place at the start of its
        // month: the opening rows plus every movement there before it.
        for (const char* month : {"202502", "202507", "202512"}) {
            SCOPED_TRACE(month);
            const QString start = QStringLiteral("%1-%2-01").arg(QLatin1String(month).left(4), QLatin1String(month).mid(4));
            EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(DISTINCT ocode, scode) FROM invn_base WHERE yyyymm = '%1' AND qnt <> 0")
                               .arg(QLatin1String(month))),
                      QStringLiteral("6"));
            EXPECT_EQ(Text(QStringLiteral("SELECT COUNT(*) FROM (SELECT p, o, h, SUM(q) AS q FROM (SELECT pcode AS p, ocode AS o, scode AS h, "
                                          "qnt AS q FROM invn_base WHERE yyyymm = '000000' UNION ALL SELECT pcode, ocode, scode, qnt FROM buy "
                                          "WHERE gatype <> 1 AND dealdate < '%2' UNION ALL SELECT pcode, ocode, scode, -qnt FROM sale "
                                          "WHERE gatype <> 1 AND dealdate < '%2' UNION ALL SELECT pcode, ocode, scode, -qnt FROM invn_base "
                                          "WHERE yyyymm = '%1') AS l GROUP BY p, o, h) AS d WHERE ROUND(d.q, 6) <> 0")
                               .arg(QLatin1String(month), start)),
                      QStringLiteral("0"));
        }
        // And it is the base the program's closing makes of the month before:
        // the same lots, in the same order.
        const QString lots = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', ocode, scode, pcode, price, indate, ROUND(qnt, 6)) "
                                            "ORDER BY code SEPARATOR ';') FROM invn_base WHERE yyyymm = '%1'");
        for (const char* month : {"202502", "202508"}) {
            SCOPED_TRACE(month);
            const QString made = Text(lots.arg(QLatin1String(month)));
            ASSERT_TRUE(modLockMon::CarryInvnBase(QString::fromLatin1(month)));
            EXPECT_EQ(Text(lots.arg(QLatin1String(month))), made);
        }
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

namespace {
class GeneratedLines : public FirmTest {
protected:
    GeneratedLines() : FirmTest(Data::Schema) {}
};

// The lines of a table that differ from what the program's save gives them,
// as "code: stored for given".
QStringList underived(int mode)
{
    const bool sale = mode == 1;
    const SqlResult lines = modMySQL_Func::Query(
        sale ? QStringLiteral("SELECT code, pcode, ccode, ocode, qnt, boxqnt, piceqnt, cost, countrate, decname FROM sale WHERE tcode = 1")
             : QStringLiteral("SELECT code, pcode, ccode, ocode, qnt, boxqnt, piceqnt FROM buy"));
    QStringList wrong;
    if (!lines.Ok() || lines.RowCount() == 0)
        return {QStringLiteral("no lines")};
    SlipDerived::Source from;
    for (const SqlRow& r : lines.Rows()) {
        SlipDerived::Line l;
        l.pcode = r.Text(1);
        l.ccode = r.Text(2);
        l.ocode = r.Int(3);
        l.qnt = r.Num(4);
        const SlipDerived::Filled f = SlipDerived::Fill(mode, l, from);
        QString stored = QStringLiteral("%1/%2").arg(r.Num(5)).arg(r.Num(6));
        QString given = QStringLiteral("%1/%2").arg(f.boxes).arg(f.pieces);
        if (sale) {
            stored += QStringLiteral("/%1/%2/%3").arg(r.Num(7)).arg(r.Num(8)).arg(r.Text(9));
            given += QStringLiteral("/%1/%2/%3").arg(f.cost).arg(f.rate).arg(f.recipient);
        }
        if (stored != given)
            wrong << r.Text(0) + QStringLiteral(": ") + stored + QStringLiteral(" for ") + given;
    }
    return wrong;
}
}

// Every line of the generated firm is one a road of the program stores: a
// voucher line holds the columns the voucher's save derives (boxes, the cost
// at the product's average cost, the settlement rate, the recipient), a line
// of another issue kind is a sample issue as its window stores one, and no
// road stores a purchase of another kind or a kind no issue kind names.
TEST_F(GeneratedLines, EveryLineIsOneTheProgramsRoadsStore)
{
    REQUIRE_FIRM();
    QString err;
    ASSERT_TRUE(SmallFirm::Make(db, smallFirm(), &err)) << err.toStdString();
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurSiteCode = 1;
    for (const int mode : {1, 0}) {
        const QStringList wrong = underived(mode);
        EXPECT_TRUE(wrong.isEmpty()) << (mode ? "sale" : "buy") << ": " << wrong.size() << " lines, "
                                     << wrong.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    }

    // A sample issue stored by its window beside the generated ones.
    StockMove::SampleIssue road;
    road.dealdate = QStringLiteral("2025-12-20");
    road.ccode = FirmGen::CustomerCode(1);
    road.pcode = FirmGen::ProductCode(0);
    road.pname = QStringLiteral("상품1");
    road.qnt = 3;
    road.tcode = 2;
    ASSERT_EQ(StockMove::AddSample(road), StockMove::Outcome::Done);
    const QString kept = QStringLiteral("CONCAT_WS('/', amount, tax, dc, total, cost, countrate, gatype, boxqnt, piceqnt)");
    const QString stored = Text(QStringLiteral("SELECT ") + kept + QStringLiteral(" FROM sale WHERE code = '%1'").arg(road.code));
    ASSERT_FALSE(stored.isEmpty());
    const QString others = QStringLiteral(" FROM sale WHERE tcode <> 1 AND code <> '%1'").arg(road.code);
    EXPECT_NE(Text(QStringLiteral("SELECT COUNT(*)") + others), QStringLiteral("0")) << "the firm has sample issues";
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT ") + kept + QStringLiteral(")") + others).toStdString(),
              stored.toStdString());

    const struct {
        const char* what;
        const char* count;
    } kNoRoad[] = {
        {"a purchase of another issue kind", "SELECT COUNT(*) FROM buy WHERE tcode <> 1"},
        {"a sale of a kind no issue kind names",
         "SELECT COUNT(*) FROM sale s LEFT JOIN saletype t ON t.code = s.tcode WHERE t.code IS NULL"},
    };
    for (const auto& c : kNoRoad)
        EXPECT_EQ(Text(QString::fromLatin1(c.count)).toStdString(), "0") << c.what;
}
