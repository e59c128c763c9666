#pragma once
// Grid behaviour shared by the finance pickers.
#include <QList>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QRadioButton;
class TaskForm;
class fpSpread;

namespace FinanceGrid {
// Option buttons optGubun(0), (1), ... at the front of the bar; a click
// runs the handler.
QList<QRadioButton*> AddOptions(TaskForm* form, QHBoxLayout* bar, const QStringList& captions,
                                const std::function<void()>& clicked);
// The column shows runs of equal cells as one.
void MergeColumn(fpSpread* sp, int col);
}
