// F5 in a report window while the firm's server cannot be reached: every
// statement of the query tries to connect again, and the clerk is told once,
// by the connect box alone; the next F5 (after the program waited for the
// key) tells it again, and once the server is back F5 lists the rows
// without a box.
#include "ReceivablesFixture.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "receivables/FrmRPT_baln.h"
#include "receivables/FrmRPT_recv_cust.h"
#include "receivables/FrmRPT_sum_cgroup.h"
#include "ui/grid/fpSpread.h"
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace {
const QString kCannotConnect = QStringLiteral("데이터베이스 서버에 접속할 수 없습니다.");

QString Shown()
{
    QStringList l;
    for (const auto& b : TestEnv::Boxes())
        l << b.prompt;
    return l.join(QStringLiteral("\n----\n"));
}

// The program's connection reaches no server from now on (as when the
// server's machine went off), or the test's server again.
void Reach(bool server)
{
    const cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    const QString socket = server ? QString::fromLocal8Bit(qgetenv("KORVEX_TEST_MYSQL_SOCKET"))
                                  : TestEnv::TempRoot() + QStringLiteral("/no-server.sock");
    modMySQL_Func::g_oMySQL[0]->real_connect({}, {}, {}, {}, 3306, socket, 0, false);
}

// The program waits for the clerk's next key.
void WaitForTheClerk()
{
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
}

class LostServerQuery : public ReceivablesWindowTest {};
}

TEST_F(LostServerQuery, F5TellsALostServerOnceInEachReportWindow)
{
    REQUIRE_FIRM();
    struct Window {
        FormRegistry::InitKey<ModeStart> key;
        int mode;
    };
    for (const Window& k : {Window{kRptBaln, 1}, Window{kRptRecvCust, 1}, Window{kRptSumCgroup, 1}}) {
        SCOPED_TRACE(k.key.name);
        auto* w = OpenReport<ReportFrame>(k.key, k.mode, QStringLiteral("2026-08-01"), QStringLiteral("2026-11-30"));
        ASSERT_NE(w, nullptr);
        QTest::keyClick(w, Qt::Key_F5);
        const int rows = w->spList()->MaxRows();
        ASSERT_GT(rows, 0);

        Reach(false);
        TestEnv::Clear();
        QTest::keyClick(w, Qt::Key_F5);
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << Shown().toStdString();
        EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(kCannotConnect)) << Shown().toStdString();
        // A second F5 in the same action would be none of the clerk's; after
        // the program waited for the key, it is told again.
        WaitForTheClerk();
        QTest::keyClick(w, Qt::Key_F5);
        ASSERT_EQ(TestEnv::Boxes().size(), 2) << Shown().toStdString();
        EXPECT_TRUE(TestEnv::Boxes()[1].prompt.contains(kCannotConnect)) << Shown().toStdString();

        Reach(true);
        TestEnv::Clear();
        QTest::keyClick(w, Qt::Key_F5);
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << Shown().toStdString();
        EXPECT_EQ(w->spList()->MaxRows(), rows);
        w->Unload();
    }
}
