#include "app/AppWindows.h"
#include "app/FrmLUser_sel.h"
#include "app/SettingsForms.h"
#include "app/ShellExtras.h"
#include "masters/MastersForms.h"
#include "print/PrintForms.h"
#include "pos/PosForms.h"
#include "receipts/ReceiptForms.h"
#include "tools/FrmTool_LockMon.h"
#include "ui/controls/ControlForms.h"
#include "ui/grid/GridForms.h"

namespace AppWindows {
void Install()
{
    RegisterUsersForms();
    MastersForms::Register();
    PrintForms::Register();
    PosForms::Register();
    ReceiptForms::Register();
    ToolsForms::Register();
    RegisterControlForms();
    GridForms::Register();
    ShellExtras::Install();
    SettingsForms::Register();
}
}
