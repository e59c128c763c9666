/*
 * Ties window names to the type of their start data, so registration and opening through the same
 * key agree at compile time; only kRptSpecPrice takes ModeKindStart.
 */
#pragma once
// The detail lists and audit logs.
#include "ui/grid/WindowStarts.h"

inline constexpr FormRegistry::InitKey<ModeStart> kRptSamp{"FrmRPT_samp"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptCartage{"FrmRPT_Cartage"};
inline constexpr FormRegistry::InitKey<ModeKindStart> kRptSpecPrice{"FrmRPT_spec_price"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptGaDetail{"FrmRPT_sale_gadetail"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptGaSum{"FrmRPT_sale_gasum"};

namespace DetailReportForms {
void Register();
}
