// KCP (kind 9): the request names the transaction, the amount and, for a
// cancel, the approval; the answer carries the card number. There is no
// channel to a KCP terminal, so no request is ever sent or approved.
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modString.h"
#include "pos/VanNetworks.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"

using namespace modVan;

namespace VanNet {
QString BuildKcp()
{
    const bool upper = int(VbVal(VbSettings::GetSetting(kCommonApp, kVanSection,
                                                        QStringLiteral("KCP인증단말기자체영수증"), QStringLiteral("0")))) == 1;
    const long t = VanTranType;
    if (t < TranCardApproval || t > TranCashCancel)
        return {};
    static const char* const codes[] = {"a1", "b1", "c1", "d1"};
    const QString code = QString::fromLatin1(codes[t]);
    const bool card = t <= TranCardCancel, cancel = t == TranCardCancel || t == TranCashCancel;
    QString date = VanReq.OrgAgreeDate;
    date.remove(QLatin1Char('-'));
    date = date.mid(2, 6);

    VanRecord body;
    body.Fixed(upper ? code.toUpper() : code).Left(VanReq.Allot, 2, QStringLiteral("할부개월"), QStringLiteral("0"));
    body.Fixed(card ? QStringLiteral(" ") : QStringLiteral("0")).Fixed(t == TranCashCancel ? QStringLiteral("1") : QStringLiteral(" "));
    body.Right(VanReq.Amount, 9, QStringLiteral("금액")).Repeat(u'0', 27);
    if (cancel)
        body.Right(date, 6, QStringLiteral("원승인일자"), QStringLiteral(" ")).Left(VanReq.OrgAgreeNo, 9, QStringLiteral("원승인번호"));
    else
        body.Repeat(u' ', 15);
    body.Fixed(QStringLiteral("0001")).Fixed(QChar(3));
    if (!body.Ok())
        return body.Refuse();
    return QString(QChar(2)) + modString::LPad(QString::number(body.Text().size()), 4, QStringLiteral("0")) + body.Text();
}

void CutKcp(const QString& response)
{
    QString rest = response;
    auto cut = [&rest](int n) { return CutLeftByte(rest, n); };
    cut(1);
    cut(4);
    const QString result = cut(2);
    for (int w : {2, 1, 1, 9, 9, 9, 9})
        cut(w);
    const QString agreeDate = cut(13), agreeNo = cut(12), memNo = cut(20);
    cut(2);
    const QString outCom = cut(16), buyCom = cut(2), memCom = cut(16);
    const QString m1a = cut(16), m1b = cut(16), m2a = cut(40), m2b = cut(40), m1c = cut(20);
    cut(4);
    const QString cardNo = cut(19);
    VanRes.AgreeNo = agreeNo;
    VanRes.MemNo = memNo;
    VanRes.TradeNo.clear();
    VanRes.Response = result == QLatin1String("NE") ? QStringLiteral("X") : QStringLiteral("0");
    VanRes.BuyCom = buyCom;
    VanRes.BuyIINo.clear();
    VanRes.AgreeDate = agreeDate;
    VanRes.AgreeWeek.clear();
    VanRes.UniNo.clear();
    VanRes.OutCom = outCom;
    VanRes.MemCom = memCom;
    VanRes.Msg1 = m1a + m1b + m1c;
    VanRes.Msg2 = m2a + m2b;
    VanRes.CardNo = cardNo;
    VanReq.CardNo = cardNo;
}
}
