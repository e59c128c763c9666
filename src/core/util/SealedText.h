#pragma once
// Secrets kept in settings or in the firm's database are sealed: encrypted
// and authenticated with a random 32-byte key that never lives beside them.
//
// The firm key seals what every workstation of the firm must read back (a
// driver's resident registration number): one key file per workstation user,
// readable only by that user, copied by the administrator from the first
// workstation to the others. No key is built into the program.
#include <QByteArray>
#include <QString>
#include <optional>

namespace SealedText {
QString Seal(const QByteArray& key, const QString& plain);
// Empty when the text was not sealed with that key or was tampered with.
std::optional<QString> Unseal(const QByteArray& key, const QString& sealed);
QByteArray RandomBytes(int n);
// A 32-byte key file readable only by its user; with create, a new key is
// written when there is none (or, with replaceDamaged, when it is damaged).
std::optional<QByteArray> ReadKeyFile(const QString& path, bool create, bool replaceDamaged);
}

namespace FirmKey {
// The key file under the user's settings root ("korvex-firm.key", mode 0600).
QString Path();
// The key; with create, a new one is made (and written) when none exists.
std::optional<QByteArray> Read(bool create);

// Sealed text of the firm: "enc1:" + the sealed form; empty plain stays empty.
// Null when the key file cannot be written.
std::optional<QString> Seal(const QString& plain);
// The plain text of a firm-sealed value; a value without the mark is an old
// plain one and comes back as it is. Null when this workstation's key does
// not open it (no key file, or another firm's key).
std::optional<QString> Open(const QString& stored);
bool IsSealed(const QString& stored);
}
