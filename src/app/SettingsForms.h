#pragma once
// The two settings windows in the window registry.
namespace SettingsForms {
void Register();
}
