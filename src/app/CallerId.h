#pragma once
// Caller-ID devices of the main window: up to two units (slots 0 and 1) of
// one kind per workstation, the routing of every caller number to the window
// that can act on it, and dialling a customer.
//
// Kinds ("Config"/"SeeIDType"): 0 the one-line unit, 1 the two- and
// four-line unit that reports device messages, 2 the unit of an all-in-one
// point-of-sale terminal that connects asynchronously. Each unit is a
// CallerIdDevice; the real one talks over a serial port, tests script theirs.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class frmMain;
class QWidget;

class CallerIdDevice : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~CallerIdDevice() override = default;
    // Kind 0: opens on "COMn"; 0 is success.
    virtual int OpenPort(const QString& portName) = 0;
    virtual int ClosePort(const QString& portName) = 0;
    virtual bool IsOpen() const = 0;
    // Kind 0: the dial command (command code, digits and two unused texts).
    virtual void Dial(int command, const QString& digits, const QString& a, const QString& b) = 0;
    // Kind 1: non-zero is success; closing takes the slot number.
    virtual int SeeID4Open(int port) = 0;
    virtual int SeeID4Close(int slot) = 0;
    // Kind 2: the outcome arrives as Connection().
    virtual void Connect(int port, const QString& settings) = 0;
signals:
    void Incoming(int kind, const QString& number);            // kind 0
    void Handset(bool lifted);                                  // kind 0
    void Connection(const QString& text);                       // kind 2
    void IncomingLine(int line, const QString& number);         // kind 2
    void Message(const QByteArray& record);                     // kind 1
};

// A unit driven by hand (tests, trying the routing without hardware).
class ScriptedCallerIdDevice : public CallerIdDevice {
    Q_OBJECT
public:
    using CallerIdDevice::CallerIdDevice;
    int openResult = 0, closeResult = 0, seeid4OpenResult = 1, seeid4CloseResult = 1;
    QString connectReply = QStringLiteral("CONNECT");
    QStringList calls;  // what the unit was asked, in order
    bool open = false;

    int OpenPort(const QString& portName) override;
    int ClosePort(const QString& portName) override;
    bool IsOpen() const override { return open; }
    void Dial(int command, const QString& digits, const QString& a, const QString& b) override;
    int SeeID4Open(int port) override;
    int SeeID4Close(int slot) override;
    void Connect(int port, const QString& settings) override;
};

// The serial unit. Its records follow the device-message layout: position 2
// the line, position 3 the event ("C" caller number, "H" handset lifted,
// "h" put down), position 15 the number's length N as a byte value, the
// number from position 16. The dial command goes out as the command byte,
// the digits and a carriage return.
class SerialCallerIdDevice : public CallerIdDevice {
    Q_OBJECT
public:
    SerialCallerIdDevice(int kind, QObject* parent = nullptr);
    ~SerialCallerIdDevice() override;
    int OpenPort(const QString& portName) override;
    int ClosePort(const QString& portName) override;
    bool IsOpen() const override;
    void Dial(int command, const QString& digits, const QString& a, const QString& b) override;
    int SeeID4Open(int port) override;
    int SeeID4Close(int slot) override;
    void Connect(int port, const QString& settings) override;
    // Splits received bytes into records and raises the kind's events.
    void Feed(const QByteArray& bytes);

private:
    bool openOn(const QString& portName, const QString& settings);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// A kind 1 device message: true with the line character and the number
// when position 3 is "C" and the length byte is at least 1.
bool ParseSeeID4Message(const QByteArray& record, QString* line, QString* number);

namespace CallerId {
using Factory = std::function<std::unique_ptr<CallerIdDevice>(int kind, int slot)>;
void SetFactory(Factory f);  // tests; empty restores the serial units
// The window that is active in the application, and whether it is minimised.
using ActiveFinder = std::function<QWidget*(bool* minimised)>;
void SetActiveFinder(ActiveFinder f);

// The main window's members of caller ID.
void OpenSeeID(frmMain* frm);
void CloseSeeID(frmMain* frm);
void InputFromSeeID(const QString& telNum, const QString& sPortNum, bool bDirect);
void AutoDialReady(const QString& sTel, const QString& sTel2);
// Digits to dial: dashes removed, the site's own area code cut off.
QString DialDigits(const QString& number, const QString& areaCode);
// The opened unit of a slot (null when none) and the kind opened last.
CallerIdDevice* Device(int slot);
int OpenedKind();
bool HandsetLifted();
// Forgets devices and state (tests, shutdown).
void Reset();
}
