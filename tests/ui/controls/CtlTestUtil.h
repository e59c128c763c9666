#pragma once
// A shown, active window with controls in tab order, for the widget tests.
#include "ui/controls/CtlCommon.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

struct CtlWindow {
    QWidget win;
    QVBoxLayout* lay;
    QLineEdit* after;  // the control that follows in tab order
    CtlWindow() : lay(new QVBoxLayout(&win)) {}
    template <class T> T* add(T* w)
    {
        lay->addWidget(w);
        return w;
    }
    void show()
    {
        after = new QLineEdit(&win);
        after->setObjectName("after");
        lay->addWidget(after);
        win.resize(400, 300);
        win.show();
        QApplication::setActiveWindow(&win);
        (void)QTest::qWaitForWindowActive(&win);
    }
};

// Lets posted keystrokes (Tab) and deferred checks run.
inline void Pump()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Types any characters, Korean included (QTest::keyClicks takes ASCII only).
inline void TypeChars(QWidget* w, const QString& s)
{
    for (QChar c : s) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

#include <QDialog>
// Answers the modal dialogs of one test, then restores the real modal show.
struct ModalScript {
    int shown = 0;
    explicit ModalScript(std::function<int(QDialog*)> f)
    {
        CtlCommon::SetModalHandler([this, f](QDialog* d) {
            ++shown;
            return f(d);
        });
    }
    ~ModalScript() { CtlCommon::SetModalHandler({}); }
};

// Fixes "today" for one test.
struct FixedToday {
    explicit FixedToday(const QDate& d) { CtlCommon::SetToday(d); }
    ~FixedToday() { CtlCommon::SetToday(QDate()); }
};
