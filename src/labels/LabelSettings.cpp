/*
 * Reads and writes the label settings as text through VbSettings, in one section for the printers
 * and another for the label window's choices.
 */
#include "labels/LabelSettings.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"

#include <cmath>

namespace LabelSettings {
QString App() { return QStringLiteral("노르할공통"); }
QString Section() { return QStringLiteral("바코드프린터"); }
QString Get(const QString& key, const QString& def) { return VbSettings::GetSetting(App(), Section(), key, def); }
void Set(const QString& key, const QString& value) { VbSettings::SaveSetting(App(), Section(), key, value); }
// The default takes the same way through text and VbVal as a stored value; 15 digits keep a
// default such as 7.7 intact.
double Num(const QString& key, double def) { return VbVal(Get(key, QString::number(def, 'g', 15))); }
int Whole(double v) { return int(std::nearbyint(v)); }

QString FormGet(const QString& key, const QString& def)
{
    return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), key, def);
}
void FormSet(const QString& key, const QString& value)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"), key, value);
}
}
