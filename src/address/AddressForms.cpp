/*
 * Hands the form registry a name, a factory and the window role for each address form; a factory
 * makes a new form on each call.
 */
#include "address/AddressForms.h"
#include "address/fBSpecialZip.h"
#include "address/frmZipcode.h"
#include "address/frmZipcodeSP.h"

namespace AddressForms {
void Register()
{
    using R = FormRegistry::Role;
    FormRegistry::Register(QStringLiteral("frmZipcode"), [] { return new frmZipcode; }, R::Window);
    FormRegistry::Register(QStringLiteral("frmZipcodeSP"), [] { return new frmZipcodeSP; }, R::Window);
    FormRegistry::Register(QStringLiteral("fBSpecialZip"), [] { return new fBSpecialZip; }, R::Window);
}
}
