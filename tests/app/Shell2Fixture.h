/*
 * Stands in for the program's task windows so that tests can check which calls the shell makes,
 * and in what order. RegistryScope puts a RecordingRegistry in place, the registry makes a
 * RecordingWindow for each name loaded, and both write to one list of strings that the test owns.
 * That list must outlive the scope and its windows, which hold a bare pointer to it.
 */
#pragma once
// Windows that record what the shell asked of them, a registry that makes
// them, and the fixture firm's schema.
#include "app/LoggedRegistry.h"
#include "app/ShellForms.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include <QCheckBox>
#include <QHash>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace shell2 {

// A task window stand-in: every member the shell calls is logged as
// "Window.Member(arg, ...)".
class RecordingWindow : public QWidget {
    Q_OBJECT
public:
    RecordingWindow(const QString& name, QStringList* log) : m_log(log)
    {
        setObjectName(name);
        // The children carry the object names by which they can be looked up; the radio buttons
        // are "optSaleBuy(0)" and "optSaleBuy(1)". The check box is hidden explicitly, so it stays
        // hidden when the window is shown.
        auto* chk = new QCheckBox(this);
        chk->setObjectName(QStringLiteral("chkContinueAdd"));
        chk->setVisible(false);
        for (int i = 0; i < 2; ++i) {
            auto* opt = new QRadioButton(this);
            opt->setObjectName(QStringLiteral("optSaleBuy(%1)").arg(i));
        }
        auto* cust = new QWidget(this);
        cust->setObjectName(QStringLiteral("fbCust"));
    }
    // The answer InputFromSeeID gives; the call is logged either way.
    bool takesCaller = false;

    // Q_INVOKABLE lets these be called by name at run time, with the argument types choosing the
    // overload. Strings are logged without quotes: on a window named W, the arguments 1, 2, "A"
    // and 0 give "W.SetFormMode(1, 2, A, 0)".
    Q_INVOKABLE void SetFormMode(int a, int b, const QString& c, int d) { rec("SetFormMode", {QString::number(a), QString::number(b), c, QString::number(d)}); }
    Q_INVOKABLE void SetFormMode(int a, const QString& b) { rec("SetFormMode", {QString::number(a), b}); }
    Q_INVOKABLE void SetFormMode(const QString& a, const QString& b, const QString& c, const QString& d, const QString& e) { rec("SetFormMode", {a, b, c, d, e}); }
    Q_INVOKABLE void DoReport(int a, const QString& b) { rec("DoReport", {QString::number(a), b}); }
    Q_INVOKABLE void AddMsg(const QString& s) { rec("AddMsg", {s}); }
    Q_INVOKABLE void AddStanbyTel(const QString& s) { rec("AddStanbyTel", {s}); }
    Q_INVOKABLE void InputCID(const QString& s) { rec("InputCID", {s}); }
    Q_INVOKABLE void SendSock(const QString& s) { rec("SendSock", {s}); }
    Q_INVOKABLE bool InputFromSeeID(const QString& s)
    {
        rec("InputFromSeeID", {s});
        return takesCaller;
    }

protected:
    // A modal showing is played as shown and closed at once.
    void showEvent(QShowEvent* e) override
    {
        QWidget::showEvent(e);
        if (windowModality() != Qt::NonModal) {
            *m_log << objectName() + QStringLiteral(" shown modal");
            // Hidden from the event loop rather than here, so that the showing is finished first.
            // With this as its context, the timer is dropped if the window is deleted before it
            // fires.
            QTimer::singleShot(0, this, &QWidget::hide);
        }
    }

private:
    void rec(const char* member, const QStringList& args)
    {
        *m_log << objectName() + u'.' + QString::fromLatin1(member) + u'(' + args.join(QStringLiteral(", ")) + u')';
    }
    QStringList* m_log;
};

class RecordingRegistry : public LoggedRegistry {
public:
    RecordingRegistry(QStringList names, QStringList* log) : LoggedRegistry(std::move(names), log) {}
    QWidget* Load(const QString& n) override
    {
        // The window takes the spelling of the registry's list: with "frmSale" listed, loading
        // "FRMSALE" logs as "frmSale". A name not listed is kept as given, and the window is
        // stored under the name asked for.
        QString name = n;
        for (const QString& k : m_names)
            if (k.compare(n, Qt::CaseInsensitive) == 0)
                name = k;
        return Keep(n, new RecordingWindow(name, m_log));
    }
    // Every start is reported as successful. The line uses the window's object name, so it matches
    // the spelling of the window's own log lines.
    bool Start(const QString& n, QWidget* w, std::type_index, const void*, const QStringList& args) override
    {
        *m_log << w->objectName() + QStringLiteral(".InitForm(") + args.join(QStringLiteral(", ")) + u')';
        return true;
    }
    RecordingWindow* Window(const QString& n) { return qobject_cast<RecordingWindow*>(Kept(n)); }
};

// Installs a recording registry for the test; the program's comes back after.
struct RegistryScope {
    // Borrowed: the pointer is taken before ownership moves to ShellForms, and is not to be used
    // once the scope ends.
    RecordingRegistry* reg;
    RegistryScope(QStringList names, QStringList* log)
    {
        auto r = std::make_unique<RecordingRegistry>(std::move(names), log);
        reg = r.get();
        ShellForms::SetRegistry(std::move(r));
    }
    ~RegistryScope() { ShellForms::SetRegistry(nullptr); }
};

// Tests that connect the query services themselves, with Connect().
class DbTest : public FirmTest {
protected:
    DbTest() : FirmTest(Data::Schema, false) {}
};

using TestEnv::HasBox;
}
