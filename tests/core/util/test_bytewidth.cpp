#include "core/util/modCompileEnv.h"
#include "core/util/modString.h"
#include "support/TestEnv.h"
#include <gtest/gtest.h>

using namespace modString;

namespace {
QString u(const char16_t* s) { return QString::fromUtf16(s); }
}

TEST(ByteWidth, WidthAndCutting)
{
    EXPECT_EQ(LenByte(u(u"가a")), 3);
    EXPECT_EQ(LenByte(u(u"똠뷁")), 4);  // outside KS X 1001, still two bytes each
    EXPECT_EQ(LenByte(u(u"😀")), 1);    // not in the code page: "?"

    const struct { const char16_t* text; short w; bool noFill; const char16_t* out; } left[] = {
        {u"가나다", 5, false, u"가나 "},
        {u"가나다", 5, true, u"가나"},
        {u"가나", 4, false, u"가나"},
        {u"가", 1, false, u" "},  // nothing left: the blank still keeps the width
        {u"가", 1, true, u""},
        {u"ab", 5, false, u"ab"},
        {u"a가", 2, false, u"a "},
    };
    for (const auto& c : left)
        EXPECT_EQ(modCompileEnv::LeftByte(u(c.text), c.w, c.noFill), u(c.out)) << c.w;

    EXPECT_EQ(RightByte(u(u"가나"), 3), u(u"나"));
    EXPECT_EQ(RightByte(u(u"a가나"), 5), u(u"a가나"));
    EXPECT_EQ(MidByte(u(u"a가나"), 3, 2), u(u"가"));
    EXPECT_EQ(MidByte(u(u"a가나"), 2, 0), u(u"가나"));
    EXPECT_EQ(MidByte(u(u"a가나"), 2, 3), u(u"가"));  // ends inside 나: left out
    EXPECT_EQ(MidByte(u(u"a가나"), 6, 1), QString());
    EXPECT_EQ(CutByte(u(u"abc"), 10), u(u"abc"));
    EXPECT_EQ(CutByte(u(u"가나다"), 3), u(u"가 "));
    // A cut inside the only character leaves one blank, never an empty text.
    EXPECT_EQ(CutByte(u(u"가"), 1), u(u" "));
    EXPECT_EQ(LPad(u(u"가"), 1, u(u"*")), u(u" "));
    EXPECT_EQ(rpad(u(u"가"), 1, u(u"-")), u(u" "));
    // The length counts from the start that moved back onto 가.
    EXPECT_EQ(MidByte(u(u"가나다"), 2, 3), u(u"가"));
}

TEST(ByteWidth, Alignment)
{
    const struct { int kind; const char16_t* text; short w; const char16_t* out; } cases[] = {
        {0, u"가나", 5, u" 가나"},
        {1, u"가나", 5, u"가나 "},
        {0, u"가나다", 5, u"가나 "},
        {1, u"가나다", 5, u"가나 "},
        {2, u"ab", 7, u"  ab   "},
        {2, u"ab", 6, u"  ab  "},
        {3, u"가나다", 2, u"가나"},
        {3, u"가", 3, u"가  "},
    };
    for (const auto& c : cases) {
        QString r = c.kind == 0 ? LPad(u(c.text), c.w) : c.kind == 1 ? rpad(u(c.text), c.w)
                  : c.kind == 2 ? CPad(u(c.text), c.w) : RPad2(u(c.text), c.w);
        EXPECT_EQ(r, u(c.out)) << c.kind << " " << c.w;
    }
    EXPECT_EQ(LPad(QStringLiteral("7"), 3, QStringLiteral("0")), QStringLiteral("007"));
}

TEST(ByteWidth, SplitWordsAndLists)
{
    QStringList pieces;
    EXPECT_EQ(SplitByByte(u(u"가나다"), 3, pieces), 3);
    EXPECT_EQ(pieces, (QStringList{u(u"가"), u(u"나"), u(u"다")}));
    EXPECT_EQ(SplitByByte(QString(), 3, pieces), 1);
    EXPECT_EQ(pieces, QStringList{QString()});
    EXPECT_EQ(SplitByByte(u(u"ab가"), 3, pieces), 2);
    EXPECT_EQ(pieces, (QStringList{u(u"ab"), u(u"가")}));

    EXPECT_EQ(GetFirstWord(u(u"101 현금")), u(u"101"));
    EXPECT_EQ(GetAfterFirstWord(u(u"101 현금")), u(u"현금"));
    EXPECT_EQ(GetFirstWord(u(u"101")), QString());
    EXPECT_EQ(GetAfterFirstWord(u(u"101")), u(u"101"));
    EXPECT_FALSE(ContainsStr(QStringLiteral("ABC"), QStringLiteral("b")));
    EXPECT_TRUE(ContainsStr(QStringLiteral("ABC"), QStringLiteral("B")));
    EXPECT_FALSE(ContainsStr(QStringLiteral("ABC"), QString()));
    EXPECT_EQ(modMy_String::MakeInList(QStringLiteral("A0000123|B0000456"), 6, QStringLiteral("|"), QStringLiteral(", "),
                                       QStringLiteral("'"), QStringLiteral("'")),
              QStringLiteral("'000123', '000456'"));
    EXPECT_EQ(modMy_String::WrapNotEmpty(QString(), QStringLiteral("("), QStringLiteral(")")), QString());
    EXPECT_EQ(modMy_String::WrapNotEmpty(QStringLiteral("x"), QStringLiteral("("), QStringLiteral(")")), QStringLiteral("(x)"));
}

TEST(ByteWidth, AmountToHangul)
{
    const struct { const char* amount; bool spaced; const char16_t* out; } cases[] = {
        {"1234500", false, u"일금일백이십삼만사천오백원정"},
        {"1234500", true, u"일금 일백이십삼만사천오백 원정"},
        {"1234500.00", false, u"일금일백이십삼만사천오백원정"},
        {"100000000", false, u"일금일억원정"},
        {"1000000000000", false, u"일금일조원정"},
        {"10000", false, u"일금일만원정"},
        {"-5000", false, u"일금오천원정"},
        {"0", false, u""},
        {"100000000000000", false, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountToHangul(QString::fromLatin1(c.amount), c.spaced), u(c.out)) << c.amount;
}

TEST(CompileEnv, NullToStr)
{
    EXPECT_EQ(modCompileEnv::NullToStr(QVariant()), QString());
    EXPECT_EQ(modCompileEnv::NullToStr(QVariant(QMetaType::fromType<QString>())), QString());
    EXPECT_EQ(modCompileEnv::NullToStr(QVariant(12)), QStringLiteral("12"));
}
