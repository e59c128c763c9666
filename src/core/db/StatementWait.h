#pragma once
// A statement of the program's own session that the server keeps waiting (a
// row, a table or a structure another workstation or a tool holds, a long
// read) does not freeze the program: the session's calls run without
// blocking (cMySQL), and while one is not answered the thread waits on the
// session's socket in short looks. A statement answered within its first
// moments (kQuietMs) never meets anything of this. Past them, on the main
// thread of a program with an event loop, between the looks:
//  - the thread's events run, except the user's (keys and clicks stay with
//    the window system until the wait is over, then reach the control they
//    were typed for): windows paint, timers run;
//  - the shell holds keys that reach the program meanwhile for after the
//    wait, and from kTellMs on says that the program waits (WaitingText);
//  - what could pull the ground from under the statement waits for its
//    end: a socket's handler (it would use the database), the deletion of
//    an object (a window closed meanwhile is deleted once the wait is
//    over), and the window system's close of a window (the clerk closes it
//    again).
// The shell's key buffer keeps what a key's handler put off for after
// itself (a grid's move, TypeAhead::Later) until the handler is done. A
// handler that does run meanwhile (a timer's, a queued call's) and asks the
// same session for a statement is refused at once, without a box
// (cMySQL::ErrSessionWaiting): the session never carries two statements.
// Waits nest: a timer's statement on another session waits the same way
// inside this one.
//
//   StatementWait wait(interactive);
//   while (status != 0)
//       status = mysql_real_query_cont(&ret, conn, wait.Next(mysql_get_socket(conn), status,
//                                                             mysql_get_timeout_value_ms(conn)));
#include <QElapsedTimer>
#include <QString>

class StatementWait {
public:
    // Milliseconds a statement waits quietly before the thread's events run.
    static constexpr int kQuietMs = 250;
    // Milliseconds after which the clerk is told that the program waits.
    static constexpr int kTellMs = 500;
    // interactive: the session serves the clerk on the main thread (not a
    // worker's): its waits let the events run and are told.
    explicit StatementWait(bool interactive);
    ~StatementWait();
    StatementWait(const StatementWait&) = delete;
    StatementWait& operator=(const StatementWait&) = delete;

    // Waits until the socket fd allows what status asks (the library's
    // MYSQL_WAIT_READ, _WRITE, _EXCEPT, _TIMEOUT after timeoutMs) and gives
    // what came, for the library's _cont call.
    int Next(int fd, int status, unsigned timeoutMs);

    // What the clerk is told while a statement waits.
    static QString WaitingText();
    // A wait of the thread lets its events run now (for the shell's notice
    // and the tests).
    static bool Waiting();

private:
    void begin();
    void pump();
    QElapsedTimer m_since;
    bool m_interactive;
    bool m_begun = false;
};
