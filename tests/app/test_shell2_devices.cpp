// Serial scanner frames, display-pole output and caller-ID devices with the
// routing of caller numbers.
#include "Shell2Fixture.h"
#include "app/CallerId.h"
#include "app/SerialDevices.h"
#include "app/frmMain.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include <QApplication>
#include <QLabel>
#include <QLineEdit>

using namespace shell2;

namespace {
// A port that keeps what was written to it.
class FakeLink : public SerialLink {
public:
    bool open = false, openOk = true, stayOpen = false;
    int openedPort = -1;
    QString settings;
    QList<QByteArray> writes;
    bool rts = false;
    bool Open(int port, const QString& s) override
    {
        openedPort = port;
        settings = s;
        open = openOk;
        return openOk;
    }
    bool IsOpen() const override { return open; }
    void Close() override { open = stayOpen; }
    bool Write(const QByteArray& b) override
    {
        writes << b;
        return true;
    }
    void SetRts(bool on) override { rts = on; }
    void Receive(const QByteArray& b) { emit Received(b); }
};

void Set(const QString& key, const QString& v) { VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config"), key, v); }
}

// ------------------------------------------------------------------ scanner

TEST(Shell2Scanner, FramesBecomeCodes)
{
    struct Case { QString in; bool done; QString code; };
    const Case cases[] = {
        {QString(QChar(2)) + QStringLiteral("8801234567890") + QChar(13), true, QStringLiteral("8801234567890")},
        {QString(QChar(2)) + QStringLiteral("F8801234567890") + QChar(3), true, QStringLiteral("8801234567890")},
        {QString(QChar(2)) + QChar(13), true, QString()},
        {QString(QChar(13)), true, QString()},
        {QStringLiteral("X123"), false, QString()},
        // The first character goes whatever it is; only one F is dropped.
        {QStringLiteral("AFF12") + QChar(3), true, QStringLiteral("F12")},
    };
    for (const Case& c : cases) {
        ScannerFrames f;
        QString code = QStringLiteral("unset");
        EXPECT_EQ(f.Feed(c.in, &code), c.done) << c.in.toStdString();
        if (c.done) {
            EXPECT_EQ(code, c.code) << c.in.toStdString();
            EXPECT_TRUE(f.Pending().isEmpty());
        }
    }
}

TEST(Shell2Scanner, PortFromSettingsAndSplitFramesTypedOnce)
{
    Set(QStringLiteral("시리얼바코드설정0"), QStringLiteral("3"));
    Set(QStringLiteral("시리얼바코드설정1"), QStringLiteral("19200"));
    Set(QStringLiteral("시리얼바코드설정3"), QStringLiteral("E"));
    auto link = std::make_unique<FakeLink>();
    FakeLink* l = link.get();
    QStringList typed;
    SerialScanner::SetTypeHandler([&](const QString& c) { typed << c; });
    SerialScanner::Setup(std::move(link));
    EXPECT_EQ(l->openedPort, 3);
    EXPECT_EQ(l->settings, QStringLiteral("19200,E,8,1"));
    EXPECT_TRUE(l->rts);
    l->Receive(QByteArray("\x02" "880123"));
    l->Receive(QByteArray("4567"));
    EXPECT_TRUE(typed.isEmpty());
    // The rest of one frame and a whole second one in the same read.
    l->Receive(QByteArray("890\r\x02" "F12\x03\x02" "77"));
    EXPECT_EQ(typed, (QStringList{QStringLiteral("8801234567890"), QStringLiteral("12")}));
    l->Receive(QByteArray());
    l->Receive(QByteArray("\r"));
    EXPECT_EQ(typed, (QStringList{QStringLiteral("8801234567890"), QStringLiteral("12"), QStringLiteral("77")}));
    SerialScanner::Close();
    SerialScanner::SetTypeHandler(nullptr);
}

TEST(Shell2Scanner, CodeIsTypedIntoTheFocusedFieldThenEnter)
{
    QLineEdit edit;
    int enters = 0;
    QObject::connect(&edit, &QLineEdit::returnPressed, [&] { ++enters; });
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    if (QApplication::focusWidget() != &edit)
        GTEST_SKIP() << "no keyboard focus on this platform";
    SerialScanner::TypeIntoFocus(QStringLiteral("A+{^%~}1"));
    EXPECT_EQ(edit.text(), QStringLiteral("A+{^%~}1"));
    EXPECT_EQ(enters, 1);
}

TEST(Shell2Scanner, PortThatCannotOpenIsReported)
{
    auto link = std::make_unique<FakeLink>();
    link->openOk = false;
    EXPECT_THROW(SerialScanner::Setup(std::move(link)), VbError);
    SerialScanner::Close();
}

// ------------------------------------------------------------ display pole

TEST(Shell2Display, LinesOfTheDisplayWidth)
{
    struct Case { const char* left; const char* right; bool center; bool bytes; const char* want; };
    const Case cases[] = {
        {"합계:", "12,000", false, false, "합계:           12,000"},   // 11 blanks
        {"합계:", "12,000", false, true, "합계:         12,000"},      // 9 blanks
        {"ABC", "ignored", true, false, "        ABC         "},       // 8 + ABC + blank + 8
        {"", "", true, false, "                    "},
        {"가나", "", true, true, "        가나        "},
        {"123456789012345678901234", "", true, false, "12345678901234567890"},
        {"left", "RIGHT-TEXT-WIDER-THAN-20", false, false, "RIGHT-TEXT-WIDER-THA"},
        {"가나다라마바사아자차카", "1", false, true, "가나다라마바사아자 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modDisplayer::BuildLine(QString::fromUtf8(c.left), QString::fromUtf8(c.right), c.center, 20, c.bytes),
                  QString::fromUtf8(c.want))
            << c.left;
}

TEST(Shell2Display, OutputStartsWithHomeAndJoinsTheLines)
{
    FakeLink link;
    modDisplayer::DisplayerInit(&link, 4, 20, 1, false);
    modDisplayer::DisplayerPrint(QStringLiteral("합계:"), QStringLiteral("12,000"), QStringLiteral("x"), QStringLiteral("y"), false, false);
    ASSERT_EQ(link.writes.size(), 1);
    EXPECT_EQ(link.writes[0], QByteArray(1, 11) + Cp949::FromUnicode(QStringLiteral("합계:           12,000")));
    EXPECT_EQ(link.settings, QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(link.openedPort, 4);
    EXPECT_FALSE(link.open);  // closed between outputs

    modDisplayer::DisplayerInit(&link, 4, 4, 2, false);
    modDisplayer::DisplayerPrint(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("B"), QString(), false, true);
    EXPECT_EQ(link.writes.last(), QByteArray("\x0b" "A  1 B  "));

    // Port 0 is no display.
    modDisplayer::DisplayerInit(&link, 0, 20, 1, false);
    modDisplayer::DisplayerPrint(QStringLiteral("A"), {}, {}, {}, true, true);
    EXPECT_EQ(link.writes.size(), 2);
    modDisplayer::Reset();
}

TEST(Shell2Display, OutputIsDroppedWhileThePortStaysBusy)
{
    FakeLink link;
    link.open = true;
    link.stayOpen = true;
    modDisplayer::DisplayerInit(&link, 4, 16, 1, false);
    modDisplayer::DisplayerPrint(QStringLiteral("A"), {}, {}, {}, true, true);
    EXPECT_TRUE(link.writes.isEmpty());
    EXPECT_EQ(link.openedPort, -1);
    modDisplayer::Reset();
}

TEST(Shell2Display, SetupClearsTheDisplayThenShowsTheSite)
{
    Set(QStringLiteral("시리얼CDP설정0"), QStringLiteral("5"));
    Set(QStringLiteral("시리얼CDP글자수"), QStringLiteral("10"));
    modMain::CurSiteName = QStringLiteral("본점");
    auto link = std::make_unique<FakeLink>();
    FakeLink* l = link.get();
    modDisplayer::Setup(std::move(link));
    EXPECT_TRUE(modMain::UseCustDisplay);
    ASSERT_EQ(l->writes.size(), 2);
    EXPECT_EQ(l->writes[0], QByteArray("\x0b") + QByteArray(10, ' '));
    EXPECT_EQ(l->writes[1], QByteArray("\x0b") + Cp949::FromUnicode(QStringLiteral("    본점    ")));
    modDisplayer::Reset();
    modMain::ResetLoginState();
}

TEST(Shell2Display, FailedOpenIsReportedWithThePort)
{
    FakeLink link;
    link.openOk = false;
    modDisplayer::DisplayerInit(&link, 7, 16, 1, false);
    modDisplayer::DisplayerPrint(QStringLiteral("A"), {}, {}, {}, true, true);
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains(QStringLiteral("in procedure DisplayerPrint of Module modDisplayer\nPORT: 7")));
    EXPECT_TRUE(link.writes.isEmpty());
    modDisplayer::Reset();
}

// ----------------------------------------------------------------- caller ID

namespace {
class CallerIdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modMain::ResetLoginState();
        CallerId::Reset();
        Set(QStringLiteral("SeeIDOpenFailTold"), QStringLiteral("0"));
        CallerId::SetFactory([this](int kind, int slot) {
            auto d = std::make_unique<ScriptedCallerIdDevice>();
            made << QStringLiteral("kind %1 slot %2").arg(kind).arg(slot);
            devices[slot] = d.get();
            return d;
        });
        main = new frmMain;
    }
    void TearDown() override
    {
        CallerId::Reset();
        CallerId::SetFactory(nullptr);
        CallerId::SetActiveFinder(nullptr);
        main->SetCloseWithoutAsking(true);
        delete main;
        modMain::ResetLoginState();
    }
    QString Picture() const { return main->Panel(9)->property("picture").toString(); }
    frmMain* main = nullptr;
    QStringList made;
    ScriptedCallerIdDevice* devices[2] = {nullptr, nullptr};
};

QByteArray Record(char line, char kind, const QByteArray& number)
{
    QByteArray r(15, '0');
    r[1] = line;
    r[2] = kind;
    r[14] = char(number.size());
    return r + number;
}
}

TEST_F(CallerIdTest, DefaultPortsOpenOneUnitOnCom1)
{
    CallerId::OpenSeeID(main);
    EXPECT_EQ(made, (QStringList{QStringLiteral("kind 0 slot 0")}));
    EXPECT_EQ(devices[0]->calls, (QStringList{QStringLiteral("open COM1")}));
    EXPECT_TRUE(main->m_bCIDOpened);
    EXPECT_EQ(Picture(), QStringLiteral("cidon"));
    // Already open: not opened a second time.
    CallerId::OpenSeeID(main);
    EXPECT_EQ(devices[0]->calls.size(), 1);
    CallerId::CloseSeeID(main);
    EXPECT_EQ(devices[0]->calls.last(), QStringLiteral("close COM1"));
    EXPECT_FALSE(main->m_bCIDOpened);
    EXPECT_EQ(Picture(), QStringLiteral("cidoff"));
}

TEST_F(CallerIdTest, FailedOpeningIsReportedPerPortAndTheOtherSlotStillTried)
{
    Set(QStringLiteral("OpenSeeIDPort2"), QStringLiteral("2"));
    CallerId::SetFactory([this](int, int slot) {
        auto d = std::make_unique<ScriptedCallerIdDevice>();
        if (slot == 0)
            d->openResult = 5;
        devices[slot] = d.get();
        return d;
    });
    CallerId::OpenSeeID(main);
    EXPECT_TRUE(HasBox(QStringLiteral("포트 COM1으로 SEE ID OPEN에 실패했습니다.")));
    EXPECT_EQ(devices[1]->calls, (QStringList{QStringLiteral("open COM2")}));
    EXPECT_TRUE(main->m_bCIDOpened);
}

// A workstation without a unit on the default port hears of it at one start
// only, with where to switch it off; the settings' opening again on the same
// ports says nothing either, one on ports just changed is told each time,
// and one that works lets the next failure at start be told again.
TEST_F(CallerIdTest, AFailedOpeningAtStartIsToldOnceWithWhereToSwitchItOff)
{
    int result = 5;
    CallerId::SetFactory([this, &result](int, int slot) {
        auto d = std::make_unique<ScriptedCallerIdDevice>();
        d->openResult = result;
        devices[slot] = d.get();
        return d;
    });
    const QString failed = QStringLiteral("포트 COM1으로 SEE ID OPEN에 실패했습니다.");
    auto start = [&] {
        CallerId::Reset();
        TestEnv::Clear();
        CallerId::OpenSeeID(main);
    };
    auto boxes = [] {
        QStringList b;
        for (const auto& x : TestEnv::Boxes())
            b << x.prompt;
        return b;
    };
    start();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(failed));
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("환경설정(개별) → 하드웨어")));
    EXPECT_TRUE(boxes()[0].contains(QStringLiteral("\"사용안함\"")));
    // The next starts say nothing.
    start();
    start();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_FALSE(main->m_bCIDOpened);
    // The settings confirmed as they were: the same ports, nothing told.
    CallerId::CloseSeeID(main);
    CallerId::OpenSeeID(main);
    EXPECT_TRUE(boxes().isEmpty());
    // The settings' opening after a change of port is told as it was, and
    // again each time the port changes.
    for (const char* port : {"3", "1"}) {
        TestEnv::Clear();
        Set(QStringLiteral("OpenSeeIDPort1"), QString::fromLatin1(port));
        CallerId::CloseSeeID(main);
        CallerId::OpenSeeID(main);
        EXPECT_EQ(boxes(), QStringList{QStringLiteral("포트 COM%1으로 SEE ID OPEN에 실패했습니다.").arg(QString::fromLatin1(port))});
    }
    TestEnv::Clear();
    // A unit that opens clears the mark.
    result = 0;
    start();
    EXPECT_TRUE(boxes().isEmpty());
    EXPECT_TRUE(main->m_bCIDOpened);
    CallerId::CloseSeeID(main);
    result = 5;
    start();
    ASSERT_EQ(boxes().size(), 1);
    EXPECT_TRUE(boxes()[0].startsWith(failed));
}

TEST_F(CallerIdTest, TerminalUnitIsOpenOnlyWhenItReportsConnect)
{
    Set(QStringLiteral("SeeIDType"), QStringLiteral("2"));
    Set(QStringLiteral("OpenSeeIDPort2"), QStringLiteral("3"));
    CallerId::SetFactory([this](int, int slot) {
        auto d = std::make_unique<ScriptedCallerIdDevice>();
        if (slot == 1)
            d->connectReply = QStringLiteral("NO DEVICE");
        devices[slot] = d.get();
        return d;
    });
    CallerId::OpenSeeID(main);
    EXPECT_EQ(devices[0]->calls, (QStringList{QStringLiteral("connect 1 19200,N,8,1")}));
    EXPECT_FALSE(main->m_bCIDOpened);
    QCoreApplication::processEvents();
    // The second unit's failure comes last and clears the state again.
    EXPECT_FALSE(main->m_bCIDOpened);
    EXPECT_EQ(Picture(), QStringLiteral("cidoff"));
    EXPECT_TRUE(HasBox(QStringLiteral("포트 [COM3] 으로 SEE ID OPEN에 실패했습니다.")));
    emit devices[0]->Connection(QStringLiteral("CONNECT"));
    EXPECT_TRUE(main->m_bCIDOpened);
    EXPECT_EQ(Picture(), QStringLiteral("cidon"));
}

TEST_F(CallerIdTest, NumbersGoToTheVoucherTheLedgerOrTheWaitingList)
{
    QStringList log;
    RegistryScope scope({QStringLiteral("FrmSeeidList"), QStringLiteral("FrmSeeIDStanbyList"), QStringLiteral("FrmSlip_sale"),
                         QStringLiteral("FrmRPT_ledger2"), QStringLiteral("FrmRemoteCID")},
                        &log);
    QWidget* active = nullptr;
    bool minimised = false;
    CallerId::SetActiveFinder([&](bool* m) {
        *m = minimised;
        return active;
    });
    auto only = [&log](const QString& member) {
        QStringList l;
        for (const QString& s : log)
            if (s.contains(member))
                l << s.left(s.indexOf(u'(') + 1 + 8);
        return l;
    };

    // No active window: waiting list; every number is logged.
    CallerId::InputFromSeeID(QStringLiteral("0212345678"), QString(), true);
    EXPECT_EQ(only(".AddStanbyTel"), (QStringList{QStringLiteral("FrmSeeIDStanbyList.AddStanbyTel(02123456")}));
    EXPECT_EQ(only(".AddMsg").size(), 1);
    EXPECT_TRUE(log.filter(QStringLiteral("FrmSeeidList.AddMsg(0212345678 [")).size() == 1);

    // The active sales voucher takes it; minimised it does not.
    RecordingWindow* voucher = qobject_cast<RecordingWindow*>(ShellForms::Load(QStringLiteral("FrmSlip_sale")));
    voucher->takesCaller = true;
    active = voucher;
    log.clear();
    CallerId::InputFromSeeID(QStringLiteral("111"), QString(), true);
    EXPECT_EQ(only(".InputFromSeeID").size(), 1);
    EXPECT_TRUE(only(".AddStanbyTel").isEmpty());
    minimised = true;
    log.clear();
    CallerId::InputFromSeeID(QStringLiteral("222"), QString(), true);
    EXPECT_TRUE(only(".InputFromSeeID").isEmpty());
    EXPECT_EQ(only(".AddStanbyTel").size(), 1);
    // Not taken by the voucher: the waiting list.
    minimised = false;
    voucher->takesCaller = false;
    log.clear();
    CallerId::InputFromSeeID(QStringLiteral("333"), QString(), true);
    EXPECT_EQ(only(".InputFromSeeID").size(), 1);
    EXPECT_EQ(only(".AddStanbyTel").size(), 1);

    // Front-desk setting on: only the ledger, and nowhere when it is closed.
    VbSettings::SaveSetting(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("매출장_CID연동"), QStringLiteral("1"));
    log.clear();
    CallerId::InputFromSeeID(QStringLiteral("444"), QString(), true);
    EXPECT_TRUE(only(".AddStanbyTel").isEmpty());
    EXPECT_TRUE(only(".InputFromSeeID").isEmpty());
    EXPECT_TRUE(only(".InputCID").isEmpty());
    EXPECT_EQ(only(".AddMsg").size(), 1);
    ShellForms::Load(QStringLiteral("FrmRPT_ledger2"));
    log.clear();
    CallerId::InputFromSeeID(QStringLiteral("555"), QString(), true);
    EXPECT_EQ(log.filter(QStringLiteral("FrmRPT_ledger2.InputCID(555)")).size(), 1);
    EXPECT_TRUE(only(".AddStanbyTel").isEmpty());
}

TEST_F(CallerIdTest, DeviceEventsReachTheRouter)
{
    QStringList log;
    RegistryScope scope({QStringLiteral("FrmSeeIDStanbyList")}, &log);
    CallerId::SetActiveFinder([](bool* m) { *m = false; return nullptr; });
    CallerId::OpenSeeID(main);
    emit devices[0]->Incoming(1, QStringLiteral("0311112222"));
    emit devices[0]->Incoming(7, QStringLiteral("999"));
    emit devices[0]->IncomingLine(2, QStringLiteral(" 0312 "));
    EXPECT_EQ(log.filter(QStringLiteral("AddStanbyTel(")),
              (QStringList{QStringLiteral("FrmSeeIDStanbyList.AddStanbyTel(0311112222)"),
                           QStringLiteral("FrmSeeIDStanbyList.AddStanbyTel(0312)")}));
}

TEST_F(CallerIdTest, MessageUnitRecordsAreParsedAndRouted)
{
    QString line, number;
    EXPECT_TRUE(ParseSeeID4Message(Record('2', 'C', "01012345678"), &line, &number));
    EXPECT_EQ(line, QStringLiteral("2"));
    EXPECT_EQ(number, QStringLiteral("01012345678"));
    EXPECT_FALSE(ParseSeeID4Message(Record('1', 'c', "0101"), &line, &number));
    EXPECT_FALSE(ParseSeeID4Message(Record('1', 'H', "0101"), &line, &number));
    EXPECT_FALSE(ParseSeeID4Message(Record('1', 'C', ""), &line, &number));

    // The serial unit splits its input into records, also across reads.
    SerialCallerIdDevice unit(0);
    QStringList got;
    bool lifted = false;
    QObject::connect(&unit, &CallerIdDevice::Incoming, [&](int k, const QString& n) { got << QString::number(k) + u':' + n; });
    QObject::connect(&unit, &CallerIdDevice::Handset, [&](bool l) { lifted = l; });
    const QByteArray stream = Record('1', 'H', "") + Record('1', 'C', "0212345678") + Record('1', 'C', "0313");
    unit.Feed(stream.left(20));
    unit.Feed(stream.mid(20));
    EXPECT_EQ(got, (QStringList{QStringLiteral("1:0212345678"), QStringLiteral("1:0313")}));
    EXPECT_TRUE(lifted);
}

TEST_F(CallerIdTest, DiallingAsksWhichNumberAndCutsTheOwnAreaCode)
{
    struct Case { const char* number; const char* area; const char* digits; };
    const Case cases[] = {{"02-123-4567", "02", "1234567"}, {"031-123-4567", "02", "0311234567"}, {"010-1-2", "", "01012"}};
    for (const Case& c : cases)
        EXPECT_EQ(CallerId::DialDigits(QString::fromLatin1(c.number), QString::fromLatin1(c.area)), QString::fromLatin1(c.digits));

    // Not open: the not-ready box.
    CallerId::AutoDialReady(QStringLiteral("02-1"), QString());
    EXPECT_TRUE(HasBox(QStringLiteral("SEE ID 장치가 준비상태에 있지 않아")));

    CallerId::OpenSeeID(main);
    TestEnv::Clear();
    CallerId::AutoDialReady(QString(), QString());
    EXPECT_TRUE(HasBox(QStringLiteral("거래처의 전화번호가 입력되어 있지 않습니다.")));

    // Handset down: stops after the question.
    TestEnv::Clear();
    CallerId::AutoDialReady(QStringLiteral("02-123-4567"), QString());
    EXPECT_TRUE(HasBox(QStringLiteral("수화기를 들지 않아 전화걸기 시도를 중지 합니다.")));

    modMain::SiteAreaCode = QStringLiteral("02");
    emit devices[0]->Handset(true);
    // Only a mobile number: dialled without the three-way question.
    TestEnv::Clear();
    CallerId::AutoDialReady(QString(), QStringLiteral("010-9999-8888"));
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(devices[0]->calls.last(), QStringLiteral("dial 67 01099998888||"));
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("010-9999-8888에 전화걸기를 시도합니다...."));

    // Both numbers: Yes the ordinary one, No the mobile one, Cancel none.
    TestEnv::QueueAnswers({6, 6});
    CallerId::AutoDialReady(QStringLiteral("02-123-4567"), QStringLiteral("010-1"));
    EXPECT_EQ(devices[0]->calls.last(), QStringLiteral("dial 67 1234567||"));
    TestEnv::QueueAnswers({6, 7});
    CallerId::AutoDialReady(QStringLiteral("02-123-4567"), QStringLiteral("010-1"));
    EXPECT_EQ(devices[0]->calls.last(), QStringLiteral("dial 67 0101||"));
    const int before = int(devices[0]->calls.size());
    TestEnv::QueueAnswers({6, 2});
    CallerId::AutoDialReady(QStringLiteral("02-123-4567"), QStringLiteral("010-1"));
    EXPECT_EQ(int(devices[0]->calls.size()), before);
    TestEnv::QueueAnswers({7});
    CallerId::AutoDialReady(QStringLiteral("02-123-4567"), QString());
    EXPECT_EQ(int(devices[0]->calls.size()), before);
}

TEST_F(CallerIdTest, MessageUnitCannotDialAndSaysSo)
{
    Set(QStringLiteral("SeeIDType"), QStringLiteral("1"));
    CallerId::OpenSeeID(main);
    EXPECT_EQ(devices[0]->calls, (QStringList{QStringLiteral("seeid4open 1")}));
    EXPECT_EQ(Picture(), QStringLiteral("cidon"));
    EXPECT_FALSE(main->m_bCIDOpened);
    CallerId::AutoDialReady(QStringLiteral("02-1"), QString());
    EXPECT_TRUE(HasBox(QStringLiteral("사용중인 CID 장치는 전화걸기를 지원하지 않습니다.")));
    EXPECT_EQ(devices[0]->calls, (QStringList{QStringLiteral("seeid4open 1")}));
    CallerId::CloseSeeID(main);
    EXPECT_EQ(devices[0]->calls.last(), QStringLiteral("seeid4close 0"));
}
