#pragma once
// Small value services. (The members of modMy_Function that work on controls
// and windows live with the controls.)
#include <QVariant>

namespace modMy_Function {
// The value itself (unchanged, not its number) when it reads as a number
// above zero; otherwise, and for an empty text, the default. Texts are read
// by their numeric prefix: "12" and "12개" give themselves, "", "0", "-3"
// and "abc" give the default.
QVariant NzPositive(const QVariant& value, const QVariant& def);
}
