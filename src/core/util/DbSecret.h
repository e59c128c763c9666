#pragma once
// The database password of the deployment (the launcher road's password and
// the default behind "PWD"). It is a setting of this workstation user, kept
// sealed in the settings store: encrypted and authenticated with a random
// key that lives in a separate file readable only by the user. No password
// is built into the program.
#include <QString>
#include <optional>

namespace DbSecret {
// Stores the password; false when the key file cannot be written.
bool Store(const QString& password);
// The stored password; empty when none is stored or the value was tampered
// with (or the key is gone).
std::optional<QString> Load();
void Clear();

// The sealing itself, over a given key (tests).
QString Seal(const QByteArray& key, const QString& plain);
std::optional<QString> Unseal(const QByteArray& key, const QString& sealed);
}
