/*
 * Enters five input dialogs in the window registry, each under its class name with a factory that
 * makes a new, parentless one.
 */
#include "ui/controls/ControlForms.h"
#include "ui/controls/FrmImageZoom.h"
#include "ui/controls/FrmMLnInput.h"
#include "ui/controls/FrmSPChars.h"
#include "ui/controls/FrmTool_KeyPad.h"

void RegisterControlForms()
{
    FormRegistry::Register(QStringLiteral("FrmTool_KeyPad"), [] { return new FrmTool_KeyPad; });
    FormRegistry::Register(QStringLiteral("FrmSPChars"), [] { return new FrmSPChars; });
    FormRegistry::Register(QStringLiteral("FrmImageZoom"), [] { return new FrmImageZoom; });
    FormRegistry::Register(QStringLiteral("FrmMLnInput"), [] { return new FrmMLnInput; });
    // This class has no include of its own name; it comes in through the headers above.
    FormRegistry::Register(QStringLiteral("FrmInputPwd"), [] { return new FrmInputPwd; });
}
