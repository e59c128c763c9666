// The records of KICC, KCP, KIS and FDIK: requests byte for byte, the
// library and pad calls, the approval tests and the cut answers.
#include "FakeLibraries.h"
#include "VanFixture.h"
#include "core/util/modString.h"
#include "pos/FrmVan_SignPad.h"
#include "core/util/VbVal.h"
#include "pos/VanNetworks.h"

#include <QDate>
#include <QDateTime>

using namespace modVan;

using namespace VanRec;

// Adds an eight-character terminal number and FDIK helpers to the common fixture. Tests install
// fake drivers, fill the shared request with Fill and Cancel, then either build or cut a record
// directly or run a whole VanRequest.
class VanRecord2Test : public VanRecordTest {
protected:
    void SetUp() override
    {
        // The base sets itself up first, so the terminal number assigned after it is the one that
        // stays. It appears in the requests as T1234567.
        VanRecordTest::SetUp();
        termNo = QStringLiteral("T1234567");
    }
    // Keeps the test's own hold on both fakes. The installed drivers share the same objects, so
    // replies set after the installation still reach the code under test.
    struct Fdik {
        std::shared_ptr<FakeFdik> lib;
        std::shared_ptr<FakeFdikPad> pad;
    };
    // The FDIK library and its sign pad as the installed drivers.
    static Fdik InstallFdik()
    {
        Fdik f{std::make_shared<FakeFdik>(), std::make_shared<FakeFdikPad>()};
        VanDevices::Drivers d;
        d.fdik = f.lib;
        d.fdikPad = f.pad;
        VanDevices::Install(d);
        return f;
    }
    // Without the library nothing is asked and nothing escapes: the card
    // approval fails and the box names the missing file.
    void ExpectRefusedWithoutLibrary(const char* file)
    {
        // Installing an empty set takes all drivers away, so a test calls this at its end. The
        // kind must already be set, because the request goes to whichever network is current.
        VanDevices::Install({});
        Fill(kTrack);
        EXPECT_FALSE(VanRequest(TranCardApproval));
        EXPECT_TRUE(HasBox(QString::fromLatin1(file)));
    }
};

// ---------------------------------------------------------------- KICC

TEST_F(VanRecord2Test, KiccRequests)
{
    Fill(kTrack);
    const QString a = Build(KindKicc, TranCardApproval);
    // Offsets used below follow from this layout: type at 0, entry letter at 17, track at 18,
    // installments at 59, amount at 61, original approval at 90, its date at 102, tax at 133,
    // signature mark at 142. The tax of 15000 is 15000 / 11 = 1363.6, rounded to 1364.
    EXPECT_EQ(a, QStringLiteral("D1= 40") + QStringLiteral("T1234567") + sp(3) + QStringLiteral("A") + pad(kTrack, 37) +
                     sp(4) + QStringLiteral("00") + QStringLiteral("    15000") + sp(20) + sp(18) + sp(25) +
                     QStringLiteral("     1364") + QStringLiteral("N") + sp(167));
    EXPECT_EQ(a.size(), 310);
    EXPECT_EQ(Build(KindKiccPad, TranCardApproval).mid(142, 1), "Y");

    // The tax is the amount divided by 11, a half to the even neighbour.
    for (const auto& [amount, vat] : {std::pair{"11000", "1000"}, {"10", "1"}, {"5", "0"}, {"16.5", "2"}, {"", "0"}}) {
        Fill(kTrack, QString::fromLatin1(amount));
        EXPECT_EQ(Build(KindKicc, TranCardApproval).mid(133, 9), modString::LPad(QString::fromLatin1(vat), 9)) << amount;
    }

    // A cancel of today's approval is D2, of an earlier one D4.
    Fill(kTrack);
    // The type is chosen by comparing the date of the approval with the current day, so this date
    // has to be computed and cannot be a constant.
    Cancel(QStringLiteral("30001234"), QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const QString today = Build(KindKicc, TranCardCancel);
    EXPECT_EQ(today.left(2), "D2");
    EXPECT_EQ(today.mid(17, 1), "Q");
    EXPECT_EQ(today.mid(90, 18), QStringLiteral("30001234    ") + QDate::currentDate().toString(QStringLiteral("yyMMdd")));
    EXPECT_EQ(today.size(), 310);
    Fill(kTrack);
    Cancel(QStringLiteral("30001234"), QStringLiteral("2024-01-05"));
    // For a cancel the entry letter is Q, or P when the card number was typed in; an approval from
    // the track has A.
    VanReq.KeyedIn = true;
    const QString earlier = Build(KindKicc, TranCardCancel);
    EXPECT_EQ(earlier.left(2), "D4");
    EXPECT_EQ(earlier.mid(17, 1), "P");
    EXPECT_EQ(earlier.mid(102, 6), "240105");

    Fill(QStringLiteral("01012345678"), QStringLiteral("5000"));
    const QString cash = Build(KindKicc, TranCashApproval);
    EXPECT_EQ(cash.left(2), "B1");
    EXPECT_EQ(cash.mid(17, 1), "@");
    EXPECT_EQ(cash.mid(59, 2), "  ");
    EXPECT_EQ(cash.mid(70, 20), sp(18) + QStringLiteral("00"));
    // The entry letter of a cash receipt depends on the length of the number: 11 digits give @, 16
    // characters give A.
    Fill(QStringLiteral("1234567891123456"), QStringLiteral("5000"));
    EXPECT_EQ(Build(KindKicc, TranCashApproval).mid(17, 1), "A");
    Fill(QStringLiteral("1234567891"), QStringLiteral("5000"));
    Cancel(QStringLiteral("1"), QStringLiteral("2024-01-05"));
    const QString cashCancel = Build(KindKiccPad, TranCashCancel);
    EXPECT_EQ(cashCancel.left(2), "B2");
    EXPECT_EQ(cashCancel.mid(59, 2), "1 ");
    EXPECT_EQ(cashCancel.mid(70, 20), sp(18) + QStringLiteral("01"));
    // The mark at 142 is Y for a card request of the sign-pad kind. A cash receipt of that same
    // kind has N, as no signature belongs to it.
    EXPECT_EQ(cashCancel.mid(142, 1), "N");

    EXPECT_EQ(Build(KindKicc, TranOpening), "");
    // The amount field holds nine characters, so ten digits build nothing.
    Fill(kTrack, QStringLiteral("1234567890"));
    EXPECT_EQ(Build(KindKicc, TranCardApproval), "");
}

namespace {
// Builds a card answer with the given code at offset 8. The blank after \x02 is needed: a hex
// escape takes in all hex digits that follow, and the D of "D1" is one. The 13 letters make the
// cut visible, A to L for the date and M for the day of the week.
QString kiccAnswer(const QString& code)
{
    return QStringLiteral("\x02 D1= D1") + code + QStringLiteral("026") + QStringLiteral("0412") +
           QStringLiteral("ABCDEFGHIJKLM") + sp(12) + pad(QStringLiteral("30001234"), 12) + sp(35) +
           pad(QStringLiteral("롯데카드"), 14) + pad(QStringLiteral("M1"), 15) + pad(QStringLiteral("롯데"), 14) + QStringLiteral(" ") +
           pad(QStringLiteral("정상승인"), 64) + sp(8) + pad(QStringLiteral("감사"), 104) + QStringLiteral("TRADE0000001") + sp(409);
}
}

TEST_F(VanRecord2Test, KiccExchangeWithAndWithoutTheSignPad)
{
    REQUIRE_FIRM();
    auto k = std::make_shared<FakeKicc>();
    VanDevices::Drivers d;
    d.kicc = k;
    VanDevices::Install(d);
    SetVan(QStringLiteral("KICC승인서버"), QStringLiteral("kicc.host"));
    k->answer = kiccAnswer(QStringLiteral("0000"));
    Fill(kTrack);
    SetKind(KindKicc);
    ASSERT_TRUE(VanRequest(TranCardApproval));
    EXPECT_EQ(k->host, "kicc.host");
    EXPECT_EQ(k->hostPort, 15700);
    // The order matters: the option is set before the exchange, and the connection is finished
    // after it.
    EXPECT_EQ(k->calls, QStringList({"option 0", "exchange", "finish"}));
    EXPECT_EQ(k->request.size(), 310);
    EXPECT_EQ(VanRes.Response, "0000");
    EXPECT_EQ(VanRes.BuyCom, "026");
    EXPECT_EQ(VanRes.BuyIINo, "0412");
    EXPECT_EQ(VanRes.AgreeDate, "ABCDEFGHIJKL");
    EXPECT_EQ(VanRes.AgreeWeek, "M");
    EXPECT_EQ(VanRes.AgreeNo, "30001234    ");
    EXPECT_EQ(VanRes.OutCom, pad(QStringLiteral("롯데카드"), 14));
    EXPECT_EQ(VanRes.MemNo, pad(QStringLiteral("M1"), 15));
    EXPECT_EQ(VanRes.Msg1, pad(QStringLiteral("정상승인"), 64));
    EXPECT_EQ(VanRes.TradeNo, "TRADE0000001");
    // The number near the end of the answer fills both TradeNo and UniNo.
    EXPECT_EQ(VanRes.UniNo, "TRADE0000001");

    // The sign pad road: port set up, the dialog, then the host.
    SetVan(QStringLiteral("SIGNPAD_PORT"), QStringLiteral("4"));
    k->calls.clear();
    // The text of the pad is given a row of zeros on purpose. It resembles an approval code, and
    // the request must still fail, because approval may come from the host's answer alone.
    k->padText = QStringLiteral("0000000000000");  // what the pad says is no answer of the host
    Fill(kTrack);
    SetKind(KindKiccPad);
    PlayModals({[](TaskForm* f) { f->close(); }});
    EXPECT_FALSE(VanRequest(TranCardApproval));
    // The first use sets up and opens the port before asking for the signature. Closing the dialog
    // ends the request there: no option, no exchange, and the counts of exchanges and stored
    // requests stay at one. The request text was already built by then, as its 310 characters
    // show.
    EXPECT_EQ(k->calls, QStringList({"port 4", "speed 9600", "noport 0", "open 1", "reset", "amount 15000", "mode 2", "sign"}));
    EXPECT_EQ(k->exchanges, 1);  // only the kind-0 request reached the host
    EXPECT_EQ(Count("vanindata"), 1);
    EXPECT_EQ(VanReqText.size(), 310);

    k->calls.clear();
    Fill(kTrack);
    // The cast relies on the dialog being the signature form; a different modal at this point
    // would make it invalid.
    PlayModals({[](TaskForm* f) { static_cast<FrmVan_SignPad*>(f)->btnOK_Click(); }});
    ASSERT_TRUE(VanRequest(TranCardApproval));
    // The port is still open from the attempt before, so the calls start at reset. The picture is
    // saved before the host is asked, and the pad is reset once more at the end.
    EXPECT_EQ(k->calls, QStringList({"reset", "amount 15000", "mode 2", "sign", "save sign.bmp", "option 0", "exchange",
                                     "finish", "reset"}));
    // The signature state must be cleared after use, or the next request could count an old
    // signature as its own.
    EXPECT_FALSE(VanSignState);
    EXPECT_EQ(k->request.mid(142, 1), "Y");

    // Cancels and cash receipts need no signature.
    k->calls.clear();
    PlayModals({});
    Fill(QStringLiteral("01012345678"));
    ASSERT_TRUE(VanRequest(TranCashApproval));
    EXPECT_TRUE(k->calls.contains(QStringLiteral("exchange")));

    // A pad that does not open sends nothing.
    k->open = false;
    k->canOpen = false;
    const int before = k->exchanges;
    Fill(kTrack);
    EXPECT_FALSE(VanRequest(TranCashApproval));
    EXPECT_EQ(k->exchanges, before);

    // A refusal and an empty answer are no approval.
    k->canOpen = true;
    k->answer = kiccAnswer(QStringLiteral("8001"));
    Fill(kTrack);
    SetKind(KindKicc);
    EXPECT_FALSE(VanRequest(TranCardApproval));
    k->answer.clear();
    Fill(kTrack);
    EXPECT_FALSE(VanRequest(TranCardApproval));
}

// ---------------------------------------------------------------- KCP

TEST_F(VanRecord2Test, KcpRequestsAndAnswer)
{
    const QChar stx(2), etx(3);
    Fill(kTrack);
    const QString a = Build(KindKcp, TranCardApproval);
    // The length 62 covers what follows it, from the type to ETX: 2 + 2 + 2 + 9 + 27 + 15 + 4 + 1.
    // With STX and the four digits themselves the record has 67 characters.
    EXPECT_EQ(a, stx + QStringLiteral("0062") + QStringLiteral("a1") + QStringLiteral("00") + sp(2) + QStringLiteral("000015000") +
                     zs(27) + sp(15) + QStringLiteral("0001") + etx);
    EXPECT_EQ(a.size(), 67);
    // With this setting on, the type of the approval is written A1 instead of a1. It is set back
    // to 0 afterwards, because the requests below expect the small letters.
    SetVan(QStringLiteral("KCP인증단말기자체영수증"), QStringLiteral("1"));
    EXPECT_EQ(Build(KindKcp, TranCardApproval).mid(5, 2), "A1");
    SetVan(QStringLiteral("KCP인증단말기자체영수증"), QStringLiteral("0"));

    Fill(kTrack, QStringLiteral("15000"), QStringLiteral("3"));
    Cancel(QStringLiteral("12345678"), QStringLiteral("2024-05-01"));
    const QString c = Build(KindKcp, TranCardCancel);
    EXPECT_EQ(c.mid(5, 4), "b130");
    EXPECT_EQ(c.mid(47, 15), QStringLiteral("240501") + QStringLiteral("12345678 "));
    // The date is accepted with or without hyphens and gives the same 240501.
    Cancel(QStringLiteral("12345678"), QStringLiteral("20240501"));
    EXPECT_EQ(Build(KindKcp, TranCardCancel).mid(47, 6), "240501");
    Fill(QStringLiteral("01012345678"));
    EXPECT_EQ(Build(KindKcp, TranCashApproval).mid(5, 6), "c1000 ");
    Cancel(QStringLiteral("1"), QStringLiteral("2024-05-01"));
    EXPECT_EQ(Build(KindKcp, TranCashCancel).mid(5, 6), "d10001");
    EXPECT_EQ(Build(KindKcp, TranOpening), "");

    // The answer carries the card number; "NE" marks a refusal.
    const QString answer = stx + QStringLiteral("0280") + QStringLiteral("NE") + sp(2 + 1 + 1 + 36) +
                           pad(QStringLiteral("2405011234567"), 13) + pad(QStringLiteral("30001234"), 12) +
                           pad(QStringLiteral("M20"), 20) + sp(2) + pad(QStringLiteral("현대카드"), 16) + QStringLiteral("03") +
                           pad(QStringLiteral("현대"), 16) + pad(QStringLiteral("첫"), 16) + pad(QStringLiteral("둘"), 16) +
                           pad(QStringLiteral("메시지"), 40) + pad(QString(), 40) + pad(QStringLiteral("셋"), 20) + sp(4) +
                           QStringLiteral("9410-12**-****-1234") + etx + QStringLiteral(" ");
    ASSERT_EQ(Cp949::ByteLen(answer), 285);
    Cut(KindKcp, TranCardApproval, answer);
    // Response is not copied from the answer: NE at offset 5 becomes X, and the OK of the second
    // cut becomes 0.
    EXPECT_EQ(VanRes.Response, "X");
    EXPECT_EQ(VanRes.AgreeDate, "2405011234567");
    EXPECT_EQ(VanRes.AgreeNo, "30001234    ");
    EXPECT_EQ(VanRes.MemNo, pad(QStringLiteral("M20"), 20));
    EXPECT_EQ(VanRes.OutCom, pad(QStringLiteral("현대카드"), 16));
    // Msg1 is collected from three places, two 16-byte lines and a 20-byte line that comes after
    // both 40-byte messages. Those two make up Msg2.
    EXPECT_EQ(VanRes.Msg1, pad(QStringLiteral("첫"), 16) + pad(QStringLiteral("둘"), 16) + pad(QStringLiteral("셋"), 20));
    EXPECT_EQ(VanRes.Msg2, pad(QStringLiteral("메시지"), 40) + sp(40));
    EXPECT_EQ(VanRes.CardNo, "9410-12**-****-1234");
    // The masked number of the answer also replaces the one in the request, so what is read from
    // VanReq later is the masked form.
    EXPECT_EQ(VanReq.CardNo, "9410-12**-****-1234");
    Cut(KindKcp, TranCardApproval, QString(answer).replace(5, 2, QStringLiteral("OK")));
    EXPECT_EQ(VanRes.Response, "0");

    // Nothing reaches a KCP terminal: never approved; the log keeps no card number.
    VanLogOn = true;
    Fill(kTrack);
    SetKind(KindKcp);
    EXPECT_FALSE(VanRequest(TranCardApproval));
    EXPECT_TRUE(HasBox(QStringLiteral("KCP 단말기와 연결할 수 없습니다.")));
    // The digits searched for are the last eight of the card number 9410123456781234. Finding them
    // in the log would mean that the number was written out unmasked.
    EXPECT_FALSE(LogText().contains(QStringLiteral("56781234")));
}

// ---------------------------------------------------------------- KIS

TEST_F(VanRecord2Test, KisRequestsAndPad)
{
    REQUIRE_FIRM();
    auto lib = std::make_shared<FakeKis>();
    auto kpad = std::make_shared<FakeKisPad>();
    VanDevices::Drivers d;
    d.kis = lib;
    d.kisPad = kpad;
    VanDevices::Install(d);
    modMain::CurUserCode = QStringLiteral("05");
    const QString path = SignPicturePath();
    // The length of the path is counted in CP949 bytes, as a folder name may contain Korean
    // characters that take two each. It closes the record without any filling.
    const int pathLen = int(Cp949::ByteLen(path));

    Fill(kTrack);
    VanReq.FCode = QStringLiteral("240115050012");
    const QString a = Build(KindKis, TranCardApproval);
    // The serial has nine digits: user code 05, then 050012, the last six characters of FCode,
    // with zeros in front. The cancel below has no FCode, so what remains is the user code,
    // 000000005.
    EXPECT_EQ(KisReq.TranSerial, "005050012");
    EXPECT_EQ(a, QStringLiteral("D1") + pad(QStringLiteral("T1234567"), 10) + QStringLiteral("005050012") + QStringLiteral("S") +
                     pad(kTrack, 39) + QStringLiteral("00") + QStringLiteral("00015000") + zs(8) + sp(8) + sp(8) +
                     QStringLiteral("B") + path + QString::number(pathLen));

    Fill(kTrack);
    Cancel(QStringLiteral("30001234"), QStringLiteral("2024-01-05"));
    const QString c = Build(KindKis, TranCardCancel);
    EXPECT_EQ(KisReq.TranSerial, "000000005");
    EXPECT_EQ(KisReq.OrgAgreeDate, "240105");
    // The original approval number and its date are 8 + 6 characters, and B follows at 93. In an
    // approval 16 blanks stand there and B comes at 95, so the fields after the date have no fixed
    // offset across the two types.
    EXPECT_EQ(c.mid(79, 15), QStringLiteral("30001234") + QStringLiteral("240105") + QStringLiteral("B"));

    Fill(QStringLiteral("01012345678"), QStringLiteral("5000"));
    const QString cash = Build(KindKis, TranCashApproval);
    // A cash receipt ends after the two amounts, at 79 characters; it has neither an original
    // approval nor the fields for the signature picture.
    EXPECT_EQ(cash.size(), 79);
    EXPECT_EQ(cash.mid(21, 1), "K");
    EXPECT_EQ(cash.mid(61, 18), QStringLiteral("00") + QStringLiteral("00005000") + zs(8));
    Fill(QStringLiteral("1234567891"), QStringLiteral("5000"));
    // Checks the type H2 and the proof type 01 of the ten-digit number in one comparison. The
    // phone number above has 00.
    EXPECT_EQ(Build(KindKis, TranCashCancel).mid(0, 2) + KisReq.ProofType, "H201");

    // Eight digits at most: a larger amount is not sent as another one.
    Fill(kTrack, QStringLiteral("123456789"));
    EXPECT_EQ(Build(KindKis, TranCardApproval), "");

    // The pad takes the signature, then the library decides.
    SetVan(QStringLiteral("SIGNPAD_PORT"), QStringLiteral("3"));
    lib->answer = QStringLiteral("R") + QStringLiteral("D1") + sp(3) + QStringLiteral("000042") + sp(8) + sp(6) +
                  QStringLiteral("0000") + sp(6) + QStringLiteral("01") + sp(2) + pad(QStringLiteral("M1"), 20) + sp(10) +
                  QStringLiteral("30001234") + pad(QStringLiteral("하나카드"), 20) + pad(QStringLiteral("하나"), 20) +
                  pad(QStringLiteral("정상"), 40) + sp(5) + QStringLiteral("24011513") + sp(80) + sp(2);
    // The answer is a record of fixed size, so the sample must fill it exactly; a missing byte
    // would move the fields behind it.
    ASSERT_EQ(Cp949::ByteLen(lib->answer), KisResLen);
    Fill(kTrack);
    VanReq.FCode = QStringLiteral("240115050012");
    SetKind(KindKis);
    PlayModals({[](TaskForm* f) { static_cast<FrmVan_SignPad*>(f)->btnOK_Click(); }});
    ASSERT_TRUE(VanRequest(TranCardApproval));
    // The pad gets a text of its own, not the request: terminal number in 16, serial and three
    // zeros, the current date, the amount in 12 digits, then the serial again with six zeros. The
    // fake writes the card number after the bar.
    const QString padText = pad(QStringLiteral("T1234567"), 16) + QStringLiteral("005050012000") +
                            QDate::currentDate().toString(QStringLiteral("yyMMdd")) + QStringLiteral("000000015000") +
                            QStringLiteral("005050012000000");
    EXPECT_EQ(kpad->calls, QStringList({"port 3", "speed 57600", "clear", "sign " + padText + "|9410123456781234",
                                       "save sign.bmp"}));
    EXPECT_EQ(lib->args.size(), 12);
    EXPECT_EQ(lib->args[9], "B");
    EXPECT_EQ(lib->args[10], path);
    EXPECT_EQ(VanRes.AgreeNo, "30001234");
    EXPECT_EQ(VanRes.MemNo, pad(QStringLiteral("M1"), 20));
    EXPECT_EQ(VanRes.TradeNo, "000042");
    EXPECT_EQ(VanRes.OutCom, pad(QStringLiteral("하나카드"), 20));
    EXPECT_EQ(VanRes.AgreeDate, "24011513");
    EXPECT_EQ(VanRes.Msg1, pad(QStringLiteral("정상"), 40));
    EXPECT_TRUE(VanRes.Msg2.isEmpty());

    // Closed without OK: no picture, the library still decides.
    kpad->calls.clear();
    // Here closing the dialog does not end the request, unlike with the KICC pad. No picture is
    // saved, and the library is called a second time and approves.
    Fill(kTrack);
    PlayModals({[](TaskForm* f) { f->close(); }});
    EXPECT_TRUE(VanRequest(TranCardApproval));
    EXPECT_FALSE(kpad->calls.contains(QStringLiteral("save sign.bmp")));
    EXPECT_EQ(lib->cardCalls, 2);

    // A result record the library never wrote is no approval.
    lib->answer.clear();
    Fill(QStringLiteral("01012345678"));
    EXPECT_FALSE(VanRequest(TranCashApproval));
    EXPECT_EQ(lib->cashCalls, 1);
    EXPECT_EQ(lib->args, QStringList({"H1", pad(QStringLiteral("T1234567"), 10), "000000005", "K", pad(QStringLiteral("01012345678"), 39),
                                      "00", "00015000", "00000000"}));
    EXPECT_EQ(VanRes.Response, QString(4, QChar(u'\0')));

    ExpectRefusedWithoutLibrary("Kisvan32.dll");
}

// ---------------------------------------------------------------- FDIK

TEST_F(VanRecord2Test, FdikRequestsAndCalls)
{
    REQUIRE_FIRM();
    const auto [lib, fpad] = InstallFdik();

    Fill(kTrack, QStringLiteral("10000"), QStringLiteral("3"));
    const QString a = Build(KindFdik, TranCardApproval);
    // The record has 92 characters: 12 + 8 + 37 + 1 + 2 + 10 + 10 + 10 + 2. The tax is set to the
    // right in ten places, 10000 / 11 = 909.1, rounded to 909.
    EXPECT_EQ(a, QStringLiteral("NORHALSOFT__") + QStringLiteral("__TEST__") + pad(kTrack, 37) + QStringLiteral("S") +
                     QStringLiteral("03") + QStringLiteral("     10000") + sp(10) + QStringLiteral("       909") + sp(2));
    EXPECT_EQ(a.size(), 92);

    // The sign of a negative amount is dropped before the fields are filled, so -15000 is sent as
    // 15000 and its tax is 1364, not -1364.
    Fill(kTrack, QStringLiteral("-15000"));
    Cancel(QStringLiteral("30001234"), QStringLiteral("2024-01-05"));
    const QString c = Build(KindFdik, TranCardCancel);
    EXPECT_EQ(c.size(), 110);
    EXPECT_EQ(FdikRec.Amount, "     15000");
    EXPECT_EQ(FdikRec.Vat, "      1364");
    EXPECT_EQ(FdikRec.ZeroMark, "0");
    // A card cancel is the 92 characters of an approval plus 18: the date first, then the approval
    // number in 12. KIS has these two the other way round.
    EXPECT_EQ(c.right(18), QStringLiteral("240105") + pad(QStringLiteral("30001234"), 12));
    Fill(kTrack);
    // Without a date the field holds six blanks and the record keeps its length.
    Cancel(QStringLiteral("1"), QString());
    Build(KindFdik, TranCardCancel);
    EXPECT_EQ(FdikRec.OrgAgreeDate, sp(6));

    Fill(QStringLiteral("1234567891"), QStringLiteral("5000"));
    Cancel(QStringLiteral("40001234"), QStringLiteral("2024-01-05"));
    const QString cash = Build(KindFdik, TranCashCancel);
    EXPECT_EQ(cash.size(), 90);
    EXPECT_EQ(cash.mid(57, 3), "K01");

    // The cash-receipt cancel still hands its approval to the library.
    lib->replies = {{15, QStringLiteral("0000")}, {16, QStringLiteral("4000 9999")}, {18, QStringLiteral("MEM 01")},
                    {19, QStringLiteral("현금 취소")}};
    SetKind(KindFdik);
    Fill(QStringLiteral("1234567891"), QStringLiteral("5000"));
    Cancel(QStringLiteral("40001234"), QStringLiteral("2024-01-05"));
    ASSERT_TRUE(VanRequest(TranCashCancel));
    EXPECT_EQ(lib->function, "CashCancel");
    ASSERT_EQ(lib->args.size(), 21u);
    EXPECT_EQ(lib->args[4], "0");
    EXPECT_EQ(lib->args[11], "40001234    ");
    EXPECT_EQ(lib->args[12], "240105");
    EXPECT_EQ(lib->args[13], "1");
    // Blanks are removed from the numbers, so "4000 9999" becomes 40009999, while the message
    // keeps the blank inside it.
    EXPECT_EQ(VanRes.AgreeNo, "40009999");
    EXPECT_EQ(VanRes.MemNo, "MEM01");
    EXPECT_EQ(VanRes.Response, "0000");
    EXPECT_TRUE(VanRes.Msg1.startsWith(QStringLiteral("현금 취소")));
    EXPECT_TRUE(VanRes.TradeNo.isEmpty());
    EXPECT_TRUE(VanRes.OutCom.isEmpty());
    // No reply supplies a date here; AgreeDate comes from the clock. The day alone is compared,
    // since the time may move on between the request and this line.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHH"));
    EXPECT_TRUE(VanRes.AgreeDate.startsWith(stamp.left(8)));
    EXPECT_GE(VanRes.AgreeDate.size(), 15);
    EXPECT_TRUE(VanRes.UniNo.isEmpty());
}

TEST_F(VanRecord2Test, FdikSignPadAndApproval)
{
    REQUIRE_FIRM();
    const auto [lib, fpad] = InstallFdik();
    SetKind(KindFdik);

    // Without a pad port the card approval goes without a signature.
    lib->replies = {{16, QStringLiteral("0000")}, {17, QStringLiteral("30001234")}, {19, QStringLiteral("MEM 02")},
                    {21, QStringLiteral("T 9")}, {25, QStringLiteral("신한 카드")}, {26, QStringLiteral("04")}};
    Fill(kTrack, QStringLiteral("10000"));
    VanReq.FCode = QStringLiteral("240115010001");
    ASSERT_TRUE(VanRequest(TranCardApproval));
    EXPECT_EQ(lib->function, "CreditAuth");
    ASSERT_EQ(lib->args.size(), 37u);
    EXPECT_EQ(lib->args[0], "T1234567");
    // Without a pad the three signature arguments are still passed, as two blanks and two buffers
    // of NULs in their full sizes. The library takes 37 arguments either way.
    EXPECT_EQ(lib->args[12], "  ");
    EXPECT_EQ(lib->args[13], QByteArray(35, '\0'));
    EXPECT_EQ(lib->args[14], QByteArray(FdikSignBufferLen, '\0'));
    EXPECT_TRUE(fpad->calls.isEmpty());
    // Blanks are taken out of the replies here as well, even inside the name of the card company.
    // UniNo is not a reply but the FCode of the request.
    EXPECT_EQ(VanRes.AgreeNo, "30001234");
    EXPECT_EQ(VanRes.MemNo, "MEM02");
    EXPECT_EQ(VanRes.TradeNo, "T9");
    EXPECT_EQ(VanRes.OutCom, "신한카드");
    EXPECT_EQ(VanRes.BuyCom, "04");
    EXPECT_EQ(VanRes.UniNo, "240115010001");

    // "0" counts as a pad port.
    SetVan(QStringLiteral("SIGNPAD_PORT"), QStringLiteral("0"));
    // The test writes the picture itself, in place of the pad. The file must be closed before the
    // request, so that its content is on disk and the file can be moved.
    QFile pic(AppEnv::AppFile(QStringLiteral("FDIK_signdata.bmp")));
    ASSERT_TRUE(pic.open(QIODevice::WriteOnly));
    pic.write("BMpicture");
    pic.close();
    Fill(kTrack, QStringLiteral("10000"));
    ASSERT_TRUE(VanRequest(TranCardApproval));
    EXPECT_EQ(fpad->calls, QStringList({"view 2", "keys 1 113 입력(F2) 112 종료(F1)",
                                        "service T1234   |9410123456781234|000042|서명하세요|10,000원"}));
    // With a signature the same three arguments are filled: P7, the SIGNATURE text and a buffer
    // that starts with S. The picture is moved, not copied: it exists under the common name and
    // the first file is gone.
    EXPECT_EQ(lib->args[12], "P7");
    EXPECT_TRUE(lib->args[13].startsWith("SIGNATURE"));
    EXPECT_EQ(lib->args[14].at(0), 'S');
    EXPECT_TRUE(QFile::exists(SignPicturePath()));
    EXPECT_FALSE(pic.exists());

    // A pad that takes no signature or a library that is not ready: nothing is asked.
    fpad->serviceResult = 0;
    // The name of the last function is cleared, as it would otherwise still be CreditAuth from the
    // approval above and the check for an untouched library would mean nothing.
    lib->function.clear();
    Fill(kTrack, QStringLiteral("10000"));
    EXPECT_FALSE(VanRequest(TranCardApproval));
    EXPECT_TRUE(lib->function.isEmpty());
    EXPECT_EQ(VanRes.Msg1, QString(40, QChar(u'\0')));
    // The pad works again here, so that the failed initialisation is the one reason left for the
    // refusal.
    fpad->serviceResult = 1;
    lib->initResult = 1;
    Fill(kTrack, QStringLiteral("10000"));
    EXPECT_FALSE(VanRequest(TranCardApproval));
    EXPECT_TRUE(lib->function.isEmpty());

    // A cash receipt never touches the pad; a refusal is not approved.
    lib->initResult = 0;
    // A pad port is still set at this point. The empty call list therefore shows that the type of
    // the transaction, and not a missing port, keeps the pad out.
    fpad->calls.clear();
    lib->result = 5;
    Fill(QStringLiteral("01012345678"), QStringLiteral("5000"));
    EXPECT_FALSE(VanRequest(TranCashApproval));
    EXPECT_EQ(lib->function, "CashAuth");
    EXPECT_EQ(lib->args.size(), 17u);
    EXPECT_TRUE(fpad->calls.isEmpty());

    ExpectRefusedWithoutLibrary("fdikpos43.dll");
}

// ---------------------------------------------------------------- the simulator of each network

TEST_F(VanRecord2Test, SimulatorAnswersEveryNetworkWithItsOwnRecords)
{
    REQUIRE_FIRM();
    // The customer signs on the simulated pad and the cashier confirms.
    PlayModals(std::vector<std::function<void(TaskForm*)>>(40, [](TaskForm* f) {
        auto* dlg = static_cast<FrmVan_SignPad*>(f);
        if (auto* c = dlg->findChild<SimSignCanvas*>())
            c->SimulateSignature();
        dlg->btnOK_Click();
    }));
    // The loop relies on the kinds from KindKicc to KindFdik being consecutive numbers. The trace
    // adds the kind to any failure message, which would otherwise not tell the networks apart.
    for (long kind = KindKicc; kind <= KindFdik; ++kind) {
        SCOPED_TRACE(kind);
        SetKind(kind);
        for (long type : {TranCardApproval, TranCashApproval}) {
            Simulate(VanSimulator::Scenario::Approve);
            Fill(type == TranCardApproval ? kTrack : QStringLiteral("01012345678"), QStringLiteral("15000"));
            VanReq.FCode = QStringLiteral("240115010001");
            // Rows are compared with the count just before the request, because the table keeps
            // growing through the loop.
            const int before = Count("vanoutdata");
            ASSERT_TRUE(VanRequest(type)) << type << " " << TestEnv::Boxes().value(0).prompt.toStdString();
            EXPECT_EQ(Count("vanoutdata"), before + 1);
            // The approval number is trimmed first, since the networks fill it to different
            // widths; eight digits must remain for each of them.
            const QString agree = VanRes.AgreeNo.trimmed();
            EXPECT_EQ(agree.size(), 8) << agree.toStdString();
            EXPECT_TRUE(IsDigits(agree));
            if (type == TranCardApproval && kind != KindFdik) {
                EXPECT_EQ(VanRes.OutCom.trimmed(), VanSimulator::IssuerName());
            }

            for (auto s : {VanSimulator::Scenario::Refuse, VanSimulator::Scenario::TimeOut,
                           VanSimulator::Scenario::LineLost}) {
                // Boxes of the scenario before are cleared first. The general message is the same
                // for the three failures, so a box left over would let the next check pass without
                // a new one. The refusal must in addition show the text of the network.
                TestEnv::Clear();
                Simulate(s);
                Fill(type == TranCardApproval ? kTrack : QStringLiteral("01012345678"), QStringLiteral("15000"));
                EXPECT_FALSE(VanRequest(type)) << int(s);
                EXPECT_TRUE(HasBox(QStringLiteral("정상적으로 승인받지 못했습니다")));
                if (s == VanSimulator::Scenario::Refuse) {
                    EXPECT_TRUE(HasBox(QStringLiteral("승인거절"))) << int(s);
                }
            }
        }
    }
    // Runs after all kinds and scenarios, so it covers the stored requests of the whole loop. The
    // digits are the last eight of the card number and must not be found unmasked in any row.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM vanindata WHERE cardno LIKE '%56781234%'"), "0");
}
