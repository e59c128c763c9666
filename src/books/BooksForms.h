#pragma once
// Registers the windows of the purchase-and-sales books.
namespace BooksForms {
void Register();
}
