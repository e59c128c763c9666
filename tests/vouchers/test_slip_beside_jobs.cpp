// A save of the voucher window that a month-end closing or a purge of
// another workstation refuses: one box, in the job's words, and the grid as
// it was before the save (a new line's product gone from the input line, a
// stored line's cell as stored). Once the job is over the same keys store
// the line. Each job runs for real on another connection (the closing on its
// own thread, held inside its run by a latch on its own steps; the purge's
// guard held the way the purge holds it).
#include "SlipWindowFixture.h"
#include "core/db/JobGuard.h"
#include "core/db/modLockMon.h"
#include "support/ClosingJob.h"

namespace {
const QString kFirst = QStringLiteral("2025-05"), kTo = QStringLiteral("2025-11");

struct JobCase {
    const char* what;
    bool closing;
    const char* day;  // of the voucher: inside the closing's months, or any for the purge
};

class SlipBesideJobs : public SlipWindow, public ::testing::WithParamInterface<JobCase> {
protected:
    // The job of the case begun and standing inside its run.
    void StartJob()
    {
        if (!GetParam().closing) {
            // The purge's guard as the purge holds it, and a row the saves post to.
            ASSERT_TRUE(db.Exec("START TRANSACTION"));
            ASSERT_EQ(db.Scalar("SELECT name FROM job_guard WHERE name = 'purge' FOR UPDATE"), QStringLiteral("purge"));
            ASSERT_TRUE(db.Exec("UPDATE customer SET lastmodify = lastmodify WHERE code = 'C0000001'"));
            return;
        }
        // The closing stands inside its run: June to August made, and
        // September's customers; its stock next.
        job = std::make_unique<modLockMon::Job>(kTo, kFirst);
        hold = std::make_unique<ClosingJob::Hold>(*job, 7, 1);
        ASSERT_TRUE(job->Start()) << job->Error().toStdString();
        ASSERT_TRUE(hold->Standing()) << job->Error().toStdString();
        ASSERT_EQ(job->Current().done, 7);
    }
    void EndJob()
    {
        if (!GetParam().closing) {
            ASSERT_TRUE(db.Exec("ROLLBACK"));
            return;
        }
        hold->Release();
        ClosingJob::Finish(*job);
        // Its months open again, for the saves that follow.
        ASSERT_EQ(modLockMon::UnlockMonths(kFirst), modLockMon::UnlockResult::Done);
    }
    QString JobText() const { return GetParam().closing ? JobGuard::ClosingText() : JobGuard::RunningText(); }
    // The boxes shown since the last Clear, the delete's own question left out.
    static QStringList Told()
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            if (!b.prompt.contains(QStringLiteral("정말로 삭제")))
                out << b.prompt;
        return out;
    }
    std::unique_ptr<modLockMon::Job> job;
    std::unique_ptr<ClosingJob::Hold> hold;
};
}

TEST_P(SlipBesideJobs, ARefusedSaveIsToldOnceAndLeavesTheGridAsItWas)
{
    REQUIRE_FIRM();
    // The administrator's login: stored lines stay open to changes.
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurLoginID = QStringLiteral("ADMIN");
    const QString day = QString::fromLatin1(GetParam().day);
    FrmSlip_sale* f = OpenOnCustomer(QStringLiteral("한빛"));
    f->InitForm(SlipStart{1, QStringLiteral("C0000001"), {}, day, {}});
    QApplication::processEvents();
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    fpSpread* sp = f->spList();
    // A line stored before the job: five bolts.
    ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, sp->MaxRows()));
    TypeInCell(sp, QStringLiteral("8801"));
    TypeInCell(sp, QStringLiteral("5"));
    ASSERT_EQ(Count("sale"), 1);
    const QString line = sp->GetText(COL_SALENO, 1);
    ASSERT_EQ(sp->MaxRows(), 2);
    const double baln = SaleBaln("C0000001");

    StartJob();
    if (HasFatalFailure())
        return;
    struct Action {
        const char* what;
        std::function<void()> act;
    };
    const Action actions[] = {
        {"a new line's code",
         [&] {
             ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, 2));
             TypeInCell(sp, QStringLiteral("8801"));
         }},
        {"a stored line's quantity",
         [&] {
             ASSERT_TRUE(sp->SetActiveCell(SlipCol::Qnt, 1));
             TypeInCell(sp, QStringLiteral("12"));
         }},
        {"a stored line deleted by F4",
         [&] {
             ASSERT_TRUE(sp->SetActiveCell(SlipCol::Qnt, 1));
             TestEnv::QueueAnswers({modMsgBox::AnsYes});
             QTest::keyClick(sp, Qt::Key_F4);
             QApplication::processEvents();
         }},
    };
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        TestEnv::Clear();
        a.act();
        QTest::qWait(50);  // boxes put off until the event loop is idle
        EXPECT_EQ(Told(), QStringList{JobText()}) << Told().join(u'|').toStdString();
        EXPECT_EQ(Count("sale"), 1);
        EXPECT_EQ(Text("SELECT qnt FROM sale WHERE code = '" + line + "'"), QStringLiteral("5"));
        // The grid as before the save.
        ASSERT_EQ(sp->MaxRows(), 2);
        EXPECT_EQ(sp->GetText(COL_SALENO, 1), line);
        EXPECT_EQ(VbVal(sp->GetText(SlipCol::Qnt, 1)), 5);
        EXPECT_EQ(sp->GetText(SlipCol::PCode, 2), QString());
        EXPECT_EQ(sp->GetText(SlipCol::PName, 2), QString());
        EXPECT_EQ(sp->GetText(COL_SALENO, 2), QString());
    }
    EXPECT_DOUBLE_EQ(SaleBaln("C0000001"), baln);
    EndJob();
    if (HasFatalFailure())
        return;

    // The job over: the product typed on the input line and its quantity
    // are stored as ever.
    TestEnv::Clear();
    ASSERT_TRUE(sp->SetActiveCell(SlipCol::PName, 2));
    TypeInCell(sp, QStringLiteral("8801"));
    ASSERT_EQ(Count("sale"), 2) << Told().join(u'|').toStdString();
    EXPECT_EQ(sp->ActiveCol(), SlipCol::Qnt);
    TypeInCell(sp, QStringLiteral("7"));
    EXPECT_EQ(Text("SELECT qnt FROM sale WHERE code = '" + sp->GetText(COL_SALENO, 2) + "'"), QStringLiteral("7"));
    EXPECT_EQ(Told(), QStringList());
    ExpectConsistent();
}

INSTANTIATE_TEST_SUITE_P(Jobs, SlipBesideJobs,
                         ::testing::Values(JobCase{"a purge", false, "2026-12-16"},
                                           JobCase{"a closing of its month", true, "2025-06-15"}),
                         CaseName<JobCase>);
