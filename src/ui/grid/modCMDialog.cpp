/*
 * Wraps the Qt file-open and colour dialogs behind functions that use "|" filters and packed
 * colour numbers. ShowOpenDlg converts the filter, takes its start folder from StartFolder, and
 * remembers the folder of the chosen file for the next call. An installed handler replaces the
 * dialog, yet its path updates the remembered folder just the same. The folder and the handlers
 * are shared by the whole program.
 */
#include "ui/grid/modCMDialog.h"
#include "core/util/StateReset.h"
#include "core/util/AppEnv.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
QString s_lastFolder;
std::function<QString(const modCMDialog::OpenRequest&)> s_openHandler;
std::function<long(const modCMDialog::ColorRequest&)> s_colorHandler;
}

namespace modCMDialog {
QString QtFilter(const QString& filter)
{
    const QString f = filter.isEmpty() ? DefaultPictureFilter : filter;
    const QStringList parts = f.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs, so an odd last part is dropped. "Images (*.gif;*.bmp)|*.gif;*.bmp"
    // becomes "Images (*.gif *.bmp)": the description's own bracket is cut off first so that the
    // patterns do not appear twice.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        const int paren = desc.indexOf(QLatin1Char('('));
        if (paren > 0)
            desc = desc.left(paren).trimmed();
        QStringList pats = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : pats)
            p = p.trimmed();
        out << desc + QStringLiteral(" (") + pats.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // A text without any "|" forms no pair and is passed on as it stands.
    if (out.isEmpty())
        out << f;
    return out.join(QStringLiteral(";;"));
}

QString StartFolder()
{
    if (s_lastFolder.isEmpty() || !QFileInfo(s_lastFolder).isDir())
        return AppEnv::AppPath();
    return s_lastFolder;
}

void ResetLastFolder() { s_lastFolder.clear(); }
// Registers the reset during static initialisation; the variable exists for that side effect.
[[maybe_unused]] const bool s_reset = StateReset::Add(&ResetLastFolder);

QString ShowOpenDlg(QWidget* dlg, const QString& title, const QString& fileName,
                    const QString& filter)
{
    OpenRequest r{title, StartFolder(), fileName, QtFilter(filter)};
    QString chosen;
    if (s_openHandler) {
        chosen = s_openHandler(r);
    } else {
        // An absolute file name overrides the remembered folder, a relative one is placed inside
        // it.
        const QString start = fileName.isEmpty() ? r.folder
                              : QFileInfo(fileName).isAbsolute() ? fileName
                                                                 : QDir(r.folder).filePath(fileName);
        chosen = QFileDialog::getOpenFileName(dlg, title, start, r.filter);
    }
    if (chosen.isEmpty())
        return {};
    // Separators are unified on a copy; the caller gets the path exactly as chosen.
    // "D:\pics\a.gif" leaves "D:/pics" as the last folder.
    QString p = chosen;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int cut = p.lastIndexOf(QLatin1Char('/'));
    if (cut > 0)
        s_lastFolder = p.left(cut);
    else if (cut == 0)
        s_lastFolder = QStringLiteral("/");
    return chosen;
}

long ShowColorDlg(QWidget* dlg, const QString& title, long color)
{
    if (s_colorHandler)
        return s_colorHandler(ColorRequest{title, color});
    // Byte order is blue, green, red from the top: 0xFF8000 starts with red 0, green 128, blue
    // 255. Results lie in 0 to 0xFFFFFF, so -1 is free to mean cancelled.
    const QColor start(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
    const QColor c = QColorDialog::getColor(start, dlg, title);
    if (!c.isValid())
        return -1;
    return long(c.red()) | (long(c.green()) << 8) | (long(c.blue()) << 16);
}

void SetOpenHandler(std::function<QString(const OpenRequest&)> h) { s_openHandler = std::move(h); }
void SetColorHandler(std::function<long(const ColorRequest&)> h) { s_colorHandler = std::move(h); }
}
