// The records of KSNET, NICE, NCPOS and STAR POS: requests byte for byte,
// the library calls, the approval tests and the responses cut into fields,
// truncated and malformed answers included.
#include "FakeLibraries.h"
#include "VanFixture.h"
#include "core/util/modString.h"
#include "pos/VanNetworks.h"

#include <QDateTime>
#include <QRegularExpression>

using namespace modVan;

using namespace VanRec;

namespace {
// Control characters that frame the records. In a KSNET request STX follows the four length
// digits, FS separates the 37-character track from the two digits after it, and ETX with CR closes
// the text. The NCPOS card request ends with the same CR.
const QChar STX(2), ETX(3), FS(28), CR(13);
}

// ---------------------------------------------------------------- KSNET

namespace {
// The end shared by the KSNET requests. With no signature it is 77 characters: 69 blanks, N, 3
// blanks, N, the N that stands for "no signature", then ETX and CR. A signature block takes the
// place of that last N, so it lengthens the record instead of filling a reserved area.
QString ksnetTail(const QString& sign = {})
{
    return sp(69) + QStringLiteral("N") + sp(3) + QStringLiteral("N") + (sign.isEmpty() ? QStringLiteral("N") : sign) + ETX + CR;
}
// Puts a four-digit, zero-filled count in front of the body. The count leaves out its own four
// digits: a body of 219 characters gives "0219" and a record of 223. It counts characters, which
// equals bytes here because the request bodies are plain ASCII.
QString withLength(const QString& body) { return QStringLiteral("%1").arg(body.size(), 4, 10, QLatin1Char('0')) + body; }
}

// The full comparisons fix the layout, and the later checks pick out single fields by offset from
// 0: record type at 5, entry letter at 33, track at 34, FS at 71, installment or receipt digits at
// 72, amount at 74, original approval number at 128 and its date at 140. A field that changes
// width moves all those behind it, so these offsets have to change together.
TEST_F(VanRecordTest, KsnetRequests)
{
    const QString head = QStringLiteral("DPT0TEST01") + QStringLiteral("KSNP") + QStringLiteral("000000000001");
    Fill(kTrack);
    const QString approval = Build(KindKsnet, TranCardApproval);
    EXPECT_EQ(approval, withLength(STX + QStringLiteral("JA") + head + QStringLiteral("S") + pad(kTrack, 37) + FS + QStringLiteral("00") +
                                   QStringLiteral("000015000") + zs(27) + QStringLiteral("AA") + zs(16) + sp(12) + sp(6) +
                                   ksnetTail()));
    EXPECT_EQ(approval.size(), 223);
    EXPECT_TRUE(approval.startsWith(QStringLiteral("0219")));

    // A cancel keeps the length of an approval: the 12 and 6 blanks at 128 and 140 are replaced by
    // the approval number, filled with blanks on the right, and the date cut to yyMMdd. The single
    // digit "3" of the installments becomes "03".
    Fill(kTrack, QStringLiteral("15000"), QStringLiteral("3"));
    Cancel(QStringLiteral("12345678"), QStringLiteral("2024-01-05"));
    EXPECT_EQ(Build(KindKsnet, TranCardCancel),
              withLength(STX + QStringLiteral("JC") + head + QStringLiteral("S") + pad(kTrack, 37) + FS + QStringLiteral("03") +
                         QStringLiteral("000015000") + zs(27) + QStringLiteral("AA") + zs(16) + QStringLiteral("12345678    ") +
                         QStringLiteral("240105") + ksnetTail()));

    // In a cash receipt the two unused cancel fields hold zeros, where a card approval has blanks.
    Fill(QStringLiteral("01012345678"), QStringLiteral("5000"));
    EXPECT_EQ(Build(KindKsnet, TranCashApproval),
              withLength(STX + QStringLiteral("JG") + head + QStringLiteral("K") + pad(QStringLiteral("01012345678"), 37) + FS +
                         QStringLiteral("00") + QStringLiteral("000005000") + zs(27) + QStringLiteral("AA") + zs(16) + zs(12) +
                         zs(6) + ksnetTail()));
    // For cash receipts the two digits at 72 combine two choices. The first is 0 for an approval
    // and 1 for a cancel, the second 0 for the 11-digit phone number and 1 for the 10-digit
    // number. The four cases here give 00, 01, 11 and 10.
    Fill(QStringLiteral("1234567891"), QStringLiteral("5000"));
    EXPECT_EQ(Build(KindKsnet, TranCashApproval).mid(72, 2), "01");
    Cancel(QStringLiteral("777"), QStringLiteral("2024-01-05"));
    const QString cashCancel = Build(KindKsnet, TranCashCancel);
    EXPECT_EQ(cashCancel.mid(5, 2), "JI");
    EXPECT_EQ(cashCancel.mid(72, 2), "11");
    EXPECT_EQ(cashCancel.mid(128, 12), "777" + sp(9));
    EXPECT_EQ(cashCancel.mid(140, 6), "240105");
    Fill(QStringLiteral("01012345678"));
    Cancel(QStringLiteral("777"), QStringLiteral("2024-01-05"));
    EXPECT_EQ(Build(KindKsnet, TranCashCancel).mid(72, 2), "10");

    // Opening and other types build nothing; values that do not fit are refused.
    EXPECT_EQ(Build(KindKsnet, TranOpening), "");
    // Each of these values overruns its field: the lengthened track exceeds 37 characters, the
    // terminal number has 11 for a field of 10, and the amount has 10 digits for a field of 9.
    // Building returns an empty string instead of cutting the value, since a cut amount would be a
    // different amount.
    Fill(kTrack + QStringLiteral("1234"));
    EXPECT_EQ(Build(KindKsnet, TranCardApproval), "");
    Fill(kTrack);
    VanReq.TermNo = QStringLiteral("DPT0TEST012");
    EXPECT_EQ(Build(KindKsnet, TranCardApproval), "");
    Fill(kTrack, QStringLiteral("1234567890"));
    EXPECT_EQ(Build(KindKsnet, TranCardApproval), "");
}

TEST_F(VanRecordTest, KsnetSignatureBlockAndNoSignature)
{
    Fill(kTrack);
    // The played dialog stands for the customer: it leaves ten characters in VanSignData and hides
    // the form. Building the request reads the signature from that shared variable, so it has to
    // be set before the dialog ends.
    PlayModals({[](TaskForm* f) {
        VanSignData = QStringLiteral("ABCDEFGHIJ");
        f->Hide();
    }});
    const QString r = Build(KindKsnetPad, TranCardApproval);
    // The signature block is 3 + 16 + 4 + 10 = 33 characters and replaces the single N at 220, so
    // 223 becomes 222 + 33 = 255. The length prefix grows with it to 255 - 4 = 251, and "0010"
    // inside the block counts the signature alone.
    EXPECT_EQ(r.size(), 245 + 10);
    EXPECT_TRUE(r.startsWith(QStringLiteral("0251")));
    EXPECT_EQ(r.mid(220), QStringLiteral("S83") + sp(16) + QStringLiteral("0010ABCDEFGHIJ") + ETX + CR);

    // The cash receipt of kind 7 takes no signature.
    Fill(QStringLiteral("01012345678"));
    EXPECT_EQ(Build(KindKsnetPad, TranCashApproval).size(), 223);

    // A cancel whose dialog ends without a signature sends nothing.
    auto lib = Use<FakeKsnet>(&VanDevices::Drivers::ksnet);
    // Closing the form leaves no signature behind. The empty call list is the point of this part:
    // the request must be given up before the library is called, not merely reported as failed
    // afterwards.
    PlayModals({[](TaskForm* f) { f->close(); }});
    Fill(kTrack);
    Cancel(QStringLiteral("1"), QStringLiteral("2024-01-05"));
    SetKind(KindKsnetPad);
    EXPECT_FALSE(VanRequest(TranCardCancel));
    EXPECT_TRUE(HasBox(QStringLiteral("잘못된 서명입니다.")));
    EXPECT_TRUE(lib->calls.isEmpty());
}

TEST_F(VanRecordTest, KsnetExchangeAndCut)
{
    auto lib = Use<FakeKsnet>(&VanDevices::Drivers::ksnet);
    SetVan(QStringLiteral("KSNET승인서버"), QStringLiteral("210.181.28.116"));
    // The answer is laid out in bytes, and a Korean character takes two in CP949. The padded
    // 16-byte message "정상승인" is therefore 4 characters and 8 blanks, 12 in the QString. Up to the
    // first message at 47 all is ASCII, so character and byte offsets agree there.
    const QString answer = QStringLiteral("0253") + STX + QStringLiteral("JA") + pad(QStringLiteral("DPT0TEST01"), 10) +
                           QStringLiteral("KSNP") + QStringLiteral("T00000000042") + QStringLiteral("O") +
                           QStringLiteral("240115134507") + QStringLiteral(" ") + pad(QStringLiteral("정상승인"), 16) +
                           pad(QStringLiteral("OK"), 16) + pad(QStringLiteral("30001234"), 12) +
                           pad(QStringLiteral("00112233445"), 15) + QStringLiteral("  ") + pad(QStringLiteral("삼성카드"), 16) +
                           QStringLiteral("04") + pad(QStringLiteral("삼성카드사"), 16) + sp(2 + 16 + 36) +
                           pad(QStringLiteral("감사합니다"), 20) + pad(QStringLiteral("고객님"), 40) + ETX;
    lib->answer = answer;
    SetKind(KindKsnet);
    Fill(kTrack);
    ASSERT_TRUE(VanRequest(TranCardApproval));
    ASSERT_EQ(lib->calls.size(), 1);
    const FakeKsnet::Call c = lib->calls[0];
    // The host comes from the setting made above, while the port is the one used for this network.
    // The length handed over is that of the whole request, its four length digits included.
    EXPECT_EQ(c.host, "210.181.28.116");
    EXPECT_EQ(c.port, 9562);
    EXPECT_EQ(c.mode, 1);
    EXPECT_EQ(c.length, 223);
    EXPECT_EQ(c.arg7, 10);
    EXPECT_EQ(c.arg8, 0);
    EXPECT_EQ(c.bufferSize, ResponseAreaLen);
    // One field of the answer fills two results: the number at 21 goes to both TradeNo and
    // BuyIINo. Values keep their padding, so code that compares or shows them has to trim.
    EXPECT_EQ(VanRes.TradeNo, "T00000000042");
    EXPECT_EQ(VanRes.BuyIINo, "T00000000042");
    EXPECT_EQ(VanRes.Response, "O");
    EXPECT_EQ(VanRes.AgreeDate, "240115134507");
    EXPECT_EQ(VanRes.Msg1, pad(QStringLiteral("정상승인"), 16) + pad(QStringLiteral("OK"), 16));
    EXPECT_EQ(VanRes.AgreeNo, "30001234    ");
    EXPECT_EQ(VanRes.MemNo, pad(QStringLiteral("00112233445"), 15));
    EXPECT_EQ(VanRes.OutCom, pad(QStringLiteral("삼성카드"), 16));
    EXPECT_EQ(VanRes.BuyCom, "04");
    EXPECT_EQ(VanRes.MemCom, pad(QStringLiteral("삼성카드사"), 16));
    EXPECT_EQ(VanRes.Msg2, pad(QStringLiteral("감사합니다"), 20) + pad(QStringLiteral("고객님"), 40));
    // The stored row is not a plain copy of VanRes: buyiino keeps ten characters of the twelve,
    // "0000000042" from "T00000000042", and account holds "042".
    EXPECT_EQ(VanRes.CardNo, "9410123456781234");
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', agreeno, outcom, buyiino, tradeno, account) FROM vanoutdata"),
              "30001234    |삼성카드        |0000000042|T00000000042|042");  // as the network padded them

    // Cash receipts of kind 1 and every request of kind 7 go with mode 2.
    Fill(QStringLiteral("01012345678"));
    VanRequest(TranCashApproval);
    EXPECT_EQ(lib->calls.last().mode, 2);

    // Approved only with a result above 0 and "O" at 34.
    lib->result = 0;
    Fill(kTrack);
    EXPECT_FALSE(VanRequest(TranCardApproval));
    lib->result = 1;
    lib->answer = QString(answer).replace(33, 1, QStringLiteral("X"));
    EXPECT_FALSE(VanRequest(TranCardApproval));
    EXPECT_TRUE(HasBox(QStringLiteral("오류메세지 : 정상승인")));

    // A cut-off answer gives the fields that arrived; a split Korean
    // character becomes a blank.
    ClearVanData();
    Cut(KindKsnet, TranCardApproval, answer.left(52));
    EXPECT_EQ(VanRes.AgreeDate, "240115134507");
    EXPECT_EQ(VanRes.Msg1.left(4), QStringLiteral("정상승인"));
    EXPECT_EQ(VanRes.AgreeNo, sp(12));
    EXPECT_EQ(VanRes.MemCom, sp(16));
    // Eight Korean characters fill a 16-byte field exactly and shift nothing.
    QString wide = answer;
    // Twelve characters are replaced by eight, yet the field stays at 16 bytes. Cutting by
    // characters instead of bytes would move AgreeNo and the fields after it by four places.
    wide.replace(47, 12, QStringLiteral("가나다라마바사아"));
    Cut(KindKsnet, TranCardApproval, wide);
    EXPECT_EQ(VanRes.Msg1, QStringLiteral("가나다라마바사아") + pad(QStringLiteral("OK"), 16));
    EXPECT_EQ(VanRes.AgreeNo, "30001234    ");
}

// ---------------------------------------------------------------- NICE

TEST_F(VanRecordTest, NiceSerialAndRequests)
{
    // The serial is the last digit of the year, the day of the year counted from 0 in three
    // digits, and the time. 1 January 2025 at 09:05:07 gives 5, 000, 090507. The last day of the
    // leap year 2024 gives 365, that of 2023 gives 364.
    EXPECT_EQ(VanNet::NiceSerial(QDateTime(QDate(2025, 1, 1), QTime(9, 5, 7))), "5000090507");
    EXPECT_EQ(VanNet::NiceSerial(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))), "4365235959");
    EXPECT_EQ(VanNet::NiceSerial(QDateTime(QDate(2023, 12, 31), QTime(0, 0, 1))), "3364000001");

    Fill(kTrack, QStringLiteral("15000"), QStringLiteral("3"));
    const QString approval = Build(KindNice, TranCardApproval);
    // The serial depends on the clock, so the test reads back the one the build left in
    // VanTranSerial instead of predicting it.
    const QString serial = VanTranSerial;
    ASSERT_EQ(serial.size(), 10);
    const QString term = QStringLiteral("DPT0TEST01");
    // The four digits in front are not the size of the text: 0257 stands before 241 characters,
    // and 0256 before the 240 of a cash receipt. Later offsets follow from this layout: serial at
    // 17, message type at 27, entry letter at 55, track at 58, installments at 95, original
    // approval at 124.
    EXPECT_EQ(approval, QStringLiteral("0257TAX") + term + serial + QStringLiteral("0200") + QStringLiteral("10") +
                            QStringLiteral("H1") + sp(10) + term + QStringLiteral("A37") + pad(kTrack, 37) +
                            QStringLiteral("03") + zs(18) + QStringLiteral("000015000") + sp(26) + zs(10) +
                            QStringLiteral("1234567") + sp(6) + sp(67) + QStringLiteral("N"));
    EXPECT_EQ(approval.size(), 241);

    Fill(QStringLiteral("01012345678"), QStringLiteral("5000"));
    const QString cash = Build(KindNice, TranCashApproval);
    EXPECT_EQ(cash.size(), 240);
    EXPECT_EQ(cash.left(4), "0256");
    EXPECT_EQ(cash.mid(27, 6), "020021");
    EXPECT_EQ(cash.mid(55, 1), "@");
    // A cash-receipt number is sent with "=0000" behind it before being filled to 37. The digits
    // at 95 tell the numbers apart, 01 for the phone number and 02 for the ten-digit one.
    EXPECT_EQ(cash.mid(58, 37), pad(QStringLiteral("01012345678=0000"), 37));
    EXPECT_EQ(cash.mid(95, 2), "01");
    EXPECT_EQ(cash.mid(124, 26), sp(26));
    EXPECT_EQ(cash.right(1), " ");
    Fill(QStringLiteral("1234567891"), QStringLiteral("5000"));
    EXPECT_EQ(Build(KindNice, TranCashApproval).mid(95, 2), "02");
    Cancel(QStringLiteral("30001234"), QStringLiteral("2024-01-05"));
    const QString cashCancel = Build(KindNice, TranCashCancel);
    EXPECT_EQ(cashCancel.mid(27, 6), "042021");
    // A cash-receipt cancel leaves the 26 characters for the original approval blank, although
    // Cancel has set them. A card cancel fills them.
    EXPECT_EQ(cashCancel.mid(124, 26), sp(26));
    EXPECT_EQ(Build(KindNice, TranOpening), "");
}

TEST_F(VanRecordTest, NiceCancelCarriesTheUniqueNumberOfItsApproval)
{
    REQUIRE_FIRM();
    // A card cancel needs the unique number that came with the approval. It is looked up in
    // vanoutdata by the approval number, so the row has to exist before the request is built.
    Exec("INSERT INTO vanoutdata (agreeno, unino) VALUES ('30001234', 'U12345678901')");
    Fill(kTrack, QStringLiteral("15000"), QStringLiteral("00"));
    Cancel(QStringLiteral("30001234"), QStringLiteral("2024-01-05"));
    const QString r = Build(KindNice, TranCardCancel);
    EXPECT_EQ(r.left(4), "0257");
    EXPECT_EQ(r.mid(27, 6), "042030");
    // The 26 characters are the approval number (8), the date as yyMMdd (6) and the unique number
    // (12).
    EXPECT_EQ(r.mid(124, 26), QStringLiteral("30001234") + QStringLiteral("240105") + QStringLiteral("U12345678901"));
    // In an approval "1234567" comes first and six blanks follow; in a cancel the blanks come
    // first. The width of 13 is the same, so a swapped order would not show in the size.
    EXPECT_EQ(r.mid(160, 13), sp(6) + QStringLiteral("1234567"));
    EXPECT_EQ(r.size(), 241);

    // An approval the records do not hold cannot be cancelled.
    auto lib = Use<FakeNice>(&VanDevices::Drivers::nice);
    Fill(kTrack);
    Cancel(QStringLiteral("99999999"), QStringLiteral("2024-01-05"));
    SetKind(KindNice);
    EXPECT_FALSE(VanRequest(TranCardCancel));
    EXPECT_TRUE(HasBox(QStringLiteral("승인번호[99999999]에 해당하는 자료를 확인할수 없어")));
    EXPECT_TRUE(lib->requests.isEmpty());
    Fill(kTrack);
    // This number has nine digits for a field of eight, and no row holds it either; nothing is
    // built.
    Cancel(QStringLiteral("123456789"), QStringLiteral("2024-01-05"));
    EXPECT_EQ(Build(KindNice, TranCardCancel), "");
}

namespace {
// Builds a card answer of 402 bytes with the given code at offset 55, which is positions 56 to 59
// counted from 1. The sum in sp(...) spells out the widths of the fields the tests do not look at,
// 110 bytes in all, to keep the card company at 169.
QString niceAnswer(const QString& code)
{
    return QStringLiteral("0402TAX") + sp(20) + QStringLiteral("0042") + QStringLiteral("10H1") + sp(20) + code + sp(1 + 39 + 2 + 27 + 10 + 13 + 16 + 2) +
           pad(QStringLiteral("비씨카드"), 20) + QStringLiteral("01") + pad(QStringLiteral("비씨매입"), 20) +
           pad(QStringLiteral("123456789"), 15) + QStringLiteral("240115134507") + pad(QStringLiteral("30001234"), 12) +
           QStringLiteral("U12345678901") + sp(1) + pad(QStringLiteral("정상승인"), 40) + pad(QStringLiteral("둘째줄"), 24) +
           pad(QStringLiteral("셋째줄"), 24) + pad(QStringLiteral("넷째줄"), 24) + sp(27);
}
}

TEST_F(VanRecordTest, NiceReversesAnApprovalWhoseExchangeFailed)
{
    REQUIRE_FIRM();
    auto lib = Use<FakeNice>(&VanDevices::Drivers::nice);
    SetVan(QStringLiteral("NICE승인서버"), QStringLiteral("nice.host"));
    SetKind(KindNice);
    Fill(kTrack);
    // The fake takes one result and one answer per call. The approval fails with -1, the first
    // reversal with -5, and the second reversal returns 0 with "0000", which ends the reversing.
    // The fourth pair stays unused, so a third reversal would show in the request count.
    lib->results = {-1, -5, 0, 0};
    lib->answers = {QString(), niceAnswer(QStringLiteral("9999")), niceAnswer(QStringLiteral("0000")), niceAnswer("0000")};
    EXPECT_FALSE(VanRequest(TranCardApproval));
    ASSERT_EQ(lib->requests.size(), 3);  // the approval and two reversals
    EXPECT_EQ(lib->host, "nice.host");
    EXPECT_EQ(lib->port, 7704);
    EXPECT_EQ(lib->bufferSize, 501);
    EXPECT_EQ(lib->flags, QList<int>({0, 0, 0}));
    for (int i = 1; i < 3; ++i) {
        const QString rev = lib->requests[i];
        EXPECT_EQ(rev.size(), 240);
        EXPECT_EQ(rev.left(4), "0256");
        EXPECT_EQ(rev.mid(27, 6), "042010");
        // A reversal has to name the transaction it undoes, so it repeats the serial at 17. A
        // fresh serial, taken from the clock, would point at nothing the network knows.
        EXPECT_EQ(rev.mid(17, 10), lib->requests[0].mid(17, 10));  // the serial of the approval
        EXPECT_EQ(rev.mid(160, 13), sp(6) + QStringLiteral("1234567"));
    }
    // Reversing must not leave its traces in the shared state: the transaction type is again that
    // of the approval. Response is the exception, since it holds the reversal's "0000", so after a
    // failure it cannot be read as an approval; the return value decides.
    EXPECT_EQ(VanTranType, TranCardApproval);
    EXPECT_EQ(VanRes.Response, "0000");  // the last reversal's answer
    EXPECT_EQ(Count("vanindata"), 0);

    // At most three reversals of a card approval, one of a cash receipt,
    // none of a cancel.
    lib->requests.clear();
    // More failures are queued than calls are expected, so the limit ends the loop and not the
    // list. One approval and three reversals make four requests.
    lib->results = {-1, -1, -1, -1, -1};
    Fill(kTrack);
    EXPECT_FALSE(VanRequest(TranCardApproval));
    EXPECT_EQ(lib->requests.size(), 4);
    lib->requests.clear();
    lib->results = {-1, -1};
    Fill(QStringLiteral("01012345678"));
    EXPECT_FALSE(VanRequest(TranCashApproval));
    ASSERT_EQ(lib->requests.size(), 2);
    // The reversal of a cash receipt has its own type and keeps the digits at 95 that describe the
    // number.
    EXPECT_EQ(lib->requests[1].mid(27, 6), "042025");
    EXPECT_EQ(lib->requests[1].mid(95, 2), "01");
    Exec("INSERT INTO vanoutdata (agreeno, unino) VALUES ('30001234', 'U12345678901')");
    lib->requests.clear();
    lib->results = {-1};
    Fill(kTrack);
    Cancel(QStringLiteral("30001234"), QStringLiteral("2024-01-05"));
    EXPECT_FALSE(VanRequest(TranCardCancel));
    EXPECT_EQ(lib->requests.size(), 1);

    // A completed exchange decides by positions 56 to 59 alone, without reversal.
    lib->requests.clear();
    lib->results = {0};
    lib->answers = {niceAnswer(QStringLiteral("8000"))};
    Fill(kTrack);
    EXPECT_FALSE(VanRequest(TranCardApproval));
    EXPECT_EQ(lib->requests.size(), 1);
    lib->answers = {niceAnswer(QStringLiteral("0000"))};
    Fill(kTrack);
    EXPECT_TRUE(VanRequest(TranCardApproval));
    EXPECT_EQ(VanRes.TradeNo, "0042");
    EXPECT_EQ(VanRes.OutCom, pad(QStringLiteral("비씨카드"), 20));
    EXPECT_EQ(VanRes.MemNo, pad(QStringLiteral("123456789"), 15));
    EXPECT_EQ(VanRes.AgreeNo, "30001234    ");
    EXPECT_EQ(VanRes.UniNo, "U12345678901");
    EXPECT_EQ(VanRes.Msg1, pad(QStringLiteral("정상승인"), 40));
    // Msg2 repeats Msg1 as its first line and adds the three 24-byte lines, joined by CR LF, each
    // with its padding.
    EXPECT_EQ(VanRes.Msg2, pad(QStringLiteral("정상승인"), 40) + QStringLiteral("\r\n") + pad(QStringLiteral("둘째줄"), 24) +
                               QStringLiteral("\r\n") + pad(QStringLiteral("셋째줄"), 24) + QStringLiteral("\r\n") +
                               pad(QStringLiteral("넷째줄"), 24));
    EXPECT_TRUE(VanRes.BuyIINo.isEmpty());
    // The row inserted above for the cancel has the same unique number but no response. The extra
    // condition leaves it out, so the query finds the row written by this approval.
    EXPECT_EQ(Text("SELECT response FROM vanoutdata WHERE unino = 'U12345678901' AND response <> ''"), "0000");
}

// ---------------------------------------------------------------- NCPOS

namespace {
// Stands in for the key source, so that the key handed to cryptCard is known and can be compared.
int fixedKey() { return 7; }
}

TEST_F(VanRecordTest, NcposRequests)
{
    auto lib = Use<FakeNcpos>(&VanDevices::Drivers::ncpos);
    VanNet::SetNcposKeySource(&fixedKey);
    const QString block = QString(40, QLatin1Char('E'));
    Fill(kTrack);
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const QString a = Build(KindNcpos, TranCardApproval);
    ASSERT_EQ(a.size(), 186);
    // The time of building is part of the record and is read back from it. Comparing it as text
    // with the time taken before works because yyyyMMddHHmmss has fixed widths, largest unit
    // first.
    const QString stamp = a.mid(2, 14);
    EXPECT_GE(stamp, before);
    EXPECT_EQ(a, QStringLiteral("10") + stamp + QStringLiteral("DPT0TEST01") + zs(4) + stamp.mid(2) + QStringLiteral("RQ@") +
                     block + QStringLiteral("00") + zs(18) + QStringLiteral("000015000") + QStringLiteral("KRW") + sp(48) +
                     QStringLiteral("07") + sp(18) + CR);
    ASSERT_EQ(lib->cryptArgs.size(), 1);
    // The track is filled to 40 characters before encryption. The fake records mode, key and text,
    // and the record then carries the 40-character block in place of the readable track.
    EXPECT_EQ(lib->cryptArgs[0], QStringLiteral("1|7|") + pad(kTrack, 40));

    Cancel(QStringLiteral("1234"), QStringLiteral("2024-01-05"));
    const QString c = Build(KindNcpos, TranCardCancel);
    ASSERT_EQ(c.size(), 186);
    EXPECT_EQ(c.left(2), "20");
    EXPECT_EQ(c.mid(26, 16), sp(16));
    // The original approval is written as an eight-digit date and then the number set to the right
    // of its field: "1234" becomes four blanks and 1234. KSNET and NICE fill on the right and use
    // six-digit dates.
    EXPECT_EQ(c.mid(117, 16), QStringLiteral("20240105") + sp(4) + QStringLiteral("1234"));

    // A short cash-receipt number travels with "=CASH"; fifteen characters go whole.
    lib->cryptArgs.clear();
    Fill(QStringLiteral("01012345678"), QStringLiteral("5000"));
    const QString cash = Build(KindNcpos, TranCashApproval);
    ASSERT_EQ(cash.size(), 166);
    EXPECT_EQ(cash.left(2), "50");
    // A cash receipt has one more character before the block than a card request, the digit at 45
    // that gives the kind of number: 0 for the phone number, 1 for the ten-digit one. The block
    // therefore starts at 46 instead of 45.
    EXPECT_EQ(cash.mid(26, 20), sp(16) + QStringLiteral("RQK0"));
    EXPECT_EQ(cash.mid(46, 40), block);
    EXPECT_EQ(cash.mid(86, 27), zs(18) + QStringLiteral("000005000"));
    EXPECT_EQ(cash.mid(145, 2), "07");
    EXPECT_EQ(lib->cryptArgs.last(), QStringLiteral("1|7|") + pad(QStringLiteral("01012345678=CASH"), 40));
    // Fourteen and fifteen characters are the two sides of the limit. Fourteen still gets "=CASH";
    // fifteen is encrypted as it is and changes the entry letter at 44 from K to @.
    Fill(QStringLiteral("12345678901234"));
    Build(KindNcpos, TranCashCancel);
    EXPECT_EQ(lib->cryptArgs.last(), QStringLiteral("1|7|") + pad(QStringLiteral("12345678901234=CASH"), 40));
    Fill(QStringLiteral("123456789012345"));
    const QString cancel = Build(KindNcpos, TranCashCancel);
    EXPECT_EQ(cancel.left(2), "51");
    EXPECT_EQ(cancel.mid(44, 1), "@");
    EXPECT_EQ(lib->cryptArgs.last(), QStringLiteral("1|7|") + pad(QStringLiteral("123456789012345"), 40));
    Fill(QStringLiteral("1234567891"));
    EXPECT_EQ(Build(KindNcpos, TranCashApproval).mid(45, 1), "1");

    // cryptCard refusing: nothing is built.
    lib->cryptResult = 1;
    Fill(kTrack);
    EXPECT_EQ(Build(KindNcpos, TranCardApproval), "");
    // The key source was set through a function of the namespace, not on the fixture, so it is
    // taken out again here.
    VanNet::SetNcposKeySource(nullptr);
}

TEST_F(VanRecordTest, NcposExchangeAndCut)
{
    REQUIRE_FIRM();
    auto lib = Use<FakeNcpos>(&VanDevices::Drivers::ncpos);
    SetVan(QStringLiteral("NCPOS승인서버"), QStringLiteral("ncpos.host"));
    SetKind(KindNcpos);
    // The header is 2 + 14 + 10 + 16 + 2 = 44 characters, which puts the code that follows it at
    // positions 45 to 48.
    const QString head = QStringLiteral("10") + zs(14) + sp(10) + sp(16) + QStringLiteral("RS");
    lib->answer = head + QStringLiteral("0000") + QStringLiteral("UNI000000001") + pad(QStringLiteral("정상승인"), 32) +
                  QStringLiteral("30001234") + pad(QStringLiteral("20240115134507"), 15) + pad(QStringLiteral("국민카드"), 12) +
                  pad(QStringLiteral("국민"), 12) + QStringLiteral(" ") + pad(QStringLiteral("M123"), 15) + sp(32) +
                  QStringLiteral("0004") + sp(17);
    Fill(kTrack);
    ASSERT_TRUE(VanRequest(TranCardApproval));
    EXPECT_EQ(lib->host, "ncpos.host");
    EXPECT_EQ(lib->port, 11015);
    // The twelve characters after the code serve as TradeNo, BuyIINo and UniNo at once.
    EXPECT_EQ(VanRes.TradeNo, "UNI000000001");
    EXPECT_EQ(VanRes.BuyIINo, "UNI000000001");
    EXPECT_EQ(VanRes.UniNo, "UNI000000001");
    EXPECT_EQ(VanRes.Msg1, VanRes.Msg2);
    EXPECT_EQ(VanRes.AgreeNo, "30001234");
    EXPECT_EQ(VanRes.OutCom, pad(QStringLiteral("국민카드"), 12));
    EXPECT_EQ(VanRes.MemNo, pad(QStringLiteral("M123"), 15));
    EXPECT_EQ(VanRes.BuyCom, "0004");

    // A cash answer is cut by another layout than a card answer: the approval number is nine
    // characters wide instead of eight, and four message lines stand where the card data was.
    // Cutting it by the card layout would lose the last digit.
    lib->answer = head + QStringLiteral("0000") + QStringLiteral("UNI000000002") + pad(QStringLiteral("현금영수증"), 32) +
                  QStringLiteral("400012345") + pad(QStringLiteral("20240115"), 15) + pad(QStringLiteral("a"), 16) +
                  pad(QStringLiteral("b"), 24) + pad(QStringLiteral("c"), 24) + pad(QStringLiteral("d"), 24) + sp(49);
    Fill(QStringLiteral("01012345678"));
    ASSERT_TRUE(VanRequest(TranCashApproval));
    EXPECT_EQ(VanRes.AgreeNo, "400012345");
    EXPECT_EQ(VanRes.Msg2, pad(QStringLiteral("a"), 16) + pad(QStringLiteral("b"), 24) + pad(QStringLiteral("c"), 24) +
                               pad(QStringLiteral("d"), 24));
    EXPECT_TRUE(VanRes.MemNo.isEmpty());
    EXPECT_TRUE(VanRes.OutCom.isEmpty());

    // "0000" elsewhere than 45 to 48 approves nothing; a short answer yields empty fields.
    lib->answer = QStringLiteral("0000") + head;
    Fill(kTrack);
    EXPECT_FALSE(VanRequest(TranCardApproval));
    EXPECT_EQ(VanRes.AgreeNo, QString(8, QChar(u'\0')));
    EXPECT_EQ(VanRes.TradeNo, QString(12, QChar(u'\0')));
}

// ---------------------------------------------------------------- STAR POS

TEST_F(VanRecordTest, StarPosRequests)
{
    Fill(kTrack, QStringLiteral("15000"), QStringLiteral("03"));
    // The terminal field here has eight characters, so a short number is set after each Fill.
    VanReq.TermNo = QStringLiteral("1234");
    const QString a = Build(KindStarPos, TranCardApproval);
    EXPECT_EQ(a, QStringLiteral("020010") + pad(QStringLiteral("1234"), 8) + QStringLiteral("0000A") + pad(kTrack, 37) +
                     QStringLiteral("03") + QStringLiteral("000000015000") + zs(24) + QStringLiteral("00") + sp(16) + zs(13));
    EXPECT_EQ(a.size(), 125);

    Cancel(QStringLiteral("1234"), QStringLiteral("2024-01-05"));
    const QString c = Build(KindStarPos, TranCardCancel);
    EXPECT_EQ(c.size(), 108);
    EXPECT_EQ(c.left(6), "042010");
    // A cancel is 38 characters from offset 70 on: the approval number set to the right in 12, the
    // eight-digit date, six zeros and 12 blanks. An approval has 55 there, hence 108 against 125.
    EXPECT_EQ(c.mid(70, 38), sp(8) + QStringLiteral("1234") + QStringLiteral("20240105") + QStringLiteral("000000") + sp(12));

    // The part after "=" is left out of a cash receipt; the length before decides the entry mode.
    Fill(QStringLiteral("01012345678=9999"), QStringLiteral("5000"));
    VanReq.TermNo = QStringLiteral("1234");
    const QString cash = Build(KindStarPos, TranCashApproval);
    EXPECT_EQ(cash, QStringLiteral("020040") + pad(QStringLiteral("1234"), 8) + QStringLiteral("0000A") +
                        pad(QStringLiteral("01012345678"), 37) + QStringLiteral("1") + QStringLiteral("000000005000") + zs(24));
    EXPECT_EQ(cash.size(), 93);
    Fill(QStringLiteral("01012345678=9999"), QStringLiteral("5000"));
    VanReq.TermNo = QStringLiteral("1234");
    const QString cashCancel = Build(KindStarPos, TranCashCancel);
    EXPECT_EQ(cashCancel.left(4), "0420");
    // Approval and cancel of a cash receipt differ in the first four characters alone; the
    // original approval is not part of the record.
    EXPECT_EQ(cashCancel.mid(4), cash.mid(4));
    Fill(QStringLiteral("01012345678"));
    VanReq.TermNo = QStringLiteral("1234");
    EXPECT_EQ(Build(KindStarPos, TranCashApproval).mid(18, 1), "@");

    ClearVanData();
    // The opening request is not put together from fields: the text already in VanReqText is
    // passed on, and an empty text gives an empty request.
    VanReqText = QStringLiteral("020090") + pad(QStringLiteral("1234"), 8) + QStringLiteral("1234567891N02 ");
    EXPECT_EQ(Build(KindStarPos, TranOpening), VanReqText);
    VanReqText.clear();
    EXPECT_EQ(Build(KindStarPos, TranOpening), "");
}

TEST_F(VanRecordTest, StarPosExchangeAndCut)
{
    REQUIRE_FIRM();
    auto lib = Use<FakeStarPos>(&VanDevices::Drivers::starPos);
    const QString head = QStringLiteral("021010") + sp(8);
    const QString card = head + QStringLiteral("0000") + QStringLiteral("0042") + QStringLiteral("UNI000000001") +
                         pad(QStringLiteral("20240115134507"), 15) + pad(QStringLiteral("30001234"), 12) + sp(3) +
                         pad(QStringLiteral("신한카드"), 16) + QStringLiteral(" ") + QStringLiteral("007") +
                         pad(QStringLiteral("신한매입"), 16) + pad(QStringLiteral("M9"), 15) + pad(QStringLiteral("정상승인"), 48) +
                         QStringLiteral(" ") + pad(QStringLiteral("하나"), 32) + pad(QStringLiteral("둘"), 32) + pad(QStringLiteral("셋"), 32) +
                         pad(QStringLiteral("넷"), 32);
    // Checks the sample itself before use. It is counted in CP949 bytes; the number of characters
    // is smaller because of the Korean names.
    ASSERT_EQ(Cp949::ByteLen(card), 292);
    lib->answer = card;
    SetKind(KindStarPos);
    Fill(kTrack);
    VanReq.TermNo = QStringLiteral("1234");
    ASSERT_TRUE(VanRequest(TranCardApproval));
    EXPECT_EQ(lib->args, "0|NO|REAL");
    EXPECT_EQ(lib->bufferSize, ResponseAreaLen);
    EXPECT_EQ(VanRes.Response, "0000");
    EXPECT_EQ(VanRes.TradeNo, "0042");
    EXPECT_EQ(VanRes.UniNo, "UNI000000001");
    EXPECT_EQ(VanRes.AgreeNo, "30001234    ");
    EXPECT_EQ(VanRes.OutCom, pad(QStringLiteral("신한카드"), 16));
    EXPECT_EQ(VanRes.BuyCom, "007");
    EXPECT_EQ(VanRes.MemNo, pad(QStringLiteral("M9"), 15));
    EXPECT_EQ(VanRes.Msg1, pad(QStringLiteral("정상승인"), 48));
    // The four 32-byte lines are taken as one field of 4 x 32 = 128 bytes, without line breaks
    // between them.
    EXPECT_EQ(Cp949::ByteLen(VanRes.Msg2), 128);
    EXPECT_TRUE(VanRes.Msg2.startsWith(QStringLiteral("하나")));

    // A cash answer has no card company or member fields: its 48-byte message follows the approval
    // number directly. MemNo must end up empty and not keep M9 from the card approval before.
    const QString cash = head + QStringLiteral("0000") + QStringLiteral("0043") + QStringLiteral("UNI000000002") +
                         pad(QStringLiteral("20240115"), 15) + pad(QStringLiteral("40001234"), 12) + pad(QStringLiteral("현금"), 48) +
                         QStringLiteral(" ") + pad(QStringLiteral("안내"), 128);
    lib->answer = cash;
    Fill(QStringLiteral("01012345678"));
    VanReq.TermNo = QStringLiteral("1234");
    ASSERT_TRUE(VanRequest(TranCashApproval));
    EXPECT_EQ(VanRes.Msg1, pad(QStringLiteral("현금"), 48));
    EXPECT_EQ(VanRes.Msg2, pad(QStringLiteral("안내"), 128));
    EXPECT_TRUE(VanRes.MemNo.isEmpty());

    // A blank answer with "0000" at 15 to 18 is an approval; "0000" elsewhere is not.
    lib->answer = sp(14) + QStringLiteral("0000");
    Fill(kTrack);
    VanReq.TermNo = QStringLiteral("1234");
    EXPECT_TRUE(VanRequest(TranCardApproval));
    lib->answer = QStringLiteral("0000");
    Fill(kTrack);
    VanReq.TermNo = QStringLiteral("1234");
    EXPECT_FALSE(VanRequest(TranCardApproval));
}
