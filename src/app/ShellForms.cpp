#include "app/ShellForms.h"
#include "core/util/ErrorReport.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/modFrmCtrl.h"
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QMdiSubWindow>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace {
// The program's windows: the window registry of the task windows.
class ProgramRegistry : public ShellForms::Registry {
public:
    bool Available(const QString& n) override { return FormRegistry::IsRegistered(n); }
    QWidget* Loaded(const QString& n) override { return FormRegistry::Find(n); }
    QWidget* Load(const QString& n) override { return FormRegistry::Get(n); }
    bool Unload(const QString& n) override
    {
        TaskForm* f = FormRegistry::Find(n);
        return !f || f->Unload();
    }
    QStringList LoadedNames() override
    {
        QStringList l;
        for (TaskForm* f : FormRegistry::LoadedForms())
            l << f->Name();
        return l;
    }
    bool Start(const QString& n, QWidget* w, std::type_index type, const void* value, const QStringList&) override
    {
        return FormRegistry::detail::Start(n, type, qobject_cast<TaskForm*>(w), value);
    }
};

std::unique_ptr<ShellForms::Registry>& reg()
{
    static std::unique_ptr<ShellForms::Registry> r = std::make_unique<ProgramRegistry>();
    return r;
}
}

namespace ShellForms {

void SetRegistry(std::unique_ptr<Registry> registry)
{
    reg() = registry ? std::move(registry) : std::make_unique<ProgramRegistry>();
}

bool Available(const QString& name) { return !name.isEmpty() && reg()->Available(name); }
bool IsLoaded(const QString& name) { return reg()->Loaded(name) != nullptr; }

QWidget* Load(const QString& name)
{
    if (!Available(name))
        return nullptr;
    if (QWidget* w = reg()->Loaded(name))
        return w;
    return reg()->Load(name);
}

bool Unload(const QString& name)
{
    if (!reg()->Loaded(name))
        return true;
    return reg()->Unload(name);
}

void FormFocus(QWidget* w)
{
    if (!w)
        return;
    if (auto* f = qobject_cast<TaskForm*>(w)) {
        modFrmCtrl::FormFocus(f);
        return;
    }
    QWidget* frame = w;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        frame = sub;
    if (frame->isMinimized())
        frame->showNormal();
    else
        frame->show();
    w->show();
    frame->raise();
    frame->activateWindow();
    w->setFocus();
}

void ShowModal(QWidget* w)
{
    if (!w)
        return;
    if (auto* f = qobject_cast<TaskForm*>(w)) {
        f->ShowModal(FormRegistry::MainWindow());
        return;
    }
    if (auto* dlg = qobject_cast<QDialog*>(w)) {
        dlg->exec();
        return;
    }
    QPointer<QWidget> guard(w);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
}

void UnloadOtherForms(const QString& keep)
{
    for (const QString& n : reg()->LoadedNames())
        if (n.compare(keep, Qt::CaseInsensitive) != 0)
            reg()->Unload(n);
}

bool StartWith(const QString& name, QWidget* w, std::type_index type, const void* value, const QStringList& args)
{
    return w && reg()->Start(name, w, type, value, args);
}

bool Invoke(QWidget* w, const char* member, const QVariantList& args)
{
    if (!w)
        return false;
    const QMetaObject* mo = w->metaObject();
    for (int i = 0; i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.name() != member || m.parameterCount() != args.size())
            continue;
        QVariantList conv = args;
        bool ok = true;
        for (int k = 0; k < conv.size() && ok; ++k)
            ok = conv[k].convert(m.parameterMetaType(k));
        if (!ok)
            continue;
        QGenericArgument a[10];
        for (int k = 0; k < conv.size() && k < 10; ++k)
            a[k] = QGenericArgument(conv[k].typeName(), conv[k].constData());
        return m.invoke(w, Qt::DirectConnection, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
    }
    return false;
}
}
