#pragma once
// What the clerk sees while a statement waits for the database server
// (core/db/StatementWait.h): the keys that reach the program meanwhile are
// kept (TypeAhead) for the control they were typed for, and a notice that
// takes neither the focus nor a click says, in Korean, that the program
// waits and for whom. It goes once the wait is over (a wait that follows
// at once keeps it).
class QWidget;

namespace WaitNotice {
// Installs the shell's side of the waits (once is enough).
void Install();
// The notice while it is up, else null.
QWidget* Shown();
}
