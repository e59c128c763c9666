#include "schedule/PatientId.h"
#include "core/db/modMain_SQL.h"
#include "core/util/SealedText.h"

namespace PatientId {
bool MayRead()
{
    return modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_transplan_patid"), QStringLiteral("환자주민번호 보기"), 0,
                                      QString(), false);
}

QString Mask(const QString& plain)
{
    QString digits = plain;
    digits.remove(QLatin1Char('-'));
    if (digits.isEmpty())
        return {};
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

std::optional<QString> Sealed(const QString& typed)
{
    if (typed.isEmpty())
        return QString();
    return FirmKey::Seal(typed);
}

QString NoKeyText()
{
    return QStringLiteral("이 작업장에 회사 키가 설치되어 있지 않아 환자주민번호를 저장할 수 없습니다.\r\n"
                          "관리자에게 회사 키 설치를 요청하세요.");
}
}
