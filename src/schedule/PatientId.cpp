#include "schedule/PatientId.h"
#include "core/db/modMain_SQL.h"
#include "core/util/ResidentNo.h"
#include "core/util/SealedText.h"

namespace PatientId {
bool MayRead()
{
    return modMain_SQL::PassAuthority(QStringLiteral("FRMRPT_BODYIO_PATID"), QStringLiteral("환자주민번호 보기"), 0,
                                      QString(), false);
}

QString Shown(const QString& stored, bool mayRead) { return ResidentNo::Shown(stored, mayRead); }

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
