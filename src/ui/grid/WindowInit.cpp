#include "ui/grid/WindowInit.h"
#include <QHash>

namespace FormRegistry::detail {
namespace {
struct Entry {
    std::type_index arg = std::type_index(typeid(void));
    Starter start;
};
QHash<QString, Entry>& starters()
{
    static QHash<QString, Entry> s;
    return s;
}
}

void SetStarter(const QString& name, std::type_index arg, Starter s) { starters()[name.toUpper()] = Entry{arg, std::move(s)}; }

bool Start(const QString& name, std::type_index arg, TaskForm* f, const void* value)
{
    auto it = starters().constFind(name.toUpper());
    if (!f || it == starters().constEnd() || it->arg != arg || !it->start)
        return false;
    it->start(f, value);
    return true;
}

bool Accepts(const QString& name, std::type_index arg)
{
    auto it = starters().constFind(name.toUpper());
    return it != starters().constEnd() && it->arg == arg && it->start;
}
}
