/*
 * Gives the window registry a factory under each settings window's name; no window is built here.
 */
#include "app/SettingsForms.h"
#include "app/frmOptions.h"
#include "app/frmOptions2.h"

namespace SettingsForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("frmOptions"), [] { return new frmOptions; });
    FormRegistry::Register(QStringLiteral("frmOptions2"), [] { return new frmOptions2; });
}
}
