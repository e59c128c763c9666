#pragma once
// A stored line that another workstation changed since a window read it:
// the edit is refused and the window shows the line as stored.
#include "core/util/modMsgBox.h"
#include <QString>

namespace ChangedElsewhere {
inline QString Text()
{
    return QStringLiteral("다른 곳에서 수정된 자료입니다.\r\n저장된 내용을 다시 보여드립니다. 확인 후 다시 수정하세요.");
}
inline void Tell() { modMsgBox::MsgInfo(Text()); }

// The row under the code is not the one the window shows (deleted, or
// another line took its code): nothing is changed and nothing of the
// stored row is shown in its place.
inline QString GoneText()
{
    return QStringLiteral("이미 삭제되었거나 다른 곳에서 수정된 자료입니다. 다시 조회하세요.");
}
inline void TellGone() { modMsgBox::MsgInfo(GoneText()); }
}
