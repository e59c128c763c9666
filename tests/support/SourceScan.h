#pragma once
// Checks over the program's own sources: where a pattern matches in the
// files under src/ (*.cpp and *.h). Header only, for tests of any library.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

// Each match as "folder/file.cpp:line"; the test fails when the sources are
// not found or a file cannot be read.
inline QStringList SourceMatches(const QRegularExpression& pattern)
{
    const QString src = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/src");
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList hits;
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        ++files;
        const QString text = QString::fromUtf8(f.readAll());
        auto m = pattern.globalMatch(text);
        while (m.hasNext()) {
            const auto hit = m.next();
            const int line = int(text.left(hit.capturedStart()).count(QLatin1Char('\n'))) + 1;
            hits << path.mid(src.size() + 1) + QLatin1Char(':') + QString::number(line);
        }
    }
    EXPECT_GT(files, 100) << "the sources were not found under " << src.toStdString();
    return hits;
}
