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
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

// Once the window of that name shows modally and holds the keys, the clerk's
// keys there; a window that never comes, or that the keys leave open, is
// closed after a while so that the test goes on.
class WhenShown {
public:
    WhenShown(const QString& name, std::function<void()> keys) : m_name(name), m_keys(std::move(keys))
    {
        m_poll.setInterval(30);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { Poll(); });
        m_poll.start();
    }
    bool Seen() const { return m_seen; }
    // The keys left it open.
    bool LeftOpen() const { return m_leftOpen; }
    QString Other() const { return m_other; }

private:
    void Poll()
    {
        auto* f = qobject_cast<TaskForm*>(QApplication::activeModalWidget());
        if (++m_ticks > 400) {
            m_poll.stop();
            if (f)
                f->Unload();
            return;
        }
        if (!f || !f->isVisible() || !f->isActiveWindow() || !f->isAncestorOf(QApplication::focusWidget()))
            return;
        if (f->Name() != m_name) {
            m_other = f->Name();
            f->Unload();
            return;
        }
        if (m_seen) {
            if (++m_after > 60) {
                m_leftOpen = true;
                f->Unload();
            }
            return;
        }
        m_seen = true;
        m_keys();
    }
    QString m_name;
    std::function<void()> m_keys;
    QTimer m_poll;
    int m_ticks = 0, m_after = 0;
    bool m_seen = false, m_leftOpen = false;
    QString m_other;
};

class MenuWindowTest : public FirmTest {
protected:
    explicit MenuWindowTest(Data data = Data::Firm) : FirmTest(data) {}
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
    // The main window for ADMIN on a common screen's work area, no box yet.
    void StartAsAdmin(std::function<void(TaskForm*)> modal)
    {
        modMain::CurUserName = QStringLiteral("관리자");
        StartMain(QSize(1024, 768), std::move(modal));
        TestEnv::Clear();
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
    // The control named as a failure message names it.
    static std::string WidgetName(const QWidget* w)
    {
        if (!w)
            return "nothing";
        std::string s = w->metaObject()->className();
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (!p->objectName().isEmpty())
                return s + " " + p->objectName().toStdString();
        return s;
    }
    static void Settle()
    {
        QTest::qWait(ondisplay::OnTheDisplay() ? 150 : 20);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    std::unique_ptr<frmMain> main;
};
