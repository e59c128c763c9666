// A Latin-1 literal holding Korean is read byte by byte as Latin-1 letters, so
// a comparison with it never matches: Korean literals must be UTF-8 strings.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(SourceLiterals, NoLatin1LiteralHoldsKorean)
{
    const QRegularExpression latin1Korean(QStringLiteral(R"(QLatin1(String|StringView|Char)\("[^"]*[^\x{0}-\x{7f}])"));
    const QString src = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/src");
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList offenders;
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString text = QString::fromUtf8(f.readAll());
        auto m = latin1Korean.globalMatch(text);
        while (m.hasNext()) {
            const auto hit = m.next();
            const int line = int(text.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1;
            offenders << path.mid(src.size() + 1) + QLatin1Char(':') + QString::number(line);
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << src.toStdString();
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join(QStringLiteral("\n")).toStdString();
}
