#pragma once
// The windows of spreadsheet import and bulk price changes, registered by
// name at start-up.
namespace ImportForms {
void Register();
}
