// KIS (kind 6): the request goes to "Kisvan32.dll" as separate values and
// the answer comes back in a 253-byte result record; card approvals and
// cancels take the signature on the KIS pad first.
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modString.h"
#include "pos/FrmVan_SignPad.h"
#include "pos/VanDevices.h"
#include "pos/VanNetworks.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"

#include <QDate>
#include <QPointer>

using namespace modVan;

namespace VanNet {
namespace {
constexpr int kFieldWidths[21] = {1, 2, 3, 6, 8, 6, 4, 6, 2, 2, 20, 10, 8, 20, 20, 40, 5, 8, 80, 1, 1};

bool cardType(long t) { return t == TranCardApproval || t == TranCardCancel; }

QByteArray bytes(const QString& s) { return Cp949::FromUnicode(s); }

// The signature on the KIS pad; the library is asked whether or not it came.
bool takeSignature(KisPadControl* pad)
{
    QPointer<FrmVan_SignPad> dlg = new FrmVan_SignPad;
    dlg->Load();
    QString padText = modString::rpad(VanReq.TermNo, 16) + modString::rpad(VanTranSerial, 12, QStringLiteral("0")) +
                      Clock::Today().toString(QStringLiteral("yyMMdd")) +
                      modString::LPad(VanReq.Amount, 12, QStringLiteral("0")) +
                      modString::rpad(VanTranSerial, 15, QStringLiteral("0"));
    dlg->SetFormMode(KindKis, false, QString());
    pad->SetPort(short(VbVal(VbSettings::GetSetting(kCommonApp, kVanSection, QStringLiteral("SIGNPAD_PORT"),
                                                    QStringLiteral("0")))));
    pad->SetSpeed(57600);
    pad->Clear();
    pad->RequestSign(padText, VanRes.CardNo);
    dlg->ShowModal(RequestOwner());
    const bool signedOff = VanSignState;
    if (signedOff)
        pad->SaveSign(SignPicturePath(), padText, VanRes.CardNo);
    if (dlg)
        dlg->Unload();
    return signedOff;
}
}

QString KisReqToText(long t)
{
    if (t < TranCardApproval || t > TranCashCancel)
        return {};
    const KisReqRec& k = KisReq;
    QString s = k.TranCode + k.TermNo + k.TranSerial + k.KeyIn + k.CardData;
    if (!cardType(t))
        return s + k.ProofType + k.Amount + k.Zeros;
    return s + k.Allot + k.Amount + k.Zeros + k.OrgAgreeNo + k.OrgAgreeDate + k.SignKind + Cp949::ToUnicode(k.SignPath) +
           QString::number(k.SignPathLen);
}

void KisResToText(QString& text)
{
    text.clear();
    for (const QString& f : KisResText)
        text += f;
}

QString BuildKis()
{
    const long t = VanTranType;
    if (t < TranCardApproval || t > TranCashCancel)
        return {};
    static const char* const codes[] = {"D1", "D2", "H1", "H2"};
    const bool card = cardType(t);
    // Every value must fit: a cut amount would be another amount.
    struct Check {
        const QString& value;
        int width;
        const char* label;
        bool applies;
    } checks[] = {
        {VanReq.TermNo, 10, "단말기번호", true},       {VanTranSerial, 9, "거래일련번호", true},
        {VanReq.CardNo, 39, "카드번호", true},         {VanReq.Allot, 2, "할부개월", card},
        {VanReq.Amount, 8, "금액", true},              {VanReq.OrgAgreeNo, 8, "원승인번호", t == TranCardCancel},
        {VanReq.OrgAgreeDate, 6, "원승인일자", t == TranCardCancel},
    };
    for (const Check& c : checks)
        if (c.applies && !VanRecord::Fits(c.value, c.width, QString::fromUtf8(c.label)))
            return {};

    KisReqRec& k = KisReq;
    k.TranCode = QString::fromLatin1(codes[t]);
    k.TermNo = modString::rpad(VanReq.TermNo, 10);
    k.TranSerial = modString::LPad(VanTranSerial, 9, QStringLiteral("0"));
    k.KeyIn = VanReq.KeyedIn ? QStringLiteral("K") : QStringLiteral("S");
    k.CardData = modString::rpad(VanReq.CardNo, 39);
    if (!card)
        k.ProofType = VanReq.BizProof ? QStringLiteral("01") : QStringLiteral("00");
    if (card)
        k.Allot = modString::LPad(VanReq.Allot, 2, QStringLiteral("0"));
    k.Amount = modString::LPad(VanReq.Amount, 8, QStringLiteral("0"));
    k.Zeros = QStringLiteral("00000000");
    if (card) {
        if (t == TranCardApproval) {
            k.OrgAgreeNo = QString(8, QLatin1Char(' '));
            k.OrgAgreeDate = QString(8, QLatin1Char(' '));
        } else {
            k.OrgAgreeNo = modString::rpad(VanReq.OrgAgreeNo, 8);
            k.OrgAgreeDate = modString::rpad(VanReq.OrgAgreeDate, 6);
        }
        k.SignKind = QStringLiteral("B");
        k.SignPath = bytes(SignPicturePath());
        k.SignPathLen = int(k.SignPath.size());
    }
    return KisReqToText(t);
}

bool SendKis(const QString&, QString& response)
{
    const long t = VanTranType;
    KisLibrary* lib = VanDevices::Kis();
    if (!lib)
        return Missing(KindKis);
    if (cardType(t)) {
        KisPadControl* pad = VanDevices::KisPad();
        if (!pad)
            return Missing(KindKis, QStringLiteral("KISVANMS3Lib.KisvanMS3"));
        takeSignature(pad);
        std::vector<QByteArray> texts{bytes(KisReq.TranCode), bytes(KisReq.TermNo),  bytes(KisReq.TranSerial),
                                      bytes(KisReq.KeyIn),    bytes(KisReq.CardData), bytes(KisReq.Allot),
                                      bytes(KisReq.Amount),   bytes(KisReq.OrgAgreeNo), bytes(KisReq.OrgAgreeDate),
                                      bytes(KisReq.SignKind)};
        lib->VB_CardApproval(texts, KisReq.SignPath, KisReq.SignPathLen, KisRes);
    } else {
        std::vector<QByteArray> texts{bytes(KisReq.TranCode), bytes(KisReq.TermNo), bytes(KisReq.TranSerial),
                                      bytes(KisReq.KeyIn),    bytes(KisReq.CardData), bytes(KisReq.ProofType),
                                      bytes(KisReq.Amount),   bytes(KisReq.Zeros)};
        lib->VB_CashApproval(texts, KisRes);
    }
    if (KisRes.size() != KisResLen)
        KisRes = KisRes.leftJustified(KisResLen, '\0', true);
    int pos = 0;
    for (int i = 0; i < 21; ++i) {
        KisResText[i] = Cp949::ToUnicode(KisRes.mid(pos, kFieldWidths[i]));
        pos += kFieldWidths[i];
    }
    KisResToText(response);
    return KisResText[6] == QLatin1String("0000");
}

void CutKis(const QString&)
{
    if (VanTranType < TranCardApproval || VanTranType > TranCashCancel)
        return;
    VanRes.AgreeNo = KisResText[12];
    VanRes.MemNo = KisResText[10];
    VanRes.TradeNo = KisResText[3];
    VanRes.Response = KisResText[6];
    VanRes.BuyCom = KisResText[8];
    VanRes.BuyIINo.clear();
    VanRes.AgreeDate = KisResText[17];
    VanRes.AgreeWeek.clear();
    VanRes.UniNo.clear();
    VanRes.OutCom = KisResText[13];
    VanRes.MemCom = KisResText[14];
    VanRes.Msg1 = KisResText[15];
    VanRes.Msg2.clear();
}
}
