/*
 * Runs two serial devices over one port interface: a barcode scanner whose port stays open, and a
 * customer display whose port is opened for one output at a time. Scanner bytes go from the link's
 * Received signal through OnReceive and the frame buffer to the type handler or, with none set, to
 * key events in the focused widget. Display texts are laid out to the configured width, encoded in
 * code page 949 and sent between an open and a close. Each device keeps its link in namespace
 * globals, filled by its Setup. The scanner throws on a port failure; the display shows a message
 * box.
 */
#include "app/SerialDevices.h"
#include "core/util/StateReset.h"
#include "core/util/Cp949.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSerialPort>
#include <QThread>
#include <QWidget>

namespace {
class QtSerialLink : public SerialLink {
public:
    explicit QtSerialLink(QObject* parent) : SerialLink(parent), m_port(this)
    {
        connect(&m_port, &QSerialPort::readyRead, this, [this] { emit Received(m_port.readAll()); });
    }
    // A port that is already open answers true and keeps its present settings; new ones need a
    // Close first. Missing fields take 9600, N, 8 and 1, and the parity letter may be in either
    // case. An unknown parity, data or stop value falls back to none, 8 or 1.
    bool Open(int portNumber, const QString& settings) override
    {
        if (m_port.isOpen())
            return true;
        m_port.setPortName(SerialPortName(portNumber));
        const QStringList p = settings.split(u',');
        m_port.setBaudRate(p.value(0, QStringLiteral("9600")).toInt());
        const QString pl = p.value(1, QStringLiteral("N")).toUpper();
        const QChar parity = pl.isEmpty() ? QChar(u'N') : pl.at(0);
        m_port.setParity(parity == u'E' ? QSerialPort::EvenParity
                         : parity == u'O' ? QSerialPort::OddParity
                         : parity == u'M' ? QSerialPort::MarkParity
                         : parity == u'S' ? QSerialPort::SpaceParity
                                          : QSerialPort::NoParity);
        const int bits = p.value(2, QStringLiteral("8")).toInt();
        m_port.setDataBits(bits == 5 ? QSerialPort::Data5 : bits == 6 ? QSerialPort::Data6
                           : bits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
        const QString stop = p.value(3, QStringLiteral("1"));
        m_port.setStopBits(stop == QLatin1String("2") ? QSerialPort::TwoStop
                           : stop == QLatin1String("1.5") ? QSerialPort::OneAndHalfStop : QSerialPort::OneStop);
        if (!m_port.open(QIODevice::ReadWrite))
            return false;
        // SetRts may come before Open, as in the scanner's Setup. The line can be switched only on
        // an open port, so the remembered state is applied here.
        if (m_rts)
            m_port.setRequestToSend(true);
        return true;
    }
    bool IsOpen() const override { return m_port.isOpen(); }
    void Close() override
    {
        if (m_port.isOpen())
            m_port.close();
    }
    bool Write(const QByteArray& bytes) override
    {
        if (!m_port.isOpen())
            return false;
        // True means the port accepted the whole buffer. The wait then allows up to a second for
        // sending, because DisplayerPrint closes the port right after this call.
        const bool ok = m_port.write(bytes) == bytes.size();
        m_port.waitForBytesWritten(1000);
        return ok;
    }
    QString LastError() const override { return m_port.errorString(); }
    void SetRts(bool on) override
    {
        m_rts = on;
        if (m_port.isOpen())
            m_port.setRequestToSend(on);
    }

private:
    QSerialPort m_port;
    bool m_rts = false;
};

}

QString SerialPortName(int portNumber)
{
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(portNumber);
#else
    return QStringLiteral("ttyS%1").arg(portNumber - 1);
#endif
}

std::unique_ptr<SerialLink> MakeSerialLink(QObject* parent)
{
    return std::make_unique<QtSerialLink>(parent);
}

// ------------------------------------------------------------------ scanner

bool ScannerFrames::Feed(const QString& text, QString* code)
{
    // Only the buffer's last character is tested, so text may hold one terminator at most, and at
    // its end. FeedAll cuts its input to keep this rule.
    m_buf += text;
    if (m_buf.isEmpty())
        return false;
    const QChar last = m_buf.back();
    if (last != QChar(3) && last != QChar(13))
        return false;
    // A lone terminator carries no code: only Enter is typed.
    QString c = m_buf.size() >= 2 ? m_buf.mid(1, m_buf.size() - 2) : QString();
    // Example: character 2, "F8801" and character 13 make seven characters; the middle five are
    // "F8801", and without the "F" the code is "8801". Only one "F" is removed.
    if (c.startsWith(u'F'))
        c.remove(0, 1);
    m_buf.clear();
    *code = c;
    return true;
}

QStringList ScannerFrames::FeedAll(const QString& text)
{
    // Several frames can arrive in one receive event: each terminator ends
    // its own frame, so no code carries the next one's characters.
    QStringList codes;
    QString rest = text;
    for (;;) {
        qsizetype end = -1;
        for (qsizetype i = 0; i < rest.size(); ++i)
            if (rest[i] == QChar(3) || rest[i] == QChar(13)) {
                end = i;
                break;
            }
        // What is left without a terminator waits in m_buf for the next event. With | for
        // character 13 and * for the first character, "*A1|*B2" returns "A1" and keeps "*B2"; a
        // later "|" returns "B2".
        if (end < 0) {
            m_buf += rest;
            return codes;
        }
        QString code;
        if (Feed(rest.left(end + 1), &code))
            codes << code;
        rest = rest.mid(end + 1);
    }
}

namespace SerialScanner {
namespace {
ScannerFrames g_frames;
std::unique_ptr<SerialLink> g_link;
TypeHandler g_type;
}

void SetTypeHandler(TypeHandler h) { g_type = std::move(h); }

void TypeIntoFocus(const QString& code)
{
    // Every character goes as the text of a key event of its own, so that no
    // character is read as a key name or a control sequence.
    for (const QChar ch : code) {
        // The focus is looked up again for each character, since handling a key can move it. With
        // no focused widget the rest of the code and its Enter are dropped.
        QWidget* w = QApplication::focusWidget();
        if (!w)
            return;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
    // Enter goes to whichever widget has the focus after the last character, which need not be the
    // one that took the first.
    if (QWidget* w = QApplication::focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(w, &release);
    }
}

// Replaces any earlier link and its half-received frame. A link that is handed in already open is
// used as it is; otherwise it is opened with the workstation's settings. After a throw the closed
// link stays in g_link, so IsOpen answers false.
void Setup(std::unique_ptr<SerialLink> link)
{
    g_frames.Clear();
    if (!link)
        link = MakeSerialLink();
    g_link = std::move(link);
    using namespace WorkstationSettings;
    const int port = int(Number(ScannerSetting[0]));
    const QString speed = Get(ScannerSetting[1]);
    const QString bits = Get(ScannerSetting[2]);
    const QString parity = Get(ScannerSetting[3]);
    const QString stop = Get(ScannerSetting[4]);
    // Connected before the port opens, so that the first bytes already reach OnReceive. The link
    // is its own context object, which ends the connection when the link is destroyed.
    QObject::connect(g_link.get(), &SerialLink::Received, g_link.get(), [](const QByteArray& b) { OnReceive(b); });
    g_link->SetRts(true);
    // The settings are stored as speed, data bits, parity, stop bits, but Open expects parity
    // before the data bits: 9600, 8, N, 1 becomes "9600,N,8,1".
    const QString settings = speed + u',' + parity + u',' + bits + u',' + stop;
    if (!g_link->IsOpen() && !g_link->Open(port, settings))
        throw VbError(8002, QStringLiteral("MSComm1"),
                      QStringLiteral("Invalid port number: ") + SerialPortName(port) + QStringLiteral(" ") + g_link->LastError());
}

void Close()
{
    if (g_link && g_link->IsOpen())
        g_link->Close();
    g_link.reset();
    g_frames.Clear();
}

bool IsOpen() { return g_link && g_link->IsOpen(); }

void OnReceive(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    for (const QString& code : g_frames.FeedAll(Cp949::ToUnicode(bytes))) {
        if (g_type)
            g_type(code);
        else
            TypeIntoFocus(code);
    }
}
}

// ------------------------------------------------------------ display pole

namespace modDisplayer {
namespace {
// The link in use, not owned: it may be g_owned or one passed to DisplayerInit. QPointer turns
// null when the link is destroyed, which DisplayerPrint checks.
QPointer<SerialLink> g_ctl;
std::unique_ptr<SerialLink> g_owned;
int g_port = 0, g_width = 0, g_lines = 0;
// When true, widths count code page 949 bytes, so a Hangul syllable takes two columns: "가나" is 4
// wide instead of 2.
bool g_byteWidth = false;

int Len(const QString& s, bool bytes) { return bytes ? modString::LenByte(s) : int(s.size()); }
QString Cut(const QString& s, int width, bool bytes)
{
    // QString::left returns the whole text for a negative count, so a width below zero must be
    // caught here.
    if (width <= 0)
        return {};
    return bytes ? modCompileEnv::LeftByte(s, short(width), false) : s.left(width);
}
}

void DisplayerInit(SerialLink* ctl, int port, int width, int lines, bool byteWidth)
{
    g_ctl = ctl;
    g_port = port;
    g_width = width;
    g_lines = lines;
    g_byteWidth = byteWidth;
}

QString BuildLine(const QString& left, const QString& right, bool center, int width, bool byteWidth)
{
    if (center) {
        QString t = left;
        const int d = width - Len(t, byteWidth);
        if (d < 0)
            return Cut(t, width, byteWidth);  // wider than the display: its first columns
        // An odd remainder puts one space behind the text so that both sides can be equal. Width
        // 20 and a text of 5 leave 15: the text grows to 6, and 7 + 6 + 7 fills the line.
        if (d % 2 == 1)
            t += u' ';
        const QString pad(d / 2, u' ');
        return pad + t + pad;
    }
    // The right text has priority: the left one gets only the columns it leaves, 15 of 20 beside
    // "1,000". A right text wider than the line is cut, and the left one is dropped.
    const int room = width - Len(right, byteWidth);
    if (room < 0)
        return Cut(right, width, byteWidth);
    return (byteWidth ? modString::rpad(left, short(room)) : modString::RPad2(left, short(room))) + right;
}

QByteArray BuildOutput(const QString& sLeft1, const QString& sRight1, const QString& sLeft2,
                       const QString& sRight2, bool bCenter1, bool bCenter2)
{
    const QString line1 = BuildLine(sLeft1, sRight1, bCenter1, g_width, g_byteWidth);
    const QString line2 = g_lines < 2 ? QString() : BuildLine(sLeft2, sRight2, bCenter2, g_width, g_byteWidth);
    return QByteArray(1, char(11)) + Cp949::FromUnicode(line1 + line2);
}

// Opens, writes and closes for each output, so the port is held only briefly. Without a link or
// with port 0 it does nothing.
void DisplayerPrint(const QString& sLeft1, const QString& sRight1, const QString& sLeft2,
                    const QString& sRight2, bool bCenter1, bool bCenter2)
{
    if (!g_ctl || g_port == 0)
        return;
    auto report = [](long n, const QString& desc) {
        const QString text = ErrorReport::Text(n, desc, QStringLiteral("DisplayerPrint"), ErrObjKind::Module,
                                               QStringLiteral("modDisplayer")) +
                             QStringLiteral("\nPORT: ") + QString::number(g_port);
        modMsgBox::ShowBox(text, QString(), modMsgBox::StyleOkOnly);
    };
    if (g_ctl->IsOpen()) {
        // Blocks the calling thread for half a second to let an earlier output finish. If the port
        // is still open after that, this output is dropped without a message.
        QThread::msleep(500);
        if (!g_ctl || g_ctl->IsOpen())
            return;  // the earlier output still holds the port
    }
    const bool opened = g_ctl->Open(g_port, QStringLiteral("9600,n,8,1"));
    if (!opened)
        report(8002, QStringLiteral("Invalid port number ") + g_ctl->LastError());
    const QByteArray out = BuildOutput(sLeft1, sRight1, sLeft2, sRight2, bCenter1, bCenter2);
    if (opened && !g_ctl->Write(out))
        report(8005, QStringLiteral("Port already open ") + g_ctl->LastError());
    if (opened)
        g_ctl->Close();
}

void Setup(std::unique_ptr<SerialLink> link)
{
    modMain::UseCustDisplay = true;
    g_owned = link ? std::move(link) : MakeSerialLink();
    namespace W = WorkstationSettings;
    DisplayerInit(g_owned.get(), int(W::Number(W::CdpPort)), int(W::Number(W::CdpWidth)), int(W::Number(W::CdpLines)),
                  int(W::Number(W::CdpHangul2Byte)) != 0);
    // Four empty centred texts produce lines of spaces only, which blanks the display before the
    // site name is shown.
    DisplayerPrint(QString(), QString(), QString(), QString(), true, true);
    DisplayerPrint(modMain::CurSiteName, QString(), QString(), QString(), true, false);
}

void Reset()
{
    g_ctl = nullptr;
    g_owned.reset();
    g_port = g_width = g_lines = 0;
    g_byteWidth = false;
}
// Registers Reset during static initialisation, so no other code has to call it by name.
[[maybe_unused]] const bool s_reset = StateReset::Add(&Reset);
}
