/*
 * Builds the byte blocks for thermal label printers from the label rows, in TSPL or EPL2. Blocks
 * starts with the setup block, then a Job collects commands as text for each row and flush turns
 * them into CP949 bytes. Copies decides which rows print and how often, for the checks and the
 * output alike. RefusedRow is the check to run before Blocks, because Blocks writes barcodes
 * without testing their characters. Nothing is sent here; the caller gets the blocks and, if
 * wanted, the block count reached after each row.
 */
#include "labels/ThermalLabels.h"
#include "core/util/Cp949.h"
#include "core/util/modBasic.h"
#include "labels/LabelSettings.h"

namespace ThermalLabels {
namespace {
const QByteArray kCrLf = "\r\n";
const QString kDq = QStringLiteral("\"");

// Numbers in their shortest decimal form: 10, 20.5.
QString num(double v)
{
    // The check for a point ends the trimming: 20.500000 becomes 20.5 and 100.000000 becomes 100,
    // not 1. Tiny negative values would leave "-0", which is turned into 0.
    QString t = QString::number(v, 'f', 6);
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

bool isControl(QChar c) { return c.unicode() < 32 || c.unicode() == 127; }

// Text for a quoted field: control characters (a line break in a name)
// become blanks, a double quote two apostrophes.
QString fieldText(QString t)
{
    // A quote would end the quoted field early and a line break would end the command, so neither
    // may reach the printer from a product text.
    for (QChar& c : t)
        if (isControl(c))
            c = u' ';
    return t.replace(kDq, QStringLiteral("''"));
}

// EPL2 takes a backslash in a quoted field as the start of an escape.
QString epl(const QString& t, int kind)
{
    // Applied after fieldText and after NormLine has measured its text, so the doubled backslash,
    // for example of the price sign, does not count towards the line's width.
    return kind == Epl2 ? QString(t).replace(u'\\', QStringLiteral("\\\\")) : t;
}

// Collects the output of one Blocks call. Settings and options are held by reference and must
// outlive it. The column counter carries over from row to row, because products share a line of
// labels when several stand side by side.
struct Job {
    Job(const Settings& settings, const Options& options) : s(settings), o(options) {}
    const Settings& s;
    const Options& o;
    int column = 0;
    QList<QByteArray> blocks;
    QString block;

    void line(const QString& l) { block += l + QStringLiteral("\r\n"); }
    void flush()
    {
        if (!block.isEmpty())
            blocks << Cp949::FromUnicode(block);
        block.clear();
    }
    // Writes the texts of one label, shifted right by offset dots. Empty norm and code lines are
    // left out, while the name is written whenever it is switched on, even if empty.
    void texts(const Row& r, int offset)
    {
        const QString font = o.kind == Epl2 ? (s.koreanMemory ? QStringLiteral("8") : QStringLiteral("3")) : s.font;
        const QString name = epl(fieldText(r.name), o.kind);
        const QString norm = epl(fieldText(NormLine(r, s, o)), o.kind);
        const QString code2 = s.printCode2 ? epl(fieldText(r.code2), o.kind) : QString();
        auto text = [&](int x, int y, const QString& t) {
            if (o.kind == Epl2)
                line(u'A' + num(x + offset) + u',' + num(y) + QStringLiteral(",0,") + font + QStringLiteral(",1,1,N,") +
                     kDq + t + kDq);
            else
                line(QStringLiteral("TEXT ") + num(x + offset) + u',' + num(y) + u',' + kDq + font + kDq +
                     QStringLiteral(" ,0,1,1,") + kDq + t + kDq);
        };
        if (s.printName)
            text(s.nameX, s.nameY, name);
        if (!norm.isEmpty())
            text(s.normX, s.normY, norm);
        if (!code2.isEmpty())
            text(s.code2X, s.code2Y, code2);
    }
    // Single-column labels: the row is sent as one label and the printer repeats it n times, so a
    // row is one block however many copies it has.
    void one(const Row& r, int n)
    {
        if (o.kind == Epl2) {
            line({});
            line(QStringLiteral("N"));
            texts(r, 0);
            line(u'B' + num(s.barX) + u',' + num(s.barY) + QStringLiteral(",0,") + s.barType2 + QStringLiteral(",2,4,") +
                 num(s.barHeight) + QStringLiteral(",B,") + kDq + epl(r.barcode, o.kind) + kDq);
            line(u'P' + num(n));
        } else {
            line(QStringLiteral("CLS "));
            line(QStringLiteral("SET COUNTER @1 1"));
            line(QStringLiteral("@1=") + kDq + r.barcode + kDq);
            texts(r, 0);
            line(QStringLiteral("BARCODE ") + num(s.barX) + u',' + num(s.barY) + u',' + kDq + s.barType + kDq + u',' +
                 num(s.barHeight) + QStringLiteral(",1,0,2,2,@1"));
            line(QStringLiteral("PRINT 1,") + num(n));
        }
        flush();
    }
    // Labels side by side cannot use the printer's copy count, since neighbours may be different
    // products; each label is written out and a line is printed when full. With 2 across and rows
    // of 3 and 1 copies, the first row prints one line and leaves its third label waiting, and the
    // second row fills that line and prints it.
    void columns(const Row& r, int n)
    {
        if (column == 0)
            line(QStringLiteral("CLS "));
        for (int i = 0; i < n; ++i) {
            // Column width in millimetres times 8 dots: with a width of 50 the second column
            // starts 400 dots to the right.
            const int offset = 8 * (s.columnWidth * column);
            texts(r, offset);
            line(QStringLiteral("BARCODE ") + num(s.barX + offset) + u',' + num(s.barY) + u',' + kDq + s.barType + kDq +
                 u',' + num(s.barHeight) + QStringLiteral(",1,0,2,2,") + kDq + r.barcode + kDq);
            if (++column >= s.across) {
                line(QStringLiteral("PRINT 1,1"));
                column = 0;
                // The image is cleared here only if this row has more labels; otherwise the next
                // row clears it on finding column 0.
                if (i + 1 < n)
                    line(QStringLiteral("CLS "));
            }
        }
        flush();
    }
};
}

QString LptDeviceKey() { return QStringLiteral("LPT장치"); }
QString ComDeviceKey(int port) { return QStringLiteral("COM%1장치").arg(port); }
// Ports count from 1 and the device names from 0: port 1 is /dev/ttyS0.
QString DefaultComDevice(int port) { return QStringLiteral("/dev/ttyS%1").arg(port - 1); }

Settings Settings::Read()
{
    using namespace LabelSettings;
    Settings s;
    auto w = [](const char* key, int def) { return Whole(Num(QString::fromUtf8(key), def)); };
    // Only the number 1 switches these on, unlike the Korean memory setting below, where any
    // number but 0 does.
    auto on = [](const char* key, int def) { return Num(QString::fromUtf8(key), def) == 1; };
    s.portType = w("PORTTYPE", 1);
    s.width = w("라벨폭", 40);
    s.length = Num(QStringLiteral("라벨길이"), 20);
    s.gap = Num(QStringLiteral("라벨간격"), 3);
    s.reverse = w("역방향인쇄", 0);
    s.nameX = w("상품명X좌표", 10);
    s.nameY = w("상품명Y좌표", 10);
    s.normX = w("규격X좌표", 10);
    s.normY = w("규격Y좌표", 20);
    s.code2X = w("관리코드X좌표", 10);
    s.code2Y = w("관리코드Y좌표", 20);
    s.barX = w("바코드X좌표", 10);
    s.barY = w("바코드Y좌표", 50);
    s.barHeight = w("바코드높이", 60);
    s.printName = on("상품명인쇄", 1);
    s.printNorm = on("규격인쇄", 1);
    s.printCode2 = on("관리코드인쇄", 0);
    s.font = Get(QStringLiteral("상품명폰트"), QStringLiteral("K"));
    s.barType = Get(QStringLiteral("바코드종류"), QStringLiteral("128M"));
    s.across = w("단수", 1);
    s.columnWidth = w("한단폭", 0);
    s.barType2 = Get(QStringLiteral("바코드종류2"), QStringLiteral("1"));
    s.koreanMemory = Num(QStringLiteral("한글메모리"), 0) != 0;
    s.lptDevice = Get(LptDeviceKey(), QStringLiteral("/dev/usb/lp0")).trimmed();
    // Other port types leave the serial device empty.
    if (s.portType >= 1 && s.portType <= 9)
        s.comDevice = Get(ComDeviceKey(s.portType), DefaultComDevice(s.portType)).trimmed();
    return s;
}

int Copies(const Row& r)
{
    if (r.barcode.isEmpty())
        return 0;
    const int n = LabelSettings::Whole(r.copies);
    return n < 1 ? 0 : n;
}

// Returns the index from 0 of the first row whose barcode cannot be sent, or -1; the message
// counts rows from 1. Names are repaired by fieldText, but a barcode is refused instead, because a
// replaced character would make it a different code.
int RefusedRow(const QList<Row>& rows, QString* message)
{
    for (int i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        if (!Copies(r))
            continue;
        QString bad;
        for (QChar c : r.barcode)
            if (isControl(c) || c == u'"') {
                bad = c == u'"' ? QStringLiteral("따옴표(\")") : QStringLiteral("제어문자");
                break;
            }
        if (bad.isEmpty() && !Cp949::CanHold(r.barcode))
            bad = Cp949::FirstUnstorable(r.barcode);
        if (!bad.isEmpty()) {
            if (message)
                *message = QStringLiteral("%1번째 줄의 바코드[%2]에 라벨프린터로 보낼 수 없는 글자 %3이(가) 있습니다.\r\n"
                                          "바코드를 고친 뒤 다시 인쇄하세요.")
                               .arg(QString::number(i + 1), r.barcode, bad);
            return i;
        }
    }
    return -1;
}

QString NormLine(const Row& r, const Settings& s, const Options& o)
{
    // Quotes become two characters on the label: measured as printed.
    QString line = s.printNorm ? fieldText(r.norm) : QString();
    if (r.price != 0 && o.printPrice) {
        const double p = o.plus10 ? r.price * 1.1 : r.price;
        const QString price = u'\\' + modBasic::FormatDecNum(p, o.priceDecimals, true, true);
        const qsizetype len = Cp949::ByteLen(line + u' ' + price);
        // The price is set flush right in a line of 22 bytes, where a Hangul syllable takes two. A
        // norm of 4 bytes and a price of 6 give len 11, so 11 blanks and the separating one go
        // between them: 4 + 12 + 6 = 22. If both do not fit, the price is dropped and the norm
        // stays whole.
        if (len <= 22)
            line += QString(22 - len, u' ') + u' ' + price;
    }
    return line;
}

// Label size and gap for the whole job. EPL2 takes dots, 8 to the millimetre, so 40 by 20 mm with
// a gap of 3 becomes q320 and Q160,24; TSPL takes the millimetres as they are.
QByteArray SetupBlock(const Settings& s, int kind)
{
    QString b;
    auto line = [&](const QString& l) { b += l + QStringLiteral("\r\n"); };
    if (kind == Epl2) {
        line({});
        line(u'q' + num(s.width * 8));
        line(u'Q' + num(s.length * 8) + u',' + num(s.gap * 8));
        if (s.reverse == 1)
            line(QStringLiteral("ZB"));
    } else {
        line(QStringLiteral("SIZE ") + num(s.width) + QStringLiteral(" mm,") + num(s.length) + QStringLiteral(" mm"));
        line(QStringLiteral("GAP ") + num(s.gap) + QStringLiteral(" mm, 0 mm"));
        line(QStringLiteral("HOME"));
        line(QStringLiteral("DENSITY 8 "));
        line(QStringLiteral("SPEED 2.0 "));
        line(QStringLiteral("DIRECTION ") + num(s.reverse) + u' ');
        line(QStringLiteral("REFERENCE 0, 0 "));
        line(QStringLiteral("SET CUTTER OFF "));
        line(QStringLiteral("SET PEEL OFF "));
    }
    return Cp949::FromUnicode(b);
}

QList<QByteArray> Blocks(const QList<Row>& rows, const Settings& s, const Options& o, QList<int>* rowEnds)
{
    Job job(s, o);
    job.blocks.reserve(rows.size() + 2);
    job.blocks << SetupBlock(s, o.kind);
    // Several labels side by side are supported for TSPL only; with EPL2 the setting has no
    // effect.
    const bool across = o.kind == Tspl && s.across >= 2;
    if (rowEnds)
        rowEnds->clear();
    for (const Row& r : rows) {
        const int n = Copies(r);
        if (n) {
            if (across)
                job.columns(r, n);
            else
                job.one(r, n);
        }
        // Added for rows without labels too, so the list keeps one entry per row; such a row
        // repeats the count before it. The setup block is included, so a first row that prints
        // ends at 2.
        if (rowEnds)
            rowEnds->append(int(job.blocks.size()));
    }
    // A last line that is not full has not been printed yet. Its closing block comes after the
    // last entry of rowEnds, so sending only up to that entry would leave those labels in the
    // printer.
    if (across && job.column != 0) {
        job.line(QStringLiteral("PRINT 1,1"));
        job.flush();
    }
    return job.blocks;
}
}
