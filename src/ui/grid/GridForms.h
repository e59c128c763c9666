#pragma once
// Registers the dialogs of the grid toolkit that other code opens by name
// ("FrmFindInSpread", "FrmSprRPTCol") and the two code-table editors. The
// shell calls it once at start-up.
namespace GridForms {
void Register();
}
