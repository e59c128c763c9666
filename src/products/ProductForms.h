#pragma once
// The windows of the product master, registered by name.
namespace ProductForms {
void Register();
}
