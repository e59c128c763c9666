// What a product import leaves behind beyond the products: the opening
// stock's price as the average cost a sale then carries, and, when the
// firm's server is killed in the middle of the import, a pass that stops
// there with one box saying how far it got.
#include "support/ClosingJob.h"
#include "ImportWindowFixture.h"
#include "core/db/JobGuard.h"
#include "core/db/PrivateServer.h"
#include "core/db/modLockMon.h"
#include "core/db/SchemaSetup.h"
#include "core/db/modMySQL_Func.h"
#include "support/OwnServer.h"
#include "vouchers/SlipStore.h"
#include "support/Patience.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QThread>
#include <csignal>
#include <mysql.h>

namespace {
class ImportKeeps : public ImportWindowTest {};

// Products with an opening quantity of 20 at 300 and of 5 at 450, and one
// without opening stock.
std::vector<QStringList> openingRows(const QString& prefix, int n)
{
    std::vector<QStringList> rows{{QStringLiteral("상품코드"), QStringLiteral("상품명"), QStringLiteral("매입가"), QStringLiteral("기초재고")}};
    const char* buy[] = {"#300", "#450", "#700"};
    const char* qnt[] = {"#20", "#5", ""};
    for (int i = 0; i < n; ++i)
        rows.push_back({prefix + QString::number(i + 1), QStringLiteral("지우개%1").arg(i + 1), QString::fromLatin1(buy[i % 3]),
                        QString::fromLatin1(qnt[i % 3])});
    return rows;
}
}

// A row stored alone and a group stored together: the opening price is the
// average cost at the site, and a sale of 20 through the voucher store
// carries 20 × 300 as its cost.
TEST_F(ImportKeeps, AnImportedOpeningStockIsTheCostOfASale)
{
    REQUIRE_FIRM();
    struct Case {
        const char* prefix;
        int rows;
    };
    open(0);
    for (const Case& k : {Case{"OA", 1}, Case{"OG", 3}}) {
        const QString prefix = QString::fromLatin1(k.prefix);
        SCOPED_TRACE(k.prefix);
        const QString path = file(prefix + QStringLiteral(".xlsx"));
        ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"), openingRows(prefix, k.rows)}}));
        load(path);
        run({Yes, Yes});
        ASSERT_TRUE(log().contains(QStringLiteral("%1건의 자료를 가져오기 하였습니다.").arg(k.rows))) << log().toStdString();
        const QString code = prefix + QStringLiteral("1");
        EXPECT_EQ(Num("SELECT avecost FROM product_d WHERE ocode = 1 AND pcode = '" + code + "'"), 300);
        if (k.rows > 1) {
            EXPECT_EQ(Num("SELECT avecost FROM product_d WHERE ocode = 1 AND pcode = '" + prefix + "2'"), 450);
            EXPECT_EQ(Num("SELECT avecost FROM product_d WHERE ocode = 1 AND pcode = '" + prefix + "3'"), 0)
                << "no opening stock: nothing set";
        }
        SlipBatch sale(1);
        sale.SetColumns({QStringLiteral("ocode"), QStringLiteral("ccode"), QStringLiteral("scode"), QStringLiteral("pcode"),
                         QStringLiteral("qnt"), QStringLiteral("price"), QStringLiteral("amount"), QStringLiteral("total"),
                         QStringLiteral("dealdate"), QStringLiteral("regucode")});
        sale.AddValues({1, QStringLiteral("C0000001"), 1, code, 20.0, 500.0, 10000.0, 10000.0, QStringLiteral("2024-03-05"),
                        QStringLiteral("01")},
                       SlipBatch::CodePrefix(QStringLiteral("2024-03-05"), QStringLiteral("01")));
        ASSERT_TRUE(sale.Store().Ok());
        EXPECT_EQ(Num("SELECT cost FROM sale WHERE pcode = '" + code + "'"), 6000);
    }
}

// A product import with opening stock while a month-end closing of another
// workstation builds its first bases from the openings (its run held at
// September's customers): the pass stops at its
// first group with the closing's text in one box and keeps nothing of it.
TEST_F(ImportKeeps, AnImportBesideARunningClosingStopsAndKeepsNothing)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES ('202309', 'C0000001', 0, 99)");
    const QString path = file(QStringLiteral("closing.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"), openingRows(QStringLiteral("CL"), 3)}}));
    open(0);
    load(path);
    modLockMon::Job job(QStringLiteral("2023-11"), QStringLiteral("2023-05"));
    ClosingJob::Hold hold(job, 6);
    ASSERT_TRUE(job.Start());
    ASSERT_TRUE(hold.Standing());
    QElapsedTimer wait;
    wait.start();

    run({Yes, Yes});
    const QString closing = JobGuard::ClosingText().section(QStringLiteral("\r\n"), 0, 0);
    ASSERT_EQ(TestEnv::Boxes().size(), 3u) << boxes();
    EXPECT_TRUE(TestEnv::Boxes()[2].prompt.startsWith(closing)) << boxes();
    EXPECT_TRUE(TestEnv::Boxes()[2].prompt.contains(QStringLiteral("0건을 저장하였습니다."))) << boxes();
    EXPECT_EQ(Count(QStringLiteral("product_m"), QStringLiteral("code LIKE 'CL%'")), 0);
    EXPECT_EQ(Count(QStringLiteral("invn_base"), QStringLiteral("pcode LIKE 'CL%'")), 0);

    hold.Release();
    while (!job.Done() && wait.elapsed() < Patience::kMs)
        QTest::qWait(5);
    ASSERT_TRUE(job.Done());
    EXPECT_EQ(job.Result(), modLockMon::LockResult::Done) << job.Error().toStdString();
}

namespace {
// The fixture firm on the test's own server, the query services on it.
bool firmOn(OwnServer& server)
{
    MYSQL* c = mysql_init(nullptr);
    mysql_options(c, MYSQL_SET_CHARSET_NAME, "euckr");
    const QByteArray so = QFile::encodeName(OwnServer::Socket());
    QString err;
    bool ok = mysql_real_connect(c, "localhost", "root", nullptr, nullptr, 0, so.constData(),
                                 CLIENT_MULTI_RESULTS | CLIENT_MULTI_STATEMENTS) &&
              SchemaSetup::CreateDatabase(c, QStringLiteral("firm"), &err) && mysql_select_db(c, "firm") == 0 &&
              SchemaSetup::Apply(c, &err);
    mysql_close(c);
    EXPECT_TRUE(ok) << err.toStdString();
    std::unique_ptr<cMySQL> own = server.Connect();
    if (!ok || !own)
        return false;
    for (const QString& s : SchemaSetup::SplitStatements(TestFirm::Sql()))
        if (!own->ExecuteText(s).Ok())
            return false;
    modMySQL_Func::ResetConnections();
    modMySQL_Func::g_oMySQL[0] = std::move(own);
    modMySQL_Func::g_iDBIndex = 0;
    return true;
}

// As a crash: the server process is killed and gone when this returns; its
// pid file goes with it, so that the next start starts one.
bool killServer()
{
    const QString pidFile = PrivateServer::Dir() + QStringLiteral("/mysqld.pid");
    QFile f(pidFile);
    const long pid = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toLong() : 0;
    f.close();
    if (pid <= 0 || ::kill(pid_t(pid), SIGKILL) != 0)
        return false;
    auto alive = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray s = stat.readAll();
        const qsizetype close = s.lastIndexOf(')');
        return close >= 0 && close + 2 < s.size() && s[close + 2] != 'Z';
    };
    for (int i = 0; i < 300 && alive(); ++i)
        QThread::msleep(50);
    QFile::remove(pidFile);
    return !alive();
}
}

// 700 products, the server killed while the third group of 200 is read
// from the sheet: the pass stops at that group's first row with one box
// (no connect box, no box a row) saying that 400 rows were stored and from
// which row to go on; once the server is back exactly those 400 are there.
TEST_F(ImportKeeps, AServerKilledMidImportStopsItWithOneBoxSayingWhereToGoOn)
{
    REQUIRE_FIRM();
    OwnServer server;
    ASSERT_TRUE(server.Ok()) << server.Why().toStdString();
    ASSERT_TRUE(firmOn(server));
    const QString path = file(QStringLiteral("loss.xlsx"));
    ASSERT_TRUE(SheetFiles::WriteXlsx(path, {{QStringLiteral("S"), openingRows(QStringLiteral("K"), 700)}}));
    open(0);
    load(path);
    ImportFrame* f = m_win->Frame();
    bool killed = false;
    QObject::connect(f->ProgressBar1(), &QProgressBar::valueChanged, m_win, [&](int v) {
        if (!killed && v >= 450 && f->LogText().contains(QStringLiteral("가져오기작업 시작"))) {
            killed = true;
            ASSERT_TRUE(killServer());
        }
    });
    run({Yes, Yes});
    ASSERT_TRUE(killed);
    QStringList told;
    for (const TestEnv::Box& b : TestEnv::Boxes())
        told << b.prompt;
    // the backup question, "products exist already", and the one box of the stop
    ASSERT_EQ(told.size(), 3) << told.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(told[0], ImportFrame::BackupQuestion());
    EXPECT_TRUE(told[2].startsWith(QStringLiteral("데이터베이스 서버와의 연결이 끊어져 가져오기를 멈추었습니다.")))
        << told[2].toStdString();
    EXPECT_TRUE(told[2].contains(QStringLiteral("400건을 저장하였습니다.")));
    EXPECT_TRUE(told[2].contains(QStringLiteral("엑셀의 402행(작업범위 401행)부터 다시 가져오기 하세요.")));
    EXPECT_TRUE(log().contains(QStringLiteral("402행부터는 저장하지 않았습니다.")));
    EXPECT_TRUE(log().contains(QStringLiteral("400건의 자료를 가져오기 하였습니다.")));

    ASSERT_TRUE(server.Start()) << server.Why().toStdString();
    std::unique_ptr<cMySQL> back = server.Connect();
    ASSERT_TRUE(back);
    const SqlResult stored = back->Query(QStringLiteral("SELECT COUNT(*), MAX(code) FROM product_m WHERE code LIKE 'K%'"));
    ASSERT_TRUE(stored.Ok());
    EXPECT_EQ(stored.Row(0).Int(0), 400);
    EXPECT_EQ(back->Query(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE code = 'K400'")).Value(), QStringLiteral("1"));
    EXPECT_EQ(back->Query(QStringLiteral("SELECT COUNT(*) FROM product_m WHERE code = 'K401'")).Value(), QStringLiteral("0"));
}
