/*
 * Carries one payment request from the settings to the stored result, for whichever card network
 * is configured. VanRequest runs the steps in a fixed order: PrepareRequest normalises the global
 * VanReq, BuildRequest makes the record, SendRequest exchanges it and gives the verdict, and
 * CutResponse spreads the answer over VanRes. The steps share their state through globals such as
 * VanKind and VanTranType, so each relies on the one before it and two requests cannot overlap. A
 * failing step leaves its reason through SetFailReason, which replaces the network's message in
 * the box. Approved exchanges go to the database, and the optional log gets masked text.
 */
#include "pos/modVan.h"
#include "core/util/Clock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/StateReset.h"
#include "core/util/VbError.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modString.h"
#include "core/util/modVerifyRule.h"
#include "pos/VanDevices.h"
#include "pos/VanNetworks.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <exception>
#include <functional>

namespace modVan {
const QString kCommonApp = QStringLiteral("노르할공통");
const QString kVanSection = QStringLiteral("VAN정보");

namespace {
const QString kModule = QStringLiteral("modVan");
const QString kCrLf = QStringLiteral("\r\n");

// The reason a request went out unsent or unanswered, for the box.
bool s_hasReason = false;
// Copied over VanRes.Msg1 and Msg2 after the answer is cut, because the cutting writes those
// fields too.
QString s_reason1, s_reason2;
// Whether the stored choice of the card log was taken over this run.
bool s_logLoaded = false;
// The window over which a sign pad of the current request opens.
QWidget* s_owner = nullptr;

// Field widths in record order. Callers count fields from 1, so field 1 is entry 0; clearKisFdik
// sizes the reply buffers from the same table.
constexpr int kFdikReplyWidths[23] = {10, 10, 20, 10, 10, 20, 10, 10, 40, 40, 10, 10,
                                      10, 10, 10, 30, 10, 20, 10, 10, 10, 120, 10};

QString setting(const QString& key, const QString& def = {})
{
    return VbSettings::GetSetting(kCommonApp, kVanSection, key, def);
}

// The kind the settings name, -1 when they name none.
long kindSetting()
{
    const QString v = setting(QStringLiteral("VAN구분")).trimmed();
    // The -1 matches no network, so BuildRequest ends in its default branch and tells the user to
    // choose one.
    return IsDigits(v) ? long(v.toInt()) : -1;
}

// The dashed date of a cancel in the network's form: six digits YYMMDD, or
// eight YYYYMMDD; an empty date stays empty.
QString agreeDate(const QString& date, bool fourDigitYear)
{
    QString d = date;
    d.remove(QLatin1Char('-'));
    if (d.isEmpty())
        return d;
    // "24-03-05" becomes "240305" and then "20240305" here; below, "2024-03-05" becomes "20240305"
    // and then "240305". A date of another length only loses its dashes.
    if (fourDigitYear)
        return d.size() == 6 ? QStringLiteral("20") + d : d;
    return d.size() == 8 ? d.mid(2) : d;
}

// A fresh record alone is not enough: the buffers must also get their fixed lengths back, filled
// with NULs.
void clearKisFdik()
{
    KisReq = KisReqRec{};
    KisRes = QByteArray(KisResLen, '\0');
    KisResText = {};
    FdikRec = FdikRecRec{};
    FdikRec.PadInfo = QByteArray(2, '\0');
    FdikRec.SignBuffer = QByteArray(FdikSignBufferLen, '\0');
    for (int n = 1; n <= 23; ++n)
        FdikRec.Reply[n - 1] = QByteArray(FdikReplyWidth(n), '\0');
}

// The box shows a NUL as a blank: nothing came back there.
QString shown(QString s)
{
    return s.replace(QChar(u'\0'), QLatin1Char(' '));
}

QString logStamp()
{
    const QDateTime now = Clock::Now();
    const QString marker = now.time().hour() < 12 ? QStringLiteral("오전") : QStringLiteral("오후");
    // Twelve-hour clock: hour 0 is written as 오전 12 and hour 13 as 오후 01.
    int h12 = now.time().hour() % 12;
    if (h12 == 0)
        h12 = 12;
    return now.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + marker + QLatin1Char(' ') +
           QStringLiteral("%1").arg(h12, 2, 10, QLatin1Char('0')) + now.toString(QStringLiteral(":mm:ss"));
}

// A value as its column holds it: as the network sent it, blanks included,
// cut to the column's characters. Only the NULs that pad a library's fixed
// buffer go. The card-number columns are masked by their callers; merchant
// numbers and date-times of 13 to 19 digits are not card numbers.
QString col(const QString& v, int width)
{
    QString s = v;
    while (!s.isEmpty() && s.back() == QChar(u'\0'))
        s.chop(1);
    return s.left(width);
}

// Initialising this constant registers Reset with StateReset; nothing reads the value afterwards.
[[maybe_unused]] const bool s_reset = StateReset::Add(&Reset);
}

// Fields count from 1; a number outside 1 to 23 gives width 0 instead of reading past the table.
int FdikReplyWidth(int n) { return n >= 1 && n <= 23 ? kFdikReplyWidths[n - 1] : 0; }

QString SignPicturePath() { return AppEnv::AppFile(QStringLiteral("sign.bmp")); }

int TermNoWidth(int kind)
{
    switch (kind) {
    case KindKicc:
    case KindStarPos: return 8;
    case KindKsnet:
    case KindNice:
    case KindNcpos:
    case KindKis: return 10;
    default: return 0;
    }
}

bool StarPosIniExists()
{
    // Looks in the working directory of the process, so the result can change when that directory
    // does.
    const QDir here = QDir::current();
    return here.exists(QStringLiteral("StarPos.ini")) || here.exists(QStringLiteral("StarPosTest.ini"));
}

// The last reason given wins. VanRequest drops older reasons when it starts, so one set before the
// request is not shown.
void SetFailReason(const QString& msg1, const QString& msg2)
{
    s_hasReason = true;
    s_reason1 = msg1;
    s_reason2 = msg2;
}

// Clears the data of one transaction. The chosen network, the transaction type, host, port and log
// switch stay, unlike in Reset.
void ClearVanData()
{
    VanReq = VanReqRec{};
    VanRes = VanResRec{};
    clearKisFdik();
    VanSignData.clear();
    VanSoftwareId.clear();
    // A signature picture of an earlier transaction must never pass for this one's.
    QFile::remove(SignPicturePath());
}

void Reset()
{
    VanReq = VanReqRec{};
    VanRes = VanResRec{};
    VanKind = -1;
    VanTranType = 0;
    VanHost.clear();
    VanPort.clear();
    VanSoftwareId.clear();
    VanTranSerial.clear();
    VanReqText.clear();
    VanSignData.clear();
    VanSignState = false;
    VanLogOn = false;
    // Makes the next VanRequest read the stored log setting again.
    s_logLoaded = false;
    s_hasReason = false;
    s_reason1.clear();
    s_reason2.clear();
    clearKisFdik();
}

// ---------------------------------------------------------------- text helpers

QString CutLeftByte(QString& text, int n)
{
    // The head must be taken before the text is overwritten. MidByte counts from 1, so the rest
    // starts at n + 1: cutting 3 from "12345678" returns "123" and leaves "45678". Both counts
    // pass through a short, so n may be at most 32766.
    const QString head = modCompileEnv::LeftByte(text, short(n));
    text = modString::MidByte(text, short(n + 1));
    return head;
}

// Changes the caller's text as well as returning it, and takes out blanks inside the text, not
// just at its ends.
QString StripNulSpace(QString& text)
{
    text.remove(QChar(u'\0'));
    text.remove(QLatin1Char(' '));
    return text;
}

QString GetFirstPart(const QString& text, const QString& sep)
{
    if (text.isEmpty())
        return {};
    const qsizetype p = text.indexOf(sep);
    // Without a separator the whole text is the first part. For a card track, "1234=2512" gives
    // "1234"; a text that begins with the separator gives an empty part.
    return p < 0 ? text : text.left(p);
}

// ---------------------------------------------------------------- masking

QString MaskCardNo(const QString& sCardNo, bool bFormat)
{
    if (sCardNo.isEmpty())
        return {};
    // A number that already holds a star is returned unchanged, so masking twice does no harm to
    // the digits still shown.
    if (sCardNo.contains(QLatin1Char('*')))
        return sCardNo;
    const QString t = sCardNo.left(16).trimmed();
    const qsizetype n = t.size();
    if (n == 0)
        return {};
    // "1234567812345678" becomes "1234-5678-****-5678", or "12345678****5678" without bFormat. The
    // tail is whatever follows the twelfth digit, so a number of 14 digits shows two there.
    if (n >= 14) {
        const QString sep = bFormat ? QStringLiteral("-") : QString();
        return t.left(4) + sep + t.mid(4, 4) + sep + QStringLiteral("****") + sep + t.mid(12);
    }
    // Thirteen digits keep the first six; the dash is set whatever bFormat says.
    if (n == 13)
        return t.left(6) + QStringLiteral("-*******");
    QString local;
    // Anything shorter is treated as a telephone number: it is formatted first, then loses its
    // last four characters.
    const QString tel = modVerifyRule::MyFormatTelNo(t, local);
    // Too short to keep anything: every character goes.
    if (tel.size() <= 4)
        return QString(tel.size(), QLatin1Char('*'));
    return tel.left(tel.size() - 4) + QStringLiteral("****");
}

QString TypedTrack(const QString& typed)
{
    // Drops one leading character that is not a digit, so ";1234=2512" becomes "1234=2512".
    // Further ones would stay.
    if (!typed.isEmpty() && !(typed[0] >= QLatin1Char('0') && typed[0] <= QLatin1Char('9')))
        return typed.mid(1);
    return typed;
}

QString ShownCardNo(const QString& track)
{
    return MaskCardNo(GetFirstPart(track, QStringLiteral("=")).left(16), true);
}

// Masks card numbers in free text by looking for runs of digits, without knowing the record
// layout. The text keeps its length, since characters are replaced one for one, so the field
// positions in a logged record still hold.
QString MaskCardText(const QString& text)
{
    QString out = text;
    const qsizetype n = out.size();
    // The bounds test is part of the check, so the digit loops below end by themselves at the end
    // of the text.
    auto digit = [&](qsizetype k) { return k < n && out[k] >= QLatin1Char('0') && out[k] <= QLatin1Char('9'); };
    qsizetype i = 0;
    while (i < n) {
        if (!digit(i)) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (digit(j))
            ++j;
        const qsizetype len = j - i;
        // Other run lengths, such as an eight-digit date, stay readable. Sixteen digits keep six
        // in front and four behind: "1234567812345678" becomes "123456******5678". Thirteen digits
        // lose all seven after the sixth.
        if (len >= 13 && len <= 19) {
            const qsizetype keepTail = len >= 14 ? 4 : 0;
            for (qsizetype k = i + 6; k < j - keepTail; ++k)
                out[k] = QLatin1Char('*');
            // The track data that follows the number: expiry, service code,
            // the issuer's data, or the holder's name of the first track.
            if (j < n && out[j] == QLatin1Char('=')) {
                ++j;
                while (digit(j))
                    out[j++] = QLatin1Char('*');
            } else if (j < n && out[j] == QLatin1Char('^')) {
                ++j;
                // The name ends at the next caret or question mark. The limit of 80 characters,
                // counted from the first digit of the number, keeps a missing end mark from
                // blanking the rest of the text.
                while (j < n && out[j] != QLatin1Char('^') && out[j] != QLatin1Char('?') && j - i < 80)
                    out[j++] = QLatin1Char('*');
                if (j < n && out[j] == QLatin1Char('^')) {
                    ++j;
                    while (digit(j))
                        out[j++] = QLatin1Char('*');
                }
            }
        }
        // Goes on behind everything handled, including track data, so no run is looked at twice.
        i = j;
    }
    return out;
}

// ---------------------------------------------------------------- records and log

void InsertVandata()
{
    try {
        // Cutting at "=" keeps the expiry and the rest of the track out of the masked number,
        // which goes into both card-number columns.
        const QString masked = MaskCardNo(GetFirstPart(VanReq.CardNo, QStringLiteral("=")));
        const QDateTime in = Clock::Now();
        const SqlResult r = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO vanindata (ocode, fcode, cashcard, sno, danno, cardgu, cardno, yearmon, price, "
                           "allot, agreeno, agreedate, passwd, dealdate, dealtime) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?)"),
            {int(modMain::CurSiteCode), col(VanReq.FCode, 20), QString::number(VanTranType), col(masked, 20),
             col(VanReq.TermNo, 10), VanReq.KeyedIn ? QStringLiteral("@") : QStringLiteral("A"), col(masked, 50),
             col(VanReq.YearMon, 4), VbVal(VanReq.Amount), col(VanReq.Allot, 2), col(VanReq.OrgAgreeNo, 10),
             col(VanReq.OrgAgreeDate, 10), in.toString(QStringLiteral("yyyy-MM-dd")),
             in.toString(QStringLiteral("HH:mm:ss"))});
        // A row that was not stored is reported, but the answer row is still tried. A VbError, in
        // contrast, skips to the handler and leaves out what follows.
        if (r.status() != SqlResult::Status::Done)
            modMsgBox::MsgInfo(QStringLiteral("SEND 데이타") + QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));

        // The account column gets the trade number from its tenth character on: "12345678901234"
        // gives "01234". With fewer than ten characters it stays empty.
        const QString tradeNo = VanRes.TradeNo;
        const QDateTime out = Clock::Now();
        const SqlResult r2 = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO vanoutdata (ocode, fcode, response, buycom, buyiino, agreedate, agreeweek, unino, "
                           "agreeno, outcom, memno, memcom, account, tradeno, dealdate, dealtime) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {int(modMain::CurSiteCode), col(VanReq.FCode, 20), col(VanRes.Response, 10), col(VanRes.BuyCom, 10),
             col(VanRes.BuyIINo.right(10), 10), col(VanRes.AgreeDate, 20), col(VanRes.AgreeWeek, 10),
             col(VanRes.UniNo, 20), col(VanRes.AgreeNo, 15), col(VanRes.OutCom, 14), col(VanRes.MemNo, 15),
             col(VanRes.MemCom, 14), col(tradeNo.size() >= 10 ? tradeNo.mid(9) : QString(), 10), col(tradeNo, 14),
             out.toString(QStringLiteral("yyyy-MM-dd")), out.toString(QStringLiteral("HH:mm:ss"))});
        if (r2.status() != SqlResult::Status::Done)
            modMsgBox::MsgInfo(QStringLiteral("RECEIVE 데이타") +
                               QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("InsertVandata"), ErrObjKind::Module, kModule);
    }
}

// Finds the answer InsertVandata stored for an approval. An empty result means the cancel cannot
// go on, either because no number was found or because the query failed.
QString GetUniNo(const QString& sAgreeNo)
{
    QString uni;
    try {
        uni = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT unino FROM vanoutdata WHERE agreeno = ?"), {sAgreeNo});
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetUniNo"), ErrObjKind::Module, kModule);
        return {};
    }
    if (!uni.isEmpty())
        return uni;
    // Reached only when the query worked but gave no number; a database error has already had its
    // own box.
    modMsgBox::MsgInfo(QStringLiteral("승인번호[") + sAgreeNo + QStringLiteral("]에 해당하는 자료를 확인할수 없어") + kCrLf +
                       QStringLiteral("승인을 취소할수 없습니다.") + kCrLf);
    return {};
}

void WriteLog(const QString& entry)
{
    if (!VanLogOn)
        return;
    QString line = entry;
    // The number is replaced by value first, because MaskCardText passes over short ones such as a
    // telephone number. The test for empty matters: replacing an empty string would put the mask
    // between all characters of the line.
    if (!VanReq.CardNo.isEmpty())
        line.replace(VanReq.CardNo, MaskCardNo(GetFirstPart(VanReq.CardNo, QStringLiteral("="))));
    if (!VanRes.CardNo.isEmpty())
        line.replace(VanRes.CardNo, MaskCardNo(VanRes.CardNo));
    line = MaskCardText(line);

    QFile f(AppEnv::AppFile(QStringLiteral("cashcardlog.txt")));
    // Opened without the Text flag, so the line end is written exactly as given. A log that cannot
    // be opened is reported and the request goes on.
    if (!f.open(QIODevice::Append)) {
        ErrorReport::Show(75, f.errorString(), QStringLiteral("WriteLog"), ErrObjKind::Module, kModule);
        return;
    }
    if (f.write(Cp949::FromUnicode(logStamp() + QLatin1Char(' ') + line + kCrLf)) < 0)
        ErrorReport::Show(61, f.errorString(), QStringLiteral("WriteLog"), ErrObjKind::Module, kModule);
    f.close();
}

// ---------------------------------------------------------------- the steps

bool PrepareRequest()
{
    VanKind = kindSetting();
    // Dashes go first, since the number, the expiry and the length test below all work on the bare
    // track. "1234-5678-1234-5678=2512" gives the sixteen digits for VanRes.CardNo and "2512" for
    // YearMon.
    VanReq.CardNo.remove(QLatin1Char('-'));
    VanRes.CardNo = GetFirstPart(VanReq.CardNo, QStringLiteral("="));
    const qsizetype eq = VanReq.CardNo.indexOf(QLatin1Char('='));
    VanReq.YearMon = eq < 0 ? QString() : VanReq.CardNo.mid(eq + 1, 4);
    // A caller that has already marked the request as business proof is not overruled; otherwise
    // the number itself decides.
    if (!VanReq.BizProof)
        VanReq.BizProof = modVerifyRule::BizNo_Check(VanReq.CardNo);
    // Only the KIS branch at the end fills this, so a serial of an earlier request must not
    // linger.
    VanTranSerial.clear();

    switch (VanKind) {
    case KindKicc:
    case KindKiccPad:
        VanHost = setting(QStringLiteral("KICC승인서버"));
        VanPort = QStringLiteral("15700");
        break;
    case KindKsnet:
    case KindKsnetPad:
        VanHost = setting(QStringLiteral("KSNET승인서버"));
        VanPort = QStringLiteral("9562");
        VanSoftwareId = QStringLiteral("KSNPOS00");
        break;
    case KindNice:
        VanHost = setting(QStringLiteral("NICE승인서버"));
        VanPort = QStringLiteral("7704");
        break;
    case KindNcpos:
        VanHost = setting(QStringLiteral("NCPOS승인서버"));
        VanPort = QStringLiteral("11015");
        break;
    // The remaining kinds get no address here; VanHost and VanPort keep their former values.
    default:
        break;
    }

    // Keyed-in limit and date form of each network.
    int below = 0;  // keyed in when the length is below this
    bool fourDigitYear = false, reformat = true;
    switch (VanKind) {
    case KindKicc: case KindKsnet: case KindKiccPad: case KindKsnetPad:
        below = 16;
        break;
    case KindNice:
        below = 17;
        break;
    case KindStarPos: case KindNcpos:
        below = 15;
        fourDigitYear = true;
        break;
    case KindKis:
        below = 15;
        break;
    case KindFdik:
        below = 15;
        reformat = false;
        break;
    default:
        return true;  // KCP and unknown kinds: nothing further
    }
    const bool cash = VanTranType == TranCashApproval || VanTranType == TranCashCancel;
    // Only cash types derive this from the length; card types keep the caller's value. Eleven
    // typed digits are below every limit, while sixteen bare digits count as keyed in for NICE
    // (below 17) but not for KICC (below 16).
    if (cash)
        VanReq.KeyedIn = VanReq.CardNo.size() < below;
    if (reformat)
        VanReq.OrgAgreeDate = agreeDate(VanReq.OrgAgreeDate, fourDigitYear);
    // Must follow the length test: sixteen digits grow to 21 characters here and would no longer
    // count as keyed in. "01012345678" with Allot "1" becomes "01012345678=0001".
    if (cash && VanKind == KindNice)
        VanReq.CardNo = GetFirstPart(VanReq.CardNo, QStringLiteral("=")) + QLatin1Char('=') +
                        QStringLiteral("%1").arg(int(VbVal(VanReq.Allot)), 4, 10, QLatin1Char('0'));
    if (cash && VanKind == KindStarPos)
        VanReq.CardNo = GetFirstPart(VanReq.CardNo, QStringLiteral("="));
    // User code "7" and a form code ending in "123456" give "007123456".
    if (VanKind == KindKis)
        VanTranSerial = modString::LPad(modMain::CurUserCode, 3, QStringLiteral("0")) + VanReq.FCode.right(6);
    return true;
}

// An empty result means there is nothing to send, and VanRequest then skips the exchange.
QString BuildRequest()
{
    switch (VanKind) {
    case KindKicc:
    case KindKiccPad:
        return VanNet::BuildKicc();
    case KindKsnet:
    case KindKsnetPad:
        return VanNet::BuildKsnet();
    case KindNice:
        return VanNet::BuildNice();
    case KindStarPos:
        return VanNet::BuildStarPos();
    case KindNcpos:
        return VanNet::BuildNcpos();
    case KindKis:
        return VanNet::BuildKis();
    case KindFdik:
        return VanNet::BuildFdik();
    case KindKcp:
        return VanNet::BuildKcp();
    default:
        SetFailReason(QStringLiteral("카드단말기(VAN) 종류가 설정되어 있지 않습니다."),
                      QStringLiteral("POS 설정에서 VAN사를 선택하세요."));
        return {};
    }
}

// Returns the verdict on the transaction, not just whether the exchange worked; the text for
// CutResponse comes back in response.
bool SendRequest(const QString& request, QString& response)
{
    switch (VanKind) {
    case KindKicc:
    case KindKiccPad:
        return VanNet::SendKicc(request, response);
    case KindKsnet:
    case KindKsnetPad:
        return VanNet::SendKsnet(request, response);
    case KindNice:
        return VanNet::SendNice(request, response);
    case KindStarPos:
        return VanNet::SendStarPos(request, response);
    case KindNcpos:
        return VanNet::SendNcpos(request, response);
    case KindKis:
        return VanNet::SendKis(request, response);
    case KindFdik:
        return VanNet::SendFdik(request, response);
    case KindKcp:
        // No channel reaches a KCP terminal: nothing is sent.
        SetFailReason(QStringLiteral("KCP 단말기와 연결할 수 없습니다."));
        return false;
    default:
        return false;
    }
}

// Also runs when nothing was sent. The area then holds only NULs, which shown() turns into blanks
// for the box.
void CutResponse(const QString& response)
{
    switch (VanKind) {
    case KindKicc:
    case KindKiccPad:
        VanNet::CutKicc(response);
        break;
    case KindKsnet:
    case KindKsnetPad:
        VanNet::CutKsnet(response);
        break;
    case KindNice:
        VanNet::CutNice(response);
        break;
    case KindStarPos:
        VanNet::CutStarPos(response);
        break;
    case KindNcpos:
        VanNet::CutNcpos(response);
        break;
    case KindKis:
        VanNet::CutKis(response);
        break;
    case KindFdik:
        VanNet::CutFdik(response);
        break;
    case KindKcp:
        VanNet::CutKcp(response);
        break;
    default:
        break;
    }
}

bool VanRequest(long tranType, bool test, QWidget* owner)
{
    Q_UNUSED(test);
    if (!s_logLoaded) {
        // The stored choice of the card log takes effect at the first request.
        s_logLoaded = true;
        // Logging that was switched on before the first request stays on, whatever the setting
        // says.
        if (!VanLogOn)
            VanLogOn = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                              QStringLiteral("POS카드결제로그남김"), QStringLiteral("0")) == QLatin1String("1");
    }
    s_hasReason = false;
    VanTranType = tranType;
    bool approved = false;
    QString area(ResponseAreaLen, QChar(u'\0'));
    // A network library that fails in any way leaves the request not approved.
    auto guarded = [](const char* step, const std::function<void()>& fn) {
        // Turns an exception into a fail reason and false, so the steps after it still run and the
        // user gets a message. The step name is used only when the exception carries no text of
        // its own.
        try {
            fn();
            return true;
        } catch (const VbError& e) {
            SetFailReason(QStringLiteral("카드단말기 처리 중 오류가 발생했습니다."), e.description);
        } catch (const std::exception& e) {
            SetFailReason(QStringLiteral("카드단말기 처리 중 오류가 발생했습니다."), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            SetFailReason(QStringLiteral("카드단말기 처리 중 오류가 발생했습니다."), QString::fromLatin1(step));
        }
        return false;
    };

    QString request;
    PrepareRequest();
    // When building fails, request stays empty, so nothing is sent and approved remains false.
    guarded("BuildRequest", [&] { request = BuildRequest(); });
    if (VanLogOn)
        WriteLog(QStringLiteral("IN:") + request);
    if (!request.isEmpty()) {
        // A send step that writes no answer leaves the area as it was.
        QString response = area;
        // RequestOwner hands this window out only during the send step; before and after it the
        // pointer is null.
        s_owner = owner;
        if (!guarded("SendRequest", [&] { approved = SendRequest(request, response); }))
            approved = false;
        s_owner = nullptr;
        // Brings the answer to the full area length, so the cutting works on a text of the same
        // size for each network.
        area = modString::RPad2(response, ResponseAreaLen);
    }
    // The answer is cut before it is logged, so that a card number the
    // network returns is known to the masking.
    guarded("CutResponse", [&] { CutResponse(area); });
    if (VanLogOn)
        WriteLog(QStringLiteral("OUT:") + area);
    // Has to come after CutResponse, which would otherwise overwrite the reason with message
    // fields of the answer.
    if (s_hasReason) {
        VanRes.Msg1 = s_reason1;
        VanRes.Msg2 = s_reason2;
    }
    // Only approved exchanges are stored; a refusal leaves just the box and, when switched on, the
    // log.
    if (approved) {
        InsertVandata();
        return true;
    }
    modMsgBox::MsgInfo(QStringLiteral("정상적으로 승인받지 못했습니다") + kCrLf + QStringLiteral("오류메세지 : ") +
                       shown(VanRes.Msg1) + kCrLf + shown(VanRes.Msg2));
    return false;
}
}

namespace VanNet {
// Always returns false, so a send step can leave with "return Missing(kind)" and be taken as not
// approved. A given name replaces the library name looked up for the kind.
bool Missing(long kind, const QString& name)
{
    modVan::SetFailReason(QStringLiteral("카드단말기 프로그램이 설치되어 있지 않습니다."),
                          (name.isEmpty() ? VanDevices::LibraryName(kind) : name) +
                              QStringLiteral("을(를) 찾을 수 없습니다."));
    return false;
}

QWidget* RequestOwner() { return modVan::s_owner; }
}
