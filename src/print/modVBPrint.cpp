/*
 * Draws one document at a time on a target that is either a printer pass held here or a preview
 * picture passed in by the caller. PrnInit picks the target and gives it its defaults, the drawing
 * calls turn grid cells or offsets into the target's unit, and PrnEndDoc sends the pages. They
 * share the target, the origin and the page number, and leave early while Skipping is true, so
 * drawing without a target does nothing. Colour, font size and boldness stay on the target from
 * one call to the next, so the order of calls matters.
 */
#include "print/modVBPrint.h"

#include "core/util/ErrorReport.h"
#include "core/util/PrintOut.h"
#include "core/util/StateReset.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include "print/PrnFonts.h"
#include "print/PrnPrinters.h"
#include "print/modBarCodePrint.h"

#include <cmath>
#include <exception>

namespace {
// Owns the pass. g_oPrnTarget merely points to it, or to the caller's preview target, so whoever
// resets this pointer must clear the global one too, or it would dangle.
std::unique_ptr<PrnTarget> s_printer;  // the printer pass of the current job
bool s_startFailed = false;            // the current job's printer pass could not be made
modVBPrint::TargetFactory s_factory;
QString s_outputFile;
QString s_lastOutput;
PrnTargets::Paper s_paper;  // of the next printer pass

// The bool exists so that the registration runs while the program's statics are set up. The reset
// goes further than ResetJob, which leaves the factory, the PDF path and the titles alone.
const bool s_reset = StateReset::Add([] {
    modVBPrint::ResetJob();
    s_factory = {};
    s_outputFile.clear();
    s_lastOutput.clear();
    modVBPrint::g_sPrnTitle.clear();
    modVBPrint::g_sPrnCopyLabel1.clear();
    modVBPrint::g_sPrnCopyLabel2.clear();
});

PrnTarget* target() { return modVBPrint::g_oPrnTarget; }

// Runs one step; a failure becomes the standard error report of proc.
void step(const char* proc, const std::function<void()>& fn)
{
    // Each step is guarded by itself: a failure is shown and the caller goes on with its next
    // step. In PrintText_abs a font name that cannot be set still lets the text be placed and
    // printed.
    try {
        fn();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QString::fromLatin1(proc), ErrObjKind::Module, QStringLiteral("modVBPrint"));
    } catch (const std::exception& e) {
        ErrorReport::Show(5, QString::fromLocal8Bit(e.what()), QString::fromLatin1(proc), ErrObjKind::Module,
                          QStringLiteral("modVBPrint"));
    }
}

void setWidth(short nWidth)
{
    // A width of 3 stays 3 on a printer and becomes 2 on a preview. Zero or less is raised to 1 in
    // both cases.
    target()->DrawWidth = modVBPrint::g_bPrnToPrinter ? std::max<int>(nWidth, 1) : modVBPrint::PreviewWidth(nWidth);
}

// Bold as asked on the printer, never on a preview (the target drops it).
void setBold(bool bold) { target()->FontBold = bold; }

std::unique_ptr<PrnTarget> makePrinterTarget(const QString& device, int copies)
{
    // The paper asked for serves one printer pass.
    struct Once {
        // Runs after the return value has been built, on each way out and also when making the
        // target throws, so a paper width cannot leak into a later pass.
        ~Once() { s_paper = {}; }
    } once;
    // The order decides: a PDF path that was set wins over the test factory, and the factory over
    // the search for installed printers, so a test needs no printer.
    if (!s_outputFile.isEmpty())
        return PrnTargets::Pdf(s_outputFile, false, s_paper);
    if (s_factory)
        return s_factory(device, copies);
    if (!PrnPrinters::AnyInstalled()) {
        // Nothing to print on: the pages are kept as a PDF file instead.
        return PrnTargets::Pdf(PrintOut::NewPdf(QStringLiteral("Print")), true, s_paper);
    }
    return PrnTargets::Printer(device, copies, s_paper);
}

QString rightTrimmed(const QString& s)
{
    // Takes off plain spaces at the end and keeps those at the start, which trimmed() would remove
    // as well. The callers need the leading blanks, or have already cut them on purpose.
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}
}

namespace modVBPrint {
int PreviewWidth(int width)
{
    // Worked through: 3 gives 1.5 and then 2, 5 gives 2.5 and also 2, and 1 gives 0.5, then 0,
    // which the next line lifts to 1.
    const int half = int(std::nearbyint(width / 2.0));  // halves to the even number
    return std::max(half, 1);
}

// Doubles as the null check of the drawing functions: once it has returned false, target() can be
// used without another test.
bool Skipping() { return !g_oPrnTarget || (g_bPrnToPrinter == 0 && g_nPrnPage > 1); }

void ResetJob()
{
    // Clears what belongs to the job. The PDF path and the factory stay, because they are settings
    // for the passes that follow.
    s_startFailed = false;
    s_paper = {};
    if (s_printer)
        s_printer->Abort();
    s_printer.reset();
    g_oPrnTarget = nullptr;
    g_bPrnToPrinter = 1;
    g_nPrnPage = 1;
    g_dPrnOrgX = g_dPrnOrgY = 0;
    g_sPrnPrevDevice.clear();
}

void SetPrinterFactory(TargetFactory factory) { s_factory = std::move(factory); }
void PrnSetStationery(double widthInches) { s_paper = {true, widthInches}; }
QSizeF PrnPaperInches() { return s_paper.PdfInches(); }
void PrnSetOutputFile(const QString& pdfPath) { s_outputFile = pdfPath; }
QString PrnLastOutput() { return s_lastOutput; }

void PrnInit(PrnTarget* tgt, const QString& sDeviceName, double X0, double Y0, short nCopies, short nScaleMode)
{
    // A new job abandons the one in progress.
    if (s_printer) {
        s_printer->Abort();
        s_printer.reset();
    }
    // Cleared before the steps run, so that a failure while the target is being made leaves null
    // here and the drawing calls that follow are skipped.
    g_oPrnTarget = nullptr;
    s_startFailed = false;
    step("PrnInit", [&] {
        g_dPrnOrgX = X0;
        g_dPrnOrgY = Y0;
        g_sPrnPrevDevice.clear();
        g_bPrnToPrinter = 1;
    });
    step("PrnInit", [&] {
        if (tgt) {
            g_oPrnTarget = tgt;
            g_bPrnToPrinter = 0;
            // A paper width set for a printer pass is dropped when the job turns out to be a
            // preview; otherwise the next printed job would pick it up.
            s_paper = {};
            return;
        }
        if (!sDeviceName.isEmpty()) {
            // Remembered before the selection changes it, since PrnRestorePrinter switches back to
            // this name. An empty name means that nothing was switched.
            g_sPrnPrevDevice = PrnPrinters::Current();
            PrnSelectPrinter(sDeviceName);
        }
        s_printer = makePrinterTarget(PrnPrinters::Current(), nCopies > 1 ? nCopies : 1);
        g_oPrnTarget = s_printer.get();
        // A null target is remembered here and told to the user by PrnEndDoc, so the drawing code
        // between the two calls needs no check of its own.
        s_startFailed = !s_printer;
    });
    step("PrnInit", [&] {
        if (!g_oPrnTarget)
            return;
        g_oPrnTarget->SetScaleMode(nScaleMode);
        g_oPrnTarget->ResetDefaults();
        g_oPrnTarget->SetCurrentX(0);
        g_oPrnTarget->SetCurrentY(0);
        g_oPrnTarget->DrawWidth = 1;
        g_oPrnTarget->DrawStyle = 0;
        // The printer's text background is transparent as well: text never
        // erases the frame under it.
        g_oPrnTarget->FontTransparent = true;
        if (g_bPrnToPrinter)
            s_lastOutput = g_oPrnTarget->Where();
    });
    g_nPrnPage = 1;
}

void PrnSetFont(short nFontSize, short nBold)
{
    if (!target())
        return;
    target()->FontSize = nFontSize;
    // 0 turns bold off and 1 turns it on; another value leaves it as it is and changes the size
    // alone.
    if (nBold == 0)
        target()->FontBold = false;
    else if (nBold == 1)
        target()->FontBold = true;
}

float PrnTextWidth(const QString& sText) { return target() ? float(target()->TextWidth(sText)) : 0.f; }
float PrnTextHeight(const QString& sText) { return target() ? float(target()->TextHeight(sText)) : 0.f; }

short PrnSetScaleMode(short nScaleMode) { return target() ? target()->SetScaleMode(nScaleMode) : 0; }

void PrnNewPage()
{
    // A preview gets no new page, but its page number still rises. From 2 on Skipping is true, so
    // the first page stays on the picture undisturbed.
    if (target() && g_bPrnToPrinter)
        target()->NewPage();
    ++g_nPrnPage;
}

void PrnRestorePrinter()
{
    if (g_sPrnPrevDevice.isEmpty())
        return;
    PrnPrinters::SetCurrent(g_sPrnPrevDevice);
    // Forgotten at once, so that a second call returns at the top instead of switching printers
    // again.
    g_sPrnPrevDevice.clear();
    if (s_printer && g_oPrnTarget == s_printer.get()) {
        s_printer->EndDoc();
        s_printer.reset();
    }
    g_oPrnTarget = nullptr;
}

void PrnSetPos(double nRow, double nCol)
{
    if (!target())
        return;
    // Zero means "leave this coordinate where it is", not row 0. With the origin at 0.5, row 3
    // gives 0.5 + 3 / 6 = 1.0 in the target's unit.
    if (nRow != 0)
        target()->SetCurrentY(g_dPrnOrgY + nRow / 6);
    if (nCol != 0)
        target()->SetCurrentX(g_dPrnOrgX + nCol / 15);
}

void PrnSelectPrinter(const QString& sDeviceName) { PrnPrinters::Select(sDeviceName); }

void PrintText(double nRow, double nCol, const QString& sText, short nFontSize, bool bBold)
{
    if (Skipping())
        return;
    // With row and column both 0 the text continues at the current position. A size given here
    // stays in force for later texts, while bold is set anew by each call.
    if (nRow != 0 || nCol != 0)
        PrnSetPos(nRow, nCol);
    if (nFontSize != 0)
        target()->FontSize = nFontSize;
    setBold(bBold);
    target()->Print(sText);
}

void PrintText2Line(const QString& sText, short nBytes, double nRow, double nCol, double nTop, double nBottom)
{
    if (Skipping())
        return;
    QStringList pieces;
    modString::SplitByByte(sText, std::max<short>(nBytes, 2), pieces);
    if (pieces.size() < 2) {
        PrintText(nRow + 0.2, nCol, pieces.value(0), 0, false);
        return;
    }
    // Taken from the full text and not from the second piece, because a long text can split into
    // more than two pieces and the whole remainder has to go on the second line.
    const QString rest = sText.mid(pieces.at(0).size());
    if (nBottom > nTop) {
        // The rest fitted into the second line.
        const double gap = 0.02 * target()->UnitsPerInch() * 15;
        PrintBoxText2Lines(nTop, nBottom, nCol - gap, nCol + ByteColumns(nBytes) + gap, pieces.at(0), rest);
        return;
    }
    PrintText(nRow - 0.3, nCol, pieces.at(0), 0, false);
    // What is left after the first line fills the second, fitted into the
    // byte width like every value of a box.
    const double gap = 0.021 * target()->UnitsPerInch() * 15;
    PrintTextInBox(nRow + 0.7, nCol, rest, nCol - gap, nCol + ByteColumns(nBytes) + gap);
}

void PrintBoxText2Lines(double nTop, double nBottom, double nCol1, double nCol2, const QString& sLine1,
                        const QString& sLine2)
{
    if (Skipping())
        return;
    // Rows 6 to 9 have their middle at 7.5, so the lines get the boxes from 1.0 to 1.25 and from
    // 1.25 to 1.5 units below the origin.
    const double mid = (nTop + nBottom) / 2;
    PrintBoxText_abs(nCol1 / 15, nTop / 6, nCol2 / 15, mid / 6, sLine1, 0);
    PrintBoxText_abs(nCol1 / 15, mid / 6, nCol2 / 15, nBottom / 6, sLine2, 0);
}

void PrintTextLines(const QString& sText, double nRow, double nCol, short nMaxLines)
{
    if (Skipping())
        return;
    const QStringList lines = sText.split(QStringLiteral("\r\n"));
    const double h = PrnTextHeight(QStringLiteral("가"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (nMaxLines > 0 && i >= nMaxLines)
            break;
        // The factor is 6 rows per unit times a line spacing of 1.1. A text height of 0.15 moves
        // each line down by 0.99 row.
        PrintText(nRow + double(i) * 6.6 * h, nCol, lines.at(i), 0, false);
    }
}

void PrintLine(double nRow1, double nCol1, double nRow2, double nCol2, short nWidth, qint32 nColor, bool bBox)
{
    if (Skipping())
        return;
    setWidth(nWidth);
    const double y1 = g_dPrnOrgY + (nRow1 + 0.5) / 6, x1 = g_dPrnOrgX + (nCol1 + 0.5) / 15;
    const double y2 = g_dPrnOrgY + (nRow2 + 0.5) / 6, x2 = g_dPrnOrgX + (nCol2 + 0.5) / 15;
    target()->Line(x1, y1, x2, y2, quint32(nColor), bBox, false);
}

void PrintPicture(const QImage& picture, double nRow, double nCol, float nWidth, float nHeight)
{
    if (Skipping())
        return;
    target()->PaintPicture(picture, g_dPrnOrgX + nCol / 15, g_dPrnOrgY + nRow / 6, nWidth, nHeight);
}

void PrintText_abs(double x, double y, const QString& sText, qint32 nColor, short nSize, bool bBold,
                   const QString& sFontName, short nAlign)
{
    if (Skipping())
        return;
    PrnTarget* t = target();
    step("PrintText_abs", [&] { t->ForeColor = quint32(nColor); });
    step("PrintText_abs", [&] {
        if (nSize > 0)
            t->FontSize = nSize;
    });
    step("PrintText_abs", [&] {
        if (!sFontName.isEmpty())
            t->FontName = sFontName;
    });
    step("PrintText_abs", [&] { setBold(bBold); });
    step("PrintText_abs", [&] {
        // Measured after the steps for size, name and bold, because the width depends on them. A
        // text 2 units wide at x = 5 starts at 4 when centred and at 3 when right-aligned.
        double shift = 0;
        if (nAlign == 1)
            shift = t->TextWidth(sText) / 2;
        else if (nAlign == 2)
            shift = t->TextWidth(sText);
        t->SetCurrentX(g_dPrnOrgX + x - shift);
        t->SetCurrentY(g_dPrnOrgY + y);
        t->Print(sText);
    });
}

void PrintMultiLine_abs(double x, double y, const QString& sText, short nMaxLines, short nWrapBytes, qint32 nColor,
                        double dFontSize, bool bBold)
{
    if (sText.isEmpty() || Skipping())
        return;
    PrnTarget* t = target();
    t->ForeColor = quint32(nColor);
    if (dFontSize > 0)
        t->FontSize = dFontSize;
    setBold(bBold);
    const double h = 1.1 * t->TextHeight(QStringLiteral("가"));
    int i = 0;
    // Returns false once nMaxLines lines are used up, which ends the whole text. An empty line
    // prints nothing but still takes its place in the count; with nMaxLines 0 there is no limit.
    auto write = [&](const QString& line) {
        if (!line.isEmpty()) {
            t->SetCurrentX(g_dPrnOrgX + x);
            t->SetCurrentY(g_dPrnOrgY + y + i * h);
            t->Print(line);
        }
        ++i;
        return !(nMaxLines > 0 && i >= nMaxLines);
    };
    for (const QString& para : sText.split(QStringLiteral("\r\n"))) {
        if (para.isEmpty()) {
            if (!write(QString()))
                return;
            continue;
        }
        QString rest = para;
        while (true) {
            QString line;
            qsizetype advance;
            if (nWrapBytes == 0) {
                line = rest;
                advance = rest.size();
            } else {
                // At least two bytes are asked for, so that a Korean character, two bytes long in
                // the Korean code page, can fit on a line.
                const QString fit = modCompileEnv::LeftByte(rest, std::max<short>(nWrapBytes, 2), true);
                line = rightTrimmed(fit);
                // Blanks cut from the end of a line lead the next; a line of
                // blanks alone takes them away, so the paragraph moves on.
                advance = line.isEmpty() ? std::max<qsizetype>(fit.size(), 1) : line.size();
            }
            if (!write(line))
                return;
            // With 4 bytes and "ab  cd", the first line prints "ab" and moves on by 2, so the rest
            // is "  cd", which prints as the second line with its blanks. A remainder of blanks
            // alone ends the paragraph.
            rest = rest.mid(advance);
            if (rest.trimmed().isEmpty())
                break;
        }
    }
}

void PrintFitText_abs(const QString& sText, short nBytes, double y, double x, bool bBold, short nFontSize,
                      double dWidth)
{
    if (Skipping())
        return;
    int bytes = nBytes;
    // A width in units overrides the byte count by way of the text's average width per byte. Size
    // and bold are set first, as they change the measure: 20 bytes that take 4 units give 0.2
    // each, so a width of 3 holds 15 bytes.
    if (dWidth != 0 && !sText.isEmpty()) {
        if (nFontSize > 0)
            target()->FontSize = nFontSize;
        setBold(bBold);
        const double perByte = target()->TextWidth(sText) / std::max<short>(modString::LenByte(sText), 1);
        bytes = perByte > 0 ? int(std::floor(dWidth / perByte)) : nBytes;
    }
    QStringList pieces;
    modString::SplitByByte(sText, short(std::clamp(bytes, 2, 32767)), pieces);
    if (pieces.size() >= 2) {
        PrintText_abs(x, y - 0.2, pieces.at(0), 0, nFontSize, bBold, {}, 0);
        PrintText_abs(x, y + 0.2, pieces.at(1), 0, nFontSize, bBold, {}, 0);
    } else {
        PrintText_abs(x, y, pieces.value(0), 0, nFontSize, bBold, {}, 0);
    }
}

bool IsFigure(const QString& sText) { return PrnFonts::IsFigure(sText); }

double ByteColumns(int nBytes)
{
    if (!target() || nBytes <= 0)
        return 0;
    // Digits stand for the bytes, and 15 columns make one unit: ten zeros that measure 0.8 unit
    // take 12 columns. The result holds for the current font, so set the size before calling.
    return target()->TextWidth(QString(nBytes, QLatin1Char('0'))) * 15;
}

void PrintBoxText_abs(double x1, double y1, double x2, double y2, const QString& sText, short nAlign,
                      short nFontSize, bool bBold, qint32 nColor)
{
    if (Skipping())
        return;
    PrnTarget* t = target();
    const QString text = sText.trimmed();
    // Kept to be put back at the end, because the fitting below changes the target's size.
    const double asked = nFontSize > 0 ? double(nFontSize) : t->FontSize;
    step("PrintBoxText_abs", [&] {
        t->ForeColor = quint32(nColor);
        setBold(bBold);
        if (text.isEmpty())
            return;
        if (x2 < x1)
            std::swap(x1, x2);
        if (y2 < y1)
            std::swap(y1, y2);
        // The gap keeps the ink off the box's rules (a heavy rule's half stroke and more).
        const double gap = 0.02 * t->UnitsPerInch();
        // The room is never negative: a box narrower than its two gaps is fitted to zero width.
        // Fit measures in the device's own units, hence the ToDev conversions.
        const double room = std::max(x2 - x1 - 2 * gap, 0.0), height = y2 - y1;
        t->FontSize = asked;
        const PrnFonts::Fitted fit =
            PrnFonts::Fit(text, t->CurrentFont(), t->Device(), t->ToDev(room), t->ToDev(height), kFitMinSize);
        const QString shown = fit.text;
        const double size = fit.font.pointSizeF();
        t->FontSize = size;
        const double width = t->TextWidth(shown);
        // In a box from 1 to 3, a text 1 unit wide starts at 1.5 when centred. Right-aligned with
        // a gap of 0.02 it starts at 1.98.
        double x = x1 + gap;
        if (nAlign == 1)
            x = (x1 + x2 - width) / 2;
        else if (nAlign == 2)
            x = x2 - gap - width;
        t->SetCurrentX(g_dPrnOrgX + x);
        t->SetCurrentY(g_dPrnOrgY + (y1 + y2 - t->TextHeight(shown)) / 2);
        t->Print(shown);
    });
    // Outside the guarded step on purpose: the size comes back even when the fitting or the
    // printing failed.
    t->FontSize = asked;
}

void PrintBoxText(double nRow, double nCol1, double nCol2, const QString& sText, short nAlign, short nFontSize,
                  bool bBold)
{
    if (Skipping())
        return;
    PrnTarget* t = target();
    const double asked = nFontSize > 0 ? double(nFontSize) : t->FontSize;
    // Set before the line height is measured, since the box must be as high as a line at the asked
    // size. PrintBoxText_abs then gets size 0 and takes this one over.
    t->FontSize = asked;
    // The line PrintText fills at the asked size (the grid is in the target's unit).
    const double top = nRow / 6, bottom = top + t->TextHeight(QStringLiteral("가"));
    PrintBoxText_abs(nCol1 / 15, top, nCol2 / 15, bottom, sText, nAlign, short(0), bBold, qint32(t->ForeColor));
}

QString PadLeft(const QString& sText, int nBytes)
{
    // Counted in bytes and not in characters: "1,234" takes 5, so a width of 10 puts five blanks
    // before it.
    const int missing = nBytes - modString::LenByte(sText);
    return missing > 0 ? QString(missing, QLatin1Char(' ')) + sText : sText;
}

void PrintTextInBox(double nRow, double nCol, const QString& sText, double nBox1, double nBox2, short nFontSize,
                    bool bBold)
{
    if (Skipping())
        return;
    PrnTarget* t = target();
    if (nFontSize != 0)
        t->FontSize = nFontSize;
    setBold(bBold);
    qsizetype lead = 0;
    while (lead < sText.size() && sText.at(lead) == QLatin1Char(' '))
        ++lead;
    const QString words = rightTrimmed(sText.mid(lead));
    if (words.isEmpty())
        return;
    // In columns: where the words begin and end, and the gap they keep to the rules.
    const double perCol = 1.0 / 15;
    // Widths divided by perCol become columns. For a text at column 10 whose blanks measure 0.2
    // and words 0.4 unit, the words run from column 13 to 19.
    const double begin = nCol + t->TextWidth(sText.left(lead)) / perCol;
    const double end = begin + t->TextWidth(words) / perCol;
    const double gap = 0.01 * t->UnitsPerInch() / perCol;
    if (begin >= nBox1 + gap && end <= nBox2 - gap) {
        PrintText(nRow, nCol, sText, 0, bBold);
        return;
    }
    // Leading blanks mean the layout pushed the text to the right, so its right edge is kept.
    // Words that end at 19 in a box from 9 to 18 are right-aligned at 18. std::clamp needs nBox1
    // not to be greater than nBox2.
    if (lead > 0)
        PrintBoxText(nRow, nBox1, std::clamp(end + gap, nBox1, nBox2), words, 2, 0, bBold);
    else
        PrintBoxText(nRow, std::clamp(begin - gap, nBox1, nBox2), nBox2, words, 0, 0, bBold);
}

void PrintTextInBox_abs(double x, double y, const QString& sText, short nAlign, double x1, double y1, double x2,
                        double y2, short nFontSize, bool bBold, qint32 nColor)
{
    if (Skipping() || sText.trimmed().isEmpty())
        return;
    PrnTarget* t = target();
    if (nFontSize > 0)
        t->FontSize = nFontSize;
    setBold(bBold);
    const double w = t->TextWidth(sText), h = t->TextHeight(sText);
    const double begin = x - (nAlign == 1 ? w / 2 : nAlign == 2 ? w : 0), end = begin + w;
    const double gap = 0.01 * t->UnitsPerInch();
    // The height is tested as well as the sides. A text that fits is printed with its own
    // alignment and position, and the box has no influence on it.
    if (begin >= x1 + gap && end <= x2 - gap && y >= y1 && y + h <= y2) {
        PrintText_abs(x, y, sText, nColor, 0, bBold, {}, nAlign);
        return;
    }
    if (nAlign == 2)
        PrintBoxText_abs(x1, y1, std::clamp(end + gap, x1, x2), y2, sText, 2, 0, bBold, nColor);
    else if (nAlign == 1)
        PrintBoxText_abs(x1, y1, x2, y2, sText, 1, 0, bBold, nColor);
    else
        PrintBoxText_abs(std::clamp(begin - gap, x1, x2), y1, x2, y2, sText, 0, 0, bBold, nColor);
}

void PrintTextInBytes(double nRow, double nCol, int nBytes, const QString& sText, short nFontSize, bool bBold)
{
    if (Skipping() || sText.trimmed().isEmpty())
        return;
    if (nFontSize != 0)
        target()->FontSize = nFontSize;
    // The reserved width, with room for the gap a box keeps to its edges.
    const double gap = 0.021 * target()->UnitsPerInch() * 15;
    // Size 0 is passed because the size was set above, before ByteColumns measured the reserved
    // width with it.
    PrintTextInBox(nRow, nCol, PadLeft(sText.trimmed(), nBytes), nCol - gap, nCol + ByteColumns(nBytes) + gap, 0, bBold);
}

void PrintLine_abs(double x1, double y1, double x2, double y2, short nWidth, qint32 nColor, bool bLine,
                   qint32 nDrawStyle, bool bFill)
{
    if (Skipping())
        return;
    PrnTarget* t = target();
    step("PrintLine_abs", [&] {
        setWidth(nWidth);
        t->DrawStyle = nDrawStyle;
    });
    // -1 stands for "same as the start", so a horizontal or vertical line needs its fixed
    // coordinate once. The test comes before the origin is added, while the value is still the
    // caller's.
    if (x2 == -1)
        x2 = x1;
    if (y2 == -1)
        y2 = y1;
    step("PrintLine_abs", [&] {
        t->Line(g_dPrnOrgX + x1, g_dPrnOrgY + y1, g_dPrnOrgX + x2, g_dPrnOrgY + y2, quint32(nColor), !bLine,
                !bLine && bFill);
    });
}

void PrintPicture_abs(const QImage& picture, double x, double y, float nWidth, float nHeight)
{
    if (Skipping())
        return;
    target()->PaintPicture(picture, g_dPrnOrgX + x, g_dPrnOrgY + y, nWidth, nHeight);
}

void PrintBCode_abs(double x, double y, double w, double h, const QString& sCode)
{
    if (Skipping())
        return;
    step("PrintBCode_abs", [&] {
        // The origin is held in the target's unit and the barcode works in millimetres, so the
        // origin is converted: 0.5 inch becomes 12.7. Position and size are passed on as they
        // came.
        double ox = g_dPrnOrgX, oy = g_dPrnOrgY;
        switch (target()->ScaleMode()) {
        case PrnTarget::ScaleCentimeters: ox *= 10; oy *= 10; break;
        case PrnTarget::ScaleInches: ox *= 25.4; oy *= 25.4; break;
        case PrnTarget::ScaleMillimeters: break;
        default:
            modMsgBox::MsgInfo(QStringLiteral("바코드단위변환 코딩 미완성"));
            ox = oy = 0;
            break;
        }
        modBarCodePrint::DrawBarCode(sCode, x, y, w, h, oy, ox, target(), 0);
    });
}

void PrintFormLine(double x1, double y1, double x2, double y2, short nWidth, qint32 nColor, bool bLine,
                   qint32 nDrawStyle)
{
    if (Skipping())
        return;
    setWidth(nWidth);
    target()->DrawStyle = nDrawStyle;
    target()->Line(x1, y1, x2, y2, quint32(nColor), !bLine, false);
}

void PrintFormText(double x, double y, const QString& sText, qint32 nColor, short nFontSize, bool bBold)
{
    if (Skipping())
        return;
    PrnTarget* t = target();
    t->ForeColor = quint32(nColor);
    if (nFontSize > 0)
        t->FontSize = nFontSize;
    setBold(bBold);
    t->SetCurrentX(x);
    t->SetCurrentY(y);
    t->Print(sText);
}

bool PrnEndDoc()
{
    if (s_startFailed) {
        // The printer pass never started: nothing was drawn.
        s_startFailed = false;
        modMsgBox::MsgWarn(QStringLiteral("인쇄를 시작할 수 없습니다.\r\n프린터: ") + PrnPrinters::Current());
        return false;
    }
    // On a preview there is no pass to end, so the result is false without a message.
    if (!s_printer || g_oPrnTarget != s_printer.get())
        return false;
    return EndPrinterPass(s_printer.get());
}

std::unique_ptr<PrnTarget> MakePrinterPass(const QString& deviceName, int copies)
{
    // Unlike PrnInit this leaves the current printer and g_oPrnTarget untouched. The caller owns
    // the returned pass and ends it with EndPrinterPass.
    QString device = PrnPrinters::Current();
    if (!deviceName.isEmpty() && PrnPrinters::Installed().contains(deviceName))
        device = deviceName;
    return makePrinterTarget(device, copies > 1 ? copies : 1);
}

bool EndPrinterPass(PrnTarget* t)
{
    if (!t)
        return false;
    // Without a painter the pass never began, so EndDoc is not called and the user gets the
    // failure box instead.
    const bool drawn = t->Painter() != nullptr;
    const bool ok = drawn && t->EndDoc();
    s_lastOutput = t->Where();
    if (!ok) {
        modMsgBox::MsgWarn(t->IsFallbackPdf() ? QStringLiteral("시스템에 설치된 프린터를 찾을 수 없습니다.")
                                              : QStringLiteral("인쇄를 시작할 수 없습니다.\r\n프린터: ") + t->Where());
        return false;
    }
    if (t->IsFallbackPdf())
        PrintOut::TellNoPrinter(t->Where());
    return true;
}
}
