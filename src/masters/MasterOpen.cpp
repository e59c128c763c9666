#include "masters/MasterOpen.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/TaskForm.h"

namespace MasterOpen {
TaskForm* Window(const QString& name, const QString& title)
{
    if (TaskForm* f = FormRegistry::Get(name))
        return f;
    modMsgBox::MsgInfo(QStringLiteral("%1 화면(%2)이 아직 준비되지 않아 사용할 수 없습니다.").arg(title, name));
    return nullptr;
}
}
