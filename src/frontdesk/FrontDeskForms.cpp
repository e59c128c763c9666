/*
 * Keeps the shell's callbacks in one function-local static, which Register fills before it
 * registers the window and Current hands out read-only.
 */
#include "frontdesk/FrontDeskForms.h"
#include "frontdesk/FrmRPT_ledger2.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/WindowStarts.h"

namespace FrontDeskForms {
namespace {
Services& current()
{
    static Services s;
    return s;
}
}

void Register(Services services)
{
    current() = std::move(services);
    FormRegistry::RegisterWithInit<FrmRPT_ledger2>(FormRegistry::InitKey<ModeStart>{"FrmRPT_ledger2"});
}

const Services& Current() { return current(); }
}
