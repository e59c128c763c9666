#include "core/util/TerminalSecret.h"
#include <cstdio>
#include <cstdlib>
#include <termios.h>
#include <unistd.h>

namespace TerminalSecret {
bool Interactive() { return isatty(STDIN_FILENO) != 0; }

QString Read(const QString& prompt)
{
    const bool tty = Interactive();
    termios old{};
    if (tty) {
        std::fputs(prompt.toLocal8Bit().constData(), stderr);
        tcgetattr(STDIN_FILENO, &old);
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    // Through the C library's one buffer of standard input: a second call
    // reads the next line of a pipe, not what a first reader held back.
    char* line = nullptr;
    size_t size = 0;
    const ssize_t n = ::getline(&line, &size, stdin);
    QString text = n > 0 ? QString::fromLocal8Bit(line, int(n)) : QString();
    if (line) {
        for (ssize_t i = 0; i < n; ++i)
            line[i] = 0;
        std::free(line);
    }
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    if (tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        std::fputs("\n", stderr);
    }
    return text;
}
}
