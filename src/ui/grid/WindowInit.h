#pragma once
// Windows that take a start argument (InitForm) register it with its type:
// the key names the window and the argument type together, so that a caller
// passing another type, or a window whose InitForm takes another, does not
// compile.
//
//   inline constexpr FormRegistry::InitKey<SlipStart> kSlipSale{"FrmSlip_sale"};
//   FormRegistry::RegisterWithInit<FrmSlip_sale>(kSlipSale);        // in its library
//   FormRegistry::OpenWithInit(kSlipSale, SlipStart{1, cust});        // anywhere
#include "ui/grid/TaskForm.h"
#include <typeindex>

namespace FormRegistry {
template <class Arg>
struct InitKey {
    const char* name;
};

namespace detail {
using Starter = std::function<void(TaskForm*, const void*)>;
void SetStarter(const QString& name, std::type_index arg, Starter s);
// False when the window registered no start of that type.
bool Start(const QString& name, std::type_index arg, TaskForm* f, const void* value);
// True when the window registered a start of that type.
bool Accepts(const QString& name, std::type_index arg);
}

template <class Arg>
bool AcceptsStart(const QString& name)
{
    return detail::Accepts(name, std::type_index(typeid(Arg)));
}

template <class F, class Arg>
void RegisterWithInit(InitKey<Arg> key, Role role = Role::Window, const QString& entity = {})
{
    const QString name = QString::fromLatin1(key.name);
    Register(name, [] { return new F; }, role, entity);
    detail::SetStarter(name, std::type_index(typeid(Arg)), [](TaskForm* f, const void* v) {
        static_cast<F*>(f)->InitForm(*static_cast<const Arg*>(v));
    });
}

// The window's one instance (loaded when needed), started with the argument;
// null when the window is not registered.
template <class Arg>
TaskForm* OpenWithInit(InitKey<Arg> key, const Arg& arg)
{
    const QString name = QString::fromLatin1(key.name);
    TaskForm* f = Get(name);
    if (f)
        detail::Start(name, std::type_index(typeid(Arg)), f, &arg);
    return f;
}
}
