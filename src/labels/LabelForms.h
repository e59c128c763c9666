#pragma once
// The barcode label windows and their print-sample kinds.
namespace LabelForms {
void Register();
}
