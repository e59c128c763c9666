// KICC (kinds 0 and 5): one record through the KICC terminal control, which
// the sign pad dialog hosts; kind 5 takes the customer's signature on the
// pad before a card approval goes to the host.
#include "core/util/Cp949.h"
#include "core/util/Clock.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "pos/FrmVan_SignPad.h"
#include "pos/VanDevices.h"
#include "pos/VanNetworks.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"

#include <QDate>
#include <QPointer>
#include <cmath>

using namespace modVan;

namespace VanNet {
namespace {
// The tax in an amount: amount / 11, a half to the even neighbour.
QString vatOf(const QString& amount) { return QString::number(qint64(std::nearbyint(VbVal(amount) / 11.0))); }

void exchange(KiccControl* k, const QString& request, QString& response)
{
    k->SetHost(Cp949::FromUnicode(VanHost));
    k->SetHostPort(int(VbVal(VanPort)));
    k->SetOption(0);
    k->SetRequest(Cp949::FromUnicode(request));
    k->Exchange();
    response = Cp949::ToUnicode(k->Response());
    k->Finish();
}
}

QString BuildKicc()
{
    const long t = VanTranType;
    if (t < TranCardApproval || t > TranCashCancel)
        return {};
    const bool card = t <= TranCardCancel, cancel = t == TranCardCancel || t == TranCashCancel;
    QString code;
    switch (t) {
    case TranCardApproval: code = QStringLiteral("D1"); break;
    case TranCardCancel:
        code = VanReq.OrgAgreeDate == Clock::Today().toString(QStringLiteral("yyMMdd")) ? QStringLiteral("D2")
                                                                                            : QStringLiteral("D4");
        break;
    case TranCashApproval: code = QStringLiteral("B1"); break;
    default: code = QStringLiteral("B2"); break;
    }
    VanRecord r;
    r.Fixed(code).Fixed(QStringLiteral("= 40")).Left(VanReq.TermNo, 8, QStringLiteral("단말기번호")).Repeat(u' ', 3);
    if (cancel)
        r.Fixed(VanReq.KeyedIn ? QStringLiteral("P") : QStringLiteral("Q"));
    else
        r.Fixed(VanReq.KeyedIn ? QStringLiteral("@") : QStringLiteral("A"));
    r.Left(VanReq.CardNo, 37, QStringLiteral("카드번호")).Repeat(u' ', 4);
    if (card)
        r.Right(VanReq.Allot, 2, QStringLiteral("할부개월"));
    else
        r.Fixed(cancel ? QStringLiteral("1 ") : QStringLiteral("  "));
    r.Right(VanReq.Amount, 9, QStringLiteral("금액"), QStringLiteral(" "));
    if (card)
        r.Repeat(u' ', 20);
    else
        r.Repeat(u' ', 18).Fixed(VanReq.BizProof ? QStringLiteral("01") : QStringLiteral("00"));
    if (cancel) {
        r.Left(VanReq.OrgAgreeNo, 12, QStringLiteral("원승인번호"));
        if (!VanRecord::Fits(VanReq.OrgAgreeDate, 6, QStringLiteral("원승인일자")))
            return {};
        r.Fixed(VanReq.OrgAgreeDate);
    } else {
        r.Repeat(u' ', 18);
    }
    r.Repeat(u' ', 25).Right(vatOf(VanReq.Amount), 9, QStringLiteral("부가세"), QStringLiteral(" "));
    r.Fixed(t == TranCardApproval && VanKind == KindKiccPad ? QStringLiteral("Y") : QStringLiteral("N"));
    r.Repeat(u' ', 1 + 37 + 4 + 12 + 50 + 60 + 3);
    return r.Ok() ? r.Text() : r.Refuse();
}

bool SendKicc(const QString& request, QString& response)
{
    KiccControl* k = VanDevices::Kicc();
    if (!k)
        return Missing(VanKind);
    QPointer<FrmVan_SignPad> dlg = new FrmVan_SignPad;
    dlg->Load();
    dlg->SetFormMode(VanKind, false, QString());
    auto unload = [&] {
        if (dlg)
            dlg->Unload();
    };
    if (VanKind == KindKicc) {
        exchange(k, request, response);
        unload();
        return response.mid(8, 4) == QLatin1String("0000");
    }

    const int port = int(VbVal(VbSettings::GetSetting(kCommonApp, kVanSection, QStringLiteral("SIGNPAD_PORT"),
                                                      QStringLiteral("0"))));
    if (!k->PortOpen()) {
        if (port != 0) {
            k->SetPadPort(port);
            k->SetPadSpeed(9600);
            k->SetNoPadPort(0);
        } else {
            k->SetNoPadPort(1);
        }
        k->SetPortOpen(true);
    }
    if (!k->PortOpen()) {
        unload();
        SetFailReason(QStringLiteral("서명패드를 열 수 없습니다."));
        return false;
    }
    k->ResetPad();
    k->SetAmount(int(VbVal(VanReq.Amount)));
    k->SetRequest(Cp949::FromUnicode(request));
    k->SetPadMode(2);
    if (VanTranType == TranCardApproval) {
        k->StartSign();
        response = Cp949::ToUnicode(k->PadText());
        VanReqText = request;
        dlg->ShowModal(RequestOwner());
    } else {
        VanSignState = true;
    }
    // Without the customer's signature nothing goes to the host, and
    // whatever the pad said is no approval.
    const bool signedOff = VanSignState;
    if (signedOff) {
        k->SaveSign(SignPicturePath());
        exchange(k, request, response);
        k->ResetPad();
        VanSignState = false;
    } else {
        SetFailReason(QStringLiteral("서명이 입력되지 않았습니다."));
    }
    unload();
    return signedOff && response.mid(8, 4) == QLatin1String("0000");
}

void CutKicc(const QString& response)
{
    if (VanTranType < TranCardApproval || VanTranType > TranCashCancel)
        return;
    QString rest = response;
    auto cut = [&rest](int n) { return CutLeftByte(rest, n); };
    for (int w : {1, 1, 4, 2})
        cut(w);
    VanRes.Response = cut(4);
    VanRes.BuyCom = cut(3);
    VanRes.BuyIINo = cut(4);
    const QString when = cut(13);
    VanRes.AgreeDate = when.left(12);
    VanRes.AgreeWeek = when.right(1);
    cut(12);
    VanRes.AgreeNo = cut(12);
    for (int w : {16, 16, 3})
        cut(w);
    VanRes.OutCom = cut(14);
    VanRes.MemNo = cut(15);
    VanRes.MemCom = cut(14);
    cut(1);
    VanRes.Msg1 = cut(64);
    cut(8);
    VanRes.Msg2 = cut(104);
    VanRes.TradeNo = cut(12);
    VanRes.UniNo = VanRes.TradeNo;
}
}
