#pragma once
#include <QPointer>
class QAbstractEventDispatcher;
// The module states that a fresh process starts with: each module that keeps
// process-wide values adds its reset here, and All() puts every one back
// (the test start runs it before each test).
namespace StateReset {
using Fn = void (*)();
// Adds a reset; returns true so that it can initialise a static of the module.
bool Add(Fn fn);
// The login state, the program folders and every reset added.
void All();
// Runs forget each time the program is about to wait for the user (the
// event loop of the program's thread about to block), so that a mark set
// within one action of the user's lasts until the next. *armed is the
// caller's own: the call connects once for each dispatcher.
void ForgetAtNextWait(QPointer<QAbstractEventDispatcher>* armed, Fn forget);
}
