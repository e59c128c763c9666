/*
 * Seals text with a keyed stream and a MAC, and finds the key to do it with. A sealed value is the
 * Base64 of a 16-byte nonce, the encrypted bytes and a 32-byte MAC over both. SealedText works
 * with the key it is handed; FirmKey asks the installed source for the key at each use and puts
 * its mark before the result. Without a source, Seal gives null for any text that is not empty,
 * and Open has only the old key file to try.
 */
#include "core/util/SealedText.h"
#include "core/util/AppEnv.h"
#include "core/util/StateReset.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {
const QString kMark = QStringLiteral("enc1:");

// Key stream: SHA-256 over key, nonce and a block counter.
QByteArray Stream(const QByteArray& key, const QByteArray& nonce, int length)
{
    // Blocks are 32 bytes long: for 40 bytes, counters 0 and 1 give 64, which are then cut to 40.
    // The counter is hashed as decimal text, and another encoding would make existing values
    // unreadable.
    QByteArray out;
    for (quint32 counter = 0; out.size() < length; ++counter) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(key);
        h.addData(nonce);
        h.addData(QByteArray::number(counter));
        out += h.result();
    }
    out.truncate(length);
    return out;
}

QByteArray Mac(const QByteArray& key, const QByteArray& data)
{
    return QMessageAuthenticationCode::hash(data, key, QCryptographicHash::Sha256);
}

// Applying the same stream twice restores the data, so this both encrypts and decrypts. The stream
// must be at least as long as the data.
void Xor(QByteArray& data, const QByteArray& ks)
{
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ ks[i]);
}
}

namespace SealedText {
QByteArray RandomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator* g = QRandomGenerator::system();
    for (int i = 0; i < n; ++i)
        b[i] = char(g->bounded(256));
    return b;
}

QString Seal(const QByteArray& key, const QString& plain)
{
    // A repeated nonce under one key would repeat the stream. It also means that the same text
    // seals differently each time, so sealed values cannot be compared for equality.
    const QByteArray nonce = RandomBytes(16);
    QByteArray data = plain.toUtf8();
    Xor(data, Stream(key, nonce, int(data.size())));
    const QByteArray body = nonce + data;
    return QString::fromLatin1((body + Mac(key, body)).toBase64());
}

std::optional<QString> Unseal(const QByteArray& key, const QString& sealed)
{
    const QByteArray all = QByteArray::fromBase64(sealed.toLatin1());
    // Nonce and MAC alone take 48 bytes, the length of a sealed empty text.
    if (all.size() < 16 + 32)
        return std::nullopt;
    const QByteArray body = all.left(all.size() - 32);
    // Checked before decrypting, so a wrong key ends here and not as garbled text.
    if (Mac(key, body) != all.right(32))
        return std::nullopt;
    QByteArray data = body.mid(16);
    Xor(data, Stream(key, body.left(16), int(data.size())));
    return QString::fromUtf8(data);
}

std::optional<QByteArray> ReadKeyFile(const QString& path, bool create, bool replaceDamaged)
{
    QFile f(path);
    const bool exists = f.exists();
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        if (k.size() == 32)
            return k;
    }
    // An existing file that is unreadable or of the wrong size is replaced only on request, since
    // values sealed with its key would be lost with it.
    if (!create || (exists && !replaceDamaged))
        return std::nullopt;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray k = RandomBytes(32);
    QFile w(path);
    if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    // Permissions are narrowed before the key is written.
    w.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (w.write(k) != k.size())
        return std::nullopt;
    return k;
}
}

namespace FirmKey {
namespace {
Source s_source;
void resetSource() { s_source = {}; }
[[maybe_unused]] const bool s_reset = StateReset::Add(&resetSource);
}

void SetSource(Source source) { s_source = std::move(source); }

std::optional<QByteArray> Decode(const QString& text)
{
    // Strict decoding makes a mistyped character an error where the default would skip it.
    // Trimming drops a trailing line break.
    const auto decoded = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 32)
        return std::nullopt;
    return decoded.decoded;
}

State KeyState()
{
    const std::optional<QString> text = s_source ? s_source() : std::nullopt;
    if (!text || text->trimmed().isEmpty())
        return State::Missing;
    return Decode(*text) ? State::Installed : State::Damaged;
}

std::optional<QByteArray> Read()
{
    const std::optional<QString> text = s_source ? s_source() : std::nullopt;
    return text ? Decode(*text) : std::nullopt;
}

QString LegacyPath() { return AppEnv::SettingsRoot() + QStringLiteral("/korvex-firm.key"); }

bool IsSealed(const QString& stored) { return stored.startsWith(kMark); }

std::optional<QString> Seal(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    const auto key = Read();
    if (!key)
        return std::nullopt;
    return kMark + SealedText::Seal(*key, plain);
}

std::optional<QString> Open(const QString& stored)
{
    if (!IsSealed(stored))
        return stored;
    const QString body = stored.mid(kMark.size());
    // With no key, or one that fails the MAC, control falls through to the old key file, which is
    // only read here and never created.
    if (const auto key = Read())
        if (auto plain = SealedText::Unseal(*key, body))
            return plain;
    if (const auto old = SealedText::ReadKeyFile(LegacyPath(), false, false))
        return SealedText::Unseal(*old, body);
    return std::nullopt;
}
}
