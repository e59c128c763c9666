/*
 * Registers a factory that makes a new fSLease_Admin when called.
 */
#include "rent/RentForms.h"
#include "rent/fSLease_Admin.h"

namespace RentForms {
void Register()
{
    FormRegistry::Register(QStringLiteral("fSLease_Admin"), [] { return new fSLease_Admin; }, FormRegistry::Role::Window);
}
}
