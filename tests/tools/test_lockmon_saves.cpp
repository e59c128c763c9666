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
#include "core/db/modMySQL_Func.h"
#include "receipts/RecvStore.h"
#include "stockmove/StockMoveStore.h"
#include "support/ClosingJob.h"
#include "vouchers/SlipWindowFixture.h"
#include "support/LockWatch.h"
#include "support/Patience.h"
#include <QElapsedTimer>
#include <memory>
#include <thread>

namespace {
const QString kClosingRuns = QStringLiteral("다른 작업장에서 월마감을 하고 있어 저장하지 못했습니다.\r\n"
                                            "아무것도 저장되지 않았습니다. 월마감이 끝난 뒤 다시 저장하세요.");
const QString kFirst = QStringLiteral("2025-05"), kTo = QStringLiteral("2025-11"), kToday = QStringLiteral("2026-12");

// A moment inside a running closing: the run kept at a step, its
// transaction open with the rows of its months held, until let go.
struct Moment {
    const char* what;
    int done;  // bases made by then
};
const Moment kMoments[] = {
    {"June made, July's customers next", 2},
    {"September's customers made, its stock next", 7},
    {"every base made, the closing month next", 14},
};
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
    // Keeps the closing at the moment (its thread waits there, the
    // window's saves go on the program's connection); true once it stands.
    bool HoldAt(modLockMon::Job& job, const Moment& m)
    {
        m_hold = std::make_unique<ClosingJob::Hold>(job, m.done);
        if (!job.Start())
            return false;
        if (m_hold->Standing())
            return !job.Done() && job.Current().done == m.done;
        ADD_FAILURE() << "the closing did not reach " << m.what << ": " << job.Current().done << " done";
        return false;
    }
    // Lets the held closing go on.
    void Release()
    {
        if (m_hold)
            m_hold->Release();
    }
    void TearDown() override
    {
        Release();
        SlipWindow::TearDown();
    }
    std::unique_ptr<ClosingJob::Hold> m_hold;
    QStringList Prompts() const
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }
};

// The closing stands inside its run (kept before September's stock) while
// a sale of 15 June is typed, the May line is changed and deleted through the window, and a receipt is saved: each is
// told that a closing runs while it still stands, with no SQL box, and
// keeps nothing; the closing then ends with the bases it builds alone.
TEST_F(ClosingBesideSaves, SavesIntoTheMonthsOfARunningClosingAreToldAndKeepNothing)
{
    REQUIRE_FIRM();
    const double baln = SaleBaln("C0000001");
    // The May line's window, opened before.
    FrmSlip_sale* may = Open(1, QStringLiteral("C0000001"), QStringLiteral("2025-05-10"));
    ASSERT_EQ(may->spList()->GetText(COL_SALENO, 1), QStringLiteral("250510010001"));
    modLockMon::Job job(kTo, kFirst);
    // June to August made, September's customers too; its stock is next.
    ASSERT_TRUE(HoldAt(job, kMoments[1]));

    // The stored May line, changed and then deleted in its window.
    TestEnv::Clear();
    Type(may, SlipCol::Qnt, 1, QStringLiteral("12"));
    EXPECT_EQ(Prompts().value(0), kClosingRuns) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text("SELECT qnt FROM sale WHERE code = '250510010001'"), QStringLiteral("10"));
    may->spList()->SetActiveCell(SlipCol::Qnt, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    may->btnDelete_Click();
    EXPECT_FALSE(job.Done()) << "told only once the closing ended";
    EXPECT_TRUE(Prompts().contains(kClosingRuns)) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Prompts().filter(QStringLiteral("Error ")), QStringList());
    EXPECT_EQ(Count("sale", "code = '250510010001'"), 1);
    may->Unload();

    // A new sale of 15 June.
    TestEnv::Clear();
    FrmSlip_sale* f = TypeSale(QStringLiteral("2025-06-15"));
    EXPECT_FALSE(job.Done()) << "told only once the closing ended";
    EXPECT_EQ(Prompts().value(0), kClosingRuns) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Prompts().filter(QStringLiteral("Error ")), QStringList());
    EXPECT_EQ(Count("sale", "dealdate = '2025-06-15'"), 0);
    f->Unload();

    // A receipt of 20 June.
    TestEnv::Clear();
    RecvStore::Voucher v;
    v.dealdate = QStringLiteral("2025-06-20");
    v.ccode = QStringLiteral("C0000001");
    v.amount = 2000;
    v.type = 0;
    EXPECT_EQ(RecvStore::Save(1, v), RecvStore::Outcome::Told);
    EXPECT_EQ(Prompts().value(0), kClosingRuns) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count("receive", "ccode = 'C0000001'"), 0);
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), baln);

    // A day of the current month is not the closing's: it goes in.
    TestEnv::Clear();
    f = TypeSale(QStringLiteral("2026-12-16"));
    EXPECT_EQ(Count("sale", "dealdate = '2026-12-16'"), 1);
    EXPECT_EQ(Prompts(), QStringList());
    f->Unload();

    Release();
    ClosingJob::Finish(job);
    const QString raced = Bases();
    EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
    EXPECT_EQ(Drift(), 0);
}

// The sale typed at each moment of a running closing (its thread kept
// there, its transaction open): dated in the months it closes, it is
// refused with nothing kept; dated in later months, never closed, it goes
// in. Once the closing ended, the same day is a closed month's. The bases
// are those of the same closing made again alone; the balance at the end
// of 2026 stays the current one.
TEST_F(ClosingBesideSaves, ASaleTypedAtAnyMomentOfTheClosingIsInItsBasesOrRefused)
{
    REQUIRE_FIRM();
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.what);
        modLockMon::Job job(kTo, kFirst);
        ASSERT_TRUE(HoldAt(job, m));

        TestEnv::Clear();
        FrmSlip_sale* f = TypeSale(QStringLiteral("2025-06-15"));
        EXPECT_EQ(Prompts(), QStringList{kClosingRuns});
        EXPECT_EQ(Count("sale", "dealdate = '2025-06-15'"), 0);
        f->Unload();
        for (const char* later : {"2025-12-10", "2026-05-03"}) {
            TestEnv::Clear();
            const QString there = QStringLiteral("dealdate = '%1'").arg(QLatin1String(later));
            const int before = Count("sale", there);
            f = TypeSale(QString::fromLatin1(later));
            EXPECT_EQ(Prompts(), QStringList()) << later;
            EXPECT_EQ(Count("sale", there), before + 1) << later;
            f->Unload();
        }
        // Still there: every save met the closing where it was held.
        EXPECT_FALSE(job.Done());
        Release();
        ClosingJob::Finish(job);

        TestEnv::Clear();
        f = TypeSale(QStringLiteral("2025-06-15"));
        EXPECT_EQ(Prompts().value(0), SlipLines::ClosedMonthText());
        EXPECT_EQ(Count("sale", "dealdate = '2025-06-15'"), 0);
        f->Unload();
        const QString raced = Bases();
        EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
        EXPECT_EQ(Drift(), 0);
        ASSERT_EQ(modLockMon::UnlockMonths(kFirst), modLockMon::UnlockResult::Done);
    }
}

// A stock adjustment and a transfer between warehouses dated in the months
// of a running closing are refused in Korean with nothing kept; a transfer
// of a later month goes in.
TEST_F(ClosingBesideSaves, StockMovesIntoTheMonthsOfARunningClosingAreRefused)
{
    REQUIRE_FIRM();
    modLockMon::Job job(kTo, kFirst);
    ASSERT_TRUE(HoldAt(job, kMoments[1]));
    const double stock = Stock(QStringLiteral("P00001"), 1, 1);

    TestEnv::Clear();
    StockMove::Adjustment a;
    a.dealdate = QStringLiteral("2025-06-20");
    a.pcode = QStringLiteral("P00001");
    a.qnt = -3;
    EXPECT_EQ(StockMove::AddAdjustment(a), StockMove::Outcome::Failed);
    EXPECT_TRUE(Prompts().contains(kClosingRuns)) << Prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count("invn_edit"), 0);

    for (const char* day : {"2025-07-01", "2025-12-05"}) {
        SCOPED_TRACE(day);
        TestEnv::Clear();
        StockMove::Transfer t;
        t.dealdate = QString::fromLatin1(day);
        t.ocodeO = t.ocodeI = 1;
        t.scodeO = 1;
        t.scodeI = 2;
        t.pcode = QStringLiteral("P00001");
        t.qnt = 4;
        const bool later = t.dealdate > QLatin1String("2025-11-30");
        EXPECT_EQ(StockMove::AddTransfer(t), later ? StockMove::Outcome::Done : StockMove::Outcome::Failed);
        EXPECT_EQ(Prompts().contains(kClosingRuns), !later) << Prompts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Count("invn_move", QStringLiteral("dealdate = '%1'").arg(t.dealdate)), later ? 1 : 0);
    }
    EXPECT_EQ(Stock(QStringLiteral("P00001"), 1, 1), stock - 4);
    EXPECT_FALSE(job.Done());
    Release();
    ClosingJob::Finish(job);
    const QString raced = Bases();
    EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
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
    ClosingJob::Finish(job);
    EXPECT_EQ(Text("SELECT baln_sale FROM cust_base WHERE yyyymm = '202512' AND ccode = 'C0000001'"), QStringLiteral("23500"));
    EXPECT_EQ(Text("SELECT SUM(qnt) FROM invn_base WHERE yyyymm = '202512' AND pcode = 'P00001'"), QStringLiteral("85"));
    const QString raced = Bases();
    EXPECT_EQ(raced.toStdString(), BasesAlone().toStdString());
    EXPECT_EQ(Drift(), 0);
}

// A closing started while a long save into its months is under way (its
// look taken, its lines still to come: the first of those months, whose
// row no closing made yet) is told that it met another workstation's work,
// not another closing, and changes nothing.
TEST_F(ClosingBesideSaves, AClosingBesideALongSaveIsToldOfTheSave)
{
    REQUIRE_FIRM();
    // The closing's first run of these months: their rows are still to be made.
    Exec("DELETE FROM job_guard WHERE name LIKE 'closing %'");
    auto tx = std::make_unique<SqlTransaction>();
    ASSERT_TRUE(JobGuard::MeetClosing(*tx, QStringLiteral("2025-06-15")));
    modLockMon::Job job(kTo, kFirst);
    ASSERT_TRUE(job.Start());
    QElapsedTimer t;
    t.start();
    while (!job.Done() && t.elapsed() < Patience::kMs)
        QTest::qWait(5);
    ASSERT_TRUE(job.Done());
    EXPECT_EQ(job.Result(), modLockMon::LockResult::Beside);
    EXPECT_EQ(Count("cust_base", "yyyymm <> '000000'"), 0);
    tx->Rollback();
}

// A save whose look is not its transaction's first read (an edit, after
// the shown row's read) while the closing month's row is held, as by a
// closing of earlier months storing it: told that a closing runs, never
// the server's error.
TEST_F(ClosingBesideSaves, ALaterLookWhileTheClosingMonthIsStoredIsToldOfTheClosing)
{
    REQUIRE_FIRM();
    Exec("INSERT IGNORE INTO options (optname, optvalue) VALUES ('마감년월', '000000')");
    ASSERT_TRUE(db.Exec("START TRANSACTION"));
    ASSERT_EQ(db.Scalar("SELECT optvalue FROM options WHERE optname = '마감년월' FOR UPDATE"), QStringLiteral("000000"));
    SqlTransaction tx;
    ASSERT_TRUE(tx.Query(QStringLiteral("SELECT COUNT(*) FROM sale")).Ok());
    EXPECT_FALSE(JobGuard::MeetClosing(tx, QStringLiteral("2025-12-10")));
    EXPECT_EQ(tx.Connection()->TransactionFailure().ErrorNumber(), cMySQL::ErrJobRunning);
    tx.Rollback();
    ASSERT_TRUE(db.Exec("COMMIT"));
}

// A save of this month (no closing reaches it) waits for another
// workstation's lock on its customer past the program's short wait while a
// closing of earlier months runs: its wait was that save's, not the
// closing's. It waits on and stores once the other commits, never refused
// in the closing's words.
TEST_F(ClosingBesideSaves, ASaveWaitingForAnotherSaveBesideARunningClosingGoesOn)
{
    REQUIRE_FIRM();
    modLockMon::Job job(kTo, kFirst);
    ASSERT_TRUE(HoldAt(job, kMoments[1]));
    ASSERT_TRUE(db.Exec("START TRANSACTION"));
    ASSERT_TRUE(db.Exec("UPDATE customer SET lastmodify = lastmodify WHERE code = 'C0000001'"));
    const int before = Count("sale");
    // The other commits once the save's short wait ran out and it waits on.
    const unsigned long session = (unsigned long)modMySQL_Func::MainConnection().thread_id();
    bool waitedOn = false;
    std::thread other([&] {
        LockWatch watch;
        waitedOn = watch.Until([&] { return watch.WaitingAgain(session); });
        db.Exec("COMMIT");
    });
    TestEnv::Clear();
    TypeSale(kToday + QStringLiteral("-10"));
    other.join();
    QTest::qWait(50);  // boxes put off until the event loop is idle
    EXPECT_TRUE(waitedOn) << "the save never waited past its short wait";
    EXPECT_EQ(Count("sale"), before + 1);
    EXPECT_FALSE(Prompts().contains(kClosingRuns)) << Prompts().join(u'|').toStdString();
    Release();
    ClosingJob::Finish(job);
    EXPECT_EQ(Drift(), 0);
}
