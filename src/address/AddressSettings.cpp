/*
 * Looks up two web addresses in the program's settings on each call and keeps no copy here; each
 * has a default for when nothing is stored.
 */
#include "address/AddressSettings.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"

namespace AddressSettings {
QString DownloadServer()
{
    // The same download host as the program's other files unless set apart.
    const QString host = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Options"),
                                                QStringLiteral("DownloadHost"), QStringLiteral("www.korvex.co.kr"));
    // Only the default gets the https prefix; a stored server address is returned as it stands.
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("우편번호"), QStringLiteral("다운로드서버"),
                                  QStringLiteral("https://") + host);
}

QString RoadSiteUrl()
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("우편번호"), QStringLiteral("도로명주소사이트"),
                                  QStringLiteral("https://www.juso.go.kr"));
}
}
