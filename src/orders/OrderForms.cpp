/*
 * Makes the order windows known to the form registry and gives the vouchers a way into them.
 * Register hands openFromVoucher to OrderHandOff as a callback, so voucher code can reach the
 * order window without naming its class. The callback replaces an open order window and, when a
 * customer is given, fills it in and lists its recent orders.
 */
#include "orders/OrderForms.h"
#include "orders/FrmPrn_OrdBookopt.h"
#include "orders/FrmSlip_ord.h"
#include "orders/FrmSlip_ordsel.h"
#include "orders/FrmSlip_ordsub.h"
#include "orders/FrmSlip_ordsub2.h"
#include "orders/OrderPrint.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/modFrmCtrl.h"
#include "vouchers/OrderHandOff.h"

namespace {

// The voucher's order button: a new order for the voucher's customer and
// that customer's orders of the last 30 days.
void openFromVoucher(int busiMode, const QString& ccode, const QString& cname)
{
    if (TaskForm* old = FormRegistry::Find(QStringLiteral("FrmSlip_ord")))
        old->Unload();
    // The cast gives null when no window comes back or it is of another class; nothing more is
    // done then.
    auto* f = qobject_cast<FrmSlip_ord*>(FormRegistry::OpenWithInit(kSlipOrd, ModeStart{busiMode}));
    if (!f)
        return;
    // Without a customer code the order window opens blank and no list is searched.
    if (!ccode.isEmpty()) {
        f->fbCust()->SetText(cname);
        f->fbCust()->SetCODE(ccode);
        f->AfterFindCust();
        // A list left from an earlier customer is unloaded before the new search.
        if (TaskForm* list = FormRegistry::Find(QStringLiteral("FrmSlip_ordsel")))
            list->Unload();
        f->FindOrderList(ccode, cname, 30);
    }
    modFrmCtrl::FormFocus(f);
}
}

namespace OrderForms {
void Register()
{
    FormRegistry::RegisterWithInit<FrmSlip_ord>(kSlipOrd);
    FormRegistry::Register(QStringLiteral("FrmSlip_ordsel"), [] { return new FrmSlip_ordsel; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_ordsub"), [] { return new FrmSlip_ordsub; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmSlip_ordsub2"), [] { return new FrmSlip_ordsub2; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmPrn_OrdBookopt"), [] { return new FrmPrn_OrdBookopt; }, FormRegistry::Role::Window);
    OrderHandOff::Set(openFromVoucher);
    OrderPrint::RegisterSamples();
}
}
