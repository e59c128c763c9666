#pragma once
// The counter receipts as kinds of scripts/print-sample (PrintSamples.h).
namespace PosReceiptSamples {
void Register();
}
