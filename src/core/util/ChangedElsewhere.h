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
}
