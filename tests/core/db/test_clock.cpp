// The one clock: a fixed time is what the saved rows say, and the server's
// time comes from the database the program connected to.
#include "core/db/modDate2Db.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "support/FirmFixture.h"
#include <QThread>
#include <QTimeZone>
#include <cstdlib>

class ClockTest : public FirmTest {
protected:
    void TearDown() override
    {
        Clock::ClearFixed();
        FirmTest::TearDown();
    }
};

TEST_F(ClockTest, AFixedClockIsWhatTheSavedRowSays)
{
    REQUIRE_FIRM();
    Clock::SetFixed(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    modDate2::SetUserLogon(false);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(mdate, ' ', mtime, ' ', updatechk) FROM t_userlogon WHERE c_user = '01'")),
              QStringLiteral("2026-03-04 10:20:30 20260304 102030"));

    // The next stamp of the same row follows the clock, not the machine.
    Clock::SetFixed(QDateTime(QDate(2026, 3, 5), QTime(8, 0, 0)));
    modDate2::SetUserLogon(false);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT(mdate, ' ', mtime) FROM t_userlogon WHERE c_user = '01'")),
              QStringLiteral("2026-03-05 08:00:00"));
    EXPECT_EQ(Count(QStringLiteral("t_userlogon")), 1);
}

TEST_F(ClockTest, TheServerTimeIsInstalledByTheConnectionAndIsTheServers)
{
    REQUIRE_FIRM();
    // Whatever source was there before, opening a connection installs the
    // server's.
    Clock::SetServerSource(nullptr);
    EXPECT_FALSE(Clock::ServerNow().isValid());
    ASSERT_TRUE(Connect());
    // The server's wall time five hours ahead of universal time: the
    // workstation's own clock cannot say that.
    ASSERT_TRUE(modMySQL_Func::Execute(QStringLiteral("SET time_zone = '+05:00'")).Ok());
    // The server's second lies between the machine's before the read and
    // after it, however long the read took.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QDateTime server = Clock::ServerNow();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(server.isValid());
    const qint64 wall = QDateTime(server.date(), server.time(), QTimeZone::utc()).toSecsSinceEpoch() - 5 * 3600;
    EXPECT_GE(wall, before);
    EXPECT_LE(wall, after);
    EXPECT_EQ(Clock::ServerToday(), server.date());
}

// A row's stamp is the clock's second: a fixed clock's as it is set, the
// machine's one that moves on with it (written once a second).
TEST_F(ClockTest, ARowsStampIsTheClocksSecond)
{
    REQUIRE_FIRM();
    Clock::SetFixed(QDateTime(QDate(2026, 3, 4), QTime(10, 20, 30)));
    modMain_SQL_Trans::UpdateCustBaln(QStringLiteral("C0000001"), 1100, 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT lastmodify FROM customer WHERE code = 'C0000001'")), QStringLiteral("2026-03-04 10:20:30"));
    Clock::SetFixed(QDateTime(QDate(2026, 3, 5), QTime(8, 0, 0)));
    EXPECT_EQ(Clock::NowStamp(), QStringLiteral("2026-03-05 08:00:00"));

    Clock::ClearFixed();
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    // The stamp's second lies between the machine's before it and after it.
    auto stamped = [&] {
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        const QString stamp = Clock::NowStamp();
        const qint64 after = QDateTime::currentSecsSinceEpoch();
        const qint64 at = QDateTime::fromString(stamp, format).toSecsSinceEpoch();
        EXPECT_TRUE(before <= at && at <= after) << stamp.toStdString();
        return stamp;
    };
    const QString first = stamped();
    QThread::msleep(1100);
    const QString later = stamped();
    EXPECT_NE(later, first);
}
