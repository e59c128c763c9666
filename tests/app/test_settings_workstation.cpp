// The workstation settings: the keys of this computer's settings store and
// the window that changes them, with the remote caller-ID check and test.
#include "app/CallerId.h"
#include "app/ShellPrograms.h"
#include "app/frmMain.h"
#include "app/frmOptions2.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/WorkstationSettings.h"
#include "SettingsTestSupport.h"
#include "support/FirmFixture.h"
#include "ui/controls/HCText.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modCMDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace W = WorkstationSettings;

using namespace settingstest;

namespace {
// Drives the workstation settings window through its own controls and checks what reaches the
// settings store, the message boxes and the caller-ID devices. The fixture puts recorders in place
// of the main window's two device hooks, so a test can see when an apply closes and opens the
// devices and what was stored at that moment. A typical test prepares the store with Put, opens
// the window, changes controls, applies and reads back with W::Get or Stored. Put has to run
// before Open, since the window is expected to show what the store holds when it loads. TearDown
// gives back the process-wide state.
class StationSettings : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        // Hooks() hands out shared state by reference, so this copy must be taken before the two
        // assignments below, or TearDown would put the recorders back instead of the real hooks.
        saved = frmMain::Hooks();
        // The port is read from the store when the hook runs, so the entry tells whether the new
        // port had been saved by then: with the default port it reads "close COM1".
        frmMain::Hooks().CloseSeeID = [this](frmMain*) { devices << QStringLiteral("close COM") + W::Get(W::CidPort1); };
        frmMain::Hooks().OpenSeeID = [this](frmMain*) { devices << QStringLiteral("open COM") + W::Get(W::CidPort1); };
    }
    void TearDown() override
    {
        // Windows go first, while the hooks and the list they write to still exist. The recorders
        // hold this fixture's address and must be gone from Hooks() before the fixture is.
        FormRegistry::UnloadAll();
        frmMain::Hooks() = saved;
        // The port, the dialog handler and the starter are static, and some tests install lambdas
        // that refer to their own locals; left in place they would be called after those locals
        // are gone.
        frmOptions2::SetTestPort(0);
        modCMDialog::SetOpenHandler({});
        ShellPrograms::SetStarter(nullptr);
        FirmTest::TearDown();
    }
    frmOptions2* Open()
    {
        // Nobody holds the window in an owning pointer: a test ends it with 확인 or Unload, and
        // whatever is still open is unloaded in TearDown.
        auto* w = new frmOptions2;
        w->Show();
        return w;
    }
    // A failed ASSERT leaves just this helper, not the test that called it; the test is marked as
    // failed but runs on.
    static void Put(const W::Key& k, const QString& v) { ASSERT_TRUE(W::Save(k, v)); }
    // Lists what was really written. W::Get fills in a default for an absent key, so it cannot
    // tell an untouched store from one holding the defaults; this can.
    static QList<QPair<QString, QString>> Stored() { return VbSettings::GetAllSettings(AppEnv::AppTitle(), QStringLiteral("Config")); }
    // Lets the socket events of a test arrive.
    static void Wait(const std::function<bool()>& done)
    {
        // At most 200 rounds of 10 ms, about two seconds. Running out of time is no failure here,
        // so the caller has to check its condition afterwards.
        for (int i = 0; i < 200 && !done(); ++i)
            QTest::qWait(10);
    }
    MainWindowHooks saved;
    // Device calls in the order they came. It grows over several applies until a test clears it;
    // TestEnv::Clear() does not touch it.
    QStringList devices;
};
}

// Loading a window from an empty store must neither write defaults nor mark controls as changed,
// and 확인 without a change must leave both the store and the devices alone.
TEST_F(StationSettings, NeverSavedWorkstationShowsEveryDefaultAndWritesNothing)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(Stored().isEmpty());
    // Checks the keys against their own defaults first, so that a wrong control further down
    // points to the window and not to the store.
    for (const W::Key* k : W::All())
        EXPECT_EQ(W::Get(*k), W::Default(*k)) << k->key;
    frmOptions2* w = Open();
    EXPECT_TRUE(w->optStartForm()[2]->isChecked());   // the sales voucher
    EXPECT_EQ(w->cmbCIDPortNo(0)->currentText(), QStringLiteral("COM 1"));
    EXPECT_EQ(w->cmbCIDPortNo(1)->currentText(), QStringLiteral("사용안함"));
    // The scanner's five combo boxes in index order; the same index selects the key in
    // W::ScannerSetting.
    const QStringList scanner{"1", "9600", "8", "N", "1"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w->cmbSnBCode(i)->currentText(), scanner[i]);
    EXPECT_EQ(w->cmbSnCDP(0)->currentText(), QStringLiteral("4"));
    EXPECT_EQ(w->cmbSnCDP2(0)->currentText(), QStringLiteral("16"));
    // Position 0 reads "1 라인" because the stored line count is the position plus 1.
    EXPECT_EQ(w->cmbSnCDP2(1)->currentText(), QStringLiteral("1 라인"));
    EXPECT_TRUE(w->optAutoMvCol()[0]->isChecked());
    EXPECT_TRUE(w->optCidType()[0]->isChecked());
    EXPECT_TRUE(w->optRCidNtType()[0]->isChecked());
    for (const char* on : {"chkFirstProdMsg", "chkShowJego"})
        EXPECT_TRUE(w->Check(QString::fromLatin1(on))->isChecked()) << on;
    for (const char* off : {"chkSubTotOnly", "chkSPPriceMsgSkip", "chkPreSPrice", "chkPreProduct", "chkPreBPrice", "chkBoxUse",
                            "chkSumQnt", "chkSkipQnt", "chkSkipNormMsg", "chkSlipNoLock", "chkAutoToday", "chkRcntQnt",
                            "chkZeroDisp", "chkSkipPrnOpt", "chkFilterProd1", "chkViewProfit", "chkDelCarUse",
                            "chkSirialCDP", "chkCDPHan", "chkScaleBacode", "chkSirialBCode"})
        EXPECT_FALSE(w->Check(QString::fromLatin1(off))->isChecked()) << off;
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w->chkShowPCode(i)->isChecked());
    EXPECT_FALSE(w->chkRemoteCID(0)->isChecked());
    EXPECT_FALSE(w->chkRemoteCID(1)->isChecked());
    // The old method: the extension number, not the address or the test.
    w->tbsOptions()->setCurrentIndex(2);
    EXPECT_TRUE(w->htField(10)->Enabled());
    EXPECT_FALSE(w->txtRCidSvrIP()->isEnabled());
    EXPECT_FALSE(w->btnRCidTest()->isEnabled());
    EXPECT_TRUE(w->btnSvrSetup()->isVisible());
    // Filling the controls changes them too; an enabled Apply button here would mean that loading
    // counted as a change by the user.
    EXPECT_FALSE(w->ApplyEnabled());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    w->btnOK_Click();
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(devices.isEmpty());  // nothing applied, the devices stay as they are
}

// Changes one control for each way a value is stored, compares the whole store with the expected
// keys, then opens a second window to check the way back.
TEST_F(StationSettings, EachKindOfValueRoundTripsAndOnlyChangedKeysAreWritten)
{
    REQUIRE_FIRM();
    // Stored beforehand and not touched in the window: it has to come through the apply with its 7
    // and is the one expected entry that no control below produces.
    Put(W::CdpPort, QStringLiteral("7"));
    frmOptions2* w = Open();
    w->optStartForm()[5]->setChecked(true);                   // option group
    w->Check(QStringLiteral("chkBoxUse"))->setChecked(true);  // switch with a program-wide copy
    w->Check(QStringLiteral("chkSubTotOnly"))->setChecked(true);
    w->tbsOptions()->setCurrentIndex(1);
    // The product-code boxes share one number: box 0 counts 1, box 1 counts 2 and box 2 counts 4,
    // so ticking 0 and 2 stores 1 + 4 = 5.
    w->chkShowPCode(0)->setChecked(true);                     // bits of one value
    w->chkShowPCode(2)->setChecked(true);
    w->optAutoMvCol()[2]->setChecked(true);
    w->Check(QStringLiteral("chkDelCarUse"))->setChecked(true);
    w->tbsOptions()->setCurrentIndex(2);
    // Position 0 is "사용안함" and position 1 is "COM 1", so the position itself is the port number
    // and 0 switches the port off.
    w->cmbCIDPortNo(0)->setCurrentIndex(0);                   // list position
    w->cmbSnBCode(1)->setEditText(QStringLiteral(" 19200 "));  // combo text, trimmed
    w->cmbSnCDP2(0)->setEditText(QStringLiteral("20"));        // leading number
    // Position 1 is stored as 2, the number of lines.
    w->cmbSnCDP2(1)->setCurrentIndex(1);                      // position + 1
    w->htField(10)->SetText(QStringLiteral("203"));
    w->btnApply_Click();

    // Eleven keys from the changed controls and the one put in beforehand. A key written without a
    // change would make the hash larger and the comparison fail.
    const QHash<QString, QString> expected{
        {"시작화면", "5"}, {"박스관리여부", "1"}, {"한줄소계표시", "1"}, {"전표_표시상품코드", "5"},
        {"전표_수량NextPos", "2"}, {"DelCarUse", "1"}, {"OpenSeeIDPort1", "0"}, {"시리얼바코드설정1", "19200"},
        {"시리얼CDP글자수", "20"}, {"시리얼CDP라인수", "2"}, {"RemoteCID_INNER_NUM", "203"}, {"시리얼CDP설정0", "7"}};
    QHash<QString, QString> stored;
    for (const auto& kv : Stored())
        stored.insert(kv.first, kv.second);
    EXPECT_EQ(stored, expected);
    // The running program works with copies of these settings, so applying has to renew them along
    // with the store.
    EXPECT_EQ(modMain::UseBoxQty, 1);
    EXPECT_EQ(modMain::OneLineSubTotal, 1);
    EXPECT_TRUE(modMain::UseDelCar);
    EXPECT_TRUE(Notice(kSaved));
    EXPECT_FALSE(w->ApplyEnabled());
    w->btnOK_Click();

    // A fresh window gets its values from the store, so this half would catch a value that is
    // written in one form and read in another.
    frmOptions2* again = Open();
    EXPECT_TRUE(again->optStartForm()[5]->isChecked());
    EXPECT_TRUE(again->chkShowPCode(0)->isChecked());
    // 5 has no bit of value 2, so the middle box must stay clear.
    EXPECT_FALSE(again->chkShowPCode(1)->isChecked());
    EXPECT_TRUE(again->chkShowPCode(2)->isChecked());
    EXPECT_TRUE(again->optAutoMvCol()[2]->isChecked());
    EXPECT_EQ(again->cmbCIDPortNo(0)->currentText(), QStringLiteral("사용안함"));
    EXPECT_EQ(again->cmbSnBCode(1)->currentText(), QStringLiteral("19200"));
    EXPECT_EQ(again->cmbSnCDP2(0)->currentText(), QStringLiteral("20"));
    EXPECT_EQ(again->cmbSnCDP2(1)->currentIndex(), 1);
    EXPECT_EQ(again->htField(10)->Text(), QStringLiteral("203"));
    EXPECT_TRUE(again->Check(QStringLiteral("chkDelCarUse"))->isChecked());
    // A width without a leading number is stored as 0.
    again->tbsOptions()->setCurrentIndex(2);
    again->cmbSnCDP2(0)->setEditText(QStringLiteral("abc"));
    again->btnApply_Click();
    EXPECT_EQ(W::Get(W::CdpWidth), QStringLiteral("0"));
}

// Pins the order of an apply. The voucher settings are written before the devices close, the port
// and the remote method between closing and opening, and DelCarUse after the opening. Moving a
// step would change the texts recorded by the hooks.
TEST_F(StationSettings, ApplyStepsInOrderAroundTheCallerIdDevices)
{
    REQUIRE_FIRM();
    // The voucher has to be open before the apply, since the new values are handed to it as
    // properties and two of the notices depend on it.
    TaskForm* voucher = OpenVoucher();
    frmOptions2* w = Open();
    // What was saved when the devices closed and opened again.
    frmMain::Hooks().CloseSeeID = [this](frmMain*) {
        // These recorders replace the ones from SetUp and also note settings from other steps of
        // the apply. TearDown still restores the real hooks, because the copy was taken earlier.
        devices << QStringLiteral("close COM%1 next=%2").arg(W::Get(W::CidPort1), W::Get(W::QtyNextPos));
    };
    frmMain::Hooks().OpenSeeID = [this](frmMain*) {
        devices << QStringLiteral("open COM%1 remote=%2 delcar=%3")
                       .arg(W::Get(W::CidPort1), W::Get(W::RemoteCidNetworkType), W::Get(W::DelCarUse));
    };
    w->Check(QStringLiteral("chkBoxUse"))->setChecked(true);
    w->tbsOptions()->setCurrentIndex(1);
    for (const char* c : {"chkSlipNoLock", "chkAutoToday", "chkViewProfit", "chkSumQnt", "chkSkipQnt", "chkDelCarUse"})
        w->Check(QString::fromLatin1(c))->setChecked(true);
    // This switch is on by default, so clearing it is the change; ticking it would mark nothing.
    w->Check(QStringLiteral("chkFirstProdMsg"))->setChecked(false);
    w->chkShowPCode(1)->setChecked(true);
    w->optAutoMvCol()[1]->setChecked(true);
    w->tbsOptions()->setCurrentIndex(2);
    w->cmbCIDPortNo(0)->setCurrentIndex(3);
    w->optRCidNtType()[1]->setChecked(true);
    w->btnApply_Click();

    // At the close the column setting is already 1 while the port is still the default COM1. At
    // the opening port 3 and method 1 are saved, but DelCarUse is still empty.
    EXPECT_EQ(devices, (QStringList{QStringLiteral("close COM1 next=1"), QStringLiteral("open COM3 remote=1 delcar=")}));
    // The whole list is compared, so the order of the notices counts as well as their number: box
    // use, profit, equal products, product code, remote caller ID.
    EXPECT_EQ(Infos(), (QStringList{QStringLiteral("프로그램을 다시 시작하셔야 박스관리가 제대로 적용됩니다."),
                                    QStringLiteral("설정한 이익보기가 제대로 적용될려면 전표화면을 닫고 다시 열어야 합니다."),
                                    QStringLiteral("[동일상품 한건으로 처리]는 전표화면을 닫고 다시 열때적용됩니다."),
                                    QStringLiteral("설정한 상품코드를 제대로 보기 위해 전표화면을 닫고 다시 열기바랍니다."),
                                    QStringLiteral("프로그램을 다시 시작하셔야 원격CID 설정이 제대로 적용됩니다.")}));
    // The open voucher gets the switches at once, without being reopened. m_iAutoToday is expected
    // as text, the other properties here as numbers.
    EXPECT_EQ(voucher->property("m_iNoLOCK"), QVariant(1));
    EXPECT_EQ(voucher->property("m_iAutoToday"), QVariant(QStringLiteral("1")));
    EXPECT_EQ(voucher->property("m_iFirstProdMsg"), QVariant(0));
    EXPECT_EQ(voucher->property("m_iSkipQnt"), QVariant(1));
    EXPECT_EQ(voucher->property("m_iAutoMVCol"), QVariant(1));
    // Empty when the devices opened and 1 now, which places its saving after the opening.
    EXPECT_EQ(W::Get(W::DelCarUse), QStringLiteral("1"));
    EXPECT_TRUE(Notice(kSaved));

    // Without a voucher window only the product-code notice stays; a scanner
    // change alone still closes and opens the devices.
    voucher->Unload();
    // Cleared once for both of the following applies, so the count further down covers the two
    // together.
    devices.clear();
    TestEnv::Clear();
    w->tbsOptions()->setCurrentIndex(1);
    w->Check(QStringLiteral("chkViewProfit"))->setChecked(false);
    w->chkShowPCode(1)->setChecked(false);
    w->btnApply_Click();
    EXPECT_EQ(Infos(), QStringList{QStringLiteral("설정한 상품코드를 제대로 보기 위해 전표화면을 닫고 다시 열기바랍니다.")});
    TestEnv::Clear();
    w->tbsOptions()->setCurrentIndex(2);
    w->cmbSnBCode(3)->setCurrentIndex(1);
    w->btnApply_Click();
    EXPECT_EQ(W::Get(W::ScannerSetting[3]), QStringLiteral("E"));
    // Two applies with a close and an open each: 2 + 2 = 4. The first of them changed voucher
    // settings alone, so the devices are cycled for that as well.
    EXPECT_EQ(devices.size(), 4);
    EXPECT_TRUE(Infos().isEmpty());
}

// A workstation without a unit was told at its start; 확인 of a change that
// leaves the unit's settings as they were opens it again and says nothing,
// and a port just chosen that fails is told.
TEST_F(StationSettings, AConfirmationThatLeavesTheUnitAsItWasTellsNoFailureAgain)
{
    REQUIRE_FIRM();
    const QString failed = QStringLiteral("SEE ID OPEN에 실패했습니다.");
    // Counts the boxes with the failure text, with or without a port number before it, since the
    // search is for a part of the prompt.
    auto told = [&] {
        int n = 0;
        for (const auto& b : TestEnv::Boxes())
            n += b.prompt.contains(failed);
        return n;
    };
    // CallerId keeps static state, so what an earlier test left has to go before the simulated
    // start.
    CallerId::Reset();
    Put(W::CidOpenFailTold, QStringLiteral("0"));
    // Each device made here refuses to open with result 5, so an opening fails whichever port is
    // chosen.
    CallerId::SetFactory([](int, int) {
        auto d = std::make_unique<ScriptedCallerIdDevice>();
        d->openResult = 5;
        return d;
    });
    // The real functions take the place of the recorders here, because the subject is what they
    // tell the user and not the order of calls.
    frmMain::Hooks().CloseSeeID = [](frmMain* m) { CallerId::CloseSeeID(m); };
    frmMain::Hooks().OpenSeeID = [](frmMain* m) { CallerId::OpenSeeID(m); };
    CallerId::OpenSeeID(frmMain::Instance());  // the start
    EXPECT_EQ(told(), 1);
    TestEnv::Clear();
    frmOptions2* w = Open();
    w->tbsOptions()->setCurrentIndex(1);
    // This has nothing to do with the caller-ID unit, yet the apply closes and opens it again and
    // fails again; the second failure has to stay silent.
    w->Check(QStringLiteral("chkViewProfit"))->setChecked(true);
    w->btnOK_Click();
    EXPECT_FALSE(w->IsLoaded());
    EXPECT_EQ(told(), 0);
    TestEnv::Clear();
    // 확인 has ended the first window, so the port is changed in a new one.
    w = Open();
    w->tbsOptions()->setCurrentIndex(2);
    w->cmbCIDPortNo(0)->setCurrentIndex(3);
    w->btnOK_Click();
    // A newly chosen port is a new attempt by the user, so its failure is told once more, this
    // time with the port's name.
    EXPECT_TRUE(HasBox(QStringLiteral("포트 COM3으로 SEE ID OPEN에 실패했습니다.")));
    EXPECT_EQ(told(), 1);
    // TearDown does not reset CallerId, so the test has to drop the failing device and its factory
    // itself.
    CallerId::Reset();
    CallerId::SetFactory(nullptr);
}

// A failed save must not lose the user's change: the window stays open, the control stays marked
// and the same value can be applied again.
TEST_F(StationSettings, AStoreThatCannotBeWrittenKeepsTheMarks)
{
    REQUIRE_FIRM();
    frmOptions2* w = Open();
    // The store's file cannot be replaced while a folder stands in its place.
    const QString file = W::StoreFile();
    QFile::remove(file);
    // mkpath makes a folder with exactly the name of the store's file, so writing fails without
    // any change of access rights.
    ASSERT_TRUE(QDir().mkpath(file));
    w->Check(QStringLiteral("chkSPPriceMsgSkip"))->setChecked(true);
    w->btnOK_Click();
    // 확인 normally ends the window; after a failed save it must stay, as the change exists nowhere
    // else.
    ASSERT_TRUE(w->IsLoaded());
    EXPECT_TRUE(HasBox(QStringLiteral("설정 파일에 쓸 수 없습니다")));
    EXPECT_FALSE(Notice(kSaved));
    EXPECT_EQ(w->Marks(), QStringList{QStringLiteral("chkSPPriceMsgSkip")});
    EXPECT_TRUE(w->ApplyEnabled());

    ASSERT_TRUE(QDir(file).removeRecursively());
    // The control is not touched again: the mark that was kept is enough for this apply to write
    // the value.
    w->btnApply_Click();
    EXPECT_EQ(W::Get(W::SpecialPriceMsgSkip), QStringLiteral("1"));
    EXPECT_TRUE(Notice(kSaved));
}

// Two values that no control can show sit next to a usable one. The error has to be told, the
// other controls still filled, and the bad values not taken for a change.
TEST_F(StationSettings, LoadingErrorIsReportedAndLoadingGoesOn)
{
    REQUIRE_FIRM();
    Put(W::StartForm, QStringLiteral("9"));
    Put(W::CidPort1, QStringLiteral("12"));
    Put(W::ScannerSetting[1], QStringLiteral("38400"));
    frmOptions2* w = Open();
    EXPECT_TRUE(HasBox(QStringLiteral("in procedure ReadValue of Form frmOptions2")));
    // With 9 there is no button to select, and the window must not fall back to another start form
    // that the user never chose.
    for (QRadioButton* r : w->optStartForm())
        EXPECT_FALSE(r->isChecked());
    // Port 12 is not in the list, so the combo box has no selection instead of a wrong one.
    EXPECT_EQ(w->cmbCIDPortNo(0)->currentIndex(), -1);
    EXPECT_EQ(w->cmbSnBCode(1)->currentText(), QStringLiteral("38400"));
    EXPECT_FALSE(w->ApplyEnabled());
}

TEST_F(StationSettings, RemoteCallerIdCheckBeforeSaving)
{
    REQUIRE_FIRM();
    struct Case {
        // Index into optRCidNtType: 0 is the old method, 1 the new one.
        int method;
        bool server, client;
        const char* address;
        const char* refusal;  // nullptr: accepted and saved
    };
    // With the old method both boxes may be ticked and no address is needed. With the new one a
    // client needs an address, where blanks count as none, a server alone needs none, and server
    // and client together are refused even with an address.
    const Case cases[] = {
        {0, true, true, "", nullptr},
        {1, false, true, "   ", "원격CID 서버의 IP가 입력되지 않았습니다."},
        {1, true, false, "", nullptr},
        {1, true, true, "10.0.0.5", "원격CID 신방식은 서버와 클라이언트 둘 중 하나만 선택가능합니다."},
        {1, false, true, "10.0.0.5", nullptr},
    };
    for (const Case& c : cases) {
        TestEnv::Clear();
        // Empties the store, so each case starts from the defaults; the 1 for the server saved by
        // the first case would otherwise break the check for 0 after a refusal.
        VbSettings::DeleteSetting(AppEnv::AppTitle());
        frmOptions2* w = Open();
        w->tbsOptions()->setCurrentIndex(2);
        w->optRCidNtType()[c.method]->setChecked(true);
        w->chkRemoteCID(0)->setChecked(c.server);
        w->chkRemoteCID(1)->setChecked(c.client);
        w->txtRCidSvrIP()->setText(QString::fromLatin1(c.address));
        w->btnApply_Click();
        if (c.refusal) {
            EXPECT_EQ(Infos(), QStringList{QString::fromUtf8(c.refusal)}) << c.address;
            EXPECT_TRUE(w->ApplyEnabled());
            // The refusal comes before the first step of the apply: no device is closed and, as
            // the next check shows, no key is written.
            EXPECT_TRUE(devices.isEmpty());
            EXPECT_EQ(W::Get(W::RemoteCidServer), QStringLiteral("0"));
        } else {
            EXPECT_FALSE(w->ApplyEnabled()) << c.method << c.server << c.client;
            EXPECT_EQ(W::Get(W::RemoteCidServer), c.server ? QStringLiteral("1") : QStringLiteral("0"));
            EXPECT_EQ(W::Get(W::RemoteCidClient), c.client ? QStringLiteral("1") : QStringLiteral("0"));
        }
        // An accepted case closes and opens the devices; its entries must not be counted in the
        // next case.
        devices.clear();
        // A refused window still holds unsaved changes, so an answer is ready in case its
        // unloading asks about them.
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        w->Unload();
    }
}

// The controls have to follow the method both when it comes from the store and when it is clicked,
// without an apply in between.
TEST_F(StationSettings, MethodSwitchesTheRemoteControlsAtOnce)
{
    REQUIRE_FIRM();
    Put(W::RemoteCidNetworkType, QStringLiteral("1"));
    frmOptions2* w = Open();
    w->tbsOptions()->setCurrentIndex(2);
    EXPECT_FALSE(w->htField(10)->Enabled());
    EXPECT_TRUE(w->txtRCidSvrIP()->isEnabled());
    EXPECT_TRUE(w->btnRCidTest()->isEnabled());
    w->optRCidNtType()[0]->setChecked(true);
    EXPECT_TRUE(w->htField(10)->Enabled());
    EXPECT_FALSE(w->txtRCidSvrIP()->isEnabled());
    EXPECT_FALSE(w->btnRCidTest()->isEnabled());
    // The mark carries the name of the group and the index of the button chosen.
    EXPECT_TRUE(w->Marked(QStringLiteral("optRCidNtType0")));
}

// Walks through the checks before a test, then a refused question, a success and a failure. A
// local listener on a free port plays the server, so that no other computer is needed.
TEST_F(StationSettings, ConnectionTestReachesOnlyTheTypedServer)
{
    REQUIRE_FIRM();
    // Guards the real port number, since everything below runs with a different one.
    EXPECT_EQ(W::RemoteCidPort, 16580);
    QTcpServer server;
    // Without a port number the system picks a free one, which the window has to be given before
    // the first test.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    frmOptions2::SetTestPort(server.serverPort());
    frmOptions2* w = Open();
    w->tbsOptions()->setCurrentIndex(2);

    // The preconditions, each with its message.
    w->btnRCidTest_Click();
    // The checks run in a fixed order: method, then the receiving box, then the address. Each
    // click below gets one step further than the last.
    EXPECT_EQ(Infos().value(0), QStringLiteral("통신방식이 [신방식]인 경우만 테스트가 가능합니다."));
    w->optRCidNtType()[1]->setChecked(true);
    TestEnv::Clear();
    w->btnRCidTest_Click();
    EXPECT_EQ(Infos().value(0), QStringLiteral("[다른 컴퓨터가 보낸 원격 CID신호수신(CID장치가 장착되지 않은곳)]에 체크한 경우만 테스트가 가능합니다."));
    w->chkRemoteCID(1)->setChecked(true);
    TestEnv::Clear();
    w->btnRCidTest_Click();
    EXPECT_EQ(Infos().value(0), QStringLiteral("원격CID서버의 IP가 입력되지 않아 테스트를 할 수 없습니다."));
    // The blanks around the address are deliberate; the connection below succeeds only if they are
    // cut off.
    w->txtRCidSvrIP()->setText(QStringLiteral(" 127.0.0.1 "));
    // No to the question: nothing is tried.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->btnRCidTest_Click();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    // No is the default button, so pressing Enter by habit starts no connection.
    EXPECT_TRUE(TestEnv::Boxes()[0].style & modMsgBox::StyleDefaultButton2);
    EXPECT_FALSE(w->TestRunning());
    // Gives a connection started by mistake time to arrive before its absence is checked.
    QTest::qWait(50);
    EXPECT_FALSE(server.hasPendingConnections());

    // Yes: a connection to the typed address; the button waits meanwhile.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRCidTest_Click();
    // The click returns while the connection is still being made; the result arrives later through
    // the event loop.
    EXPECT_TRUE(w->TestRunning());
    EXPECT_FALSE(w->btnRCidTest()->isEnabled());
    Wait([&] { return !w->TestRunning(); });
    // The listener may have taken the connection while Wait ran the event loop; then waiting for a
    // new one would fail, so the pending one is looked for first.
    ASSERT_TRUE(server.hasPendingConnections() || server.waitForNewConnection(1000));
    QTcpSocket* peer = server.nextPendingConnection();  // the one listener of the typed address and port
    ASSERT_NE(peer, nullptr);
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_EQ(TestEnv::Boxes()[1].prompt, QStringLiteral("원격CID서버에 연결 테스트를 성공했습니다."));
    EXPECT_EQ(TestEnv::Boxes()[1].title, QStringLiteral("테스트 성공"));
    EXPECT_TRUE(w->btnRCidTest()->isEnabled());
    // Waits until the window's side has closed or some data has come, so that the empty read below
    // is a real result and not just too early.
    Wait([&] { return peer->state() == QAbstractSocket::UnconnectedState || peer->bytesAvailable() > 0; });
    EXPECT_TRUE(peer->readAll().isEmpty());  // nothing is sent

    // No server any more: the socket's error; a second test starts normally.
    server.close();
    // The second round shows that a failed test leaves the window ready for another one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        w->btnRCidTest_Click();
        Wait([&] { return !w->TestRunning(); });
        ASSERT_EQ(TestEnv::Boxes().size(), 2) << attempt;
        // 0 is the socket's code for a refused connection, which is what a port without a listener
        // gives.
        EXPECT_TRUE(TestEnv::Boxes()[1].prompt.startsWith(QStringLiteral("[Error] 0("))) << TestEnv::Boxes()[1].prompt.toStdString();
        EXPECT_TRUE(w->btnRCidTest()->isEnabled());
    }
    EXPECT_EQ(W::Get(W::RemoteCidServerIP), QString());  // testing saves nothing
}

// Calls the timeout handler by hand instead of waiting for the timer, and checks that the
// abandoned connection does not report afterwards.
TEST_F(StationSettings, ConnectionTestGivesUpAtItsTimeout)
{
    REQUIRE_FIRM();
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    frmOptions2::SetTestPort(server.serverPort());
    // Method, receiving box and address come from the store, so the checks before the test are
    // passed without touching a control.
    Put(W::RemoteCidNetworkType, QStringLiteral("1"));
    Put(W::RemoteCidClient, QStringLiteral("1"));
    Put(W::RemoteCidServerIP, QStringLiteral("127.0.0.1"));
    frmOptions2* w = Open();
    w->tbsOptions()->setCurrentIndex(2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnRCidTest_Click();
    ASSERT_TRUE(w->TestRunning());
    // No events have run since the click, so the connection cannot have been reported yet,
    // although the listener is there.
    w->OnTestTimeout();  // the time is up before the answer came
    EXPECT_FALSE(w->TestRunning());
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    // 5 is the socket's code for a timeout.
    EXPECT_EQ(TestEnv::Boxes()[1].prompt, QStringLiteral("[Error] 5(연결 시간이 초과되었습니다.)"));
    // Lets the connection finish in the background; a handler still attached would add a third
    // box.
    QTest::qWait(50);
    EXPECT_EQ(TestEnv::Boxes().size(), 2);  // no late success
    EXPECT_TRUE(w->btnRCidTest()->isEnabled());
}

// The start program is saved directly by its button and does not go through the marks, so Apply
// stays disabled.
TEST_F(StationSettings, StartProgramIsSavedByItsButtonAlone)
{
    REQUIRE_FIRM();
    QStringList asked;
    // An empty answer stands for a cancelled dialog. The handler reads the variable when it is
    // called, so changing it below changes the next answer.
    QString answer;
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest& r) {
        asked << r.title + u'|' + r.fileName + u'|' + r.filter;
        return answer;
    });
    frmOptions2* w = Open();
    w->bntStartPg_Click();  // cancelled with none set: nothing asked, nothing saved
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_TRUE(Stored().isEmpty());
    ASSERT_EQ(asked.size(), 1);
    // The middle part is empty because no program is set yet.
    EXPECT_EQ(asked[0], AppEnv::AppTitle() + QStringLiteral(" 프로그램 시작시 자동으로 실행할 다른 프로그램 지정||실행파일 (*.exe)"));

    answer = QStringLiteral("/opt/tools/start.exe");
    w->bntStartPg_Click();
    EXPECT_EQ(W::Get(W::StartProgram), answer);
    EXPECT_TRUE(Notice(QStringLiteral("시작프로그램이 적용되었습니다.")));
    EXPECT_FALSE(w->ApplyEnabled());

    // Cancelling while a program is set is the way to clear it, so the window asks first: No keeps
    // the path, Yes empties it.
    answer.clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    w->bntStartPg_Click();
    EXPECT_EQ(TestEnv::Boxes().last().prompt, QStringLiteral("시작프로그램을 비우겠습니까?"));
    EXPECT_EQ(W::Get(W::StartProgram), QStringLiteral("/opt/tools/start.exe"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->bntStartPg_Click();
    EXPECT_EQ(W::Get(W::StartProgram), QString());

    // The server setup program is started when it is there.
    QStringList started;
    ShellPrograms::SetStarter([&](const QString& p, const QStringList&, bool wait) {
        // Adds " wait" when the caller wants to wait for the program. The plain path expected at
        // the end shows that the setup program is started without waiting.
        started << p + (wait ? QStringLiteral(" wait") : QString());
        return true;
    });
    TestEnv::Clear();
    w->btnSvrSetup_Click();
    EXPECT_EQ(Infos(), QStringList{QStringLiteral("서버설정 파일(Kestrune.exe)을 찾을 수 없습니다.")});
    // An empty file will do, since the recorder above starts nothing; its presence alone turns the
    // message into a start.
    QFile exe(AppEnv::AppFile(QStringLiteral("Kestrune.exe")));
    ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
    exe.close();
    w->btnSvrSetup_Click();
    EXPECT_EQ(started, QStringList{AppEnv::AppFile(QStringLiteral("Kestrune.exe"))});
}

// The user's road: the hardware tab, a port chosen, a switch clicked, OK.
TEST_F(StationSettings, UserChangesHardwareSettingsWithMouseAndKeys)
{
    REQUIRE_FIRM();
    frmOptions2* w = Open();
    QTabBar* bar = w->tbsOptions()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    ASSERT_EQ(w->tbsOptions()->currentIndex(), 2);
    // The frame of the first tab is disabled while another tab is shown.
    EXPECT_FALSE(w->fraTabRound(0)->isEnabled());
    QCheckBox* scanner = w->Check(QStringLiteral("chkSirialBCode"));
    // Clicks near the left edge, where the box is drawn; the middle of a wide check box may lie
    // beside its text.
    QTest::mouseClick(scanner, Qt::LeftButton, {}, QPoint(8, scanner->height() / 2));
    EXPECT_TRUE(scanner->isChecked());
    QComboBox* port = w->cmbSnBCode(0);
    port->setFocus();
    // The typed 3 has to replace the default 1; without the selection it would be added to it.
    port->lineEdit()->selectAll();
    QTest::keyClicks(port->lineEdit(), QStringLiteral("3"));
    QTest::mouseClick(w->btnOK(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(W::Get(W::SerialBarcode), QStringLiteral("1"));
    EXPECT_EQ(W::Get(W::ScannerSetting[0]), QStringLiteral("3"));
    // The port changed here is the scanner's. The caller-ID port is still the default, so both
    // entries say COM1.
    EXPECT_EQ(devices, (QStringList{QStringLiteral("close COM1"), QStringLiteral("open COM1")}));
    EXPECT_TRUE(Notice(kSaved));
    EXPECT_EQ(FormRegistry::Find(QStringLiteral("frmOptions2")), nullptr);
}
