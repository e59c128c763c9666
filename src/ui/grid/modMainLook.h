#pragma once
// The common look of the task windows and the marks of provisional-sale
// cells in grids. Colours are numbers red + 256 * green + 65536 * blue.
#include <QList>

class QWidget;
class fpSpread;

namespace modMain {
constexpr long ColPanelDesign = 8421376;     // designed label panels, recoloured at load
constexpr long ColPanel = 16048844;          // label panels at run time; the sales mode colour
constexpr long ColRequired = 9844483;        // caption of a required field ("*...")
constexpr long ColBuyMode = 12831218;        // purchase mode
constexpr long ColBuySaleMode = 16436434;    // purchases and sales together
constexpr long ColGaMark = 16711680;         // provisional-sale cell text

// The icon of the main window (the shell sets it at start-up).
void SetMainIcon(const QWidget* mainWindow);
void InitFormLook(QWidget* frm, bool bSetIcon);
void SetFormModeColor(QWidget* frm, long nColor);

void MarkGaTypeCells(fpSpread* sp, long nRow, int nGaType, long nCol, const QList<long>& cols);
void MarkGaTypeCells2(fpSpread* sp, long nRow, int nGaType, long nCol, const QList<long>& cols);
void WrapCellParens(fpSpread* sp, long nCol, long nRow);
// The number in a marked or unmarked cell; 0 for a cell that holds none.
double GetParenCellValue(fpSpread* sp, long nCol, long nRow);
}
