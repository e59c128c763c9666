#include "core/db/SchemaSetup.h"
#include "core/util/Cp949.h"
#include "support/StatementLog.h"
#include "support/OlderDatabase.h"
#include "support/OlderFirm.h"
#include "support/OlderSchemaStep.h"
#include "support/Patience.h"
#include "support/RawSession.h"
#include "support/TestDb.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <future>
#include <mysql.h>
#include <memory>
#include <vector>
#include <gtest/gtest.h>

TEST(SchemaSetup, SplitStatements)
{
    const QStringList s = SchemaSetup::SplitStatements(QStringLiteral(
        "-- head\nCREATE TABLE a (x INT); /* c; */ INSERT INTO a VALUES ('x;y'), (\"it''s\");\n"
        "INSERT INTO a VALUES ('a\\';b');  # tail ; \n;"));
    ASSERT_EQ(s.size(), 3);
    EXPECT_EQ(s[0], QStringLiteral("CREATE TABLE a (x INT)"));
    EXPECT_TRUE(s[1].endsWith(QStringLiteral("('x;y'), (\"it''s\")")));
    EXPECT_EQ(s[2], QStringLiteral("INSERT INTO a VALUES ('a\\';b')"));
}

TEST(SchemaSetup, FreshDatabaseIsEuckrAndSchemaReapplies)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT DEFAULT_CHARACTER_SET_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='%1'").arg(db.Name())),
              QStringLiteral("euckr"));
    QString err;
    EXPECT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    // The structure version: the row 'main', written again by a second
    // set-up. One that a newer program raised gets nothing of this one: not
    // a table, not a lower version.
    const QString version = QStringLiteral("SELECT GROUP_CONCAT(CONCAT(dbid, ':', ver)) FROM dbversion WHERE dbid = 'main'");
    EXPECT_EQ(db.Scalar(version), QStringLiteral("main:%1").arg(SchemaSetup::StructureVersion));
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE dbversion SET ver = ver + 5")));
    ASSERT_TRUE(db.Exec(QStringLiteral("DROP TABLE moneylast")));
    SchemaSetup::Report report;
    EXPECT_FALSE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report));
    EXPECT_TRUE(report.newerDatabase);
    EXPECT_FALSE(report.othersMustClose);
    for (const QString& part : {QStringLiteral("새 판의 프로그램이 바꾸어 놓았습니다"),
                                QStringLiteral("데이터베이스 구조 %1판").arg(SchemaSetup::StructureVersion + 5),
                                QStringLiteral("새 판의 프로그램을 설치한 뒤 다시 시작해 주세요")})
        EXPECT_TRUE(err.contains(part)) << part.toStdString() << " in " << err.toStdString();
    EXPECT_EQ(db.Scalar(version), QStringLiteral("main:%1").arg(SchemaSetup::StructureVersion + 5));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                       "AND TABLE_NAME = 'moneylast'")),
              QStringLiteral("0"));
    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM dbversion")));
    EXPECT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(db.Scalar(version), QStringLiteral("main:%1").arg(SchemaSetup::StructureVersion));
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE TABLE t_k (s VARCHAR(20))")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO t_k VALUES ('한글 거래처')")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT s FROM t_k")), QStringLiteral("한글 거래처"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT LENGTH(s) FROM t_k")), QStringLiteral("11"));
}

TEST(TestDatabases, ATriggerLeftByOneTestIsGoneForTheNext)
{
    QString name;
    {
        TestDb a;
        REQUIRE_TEST_DB(a);
        name = a.Name();
        // On a table of the schema, which the next test keeps.
        ASSERT_TRUE(a.Exec(QStringLiteral("CREATE TRIGGER options_refuse BEFORE INSERT ON options FOR EACH ROW "
                                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")));
    }
    // Other test programs take working databases meanwhile: hold the ones
    // handed out until the freed one comes back.
    std::vector<std::unique_ptr<TestDb>> held;
    for (int i = 0; i < 6; ++i) {
        held.push_back(std::make_unique<TestDb>());
        TestDb& b = *held.back();
        REQUIRE_TEST_DB(b);
        if (b.Name() != name)
            continue;
        EXPECT_EQ(b.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = '%1'")
                               .arg(b.Name())),
                  QStringLiteral("0"));
        return;
    }
    GTEST_SKIP() << "the freed working database went to another test program";
}

TEST(SchemaSetup, TablesOfAnOlderDatabaseGetTheirKeysAndRowsStoredTwiceAreMerged)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    // The tables as an older database holds them, with rows stored twice.
    for (const char* sql :
         {"DROP TABLE options", "DROP TABLE priv_menu", "DROP TABLE cust_base",
          "CREATE TABLE options (optname VARCHAR(100) NOT NULL DEFAULT '', optvalue TEXT NULL, "
          "KEY ix_options_optname (optname)) ENGINE=InnoDB DEFAULT CHARSET=euckr",
          "CREATE TABLE priv_menu (menuid INT NOT NULL, ucode VARCHAR(2) NOT NULL DEFAULT '', "
          "KEY idx_priv_menu_menuid_ucode (menuid, ucode), KEY idx_priv_menu_ucode (ucode)) ENGINE=InnoDB",
          "CREATE TABLE cust_base (yyyymm CHAR(6) NOT NULL DEFAULT '000000', ccode VARCHAR(8) NOT NULL DEFAULT '', "
          "baln_buy DOUBLE NOT NULL DEFAULT 0, baln_sale DOUBLE NOT NULL DEFAULT 0, "
          "UNIQUE KEY uq_cust_base (ccode, yyyymm), KEY idx_cust_base_yyyymm (yyyymm)) ENGINE=InnoDB",
          "INSERT INTO options VALUES ('마감년월', '202601'), ('기본택배비', '2500'), ('마감년월', '202512')",
          "INSERT INTO priv_menu VALUES (5, '01'), (6, '01'), (5, '01'), (5, '02'), (5, '01')",
          "INSERT INTO cust_base VALUES ('000000', 'C0000001', 0, 1000)"})
        ASSERT_TRUE(db.Exec(QString::fromUtf8(sql))) << sql;

    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    // The first stored row of a name is the one kept.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(optname, '=', optvalue ORDER BY optname) FROM options")),
              QStringLiteral("기본택배비=2500,마감년월=202601"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(menuid, ucode ORDER BY menuid, ucode) FROM priv_menu")),
              QStringLiteral("501,502,601"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT baln_sale FROM cust_base WHERE ccode = 'C0000001'")), QStringLiteral("1000"));

    // The keys hold from now on, and a second set-up changes nothing.
    for (const char* sql : {"INSERT INTO options VALUES ('마감년월', '202603')", "INSERT INTO priv_menu VALUES (6, '01')",
                            "INSERT INTO cust_base VALUES ('000000', 'C0000001', 5, 5)"}) {
        const QByteArray q = Cp949::FromUnicode(QString::fromUtf8(sql));
        EXPECT_NE(mysql_real_query(db.Raw(), q.constData(), q.size()), 0) << sql;
        EXPECT_EQ(mysql_errno(db.Raw()), 1062u) << sql;  // duplicate key
    }
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM options")), QStringLiteral("2"));
}

TEST(SchemaSetup, EveryTableHasAPrimaryKey)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT IFNULL(GROUP_CONCAT(t.TABLE_NAME), '') FROM information_schema.TABLES t "
                                       "WHERE t.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE' AND NOT EXISTS "
                                       "(SELECT 1 FROM information_schema.STATISTICS s WHERE s.TABLE_SCHEMA = t.TABLE_SCHEMA "
                                       "AND s.TABLE_NAME = t.TABLE_NAME AND s.INDEX_NAME = 'PRIMARY')")),
              QString());
}

TEST(SchemaSetup, AnOlderImplantTableIsWidenedAndRestrictedOnceAndThenLeftAlone)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    for (const QString& sql : OlderDatabase::Implants())
        ASSERT_TRUE(db.Exec(sql)) << sql.toStdString();

    const QString shape = QStringLiteral(
        "SELECT CONCAT((SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME = 'surgery' AND COLUMN_NAME = 'patid'), '/', IFNULL((SELECT GROUP_CONCAT(CONSTRAINT_NAME, ':', "
        "DELETE_RULE, ':', UPDATE_RULE) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = "
        "DATABASE() AND TABLE_NAME = 'surgery'), ''))");
    EXPECT_EQ(db.Scalar(shape), QStringLiteral("15/surgery_pm_fk:CASCADE:CASCADE"));
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(db.Scalar(shape), QStringLiteral("160/surgery_pm_fk:RESTRICT:CASCADE"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT patid FROM surgery")), QStringLiteral("900101-1234567"));
    const QByteArray del("DELETE FROM product_m WHERE code = 'P90001'");
    EXPECT_NE(mysql_real_query(db.Raw(), del.constData(), del.size()), 0) << "the product's records hold it";
    EXPECT_EQ(mysql_errno(db.Raw()), 1451u);

    // A later start leaves the table as it is: a key dropped by hand stays
    // dropped instead of being rebuilt at every start.
    ASSERT_TRUE(db.Exec(QStringLiteral("ALTER TABLE surgery DROP FOREIGN KEY surgery_pm_fk")));
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(db.Scalar(shape), QStringLiteral("160/"));
}

// A rent billing table of the older shape (keyed by its sales line) takes
// the month as its key on the next set-up, with its rows, so that a line
// can leave a billed month behind.
TEST(SchemaSetup, OlderRentBillingTableTakesTheMonthAsItsKey)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    ASSERT_TRUE(db.Exec(QStringLiteral("DROP TABLE lease_bill")));
    ASSERT_TRUE(db.Exec(QStringLiteral(
        "CREATE TABLE lease_bill (salecode VARCHAR(12) NOT NULL, ccode VARCHAR(8) NOT NULL, pcode VARCHAR(6) NOT NULL, "
        "yyyymm VARCHAR(6) NOT NULL, PRIMARY KEY (salecode), UNIQUE KEY uq_lease_bill_month (ccode, pcode, yyyymm), "
        "CONSTRAINT fk_lease_bill_sale FOREIGN KEY (salecode) REFERENCES sale (code) ON DELETE CASCADE ON UPDATE CASCADE) "
        "ENGINE=InnoDB")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO sale (code, ccode, pcode, dealdate) VALUES ('240505010001', 'C1', 'R1', '2024-05-05'), "
                                       "('240605010001', 'C1', 'R1', '2024-06-05')")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO lease_bill VALUES ('240505010001', 'C1', 'R1', '202405'), "
                                       "('240605010001', 'C1', 'R1', '202406')")));
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(column_name ORDER BY seq_in_index) FROM information_schema.statistics "
                                       "WHERE table_schema = DATABASE() AND table_name = 'lease_bill' AND index_name = 'PRIMARY'")),
              QStringLiteral("ccode,pcode,yyyymm"));
    // A line may leave its month; deleting a line still frees its month; a month is still billed once.
    EXPECT_TRUE(db.Exec(QStringLiteral("UPDATE lease_bill SET salecode = NULL WHERE yyyymm = '202405'")));
    EXPECT_TRUE(db.Exec(QStringLiteral("DELETE FROM sale WHERE code = '240605010001'")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(COALESCE(salecode, '-'), ':', yyyymm)) FROM lease_bill")),
              QStringLiteral("-:202405"));
    const QByteArray twice = "INSERT INTO lease_bill VALUES (NULL, 'C1', 'R1', '202405')";
    EXPECT_NE(mysql_real_query(db.Raw(), twice.constData(), twice.size()), 0);
    EXPECT_EQ(mysql_errno(db.Raw()), 1062u);
}

// Tables of an older database without row numbers get them on the next
// set-up: every stored row its own, in stored order, and a later row one
// that no row had, also after the row with the highest number is deleted.
TEST(SchemaSetup, OlderLineTablesGetRowNumbersThatAreNeverGivenTwice)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    for (const char* t : {"sale", "buy", "ordbook_d", "estimate_m", "estimate_d"}) {
        SCOPED_TRACE(t);
        ASSERT_TRUE(db.Exec(QStringLiteral("ALTER TABLE %1 DROP INDEX uq_%1_rowno, DROP COLUMN rowno").arg(QString::fromLatin1(t))));
    }
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES "
                                       "('261216010001', 'C1', 'P1', 2, '2026-12-16'), ('261216010002', 'C1', 'P1', 2, '2026-12-16')")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO ordbook_m (ordno, ccode) VALUES (7, 'C1')")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO ordbook_d (ordno, seq, pcode, ordqnt) VALUES (7, 1, 'P1', 5), (7, 2, 'P1', 5)")));
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << "a later start finds the column: " << err.toStdString();
    for (const char* t : {"sale", "buy", "ordbook_d", "estimate_m", "estimate_d"})
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT(COLUMN_TYPE, ' ', EXTRA) FROM information_schema.COLUMNS WHERE "
                                           "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' AND COLUMN_NAME = 'rowno'")
                                .arg(QString::fromLatin1(t))),
                  QStringLiteral("bigint(20) unsigned auto_increment"))
            << t;
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(rowno ORDER BY code) FROM sale")), QStringLiteral("1,2"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(rowno ORDER BY seq) FROM ordbook_d")), QStringLiteral("1,2"));
    // The day's last line deleted, its code stored again: a new number.
    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM sale WHERE code = '261216010002'")));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES ('261216010002', 'C1', 'P1', 2, '2026-12-16')")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT rowno FROM sale WHERE code = '261216010002'")), QStringLiteral("3"));
}

namespace {
const char* const kNumbered[] = {"sale", "buy", "ordbook_d", "estimate_m", "estimate_d"};

// The line tables as an older database holds them: no row numbers.
void dropRowNumbers(TestDb& db)
{
    for (const char* t : kNumbered)
        ASSERT_TRUE(db.Exec(QStringLiteral("ALTER TABLE %1 DROP INDEX uq_%1_rowno, DROP COLUMN rowno").arg(QString::fromLatin1(t))));
}

// Each line table as "table:numbered" (the column counting by itself, with
// its key), "table:none", or "table:half" for anything between.
QString numberedShape(TestDb& db)
{
    QStringList out;
    for (const char* t : kNumbered) {
        const QString name = QString::fromLatin1(t);
        const QString column = db.Scalar(QStringLiteral("SELECT CONCAT(COLUMN_TYPE, ' ', EXTRA) FROM information_schema.COLUMNS WHERE "
                                                        "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' AND COLUMN_NAME = 'rowno'")
                                             .arg(name));
        const QString key = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                                     "AND TABLE_NAME = '%1' AND INDEX_NAME = 'uq_%1_rowno' AND NON_UNIQUE = 0")
                                      .arg(name));
        const bool none = column.isEmpty() && key == QStringLiteral("0");
        const bool numbered = column == QStringLiteral("bigint(20) unsigned auto_increment") && key == QStringLiteral("1");
        out << name + (numbered ? QStringLiteral(":numbered") : none ? QStringLiteral(":none") : QStringLiteral(":half"));
    }
    return out.join(QLatin1Char(' '));
}

// The start's set-up on the test database while another session holds what
// it needs, the hold ended by the caller only after this returns: a start
// that gives up by its own bound comes back with the hold still there. The
// test's session would wait for as long as the test lasts where the start
// set no bound of its own; a start not back in Patience::kMs fails the test,
// and its statement is ended so that the test can go on.
bool applyBesideTheHold(TestDb& db, SchemaSetup::Report* report, QString* err)
{
    const QString waits = db.Scalar(QStringLiteral("SELECT CONCAT(@@SESSION.lock_wait_timeout, ', SESSION innodb_lock_wait_timeout = ', "
                                                   "@@SESSION.innodb_lock_wait_timeout)"));
    db.Exec(QStringLiteral("SET SESSION lock_wait_timeout = %1, SESSION innodb_lock_wait_timeout = %1").arg(10 * Patience::kSeconds));
    auto start = std::async(std::launch::async, [&] { return SchemaSetup::Apply(db.Raw(), err, SchemaSetup::SchemaDir(), report); });
    if (start.wait_for(std::chrono::milliseconds(Patience::kMs)) != std::future_status::ready) {
        ADD_FAILURE() << "the start waited for the hold to end";
        Session killer;
        killer.Exec(QStringLiteral("KILL QUERY %1").arg(mysql_thread_id(db.Raw())));
    }
    const bool ok = start.get();
    db.Exec(QStringLiteral("SET SESSION lock_wait_timeout = ") + waits);
    return ok;
}

// A save on a session that waits a second at most for a lock: true when it
// went through, so that no lock held it, whatever the load.
bool savedUnheld(Session& s, const QString& sql)
{
    return s.Exec(QStringLiteral("SET SESSION lock_wait_timeout = 1, SESSION innodb_lock_wait_timeout = 1")) && s.Exec(sql);
}
}

// An older database started beside a workstation that has the firm open: the
// copy of the line tables would hold that workstation's saves for as long as
// it lasts, so the start leaves the structure as it was, at once and in
// Korean, naming who is connected; the workstation saves on; the start after
// it has closed numbers every line.
TEST(SchemaSetup, AnOlderDatabaseBesideAnOpenWorkstationIsLeftAsItWasUntilItCloses)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    dropRowNumbers(db);
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES "
                                       "('261216010001', 'C1', 'P1', 2, '2026-12-16'), ('261216010002', 'C1', 'P1', 2, '2026-12-16')")));
    Session ws(db.Name());
    ASSERT_TRUE(ws.Ok()) << ws.Error().toStdString();
    // Its voucher half saved: the transaction holds the table.
    ASSERT_TRUE(ws.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_TRUE(ws.Exec(QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES ('261216020001', 'C2', 'P1', 1, '2026-12-16')")));

    SchemaSetup::Report report;
    QStringList told;
    report.progress = [&](const QString& s) { told << s; };
    EXPECT_FALSE(applyBesideTheHold(db, &report, &err));
    EXPECT_TRUE(report.othersMustClose);
    for (const QString& part : {QStringLiteral("다른 작업장이 회사 데이터베이스에 접속해 있는 동안에는 바꾸지 않았습니다"),
                                QStringLiteral("root (localhost)"), QStringLiteral("매출 자료"), QStringLiteral("견적서 품목"),
                                QStringLiteral("다른 작업장에서 프로그램을 모두 끝낸 뒤 다시 시작해 주세요")})
        EXPECT_TRUE(err.contains(part)) << part.toStdString() << " in " << err.toStdString();
    EXPECT_TRUE(told.isEmpty()) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(numberedShape(db), QStringLiteral("sale:none buy:none ordbook_d:none estimate_m:none estimate_d:none"));

    // The workstation's save goes on without a wait.
    EXPECT_TRUE(savedUnheld(ws, QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES "
                                               "('261216020002', 'C2', 'P1', 1, '2026-12-16')")))
        << ws.Error().toStdString();
    ASSERT_TRUE(ws.Exec(QStringLiteral("COMMIT")));
    ws.Close(&db);

    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_FALSE(report.othersMustClose);
    EXPECT_EQ(numberedShape(db), QStringLiteral("sale:numbered buy:numbered ordbook_d:numbered estimate_m:numbered estimate_d:numbered"));
    ASSERT_EQ(told.size(), 5) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("데이터베이스의 구조를 바꾸고 있습니다 (1/5): 매출 자료"))) << told[0].toStdString();
    EXPECT_TRUE(told[4].startsWith(QStringLiteral("데이터베이스의 구조를 바꾸고 있습니다 (5/5): 견적서 품목"))) << told[4].toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', COUNT(DISTINCT rowno), ' ', MIN(rowno)) FROM sale")),
              QStringLiteral("4 4 1"));
    // A later start finds nothing to change, beside a workstation too.
    Session later(db.Name());
    told.clear();
    EXPECT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_TRUE(told.isEmpty());
}

// A transaction the start cannot see (a session on no database, or one that
// came after the start looked) holds a table the start changes: the change
// waits the bound and no longer, a save that came meanwhile waits no longer
// either, the tables changed before stay changed and the one left is whole;
// the next start makes the rest.
TEST(SchemaSetup, AStructureChangeWaitsTheBoundForAnOpenTransactionAndHoldsNoSaveLonger)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    dropRowNumbers(db);
    const QString line = QStringLiteral("INSERT INTO `%1`.estimate_d (mcode, seq, pcode, qnt) VALUES ('%2', 1, 'P1', 1)").arg(db.Name());
    Session holder, saver, watch;
    ASSERT_TRUE(holder.Ok() && saver.Ok() && watch.Ok());
    ASSERT_TRUE(holder.Exec(QStringLiteral("START TRANSACTION")));
    ASSERT_TRUE(holder.Exec(line.arg(QStringLiteral("E1"))));

    // Without bounds of their own the start and the save would wait for as
    // long as the test lasts; each must come back while the transaction holds.
    const QString longWaits = QStringLiteral("SET SESSION lock_wait_timeout = %1, SESSION innodb_lock_wait_timeout = %1").arg(10 * Patience::kSeconds);
    ASSERT_TRUE(db.Exec(longWaits) && saver.Exec(longWaits));
    SchemaSetup::Report report;
    QStringList told;
    report.progress = [&](const QString& s) { told << s; };
    auto start = std::async(std::launch::async, [&] { return SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report); });
    // The change of the last table waits for the open transaction.
    QElapsedTimer looked;
    looked.start();
    bool waiting = false;
    while (!waiting && looked.elapsed() < Patience::kMs && start.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        waiting = watch.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE DB = '%1' AND "
                                              "STATE = 'Waiting for table metadata lock' AND (INFO LIKE 'ALTER TABLE estimate_d %' "
                                              "OR INFO LIKE 'LOCK TABLES estimate_d %')")
                                   .arg(db.Name())) == QStringLiteral("1");
    ASSERT_TRUE(waiting) << "the change never waited";
    // Another workstation's save meanwhile waits behind the change, no longer
    // than it: it goes through with the transaction still open.
    auto save = std::async(std::launch::async, [&] { return saver.Exec(line.arg(QStringLiteral("E2"))); });
    if (save.wait_for(std::chrono::milliseconds(Patience::kMs)) != std::future_status::ready) {
        ADD_FAILURE() << "the save was held until the transaction ended";
        holder.Exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_TRUE(save.get()) << saver.Error().toStdString();
    if (start.wait_for(std::chrono::milliseconds(Patience::kMs)) != std::future_status::ready) {
        ADD_FAILURE() << "the change waited until the transaction ended";
        holder.Exec(QStringLiteral("ROLLBACK"));
    }
    EXPECT_FALSE(start.get());
    EXPECT_TRUE(report.othersMustClose);
    for (const QString& part : {QStringLiteral("다른 작업장이 견적서 품목을 쓰고 있어"),
                                QStringLiteral("%1초를 기다린 뒤").arg(SchemaSetup::StructureWaitSeconds),
                                QStringLiteral("이미 바꾼 것은 그대로 두고")})
        EXPECT_TRUE(err.contains(part)) << part.toStdString() << " in " << err.toStdString();
    EXPECT_EQ(told.size(), 5);
    EXPECT_EQ(numberedShape(db), QStringLiteral("sale:numbered buy:numbered ordbook_d:numbered estimate_m:numbered estimate_d:none"));

    ASSERT_TRUE(holder.Exec(QStringLiteral("COMMIT")));
    holder.Close(&db);
    told.clear();
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(numberedShape(db), QStringLiteral("sale:numbered buy:numbered ordbook_d:numbered estimate_m:numbered estimate_d:numbered"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(mcode, '=', rowno ORDER BY mcode) FROM estimate_d")), QStringLiteral("E1=1,E2=2"));
}

// An older database whose every change is still to make, started again and
// again while a session the start cannot count (a report or tool on no
// database) holds the table of the next change in its open transaction:
// each start stops at that change after its bound, in Korean, with the
// changes before it made and that one whole as it was; the start alone
// after them makes the rest, the purge's carried rows marked and a clerk's
// own "전기이월" line of the cut-off day left a line.
TEST(SchemaSetup, AnOlderDatabaseStoppedAtEachChangeByALockIsMadeWholeByTheNextStart)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    for (const QString& sql : OlderDatabase::Statements())
        ASSERT_TRUE(db.Exec(sql)) << sql.toStdString();
    for (const OlderDatabase::Change& c : OlderDatabase::kChanges) {
        SCOPED_TRACE(c.what);
        Session holder;
        ASSERT_TRUE(holder.Ok());
        ASSERT_TRUE(holder.Exec(QStringLiteral("START TRANSACTION")));
        ASSERT_TRUE(holder.Exec(QStringLiteral("SELECT COUNT(*) FROM `%1`.%2").arg(db.Name(), QString::fromLatin1(c.table))))
            << holder.Error().toStdString();
        SchemaSetup::Report report;
        QStringList told;
        report.progress = [&](const QString& s) { told << s; };
        EXPECT_FALSE(applyBesideTheHold(db, &report, &err));
        EXPECT_TRUE(report.othersMustClose);
        // The particle fits the word: "매출 자료를", "견적서 품목을".
        const QString said = QStringLiteral("다른 작업장이 ") + QString::fromUtf8(c.what);
        EXPECT_TRUE(err.contains(said + QStringLiteral("을 쓰고 있어")) || err.contains(said + QStringLiteral("를 쓰고 있어")))
            << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("(를)"))) << err.toStdString();
        if (QString::fromUtf8(c.what) == QLatin1String("매출 자료"))
            EXPECT_TRUE(err.contains(QStringLiteral("다른 작업장이 매출 자료를 쓰고 있어"))) << err.toStdString();
        ASSERT_FALSE(told.isEmpty());
        EXPECT_TRUE(told.last().contains(QStringLiteral("): ") + QString::fromUtf8(c.what))) << told.last().toStdString();
        ASSERT_TRUE(holder.Exec(QStringLiteral("ROLLBACK")));
    }
    SchemaSetup::Report report;
    QStringList told;
    report.progress = [&](const QString& s) { told << s; };
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("(1/1): 견적서 품목"))) << told[0].toStdString();
    EXPECT_EQ(db.Scalar(OlderDatabase::ShapeQuery()), OlderDatabase::Made());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(regucode, ':', income) FROM cashbook WHERE acntname = '전기이월' "
                                       "AND carried = 0")),
              QStringLiteral("02:5000"));
}

// A statement the server refuses: the start says in Korean what it was at
// and that what was changed stays, with the server's reason; the statement
// goes to the report's detail for the log, its Korean read as the database
// holds it. Without a report the statement stays in the text.
TEST(SchemaSetup, ARefusedStatementIsToldInKoreanWithTheStatementForTheLog)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.filePath(QStringLiteral("01_bad.sql")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("UPDATE options SET optvalue = '1' WHERE optname = '자료정리기준일' AND nosuchcolumn = 1;\n");
    f.close();
    QString err;
    SchemaSetup::Report report;
    EXPECT_FALSE(SchemaSetup::Apply(db.Raw(), &err, dir.path(), &report));
    EXPECT_FALSE(report.othersMustClose);
    EXPECT_TRUE(err.startsWith(QStringLiteral("데이터베이스 서버가 구조의 변경 (회사 자료) 을 받아들이지 않았습니다: 01_bad.sql:")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("이미 바꾼 것은 그대로 두고"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("UPDATE options"))) << err.toStdString();
    EXPECT_TRUE(report.detail.contains(QStringLiteral("optname = '자료정리기준일'"))) << report.detail.toStdString();
    EXPECT_FALSE(SchemaSetup::Apply(db.Raw(), &err, dir.path()));
    EXPECT_TRUE(err.contains(QStringLiteral("optname = '자료정리기준일'"))) << err.toStdString();
}

namespace {
// What the table's rows and the keys that name it read as: its rows, the
// distinct row numbers and whether they follow the key's order, and the
// tables whose foreign keys name it.
QString copiedShape(TestDb& db, const QString& table)
{
    return db.Scalar(QStringLiteral("SELECT CONCAT_WS(' ', (SELECT COUNT(*) FROM %1), (SELECT COUNT(DISTINCT rowno) FROM %1), "
                                    "(SELECT COUNT(*) FROM (SELECT rowno, ROW_NUMBER() OVER (ORDER BY code) n FROM %1) r "
                                    "WHERE rowno <> n), (SELECT GROUP_CONCAT(TABLE_NAME ORDER BY TABLE_NAME) FROM "
                                    "information_schema.REFERENTIAL_CONSTRAINTS WHERE CONSTRAINT_SCHEMA = DATABASE() "
                                    "AND REFERENCED_TABLE_NAME = '%1'))")
                         .arg(table));
}

// The server's log of statements (on for the test's while), read for the
// test's own session.
class ServerLog {
public:
    explicit ServerLog(TestDb& db) : m_db(db) { EXPECT_TRUE(m_log.On()) << m_log.Why().toStdString(); }
    ServerLog(const ServerLog&) = delete;
    ServerLog& operator=(const ServerLog&) = delete;
    // The statements that dropped or renamed the table or its copies, and
    // those that dropped, added or deleted along the key of `child` that
    // names it, in order, '|' between.
    QString Swaps(const QString& table, const QString& child = QStringLiteral("none")) const
    {
        return m_db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONVERT(argument USING utf8mb4) ORDER BY event_time SEPARATOR '|') FROM "
                                          "mysql.general_log WHERE thread_id = CONNECTION_ID() AND command_type = 'Query' AND "
                                          "CONVERT(argument USING utf8mb4) REGEXP '^(DROP TABLE|RENAME TABLE|ALTER TABLE [a-z_]+ RENAME) %1(_next|_old)?( |$)"
                                          "|^ALTER TABLE %2 (DROP FOREIGN KEY|ADD CONSTRAINT) |^DELETE c FROM %2 '")
                               .arg(table, child));
    }

private:
    TestDb& m_db;
    StatementLog m_log;
};

// A new database made older: sales and purchases of several chunks' worth,
// each purchase with its extra row and the first sales rent-billed; the
// customers' opening rows.
void manyOlderLines(TestDb& db, int n)
{
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    dropRowNumbers(db);
    for (const QString& sql :
         {QStringLiteral("DROP TABLE lease_bill"), QStringLiteral("DROP TABLE cust_base"),
          QStringLiteral("CREATE TABLE cust_base (yyyymm CHAR(6) NOT NULL DEFAULT '000000', ccode VARCHAR(8) NOT NULL DEFAULT '', "
                         "baln_buy DOUBLE NOT NULL DEFAULT 0, baln_sale DOUBLE NOT NULL DEFAULT 0, "
                         "UNIQUE KEY uq_cust_base (ccode, yyyymm), KEY idx_cust_base_yyyymm (yyyymm)) ENGINE=InnoDB"),
          QStringLiteral("CREATE TABLE lease_bill (salecode VARCHAR(12) NOT NULL, ccode VARCHAR(8) NOT NULL, pcode VARCHAR(6) NOT NULL, "
                         "yyyymm VARCHAR(6) NOT NULL, PRIMARY KEY (salecode), UNIQUE KEY uq_lease_bill_month (ccode, pcode, yyyymm), "
                         "CONSTRAINT fk_lease_bill_sale FOREIGN KEY (salecode) REFERENCES sale (code) ON DELETE CASCADE "
                         "ON UPDATE CASCADE) ENGINE=InnoDB"),
          QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) SELECT CONCAT('2603', LPAD(seq, 8, '0')), 'C1', 'P1', "
                         "seq % 7, '2026-03-05' FROM seq_1_to_%1").arg(n),
          QStringLiteral("INSERT INTO buy (code, ccode, pcode, qnt, dealdate) SELECT CONCAT('2603', LPAD(seq, 8, '0')), 'C2', 'P1', "
                         "seq % 5, '2026-03-05' FROM seq_1_to_%1").arg(n),
          QStringLiteral("INSERT INTO buy_add (buycode) SELECT code FROM buy"),
          QStringLiteral("INSERT INTO lease_bill SELECT code, 'C1', 'R1', CONCAT('2026', LPAD(1 + seq, 2, '0')) FROM "
                         "(SELECT code, ROW_NUMBER() OVER (ORDER BY code) seq FROM sale) s WHERE seq <= 3"),
          QStringLiteral("INSERT INTO cust_base SELECT LPAD(seq % 12, 6, '0'), CONCAT('C', LPAD(seq DIV 12, 7, '0')), seq, 0 "
                         "FROM seq_1_to_%1").arg(n),
          // The firm's tables made before any start copies them, as at a firm.
          OlderSchemaStep::Later()})
        ASSERT_TRUE(db.Exec(sql)) << sql.toStdString() << mysql_error(db.Raw());
}
}

// An older firm's line tables and customers' opening rows of several chunks:
// the start copies each along its key in statements of a bounded number of
// rows, every row kept with its own row number in key order; the keys of
// the rent billing and the purchases' extra rows name the new tables and
// still act (a deleted purchase takes its extra row), and no copy is left.
TEST(SchemaSetup, LargeOlderTablesAreCopiedAlongTheirKeyInShortStatements)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    const int n = 25000;
    manyOlderLines(db, n);
    ASSERT_FALSE(HasFatalFailure());
    const int before = db.Scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'COM_INSERT_SELECT'")).toInt();
    {
        const ServerLog log(db);
        ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
        // Each copy takes its table's place in one statement; the keys of
        // other tables that name it (they would follow the renamed table)
        // are dropped before and added again after, naming the copy.
        EXPECT_EQ(log.Swaps(QStringLiteral("cust_base")),
                  QStringLiteral("RENAME TABLE cust_base TO cust_base_old, cust_base_next TO cust_base|DROP TABLE cust_base_old"));
        EXPECT_EQ(log.Swaps(QStringLiteral("estimate_m")),
                  QStringLiteral("RENAME TABLE estimate_m TO estimate_m_old, estimate_m_next TO estimate_m|DROP TABLE estimate_m_old"));
        EXPECT_EQ(log.Swaps(QStringLiteral("sale"), QStringLiteral("lease_bill")),
                  QStringLiteral("ALTER TABLE lease_bill DROP FOREIGN KEY fk_lease_bill_sale|RENAME TABLE sale TO sale_old, sale_next TO sale|"
                                 "ALTER TABLE lease_bill ADD CONSTRAINT fk_lease_bill_sale FOREIGN KEY (salecode) REFERENCES sale (code) "
                                 "ON DELETE CASCADE ON UPDATE CASCADE|DROP TABLE sale_old"));
        EXPECT_EQ(log.Swaps(QStringLiteral("buy"), QStringLiteral("buy_add")),
                  QStringLiteral("ALTER TABLE buy_add DROP FOREIGN KEY fk_buy_buyadd|RENAME TABLE buy TO buy_old, buy_next TO buy|"
                                 "ALTER TABLE buy_add ADD CONSTRAINT fk_buy_buyadd FOREIGN KEY (buycode) REFERENCES buy (code) "
                                 "ON DELETE CASCADE ON UPDATE CASCADE|DROP TABLE buy_old"));
    }
    // Three chunks or more for each of sale, buy and cust_base.
    EXPECT_GE(db.Scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'COM_INSERT_SELECT'")).toInt() - before, 9);
    EXPECT_EQ(copiedShape(db, QStringLiteral("sale")), QStringLiteral("%1 %1 0 lease_bill").arg(n));
    EXPECT_EQ(copiedShape(db, QStringLiteral("buy")), QStringLiteral("%1 %1 0 buy_add").arg(n));
    EXPECT_EQ(numberedShape(db), QStringLiteral("sale:numbered buy:numbered ordbook_d:numbered estimate_m:numbered estimate_d:numbered"));
    // Beside the reserved row the schema keeps.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', SUM(baln_buy)) FROM cust_base WHERE baln_buy > 0")),
              QStringLiteral("%1 %2").arg(n).arg(qint64(n) * (n + 1) / 2));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(COLUMN_NAME ORDER BY SEQ_IN_INDEX) FROM information_schema.STATISTICS "
                                       "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'cust_base' AND INDEX_NAME = 'PRIMARY'")),
              QStringLiteral("ccode,yyyymm"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                       "AND TABLE_NAME LIKE '%\\_next'")),
              QStringLiteral("0"));
    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM buy WHERE code = '260300000001'")));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM buy_add WHERE buycode = '260300000001'")), QStringLiteral("0"));
    const QByteArray orphan = "INSERT INTO lease_bill VALUES ('269999999999', 'C1', 'R1', '202612')";
    EXPECT_NE(mysql_real_query(db.Raw(), orphan.constData(), orphan.size()), 0);
    EXPECT_EQ(mysql_errno(db.Raw()), 1452u);
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(copiedShape(db, QStringLiteral("sale")), QStringLiteral("%1 %1 0 lease_bill").arg(n));
}

namespace {
// The keys that name the sales and the purchases: each one's table, name,
// column, the table and column it names and its rules.
QString keysNamingLines(TestDb& db)
{
    return db.Scalar(QStringLiteral(
        "SELECT GROUP_CONCAT(CONCAT_WS(' ', r.TABLE_NAME, r.CONSTRAINT_NAME, k.COLUMN_NAME, r.REFERENCED_TABLE_NAME, "
        "k.REFERENCED_COLUMN_NAME, r.UPDATE_RULE, r.DELETE_RULE) ORDER BY r.TABLE_NAME, r.CONSTRAINT_NAME, k.ORDINAL_POSITION "
        "SEPARATOR '; ') FROM information_schema.REFERENTIAL_CONSTRAINTS r JOIN information_schema.KEY_COLUMN_USAGE k ON "
        "k.CONSTRAINT_SCHEMA = r.CONSTRAINT_SCHEMA AND k.TABLE_NAME = r.TABLE_NAME AND k.CONSTRAINT_NAME = r.CONSTRAINT_NAME "
        "WHERE r.CONSTRAINT_SCHEMA = DATABASE() AND r.REFERENCED_TABLE_NAME IN ('sale', 'buy')"));
}
}

// The keys a swap drops and adds again are written in the program: a new
// database with every key that names its sales or purchases dropped (as a
// start killed within a swap leaves them) gets them back from the next
// start as the schema makes them, with nothing said.
TEST(SchemaSetup, TheKeysNamingTheLineTablesAreAddedAgainAsANewDatabaseHasThem)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    const QString made = keysNamingLines(db);
    ASSERT_FALSE(made.isEmpty());
    const QString drops = db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT('ALTER TABLE ', TABLE_NAME, ' DROP FOREIGN KEY ', "
                                                   "CONSTRAINT_NAME) SEPARATOR ';') FROM information_schema.REFERENTIAL_CONSTRAINTS "
                                                   "WHERE CONSTRAINT_SCHEMA = DATABASE() AND REFERENCED_TABLE_NAME IN ('sale', 'buy')"));
    for (const QString& sql : drops.split(QLatin1Char(';')))
        ASSERT_TRUE(db.Exec(sql)) << sql.toStdString() << mysql_error(db.Raw());
    ASSERT_TRUE(keysNamingLines(db).isEmpty());
    QString err;
    SchemaSetup::Report report;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_EQ(keysNamingLines(db), made);
    EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
}

// A start killed before each statement of the sales' swap in turn, and of
// the purchases' (the sales' made whole before), then an older release's
// schema step and its workstation deleting a rent-billed sale and a
// purchase with its extra row: the table was never missing, so the step
// makes nothing anew; the next start leaves the sales and the purchases
// whole, less the deleted lines, with the keys a new database has (a
// deleted line takes its rent billing and its extra row along, a line
// that is not there is refused) and no copy. Where the key was dropped when
// the line was deleted, the start deletes the row the key's cascade would
// have and says so, naming the line; else it says nothing.
TEST(SchemaSetup, AStartKilledBeforeAnyStatementOfASwapIsMadeWholeByTheNext)
{
    QString newKeys;
    {
        TestDb fresh;
        REQUIRE_TEST_DB(fresh);
        newKeys = keysNamingLines(fresh);
    }
    const int n = 40;
    const struct {
        QString table, key, child, what, line;
    } kSwaps[] = {{QStringLiteral("sale"), QStringLiteral("fk_lease_bill_sale"), QStringLiteral("lease_bill"), QStringLiteral("임대료 청구"),
                   QStringLiteral("260300000001")},
                  {QStringLiteral("buy"), QStringLiteral("fk_buy_buyadd"), QStringLiteral("buy_add"), QStringLiteral("매입 추가자료"),
                   QStringLiteral("260300000002")}};
    for (const auto& s : kSwaps) {
        int stop = 0;
        for (;; ++stop) {
            SCOPED_TRACE(s.table.toStdString() + " stopped before statement " + std::to_string(stop));
            TestDb db;
            ASSERT_TRUE(db.Ok());
            manyOlderLines(db, n);
            ASSERT_FALSE(HasFatalFailure());
            bool stopped = false;
            SchemaSetup::SwapStepHook = [&](const QString& t, int i) {
                stopped = stopped || (t == s.table && i == stop);
                return !stopped;
            };
            QString err;
            const bool made = SchemaSetup::Apply(db.Raw(), &err);
            SchemaSetup::SwapStepHook = nullptr;
            if (!stopped) {
                EXPECT_TRUE(made) << err.toStdString();
                break;
            }
            ASSERT_FALSE(made);
            for (const QString& sql : OlderSchemaStep::Statements())
                ASSERT_TRUE(db.Exec(sql)) << sql.toStdString() << mysql_error(db.Raw());
            const bool keyed = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                                                        "CONSTRAINT_SCHEMA = DATABASE() AND CONSTRAINT_NAME = '%1' AND "
                                                        "REFERENCED_TABLE_NAME = '%2'")
                                             .arg(s.key, s.table)) == QLatin1String("1");
            ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM sale WHERE code = '260300000001'")));
            ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM buy WHERE code = '260300000002'")));
            SchemaSetup::Report report;
            ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
            // Every line, numbered once in key order (the deleted line's number is not given again).
            for (const QString& t : {QStringLiteral("sale"), QStringLiteral("buy")})
                EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT_WS(' ', COUNT(*), COUNT(DISTINCT rowno), SUM(rowno <= IFNULL(p, 0))) FROM "
                                                   "(SELECT rowno, LAG(rowno) OVER (ORDER BY code) p FROM %1) r")
                                        .arg(t)),
                          QStringLiteral("%1 %1 0").arg(n - 1))
                    << t.toStdString();
            EXPECT_EQ(keysNamingLines(db), newKeys);
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(salecode ORDER BY salecode) FROM lease_bill")),
                      QStringLiteral("260300000002,260300000003"));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM buy_add WHERE buycode NOT IN (SELECT code FROM buy)")), QStringLiteral("0"));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM buy_add")), QString::number(n - 1));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                                               "(TABLE_NAME LIKE '%\\_next' OR TABLE_NAME LIKE '%\\_old' OR TABLE_NAME LIKE '%\\_anew')")),
                      QStringLiteral("0"));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM dbversion WHERE dbid LIKE 'swap%'")), QStringLiteral("0"));
            if (keyed) {
                EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
            } else {
                ASSERT_EQ(report.told.size(), 1);
                EXPECT_TRUE(report.told.first().startsWith(s.what + QStringLiteral(": ")) &&
                            report.told.first().contains(QStringLiteral("지워진 전표의 자료 1건 (%1) 을 함께 지웠습니다").arg(s.line)))
                    << report.told.first().toStdString();
            }
            // The keys act: a deleted line takes its rows along; a row of a line not there is refused.
            ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM sale WHERE code = '260300000002'")));
            ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM buy WHERE code = '260300000003'")));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM lease_bill")), QStringLiteral("1"));
            EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM buy_add")), QString::number(n - 2));
            for (const QByteArray& orphan : {QByteArray("INSERT INTO lease_bill VALUES ('269999999999', 'C1', 'R1', '202612')"),
                                             QByteArray("INSERT INTO buy_add (buycode) VALUES ('269999999999')")}) {
                EXPECT_NE(mysql_real_query(db.Raw(), orphan.constData(), orphan.size()), 0) << orphan.constData();
                EXPECT_EQ(mysql_errno(db.Raw()), 1452u) << orphan.constData();
            }
        }
        // Its key dropped, the rename, the key added, the replaced table dropped.
        EXPECT_EQ(stop, 4) << s.table.toStdString();
    }
}

// A start killed after a table was dropped and before its whole copy took
// its place: the next start puts the copy in place before anything could
// make the table anew, empty; a copy left half made (killed during the copy)
// is made again from the table, which kept its rows.
TEST(SchemaSetup, ACopyAKilledStartLeftIsPutInPlaceOrMadeAgain)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    const int n = 12000;
    manyOlderLines(db, n);
    ASSERT_FALSE(HasFatalFailure());
    // The sales copied whole, the table dropped; the purchases' copy begun.
    for (const QString& sql : OlderSchemaStep::CopiedInto(QStringLiteral("sale")) + OlderSchemaStep::CopiedInto(QStringLiteral("buy"), 100))
        ASSERT_TRUE(db.Exec(sql)) << sql.toStdString() << mysql_error(db.Raw());
    // Written after the copy began: the copy is made again.
    ASSERT_TRUE(db.Exec(QStringLiteral("UPDATE buy SET qnt = 99 WHERE code = '260300000001'")));
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    EXPECT_EQ(copiedShape(db, QStringLiteral("sale")), QStringLiteral("%1 %1 0 lease_bill").arg(n));
    EXPECT_EQ(copiedShape(db, QStringLiteral("buy")), QStringLiteral("%1 %1 0 buy_add").arg(n));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT qnt FROM buy WHERE code = '260300000001'")), QStringLiteral("99"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                       "AND TABLE_NAME LIKE '%\\_next'")),
              QStringLiteral("0"));
}

// A start of a build that swapped the sales in two statements (the rent
// billing's key names them) killed between the drop and the rename, then
// an older release's schema step, which makes the
// sales anew, empty, and its workstation storing two lines there (one
// under a code the copy holds): the next start puts the copy in place with
// the new line, keeps the other in sale_anew and says so, naming it; the
// rent billing's key names the sales in place; beside another workstation
// it says so and moves nothing. The purchases' copy begun and the
// customers' opening rows swapped in (one statement, no key names them),
// some deleted since, but the table they replaced left: the copy is made
// again, the replaced table dropped, and nothing is said of them.
TEST(SchemaSetup, ATableMadeAnewBesideItsCopyIsDecidedByWhatEachHolds)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    const int n = 12000;
    manyOlderLines(db, n);
    ASSERT_FALSE(HasFatalFailure());
    QStringList steps = OlderSchemaStep::CopiedInto(QStringLiteral("sale")) + OlderSchemaStep::CopiedInto(QStringLiteral("buy"), 100);
    steps << QStringLiteral("CREATE TABLE cust_base_next LIKE cust_base") << QStringLiteral("ALTER TABLE cust_base_next ADD PRIMARY KEY (ccode, yyyymm)")
          << QStringLiteral("INSERT INTO cust_base_next SELECT * FROM cust_base WHERE yyyymm <> '000003'")
          << QStringLiteral("RENAME TABLE cust_base TO cust_base_old, cust_base_next TO cust_base");
    for (const QString& sql : steps)
        ASSERT_TRUE(db.Exec(sql)) << sql.toStdString() << mysql_error(db.Raw());
    for (const QString& sql : OlderSchemaStep::Statements())
        ASSERT_TRUE(db.Exec(sql)) << sql.toStdString() << mysql_error(db.Raw());
    ASSERT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sale")), QStringLiteral("0"));
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO sale (code, ccode, pcode, qnt, dealdate) VALUES ('261231000001', 'C9', 'P1', 4, "
                                       "'2026-12-31'), ('260300000007', 'C9', 'P1', 5, '2026-12-31')")));
    const QString lost = db.Scalar(QStringLiteral("SELECT CONCAT_WS(' ', code, ccode, qnt) FROM sale_next WHERE code = '260300000007'"));
    SchemaSetup::Report report;
    {
        // Beside another workstation (which could store a line meanwhile): said, and nothing moved.
        Session other(db.Name());
        ASSERT_TRUE(other.Ok());
        EXPECT_FALSE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report));
        EXPECT_TRUE(report.othersMustClose);
        EXPECT_TRUE(err.contains(QStringLiteral("(매출 자료)"))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("접속해 있는 작업장"))) << err.toStdString();
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sale")), QStringLiteral("2"));
        EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sale_next")), QString::number(n));
    }
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT_WS(' ', code, ccode, qnt) FROM sale WHERE code = '260300000007'")), lost);
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', code, ccode, qnt)) FROM sale WHERE ccode = 'C9'")),
              QStringLiteral("261231000001 C9 4"));
    // The line stored meanwhile is numbered after the copy's (the server may
    // leave a gap); the copy's own are as the copy gave them.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT rowno > (SELECT MAX(rowno) FROM sale WHERE ccode <> 'C9') FROM sale WHERE ccode = 'C9'")),
              QStringLiteral("1"));
    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM sale WHERE ccode = 'C9'")));
    EXPECT_EQ(copiedShape(db, QStringLiteral("sale")), QStringLiteral("%1 %1 0 lease_bill").arg(n));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', code, ccode, qnt)) FROM sale_anew")),
              QStringLiteral("260300000007 C9 5"));
    const QByteArray orphan = "INSERT INTO lease_bill VALUES ('269999999999', 'C1', 'R1', '202612')";
    EXPECT_NE(mysql_real_query(db.Raw(), orphan.constData(), orphan.size()), 0);
    EXPECT_EQ(mysql_errno(db.Raw()), 1452u);
    EXPECT_EQ(copiedShape(db, QStringLiteral("buy")), QStringLiteral("%1 %1 0 buy_add").arg(n));
    // The opening rows deleted since the swap stay deleted.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM cust_base WHERE baln_buy > 0")), QString::number(n - n / 12));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                       "AND (TABLE_NAME LIKE '%\\_next' OR TABLE_NAME LIKE '%\\_old')")),
              QStringLiteral("0"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM dbversion WHERE dbid LIKE 'swap%'")), QStringLiteral("0"));
    ASSERT_EQ(report.told.size(), 1) << report.told.join(QLatin1Char('\n')).toStdString();
    const QString said = report.told.join(QLatin1Char('\n'));
    for (const QString& part :
         {QStringLiteral("매출 자료: 지난 시작이 이 표를 바꾸던 중에 끝난 뒤 빈 표가 새로 만들어져 있었습니다"),
          QStringLiteral("옮겨 두었던 12,000건을 제자리에 두었습니다"), QStringLiteral("그 뒤 저장된 1건도 함께 옮겼습니다"),
          QStringLiteral("1건 (260300000007) 은 같은 번호의 자료가 이미 있어 옮기지 못하고 sale_anew 표에 따로 두었습니다"),
})
        EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in " << said.toStdString();
}

// A start killed with the sales' copy whole before its swap, then an older
// release's workstation deleting lines the copy holds and changing another:
// the table is the firm's, so the next start makes the copy again from it;
// no deleted line comes back, no change is set aside, nothing is said. The
// same for the purchases killed between the mark and the drop, and for a
// mark left after the rename, by a build that swapped them in two statements.
TEST(SchemaSetup, ATableBesideItsWholeCopyIsTheFirmsWhateverItLostSince)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    const int n = 12000;
    manyOlderLines(db, n);
    ASSERT_FALSE(HasFatalFailure());
    QStringList steps = OlderSchemaStep::CopiedInto(QStringLiteral("sale"), n) + OlderSchemaStep::CopiedInto(QStringLiteral("buy"), n);
    steps << QStringLiteral("INSERT INTO dbversion (dbid, ver) VALUES ('swap_buy', 1)")
          << QStringLiteral("DELETE FROM sale WHERE code IN ('260300000005', '260300011000')")
          << QStringLiteral("UPDATE sale SET qnt = 99 WHERE code = '260300000007'");
    steps << OlderSchemaStep::Statements();
    for (const QString& sql : steps)
        ASSERT_TRUE(db.Exec(sql)) << sql.toStdString() << mysql_error(db.Raw());
    SchemaSetup::Report report;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_EQ(copiedShape(db, QStringLiteral("sale")), QStringLiteral("%1 %1 0 lease_bill").arg(n - 2));
    EXPECT_EQ(copiedShape(db, QStringLiteral("buy")), QStringLiteral("%1 %1 0 buy_add").arg(n));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM sale WHERE code IN ('260300000005', '260300011000')")), QStringLiteral("0"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT qnt FROM sale WHERE code = '260300000007'")), QStringLiteral("99"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                       "AND (TABLE_NAME LIKE '%\\_next' OR TABLE_NAME LIKE '%\\_old' OR TABLE_NAME LIKE '%\\_anew')")),
              QStringLiteral("0"));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM dbversion WHERE dbid LIKE 'swap%'")), QStringLiteral("0"));
    EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
    // Killed after the rename, before the mark went.
    ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO dbversion (dbid, ver) VALUES ('swap_sale', 1)")));
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
    EXPECT_EQ(copiedShape(db, QStringLiteral("sale")), QStringLiteral("%1 %1 0 lease_bill").arg(n - 2));
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM dbversion WHERE dbid LIKE 'swap%'")), QStringLiteral("0"));
    EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
}

namespace {
// A firm's dump loaded into a database of its own on the test server (made
// afresh for each case), the administrator's session on it; dropped after.
class DumpedFirm {
public:
    explicit DumpedFirm(OlderFirm::Which which) : m_name(QStringLiteral("dumped_%1").arg(QCoreApplication::applicationPid()))
    {
        QString err;
        const bool loaded = OlderFirm::Load(TestDb::Socket(), m_name, which, &err);
        EXPECT_TRUE(loaded) << err.toStdString();
        if (loaded)
            m_s = std::make_unique<Session>(m_name);
    }
    ~DumpedFirm()
    {
        m_s.reset();
        Session root;
        root.Exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(m_name));
    }
    DumpedFirm(const DumpedFirm&) = delete;
    DumpedFirm& operator=(const DumpedFirm&) = delete;
    bool Ok() const { return m_s && m_s->Ok(); }
    Session& S() { return *m_s; }

private:
    QString m_name;
    std::unique_ptr<Session> m_s;
};
}

// A firm's table beside the copy a killed start left, from the previous
// release's own dump and from release 0.2.0's, by what the server records:
// - the copy whole, the table dropped, no mark written (the previous
//   release swapped in two statements and marked nothing), the start killed,
//   then an older release's schema step making the table anew, empty (and,
//   separately, a line stored there and another under a key the copy holds):
//   every line of the copy back in place, the line stored since with them,
//   the other kept in NAME_anew, said once with the count;
// - the copy made after its table, then lines deleted and changed in the
//   table by another workstation: the deleted lines stay deleted, the
//   change stays, nothing said, no copy left;
// - the same, the two recorded in the same second (the record cannot
//   tell): the copy's rows are kept in place, not dropped, and said so;
// - a table a swap replaced, recorded as made after the table (no swap's
//   rename left it) and holding a line the table lacks: kept aside in
//   NAME_kept, said so.
TEST(SchemaSetup, ACopyBesideItsTableIsDroppedOnlyWhenTheServerRecordsTheTableOlder)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    enum Kind { MadeAnew, MadeAnewStoredInto, CopyAfter, SameSecond, ReplacedAfter };
    const struct {
        const char* name;
        OlderFirm::Which dump;
        Kind kind;
        // The table as the start names it; its key, and the columns its rows are held by.
        QString table, what, key, columns;
    } kCases[] = {
        {"older firm, sales made anew", OlderFirm::Which::Purged, MadeAnew, QStringLiteral("sale"), QStringLiteral("매출 자료"),
         QStringLiteral("code"), QStringLiteral("code, ccode, pcode, qnt, dealdate, rowno")},
        {"older firm, sales made anew, lines stored there", OlderFirm::Which::Purged, MadeAnewStoredInto, QStringLiteral("sale"),
         QStringLiteral("매출 자료"), QStringLiteral("code"), QStringLiteral("code, ccode, pcode, qnt, dealdate, rowno")},
        {"older firm, settings made anew", OlderFirm::Which::Purged, MadeAnew, QStringLiteral("options"), QStringLiteral("설정"),
         QStringLiteral("optname"), QStringLiteral("optname, optvalue")},
        {"older firm, copy after, lines deleted", OlderFirm::Which::Purged, CopyAfter, QStringLiteral("sale"), QStringLiteral("매출 자료"),
         QStringLiteral("code"), QStringLiteral("code, ccode, pcode, qnt, dealdate, rowno")},
        {"older firm, the same second", OlderFirm::Which::Purged, SameSecond, QStringLiteral("sale"), QStringLiteral("매출 자료"),
         QStringLiteral("code"), QStringLiteral("code, ccode, pcode, qnt, dealdate, rowno")},
        {"0.2.0, a replaced table made after the table", OlderFirm::Which::Released020, ReplacedAfter, QStringLiteral("sale"),
         QStringLiteral("매출 자료"), QStringLiteral("code"), QStringLiteral("code, ccode, pcode, qnt, dealdate, rowno")},
        {"0.2.0, sales made anew", OlderFirm::Which::Released020, MadeAnew, QStringLiteral("sale"), QStringLiteral("매출 자료"),
         QStringLiteral("code"), QStringLiteral("code, ccode, pcode, qnt, dealdate, rowno")},
        {"0.2.0, purchases made anew, lines stored there", OlderFirm::Which::Released020, MadeAnewStoredInto, QStringLiteral("buy"),
         QStringLiteral("매입 자료"), QStringLiteral("code"), QStringLiteral("code, ccode, pcode, qnt, dealdate, rowno")},
        {"0.2.0, copy after, lines deleted", OlderFirm::Which::Released020, CopyAfter, QStringLiteral("sale"), QStringLiteral("매출 자료"),
         QStringLiteral("code"), QStringLiteral("code, ccode, pcode, qnt, dealdate, rowno")},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DumpedFirm firm(c.dump);
        ASSERT_TRUE(firm.Ok());
        Session& s = firm.S();
        const QString t = c.table;
        auto held = [&](const QString& where = QStringLiteral("1")) {
            return s.Scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', BIT_XOR(CRC32(CONCAT_WS('|', %1)))) FROM %2 WHERE %3")
                                .arg(c.columns, t, where));
        };
        auto exec = [&](const QStringList& sql) {
            for (const QString& q : sql)
                ASSERT_TRUE(s.Exec(q)) << q.toStdString() << "\n" << s.Error().toStdString();
        };
        const int rows = s.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt();
        ASSERT_GT(rows, 2);
        // Two of the firm's rows, by key: deleted, and changed, or stored again.
        const QStringList keys = s.Scalar(QStringLiteral("SELECT GROUP_CONCAT(%1 ORDER BY %1) FROM (SELECT %1 FROM %2 ORDER BY %1 "
                                                         "LIMIT 2) k").arg(c.key, t))
                                     .split(QLatin1Char(','));
        ASSERT_EQ(keys.size(), 2);
        const QString firms = held();
        QStringList copy{QStringLiteral("CREATE TABLE %1_next LIKE %1").arg(t),
                         QStringLiteral("INSERT INTO %1_next SELECT * FROM %1 ORDER BY %2").arg(t, c.key)};
        QString want = firms;
        if (c.kind == MadeAnew || c.kind == MadeAnewStoredInto) {
            exec(copy + QStringList{QStringLiteral("SET foreign_key_checks = 0"), QStringLiteral("DROP TABLE %1").arg(t),
                                    QStringLiteral("SET foreign_key_checks = 1"), OlderSchemaStep::Later()} +
                 OlderSchemaStep::Statements());
            ASSERT_EQ(s.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)), QStringLiteral("0"));
            if (c.kind == MadeAnewStoredInto && t == QStringLiteral("options"))
                exec({QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('새설정', '1'), ('%1', 'other')").arg(keys[1])});
            else if (c.kind == MadeAnewStoredInto)
                exec({QStringLiteral("INSERT INTO %1 (code, ccode, pcode, qnt, dealdate) VALUES ('261231000001', 'C9', 'P1', 4, "
                                     "'2026-12-31'), ('%2', 'C9', 'P1', 5, '2026-12-31')")
                          .arg(t, keys[1])});
        } else if (c.kind == ReplacedAfter) {
            // No swap's rename made it: it holds a line the table lacks, and nothing shows it was deleted since.
            exec({OlderSchemaStep::Later(), QStringLiteral("CREATE TABLE %1_old LIKE %1").arg(t),
                  QStringLiteral("INSERT INTO %1_old SELECT * FROM %1").arg(t), QStringLiteral("SET foreign_key_checks = 0"),
                  QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'").arg(t, c.key, keys[0]), QStringLiteral("SET foreign_key_checks = 1")});
            want = held();
        } else {
            if (c.kind == CopyAfter)
                exec({OlderSchemaStep::Later()});
            exec(copy + QStringList{QStringLiteral("SET foreign_key_checks = 0"),
                                    QStringLiteral("DELETE FROM %1 WHERE %2 = '%3'").arg(t, c.key, keys[0]),
                                    QStringLiteral("UPDATE %1 SET qnt = qnt + 1 WHERE %2 = '%3'").arg(t, c.key, keys[1]),
                                    QStringLiteral("SET foreign_key_checks = 1")});
            if (c.kind == CopyAfter) {
                want = held();
            } else {
                // Both names written in one statement, which the server records in one second.
                // Renamed at least once: the dump's load and the copy may fall in two seconds.
                QString times = QStringLiteral("unread");
                for (int i = 0; i < 5 && times.section(QLatin1Char(' '), 0, 0) != times.section(QLatin1Char(' '), 1, 1); ++i) {
                    exec({QStringLiteral("SET foreign_key_checks = 0"),
                          QStringLiteral("RENAME TABLE %1 TO %1_a, %1_next TO %1_b, %1_a TO %1, %1_b TO %1_next").arg(t),
                          QStringLiteral("SET foreign_key_checks = 1")});
                    times = s.Scalar(QStringLiteral("SELECT GROUP_CONCAT(UNIX_TIMESTAMP(CREATE_TIME) SEPARATOR ' ') FROM information_schema.TABLES WHERE "
                                                    "TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN ('%1', '%1_next')").arg(t));
                }
                ASSERT_EQ(times.count(QLatin1Char(' ')), 1) << times.toStdString();
                ASSERT_EQ(times.section(QLatin1Char(' '), 0, 0), times.section(QLatin1Char(' '), 1, 1)) << times.toStdString();
                // The copy's rows kept; the changed line stays as the table held it, beside.
                want = firms;
            }
        }
        QString err;
        SchemaSetup::Report report;
        ASSERT_TRUE(SchemaSetup::Apply(s.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
        const QString said = report.told.filter(c.what + QStringLiteral(": ")).join(QLatin1Char('\n'));
        const QString placed = QStringLiteral("옮겨 두었던 %1건을 제자리에 두었습니다").arg(QLocale(QLocale::Korean).toString(rows));
        EXPECT_EQ(s.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                                          "TABLE_NAME IN ('%1_next', '%1_old', '%1_kept')").arg(t)),
                  c.kind == ReplacedAfter ? QStringLiteral("1") : QStringLiteral("0"));
        switch (c.kind) {
        case MadeAnew:
            EXPECT_EQ(held(), want);
            EXPECT_EQ(report.told.filter(QStringLiteral("제자리에 두었습니다")).size(), 1) << said.toStdString();
            for (const QString& part : {c.what + QStringLiteral(": 지난 시작이 이 표를 바꾸던 중에 끝난 뒤 빈 표가 새로 만들어져 있었습니다"), placed})
                EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in " << said.toStdString();
            break;
        case MadeAnewStoredInto:
            EXPECT_EQ(held(QStringLiteral("ccode <> 'C9'")), want);
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT GROUP_CONCAT(code) FROM %1 WHERE ccode = 'C9'").arg(t)), QStringLiteral("261231000001"));
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', code, qnt)) FROM %1_anew").arg(t)), keys[1] + QStringLiteral(" 5"));
            EXPECT_EQ(report.told.filter(QStringLiteral("제자리에 두었습니다")).size(), 1) << said.toStdString();
            for (const QString& part : {placed, QStringLiteral("그 뒤 저장된 1건도 함께 옮겼습니다"),
                                        QStringLiteral("1건 (%1) 은 같은 번호의 자료가 이미 있어 옮기지 못하고 %2_anew 표에 따로 두었습니다").arg(keys[1], t)})
                EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in " << said.toStdString();
            break;
        case CopyAfter:
            EXPECT_EQ(held(), want);
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(t, c.key, keys[0])), QStringLiteral("0"));
            EXPECT_TRUE(said.isEmpty()) << said.toStdString();
            break;
        case ReplacedAfter:
            EXPECT_EQ(held(), want);
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1_kept").arg(t)), QString::number(rows));
            EXPECT_TRUE(said.contains(QStringLiteral("%1_old 에 이 표에 없는 자료 1건이 있었습니다").arg(t)) &&
                        said.contains(QStringLiteral("%1_kept 표에 따로 두었습니다").arg(t)))
                << said.toStdString();
            break;
        case SameSecond:
            EXPECT_EQ(held(), want);
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT qnt - (SELECT qnt FROM %1 WHERE %2 = '%3') FROM %1_anew WHERE %2 = '%3'").arg(t, c.key, keys[1])),
                      QStringLiteral("1"));
            for (const QString& part : {QStringLiteral("어느 쪽이 먼저 만들어졌는지 데이터베이스 서버의 기록으로 알 수 없어"), placed})
                EXPECT_TRUE(said.contains(part)) << part.toStdString() << " in " << said.toStdString();
            break;
        }
    }
}

// A start putting a copy back (the previous release's start killed between
// the table's drop and the copy's rename, the table made anew by an older
// schema step, a line stored there and another under a key the copy holds)
// stopped before each statement of its swap, after the stored line went
// into the copy: the next start (the database not yet current to a
// workstation meanwhile) makes it whole and says once what was put back,
// with the counts the cut start had found: the copy's lines, the line stored
// since, the one kept in NAME_anew; the start after says nothing.
TEST(SchemaSetup, ACopyPutBackByAStartCutShortIsSaidOnceByTheNextWithItsCounts)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    const struct {
        QString table, what;
    } kTables[] = {{QStringLiteral("sale"), QStringLiteral("매출 자료")}, {QStringLiteral("buy"), QStringLiteral("매입 자료")}};
    const QString columns = QStringLiteral("code, ccode, pcode, qnt, dealdate");
    for (const auto& c : kTables) {
        int stop = 0;
        for (;; ++stop) {
            SCOPED_TRACE(c.table.toStdString() + " stopped before statement " + std::to_string(stop));
            DumpedFirm firm(OlderFirm::Which::Released020);
            ASSERT_TRUE(firm.Ok());
            Session& s = firm.S();
            const QString t = c.table;
            auto exec = [&](const QStringList& sql) {
                for (const QString& q : sql)
                    ASSERT_TRUE(s.Exec(q)) << q.toStdString() << "\n" << s.Error().toStdString();
            };
            auto held = [&](const QString& table) {
                return s.Scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', BIT_XOR(CRC32(CONCAT_WS('|', %1)))) FROM %2").arg(columns, table));
            };
            const int rows = s.Scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt();
            ASSERT_GT(rows, 1);
            const QString first = s.Scalar(QStringLiteral("SELECT MIN(code) FROM %1").arg(t));
            exec(OlderSchemaStep::CopiedInto(t, -1, true, false) + QStringList{OlderSchemaStep::Later()} + OlderSchemaStep::Statements());
            exec({QStringLiteral("INSERT INTO %1 (code, ccode, pcode, qnt, dealdate) VALUES ('261231000001', 'C9', 'P1', 4, '2026-12-31'), "
                                 "('%2', 'C9', 'P1', 5, '2026-12-31')").arg(t, first)});
            const QString copied = held(t + QStringLiteral("_next"));
            bool stopped = false;
            SchemaSetup::SwapStepHook = [&](const QString& table, int i) {
                stopped = stopped || (table == t && i == stop);
                return !stopped;
            };
            QString err;
            SchemaSetup::Report report;
            const bool made = SchemaSetup::Apply(s.Raw(), &err, SchemaSetup::SchemaDir(), &report);
            SchemaSetup::SwapStepHook = nullptr;
            if (!stopped) {
                EXPECT_TRUE(made) << err.toStdString();
                break;
            }
            ASSERT_FALSE(made);
            SchemaSetup::Recorded recorded;
            ASSERT_TRUE(SchemaSetup::ReadRecorded(s.Raw(), &recorded, &err)) << err.toStdString();
            EXPECT_FALSE(recorded.Current());
            ASSERT_TRUE(SchemaSetup::Apply(s.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
            // Every line of the copy, the line stored since beside them, the other kept aside.
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT CONCAT(COUNT(*), ' ', BIT_XOR(CRC32(CONCAT_WS('|', %1)))) FROM %2 WHERE code <> "
                                              "'261231000001'").arg(columns, t)),
                      copied);
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', code, qnt)) FROM %1 WHERE ccode = 'C9'").arg(t)),
                      QStringLiteral("261231000001 4"));
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(' ', code, qnt)) FROM %1_anew").arg(t)), first + QStringLiteral(" 5"));
            const QStringList said = report.told.filter(QStringLiteral("제자리에 두었습니다"));
            ASSERT_EQ(said.size(), 1) << report.told.join(QLatin1Char('\n')).toStdString();
            for (const QString& part :
                 {c.what + QStringLiteral(": 지난 시작이 이 표를 바꾸던 중에 끝난 뒤 빈 표가 새로 만들어져 있었습니다"),
                  QStringLiteral("옮겨 두었던 %1건을 제자리에 두었습니다").arg(QLocale(QLocale::Korean).toString(rows)),
                  QStringLiteral("그 뒤 저장된 1건도 함께 옮겼습니다"),
                  QStringLiteral("1건 (%1) 은 같은 번호의 자료가 이미 있어 옮기지 못하고 %2_anew 표에 따로 두었습니다").arg(first, t)})
                EXPECT_TRUE(said.first().contains(part)) << part.toStdString() << " in " << said.first().toStdString();
            EXPECT_EQ(s.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND "
                                              "TABLE_NAME IN ('%1_next', '%1_old')").arg(t)),
                      QStringLiteral("0"));
            ASSERT_TRUE(SchemaSetup::ReadRecorded(s.Raw(), &recorded, &err)) << err.toStdString();
            EXPECT_TRUE(recorded.Current());
            ASSERT_TRUE(SchemaSetup::Apply(s.Raw(), &err, SchemaSetup::SchemaDir(), &report)) << err.toStdString();
            EXPECT_TRUE(report.told.isEmpty()) << report.told.join(QLatin1Char('\n')).toStdString();
        }
        // Its child's key dropped, the rename, the key added, the replaced table dropped.
        EXPECT_EQ(stop, 4) << c.table.toStdString();
    }
}

// An earlier start whose session still runs its change (killed during a
// statement the server finishes first) holds the change's lock: the start
// waits the bound for it, then says in Korean that the earlier start is
// still changing the database, not that a workstation is connected, and
// changes nothing; once it has ended the start makes the change.
TEST(SchemaSetup, AnEarlierStartStillChangingIsToldAsSuchAndWaitedFor)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    QString err;
    ASSERT_TRUE(SchemaSetup::Apply(db.Raw(), &err)) << err.toStdString();
    dropRowNumbers(db);
    ASSERT_FALSE(HasFatalFailure());
    auto earlier = std::make_unique<Session>(db.Name());
    ASSERT_TRUE(earlier->Ok());
    ASSERT_EQ(earlier->Scalar(QStringLiteral("SELECT GET_LOCK(CONCAT('%1', DATABASE()), 0)").arg(QLatin1String(SchemaSetup::ChangeLockPrefix))),
              QStringLiteral("1"));
    SchemaSetup::Report report;
    EXPECT_FALSE(applyBesideTheHold(db, &report, &err));
    EXPECT_TRUE(report.othersMustClose);
    EXPECT_TRUE(err.contains(QStringLiteral("먼저 시작한 프로그램이 아직 데이터베이스의 구조를 바꾸고 있습니다"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("접속해 있는 작업장"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("root"))) << err.toStdString();
    EXPECT_EQ(numberedShape(db), QStringLiteral("sale:none buy:none ordbook_d:none estimate_m:none estimate_d:none"));
    // It ends a moment after the start began: waited for, not told.
    auto start = std::async(std::launch::async, [&] { return SchemaSetup::Apply(db.Raw(), &err, SchemaSetup::SchemaDir(), &report); });
    QThread::msleep(800);
    earlier.reset();
    ASSERT_TRUE(start.get()) << err.toStdString();
    EXPECT_EQ(numberedShape(db), QStringLiteral("sale:numbered buy:numbered ordbook_d:numbered estimate_m:numbered estimate_d:numbered"));
}
