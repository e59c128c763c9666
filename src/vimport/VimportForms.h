#pragma once
// The voucher import and the online-market order import, registered by
// name at start-up.
namespace VimportForms {
void Register();
}
