#pragma once
// The columns of the product picker and the product list, filled from a
// query row or from the editor's saved record by the same column names.
#include "ui/controls/MasterForms.h"

class HCCombo;
class QCheckBox;
class QVBoxLayout;
class QWidget;
class fpSpread;

namespace ProductGrid {
struct Column {
    const char* header;
    double width;
    const char* field;  // record column; null: a cell the window fills itself
    int kind;           // 0 text, 1 price, 2 quantity, 3 whole number
};
// Header, widths and number cells.
void Design(fpSpread* sp, const Column* cols, int count);
// Colours of a row: the whole row red where the record's column redField
// holds redValue, the name (nameCol) blue for a set, the mark (colorCol) in
// the product's colour; 0 for none.
struct Look {
    int nameCol = 0, colorCol = 0;
    const char* redField = "taxmode";
    int redValue = 0;
    bool blueOverRed = true;  // a set's name stays blue in a red row
};
// One row from a record: texts by column name and the row's colours.
void FillRow(fpSpread* sp, int row, const Column* cols, int count, const MasterRecord& r, const Look& look);
// Every row of the query.
void Fill(fpSpread* sp, const Column* cols, int count, const MasterRows& rows, const Look& look);
// The colour number as the grid's colour.
void PaintMark(fpSpread* sp, int col, int row, long color);
// The small classes (under the path prefix when given) into a class grid:
// the path (ownPart: from its fifth character on), the name and the code;
// in path order, or by name when the workstation orders classes by name.
int FillClasses(fpSpread* sp, const QString& pathPrefix, bool ownPart);
// The large and middle class combos and the class grid left of the list
// grid, which the window's root layout held alone; under the list grid the
// panel under, when given.
void BuildClassPane(QWidget* owner, QVBoxLayout* root, fpSpread* list, HCCombo*& large, HCCombo*& middle,
                    fpSpread*& classes, QWidget* under = nullptr);
// The class grid's name column narrowed to what its pane leaves beside the
// row header, the other columns and the vertical bar, so that the grid never
// scrolls sideways and cuts a code or name on the left ("반" for "일반"); a
// longer name is shown shortened, whole in its tip. Called once the class
// grid is designed.
void FitClassGrid(fpSpread* classes, int nameCol);
// A new product is refused (the notice shown, the class grid focused)
// while the class grid holds one row only and that row has no class code.
bool RefusedWithoutClass(fpSpread* classes, const QString& classCode);
// Text "면세" or "과세" of a tax mode.
QString TaxText(const QString& taxmode);
// The product order of the list and the picker (0 or 1), kept on the
// workstation.
int StoredOrder();
void StoreOrder(int order);
// The box that hides purchase prices: on and locked for a user who may not
// see them, else as the workstation left it.
void ShowHideBuyPrice(QCheckBox* box);
}
