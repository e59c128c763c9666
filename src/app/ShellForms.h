#pragma once
// What the main window needs of the window registry: whether a task window
// exists in this build, its one instance, modal and modeless showing, and
// closing windows. Task windows are found by name (compared in capitals).
//
// A window that serves purchases and sales registers its InitForm with the
// type of its start argument (ui/grid/WindowStarts.h); Start hands it over.
#include "ui/grid/WindowStarts.h"
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <typeindex>

class QWidget;

namespace ShellForms {
// Where the windows come from: the program's window registry, or a test's.
class Registry {
public:
    virtual ~Registry() = default;
    virtual bool Available(const QString& name) = 0;
    virtual QWidget* Loaded(const QString& name) = 0;  // null when not loaded
    virtual QWidget* Load(const QString& name) = 0;
    virtual bool Unload(const QString& name) = 0;
    virtual QStringList LoadedNames() = 0;
    // Runs the window's InitForm with the start argument; false when the
    // window takes no argument of that type. args is the argument as text.
    virtual bool Start(const QString& name, QWidget* w, std::type_index type, const void* value,
                       const QStringList& args) = 0;
};
// Replaces the registry (tests); null restores the program's.
void SetRegistry(std::unique_ptr<Registry> registry);

// True when a window of that name can be made.
bool Available(const QString& name);
bool IsLoaded(const QString& name);
// The loaded instance, made (not shown) when missing; null when unavailable.
QWidget* Load(const QString& name);
// Closes the window through its own closing steps; true when it is gone.
bool Unload(const QString& name);
// Shows modelessly, restores from minimised, gives the focus.
void FormFocus(QWidget* w);
// Shows modally and returns when the window has closed.
void ShowModal(QWidget* w);
// Unloads every loaded task window whose name differs from keep.
void UnloadOtherForms(const QString& keep);
// Runs InitForm of the loaded window with the start argument; false (and
// nothing done) when the window takes no argument of that type.
bool StartWith(const QString& name, QWidget* w, std::type_index type, const void* value, const QStringList& args);
template <class Arg>
bool Start(const QString& name, QWidget* w, const Arg& arg)
{
    return StartWith(name, w, std::type_index(typeid(Arg)), &arg, StartArgs(arg));
}
// Calls a Q_INVOKABLE member with the arguments; false when the window has
// no member of that name and argument list.
bool Invoke(QWidget* w, const char* member, const QVariantList& args);
}
