/*
 * Gives the window registry a name and a factory for each of the two windows, both as Window.
 */
#include "waiting/WaitingForms.h"
#include "waiting/FrmSaleReady_sel.h"
#include "waiting/fSTrade_Ready.h"

namespace WaitingForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("fSTrade_Ready"), [] { return new fSTrade_Ready; }, R::Window);
    FormRegistry::Register(QStringLiteral("FrmSaleReady_sel"), [] { return new FrmSaleReady_sel; }, R::Window);
}
}
