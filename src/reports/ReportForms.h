#pragma once
// The report windows: the customer ledger and the ledger of purged data.
#include "ui/grid/WindowStarts.h"

inline constexpr FormRegistry::InitKey<ModeStart> kRptLedger{"FrmRPT_ledger"};

namespace ReportForms {
void Register();
}
