#pragma once
// The file-open and colour dialogs. The file-open dialog starts in the folder
// of the file chosen last in this run (the program folder at first, or when
// that folder is gone).
#include <QString>
#include <functional>

class QWidget;

namespace modCMDialog {
// Filter of pairs "description|pattern|..." ("Pictures (*.gif)|*.gif").
inline const QString DefaultPictureFilter =
    QStringLiteral("Pictures (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");

// The chosen file's full path, "" when cancelled.
QString ShowOpenDlg(QWidget* dlg, const QString& title, const QString& fileName,
                    const QString& filter);
// The chosen colour as a platform colour value (red in the low byte), -1
// when cancelled.
long ShowColorDlg(QWidget* dlg, const QString& title, long color);

// The filter in the dialog's own form ("Pictures (*.bmp *.jpg *.gif)").
QString QtFilter(const QString& filter);
// Folder the next file-open dialog starts in.
QString StartFolder();
// Forgets the last folder (tests).
void ResetLastFolder();

// What a dialog is asked to show; tests answer it instead of the user.
struct OpenRequest {
    QString title, folder, fileName, filter;  // filter as QtFilter gives it
};
struct ColorRequest {
    QString title;
    long color = 0;
};
// Handlers return the chosen path ("" cancels) or colour (-1 cancels); empty
// functions restore the real dialogs.
void SetOpenHandler(std::function<QString(const OpenRequest&)> h);
void SetColorHandler(std::function<long(const ColorRequest&)> h);
}
