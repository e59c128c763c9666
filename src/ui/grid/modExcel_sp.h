#pragma once
// Export of a grid to a spreadsheet file, the one service behind every
// export button. Files go to "ExpExcel" under the program folder, named
// "Exp" + yyMMdd_HHmmss + ".xlsx" (a second export in the same second gets
// "_2", "_3", ... so that no earlier file is overwritten), with the log
// "Exp" + yyMMdd_HHmmss + "LOG.TXT" beside it.
#include <QDateTime>
#include <QString>
#include <functional>

class fpSpread;

namespace modExcel_sp {
// The full path of the written file; empty when nothing was written.
QString ExportToExcelFile(fpSpread* sp, const QString& sheetName = QStringLiteral("Sheet1"), bool unused = true,
                          bool noConfirm = false, bool wholeBook = false, bool openAfter = true,
                          bool withHeadings = true);
// The file a new export made at that time gets (folder created), and its log.
QString NewExportFile(const QDateTime& now, QString* logFile);
// While one lives, the exports tell their files together in one notice
// when it ends (a window that exports several grids at once); otherwise
// each export tells its own file.
class NoticeBatch {
public:
    NoticeBatch();
    ~NoticeBatch();
    NoticeBatch(const NoticeBatch&) = delete;
    NoticeBatch& operator=(const NoticeBatch&) = delete;
};
// Tests: opens the written file instead of the desktop.
using OpenHandler = std::function<void(const QString&)>;
void SetOpenHandler(OpenHandler h);
}
