#pragma once
// The stocktaking and reorder windows in the window registry.
namespace StocktakeForms {
void Register();
}
