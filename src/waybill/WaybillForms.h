#pragma once
// The windows of the courier road, registered with the window registry.
namespace WaybillForms {
void Register();
}
