/*
 * Tests two text encodings and their use together. Base64 here takes ASCII text only and reports
 * bad input with an error box and an empty result. The hex form writes each UTF-16 unit as four
 * hex digits, so text of any language becomes ASCII and can then pass through Base64. The hex
 * form's byte order depends on the character, which makes some codes ambiguous; the reading table
 * fixes how each is resolved.
 */
#include "core/util/modRadix64.h"
#include "core/util/modUniCode.h"
#include "support/TestEnv.h"
#include <QByteArray>
#include <gtest/gtest.h>

TEST(Base64Form, EncodeAndDecode)
{
    // Each row is checked in both directions. The last one covers control characters: bytes 7E 7F
    // 01 split into the six-bit values 31, 39, 60 and 1, which are f, n, 8 and B.
    const struct { const char* text; const char* base64; } cases[] = {
        {"", ""}, {"A", "QQ=="}, {"AB", "QUI="}, {"ABC", "QUJD"}, {"ABCD", "QUJDRA=="},
        {"server=10.0.0.5;db=korvex", "c2VydmVyPTEwLjAuMC41O2RiPWtvcnZleA=="},
        {"~\x7f\x01", "fn8B"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modRadix64::EncodeStr(QString::fromLatin1(c.text)), QString::fromLatin1(c.base64)) << c.text;
        EXPECT_EQ(modRadix64::DecodeStr(QString::fromLatin1(c.base64)), QString::fromLatin1(c.text)) << c.base64;
    }
    // Characters after the last group of four are ignored.
    EXPECT_EQ(modRadix64::DecodeStr(QStringLiteral("QUJDRA")), QStringLiteral("ABC"));
    // Not even one full group, so nothing is decoded; this counts as an empty result, not as an
    // error.
    EXPECT_EQ(modRadix64::DecodeStr(QStringLiteral("QUJ")), QString());
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // 57 characters give 76 on one line.
    const QString long57(57, QLatin1Char('x'));
    const QString enc = modRadix64::EncodeStr(long57);
    EXPECT_EQ(enc.size(), 76);
    // Compared with Qt's own encoder, which puts in no line breaks.
    EXPECT_EQ(enc, QString::fromLatin1(QByteArray(57, 'x').toBase64()));
    EXPECT_EQ(modRadix64::DecodeStr(enc), long57);
}

TEST(Base64Form, FailuresShowTheErrorBox)
{
    // A line break or blank between groups is an error, not skipped. Encoding refuses é as well as
    // Korean, so fitting in Latin-1 is not enough.
    const struct { QString text; bool encode; const char* proc; } cases[] = {
        {QStringLiteral("QUJD\r\nQQ=="), false, "DecodeStr"},
        {QStringLiteral("QUJD QQ=="), false, "DecodeStr"},
        {QStringLiteral("QUJD\n"), false, "DecodeStr"},
        {QStringLiteral("QU*D"), false, "DecodeStr"},
        {QStringLiteral("QUJD가"), false, "DecodeStr"},
        {QStringLiteral("A가B"), true, "EncodeStr"},
        {QStringLiteral("café"), true, "EncodeStr"},
    };
    for (const auto& c : cases) {
        // Boxes from the previous row would spoil the count of one below.
        TestEnv::Clear();
        const QString out = c.encode ? modRadix64::EncodeStr(c.text) : modRadix64::DecodeStr(c.text);
        EXPECT_TRUE(out.isEmpty()) << c.text.toStdString();
        ASSERT_EQ(TestEnv::Boxes().size(), 1) << c.text.toStdString();
        const QString prompt = TestEnv::Boxes().front().prompt;
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("Error "))) << prompt.toStdString();
        // The box must name the procedure that failed, so encoding and decoding errors can be told
        // apart.
        EXPECT_TRUE(prompt.endsWith(QStringLiteral(") in procedure ") + QLatin1String(c.proc))) << prompt.toStdString();
    }
}

TEST(Base64Form, KoreanTextTravelsThroughTheHexForm)
{
    const QString text = QStringLiteral("서울 본사|ADMIN|2024-03-01\r\n끝");
    // The hex step has to come first: EncodeStr refuses Korean, but hex digits are ASCII. Reading
    // undoes the steps in reverse order.
    const QString wire = modRadix64::EncodeStr(modUniCode::TextToHexUnicode(text));
    EXPECT_FALSE(wire.isEmpty());
    EXPECT_EQ(modUniCode::HexUnicodeToText(modRadix64::DecodeStr(wire)), text);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(HexUnicodeForm, Writing)
{
    // The tested characters from the blank to U+00FF have the high byte first, so A is 0041.
    // Control characters such as the tab and units from U+0100 up have the low byte first, so
    // U+AC00 is 00AC. An emoji is two units, D83D and DE00, each swapped by itself.
    const struct { QString text; const char* hex; } cases[] = {
        {QStringLiteral("A1"), "00410031"},
        {QStringLiteral("가"), "00AC"},
        {QStringLiteral("한"), "5CD5"},
        {QStringLiteral("\r\n"), "0D000A00"},
        {QStringLiteral("\t "), "09000020"},
        {QString(), ""},
        {QString(QChar(0x0391)), "9103"},
        {QString(QChar(0x0100)), "0001"},
        {QString(QChar(0x00FF)), "00FF"},
        {QString(QChar(0x0000)), "0000"},
        {QString(QChar(0xFFFF)), "FFFF"},
        {QStringLiteral("😀"), "3DD800DE"},  // two code units
    };
    for (const auto& c : cases)
        EXPECT_EQ(modUniCode::TextToHexUnicode(c.text), QString::fromLatin1(c.hex)) << c.hex;
}

TEST(HexUnicodeForm, Reading)
{
    // A group is first read high byte first and kept if that gives a plain character; otherwise
    // the bytes are swapped. So 0041 is A, while 00AC becomes U+AC00. 0D0A is taken as a line
    // break, although swapping would make it U+0A0D. Hex letters may be of either case.
    const struct { const char* hex; QString text; } cases[] = {
        {"0D0A", QStringLiteral("\r\n")},
        {"0d0a", QStringLiteral("\r\n")},
        {"0D000A00", QStringLiteral("\r\n")},
        {"5cd5", QStringLiteral("한")},
        {"5CD5", QStringLiteral("한")},
        {"00AC", QStringLiteral("가")},  // not U+00AC: that is no plain character
        {"00410031", QStringLiteral("A1")},
        {"0060", QString(QChar(0x6000))},  // the grave accent does not read back
        {"0030", QStringLiteral("0")},     // nor the ideographic space U+3000
        {"004E", QStringLiteral("N")},     // nor U+4E00
        {"007E", QStringLiteral("~")},
        {"007F", QString(QChar(0x7F00))},
        {"0020", QStringLiteral(" ")},
        {"3DD800DE", QStringLiteral("😀")},
        {"", QString()},
        {"zz41", QString(QChar(0x0041))},  // digits end at the first non-hex
        {"zzzz", QString(QChar(0))},
        {"0041ab", QStringLiteral("A") + QChar(0xABAB)},  // a short last group
    };
    for (const auto& c : cases)
        EXPECT_EQ(modUniCode::HexUnicodeToText(QString::fromLatin1(c.hex)), c.text) << c.hex;
}

TEST(HexUnicodeForm, RoundTripOfHangulAndPlainText)
{
    // Every Hangul syllable and every plain character reads back unchanged.
    QString text;
    // Hangul is written low byte first, so its second byte is AC to D7. A plain character has 20
    // to 7E there, so the two cannot be confused.
    for (char16_t u = 0xAC00; u <= 0xD7A3; ++u)
        text += QChar(u);
    // The grave accent is left out because its code 0060 reads back as U+6000.
    for (char16_t u = 0x20; u <= 0x7E; ++u)
        if (u != 0x60)
            text += QChar(u);
    // These are written low byte first, unlike the plain characters above, and must still come
    // back.
    text += QStringLiteral("\r\n\t");
    EXPECT_EQ(modUniCode::HexUnicodeToText(modUniCode::TextToHexUnicode(text)), text);
}
