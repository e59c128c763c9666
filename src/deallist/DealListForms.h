#pragma once
// Registers the free-form statement window and its print sample.
namespace DealListForms {
void Register();
}
