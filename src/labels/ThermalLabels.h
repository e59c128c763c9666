#pragma once
// Command streams of the two thermal label printers: TSPL for the TTP-243
// (printer kind 1) and EPL2 line commands for the EasyCoder C4 (kind 2),
// in code page 949, from the rows of the label list and the settings.
#include <QByteArray>
#include <QList>
#include <QString>

namespace ThermalLabels {
enum Kind { Tspl = 1, Epl2 = 2 };

// One row of the label list.
struct Row {
    QString name, norm, barcode, code2;
    double price = 0;
    double copies = 0;
};

// The job parameters, read at the start of every job.
struct Settings {
    int portType = 1;  // 0 the parallel port (device file or queue), 1 to 9 COM1 to COM9
    int width = 40;
    double length = 20, gap = 3;
    int reverse = 0;
    int nameX = 10, nameY = 10, normX = 10, normY = 20, code2X = 10, code2Y = 20, barX = 10, barY = 50;
    int barHeight = 60;
    bool printName = true, printNorm = true, printCode2 = false;
    QString font = QStringLiteral("K");
    QString barType = QStringLiteral("128M");
    int across = 1;
    int columnWidth = 0;
    QString barType2 = QStringLiteral("1");
    bool koreanMemory = false;
    // Where the parallel port goes: a device file ("/dev/usb/lp0") or a
    // printer queue name; and the serial device of each COM port.
    QString lptDevice = QStringLiteral("/dev/usb/lp0");
    QString comDevice;
    static Settings Read();
};

// Keys of the device of the parallel port and of a COM port.
QString LptDeviceKey();
QString ComDeviceKey(int port);
QString DefaultComDevice(int port);

// What the window's own choices add.
struct Options {
    int kind = Tspl;
    bool printPrice = false;
    bool plus10 = false;
    int priceDecimals = 0;
};

// The number of labels of a row: the copies to the nearest whole number
// (halves to the even one); 0 for a row without a barcode.
int Copies(const Row& r);
// The first printed row whose barcode cannot be sent in a quoted field (a
// double quote, a control character, a character code page 949 lacks),
// with a message naming it; -1 when all can.
int RefusedRow(const QList<Row>& rows, QString* message);
// The blocks of the job, in the order they are sent: the setup block, one
// block per printed row and, for a partly filled row of labels across, the
// closing print. rowEnds, when given, gets for each row the number of
// blocks made once that row is done (so a sender can step once a row).
QList<QByteArray> Blocks(const QList<Row>& rows, const Settings& s, const Options& o, QList<int>* rowEnds = nullptr);
QByteArray SetupBlock(const Settings& s, int kind);
// The 규격 line with the price at its right end (22 bytes), or
// without the price when the two do not fit.
QString NormLine(const Row& r, const Settings& s, const Options& o);
}
