#pragma once
// Registers the windows of the point-of-sale library; start-up calls it once.
namespace PosForms {
void Register();
}
