/*
 * Deletes one master row by code and tells the user when that did not work; DeleteRow does not
 * look for the reserved row itself, so RefuseReservedRow has to be asked before it.
 */
#include "masters/OtherMasters.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/MasterData.h"

namespace OtherMasters {
bool DeleteRow(const QString& table, int code)
{
    // A placeholder can stand only for a value, so the table name is joined in as text.
    const MasterData::Outcome o =
        MasterData::Execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE code = ?"), {code});
    if (o == MasterData::Outcome::Done)
        return true;
    const QString text = QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다.");
    if (o == MasterData::Outcome::NoChange)
        modMsgBox::MsgWarn(text);
    else
        modMsgBox::MsgError(text);
    return false;
}

bool RefuseReservedRow(int code)
{
    if (code != 1)
        return false;
    modMsgBox::MsgInfo(QStringLiteral("시스템의 기본자료이므로 삭제할 수 없습니다.\n현재자료를 수정후 사용하세요."));
    return true;
}
}
