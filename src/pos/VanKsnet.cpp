// KSNET (kinds 1 and 7): one record through "KSNet_ADSL.dll"
// (RequestApproval); kind 7 takes the customer's signature on the KSNET pad
// for card approvals and cancels and sends it in the record.
#include "core/util/Cp949.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "pos/FrmVan_SignPad.h"
#include "pos/VanDevices.h"
#include "pos/VanNetworks.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"

#include <QPointer>

using namespace modVan;

namespace VanNet {
namespace {
const QChar kStx(2), kFs(28), kEtx(3), kCr(13);

bool cardType() { return VanTranType == TranCardApproval || VanTranType == TranCardCancel; }

// The signature of kind 7; empty when none was given.
QString takeSignature()
{
    QPointer<FrmVan_SignPad> dlg = new FrmVan_SignPad;
    dlg->Load();
    dlg->SetFormMode(VanKind, false,
                     modBasic::FormatDecNum(VbVal(VanReq.Amount), modMain::AmountDecimals, true, true));
    dlg->ShowModal(RequestOwner());
    const QString sign = VanSignData;
    if (dlg)
        dlg->Unload();
    return sign;
}
}

QString BuildKsnet()
{
    static const char* const codes[] = {"JA", "JC", "JG", "JI"};
    if (VanTranType < TranCardApproval || VanTranType > TranCashCancel)
        return {};
    const bool approval = VanTranType == TranCardApproval, cashApproval = VanTranType == TranCashApproval;
    VanRecord r;
    r.Fixed(kStx).Fixed(QString::fromLatin1(codes[VanTranType]));
    r.Left(VanReq.TermNo, 10, QStringLiteral("단말기번호"));
    r.Fixed(modString::rpad(VanSoftwareId, 4)).Fixed(QStringLiteral("000000000001"));
    r.Fixed(VanReq.KeyedIn ? QStringLiteral("K") : QStringLiteral("S"));
    r.Left(VanReq.CardNo, 37, QStringLiteral("카드번호")).Fixed(kFs);
    if (cardType())
        r.Right(VanReq.Allot, 2, QStringLiteral("할부개월"));
    else
        r.Fixed(cashApproval ? QStringLiteral("0") : QStringLiteral("1")).Fixed(VanReq.BizProof ? QStringLiteral("1") : QStringLiteral("0"));
    r.Right(VanReq.Amount, 9, QStringLiteral("금액")).Repeat(u'0', 27).Fixed(QStringLiteral("AA")).Repeat(u'0', 16);
    if (approval)
        r.Repeat(u' ', 12);
    else if (cashApproval)
        r.Repeat(u'0', 12);
    else
        r.Left(VanReq.OrgAgreeNo, 12, QStringLiteral("원승인번호"));
    if (approval)
        r.Repeat(u' ', 6);
    else if (cashApproval)
        r.Repeat(u'0', 6);
    else if (VanTranType == TranCardCancel)
        r.Right(VanReq.OrgAgreeDate, 6, QStringLiteral("원승인일자"), QStringLiteral(" "));
    else
        r.Left(VanReq.OrgAgreeDate, 6, QStringLiteral("원승인일자"));
    r.Repeat(u' ', 69).Fixed(QStringLiteral("N")).Repeat(u' ', 3).Fixed(QStringLiteral("N"));
    if (!r.Ok())
        return r.Refuse();
    if (VanKind == KindKsnetPad && cardType()) {
        const QString sign = takeSignature();
        if (sign.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("잘못된 서명입니다."));
            return {};
        }
        r.Fixed(QStringLiteral("S")).Fixed(QStringLiteral("83")).Repeat(u' ', 16);
        r.Fixed(modString::LPad(QString::number(sign.size()), 4, QStringLiteral("0"))).Fixed(sign);
    } else {
        r.Fixed(QStringLiteral("N"));
    }
    r.Fixed(kEtx).Fixed(kCr);
    return modString::LPad(QString::number(r.Text().size()), 4, QStringLiteral("0")) + r.Text();
}

bool SendKsnet(const QString& request, QString& response)
{
    KsnetLibrary* lib = VanDevices::Ksnet();
    if (!lib)
        return Missing(VanKind);
    QByteArray host = Cp949::FromUnicode(VanHost);
    QByteArray req = Cp949::FromUnicode(request);
    QByteArray buf(ResponseAreaLen, '\0');
    const short mode = (VanKind == KindKsnetPad || !cardType()) ? 2 : 1;
    const int result = lib->RequestApproval(host, short(VbVal(VanPort)), mode, req, short(request.size()), buf, 10, 0);
    response = Cp949::ToUnicode(buf);
    return result > 0 && response.mid(33, 1) == QLatin1String("O");
}

void CutKsnet(const QString& response)
{
    if (VanTranType < TranCardApproval || VanTranType > TranCashCancel)
        return;
    QString rest = response;
    auto cut = [&rest](int n) { return CutLeftByte(rest, n); };
    for (int w : {4, 1, 2, 10, 4})
        cut(w);
    VanRes.TradeNo = cut(12);
    VanRes.BuyIINo = VanRes.TradeNo;
    VanRes.Response = cut(1);
    VanRes.AgreeDate = cut(12);
    cut(1);
    VanRes.Msg1 = cut(16);
    VanRes.Msg1 += cut(16);
    VanRes.AgreeNo = cut(12);
    VanRes.MemNo = cut(15);
    cut(2);
    VanRes.OutCom = cut(16);
    VanRes.BuyCom = cut(2);
    VanRes.MemCom = cut(16);
    for (int w : {2, 16, 9, 9, 9, 9})
        cut(w);
    VanRes.Msg2 = cut(20);
    VanRes.Msg2 += cut(40);
    VanRes.AgreeWeek.clear();
    VanRes.UniNo.clear();
}
}
