// The firm the previous release made with its own program and purged early
// on a day no line existed on yet (support/OlderFirm.h), started by this
// version on the workstation of its server in a process of its own, the
// program's files older than the last start's stamp: alone, or beside a
// workstation that holds the cash book, killed mid-change and started again
// alone. The start ends at the login; every table is as a new database's,
// the carried rows are those this version's purge makes of the same firm
// never purged, the rows of the cut-off day and after are its, and every
// money figure of the cut-off day and after (the cash-book window's own
// view too), and every window's balance over a period from before, on or
// after the cut-off, is the unpurged firm's; every box the starts showed is
// Korean.
#include "ProgramStarted.h"
#include "ShellFixture.h"
#include "app/PrivateServerStart.h"
#include "core/db/SchemaSetup.h"
#include "core/db/modReport.h"
#include "core/util/Clock.h"
#include "funds/FundsReportForms.h"
#include "maint/DataPurge.h"
#include "receipts/ReceiptForms.h"
#include "support/MoneyFigures.h"
#include "support/MoneyWindows.h"
#include "support/OlderFirm.h"
#include "support/OlderSchemaStep.h"
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QThread>
#include <gtest/gtest.h>
#include <mysql.h>

using namespace programstart;
using namespace shelltest;

namespace {
const QString kEnd = QStringLiteral("2025-12-31");

MYSQL* Root(const QString& socket, const QString& db)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray so = QFile::encodeName(socket), name = db.toLatin1();
    if (!mysql_real_connect(c, "localhost", "root", nullptr, name.constData(), 0, so.constData(), 0)) {
        mysql_close(c);
        return nullptr;
    }
    return c;
}

// Each row's fields joined by '|', in the order the statement gives.
QStringList Rows(const QString& socket, const QString& db, const QString& sql)
{
    QStringList out;
    MYSQL* c = Root(socket, db);
    if (!c) {
        ADD_FAILURE() << "no connection to " << db.toStdString();
        return out;
    }
    const QByteArray q = Cp949::FromUnicode(sql);
    if (mysql_real_query(c, q.constData(), q.size()) != 0) {
        ADD_FAILURE() << mysql_error(c) << "\n" << sql.toStdString();
    } else if (MYSQL_RES* r = mysql_store_result(c)) {
        const unsigned n = mysql_num_fields(r);
        while (MYSQL_ROW row = mysql_fetch_row(r)) {
            QStringList f;
            for (unsigned i = 0; i < n; ++i)
                f << (row[i] ? Cp949::ToUnicode(QByteArray(row[i])) : QStringLiteral("NULL"));
            out << f.join(QLatin1Char('|'));
        }
        mysql_free_result(r);
    }
    mysql_close(c);
    return out;
}

// Every table's columns and keys, one line each; the generator's own
// marks of the firm it made (bench_) are none of the program's.
QStringList Structure(const QString& socket, const QString& db)
{
    const QString in = QStringLiteral("TABLE_SCHEMA = '%1' AND TABLE_NAME NOT LIKE 'bench\\_%'").arg(db);
    return Rows(socket, QString(),
                QStringLiteral("SELECT CONCAT_WS(' ', TABLE_NAME, 'table', ENGINE, TABLE_COLLATION) FROM information_schema.TABLES "
                               "WHERE %1 UNION ALL "
                               "SELECT CONCAT_WS(' ', TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, IFNULL(COLUMN_DEFAULT, '-'), "
                               "EXTRA, IFNULL(COLLATION_NAME, '-')) FROM information_schema.COLUMNS WHERE %1 UNION ALL "
                               "SELECT CONCAT_WS(' ', TABLE_NAME, 'key', INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, COLUMN_NAME, "
                               "IFNULL(SUB_PART, '-')) FROM information_schema.STATISTICS WHERE %1 ORDER BY 1")
                    .arg(in));
}

// The rows a purge carried: the cash book's (the receipts' own apart) and
// the money's.
QStringList Carried(const QString& socket, const QString& db)
{
    return Rows(socket, db,
                QStringLiteral("SELECT CONCAT_WS(' ', 'cashbook', ocode, sdate, ctype, subcode, acntname, detail, "
                               "IF(recvcode = 0, 'line', 'receipt'), income - outlay, carried) FROM cashbook WHERE carried <> 0 UNION ALL "
                               "SELECT CONCAT_WS(' ', 'fundcarry', ocode, sdate, type, subcode, amount) FROM fundcarry ORDER BY 1"));
}

// The rows of the cut-off day and after that the purge kept: the vouchers,
// the money and the cash book's own lines (their codes aside: the purge's
// carried rows took some).
QStringList Kept(const QString& socket, const QString& db)
{
    QStringList rows;
    for (const char* table : {"sale", "buy", "receive", "payment"})
        for (const QString& r : Rows(socket, db,
                                      QStringLiteral("SELECT * FROM %1 WHERE dealdate >= '%2' ORDER BY code")
                                          .arg(QString::fromLatin1(table), OlderFirm::kCutoff)))
            rows << QString::fromLatin1(table) + QLatin1Char(' ') + r;
    for (const QString& r : Rows(socket, db,
                                  QStringLiteral("SELECT CONCAT_WS(' ', 'cashbook', ocode, sdate, ctype, subcode, acntname, detail, "
                                                 "income, outlay, uname, cname, transfer, regucode, recvcode) FROM cashbook "
                                                 "WHERE carried = 0 AND sdate >= '%1' ORDER BY code")
                                      .arg(OlderFirm::kCutoff)))
        rows << r;
    return rows;
}

void ExpectSameLines(const QStringList& got, const QStringList& want, const char* what)
{
    for (const QString& l : want)
        if (!got.contains(l))
            ADD_FAILURE() << what << " gone: " << l.toStdString();
    for (const QString& l : got)
        if (!want.contains(l))
            ADD_FAILURE() << what << " new: " << l.toStdString();
}

// The query services on the firm, its administrator logged in at site 1.
bool ConnectServices(const QString& socket, const QString& db)
{
    if (!TestFirm::ConnectQueryServices(socket, db))
        return false;
    modMain::CurUserCode = QStringLiteral("00");
    modMain::CurSiteCode = 1;
    modMain::AmountDecimals = 0;
    return modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS")));
}

// Every figure a clerk reads of the cut-off day and after, and every
// window's last balance of periods that begin before, on and after it.
MoneyFigures::Figures Figures()
{
    FundsReportForms::Register();
    ReceiptForms::Register();
    const QString& cutoff = OlderFirm::kCutoff;
    MoneyFigures::Figures f = MoneyFigures::Of({cutoff, MoneyFigures::NextDay(cutoff), OlderFirm::kLastDay}, kEnd, {1, 2});
    const QString product = modMySQL_Func::Query(QStringLiteral("SELECT pcode FROM sale WHERE dealdate BETWEEN ? AND '2025-07-05' "
                                                               "GROUP BY pcode ORDER BY COUNT(*) DESC, pcode LIMIT 1"),
                                                 {cutoff})
                                .Value();
    EXPECT_FALSE(product.isEmpty());
    for (const QString& from : {QStringLiteral("2025-06-17"), cutoff, QStringLiteral("2025-07-02")})
        f.merge(MoneyWindows::LastBalances(from, QStringLiteral("2025-07-05"), product));
    FormRegistry::UnloadAll();
    return f;
}

// What the unpurged firm gives, once: started by this version on the test
// server, its figures, then the carried rows this version's purge makes.
struct Unpurged {
    bool ok = false;
    MoneyFigures::Figures figures;
    QStringList carried, kept;
};
const Unpurged& TheUnpurged()
{
    static Unpurged u;
    static bool made = false;
    if (made)
        return u;
    made = true;
    const QString name = QStringLiteral("older_twin_%1").arg(QCoreApplication::applicationPid());
    QString err;
    if (!OlderFirm::Load(TestDb::Socket(), name, OlderFirm::Which::Unpurged, &err)) {
        ADD_FAILURE() << err.toStdString();
        return u;
    }
    MYSQL* c = Root(TestDb::Socket(), name);
    const bool started = c && SchemaSetup::Apply(c, &err);
    if (c)
        mysql_close(c);
    EXPECT_TRUE(started) << err.toStdString();
    if (started && ConnectServices(TestDb::Socket(), name)) {
        u.figures = Figures();
        u.kept = Kept(TestDb::Socket(), name);
        Clock::SetFixed(QDateTime(QDate::fromString(OlderFirm::kCutoff, Qt::ISODate), QTime(7, 30)));
        const DataPurge::Outcome o = DataPurge::Run(OlderFirm::kCutoff, {DataPurge::Vouchers, DataPurge::Expenses});
        Clock::ClearFixed();
        EXPECT_TRUE(o.ok) << o.error.toStdString();
        u.carried = Carried(TestDb::Socket(), name);
        u.ok = o.ok && !u.figures.empty() && !u.carried.isEmpty();
    }
    modMySQL_Func::ResetConnections();
    if (MYSQL* drop = Root(TestDb::Socket(), QString())) {
        mysql_query(drop, ("DROP DATABASE IF EXISTS `" + name.toLatin1() + '`').constData());
        mysql_close(drop);
    }
    return u;
}

// A box the clerk reads: Korean, none of the server's words or statements,
// no Korean text read as Latin-1.
void ExpectKorean(const QString& box)
{
    bool hangul = false;
    for (QChar ch : box) {
        hangul = hangul || (ch.unicode() >= 0xAC00 && ch.unicode() <= 0xD7A3);
        EXPECT_FALSE(ch.unicode() >= 0x80 && ch.unicode() < 0x100) << box.toStdString();
    }
    EXPECT_TRUE(hangul) << box.toStdString();
    for (const char* word : {"server", "error", "table", "column", "lock", "select", "update", "insert", "alter", "mysql", "mariadb",
                             "query", "duplicate", "syntax", "failed", "denied", "version"})
        EXPECT_FALSE(box.contains(QString::fromLatin1(word), Qt::CaseInsensitive)) << word << " in " << box.toStdString();
}

// Every box a start's log holds, each Korean; how many.
int ExpectBoxesKorean(const Started& korvex)
{
    int n = 0;
    for (; !korvex.Box(n + 1).isEmpty(); ++n) {
        SCOPED_TRACE("box " + std::to_string(n + 1));
        ExpectKorean(korvex.Box(n + 1));
    }
    return n;
}

// Another workstation: a client of its own, in a process of its own,
// connected to the firm's database.
class Workstation {
public:
    Workstation()
    {
        const QString client = QStandardPaths::findExecutable(QStringLiteral("mariadb"));
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(client.isEmpty() ? QStringLiteral("mysql") : client,
                  {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + PrivateServer::SocketPath(), QStringLiteral("-uroot"),
                   QStringLiteral("--unbuffered"), QStringLiteral("-N"), QStringLiteral("-B"), QStringLiteral("firmdb")});
    }
    ~Workstation() { End(); }
    // Runs the statements, then waits for their answer.
    bool Send(const QByteArray& sql)
    {
        m_p.write(sql + "\nSELECT 'done';\n");
        QByteArray seen;
        QElapsedTimer t;
        t.start();
        while (!seen.contains("done\n") && t.elapsed() < 30000) {
            m_p.waitForReadyRead(200);
            seen += m_p.readAll();
            if (m_p.state() != QProcess::Running)
                break;
        }
        m_said += seen;
        return seen.contains("done\n");
    }
    QByteArray Said() const { return m_said; }
    // Closed, and gone from the server's sessions.
    void End()
    {
        if (m_p.state() == QProcess::NotRunning)
            return;
        m_p.closeWriteChannel();
        if (!m_p.waitForFinished(10000)) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
        for (int i = 0; i < 100 && CountRoot("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = 'firmdb' AND ID <> CONNECTION_ID()") > 0; ++i)
            QThread::msleep(50);
    }

private:
    QProcess m_p;
    QByteArray m_said;
};

class OlderFirmStart : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The workstation of the firm's server, as its first start made it.
        const PrivateServer::Result made = PrivateServer::Prepare(QStringLiteral("firmdb"), QStringLiteral("norhal"));
        ASSERT_TRUE(made.ok) << made.message.toStdString();
        fresh = Structure(PrivateServer::SocketPath(), QStringLiteral("firmdb"));
        ASSERT_FALSE(fresh.isEmpty());
    }
    // run for a start on each screen, the older firm loaded afresh before
    // it; a fatal failure ends the test.
    template <class Run>
    void OnEachScreen(Run run)
    {
        for (const Screen& d : screens.All()) {
            SCOPED_TRACE(d.platform.toStdString());
            std::printf("[ started on %s ]\n", qPrintable(d.platform));
            LoadOlder();
            if (HasFatalFailure())
                return;
            run(d);
            if (HasFatalFailure())
                return;
        }
    }
    // Its database as the previous release left it, the archive beside, and
    // the program's files older than the stamp of the last start.
    void LoadOlder(OlderFirm::Which which = OlderFirm::Which::Purged)
    {
        // No session of the last round's checks is left to count as a workstation.
        modMySQL_Func::ResetConnections();
        FormRegistry::UnloadAll();
        QElapsedTimer loading;
        loading.start();
        QString err;
        ASSERT_TRUE(OlderFirm::Load(PrivateServer::SocketPath(), QStringLiteral("firmdb"), which, &err)) << err.toStdString();
        ASSERT_FALSE(OlderFirm::PlaceArchive().isEmpty());
        std::printf("[ the older firm loaded in %lld ms ]\n", qlonglong(loading.elapsed()));
        before = ScalarRoot(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'"));
        if (which == OlderFirm::Which::Released020)
            ASSERT_EQ(before.toInt(), SchemaSetup::StructureVersion);
        else
            ASSERT_LT(before.toInt(), SchemaSetup::StructureVersion);
        const QString stamp = PrivateServer::Dir() + QStringLiteral("/schema-done");
        QFile s(stamp);
        ASSERT_TRUE(s.open(QIODevice::ReadWrite));
        ASSERT_TRUE(s.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime));
        s.close();
        QStringList files = SchemaSetup::SchemaFiles(SchemaSetup::SchemaDir());
        files << QStringLiteral(KORVEX_PROGRAM_CLERK);
        for (const QString& f : files)
            ASSERT_LE(QFileInfo(f).lastModified(), QFileInfo(stamp).lastModified()) << f.toStdString();
    }
    void TearDown() override
    {
        modMySQL_Func::ResetConnections();
        FormRegistry::UnloadAll();
        modReport::DeleteRPTFile();
        PrivateServer::Stop();
        screens.Stop();
        ShellTest::TearDown();
    }
    // The firm as the start left it, held against the unpurged firm's.
    void ExpectWhole()
    {
        const Unpurged& want = TheUnpurged();
        ASSERT_TRUE(want.ok);
        EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'")),
                  QString::number(SchemaSetup::StructureVersion));
        ExpectSameLines(Structure(PrivateServer::SocketPath(), QStringLiteral("firmdb")), fresh, "structure");
        ExpectSameLines(Carried(PrivateServer::SocketPath(), QStringLiteral("firmdb")), want.carried, "carried");
        ExpectSameLines(Kept(PrivateServer::SocketPath(), QStringLiteral("firmdb")), want.kept, "kept");
        ASSERT_TRUE(ConnectServices(PrivateServer::SocketPath(), QStringLiteral("firmdb")));
        MoneyFigures::ExpectSame(Figures(), want.figures);
    }

    // Beside a workstation that holds the cash book, killed mid-change, then
    // started again while it still holds it, then alone.
    void KilledThenAlone(const Screen& d)
    {
        Workstation other;
        ASSERT_TRUE(other.Send("START TRANSACTION; SELECT COUNT(*) FROM cashbook LOCK IN SHARE MODE;")) << other.Said().toStdString();
        const QString book = QStringLiteral("SELECT CONCAT_WS(' ', code, ocode, sdate, ctype, subcode, acntname, detail, income, outlay, "
                                            "recvcode, carried) FROM cashbook ORDER BY code");
        const QStringList left = Rows(PrivateServer::SocketPath(), QStringLiteral("firmdb"), book);
        int boxes = 0;
        {
            Started korvex(d.platform, d.display, {});
            const QString changing = QStringLiteral("PROGRESS 데이터베이스의 구조를 바꾸고 있습니다");
            ASSERT_TRUE(korvex.WaitForAny({changing, QStringLiteral("WINDOW "), QStringLiteral("EXIT ")}, 120000))
                << korvex.Log().toStdString() << korvex.Output().toStdString();
            // The change writes the cash book the workstation holds, so it waits.
            ASSERT_TRUE(korvex.Log().contains(changing)) << korvex.Log().toStdString();
            korvex.Process().kill();
            ASSERT_TRUE(korvex.Process().waitForFinished(10000));
            EXPECT_FALSE(korvex.Log().contains(QStringLiteral("WINDOW "))) << korvex.Log().toStdString();
            boxes += ExpectBoxesKorean(korvex);
        }
        // The change was not finished: the database keeps its older version,
        // and the cash book is as it was unless its change was made whole.
        EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'")), before);
        if (ScalarRoot(QStringLiteral("SELECT COUNT(*) FROM dbversion WHERE dbid = 'cashbook_carried'")) == QStringLiteral("0"))
            ExpectSameLines(Rows(PrivateServer::SocketPath(), QStringLiteral("firmdb"), book), left, "cash book after the kill");
        {
            // Still held: the change waits for it, then says so in its box and stays.
            Started korvex(d.platform, d.display, "y");
            ASSERT_TRUE(korvex.WaitForAny({QStringLiteral("BOX 1\n"), QStringLiteral("WINDOW "), QStringLiteral("EXIT ")}, 120000))
                << korvex.Log().toStdString() << korvex.Output().toStdString();
            for (const QString& part : {QStringLiteral("다른 작업장이 현금 출납장"), QStringLiteral("지금 다시 시도할까요?")})
                EXPECT_TRUE(korvex.Box(1).contains(part)) << part.toStdString() << " in " << korvex.Log().toStdString();
            EXPECT_TRUE(korvex.Running());
            EXPECT_EQ(ScalarRoot(QStringLiteral("SELECT ver FROM dbversion WHERE dbid = 'main'")), before);
            // The workstation ends; [예] makes the change alone.
            ASSERT_TRUE(other.Send("COMMIT;")) << other.Said().toStdString();
            other.End();
            korvex.Answer(1);
            ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 120000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
            boxes += ExpectBoxesKorean(korvex);
        }
        EXPECT_EQ(boxes, 1);
        ExpectWhole();
    }

    QStringList fresh;
    QString before;
    Screens screens;
};
}

// Alone: the start changes the database and ends at the login, no box;
// offscreen and on a virtual display under a window manager.
TEST_F(OlderFirmStart, AloneItEndsAtTheLoginAsTheUnpurgedFirmReads)
{
    REQUIRE_TEST_DB(db);
    OnEachScreen([&](const Screen& d) {
        Started korvex(d.platform, d.display, {});
        ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 120000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
        EXPECT_EQ(ExpectBoxesKorean(korvex), 0) << korvex.Log().toStdString();
        ExpectWhole();
    });
}

// Beside a workstation in the middle of a save that holds the cash book,
// the start is killed while it changes the database; the next start waits
// for the cash book, says so in its Korean box and stays; the workstation
// ends, and [예] makes the change alone and goes on to the login.
TEST_F(OlderFirmStart, KilledMidChangeBesideAWorkstationThenToldAndMadeWholeAlone)
{
    REQUIRE_TEST_DB(db);
    OnEachScreen([&](const Screen& d) { KilledThenAlone(d); });
}

// The first start of a release that swapped the sales in two statements
// (the rent billing's key names them) killed between the drop and the
// rename, then the previous release's schema step, whose files make the
// sales anew, empty: from the older firm, the drop marked (as builds
// between the releases did) or not (as the previous release did), and from
// release 0.2.0's firm. The next start, the program's files older than the
// stamp, finds the sales beside their copy, puts the copy in place and says
// so once in Korean (in the start's log too), and ends at the login as the
// unpurged firm reads.
TEST_F(OlderFirmStart, KilledBetweenTheSalesDropAndRenameThenTheOlderSchemaStepItEndsWhole)
{
    REQUIRE_TEST_DB(db);
    const struct {
        const char* name;
        OlderFirm::Which dump;
        bool marked;
        // On every screen, or the first.
        bool everyScreen;
    } kCases[] = {{"the drop marked", OlderFirm::Which::Purged, true, true},
                  {"no mark", OlderFirm::Which::Purged, false, false},
                  {"0.2.0, no mark", OlderFirm::Which::Released020, false, false}};
    for (const auto& c : kCases)
        for (const Screen& d : screens.All()) {
            SCOPED_TRACE(std::string(c.name) + " on " + d.platform.toStdString());
            std::printf("[ %s, started on %s ]\n", c.name, qPrintable(d.platform));
            LoadOlder(c.dump);
            ASSERT_FALSE(HasFatalFailure());
            const int sales = CountRoot("SELECT COUNT(*) FROM firmdb.sale");
            ASSERT_GT(sales, 0);
            {
                MYSQL* c0 = Root(PrivateServer::SocketPath(), QStringLiteral("firmdb"));
                ASSERT_TRUE(c0);
                // The firm's sales are numbered already: the copy of a change that keeps their shape.
                QStringList steps = OlderSchemaStep::CopiedInto(QStringLiteral("sale"), -1, true, c.marked);
                // The schema step after the killed start.
                if (!c.marked)
                    steps << OlderSchemaStep::Later();
                steps << OlderSchemaStep::Statements();
                for (const QString& sql : steps) {
                    const QByteArray q = Cp949::FromUnicode(sql);
                    EXPECT_EQ(mysql_real_query(c0, q.constData(), q.size()), 0) << mysql_error(c0) << "\n" << sql.toStdString();
                }
                mysql_close(c0);
            }
            ASSERT_EQ(CountRoot("SELECT COUNT(*) FROM firmdb.sale"), 0);
            ASSERT_EQ(CountRoot("SELECT COUNT(*) FROM firmdb.sale_next"), sales);
            QFile::remove(PrivateServerStart::LogPath());
            Started korvex(d.platform, d.display, {});
            ASSERT_TRUE(korvex.WaitFor(QStringLiteral("WINDOW "), 120000)) << korvex.Log().toStdString() << korvex.Output().toStdString();
            EXPECT_EQ(ExpectBoxesKorean(korvex), 1) << korvex.Log().toStdString();
            const QString said = QStringLiteral("매출 자료: 지난 시작이 이 표를 바꾸던 중에 끝난 뒤 빈 표가 새로 만들어져 있었습니다");
            const QString placed = QStringLiteral("옮겨 두었던 %1건을 제자리에 두었습니다").arg(QLocale(QLocale::Korean).toString(sales));
            for (const QString& part : {said, placed})
                EXPECT_TRUE(korvex.Box(1).contains(part)) << part.toStdString() << " in " << korvex.Box(1).toStdString();
            QFile log(PrivateServerStart::LogPath());
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(log.readAll()).count(said), 1);
            EXPECT_EQ(CountRoot("SELECT COUNT(*) FROM firmdb.sale"), sales);
            ExpectWhole();
            if (!c.everyScreen)
                break;
        }
}
