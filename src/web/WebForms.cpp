/*
 * Ties three window names to functions that build them; no window is made until such a function
 * runs.
 */
#include "web/WebForms.h"
#include "web/FrmShop_Admin.h"
#include "web/FrmWebBrowser.h"
#include "web/frmNorhal119.h"

void WebForms::Register()
{
    FormRegistry::Register(QStringLiteral("FrmShop_Admin"), [] { return new FrmShop_Admin; });
    FormRegistry::Register(QStringLiteral("FrmWebBrowser"), [] { return new FrmWebBrowser; });
    FormRegistry::Register(QStringLiteral("frmNorhal119"), [] { return new frmNorhal119; });
}
