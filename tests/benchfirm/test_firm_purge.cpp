// The purge on the firm the generator makes, as an owner runs it: its bank
// and card money has no account (as the shop orders' completion stores its
// receipts too), and every money figure a clerk reads of the cut-off day,
// the day after and a later day stays what it was; over a period that
// begins before the cut-off the funds summary counts what was carried as
// 이월 for every fund kind, the rest of the period as before.
#include "core/db/CommonOptions.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "SmallFirm.h"
#include "core/db/SchemaSetup.h"
#include "maint/DataPurge.h"
#include "orderrpt/FrmRPT_ord_shop.h"
#include "orderrpt/OrderReportForms.h"
#include "support/FirmFixture.h"
#include "support/MoneyFigures.h"
#include "support/RawSession.h"
#include "support/TestEnv.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class GeneratedFirmPurge : public FirmTest {
protected:
    GeneratedFirmPurge() : FirmTest(Data::Schema) {}
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        QString err;
        ASSERT_TRUE(SmallFirm::Make(db, SmallFirm::Shape(6000, 60, 150), &err)) << err.toStdString();
        ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurSiteCode = 1;
        modMain::AmountDecimals = 0;
        TestEnv::Clear();
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        Clock::ClearFixed();
        modReport::DeleteRPTFile();
        FirmTest::TearDown();
    }
    // A paid shop order of a customer, as the outside shop system writes it,
    // turned into sales with their receipts by the shop window on `day`, the
    // receipts on fund kind `kind`.
    void ShopOrderCompleted(const QString& day, int kind, double qnt)
    {
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::ShopReceiptKind, QString::number(kind)));
        const QString ccode = FirmGen::CustomerCode(2), pcode = FirmGen::ProductCode(4);
        Exec(QStringLiteral("INSERT INTO ordbook_m (part, route, ordstate, ocode, ccode, orddate, deldate, bigo, shop_order_state) "
                            "VALUES (1, 2, 1, 1, '%1', '%2', '%2', '', 3)")
                 .arg(ccode, day));
        const QString ordno = Text(QStringLiteral("SELECT MAX(ordno) FROM ordbook_m"));
        Exec(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, pname, pnorm, ordqnt, price, bigo, parentseq, deltype) "
                            "SELECT %1, 1, code, name, norm, %2, 1000, '', 1, 0 FROM product_m WHERE code = '%3'")
                 .arg(ordno)
                 .arg(qnt)
                 .arg(pcode));
        Clock::SetFixed(QDateTime(QDate::fromString(day, Qt::ISODate), QTime(11, 0)));
        auto* w = qobject_cast<FrmRPT_ord_shop*>(FormRegistry::Get(QStringLiteral("FrmRPT_ord_shop")));
        ASSERT_NE(w, nullptr);
        w->Show();
        w->hmDate()->SetText1(day);
        w->hmDate()->SetText2(day);
        ASSERT_TRUE(w->Check1()->isChecked());
        QTest::mouseClick(w->btnQuery(), Qt::LeftButton);
        ASSERT_GT(w->spList()->MaxRows(), 0);
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::mouseClick(w->btnBatchSale(), Qt::LeftButton);
        w->Unload();
        Clock::ClearFixed();
    }
};
}

TEST_F(GeneratedFirmPurge, EveryMoneyFigureStaysAndWhatWasCarriedIsTheBalanceBroughtForward)
{
    REQUIRE_FIRM();
    // The firm's own bank and card money carries no account.
    ASSERT_GT(Num("SELECT COUNT(*) FROM receive WHERE type IN (5, 6) AND subcode = '' AND dealdate < '2025-07-01'"), 0);
    // Shop orders turned into sales before the cut-off, their receipts on
    // the bank and on the card, while those months were open.
    OrderReportForms::Register();
    const QString closed = CommonOptions::Get(CommonOptions::CloseMonth);
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, QStringLiteral("202504")));
    ShopOrderCompleted(QStringLiteral("2025-06-20"), 6, 3);
    ShopOrderCompleted(QStringLiteral("2025-06-21"), 5, 2);
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::CloseMonth, closed));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(type, ':[', subcode, ']') ORDER BY type) FROM receive WHERE bigo = '쇼핑몰 결제' "
                   "AND amount <> 0"),
              QStringLiteral("5:[],6:[]"));

    const QString cutoff = QStringLiteral("2025-07-01"), end = QStringLiteral("2025-12-31");
    const QStringList days{cutoff, MoneyFigures::NextDay(cutoff), QStringLiteral("2025-09-15")};
    const MoneyFigures::Figures before = MoneyFigures::Of(days, end, {1, 2});
    const Funds::Summary spanBefore = Funds::FundSummary({QStringLiteral("2025-06-01"), QStringLiteral("2025-07-31"), 1});
    ASSERT_FALSE(spanBefore.rows.empty());

    const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_EQ(Num("SELECT COUNT(*) FROM receive WHERE dealdate < '2025-07-01'"), 0);
    MoneyFigures::ExpectSame(MoneyFigures::Of(days, end, {1, 2}), before);

    // Over June and July: each fund ends as before, its money in and out
    // are July's, and what June held stands in 이월, for every kind.
    const Funds::Summary span = Funds::FundSummary({QStringLiteral("2025-06-01"), QStringLiteral("2025-07-31"), 1});
    const Funds::Summary july = Funds::FundSummary({cutoff, QStringLiteral("2025-07-31"), 1});
    ASSERT_EQ(span.rows.size(), spanBefore.rows.size());
    ASSERT_EQ(span.rows.size(), july.rows.size());
    for (size_t i = 0; i < span.rows.size(); ++i) {
        const Funds::SummaryRow &r = span.rows[i], &was = spanBefore.rows[i], &kept = july.rows[i];
        SCOPED_TRACE(std::to_string(r.kind) + "/" + r.sub.toStdString());
        EXPECT_EQ(std::tie(r.kind, r.sub), std::tie(was.kind, was.sub));
        EXPECT_DOUBLE_EQ(r.fin, was.fin);
        EXPECT_DOUBLE_EQ(r.in, kept.in);
        EXPECT_DOUBLE_EQ(r.out, kept.out);
        EXPECT_DOUBLE_EQ(r.carry(), kept.carry());
        EXPECT_LT(r.in, was.in);
    }
}

// The generated firm purged, then started by this version as an older
// database (the cash book without the column of the mark, as before it
// came) beside a session that holds the cash book, then alone: the start
// alone marks the rows the purge carried and no other line, a clerk's own
// "전기이월" of the cut-off day among them, and every money figure of the
// cut-off day, the day after and a later day reads as before the purge.
TEST_F(GeneratedFirmPurge, AnOlderDatabasesStartMarksOnlyThePurgesCarriedRows)
{
    REQUIRE_FIRM();
    const QString cutoff = QStringLiteral("2025-07-01"), end = QStringLiteral("2025-12-31");
    // The cash book's own lines on both sides of the cut-off, and the clerk's line.
    Exec(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, regucode) VALUES "
                        "(1, '2025-06-10', 1, 1, '식대', '점심', 0, 12000, '01'), (1, '2025-06-11', 2, 1, '이자', '', 300, 0, '01'), "
                        "(2, '2025-06-12', 1, 1, '잡수입', '', 800, 0, '01'), (1, '2025-07-05', 1, 1, '식대', '', 0, 500, '01'), "
                        "(1, '%1', 1, 1, '전기이월', '', 5000, 0, '01')")
             .arg(cutoff));
    const QStringList days{cutoff, MoneyFigures::NextDay(cutoff), QStringLiteral("2025-09-15")};
    const MoneyFigures::Figures before = MoneyFigures::Of(days, end, {1, 2});
    const DataPurge::Outcome o = DataPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    const QString carried = QStringLiteral("SELECT IFNULL(GROUP_CONCAT(code ORDER BY code), '') FROM cashbook WHERE carried = 1");
    const QString purged = Text(carried);
    ASSERT_FALSE(purged.isEmpty());
    Exec("ALTER TABLE cashbook DROP COLUMN carried");
    Exec("DELETE FROM dbversion WHERE dbid <> 'main'");

    Session holder;
    ASSERT_TRUE(holder.Ok());
    ASSERT_TRUE(holder.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_TRUE(holder.Exec(QStringLiteral("SELECT COUNT(*) FROM `%1`.cashbook").arg(db.Name())));
    QString err;
    SchemaSetup::Report report;
    EXPECT_FALSE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report));
    EXPECT_TRUE(report.othersMustClose) << err.toStdString();
    ASSERT_TRUE(holder.Exec(QStringLiteral("COMMIT")));
    holder.Close(&db);

    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_EQ(Text(carried), purged);
    EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM cashbook WHERE carried = 0 AND regucode = '01' AND sdate = '%1'").arg(cutoff)), 1);
    MoneyFigures::ExpectSame(MoneyFigures::Of(days, end, {1, 2}), before);
}
