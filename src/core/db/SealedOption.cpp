/*
 * Passes option values through FirmKey on their way to and from CommonOptions, so what Write
 * stores is the sealed form. A null from Read goes up to the caller, with ReadOrTell showing a box
 * on the way.
 */
#include "core/db/SealedOption.h"
#include "core/util/SealedText.h"
#include "core/util/modMsgBox.h"

namespace SealedOption {
std::optional<QString> Read(const CommonOptions::Option& o) { return FirmKey::Open(CommonOptions::Get(o)); }

std::optional<QString> ReadOrTell(const CommonOptions::Option& o, const QString& what)
{
    std::optional<QString> plain = Read(o);
    if (!plain)
        modMsgBox::MsgInfo(QStringLiteral("회사 보안키가 설치되어 있지 않거나 맞지 않아 ") + what +
                           QStringLiteral("를 열 수 없습니다.\r\n관리자에게 보안키 설치를 요청하세요."));
    return plain;
}

bool Write(const CommonOptions::Option& o, const QString& plain, const QString& then)
{
    // Sealing comes before Set, so without a key the stored value stays as it was.
    const std::optional<QString> sealed = FirmKey::Seal(plain);
    if (!sealed) {
        modMsgBox::MsgInfo(QStringLiteral("회사 보안키가 설치되어 있지 않아 비밀번호를 저장할 수 없습니다.\r\n") + then);
        return false;
    }
    return CommonOptions::Set(o, *sealed);
}
}
