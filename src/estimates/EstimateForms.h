#pragma once
// The estimate windows: entry, search list and print options.
namespace EstimateForms {
void Register();
}
