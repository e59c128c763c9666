#pragma once
// Layout files of the windows: one INI file per window, "FormIni/" + form
// name + suffix + ".ini" under the program folder.
//
//   [FormPosition]            WindowState (0 / 2), Left, Top, Width, Height (twips)
//   [<grid>_ColsWidth]        "1", "2", ... = column width
//   [<grid>_General]          RowHeight, FontSize ("0" = as designed)
//   [<grid name>_RPTCOL]      column number = "1" printed, "0" left off paper
//
// <grid> is the grid's name, or name + "_" + index for an element of a grid
// array. The report-column section is always in the file without suffix.
#include <QString>

class QWidget;
class TaskForm;
class fpSpread;

namespace modFormIni {
QString FormIniPath(const QString& formNameWithSuffix);
// Restores position, size, maximised state and the layout of every grid of
// the window; nothing when the file does not exist.
void LoadFormIni(TaskForm* frm, bool keepSize = false, const QString& suffix = {});
// index: -1 when the grid is no array element.
void LoadSpreadIni(fpSpread* sp, const QString& path, int index = -1);
void SaveFormIni(TaskForm* frm, const QString& suffix = {});
void SaveColWidthIni(QWidget* frm, fpSpread* sp, int& col, const QString& suffix = {}, int index = -1);
void SaveSpreadIni_Gn(QWidget* frm, fpSpread* sp, const QString& key, const QString& value,
                      const QString& suffix = {});
// name: form name + suffix, without ".ini".
void DelFormIni(const QString& name);
// The window's place as its layout file left it: Load restores it
// (LoadFormIni) and remembers it, SaveIfMoved writes the file only when the
// window was moved or sized since.
struct FormPlace {
    double geom[4] = {0, 0, 0, 0};
    void Load(TaskForm* frm, bool keepSize = false);
    void SaveIfMoved(TaskForm* frm) const;
};
// Hides (or shows again) the columns marked "0" for printed reports; report
// windows call it with True before printing a grid and False afterwards.
void LoadRptColHidden(QWidget* frm, fpSpread* sp, bool hidden, const QString& suffix = {});
}
