/*
 * Reaches other windows through the form registry by name, so their headers are not needed here.
 */
#include "masters/MasterOpen.h"
#include "ui/grid/TaskForm.h"
#include <QMetaObject>

namespace MasterOpen {
TaskForm* Window(const QString& name)
{
    if (TaskForm* f = FormRegistry::Get(name))
        return f;
    FormRegistry::Missing(name);
    return nullptr;
}

void RepairBalance(const QString& ccode)
{
    if (ccode.isEmpty())
        return;
    // A repair tool already loaded is used first; one is made only when none is found.
    TaskForm* repair = FormRegistry::Find(QStringLiteral("FrmTool_Repair"));
    if (!repair)
        repair = FormRegistry::Make(QStringLiteral("FrmTool_Repair"));
    if (!repair)
        return;
    bool ok = false;
    // The method is called by its name and argument types, so a rename in the tool would not show
    // when compiling.
    for (int side : {0, 1})
        QMetaObject::invokeMethod(repair, "rprCBaln", Q_RETURN_ARG(bool, ok), Q_ARG(int, side), Q_ARG(QString, ccode));
}
}
