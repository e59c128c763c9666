/*
 * Fills the window registry with the stocktaking and reorder windows, each under its class name
 * with a factory that builds a new window per call. Register has to run before one of these names
 * is asked for.
 */
#include "stocktake/StocktakeForms.h"
#include "stocktake/FrmRPT_InvnChk.h"
#include "stocktake/FrmRPT_invnedit.h"
#include "stocktake/FrmRPT_safeInvn.h"
#include "stocktake/FrmRPT_safeInvn_Sub.h"
#include "ui/grid/TaskForm.h"

namespace StocktakeForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmRPT_InvnChk"), [] { return new FrmRPT_InvnChk; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_invnedit"), [] { return new FrmRPT_invnedit; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_safeInvn"), [] { return new FrmRPT_safeInvn; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_safeInvn_Sub"), [] { return new FrmRPT_safeInvn_Sub; }, FormRegistry::Role::Window);
}
}
