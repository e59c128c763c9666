#pragma once
// The windows of receipts, payments, offsets and the cash book.
namespace ReceiptForms {
void Register();
// Starts the desktop's calculator; false when none is installed.
bool StartCalculator();
}
