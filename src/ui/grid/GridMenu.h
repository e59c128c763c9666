#pragma once
// The one call that gives a grid of a list or report window what every such
// grid offers: the grid settings menu on the right mouse button (with the
// report-column chooser where the window prints), the Ctrl keys (Ctrl+F find,
// Ctrl+E / Ctrl+W hide and show rows, Ctrl+H the key list), the stored column
// widths, and the window's print button (with the preview) and export button
// with their keys F7 and F8. Windows state only their own parameters.
#include <QString>

class QAbstractButton;
class TaskForm;
class fpSpread;

namespace GridMenu {
// The print defaults of a window; the page setup stored under the window's
// name takes precedence over orientation and margins.
struct PrintDefaults {
    QString title;  // empty: the window's caption
    QString headCenter;
    long orientation = 1;  // 1 portrait, 2 landscape
    double left = 0.5, right = 0.5, top = 0.5, bottom = 0.5;  // inches
    bool footer = true;
    short scaling = 1;
    QString footText;
    short titleFont = 16;
};

struct Setup {
    bool reportCols = false;  // menu entry 04; printing then leaves off the unticked columns
    QString suffix;           // of the window's layout file
    bool shortcuts = false;   // menu entry 05 (with reportCols)
    bool subTotals = false;   // menu entries 06 and 07
    bool keys = true;         // the Ctrl keys of the grid
    bool colWidths = true;    // a changed column width is stored
    QAbstractButton* print = nullptr;  // "인쇄 F7"
    QAbstractButton* excel = nullptr;  // "엑셀 F8"
    bool functionKeys = true;          // F7 and F8 anywhere in the window press them
    PrintDefaults printDefaults;
};

// A list window's grid that prints and exports: report columns and the
// subtotal views in its menu, the two buttons with their keys.
Setup ListWindow(QAbstractButton* print, QAbstractButton* excel);

void Wire(TaskForm* frm, fpSpread* sp, const Setup& setup);

// The print of a grid through the shared preview, then the print line of the
// export log whatever the result. True when printed.
bool Print(TaskForm* frm, fpSpread* sp, const PrintDefaults& p, bool reportCols = false, const QString& suffix = {});
// Print of a wide grid: landscape, the window's caption over headCenter,
// the side margins left and right (inches), the rest as PrintDefaults has it.
bool PrintLandscape(TaskForm* frm, fpSpread* sp, const QString& headCenter, double left = 0.5, double right = 0.5);
// The export to a spreadsheet file under ExpExcel/, logged when written; the
// file's path, empty when nothing was written.
QString Export(TaskForm* frm, fpSpread* sp);
}
