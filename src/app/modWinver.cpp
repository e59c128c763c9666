/*
 * Turns a Windows version record into one short code, and such a code into a display name.
 * GetOSTypeCode passes the record from QueryVersionRecord to OSTypeCodeOf; with no record here the
 * code is 0, and GetOSTypeName gives an empty text for it.
 */
#include "app/modWinver.h"

namespace modWinver {

std::optional<VersionRecord> QueryVersionRecord()
{
    // This build runs on platforms without the Windows version record.
    return std::nullopt;
}

short OSTypeCodeOf(const std::optional<VersionRecord>& rec)
{
    if (!rec)
        return 0;
    // Only the low 16 bits count: 0x040A08AE becomes 0x08AE = 2222, which gives code 20 under
    // platform 1.
    const int b = rec->build & 0xFFFF;
    short code = 0;
    switch (rec->platformId) {
    case 0:
        code = 1;
        break;
    case 1:
        code = b < 1111 ? 10 : b <= 1997 ? 15 : b <= 2999 ? 20 : 30;
        break;
    case 2:
        // The limits rise, so the first match decides: build 2600 passes 2000 and 2500 and lands
        // below 3500, where the suite bit picks 62 or 64. From 6000 on the minor number decides.
        if (b < 2000) code = 40;
        else if (b < 2500) code = 50;
        else if (b < 3500) code = (rec->suiteMask & 0x200) ? 62 : 64;
        else if (b < 6000) code = 70;
        else if (rec->minor == 0) code = rec->workstation ? 80 : 100;
        else if (rec->minor == 1) code = rec->workstation ? 90 : 105;
        else if (rec->minor == 2) code = 110;
        else code = 999;
        break;
    default:
        code = -1;
    }
    // 0 is reserved for a missing record, so a record never returns it.
    return code == 0 ? -1 : code;
}

short GetOSTypeCode() { return OSTypeCodeOf(QueryVersionRecord()); }

QString GetOSTypeName(int code)
{
    switch (code) {
    case 0: return {};
    case 1: return QStringLiteral("3.1");
    case 10: return QStringLiteral("95");
    case 15: return QStringLiteral("95 OSR2");
    case 20: return QStringLiteral("98");
    case 30: return QStringLiteral("ME");
    case 40: return QStringLiteral("NT");
    case 50: return QStringLiteral("2000");
    case 60: return QStringLiteral("XP");
    case 62: return QStringLiteral("XP Home");
    case 64: return QStringLiteral("XP Pro");
    case 70: return QStringLiteral("2003");
    case 80: return QStringLiteral("Vista");
    case 90: return QStringLiteral("Win 7");
    case 100: return QStringLiteral("2008");
    case 105: return QStringLiteral("2008 R2");
    case 110: return QStringLiteral("Win 8");
    case 999: return QStringLiteral("Win 8이상");
    case -1: return QStringLiteral("?");
    default: return QStringLiteral("??");
    }
}
}
