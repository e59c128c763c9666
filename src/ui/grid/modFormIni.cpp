/*
 * Keeps window positions and grid layouts in one ini file per form under "FormIni". Loading
 * applies the values that exist and parse as numbers, so a missing file or key leaves the current
 * setting alone. Window values share one section, while each grid has sections named after it for
 * column widths, general settings and report columns. FormPlace ties both directions together: it
 * loads, remembers the resulting rectangle and saves if the window differs from it later.
 */
#include "ui/grid/modFormIni.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/modINI.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace modFormIni {
namespace {
const QString kPos = QStringLiteral("FormPosition");

// A grid "spList" with index 2 gives "spList_2"; a negative index gives plain "spList".
QString gridPrefix(const fpSpread* sp, int index)
{
    return index >= 0 ? sp->Name() + QLatin1Char('_') + QString::number(index) : sp->Name();
}

// A value as every reader takes it: at most 9 characters, trimmed.
QString readValue(const QString& path, const QString& section, const QString& key, int maxLen = 9)
{
    // Cut first and trimmed afterwards, so leading blanks use up part of the length: "1234.56789"
    // is read as "1234.5678".
    return modINI::GetIniString(path, section, key, QString()).left(maxLen).trimmed();
}

bool numeric(const QString& s, double* v)
{
    // v is overwritten even when parsing fails, so callers may use it only after a true result.
    // The decimal sign is a point whatever the system locale.
    bool ok = false;
    *v = s.toDouble(&ok);
    return ok && !s.isEmpty();
}

bool ensureFolder()
{
    return QDir().mkpath(AppEnv::AppFile(QStringLiteral("FormIni")));
}
}

QString FormIniPath(const QString& name)
{
    return AppEnv::AppFile(QStringLiteral("FormIni/") + name + QStringLiteral(".ini"));
}

void LoadFormIni(TaskForm* f, bool keepSize, const QString& suffix)
{
    const QString path = FormIniPath(f->Name() + suffix);
    if (!QFileInfo::exists(path)) return;
    double v = 0;
    // Zero and negative positions are not applied; the window then stays where it is.
    if (numeric(readValue(path, kPos, "Left"), &v) && v > 0) f->SetLeft(v);
    if (numeric(readValue(path, kPos, "Top"), &v) && v > 0) f->SetTop(v);
    if (!keepSize) {
        // The normal size is applied before the window is maximised.
        if (numeric(readValue(path, kPos, "Width"), &v)) f->SetWidth(v);
        if (numeric(readValue(path, kPos, "Height"), &v)) f->SetHeight(v);
        if (numeric(readValue(path, kPos, "WindowState"), &v) && int(v) != f->WindowState()
            && int(v) == TaskForm::StateMaximized) {
            // An MDI child is maximised only when it is the sole child. The form may not be
            // registered yet, so it is added to the count by hand: with one other child open the
            // count is 2 and it stays normal.
            bool maximise = true;
            if (f->IsMdiChild()) {
                int children = 0;
                for (TaskForm* o : FormRegistry::LoadedForms())
                    if (o->IsMdiChild()) ++children;
                if (!FormRegistry::LoadedForms().contains(f) ) ++children;
                maximise = children <= 1;
            }
            if (maximise) f->SetWindowState(TaskForm::StateMaximized);
        }
    }
    // findChildren searches all levels, so grids inside panels and frames are included.
    for (fpSpread* sp : f->findChildren<fpSpread*>())
        LoadSpreadIni(sp, path, sp->Index());
}

void LoadSpreadIni(fpSpread* sp, const QString& path, int index)
{
    const QString prefix = gridPrefix(sp, index);
    const QString widths = prefix + QStringLiteral("_ColsWidth");
    double v = 0;
    for (int c = 1; c <= sp->MaxCols(); ++c)
        if (numeric(readValue(path, widths, QString::number(c)), &v)) sp->SetColWidth(c, v);
    const QString gen = prefix + QStringLiteral("_General");
    if (numeric(readValue(path, gen, "FontSize"), &v) && v > 0) {
        // Column -1 and row -1 address the whole sheet; row 0, the heading, is then set on its
        // own.
        sp->SetCol(-1);
        sp->SetRow(-1);
        sp->SetFontSize(v);
        sp->SetRow(0);
        sp->SetFontSize(v);
    }
    if (numeric(readValue(path, gen, "RowHeight"), &v) && v > 0) {
        sp->SetRowHeight(-1, v);
        // The heading row is kept 2 units taller: a stored height of 15 gives data rows 15 and the
        // heading 17.
        sp->SetRowHeight(0, v + 2);
    }
}

void SaveFormIni(TaskForm* f, const QString& suffix)
{
    // A hidden or minimised window has no useful place, so the stored one is kept.
    if (!f->Visible() || f->WindowState() == TaskForm::StateMinimized) return;
    ensureFolder();
    const QString path = FormIniPath(f->Name() + suffix);
    modINI::WriteIniString(path, kPos, "WindowState", QString::number(f->WindowState()));
    // The state is written first, then a maximised window stops here. The last normal rectangle
    // stays in the file, and LoadFormIni restores it beneath the maximised state.
    if (f->WindowState() == TaskForm::StateMaximized) return;
    modINI::WriteIniString(path, kPos, "Left", QString::number(qRound(f->Left())));
    modINI::WriteIniString(path, kPos, "Top", QString::number(qRound(f->Top())));
    modINI::WriteIniString(path, kPos, "Width", QString::number(qRound(f->Width())));
    modINI::WriteIniString(path, kPos, "Height", QString::number(qRound(f->Height())));
}

void SaveColWidthIni(QWidget* frm, fpSpread* sp, int& col, const QString& suffix, int index)
{
    if (!sp->isVisible()) return;
    ensureFolder();
    const QString path = FormIniPath(frm->objectName() + suffix);
    // The index must be the grid's own Index(), since LoadFormIni looks the section up by it.
    // Eight significant digits plus the point make 9 characters, as in "12.345679", which is just
    // what readValue keeps.
    modINI::WriteIniString(path, gridPrefix(sp, index) + QStringLiteral("_ColsWidth"), QString::number(col),
                           QString::number(sp->ColWidth(col), 'g', 8));
}

void SaveSpreadIni_Gn(QWidget* frm, fpSpread* sp, const QString& key, const QString& value,
                      const QString& suffix)
{
    if (!ensureFolder()) {
        ErrorReport::Show(75, QStringLiteral("Path/File access error"), QStringLiteral("SaveSpreadIni_Gn"),
                          ErrObjKind::Module, QStringLiteral("modFormIni"));
        return;
    }
    const QString path = FormIniPath(frm->objectName() + suffix);
    if (!modINI::WriteIniString(path, sp->Name() + QStringLiteral("_General"), key, value))
        ErrorReport::Show(75, QStringLiteral("Path/File access error"), QStringLiteral("SaveSpreadIni_Gn"),
                          ErrObjKind::Module, QStringLiteral("modFormIni"));
}

void DelFormIni(const QString& name)
{
    const QString path = FormIniPath(name);
    // Nothing stored counts as done; an error is shown only when an existing file cannot be
    // removed. The name must include any suffix used when saving.
    if (!QFileInfo::exists(path)) return;
    if (!QFile::remove(path))
        ErrorReport::Show(75, QStringLiteral("Path/File access error"), QStringLiteral("DelFormIni"),
                          ErrObjKind::Module, QStringLiteral("modFormIni"));
}

void LoadRptColHidden(QWidget* frm, fpSpread* sp, bool hidden, const QString& suffix)
{
    // The report-column marks live in the file without suffix.
    Q_UNUSED(suffix);
    const QString path = FormIniPath(frm->objectName());
    if (!QFileInfo::exists(path)) return;
    const QString section = sp->Name() + QStringLiteral("_RPTCOL");
    for (int c = 0; c <= sp->MaxCols(); ++c) {
        // A column without an entry reads as "1" and is left alone. Columns marked "0" are hidden
        // or shown again according to hidden; the loop starts at 0 and so takes in the row-heading
        // column.
        QString v = modINI::GetIniString(path, section, QString::number(c), QStringLiteral("1")).left(1);
        if (v == QLatin1String("0")) {
            sp->SetCol(c);
            sp->SetColHidden(hidden);
        }
    }
}

void FormPlace::Load(TaskForm* frm, bool keepSize)
{
    LoadFormIni(frm, keepSize);
    // Taken after loading, so the restored place itself does not count as a move. Load must run
    // before SaveIfMoved, which compares against these four values.
    geom[0] = frm->Left();
    geom[1] = frm->Top();
    geom[2] = frm->Width();
    geom[3] = frm->Height();
}

void FormPlace::SaveIfMoved(TaskForm* frm) const
{
    if (frm->Left() != geom[0] || frm->Top() != geom[1] || frm->Width() != geom[2] || frm->Height() != geom[3])
        SaveFormIni(frm);
}
}
