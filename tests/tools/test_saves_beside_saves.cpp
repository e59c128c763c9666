// Back-dated saves of several workstations beside one another, each on its
// own server session (three of them processes of their own), into months
// that no closing builds: none is ever refused, least of all in the
// closing's words, and every line is stored with its posting. The
// workstations key the months in order, as clerks keying last year's
// vouchers do, so that their first saves into months no closing made a row
// for meet.
#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modLockMon.h"
#include "support/ClosingJob.h"
#include "support/LockWatch.h"
#include "support/FirmFixture.h"
#include "vouchers/SlipStore.h"
#include <QCoreApplication>
#include <QDate>
#include <QProcess>
#include <QRegularExpression>
#include <cstdio>
#include <map>
#include <memory>

namespace {
const char* const kSaverDb = "KORVEX_TEST_SAVER_DB";
const char* const kSaverIndex = "KORVEX_TEST_SAVER_INDEX";
const char* const kSaverMonths = "KORVEX_TEST_SAVER_MONTHS";
const char* const kSaverShared = "KORVEX_TEST_SAVER_SHARED";
const int kSavers = 3, kPerMonth = 2, kLines = 20;
const QStringList kCustomers{QStringLiteral("C0000001"), QStringLiteral("C0000002"), QStringLiteral("C0000003")};

// "yyyy-mm" from..to, both included.
QStringList MonthsFromTo(const QString& from, const QString& to)
{
    QStringList out;
    for (QDate d = QDate::fromString(from + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
         d.toString(QStringLiteral("yyyy-MM")) <= to; d = d.addMonths(1))
        out << d.toString(QStringLiteral("yyyy-MM"));
    return out;
}

// One workstation: waits for the word to start, then saves kPerMonth sales
// vouchers of kLines lines into each month in order (on a day of its own, so
// that no two take the same code) and says what it was told. Shared out,
// each takes every third month.
void RunSaver()
{
    auto c = std::make_unique<cMySQL>();
    ASSERT_TRUE(c->real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), qEnvironmentVariable(kSaverDb), 0,
                                TestDb::Socket(), 0, true));
    modMySQL_Func::ResetConnections();
    modMySQL_Func::g_oMySQL[0] = std::move(c);
    modMySQL_Func::g_iDBIndex = 0;
    TestFirm::LogIn();
    const int me = qEnvironmentVariableIntValue(kSaverIndex);
    QStringList months = qEnvironmentVariable(kSaverMonths).split(QLatin1Char(','));
    if (qEnvironmentVariableIsSet(kSaverShared)) {
        QStringList mine;
        for (qsizetype i = me; i < months.size(); i += kSavers)
            mine << months[i];
        months = mine;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    (void)std::getchar();
    int saved = 0, closing = 0, failed = 0;
    QString first;
    const QStringList columns{QStringLiteral("ocode"), QStringLiteral("ccode"),    QStringLiteral("scode"), QStringLiteral("pcode"),
                              QStringLiteral("qnt"),   QStringLiteral("price"),    QStringLiteral("amount"), QStringLiteral("tax"),
                              QStringLiteral("total"), QStringLiteral("dealdate"), QStringLiteral("gatype")};
    for (const QString& m : months)
        for (int k = 0; k < kPerMonth; ++k) {
            const QString day = m + QStringLiteral("-%1").arg(me + 1, 2, 10, QLatin1Char('0'));
            SlipBatch batch(1);
            batch.SetColumns(columns);
            for (int l = 0; l < kLines; ++l)
                batch.AddValues({1, kCustomers[me], 1, QStringLiteral("P00001"), 1.0, 1000.0, 1000.0, 100.0, 1100.0, day, 0},
                                SlipBatch::CodePrefix(day, QStringLiteral("01")));
            const SqlResult r = batch.Store();
            if (r.Ok()) {
                ++saved;
                continue;
            }
            (r.ErrorText() == JobGuard::ClosingText() ? closing : failed) += 1;
            if (first.isEmpty())
                first = day + QStringLiteral(" ") + QString::number(r.ErrorNumber()) + QStringLiteral(" ") + r.ErrorText();
        }
    std::printf("saver %d: saved %d closing %d failed %d %s\n", me, saved, closing, failed, first.toUtf8().constData());
    std::fflush(stdout);
}

struct Case {
    const char* what;
    bool rowsMade;  // the months' guard rows stand (some closing made them once)
    bool closing;   // a closing of the months before them runs meanwhile
    bool shared;    // the months shared out between the workstations, else each saves into all
};
const Case kCases[] = {
    {"no closing, the months' rows never made, each every third month", false, false, true},
    {"no closing, the months' rows never made, all in the same months", false, false, false},
    {"no closing, the months' rows standing", true, false, true},
    {"a closing of earlier months running", false, true, true},
};
}

TEST(SavesBesideSaves, BackDatedSavesOfThreeWorkstationsIntoMonthsNoClosingBuildsAreNeverRefused)
{
    if (qEnvironmentVariableIsSet(kSaverDb)) {
        RunSaver();
        return;
    }
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.what);
        TestDb db(TestFirm::Sql());
        REQUIRE_TEST_DB(db);
        ASSERT_TRUE(TestFirm::ConnectQueryServices(db));
        TestFirm::LogIn();
        const QStringList months = MonthsFromTo(QStringLiteral("2000-04"), QStringLiteral("2026-11"));
        ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM job_guard WHERE name LIKE 'closing %'")));
        if (k.rowsMade) {
            for (const QString& m : months)
                ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO job_guard (name) VALUES ('%1')")
                                        .arg(JobGuard::ClosingMonthRow(QString(m).remove(QLatin1Char('-'))))));
        }
        // January to March 2000 closed beside the saves, held inside its run.
        std::unique_ptr<modLockMon::Job> job;
        std::unique_ptr<ClosingJob::Hold> hold;
        if (k.closing) {
            job = std::make_unique<modLockMon::Job>(QStringLiteral("2000-03"), QStringLiteral("2000-01"));
            hold = std::make_unique<ClosingJob::Hold>(*job, 2);
            ASSERT_TRUE(job->Start()) << job->Error().toStdString();
            ASSERT_TRUE(hold->Standing());
        }

        std::map<QString, QString> before;
        for (const QString& cust : kCustomers)
            before[cust] = db.Scalar(QStringLiteral("SELECT ROUND(curn_baln_sale) FROM customer WHERE code = '%1'").arg(cust));
        QProcess savers[kSavers];
        for (int i = 0; i < kSavers; ++i) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QString::fromLatin1(kSaverDb), db.Name());
            env.insert(QString::fromLatin1(kSaverIndex), QString::number(i));
            env.insert(QString::fromLatin1(kSaverMonths), months.join(QLatin1Char(',')));
            if (k.shared)
                env.insert(QString::fromLatin1(kSaverShared), QStringLiteral("1"));
            savers[i].setProcessEnvironment(env);
            savers[i].start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--gtest_filter=SavesBesideSaves.BackDatedSavesOfThreeWorkstationsIntoMonthsNoClosingBuildsAreNeverRefused")});
            ASSERT_TRUE(savers[i].waitForStarted(10000));
        }
        // Every one connected before any saves.
        for (QProcess& p : savers) {
            QByteArray line;
            while (line != "ready" && (p.canReadLine() || p.waitForReadyRead(30000)))
                line = p.readLine().trimmed();
            ASSERT_EQ(line, QByteArray("ready")) << p.readAllStandardError().toStdString();
        }
        for (QProcess& p : savers) {
            p.write("\n");
            ASSERT_TRUE(p.waitForBytesWritten(10000));
        }
        static const QRegularExpression tally(QStringLiteral("saver (\\d): saved (\\d+) closing (\\d+) failed (\\d+)(.*)"));
        int stored = 0;
        for (int i = 0; i < kSavers; ++i) {
            ASSERT_TRUE(savers[i].waitForFinished(240000));
            const QString out = QString::fromUtf8(savers[i].readAllStandardOutput());
            const QRegularExpressionMatch m = tally.match(out);
            ASSERT_TRUE(m.hasMatch()) << out.toStdString() << savers[i].readAllStandardError().toStdString();
            EXPECT_EQ(m.captured(3).toInt(), 0) << "told that a closing runs:" << m.captured(5).toStdString();
            EXPECT_EQ(m.captured(4).toInt(), 0) << "refused:" << m.captured(5).toStdString();
            EXPECT_EQ(m.captured(2).toInt(), int(k.shared ? (months.size() + kSavers - 1 - i) / kSavers : months.size()) * kPerMonth);
            stored += m.captured(2).toInt();
        }
        if (job) {
            EXPECT_FALSE(job->Done());
            hold->Release();
            ClosingJob::Finish(*job);
        }
        // Each line stored with its posting.
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sale WHERE dealdate >= '2000-04-01'")), QString::number(stored * kLines));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ROUND(qnt) FROM invn_real WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1")),
                  QString::number(-stored * kLines));
        for (const QString& cust : kCustomers)
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT ROUND(c.curn_baln_sale - IFNULL((SELECT SUM(total) FROM sale WHERE ccode = c.code), 0)) "
                                               "FROM customer c WHERE c.code = '%1'")
                                    .arg(cust)),
                      before[cust])
                << cust.toStdString();
        modMySQL_Func::ResetConnections();
    }
}

namespace {
struct Beside {
    const char* what;
    const char* other;  // the day of the other workstation's save, its look taken
    const char* day;    // of this workstation's save meanwhile
    bool rowsMade;
};
const Beside kBeside[] = {
    {"the same month, its row never made", "2025-06-10", "2025-06-20", false},
    {"another month, no row of either made", "2025-06-10", "2025-08-20", false},
    {"an earlier month, no row of either made", "2025-08-10", "2025-06-20", false},
    {"the same month, its row standing", "2025-06-10", "2025-06-20", true},
};
}

// Another workstation's back-dated save stands between its look and its
// commit (its session open beside this one) while this workstation saves
// a line of a month no closing builds: stored at once, never told of a
// closing; then the other one's commit goes through too.
TEST(SavesBesideSaves, ASaveBesideAnotherWorkstationsOpenSaveGoesThroughAtOnce)
{
    for (const Beside& k : kBeside) {
        SCOPED_TRACE(k.what);
        TestDb db(TestFirm::Sql());
        REQUIRE_TEST_DB(db);
        ASSERT_TRUE(TestFirm::ConnectQueryServices(db));
        TestFirm::LogIn();
        ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM job_guard WHERE name LIKE 'closing %'")));
        if (k.rowsMade)
            ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO job_guard (name) VALUES ('closing 202506'), ('closing 202508')")));
        cMySQL other;
        ASSERT_TRUE(other.real_connect(TestDb::Host(), TestDb::User(), TestDb::Password(), db.Name(), 0, TestDb::Socket(), 0, true));
        // Its look taken, its lines still to come (the test databases hand
        // out row numbers again, so two open inserts would meet there).
        auto open = std::make_unique<SqlTransaction>(&other);
        ASSERT_TRUE(JobGuard::MeetClosing(*open, QString::fromLatin1(k.other)));
        ASSERT_TRUE(open->Execute(QStringLiteral("UPDATE customer SET curn_baln_sale = curn_baln_sale + 1000 WHERE code = 'C0000002'")).Ok());

        const QString day = QString::fromLatin1(k.day);
        SlipBatch batch(1);
        batch.SetColumns({QStringLiteral("ocode"), QStringLiteral("ccode"), QStringLiteral("scode"), QStringLiteral("pcode"),
                          QStringLiteral("qnt"), QStringLiteral("total"), QStringLiteral("dealdate"), QStringLiteral("gatype")});
        batch.AddValues({1, QStringLiteral("C0000001"), 1, QStringLiteral("P00001"), 1.0, 1100.0, day, 0},
                        SlipBatch::CodePrefix(day, QStringLiteral("01")));
        LockWaitSeen waits((unsigned long)modMySQL_Func::MainConnection().thread_id());
        const SqlResult r = batch.Store();
        EXPECT_TRUE(r.Ok()) << r.ErrorNumber() << " " << r.ErrorText().toStdString();
        EXPECT_FALSE(waits.Waited()) << "the save waited for the other's open transaction";
        EXPECT_TRUE(waits.Watched());
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sale WHERE dealdate = '%1'").arg(day)), QStringLiteral("1"));

        EXPECT_TRUE(open->Commit());
        open.reset();
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sale")), QStringLiteral("1"));
        modMySQL_Func::ResetConnections();
    }
}
