#pragma once
// A registered window opened as the menu opens it: shown and (unless told
// not to) made the active window. Null (and the test failed) when no window
// has the name.
// Header only: the window libraries are linked by the tests that use it,
// not by the test support.
#include "ui/grid/TaskForm.h"
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

template <class F>
F* ShowWindow(const QString& name, bool activate = true)
{
    auto* f = qobject_cast<F*>(FormRegistry::Get(name));
    EXPECT_NE(f, nullptr) << name.toStdString();
    if (!f)
        return nullptr;
    f->Show();
    if (!activate)
        return f;
    QApplication::setActiveWindow(f->window());
    (void)QTest::qWaitForWindowActive(f->window());
    return f;
}
