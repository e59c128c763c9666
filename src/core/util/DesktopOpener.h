#pragma once
// The one hand-off of a web page or a file to the desktop. The desktop's
// opener (xdg-open on PATH) gets the address or the file as its one
// argument, never through a shell, and its exit status says whether
// anything opened it: the desktop's own answer ("started") says nothing.
// The answer is waited for on the event loop, never by blocking; a failure
// is told once it is known, in one box, with the address or the file to
// open by hand.
#include <QString>
#include <functional>

namespace DesktopOpener {
// What the opener is given for a target: an http, https, mailto or file
// address as it is ("www." gets "http://"), an existing local file or
// folder as its absolute path. Anything else is refused with its reason.
struct Target {
    QString argument;  // empty when refused
    bool local = false;
    bool folder = false;
    QString refusal;   // the Korean box of a refusal
};
Target Resolve(const QString& target);

struct Failure {
    QString target;    // as the caller gave it
    Target resolved;
    int exitCode = -1; // the opener's, -1 when it could not run
};
using FailureHandler = std::function<void(const Failure&)>;

// Hands the target to the desktop. A refused target is told at once and
// gives false, as does a desktop without an opener (told through onFailure,
// else the standard box). A failure found later goes the same way. An
// empty target does nothing.
bool Open(const QString& target, FailureHandler onFailure = {});
// The standard box of a failure: what could not open and what to do.
QString FailureText(const Failure& f);
// Hand-offs whose answer is not known yet (tests wait for none).
int Pending();
// For a program about to end: waits on the event loop until each hand-off
// has its answer (its failure told), as long as the opener's bound at most.
void Settle();
}
