#pragma once
// The windows of the waiting sales, registered with the window registry.
namespace WaitingForms {
void Register();
}
