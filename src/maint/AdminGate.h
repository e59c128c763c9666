#pragma once
// The gate of the destructive maintenance windows: only the administrator
// (user code "00"), with the administrator password typed again; the third
// wrong password of one opening closes the window.
#include <QString>

class TaskForm;
class QWidget;

class AdminGate {
public:
    enum class Verdict { Pass, NotAdmin, WrongPassword, Closed };
    // Checks the logged-in user, then the typed password against the
    // local_user row of the login id "ADMIN"; shows the message of a refusal.
    Verdict Check(const QString& typed);
    int Failures() const { return m_failures; }
    // Check for a window: a wrong password puts the focus on its box, the
    // third closes the window. True when the run may go on.
    bool Passes(TaskForm* frm, QWidget* passwordBox, const QString& typed);

    // The password check alone: true when typed matches the stored one.
    static bool PasswordMatches(const QString& typed);

private:
    int m_failures = 0;
};
