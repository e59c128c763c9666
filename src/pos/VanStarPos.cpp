// STAR POS: fixed-width records through "StarPos.dll" (StarTran), which
// keeps its own connection; the terminal opening of every network goes here.
#include "core/util/Cp949.h"
#include "pos/VanDevices.h"
#include "pos/VanNetworks.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"

using namespace modVan;

namespace VanNet {
namespace {
QString entryMode() { return VanReq.KeyedIn ? QStringLiteral("@") : QStringLiteral("A"); }

// Terminal, entry mode and the card field, common to types 0 to 3.
void head(VanRecord& r, const QString& msgType, const QString& code)
{
    // With each field at its full width the head takes 4 + 2 + 8 + 4 + 1 + 37 = 56 bytes, so the
    // next field starts at offset 56.
    r.Fixed(msgType).Fixed(code).Left(VanReq.TermNo, 8, QStringLiteral("단말기번호"));
    r.Fixed(QStringLiteral("0000")).Fixed(entryMode()).Left(VanReq.CardNo, 37, QStringLiteral("카드번호"));
}
}

QString BuildStarPos()
{
    VanRecord r;
    switch (VanTranType) {
    case TranCardApproval:
        head(r, QStringLiteral("0200"), QStringLiteral("10"));
        r.Right(VanReq.Allot, 2, QStringLiteral("할부개월")).Right(VanReq.Amount, 12, QStringLiteral("금액"));
        r.Repeat(u'0', 24).Fixed(QStringLiteral("00")).Repeat(u' ', 16).Repeat(u'0', 13);
        break;
    case TranCardCancel:
        head(r, QStringLiteral("0420"), QStringLiteral("10"));
        r.Right(VanReq.Allot, 2, QStringLiteral("할부개월")).Right(VanReq.Amount, 12, QStringLiteral("금액"));
        r.Right(VanReq.OrgAgreeNo, 12, QStringLiteral("원승인번호"), QStringLiteral(" "));
        // Fixed is given no width, so the date is checked against its 8 places first.
        // PrepareRequest has already made it YYYYMMDD for this network; an empty return keeps
        // VanRequest from sending.
        if (!VanRecord::Fits(VanReq.OrgAgreeDate, 8, QStringLiteral("원승인일자")))
            return {};
        r.Fixed(VanReq.OrgAgreeDate).Fixed(QStringLiteral("000000")).Repeat(u' ', 12);
        break;
    case TranCashApproval:
    case TranCashCancel:
        head(r, VanTranType == TranCashApproval ? QStringLiteral("0200") : QStringLiteral("0420"), QStringLiteral("40"));
        r.Fixed(QStringLiteral("1")).Right(VanReq.Amount, 12, QStringLiteral("금액")).Repeat(u'0', 24);
        break;
    case TranOpening:
        // The opening record is sent exactly as its caller left it in VanReqText.
        return VanReqText;
    default:
        return {};
    }
    return r.Ok() ? r.Text() : r.Refuse();
}

bool SendStarPos(const QString& request, QString& response)
{
    StarPosLibrary* lib = VanDevices::StarPos();
    if (!lib)
        return Missing(KindStarPos);
    QByteArray req = Cp949::FromUnicode(request);
    QByteArray buf(ResponseAreaLen, '\0');
    QByteArray no("NO"), real("REAL");
    lib->StarTran(req, buf, 0, no, real);
    response = Cp949::ToUnicode(buf);
    // The answer code follows 4 + 2 + 8 = 14 characters of head. A buffer the library left
    // untouched holds NULs there, so it counts as not approved.
    return response.mid(14, 4) == QLatin1String("0000");
}

void CutStarPos(const QString& response)
{
    // An opening answer is not cut; VanRes keeps what it held.
    if (VanTranType < TranCardApproval || VanTranType > TranCashCancel)
        return;
    // CutLeftByte shortens the text it is given, so the cuts work on a copy and their order is the
    // record layout.
    QString rest = response;
    auto cut = [&rest](int n) { return CutLeftByte(rest, n); };
    cut(4);
    cut(2);
    cut(8);
    VanRes.Response = cut(4);
    VanRes.TradeNo = cut(4);
    VanRes.UniNo = cut(12);
    VanRes.AgreeDate = cut(15);
    VanRes.AgreeNo = cut(12);
    // Only card answers carry this 54-byte block. Cutting it from a cash answer would shift the
    // messages, which start at byte 61 there and at 115 for a card.
    if (VanTranType <= TranCardCancel) {
        cut(3);
        VanRes.OutCom = cut(16);
        cut(1);
        VanRes.BuyCom = cut(3);
        VanRes.MemCom = cut(16);
        VanRes.MemNo = cut(15);
    } else {
        VanRes.OutCom.clear();
        VanRes.BuyCom.clear();
        VanRes.MemCom.clear();
        VanRes.MemNo.clear();
    }
    VanRes.Msg1 = cut(48);
    cut(1);
    VanRes.Msg2 = cut(32);
    VanRes.Msg2 += cut(32);
    VanRes.Msg2 += cut(32);
    VanRes.Msg2 += cut(32);
    // No field of this answer fills these two, so values of an earlier answer are wiped.
    VanRes.BuyIINo.clear();
    VanRes.AgreeWeek.clear();
}
}
