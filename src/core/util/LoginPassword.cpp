/*
 * Hashes login passwords and checks typed ones. Hash writes its iteration count and salt into the
 * stored text, and Verify takes both from there, derives the key again and compares. Both go
 * through derive, which normalises the password first.
 */
#include "core/util/LoginPassword.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {
const QString kMark = QStringLiteral("$pbkdf2-sha256$");
// Used for new hashes only. Verify takes the count from the stored text, so changing this leaves
// existing hashes usable.
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
// Changing this makes existing hashes fail, because sameBytes refuses keys of different length.
constexpr int kKeyBytes = 32;

QByteArray derive(const QString& plain, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256,
                                              LoginPassword::Normalise(plain).toUtf8(), salt,
                                              iterations, kKeyBytes);
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Differences are gathered over the whole length, so the time taken does not tell where the
    // first one lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
}

namespace LoginPassword {
QString Normalise(const QString& plain)
{
    QString s = plain;
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    while (!s.isEmpty() && s.back() == QLatin1Char(' '))
        s.chop(1);
    return s;
}

// The salt is new on each call, so the same password gives a different text each time; compare
// through Verify, not by equality.
QString Hash(const QString& plain)
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray key = derive(plain, salt, kIterations);
    return kMark + QString::number(kIterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(key.toBase64());
}

bool IsHashed(const QString& stored)
{
    return stored.startsWith(kMark);
}

bool Verify(const QString& typed, const QString& stored, bool* needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    if (!IsHashed(stored)) {
        // A plain password of an older installation (or none at all).
        const bool ok = Normalise(typed) == Normalise(stored);
        if (ok && needsRehash && !stored.isEmpty())
            *needsRehash = true;
        return ok;
    }
    // The mark ends in "$" and Base64 has none, so a whole value splits into exactly three parts.
    const QStringList parts = stored.mid(kMark.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool okIter = false;
    const int iterations = parts[0].toInt(&okIter);
    // The upper bound keeps a damaged count from stalling the login in a very long derivation.
    if (!okIter || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray want = QByteArray::fromBase64(parts[2].toLatin1());
    if (salt.isEmpty() || want.isEmpty())
        return false;
    return sameBytes(derive(typed, salt, iterations), want);
}
}
