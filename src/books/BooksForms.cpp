/*
 * Ties the names of the three book windows to factories in FormRegistry, so that a book can be
 * made from its name alone, without its class being known to the opener.
 */
#include "books/BooksForms.h"
#include "books/FrmRPT_ledgerAll.h"
#include "books/FrmRPT_salebuy_dtl.h"
#include "books/FrmRPT_salebuy_sum.h"
#include "ui/grid/WindowInit.h"

namespace BooksForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("FrmRPT_ledgerAll"), [] { return new FrmRPT_ledgerAll; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_salebuy_sum"), [] { return new FrmRPT_salebuy_sum; }, FormRegistry::Role::Window);
    FormRegistry::Register(QStringLiteral("FrmRPT_salebuy_dtl"), [] { return new FrmRPT_salebuy_dtl; }, FormRegistry::Role::Window);
}
}
