// The purge before a date and the deletion of all work data, on the real
// server: after a purge every customer's balance and points and every
// stock figure equal what they were (recomputed here from the opening
// values and the remaining rows, and as the system's own balance service
// gives them), the archive holds the purged lines for the ledger of purged
// data; a purge that fails half-way changes nothing. Driven through the
// windows with the administrator's password.
#include "core/db/AdoConnection.h"
#include "core/db/CommonOptions.h"
#include "core/db/cMySQL.h"
#include "core/db/PrivateServer.h"
#include "core/db/SchemaSetup.h"
#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/LoginPassword.h"
#include "core/util/modMsgBox.h"
#include "maint/AdminGate.h"
#include "maint/DataClear.h"
#include "maint/DataPurge.h"
#include "maint/FrmTool_ClearAll.h"
#include "maint/FrmTool_ClearPart.h"
#include "ui/grid/PurgeNote.h"
#include "reports/FrmRPT_ledger.h"
#include "reports/FrmRPT_ledgerDel.h"
#include "reports/ReportForms.h"
#include "tools/FrmTool_LockMon.h"
#include "PurgeWindowDate.h"
#include "support/FirmFixture.h"
#include "support/HeldTable.h"
#include "support/LockWatch.h"
#include "support/OwnServer.h"
#include "support/Patience.h"
#include "support/SmallDisk.h"
#include "support/StepHold.h"
#include "ui/controls/DateBox.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QRegularExpression>
#include <QCheckBox>
#include <QDir>
#include <cstring>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <memory>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <atomic>
#include <map>
#include <mysql.h>
#include <mutex>
#include <thread>
#include <csignal>
#include <sys/wait.h>

namespace {
class PurgeTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        Exec("UPDATE customer SET cust_base_sale = 1000, basepoint = 20 WHERE code = 'C0000001'");
        Exec("UPDATE cust_base SET baln_sale = 1000 WHERE ccode = 'C0000001' AND yyyymm = '000000'");
        Exec("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) VALUES "
             "('230105010001', 1, 1, 'C0000001', 'P00001', 2, 2200, '2023-01-05', 0),"
             "('230610010001', 2, 1, 'C0000001', 'P00002', 5, 1500, '2023-06-10', 0),"
             "('231120010001', 1, 1, 'C0000002', 'P00001', 1, 1100, '2023-11-20', 1),"
             "('231121010001', 1, 1, 'C0000002', 'P00001', 1, 1100, '2023-11-21', 2),"
             "('231231010001', 1, 1, 'C0000001', '000000', 3, 300, '2023-12-31', 0),"
             "('240101010001', 1, 1, 'C0000002', 'P00001', 1, 500, '2024-01-01', 0),"
             "('240110010001', 1, 1, 'C0000001', 'P00001', 1, 1100, '2024-01-10', 0)");
        Exec("INSERT INTO buy (code, ocode, scode, ccode, pcode, qnt, total, dealdate) VALUES "
             "('230201010001', 1, 1, 'C0000003', 'P00001', 10, 10000, '2023-02-01'),"
             "('230301010001', 2, 2, 'C0000003', 'P00002', 20, 4000, '2023-03-01')");
        Exec("INSERT INTO receive (ccode, dealdate, amount, dc, usepoint, savepoint) VALUES "
             "('C0000001', '2023-02-01', 1000, 100, 50, 30), ('C0000002', '2024-02-01', 500, 0, 0, 10)");
        Exec("INSERT INTO payment (ccode, dealdate, amount) VALUES ('C0000003', '2023-04-01', 3000)");
        Exec("INSERT INTO invn_edit (ocode, scode, pcode, qnt, dealdate) VALUES (1, 2, 'P00002', 7, '2023-05-01')");
        Exec("INSERT INTO invn_move (ocode_o, scode_o, ocode_i, scode_i, pcode, qnt, dealdate) VALUES (1, 1, 1, 2, 'P00001', 3, '2023-07-01')");
        Exec("INSERT INTO makelist_m (code, ocode, scode, pcode, qnt, maketype, dealdate) VALUES "
             "(1, 1, 1, 'P00003', 2, 0, '2023-08-01'), (2, 1, 1, 'P00003', 1, 2, '2023-09-01'), (3, 1, 1, 'P00003', 1, 0, '2024-03-01')");
        Exec("INSERT INTO makelist_d (code, pcode, qnt) VALUES (1, 'P00001', 4), (1, 'P00002', 8), (2, 'P00001', 2), (3, 'P00001', 2)");
        Exec("INSERT INTO cashbook (ocode, sdate, ctype, subcode, income, outlay) VALUES "
             "(1, '2023-03-03', 1, 1, 5000, 0), (1, '2023-04-04', 1, 1, 0, 2000), (2, '2023-05-05', 1, 1, 0, 700),"
             "(1, '2024-02-02', 1, 1, 100, 0)");
        Exec("INSERT INTO estimate_m (code, ccode, estidate) VALUES ('E1', 'C0000001', '2023-05-05'), ('E2', 'C0000001', '2024-03-03')");
        Exec("INSERT INTO estimate_d (mcode, seq, pcode) VALUES ('E1', 1, 'P00001'), ('E2', 1, 'P00001')");
        Exec("INSERT INTO ordbook_m (ordno, ccode, orddate) VALUES (1, 'C0000001', '2023-02-02'), (2, 'C0000001', '2024-02-02')");
        // A month base from before the cut-off: what stood on 2023-06-01.
        Exec("INSERT INTO cust_base (yyyymm, ccode, baln_sale) VALUES ('202306', 'C0000001', 2050)");
        Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, qnt) VALUES ('202306', 1, 1, 'P00001', 8)");
        Exec(QStringLiteral("UPDATE local_user SET loginpwd = '%1' WHERE loginid = 'ADMIN'").arg(LoginPassword::Hash(QStringLiteral("1234"))));
    }

    // What the figures are, worked out from the opening values and the rows
    // as they stand, in plain SQL of this test's own.
    struct Figures {
        std::map<QString, double> sale, buy, points, sysSale, sysBuy;
        std::map<QString, double> stock, stockJune;
        std::map<QString, double> money;
        bool operator==(const Figures& o) const = default;
    };
    Figures Now()
    {
        Figures f;
        for (const char* c : {"C0000001", "C0000002", "C0000003"}) {
            const QString cc = QString::fromLatin1(c);
            f.sale[cc] = Num(QStringLiteral("SELECT c.cust_base_sale + (SELECT COALESCE(SUM(total), 0) FROM sale WHERE ccode = c.code AND gatype <> 2)"
                                            " - (SELECT COALESCE(SUM(amount + dc + usepoint), 0) FROM receive WHERE ccode = c.code) "
                                            "FROM customer c WHERE c.code = '%1'").arg(cc));
            f.buy[cc] = Num(QStringLiteral("SELECT c.cust_base_buy + (SELECT COALESCE(SUM(total), 0) FROM buy WHERE ccode = c.code AND gatype <> 2)"
                                           " - (SELECT COALESCE(SUM(amount + dc + usepoint), 0) FROM payment WHERE ccode = c.code) "
                                           "FROM customer c WHERE c.code = '%1'").arg(cc));
            f.points[cc] = Num(QStringLiteral("SELECT c.basepoint + (SELECT COALESCE(SUM(savepoint - usepoint), 0) FROM receive WHERE ccode = c.code) "
                                              "FROM customer c WHERE c.code = '%1'").arg(cc));
            f.sysSale[cc] = modMain_SQL::GetCustBalnAt(cc, 1, QStringLiteral("2024-12-31"));
            f.sysBuy[cc] = modMain_SQL::GetCustBalnAt(cc, 0, QStringLiteral("2024-12-31"));
        }
        const QString moves = QStringLiteral(
            "SELECT pcode, ocode, scode, qnt AS q FROM invn_base WHERE yyyymm = '000000' UNION ALL "
            "SELECT pcode, ocode, scode, qnt FROM buy WHERE gatype <> 1 AND pcode <> '000000' UNION ALL "
            "SELECT pcode, ocode, scode, -qnt FROM sale WHERE gatype <> 1 AND pcode <> '000000' UNION ALL "
            "SELECT pcode, ocode, scode, qnt FROM invn_edit UNION ALL "
            "SELECT pcode, ocode_i, scode_i, qnt FROM invn_move UNION ALL SELECT pcode, ocode_o, scode_o, -qnt FROM invn_move UNION ALL "
            "SELECT pcode, ocode, scode, qnt FROM makelist_m WHERE maketype <> 1 UNION ALL "
            "SELECT d.pcode, m.ocode, m.scode, -d.qnt FROM makelist_d d JOIN makelist_m m ON m.code = d.code WHERE m.maketype <> 2");
        SqlResult s = modMySQL_Func::Query(QStringLiteral("SELECT CONCAT(pcode, '/', ocode, '/', scode), SUM(q) FROM (") + moves +
                                           QStringLiteral(") m GROUP BY pcode, ocode, scode HAVING ABS(SUM(q)) > 1e-9"));
        for (const SqlRow row : s.Rows())
            f.stock[row.Text(0)] = row.Num(1);
        // As the month base of June 2023 and the movements since give it.
        SqlResult j = modMySQL_Func::Query(QStringLiteral(
            "SELECT SUM(q) FROM (SELECT qnt AS q FROM invn_base WHERE yyyymm = '202306' AND pcode = 'P00001' AND ocode = 1 AND scode = 1 "
            "UNION ALL SELECT -qnt FROM sale WHERE pcode = 'P00001' AND ocode = 1 AND scode = 1 AND gatype <> 1 AND dealdate >= '2023-06-01' "
            "UNION ALL SELECT -qnt FROM invn_move WHERE pcode = 'P00001' AND ocode_o = 1 AND scode_o = 1 AND dealdate >= '2023-06-01' "
            "UNION ALL SELECT -d.qnt FROM makelist_d d JOIN makelist_m m ON m.code = d.code WHERE d.pcode = 'P00001' AND m.maketype <> 2 "
            "AND m.dealdate >= '2023-06-01') x"));
        f.stockJune[QStringLiteral("P00001/1/1")] = j.Ok() ? VbVal(j.Value()) : -1;
        // The money of each site, cash-book kind and account: the cash book
        // (a cash receipt's own line is the receipt), the cash, bank and
        // card receipts less payments, and what a purge carried of them.
        SqlResult m = modMySQL_Func::Query(QStringLiteral(
            "SELECT CONCAT(ocode, '/', k, '/', sub), SUM(v) FROM ("
            "SELECT ocode, ctype AS k, subcode AS sub, income - outlay AS v FROM cashbook WHERE recvcode = 0 UNION ALL "
            "SELECT ocode, CASE type WHEN 1 THEN 1 WHEN 6 THEN 2 ELSE 3 END, IF(type = 1, 1, subcode + 0), amount FROM receive "
            "WHERE type IN (1, 5, 6) UNION ALL "
            "SELECT ocode, CASE type WHEN 1 THEN 1 WHEN 6 THEN 2 ELSE 3 END, IF(type = 1, 1, subcode + 0), -amount FROM payment "
            "WHERE type IN (1, 5, 6) UNION ALL "
            "SELECT ocode, CASE type WHEN 1 THEN 1 WHEN 6 THEN 2 ELSE 3 END, IF(type = 1, 1, subcode + 0), amount FROM fundcarry "
            "WHERE type IN (1, 5, 6)) x GROUP BY ocode, k, sub HAVING ABS(SUM(v)) > 1e-9"));
        for (const SqlRow row : m.Rows())
            f.money[row.Text(0)] = row.Num(1);
        return f;
    }
    void Admin()
    {
        modMain::CurUserCode = QStringLiteral("00");
    }
};
}

TEST_F(PurgeTest, BalancesPointsAndStockStayWhatTheyWere)
{
    REQUIRE_FIRM();
    const Figures before = Now();
    const double current = SaleBaln(QStringLiteral("C0000001"));
    ASSERT_DOUBLE_EQ(before.sale.at(QStringLiteral("C0000001")), 1000 + 2200 + 1500 + 300 + 1100 - 1150);
    // The progress goes on through the purge's statements, not only the archive's tables.
    QList<std::pair<int, int>> steps;
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Orders, DataPurge::Estimates, DataPurge::Vouchers,
                                                                                DataPurge::AfterService, DataPurge::Expenses},
                                                [&](int done, int total) { steps.append({done, total}); });
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    ASSERT_FALSE(steps.isEmpty());
    for (int i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], std::make_pair(i + 1, steps.last().second)) << i;
    const int archiveTables = 26;
    EXPECT_GT(steps.size(), archiveTables + 10);
    const Figures after = Now();
    EXPECT_EQ(after.sale, before.sale);
    EXPECT_EQ(after.buy, before.buy);
    EXPECT_EQ(after.points, before.points);
    EXPECT_EQ(after.sysSale, before.sysSale);
    EXPECT_EQ(after.sysBuy, before.sysBuy);
    EXPECT_EQ(after.stock, before.stock);
    EXPECT_EQ(after.stockJune, before.stockJune);
    EXPECT_EQ(after.money, before.money);
    EXPECT_DOUBLE_EQ(SaleBaln(QStringLiteral("C0000001")), current);

    // Only the rows before the date went, with their lines.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(code ORDER BY code) FROM sale"), QStringLiteral("240101010001,240110010001"));
    EXPECT_EQ(Count(QStringLiteral("buy")) + Count(QStringLiteral("payment")) + Count(QStringLiteral("invn_edit")) +
                  Count(QStringLiteral("invn_move")),
              0);
    EXPECT_EQ(Count(QStringLiteral("receive")), 1);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(code) FROM makelist_m"), QStringLiteral("3"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(code) FROM makelist_d"), QStringLiteral("3"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(mcode) FROM estimate_d"), QStringLiteral("E2"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(ordno) FROM ordbook_m"), QStringLiteral("2"));
    // One carried cash-book row per site, kind and account, on the cut-off
    // date, with the cash book's own net; the money of the receipts and
    // payments in a carried row of its own.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, sdate, acntname, income, outlay, carried) ORDER BY ocode) FROM cashbook "
                   "WHERE sdate = '2024-01-01'"),
              QStringLiteral("1:2024-01-01:전기이월:3000:0:1,2:2024-01-01:전기이월:0:700:1"));
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, sdate, type, subcode, amount)) FROM fundcarry"),
              QStringLiteral("1:2024-01-01:1:1:-2000"));
    // The opening stock rows were made where missing, one per key.
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, ocode, scode, qnt) ORDER BY pcode, ocode, scode) FROM invn_base "
                   "WHERE yyyymm = '000000'"),
              QStringLiteral("P00001:1:2:3,P00002:1:1:-8,P00002:1:2:7,P00002:2:1:-5,P00002:2:2:20,P00003:1:1:3"));
    for (const QString& line : o.log)
        EXPECT_TRUE(line.startsWith(QStringLiteral("[자료삭제]: "))) << line.toStdString();
    EXPECT_TRUE(o.log.contains(QStringLiteral("[자료삭제]: 5건의 [매출]자료가 삭제되었습니다.")));

    // The archive holds the purged lines and the opening as it was before.
    ASSERT_TRUE(QFileInfo(o.archive).isFile());
    EXPECT_TRUE(QFileInfo(o.archive).fileName().startsWith(QStringLiteral("dbDelete_")));
    fpSpread sp;
    ASSERT_TRUE(FrmRPT_ledgerDel::ReadArchive(&sp, o.archive, QStringLiteral("C0000001"), 1));
    ASSERT_EQ(sp.MaxRows(), 1 + 3 + 1);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(5, 1)), 1000);
    EXPECT_DOUBLE_EQ(VbVal(sp.GetText(7, sp.MaxRows())), 1000 + 2200 + 1500 + 300 - 1150);
    AdoConnection a;
    a.Open(o.archive);
    EXPECT_EQ(a.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM local_user"))->Fields(0), Text("SELECT COUNT(*) FROM local_user"));
    // It tells the structure version of the database it came from.
    EXPECT_EQ(a.OpenRecordset(QStringLiteral("SELECT dbid || ':' || ver FROM dbversion"))->Fields(0),
              Text("SELECT CONCAT(dbid, ':', ver) FROM dbversion"));
    EXPECT_FALSE(Text("SELECT ver FROM dbversion WHERE dbid = 'main'").isEmpty());
    RecordsetPtr cols = a.OpenRecordset(QStringLiteral("SELECT name FROM pragma_table_info('local_user')"));
    for (; !cols->Eof(); cols->MoveNext())
        EXPECT_FALSE(cols->Fields(0).contains(QStringLiteral("pwd"))) << cols->Fields(0).toStdString();
}

TEST_F(PurgeTest, ArchiveLeavesOutPasswordSettings)
{
    REQUIRE_FIRM();
    Exec("REPLACE INTO options (optname, optvalue) VALUES ('PDFTP_PWD', 'ftp-secret'), ('MAIL_PASSWORD', 'mail-secret'), "
         "('메일암호', 'kr-secret'), ('수량소수점수', '2')");
    QString error;
    const QString path = DataPurge::WriteArchive(QStringLiteral("2024-01-01"), &error);
    ASSERT_FALSE(path.isEmpty()) << error.toStdString();
    AdoConnection a;
    a.Open(path);
    EXPECT_EQ(a.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM options WHERE optvalue LIKE '%secret%'"))->Fields(0),
              QStringLiteral("0"));
    EXPECT_EQ(a.OpenRecordset(QStringLiteral("SELECT optvalue FROM options WHERE optname = '수량소수점수'"))->Fields(0),
              QStringLiteral("2"));
    a.Close();
    QFile::remove(path);
}

TEST_F(PurgeTest, AdministratorPasswordIsCheckedAsTheLoginChecksIt)
{
    REQUIRE_FIRM();
    // An older database's plain password matches once and is hashed.
    Exec("UPDATE local_user SET loginpwd = 'abcd' WHERE loginid = 'ADMIN'");
    EXPECT_TRUE(AdminGate::PasswordMatches(QStringLiteral("ABCD")));
    EXPECT_TRUE(LoginPassword::IsHashed(Text("SELECT loginpwd FROM local_user WHERE loginid = 'ADMIN'")));
    EXPECT_TRUE(AdminGate::PasswordMatches(QStringLiteral("abcd")));
    EXPECT_FALSE(AdminGate::PasswordMatches(QStringLiteral("abc")));
    // A hidden user is no login.
    Exec("UPDATE local_user SET hidden = 1 WHERE loginid = 'ADMIN'");
    EXPECT_FALSE(AdminGate::PasswordMatches(QStringLiteral("abcd")));
}

// Temporary tables of a few bytes: the server's table and column look-ups
// fail, plain statements still run.
struct TinyTempTables {
    TinyTempTables()
    {
        modMySQL_Func::Execute(QStringLiteral("SET SESSION tmp_memory_table_size = 1024, max_heap_table_size = 16384, "
                                              "tmp_disk_table_size = 1024"));
    }
    ~TinyTempTables()
    {
        modMySQL_Func::Execute(QStringLiteral("SET SESSION tmp_memory_table_size = DEFAULT, max_heap_table_size = DEFAULT, "
                                              "tmp_disk_table_size = DEFAULT"));
    }
};

TEST_F(PurgeTest, AFailedTableLookUpFailsTheWork)
{
    REQUIRE_FIRM();
    const int sales = Count(QStringLiteral("sale"));
    {
        TinyTempTables tiny;
        bool listed = true;
        DataClear::ExistingTables(&listed);
        EXPECT_FALSE(listed);
        const DataClear::Outcome clear = DataClear::Run(false, false);
        EXPECT_FALSE(clear.ok);
        EXPECT_EQ(clear.failedStep, QStringLiteral("테이블 목록"));
        QString error;
        EXPECT_TRUE(DataPurge::WriteArchive(QStringLiteral("2024-01-01"), &error).isEmpty());
        EXPECT_TRUE(error.contains(QStringLiteral("테이블 정보를 읽을 수 없습니다"))) << error.toStdString();
        const DataPurge::Outcome purge = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers, DataPurge::AfterService});
        EXPECT_FALSE(purge.ok);
        EXPECT_TRUE(purge.archive.isEmpty());
    }
    EXPECT_EQ(Count(QStringLiteral("sale")), sales);
    EXPECT_TRUE(QDir(AppEnv::AppFile(QStringLiteral("DBS"))).entryList({QStringLiteral("dbDelete_*")}).isEmpty());
}

TEST_F(PurgeTest, APurgeThatFailsHalfWayChangesNothing)
{
    REQUIRE_FIRM();
    // The sales delete is refused after the carry-forward has run.
    Exec("CREATE TRIGGER no_sale_delete BEFORE DELETE ON sale FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
    const Figures before = Now();
    const QString opening = Text("SELECT CONCAT_WS('|', cust_base_sale, cust_base_buy, basepoint) FROM customer WHERE code = 'C0000001'");
    const int cash = Count(QStringLiteral("cashbook")), bases = Count(QStringLiteral("invn_base"));
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Orders, DataPurge::Vouchers, DataPurge::Expenses});
    Exec("DROP TRIGGER no_sale_delete");
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.error.contains(QStringLiteral("아무것도 삭제하지 않았습니다"))) << o.error.toStdString();
    EXPECT_TRUE(o.archive.isEmpty());
    EXPECT_TRUE(QDir(AppEnv::AppFile(QStringLiteral("DBS"))).entryList({QStringLiteral("dbDelete_*")}).isEmpty());
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', cust_base_sale, cust_base_buy, basepoint) FROM customer WHERE code = 'C0000001'"), opening);
    EXPECT_EQ(Count(QStringLiteral("sale")), 7);
    EXPECT_EQ(Count(QStringLiteral("ordbook_m")), 2);
    EXPECT_EQ(Count(QStringLiteral("cashbook")), cash);
    EXPECT_EQ(Count(QStringLiteral("invn_base")), bases);
}

namespace {
// Another workstation's server session, used from a thread of its own
// where its statements wait on the purge's locks: by default as long as the
// purge takes, whatever the load.
class Session {
public:
    explicit Session(const TestDb& db, int lockWait = Patience::kSeconds) : m_c(mysql_init(nullptr))
    {
        mysql_options(m_c, MYSQL_SET_CHARSET_NAME, "euckr");
        m_ok = mysql_real_connect(m_c, "localhost", "root", "", db.Name().toLatin1().constData(), 0,
                                  TestDb::Socket().toLocal8Bit().constData(), 0) &&
               Run("SET SESSION innodb_lock_wait_timeout = " + QByteArray::number(lockWait)) >= 0;
    }
    ~Session()
    {
        if (m_thread.joinable())
            m_thread.join();
        mysql_close(m_c);
    }
    bool Ok() const { return m_ok; }
    unsigned long Id() const { return mysql_thread_id(m_c); }
    // The server's number and text of the last statement's failure.
    unsigned Errno() const { return mysql_errno(m_c); }
    std::string Error() const { return mysql_error(m_c); }
    // The number the server gave the row the last statement inserted.
    unsigned long long InsertId() const { return mysql_insert_id(m_c); }
    // The rows one statement changed, -1 when it failed.
    long long Run(const QByteArray& sql)
    {
        if (mysql_real_query(m_c, sql.constData(), (unsigned long)sql.size()) != 0)
            return -1;
        if (MYSQL_RES* r = mysql_store_result(m_c))
            mysql_free_result(r);
        return (long long)mysql_affected_rows(m_c);
    }
    // Runs the statements as one transaction on its thread, committed when
    // each went through; changed[i] is what statement i changed. again: the
    // loser of a deadlock runs it again, as the program's saves do.
    void Start(const QList<QByteArray>& sqls, bool again = false)
    {
        m_thread = std::thread([this, sqls, again] {
            for (int tries = 0; tries < 5; ++tries) {
                changed.clear();
                bool ok = Run("START TRANSACTION") >= 0;
                for (const QByteArray& q : sqls) {
                    const long long n = ok ? Run(q) : -1;
                    ok = ok && n >= 0;
                    changed << n;
                }
                committed = ok && Run("COMMIT") >= 0;
                if (committed)
                    break;
                const bool deadlock = Errno() == 1213;
                error = Error();
                Run("ROLLBACK");
                if (!again || !deadlock)
                    break;
            }
            done = true;
        });
    }
    // True once its statements are done or one has been held for a second
    // (a lock wait: alone each takes milliseconds), looked at through the
    // fixture's own session.
    bool DoneOrWaiting(TestDb& db)
    {
        QElapsedTimer t;
        t.start();
        while (!done && t.elapsed() < Patience::kMs) {
            if (db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1 AND command = 'Query' "
                                         "AND time_ms >= 1000").arg(Id())) == QLatin1String("1"))
                return true;
            QThread::msleep(10);
        }
        return done;
    }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    QList<long long> changed;
    bool committed = false;
    std::string error;  // of the last try that failed
    std::atomic<bool> done{false};

private:
    MYSQL* m_c;
    bool m_ok = false;
    std::thread m_thread;
};

// Lets the purge held at its step go on, and waits for its end.
bool ReleasedToItsEnd(StepHold<DataPurge::Job>& hold, DataPurge::Job& job)
{
    hold.Release();
    QElapsedTimer t;
    t.start();
    while (!job.Done() && t.elapsed() < Patience::kMs)
        QTest::qWait(5);
    return job.Done();
}

// A line's quantity wherever a purge left it: the live rows and the
// archive's; one entry a row found.
QList<double> WhereItIs(const QString& archive, const QString& code)
{
    QList<double> found;
    SqlResult live = modMySQL_Func::Query(QStringLiteral("SELECT qnt FROM sale WHERE code = ?"), {code});
    for (const SqlRow row : live.Rows())
        found << row.Num(0);
    if (!archive.isEmpty()) {
        AdoConnection a;
        a.Open(archive);
        RecordsetPtr rs = a.OpenRecordset(QStringLiteral("SELECT qnt FROM sale WHERE code = ?"), {code});
        for (; rs && !rs->Eof(); rs->MoveNext())
            found << VbVal(rs->Fields(0));
        a.Close();
    }
    return found;
}
}

// Another workstation changes the sales right after their copy into the
// archive: the purge deletes exactly the rows of its archive, each as
// copied, so whatever that workstation committed stands once, either live
// or in the archive, and the purge's count is the archive's.
TEST_F(PurgeTest, WhatAnotherWorkstationChangesOnceTheSalesWereArchivedStandsOnce)
{
    REQUIRE_FIRM();
    struct Watched {
        const char* code;
        int statement;       // whose change decides (-1: none)
        double ifChanged;    // the quantity then (-1: the line is gone)
        double otherwise;
    };
    struct Case {
        const char* what;
        const char* setup;
        QList<QByteArray> statements;
        QList<Watched> watched;
    };
    const QList<Case> cases = {
        {"deletes an old line and saves one dated before the cut-off",
         nullptr,
         {"DELETE FROM sale WHERE code = '230105010001'",
          "INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) "
          "VALUES ('231215019999', 1, 1, 'C0000001', 'P00001', 1, 770, '2023-12-15', 0)"},
         {{"230105010001", 0, -1, 2}, {"231215019999", -1, 1, 1}}},
        {"changes an old line's quantity 1 to 9",
         "INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) "
         "VALUES ('231130010002', 1, 1, 'C0000002', 'P00001', 1, 1100, '2023-11-30', 0)",
         {"UPDATE sale SET qnt = 9, total = 9900 WHERE code = '231130010002'"},
         {{"231130010002", 0, 9, 1}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.setup)
            Exec(k.setup);
        Session other(db);
        ASSERT_TRUE(other.Ok());
        bool started = false, held = false;
        // The archive's 24th table is the sales: the change comes right after its copy.
        const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers}, [&](int done, int) {
            if (started || done != 24)
                return;
            started = true;
            other.Start(k.statements);
            held = other.DoneOrWaiting(db);
        });
        other.Join();
        ASSERT_TRUE(started && held);
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        ASSERT_TRUE(other.committed);
        for (const Watched& w : k.watched) {
            SCOPED_TRACE(w.code);
            const bool changed = w.statement >= 0 && other.changed[w.statement] == 1;
            const double q = changed ? w.ifChanged : w.otherwise;
            EXPECT_EQ(WhereItIs(o.archive, QString::fromLatin1(w.code)), q < 0 ? QList<double>() : QList<double>{q});
        }
        AdoConnection a;
        a.Open(o.archive);
        const QString copied = a.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM sale"))->Fields(0);
        a.Close();
        EXPECT_TRUE(o.log.contains(QStringLiteral("[자료삭제]: %1건의 [매출]자료가 삭제되었습니다.").arg(copied))) << o.log.join('|').toStdString();
        EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("dealdate < '2024-01-01'")),
                  Count(QStringLiteral("sale"), QStringLiteral("code = '231215019999'")));
    }
}

// Money another workstation keys while the purge runs, dated before the
// cut-off and after the customer's last money the purge deletes: wherever
// the purge stands when it comes (copying the receipts, about to carry,
// about to delete), the customer's last money date the receivables read
// (the later of its money left and the purge's moneylast) is the keyed
// one, never the older date the purge carried; purge after purge.
TEST_F(PurgeTest, MoneyKeyedBesideThePurgeKeepsTheCustomersLaterDate)
{
    REQUIRE_FIRM();
    Admin();
    struct Moment {
        const char* what;
        const char* step;
        const char* table;
        const char* date;  // of the money keyed then, later round by round
    };
    const Moment moments[] = {{"copying the receipts", "자료 백업", "receive", "2023-12-10"},
                              {"about to carry", "이월", "invn_base", "2023-12-20"},
                              {"about to delete", "자료 삭제", "lease_bill", "2023-12-28"}};
    auto lastDate = [&](int part, const char* ccode) {
        return Text(QStringLiteral("SELECT GREATEST(IFNULL((SELECT MAX(dealdate) FROM %1 WHERE ccode = '%2' AND type <> 7), ''), "
                                   "IFNULL((SELECT dealdate FROM moneylast WHERE part = %3 AND ccode = '%2' AND gcode = 0), ''))")
                        .arg(part == 1 ? QStringLiteral("receive") : QStringLiteral("payment"), QLatin1String(ccode))
                        .arg(part));
    };
    ASSERT_EQ(lastDate(1, "C0000001"), QStringLiteral("2023-02-01"));
    ASSERT_EQ(lastDate(0, "C0000003"), QStringLiteral("2023-04-01"));
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        const QByteArray date(m.date);
        // Each its own workstation's save: one waiting holds nothing another waits for.
        Session receipt(db), payment(db), offset(db);
        ASSERT_TRUE(receipt.Ok() && payment.Ok() && offset.Ok());
        DataPurge::Job job(QStringLiteral("2024-01-01"), {DataPurge::Vouchers});
        StepHold hold(job, [&m](const DataPurge::Progress& p) {
            return p.step == QString::fromUtf8(m.step) && p.table == QLatin1String(m.table);
        });
        ASSERT_TRUE(job.Start()) << job.Result().error.toStdString();
        ASSERT_TRUE(hold.Standing());
        receipt.Start({"INSERT INTO receive (ocode, dealdate, ccode, amount, type) VALUES (1, '" + date + "', 'C0000001', 10, 1)"}, true);
        payment.Start({"INSERT INTO payment (ocode, dealdate, ccode, amount, type) VALUES (1, '" + date + "', 'C0000003', 20, 6)"}, true);
        offset.Start({"INSERT INTO receive (ocode, dealdate, ccode, amount, type) VALUES (1, '2023-12-31', 'C0000001', 5, 7)"}, true);
        for (Session* s : {&receipt, &payment, &offset})
            EXPECT_TRUE(s->DoneOrWaiting(db));
        ASSERT_TRUE(ReleasedToItsEnd(hold, job));
        for (Session* s : {&receipt, &payment, &offset})
            s->Join();
        const DataPurge::Outcome o = job.Result();
        ASSERT_TRUE(o.ok) << o.error.toStdString();
        for (Session* s : {&receipt, &payment, &offset})
            ASSERT_TRUE(s->committed) << s->error;
        EXPECT_EQ(lastDate(1, "C0000001"), QString::fromLatin1(date)) << "an offset is no money";
        EXPECT_EQ(lastDate(0, "C0000003"), QString::fromLatin1(date));
    }
}

// A row that differs from its copy when the purge comes to delete it (here
// changed by a trigger of the receipts' delete, on the purge's own session
// that no lock holds back), the counts still equal: nothing is deleted, no
// archive is left.
TEST_F(PurgeTest, ARowThatDiffersFromItsCopyStopsThePurge)
{
    REQUIRE_FIRM();
    Exec("CREATE TRIGGER receipt_changes_sale AFTER DELETE ON receive FOR EACH ROW "
         "UPDATE sale SET qnt = 9 WHERE code = '231120010001'");
    const Figures before = Now();
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers});
    Exec("DROP TRIGGER receipt_changes_sale");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.error, QStringLiteral("자료 백업 중에 [매출]자료가 바뀌어 아무것도 삭제하지 않았습니다. 다시 실행하세요."));
    EXPECT_TRUE(o.archive.isEmpty());
    EXPECT_TRUE(QDir(AppEnv::AppFile(QStringLiteral("DBS"))).entryList({QStringLiteral("dbDelete_*")}).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("sale")), 7);
    EXPECT_EQ(Text("SELECT qnt FROM sale WHERE code = '231120010001'"), QStringLiteral("1"));
    EXPECT_EQ(Now(), before);
}

// A workstation frozen in the middle of a save, its transaction open: the
// purge waits the guard's seconds for it, then, the workstation still
// frozen, says in Korean that another workstation is saving; no SQL box,
// nothing deleted, no archive.
TEST_F(PurgeTest, AWorkstationFrozenMidSaveEndsThePurgeWhileItStaysFrozen)
{
    REQUIRE_FIRM();
    struct Case {
        const char* what;
        QList<QByteArray> statements;
    } cases[] = {
        {"a line it changed, held without the guard's look", {"UPDATE sale SET qnt = qnt + 1 WHERE code = '230610010001'"}},
        {"a save begun before the purge (the guard looked at)",
         {JobGuard::LookSql(), "INSERT INTO userlog (ucode, logdate, logtime, bigo) VALUES ('01', '2024-05-10', '10:00', 'x')"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Figures before = Now();
        Session frozen(db);
        ASSERT_TRUE(frozen.Ok());
        ASSERT_EQ(frozen.Run("START TRANSACTION"), 0);
        for (const QByteArray& q : k.statements)
            ASSERT_GE(frozen.Run(q), 0) << q.constData();
        QCoreApplication::processEvents();
        TestEnv::Clear();
        LockWatch watch;
        const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers, DataPurge::Expenses});
        EXPECT_TRUE(watch.InTransaction(frozen.Id())) << "the purge ended only once the save let go";
        QCoreApplication::processEvents();
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.error, JobGuard::SavingText());
        EXPECT_FALSE(HasBox(QStringLiteral("Error ")));
        EXPECT_FALSE(HasBox(QStringLiteral("Lock wait")));
        EXPECT_TRUE(o.archive.isEmpty());
        EXPECT_TRUE(QDir(AppEnv::AppFile(QStringLiteral("DBS"))).entryList({QStringLiteral("dbDelete_*")}).isEmpty());
        frozen.Run("ROLLBACK");
        EXPECT_EQ(Count(QStringLiteral("sale")), 7);
        EXPECT_EQ(Count(QStringLiteral("cashbook")), 4);
        EXPECT_EQ(Now(), before);
    }
    // The workstation gone, the purge goes through.
    const DataPurge::Outcome again = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers});
    EXPECT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
}

TEST_F(PurgeTest, WindowPurgesForTheAdministratorOnly)
{
    REQUIRE_FIRM();
    // A desktop with a larger font than the design's: the whole date still shows in its box.
    const QFont design = QApplication::font();
    QFont large = design;
    large.setPointSizeF(design.pointSizeF() * 1.4);
    QApplication::setFont(large);
    auto* f = new FrmTool_ClearPart;
    f->Load();
    f->Show();
    EXPECT_EQ(f->hdDate->Text().right(6), QStringLiteral("-01-01"));
    QLineEdit* date = f->hdDate->findChild<QLineEdit*>();
    ASSERT_NE(date, nullptr);
    EXPECT_GE(date->contentsRect().width() - 6, date->fontMetrics().horizontalAdvance(f->hdDate->Text()))
        << date->contentsRect().width();
    QApplication::setFont(design);
    ASSERT_EQ(f->List1->count(), 5);
    // Another user is refused before the password is looked at.
    TestEnv::Clear();
    f->btnDelete->click();
    EXPECT_TRUE(HasBox(QStringLiteral("이 기능은 관리자(ADMIN)로 로그인한 경우만 처리가능합니다.\n관리자로 로그인후 다시 시도 하세요.")));
    EXPECT_EQ(f->Failures(), 0);
    Admin();
    f->hdDate->SetText(QStringLiteral("2024-01-01"));
    f->List1->item(2)->setSelected(true);
    // No, the default, deletes nothing.
    f->htPwd->SetText(QStringLiteral("1234"));
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    f->btnDelete->click();
    EXPECT_EQ(Count(QStringLiteral("sale")), 7);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnDelete->click();
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    // The cash book as it was; the purged cash carried in a row of its own
    // on the cut-off.
    EXPECT_EQ(Count(QStringLiteral("cashbook"), QStringLiteral("sdate < '2024-01-01'")), 3);
    EXPECT_EQ(Count(QStringLiteral("cashbook"), QStringLiteral("sdate = '2024-01-01'")), 0);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT_WS(':', ocode, sdate, type, subcode, amount)) FROM fundcarry"),
              QStringLiteral("1:2024-01-01:1:1:-2000"));
    EXPECT_TRUE(QFileInfo(f->m_archive).isFile());
    // Three wrong passwords close the window.
    f->htPwd->SetText(QStringLiteral("bad"));
    f->btnDelete->click();
    f->btnDelete->click();
    EXPECT_EQ(f->Failures(), 2);
    f->btnDelete->click();
    EXPECT_EQ(FormRegistry::LoadedForms().contains(f), false);
}

// After 전체자료 삭제 the firm starts anew: the lines it is given before an
// earlier purge's cut-off are all there, so no list or total says otherwise.
TEST_F(PurgeTest, DeleteAllForgetsAnEarlierPurge)
{
    REQUIRE_FIRM();
    const DataPurge::Outcome p = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers});
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    ASSERT_FALSE(PurgeNote::ShortText(QStringLiteral("2023-12-01"), QStringLiteral("월 합계")).isEmpty());
    const DataClear::Outcome o = DataClear::Run(false, false);
    ASSERT_TRUE(o.ok) << o.failedStep.toStdString();
    EXPECT_EQ(PurgeNote::ShortText(QStringLiteral("2023-12-01"), QStringLiteral("월 합계")), QString());
    EXPECT_EQ(PurgeNote::Text(QString(), QStringLiteral("[전기이월]")), QString());
}

// The voucher totals speak of the vouchers' purges only: a purge of the
// expenses alone, later than the vouchers', took no sale.
TEST_F(PurgeTest, AnExpensesPurgeSaysNothingOfTheVouchersTotals)
{
    REQUIRE_FIRM();
    const QString figures = QStringLiteral("년 합계");
    DataPurge::Outcome p = DataPurge::Run(QStringLiteral("2023-01-01"), {DataPurge::Expenses});
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(PurgeNote::ShortText(QStringLiteral("2022-01-01"), figures), QString()) << "no voucher was purged";
    p = DataPurge::Run(QStringLiteral("2023-06-01"), {DataPurge::Vouchers});
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    p = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Expenses});
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(PurgeNote::ShortText(QStringLiteral("2023-07-01"), figures), QString());
    EXPECT_TRUE(PurgeNote::ShortText(QStringLiteral("2023-01-01"), figures).contains(QStringLiteral("2023-06-01 이전")))
        << PurgeNote::ShortText(QStringLiteral("2023-01-01"), figures).toStdString();
}

// A note names the archive of the purge whose cut-off it shows: this
// version's purges, then one of a workstation on the previous release
// (which raises the vouchers' cut-off and notes its archive as the last
// purge's only), a purge of the expenses alone, and a note of the vouchers'
// archive written without its cut-off.
TEST_F(PurgeTest, ANoteNamesTheArchiveOfThePurgeWhoseCutOffItShows)
{
    REQUIRE_FIRM();
    // This version's purge notes the vouchers' archive with its cut-off.
    const DataPurge::Outcome p = DataPurge::Run(QStringLiteral("2023-06-01"), {DataPurge::Vouchers});
    ASSERT_TRUE(p.ok) << p.error.toStdString();
    EXPECT_EQ(CommonOptions::Get(CommonOptions::PurgeSlipArchiveCutoff), QStringLiteral("2023-06-01"));
    EXPECT_TRUE(CommonOptions::Get(CommonOptions::PurgeSlipArchive).startsWith(QDir::toNativeSeparators(p.archive)));
    struct Case {
        const char* what;
        const char *cut, *last, *slipCut, *slip, *slipAt;  // the options as the purges left them
        const char *vouchers, *others;                     // the archive each note names (empty: none)
    } cases[] = {
        {"this version's purge of the vouchers", "2023-06-01", "A1", "2023-06-01", "A1", "2023-06-01", "A1", "A1"},
        {"then the previous release's purge", "2023-09-01", "A2", "2023-09-01", "A1", "2023-06-01", "A2", "A2"},
        {"the vouchers' archive noted without its cut-off", "2023-09-01", "A2", "2023-09-01", "A1", "", "A2", "A2"},
        {"then a purge of the expenses alone", "2023-09-01", "A2", "2023-06-01", "A1", "2023-06-01", "A1", "A2"},
        {"then one of the expenses on the same cut-off", "2023-06-01", "A2", "2023-06-01", "A1", "2023-06-01", "A1", "A2"},
        {"the previous release's below a later one of the expenses", "2023-12-01", "A3", "2023-09-01", "A1", "2023-06-01", "", "A3"},
    };
    const QString dir = QStringLiteral("/srv/korvex/DBS/dbDelete_");
    auto named = [&](const char* a) { return *a ? dir + QString::fromLatin1(a) + QStringLiteral(".db (작업장 ws)") : QString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::PurgeCutoff, QString::fromLatin1(c.cut)));
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::PurgeArchive, named(c.last)));
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::PurgeSlipCutoff, QString::fromLatin1(c.slipCut)));
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::PurgeSlipArchive, named(c.slip)));
        ASSERT_TRUE(CommonOptions::Set(CommonOptions::PurgeSlipArchiveCutoff, QString::fromLatin1(c.slipAt)));
        for (const bool vouchers : {true, false}) {
            const QString note = PurgeNote::Text(QStringLiteral("2023-01-01"), QString(), QString(), vouchers);
            const char* want = vouchers ? c.vouchers : c.others;
            EXPECT_TRUE(note.contains(QString::fromLatin1(vouchers ? c.slipCut : c.cut) + QStringLiteral(" 이전"))) << note.toStdString();
            for (const char* a : {"A1", "A2", "A3"})
                EXPECT_EQ(note.contains(named(a)), std::strcmp(a, want) == 0) << vouchers << " " << a << ": " << note.toStdString();
            if (!*want)
                EXPECT_TRUE(note.contains(QStringLiteral("그 자료정리의 백업 파일"))) << note.toStdString();
        }
    }
}

// 정리된(삭제)자료 조회 says once, at its opening, which archive the purge
// notes name is not in this machine's DBS folder, with the workstation that
// purged; nothing where they are there.
TEST_F(PurgeTest, TheLedgerOfPurgedDataSaysWhenANotedArchiveIsNotInThisMachinesDbs)
{
    REQUIRE_FIRM();
    ReportForms::Register();
    const QString here = DataPurge::WriteArchive(QStringLiteral("2024-01-01"), nullptr);
    ASSERT_FALSE(here.isEmpty());
    auto open = [] {
        TestEnv::Clear();
        auto* viewer = new FrmRPT_ledgerDel;
        viewer->Load();
        viewer->Unload();
    };
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::PurgeArchive, QDir::toNativeSeparators(here) + QStringLiteral(" (작업장 ws1)")));
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::PurgeSlipArchive, QStringLiteral("C:\\korvex\\DBS\\dbDelete_250202000000.db (작업장 ws2)")));
    open();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    const QString said = TestEnv::Boxes().first().prompt;
    EXPECT_TRUE(said.contains(QStringLiteral("dbDelete_250202000000.db (자료정리한 작업장: ws2)"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("이 컴퓨터의 DBS 폴더에 없습니다"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QDir::toNativeSeparators(AppEnv::AppFile(QStringLiteral("DBS"))))) << said.toStdString();
    EXPECT_FALSE(said.contains(QFileInfo(here).fileName())) << said.toStdString();
    ASSERT_TRUE(CommonOptions::Set(CommonOptions::PurgeSlipArchive, QStringLiteral("D:\\elsewhere\\") + QFileInfo(here).fileName() +
                                                                      QStringLiteral(" (작업장 ws2)")));
    open();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
}

TEST_F(PurgeTest, DeleteAllTakesTheDependantsAndKeepsTheOpeningRows)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO sale_ready (ccode, pcode, sdate) VALUES ('C0000001', 'P00001', '2024-01-01')");
    Exec("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, qnt) VALUES ('000000', 1, 1, 'P00001', 5)");
    Exec("UPDATE invn_real SET qnt = 9");
    Exec("INSERT INTO fundcarry (ocode, sdate, type, subcode, amount) VALUES (1, '2024-01-01', 2, '1', 5000)");
    const int customers = Count(QStringLiteral("customer")), openings = Count(QStringLiteral("cust_base"), QStringLiteral("yyyymm = '000000'"));
    const DataClear::Outcome o = DataClear::Run(false, false);
    ASSERT_TRUE(o.ok) << o.failedStep.toStdString();
    for (const char* t : {"sale", "buy", "receive", "payment", "cashbook", "invn_edit", "invn_move", "makelist_m", "makelist_d",
                          "estimate_m", "estimate_d", "ordbook_m", "sale_ready", "fundcarry"})
        EXPECT_EQ(Count(QString::fromLatin1(t)), 0) << t;
    EXPECT_EQ(Count(QStringLiteral("cust_base"), QStringLiteral("yyyymm <> '000000'")), 0);
    EXPECT_EQ(Count(QStringLiteral("cust_base")), openings);
    EXPECT_EQ(Num("SELECT SUM(ABS(cust_base_sale) + ABS(curn_baln_sale) + ABS(cust_base_buy) + ABS(curn_baln_buy)) FROM customer"), 0);
    EXPECT_EQ(Num("SELECT SUM(ABS(qnt)) FROM invn_real") + Num("SELECT SUM(ABS(qnt)) FROM invn_base"), 0);
    EXPECT_EQ(Count(QStringLiteral("customer")), customers);
    // With both boxes ticked, through the window: customers and products go with their rows.
    Exec("INSERT INTO special_price (ccode, pcode, amount) VALUES ('C0000001', 'P00001', 900)");
    Exec("INSERT INTO invn_chk (ocode, scode, pcode, dealdate) VALUES (1, 1, 'P00001', '2024-01-01')");
    Admin();
    auto* f = new FrmTool_ClearAll;
    f->Load();
    f->htPwd->SetText(QStringLiteral("1234"));
    f->chkDelItem[0]->setChecked(true);
    f->chkDelItem[1]->setChecked(true);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // The window keeps being served while the deletes run: a timer sees the bar part-way.
    QList<int> seen;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { seen << f->ProgressBar1->value(); });
    watch.start(0);
    f->btnDelete->click();
    watch.stop();
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](int v) { return v > 0 && v < f->ProgressBar1->maximum(); }))
        << seen.size();
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_EQ(Count(QStringLiteral("customer")), 0);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(code) FROM product_m"), QStringLiteral("000000"));
    for (const char* t : {"product_d", "invn_real", "cust_base", "special_price", "prodset", "invn_chk"})
        EXPECT_EQ(Count(QString::fromLatin1(t), QStringLiteral("1")), 0) << t;
    f->Unload();
}

TEST_F(PurgeTest, PurgedDataButtonOpensTheLedgerOfPurgedData)
{
    REQUIRE_FIRM();
    ReportForms::Register();
    Admin();
    // Two purges: the ledger offers the archive written last.
    const QString older = DataPurge::WriteArchive(QStringLiteral("2024-01-01"), nullptr);
    Clock::SetFixed(Clock::Now().addSecs(3600));
    const QString newest = DataPurge::WriteArchive(QStringLiteral("2024-01-01"), nullptr);
    Clock::ClearFixed();
    ASSERT_FALSE(older.isEmpty());
    ASSERT_NE(older, newest);
    auto* f = new FrmTool_ClearPart;
    f->Load();
    TestEnv::Clear();
    f->btnDelQry->click();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    auto* viewer = qobject_cast<FrmRPT_ledgerDel*>(FormRegistry::Find(QStringLiteral("FrmRPT_ledgerDel")));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->Visible());
    EXPECT_EQ(viewer->txtDBPath()->text(), QFileInfo(newest).fileName());
    EXPECT_FALSE(FormRegistry::LoadedForms().contains(f));
    // Every archive is offered, newest first; the older one picked is read.
    QStringList offered;
    for (int i = 0; i < viewer->cboDBPath()->count(); ++i)
        offered << viewer->cboDBPath()->itemText(i);
    EXPECT_EQ(offered, (QStringList{QFileInfo(newest).fileName(), QFileInfo(older).fileName()}));
    viewer->cboDBPath()->setCurrentIndex(1);
    EXPECT_EQ(viewer->txtDBPath()->text(), QFileInfo(older).fileName());
    viewer->fbCust()->SetCODE(QStringLiteral("C0000001"));
    TestEnv::Clear();
    QTest::keyClick(viewer, Qt::Key_F5);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << TestEnv::Boxes().first().prompt.toStdString();
    EXPECT_GT(viewer->spList()->MaxRows(), 1) << "the older archive's ledger of the customer";
    viewer->Unload();
}

// The customer ledger of a period that a purge cut says under its list that
// the lines before the cut-off were purged and where their archive is; of a
// period after the cut-off, or before any purge, it says nothing. A later
// purge with an earlier cut-off leaves the note of the one that cut most.
TEST_F(PurgeTest, ALedgerOverAPeriodThePurgeCutSaysSoUnderTheList)
{
    REQUIRE_FIRM();
    ReportForms::Register();
    ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
    struct WorkDb {
        ~WorkDb() { modReport::DeleteRPTFile(); }
    } workDb;
    auto* w = qobject_cast<FrmRPT_ledger*>(FormRegistry::OpenWithInit(kRptLedger, ModeStart{1}));
    ASSERT_NE(w, nullptr);
    w->Show();
    auto query = [&](const char* from) {
        w->hmDate()->SetText1(QString::fromLatin1(from));
        w->hmDate()->SetText2(QStringLiteral("2024-03-10"));
        w->htSearch()->setFocus();
        w->htSearch()->setText(QStringLiteral("한빛"));
        QTest::keyClick(w->htSearch(), Qt::Key_Return);
        EXPECT_EQ(w->fbCust()->CODE(), QStringLiteral("C0000001"));
        EXPECT_GT(w->spList()->MaxRows(), 0);
        return w->lblPurged()->isVisible() ? w->lblPurged()->text() : QString();
    };
    EXPECT_EQ(query("2023-12-01"), QString());
    Admin();
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers});
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    modMain::CurUserCode = QStringLiteral("01");
    const QString note = query("2023-12-01");
    EXPECT_TRUE(note.contains(QStringLiteral("2024-01-01 이전의 거래는 자료정리로 삭제되어 [전기이월]에 합쳐져 있습니다")))
        << note.toStdString();
    EXPECT_TRUE(note.contains(QDir::toNativeSeparators(o.archive))) << note.toStdString();
    EXPECT_EQ(query("2024-01-01"), QString());
    Admin();
    ASSERT_TRUE(DataPurge::Run(QStringLiteral("2023-06-01"), {DataPurge::Vouchers}).ok);
    EXPECT_EQ(query("2023-12-01"), note);
    w->Unload();
}

namespace {
// The purge through its window on a firm whose sales before the cut-off
// fill several chunks, so the run takes a while: what every table holds
// (its checksum) and the archive files before and after.
class PurgeBesideTheWindow : public PurgeTest {
protected:
    static constexpr int kBulk = 60000;
    void SetUp() override
    {
        PurgeTest::SetUp();
        if (!db.Ok())
            return;
        Exec(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) "
                            "SELECT CONCAT('22', LPAD(seq, 10, '0')), 1 + seq % 2, 1, 'C0000001', 'P00001', 1, 10, "
                            "'2022-03-01', 0 FROM seq_1_to_%1")
                 .arg(kBulk));
        Admin();
    }
    std::map<QString, QString> Tables()
    {
        std::map<QString, QString> out;
        SqlResult names = modMySQL_Func::Query(QStringLiteral(
            "SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() AND table_type = 'BASE TABLE'"));
        for (const SqlRow row : names.Rows()) {
            SqlResult c = modMySQL_Func::Query(QStringLiteral("CHECKSUM TABLE `") + row.Text(0) + QLatin1Char('`'));
            out[row.Text(0)] = c.Ok() && c.RowCount() == 1 ? c.Rows().begin().operator*().Text(1) : QStringLiteral("?");
        }
        return out;
    }
    QStringList Archives() { return QDir(AppEnv::AppFile(QStringLiteral("DBS"))).entryList({QStringLiteral("dbDelete_*")}); }
    // The boxes shown that say `part`.
    static QStringList BoxesSaying(const QString& part)
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            if (b.prompt.contains(part))
                out << b.prompt;
        return out;
    }
    // The window's runs as StepHold holds a job: each run the window starts
    // is told its steps as the window was given them.
    struct WindowRuns {
        FrmTool_ClearPart* f;
        void OnStep(std::function<void(const DataPurge::Progress&)> step) { f->m_onStep = std::move(step); }
        bool Done() const { return false; }
        DataPurge::Progress Current() const { return {}; }
    };
    // Whether a purge stands inside its transaction (its job guard held),
    // looked at without waiting.
    bool PurgeStands()
    {
        const QByteArray look = JobGuard::LookSql();
        if (mysql_real_query(db.Raw(), look.constData(), (unsigned long)look.size()) == 0) {
            if (MYSQL_RES* r = mysql_store_result(db.Raw()))
                mysql_free_result(r);
            return false;
        }
        return mysql_errno(db.Raw()) == 1205;
    }
    // Drives the purge of vouchers and expenses (answered Yes twice), held
    // on its own thread as it starts to copy saletype (the sales archived
    // and locked, its transaction open); whileHeld runs once it stands
    // there, then the purge goes on. False when it never came to that.
    bool DriveHeld(FrmTool_ClearPart* f, const std::function<void()>& whileHeld,
                   std::initializer_list<int> answers = {modMsgBox::AnsYes, modMsgBox::AnsYes})
    {
        WindowRuns runs{f};
        StepHold<WindowRuns> hold(runs, [](const DataPurge::Progress& p) {
            return p.step == QStringLiteral("자료 백업") && p.table == QStringLiteral("saletype");
        });
        bool done = false;
        Drive(f, {2, 4},
              [&](const Tick&) {
                  if (done || !hold.StandingNow())
                      return;
                  done = true;
                  whileHeld();
                  hold.Release();
              },
              answers);
        return done;
    }
    // The log of a run of vouchers and expenses on this firm, the chunked
    // sales delete counted whole.
    QStringList FullLog(const FrmTool_ClearPart* f) const
    {
        return {QStringLiteral("[백업]: ") + QFileInfo(f->m_archive).fileName(),
                QStringLiteral("[자료삭제]: 1건의 [입금]자료가 삭제되었습니다."),
                QStringLiteral("[자료삭제]: 1건의 [출금]자료가 삭제되었습니다."),
                QStringLiteral("[자료삭제]: 2건의 [매입]자료가 삭제되었습니다."),
                QStringLiteral("[자료삭제]: %1건의 [매출]자료가 삭제되었습니다.").arg(kBulk + 5),
                QStringLiteral("[자료삭제]: 1건의 [재고조정]자료가 삭제되었습니다."),
                QStringLiteral("[자료삭제]: 1건의 [재고이동]자료가 삭제되었습니다."),
                QStringLiteral("[자료삭제]: 2건의 [생산]자료가 삭제되었습니다."),
                QStringLiteral("[자료삭제]: 3건의 [경비]자료가 삭제되었습니다.")};
    }

    // A session as the administrator of the test's own server (OwnServer).
    static MYSQL* Root()
    {
        MYSQL* c = mysql_init(nullptr);
        mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
        const QByteArray so = QFile::encodeName(OwnServer::Socket());
        if (!mysql_real_connect(c, "localhost", "root", nullptr, nullptr, 0, so.constData(), 0)) {
            mysql_close(c);
            return nullptr;
        }
        return c;
    }
    // The statement's failure, empty when it ran.
    static QString Run(MYSQL* c, const QByteArray& sql)
    {
        if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) != 0)
            return QString::fromUtf8(sql.left(80) + ": " + mysql_error(c));
        if (MYSQL_RES* r = mysql_store_result(c))
            mysql_free_result(r);
        return QString();
    }
    static QString Scalar(MYSQL* c, const QByteArray& sql)
    {
        QString v;
        if (mysql_real_query(c, sql.constData(), (unsigned long)sql.size()) == 0)
            if (MYSQL_RES* r = mysql_store_result(c)) {
                if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0])
                    v = QString::fromLatin1(row[0]);
                mysql_free_result(r);
            }
        return v;
    }
    // The fixture firm on the test's own server as the database "firm",
    // with `sales` sales of a year before the cut-off and a receipt.
    void OwnFirm(int sales)
    {
        MYSQL* c = Root();
        ASSERT_TRUE(c);
        QString err;
        ASSERT_EQ(Run(c, "DROP DATABASE firm"), QString());
        ASSERT_TRUE(SchemaSetup::CreateDatabase(c, QStringLiteral("firm"), &err) && mysql_select_db(c, "firm") == 0 &&
                    SchemaSetup::Apply(c, &err))
            << err.toStdString();
        for (const QString& s : SchemaSetup::SplitStatements(TestFirm::Sql()))
            ASSERT_EQ(Run(c, Cp949::FromUnicode(s)), QString());
        ASSERT_EQ(Run(c, "INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) "
                         "SELECT CONCAT('22', LPAD(seq, 10, '0')), 1, 1, 'C0000001', 'P00001', 1, 10, '2022-03-01', 0 "
                         "FROM seq_1_to_" + QByteArray::number(sales)),
                  QString());
        ASSERT_EQ(Run(c, "INSERT INTO receive (ccode, dealdate, amount) VALUES ('C0000001', '2023-02-01', 1000)"), QString());
        ASSERT_EQ(Run(c, Cp949::FromUnicode(QStringLiteral("UPDATE local_user SET loginpwd = '%1' WHERE loginid = 'ADMIN'")
                                                .arg(LoginPassword::Hash(QStringLiteral("1234"))))),
                  QString());
        mysql_close(c);
    }
    // The program's connection replaced until the swap goes.
    struct ConnectionSwap {
        explicit ConnectionSwap(std::unique_ptr<cMySQL> c) : saved(std::move(modMySQL_Func::g_oMySQL[0]))
        {
            modMySQL_Func::g_oMySQL[0] = std::move(c);
        }
        ~ConnectionSwap() { modMySQL_Func::g_oMySQL[0] = std::move(saved); }
        std::unique_ptr<cMySQL> saved;
    };
    // Kills the test's own server at once (no shutdown) and waits until it
    // is gone, so that it can start again.
    static bool KillServer()
    {
        QFile pid(PrivateServer::Dir() + QStringLiteral("/mysqld.pid"));
        const pid_t server = pid.open(QIODevice::ReadOnly) ? pid_t(pid.readAll().trimmed().toLong()) : 0;
        const bool killed = server > 0 && ::kill(server, SIGKILL) == 0;
        // Reaped where it is this process's child.
        ::waitpid(server, nullptr, 0);
        for (int i = 0; i < 100 && ::kill(server, 0) == 0; ++i)
            QThread::msleep(50);
        return killed;
    }

    // What the window showed on each tick of a timer running beside it.
    struct Tick {
        bool dialog;
        QString step, table, rows;
        int bar, barMax;
    };
    // Types the date and the password, picks the kinds and clicks the start
    // button as a user would; onTick runs on every tick meanwhile.
    QList<Tick> Drive(FrmTool_ClearPart* f, const QList<int>& rows, const std::function<void(const Tick&)>& onTick = {},
                      std::initializer_list<int> answers = {modMsgBox::AnsYes})
    {
        OpenWithCutOff(f);
        EXPECT_EQ(f->hdDate->Text(), QStringLiteral("2024-01-01"));
        for (int r : rows)
            QTest::mouseClick(f->List1->viewport(), Qt::LeftButton, {}, f->List1->visualItemRect(f->List1->item(r)).center());
        QTest::keyClicks(f->htPwd->txtBox(), QStringLiteral("1234"));
        QList<Tick> ticks;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            Tick t{f->dlgProgress->isVisible(), f->lblStep->text(), f->lblTable->text(), f->lblRows->text(), f->barRun->value(),
                   f->barRun->maximum()};
            ticks << t;
            if (onTick)
                onTick(t);
        });
        watch.start(5);
        TestEnv::Clear();
        TestEnv::QueueAnswers(answers);
        QTest::mouseClick(f->btnDelete, Qt::LeftButton);
        watch.stop();
        return ticks;
    }
};
}

// The server's disk is full: where the purge writes its notes (the
// settings' table on a small file system of the test's own, filled), or
// the server's temporary space besides, so that the archive's first look-up
// of a table fails. The purge, from its window, says first that the
// server's disk is full, then that nothing was purged and what to do, in
// Korean, the server's words in start.log; every table as it was, no
// archive. Space made on that disk, the purge goes through.
namespace {
struct FullDisk {
    const char* name;
    bool temporarySpace;     // the server's temporary space on the full disk too
    const char* serverSaid;  // in start.log
};
void PrintTo(const FullDisk& d, std::ostream* os) { *os << d.name; }
// The test's own server, its temporary space in a folder of the test's own.
struct ServerWithOwnTemp {
    QTemporaryDir temp;
    OwnTestServer server{{QStringLiteral("--tmpdir=") + temp.path()}};
};
class PurgeOnAFullDisk : protected ServerWithOwnTemp, public PurgeBesideTheWindow, public ::testing::WithParamInterface<FullDisk> {};
}

TEST_P(PurgeOnAFullDisk, SaysSoAndPurgesNothingThenPurgesOnceThereIsSpace)
{
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    REQUIRE_FIRM();
    SmallDisk disk(4, GetParam().temporarySpace ? temp.path() : QString());
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why().toStdString();
    QString why;
    ASSERT_TRUE(disk.Hold(db.Raw(), "options", "optname", "optvalue", &why)) << why.toStdString();
    const std::map<QString, QString> before = Tables();
    const QStringList archives = Archives();
    QFile::remove(cMySQL::ConnectLogPath());
    auto* f = new FrmTool_ClearPart;
    Drive(f, {0, 2, 4});
    const QStringList told = BoxesSaying(QStringLiteral("디스크"));
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("데이터베이스 서버의 디스크가 가득 차서 자료정리를 하지 못했습니다.\n"
                                                  "아무것도 삭제하지 않았습니다. 서버 컴퓨터의 디스크에 빈 공간을 만든 뒤")))
        << told[0].toStdString();
    const QString words = told[0].section(QStringLiteral("서버가 알린 내용은"), 0, 0);
    for (const char* other : {"테이블 정보", "저장", "full", "Error", "1114", "1021", "options", "bankbook", "[백업]"})
        EXPECT_FALSE(words.contains(QString::fromUtf8(other))) << other << " in " << told[0].toStdString();
    QFile log(cMySQL::ConnectLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QString::fromUtf8(GetParam().serverSaid)));
    EXPECT_FALSE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_TRUE(f->m_archive.isEmpty());
    EXPECT_EQ(Archives(), archives);
    EXPECT_EQ(Tables(), before);
    ASSERT_TRUE(server.Alive());
    f->Unload();
    // Space made on the server's disk: the same purge goes through.
    ASSERT_TRUE(disk.Grow(64));
    auto* again = new FrmTool_ClearPart;
    Drive(again, {0, 2, 4});
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(Count(QStringLiteral("ordbook_m")), 1);
    EXPECT_TRUE(QFileInfo(again->m_archive).isFile());
    again->Unload();
}

INSTANTIATE_TEST_SUITE_P(Disk, PurgeOnAFullDisk,
                         ::testing::Values(FullDisk{"ATablesSpace", false, "Error 1114 (The table 'options' is full)"},
                                           FullDisk{"TheTemporarySpaceToo", true,
                                                    "Error 1021 (Disk got full writing 'information_schema.(temporary)'"}),
                         [](const ::testing::TestParamInfo<FullDisk>& i) { return std::string(i.param.name); });

// Another workstation or a tool holds the sales (a second real client's
// LOCK TABLES sale WRITE or READ, or an ALTER of sale waiting behind a
// transaction that read it): the purge, from its window, is told so once in
// Korean while the table is still held, and nothing changed; let go, the
// same purge goes through.
namespace {
class PurgeBesideAHeldTable : public PurgeBesideTheWindow, public ::testing::WithParamInterface<HeldTable::Kind> {};
}

TEST_P(PurgeBesideAHeldTable, IsToldBeforeAnythingChangesThenPurgesOnceLetGo)
{
    REQUIRE_FIRM();
    const std::map<QString, QString> before = Tables();
    const QStringList archives = Archives();
    HeldTable held(db.Name(), QStringLiteral("sale"), GetParam());
    ASSERT_TRUE(held.Holding()) << held.Why().toStdString();
    QFile::remove(cMySQL::ConnectLogPath());
    auto* f = new FrmTool_ClearPart;
    Drive(f, {0, 2, 4});
    EXPECT_TRUE(held.StillHeld()) << "told only once the holder let go";
    const QStringList told = BoxesSaying(QStringLiteral("잠그고"));
    ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(told[0].startsWith(QStringLiteral("다른 작업장이나 도구(백업·복구 프로그램, 테이블 변경 작업 등)가 자료 테이블을 잠그고 "
                                                  "있어 자료정리를 하지 못했습니다.\r\n아무것도 삭제하지 않았습니다. 그 작업이 끝난 뒤 "
                                                  "다시 실행하세요.")))
        << told[0].toStdString();
    EXPECT_FALSE(HasBox(QStringLiteral("Error ")));
    EXPECT_FALSE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    QFile log(cMySQL::ConnectLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Error 1205 (Lock wait timeout exceeded; try restarting transaction) "
                                                                         "in procedure 자료정리 (sale)")));
    EXPECT_TRUE(f->m_archive.isEmpty());
    f->Unload();
    // The held table read only once let go: the purge, ended, left
    // everything as it was.
    held.Release();
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(Archives(), archives);
    auto* again = new FrmTool_ClearPart;
    Drive(again, {0, 2, 4});
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    again->Unload();
}

INSTANTIATE_TEST_SUITE_P(Sale, PurgeBesideAHeldTable, ::testing::Values(HeldTable::Write, HeldTable::Read, HeldTable::AlterBehindReader),
                         [](const ::testing::TestParamInfo<HeldTable::Kind>& i) {
                             return std::string(i.param == HeldTable::Write ? "LockTablesWrite"
                                                : i.param == HeldTable::Read ? "LockTablesRead"
                                                                             : "AlterBehindAReader");
                         });

TEST_F(PurgeBesideTheWindow, TheWindowAnswersWithinALongStepAndTheRunEndsAsBefore)
{
    REQUIRE_FIRM();
    const Figures before = Now();
    auto* f = new FrmTool_ClearPart;
    const QList<Tick> ticks = Drive(f, {2, 4});
    // Ticks came while the run went, within one step too: the copy of the
    // sales into the archive kept the progress window up over several ticks.
    const auto copying = std::count_if(ticks.begin(), ticks.end(), [](const Tick& t) {
        return t.dialog && t.step == QStringLiteral("단계: 자료 백업") && t.table == QStringLiteral("테이블: sale");
    });
    EXPECT_GE(copying, 2) << ticks.size();
    EXPECT_TRUE(std::any_of(ticks.begin(), ticks.end(), [](const Tick& t) {
        return t.dialog && t.step == QStringLiteral("단계: 자료 삭제") && t.table == QStringLiteral("테이블: sale") &&
               t.rows != QStringLiteral("처리한 행: 0") && t.bar > 0 && t.bar < t.barMax;
    }));
    EXPECT_FALSE(f->dlgProgress->isVisible());
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    // Every line of the log as the run on the window's thread wrote it,
    // the chunked sales delete counted whole.
    const QStringList log = f->txtLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(log, FullLog(f));
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    // The balances, points and stock stand as before, the bulk carried forward.
    Figures after = Now();
    EXPECT_EQ(after, before);
    AdoConnection a;
    a.Open(f->m_archive);
    RecordsetPtr rs = a.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM sale"));
    EXPECT_EQ(rs->Fields(0), QString::number(kBulk + 5));
    a.Close();
    f->Unload();
}

// A stop asked for mid-run, by the button or by closing the progress
// window, in the archive's copy or among the deletes: every table as it
// was, the new archive gone, an earlier one kept.
TEST_F(PurgeBesideTheWindow, ACancelMidRunLeavesEveryTableAndNoNewArchive)
{
    REQUIRE_FIRM();
    const QString earlier = DataPurge::WriteArchive(QStringLiteral("2023-01-01"), nullptr);
    ASSERT_FALSE(earlier.isEmpty());
    struct Case {
        const char* step;
        bool byClosing;
    } cases[] = {{"단계: 자료 백업", false}, {"단계: 자료 삭제", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.step);
        const std::map<QString, QString> before = Tables();
        const QStringList archives = Archives();
        auto* f = new FrmTool_ClearPart;
        bool asked = false;
        Drive(f, {0, 2, 4}, [&](const Tick& t) {
            if (asked || !t.dialog || t.step != QString::fromUtf8(k.step) || t.table != QStringLiteral("테이블: sale") ||
                t.rows == QStringLiteral("처리한 행: 0"))
                return;
            asked = true;
            if (k.byClosing)
                f->dlgProgress->reject();
            else
                QTest::mouseClick(f->btnCancel, Qt::LeftButton);
        });
        EXPECT_TRUE(asked);
        EXPECT_TRUE(HasBox(QStringLiteral("자료정리를 취소하였습니다. 아무것도 삭제하지 않았습니다.")));
        EXPECT_FALSE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
        EXPECT_TRUE(f->m_archive.isEmpty());
        EXPECT_EQ(Tables(), before);
        EXPECT_EQ(Archives(), archives);
        EXPECT_TRUE(f->btnDelete->isEnabled());
        f->Unload();
    }
    EXPECT_TRUE(QFileInfo(earlier).isFile());
}

// A statement refused on the purge's own connection half-way through the
// chunked sales delete: the window says so in Korean, in its own box;
// nothing of the worker's shows; nothing changed.
TEST_F(PurgeBesideTheWindow, AFailureOnThePurgesConnectionIsToldByTheWindow)
{
    REQUIRE_FIRM();
    Exec("CREATE TRIGGER no_sale_delete BEFORE DELETE ON sale FOR EACH ROW "
         "IF OLD.code = '220000040000' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF");
    const std::map<QString, QString> before = Tables();
    const QStringList archives = Archives();
    auto* f = new FrmTool_ClearPart;
    Drive(f, {0, 1, 2, 4});
    Exec("DROP TRIGGER no_sale_delete");
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_EQ(TestEnv::Boxes()[1].title, QStringLiteral("전표삭제 실패"));
    EXPECT_TRUE(TestEnv::Boxes()[1].prompt.startsWith(QStringLiteral("[매출] 처리중 오류가 발생하여 아무것도 삭제하지 않았습니다.")))
        << TestEnv::Boxes()[1].prompt.toStdString();
    // The server's own words stay out of the box: its number names the fault.
    EXPECT_FALSE(TestEnv::Boxes()[1].prompt.contains(QStringLiteral("refused"))) << TestEnv::Boxes()[1].prompt.toStdString();
    EXPECT_TRUE(TestEnv::Boxes()[1].prompt.contains(QStringLiteral("1644"))) << TestEnv::Boxes()[1].prompt.toStdString();
    EXPECT_TRUE(f->txtLog->toPlainText().contains(QStringLiteral("아무것도 삭제하지 않았습니다")));
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(Archives(), archives);
    f->Unload();
}

// The server refuses the purge's own connection (the user was dropped
// after this workstation logged in): the box says so in Korean and what to
// do, never the server's or the client library's English words.
TEST_F(PurgeBesideTheWindow, AConnectionTheServerRefusesIsToldWithoutTheServersText)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(TestFirm::ConnectAsDroppedUser(db, QStringLiteral("purge_%1").arg(QCoreApplication::applicationPid())));
    const std::map<QString, QString> before = Tables();
    auto* f = new FrmTool_ClearPart;
    Drive(f, {2, 4});
    QString failure;
    for (const auto& b : TestEnv::Boxes())
        if (b.title == QStringLiteral("전표삭제 실패"))
            failure = b.prompt;
    EXPECT_TRUE(failure.startsWith(QStringLiteral("데이터베이스에 접속할 수 없어 아무것도 삭제하지 않았습니다.\n"
                                                  "서버가 데이터베이스 계정을 거부했습니다.")))
        << failure.toStdString();
    // Every line of the box and the log is Korean: the server's own ("Access
    // denied for user ...") stays out.
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    for (const QString& text : QStringList{failure, f->txtLog->toPlainText()})
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            EXPECT_TRUE(line.contains(hangul)) << line.toStdString();
    EXPECT_FALSE(failure.contains(QStringLiteral("denied"), Qt::CaseInsensitive)) << failure.toStdString();
    EXPECT_EQ(Tables(), before);
    f->Unload();
    ASSERT_TRUE(Connect());
}

// Another workstation works while the purge runs (its connection here is
// the program's own, the purge's is the worker's): first the purge names
// the users present and asks; then, with the purge standing inside its
// transaction right after the sales were archived (a third connection holds
// the next table of the archive), a voucher save dated before the cut-off
// and a plain change of an archived line, which meet its locks, are each
// told while the purge stands there, in Korean and without an SQL box, and
// keep nothing; a change beside them goes through; the purge then ends as
// it does alone.
TEST_F(PurgeBesideTheWindow, SavesOfAnotherWorkstationAreToldWhileThePurgeStandsAndKeepNothing)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO t_userlogon (c_user, mdate, mtime) VALUES ('01', DATE_FORMAT(NOW(), '%Y-%m-%d'), DATE_FORMAT(NOW(), '%H:%i:%s'))");
    const Figures before = Now();
    const QString present = QStringLiteral("현재 다른 사용자가 작업 중입니다.\n\n김철수\n\n");
    {
        // No, the question's default: nothing is purged.
        auto* f = new FrmTool_ClearPart;
        Drive(f, {2, 4});
        EXPECT_TRUE(HasBox(present));
        EXPECT_FALSE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
        EXPECT_EQ(Count(QStringLiteral("sale")), kBulk + 7);
        f->Unload();
    }
    struct Save {
        const char* what;
        std::function<bool()> run;
        bool kept;
    };
    const QList<Save> saves = {
        {"a voucher line with its balance",
         [] {
             return SqlTransaction::Run([](SqlTransaction& tx) {
                        if (!tx.Execute(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) "
                                                       "VALUES ('231215019999', 1, 1, 'C0000001', 'P00001', 1, 1100, '2023-12-15', 0)"))
                                 .Ok())
                            return false;
                        modMain_SQL_Trans::UpdateCustBaln(QStringLiteral("C0000001"), 1100, 1);
                        return !tx.Failed();
                    })
                 .Ok();
         },
         false},
        {"a change outside a transaction",
         [] { return modMySQL_Func::ExecSql(QStringLiteral("UPDATE buy SET qnt = qnt + 1 WHERE code = '230201010001'")) == 1; },
         false},
        {"a change the purge does not touch",
         [] {
             return modMySQL_Func::ExecSql(QStringLiteral(
                        "INSERT INTO userlog (ucode, logdate, logtime, bigo) VALUES ('01', '2024-05-10', '10:00', '곁에서')")) == 1;
         },
         true},
    };
    struct Seen {
        bool ok;
        bool standing;  // the purge still waited where it was held
        QStringList boxes;
    };
    QList<Seen> seen;
    auto* f = new FrmTool_ClearPart;
    ASSERT_TRUE(DriveHeld(f, [&] {
        for (const Save& s : saves) {
            const qsizetype shown = TestEnv::Boxes().size();
            const bool ok = s.run();
            const bool standing = PurgeStands();
            QCoreApplication::processEvents();
            QStringList boxes;
            for (qsizetype i = shown; i < TestEnv::Boxes().size(); ++i)
                boxes << TestEnv::Boxes()[i].prompt;
            seen << Seen{ok, standing, boxes};
        }
    }));
    ASSERT_EQ(seen.size(), saves.size());
    for (int i = 0; i < saves.size(); ++i) {
        SCOPED_TRACE(saves[i].what);
        EXPECT_EQ(seen[i].ok, saves[i].kept) << seen[i].boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(seen[i].standing) << "answered only once the purge went on";
        EXPECT_EQ(seen[i].boxes, saves[i].kept ? QStringList() : QStringList{JobGuard::RunningText()});
    }
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    const QStringList log = f->txtLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(log, FullLog(f));
    // Nothing of the refused saves, the purge's carry-forward whole.
    EXPECT_EQ(Count(QStringLiteral("sale"), QStringLiteral("code = '231215019999'")), 0);
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(Now(), before);
    EXPECT_EQ(Count(QStringLiteral("userlog"), QStringLiteral("bigo = '곁에서'")), 1);
    f->Unload();
}

// A save whose transaction began before the purge (its first row in a
// table the purge leaves alone) and that reaches the purge's rows once the
// sales are copied and locked: told in Korean while the purge stands there,
// nothing of it kept, neither live nor in the archive; the purge completes as it would
// have without it.
TEST_F(PurgeBesideTheWindow, ASaveBegunBeforeThePurgeIsToldWhenItMeetsThePurge)
{
    REQUIRE_FIRM();
    const Figures before = Now();
    auto save = std::make_unique<SqlTransaction>();
    ASSERT_FALSE(save->Failed());
    ASSERT_TRUE(save->Execute(QStringLiteral("INSERT INTO userlog (ucode, logdate, logtime, bigo) VALUES ('01', '2024-05-10', '10:00', '먼저')")).Ok());
    SqlResult met;
    bool standing = false;
    auto* f = new FrmTool_ClearPart;
    ASSERT_TRUE(DriveHeld(f, [&] {
        met = save->Execute(QStringLiteral("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) "
                                           "VALUES ('231215019998', 1, 1, 'C0000001', 'P00001', 1, 1100, '2023-12-15', 0)"));
        standing = PurgeStands();
        save.reset();  // rolled back
        QCoreApplication::processEvents();
    }));
    EXPECT_EQ(met.ErrorNumber(), cMySQL::ErrJobRunning);
    EXPECT_TRUE(standing) << "told only once the purge went on";
    EXPECT_TRUE(HasBox(JobGuard::RunningText()));
    EXPECT_FALSE(HasBox(QStringLiteral("Error ")));
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_EQ(f->txtLog->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts), FullLog(f));
    // Nothing of the save: its first row is gone with it, its line is neither
    // live nor in the archive the purge wrote; the purge's carry-forward whole.
    EXPECT_EQ(Count(QStringLiteral("userlog"), QStringLiteral("bigo = '먼저'")), 0);
    ASSERT_FALSE(f->m_archive.isEmpty());
    EXPECT_EQ(WhereItIs(f->m_archive, QStringLiteral("231215019998")), QList<double>());
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(Now(), before);
    f->Unload();
}

// A month-end closing started through its window while the purge stands
// inside its transaction (the sales archived and locked): told in Korean
// that a purge runs and that nothing changed, no SQL box; no base and no
// closing month made; the purge then completes.
TEST_F(PurgeBesideTheWindow, AClosingBesideThePurgeIsToldThatThePurgeRuns)
{
    REQUIRE_FIRM();
    const Figures before = Now();
    const int bases = Count(QStringLiteral("cust_base"), QStringLiteral("yyyymm <> '000000'"));
    QStringList told;
    auto* f = new FrmTool_ClearPart;
    ASSERT_TRUE(DriveHeld(f, [&] {
        const qsizetype shown = TestEnv::Boxes().size();
        auto* lock = new FrmTool_LockMon;
        lock->Load();
        lock->htYear->SetText(QStringLiteral("2023"));
        lock->htMon->SetText(QStringLiteral("12"));
        QTest::mouseClick(lock->btnLock, Qt::LeftButton);
        for (qsizetype i = shown; i < TestEnv::Boxes().size(); ++i)
            told << TestEnv::Boxes()[i].prompt;
        EXPECT_TRUE(lock->IsLoaded());
        lock->Unload();
    }));
    EXPECT_EQ(told, QStringList{QStringLiteral("다른 작업장에서 자료정리(작업전표 정리)를 하고 있어 마감하지 못했습니다.\r\n"
                                               "마감년월과 월 기초는 바뀌지 않았습니다. 자료정리가 끝난 뒤 다시 마감하세요.")});
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_EQ(Text(QStringLiteral("SELECT optvalue FROM options WHERE optname = '마감년월'")), QStringLiteral("000000"));
    EXPECT_EQ(Count(QStringLiteral("cust_base"), QStringLiteral("yyyymm <> '000000'")), bases);
    EXPECT_EQ(Count(QStringLiteral("sale")), 2);
    EXPECT_EQ(Now(), before);
    f->Unload();
}

// The purge's session killed by the server while it writes the archive
// (held as it starts to copy saletype, the sales copied): the window says in Korean that the
// server was lost and that nothing was deleted; every table stands as
// before and no archive is left.
TEST_F(PurgeBesideTheWindow, TheServerLostWhileTheArchiveIsWrittenIsToldAsSuch)
{
    REQUIRE_FIRM();
    const std::map<QString, QString> before = Tables();
    const QStringList archives = Archives();
    auto* f = new FrmTool_ClearPart;
    int killed = 0;
    ASSERT_TRUE(DriveHeld(
        f,
        [&] {
            // The purge's session: the one on this database with a
            // transaction open.
            const QStringList ids = Text("SELECT GROUP_CONCAT(p.id) FROM information_schema.processlist p JOIN "
                                         "information_schema.innodb_trx t ON t.trx_mysql_thread_id = p.id "
                                         "WHERE p.db = DATABASE() AND p.id <> CONNECTION_ID()")
                                        .split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& id : ids)
                killed += db.Exec(QStringLiteral("KILL CONNECTION %1").arg(id)) ? 1 : 0;
        },
        {modMsgBox::AnsYes}));
    ASSERT_EQ(killed, 1);
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_EQ(TestEnv::Boxes()[1].prompt,
              QStringLiteral("데이터베이스 서버와의 연결이 끊어져 자료정리를 하지 못했습니다.\n"
                             "아무것도 삭제하지 않았습니다. 서버와 네트워크를 확인한 뒤 다시 실행하세요."));
    EXPECT_FALSE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(Archives(), archives);
    f->Unload();
}

// A workstation that posts back-dated lines all the while (each its own
// transaction, waits of a second as beside a job): the purge completes, and
// every line that workstation stored stands once, live or in the archive.
TEST_F(PurgeBesideTheWindow, APurgeBesidePostingWorkstationsCompletes)
{
    REQUIRE_FIRM();
    Session poster(db, 1);
    ASSERT_TRUE(poster.Ok());
    std::atomic<bool> stop{false};
    std::atomic<int> tries{0};
    QStringList stored;
    std::thread posting([&] {
        for (int i = 1; !stop; ++i) {
            const QByteArray code = "2312209" + QByteArray::number(i).rightJustified(5, '0');
            ++tries;
            const bool ok = poster.Run("START TRANSACTION") >= 0 &&
                            poster.Run("INSERT INTO sale (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) VALUES ('" +
                                       code + "', 1, 1, 'C0000002', 'P00001', 1, 10, '2023-12-20', 0)") == 1 &&
                            poster.Run("UPDATE customer SET curn_baln_sale = curn_baln_sale + 10 WHERE code = 'C0000002'") == 1 &&
                            poster.Run("COMMIT") >= 0;
            if (ok)
                stored << QString::fromLatin1(code);
            else
                poster.Run("ROLLBACK");
            QThread::msleep(2);
        }
    });
    const int before = tries;
    const DataPurge::Outcome o = DataPurge::Run(QStringLiteral("2024-01-01"), {DataPurge::Vouchers, DataPurge::Expenses});
    const int during = tries - before;
    stop = true;
    posting.join();
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_GT(during, 1);
    ASSERT_FALSE(stored.isEmpty());
    QSet<QString> archived;
    AdoConnection a;
    a.Open(o.archive);
    for (RecordsetPtr rs = a.OpenRecordset(QStringLiteral("SELECT code FROM sale WHERE code LIKE '2312209%'")); !rs->Eof(); rs->MoveNext())
        archived << rs->Fields(0);
    const QString copied = a.OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM sale"))->Fields(0);
    a.Close();
    QSet<QString> live;
    const SqlResult rows = modMySQL_Func::Query(QStringLiteral("SELECT code FROM sale WHERE code LIKE '2312209%'"));
    for (const SqlRow row : rows.Rows())
        live << row.Text(0);
    EXPECT_FALSE(live.intersects(archived));
    EXPECT_EQ(live + archived, QSet<QString>(stored.begin(), stored.end()));
    EXPECT_TRUE(o.log.contains(QStringLiteral("[자료삭제]: %1건의 [매출]자료가 삭제되었습니다.").arg(copied))) << o.log.join('|').toStdString();
}

// Notes and hand-keyed cards keyed in on another workstation, dated before
// the cut-off, while the purge runs: each stored one is either still there
// (it came after the purge) or in the archive, never both, and the carried
// rows hold exactly the archived ones' money, a site, kind and account each.
// The purge is held where its archive is written and nothing is carried or
// deleted yet: a note and a card keyed then wait for the purge's end and
// stay, instead of landing between the copy and the delete.
TEST_F(PurgeBesideTheWindow, NotesAndCardsKeyedBesideThePurgeAreCarriedAsArchived)
{
    REQUIRE_FIRM();
    Session keyer(db, 1), late(db);
    ASSERT_TRUE(keyer.Ok() && late.Ok());
    std::atomic<bool> stop{false};
    std::atomic<int> tries{0};
    // Stored, by table: code -> "site:kind:account:amount".
    std::map<QString, QString> stored[2];
    std::mutex storing;
    std::thread keying([&] {
        const int kinds[] = {2, 3, 4, 8, 8};
        for (int i = 1; !stop; ++i) {
            const bool in = i % 3 != 0;
            const int kind = kinds[i % 5], site = 1 + i % 2;
            const QByteArray sub = kind == 8 ? QByteArray::number(1 + i % 2) : "가" + QByteArray::number(i);
            const QByteArray amount = QByteArray::number(100 + i);
            const QByteArray table = in ? "receive" : "payment";
            ++tries;
            const bool ok = keyer.Run("INSERT INTO " + table + " (ocode, dealdate, ccode, amount, type, subcode) VALUES (" +
                                      QByteArray::number(site) + ", '2023-12-20', 'C0000002', " + amount + ", " +
                                      QByteArray::number(kind) + ", '" + sub + "')") == 1;
            std::lock_guard lock(storing);
            if (ok)
                stored[in ? 0 : 1][QString::number(keyer.InsertId())] =
                    QStringLiteral("%1:%2:%3:%4").arg(site).arg(kind).arg(kind == 8 ? QString::fromUtf8(sub) : QStringLiteral("1"))
                        .arg(QString::fromLatin1(amount));
            QThread::msleep(2);
        }
    });
    // Both keyers end with the test, whatever stops it.
    std::thread keyingLate;
    struct Joined {
        std::atomic<bool>& stop;
        std::thread &a, &b;
        ~Joined()
        {
            stop = true;
            for (std::thread* t : {&a, &b})
                if (t->joinable())
                    t->join();
        }
    } joined{stop, keying, keyingLate};
    const int before = tries;
    DataPurge::Job job(QStringLiteral("2024-01-01"), {DataPurge::Vouchers});
    StepHold hold(job, [](const DataPurge::Progress& p) { return p.step == QStringLiteral("이월"); });
    ASSERT_TRUE(job.Start()) << job.Result().error.toStdString();
    ASSERT_TRUE(hold.Standing());
    // What a clerk keys while it stands there: stored once the purge ends
    // (or refused by the server as the loser of a deadlock with it).
    std::atomic<bool> answered{false};
    keyingLate = std::thread([&] {
        for (const char* sql : {"INSERT INTO receive (ocode, dealdate, ccode, amount, type, subcode) "
                                "VALUES (1, '2023-12-20', 'C0000002', 7001, 2, 'LATE1')",
                                "INSERT INTO payment (ocode, dealdate, ccode, amount, type, subcode) "
                                "VALUES (2, '2023-12-20', 'C0000002', 7002, 8, '2')"}) {
            if (late.Run(sql) != 1) {
                EXPECT_EQ(late.Errno(), 1213u) << late.Error();
                break;
            }
            const bool in = QByteArray(sql).contains("receive");
            std::lock_guard lock(storing);
            stored[in ? 0 : 1][QString::number(late.InsertId())] =
                in ? QStringLiteral("1:2:1:7001") : QStringLiteral("2:8:2:7002");
        }
        answered = true;
    });
    // The note has reached the server and is kept waiting there.
    QElapsedTimer waited;
    waited.start();
    bool sent = false;
    while (!answered && !sent && waited.elapsed() < Patience::kMs) {
        sent = db.Scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE id = %1 AND info LIKE 'INSERT%'")
                             .arg(late.Id())) != QStringLiteral("0");
        QTest::qWait(2);
    }
    EXPECT_TRUE(sent || answered);
    QTest::qWait(300);
    EXPECT_FALSE(answered) << "keyed beside the purge between its archive and its delete";
    ASSERT_TRUE(ReleasedToItsEnd(hold, job));
    keyingLate.join();
    const DataPurge::Outcome o = job.Result();
    const int during = tries - before;
    stop = true;
    keying.join();
    ASSERT_TRUE(o.ok) << o.error.toStdString();
    EXPECT_GT(during, 1);
    EXPECT_TRUE(answered);
    // The net the archive holds of each site, kind and account, and the codes.
    std::map<QString, double> archivedNet;
    QSet<QString> archived[2];
    AdoConnection a;
    a.Open(o.archive);
    for (int t = 0; t < 2; ++t)
        for (RecordsetPtr rs = a.OpenRecordset(QStringLiteral("SELECT code, ocode, type, subcode, amount FROM ") +
                                               (t == 0 ? QStringLiteral("receive") : QStringLiteral("payment")) +
                                               QStringLiteral(" WHERE type <> 7"));
             !rs->Eof(); rs->MoveNext()) {
            archived[t] << rs->Fields(0);
            const QString key = rs->Fields(1) + QLatin1Char(':') + rs->Fields(2) + QLatin1Char(':') +
                                (rs->Fields(2).toInt() > 4 ? rs->Fields(3) : QStringLiteral("1"));
            archivedNet[key] += (t == 0 ? 1 : -1) * rs->Fields(4).toDouble();
        }
    a.Close();
    for (int t = 0; t < 2; ++t) {
        SCOPED_TRACE(t == 0 ? "receipts" : "payments");
        QSet<QString> live, keyed;
        const SqlResult rows = modMySQL_Func::Query(QStringLiteral("SELECT code FROM ") +
                                                    (t == 0 ? QStringLiteral("receive") : QStringLiteral("payment")) +
                                                    QStringLiteral(" WHERE dealdate = '2023-12-20'"));
        for (const SqlRow row : rows.Rows())
            live << row.Text(0);
        for (const auto& [code, what] : stored[t])
            keyed << code;
        EXPECT_FALSE(live.intersects(archived[t]));
        EXPECT_TRUE((live + archived[t]).contains(keyed));
        EXPECT_EQ(live - keyed, QSet<QString>());
    }
    std::map<QString, double> carried;
    const SqlResult c = modMySQL_Func::Query(QStringLiteral("SELECT ocode, type, subcode, amount, sdate FROM fundcarry"));
    for (const SqlRow row : c.Rows()) {
        EXPECT_EQ(row.Text(4), QStringLiteral("2024-01-01"));
        carried[row.Text(0) + QLatin1Char(':') + row.Text(1) + QLatin1Char(':') + row.Text(2)] += row.Num(3);
    }
    EXPECT_EQ(carried, archivedNet);
    EXPECT_FALSE(carried.empty());
}

// The server itself killed (not only the purge's session) while the purge
// reads the sales into its archive: the window says in Korean that the
// server was lost and that nothing was deleted; with the server back every
// row stands and no archive is left. The firm is on a server of this
// test's own; the moment is seen on it: the purge's read of the sales
// waits on a line that a third connection holds, the lines before it sent.
TEST_F(PurgeBesideTheWindow, TheServerKilledWhileTheArchiveIsWrittenIsToldAsSuch)
{
    REQUIRE_FIRM();
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    OwnFirm(2000);
    if (HasFatalFailure())
        return;
    std::unique_ptr<cMySQL> own = server.Connect();
    ASSERT_TRUE(own);
    // The program's connection on that server until the test ends.
    ConnectionSwap swap(std::move(own));
    const QStringList archives = Archives();
    MYSQL* holder = Root();
    MYSQL* watcher = Root();
    ASSERT_TRUE(holder && watcher);
    ASSERT_EQ(Run(holder, "USE firm"), QString());
    ASSERT_EQ(Run(holder, "START TRANSACTION"), QString());
    ASSERT_EQ(Run(holder, "SELECT code FROM sale WHERE code = '220000001500' FOR UPDATE"), QString());
    bool killed = false;
    auto* f = new FrmTool_ClearPart;
    Drive(f, {2, 4}, [&](const Tick&) {
        // Held for a second on its read of the sales: on the held line
        // (alone the read takes milliseconds; the purge waits 3 s at most).
        if (killed || Scalar(watcher, "SELECT COUNT(*) FROM information_schema.processlist WHERE db = 'firm' "
                                      "AND info LIKE 'SELECT%FROM sale%FOR UPDATE' AND time_ms >= 1000") != "1")
            return;
        killed = KillServer();
    });
    mysql_close(holder);
    mysql_close(watcher);
    ASSERT_TRUE(killed);
    QStringList shown;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        shown << b.prompt;
    EXPECT_EQ(shown.value(1), QStringLiteral("데이터베이스 서버와의 연결이 끊어져 자료정리를 하지 못했습니다.\n"
                                            "아무것도 삭제하지 않았습니다. 서버와 네트워크를 확인한 뒤 다시 실행하세요."))
        << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_FALSE(HasBox(QStringLiteral("Item cannot be found")));
    EXPECT_EQ(Archives(), archives);
    f->Unload();

    // Back up, the firm holds every row it held.
    ASSERT_TRUE(server.Start());
    MYSQL* c = Root();
    ASSERT_TRUE(c);
    EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM firm.sale WHERE dealdate < '2024-01-01'"), QStringLiteral("2000"));
    EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM firm.receive"), QStringLiteral("1"));
    EXPECT_EQ(Scalar(c, "SELECT COUNT(*) FROM firm.cashbook WHERE acntname = '" + Cp949::FromUnicode(QStringLiteral("전기이월")) + "'"),
              QStringLiteral("0"));
    mysql_close(c);
}

// A purge started while the server, back from a crash, still rolls back
// the purge it was killed in (the job's row and every row that purge had
// deleted are locked by that rollback, which has no session): the window
// shows that it waits for the server's recovery, runs again by itself once
// the locks are gone and purges; it never says that another workstation is
// saving (a run that may not wait says that the server is recovering). A
// workstation's transaction that holds the job's row is told so, as before.
TEST_F(PurgeBesideTheWindow, APurgeRightAfterACrashWaitsForTheServersRecovery)
{
    REQUIRE_FIRM();
    constexpr int kSales = 2000;
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    OwnFirm(kSales);
    if (HasFatalFailure())
        return;
    // The purge killed with the server: its job row taken, its cut-off noted
    // in the settings (undone last, so held to the end of the rollback), the
    // sales deleted, and a long work after them (a table of this test's own
    // shaped as the sales, many rows) that keeps the rollback going a while:
    // past two runs' lock waits and the window's tick on a loaded machine.
    {
        MYSQL* killedPurge = Root();
        ASSERT_TRUE(killedPurge);
        ASSERT_EQ(Run(killedPurge, "USE firm"), QString());
        ASSERT_EQ(Run(killedPurge, "CREATE TABLE long_work LIKE sale"), QString());
        ASSERT_EQ(Run(killedPurge, "INSERT INTO long_work (code, ocode, scode, ccode, pcode, qnt, total, dealdate, gatype) "
                                   "SELECT CONCAT('21', LPAD(seq, 10, '0')), 1, 1, 'C0000001', 'P00001', 1, 10, '2021-03-01', 0 "
                                   "FROM seq_1_to_900000"),
                  QString());
        ASSERT_EQ(Run(killedPurge, "START TRANSACTION"), QString());
        ASSERT_EQ(Run(killedPurge, "SELECT name FROM job_guard WHERE name = 'purge' FOR UPDATE"), QString());
        ASSERT_EQ(Run(killedPurge, "INSERT INTO options (optname, optvalue) VALUES ('" +
                                       Cp949::FromUnicode(CommonOptions::Name(CommonOptions::PurgeCutoff)) +
                                       "', '2024-01-01') ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)"),
                  QString());
        ASSERT_EQ(Run(killedPurge, "DELETE FROM sale WHERE dealdate < '2024-01-01'"), QString());
        ASSERT_EQ(Run(killedPurge, "DELETE FROM long_work"), QString());
        ASSERT_TRUE(KillServer());
        mysql_close(killedPurge);
    }
    ASSERT_TRUE(server.Start());
    MYSQL* watcher = Root();
    ASSERT_TRUE(watcher);
    const QByteArray rollingBack =
        "SELECT COUNT(*) FROM information_schema.innodb_trx WHERE trx_mysql_thread_id = 0 AND trx_state = 'ROLLING BACK'";
    ASSERT_EQ(Scalar(watcher, rollingBack), QStringLiteral("1")) << "the server's recovery is under way";
    ConnectionSwap swap(server.Connect());
    ASSERT_TRUE(modMySQL_Func::g_oMySQL[0]);
    // Not waited for at all, the run says that the server is still
    // recovering and deletes nothing.
    {
        const int wait = DataPurge::RecoveryWaitSeconds;
        DataPurge::RecoveryWaitSeconds = 0;
        auto* impatient = new FrmTool_ClearPart;
        Drive(impatient, {2, 4});
        DataPurge::RecoveryWaitSeconds = wait;
        EXPECT_TRUE(HasBox(JobGuard::RecoveringText()));
        EXPECT_FALSE(HasBox(JobGuard::SavingText()));
        EXPECT_EQ(Scalar(watcher, "SELECT COUNT(*) FROM firm.sale"), QString::number(kSales));
        impatient->Unload();
    }
    ASSERT_EQ(Scalar(watcher, rollingBack), QStringLiteral("1")) << "the recovery outlasts the first run";
    // Waited for: the window shows the wait, and the run goes on once the
    // rollback is over.
    auto* f = new FrmTool_ClearPart;
    bool metRecovery = false;
    Drive(f, {2, 4}, [&](const Tick& t) {
        if (!metRecovery && t.step == QStringLiteral("단계: 서버 복구 대기"))
            metRecovery = Scalar(watcher, rollingBack) == QStringLiteral("1");
    });
    EXPECT_TRUE(metRecovery) << "the window showed the wait for the recovery while it went on";
    EXPECT_TRUE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    EXPECT_FALSE(HasBox(JobGuard::SavingText()));
    EXPECT_FALSE(HasBox(JobGuard::RecoveringText()));
    EXPECT_EQ(Scalar(watcher, "SELECT COUNT(*) FROM firm.sale"), QStringLiteral("0"));
    EXPECT_EQ(Scalar(watcher, "SELECT COUNT(*) FROM firm.receive"), QStringLiteral("0"));
    f->Unload();

    // Another workstation's transaction on the job's row is a workstation's.
    MYSQL* other = Root();
    ASSERT_TRUE(other);
    ASSERT_EQ(Run(other, "USE firm"), QString());
    ASSERT_EQ(Run(other, "START TRANSACTION"), QString());
    ASSERT_EQ(Run(other, "SELECT name FROM job_guard WHERE name = 'purge' LOCK IN SHARE MODE"), QString());
    auto* again = new FrmTool_ClearPart;
    Drive(again, {2, 4});
    EXPECT_TRUE(HasBox(JobGuard::SavingText()));
    EXPECT_FALSE(HasBox(QStringLiteral("삭제가 완료되었습니다.")));
    again->Unload();
    mysql_close(other);
    mysql_close(watcher);
}
