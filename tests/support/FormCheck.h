#pragma once
// Reads a printed page back from the recording paint device: its words with
// the boxes their ink covers, and its ruled lines with their stroke; then
// tells where a rule runs through a word, where two words lie on each other
// and where a word stands outside the form's border. Header only.
//
//   PrnRecorder rec;  ... print on it ...
//   for (const QString& f : FormCheck::Faults(rec, 1)) ADD_FAILURE() << f;
#include "print/PrnRecorder.h"

#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace FormCheck {
// Inches: ink closer than this to a stroke or another word touches it only.
inline constexpr double kTouch = 0.001;

struct Word {
    QString text;
    QRectF ink;  // inches from the page's top-left corner
    QPointF origin;  // the start of its baseline, inches
    double points = 0;
    int item = 0;  // the recorded text it comes from
};

struct Rule {
    QRectF stroke;  // the area the pen covers, inches
    QLineF line;
};

// The words of a page: each recorded text cut at its blanks.
inline QList<Word> Words(const PrnRecorder& rec, int page)
{
    QList<Word> out;
    const QList<PrnRecorder::Item>& items = rec.Items();
    for (int n = 0; n < items.size(); ++n) {
        const PrnRecorder::Item& it = items.at(n);
        if (it.page != page || it.kind != PrnRecorder::Item::Text || it.scaled)
            continue;
        const QFontMetricsF m(it.font, const_cast<PrnRecorder*>(&rec));
        const QString& t = it.text;
        qsizetype i = 0;
        while (i < t.size()) {
            while (i < t.size() && t.at(i).isSpace())
                ++i;
            qsizetype j = i;
            while (j < t.size() && !t.at(j).isSpace())
                ++j;
            if (j > i) {
                QString w = t.mid(i, j - i);
                const double x = it.baseline.x() + m.horizontalAdvance(t.left(i));
                // A backslash prints as a won sign squeezed into its cell.
                QRectF ink = m.tightBoundingRect(QString(w).replace(QLatin1Char('\\'), QLatin1Char('W')));
                ink.translate(x, it.baseline.y());
                Word word;
                word.text = w;
                word.ink = QRectF(ink.topLeft() / it.dpi, ink.size() / it.dpi);
                word.origin = QPointF(x, it.baseline.y()) / it.dpi;
                word.points = it.font.pointSizeF();
                word.item = n;
                out.append(word);
            }
            i = j;
        }
    }
    return out;
}

// The ruled lines of a page (box outlines as their four sides).
inline QList<Rule> Rules(const PrnRecorder& rec, int page)
{
    QList<Rule> out;
    for (const PrnRecorder::Item& it : rec.Segments(page)) {
        if (it.penStyle == Qt::NoPen)
            continue;
        const QLineF l = it.LineInch();
        const double half = std::max(it.penWidth, 1.0) / it.dpi / 2;
        const QRectF r = QRectF(l.p1(), l.p2()).normalized().adjusted(-half, -half, half, half);
        out.append({r, l});
    }
    return out;
}

inline QRectF Inner(const QRectF& r, double by) { return r.adjusted(by, by, -by, -by); }

inline QString Where(const Word& w)
{
    return QStringLiteral("\"%1\" (%2, %3 in, %4 pt)")
        .arg(w.text)
        .arg(w.ink.left(), 0, 'f', 3)
        .arg(w.ink.top(), 0, 'f', 3)
        .arg(w.points, 0, 'f', 1);
}

// A rule whose stroke covers part of a word's ink.
inline QStringList Crossings(const QList<Word>& words, const QList<Rule>& rules)
{
    QStringList out;
    for (const Word& w : words) {
        const QRectF ink = Inner(w.ink, kTouch);
        if (ink.isEmpty())
            continue;
        for (const Rule& r : rules)
            if (r.stroke.intersects(ink)) {
                out << QStringLiteral("rule (%1, %2)-(%3, %4) through %5")
                           .arg(r.line.x1(), 0, 'f', 3)
                           .arg(r.line.y1(), 0, 'f', 3)
                           .arg(r.line.x2(), 0, 'f', 3)
                           .arg(r.line.y2(), 0, 'f', 3)
                           .arg(Where(w));
                break;
            }
    }
    return out;
}

// Words of different texts that lie on each other (a word printed again on
// itself reads as one).
inline QStringList Overlaps(const QList<Word>& words)
{
    QStringList out;
    for (int a = 0; a < words.size(); ++a)
        for (int b = a + 1; b < words.size(); ++b) {
            const Word& u = words[a];
            const Word& v = words[b];
            if (u.item == v.item || !Inner(u.ink, kTouch).intersects(Inner(v.ink, kTouch)))
                continue;
            if (u.text == v.text && (u.ink.topLeft() - v.ink.topLeft()).manhattanLength() < 0.002)
                continue;
            out << Where(u) + QStringLiteral(" on ") + Where(v);
        }
    return out;
}

// Words beyond the form's left or right border (the horizontal reach of its
// rules; bands above and below a frame carry its header and footer lines),
// and words off the paper (inches; A4 unless told). framed false: a page
// whose rules are a table (a grid report) and not the form's border; only
// the page counts.
inline QStringList Outside(const QList<Word>& words, const QList<Rule>& rules, bool framed = true,
                           QSizeF paper = QSizeF(210 / 25.4, 297 / 25.4))
{
    QRectF area;
    for (const Rule& r : rules)
        area = area.isNull() ? r.stroke : area.united(r.stroke);
    const QRectF page(QPointF(0, 0), paper);
    QStringList out;
    for (const Word& w : words) {
        const QRectF ink = Inner(w.ink, kTouch);
        if (!page.contains(ink))
            out << Where(w) + QStringLiteral(" off the page");
        else if (framed && !area.isNull() && (ink.left() < area.left() || ink.right() > area.right()))
            out << Where(w) + QStringLiteral(" outside the form");
    }
    return out;
}

// Whether the rules of a print-sample kind are its form's border (false:
// they are a table on the page, and only the page bounds its words).
inline bool FramedKind(const QString& kind)
{
    static const QStringList families = {QStringLiteral("statement-"), QStringLiteral("a4"), QStringLiteral("tax"),
                                         QStringLiteral("deallist-"), QStringLiteral("billing")};
    for (const QString& f : families)
        if (kind.startsWith(f))
            return !kind.startsWith(QStringLiteral("taxsum-"));
    return false;
}

// Everything wrong with a page.
inline QStringList Faults(const PrnRecorder& rec, int page, bool framed = true)
{
    const QList<Word> words = Words(rec, page);
    const QList<Rule> rules = Rules(rec, page);
    return Crossings(words, rules) + Overlaps(words) + Outside(words, rules, framed, rec.PageInches());
}
}
