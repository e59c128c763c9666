// The whole road of a caller number: another workstation broadcasts it, the
// hidden remote window hands it to the main window's router, the caller log
// and the waiting list get it, and the sales voucher's customer box takes it
// and finds the customer of that number.
#include "app/AppWindows.h"
#include "app/CallerId.h"
#include "callerid/CallerLists.h"
#include "callerid/FrmRemoteCID.h"
#include "callerid/RemoteCidLink.h"
#include "core/util/WorkstationSettings.h"
#include "support/FirmFixture.h"
#include "ui/controls/ucFindBox.h"
#include "vouchers/FrmSlip_sale.h"
#include "ui/grid/WindowStarts.h"
#include <QTest>
#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QThread>
#include <QUdpSocket>

namespace {
bool Wait(const std::function<bool()>& done, int ms = 5000) { return QTest::qWaitFor(done, ms); }
}

class CallerRoadTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        AppWindows::Install();
        CallerId::SetActiveFinder([](bool* m) {
            *m = false;
            return nullptr;
        });
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        CallerId::SetActiveFinder({});
        FrmRemoteCID::SetNetwork(QHostAddress(), QHostAddress());
        FirmTest::TearDown();
    }
};

TEST_F(CallerRoadTest, ARemoteCallerReachesTheSalesVoucherCustomerBox)
{
    REQUIRE_FIRM();
    Exec("UPDATE customer SET telno1 = '02-333-4444' WHERE code = 'C0000002'");
    QUdpSocket probe;
    ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    const quint16 port = probe.localPort();
    probe.close();
    namespace W = WorkstationSettings;
    W::Save(W::Key{"RemoteCIDPort", "16580"}, QString::number(port));
    W::Save(W::RemoteCidClient, QStringLiteral("1"));
    FrmRemoteCID::SetNetwork(QHostAddress::LocalHost, QHostAddress::LocalHost);
    ASSERT_NE(FormRegistry::Get(QStringLiteral("FrmRemoteCID")), nullptr);

    // The workstation with the unit, at another address of the loopback net.
    RemoteCidLink::Config c;
    c.port = port;
    c.bindTo = QHostAddress(QStringLiteral("127.0.0.2"));
    c.sendTo = QHostAddress::LocalHost;
    RemoteCidLink other(c, {}, [](const QString&) {}, {});
    other.Start();
    other.SendSock(QStringLiteral("023334444"));

    FrmSeeIDStanbyList* list = nullptr;
    ASSERT_TRUE(Wait([&] {
        list = qobject_cast<FrmSeeIDStanbyList*>(FormRegistry::Find(QStringLiteral("FrmSeeIDStanbyList")));
        return list && list->List1->count() == 1;
    }));
    EXPECT_TRUE(list->List1->item(0)->text().startsWith(QStringLiteral("023334444 [")));
    auto* log = qobject_cast<FrmSeeidList*>(FormRegistry::Find(QStringLiteral("FrmSeeidList")));
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->txtMsg->toPlainText().startsWith(QStringLiteral("023334444 [")));

    // The user opens a sales voucher and goes into its customer box.
    auto* slip = static_cast<FrmSlip_sale*>(FormRegistry::OpenWithInit(kSlipSale, SlipStart{1, {}, {}, QStringLiteral("2026-12-16"), {}}));
    ASSERT_NE(slip, nullptr);
    slip->Show();
    slip->fbCust()->txtName()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(list->List1->count(), 0) << "the number is taken off the list";
    EXPECT_EQ(slip->fbCust()->CODE(), QStringLiteral("C0000002"));
    EXPECT_EQ(Text(QStringLiteral("SELECT code FROM customer WHERE REPLACE(telno1, '-', '') = '023334444'")), QStringLiteral("C0000002"));
}
