#pragma once
// The card-terminal request layer: every card approval, card cancel,
// cash-receipt approval and cancel and terminal opening goes through here to
// the card-processing network (VAN) of the workstation.
//
//   modVan::ClearVanData();
//   modVan::VanReq.TermNo = termNo;          // "Config"/"POS단말기번호"
//   modVan::VanReq.CardNo = cardTrack;       // track text, or the typed number
//   modVan::VanReq.Amount = "15000";
//   modVan::VanReq.Allot = "00";
//   modVan::VanReq.FCode = saleNo;           // approvals; cancels set OrgAgreeNo/OrgAgreeDate
//   if (modVan::VanRequest(modVan::TranCardApproval))
//       print(modVan::MaskCardNo(modVan::VanRes.CardNo), modVan::VanRes.AgreeNo, ...);
//
// The network kind is read at every request from "노르할공통"/"VAN정보"/
// "VAN구분". A request that is not approved has shown the box
// "정상적으로 승인받지 못했습니다" with the network's messages; an approval is
// recorded in vanindata and vanoutdata. The network libraries are reached
// through VanDevices.h (the simulator terminal when the settings choose it).
// Card and identification numbers leave the layer only masked: in the card
// log, in both tables and on receipts (MaskCardNo, MaskCardText).
#include <QByteArray>
#include <QString>
#include <array>

class QWidget;

namespace modVan {
// Network kinds ("VAN구분").
enum : long {
    KindKicc = 0,
    KindKsnet = 1,
    KindNice = 2,
    KindStarPos = 3,
    KindNcpos = 4,
    KindKiccPad = 5,
    KindKis = 6,
    KindKsnetPad = 7,
    KindFdik = 8,
    KindKcp = 9,
};
// Transaction types.
enum : long {
    TranCardApproval = 0,
    TranCardCancel = 1,
    TranCashApproval = 2,
    TranCashCancel = 3,
    TranOpening = 4,
    TranCardReversal = 5,  // built by the NICE send step only
    TranCashReversal = 6,
};

constexpr int ResponseAreaLen = 1042;

// The request as the caller fills it (texts unless stated).
struct VanReqRec {
    QString TermNo;        // terminal number at the network
    QString CardNo;        // track text as read, or the typed cash-receipt number
    QString Amount;        // whole won as digits
    QString Allot;         // instalment months, "00" for a single payment
    bool KeyedIn = false;  // typed rather than read (set for cash receipts)
    QString OrgAgreeNo;    // approval number of the approval being cancelled
    QString OrgAgreeDate;  // its date, "YYYY-MM-DD"; reshaped per network
    QString FCode;         // the POS sale the payment belongs to
    QString YearMon;       // card expiry, the four characters after "="
    QString ExtraInfo;     // sent by KSNET only; always empty
    bool BizProof = false; // cash receipt as a business expense proof
};

// The network's answer, cut into fields.
struct VanResRec {
    QString CardNo;  // the number without the part after "="
    QString AgreeNo;
    QString MemNo;
    QString Response;
    QString BuyCom;
    QString BuyIINo;
    QString AgreeDate;
    QString AgreeWeek;
    QString UniNo;
    QString OutCom;
    QString MemCom;
    QString TradeNo;
    QString Msg1;
    QString Msg2;
};

// KIS: the request values handed to its library one by one, its result
// record and the record's fields as texts.
struct KisReqRec {
    QString TranCode, TermNo, TranSerial, KeyIn, CardData, ProofType, Allot, Amount, Zeros, OrgAgreeNo,
        OrgAgreeDate, SignKind;
    QByteArray SignPath;  // picture path in code page 949, no terminating NUL
    int SignPathLen = 0;
};
constexpr int KisResLen = 253;

// FDIK: the request values, the signature and the reply buffers.
struct FdikRecRec {
    QString SoftwareId, SoftwareTag, CardData, CashId, KeyIn, Allot, ProofType, Amount, BlankAmount, Vat, Spare1,
        Spare2, ZeroMark, OrgAgreeNo, OrgAgreeDate;
    QByteArray PadInfo;     // 2 bytes
    QByteArray SignBuffer;  // 1601 bytes
    std::array<QByteArray, 23> Reply;  // reply 1 is Reply[0]
};
constexpr int FdikSignBufferLen = 1601;
// Width in bytes of reply n (1 to 23).
int FdikReplyWidth(int n);

// ---- module state ----
inline VanReqRec VanReq;
inline VanResRec VanRes;
inline long VanKind = -1;
inline long VanTranType = 0;
inline QString VanHost;
inline QString VanPort;
inline QString VanSoftwareId;
inline QString VanTranSerial;
inline QString VanReqText;  // the opening text; the KICC pad's request
inline QString VanSignData;
inline bool VanSignState = false;
inline bool VanLogOn = false;
inline KisReqRec KisReq;
inline QByteArray KisRes = QByteArray(KisResLen, '\0');
inline std::array<QString, 21> KisResText;
inline FdikRecRec FdikRec;

// Settings names of the layer.
extern const QString kCommonApp;   // "노르할공통"
extern const QString kVanSection;  // "VAN정보"

// ---- for the callers ----
// Empties the request and the response and the network records, and deletes
// "sign.bmp" of the program folder. Kind, type, host, port, the opening text
// and the log switch keep their values.
void ClearVanData();
// One request of the transaction type; true when the network approved it
// (it is then recorded). Not approved: the box has been shown. The test
// flag is carried by no network's record; owner is the window over which
// a sign pad opens.
bool VanRequest(long tranType, bool test = false, QWidget* owner = nullptr);

// Masked card or identification number (receipts, tables, log): cards
// "1234-5678-****-3456", registration numbers "880101-*******", other numbers
// in the telephone form with the last four as "****". With bFormat false a
// card keeps its digits without the dashes ("12345678****3456"). A number
// holding "*" comes back unchanged.
QString MaskCardNo(const QString& sCardNo, bool bFormat = true);
// The text with every run of 13 to 19 digits masked (first six kept, the
// rest but the last four of a longer run as "*") and the track data that
// follows such a run ("=" or "^" and what belongs to it) starred out; the
// length stays.
QString MaskCardText(const QString& text);
// A card number box: what a card reader or the cashier typed, without the
// reader's start sentinel (a first character that is no digit), and the
// card number of that track as the box shows it, masked with dashes.
QString TypedTrack(const QString& typed);
QString ShownCardNo(const QString& track);
// Records the current approval in vanindata and vanoutdata.
void InsertVandata();
// The network's unique transaction number of an approval; empty after a box.
QString GetUniNo(const QString& sAgreeNo);
// One line of "cashcardlog.txt" while the log is on; card numbers masked.
void WriteLog(const QString& entry);

// ---- the steps of one request, for the network branches and the tests ----
bool PrepareRequest();
QString BuildRequest();
bool SendRequest(const QString& request, QString& response);
void CutResponse(const QString& response);

// Why a request went out unsent or unanswered (a value too long for its
// field, no network library, no signature): shown as the network's
// messages in the box of a request that is not approved.
void SetFailReason(const QString& msg1, const QString& msg2 = {});

// ---- text helpers of the network branches ----
// The first n bytes (code page 949) of the text, a split Korean character
// as a blank; the text keeps the rest (a split character stays whole there).
QString CutLeftByte(QString& text, int n);
// Removes every NUL and every blank.
QString StripNulSpace(QString& text);
// The part before the first separator; all of it without one.
QString GetFirstPart(const QString& text, const QString& sep);
// The program folder's "sign.bmp".
QString SignPicturePath();
// Whether the STAR POS library has been set up on this workstation:
// "StarPos.ini" or "StarPosTest.ini" in the working folder. The system
// never reads or writes them; without either the terminal must be opened.
bool StarPosIniExists();
// Bytes the network's request record keeps for the terminal number; 0 when
// the record of that network does not carry it in a field of its own.
int TermNoWidth(int kind);

// Back to the state of a fresh process (tests).
void Reset();
}
