#pragma once
// The number of the error a call raises, as the program's error handlers
// see it; 0 when it raises none. Header only, for tests of any library.
#include "core/util/VbError.h"
#include <functional>

inline long VbErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.number;
    }
    return 0;
}
