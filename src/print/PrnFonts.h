#pragma once
// Fonts and text of printed pages. The forms name the Korean fonts of the
// platform the system was written for; they map onto the Korean fonts that
// ship with the program (fonts-nanum): the fixed-pitch names ("굴림체",
// "돋움체", ...) onto NanumGothicCoding, whose Hangul is exactly two Latin
// columns wide, as the forms' byte-width layout needs.
//
// A backslash prints as the won sign, one column wide, as the Korean fonts
// of that platform draw code 0x5C.
//
//   QFont f = PrnFonts::Font("돋움체", 10, true);
//   PrnFonts::DrawText(painter, topLeft, "\\1,000", f, measureDevice);
#include <QFont>
#include <QPointF>
#include <QString>

class QPainter;
class QPaintDevice;

namespace PrnFonts {
// The installed family that stands for a font name of the forms.
QString Family(const QString& name);
// True for the fixed-pitch names.
bool IsFixedPitch(const QString& name);
// A font of the given name, size in points and weight.
QFont Font(const QString& name, double pointSize, bool bold, bool italic = false, bool underline = false);
// Width and height of a text in device pixels of the measuring device.
double TextWidth(const QString& text, const QFont& font, QPaintDevice* device);
double TextHeight(const QFont& font, QPaintDevice* device);
double Ascent(const QFont& font, QPaintDevice* device);
// Draws the text with its top-left corner at topLeft (device pixels of the
// painter's device); backslashes become one-column won signs.
void DrawText(QPainter& p, const QPointF& topLeft, const QString& text, const QFont& font);
// The fitting rule of every printed form: the font and text with which a
// text stands on one line inside width by height device pixels. The font as
// given where it fits; else the largest size (in half points) that fits; a
// name that would need less than minPoints is cut to what fits at that size,
// a figure (digits, separators, signs, a currency) is never cut.
struct Fitted {
    QFont font;
    QString text;
};
Fitted Fit(const QString& text, const QFont& font, QPaintDevice* device, double width, double height,
           double minPoints = 5);
// True for a figure (digits with separators, signs and currency marks only).
bool IsFigure(const QString& text);
// The won sign that stands for a backslash.
inline constexpr char16_t WonSign = u'\u20A9';
}
