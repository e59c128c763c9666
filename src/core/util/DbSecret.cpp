/*
 * Keeps the database password as sealed text in the settings store and its key in a file under the
 * settings root. Store and Load must run under the same AppTitle, because the title is part of the
 * place where the value is looked up.
 */
#include "core/util/DbSecret.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/SealedText.h"
#include "core/util/VbSettings.h"

namespace {
const QString kSection = QStringLiteral("Config");
const QString kKey = QStringLiteral("DBPasswordSealed");

QString KeyPath() { return AppEnv::SettingsRoot() + QStringLiteral("/korvex-db.key"); }

std::optional<QByteArray> ReadKey(bool create) { return SealedText::ReadKeyFile(KeyPath(), create, true); }
}

namespace DbSecret {

QString Seal(const QByteArray& key, const QString& plain) { return SealedText::Seal(key, plain); }

std::optional<QString> Unseal(const QByteArray& key, const QString& sealed) { return SealedText::Unseal(key, sealed); }

bool Store(const QString& password)
{
    const auto key = ReadKey(true);
    if (!key)
        return false;
    VbSettings::SaveSetting(modMain::AppTitle, kSection, kKey, Seal(*key, password));
    return true;
}

std::optional<QString> Load()
{
    const QString sealed = VbSettings::GetSetting(modMain::AppTitle, kSection, kKey);
    if (sealed.isEmpty())
        return std::nullopt;
    // No key is made here: a new one could not open text sealed with the old.
    const auto key = ReadKey(false);
    if (!key)
        return std::nullopt;
    return Unseal(*key, sealed);
}

void Clear()
{
    // Removes only the sealed text; the key file stays for the next Store.
    VbSettings::DeleteSetting(modMain::AppTitle, kSection, kKey);
}
}
