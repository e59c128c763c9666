#pragma once
// One look and one behaviour for every grid: the designs, the colour scheme,
// cell-type helpers, total rows and column sums, subtotal rows, the grid
// settings menu and the Ctrl keys, and the edit confirmation of entry grids.
// Everything here works through fpSpread's own members only.
//
// Row tags: the CellTag of column 0 marks subtotal rows ("subtot") and the
// grand-total row ("gndtot"); every routine recognises the rows by them.
#include "core/util/LoginState.h"
#include "ui/grid/fpSpread.h"
#include <QString>
#include <QVariant>
#include <vector>

class QWidget;
class TaskForm;

namespace modSpread60 {
inline const QString TagSubTotal = QStringLiteral("subtot");
inline const QString TagGrandTotal = QStringLiteral("gndtot");

// 1 = a group of one row gets a subtotal too; set at start-up from the
// settings ("Config" / "한줄소계표시").
inline short& OneLineSubTotal = modMain::OneLineSubTotal;

// --- colour scheme ---
long GetLockColor();
long GetOddRowColor();
// "노르할공통" / "Config" / "그리드짝수줄배경색", read at every call.
long GetEvenRowColor();
constexpr long TotalGridColor = fpSpread::RGB(224, 240, 224);
constexpr long SubTotalColor = fpSpread::RGB(224, 255, 224);
constexpr long SeparatorRowColor = fpSpread::RGB(0, 255, 0);

// --- designs ---
void CommonSpreadDesign(fpSpread* sp, bool locked, bool clearRows = true, bool headerSort = true,
                        bool rowSelect = true, bool oddEven = true);
void CheckListSpreadDesign(fpSpread* sp, int editCol, bool headerSort = true, bool oddEven = true);

// --- cell types, locks, rows and columns ---
// row -1: the whole column; col -1: the whole row.
void SetNumberCell(fpSpread* sp, int col, int decimals = 0, bool vCenter = false, int row = -1,
                   bool negRed = false, bool hCenter = false);
void SetPercentCell(fpSpread* sp, int col, int decimals = 0, bool vCenter = false, int row = -1,
                    bool negRed = false);
void SetPictureCell(fpSpread* sp, int col, int row = -1);
void SetNumberCol(fpSpread* sp, int col, bool vCenter = false);
void SetColLock(fpSpread* sp, int col, bool colour, bool lock);
void SetColHidden(fpSpread* sp, int col, bool hidden);
void ShowLastRow(fpSpread* sp);
// row -2 = the active row; the caller's variable receives the row deleted.
void DeleteSpreadRow(fpSpread* sp, int& row, bool notify = false, bool shrink = true);
void SpreadMyMoveCols(fpSpread* sp, int firstCol, int lastCol, int destCol);
void GetMergeRange(fpSpread* sp, int row, int col, int& firstRow, int& lastRow);

// --- totals ---
void TotalSpreadDesign(fpSpread* total, fpSpread* main, int labelCol);
void AddGrandTotalRow(fpSpread* sp, int labelCol, bool bold, const QVariant& caption,
                      long colour = TotalGridColor);
void SetColSumFormula(fpSpread* sp, int col, bool skipSubTotals = false);
void SetColSumFormula2(fpSpread* sp, int col);
void SetColSumCell(fpSpread* sp, int srcCol, int destCol);
// Take the total row out before a sort and put it back after it. The row
// comes back whole: texts, tag, lock, colours and formulas.
void CutLastRow(fpSpread* sp);
void RestoreLastRow(fpSpread* sp);

// --- subtotals ---
void InsertSubTotal(fpSpread* sp, int keyCol, const std::vector<int>& sumCols, int lastIndex,
                    int labelCol, int copyCol1, int firstRow, bool totalRowPresent,
                    int stopRow = 0, bool twoColKey = false, int copyCol2 = 0, bool writeKey = false,
                    int firstCopiedCol = 0, bool bold = true, bool unused = false,
                    int lastCopiedCol = 0, const QVariant& caption = QStringLiteral("[소 계]"),
                    int spacer = 0, bool pageBreak = false, int cumulativeLines = 0);
void InsertSubTotRows(fpSpread* sp, int row, bool bold, bool noInsert, bool colour, int count);
void SetRowLock(fpSpread* sp, int row, bool colour, bool lock);
bool IsSubTotRow(fpSpread* sp, int row);

// --- settings menu and keys ---
void ShowSpreadMenu(QWidget* frm, fpSpread* sp, bool reportCols = false, const QString& suffix = {},
                    bool shortcuts = false, bool subTotals = false);
void SpreadKeyDown(fpSpread* sp, int keyCode, int shift);
void ShowSpreadShortcuts(fpSpread* sp);
void ShowFindInSpread(fpSpread* sp, int firstCol = -1, int lastCol = -1);
// True keeps the new value; False has put the previous value back.
bool ReallyEdit(fpSpread* sp, const QVariant& prevValue, int col, int row, bool defaultYes = true,
                const QString& prompt = {});

// Windows of the grid toolkit that live in later files and are opened by name.
struct IFindInSpreadForm {
    virtual ~IFindInSpreadForm() = default;
    virtual void SetFormInit(fpSpread* sp, int firstCol, int lastCol) = 0;
};
struct ISprRPTColForm {
    virtual ~ISprRPTColForm() = default;
    virtual void SetParam(QWidget* frm, fpSpread* sp) = 0;
};
}
