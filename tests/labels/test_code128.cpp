// The Code 128-B encoder against the symbol table, and every symbol read
// back by an outside reader (zbarimg) from the picture it draws.
#include "core/util/VbError.h"
#include "print/PrnTarget.h"
#include "print/modBarCodePrint.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modBarCodePrint;

namespace {
// A page picture on a plain image, for the outside reader.
class ImageTarget : public PrnTarget {
public:
    ImageTarget(int w, int h, double dpi) : PrnTarget(true), m_img(w, h, QImage::Format_RGB32), m_dpi(dpi)
    {
        m_img.fill(Qt::white);
        // QImage keeps its resolution in dots per metre, and an inch is 0.0254 m: 300 dpi gives
        // 11811.02, cut to 11811.
        m_img.setDotsPerMeterX(int(dpi / 0.0254));
        m_img.setDotsPerMeterY(int(dpi / 0.0254));
        m_p.begin(&m_img);
    }
    QPainter* Painter() override { return &m_p; }
    QPaintDevice* Device() override { return &m_img; }
    double Dpi() const override { return m_dpi; }
    double WidthPixels() const override { return 1; }
    // Ending the painter first completes the drawing, so nothing can be painted on this target
    // after the call. The returned QImage shares its pixel data by reference count and stays valid
    // once the target is gone.
    QImage Done()
    {
        m_p.end();
        return m_img;
    }

private:
    QImage m_img;
    double m_dpi;
    // Declared after m_img so that it is destroyed first: a painter must not outlive the device it
    // is active on.
    QPainter m_p;
};

// Modules of one symbol value as bar/space widths.
QString widths(const QString& pattern)
{
    // Run-length encoding, one number per run of equal modules: "11010010000" becomes "211214".
    // While every run is shorter than ten modules, the length of the result is the number of runs.
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        qsizetype j = i;
        while (j < pattern.size() && pattern[j] == pattern[i])
            ++j;
        out += QString::number(j - i);
        i = j;
    }
    return out;
}
}

TEST(Code128, SymbolTableRowsAreElevenModulesOfThreeBarsAndThreeSpaces)
{
    QSet<QString> seen;
    // Value 106, the stop symbol, stays out of the loop because its pattern has 13 modules and
    // ends in a bar.
    for (int v = 0; v <= 105; ++v) {
        const QString p = SymbolPattern(v);
        ASSERT_EQ(p.size(), 11) << v;
        // Six runs that begin with a bar and end with a space can only alternate as three of each.
        EXPECT_EQ(widths(p).size(), 6) << v;
        EXPECT_TRUE(p.startsWith(u'1') && p.endsWith(u'0')) << v;
        // Bars add up to an even number of modules in every symbol.
        int bars = 0;
        for (QChar c : p)
            bars += c == u'1';
        EXPECT_EQ(bars % 2, 0) << v;
        seen.insert(p);
    }
    // As many distinct patterns as values 0 to 105, so no two values share one.
    EXPECT_EQ(seen.size(), 106);
    EXPECT_EQ(SymbolPattern(104), QStringLiteral("11010010000"));  // Start B
    EXPECT_EQ(SymbolPattern(103), QStringLiteral("11010000100"));  // Start A
    EXPECT_EQ(SymbolPattern(105), QStringLiteral("11010011100"));  // Start C
    EXPECT_EQ(SymbolPattern(0), QStringLiteral("11011001100"));    // space
    EXPECT_EQ(SymbolPattern(106), QStringLiteral("1100011101011"));
    EXPECT_TRUE(SymbolPattern(-1).isEmpty());
    EXPECT_TRUE(SymbolPattern(107).isEmpty());
}

TEST(Code128, SymbolsHoldStartDataCheckAndStop)
{
    struct Case {
        QString text;
        int check;
    } cases[] = {
        {QString(), 1},                          // 104 mod 103
        {QStringLiteral(" "), 1},                // value 0
        {QStringLiteral("0"), 17},               // 104 + 16
        {QStringLiteral("A"), 34},               // 104 + 33
        {QStringLiteral("AB"), 102},             // 104 + 33 + 34 × 2
        {QStringLiteral("~"), 95},               // 104 + 94
        {QStringLiteral("a1"), (104 + 65 + 17 * 2) % 103},
        {QString(QChar(127)), (104 + 95) % 103},  // DEL, the last of code set B
        {QStringLiteral("8801234567890"), -1},
    };
    for (const Case& c : cases) {
        const QString p = EncodeCode128(c.text);
        const qsizetype n = c.text.size();
        // Start and check take 11 modules each and the stop 14, which makes the 36; an empty text
        // still yields those three symbols.
        ASSERT_EQ(p.size(), 11 * n + 36) << c.text.toStdString();
        EXPECT_EQ(p.left(11), SymbolPattern(104));
        // The 13 modules of SymbolPattern(106) followed by one space module.
        EXPECT_EQ(p.right(14), QStringLiteral("11000111010110"));
        for (qsizetype i = 0; i < n; ++i)
            EXPECT_EQ(p.mid(11 * (i + 1), 11), SymbolPattern(c.text[i].unicode() - 32));
        // The start value counts once and each character's value is weighted by its position from
        // 1. "AB" gives 104 + 33 + 68 = 205, and 205 mod 103 is 102.
        long sum = 104;
        for (qsizetype i = 0; i < n; ++i)
            sum += (c.text[i].unicode() - 32) * (i + 1);
        // A negative entry in the table means the check is taken from the sum: the thirteen digits
        // add up to 2004, which leaves 47.
        const int check = c.check >= 0 ? c.check : int(sum % 103);
        EXPECT_EQ(check, sum % 103);
        EXPECT_EQ(p.mid(11 * (n + 1), 11), SymbolPattern(check)) << c.text.toStdString();
    }
    // Thirteen digits: 179 modules.
    EXPECT_EQ(EncodeCode128(QStringLiteral("8801234567890")).size(), 179);
}

TEST(Code128, CharactersOutsideCodeSetBAreRefusedByName)
{
    // Codes 31 and 128 lie just outside the accepted range of 32 to 127. In the mixed texts a
    // single bad character makes the whole result empty.
    const QString bad[] = {QStringLiteral("88\t01"), QStringLiteral("상품"), QString(QChar(31)), QString(QChar(128)),
                           QStringLiteral("12é")};
    for (const QString& t : bad) {
        EXPECT_TRUE(EncodeCode128(t).isEmpty()) << t.toStdString();
        EXPECT_FALSE(FirstUnencodable(t).isEmpty());
    }
    // The message counts positions from 1 and names the first offending character; a control
    // character is given by its code instead.
    EXPECT_TRUE(UnencodableMessage(QStringLiteral("88상품")).contains(QStringLiteral("3번째 글자 상")));
    EXPECT_TRUE(UnencodableMessage(QStringLiteral("8\t")).contains(QStringLiteral("제어문자(9)")));
    ImageTarget t(100, 100, 300);
    double ox = 0, oy = 0;
    // The vertical origin is passed before the horizontal one.
    EXPECT_THROW(DrawBarCode(QStringLiteral("상품"), 1, 1, 20, 5, oy, ox, &t, 0), VbError);
}

TEST(Code128, EverySymbolReadsBackThroughZbar)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed: the symbols are not read back";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString texts[] = {
        QStringLiteral("8801234567890"), QStringLiteral("0123456789"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz"), QStringLiteral("!\"#$%&'()*+,-./"), QStringLiteral(":;<=>?@[\\]^_`{|}~"),
        QStringLiteral("A B-12/x"), QStringLiteral("P00001"), QStringLiteral("a")};
    const double dpi = 300, px = 6;  // six pixels a module, two a box
    int n = 0;
    for (const QString& text : texts) {
        const int modules = int(EncodeCode128(text).size());
        ASSERT_GT(modules, 0);
        // At 300 dpi six pixels are 0.508 mm, and a symbol drawn modules * mm wide gets exactly
        // that per module.
        const double mm = px / dpi * 25.4;
        const double quiet = 12 * mm;
        const bool label = n % 2 == 1;  // every other one as a whole label with texts
        // The 24 extra modules are the blank margin of 12 on either side, which a reader needs to
        // find the ends of the symbol.
        ImageTarget t(int((modules + 24) * px), int(24 / 25.4 * dpi), dpi);
        t.SetScaleMode(PrnTarget::ScaleMillimeters);
        if (label) {
            // DrawLabel takes no target argument, so the target and origins are set beforehand.
            // The target is reset after drawing because t ends with this pass of the loop.
            SetTarget(&t);
            SetOrigins(quiet, 2);
            QString a = QStringLiteral("볼트(M6)"), b = QStringLiteral("\\1,000"), c = text, d;
            DrawLabel(0, 0, modules * mm, 18, 0, text, 4, a, b, c, d);
            SetTarget(nullptr);
        } else {
            double ox = quiet, oy = 2;
            DrawBarCode(text, 0, 0, modules * mm, 18, oy, ox, &t, 0);
        }
        // The counter moves on only here, after its parity has chosen the drawing path, so
        // odd-numbered files hold whole labels.
        const QString file = dir.filePath(QStringLiteral("sym%1.png").arg(n++));
        ASSERT_TRUE(t.Done().save(file));
        QProcess p;
        // With --raw the reader prints the data without the symbology name in front, so the output
        // can be compared with the text directly.
        p.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        // Also false when the process could not be started, not just after 20 seconds.
        ASSERT_TRUE(p.waitForFinished(20000));
        QString out = QString::fromUtf8(p.readAllStandardOutput());
        // Only the one line end that zbarimg adds is removed; any other difference still fails the
        // comparison.
        if (out.endsWith(u'\n'))
            out.chop(1);
        EXPECT_EQ(out, text) << "file " << file.toStdString();
    }
}
