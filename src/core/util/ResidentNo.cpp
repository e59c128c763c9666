/*
 * Opens a stored number with the firm key and returns the number, its masked form or a
 * placeholder.
 */
#include "core/util/ResidentNo.h"
#include "core/util/SealedText.h"

namespace ResidentNo {
QString Mask(const QString& plain)
{
    QString digits = plain;
    digits.remove(QLatin1Char('-'));
    if (digits.isEmpty())
        return {};
    // "900101-1234567" gives "900101-1******". The stars are fixed, so a short "9001" gives
    // "9001-******".
    return digits.left(6) + QLatin1Char('-') + digits.mid(6, 1) + QString(6, QLatin1Char('*'));
}

QString Shown(const QString& stored, bool mayRead)
{
    if (stored.isEmpty())
        return {};
    const std::optional<QString> plain = FirmKey::Open(stored);
    if (!plain)
        return FirmKey::KeyState() == FirmKey::State::Installed ? QStringLiteral("******-*******")
                                                                : QStringLiteral("회사키 미설치");
    return mayRead ? *plain : Mask(*plain);
}
}
