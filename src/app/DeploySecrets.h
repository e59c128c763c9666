#pragma once
// Passwords of the deployment's outside accounts (the tax-invoice hub, the
// seal-picture upload) and the firm key that seals what every workstation
// of the firm reads back (32 bytes as base64, the same on every workstation). They live in the platform's credential store; where
// there is none (no desktop session) they are kept sealed in the settings
// store with a key file of their own, as the database password is. Nothing
// is built into the program, nothing is kept in the clear.
//
//   korvex --store-secret hub  < file-with-the-password   (deployment)
//   korvex --store-secret firm < firm.key                 (each workstation)
//   DeploySecrets::InstallReaders();                        (start-up)
#include <QString>
#include <optional>

namespace DeploySecrets {
// Names of the secrets ("hub", "seal", "firm") and their keys in the stores.
QString KeyOf(const QString& name);
// Stores a secret under a name; false when neither store could take it (or
// a firm key is not 32 bytes of base64).
bool Store(const QString& name, const QString& value);
// The stored secret; null when there is none (or a sealed value does not open).
std::optional<QString> Load(const QString& name);
void Remove(const QString& name);
// The hub and seal-upload password readers of the tax invoices and the
// firm key's reader.
void InstallReaders();
}
