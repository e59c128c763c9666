/*
 * Makes both import windows known by name, the first with an opening keyed to ModeStart, the
 * second as a plain factory.
 */
#include "vimport/VimportForms.h"
#include "ui/grid/WindowInit.h"
#include "vimport/FrmTool_BatchSale.h"
#include "vimport/FrmTool_BatchSaleReady.h"

namespace VimportForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmTool_BatchSale>(FormRegistry::InitKey<ModeStart>{"FrmTool_BatchSale"});
    FormRegistry::Register(QStringLiteral("FrmTool_BatchSaleReady"), [] { return new FrmTool_BatchSaleReady; },
                           FormRegistry::Role::Window);
}
}
