#pragma once
// Log of report prints and spreadsheet exports.
class QObject;

namespace modMain_sel {
// One exportlog row for the window: nBranch 0 printed, 1 exported. The
// window is named by its menu title from app_menu (found by its form name
// in capitals), else by its caption (the window's "windowTitle" property).
void WriteExportLog(QObject* frm, int nBranch);
}
