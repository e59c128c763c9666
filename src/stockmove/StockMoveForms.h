#pragma once
// The windows of stock adjustments, transfers and sample issues.
namespace StockMoveForms {
void Register();
}
