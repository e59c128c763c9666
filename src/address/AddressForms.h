#pragma once
// Registers the windows of the address search.
namespace AddressForms {
void Register();
}
