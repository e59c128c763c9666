#pragma once
// The voucher window a report hands a listed or new voucher to: the one
// instance, unless it is missing or already open for other work (taking it
// over would lose that work); then the user is told and null comes back.
#include "ui/grid/TaskForm.h"
#include <QPointer>

namespace Receivables {
QPointer<TaskForm> FreeVoucherWindow(const QString& form);
}
