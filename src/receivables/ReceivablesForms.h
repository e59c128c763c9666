#pragma once
// The receivables and payables reports, each opened anew with its business
// mode (ModeStart).
#include "ui/grid/WindowStarts.h"

inline constexpr FormRegistry::InitKey<ModeStart> kRptBaln{"FrmRPT_baln"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptRecvCust{"FrmRPT_recv_cust"};
inline constexpr FormRegistry::InitKey<ModeStart> kRptSumCgroup{"FrmRPT_sum_cgroup"};

namespace ReceivablesForms {
void Register();
}
