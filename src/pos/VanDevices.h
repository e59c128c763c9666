#pragma once
// The card-terminal libraries, pad controls and sign pads of the networks,
// as the request layer calls them. They are outside the system: a
// workstation's platform driver installs what it has (Install), and the
// simulator terminal stands in when the settings choose it
// ("노르할공통"/"VAN정보"/"모의단말기", see VanSimulator.h). A library that
// is neither installed nor simulated is missing: the request then ends not
// approved.
//
// Texts cross as byte buffers in code page 949 that a library may write
// into; the layer reads them back after the call.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// KSNET "KSNet_ADSL": one exchange; the response record lands in response
// (1042 bytes) from its first byte. Above 0: a completed exchange.
class KsnetLibrary {
public:
    virtual ~KsnetLibrary() = default;
    virtual int RequestApproval(QByteArray& host, short port, short mode, QByteArray& request, short length,
                                QByteArray& response, int arg7, int arg8) = 0;
};

// KSNET sign pad. Negative statuses are failures; SaveSign answers 0 on success.
class KsnetPadControl {
public:
    virtual ~KsnetPadControl() = default;
    virtual QWidget* PadWidget() { return nullptr; }
    virtual void Close() = 0;
    virtual void SetPort(int port) = 0;
    virtual void Reset() = 0;
    virtual int Init() = 0;
    virtual int RequestSign(const QString& prompt, const QString& text1, const QString& text2,
                            const QString& data) = 0;
    // Empty while no signature is there.
    virtual QString SignData() = 0;
    virtual int SaveSign(const QString& data, const QString& file) = 0;
};

// NICE "NicePosV205": negative result = failed exchange; otherwise the
// response record stands in response (501 bytes).
class NiceLibrary {
public:
    virtual ~NiceLibrary() = default;
    virtual int Pos_Send(QByteArray& host, int port, QByteArray& request, char& flag, QByteArray& response) = 0;
};

// NCPOS "NCPOS.dll": cryptCard 0 = the 40-byte card block stands in out.
class NcposLibrary {
public:
    virtual ~NcposLibrary() = default;
    virtual short cryptCard(short one, short key, QByteArray& cardText, QByteArray& out) = 0;
    virtual int DataProcess(QByteArray& host, int port, QByteArray& request, QByteArray& response) = 0;
};

// STAR POS "StarPos.dll": the response record lands in response (1042 bytes).
class StarPosLibrary {
public:
    virtual ~StarPosLibrary() = default;
    virtual int StarTran(QByteArray& request, QByteArray& response, short zero, QByteArray& no,
                         QByteArray& real) = 0;
};

// KICC terminal control with its sign pad.
class KiccControl {
public:
    virtual ~KiccControl() = default;
    // Shown in the sign pad dialog while a signature is taken.
    virtual QWidget* PadWidget() { return nullptr; }
    virtual bool PortOpen() = 0;
    virtual void SetPortOpen(bool open) = 0;
    virtual void SetPadPort(int port) = 0;
    virtual void SetPadSpeed(int bps) = 0;
    virtual void SetNoPadPort(int flag) = 0;
    virtual void ResetPad() = 0;
    virtual void SetAmount(int amount) = 0;
    virtual void SetRequest(const QByteArray& record) = 0;
    virtual void SetPadMode(int mode) = 0;
    virtual void StartSign() = 0;
    virtual QByteArray PadText() = 0;
    virtual void SaveSign(const QString& file) = 0;
    virtual void SetHost(const QByteArray& host) = 0;
    virtual void SetHostPort(int port) = 0;
    virtual void SetOption(int value) = 0;
    // The exchange with the host; Response() holds the answer afterwards.
    virtual void Exchange() = 0;
    virtual QByteArray Response() = 0;
    virtual void Finish() = 0;
    // Status texts of the pad ("A7" or "ACK": the signature is complete).
    std::function<void(const QString&)> onStatus;
};

// KIS "Kisvan32": the result record (253 bytes) is all that counts.
class KisLibrary {
public:
    virtual ~KisLibrary() = default;
    // texts: TranCode, TermNo, TranSerial, KeyIn, CardData, Allot, Amount,
    // OrgAgreeNo, OrgAgreeDate, SignKind.
    virtual int VB_CardApproval(std::vector<QByteArray>& texts, const QByteArray& signPath, int signPathLen,
                                QByteArray& result) = 0;
    // texts: TranCode, TermNo, TranSerial, KeyIn, CardData, ProofType, Amount, Zeros.
    virtual int VB_CashApproval(std::vector<QByteArray>& texts, QByteArray& result) = 0;
};

// KIS sign pad control.
class KisPadControl {
public:
    virtual ~KisPadControl() = default;
    virtual QWidget* PadWidget() { return nullptr; }
    virtual void SetPort(short port) = 0;
    virtual void SetSpeed(int bps) = 0;
    virtual void Clear() = 0;
    virtual short RequestSign(QString& padText, QString& cardNo) = 0;
    virtual short SaveSign(const QString& file, QString& padText, QString& cardNo) = 0;
};

// FDIK "fdikpos43": the functions of the four transactions take their
// arguments in the order the records give (args[0] is argument 1); every
// buffer may be written. 0 = approved.
class FdikLibrary {
public:
    virtual ~FdikLibrary() = default;
    virtual short Initialize() = 0;
    virtual void ReadTerminalNumber(QByteArray& buf10) = 0;
    virtual void ReadTranSequenceNumber(QByteArray& buf10) = 0;
    virtual short CreditAuthSimpleEx(std::vector<QByteArray*>& args) = 0;
    virtual short CreditCancelSimpleEx(std::vector<QByteArray*>& args) = 0;
    virtual short CashReceiptAuth(std::vector<QByteArray*>& args) = 0;
    virtual short CashReceiptCancelEx(std::vector<QByteArray*>& args) = 0;
};

// FDIK sign pad "POS4SignPAD_Ctl". SignPadService 1 = the signature was
// taken; GetSignData 0 = success. A taken signature leaves the picture
// "FDIK_signdata.bmp" in the program folder.
class FdikSignPad {
public:
    virtual ~FdikSignPad() = default;
    virtual void SignViewOption(int option) = 0;
    virtual void SetKeyboardCommand(int mode, int key1, const QString& label1, int key2, const QString& label2) = 0;
    virtual int SignPadService(const QByteArray& termNo, const QByteArray& cardNo, const QByteArray& seqNo,
                               const QString& prompt, const QString& amount, const QString& extra1,
                               const QString& extra2) = 0;
    virtual int GetSignData(QByteArray& buf256, QByteArray& signBuffer, QByteArray& buf10, QByteArray& sign35) = 0;
    virtual void GetSignPadInfoData(QByteArray& b1, QByteArray& b2, QByteArray& b3, QByteArray& b4,
                                    QByteArray& padInfo) = 0;
};

namespace VanDevices {
struct Drivers {
    std::shared_ptr<KsnetLibrary> ksnet;
    std::shared_ptr<KsnetPadControl> ksnetPad;
    std::shared_ptr<NiceLibrary> nice;
    std::shared_ptr<NcposLibrary> ncpos;
    std::shared_ptr<StarPosLibrary> starPos;
    std::shared_ptr<KiccControl> kicc;
    std::shared_ptr<KisLibrary> kis;
    std::shared_ptr<KisPadControl> kisPad;
    std::shared_ptr<FdikLibrary> fdik;
    std::shared_ptr<FdikSignPad> fdikPad;
};
// The platform drivers of this workstation (none are shipped).
void Install(const Drivers& d);
// Whether the settings put the simulator terminal in place of the libraries.
bool Simulated();
// What the layer talks to now; null when the library is missing.
KsnetLibrary* Ksnet();
KsnetPadControl* KsnetPad();
NiceLibrary* Nice();
NcposLibrary* Ncpos();
StarPosLibrary* StarPos();
KiccControl* Kicc();
KisLibrary* Kis();
KisPadControl* KisPad();
FdikLibrary* Fdik();
FdikSignPad* FdikPad();
// The file name of a library, for the message that it is missing.
QString LibraryName(long kind);
void Reset();

// The counter's cash drawer and customer display pole, which the shell
// drives; the shell installs them at start-up (nothing happens without).
struct CounterDevices {
    std::function<void()> openDrawer;
    std::function<void(const QString&, const QString&, const QString&, const QString&, bool, bool)> display;
};
void InstallCounter(const CounterDevices& d);
void OpenCashDrawer();
// Two lines (left and right text each) on the display pole.
void DisplayerPrint(const QString& sLeft1, const QString& sRight1, const QString& sLeft2, const QString& sRight2,
                    bool bCenter1 = false, bool bCenter2 = false);
}
