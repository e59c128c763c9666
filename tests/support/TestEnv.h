#pragma once
// What a test saw of the message services, and how it answers the boxes.
#include "core/util/modMsgBox.h"
#include <QList>
#include <QStringList>
#include <QString>
#include <deque>
#include <ostream>

namespace TestEnv {
struct Box {
    QString prompt;
    QString title;
    int style = 0;
};
// Boxes and notices shown since the last Clear().
const QList<Box>& Boxes();
const QList<modTindrel::Notice>& Notices();
// What the program said while a statement waited for the server, where no
// window of the test installed the shell's notice.
const QStringList& WaitWords();
// The next boxes answer with these codes, in order; without one a box
// answers with its default button.
void QueueAnswers(std::initializer_list<int> answers);
// Forgets them, and begins a new action of the user (a failed connect is
// told again, as after the program's wait for the next key).
void Clear();
// Whether a box shown since the last Clear() says this.
bool HasBox(const QString& part);
// A fresh temporary program folder and settings folder for the test, and
// every module state back to that of a fresh process.
void ResetFolders();
QString TempRoot();
}

// Failure messages show text as text, not as 2-byte objects.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
