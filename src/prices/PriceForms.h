#pragma once
// Registers the windows of the numbered prices, special prices, class and
// material discounts and the price copies, and hands the price chain its
// two pickers; start-up calls it once.
namespace PriceForms {
void Register();
}
