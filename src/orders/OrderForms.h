#pragma once
// The order windows: entry, delivery dialogs, search list and order sheet.
namespace OrderForms {
void Register();
}
