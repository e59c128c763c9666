// The month-end window: what it proposes, what it refuses, closing and
// releasing through its buttons.
#include "LockMonFirm.h"
#include "core/db/JobGuard.h"
#include "core/db/ReleaseChanges.h"
#include "core/db/modLockMon.h"
#include "tools/FrmTool_LockMon.h"
#include "ui/controls/HCText.h"
#include "support/HeldTable.h"
#include "support/TableHold.h"
#include "support/Patience.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QDate>
#include <QPushButton>
#include <QSpinBox>

class LockMonWindowTest : public SvcDbTest {
protected:
    FrmTool_LockMon* open()
    {
        auto* f = new FrmTool_LockMon;
        f->Load();
        return f;
    }
    static void type(FrmTool_LockMon* f, const QString& y, const QString& m)
    {
        f->htYear->SetText(y);
        f->htMon->SetText(m);
    }
    QString lastBox() const { return TestEnv::Boxes().isEmpty() ? QString() : TestEnv::Boxes().last().prompt; }
};

TEST_F(LockMonWindowTest, NothingRecordedNothingToClose)
{
    REQUIRE_TEST_DB(db);
    auto* f = open();
    EXPECT_EQ(f->Caption(), QStringLiteral("월 마감"));
    EXPECT_EQ(lastBox(), QStringLiteral("입력된 자료가 하나도 없어, 마감 할 필요가 없습니다."));
    EXPECT_FALSE(f->btnLock->isEnabled());
    EXPECT_FALSE(f->btnUnLock->isEnabled());
    EXPECT_EQ(f->htYear->Text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(f->htMon->Text(), QString::number(QDate::currentDate().month()));
    EXPECT_EQ(f->FirstOpenMonth(), QStringLiteral("000000"));
    f->Unload();
}

// Opened while another session holds the sales, the window's first read
// is told once as behind a held table: no "nothing recorded" after it, no
// month proposed, nothing to close from a reading that failed. Let go, it
// proposes the first month with lines.
TEST_F(LockMonWindowTest, OpenedBehindAHeldTableIsToldOnceAndProposesNothing)
{
    REQUIRE_TEST_DB(db);
    AddCustomer(QStringLiteral("C1"));
    AddBase(QStringLiteral("C1"), QStringLiteral("000000"), 0, 100);
    AddLine(1, "S1", "C1", "2023-07-15", 50);
    cMySQL& c = modMySQL_Func::MainConnection();
    for (const TableHold::Kind kind : TableHold::kEvery) {
        SCOPED_TRACE(TableHold::Named(kind));
        ASSERT_TRUE(c.Execute(QStringLiteral("SET SESSION lock_wait_timeout = 1")).Ok());
        TableHold hold(db.Name(), QStringLiteral("sale"), kind);
        ASSERT_TRUE(hold.Holding()) << hold.Why().toStdString();
        FrmTool_LockMon* f = nullptr;
        cMySQL::ReportScope::NewAction();
        ExpectToldOnceBehind(hold, c, [&] { f = open(); });
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(f->btnLock->isEnabled());
        EXPECT_FALSE(f->btnUnLock->isEnabled());
        hold.Release();
        f->Unload();
        QCoreApplication::processEvents();
        TestEnv::Clear();
        cMySQL::ReportScope::NewAction();
        f = open();
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << lastBox().toStdString();
        EXPECT_EQ(f->htYear->Text(), QStringLiteral("2023"));
        EXPECT_EQ(f->htMon->Text(), QStringLiteral("07"));
        EXPECT_TRUE(f->btnLock->isEnabled());
        f->Unload();
        QCoreApplication::processEvents();
    }
}

TEST_F(LockMonWindowTest, CloseRefuseAndRelease)
{
    REQUIRE_TEST_DB(db);
    AddCustomer(QStringLiteral("C1"));
    AddBase(QStringLiteral("C1"), QStringLiteral("000000"), 0, 100);
    AddLine(1, "S1", "C1", "2023-07-15", 50);
    AddLine(1, "S2", "C1", "2023-09-20", 30);
    auto* f = open();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(f->htYear->Text(), QStringLiteral("2023"));
    EXPECT_EQ(f->htMon->Text(), QStringLiteral("07"));
    EXPECT_FALSE(f->btnUnLock->isEnabled());

    struct Refusal { const char* y; const char* m; const char* box; };
    const Refusal refusals[] = {
        {"2023", "13", "날짜입력이 잘못 되었습니다."},
        {"2023", "06", "이미 마감된 년월입니다.\r\n해제후 마감이 가능합니다."},
        {"", "", "날짜입력이 잘못 되었습니다."},
    };
    for (const Refusal& r : refusals) {
        type(f, QString::fromLatin1(r.y), QString::fromLatin1(r.m));
        f->btnLock_Click();
        EXPECT_EQ(lastBox(), QString::fromUtf8(r.box)) << r.y << "-" << r.m;
    }
    const QDate today = QDate::currentDate();
    type(f, QString::number(today.year()), QString::number(today.month()));
    f->btnLock_Click();
    EXPECT_EQ(lastBox(), QStringLiteral("당월은 마감처리를 할 수 없습니다.\r\n전월까지만 가능합니다."));
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cust_base WHERE yyyymm <> '000000'"), 0);

    type(f, QStringLiteral("2023"), QStringLiteral("9"));
    f->btnLock_Click();
    EXPECT_EQ(lastBox(), QStringLiteral("마감작업이 완료 되었습니다."));
    EXPECT_FALSE(f->IsLoaded());
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("202309"));
    EXPECT_EQ(Num("SELECT baln_sale FROM cust_base WHERE yyyymm = '202310' AND ccode = 'C1'"), 180);

    TestEnv::Clear();
    f = open();
    EXPECT_EQ(f->FirstOpenMonth(), QStringLiteral("2023-10"));
    EXPECT_EQ(f->htMon->Text(), QStringLiteral("10"));
    EXPECT_FALSE(f->btnUnLock->isEnabled()) << "an open month";
    f->htMon->SetText(QStringLiteral("9"));
    EXPECT_TRUE(f->btnUnLock->isEnabled()) << "a closed month";
    f->udLimit->setValue(8);
    EXPECT_EQ(f->htMon->Text(), QStringLiteral("08"));
    EXPECT_TRUE(f->btnUnLock->isEnabled());

    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    f->btnUnLock_Click();
    EXPECT_EQ(lastBox(), QStringLiteral("2023-08월이후의 모든 마감을 정말로 해제 하시겠습니까?"));
    EXPECT_EQ(TestEnv::Boxes().last().style & modMsgBox::StyleDefaultButton2, modMsgBox::StyleDefaultButton2);
    EXPECT_GT(Num("SELECT COUNT(*) FROM cust_base WHERE yyyymm = '202309'"), 0);

    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnUnLock_Click();
    EXPECT_EQ(lastBox(), QStringLiteral("마감해제가 완료 되었습니다."));
    EXPECT_FALSE(f->btnUnLock->isEnabled());
    EXPECT_TRUE(f->IsLoaded());
    EXPECT_EQ(f->FirstOpenMonth(), QStringLiteral("2023-08"));
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("202307"));
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(DISTINCT yyyymm ORDER BY yyyymm) FROM cust_base"),
              QStringLiteral("000000,202308"));

    type(f, QStringLiteral("2023"), QStringLiteral("10"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnUnLock_Click();
    EXPECT_EQ(lastBox(), QStringLiteral("해당월은 마감처리가 되어 있지 않습니다."));
    f->btnClose_Click();
    EXPECT_FALSE(f->IsLoaded());
}

// Closing several months through the button: the progress window shows
// while the bases are made, and is gone at the end.
TEST_F(LockMonWindowTest, ClosingSeveralMonthsShowsItsProgressAsItGoes)
{
    REQUIRE_TEST_DB(db);
    AddCustomer(QStringLiteral("C1"));
    AddBase(QStringLiteral("C1"), QStringLiteral("000000"), 0, 100);
    for (int m = 1; m <= 6; ++m)
        AddLine(1, QStringLiteral("S%1").arg(m), "C1", QStringLiteral("2023-%1-10").arg(m, 2, 10, QLatin1Char('0')), 10 * m);
    auto* f = open();
    type(f, QStringLiteral("2023"), QStringLiteral("6"));
    int seen = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (f->dlgProgress->isVisible())
            ++seen;
    });
    watch.start(0);
    QTest::mouseClick(f->btnLock, Qt::LeftButton);
    watch.stop();
    EXPECT_EQ(lastBox(), QStringLiteral("마감작업이 완료 되었습니다."));
    EXPECT_GT(seen, 0);
    EXPECT_FALSE(f->dlgProgress->isVisible());
    EXPECT_EQ(f->barRun->value(), 12);
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(DISTINCT yyyymm ORDER BY yyyymm) FROM cust_base"),
              QStringLiteral("000000,202302,202303,202304,202305,202306,202307"));
    EXPECT_EQ(Num("SELECT baln_sale FROM cust_base WHERE yyyymm = '202307' AND ccode = 'C1'"), 310);
}

// The closing runs beside its window: while it waits on a lot that another
// workstation holds, the window's timers go on and its progress shows; a
// cancel then leaves every base as it was, and closing again builds the
// pinned bases.
class LockMonBesideTest : public LockMonFirmTest {
protected:
    QString lastBox() const { return TestEnv::Boxes().isEmpty() ? QString() : TestEnv::Boxes().last().prompt; }
    // The window open with March 2024 typed into its boxes as a clerk types it.
    static FrmTool_LockMon* openOnMarch()
    {
        auto* f = new FrmTool_LockMon;
        f->Load();
        f->show();
        for (HCText* box : {f->htYear, f->htMon}) {
            box->txtBox()->setFocus();
            box->txtBox()->selectAll();
            QTest::keyClicks(box->txtBox(), box == f->htYear ? QStringLiteral("2024") : QStringLiteral("3"));
        }
        return f;
    }
};

TEST_F(LockMonBesideTest, ClosingRunsBesideTheWindowAndCancelLeavesEveryBase)
{
    REQUIRE_TEST_DB(db);
    FillFirm();
    // A lot of February left over from an earlier closing: rebuilt by this one.
    lot("202402", 1, 1, "A", 1, "2024-01-01", 99);
    const QString before = AllBases();
    auto* f = openOnMarch();
    EXPECT_EQ(f->htYear->Text() + f->htMon->Text(), QStringLiteral("20243"));

    // Another workstation holds the leftover February row (the row only).
    ASSERT_TRUE(db.Exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    ASSERT_TRUE(db.Exec("START TRANSACTION"));
    ASSERT_EQ(db.Scalar("SELECT qnt FROM invn_base WHERE yyyymm = '202402' FOR UPDATE"), QStringLiteral("99"));
    int ticks = 0, ticksWaiting = 0, middle = 0;
    bool held = true;
    QString state;  // what the progress window showed last
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        ++ticks;
        if (!held || !f->dlgProgress->isVisible())
            return;
        state = QStringLiteral("%1/%2 %3").arg(f->barRun->value()).arg(f->barRun->maximum()).arg(f->lblStep->text());
        // February's customers are done (in the closing's transaction); its
        // stock waits on the lock.
        if (f->barRun->value() == 1 && f->barRun->maximum() == 6 && f->lblStep->text() == QStringLiteral("2024-01월 재고 마감 중"))
            ++middle;
        if (middle > 0 && ++ticksWaiting == 20) {
            QTest::mouseClick(f->btnCancel, Qt::LeftButton);
            EXPECT_EQ(f->lblStep->text(), QStringLiteral("취소하는 중"));
            held = false;
            db.Exec("COMMIT");
        }
    });
    clock.start(10);
    QTest::mouseClick(f->btnLock, Qt::LeftButton);
    clock.stop();
    if (held)
        db.Exec("COMMIT");
    EXPECT_FALSE(held) << "the closing never waited at February's stock with the window running: " << state.toStdString();
    EXPECT_GE(ticksWaiting, 20);
    EXPECT_EQ(lastBox(), QStringLiteral("월마감을 취소했습니다.\r\n마감년월과 월 기초는 바뀌지 않았습니다."));
    EXPECT_EQ(AllBases(), before);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM options WHERE optname = '마감년월' AND optvalue <> '000000'"), QStringLiteral("0"));
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("000000"));
    ASSERT_TRUE(f->IsLoaded());
    EXPECT_FALSE(f->dlgProgress->isVisible());
    EXPECT_TRUE(f->btnLock->isEnabled());

    // Closing again to the end.
    TestEnv::Clear();
    ticks = 0;
    clock.start(10);
    QTest::mouseClick(f->btnLock, Qt::LeftButton);
    clock.stop();
    EXPECT_EQ(lastBox(), QStringLiteral("마감작업이 완료 되었습니다."));
    EXPECT_FALSE(f->IsLoaded());
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("202403"));
    EXPECT_EQ(Text("SELECT optvalue FROM options WHERE optname = '마감년월'"), QStringLiteral("202403"));
    EXPECT_EQ(BaseRows().join(QLatin1Char('\n')).toStdString(), PinnedBases().join(QLatin1Char('\n')).toStdString());
    QStringList boxes;
    for (const auto& b : TestEnv::Boxes())
        boxes << b.prompt;
    EXPECT_EQ(boxes, QStringList(5, QStringLiteral("FIXME! 선매출 발견")) << QStringLiteral("마감작업이 완료 되었습니다."));
}

// Two closings started at once on two workstations: while the first waits
// on a lot another workstation holds, the second (through the window) is
// told, the first still waiting, that a closing runs, and changes nothing;
// the first then ends with the bases it alone built.
TEST_F(LockMonBesideTest, ASecondClosingBesideTheFirstIsToldAndChangesNothing)
{
    REQUIRE_TEST_DB(db);
    FillFirm();
    lot("202402", 1, 1, "A", 1, "2024-01-01", 99);
    const QString before = AllBases();
    ASSERT_TRUE(db.Exec("SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED"));
    ASSERT_TRUE(db.Exec("START TRANSACTION"));
    ASSERT_EQ(db.Scalar("SELECT qnt FROM invn_base WHERE yyyymm = '202402' FOR UPDATE"), QStringLiteral("99"));
    modLockMon::Job first(QStringLiteral("2024-03"), QStringLiteral("2024-01"));
    ASSERT_TRUE(first.Start());
    QElapsedTimer wait;
    wait.start();
    while (!(first.Current().done == 1 && first.Current().stock) && wait.elapsed() < Patience::kMs)
        QTest::qWait(10);
    ASSERT_FALSE(first.Done());
    ASSERT_TRUE(first.Current().stock);

    auto* f = new FrmTool_LockMon;
    f->Load();
    f->htYear->SetText(QStringLiteral("2024"));
    f->htMon->SetText(QStringLiteral("3"));
    TestEnv::Clear();
    QTest::mouseClick(f->btnLock, Qt::LeftButton);
    EXPECT_FALSE(first.Done()) << "told only once the first closing ended";
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(lastBox(), QStringLiteral("다른 작업장에서 월마감을 하고 있어 마감하지 못했습니다.\r\n"
                                        "마감년월과 월 기초는 바뀌지 않았습니다. 그 마감이 끝난 뒤 다시 확인하세요."));
    EXPECT_TRUE(f->IsLoaded());
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("000000"));
    EXPECT_EQ(AllBases(), before);

    db.Exec("COMMIT");
    while (!first.Done() && wait.elapsed() < Patience::kMs)
        QTest::qWait(10);
    ASSERT_TRUE(first.Done());
    EXPECT_EQ(first.Result(), modLockMon::LockResult::Done) << first.Error().toStdString();
    EXPECT_EQ(BaseRows().join(QLatin1Char('\n')).toStdString(), PinnedBases().join(QLatin1Char('\n')).toStdString());
    f->Unload();
}

// The server refuses the closing's own connection (the user was dropped
// after this workstation logged in): the window says so in Korean as the
// program's connection does, and what to do; the client library's words go
// to start.log, never into the box.
TEST_F(LockMonWindowTest, AConnectionTheServerRefusesIsToldAsTheProgramsOwn)
{
    REQUIRE_TEST_DB(db);
    AddCustomer(QStringLiteral("C1"));
    AddLine(1, "S1", "C1", "2023-07-15", 50);
    const QString user = QStringLiteral("lockmon_%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(TestFirm::ConnectAsDroppedUser(db, user));
    QFile::remove(cMySQL::ConnectLogPath());
    auto* f = open();
    type(f, QStringLiteral("2023"), QStringLiteral("7"));
    TestEnv::Clear();
    f->btnLock_Click();
    const QString box = lastBox();
    EXPECT_TRUE(box.contains(QStringLiteral("데이터베이스에 접속할 수 없어 마감하지 못했습니다.\n"
                                            "서버가 데이터베이스 계정을 거부했습니다.")))
        << box.toStdString();
    EXPECT_TRUE(box.contains(cMySQL::ConnectLogPath())) << box.toStdString();
    for (const char* english : {"denied", "Access", "Error", "(using password"})
        EXPECT_FALSE(box.contains(QLatin1String(english), Qt::CaseInsensitive)) << english << " in " << box.toStdString();
    QFile log(cMySQL::ConnectLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Access denied for user '%1'").arg(user)));
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cust_base WHERE yyyymm <> '000000'"), 0);
    f->Unload();
    modMySQL_Func::ResetConnections();
    ASSERT_TRUE(Connect());
}

TEST(LockMonWindow, OpensByNameFromTheRegistry)
{
    ToolsForms::Register();
    EXPECT_TRUE(FormRegistry::IsRegistered(QStringLiteral("FrmTool_LockMon")));
    FormRegistry::UnloadAll(true);
}

// A database a newer release changed last: neither closing nor releasing
// a month runs here; each says in Korean that the newer release changed it
// and that this workstation did no month closing, and no base is built.
TEST_F(LockMonWindowTest, AWorkstationOfAnOlderReleaseLeavesTheClosingToTheNewer)
{
    REQUIRE_TEST_DB(db);
    AddCustomer(QStringLiteral("C1"));
    AddBase(QStringLiteral("C1"), QStringLiteral("000000"), 0, 100);
    AddLine(1, "S1", "C1", "2023-07-15", 50);
    const int newer = ReleaseChanges::ThisRelease() + 100;
    Exec(QStringLiteral("INSERT INTO dbversion (dbid, ver) VALUES ('release', %1) ON DUPLICATE KEY UPDATE ver = %1").arg(newer));
    auto* f = open();
    type(f, QStringLiteral("2023"), QStringLiteral("7"));
    TestEnv::Clear();
    f->btnLock_Click();
    EXPECT_EQ(lastBox(), ReleaseChanges::NewerReleaseText(newer, QStringLiteral("월마감")));
    EXPECT_EQ(Num("SELECT COUNT(*) FROM cust_base WHERE yyyymm <> '000000'"), 0);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnUnLock_Click();
    EXPECT_EQ(lastBox(), ReleaseChanges::NewerReleaseText(newer, QStringLiteral("월마감")));
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    f->Unload();
}

// Another workstation or a tool holds a table the closing needs (a second
// real client's LOCK TABLES sale WRITE or invn_base READ, or an ALTER of
// sale waiting behind a transaction that read it): the closing, from its
// window, is told so once in Korean while the table is still held; no base,
// no closing month, no month's row made. Let go, the same closing builds
// its bases.
namespace {
struct HeldForClosing {
    const char* name;
    const char* table;
    HeldTable::Kind kind;
};
void PrintTo(const HeldForClosing& h, std::ostream* os) { *os << h.name; }
class ClosingBesideAHeldTable : public LockMonBesideTest, public ::testing::WithParamInterface<HeldForClosing> {};
}

TEST_P(ClosingBesideAHeldTable, IsToldBeforeAnythingChangesThenClosesOnceLetGo)
{
    REQUIRE_TEST_DB(db);
    FillFirm();
    const QString before = AllBases();
    const QString guards = Text("SELECT COUNT(*) FROM job_guard");
    auto* f = openOnMarch();
    // Held once the window is open, as the clerk is about to start.
    HeldTable held(db.Name(), QString::fromLatin1(GetParam().table), GetParam().kind);
    ASSERT_TRUE(held.Holding()) << held.Why().toStdString();
    TestEnv::Clear();
    QTest::mouseClick(f->btnLock, Qt::LeftButton);
    EXPECT_TRUE(held.StillHeld()) << "told only once the holder let go";
    ASSERT_EQ(TestEnv::Boxes().size(), 1) << lastBox().toStdString();
    EXPECT_TRUE(lastBox().startsWith(QStringLiteral("다른 작업장이나 도구(백업·복구 프로그램, 테이블 변경 작업 등)가 자료 테이블을 잠그고 "
                                                    "있어 마감하지 못했습니다.\r\n마감년월과 월 기초는 바뀌지 않았습니다. 그 작업이 끝난 "
                                                    "뒤 다시 마감하세요.")))
        << lastBox().toStdString();
    EXPECT_TRUE(f->IsLoaded());
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("000000"));
    held.Release();
    EXPECT_EQ(AllBases(), before);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM job_guard"), guards);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM options WHERE optname = '마감년월' AND optvalue <> '000000'"), QStringLiteral("0"));
    // Let go: the same click closes the months.
    TestEnv::Clear();
    QTest::mouseClick(f->btnLock, Qt::LeftButton);
    EXPECT_EQ(lastBox(), QStringLiteral("마감작업이 완료 되었습니다."));
    EXPECT_EQ(modMain::CloseYearMonth, QStringLiteral("202403"));
    EXPECT_EQ(BaseRows().join(QLatin1Char('\n')).toStdString(), PinnedBases().join(QLatin1Char('\n')).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Held, ClosingBesideAHeldTable,
                         ::testing::Values(HeldForClosing{"SalesLockedForWriting", "sale", HeldTable::Write},
                                           HeldForClosing{"StockBasesLockedForReading", "invn_base", HeldTable::Read},
                                           HeldForClosing{"AnAlterOfSalesBehindAReader", "sale", HeldTable::AlterBehindReader}),
                         [](const ::testing::TestParamInfo<HeldForClosing>& i) { return std::string(i.param.name); });
