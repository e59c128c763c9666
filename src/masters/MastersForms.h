#pragma once
// Registers the windows of the masters library; start-up calls it once.
namespace MastersForms {
void Register();
}
