// The request layer: preparation per network, the masking rule, the steps of
// one request through the simulator terminal, the approval records and
// the card log.
#include "VanFixture.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "pos/VanNetworks.h"

#include <QRegularExpression>

using namespace modVan;

namespace {
struct PrepCase {
    long kind;
    long type;
    QString card;
    QString allot;
    QString date;
    QString wantCard;
    QString wantResCard;
    QString wantYearMon;
    bool wantKeyed;
    QString wantDate;
};

void prepare(long kind, long type, const QString& card, const QString& allot, const QString& date)
{
    VbSettings::SaveSetting(kCommonApp, kVanSection, QStringLiteral("VAN구분"), QString::number(kind));
    ClearVanData();
    VanReq.CardNo = card;
    VanReq.Allot = allot;
    VanReq.OrgAgreeDate = date;
    VanTranType = type;
    PrepareRequest();
}
}

TEST(VanPrepare, ReshapesTheRequestAsEachNetworkWantsIt)
{
    const QString fifteen = QStringLiteral("123456789012345"), sixteen = QStringLiteral("1234567890123456");
    const PrepCase cases[] = {
        // Swiped card data with dashes: the dashes go, the expiry follows "=".
        {KindKsnet, TranCardApproval, "9410-1234-5678-1234=2512101123", "00", "", "9410123456781234=2512101123",
         "9410123456781234", "2512", false, ""},
        // A typed mobile number for a NICE cash receipt carries "=" and the instalment in four digits.
        {KindNice, TranCashApproval, "010-1234-5678", "00", "", "01012345678=0000", "01012345678", "", true, ""},
        {KindNice, TranCashApproval, "1234567890123456789=1234567890123456", "03",
         "", "1234567890123456789=0003", "1234567890123456789", "1234", false, ""},
        // STAR POS cash receipts keep only the part before "=".
        {KindStarPos, TranCashCancel, "01012345678=99", "00", "2024-01-05", "01012345678", "01012345678", "99", true,
         "20240105"},
        // Fifteen characters count as keyed in below 16 only; sixteen for NICE alone.
        {KindKicc, TranCashApproval, fifteen, "", "", fifteen, fifteen, "", true, ""},
        {KindKsnet, TranCashApproval, fifteen, "", "", fifteen, fifteen, "", true, ""},
        {KindKiccPad, TranCashApproval, fifteen, "", "", fifteen, fifteen, "", true, ""},
        {KindKsnetPad, TranCashApproval, fifteen, "", "", fifteen, fifteen, "", true, ""},
        {KindNice, TranCashApproval, fifteen, "00", "", fifteen + "=0000", fifteen, "", true, ""},
        {KindNcpos, TranCashApproval, fifteen, "", "", fifteen, fifteen, "", false, ""},
        {KindKis, TranCashApproval, fifteen, "", "", fifteen, fifteen, "", false, ""},
        {KindFdik, TranCashApproval, fifteen, "", "", fifteen, fifteen, "", false, ""},
        {KindNice, TranCashCancel, sixteen, "00", "2024-01-05", sixteen + "=0000", sixteen, "", true, "240105"},
        {KindKsnet, TranCashCancel, sixteen, "", "2024-01-05", sixteen, sixteen, "", false, "240105"},
        // Card types keep the caller's flag whatever the length.
        {KindKsnet, TranCardCancel, fifteen, "", "2024-01-05", fifteen, fifteen, "", false, "240105"},
        // Cancel dates: eight digits for STAR POS and NCPOS, as given for FDIK and KCP.
        {KindNcpos, TranCardCancel, sixteen, "", "2024-01-05", sixteen, sixteen, "", false, "20240105"},
        {KindKis, TranCardCancel, sixteen, "", "2024-01-05", sixteen, sixteen, "", false, "240105"},
        {KindFdik, TranCardCancel, sixteen, "", "2024-01-05", sixteen, sixteen, "", false, "2024-01-05"},
        {KindKcp, TranCardCancel, sixteen, "", "2024-01-05", sixteen, sixteen, "", false, "2024-01-05"},
        {KindKicc, TranCardCancel, sixteen, "", "", sixteen, sixteen, "", false, ""},
    };
    for (const PrepCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 type %2 %3").arg(c.kind).arg(c.type).arg(c.card).toStdString());
        prepare(c.kind, c.type, c.card, c.allot, c.date);
        EXPECT_EQ(VanKind, c.kind);
        EXPECT_EQ(VanReq.CardNo, c.wantCard);
        EXPECT_EQ(VanRes.CardNo, c.wantResCard);
        EXPECT_EQ(VanReq.YearMon, c.wantYearMon);
        EXPECT_EQ(VanReq.KeyedIn, c.wantKeyed);
        EXPECT_EQ(VanReq.OrgAgreeDate, c.wantDate);
    }
}

TEST(VanPrepare, HostsPortsSerialAndBusinessProof)
{
    VbSettings::SaveSetting(kCommonApp, kVanSection, QStringLiteral("KSNET승인서버"), QStringLiteral("ks.example"));
    prepare(KindKsnet, TranCashApproval, QStringLiteral("1234567891"), "", "");
    EXPECT_TRUE(VanReq.BizProof);
    EXPECT_EQ(VanHost, "ks.example");
    EXPECT_EQ(VanPort, "9562");
    EXPECT_EQ(VanSoftwareId, "KSNPOS00");
    prepare(KindKsnet, TranCashApproval, QStringLiteral("01012345678"), "", "");
    EXPECT_FALSE(VanReq.BizProof);

    // Networks without a host leave the previous one.
    prepare(KindStarPos, TranCardApproval, QStringLiteral("1"), "", "");
    EXPECT_EQ(VanHost, "ks.example");
    EXPECT_EQ(VanPort, "9562");
    EXPECT_TRUE(VanSoftwareId.isEmpty());
    prepare(KindNcpos, TranCardApproval, QStringLiteral("1"), "", "");
    EXPECT_EQ(VanPort, "11015");

    modMain::CurUserCode = QStringLiteral("05");
    VbSettings::SaveSetting(kCommonApp, kVanSection, QStringLiteral("VAN구분"), QStringLiteral("6"));
    ClearVanData();
    VanReq.FCode = QStringLiteral("240115050012");
    PrepareRequest();
    EXPECT_EQ(VanTranSerial, "005050012");
    ClearVanData();
    PrepareRequest();
    EXPECT_EQ(VanTranSerial, "005");

    VbSettings::SaveSetting(kCommonApp, kVanSection, QStringLiteral("VAN구분"), QStringLiteral("x"));
    PrepareRequest();
    EXPECT_EQ(VanKind, -1);
}

TEST(VanMask, OneRuleForCardsRegistrationAndOtherNumbers)
{
    const struct {
        QString in;
        bool format;
        QString out;
    } cases[] = {
        {"", true, ""},
        {"9410123456781234", true, "9410-1234-****-1234"},
        {"9410123456781234", false, "94101234****1234"},
        {"941012345678123", true, "9410-1234-****-123"},
        {"94101234567812", true, "9410-1234-****-12"},
        {"94101234567812349999", true, "9410-1234-****-1234"},  // cut to 16 first
        {"8801011234567", true, "880101-*******"},
        {"8801011234567", false, "880101-*******"},
        {"01012345678", true, "010-1234-****"},
        {"0212345678", true, "02-1234-****"},
        {"1234567891", true, "123456-****"},
        {"12345", true, "1****"},
        {"123", true, "***"},
        {"9410-1234-****-1234", true, "9410-1234-****-1234"},  // masked already
        {"  01012345678  ", true, "010-1234-****"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaskCardNo(c.in, c.format), c.out) << c.in.toStdString();
        EXPECT_EQ(MaskCardNo(MaskCardNo(c.in, c.format), c.format), c.out) << "again " << c.in.toStdString();
    }
}

TEST(VanMask, CardRunsAndTrackDataInAnyText)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"A9410123456781234=25121011234 N", "A941012******1234=*********** N"},
        {"%B9410123456781234^HONG/GILDONG^2512101?", "%B941012******1234^************^*******?"},
        {"ID 8801011234567.", "ID 880101*******."},
        {"0000000000000000000000000", "0000000000000000000000000"},  // 25 digits: no card
        {"123456789012", "123456789012"},
        {"승인 9410123456781234", "승인 941012******1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskCardText(c.in), c.out) << c.in.toStdString();
}

TEST(VanText, ByteCutterKeepsSplitKoreanCharactersWhole)
{
    QString t = QStringLiteral("가나다");
    EXPECT_EQ(CutLeftByte(t, 3), "가 ");
    EXPECT_EQ(t, "나다");
    EXPECT_EQ(CutLeftByte(t, 4), "나다");
    EXPECT_EQ(t, "");
    QString s = QStringLiteral("AB");
    EXPECT_EQ(CutLeftByte(s, 5), "AB");
    EXPECT_EQ(CutLeftByte(s, 5), "");
    QString n = QStringLiteral(" a") + QChar(u'\0') + QStringLiteral("b ");
    EXPECT_EQ(StripNulSpace(n), "ab");
    EXPECT_EQ(GetFirstPart(QStringLiteral("12=34=5"), QStringLiteral("=")), "12");
    EXPECT_EQ(GetFirstPart(QStringLiteral("1234"), QStringLiteral("=")), "1234");
    EXPECT_EQ(GetFirstPart(QString(), QStringLiteral("=")), "");
}

// ---------------------------------------------------------------- one request

class VanRequestTest : public VanTest {
protected:
    void SetUp() override
    {
        VanTest::SetUp();
        SetKind(KindStarPos);
        Simulate(VanSimulator::Scenario::Approve);
    }
    bool CardApproval(const QString& amount = QStringLiteral("15000"))
    {
        ClearVanData();
        VanReq.TermNo = QStringLiteral("T1234567");
        VanReq.CardNo = Track();
        VanReq.Amount = amount;
        VanReq.Allot = QStringLiteral("00");
        VanReq.FCode = QStringLiteral("240115010001");
        return VanRequest(TranCardApproval);
    }
};

TEST_F(VanRequestTest, ApprovalIsRecordedWithTheCardNumberMasked)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(CardApproval());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(VanRes.CardNo, "9410123456781234");
    EXPECT_EQ(VanReq.YearMon, "2512");
    EXPECT_EQ(VanRes.Response, "0000");
    EXPECT_EQ(VanRes.OutCom.trimmed(), "모의카드");
    ASSERT_EQ(Count("vanindata"), 1);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ocode, fcode, cashcard, sno, danno, cardgu, cardno, yearmon, price, allot, "
                   "agreeno, agreedate, passwd) FROM vanindata"),
              "1|240115010001|0|9410-1234-****-1234|T1234567|A|9410-1234-****-1234|2512|15000|00|||");
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', fcode, response, TRIM(outcom), TRIM(memno)) FROM vanoutdata"),
              "240115010001|0000|모의카드|00000000001");
    // The answer's fields as the network padded them.
    EXPECT_EQ(Text("SELECT outcom FROM vanoutdata"), VanRes.OutCom);
    EXPECT_EQ(Text("SELECT agreeno FROM vanoutdata"), VanRes.AgreeNo);
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d$").match(Text("SELECT dealdate FROM vanindata")).hasMatch());
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(Text("SELECT dealtime FROM vanoutdata")).hasMatch());
    EXPECT_FALSE(LogExists());  // the log is off
    EXPECT_EQ(Text("SELECT COUNT(*) FROM vanindata WHERE cardno LIKE '%56781234%'"), "0");
}

TEST_F(VanRequestTest, AnswerFieldsAreStoredAsSentAndOnlyTheCardNumberIsMasked)
{
    REQUIRE_FIRM();
    ClearVanData();
    VanTranType = TranCardApproval;
    VanReq.CardNo = Track();
    VanReq.FCode = QStringLiteral("240115010001");
    VanReq.TermNo = QStringLiteral("T1234567  ");
    VanRes.MemNo = QStringLiteral("123456789012345");       // 15-digit merchant number
    VanRes.AgreeDate = QStringLiteral("202612171530451");   // 15-digit approval date-time
    VanRes.AgreeNo = QStringLiteral("30001234  ");          // blanks as the network pads it
    VanRes.UniNo = QStringLiteral("1234567890123456789");
    VanRes.TradeNo = QStringLiteral("00012345678901");
    InsertVandata();
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', sno, cardno) FROM vanindata"), "9410-1234-****-1234|9410-1234-****-1234");
    EXPECT_EQ(Text("SELECT CONCAT('[', danno, ']') FROM vanindata"), "[T1234567  ]");
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', memno, agreedate, unino, tradeno, account) FROM vanoutdata"),
              "123456789012345|202612171530451|1234567890123456789|00012345678901|78901");
    EXPECT_EQ(Text("SELECT CONCAT('[', agreeno, ']') FROM vanoutdata"), "[30001234  ]");
}

TEST_F(VanRequestTest, LogHoldsBothLinesWithoutTheCardNumber)
{
    REQUIRE_FIRM();
    SetConfig(QStringLiteral("POS카드결제로그남김"), QStringLiteral("1"));
    ASSERT_TRUE(CardApproval());
    EXPECT_TRUE(VanLogOn);
    const QStringList lines = LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QRegularExpression stamp("^\\d{4}-\\d\\d-\\d\\d (오전|오후) (0[1-9]|1[0-2]):\\d\\d:\\d\\d ");
    EXPECT_TRUE(stamp.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral(" IN:0200")));
    EXPECT_TRUE(lines[0].contains(QStringLiteral("9410-1234-****-1234")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral(" OUT:0210")));
    EXPECT_FALSE(LogText().contains(QStringLiteral("56781234")));
    EXPECT_FALSE(LogText().contains(QStringLiteral("=2512")));
    // The OUT line holds the whole response area.
    EXPECT_EQ(lines[1].mid(lines[1].indexOf(QStringLiteral("OUT:")) + 4).size(), ResponseAreaLen);

    VanLogOn = false;
    ASSERT_TRUE(CardApproval());
    EXPECT_EQ(LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 2);
    EXPECT_EQ(Count("vanindata"), 2);
    EXPECT_NE(Text("SELECT MIN(code) FROM vanindata"), Text("SELECT MAX(code) FROM vanindata"));
}

TEST_F(VanRequestTest, RefusalTimeOutAndLostLineAreNotApprovedAndLeaveNoRows)
{
    REQUIRE_FIRM();
    const struct {
        VanSimulator::Scenario s;
        QString msg;
    } cases[] = {
        {VanSimulator::Scenario::Refuse, QStringLiteral("승인거절(모의단말기)")},
        {VanSimulator::Scenario::TimeOut, QString()},
        {VanSimulator::Scenario::LineLost, QString()},
    };
    for (const auto& c : cases) {
        TestEnv::Clear();
        Simulate(c.s);
        EXPECT_FALSE(CardApproval());
        ASSERT_EQ(TestEnv::Boxes().size(), 1);
        const QString box = TestEnv::Boxes()[0].prompt;
        EXPECT_TRUE(box.startsWith(QStringLiteral("정상적으로 승인받지 못했습니다\r\n오류메세지 : ") + c.msg))
            << box.toStdString();
    }
    EXPECT_EQ(Count("vanindata"), 0);
    EXPECT_EQ(Count("vanoutdata"), 0);
}

TEST_F(VanRequestTest, MissingLibraryOrNetworkSendsNothing)
{
    REQUIRE_FIRM();
    VanLogOn = true;
    Simulate(VanSimulator::Scenario::Off);  // no library installed here
    EXPECT_FALSE(CardApproval());
    EXPECT_TRUE(HasBox(QStringLiteral("카드단말기 프로그램이 설치되어 있지 않습니다.")));
    EXPECT_TRUE(HasBox(QStringLiteral("StarPos.dll")));

    Simulate(VanSimulator::Scenario::Approve);
    const int before = VanSimulator::Exchanges();
    for (const QString& kind : {QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("")}) {
        TestEnv::Clear();
        SetVan(QStringLiteral("VAN구분"), kind);
        EXPECT_FALSE(CardApproval());
        EXPECT_EQ(TestEnv::Boxes().size(), 1);
        EXPECT_TRUE(HasBox(QStringLiteral("정상적으로 승인받지 못했습니다")));
    }
    EXPECT_EQ(VanSimulator::Exchanges(), before);
    EXPECT_EQ(Count("vanindata"), 0);
    // Nothing sent: the OUT line shows the untouched area.
    const QString last = LogText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).last();
    EXPECT_EQ(last.mid(last.indexOf(QStringLiteral("OUT:")) + 4), QString(ResponseAreaLen, QChar(u'\0')));
}

TEST_F(VanRequestTest, ValueTooLongForItsFieldIsRefusedBeforeSending)
{
    REQUIRE_FIRM();
    const int before = VanSimulator::Exchanges();
    EXPECT_FALSE(CardApproval(QStringLiteral("1234567890123")));
    EXPECT_EQ(VanSimulator::Exchanges(), before);
    EXPECT_TRUE(HasBox(QStringLiteral("입력값이 너무 길어 요청하지 않았습니다.\r\n[금액] 최대 12자리")));
    ClearVanData();
    VanReq.TermNo = QStringLiteral("123456789");  // STAR POS takes 8
    VanReq.CardNo = Track();
    VanReq.Amount = QStringLiteral("100");
    EXPECT_FALSE(VanRequest(TranCardApproval));
    EXPECT_TRUE(HasBox(QStringLiteral("[단말기번호] 최대 8자리")));
    EXPECT_EQ(VanSimulator::Exchanges(), before);
    EXPECT_TRUE(CardApproval(QStringLiteral("999999999999")));
}

namespace {
class ThrowingStarPos : public StarPosLibrary {
public:
    int StarTran(QByteArray&, QByteArray&, short, QByteArray&, QByteArray&) override
    {
        throw VbError{53, QStringLiteral("StarPos.dll"), QStringLiteral("파일을 찾을 수 없습니다.")};
    }
};
}

TEST_F(VanRequestTest, LibraryThatFailsEndsNotApproved)
{
    REQUIRE_FIRM();
    Simulate(VanSimulator::Scenario::Off);
    VanDevices::Drivers d;
    d.starPos = std::make_shared<ThrowingStarPos>();
    VanDevices::Install(d);
    EXPECT_FALSE(CardApproval());
    EXPECT_TRUE(HasBox(QStringLiteral("카드단말기 처리 중 오류가 발생했습니다.")));
    EXPECT_EQ(Count("vanindata"), 0);
}

TEST_F(VanRequestTest, RowThatCannotBeWrittenIsReportedAndTheApprovalStands)
{
    REQUIRE_FIRM();
    Exec("RENAME TABLE vanindata TO vanindata_gone");
    EXPECT_TRUE(CardApproval());
    EXPECT_TRUE(HasBox(QStringLiteral("SEND 데이타수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
    EXPECT_FALSE(HasBox(QStringLiteral("RECEIVE 데이타")));
    EXPECT_EQ(Count("vanoutdata"), 1);
}

TEST_F(VanRequestTest, UniqueNumberOfAnApprovalIsFoundByItsApprovalNumber)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO vanoutdata (agreeno, unino) VALUES ('12345678', 'U00000000001')");
    EXPECT_EQ(GetUniNo(QStringLiteral("12345678")), "U00000000001");
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
    EXPECT_EQ(GetUniNo(QStringLiteral("87654321")), "");
    EXPECT_TRUE(HasBox(QStringLiteral("승인번호[87654321]에 해당하는 자료를 확인할수 없어\r\n승인을 취소할수 없습니다.\r\n")));
}

TEST_F(VanRequestTest, ClearingTheRequestDeletesTheLastSignaturePicture)
{
    REQUIRE_FIRM();
    QFile f(SignPicturePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM");
    f.close();
    VanReqText = QStringLiteral("keep");
    VanLogOn = true;
    VanSignData = QStringLiteral("sig");
    ClearVanData();
    EXPECT_FALSE(QFile::exists(SignPicturePath()));
    EXPECT_EQ(VanReqText, "keep");
    EXPECT_TRUE(VanLogOn);
    EXPECT_TRUE(VanSignData.isEmpty());
    EXPECT_EQ(KisRes, QByteArray(KisResLen, '\0'));
    EXPECT_EQ(FdikRec.Reply[21].size(), 120);
}
