/*
 * Checks how amounts are rounded, formatted and read back from text. The rounding functions must
 * give the answer a person gets on the decimal figures, not the one the binary double suggests,
 * and are tested with a table and then against integer arithmetic on random values. The formatting
 * tests build on the same decimal rounding, and FormatDecNum also depends on a shared flag set
 * before each call. VbVal and ReadPlainNumber sit at opposite ends of reading: one takes whatever
 * numeric prefix it finds, the other refuses text that is not entirely a plain number.
 */
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMy_Function.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

namespace {
// The value is printed as a number in failure messages: 0 Round, 1 Up, 2 Trunc.
enum class Rule { Round, Up, Trunc };
struct RoundCase {
    Rule rule;
    double value;
    double decimals;
    double expected;
};

// Lets one table drive the three functions, which share the same parameters.
double apply(Rule r, double v, double n)
{
    switch (r) {
    case Rule::Round: return modMath::RoundNum(v, n);
    case Rule::Up: return modMath::RoundUpNum(v, n);
    case Rule::Trunc: return modMath::TruncNum(v, n);
    }
    // NAN equals nothing, itself included, so a rule without a case above fails its row instead of
    // passing by chance.
    return NAN;
}
}

TEST(Rounding, DecimalAnswersUnderEveryRule)
{
    // Expected values are literals, hence the double nearest to the decimal answer, and are
    // compared exactly. 1.005 is stored slightly below 1.005, so scaling by 100 and rounding the
    // binary value could give 1 instead of 1.01. Negative decimals round left of the point: 1250
    // at -2 gives 1300. Under Up, 1210 at -2 leaves 10, a tenth of 100, and goes to 1300, while
    // 1209.99 stays at 1200.
    const RoundCase cases[] = {
        // Half away from zero.
        {Rule::Round, 2.5, 0, 3},
        {Rule::Round, -2.5, 0, -3},
        {Rule::Round, 1.005, 2, 1.01},
        {Rule::Round, 2.675, 2, 2.68},
        {Rule::Round, -2.675, 2, -2.68},
        {Rule::Round, 1.0049, 2, 1},
        {Rule::Round, 1235, -1, 1240},
        {Rule::Round, -1235, -1, -1240},
        {Rule::Round, 1249, -2, 1200},
        {Rule::Round, 1250, -2, 1300},
        {Rule::Round, 0.285, 2, 0.29},
        {Rule::Round, 9.995, 2, 10},
        {Rule::Round, 99999.5, 0, 100000},
        {Rule::Round, 0.4, 0, 0},
        {Rule::Round, 40, -2, 0},
        {Rule::Round, 123.456, 5, 123.456},
        {Rule::Round, 1.15 * 3, 1, 3.5},  // 3.4499999999999997 as a double
        {Rule::Round, 0.1 + 0.2, 1, 0.3},
        {Rule::Round, 5e-324, 2, 0},
        // Tax of 10 % on amounts that end in 5.
        {Rule::Round, 1005 * 0.1, 0, 101},
        {Rule::Round, 12345 * 0.1, 0, 1235},
        // Up once the remainder reaches a tenth of the last kept unit.
        {Rule::Up, 12.1, 0, 13},
        {Rule::Up, 12.09, 0, 12},
        {Rule::Up, -12.1, 0, -13},
        {Rule::Up, 1210, -2, 1300},
        {Rule::Up, 1209.99, -2, 1200},
        {Rule::Up, 12, 0, 12},
        {Rule::Up, 2.31, 1, 2.4},
        {Rule::Up, 2.309, 1, 2.3},
        {Rule::Up, 999.1, 0, 1000},
        // Toward zero.
        {Rule::Trunc, 1299, -2, 1200},
        {Rule::Trunc, -1299, -2, -1200},
        {Rule::Trunc, 0.285, 2, 0.28},
        {Rule::Trunc, 4.35, 2, 4.35},  // 4.35 * 100 is 434.99999999999994
        {Rule::Trunc, 1.1 * 1.1, 2, 1.21},
        {Rule::Trunc, -0.7, 0, 0},
        {Rule::Trunc, 99, -2, 0},
        {Rule::Trunc, 123456789012.345, 2, 123456789012.34},
        {Rule::Trunc, 1e20, -3, 1e20},
        // A fractional decimals count is taken to the nearest whole number.
        {Rule::Round, 2.675, 1.6, 2.68},
    };
    for (const auto& c : cases) {
        const double got = apply(c.rule, c.value, c.decimals);
        EXPECT_EQ(got, c.expected) << "rule " << int(c.rule) << " value " << c.value
                                    << " decimals " << c.decimals;
        // -0.0 compares equal to 0, so the check above cannot see it; truncating -0.7 must give a
        // zero without a sign.
        EXPECT_FALSE(std::signbit(got) && got == 0) << "negative zero for " << c.value;
    }
}

// Decimal values of up to 13 significant digits against integer arithmetic.
TEST(Rounding, AgreesWithIntegerArithmetic)
{
    // The fixed seed makes a failing case come up again on the next run with the same standard
    // library.
    std::mt19937_64 rng(20240301);
    std::uniform_int_distribution<long long> mantissa(-999999999999LL, 999999999999LL);
    std::uniform_int_distribution<int> scale(0, 6), keep(-3, 6);
    // Converting from text gives the double nearest to m times the power of ten, as a literal
    // would. Dividing by powers of ten could add an error of its own and spoil the exact
    // comparison.
    auto parse = [](long long m, int exp) {
        const std::string s = std::to_string(m) + "e" + std::to_string(exp);
        return std::strtod(s.c_str(), nullptr);
    };
    for (int i = 0; i < 20000; ++i) {
        const long long m = mantissa(rng);
        const int k = scale(rng), n = keep(rng);
        const double value = parse(m, -k);
        // unit is the weight of the digits to be dropped, in steps of the mantissa. It stays 1
        // when the value has no more than n decimals, and reaches at most 10^9, so 10 * r fits in
        // 64 bits.
        long long unit = 1;
        for (int j = 0; j < k - n; ++j)
            unit *= 10;
        // Working on the magnitude and putting the sign back later makes negatives mirror
        // positives, as the three rules require.
        const long long a = m < 0 ? -m : m;
        // q holds the kept digits and r the dropped ones. With m = 12345, k = 3 and n = 1 the
        // value is 12.345, unit is 100, q is 123 and r is 45. Twice 45 is below 100, so rounding
        // gives 12.3; ten times 45 is not, so rounding up gives 12.4; cutting gives 12.3.
        const long long q = k > n ? a / unit : a, r = k > n ? a % unit : 0;
        const int sign = m < 0 ? -1 : 1;
        // The exponent that belongs to q: -n once digits were dropped, otherwise the value's own
        // -k, since nothing changed.
        const int shown = k > n ? -n : -k;
        const double rounded = parse(sign * (q + (2 * r >= unit ? 1 : 0)), shown);
        const double up = parse(sign * (q + (10 * r >= unit ? 1 : 0)), shown);
        const double cut = parse(sign * q, shown);
        // ASSERT ends the test at the first mismatch, which keeps one broken rule from printing
        // thousands of failures.
        ASSERT_EQ(modMath::RoundNum(value, n), rounded) << m << "e-" << k << " to " << n;
        ASSERT_EQ(modMath::RoundUpNum(value, n), up) << m << "e-" << k << " to " << n;
        ASSERT_EQ(modMath::TruncNum(value, n), cut) << m << "e-" << k << " to " << n;
    }
}

TEST(Rounding, NonFiniteValuesPassThrough)
{
    // NaN is unequal to itself, so it needs isnan where the infinities can be compared directly.
    EXPECT_TRUE(std::isnan(modMath::RoundNum(NAN, 2)));
    EXPECT_EQ(modMath::TruncNum(INFINITY, 0), INFINITY);
    EXPECT_EQ(modMath::RoundUpNum(-INFINITY, -1), -INFINITY);
}

TEST(Rounding, Round50Bands)
{
    // The last two digits decide: below 30 goes down to the hundred, 30 to 70 becomes 50, above 70
    // goes up to the next hundred. Rounding to a whole number comes first, so 1229.6 becomes 1230
    // and lands on 1250 instead of 1200.
    const struct { double value, expected; } cases[] = {
        {1229, 1200}, {1230, 1250}, {1234, 1250}, {1270, 1250}, {1271, 1300},
        {1299, 1300}, {45, 50}, {5, 0}, {1000, 1000}, {0, 0}, {70, 50}, {71, 100},
        // Left open by the callers: fractions round first, negatives mirror.
        {1229.6, 1250}, {-1271, -1300}, {-5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMath::Round50(c.value), c.expected) << c.value;
}

TEST(Rounding, DecimalText)
{
    // Arithmetic noise must not reach the text: 0.1 + 0.2 is 0.30000000000000004 as a double and
    // prints as 0.3. Large and small values are written out without an exponent.
    const struct { double value; const char* text; } cases[] = {
        {100.49999999999999, "100.5"}, {1200, "1200"}, {-0.3, "-0.3"}, {0, "0"},
        {0.1 + 0.2, "0.3"}, {1e20, "100000000000000000000"}, {0.000125, "0.000125"},
        {-1234.5678, "-1234.5678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMath::DecimalText(c.value), QString::fromLatin1(c.text)) << c.text;
}

TEST(NumberFormat, GetDecFormat)
{
    // The zero flag matters only without decimals, where "#,###" shows nothing for 0 and "#,##0"
    // shows a 0. With decimals the format has a 0 before the point either way. A negative count is
    // treated as 0.
    const struct { int decimals; bool comma, zero; const char* format; } cases[] = {
        {0, true, false, "#,###"}, {0, true, true, "#,##0"}, {2, true, false, "#,##0.00"},
        {2, true, true, "#,##0.00"}, {2, false, false, "0.00"}, {2, false, true, "0.00"},
        {0, false, false, "#"}, {0, false, true, "0"}, {-1, true, true, "#,##0"},
        {3, true, true, "#,##0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modBasic::GetDecFormat(c.decimals, c.comma, c.zero), QString::fromLatin1(c.format))
            << c.decimals << c.comma << c.zero;
}

TEST(NumberFormat, FormatDecNum)
{
    struct Case {
        double value;
        int decimals;
        bool comma, showZero, keep, showZeroDecimals;
        const char* text;
    };
    // A whole value loses its decimals unless keep or the shared flag asks for them: 1200 gives
    // 1,200 but 1200.5 gives 1,200.50. Whether the result is zero is decided after rounding, so
    // with showZero off 0.3 at no decimals is blank and 0.5 is 1. -0.004 is not whole, keeps its
    // decimals and drops its sign.
    const Case cases[] = {
        {0, 0, true, false, false, false, ""},
        {0, 0, true, true, false, false, "0"},
        {0, 2, true, true, true, false, "0.00"},
        {1200, 2, true, true, false, false, "1,200"},
        {1200, 2, true, true, false, true, "1,200.00"},
        {1200, 2, true, true, true, false, "1,200.00"},
        {1200.5, 2, true, true, false, false, "1,200.50"},
        {1200.5, 2, true, true, false, true, "1,200.50"},
        {0.3, 0, true, false, false, false, ""},
        {0.5, 0, true, false, false, false, "1"},
        {-1234567.891, 2, true, true, false, false, "-1,234,567.89"},
        {-0.004, 2, true, true, false, false, "0.00"},
        {2.675, 2, true, true, false, false, "2.68"},
        {1.005, 2, false, true, false, false, "1.01"},
        {1234567, 0, false, true, false, false, "1234567"},
        {999.5, 0, true, true, false, false, "1,000"},
        {100, 0, true, true, false, false, "100"},
        {1000, 0, true, true, false, false, "1,000"},
        {-1000, 0, true, true, false, false, "-1,000"},
        // A whole value after arithmetic noise still counts as whole.
        {0.1 * 3 * 10, 2, true, true, false, false, "3"},
    };
    for (const auto& c : cases) {
        // The flag is not a parameter of FormatDecNum and stays set between calls, so each row
        // sets it, including rows that want it off.
        modBasic::SetShowZeroDec(c.showZeroDecimals);
        EXPECT_EQ(modBasic::FormatDecNum(c.value, c.decimals, c.comma, c.showZero, c.keep),
                  QString::fromUtf8(c.text))
            << c.value << " dec " << c.decimals << " zeroDec " << c.showZeroDecimals;
    }
    // Shared state outlives this test, so the login state is reset, after which zero decimals must
    // be off.
    modMain::ResetLoginState();
    EXPECT_FALSE(modMain::ShowZeroDecimals);
}

TEST(NumberFormat, NzPositive)
{
    const QVariant def(1);
    // A value that reads as more than zero comes back as it was given, not as the number read from
    // it: " 2.5kg" keeps its blank and unit. Zero, negative, empty and unreadable values give the
    // default.
    const struct { QVariant value; QVariant expected; } cases[] = {
        {QString(), def},
        {QStringLiteral("0"), def},
        {QStringLiteral("-3"), def},
        {QStringLiteral("abc"), def},
        {QStringLiteral("  "), def},
        {QStringLiteral("12"), QStringLiteral("12")},
        {QStringLiteral(" 2.5kg"), QStringLiteral(" 2.5kg")},
        {QStringLiteral("0.01"), QStringLiteral("0.01")},
        {QStringLiteral("1,200"), QStringLiteral("1,200")},
        {QVariant(3.5), QVariant(3.5)},
        {QVariant(-2), def},
        {QVariant(), def},
    };
    for (const auto& c : cases)
        EXPECT_EQ(modMy_Function::NzPositive(c.value, def), c.expected) << c.value.toString().toStdString();
}

TEST(NumberFormat, VbValReadsTheNumericPrefix)
{
    // Reading stops at the first character that cannot continue the number, so the comma makes
    // 1,200 read as 1, and the e of 2e is dropped for want of digits. Too large an exponent gives
    // infinity, too small a one 0.
    const struct { const char* text; double value; } cases[] = {
        {"", 0}, {"abc", 0}, {"12", 12}, {"  -3.5x", -3.5}, {"+7", 7}, {".5", 0.5},
        {"1.2.3", 1.2}, {"1e3", 1000}, {"2e", 2}, {"1,200", 1}, {"-", 0}, {"1e999", HUGE_VAL},
        {"1e-999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VbVal(QString::fromLatin1(c.text)), c.value) << c.text;
}

// The plain number reader gives what strtod gives, to the bit (whole
// numbers of every length, the sign of -0, decimals), and refuses what is
// no plain number.
TEST(NumberFormat, ReadPlainNumberAgreesWithStrtod)
{
    // The lengths lie on both sides of what a double holds exactly. 9007199254740993 is 2^53 + 1,
    // the first whole number it cannot hold, and must round just as strtod rounds it.
    std::vector<std::string> texts = {"0", "-0", "7", "-7", "0012", "-0012", "123456789012345", "-123456789012345",
                                      "999999999999999", "1234567890123456", "-9999999999999999", "12345678901234567890",
                                      "9007199254740993", "1.5", "-0.25", "12.", ".5", "0.1", "160.35", "-.5",
                                      // longest taken, past what 64 bits hold
                                      "999999999999999999999999999999999999999",
                                      "-12345678901234567890.1234567890123456"};
    std::mt19937_64 gen(104);
    for (int digits = 1; digits <= 19; ++digits)
        for (int i = 0; i < 50; ++i) {
            // Signs alternate, and leading zeros may come up, which a plain number is allowed to
            // have.
            std::string t = (i % 2) ? "-" : "";
            for (int d = 0; d < digits; ++d)
                t += char('0' + gen() % 10);
            texts.push_back(t);
        }
    for (const std::string& t : texts) {
        // A starting value outside the fixed texts shows up a reader that reports success without
        // storing a result.
        double got = 1234;
        ASSERT_TRUE(ReadPlainNumber(QString::fromLatin1(t.c_str()), got)) << t;
        const double want = std::strtod(t.c_str(), nullptr);
        EXPECT_EQ(got, want) << t;
        // Needed for -0, which compares equal to 0 above.
        EXPECT_EQ(std::signbit(got), std::signbit(want)) << t;
    }
    // Stricter than VbVal, which takes +7 and 1e3: here a plus sign, blanks, an exponent or a
    // comma refuses the whole text.
    for (const char* t : {"", "-", ".", "1-2", "1.2.3", "+7", " 7", "7 ", "1e3", "1,200", "--1"}) {
        double got = 0;
        EXPECT_FALSE(ReadPlainNumber(QString::fromLatin1(t), got)) << t;
    }
}
