#pragma once
// The sales and purchase analyses on the report frame, each opened anew with
// its business mode (ModeStart).
#include "ui/grid/WindowStarts.h"

inline constexpr FormRegistry::InitKey<ModeStart> kRptSaleDate{"FrmRPT_sale_date"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptSaleProd{"FrmRPT_sale_prod"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptSaleChrg{"FrmRPT_sale_chrg"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptSaleCust{"FrmRPT_sale_cust"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptSaleMonth{"FrmRPT_sale_month"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptSaleCgroup{"FrmRPT_sale_cgroup"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptSalePcls{"FrmRPT_sale_pcls"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptSaleSet{"FrmRPT_sale_set"};

namespace SalesReportForms {
void Register();
}
