/*
 * Resets run in the order they were added, after the login state and the environment have been
 * reset.
 */
#include "core/util/StateReset.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <vector>

namespace StateReset {
namespace {
std::vector<Fn>& Resets()
{
    // Built on first use, so Add works from another file's static initialiser whatever order those
    // run in.
    static std::vector<Fn> s_resets;
    return s_resets;
}
}

bool Add(Fn fn)
{
    Resets().push_back(fn);
    return true;
}

void All()
{
    modMain::ResetLoginState();
    AppEnv::Reset();
    for (Fn fn : Resets())
        fn();
}

void ForgetAtNextWait(QPointer<QAbstractEventDispatcher>* armed, Fn forget)
{
    QCoreApplication* app = QCoreApplication::instance();
    QAbstractEventDispatcher* d = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
    // Without this test each call would connect forget once more; a destroyed dispatcher leaves
    // *armed null, so its successor is connected.
    if (!d || *armed == d)
        return;
    *armed = d;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, d, forget);
}
}
