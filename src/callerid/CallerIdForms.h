#pragma once
// The windows of this library: the caller log, the waiting list, the hidden
// remote caller-ID window and the product-picture server settings. router is
// the main window's caller-number router for numbers that come from other
// workstations (never sent on).
#include <QString>
#include <functional>

namespace CallerIdForms {
void Register(std::function<void(const QString& number)> router);
}
