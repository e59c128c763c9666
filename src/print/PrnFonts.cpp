/*
 * Turns the font names of the forms into QFont objects, measures text with them and draws it. Fit
 * works through TextWidth and TextHeight, so its width and height must be in pixels of the device
 * it is given. DrawText cuts a line into runs at blanks and backslashes and advances x by the
 * font's own metrics. On a PrnRecorder it wraps the drawing in BeginText and EndText, so that the
 * line is recorded whole.
 */
#include "print/PrnFonts.h"

#include "print/PrnRecorder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {
const QString kCoding = QStringLiteral("NanumGothicCoding");
const QString kGothic = QStringLiteral("NanumGothic");
const QString kMyeongjo = QStringLiteral("NanumMyeongjo");

// The tables below are compared with this form of a name, so their entries must be trimmed and in
// lower case; one with a capital would never match.
QString normal(const QString& name) { return name.trimmed().toLower(); }
}

namespace PrnFonts {
bool IsFixedPitch(const QString& name)
{
    static const QStringList fixed = {QStringLiteral("굴림체"), QStringLiteral("돋움체"),  QStringLiteral("바탕체"),
                                      QStringLiteral("궁서체"), QStringLiteral("gulimche"), QStringLiteral("dotumche"),
                                      QStringLiteral("batangche"), QStringLiteral("gungsuhche"),
                                      QStringLiteral("nanumgothiccoding")};
    return fixed.contains(normal(name));
}

QString Family(const QString& name)
{
    const QString n = normal(name);
    // An empty name gets the fixed-pitch family here, although IsFixedPitch itself answers false
    // for it.
    if (n.isEmpty() || IsFixedPitch(n))
        return kCoding;
    static const QStringList gothic = {QStringLiteral("굴림"), QStringLiteral("돋움"), QStringLiteral("gulim"),
                                       QStringLiteral("dotum"), QStringLiteral("맑은 고딕"),
                                       QStringLiteral("malgun gothic"), QStringLiteral("새굴림")};
    if (gothic.contains(n))
        return kGothic;
    static const QStringList serif = {QStringLiteral("바탕"), QStringLiteral("궁서"), QStringLiteral("batang"),
                                      QStringLiteral("gungsuh")};
    if (serif.contains(n))
        return kMyeongjo;
    // A name in none of the tables passes through with its own case, for Qt to match against the
    // installed families.
    return name.trimmed();
}

QFont Font(const QString& name, double pointSize, bool bold, bool italic, bool underline)
{
    QFont f(Family(name));
    // setPointSizeF needs a positive size, so zero or less becomes 9 points.
    f.setPointSizeF(pointSize > 0 ? pointSize : 9);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    // Positions are computed in device pixels; hinting would move them.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Kerning across a cut would make the runs that DrawText places one by one differ from the
    // width measured for the whole text.
    f.setKerning(false);
    return f;
}

double TextWidth(const QString& text, const QFont& font, QPaintDevice* device)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return m.horizontalAdvance(text);
}

double TextHeight(const QFont& font, QPaintDevice* device)
{
    const QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    // Leading is left out: this is the height of one line, not the distance to the next.
    return m.ascent() + m.descent();
}

double Ascent(const QFont& font, QPaintDevice* device)
{
    const QFontMetricsF m = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    return m.ascent();
}

// Needs at least one digit and no letter but 원: "\1,000원" is a figure, "A4" and "-" are not.
bool IsFigure(const QString& text)
{
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (c.isLetter() && c != QChar(u'원'))
            return false;
    }
    return digit;
}

Fitted Fit(const QString& text, const QFont& font, QPaintDevice* device, double width, double height, double minPoints)
{
    Fitted out{font, text};
    // pointSizeF is -1 for a font sized in pixels; 9 is the same fallback that Font uses.
    const double asked = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    const double w = TextWidth(text, font, device), h = TextHeight(font, device);
    double size = asked;
    // A first guess in proportion: 10 points and a text 200 wide in a box of 145 give 7.25, which
    // the rounding below makes 7. The height can only lower it further.
    if (w > width && w > 0)
        size = asked * std::max(width, 0.0) / w;
    if (h > height && h > 0)
        size = std::min(size, asked * std::max(height, 0.0) / h);
    // A font that fits is returned as it came, without rounding to half points.
    if (size >= asked)
        return out;
    // Half points down, and down again while the text at that size is wider
    // or taller than the box (metrics do not scale quite in proportion).
    size = std::floor(size * 2) / 2;
    auto tooBig = [&](double points) {
        QFont f = font;
        f.setPointSizeF(points);
        return TextWidth(text, f, device) > width || TextHeight(f, device) > height;
    };
    // Stops at 1 point at the latest, so a box of no width still ends the loop.
    while (size > 1 && tooBig(size))
        size -= 0.5;
    if (size < minPoints && !IsFigure(text)) {
        size = minPoints;
        out.font.setPointSizeF(size);
        // One character stays even when it is wider than the box.
        while (out.text.size() > 1 && TextWidth(out.text, out.font, device) > width)
            out.text.chop(1);
        while (out.text.endsWith(QLatin1Char(' ')))
            out.text.chop(1);
        return out;
    }
    // A figure lands here even below minPoints: it shrinks as far as 1 point, since an amount with
    // digits cut off would read as another amount.
    out.font.setPointSizeF(std::max(size, 1.0));
    return out;
}

void DrawText(QPainter& p, const QPointF& topLeft, const QString& text, const QFont& font)
{
    if (text.isEmpty())
        return;
    p.setFont(font);
    const QFontMetricsF m(font, p.device());
    const double baseline = topLeft.y() + m.ascent();
    auto* rec = dynamic_cast<PrnRecorder*>(p.device());
    // The recorder keeps device pixels, so it gets the corner already mapped through the painter's
    // transform.
    if (rec)
        rec->BeginText(p.transform().map(topLeft), text, font, p.pen().color());
    double x = topLeft.x();
    qsizetype start = 0;
    // Blanks are left as gaps: PDF readers then see words apart, as the
    // space glyph of the embedded font reads back as no character.
    auto flush = [&](qsizetype end) {
        if (end <= start)
            return;
        const QString run = text.mid(start, end - start);
        p.drawText(QPointF(x, baseline), run);
        x += m.horizontalAdvance(run);
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char(' ')) {
            flush(i);
            x += m.horizontalAdvance(c);
            start = i + 1;
            continue;
        }
        if (c != QLatin1Char('\\'))
            continue;
        flush(i);
        // The won sign squeezed into the one column of the backslash.
        const double cell = m.horizontalAdvance(QLatin1Char('\\'));
        const double won = m.horizontalAdvance(QChar(WonSign));
        // The squeeze must end with this one glyph. It acts sideways only, and x then moves on by
        // the backslash's width, so what follows keeps its column.
        p.save();
        p.translate(x, baseline);
        if (won > 0)
            p.scale(cell / won, 1.0);
        p.drawText(QPointF(0, 0), QString(QChar(WonSign)));
        p.restore();
        x += cell;
        start = i + 1;
    }
    flush(text.size());
    if (rec)
        rec->EndText();
}
}
