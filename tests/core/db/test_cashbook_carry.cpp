// The cash book's change an older database gets at its first start: the
// rows an older purge carried are found by what the purge left of itself
// (the cut-off it noted, its archive in the program folder's DBS), never by
// a line that happened to be stored before them, and where nothing tells
// they stay lines and the start says which and why; an older purge's carry
// (one row a site, kind and account) is made of its archive's rows as this
// version's purge makes it, by account, with the cash receipts' own lines.
#include "core/db/AdoConnection.h"
#include "core/db/SchemaSetup.h"
#include "core/util/AppEnv.h"
#include "support/TestDb.h"
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {
// A purge archive as the purges wrote it, by hand: the cash book's rows
// before the cut-off, and the receipts.
class HandArchive {
public:
    // newest: the archives of a later run are named later.
    HandArchive(const QString& stamp, bool markColumns = true)
        : m_path(QDir(AppEnv::AppFile(QStringLiteral("DBS"))).filePath(QStringLiteral("dbDelete_%1.db").arg(stamp)))
    {
        QDir().mkpath(QFileInfo(m_path).path());
        QFile f(m_path);
        f.open(QIODevice::WriteOnly);
        f.close();
        m_a.Open(m_path);
        m_a.Execute(QStringLiteral("CREATE TABLE cashbook (code INTEGER, ocode INTEGER, sdate TEXT, ctype INTEGER, subcode INTEGER, "
                                   "acntname TEXT, detail TEXT, income REAL, outlay REAL, uname TEXT, cname TEXT, transfer INTEGER, "
                                   "regucode TEXT") +
                    (markColumns ? QStringLiteral(", recvcode INTEGER, carried INTEGER)") : QStringLiteral(")")));
        m_a.Execute(QStringLiteral("CREATE TABLE receive (code INTEGER, ocode INTEGER, dealdate TEXT, type INTEGER, subcode TEXT, "
                                   "amount REAL)"));
        m_marks = markColumns;
    }
    ~HandArchive()
    {
        m_a.Close();
        QFile::remove(m_path);
    }
    void Line(long long code, int site, const char* day, int kind, const char* acnt, double in, double out, long long recv = 0,
              bool carried = false, const char* detail = "", const char* user = "01")
    {
        QVariantList v{code, site, QString::fromLatin1(day), kind, 1, QString::fromUtf8(acnt), QString::fromUtf8(detail), in, out,
                       QString(), QString(), 0, QString::fromLatin1(user)};
        if (m_marks)
            v << recv << (carried ? 1 : 0);
        m_a.Execute(QStringLiteral("INSERT INTO cashbook VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?") +
                        (m_marks ? QStringLiteral(", ?, ?)") : QStringLiteral(")")),
                    v);
    }
    void Receipt(long long code, int site, const char* day, int type, const char* sub, double amount)
    {
        m_a.Execute(QStringLiteral("INSERT INTO receive VALUES (?, ?, ?, ?, ?, ?)"),
                    {code, site, QString::fromLatin1(day), type, QString::fromLatin1(sub), amount});
    }
    void Gone() { m_a.Close(), QFile::remove(m_path); }

private:
    QString m_path;
    AdoConnection m_a;
    bool m_marks = true;
};

// The rows before 2026-03-01 that the purge deleted: two lines of site 1's
// cash, a cash receipt's own line, a bank line of site 2; and the receipts.
void DeletedRows(HandArchive& a)
{
    a.Line(1, 1, "2026-02-10", 1, "식대", 0, 1200);
    a.Line(2, 1, "2026-02-11", 1, "잡수입", 500, 0);
    a.Line(3, 1, "2026-02-12", 1, "매입/매출대금", 700, 0, 55);
    a.Line(4, 2, "2026-02-13", 2, "이자", 300, 0);
    a.Receipt(55, 1, "2026-02-12", 1, "", 700);
    a.Receipt(56, 1, "2026-02-14", 6, "1", 2000);
}

class OlderCashBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!db.Ok())
            return;
        QString err;
        ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
        // As an older version left it: no mark of the carried rows.
        Exec("DELETE FROM dbversion WHERE dbid <> 'main'");
        Exec("ALTER TABLE cashbook DROP COLUMN carried");
    }
    void Exec(const QString& sql) { ASSERT_TRUE(db.Exec(sql)) << sql.toStdString(); }
    void Exec(const char* sql) { Exec(QString::fromUtf8(sql)); }
    QString Text(const char* sql) { return db.Scalar(QString::fromUtf8(sql)); }
    // The start told nothing, or one thing that says this.
    static void ExpectTold(const QStringList& told, const char* says)
    {
        if (!says) {
            EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('\n')).toStdString();
            return;
        }
        ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(told[0].contains(QString::fromUtf8(says))) << told[0].toStdString();
    }
    // The start of this version; what it told.
    QStringList Start()
    {
        SchemaSetup::Report report;
        QString err;
        EXPECT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
        return report.told;
    }
    TestDb db;
};
}

// The purge ran before any line of its cut-off day, as one "before today"
// first thing in the morning: no line stored before its rows. Its rows are
// marked where its cut-off noted or its archive (of each build's shape: the
// lines but the receipts' own, every line, the lines with the cash, bank
// and card money) tells them, and no other row: a clerk's own "전기이월" of
// that day, nor one the administrator typed after a back-dated line. Where
// nothing tells, or the archive holds other rows, they stay lines and the
// start names them; a carry its archive cannot make by account (none
// found, a build that carried the receipts' money in it) stays one row,
// said too.
TEST_F(OlderCashBook, ThePurgesRowsAreMarkedByWhatThePurgeLeftAndNothingElse)
{
    REQUIRE_TEST_DB(db);
    enum class Kept { Nothing, Cutoff, Archive, FirstBuildArchive };
    const struct Case {
        const char* what;
        Kept kept;
        const char* carry;  // the purge's rows: site, kind, account, in, out
        const char* sums;   // site:kind:net:mark of what is marked
        const char* told;
    } cases[] = {
        {"its cut-off noted", Kept::Cutoff, "(1, 1, 1, 0, 700), (2, 2, 1, 300, 0)", "1:1:-700:2,2:2:300:2",
         "그 자료정리의 백업 파일을 DBS 폴더에서 찾지 못해"},
        {"its archive, the lines but the receipts' own", Kept::Archive, "(1, 1, 1, 0, 700), (2, 2, 1, 300, 0)", "1:1:-700:1,2:2:300:1",
         nullptr},
        {"its archive of a first build, every line", Kept::FirstBuildArchive, "(1, 1, 1, 0, 0), (2, 2, 1, 300, 0)", "1:1:0:1,2:2:300:1",
         nullptr},
        {"its archive, the lines with the money", Kept::Archive, "(1, 1, 1, 0, 0), (1, 2, 1, 2000, 0), (2, 2, 1, 300, 0)",
         "1:1:0:2,1:2:2000:2,2:2:300:2", "그 자료정리(이전 판)가 출납장의 줄과 입출금을 한 줄에 함께 이월해"},
        {"nothing", Kept::Nothing, "(1, 1, 1, 0, 700), (2, 2, 1, 300, 0)", "", "입력한 줄로 두었습니다"},
        {"an archive of other rows", Kept::Archive, "(1, 1, 1, 0, 600), (2, 2, 1, 300, 0)", "", "입력한 줄로 두었습니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM cashbook");
        Exec("DELETE FROM options WHERE optname = '자료정리기준일'");
        Exec("DELETE FROM dbversion WHERE dbid <> 'main'");
        std::unique_ptr<HandArchive> archive;
        if (c.kept == Kept::Archive || c.kept == Kept::FirstBuildArchive) {
            archive = std::make_unique<HandArchive>(QStringLiteral("260301090000"), c.kept == Kept::Archive);
            DeletedRows(*archive);
        }
        if (c.kept == Kept::Cutoff)
            Exec("INSERT INTO options (optname, optvalue) VALUES ('자료정리기준일', '2026-03-01')");
        Exec(QStringLiteral("INSERT INTO cashbook (ocode, ctype, subcode, income, outlay, sdate, acntname, regucode) VALUES ") +
             QString::fromLatin1(c.carry).replace(QLatin1Char(')'), QStringLiteral(", '2026-03-01', '전기이월', '00')")));
        // The day's lines after it: a clerk's own balance, a back-dated
        // line, the administrator's "전기이월" after it, the next day's.
        Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode) VALUES "
             "(1, '2026-03-01', 1, 1, '전기이월', 5000, 0, '01'), (1, '2026-02-25', 1, 1, '식대', 0, 100, '01'), "
             "(1, '2026-03-01', 1, 1, '전기이월', 70, 0, '00'), (1, '2026-03-02', 1, 1, '잡수입', 100, 0, '01')");
        const QStringList told = Start();
        // Made by account (1), or an older purge's carry where nothing splits it (2).
        EXPECT_EQ(Text("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(':', ocode, ctype, net, mark) ORDER BY ocode, ctype), '') FROM (SELECT ocode, "
                       "ctype, SUM(income - outlay) AS net, GROUP_CONCAT(DISTINCT carried) AS mark FROM cashbook WHERE carried <> 0 "
                       "AND recvcode = 0 AND sdate = '2026-03-01' GROUP BY ocode, ctype) k"),
                  QString::fromLatin1(c.sums));
        EXPECT_EQ(Text("SELECT COUNT(*) FROM cashbook WHERE carried = 0 AND (regucode = '01' OR income = 70)"), QStringLiteral("4"));
        EXPECT_EQ(Text("SELECT COUNT(*) FROM dbversion WHERE dbid = 'cashbook_carried'"), QStringLiteral("1"));
        ExpectTold(told, c.told);
        if (*c.sums || told.isEmpty())
            continue;
        const int rows = QString::fromLatin1(c.carry).count(QLatin1Char('('));
        for (const QString& part : {QStringLiteral("2026-03-01의 '전기이월' %1건").arg(rows), QStringLiteral("1번 사업장 현금 출금"),
                                    QStringLiteral("2번 사업장 통장 입금 300원")})
            EXPECT_TRUE(told[0].contains(part)) << part.toStdString() << " in " << told[0].toStdString();
    }
}

// An older purge's carry, one row a site, kind and account as the
// previous release wrote it, marked, made of its archive's rows: a row a
// site, kind and account of the cash book, the receipts' own lines carried
// apart (-1) or put back where the firm keeps the receipt; a later purge's
// carry with the earlier one in it through both archives. Without the
// earlier archive that part stays one row and the start says so; without
// any, the carry stays as it was.
TEST_F(OlderCashBook, AnOlderPurgesCarryIsMadeOfItsArchiveByAccountWithTheReceiptsOwnLines)
{
    REQUIRE_TEST_DB(db);
    const struct Case {
        const char* what;
        bool first, second;  // which archives the DBS folder holds
        const char* carried;  // site:kind:account:recvcode:in:out:mark of the carried rows
        const char* lines;    // the lines before the second cut-off
        const char* told;
    } cases[] = {
        {"both archives", true, true,
         "1:1:매입/매출대금:-1:750:0:1,1:1:식대:0:0:1300:1,1:1:잡수입:0:500:0:1,2:2:이자:0:300:0:1", "2026-02-15:300:57", nullptr},
        {"the first archive gone", false, true, "1:1::0:0:700:2,1:1:매입/매출대금:-1:50:0:1,1:1:식대:0:0:100:1,2:2::0:300:0:2", "",
         "2026-03-01 자료정리의 이월 2건은 그 자료정리의 백업 파일을 찾지 못해"},
        {"no archive", false, false, "1:1::0:0:800:2,2:2::0:300:0:2", "", "2026-03-05 자료정리의 이월 2건은 그 자료정리의 백업 파일을 DBS 폴더에서 찾지 못해"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Exec("DELETE FROM cashbook");
        Exec("DELETE FROM receive");
        Exec("DELETE FROM dbversion WHERE dbid <> 'main'");
        Exec("ALTER TABLE cashbook ADD COLUMN IF NOT EXISTS carried TINYINT UNSIGNED NOT NULL DEFAULT 0");
        // The first purge, before 03-01: its receipt 57 was kept (the
        // expenses alone purged), its line with it deleted.
        HandArchive first(QStringLiteral("260301090000")), second(QStringLiteral("260305090000"));
        DeletedRows(first);
        first.Line(5, 1, "2026-02-15", 1, "매입/매출대금", 300, 0, 57);
        Exec("INSERT INTO receive (code, ocode, dealdate, ccode, type, amount) VALUES (57, 1, '2026-02-15', 'C1', 1, 300)");
        // The second, before 03-05: the first's carry and the lines between.
        second.Line(10, 1, "2026-03-01", 1, "전기이월", 0, 700, 0, true, "", "00");
        second.Line(11, 2, "2026-03-01", 2, "전기이월", 300, 0, 0, true, "", "00");
        second.Line(12, 1, "2026-03-02", 1, "식대", 0, 100);
        second.Line(13, 1, "2026-03-03", 1, "매입/매출대금", 50, 0, 60);
        if (!c.first)
            first.Gone();
        if (!c.second)
            second.Gone();
        Exec("INSERT INTO cashbook (code, ocode, sdate, ctype, subcode, acntname, income, outlay, regucode, carried) VALUES "
             "(20, 1, '2026-03-05', 1, 1, '전기이월', 0, 800, '00', 1), (21, 2, '2026-03-05', 2, 1, '전기이월', 300, 0, '00', 1), "
             "(22, 1, '2026-03-06', 1, 1, '식대', 0, 40, '01', 0)");
        const QStringList told = Start();
        EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, ctype, detail, recvcode, income, outlay, carried) "
                       "ORDER BY ocode, ctype, detail, recvcode) FROM cashbook WHERE carried <> 0 AND sdate = '2026-03-05' "
                       "AND acntname = '전기이월' AND regucode = '00'"),
                  QString::fromUtf8(c.carried));
        EXPECT_EQ(Text("SELECT COUNT(*) FROM cashbook WHERE carried <> 0 AND sdate <> '2026-03-05'"), QStringLiteral("0"));
        EXPECT_EQ(Text("SELECT IFNULL(GROUP_CONCAT(CONCAT_WS(':', sdate, income, recvcode)), '') FROM cashbook WHERE sdate < '2026-03-05'"),
                  QString::fromUtf8(c.lines));
        EXPECT_EQ(Text("SELECT CONCAT_WS(':', COUNT(*), SUM(outlay)) FROM cashbook WHERE carried = 0 AND sdate = '2026-03-06'"),
                  QStringLiteral("1:40"));
        ExpectTold(told, c.told);
    }
}
