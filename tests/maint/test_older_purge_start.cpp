// A firm an older program purged before a day on which no line existed yet
// (first thing in the morning, the new year's first day), then kept using:
// its first start in this version finds the purge's rows by what the purge
// left (its noted cut-off, its archive), makes the carry of the archive by
// site, kind and account, and every money figure of the cut-off day and
// after reads as on the firm never purged. What the archive cannot tell
// (gone, unreadable, of other rows) the start says, and the figures but the
// cash-book window's own view still stand. A later start changes nothing;
// this version's own purge after it keeps the figures again.
#include "../funds/FundsFixture.h"
#include "core/db/SchemaSetup.h"
#include "maint/DataPurge.h"
#include "support/MoneyFigures.h"
#include "support/OlderPurge.h"
#include "support/RawSession.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace {
enum class Build { Previous, Unmarked };  // marked its carried rows, or not
enum class Archive { Kept, Gone, Unreadable, OtherRows };

class OlderPurgeStart : public FundsTest {
protected:
    QString Day(int offset) const { return QDate::fromString(m_cutoff, Qt::ISODate).addDays(offset).toString(Qt::ISODate); }
    QByteArray D(int offset) const { return Day(offset).toLatin1(); }
    void OwnLine(int offset, double amount, int site = 1)
    {
        Cash(D(offset).constData(), 1, 1, "매입/매출대금", "", amount, 0, site, 0, int(Num("SELECT MAX(code) FROM receive")));
    }
    // The money before the cut-off: cash receipts with their own lines,
    // cash and bank lines of both sites and accounts, corrections typed as
    // negative amounts, a cash payment, bank money.
    void Before()
    {
        Recv(D(-40).constData(), "C0000001", 1, 10000);
        OwnLine(-40, 10000);
        Recv(D(-12).constData(), "C0000002", 1, 5000);
        OwnLine(-12, 5000);
        Recv(D(-20).constData(), "C0000002", 1, 800, {}, 2);
        OwnLine(-20, 800, 2);
        Pay(D(-10).constData(), "C0000003", 1, 3000);
        Recv(D(-15).constData(), "C0000001", 6, 50000, QStringLiteral("1"));
        Pay(D(-5).constData(), "C0000003", 6, 7000, QStringLiteral("2"));
        Cash(D(-30).constData(), 1, 1, "식대", "점심", 0, 1200);
        Cash(D(-29).constData(), 1, 1, "식대", "정정", 0, -200);
        Cash(D(-28).constData(), 1, 1, "잡수입", "", 500, 0);
        Cash(D(-27).constData(), 1, 1, "잡수입", "반품", -150, 0);
        Cash(D(-26).constData(), 2, 1, "이자", "", 300, 0);
        Cash(D(-25).constData(), 2, 2, "수수료", "", 0, 90);
        Cash(D(-24).constData(), 1, 1, "식대", "", 0, 600, 2);
        Cash(D(-23).constData(), 2, 3, "이자", "", 40, 0, 2);
        Voucher(true, D(-8).constData(), "C0000001", 33000, 3000);
    }
    // The money typed after the purge: the cut-off day's and later.
    void After()
    {
        Cash(D(0).constData(), 1, 1, "식대", "", 0, 400);
        Cash(D(0).constData(), 2, 1, "이자", "", 20, 0);
        Recv(D(0).constData(), "C0000001", 1, 2000);
        OwnLine(0, 2000);
        Cash(D(1).constData(), 1, 1, "잡수입", "", 70, 0, 2);
        Cash(D(1).constData(), 1, 1, "식대", "정정", 0, -30);
        Recv(D(1).constData(), "C0000002", 6, 1000, QStringLiteral("1"));
        Cash(D(3).constData(), 1, 1, "식대", "", 0, 100);
    }
    // Every figure of the cut-off day, the day after and a later day.
    MoneyFigures::Figures Figures(int from = 0)
    {
        return MoneyFigures::Of({Day(from), Day(from + 1)}, Day(9), {1, 2});
    }
    QStringList Start(bool* ok = nullptr)
    {
        SchemaSetup::Report report;
        QString err;
        const bool made = SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report);
        if (ok)
            *ok = made;
        else
            EXPECT_TRUE(made) << err.toStdString();
        return report.told;
    }
    QString Carried()
    {
        return Text(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(':', ocode, sdate, ctype, subcode, detail, recvcode, income, outlay) "
                                   "ORDER BY ocode, ctype, subcode, detail, recvcode), '') FROM cashbook WHERE carried = 1"));
    }
    QString m_cutoff = QStringLiteral("2026-03-01");
};

// What an archive file becomes.
void Spoil(const QString& path, Archive how)
{
    if (how == Archive::Gone) {
        ASSERT_TRUE(QFile::remove(path));
    } else if (how == Archive::Unreadable) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else if (how == Archive::OtherRows) {
        // Another firm's purge of that day: other amounts.
        sqlite3* a = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &a), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(a, "UPDATE cashbook SET income = income + 1000 WHERE income > 0", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(a);
    }
}
}

// Each build's purge, before the cut-off day's first line, with and
// without its note and its archive; on an ordinary day and on the new
// year's first day.
TEST_F(OlderPurgeStart, APurgeBeforeADayWithoutLinesReadsAsTheFirmNeverPurged)
{
    REQUIRE_FIRM();
    const struct Case {
        const char* what;
        Build build;
        bool noted;
        Archive archive;
        const char* told;  // nullptr: nothing; else a part of the one thing told
        bool window;       // the cash-book window's own view as the twin's
        bool lines = false;  // nothing tells the purge's rows: they stay lines
    } cases[] = {
        {"previous release, all kept", Build::Previous, true, Archive::Kept, nullptr, true},
        {"previous release, archive gone", Build::Previous, true, Archive::Gone, "DBS 폴더에서 찾지 못해", false},
        {"previous release, archive unreadable", Build::Previous, true, Archive::Unreadable, "읽을 수 없어", false},
        {"previous release, archive of other rows", Build::Previous, true, Archive::OtherRows, "금액이 맞지 않아", false},
        {"unmarked, noted and archive", Build::Unmarked, true, Archive::Kept, nullptr, true},
        {"unmarked, archive alone", Build::Unmarked, false, Archive::Kept, nullptr, true},
        {"unmarked, noted alone", Build::Unmarked, true, Archive::Gone, "DBS 폴더에서 찾지 못해", false},
        {"unmarked, noted, archive unreadable", Build::Unmarked, true, Archive::Unreadable, "읽을 수 없어", false},
        {"unmarked, an unreadable archive alone", Build::Unmarked, false, Archive::Unreadable, "읽을 수 없었습니다", false, true},
        {"unmarked, nothing", Build::Unmarked, false, Archive::Gone, "입력한 줄로 두었습니다", false, true},
    };
    for (const QString& cutoff : {QStringLiteral("2026-03-01"), QStringLiteral("2027-01-01")})
        for (const Case& c : cases) {
            SCOPED_TRACE(cutoff.toStdString() + " " + c.what);
            m_cutoff = cutoff;
            for (const char* t : {"receive", "payment", "sale", "fundcarry", "moneylast"})
                Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            Exec("ALTER TABLE cashbook ADD COLUMN IF NOT EXISTS carried TINYINT UNSIGNED NOT NULL DEFAULT 0");
            Exec("DELETE FROM cashbook");
            Exec("DELETE FROM options WHERE optname IN ('자료정리기준일', '자료정리백업파일')");
            for (const QString& n : QDir(AppEnv::AppFile(QStringLiteral("DBS")))
                                        .entryList({QStringLiteral("dbDelete_*.db")}, QDir::Files))
                QFile::remove(QDir(AppEnv::AppFile(QStringLiteral("DBS"))).filePath(n));
            Before();
            After();
            const MoneyFigures::Figures twin = Figures(), twinLater = Figures(4);
            // The purge ran before the cut-off day's lines were typed.
            Exec(QStringLiteral("DELETE FROM cashbook WHERE sdate >= '%1'").arg(cutoff));
            Exec(QStringLiteral("DELETE FROM receive WHERE dealdate >= '%1'").arg(cutoff));
            const DataPurge::Outcome o = OlderPurge::Run(cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
            ASSERT_TRUE(o.ok) << o.error.toStdString();
            ASSERT_FALSE(o.archive.isEmpty());
            After();
            if (c.build == Build::Unmarked)
                Exec("ALTER TABLE cashbook DROP COLUMN carried");
            if (!c.noted)
                Exec("DELETE FROM options WHERE optname IN ('자료정리기준일', '자료정리백업파일')");
            Spoil(o.archive, c.archive);
            ASSERT_FALSE(HasFatalFailure());

            const QStringList told = Start();
            if (!c.told) {
                EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
            } else {
                ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
                EXPECT_TRUE(told[0].contains(QString::fromUtf8(c.told))) << told[0].toStdString();
                EXPECT_TRUE(told[0].contains(cutoff)) << told[0].toStdString();
            }
            if (c.lines) {
                // Each row named, none marked; the next start asks no more.
                for (const char* part : {"1번 사업장 현금 출금 650원", "2번 사업장 통장 입금 40원"})
                    EXPECT_TRUE(told[0].contains(QString::fromUtf8(part))) << part;
                EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1"), 0);
                EXPECT_TRUE(Start().isEmpty());
                continue;
            }
            // Every carried row found; the lines of the cut-off day stay lines.
            EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM cashbook WHERE carried = 0 AND sdate >= '%1' AND acntname = '전기이월'")
                              .arg(cutoff)),
                      0);
            EXPECT_EQ(Num(QStringLiteral("SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND sdate <> '%1'").arg(cutoff)), 0);
            const MoneyFigures::Figures now = Figures();
            if (c.window)
                MoneyFigures::ExpectSame(now, twin);
            else
                MoneyFigures::ExpectSame(MoneyFigures::WithoutCashBookWindow(now), MoneyFigures::WithoutCashBookWindow(twin));

            // A second start changes nothing and says nothing.
            const QString carried = Carried();
            EXPECT_TRUE(Start().isEmpty());
            EXPECT_EQ(Carried(), carried);

            // This version's own purge after it, before the day after next.
            const DataPurge::Outcome later = DataPurge::Run(Day(4), {DataPurge::Vouchers, DataPurge::Expenses});
            ASSERT_TRUE(later.ok) << later.error.toStdString();
            const MoneyFigures::Figures after = Figures(4);
            if (c.window)
                MoneyFigures::ExpectSame(after, twinLater);
            else
                MoneyFigures::ExpectSame(MoneyFigures::WithoutCashBookWindow(after), MoneyFigures::WithoutCashBookWindow(twinLater));
        }
}

// A start stopped in the middle of the carry (another workstation holds a
// row it changes) leaves the cash book as it was and says the change is
// waiting; started again alone it makes the carry whole, once.
TEST_F(OlderPurgeStart, AStartStoppedMidCarryLeavesNothingAndTheNextMakesItOnce)
{
    REQUIRE_FIRM();
    Before();
    After();
    const MoneyFigures::Figures twin = Figures();
    Exec("DELETE FROM cashbook WHERE sdate >= '2026-03-01'");
    Exec("DELETE FROM receive WHERE dealdate >= '2026-03-01'");
    const DataPurge::Outcome o = OlderPurge::Run(m_cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    After();
    Exec("ALTER TABLE cashbook DROP COLUMN carried");
    const QString rows = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', code, sdate, acntname, detail, income, outlay, recvcode) "
                                        "ORDER BY code) FROM cashbook");
    const QString was = Text(rows);

    // Stopped after its column came: another workstation holds a carried row.
    Exec("ALTER TABLE cashbook ADD COLUMN carried TINYINT UNSIGNED NOT NULL DEFAULT 0");
    Session holder;
    ASSERT_TRUE(holder.Ok());
    ASSERT_TRUE(holder.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_TRUE(holder.Exec(QStringLiteral("SELECT code FROM `%1`.cashbook WHERE sdate = '2026-03-01' AND acntname = '전기이월' "
                                           "ORDER BY code DESC LIMIT 1 FOR UPDATE")
                                .arg(db.Name())));
    bool ok = true;
    Start(&ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1"), 0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM dbversion WHERE dbid = 'cashbook_carried'"), 0);
    ASSERT_TRUE(holder.Exec(QStringLiteral("ROLLBACK")));
    holder.Close(&db);
    EXPECT_EQ(Text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', code, sdate, acntname, detail, income, outlay, recvcode) "
                                  "ORDER BY code) FROM cashbook WHERE carried = 0")),
              was);

    EXPECT_TRUE(Start().isEmpty());
    MoneyFigures::ExpectSame(Figures(), twin);
    const QString carried = Carried();
    const double lines = Num("SELECT COUNT(*) FROM cashbook");
    EXPECT_TRUE(Start().isEmpty());
    EXPECT_EQ(Carried(), carried);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cashbook"), lines);
}

// A firm whose cash book before the cut-off held only the cash receipts'
// own lines (it typed no line of its own): the previous release's purge
// carried nothing into the cash book, and the start still makes the
// receipts' own carry of the archive (or puts the lines of the receipts
// kept back), so the cash-book window reads as on the firm never purged.
TEST_F(OlderPurgeStart, ACashBookOfReceiptsOwnLinesAloneIsCarriedFromTheArchive)
{
    REQUIRE_FIRM();
    // The vouchers alone: the own lines stay and nothing is carried twice.
    for (const QList<int>& kinds : {QList<int>{DataPurge::Vouchers, DataPurge::Expenses}, QList<int>{DataPurge::Expenses},
                                    QList<int>{DataPurge::Vouchers}}) {
        SCOPED_TRACE(kinds.size());
        for (const char* t : {"receive", "payment", "sale", "fundcarry", "moneylast", "cashbook"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        Exec("DELETE FROM options WHERE optname IN ('자료정리기준일', '자료정리백업파일')");
        Recv(D(-40).constData(), "C0000001", 1, 10000);
        OwnLine(-40, 10000);
        Recv(D(-20).constData(), "C0000002", 1, 800, {}, 2);
        OwnLine(-20, 800, 2);
        After();
        const MoneyFigures::Figures twin = Figures();
        Exec("DELETE FROM cashbook WHERE sdate >= '2026-03-01'");
        Exec("DELETE FROM receive WHERE dealdate >= '2026-03-01'");
        const DataPurge::Outcome o = OlderPurge::Run(m_cutoff, kinds);
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        ASSERT_EQ(Num("SELECT COUNT(*) FROM cashbook"), kinds.contains(DataPurge::Expenses) ? 0 : 2);
        After();
        const QStringList told = Start();
        EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
        MoneyFigures::ExpectSame(Figures(), twin);
        EXPECT_TRUE(Start().isEmpty());
        MoneyFigures::ExpectSame(Figures(), twin);
    }
}

// A firm an older build purged (its cut-off noted, no mark), whose clerks
// then typed lines under "전기이월" on the cut-off day, raised by the
// previous release: that start marked every "전기이월" of the noted day,
// the clerks' own among them. This version's start leaves a row no purge
// writes (another user's, one with a detail) a line again and makes the
// purge's carry of its archive.
TEST_F(OlderPurgeStart, TheClerksOwnLinesThePreviousStartMarkedAreLinesAgain)
{
    REQUIRE_FIRM();
    Before();
    After();
    Cash("2026-03-01", 1, 1, "전기이월", "", 5000, 0);
    Exec("UPDATE cashbook SET regucode = '01' WHERE code = (SELECT MAX(code) FROM cashbook)");
    Cash("2026-03-01", 1, 1, "전기이월", "작년 잔액", 300, 0);
    Exec("UPDATE cashbook SET regucode = '00' WHERE code = (SELECT MAX(code) FROM cashbook)");
    const MoneyFigures::Figures twin = Figures();
    const QString own = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', regucode, detail, income) ORDER BY code) FROM cashbook "
                                       "WHERE sdate = '2026-03-01' AND acntname = '전기이월'");
    const QString lines = Text(own);
    Exec("DELETE FROM cashbook WHERE sdate >= '2026-03-01'");
    Exec("DELETE FROM receive WHERE dealdate >= '2026-03-01'");
    const DataPurge::Outcome o = OlderPurge::Run(m_cutoff, {DataPurge::Vouchers, DataPurge::Expenses});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    Exec("ALTER TABLE cashbook DROP COLUMN carried");
    After();
    Cash("2026-03-01", 1, 1, "전기이월", "", 5000, 0);
    Exec("UPDATE cashbook SET regucode = '01' WHERE code = (SELECT MAX(code) FROM cashbook)");
    Cash("2026-03-01", 1, 1, "전기이월", "작년 잔액", 300, 0);
    Exec("UPDATE cashbook SET regucode = '00' WHERE code = (SELECT MAX(code) FROM cashbook)");
    // The previous release's start.
    Exec("ALTER TABLE cashbook ADD COLUMN carried TINYINT UNSIGNED NOT NULL DEFAULT 0");
    Exec("UPDATE cashbook c JOIN options o ON o.optname = '자료정리기준일' AND o.optvalue = c.sdate SET c.carried = 1 "
         "WHERE c.acntname = '전기이월' AND c.recvcode = 0");
    ASSERT_EQ(Num("SELECT COUNT(*) FROM cashbook WHERE carried = 1 AND (regucode <> '00' OR detail <> '')"), 2);

    // Said, each named.
    const QStringList told = Start();
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
    for (const char* part : {"2026-03-01의 '전기이월' 2건", "1번 사업장 현금 입금 5,000원", "입력한 줄로 되돌렸습니다"})
        EXPECT_TRUE(told[0].contains(QString::fromUtf8(part))) << told[0].toStdString();
    EXPECT_EQ(Text(own + QStringLiteral(" AND carried = 0")), lines);
    MoneyFigures::ExpectSame(Figures(), twin);
}

// A build before the mark purged twice (its archives mark no row): the
// second purge's archive holds the first one's carry as lines of the first
// cut-off day. The start makes it of the first archive too, so each
// account reads its part as on the firm never purged.
TEST_F(OlderPurgeStart, TwoPurgesOfABuildBeforeTheMarkAreMadeOfBothArchives)
{
    REQUIRE_FIRM();
    Before();
    After();
    Cash(D(5).constData(), 1, 1, "식대", "", 0, 250);
    Cash(D(6).constData(), 2, 1, "이자", "", 15, 0);
    const QString second = Day(8);
    const MoneyFigures::Figures twin = MoneyFigures::Of({second, Day(9)}, Day(12), {1, 2});
    Exec("DELETE FROM cashbook WHERE sdate >= '2026-03-01'");
    Exec("DELETE FROM receive WHERE dealdate >= '2026-03-01'");
    ASSERT_TRUE(OlderPurge::Run(m_cutoff, {DataPurge::Vouchers, DataPurge::Expenses}).ok);
    Exec("UPDATE cashbook SET carried = 0");
    After();
    Cash(D(5).constData(), 1, 1, "식대", "", 0, 250);
    Cash(D(6).constData(), 2, 1, "이자", "", 15, 0);
    ASSERT_TRUE(OlderPurge::Run(second, {DataPurge::Vouchers, DataPurge::Expenses}).ok);
    Exec("ALTER TABLE cashbook DROP COLUMN carried");
    ASSERT_EQ(QDir(AppEnv::AppFile(QStringLiteral("DBS"))).entryList({QStringLiteral("dbDelete_*.db")}, QDir::Files).size(), 2);

    const QStringList told = Start();
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
    MoneyFigures::ExpectSame(MoneyFigures::Of({second, Day(9)}, Day(12), {1, 2}), twin);
}
