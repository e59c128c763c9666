#pragma once
// Registers the windows of the print engine by name (preview, printer
// choice, margins, report settings, report preview), so that the print
// options windows of other folders open them through the window registry.
// The shell calls it at start-up.
namespace PrintForms {
void Register();
}
