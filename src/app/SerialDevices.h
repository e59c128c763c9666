#pragma once
// The serial devices of a workstation besides caller ID: the barcode scanner,
// whose frames are typed into the focused control, and the customer display
// pole. Both go through SerialLink, a small port interface with a real
// implementation over QSerialPort; tests hand in their own links.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

// One serial port as the devices use it.
class SerialLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialLink() override = default;
    // settings: "9600,N,8,1" (speed, parity letter, data bits, stop bits).
    virtual bool Open(int portNumber, const QString& settings) = 0;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    virtual bool Write(const QByteArray& bytes) = 0;
    virtual QString LastError() const { return {}; }
    // Turns the request-to-send line on or off (the scanner wants it on).
    virtual void SetRts(bool on) {}
signals:
    // Characters received, in arrival order.
    void Received(const QByteArray& bytes);
};

// The platform's port name of a port number ("COM3" on Windows, else the
// third serial device "ttyS2").
QString SerialPortName(int portNumber);
// Makes the real link (QSerialPort).
std::unique_ptr<SerialLink> MakeSerialLink(QObject* parent = nullptr);

// The scanner's frame assembly: characters in, complete codes out.
class ScannerFrames {
public:
    // Appends received text; returns true with the code when a frame ended
    // with character 3 or 13. The frame's first character is dropped, and a
    // leading "F" of the rest.
    bool Feed(const QString& text, QString* code);
    // Appends received text and returns the codes of every frame it
    // completes, in order; a frame's rest stays pending.
    QStringList FeedAll(const QString& text);
    QString Pending() const { return m_buf; }
    void Clear() { m_buf.clear(); }

private:
    QString m_buf;
};

namespace SerialScanner {
// What the scanner types: the code then Enter, into the focused control.
using TypeHandler = std::function<void(const QString& code)>;
void SetTypeHandler(TypeHandler h);  // tests; empty restores typing
// Default typing: each character as a key event of its own, then Enter.
void TypeIntoFocus(const QString& code);

// Load step of the main window: port from the scanner settings, opened.
// Raises VbError when the port cannot be opened.
void Setup(std::unique_ptr<SerialLink> link = nullptr);
void Close();
bool IsOpen();
// Handles received bytes (also what the port's receive signal calls).
void OnReceive(const QByteArray& bytes);
}

namespace modDisplayer {
// Stores the display parameters; port 0 means no display.
void DisplayerInit(SerialLink* ctl, int port, int width, int lines, bool byteWidth);
// Writes two lines (each a left and a right text, or one centred text).
void DisplayerPrint(const QString& sLeft1, const QString& sRight1, const QString& sLeft2,
                    const QString& sRight2, bool bCenter1, bool bCenter2);
// One display line of the given width (characters, or code page 949 bytes).
QString BuildLine(const QString& left, const QString& right, bool center, int width, bool byteWidth);
// The bytes of one output: home command 11, line 1, line 2 (empty with one line).
QByteArray BuildOutput(const QString& sLeft1, const QString& sRight1, const QString& sLeft2,
                       const QString& sRight2, bool bCenter1, bool bCenter2);
// Load step: reads the display settings, clears the display and shows the
// site name. The link defaults to a real port owned by the module.
void Setup(std::unique_ptr<SerialLink> link = nullptr);
// Forgets the parameters and the owned link (tests, shutdown).
void Reset();
}
