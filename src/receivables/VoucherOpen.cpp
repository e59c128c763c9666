/*
 * Checks registration first and visibility second, so an instance that exists but is hidden is
 * still handed out; the QPointer turns null once its window is deleted.
 */
#include "receivables/VoucherOpen.h"
#include "core/util/modMsgBox.h"

namespace Receivables {
QPointer<TaskForm> FreeVoucherWindow(const QString& form)
{
    if (!FormRegistry::IsRegistered(form)) {
        FormRegistry::Missing(form);
        return {};
    }
    if (TaskForm* open = FormRegistry::Find(form); open && open->isVisible()) {
        modMsgBox::MsgInfo(QStringLiteral("전표 화면이 다른 작업에 열려 있습니다. 그 화면을 닫은 후 다시 시도하세요."));
        return {};
    }
    return FormRegistry::Get(form);
}
}
