#pragma once
// Barcodes drawn by the system on ordinary printers and on the preview.
#include <QString>

class PrnTarget;

namespace modBarCodePrint {
// Draws sCode as a Code 128 barcode on the target (the engine's current
// target when null) with its top-left corner at the origin plus (x, y),
// w wide and h high, all in millimetres; the target's scale mode is
// switched to millimetres while drawing and put back. Raises VbError when
// the code cannot be written as Code 128 (characters outside 32 to 126).
void DrawBarCode(const QString& sCode, double x, double y, double w, double h, double& dOrgY, double& dOrgX,
                 PrnTarget* target, short nFlag);
// The bars of a Code 128 symbol as (start, width) pairs in modules, and the
// symbol's width in modules; false for a code it cannot hold.
bool Code128Bars(const QString& sCode, QList<QPair<double, double>>* bars, double* modules);
}
