#pragma once
// The counter receipts as kinds of scripts/print-sample (PrintSamples.h).
#include "pos/PosReceipt.h"

namespace PosReceiptSamples {
void Register();
// The sample card's approval of amount: the card (masked and whole), its
// validity and issuer, the merchant, no instalment, the approval and trade numbers.
void CardApproval(PosReceipt::Data& d, const QString& amount);
}
