// A Latin-1 literal holding Korean is read byte by byte as Latin-1 letters, so
// a comparison with it never matches: Korean literals must be UTF-8 strings.
#include "support/SourceScan.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(SourceLiterals, NoLatin1LiteralHoldsKorean)
{
    const QRegularExpression latin1Korean(QStringLiteral(R"(QLatin1(String|StringView|Char)\("[^"]*[^\x{0}-\x{7f}])"));
    const QStringList offenders = SourceMatches(latin1Korean);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QStringLiteral("\n")).toStdString();
}
