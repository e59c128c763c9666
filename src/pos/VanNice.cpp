// NICE (kind 2): one record through "NicePosV205.dll" (Pos_Send); an
// approval whose exchange failed is reversed, since the network may have
// approved it all the same.
#include "core/util/Cp949.h"
#include "core/util/Clock.h"
#include "core/util/VbVal.h"
#include "pos/VanDevices.h"
#include "pos/VanNetworks.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"

#include <QDateTime>

using namespace modVan;

namespace VanNet {
namespace {
// Size of the answer area handed to Pos_Send; CutNice reads the first 375 bytes of it.
constexpr int kNiceResponseLen = 501;

// These types carry the installment months after the card number; the others carry "01" or "02"
// there.
bool cardLike(long t) { return t == TranCardApproval || t == TranCardCancel || t == TranCardReversal; }

// Pos_Send with the current host and port into buf; answers its result.
int exchange(NiceLibrary* lib, const QString& request, QByteArray& buf)
{
    // Pos_Send takes its texts by non-const reference, so it gets local copies. Host and port are
    // read anew for each exchange, reversals included.
    QByteArray host = Cp949::FromUnicode(VanHost);
    QByteArray req = Cp949::FromUnicode(request);
    char flag = 0;
    return lib->Pos_Send(host, int(VbVal(VanPort)), req, flag, buf);
}
}

QString NiceSerial(const QDateTime& now)
{
    // Ten characters, the width of the serial field: 1 February of a year ending in 4, at
    // 13:05:09, gives 4, 031 and 130509.
    const QDate d = now.date();
    return now.toString(QStringLiteral("yy")).right(1) +
           QStringLiteral("%1").arg(QDate(d.year(), 1, 1).daysTo(d), 3, 10, QLatin1Char('0')) +
           now.toString(QStringLiteral("HHmmss"));
}

QString BuildNice()
{
    const long t = VanTranType;
    // Only a type in this range draws a new serial; any other goes out with the one already in
    // VanTranSerial.
    if (t >= TranCardApproval && t <= TranCashCancel)
        VanTranSerial = NiceSerial(Clock::Now());
    struct Variant {
        const char *constant, *msgType, *code;
        bool rightAligned;
    };
    Variant v;
    switch (t) {
    case TranCardApproval: v = {"0257", "0200", "10", false}; break;
    case TranCardCancel: v = {"0257", "0420", "30", true}; break;
    case TranCashApproval: v = {"0256", "0200", "21", false}; break;
    case TranCashCancel: v = {"0256", "0420", "21", false}; break;
    case TranCardReversal: v = {"0256", "0420", "10", true}; break;
    case TranCashReversal: v = {"0256", "0420", "25", false}; break;
    default: return {};
    }
    VanRecord r;
    r.Fixed(QString::fromLatin1(v.constant)).Fixed(QStringLiteral("TAX")).Left(VanReq.TermNo, 10, QStringLiteral("단말기번호"));
    r.Left(VanTranSerial, 10, QStringLiteral("거래일련번호")).Fixed(QString::fromLatin1(v.msgType));
    r.Fixed(QString::fromLatin1(v.code)).Fixed(QStringLiteral("H1")).Repeat(u' ', 10);
    // Here "@" marks a keyed-in number, whereas BuildNcpos uses "@" for one that was not keyed in.
    r.Left(VanReq.TermNo, 10, QStringLiteral("단말기번호")).Fixed(VanReq.KeyedIn ? QStringLiteral("@") : QStringLiteral("A"));
    r.Fixed(QStringLiteral("37")).Left(VanReq.CardNo, 37, QStringLiteral("카드번호"));
    if (cardLike(t))
        r.Right(VanReq.Allot, 2, QStringLiteral("할부개월"));
    else
        r.Fixed(VanReq.BizProof ? QStringLiteral("02") : QStringLiteral("01"));
    r.Repeat(u'0', 18).Right(VanReq.Amount, 9, QStringLiteral("금액"));
    if (t == TranCardCancel) {
        // 8 + 6 + 12 bytes replace the 26 blanks of the other types, so later fields keep their
        // place. The date field is six wide, so an eight-digit date is refused.
        r.Left(VanReq.OrgAgreeNo, 8, QStringLiteral("원승인번호")).Left(VanReq.OrgAgreeDate, 6, QStringLiteral("원승인일자"));
        // Tested before the lookup, so that GetUniNo is not asked about a request that is refused
        // anyway.
        if (!r.Ok())
            return r.Refuse();
        const QString uni = GetUniNo(VanReq.OrgAgreeNo.trimmed());
        if (uni.isEmpty())
            return {};
        r.Left(uni, 12, QStringLiteral("거래고유번호"));
    } else {
        r.Repeat(u' ', 26);
    }
    r.Repeat(u'0', 10);
    if (v.rightAligned)
        r.Fixed(QStringLiteral("      1234567"));
    else
        r.Fixed(QStringLiteral("1234567      "));
    r.Repeat(u' ', 67);
    // This last byte makes these two records 241 bytes long; the other types end at 240.
    if (t == TranCardApproval || t == TranCardCancel)
        r.Fixed(QStringLiteral("N"));
    return r.Ok() ? r.Text() : r.Refuse();
}

bool SendNice(const QString& request, QString& response)
{
    response.clear();
    NiceLibrary* lib = VanDevices::Nice();
    if (!lib)
        return Missing(KindNice);
    QByteArray buf(kNiceResponseLen, '\0');
    const int result = exchange(lib, request, buf);
    response = Cp949::ToUnicode(buf);
    // From zero upwards the exchange counts as complete: the code after the first 55 bytes
    // decides, and nothing is reversed.
    if (result >= 0)
        return response.mid(55, 4) == QLatin1String("0000");

    // The exchange broke off: the approval may stand at the network.
    const long caller = VanTranType;
    // A card approval is reversed in up to three tries, a cash approval in one; cancellations get
    // none.
    const int limit = caller == TranCardApproval ? 3 : caller == TranCashApproval ? 1 : 0;
    const long reversal = caller == TranCardApproval ? TranCardReversal : TranCashReversal;
    for (int n = 0; n < limit; ++n) {
        // BuildNice reads the type from VanTranType, so it is switched for the build alone and
        // restored before any exit from the loop.
        VanTranType = reversal;
        const QString rev = BuildNice();
        VanTranType = caller;
        if (rev.isEmpty())
            break;
        const int r = exchange(lib, rev, buf);
        response = Cp949::ToUnicode(buf);
        // Both tests are needed: buf is reused between the tries and may still hold an earlier
        // answer.
        if (r == 0 && response.mid(55, 4) == QLatin1String("0000"))
            break;
    }
    // The payment has failed even when its reversal succeeded. After a try, response holds the
    // answer to the reversal, not to the approval.
    return false;
}

void CutNice(const QString& response)
{
    if (VanTranType < TranCardApproval || VanTranType > TranCashCancel)
        return;
    QString rest = response;
    auto cut = [&rest](int n) { return CutLeftByte(rest, n); };
    for (int w : {4, 3, 20})
        cut(w);
    VanRes.TradeNo = cut(4);
    for (int w : {2, 2, 10, 10})
        cut(w);
    VanRes.Response = cut(4);
    // These ten widths skip 110 bytes between the response code and the issuer fields.
    for (int w : {1, 39, 2, 9, 9, 9, 10, 13, 16, 2})
        cut(w);
    VanRes.OutCom = cut(20);
    VanRes.BuyCom = cut(2);
    VanRes.MemCom = cut(20);
    VanRes.MemNo = cut(15);
    VanRes.AgreeDate = cut(12);
    VanRes.AgreeNo = cut(12);
    VanRes.UniNo = cut(12);
    cut(1);
    VanRes.Msg1 = cut(40);
    const QString crlf = QStringLiteral("\r\n");
    VanRes.Msg2 = VanRes.Msg1;
    // The second message repeats the first and adds three 24-byte lines, each on a line of its
    // own.
    for (int i = 0; i < 3; ++i)
        VanRes.Msg2 += crlf + cut(24);
    // Nothing in this layout fills these two, so values of an earlier payment are cleared.
    VanRes.BuyIINo.clear();
    VanRes.AgreeWeek.clear();
}
}
