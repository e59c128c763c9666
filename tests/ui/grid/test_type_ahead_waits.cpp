// A key whose handler's statement waits for the server: the events run
// meanwhile, but what the key put off and the keys typed meanwhile come
// after its handler, as ever.
#include "TypedKeys.h"
#include "core/db/StatementWait.h"
#include "core/util/UserPrompt.h"
#include "ui/grid/WaitNotice.h"
#include <mysql.h>
#include <thread>
#include <unistd.h>

namespace {
// A statement's wait for the server as the session's road waits: on a
// socket that the "server" answers after ms.
void StatementAnsweredAfter(int ms)
{
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    std::thread server([fd = fds[1], ms] {
        QThread::msleep(ulong(ms));
        (void)!::write(fd, "x", 1);
    });
    StatementWait wait(true);
    int status = MYSQL_WAIT_READ;
    while (status != 0)
        status = wait.Next(fds[0], status, 0) & MYSQL_WAIT_READ ? 0 : status;
    server.join();
    ::close(fds[0]);
    ::close(fds[1]);
}

struct TypeAheadWaits : TypeAheadTest {};
}

// The Enter's handler puts a move off (as a grid does after a cell's edit)
// and then waits for the server; keys are typed on meanwhile. The move comes
// after the handler, the keys after the move, into the control it moved to.
TEST_F(TypeAheadWaits, WhatAKeyPutOffAndTheKeysTypedMeanwhileComeAfterItsWaitingStatement)
{
    WaitNotice::Install();
    auto* owner = new Boxes("FrmOwner", 2);
    owner->Load();
    owner->Show();
    ASSERT_TRUE(Active(owner));
    owner->box[0]->setFocus();
    bool handlerDone = false, movedDuringTheHandler = false, moved = false, timerRan = false;
    owner->onEnter = [&] {
        TypeAhead::Later(owner, [&] {
            moved = true;
            movedDuringTheHandler = !handlerDone;
            owner->box[1]->setFocus();
        });
        QTimer::singleShot(500, [&] {
            timerRan = StatementWait::Waiting();
            TypedTo(owner->box[0], QStringLiteral("xy"));
        });
        StatementAnsweredAfter(1000);
        handlerDone = true;
    };
    SentTo(owner->box[0], Qt::Key_Return, QStringLiteral("\r"));
    Handled();
    EXPECT_TRUE(timerRan) << "the thread's timer did not run while the statement waited";
    EXPECT_TRUE(moved);
    EXPECT_FALSE(movedDuringTheHandler) << "the move put off ran while the key's statement waited";
    EXPECT_EQ(owner->box[0]->text(), QString());
    EXPECT_EQ(owner->box[1]->text(), QStringLiteral("xy"));
}
