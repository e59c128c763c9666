#pragma once
// Code 128 symbols drawn by the system itself, as filled boxes in
// millimetres, on the printer pass or a preview: bare symbols for the print
// engine's barcode call and whole product labels for the label sheets.
// Every character is written in code set B, so a symbol holds the
// characters 32 to 127 only; a text with any other is refused.
#include <QString>

class PrnTarget;

namespace modBarCodePrint {
// Pattern of one symbol value (0 to 105; 106 the stop) as "1" bar and "0"
// space modules; empty outside that range.
QString SymbolPattern(int value);
// The first character of sText that code set B cannot hold, with its
// position; empty when every one fits.
QString FirstUnencodable(const QString& sText, qsizetype* at = nullptr);
// A message naming that character, for a barcode refused as a whole.
QString UnencodableMessage(const QString& sText);
// Start B, the data, the check symbol and the stop with its trailing space
// module: 11 × n + 36 modules. Empty when sText holds a character outside
// 32 to 127.
QString EncodeCode128(const QString& sText);

// Drawing state shared by the drawing calls; each entry point sets it.
void SetTarget(PrnTarget* target);
PrnTarget* Target();
void SetOrigins(double dLeft, double dTop);

// Filled box between two corners shifted by the origins; nColour 0 black,
// anything else white.
void DrawBox(double x1, double y1, double x2, double y2, int nColour);
// A module pattern from (x, y): every module 3 × dModuleWidth wide, bars
// black and spaces white, h high.
void DrawModules(double x, double y, double dModuleWidth, double h, int nOrientation, const QString& sPattern);
void PrintLabelText(double x, double y, const QString& sText, double nSize, const QString& sFontName);
// One label whose box is (x, y, w, h) in millimetres: the bars of sCode
// across the whole width and up to two text lines by the layout code
// (2 and 4: texts 1/2 above; 2 also texts 3/4 above; 4 texts 3/4 below;
// 3 texts 1/2 above; 5 texts 1/2 below; 6 texts 1/2 and 3/4 below; any other
// bars only). Raises VbError for a code that cannot be encoded.
void DrawLabel(double x, double y, double w, double h, int nOrientation, const QString& sCode, int nLayout,
               QString& sText1, QString& sText2, QString& sText3, QString& sText4);
// Draws sCode as a bare Code 128 symbol on the target (the engine's current
// target when null) filling (x, y, w, h) shifted by the origins, all in
// millimetres; the target's scale mode comes back afterwards, its font size
// stays at 8 points. Raises VbError when the code cannot be encoded.
void DrawBarCode(const QString& sCode, double x, double y, double w, double h, double& dOrgY, double& dOrgX,
                 PrnTarget* target, short nFlag);
}
