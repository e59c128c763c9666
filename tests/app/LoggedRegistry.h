#pragma once
// A window registry of stand-in windows that logs what was done to them
// ("load X", "unload X"); the registry deriving from it makes the windows.
#include "app/ShellForms.h"
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class LoggedRegistry : public ShellForms::Registry {
public:
    LoggedRegistry(QStringList names, QStringList* log) : m_names(std::move(names)), m_log(log) {}
    bool Available(const QString& n) override { return m_names.contains(n, Qt::CaseInsensitive); }
    QWidget* Loaded(const QString& n) override { return m_loaded.value(n.toUpper()); }
    bool Unload(const QString& n) override
    {
        if (QWidget* w = m_loaded.take(n.toUpper())) {
            *m_log << QStringLiteral("unload ") + w->objectName();
            delete w;
        }
        return true;
    }
    QStringList LoadedNames() override
    {
        QStringList l;
        for (QWidget* w : m_loaded)
            if (w)
                l << w->objectName();
        return l;
    }

protected:
    // The window made for the name, kept under it and logged as loaded.
    QWidget* Keep(const QString& n, QWidget* w)
    {
        m_loaded.insert(n.toUpper(), w);
        *m_log << QStringLiteral("load ") + w->objectName();
        return w;
    }
    QWidget* Kept(const QString& n) const { return m_loaded.value(n.toUpper()).data(); }

    QStringList m_names;
    QStringList* m_log;

private:
    QHash<QString, QPointer<QWidget>> m_loaded;
};
