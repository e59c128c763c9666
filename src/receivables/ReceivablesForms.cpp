/*
 * Ties the header's three keys to window classes opened with a ModeStart, and registers
 * FrmRPT_baln_Sub under its plain name with a factory that passes no start data.
 */
#include "receivables/ReceivablesForms.h"
#include "receivables/FrmRPT_baln.h"
#include "receivables/FrmRPT_baln_Sub.h"
#include "receivables/FrmRPT_recv_cust.h"
#include "receivables/FrmRPT_sum_cgroup.h"

namespace ReceivablesForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmRPT_baln>(kRptBaln);
    FormRegistry::RegisterWithInit<FrmRPT_recv_cust>(kRptRecvCust);
    FormRegistry::RegisterWithInit<FrmRPT_sum_cgroup>(kRptSumCgroup);
    FormRegistry::Register(QStringLiteral("FrmRPT_baln_Sub"), [] { return new FrmRPT_baln_Sub; }, FormRegistry::Role::Window);
}
}
