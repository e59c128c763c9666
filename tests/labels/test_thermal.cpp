// Thermal label printer streams (TSPL, EPL2) per setting, and the ports
// they go out on: a serial line through a pseudo-terminal pair and the
// parallel port as a device file.
#include "core/util/Cp949.h"
#include "labels/LabelSettings.h"
#include "labels/ThermalLabels.h"
#include "labels/ThermalPort.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

using namespace ThermalLabels;

namespace {
// Settings are read anew at each call, so a set() made before it takes effect. The joined bytes
// are decoded from code page 949 so that they compare with plain literals.
QString stream(const QList<Row>& rows, const Options& o)
{
    QByteArray all;
    for (const QByteArray& b : Blocks(rows, Settings::Read(), o))
        all += b;
    return Cp949::ToUnicode(all);
}
// Every line gets a CRLF, the last one too, and an empty string stands for a bare CRLF. The
// expected text therefore has to match the stream to its final line end.
QString lines(std::initializer_list<const char*> l)
{
    QString s;
    for (const char* x : l)
        s += QString::fromUtf8(x) + QStringLiteral("\r\n");
    return s;
}
void set(const char* key, const char* value) { LabelSettings::Set(QString::fromUtf8(key), QString::fromUtf8(value)); }
Row row(const char* name, const char* norm, const char* code, double copies, double price = 0, const char* code2 = "")
{
    Row r;
    r.name = QString::fromUtf8(name);
    r.norm = QString::fromUtf8(norm);
    r.barcode = QString::fromUtf8(code);
    r.copies = copies;
    r.price = price;
    r.code2 = QString::fromUtf8(code2);
    return r;
}
// The setup block for a 40 x 20 mm label with a 3 mm gap. The spaces at the line ends are part of
// the comparison.
const QString kTsplSetup = lines({"SIZE 40 mm,20 mm", "GAP 3 mm, 0 mm", "HOME", "DENSITY 8 ", "SPEED 2.0 ", "DIRECTION 0 ",
                                  "REFERENCE 0, 0 ", "SET CUTTER OFF ", "SET PEEL OFF "});
}

TEST(ThermalStreams, TsplWithNothingStored)
{
    Options o;
    // Three copies make one label block with "PRINT 1,3", not three blocks. The barcode text is
    // held in counter @1, and the BARCODE line refers to it without quotes.
    EXPECT_EQ(stream({row("볼트", "M6", "8801", 3)}, o),
              kTsplSetup + lines({"CLS ", "SET COUNTER @1 1", "@1=\"8801\"", "TEXT 10,10,\"K\" ,0,1,1,\"볼트\"",
                                  "TEXT 10,20,\"K\" ,0,1,1,\"M6\"", "BARCODE 10,50,\"128M\",60,1,0,2,2,@1", "PRINT 1,3"}));
    // Korean text goes out in code page 949, two bytes a character.
    const QList<QByteArray> b = Blocks({row("볼트", "", "1", 1)}, Settings::Read(), o);
    // Block 0 is the setup and block 1 the first label. value(1) gives an empty array if that
    // block is absent, so the check fails without reading out of range.
    const QByteArray name = Cp949::FromUnicode(QStringLiteral("볼트"));
    EXPECT_EQ(name.size(), 4);
    EXPECT_TRUE(b.value(1).contains("\"" + name + "\""));
}

TEST(ThermalStreams, TsplPerSetting)
{
    set("라벨폭", "50");
    set("라벨길이", "20.5");
    set("라벨간격", "2.5");
    set("역방향인쇄", "1");
    set("상품명인쇄", "0");
    set("관리코드인쇄", "1");
    set("관리코드X좌표", "12.6");
    set("관리코드Y좌표", "30");
    set("바코드종류", "EAN13");
    set("바코드높이", "48");
    Options o;
    // Only the first of the three rows prints: the second has no barcode, and 0.4 copies of the
    // third round to 0. The X position 12.6 goes out as 13, while the sizes 20.5 and 2.5 keep
    // their fraction.
    EXPECT_EQ(stream({row("볼트", "M6", "8801", 1, 0, "A-01"), row("빈", "", "", 5), row("영", "", "1", 0.4)}, o),
              lines({"SIZE 50 mm,20.5 mm", "GAP 2.5 mm, 0 mm", "HOME", "DENSITY 8 ", "SPEED 2.0 ", "DIRECTION 1 ",
                     "REFERENCE 0, 0 ", "SET CUTTER OFF ", "SET PEEL OFF "}) +
                  lines({"CLS ", "SET COUNTER @1 1", "@1=\"8801\"", "TEXT 10,20,\"K\" ,0,1,1,\"M6\"",
                         "TEXT 13,30,\"K\" ,0,1,1,\"A-01\"", "BARCODE 10,50,\"EAN13\",48,1,0,2,2,@1", "PRINT 1,1"}));
}

TEST(ThermalStreams, TsplLabelsAcrossCarryTheColumnOverRows)
{
    set("단수", "2");
    set("한단폭", "50");
    set("규격인쇄", "0");
    Options o;
    // With labels across, the barcode stands quoted in its own line instead of going through the
    // counter. The temporary byte arrays live until the return statement ends, so the pointers are
    // still valid while lines() copies them.
    auto label = [](int x, const char* name, const char* code) {
        return lines({QStringLiteral("TEXT %1,10,\"K\" ,0,1,1,\"%2\"").arg(x).arg(QString::fromUtf8(name)).toUtf8().constData(),
                      QStringLiteral("BARCODE %1,50,\"128M\",60,1,0,2,2,\"%2\"").arg(x).arg(QString::fromUtf8(code)).toUtf8().constData()});
    };
    const QString clsLine = lines({"CLS "}), print = lines({"PRINT 1,1"});
    // Three of A and two of B fill two columns as A A, A B, B, and the last row is printed half
    // empty. The second column starts 50 mm to the right: 50 x 8 dots = 400, plus the 10 of the
    // first gives 410.
    EXPECT_EQ(stream({row("A", "x", "1", 3), row("B", "x", "2", 2)}, o),
              kTsplSetup + clsLine + label(10, "A", "1") + label(410, "A", "1") + print + clsLine + label(10, "A", "1") +
                  label(410, "B", "2") + print + clsLine + label(10, "B", "2") + print);
    // The EasyCoder always prints one across.
    o.kind = Epl2;
    // The two-across setting is still stored here, yet no text may land at the second column's
    // 410.
    EXPECT_FALSE(stream({row("A", "", "1", 3)}, o).contains(QStringLiteral("410")));
}

TEST(ThermalStreams, Epl2DefaultsAndSettings)
{
    Options o;
    o.kind = Epl2;
    // Sizes are in dots, 8 to the millimetre: width 40 gives q320, length 20 gives Q160 and gap 3
    // gives 24. Both blocks open with an empty line, and the copies go into P2.
    EXPECT_EQ(stream({row("볼트", "M6", "8801", 2)}, o),
              lines({"", "q320", "Q160,24"}) + lines({"", "N", "A10,10,0,3,1,1,N,\"볼트\"", "A10,20,0,3,1,1,N,\"M6\"",
                                                      "B10,50,0,1,2,4,60,B,\"8801\"", "P2"}));
    set("역방향인쇄", "1");
    set("한글메모리", "1");
    set("바코드종류2", "E30");
    set("라벨길이", "25.5");
    // A length of 25.5 mm gives 204 dots. Backslashes are doubled in the name and in the barcode
    // alike, and the empty 규격 leaves no A line behind.
    EXPECT_EQ(stream({row("A\\B", "", "88\\01", 1)}, o),
              lines({"", "q320", "Q204,24", "ZB"}) +
                  lines({"", "N", "A10,10,0,8,1,1,N,\"A\\\\B\"", "B10,50,0,E30,2,4,60,B,\"88\\\\01\"", "P1"}));
}

TEST(ThermalStreams, PriceStandsAtTheRightEndOfTheNormLine)
{
    // From here the test changes this copy of the settings directly; nothing is written back to
    // the store.
    Settings s = Settings::Read();
    Options o;
    o.printPrice = true;
    // The line is 22 bytes wide: 4 for "10kg", 12 spaces and 6 for the price.
    EXPECT_EQ(NormLine(row("", "10kg", "1", 1, 1000), s, o), QStringLiteral("10kg") + QString(12, u' ') + QStringLiteral("\\1,000"));
    o.plus10 = true;
    // plus10 adds a tenth to the price, 1000 to 1,100. The text is as long as before, so the
    // padding stays at 12.
    EXPECT_EQ(NormLine(row("", "10kg", "1", 1, 1000), s, o), QStringLiteral("10kg") + QString(12, u' ') + QStringLiteral("\\1,100"));
    // Korean counts two bytes; the line stays 22 bytes.
    EXPECT_EQ(Cp949::ByteLen(NormLine(row("", "한글규격", "1", 1, 1000), s, o)), 22);
    // A quote prints as two: the price still ends at byte 22.
    EXPECT_EQ(Cp949::ByteLen(NormLine(row("", "12\"", "1", 1, 1000), s, o)), 22);
    // Too long for the price: the 규격 alone.
    EXPECT_EQ(NormLine(row("", "1234567890123456", "1", 1, 1000), s, o), QStringLiteral("1234567890123456"));
    // No 규격 printed: the price alone at that place.
    s.printNorm = false;
    // The price keeps its place at the right end: 16 spaces and 6 characters are again 22.
    EXPECT_EQ(NormLine(row("", "10kg", "1", 1, 1000), s, o), QString(16, u' ') + QStringLiteral("\\1,100"));
    o.printPrice = false;
    EXPECT_EQ(NormLine(row("", "10kg", "1", 1, 1000), s, o), QString());
}

TEST(ThermalStreams, QuotesAndControlCharactersNeverBreakAField)
{
    Options o;
    // In names and 규격 a double quote becomes two single quotes, and CR and LF become one space
    // each, so "\r\n" leaves two spaces.
    const QString s = stream({row("3\" 볼트\r\n특가", "1/2\"", "8801", 1, 0, "A\"1")}, o);
    EXPECT_TRUE(s.contains(QStringLiteral("\"3'' 볼트  특가\"")));
    EXPECT_TRUE(s.contains(QStringLiteral("\"1/2''\"")));
    // Copies rounded to the nearest, halves to even: 2.5 gives 2, 3.5 gives 4.
    EXPECT_EQ(Copies(row("", "", "1", 2.5)), 2);
    EXPECT_EQ(Copies(row("", "", "1", 3.5)), 4);
    EXPECT_EQ(Copies(row("", "", "1", 0.4)), 0);
    // Without a barcode the count is 0, whatever number of copies the row asks for.
    EXPECT_EQ(Copies(row("", "", "", 5)), 0);
    // A barcode that cannot stand in its quoted field refuses the job.
    QString why;
    // The result is the row's index from 0, while the message counts from 1: index 1 is reported
    // as "2번째 줄". A barcode is refused rather than altered as a name is, since changed bars would
    // scan as another code.
    EXPECT_EQ(RefusedRow({row("a", "", "1", 1), row("b", "", "88\"01", 1)}, &why), 1);
    EXPECT_TRUE(why.contains(QStringLiteral("2번째 줄")));
    // A carriage return refuses the row just as a quote does.
    EXPECT_EQ(RefusedRow({row("b", "", "88\r01", 1)}, &why), 0);
    EXPECT_EQ(RefusedRow({row("b", "", "88\"01", 0)}, &why), -1);  // a row that prints nothing
    EXPECT_EQ(RefusedRow({row("b", "", "8801", 1)}, &why), -1);
}

TEST(ThermalPorts, SerialLineThroughAPseudoTerminal)
{
    int master = -1, slave = -1;
    char name[256] = {0};
    // openpty fills in the path of the slave side, which the port then opens by name like a real
    // serial device. The test plays the printer on the master side.
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    set("PORTTYPE", "3");
    // The device path is stored under the key for port type 3, the type set just before, and
    // Settings::Read has to pick that one as comDevice.
    LabelSettings::Set(ComDeviceKey(3), QString::fromLocal8Bit(name));
    const Settings s = Settings::Read();
    EXPECT_EQ(s.comDevice, QString::fromLocal8Bit(name));
    Options o;
    const QList<QByteArray> blocks = Blocks({row("볼트", "M6", "8801", 2), row("너트", "", "8802", 1)}, s, o);
    QByteArray want;
    for (const QByteArray& b : blocks)
        want += b;
    ThermalPort port;
    ASSERT_TRUE(port.Open(s));
    // All blocks are sent before the first read, so the job has to stay small enough for the
    // terminal's buffer.
    for (const QByteArray& b : blocks)
        ASSERT_TRUE(port.Send(b));
    QByteArray got;
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    // The bytes may arrive in pieces. The loop ends once enough have come, or after 50 waits of
    // 100 ms, about five seconds.
    for (int tries = 0; got.size() < want.size() && tries < 50; ++tries) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) > 0) {
            char buf[4096];
            const ssize_t n = ::read(master, buf, sizeof buf);
            // The master does not block, so a read can return -1; only a positive count may reach
            // append.
            if (n > 0)
                got.append(buf, n);
        }
    }
    EXPECT_TRUE(port.Close());
    ::close(slave);
    ::close(master);
    // A terminal by default turns "\n" into "\r\n" on output. Equal bytes show that the port
    // switched this off, and that nothing is added between blocks on a serial line.
    EXPECT_EQ(got, want);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(ThermalPorts, ParallelPortAsADeviceFileAndItsFailures)
{
    QTemporaryDir dir;
    // No such file exists yet; it is there once the port has been opened and written to.
    const QString path = dir.filePath(QStringLiteral("lp0"));
    set("PORTTYPE", "0");
    LabelSettings::Set(LptDeviceKey(), path);
    Settings s = Settings::Read();
    Options o;
    const QList<QByteArray> blocks = Blocks({row("볼트", "M6", "8801", 1)}, s, o);
    ThermalPort port;
    ASSERT_TRUE(port.Open(s));
    for (const QByteArray& b : blocks)
        ASSERT_TRUE(port.Send(b));
    ASSERT_TRUE(port.Close());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Unlike the serial line, this port sends a further CRLF after each block.
    EXPECT_EQ(f.readAll(), blocks[0] + "\r\n" + blocks[1] + "\r\n");

    // A device that is not there, a queue name lp would misread, a missing serial device.
    TestEnv::Clear();
    // The parent folder "none" does not exist, so the file cannot be created either.
    s.lptDevice = dir.filePath(QStringLiteral("none/lp0"));
    EXPECT_FALSE(port.Open(s));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("in procedure Print_PortOpen of Form FrmProd_prnbar")));
    TestEnv::Clear();
    // lp takes a leading dash as the start of an option, so such a name has to be turned down
    // before it gets there.
    s.lptDevice = QStringLiteral("-o evil");
    EXPECT_FALSE(port.Open(s));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("Print_PortOpen")));
    // Letters, digits, an underscore and an inner hyphen are accepted; a space is not.
    EXPECT_TRUE(ThermalPort::IsQueueName(QStringLiteral("Label_TTP-243")));
    EXPECT_FALSE(ThermalPort::IsQueueName(QStringLiteral("a b")));
    TestEnv::Clear();
    // The type and the device are changed in the settings copy, and the port object that failed
    // twice above is used again.
    s.portType = 4;
    s.comDevice = dir.filePath(QStringLiteral("ttyNone"));
    EXPECT_FALSE(port.Open(s));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("Print_PortOpen")));
}
