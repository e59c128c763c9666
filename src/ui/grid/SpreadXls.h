#pragma once
// The grid's export to the binary workbook format (.xls) for readers that
// take no .xlsx: texts, numbers, column widths, hidden columns and bold
// cells of one sheet (formulas go as their shown value).
#include <QString>

class fpSpread;

namespace SpreadXls {
// True when the file was written; a log line goes to logFile.
bool ExportToXls(fpSpread* sp, const QString& file, const QString& sheetName, const QString& logFile);
// The export button's road (right, empty grid, question, file in
// "ExpExcel", opening it) of modExcel_sp::ExportToExcelFile, writing
// "Exp" + yyMMdd_HHmmss + ".xls". The full path, or empty.
QString ExportToXlsFile(fpSpread* sp, const QString& sheetName = QStringLiteral("Sheet1"), bool noConfirm = false,
                        bool openAfter = true, bool withHeadings = true);
}
