#pragma once
// Secrets kept in settings or in the firm's database are sealed: encrypted
// and authenticated with a random 32-byte key that never lives beside them.
//
// The firm key seals what every workstation of the firm must read back (a
// driver's resident registration number): one key, installed on each
// workstation with the deployment's secrets. No key is built into the program.
#include <QByteArray>
#include <QString>
#include <functional>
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
// The firm key is one 32-byte key for every workstation of the firm, given
// as base64 text. It is installed on each workstation the way the database
// password is ("korvex --store-secret firm" from standard input: the
// credential store, or a sealed setting without one); the start-up hands
// this module the reader of that store. No workstation makes a key of its own.
using Source = std::function<std::optional<QString>()>;
void SetSource(Source source);

enum class State { Installed, Missing, Damaged };
// Whether this workstation has the firm key (Damaged: not 32 bytes of base64).
State KeyState();
// The key as installed; null unless it is.
std::optional<QByteArray> Read();
// The key of a key text; null unless it is 32 bytes of base64.
std::optional<QByteArray> Decode(const QString& text);
// The per-workstation key file of earlier versions: values sealed with it
// still open where it exists; nothing new is sealed with it.
QString LegacyPath();

// Sealed text of the firm: "enc1:" + the sealed form; empty plain stays empty.
// Null when the firm key is not installed.
std::optional<QString> Seal(const QString& plain);
// The plain text of a firm-sealed value; a value without the mark is an old
// plain one and comes back as it is. Null when the firm key is missing or
// does not open it (another firm's key).
std::optional<QString> Open(const QString& stored);
bool IsSealed(const QString& stored);
}
