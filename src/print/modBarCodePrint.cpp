/*
 * Encodes text as Code 128 in code set B and draws it as filled boxes, alone or as a label with
 * text lines. EncodeCode128 builds a string of module digits, DrawModules turns its runs into
 * boxes, and DrawBox places them on the target. The target and origins live in one shared state,
 * so they must be set before drawing; with no target set, the print engine's current one is used.
 * Text that cannot be encoded is refused before anything is drawn.
 */
#include "print/modBarCodePrint.h"

#include "core/util/VbError.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"

namespace modBarCodePrint {
namespace {
// Bar and space widths of the symbol values 0 to 106 (106 the stop).
const char* const kWidths[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
// Serves both as the first symbol and as the starting value of the check sum.
const int kStartB = 104;
// The 13 modules of value 106 followed by one space module, which the width table does not hold.
const QString kStop = QStringLiteral("11000111010110");

struct State {
    PrnTarget* target = nullptr;
    double left = 0, top = 0;
};
State s;

PrnTarget* target()
{
    // May still be null when the engine has no target either; the drawing calls then return
    // without drawing.
    return s.target ? s.target : modVBPrint::g_oPrnTarget;
}
}

QString SymbolPattern(int value)
{
    if (value < 0 || value > 106)
        return {};
    QString out;
    bool bar = true;
    // Digits alternate between bar and space, beginning with a bar: "212222" becomes 11011001100,
    // 11 modules.
    for (const char* p = kWidths[value]; *p; ++p, bar = !bar)
        out += QString(*p - '0', bar ? QLatin1Char('1') : QLatin1Char('0'));
    return out;
}

QString FirstUnencodable(const QString& sText, qsizetype* at)
{
    for (qsizetype i = 0; i < sText.size(); ++i) {
        const ushort c = sText.at(i).unicode();
        if (c < 32 || c > 127) {
            // Written only when a character is found, so callers must initialise it themselves.
            if (at)
                *at = i;
            // A character stored as a surrogate pair is returned whole, so that a message can show
            // it.
            const bool pair = sText.at(i).isHighSurrogate() && i + 1 < sText.size();
            return sText.mid(i, pair ? 2 : 1);
        }
    }
    return {};
}

QString UnencodableMessage(const QString& sText)
{
    qsizetype at = 0;
    const QString c = FirstUnencodable(sText, &at);
    if (c.isEmpty())
        return {};
    // Control characters have no visible form, so their code is shown: a tab becomes 제어문자(9).
    const QString shown = c.at(0).unicode() < 32 ? QStringLiteral("제어문자(%1)").arg(int(c.at(0).unicode())) : c;
    // The three values go in with a single arg() call, so a "%2" inside the barcode text is not
    // taken for a placeholder. The position is shown counting from 1.
    return QStringLiteral("바코드[%1]의 %2번째 글자 %3은(는) 바코드(Code 128)로 인쇄할 수 없습니다.\r\n"
                          "영문, 숫자, 기호만 바코드로 인쇄할 수 있습니다.")
        .arg(sText, QString::number(at + 1), shown);
}

QString EncodeCode128(const QString& sText)
{
    if (!FirstUnencodable(sText).isEmpty())
        return {};
    QString out = SymbolPattern(kStartB);
    // For "AB" the values are 33 and 34: 104 + 33 × 1 + 34 × 2 = 205, and 205 mod 103 gives check
    // value 102. The result has 58 modules. An empty text still yields a symbol, with no data in
    // it.
    long long sum = kStartB;
    int weight = 1;
    for (QChar ch : sText) {
        const int v = ch.unicode() - 32;
        out += SymbolPattern(v);
        sum += static_cast<long long>(v) * weight++;
    }
    out += SymbolPattern(int(sum % 103));
    out += kStop;
    return out;
}

void SetTarget(PrnTarget* t) { s.target = t; }
PrnTarget* Target() { return target(); }
void SetOrigins(double dLeft, double dTop)
{
    s.left = dLeft;
    s.top = dTop;
}

void DrawBox(double x1, double y1, double x2, double y2, int nColour)
{
    PrnTarget* t = target();
    if (!t)
        return;
    // Put back after drawing, so the box leaves the target's line settings as they were.
    const int oldWidth = t->DrawWidth, oldStyle = t->DrawStyle;
    t->DrawWidth = 0;
    t->DrawStyle = 5;  // a filled box without an outline
    t->Line(s.left + x1, s.top + y1, s.left + x2, s.top + y2, nColour == 0 ? 0 : 0xFFFFFF, true, true);
    t->DrawWidth = oldWidth;
    t->DrawStyle = oldStyle;
}

void DrawModules(double x, double y, double dModuleWidth, double h, int, const QString& sPattern)
{
    // Neighbouring modules of one colour are drawn as one box: the same
    // picture as box by box, with far fewer boxes on a page.
    const double module = 3 * dModuleWidth;
    // Each edge is computed from its index rather than added up, so neighbouring boxes meet
    // exactly and rounding does not build up. From x = 10 with modules 0.5 wide, "1100" gives
    // black 10 to 11 and white 11 to 12.
    qsizetype i = 0;
    while (i < sPattern.size()) {
        qsizetype j = i;
        while (j < sPattern.size() && sPattern.at(j) == sPattern.at(i))
            ++j;
        DrawBox(x + module * i, y, x + module * j, y + h, sPattern.at(i) == QLatin1Char('1') ? 0 : 1);
        i = j;
    }
}

void PrintLabelText(double x, double y, const QString& sText, double nSize, const QString& sFontName)
{
    PrnTarget* t = target();
    if (!t)
        return;
    t->FontName = sFontName;
    t->FontSize = nSize;
    t->FontBold = false;
    t->SetCurrentX(s.left + x);
    t->SetCurrentY(s.top + y);
    t->Print(sText);
}

namespace {
// The shortest beginning of the text that reaches the width; the whole text
// when it is narrower.
QString cut(PrnTarget* t, const QString& text, double w)
{
    if (t->TextWidth(text) < w)
        return text;
    // With characters 4 wide and w = 10, "ABCDE" is cut to "ABC": the first beginning at least 10
    // wide, here 12.
    for (qsizetype k = 1; k <= text.size(); ++k)
        if (t->TextWidth(text.left(k)) >= w)
            return text.left(k);
    return text;
}
}

void DrawLabel(double x, double y, double w, double h, int nOrientation, const QString& sCode, int nLayout,
               QString& sText1, QString& sText2, QString& sText3, QString& sText4)
{
    PrnTarget* t = target();
    if (!t)
        return;
    // Encoded before the target is touched, so a refused code leaves no half-drawn label.
    const QString pattern = EncodeCode128(sCode);
    if (pattern.isEmpty())
        throw VbError(5, QStringLiteral("modBarCodePrint"), UnencodableMessage(sCode));
    const QString font = QStringLiteral("굴림체");
    // The font has to be set before measuring, as the text height and widths below depend on it.
    t->FontName = font;
    t->FontSize = 8;
    t->FontBold = false;
    const double th = t->TextHeight(QStringLiteral("0"));
    // One text height plus a gap of 0.3 of it.
    const double line = 1.3 * th;
    int above = 0, below = 0;
    QString* lines[2][2] = {{&sText1, &sText2}, {&sText3, &sText4}};
    // Which text lines stand above and below the bars.
    QList<int> up, down;
    switch (nLayout) {
    case 2: up = {0, 1}; break;
    case 3: up = {0}; break;
    case 4: up = {0}; down = {1}; break;
    case 5: down = {0}; break;
    case 6: down = {0, 1}; break;
    default: break;
    }
    above = int(up.size());
    below = int(down.size());
    const double barH = h - line * (above + below);
    auto printLine = [&](int which, double ty) {
        // References to the caller's strings: the cut text is what the caller gets back.
        QString& l = *lines[which][0];
        QString& r = *lines[which][1];
        // The right text (a price) whole, the left one in the room left of it.
        r = cut(t, r, w);
        l = cut(t, l, r.isEmpty() ? w : w - t->TextWidth(r) - t->TextWidth(QStringLiteral(" ")));
        if (!l.isEmpty())
            PrintLabelText(x, ty, l, 8, font);
        if (!r.isEmpty())
            PrintLabelText(x + w - t->TextWidth(r), ty, r, 8, font);
    };
    for (int i = 0; i < above; ++i)
        printLine(up[i], y + line * i);
    const double barTop = y + line * above;
    // DrawModules multiplies by 3 again, so the pattern fills exactly w.
    DrawModules(x, barTop, w / 3 / pattern.size(), barH, nOrientation, pattern);
    // The gap goes above the text here, so the last line ends at y + h. With h = 20, th = 3 and
    // layout 4, the bars are 12.2 high from y + 3.9 and the lower text runs from y + 17 to y + 20.
    for (int i = 0; i < below; ++i)
        printLine(down[i], barTop + barH + 0.3 * th + line * i);
}

void DrawBarCode(const QString& sCode, double x, double y, double w, double h, double& dOrgY, double& dOrgX,
                 PrnTarget* target, short nFlag)
{
    PrnTarget* t = target ? target : modVBPrint::g_oPrnTarget;
    if (!t)
        return;
    // Checked before the shared state and the scale mode change, so this error needs no undoing.
    if (EncodeCode128(sCode).isEmpty())
        throw VbError(5, QStringLiteral("modBarCodePrint"), UnencodableMessage(sCode));
    SetTarget(t);
    // The parameters arrive as Y, X, while SetOrigins takes left, then top.
    SetOrigins(dOrgX, dOrgY);
    const short old = t->SetScaleMode(PrnTarget::ScaleMillimeters);
    // Layout 1 prints no text lines; the strings exist because DrawLabel takes references.
    QString a, b, c, d;
    try {
        DrawLabel(x, y, w, h, nFlag, sCode, 1, a, b, c, d);
    } catch (...) {
        // The scale mode and target are reset on failure too. Clearing the target returns later
        // calls to the engine's own; the origins stay as set.
        t->SetScaleMode(old);
        SetTarget(nullptr);
        throw;
    }
    t->SetScaleMode(old);
    SetTarget(nullptr);
}
}
