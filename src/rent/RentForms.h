#pragma once
// The rent billing window, registered with the window registry.
namespace RentForms {
void Register();
}
