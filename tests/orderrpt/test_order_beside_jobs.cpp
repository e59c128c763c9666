// Orders completed while another workstation runs a job: a month-end
// closing of the completion's month (on its own connection and thread,
// held inside its run by its own step latch) or a purge holding its guard
// and the customer's row. Each refusal is told once, in the job's words,
// keeps nothing and leaves the orders open; a batch stops at it. Once the
// job is over the same completion stores every line.
#include "OrderRptFixture.h"
#include "core/db/JobGuard.h"
#include "core/db/modLockMon.h"
#include "core/db/modMySQL_Func.h"
#include "orderrpt/FrmRPT_ordlist.h"
#include "orderrpt/OrderCompletion.h"
#include "support/ClosingJob.h"
#include "support/LockWatch.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/fpSpread.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

namespace {
const QString kFirst = QStringLiteral("2026-05"), kTo = QStringLiteral("2026-11");

// The boxes shown since the last Clear, after the ones put off until idle.
QStringList Told()
{
    QTest::qWait(50);
    QStringList out;
    for (const auto& b : TestEnv::Boxes())
        if (!b.prompt.contains(QStringLiteral("완납처리(")))
            out << b.prompt;
    return out;
}
}

class OrdersBesideJobs : public OrderRptWindowsTest {
protected:
    // Everything a completion writes.
    QString Stored()
    {
        return Text("SELECT CONCAT_WS(' / ', (SELECT COUNT(*) FROM sale), (SELECT COUNT(*) FROM buy), (SELECT COUNT(*) FROM receive), "
                    "(SELECT GROUP_CONCAT(CONCAT_WS(':', ordno, seq, deltype, delqnt) ORDER BY ordno, seq) FROM ordbook_d), "
                    "(SELECT GROUP_CONCAT(ordstate ORDER BY ordno) FROM ordbook_m), "
                    "(SELECT GROUP_CONCAT(CONCAT_WS(':', code, curn_baln_buy, curn_baln_sale) ORDER BY code) FROM customer))");
    }
    ClosingJob::Running closing;
};

// A completion dated in June while the closing of May to November builds
// it: sales lines, sales lines with their shop receipts, purchase lines.
// One box, the closing's, at once; nothing kept. The closing over, the
// same completion writes every line.
TEST_F(OrdersBesideJobs, ACompletionIntoAMonthTheClosingBuildsIsToldOnceInItsWordsAndKeepsNothing)
{
    REQUIRE_FIRM();
    const struct {
        const char* what;
        int part;
        bool receipt;
        const char* written;  // sale / buy / receive lines added once the closing is over
    } cases[] = {
        {"sales lines", 1, false, "2 / 0 / 0"},
        {"sales lines with their receipts", 1, true, "2 / 0 / 2"},
        {"purchase lines", 0, false, "0 / 2 / 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long o = Order(c.part, QStringLiteral("C0000001"), QStringLiteral("2026-06-10"), 2);
        Line(o, 1, QStringLiteral("P00001"), 3, 1000);
        Line(o, 2, QStringLiteral("P00002"), 2, 150, 0, QStringLiteral("너트"));
        OrderCompletion::Options opt;
        opt.busiMode = c.part;
        opt.receipt = c.receipt;
        const QString before = Stored();

        closing.Start(kTo, kFirst);
        if (HasFatalFailure())
            return;
        TestEnv::Clear();
        LockWaitSeen waits((unsigned long)modMySQL_Func::MainConnection().thread_id());
        const OrderCompletion::Outcome out = OrderCompletion::Complete(o, opt, QStringLiteral("2026-06-20"));
        ASSERT_FALSE(waits.Waited() || !waits.Watched()) << "refused by the closing's look, not after a lock's wait";
        EXPECT_EQ(Told(), QStringList{JobGuard::ClosingText()});
        EXPECT_TRUE(out.told);
        EXPECT_EQ(out.written, 0);
        EXPECT_EQ(Stored(), before);
        closing.End();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Stored(), before);

        TestEnv::Clear();
        const OrderCompletion::Outcome again = OrderCompletion::Complete(o, opt, QStringLiteral("2026-06-20"));
        EXPECT_EQ(Told(), QStringList{});
        EXPECT_FALSE(again.told);
        EXPECT_EQ(again.written, 2);
        QStringList added;
        for (int i = 0; i < 3; ++i)
            added << QString::number(Stored().section(QStringLiteral(" / "), i, i).toInt() - before.section(QStringLiteral(" / "), i, i).toInt());
        EXPECT_EQ(added.join(QStringLiteral(" / ")), QString::fromLatin1(c.written));
        EXPECT_EQ(State(o), 3);
        ExpectBooksAgree();
    }
}

// The order list's batch completion while a purge holds its guard and the
// customer's row: the purge's words once, then the batch stops; no order
// is completed. The purge over, the same button completes both.
TEST_F(OrdersBesideJobs, ABatchCompletionBesideAPurgeIsToldOnceAndStops)
{
    REQUIRE_FIRM();
    const long a = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-12-16"), 1);
    Line(a, 1, QStringLiteral("P00001"), 3, 1000);
    const long b = Order(1, QStringLiteral("C0000001"), QStringLiteral("2026-12-16"), 1);
    Line(b, 1, QStringLiteral("P00002"), 2, 150, 0, QStringLiteral("너트"));
    auto* w = qobject_cast<FrmRPT_ordlist*>(FormRegistry::OpenWithInit(FormRegistry::InitKey<ModeStart>{"FrmRPT_ordlist"}, ModeStart{1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    QApplication::processEvents();
    w->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(w->spList()->MaxRows(), 3);  // a, b and the total
    const QString before = Stored();

    // The purge's guard as the purge holds it, and the customer's row it carries.
    ASSERT_TRUE(db.Exec("START TRANSACTION"));
    ASSERT_EQ(db.Scalar("SELECT name FROM job_guard WHERE name = 'purge' FOR UPDATE"), QStringLiteral("purge"));
    ASSERT_TRUE(db.Exec("UPDATE customer SET lastmodify = lastmodify WHERE code = 'C0000001'"));
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(w->btnBatchSale(), Qt::LeftButton);
    EXPECT_EQ(Told(), QStringList{JobGuard::RunningText()});
    ASSERT_TRUE(db.Exec("ROLLBACK"));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(State(a), 1);
    EXPECT_EQ(State(b), 1);

    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(w->btnBatchSale(), Qt::LeftButton);
    EXPECT_EQ(Told(), QStringList{});
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(State(a), 3);
    EXPECT_EQ(State(b), 3);
    ExpectBooksAgree();
}
