#pragma once
// Loads the login state (core/util/LoginState.h) from the firm's database: the
// common and workstation options, the feature switches and the logged-in user.
// The shell calls these at the start and after the settings change; services
// and their tests call them the same way.
#include <QString>

namespace modMain {
// The options of the settings catalogue; false (reported) when one cannot be read.
bool ReadOptions();
// ReadOptions and the feature switches; a switch that cannot be read throws.
bool LoadFeatureOptions();
// The user of a login id with site, warehouse and rights; false when unknown.
bool GetLoginUserInfo(const QString& loginId);
void CheckBuyPriceHide();
bool IsAdminLogin();
// The telephone area code of a site's first telephone number.
QString AreaCodeOf(const QString& telno1);
}
