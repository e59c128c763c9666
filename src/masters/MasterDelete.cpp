/*
 * Holds the refusals and the failure box used by master deletes; a refusal shows its own message
 * and returns true, so the caller just stops.
 */
#include "masters/MasterDelete.h"
#include "core/util/modMsgBox.h"

namespace MasterDelete {
bool RefuseBaseRecord(int code)
{
    if (code != 1)
        return false;
    modMsgBox::MsgInfo(QStringLiteral("시스템의 기본자료이므로 삭제할 수 없습니다.\r\n현재자료를 수정후 사용하세요."));
    return true;
}

// The column name goes into the SQL text as it is, and only the code is bound. Rows are counted,
// not summed, so +5 and -5 still refuse.
bool RefuseStock(const QString& column, int code)
{
    for (const QString& t : {QStringLiteral("invn_real"), QStringLiteral("invn_base")}) {
        if (MasterData::Value(QStringLiteral("SELECT COUNT(*) FROM ") + t + QStringLiteral(" WHERE ") + column +
                                  QStringLiteral(" = ? AND qnt <> 0"),
                              {code})
                .toInt() > 0) {
            modMsgBox::MsgInfo(QStringLiteral("재고가 남아 있기 때문에 삭제할 수 없습니다.\r\n"
                                              "재고를 정리(재고조정 또는 재고이동)한 후 삭제하세요."));
            return true;
        }
    }
    return false;
}

void ShowFailed()
{
    modMsgBox::MsgWarn(QStringLiteral("자료를 삭제 할 수 없습니다.\r\n\r\n"
                                      "이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
}
}
