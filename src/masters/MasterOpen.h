#pragma once
// Windows and services of later parts of the system that a master window
// opens by name: while one is not built yet the user is told so.
#include <QString>

class TaskForm;

namespace MasterOpen {
// The loaded or a new window of that name; null (a fault of the build,
// logged) when it is not registered.
TaskForm* Window(const QString& name);
// The customer's balance recomputed for both sides by the repair tool
// (the open one, or one made for it); nothing without a customer or a tool.
void RepairBalance(const QString& ccode);
}
