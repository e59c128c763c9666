// Handheld records posted while another workstation runs a month-end
// closing of their month (on its own connection and thread, held inside
// its run by its own step latch): the handheld is answered "not stored" as
// for any failure, the window's log says why in the closing's words, no
// box waits for anybody and nothing is kept. Sent again once the closing
// is over, the record is stored once.
#include "HandheldFixture.h"
#include "core/db/JobGuard.h"
#include "core/db/modLockMon.h"
#include "support/ClosingJob.h"
#include "support/TestEnv.h"

namespace {
const QString kFirst = QStringLiteral("2025-05"), kTo = QStringLiteral("2025-11");
const QString kDay = QStringLiteral("2025-06-20");
}

TEST_F(HandheldTest, ARecordIntoAMonthTheClosingBuildsIsAnsweredNotStoredAndLoggedInTheClosingsWords)
{
    REQUIRE_FIRM();
    const struct {
        const char* code;
        const char* table;
        QStringList fields;
    } cases[] = {
        {"903", "sale", saleFields(QStringLiteral("CL-1"), kDay)},
        {"902", "buy", saleFields(QStringLiteral("CL-2"), kDay)},
        {"904", "receive",
         {QStringLiteral("01"), QStringLiteral("C0000002"), QStringLiteral("500"), kDay, QStringLiteral("15:00"), QStringLiteral("CL-3")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString code = QString::fromLatin1(c.code), table = QString::fromLatin1(c.table);
        const QString balances = Text("SELECT GROUP_CONCAT(CONCAT_WS(':', code, curn_baln_buy, curn_baln_sale) ORDER BY code) FROM customer");
        ClosingJob::Running closing;
        closing.Start(kTo, kFirst);
        if (HasFatalFailure())
            return;

        Handheld h(Port());
        ASSERT_TRUE(h.LogIn());
        TestEnv::Clear();
        log.clear();
        EXPECT_EQ(h.Ask(Rec(code, c.fields)), HandheldWire::StoreFailed);
        QTest::qWait(50);
        EXPECT_TRUE(log.contains(QStringLiteral("자료 저장 실패(%1): %2").arg(code, JobGuard::ClosingText().simplified())))
            << log.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("데이터베이스 오류")));
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << "no box waits at an unattended link";
        EXPECT_EQ(Count(table), 0);
        EXPECT_EQ(Count(QStringLiteral("pda_upload"), QStringLiteral("ukey = '%1'").arg(c.fields.last())), 0);

        closing.End();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', code, curn_baln_buy, curn_baln_sale) ORDER BY code) FROM customer"), balances);

        // (The closing tells its own findings at its end.)
        TestEnv::Clear();
        EXPECT_EQ(h.Ask(Rec(code, c.fields)), HandheldWire::Ack + HandheldWire::Ack);
        EXPECT_EQ(Count(table), 1);
        for (const auto& b : TestEnv::Boxes())
            ADD_FAILURE() << b.prompt.toStdString();
    }
}
