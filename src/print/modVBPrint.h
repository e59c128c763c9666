#pragma once
// The print engine: one printed document at a time, drawn on the printer
// pass (a printer by device name; a PDF file when no printer is installed
// or one is asked for) or on the page picture of a preview window.
//
//   modVBPrint::PrnInit(nullptr, printerName, marginL / 2.54, marginT / 2.54, 1, 5);  // inches
//   modVBPrint::PrintText(3, 10, "거래처명");                  // row 3, column 10 of the grid
//   modVBPrint::PrintLine_abs(0, 1, 7, -1, 3, 0, true, 0, false);
//   modVBPrint::PrnNewPage();
//   ...
//   modVBPrint::PrnEndDoc();                                    // the printer's end of document
//   modVBPrint::PrnRestorePrinter();
//
// Three coordinate systems in the target's scale unit: the grid (row r at
// origin Y + r / 6, column c at origin X + c / 15; grid lines through the
// middle of their cells), offsets from the origin (the _abs operations) and
// page coordinates (PrintFormLine, PrintFormText). Barcodes in millimetres.
// On a preview only page 1 is drawn, text is never bold and line widths are
// halved. Colours are 0x00BBGGRR.
#include "print/PrnTarget.h"
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace modVBPrint {
// Job state, one job at a time.
inline PrnTarget* g_oPrnTarget = nullptr;
inline short g_bPrnToPrinter = 1;
inline short g_nPrnPage = 1;
inline double g_dPrnOrgX = 0, g_dPrnOrgY = 0;
inline QString g_sPrnPrevDevice;
// Title and copy labels of the half-A4 statement frames; empty: the built-in texts.
inline QString g_sPrnTitle, g_sPrnCopyLabel1, g_sPrnCopyLabel2;

// Starts a job: on the given preview picture, or (target null) on the
// printer named by sDeviceName (the current printer when it is empty or
// not installed) with nCopies copies. Defaults: "굴림체" 9 pt, black,
// not bold, transparent text; page 1.
void PrnInit(PrnTarget* target, const QString& sDeviceName, double X0, double Y0, short nCopies,
             short nScaleMode);
void PrnSetFont(short nFontSize, short nBold);
float PrnTextWidth(const QString& sText);
float PrnTextHeight(const QString& sText);
short PrnSetScaleMode(short nScaleMode);
void PrnNewPage();
void PrnRestorePrinter();
void PrnSetPos(double nRow, double nCol);
void PrnSelectPrinter(const QString& sDeviceName);

void PrintText(double nRow, double nCol, const QString& sText, short nFontSize = 0, bool bBold = false);
// sText on two lines of nBytes bytes at (nRow, nCol); a text longer than
// two lines has its rest fitted into the second (as PrintTextInBox fits).
// nTop, nBottom: the rows of the box's rules; two lines then stand in its
// halves, each fitted to its half as PrintBoxText fits.
void PrintText2Line(const QString& sText, short nBytes, double nRow, double nCol, double nTop = 0,
                    double nBottom = 0);
// Two lines in the halves of the box between rows nTop and nBottom and
// columns nCol1 and nCol2 (its rules), each fitted to its half as
// PrintBoxText fits, left-aligned.
void PrintBoxText2Lines(double nTop, double nBottom, double nCol1, double nCol2, const QString& sLine1,
                        const QString& sLine2);
void PrintTextLines(const QString& sText, double nRow, double nCol, short nMaxLines = 0);
void PrintLine(double nRow1, double nCol1, double nRow2, double nCol2, short nWidth = 1, qint32 nColor = 0,
               bool bBox = false);
void PrintPicture(const QImage& picture, double nRow, double nCol, float nWidth, float nHeight);
void PrintText_abs(double x, double y, const QString& sText, qint32 nColor = 0, short nSize = 0, bool bBold = false,
                   const QString& sFontName = {}, short nAlign = 0);
void PrintMultiLine_abs(double x, double y, const QString& sText, short nMaxLines, short nWrapBytes,
                        qint32 nColor = 0, double dFontSize = 0, bool bBold = false);
void PrintFitText_abs(const QString& sText, short nBytes, double y, double x, bool bBold = false,
                      short nFontSize = 0, double dWidth = 0);
// Every value that stands in a box of a form goes through these two: the
// text on one line inside the box, clear of its rules by a small gap,
// aligned left (0), centred (1) or right (2) and centred between the box's
// top and bottom. At nFontSize points (0: the current size) where it fits;
// else at the largest size that fits; a name that would need less than
// kFitMinSize points is cut to what fits at that size, a figure never (it
// shrinks as far as it must). The size in force afterwards is the one asked.
//   PrintBoxText_abs: the box between (x1, y1) and (x2, y2), offsets from the
//     origin in the target's scale unit.
//   PrintBoxText: the box from column nCol1 to column nCol2 (its edges, as
//     column numbers of the grid) on the line that PrintText(nRow, ...) fills.
inline constexpr double kFitMinSize = 5;
void PrintBoxText_abs(double x1, double y1, double x2, double y2, const QString& sText, short nAlign,
                      short nFontSize = 0, bool bBold = false, qint32 nColor = 0);
void PrintBoxText(double nRow, double nCol1, double nCol2, const QString& sText, short nAlign, short nFontSize = 0,
                  bool bBold = false);
// A value at the place its layout gives it, kept inside its box: sText (its
// blanks included) is printed at (nRow, nCol) as PrintText prints it when its
// words stand inside the box from column nBox1 to nBox2 clear of its rules;
// otherwise its words shrink (or, a name, are cut) into the box as
// PrintBoxText places them, on the side they stood on: right-aligned where
// the text was padded on the left, else from where it began.
void PrintTextInBox(double nRow, double nCol, const QString& sText, double nBox1, double nBox2, short nFontSize = 0,
                    bool bBold = false);
// A figure right-aligned in the nBytes bytes its layout reserves at
// column nCol (a form whose boxes are on the paper, not drawn): as PrintText
// prints it padded while it fits, shrunk into that width when longer.
void PrintTextInBytes(double nRow, double nCol, int nBytes, const QString& sText, short nFontSize = 0,
                      bool bBold = false);
// The same for a text placed as PrintText_abs places it (x, y, nAlign): as
// it is while it stands inside the box from (x1, y1) to (x2, y2); otherwise
// fitted into that box on the side it was aligned to.
void PrintTextInBox_abs(double x, double y, const QString& sText, short nAlign, double x1, double y1, double x2,
                        double y2, short nFontSize = 0, bool bBold = false, qint32 nColor = 0);
// sText padded on the left with blanks to nBytes bytes; a longer text stays
// whole (a figure cut to its width would read as another figure).
QString PadLeft(const QString& sText, int nBytes);
// The columns that nBytes bytes of the current font take (a box given as
// the byte width a layout reserves for a value).
double ByteColumns(int nBytes);
// True for a text that is a figure (digits, separators, signs, a currency):
// it is never cut to fit.
bool IsFigure(const QString& sText);
void PrintLine_abs(double x1, double y1, double x2, double y2, short nWidth = 1, qint32 nColor = 0,
                   bool bLine = true, qint32 nDrawStyle = 0, bool bFill = false);
void PrintPicture_abs(const QImage& picture, double x, double y, float nWidth, float nHeight);
void PrintBCode_abs(double x, double y, double w, double h, const QString& sCode);
void PrintFormLine(double x1, double y1, double x2, double y2, short nWidth, qint32 nColor, bool bLine,
                   qint32 nDrawStyle);
void PrintFormText(double x, double y, const QString& sText, qint32 nColor, short nFontSize, bool bBold);

// The printer's end of the document: sends the pages. When they went to a
// PDF for want of a printer the user is told the file. False when nothing
// could be printed (after a box saying so).
bool PrnEndDoc();
// The file the last printer pass was written to (a PDF), or the printer's name.
QString PrnLastOutput();
// The next printer passes go to this PDF file instead of a printer (empty:
// back to printers).
void PrnSetOutputFile(const QString& pdfPath);
// Tests: makes the printer pass's target (device name, copies) instead of a
// printer; empty function: printers again.
using TargetFactory = std::function<std::unique_ptr<PrnTarget>(const QString& deviceName, int copies)>;
void SetPrinterFactory(TargetFactory factory);
// The next printer pass (one, made by PrnInit or MakePrinterPass) prints on
// continuous stationery widthInches wide instead of A4: a printer feeds the
// paper loaded in it, a PDF file gets pages that wide (see PrnTargets::Paper).
void PrnSetStationery(double widthInches);
// The page size, in inches, of the printer pass about to be made (test
// factories read it).
QSizeF PrnPaperInches();
// A printer pass of its own (report templates): the printer by device
// name (the current printer when it is empty or not installed), with the
// same PDF file, test factory and no-printer PDF as PrnInit.
std::unique_ptr<PrnTarget> MakePrinterPass(const QString& deviceName, int copies);
// Ends such a pass: sends the pages; a PDF made for want of a printer is
// named to the user; false (after a box) when nothing could be printed.
bool EndPrinterPass(PrnTarget* target);
// Line widths on a preview: half, rounded to even, at least 1.
int PreviewWidth(int width);
// True while drawing is skipped (a preview page after the first).
bool Skipping();
// Ends a printer pass left open and forgets the job (tests, shutdown).
void ResetJob();
}
