#pragma once
// Registers the windows of the vouchers library; start-up calls it once
// with the shell services the voucher window uses: the purchase-price
// alarm of a product and the main window's key-hint panel.
#include <QString>

namespace VoucherForms {
using TextService = void (*)(const QString&);
void Register(TextService alarmBuyPrice = nullptr, TextService displayerPanel = nullptr);
}
