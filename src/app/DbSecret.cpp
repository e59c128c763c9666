#include "app/DbSecret.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {
const QString kSection = QStringLiteral("Config");
const QString kKey = QStringLiteral("DBPasswordSealed");

QString KeyPath() { return AppEnv::SettingsRoot() + QStringLiteral("/korvex-db.key"); }

QByteArray RandomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator* g = QRandomGenerator::system();
    for (int i = 0; i < n; ++i)
        b[i] = char(g->bounded(256));
    return b;
}

// Key stream: SHA-256 over key, nonce and a block counter.
QByteArray Stream(const QByteArray& key, const QByteArray& nonce, int length)
{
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

std::optional<QByteArray> ReadKey(bool create)
{
    QFile f(KeyPath());
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray k = f.readAll();
        if (k.size() == 32)
            return k;
    }
    if (!create)
        return std::nullopt;
    QDir().mkpath(AppEnv::SettingsRoot());
    const QByteArray k = RandomBytes(32);
    QFile w(KeyPath());
    if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    w.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (w.write(k) != k.size())
        return std::nullopt;
    return k;
}
}

namespace DbSecret {

QString Seal(const QByteArray& key, const QString& plain)
{
    const QByteArray nonce = RandomBytes(16);
    QByteArray data = plain.toUtf8();
    const QByteArray ks = Stream(key, nonce, int(data.size()));
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ ks[i]);
    const QByteArray body = nonce + data;
    return QString::fromLatin1((body + Mac(key, body)).toBase64());
}

std::optional<QString> Unseal(const QByteArray& key, const QString& sealed)
{
    const QByteArray all = QByteArray::fromBase64(sealed.toLatin1());
    if (all.size() < 16 + 32)
        return std::nullopt;
    const QByteArray body = all.left(all.size() - 32);
    if (Mac(key, body) != all.right(32))
        return std::nullopt;
    const QByteArray nonce = body.left(16);
    QByteArray data = body.mid(16);
    const QByteArray ks = Stream(key, nonce, int(data.size()));
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(data[i] ^ ks[i]);
    return QString::fromUtf8(data);
}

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
    const auto key = ReadKey(false);
    if (!key)
        return std::nullopt;
    return Unseal(*key, sealed);
}

void Clear()
{
    VbSettings::DeleteSetting(modMain::AppTitle, kSection, kKey);
}
}
