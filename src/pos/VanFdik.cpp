// FDIK (kind 8): "fdikpos43.dll" takes each request as a list of values and
// fills fixed reply buffers; card approvals and cancels take the signature
// on the pad of "POS4SignPAD_Ctl.dll" when a pad port is set.
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modString.h"
#include "pos/VanDevices.h"
#include "pos/VanNetworks.h"
#include "pos/VanRecord.h"
#include "pos/modVan.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <cmath>

using namespace modVan;

namespace VanNet {
namespace {
bool cardType(long t) { return t == TranCardApproval || t == TranCardCancel; }

// A number in its shortest decimal form.
QString shortest(double v)
{
    if (std::floor(v) == v && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString yymmdd(const QString& date)
{
    const QDate d = QDate::fromString(date, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyMMdd")) : QString();
}

// A C text of a library buffer: up to its first NUL.
QString cText(const QByteArray& b)
{
    const qsizetype nul = b.indexOf('\0');
    return Cp949::ToUnicode(nul < 0 ? b : b.left(nul));
}

QString reply(int n)
{
    return modString::rpad(Cp949::ToUnicode(FdikRec.Reply[n - 1]), short(FdikReplyWidth(n)));
}

QString stripped(QString s) { return StripNulSpace(s); }

// The signature on the FDIK pad; false when the pad step fails.
bool padStep(FdikLibrary* lib, FdikSignPad* pad, QByteArray& sign)
{
    if (lib->Initialize() != 0)
        return false;
    pad->SignViewOption(2);
    pad->SetKeyboardCommand(1, 113, QStringLiteral("입력(F2)"), 112, QStringLiteral("종료(F1)"));
    QByteArray termBuf(10, '\0'), seqBuf(10, '\0');
    lib->ReadTerminalNumber(termBuf);
    lib->ReadTranSequenceNumber(seqBuf);
    QString term = cText(termBuf), seq = cText(seqBuf);
    term.remove(QLatin1Char(' '));
    if (IsDigits(seq) && seq.size() < 6)
        seq = seq.rightJustified(6, QLatin1Char('0'));
    const QString amount = modBasic::FormatNumber(VbVal(FdikRec.Amount), QStringLiteral("###,##0")) + QStringLiteral("원");
    if (pad->SignPadService(Cp949::FromUnicode(modString::rpad(term.left(8), 8)), Cp949::FromUnicode(FdikRec.CardData.left(16)),
                            Cp949::FromUnicode(seq.left(6)), QStringLiteral("서명하세요"), amount, QString(), QString()) != 1)
        return false;
    FdikRec.SignBuffer.fill('\0', FdikSignBufferLen);
    QByteArray buf256(256, '\0'), buf10(10, '\0');
    sign = QByteArray(35, '\0');
    if (pad->GetSignData(buf256, FdikRec.SignBuffer, buf10, sign) != 0)
        return false;
    QByteArray b1(10, '\0'), b2(10, '\0'), b3(10, '\0'), b4(10, '\0');
    FdikRec.PadInfo = QByteArray(2, '\0');
    pad->GetSignPadInfoData(b1, b2, b3, b4, FdikRec.PadInfo);
    const QString picture = AppEnv::AppFile(QStringLiteral("FDIK_signdata.bmp"));
    if (QFile::exists(picture)) {
        QFile::remove(SignPicturePath());
        QFile::copy(picture, SignPicturePath());
        QFile::remove(picture);
    }
    return true;
}
}

QString FdikRecToText(long t)
{
    if (t < TranCardApproval || t > TranCashCancel)
        return {};
    const FdikRecRec& f = FdikRec;
    const bool card = cardType(t);
    QString s = f.SoftwareId + f.SoftwareTag + (card ? f.CardData : f.CashId) + f.KeyIn + (card ? f.Allot : f.ProofType) +
                f.Amount + f.BlankAmount + f.Vat;
    if (card)
        s += Cp949::ToUnicode(f.PadInfo);
    if (t == TranCardCancel)
        s += f.OrgAgreeDate + f.OrgAgreeNo;
    return s;
}

QString BuildFdik()
{
    const long t = VanTranType;
    if (t < TranCardApproval || t > TranCashCancel)
        return {};
    const bool card = cardType(t);
    const double amount = VbVal(VanReq.Amount);
    const double tax = std::nearbyint(amount / 11.0);
    const QString amountText = t == TranCardApproval ? VanReq.Amount : shortest(std::fabs(amount));
    const QString vatText = t == TranCardApproval ? shortest(tax) : shortest(std::fabs(tax));
    if (!VanRecord::Fits(VanReq.CardNo, 37, QStringLiteral("카드번호")) ||
        (card && !VanRecord::Fits(VanReq.Allot, 2, QStringLiteral("할부개월"))) ||
        !VanRecord::Fits(amountText, 10, QStringLiteral("금액")) || !VanRecord::Fits(vatText, 10, QStringLiteral("부가세")) ||
        (t == TranCardCancel || t == TranCashCancel ? !VanRecord::Fits(VanReq.OrgAgreeNo, 12, QStringLiteral("원승인번호"))
                                                    : false))
        return {};

    FdikRecRec& f = FdikRec;
    f.SoftwareId = QStringLiteral("NORHALSOFT__");
    f.SoftwareTag = QStringLiteral("__TEST__");
    if (card)
        f.CardData = modString::rpad(VanReq.CardNo, 37);
    else
        f.CashId = modString::rpad(VanReq.CardNo, 37);
    f.KeyIn = VanReq.KeyedIn ? QStringLiteral("K") : QStringLiteral("S");
    if (card)
        f.Allot = modString::LPad(VanReq.Allot, 2, QStringLiteral("0"));
    else
        f.ProofType = VanReq.BizProof ? QStringLiteral("01") : QStringLiteral("00");
    f.Amount = modString::LPad(amountText, 10, QStringLiteral(" "));
    f.BlankAmount = QString(10, QLatin1Char(' '));
    f.Vat = modString::LPad(vatText, 10, QStringLiteral(" "));
    if (card) {
        f.Spare1.clear();
        f.Spare2.clear();
        f.PadInfo = QByteArray("  ");
        f.SignBuffer = QByteArray(FdikSignBufferLen, '\0');
    }
    if (t == TranCardCancel || t == TranCashCancel)
        f.ZeroMark = QStringLiteral("0");
    if (t == TranCardCancel) {
        f.OrgAgreeNo = modString::rpad(VanReq.OrgAgreeNo, 12);
        f.OrgAgreeDate = modString::rpad(yymmdd(VanReq.OrgAgreeDate), 6);
    }
    return FdikRecToText(t);
}

bool SendFdik(const QString&, QString&)
{
    const long t = VanTranType;
    FdikLibrary* lib = VanDevices::Fdik();
    if (!lib)
        return Missing(KindFdik);
    // Any value, "0" too, means a pad is there; only a missing or empty one means none.
    const QString port = VbSettings::GetSetting(kCommonApp, kVanSection, QStringLiteral("SIGNPAD_PORT"));
    QByteArray sign(35, '\0');
    if (!port.isEmpty() && cardType(t)) {
        FdikSignPad* pad = VanDevices::FdikPad();
        if (!pad)
            return Missing(KindFdik, QStringLiteral("POS4SignPAD_Ctl.dll"));
        if (!padStep(lib, pad, sign))
            return false;
    }
    if (t == TranCashCancel) {
        FdikRec.OrgAgreeNo = modString::rpad(VanReq.OrgAgreeNo, 12);
        FdikRec.OrgAgreeDate = modString::rpad(yymmdd(VanReq.OrgAgreeDate), 6);
    }

    FdikRecRec& f = FdikRec;
    auto b = [](const QString& s) { return Cp949::FromUnicode(s); };
    QByteArray term = b(VanReq.TermNo), empty, swId = b(f.SoftwareId), swTag = b(f.SoftwareTag), zero = b(f.ZeroMark),
               cardData = b(f.CardData), cashId = b(f.CashId), keyIn = b(f.KeyIn), allot = b(f.Allot),
               proof = b(f.ProofType), amount = b(f.Amount), blank = b(f.BlankAmount), vat = b(f.Vat),
               orgNo = b(f.OrgAgreeNo), orgDate = b(f.OrgAgreeDate), spare1 = b(f.Spare1), spare2 = b(f.Spare2),
               one("1");
    auto replies = [&](std::vector<QByteArray*>& args, std::initializer_list<int> numbers) {
        for (int n : numbers)
            args.push_back(&f.Reply[n - 1]);
    };
    const std::initializer_list<int> cardReplies{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    const std::initializer_list<int> cashReplies{1, 2, 3, 4, 5, 9, 22};
    std::vector<QByteArray*> args;
    short result = -1;
    switch (t) {
    case TranCardApproval:
        args = {&term, &empty, &swId, &swTag, &cardData, &keyIn, &allot, &amount, &blank, &vat, &spare1, &spare2,
                &f.PadInfo, &sign, &f.SignBuffer};
        replies(args, cardReplies);
        result = lib->CreditAuthSimpleEx(args);
        break;
    case TranCardCancel:
        args = {&term,  &empty, &swId,  &swTag,  &zero,   &cardData,  &keyIn, &allot,     &amount,
                &blank, &vat,   &orgNo, &orgDate, &spare1, &spare2, &f.PadInfo, &sign, &f.SignBuffer};
        replies(args, cardReplies);
        result = lib->CreditCancelSimpleEx(args);
        break;
    case TranCashApproval:
        args = {&term, &empty, &swId, &swTag, &cashId, &keyIn, &proof, &amount, &blank, &vat};
        replies(args, cashReplies);
        result = lib->CashReceiptAuth(args);
        break;
    default:
        args = {&term, &empty, &swId, &swTag, &zero, &cashId, &keyIn, &proof, &amount, &blank, &vat, &orgNo, &orgDate, &one};
        replies(args, cashReplies);
        result = lib->CashReceiptCancelEx(args);
        break;
    }
    // The library may have written into its texts; they are kept.
    VanReq.TermNo = cText(term);
    return result == 0;
}

void CutFdik(const QString&)
{
    const long t = VanTranType;
    if (t < TranCardApproval || t > TranCashCancel)
        return;
    VanRes.AgreeNo = stripped(reply(3));
    VanRes.MemNo = stripped(reply(cardType(t) ? 6 : 5));
    VanRes.TradeNo = stripped(reply(8));
    VanRes.Response = stripped(reply(2));
    VanRes.BuyCom = stripped(reply(13));
    VanRes.BuyIINo.clear();
    const QDateTime now = Clock::Now();
    VanRes.AgreeDate = now.toString(QStringLiteral("yyyyMMddHHmmss")) + QString::number(now.time().minute());
    VanRes.AgreeWeek.clear();
    VanRes.UniNo = stripped(VanReq.FCode);
    VanRes.OutCom = stripped(reply(12));
    VanRes.MemCom = stripped(reply(14));
    VanRes.Msg1 = reply(9);
    VanRes.Msg2 = stripped(reply(16));
}
}
