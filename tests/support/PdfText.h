#pragma once
// What poppler's pdftotext reads from a PDF file: its words with their boxes
// (-bbox) and its pages laid out as text (-layout). Header only.
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace PdfText {
struct Word {
    int page;      // from 1
    QRectF box;    // points from the page's top-left corner
    QString text;
};

// Qt's PDF writer maps the blank of an embedded Korean face to U+0001:
// pdftotext then reads it as part of a word. It is read as a blank here.
inline const QChar kBlank(0x0001);

inline bool Available() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// The words of a PDF with their boxes; empty when pdftotext failed.
inline QList<Word> Words(const QString& pdf)
{
    const QString out = pdf + QStringLiteral(".html");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, out});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    QList<Word> words;
    int page = 0;
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString t = m.captured(5);
        t.remove(kBlank);
        t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.append({page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      t});
    }
    return words;
}

// Each page's size in points as "WxH" (rounded), from pdftotext -bbox;
// empty when it failed.
inline QStringList PageSizes(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList out;
    static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
    for (auto it = page.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        out << QStringLiteral("%1x%2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return out;
}

// Each page's text as pdftotext -layout lays it out; empty when it failed.
inline QStringList LayoutPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList pages =
        QString::fromUtf8(p.readAllStandardOutput()).replace(kBlank, QLatin1Char(' ')).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
}
