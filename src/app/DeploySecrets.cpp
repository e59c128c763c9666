/*
 * Turns a short secret name into a storage key and saves, reads or deletes the value under it,
 * with the credential store tried first and a sealed settings entry as the fallback.
 * InstallReaders hands lambdas over Load to the tax, seal and mail modules, so these need to know
 * neither the key names nor the two places. It has to run before those modules ask for a password
 * through the readers.
 */
#include "app/DeploySecrets.h"
#include "app/CredentialStore.h"

#include "core/util/AppEnv.h"
#include "core/util/SealedText.h"
#include "core/util/SecretStore.h"
#include "core/util/VbSettings.h"
#include "documents/TaxHub.h"
#include "messaging/MailSetup.h"
#include "documents/TaxSealUpload.h"
#include "taxreg/HubAccount.h"

namespace {
const QString kSection = QStringLiteral("Config");

QString keyPath() { return AppEnv::SettingsRoot() + QStringLiteral("/korvex-secrets.key"); }
// The suffix keeps the fallback entry apart: TaxHubPassword becomes TaxHubPasswordSealed in the
// Config section.
QString sealedKey(const QString& key) { return key + QStringLiteral("Sealed"); }
}

namespace DeploySecrets {
// Exact, case-sensitive match. An unknown name gives an empty key, which Store, Load and Remove
// each test before they touch a store.
QString KeyOf(const QString& name)
{
    if (name == QLatin1String("hub"))
        return QStringLiteral("TaxHubPassword");
    if (name == QLatin1String("seal"))
        return QStringLiteral("SealUploadPassword");
    if (name == QLatin1String("firm"))
        return QStringLiteral("FirmSealKey");
    if (name == QLatin1String("maker-mail"))
        return QStringLiteral("MakerMailPassword");
    if (name == QLatin1String("maker-log"))
        return QStringLiteral("MakerLogPassword");
    return {};
}

bool Store(const QString& name, const QString& value)
{
    const QString key = KeyOf(name);
    if (key.isEmpty())
        return false;
    // A firm key that is not one would lock every number sealed with it.
    if (name == QLatin1String("firm") && !FirmKey::Decode(value))
        return false;
    if (CredentialStore::WritePassword(AppEnv::AppTitle(), key, value) == CredentialStore::Status::Ok) {
        // The sealed copy goes once the credential store has the new value; left behind, it would
        // be an outdated password that Load could still return when the store cannot be read.
        VbSettings::DeleteSetting(AppEnv::AppTitle(), kSection, sealedKey(key));
        return true;
    }
    // Reached on every status but Ok, so a refused write falls back just as a missing store does.
    const auto k = SealedText::ReadKeyFile(keyPath(), true, true);
    if (!k)
        return false;
    VbSettings::SaveSetting(AppEnv::AppTitle(), kSection, sealedKey(key), SealedText::Seal(*k, value));
    return true;
}

std::optional<QString> Load(const QString& name)
{
    const QString key = KeyOf(name);
    if (key.isEmpty())
        return std::nullopt;
    QString value;
    // Any status but Ok moves on to the sealed entry, NotFound included.
    if (CredentialStore::ReadPassword(AppEnv::AppTitle(), key, &value) == CredentialStore::Status::Ok)
        return value;
    const QString sealed = VbSettings::GetSetting(AppEnv::AppTitle(), kSection, sealedKey(key));
    if (sealed.isEmpty())
        return std::nullopt;
    const auto k = SealedText::ReadKeyFile(keyPath(), false, false);
    if (!k)
        return std::nullopt;
    return SealedText::Unseal(*k, sealed);
}

// Clears both places, since Load would go on to answer from a sealed entry that was left.
void Remove(const QString& name)
{
    const QString key = KeyOf(name);
    if (key.isEmpty())
        return;
    CredentialStore::DeletePassword(AppEnv::AppTitle(), key);
    VbSettings::DeleteSetting(AppEnv::AppTitle(), kSection, sealedKey(key));
}

void InstallReaders()
{
    // Read when a connection is made, so a password stored later counts.
    TaxHub::SetPasswordReader([] { return Load(QStringLiteral("hub")).value_or(QString()); });
    TaxSealUpload::SetPasswordReader([] { return Load(QStringLiteral("seal")).value_or(QString()); });
    // The firm key keeps its optional, so no key at all differs from an empty one; the other
    // readers flatten a missing secret to an empty string.
    FirmKey::SetSource([] { return Load(QStringLiteral("firm")); });
    MailSetup::SetMakerSecretSource([](bool logDb) {
        return Load(logDb ? QStringLiteral("maker-log") : QStringLiteral("maker-mail")).value_or(QString());
    });
    // The libraries below the shell remember passwords through the same store.
    auto status = [](CredentialStore::Status s) {
        return s == CredentialStore::Status::Ok         ? SecretStore::Status::Ok
               : s == CredentialStore::Status::NotFound ? SecretStore::Status::NotFound
                                                        : SecretStore::Status::Unavailable;
    };
    // status is captured by copy because a reference to this local would dangle once
    // InstallReaders returns.
    SecretStore::Install({[status](const QString& service, const QString& key, QString* value) {
                              return status(CredentialStore::ReadPassword(service, key, value));
                          },
                          [status](const QString& service, const QString& key, const QString& value) {
                              return status(CredentialStore::WritePassword(service, key, value));
                          },
                          [status](const QString& service, const QString& key) {
                              return status(CredentialStore::DeletePassword(service, key));
                          }});
    // The hub password a user asked the login window to remember: the
    // credential store only (none without one).
    HubAccount::SetMemory(
        [] {
            QString v;
            return CredentialStore::ReadPassword(AppEnv::AppTitle(), QStringLiteral("eTaxPwd"), &v) == CredentialStore::Status::Ok
                       ? v
                       : QString();
        },
        [](const QString& v) {
            // An empty password means forget: the entry is deleted instead of an empty one being
            // written.
            if (v.isEmpty())
                CredentialStore::DeletePassword(AppEnv::AppTitle(), QStringLiteral("eTaxPwd"));
            else
                CredentialStore::WritePassword(AppEnv::AppTitle(), QStringLiteral("eTaxPwd"), v);
        });
}
}
