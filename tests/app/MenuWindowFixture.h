#pragma once
// The main window on the fixture firm, logged in as ADMIN, and the windows
// its menu entries open as a clerk chooses them. Run as it is and under a
// window manager (OnDisplay.h).
#include "OnDisplay.h"
#include "app/AppWindows.h"
#include "app/ShellExtras.h"
#include "app/frmMain.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"
#include <QAction>
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

class MenuWindowTest : public FirmTest {
protected:
    // The main window shown on a work area of that size (offscreen; a
    // display gives its own), what a window shown modally does meanwhile.
    void StartMain(QSize area, std::function<void(TaskForm*)> modal)
    {
        AppWindows::Install();
        ShellExtras::RegisterOwnCommands();
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurLoginID = QStringLiteral("ADMIN");
        FormRegistry::SetModalHandler(std::move(modal));
        main = std::make_unique<frmMain>();
        main->SetCloseWithoutAsking(true);
        main->ShowAtRememberedSize();
        // a work area as a clerk's screen gives it (every window fits in it)
        if (!ondisplay::OnTheDisplay())
            main->resize(area);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.get()));
        for (QSize was; was != main->size();) {
            was = main->size();
            QTest::qWait(150);
        }
        QApplication::setActiveWindow(main.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        FormRegistry::SetModalHandler({});
        main.reset();
        FirmTest::TearDown();
    }
    // The entry chosen as a clerk chooses it; the window it shows, once
    // the window manager has framed and activated it.
    TaskForm* Choose(const char* entry, const char* window)
    {
        QAction* a = main->MenuAction(QString::fromUtf8(entry));
        EXPECT_TRUE(a && a->isEnabled()) << entry;
        if (!a)
            return nullptr;
        a->trigger();
        return ShownWindow(window);
    }
    TaskForm* ShownWindow(const char* window)
    {
        TaskForm* f = FormRegistry::Find(QString::fromUtf8(window));
        if (!f || !f->isVisible())
            return nullptr;
        if (f->Frame() == f)
            (void)QTest::qWaitForWindowActive(f);
        Settle();
        return f;
    }
    static void Settle()
    {
        QTest::qWait(ondisplay::OnTheDisplay() ? 150 : 20);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    std::unique_ptr<frmMain> main;
};
