// A figure given to a number cell as a number is stored as its text at once,
// and a formatted number cell reads its stored text in place: both must
// keep exactly what the text road keeps (the figure written as text, read
// back by the cell's type and written again) and show what it shows, for
// every kind of value, type and format.
#include "core/util/VbVal.h"
#include "ui/grid/fpSpread.h"
#include <QString>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {
struct Format {
    int type, dec;
    bool sep;
};

void typeCell(fpSpread& sp, int col, int row, const Format& f)
{
    sp.SetCol(col);
    sp.SetRow(row);
    sp.SetCellType(f.type);
    if (f.type == fpSpread::CT_Percent)
        sp.SetTypePercentDecPlaces(f.dec);
    else if (f.type != fpSpread::CT_Edit) {
        sp.SetTypeNumberDecPlaces(f.dec);
        sp.SetTypeNumberShowSep(f.sep);
    }
}

std::vector<double> values()
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> v{0.0, -0.0, 1, -1, 0.5, -0.5, 1.5, 2.5, -2.5, 0.125, 0.005, 1.005, 2.675, -2.675, 0.045,
                          1e-10, 5e-11, -5e-11, 4.9999999999e-11, 1e-11, -1e-12, 0.1 + 0.2, 1.0 / 3, -2.0 / 3,
                          123456789.123456789, 999999999999999.0, -999999999999999.0, 999999999999999.9, 1e15,
                          -1e15, 1e15 + 1, 1234567890123456.0, 1e16, 9.2e18, 1e21, -1e21, 1.7976931348623157e308,
                          5e-324, 2.2250738585072014e-308, 7008028, 1400148250, 0.07, 0.155, 12.345, 99.995,
                          1e-5, 0.00005, 12345.6789, -12345.6789, inf, -inf, std::nan("")};
    std::mt19937_64 gen(144);
    std::uniform_real_distribution<double> mant(-10, 10);
    std::uniform_int_distribution<int> exp(-12, 17), cents(-100000000, 100000000);
    for (int i = 0; i < 3000; ++i)
        v.push_back(mant(gen) * std::pow(10.0, exp(gen)));
    // money and quantities as the windows compute them
    for (int i = 0; i < 1000; ++i)
        v.push_back(cents(gen) / 100.0);
    for (int i = 0; i < 500; ++i)
        v.push_back(double(cents(gen)) * 1.1 / 3);
    return v;
}

bool sameBits(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}

TEST(NumberCellRoads, AFigureSetAsANumberIsStoredAndShownAsTheTextRoadStoresIt)
{
    std::vector<Format> formats{{fpSpread::CT_Edit, 0, false}};
    for (int type : {fpSpread::CT_Number, fpSpread::CT_Float, fpSpread::CT_Integer, fpSpread::CT_Currency,
                     fpSpread::CT_Percent})
        for (int dec : {0, 1, 2, 3, 4, 6, 10, 15})
            for (bool sep : {false, true})
                formats.push_back({type, dec, sep});
    const int plain = 1;  // an edit cell: the figure's text as the number road writes it
    fpSpread sp;
    sp.SetMaxCols(int(formats.size()));
    sp.SetMaxRows(6);
    for (int c = 1; c <= sp.MaxCols(); ++c) {
        typeCell(sp, c, -1, formats[size_t(c - 1)]);
        // the cell's own type over its column's: a number cell in an edit
        // column, and the other way round
        typeCell(sp, c, 5, c == plain ? Format{fpSpread::CT_Number, 2, true} : Format{fpSpread::CT_Edit, 0, false});
        typeCell(sp, c, 6, c == plain ? Format{fpSpread::CT_Number, 2, true} : Format{fpSpread::CT_Edit, 0, false});
    }
    auto shown = [&](int c, int r) { return sp.model()->index(r - 1, c - 1).data(Qt::DisplayRole).toString(); };
    int compared = 0;
    for (double v : values()) {
        sp.SetText(plain, 1, v);
        const QString text = sp.GetText(plain, 1);
        for (int c = 1; c <= sp.MaxCols(); ++c) {
            // row 1 the number road, row 2 the text road; rows 3 and 4 the
            // same over a formula, which the value replaces
            sp.SetText(c, 1, v);
            sp.SetText(c, 2, text);
            sp.SetFormula(c, 3, QStringLiteral("1+2"));
            sp.SetFormula(c, 4, QStringLiteral("1+2"));
            sp.SetText(c, 3, v);
            sp.SetText(c, 4, text);
            sp.SetText(c, 5, v);
            sp.SetText(c, 6, text);
            const Format& f = formats[size_t(c - 1)];
            for (int r : {1, 3, 5}) {
                SCOPED_TRACE(testing::Message() << "value " << text.toStdString() << " type " << f.type << " dec "
                                                << f.dec << " sep " << f.sep << " row " << r);
                ASSERT_EQ(sp.GetText(c, r), sp.GetText(c, r + 1));
                ASSERT_EQ(shown(c, r), shown(c, r + 1));
                ASSERT_EQ(sp.GetFormula(c, r), sp.GetFormula(c, r + 1));
                ++compared;
            }
        }
    }
    EXPECT_TRUE(sp.GetFormula(2, 3).isEmpty()) << "a value replaces a formula";
    EXPECT_GT(compared, 0);
}

// The plain-number reader gives what the grid's general reading gives
// (separators taken out, then read as a number) for every text it takes;
// what it declines goes to the general reading.
TEST(NumberCellRoads, ThePlainReaderReadsWhatTheGeneralReadingReads)
{
    QStringList texts{QString(), QStringLiteral("-"), QStringLiteral("."), QStringLiteral("-."), QStringLiteral("1."),
                      QStringLiteral(".5"), QStringLiteral("-.5"), QStringLiteral("-0"), QStringLiteral("-0.0"),
                      QStringLiteral("0.0"), QStringLiteral("00012"), QStringLiteral("0001.50"),
                      QStringLiteral("+5"), QStringLiteral("5-"), QStringLiteral("1.2.3"), QStringLiteral("--1"),
                      QStringLiteral(" 12"), QStringLiteral("12 "), QStringLiteral("1 234"),
                      QStringLiteral("1,234"), QStringLiteral("-1,234.50"), QStringLiteral(",5"),
                      QStringLiteral("1e5"), QStringLiteral("1E-3"), QStringLiteral("inf"), QStringLiteral("-inf"),
                      QStringLiteral("nan"), QStringLiteral("40%"), QStringLiteral("12원"),
                      QStringLiteral("합계"), QStringLiteral("[합 계]"), QStringLiteral("１２３"),
                      QStringLiteral("0x10"), QStringLiteral("\t7"), QStringLiteral("7\n"),
                      QStringLiteral("999999999999999"), QStringLiteral("-999999999999999"),
                      QStringLiteral("1000000000000000"), QStringLiteral("9007199254740993"),
                      QStringLiteral("123456789012345678901234567890123456789"),
                      QStringLiteral("1234567890123456789012345678901234567890"),
                      QStringLiteral("0.000000000000000000000000000000000001"),
                      QStringLiteral("-99999999999999999999999999999999999999")};
    for (int n = 1; n <= 39; ++n) {
        texts << QString(n, QLatin1Char('9')) << QLatin1Char('-') + QString(n, QLatin1Char('9'))
              << QStringLiteral("0.") + QString(n, QLatin1Char('5'));
    }
    // every text the number road writes, and every text a cell shows
    fpSpread sp;
    sp.SetMaxCols(3);
    sp.SetMaxRows(1);
    typeCell(sp, 2, -1, {fpSpread::CT_Number, 2, true});
    typeCell(sp, 3, -1, {fpSpread::CT_Currency, 0, true});
    for (double v : values()) {
        sp.SetText(1, 1, v);
        sp.SetText(2, 1, v);
        sp.SetText(3, 1, v);
        texts << sp.GetText(1, 1);
        for (int c : {2, 3})
            texts << sp.model()->index(0, c - 1).data(Qt::DisplayRole).toString();
    }
    int taken = 0;
    for (const QString& t : texts) {
        double fast = 0;
        if (!ReadPlainNumber(t, fast))
            continue;
        ++taken;
        bool ok = false;
        const double general = QString(t).remove(',').toDouble(&ok);
        ASSERT_TRUE(ok) << "\"" << t.toStdString() << "\" read only by the plain reader";
        ASSERT_TRUE(sameBits(fast, general)) << "\"" << t.toStdString() << "\": " << fast << " where " << general;
    }
    EXPECT_GT(taken, 1000);
}
