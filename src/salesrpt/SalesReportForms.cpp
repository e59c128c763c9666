/*
 * Ties the eight analysis window classes to the keys their header declares. Nothing registers
 * itself at load time here, so Register has to run before a window is looked up by its key, and a
 * further analysis needs both a key and a line in Register.
 */
#include "salesrpt/SalesReportForms.h"
#include "salesrpt/FrmRPT_sale_cgroup.h"
#include "salesrpt/FrmRPT_sale_chrg.h"
#include "salesrpt/FrmRPT_sale_cust.h"
#include "salesrpt/FrmRPT_sale_date.h"
#include "salesrpt/FrmRPT_sale_month.h"
#include "salesrpt/FrmRPT_sale_pcls.h"
#include "salesrpt/FrmRPT_sale_prod.h"
#include "salesrpt/FrmRPT_sale_set.h"

namespace SalesReportForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmRPT_sale_date>(kRptSaleDate);
    FormRegistry::RegisterWithInit<FrmRPT_sale_prod>(kRptSaleProd);
    FormRegistry::RegisterWithInit<FrmRPT_sale_chrg>(kRptSaleChrg);
    FormRegistry::RegisterWithInit<FrmRPT_sale_cust>(kRptSaleCust);
    FormRegistry::RegisterWithInit<FrmRPT_sale_month>(kRptSaleMonth);
    FormRegistry::RegisterWithInit<FrmRPT_sale_cgroup>(kRptSaleCgroup);
    FormRegistry::RegisterWithInit<FrmRPT_sale_pcls>(kRptSalePcls);
    FormRegistry::RegisterWithInit<FrmRPT_sale_set>(kRptSaleSet);
}
}
