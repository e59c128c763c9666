// A clerk's sale on the workstation's own server as the program makes it:
// typed from the menu into whatever holds the focus, told stored, and
// stored by a server that has it on the disk before it says so (InnoDB's
// log and the binary log flushed at each commit, pages written twice), as
// the window's own session finds the server.
#include "SlipWindowFixture.h"
#include "support/ClerkKeys.h"
#include "support/ProgramsServer.h"

namespace {
class SaleOnTheProgramsServer : protected ProgramsServer, public SlipWindow {};
}

TEST_F(SaleOnTheProgramsServer, ATypedSaleIsStoredByAServerThatFlushesEveryCommit)
{
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    REQUIRE_FIRM();
    Restart();
    FrmSlip_sale* f = OpenFromMenu(1, QStringLiteral("한빛"));
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->fbCust()->CODE(), QStringLiteral("C0000001"));
    EntriesIntoFocus({QStringLiteral("P00001"), QStringLiteral("3")}, Pace::AtEase);
    EXPECT_EQ(Text("SELECT GROUP_CONCAT(CONCAT(ccode, '|', pcode, '|', qnt)) FROM sale"), QStringLiteral("C0000001|P00001|3"));
    ExpectRowsShowTheStoredLines(f);
    const SqlResult server = modMySQL_Func::Query(QStringLiteral(
        "SELECT @@socket, @@innodb_flush_log_at_trx_commit, @@sync_binlog, @@innodb_doublewrite"));
    ASSERT_TRUE(server.Ok());
    ASSERT_EQ(server.RowCount(), 1);
    const SqlRow r = server.Row(0);
    EXPECT_EQ(r.Text(0), PrivateServer::SocketPath());
    EXPECT_EQ(r.Text(1), QStringLiteral("1"));
    EXPECT_EQ(r.Text(2), QStringLiteral("1"));
    EXPECT_EQ(r.Text(3), QStringLiteral("1"));
    f->Unload();
}
