#pragma once
// Registers the dialogs of the grid toolkit that other code opens by name
// ("FrmFindInSpread", "FrmSprRPTCol"). The shell calls it once at start-up.
namespace GridForms {
void Register();
}
