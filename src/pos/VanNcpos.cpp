// NCPOS (kind 4): the card data is enciphered by "NCPOS.dll" (cryptCard)
// before the record is built; the record goes through DataProcess.
#include "core/util/Cp949.h"
#include "core/util/Clock.h"
#include "core/util/VbVal.h"
#include "core/util/modString.h"
#include "pos/VanDevices.h"
#include "pos/VanNetworks.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"

#include <QDateTime>
#include <QRandomGenerator>

using namespace modVan;

namespace VanNet {
namespace {
int drawFromClock()
{
    // Seeded from the clock before each draw.
    QRandomGenerator gen(quint32(QDateTime::currentMSecsSinceEpoch()));
    // The upper bound of bounded is exclusive, so the draw is 1 to 99 and fits the two-digit key
    // field of the record.
    return int(gen.bounded(1, 100));
}

// BuildNcpos draws through this pointer. It is never null, since SetNcposKeySource turns a null
// back into drawFromClock.
int (*s_draw)() = &drawFromClock;

}

void SetNcposKeySource(int (*draw)()) { s_draw = draw ? draw : &drawFromClock; }

// Checks the type and the card width, enciphers the card and only then lays out the fields; an
// empty result means there is no request to send. A card record comes to 186 bytes, counting an
// eight-byte original date in a cancellation, and a cash record to 166.
QString BuildNcpos()
{
    const long t = VanTranType;
    if (t < TranCardApproval || t > TranCashCancel)
        return {};
    const bool cash = t == TranCashApproval || t == TranCashCancel;
    // A cash value of up to 14 characters goes out as its first part plus the suffix, so
    // 01012345678 becomes 01012345678=CASH. A longer one is taken as it stands.
    const QString card = cash && VanReq.CardNo.size() <= 14
                             ? GetFirstPart(VanReq.CardNo, QStringLiteral("=")) + QStringLiteral("=CASH")
                             : VanReq.CardNo;
    // The record sees only the enciphered block, so the width has to be tested here on the plain
    // value, before padding and encryption.
    if (!VanRecord::Fits(card, 40, QStringLiteral("카드번호")))
        return {};
    NcposLibrary* lib = VanDevices::Ncpos();
    if (!lib) {
        Missing(KindNcpos);
        return {};
    }
    const int key = s_draw();
    QByteArray text = Cp949::FromUnicode(modString::rpad(card, 40));
    QByteArray out(40, '\0');
    if (lib->cryptCard(1, short(key), text, out) != 0) {
        SetFailReason(QStringLiteral("카드번호를 암호화하지 못했습니다."));
        return {};
    }
    // Decoding may leave fewer than 40 bytes; padding again keeps the fields behind the block in
    // place.
    const QString block = modString::rpad(Cp949::ToUnicode(out.left(40)), 40);
    // The key number used for the block travels in the record as two digits, 7 as "07".
    const QString keyText = QStringLiteral("%1").arg(key, 2, 10, QLatin1Char('0'));
    const QString entry = VanReq.KeyedIn ? QStringLiteral("K") : QStringLiteral("@");
    // One reading of the clock for every time field of the record.
    const QDateTime clock = Clock::Now();
    auto now = [&clock](const QString& fmt) { return clock.toString(fmt); };

    VanRecord r;
    if (!cash) {
        r.Fixed(t == TranCardApproval ? QStringLiteral("10") : QStringLiteral("20"));
        r.Fixed(now(QStringLiteral("yyyyMMddHHmmss"))).Left(VanReq.TermNo, 10, QStringLiteral("단말기번호"));
        if (t == TranCardApproval)
            r.Fixed(modString::LPad(now(QStringLiteral("yyMMddHHmmss")), 16, QStringLiteral("0")));
        else
            r.Repeat(u' ', 16);
        r.Fixed(QStringLiteral("RQ")).Fixed(entry).Fixed(block).Right(VanReq.Allot, 2, QStringLiteral("할부개월"));
        r.Repeat(u'0', 18).Right(VanReq.Amount, 9, QStringLiteral("금액")).Fixed(QStringLiteral("KRW"));
        if (t == TranCardApproval) {
            r.Repeat(u' ', 16);
        } else {
            // Fixed measures nothing, so the date is tested here. Date and approval number, 8
            // bytes each, fill the 16 bytes that an approval leaves blank.
            if (!VanRecord::Fits(VanReq.OrgAgreeDate, 8, QStringLiteral("원승인일자")))
                return {};
            r.Fixed(VanReq.OrgAgreeDate).Right(VanReq.OrgAgreeNo, 8, QStringLiteral("원승인번호"), QStringLiteral(" "));
        }
        r.Repeat(u' ', 32).Fixed(keyText).Repeat(u' ', 18).Fixed(QChar(13));
    } else {
        r.Fixed(t == TranCashApproval ? QStringLiteral("50") : QStringLiteral("51"));
        r.Fixed(now(QStringLiteral("yyyyMMddHHmmss"))).Left(VanReq.TermNo, 10, QStringLiteral("단말기번호"));
        r.Repeat(u' ', 16).Fixed(QStringLiteral("RQ")).Fixed(entry);
        r.Fixed(VanReq.BizProof ? QStringLiteral("1") : QStringLiteral("0")).Fixed(block);
        r.Repeat(u'0', 18).Right(VanReq.Amount, 9, QStringLiteral("금액"));
        r.Repeat(u' ', 32).Fixed(keyText).Repeat(u' ', 18).Fixed(QChar(13));
    }
    return r.Ok() ? r.Text() : r.Refuse();
}

bool SendNcpos(const QString& request, QString& response)
{
    NcposLibrary* lib = VanDevices::Ncpos();
    if (!lib)
        return Missing(KindNcpos);
    QByteArray host = Cp949::FromUnicode(VanHost);
    QByteArray req = Cp949::FromUnicode(request);
    // The result of DataProcess is not used, so approval rests on the code in this buffer. It
    // starts as zero bytes, not '0' characters, and therefore cannot read as approved while
    // unfilled.
    QByteArray buf(ResponseAreaLen, '\0');
    lib->DataProcess(host, int(VbVal(VanPort)), req, buf);
    response = Cp949::ToUnicode(buf);
    // The code follows 2 + 14 + 10 + 16 + 2 = 44 bytes, the widths CutNcpos skips. mid counts
    // characters, which equals bytes as long as that head is single-byte.
    return response.mid(44, 4) == QLatin1String("0000");
}

void CutNcpos(const QString& response)
{
    // VanTranType must still be that of the request, because card and cash answers differ in
    // layout after the first message.
    const long t = VanTranType;
    if (t < TranCardApproval || t > TranCashCancel)
        return;
    QString rest = response;
    // Each cut takes its bytes off the front of rest, so the order of the calls is the layout of
    // the record.
    auto cut = [&rest](int n) { return CutLeftByte(rest, n); };
    for (int w : {2, 14, 10, 16, 2})
        cut(w);
    VanRes.Response = cut(4);
    VanRes.TradeNo = cut(12);
    VanRes.UniNo = VanRes.TradeNo;
    VanRes.AgreeWeek.clear();
    if (t <= TranCardCancel) {
        VanRes.BuyIINo = VanRes.TradeNo;
        VanRes.Msg1 = cut(32);
        VanRes.Msg2 = VanRes.Msg1;
        VanRes.AgreeNo = cut(8);
        VanRes.AgreeDate = cut(15);
        VanRes.OutCom = cut(12);
        VanRes.MemCom = cut(12);
        cut(1);
        VanRes.MemNo = cut(15);
        cut(32);
        VanRes.BuyCom = cut(4);
        return;
    }
    VanRes.Msg1 = cut(32);
    VanRes.AgreeNo = cut(9);
    VanRes.AgreeDate = cut(15);
    VanRes.Msg2 = cut(16);
    // Together with the 16 bytes before, the second message is 16 + 3 * 24 = 88 bytes.
    for (int i = 0; i < 3; ++i)
        VanRes.Msg2 += cut(24);
    // A cash answer fills none of these; clearing them keeps the values of an earlier card payment
    // out of the result.
    VanRes.MemNo.clear();
    VanRes.BuyCom.clear();
    VanRes.BuyIINo.clear();
    VanRes.OutCom.clear();
    VanRes.MemCom.clear();
}
}
