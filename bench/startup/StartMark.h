#pragma once
// The end of a start the benchmark times (bench_startup): once the first
// visible top-level window that `wanted` accepts is on the screen and
// painted, "shown" goes to standard output and the process ends at once;
// the benchmark stops its clock at that line.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <unistd.h>

inline void EndWhenShown(std::function<bool(QWidget*)> wanted)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [wanted] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && wanted(w) && w->windowHandle() && w->windowHandle()->isExposed()) {
                w->repaint();
                std::fputs("shown\n", stdout);
                std::fflush(stdout);
                ::_exit(0);
            }
    });
    poll->start(1);
}
