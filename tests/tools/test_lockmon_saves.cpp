// Saves into months that a closing of another workstation builds: the
// closing runs on its own connection and thread (as beside its window) while
// the voucher window, typed into as a user types, saves, changes and deletes
// lines of those months. Every line is in the closing's bases or was refused
// in Korean with nothing kept: the bases equal those of the same closing made
// again alone, and the balance service's figure at the end of 2026 stays the
// current balance.
#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modLockMon.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMain_SQL_Trans.h"
#include "receipts/RecvStore.h"
#include "vouchers/SlipWindowFixture.h"
#include <QElapsedTimer>

namespace {
const QString kClosingRuns = QStringLiteral("다른 작업장에서 월마감을 하고 있어 저장하지 못했습니다.\r\n"
                                            "아무것도 저장되지 않았습니다. 월마감이 끝난 뒤 다시 저장하세요.");
const QString kFirst = QStringLiteral("2025-05"), kTo = QStringLiteral("2025-11"), kToday = QStringLiteral("2026-12");
}

class ClosingBesideSaves : public SlipWindow {
protected:
    void SetUp() override
    {
        SlipWindow::SetUp();
        if (!db.Ok() || HasFatalFailure())
            return;
        // May 2025: stock bought, a sale; the openings are the balances.
        Exec("UPDATE cust_base SET baln_buy = 300, baln_sale = 1000 WHERE yyyymm = '000000' AND ccode = 'C0000001'");
        Exec("INSERT INTO buy (code, ocode, scode, ccode, pcode, qnt, price, amount, total, dealdate, gatype) VALUES "
             "('250502010001', 1, 1, 'C0000002', 'P00001', 100, 1000, 100000, 100000, '2025-05-02', 0)");
        Exec("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, price, amount, total, dealdate, gatype) VALUES "
             "('250510010001', 1, 1, 'C0000001', 'P00001', 10, 1500, 15000, 15000, '2025-05-10', 0)");
        Exec("UPDATE customer SET curn_baln_buy = curn_baln_buy + 100000 WHERE code = 'C0000002'");
        Exec("UPDATE customer SET curn_baln_sale = curn_baln_sale + 15000 WHERE code = 'C0000001'");
        Exec("UPDATE invn_real SET qnt = 90 WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1");
        ASSERT_EQ(Drift(), 0);
    }
    // The balance service at the end of 2026 less the current balance.
    double Drift() { return modMain_SQL::GetCustBalnAt(QStringLiteral("C0000001"), 1, QStringLiteral("2026-12-31")) - SaleBaln("C0000001"); }
    QString Bases()
    {
        return db.Scalar("SELECT CONCAT((SELECT GROUP_CONCAT(CONCAT_WS(' ', yyyymm, ccode, baln_buy, baln_sale)"
                         "  ORDER BY yyyymm, ccode SEPARATOR '|') FROM cust_base WHERE yyyymm <> '000000'), ' / ',"
                         " (SELECT GROUP_CONCAT(CONCAT_WS(' ', yyyymm, ocode, scode, pcode, price, indate, qnt)"
                         "  ORDER BY yyyymm, ocode, scode, pcode, indate, price, qnt SEPARATOR '|') FROM invn_base"
                         "  WHERE yyyymm <> '000000'))");
    }
    // The same closing made again alone, now.
    QString BasesAlone()
    {
        EXPECT_EQ(modLockMon::UnlockMonths(kFirst), modLockMon::UnlockResult::Done);
        EXPECT_EQ(modLockMon::LockMonths(kTo, kFirst, kToday), modLockMon::LockResult::Done);
        return Bases();
    }
    // Waits for the closing's end (the window's event loop going on).
    static void Finish(modLockMon::Job& job)
    {
        QElapsedTimer t;
        t.start();
        while (!job.Done() && t.elapsed() < 60000)
            QTest::qWait(5);
        ASSERT_TRUE(job.Done());
        EXPECT_EQ(job.Result(), modLockMon::LockResult::Done) << job.Error().toStdString();
    }
    // A new voucher of that day for 한빛, a line of five P00001 typed by
    // barcode and quantity.
    FrmSlip_sale* TypeSale(const QString& date)
    {
        FrmSlip_sale* f = Open(1, {}, {});
        f->InitForm(SlipStart{1, {}, {}, date, {}});
        QLineEdit* cust = f->fbCust()->txtName();
        cust->setFocus();
        typeText(cust, QStringLiteral("한빛"));
        QTest::keyClick(cust, Qt::Key_Return);
        EXPECT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
        fpSpread* sp = f->spList();
        TypeInCell(sp, QStringLiteral("8801"));
        if (sp->ActiveCol() == SlipCol::Qnt && !sp->GetText(COL_SALENO, 1).isEmpty())
            TypeInCell(sp, QStringLiteral("5"));
        return f;
    }
    QStringList Prompts() const
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }
};

// The closing stands inside its run (a row of September's stock held by a
// third connection) while a sale of 15 June is typed, the May line is
// changed and deleted through the window, and a receipt is saved: each is
// told within seconds that a closing runs, with no SQL box, and keeps
// nothing; the closing then ends with the bases it builds alone.
TEST_F(ClosingBesideSaves, SavesIntoTheMonthsOfARunningClosingAreToldAndKeepNothing)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES ('202509', 1, 1, 'P00001', 1, '2025-01-01', 99)");
    const double baln = SaleBaln("C0000001");
    // The May line's window, opened before.
    FrmSlip_sale* may = Open(1, QStringLiteral("C0000001"), QStringLiteral("2025-05-10"));
    ASSERT_EQ(may->spList()->GetText(COL_SALENO, 1), QStringLiteral("250510010001"));
    ASSERT_TRUE(db.Exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    ASSERT_TRUE(db.Exec("START TRANSACTION"));
    ASSERT_EQ(db.Scalar("SELECT qnt FROM invn_base WHERE yyyymm = '202509' FOR UPDATE"), QStringLiteral("99"));
    modLockMon::Job job(kTo, kFirst);
    ASSERT_TRUE(job.Start());
    QElapsedTimer wait;
    wait.start();
    // June to August made, September's customers too; its stock waits.
    while (!(job.Current().done == 7 && job.Current().stock) && wait.elapsed() < 10000)
        QTest::qWait(5);
    ASSERT_FALSE(job.Done());
    ASSERT_EQ(job.Current().done, 7);

    // The stored May line, changed and then deleted in its window.
    TestEnv::Clear();
    QElapsedTimer t;
    t.start();
    Type(may, SlipCol::Qnt, 1, QStringLiteral("12"));
    EXPECT_EQ(Prompts().value(0), kClosingRuns) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text("SELECT qnt FROM sale WHERE code = '250510010001'"), QStringLiteral("10"));
    may->spList()->SetActiveCell(SlipCol::Qnt, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    may->btnDelete_Click();
    EXPECT_LT(t.elapsed(), 2 * (JobGuard::kWaitSeconds + 4) * 1000);
    EXPECT_TRUE(Prompts().contains(kClosingRuns)) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Prompts().filter(QStringLiteral("Error ")), QStringList());
    EXPECT_EQ(Count("sale", "code = '250510010001'"), 1);
    may->Unload();

    // A new sale of 15 June.
    TestEnv::Clear();
    t.restart();
    FrmSlip_sale* f = TypeSale(QStringLiteral("2025-06-15"));
    EXPECT_LT(t.elapsed(), (JobGuard::kWaitSeconds + 4) * 1000);
    EXPECT_EQ(Prompts().value(0), kClosingRuns) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Prompts().filter(QStringLiteral("Error ")), QStringList());
    EXPECT_EQ(Count("sale", "dealdate = '2025-06-15'"), 0);
    f->Unload();

    // A receipt of 20 June.
    RecvStore::Voucher v;
    v.dealdate = QStringLiteral("2025-06-20");
    v.ccode = QStringLiteral("C0000001");
    v.amount = 2000;
    v.type = 0;
    EXPECT_EQ(RecvStore::Save(1, v), RecvStore::Outcome::Failed);
    EXPECT_EQ(Count("receive", "ccode = 'C0000001'"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), baln);

    // A day of the current month is not the closing's: it goes in.
    TestEnv::Clear();
    f = TypeSale(QStringLiteral("2026-12-16"));
    EXPECT_EQ(Count("sale", "dealdate = '2026-12-16'"), 1);
    EXPECT_EQ(Prompts(), QStringList());
    f->Unload();

    db.Exec("COMMIT");
    Finish(job);
    const QString raced = Bases();
    EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
    EXPECT_EQ(Drift(), 0);
}

// The sale typed at several moments after the closing began, from before
// it took its rows to after it ended: in the bases (as the same closing made
// again alone builds them) or refused, never lost; the balance at the end
// of 2026 stays the current one.
TEST_F(ClosingBesideSaves, ASaleTypedAtAnyMomentOfTheClosingIsInItsBasesOrRefused)
{
    REQUIRE_FIRM();
    int refused = 0, kept = 0;
    for (int delay : {0, 5, 20, 50, 100, 200, 400, 1000}) {
        SCOPED_TRACE(delay);
        modLockMon::Job job(kTo, kFirst);
        TestEnv::Clear();
        ASSERT_TRUE(job.Start());
        if (delay > 0)
            QTest::qWait(delay);
        FrmSlip_sale* f = TypeSale(QStringLiteral("2025-06-15"));
        Finish(job);
        const QStringList told = Prompts();
        EXPECT_TRUE(told.isEmpty() || told[0] == kClosingRuns || told[0] == SlipLines::ClosedMonthText())
            << told.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(told.filter(QStringLiteral("Error ")), QStringList());
        f->Unload();
        (Count("sale", "dealdate = '2025-06-15'") > 0 ? kept : refused)++;
        const QString raced = Bases();
        EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
        EXPECT_EQ(Drift(), 0);
        ASSERT_EQ(modLockMon::UnlockMonths(kFirst), modLockMon::UnlockResult::Done);
    }
    std::printf("kept %d, refused %d\n", kept, refused);
}

// A save begun before the closing (its line written, not yet committed):
// the closing waits for it and counts its line.
TEST_F(ClosingBesideSaves, AClosingWaitsForASaveBegunBeforeItAndCountsItsLine)
{
    REQUIRE_FIRM();
    auto tx = std::make_unique<SqlTransaction>();
    ASSERT_TRUE(tx->Execute(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, price, amount, total, dealdate, "
                                           "gatype) VALUES ('250615010001', 1, 1, 'C0000001', 'P00001', 5, 1500, 7500, 7500, "
                                           "'2025-06-15', 0)"))
                    .Ok());
    modMain_SQL_Trans::SlipPosting post;
    modMain_SQL_Trans::SlipLine line;
    line.ccode = QStringLiteral("C0000001");
    line.pcode = QStringLiteral("P00001");
    line.qnt = 5;
    line.total = 7500;
    line.scode = 1;
    line.ocode = 1;
    line.dealdate = QStringLiteral("2025-06-15");
    post.AddLine(1, line, 1);
    ASSERT_TRUE(post.Post(*tx));
    modLockMon::Job job(kTo, kFirst);
    ASSERT_TRUE(job.Start());
    QTest::qWait(500);
    EXPECT_FALSE(job.Done());
    EXPECT_EQ(job.Current().done, 0);
    ASSERT_TRUE(tx->Commit());
    tx.reset();
    Finish(job);
    EXPECT_EQ(Text("SELECT baln_sale FROM cust_base WHERE yyyymm = '202512' AND ccode = 'C0000001'"), QStringLiteral("23500"));
    EXPECT_EQ(Text("SELECT SUM(qnt) FROM invn_base WHERE yyyymm = '202512' AND pcode = 'P00001'"), QStringLiteral("85"));
    const QString raced = Bases();
    EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
    EXPECT_EQ(Drift(), 0);
}
