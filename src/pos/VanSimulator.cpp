/*
 * Simulates the payment libraries and sign pads, so that requests run without a network or a
 * device. Drivers hands out one set of objects; an exchange counts itself, picks what it needs
 * from the request by position and composes the answer in the layout of its network. The stored
 * scenario decides whether that answer approves and how much of it reaches the caller, except for
 * a NICE reversal, which succeeds regardless. The networks share one serial, one run of approval
 * numbers and, apart from the FDIK pad, one canvas, so what one leaves behind the next one sees.
 */
#include "pos/VanSimulator.h"
#include "core/util/Clock.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modString.h"
#include "pos/modVan.h"

#include <QDateTime>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace VanSimulator {
namespace {
// Counts exchanges of all networks together, those that time out included; nothing here sets it
// back.
int s_exchanges = 0;
// Shared by all networks and raised before use, so the first number is 1 and the numbers of a
// single network may have gaps.
int s_serial = 0;

// Left- and right-aligned pieces of a simulated answer.
QString L(const QString& v, int w) { return modString::rpad(v, short(w)); }
// Fills with zeros unless told otherwise: 7 in width 4 becomes "0007".
QString R(const QString& v, int w, const QString& fill = QStringLiteral("0")) { return modString::LPad(v, short(w), fill); }

// Writes the answer into the library's buffer from its first byte; the
// scenario decides how much of it arrives.
void deliver(QByteArray& buf, const QString& answer)
{
    QByteArray bytes = Cp949::FromUnicode(answer);
    // The buffer stays as the caller prepared it. For SendNcpos and SendNice that means zero
    // bytes, in which no "0000" can be found.
    if (Current() == Scenario::TimeOut)
        return;
    // Ten bytes end well before the response code of NCPOS (after 44 bytes) or NICE (after 55), so
    // a lost line cannot look approved.
    if (Current() == Scenario::LineLost)
        bytes = bytes.left(10);
    // The copy stops at the shorter of the two: the buffer keeps its size, and bytes behind the
    // answer keep their old value.
    for (qsizetype i = 0; i < bytes.size() && i < buf.size(); ++i)
        buf[i] = bytes[i];
}

bool approving() { return Current() == Scenario::Approve; }
// Whether the simulated network answered at all.
bool answered() { return Current() == Scenario::Approve || Current() == Scenario::Refuse; }
QString firstMessage() { return approving() ? QStringLiteral("정상승인") : RefuseMessage(); }
QString secondMessage() { return approving() ? QStringLiteral("모의단말기 거래입니다") : QStringLiteral("한도초과"); }

// The one simulated pad that every network's pad control shows.
SimSignCanvas* canvas()
{
    // The pointer turns null when a parent window destroys the canvas, and the next call then
    // makes a new, empty one. A plain static pointer would dangle.
    static QPointer<SimSignCanvas> s_canvas;
    if (!s_canvas)
        s_canvas = new SimSignCanvas;
    return s_canvas;
}
QString stamp(const QString& fmt) { return Clock::Now().toString(fmt); }

// ---- STAR POS
class SimStarPos : public StarPosLibrary {
public:
    int StarTran(QByteArray& request, QByteArray& response, short, QByteArray&, QByteArray&) override
    {
        ++s_exchanges;
        const QString req = Cp949::ToUnicode(request);
        // The request starts with a four-byte message type, then the two-byte code and the
        // eight-byte terminal number.
        const QString code = req.mid(4, 2);
        const QString term = req.mid(6, 8);
        const QString rc = approving() ? QStringLiteral("0000") : QStringLiteral("8001");
        const QString msg1 = approving() ? QStringLiteral("정상승인") : RefuseMessage();
        // Message type 0420 is answered with 0430, any other with 0210. The head is 4 + 2 + 8 + 4
        // = 18 bytes, with the response code last.
        const QString head = (req.left(4) == QLatin1String("0420") ? QStringLiteral("0430") : QStringLiteral("0210")) +
                             code + L(term, 8) + rc;
        QString answer;
        // Code 90 gets only the head and one 40-byte message; it draws neither a serial nor an
        // approval number.
        if (code == QLatin1String("90")) {
            answer = head + L(approving() ? QStringLiteral("개시완료") : msg1, 40);
        } else {
            const QString agree = approving() ? NextApprovalNo() : QString();
            answer = head + R(QString::number(++s_serial % 10000), 4) + L(stamp(QStringLiteral("yyMMddHHmmss")), 12) +
                     L(stamp(QStringLiteral("yyyyMMddHHmmss")), 15) + L(agree, 12);
            // Code 10 alone carries this block of 54 bytes, so the messages behind it start that
            // much later than for other codes.
            if (code == QLatin1String("10"))
                answer += L(QStringLiteral("001"), 3) + L(IssuerName(), 16) + L(QString(), 1) + L(QStringLiteral("001"), 3) +
                          L(AcquirerName(), 16) + L(MerchantNo(), 15);
            answer += L(msg1, 48) + L(QString(), 1) + L(approving() ? QStringLiteral("모의단말기 거래입니다") : QStringLiteral("한도초과"), 32) +
                      L(QString(), 96);
        }
        deliver(response, answer);
        // The result is 0 in each scenario, time-out included, so the caller has to judge by the
        // response text.
        return 0;
    }
};

// ---- KSNET
class SimKsnet : public KsnetLibrary {
public:
    int RequestApproval(QByteArray&, short, short, QByteArray& request, short, QByteArray& response, int, int) override
    {
        ++s_exchanges;
        const QString req = Cp949::ToUnicode(request);
        // Parts of the request are echoed by position, so it must have at least 21 characters or
        // the later fields move. The answer is 257 bytes: STX follows four blanks, the O or X
        // stands after 33 bytes, and ETX closes it.
        const QString answer = L(QString(), 4) + QChar(2) + req.mid(5, 2) + L(req.mid(7, 10), 10) + req.mid(17, 4) +
                               R(QString::number(++s_serial), 12) + (approving() ? QStringLiteral("O") : QStringLiteral("X")) +
                               L(stamp(QStringLiteral("yyMMddHHmmss")), 12) + L(QString(), 1) +
                               // The message in its two 16-byte halves.
                               L(approving() ? QStringLiteral("정상승인") : QStringLiteral("승인거절"), 16) +
                               L(approving() ? QString() : QStringLiteral("(모의단말기)"), 16) +
                               L(approving() ? NextApprovalNo() : QString(), 12) + L(MerchantNo(), 15) + L(QString(), 2) +
                               L(IssuerName(), 16) + L(QStringLiteral("01"), 2) + L(AcquirerName(), 16) + L(QString(), 54) +
                               L(QString(), 20) + L(secondMessage(), 40) + QChar(3);
        deliver(response, answer);
        // A refusal is still a completed exchange and answers 1; the X in the text tells it apart.
        // Only a missing or broken answer gives -1.
        return answered() ? 1 : -1;
    }
};

// A KSNET sign pad on the simulated canvas.
class SimKsnetPad : public KsnetPadControl {
public:
    QWidget* PadWidget() override { return canvas(); }
    void Close() override {}
    void SetPort(int) override {}
    void Reset() override {}
    int Init() override { return 0; }
    int RequestSign(const QString&, const QString&, const QString&, const QString&) override
    {
        // The canvas is shared and keeps its strokes, so without this the previous signature would
        // be part of the new one.
        canvas()->Clear();
        return 0;
    }
    QString SignData() override { return canvas()->SignText(); }
    int SaveSign(const QString&, const QString& file) override { return canvas()->SaveBmp(file) ? 0 : -1; }
};

// ---- NICE
class SimNice : public NiceLibrary {
public:
    int Pos_Send(QByteArray&, int, QByteArray& request, char&, QByteArray& response) override
    {
        ++s_exchanges;
        const QString req = Cp949::ToUnicode(request);
        // Joins constant, message type and code, which BuildNice puts at 0, 27 and 31. A card
        // reversal gives 0256042010, while a cash cancellation gives 0256042021 and so follows the
        // scenario.
        const QString type = req.left(4) + req.mid(27, 4) + req.mid(31, 2);
        const bool reversal = type == QLatin1String("0256042010") || type == QLatin1String("0256042025");
        const bool ok = reversal || approving();
        const QString msg = reversal ? QStringLiteral("망취소 완료") : firstMessage();
        // Must match the widths CutNice cuts: the response code comes after 55 bytes and the
        // messages end at 375. The remaining 27 blanks bring the answer to 402. Two serials are
        // drawn, one for TradeNo and one for UniNo.
        const QString answer = R(QStringLiteral("0402"), 4) + L(QStringLiteral("TAX"), 3) + L(req.mid(7, 20), 20) +
                               R(QString::number(++s_serial % 10000), 4) + req.mid(31, 2) + L(QStringLiteral("H1"), 2) +
                               L(QString(), 10) + L(req.mid(45, 10), 10) +
                               (ok ? QStringLiteral("0000") : QStringLiteral("8000")) + L(QString(), 1 + 39 + 2 + 27 + 10 + 13 + 16 + 2) +
                               L(IssuerName(), 20) + L(QStringLiteral("01"), 2) + L(AcquirerName(), 20) + L(MerchantNo(), 15) +
                               L(stamp(QStringLiteral("yyMMddHHmmss")), 12) + L(ok && !reversal ? NextApprovalNo() : QString(), 12) +
                               R(QString::number(++s_serial), 12) + L(QString(), 1) + L(msg, 40) + L(secondMessage(), 24) +
                               L(QString(), 48) + L(QString(), 27);
        // deliver would drop or shorten the answer under TimeOut or LineLost, the very scenarios
        // that lead to a reversal. Written directly, it ends the loop in SendNice on the first
        // try, so a broken card approval counts two exchanges.
        if (reversal) {
            // A reversal always gets through.
            QByteArray bytes = Cp949::FromUnicode(answer);
            for (qsizetype i = 0; i < bytes.size() && i < response.size(); ++i)
                response[i] = bytes[i];
            return 0;
        }
        deliver(response, answer);
        // The -1 is what sends SendNice into its reversals; a refusal returns 0 and carries the
        // code 8000.
        return answered() ? 0 : -1;
    }
};

// ---- NCPOS
class SimNcpos : public NcposLibrary {
public:
    short cryptCard(short, short key, QByteArray& text, QByteArray& out) override
    {
        // BuildNcpos takes the first 40 bytes of out, so the result has that size even for a
        // shorter text.
        out = QByteArray(40, ' ');
        for (int i = 0; i < 40 && i < text.size(); ++i) {
            const uchar c = uchar(text[i]);
            // Shifts printable characters by the key within the 95 codes from 32 to 126, wrapping
            // at the end: "4" (52) with key 7 becomes 59, ";", and "~" with key 1 becomes a blank.
            // Staying in that range keeps the block single-byte and its width at 40. Other bytes
            // pass unchanged.
            out[i] = c >= 32 && c < 127 ? char(32 + (c - 32 + key) % 95) : char(c);
        }
        return 0;
    }
    int DataProcess(QByteArray&, int, QByteArray& request, QByteArray& response) override
    {
        ++s_exchanges;
        const QString req = Cp949::ToUnicode(request);
        // BuildNcpos starts card records with 10 or 20 and cash records with 50 or 51.
        const bool card = req.startsWith(QLatin1String("10")) || req.startsWith(QLatin1String("20"));
        const QString rc = approving() ? QStringLiteral("0000") : QStringLiteral("8000");
        // This head is common to card and cash: 44 bytes, the response code, the serial and a
        // 32-byte message. CutNcpos depends on these widths. The terminal number is taken from
        // behind the code and the 14-byte time.
        QString answer = req.left(2) + L(stamp(QStringLiteral("yyyyMMddHHmmss")), 14) + L(req.mid(16, 10), 10) + L(QString(), 16) +
                         QStringLiteral("RS") + rc + R(QString::number(++s_serial), 12) + L(firstMessage(), 32);
        const QString agree = approving() ? NextApprovalNo() : QString();
        // The tails differ as in CutNcpos: the approval number has 8 bytes for a card but 9 for
        // cash, where the second message takes 88. The blanks at the end are not read there.
        if (card)
            answer += L(agree, 8) + L(stamp(QStringLiteral("yyyyMMddHHmmss")), 15) + L(IssuerName(), 12) +
                      L(AcquirerName(), 12) + L(QString(), 1) + L(MerchantNo(), 15) + L(QString(), 32) +
                      L(QStringLiteral("0001"), 4) + L(QString(), 17);
        else
            answer += L(agree, 9) + L(stamp(QStringLiteral("yyyyMMddHHmmss")), 15) + L(secondMessage(), 88) + L(QString(), 49);
        deliver(response, answer);
        return 0;
    }
};

// ---- KICC
class SimKicc : public KiccControl {
public:
    QWidget* PadWidget() override
    {
        SimSignCanvas* c = canvas();
        // The handler stays on the shared canvas until another one replaces it. onStatus is looked
        // up at each stroke, so it may be set after the widget was fetched.
        c->onStroke = [this] {
            if (onStatus)
                onStatus(QStringLiteral("ACK"));
        };
        return c;
    }
    bool PortOpen() override { return m_open; }
    // Only remembers the state for PortOpen; Exchange does not ask for it.
    void SetPortOpen(bool open) override { m_open = open; }
    void SetPadPort(int) override {}
    void SetPadSpeed(int) override {}
    void SetNoPadPort(int) override {}
    void ResetPad() override {}
    void SetAmount(int) override {}
    // Must come before Exchange, which echoes the start of this record. The text is kept until the
    // next call.
    void SetRequest(const QByteArray& record) override { m_request = Cp949::ToUnicode(record); }
    void SetPadMode(int) override {}
    void StartSign() override { canvas()->Clear(); }
    QByteArray PadText() override { return QByteArrayLiteral("ACK"); }
    void SaveSign(const QString& file) override { canvas()->SaveBmp(file); }
    void SetHost(const QByteArray&) override {}
    void SetHostPort(int) override {}
    void SetOption(int) override {}
    void Exchange() override
    {
        ++s_exchanges;
        const QString rc = approving() ? QStringLiteral("0000") : QStringLiteral("8000");
        // The fields add up to 732 bytes, the size of the buffer below, provided the request has
        // at least four characters. The response code follows the first 8 bytes.
        const QString answer = QStringLiteral("\x02") + QStringLiteral(" ") + m_request.left(4) + m_request.left(2) + rc +
                               L(QStringLiteral("001"), 3) + L(QStringLiteral("0001"), 4) +
                               L(stamp(QStringLiteral("yyMMddHHmmss")), 12) + QStringLiteral("1") + L(QString(), 12) +
                               L(approving() ? NextApprovalNo() : QString(), 12) + L(QString(), 35) + L(IssuerName(), 14) +
                               L(MerchantNo(), 15) + L(AcquirerName(), 14) + L(QString(), 1) + L(firstMessage(), 64) +
                               L(QString(), 8) + L(secondMessage(), 104) + R(QString::number(++s_serial), 12) +
                               L(QString(), 12 + 1 + 20 + 6 + 120 + 160 + 90);
        QByteArray buf(732, '\0');
        deliver(buf, answer);
        // A time-out leaves an empty response instead of 732 zero bytes. A lost line gives the
        // full size with only the first ten bytes filled.
        m_response = Current() == Scenario::TimeOut ? QByteArray() : buf;
    }
    QByteArray Response() override { return m_response; }
    void Finish() override {}

private:
    bool m_open = false;
    QString m_request;
    QByteArray m_response;
};

// ---- KIS
class SimKis : public KisLibrary {
public:
    int VB_CardApproval(std::vector<QByteArray>& texts, const QByteArray&, int, QByteArray& result) override
    {
        answer(texts, result, true);
        // Returns 0 whatever the scenario, as the cash call does; the outcome is only in the
        // result text.
        return 0;
    }
    int VB_CashApproval(std::vector<QByteArray>& texts, QByteArray& result) override
    {
        answer(texts, result, false);
        return 0;
    }

private:
    void answer(std::vector<QByteArray>& texts, QByteArray& result, bool card)
    {
        // texts must not be empty, as its first entry is read without a test.
        ++s_exchanges;
        const QString rc = approving() ? QStringLiteral("0000") : QStringLiteral("8000");
        // Card and cash use the same 253-byte layout, with the response code after 26 bytes.
        // Fields that cash does not have are left blank rather than dropped, so the offsets stay
        // equal.
        const QString rec = L(QStringLiteral("R"), 1) + L(QString::fromLatin1(texts[0]), 2) + L(QString(), 3) +
                            R(QString::number(++s_serial), 6) + L(QString(), 8) + L(stamp(QStringLiteral("HHmmss")), 6) + rc +
                            L(QString(), 6) + L(card ? QStringLiteral("01") : QString(), 2) + L(QString(), 2) +
                            L(card ? MerchantNo() : QString(), 20) + L(QString(), 10) +
                            L(approving() ? NextApprovalNo() : QString(), 8) + L(card ? IssuerName() : QString(), 20) +
                            L(card ? AcquirerName() : QString(), 20) + L(firstMessage(), 40) + L(QString(), 5) +
                            L(stamp(QStringLiteral("yyMMddHH")), 8) + L(secondMessage(), 80) + L(QString(), 2);
        deliver(result, rec);
    }
};

class SimKisPad : public KisPadControl {
public:
    QWidget* PadWidget() override { return canvas(); }
    void SetPort(short) override {}
    void SetSpeed(int) override {}
    void Clear() override { canvas()->Clear(); }
    // Does not touch the canvas: for this pad, old strokes go away through Clear.
    short RequestSign(QString&, QString&) override { return 0; }
    short SaveSign(const QString& file, QString&, QString&) override { return canvas()->SaveBmp(file) ? 0 : -1; }
};

// ---- FDIK
class SimFdik : public FdikLibrary {
public:
    short Initialize() override { return 0; }
    void ReadTerminalNumber(QByteArray& buf) override { put(buf, QStringLiteral("FDIK000001")); }
    void ReadTranSequenceNumber(QByteArray& buf) override { put(buf, QString::number(++s_serial)); }
    // The second argument is the index of the first reply, that is, the number of request values
    // in front of it. It differs for each call.
    short CreditAuthSimpleEx(std::vector<QByteArray*>& args) override { return reply(args, 15, true); }
    short CreditCancelSimpleEx(std::vector<QByteArray*>& args) override { return reply(args, 18, true); }
    short CashReceiptAuth(std::vector<QByteArray*>& args) override { return reply(args, 10, false); }
    short CashReceiptCancelEx(std::vector<QByteArray*>& args) override { return reply(args, 14, false); }

private:
    static void put(QByteArray& buf, const QString& text)
    {
        // Keeps the size the caller chose: a longer text is cut, a shorter one is followed by
        // zeros, so nothing of an earlier value remains.
        const QByteArray b = Cp949::FromUnicode(text);
        for (qsizetype i = 0; i < buf.size(); ++i)
            buf[i] = i < b.size() ? b[i] : '\0';
    }
    // The replies follow the request values; their numbers by position.
    short reply(std::vector<QByteArray*>& args, size_t first, bool card)
    {
        ++s_exchanges;
        // On a time-out the caller's reply buffers are left untouched.
        if (Current() == Scenario::TimeOut)
            return -1;
        // Reply numbers in the order of their buffers; the card list has no 5. For a cash
        // approval, whose replies begin at 10, number 9 is the sixth entry and lands in args[15].
        static const int cardNos[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
        static const int cashNos[] = {1, 2, 3, 4, 5, 9, 22};
        const int* nos = card ? cardNos : cashNos;
        // Must equal the lengths of the two lists; a larger count would read past their end.
        const size_t count = card ? 22 : 7;
        // Replies for which the caller passed no buffer are skipped. The pointers that are there
        // must not be null, as they are used untested.
        for (size_t i = 0; i < count && first + i < args.size(); ++i) {
            QByteArray& b = *args[first + i];
            QString v;
            switch (nos[i]) {
            case 2: v = approving() ? QStringLiteral("0000") : QStringLiteral("8000"); break;
            case 3: v = approving() ? NextApprovalNo() : QString(); break;
            // The merchant number is reply 5 for cash and reply 6 for cards.
            case 5: case 6: v = MerchantNo(); break;
            // Reports the serial last drawn, usually by ReadTranSequenceNumber, without raising
            // it.
            case 8: v = QString::number(s_serial); break;
            case 9: v = firstMessage(); break;
            case 12: v = IssuerName(); break;
            case 13: v = QStringLiteral("01"); break;
            case 14: v = AcquirerName(); break;
            case 16: v = secondMessage(); break;
            default: break;
            }
            // A lost line delivers only replies 1 and 2; the rest are emptied, so no approval
            // number gets through.
            if (Current() == Scenario::LineLost && nos[i] > 2)
                v.clear();
            put(b, v);
        }
        if (Current() == Scenario::LineLost)
            return -1;
        // 0 approves and 1 refuses; a broken exchange has already returned -1.
        return approving() ? 0 : 1;
    }
};

class SimFdikPad : public FdikSignPad {
public:
    void SignViewOption(int) override {}
    void SetKeyboardCommand(int, int, const QString&, int, const QString&) override {}
    int SignPadService(const QByteArray&, const QByteArray&, const QByteArray&, const QString&, const QString&,
                       const QString&, const QString&) override
    {
        // The simulated customer signs at once; the pad leaves its picture.
        SimSignCanvas c;
        // Draws on a canvas of its own, so the strokes of the shared one are neither used nor
        // changed.
        c.SimulateSignature();
        // Success is 1 here, unlike the other pads, whose SaveSign answers 0.
        return c.SaveBmp(AppEnv::AppFile(QStringLiteral("FDIK_signdata.bmp"))) ? 1 : 0;
    }
    int GetSignData(QByteArray&, QByteArray& signBuffer, QByteArray&, QByteArray& sign35) override
    {
        const QByteArray s = QByteArrayLiteral("SIMSIGN");
        // Seven characters and 28 zero bytes. signBuffer, in contrast, is written in place and
        // keeps its size and its remaining bytes.
        sign35 = s.leftJustified(35, '\0', true);
        for (int i = 0; i < s.size() && i < signBuffer.size(); ++i)
            signBuffer[i] = s[i];
        return 0;
    }
    void GetSignPadInfoData(QByteArray&, QByteArray&, QByteArray&, QByteArray&, QByteArray& padInfo) override
    {
        padInfo = QByteArrayLiteral("01");
    }
};
}

Scenario Current()
{
    // Read from the settings on each call, so a change by SetScenario applies from the next
    // question on, without rebuilding the drivers. A number outside 1 to 4, or no setting, means
    // Off.
    const int v = int(VbVal(VbSettings::GetSetting(modVan::kCommonApp, modVan::kVanSection,
                                                   QStringLiteral("모의단말기"), QStringLiteral("0"))));
    return v >= 1 && v <= 4 ? Scenario(v) : Scenario::Off;
}

void SetScenario(Scenario s)
{
    VbSettings::SaveSetting(modVan::kCommonApp, modVan::kVanSection, QStringLiteral("모의단말기"),
                            QString::number(int(s)));
}

const VanDevices::Drivers& Drivers()
{
    // Built on the first call and kept until the program ends. State inside the objects, such as
    // the KICC port flag and last response, therefore outlives a change of scenario.
    static const VanDevices::Drivers d = [] {
        VanDevices::Drivers x;
        x.starPos = std::make_shared<SimStarPos>();
        x.ksnet = std::make_shared<SimKsnet>();
        x.ksnetPad = std::make_shared<SimKsnetPad>();
        x.nice = std::make_shared<SimNice>();
        x.ncpos = std::make_shared<SimNcpos>();
        x.kicc = std::make_shared<SimKicc>();
        x.kis = std::make_shared<SimKis>();
        x.kisPad = std::make_shared<SimKisPad>();
        x.fdik = std::make_shared<SimFdik>();
        x.fdikPad = std::make_shared<SimFdikPad>();
        return x;
    }();
    return d;
}

QString IssuerName() { return QStringLiteral("모의카드"); }
QString AcquirerName() { return QStringLiteral("모의매입사"); }
QString MerchantNo() { return QStringLiteral("00000000001"); }
QString RefuseMessage() { return QStringLiteral("승인거절(모의단말기)"); }

QString NextApprovalNo()
{
    // Starting from the clock makes it unlikely that a new run begins with the numbers of the last
    // one.
    static int s_next = int(QDateTime::currentSecsSinceEpoch() % 90000000);
    s_next = (s_next + 1) % 90000000;
    // The sum lies between 10000000 and 99999999, so it has eight digits and fits the narrowest
    // approval field, the 8 bytes of the NCPOS card answer and of KIS.
    return QString::number(10000000 + s_next);
}

int Exchanges() { return s_exchanges; }
}

// ---------------------------------------------------------------- sign canvas

SimSignCanvas::SimSignCanvas(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SimSignCanvas"));
    // paintEvent draws only the strokes; the white ground comes from this fill and the palette.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setMinimumSize(240, 100);
    setCursor(Qt::CrossCursor);
}

void SimSignCanvas::Clear()
{
    // onStroke is not called, so a listener does not learn that the canvas is empty.
    m_strokes.clear();
    update();
}

void SimSignCanvas::SimulateSignature()
{
    QList<QPoint> s;
    // A zigzag of 19 points, x from 10 to 190, with y changing between 60 and 30.
    for (int x = 10; x < 200; x += 10)
        s << QPoint(x, 40 + ((x / 10) % 2 ? 20 : -10));
    m_strokes << s;
    update();
    // Reports the stroke as the release of the mouse would, so listeners see no difference.
    if (onStroke)
        onStroke();
}

QString SimSignCanvas::SignText() const
{
    // Points are joined by ";" and strokes by "|": two strokes may read "10,60;20,30|5,5;6,7". An
    // empty canvas gives an empty text.
    QStringList strokes;
    for (const auto& s : m_strokes) {
        QStringList pts;
        for (const QPoint& p : s)
            pts << QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
        strokes << pts.join(QLatin1Char(';'));
    }
    return strokes.join(QLatin1Char('|'));
}

bool SimSignCanvas::SaveBmp(const QString& file) const
{
    // At least 240 by 100 and otherwise as large as the widget, so the stroke coordinates need no
    // scaling.
    QImage img(qMax(width(), 240), qMax(height(), 100), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(Qt::black, 2));
    for (const auto& s : m_strokes)
        for (int i = 1; i < s.size(); ++i)
            p.drawLine(s[i - 1], s[i]);
    // The painter has to let go of the image before it is saved.
    p.end();
    // False when the file cannot be written, which the KSNET and KIS pads pass on as -1.
    return img.save(file, "BMP");
}

void SimSignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(Qt::black, 2));
    // Draws the strokes just as SaveBmp does, so the saved picture matches the screen.
    for (const auto& s : m_strokes)
        for (int i = 1; i < s.size(); ++i)
            p.drawLine(s[i - 1], s[i]);
}

// Any button starts a stroke. There is no repaint, since one point draws nothing yet.
void SimSignCanvas::mousePressEvent(QMouseEvent* e) { m_strokes.append(QList<QPoint>{e->pos()}); }

void SimSignCanvas::mouseMoveEvent(QMouseEvent* e)
{
    // The list can be empty when Clear ran during a drag; last() would then have no element, so
    // the rest of that drag is ignored.
    if (!m_strokes.isEmpty() && (e->buttons() & Qt::LeftButton)) {
        m_strokes.last().append(e->pos());
        update();
    }
}

void SimSignCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // Fires after a mere click too, as the press has already added a stroke.
    if (onStroke)
        onStroke();
}
