#pragma once
// The grid's own spreadsheet export: one worksheet of an .xlsx file with
// the grid's texts, numbers and formulas (in A1 notation), bold and aligned
// cells, column widths and hidden rows, of the columns the grid shows (its
// hidden columns are left out). A log of the export is written beside it.
#include <QString>
#include <functional>

class fpSpread;

namespace SpreadXlsx {
// True when the file was written.
bool ExportToExcel(fpSpread* sp, const QString& file, const QString& sheetName, const QString& logFile);
// The grid as a workbook of its own (one sheet, "Sheet1").
bool ExportExcelBook(fpSpread* sp, const QString& file, const QString& logFile);
// A formula of cell (col, row) with its R1C1 references written in A1
// notation (absolute R1C1 parts become $ parts).
QString R1C1ToA1(const QString& formula, int col, int row);
// The same with each referenced column taken to the sheet's column
// sheetColumn gives; *lost set when it gives 0 (a column left out).
QString R1C1ToA1(const QString& formula, int col, int row, const std::function<int(int)>& sheetColumn,
                 bool* lost = nullptr);
}
