#pragma once
// Registers the transaction statement windows and their print samples.
namespace DocumentForms {
void Register();
}
