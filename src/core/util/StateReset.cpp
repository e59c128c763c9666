#include "core/util/StateReset.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include <vector>

namespace StateReset {
namespace {
std::vector<Fn>& Resets()
{
    static std::vector<Fn> s_resets;
    return s_resets;
}
}

bool Add(Fn fn)
{
    Resets().push_back(fn);
    return true;
}

void All()
{
    modMain::ResetLoginState();
    AppEnv::Reset();
    for (Fn fn : Resets())
        fn();
}
}
