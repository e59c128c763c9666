#pragma once
// The Windows version code that the login state keeps (WinVerCode) and its
// name. The code comes from the platform's extended version record; where
// no such record exists (every platform but Windows) the code is 0.
#include <QString>
#include <optional>

namespace modWinver {
struct VersionRecord {
    int platformId = 0;
    int build = 0;          // low 16 bits of the build number
    int minor = 0;
    bool workstation = true;  // product type: workstation or server
    int suiteMask = 0;
};

// The record of this platform; empty when it has none.
std::optional<VersionRecord> QueryVersionRecord();
// The code for a record (0 when there is none; -1 for an unknown platform).
short OSTypeCodeOf(const std::optional<VersionRecord>& rec);
short GetOSTypeCode();
QString GetOSTypeName(int code);
}
