#pragma once
// Helpers shared by the checks of the repair window.
#include "core/db/SqlResult.h"
#include "core/util/VbError.h"
#include <QString>
#include <cmath>

namespace RepairCommon {
// Sums are compared as decimals of four places: every value read is brought
// to ten-thousandths first, so that 0.1 ten times is exactly 1.
using Fix = long long;
inline Fix ToFix(double v) { return std::llround(v * 10000.0); }
// Plain decimal text: no grouping, no trailing zeros, a leading minus.
QString FixText(Fix v);
inline QString NumText(double v) { return FixText(ToFix(v)); }
// "YYYY-MM-DD HH:MM:SS" of the workstation's clock.
QString NowStamp();
// For its scope every transaction of the session reads what is committed
// at each statement: a repair that recomputes a figure after locking its row
// then sees every posting that changed the row before it, and none that has
// not (those add their change after the repair's commit).
class FreshReads {
public:
    FreshReads();
    ~FreshReads();
    FreshReads(const FreshReads&) = delete;
    FreshReads& operator=(const FreshReads&) = delete;
private:
    QString m_old;
};
// The standard error report naming the check of the repair window.
void ShowError(const VbError& e, const char* proc);
// Reports a failed read in the standard box naming the check; true when it failed.
bool ReadFailed(const SqlResult& r, const char* proc);
}
