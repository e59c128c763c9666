#pragma once
// The main window as the start makes it once ADMIN has logged in to a firm
// whose details are filled in (the start asks for none), and gone after the
// test with every window it opened.
#include "app/AppWindows.h"
#include "app/ShellExtras.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"
#include <QPointer>

class StartedMainTest : public FirmTest {
protected:
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        delete main.data();
        FirmTest::TearDown();
    }
    void LogIn()
    {
        Exec("UPDATE office SET compname = '한솔상사' WHERE code = 1");
        AppWindows::Install();
        ShellExtras::Install();
        modMain::CurUserCode = QStringLiteral("00");
        modMain::CurLoginID = QStringLiteral("ADMIN");
        modMain::CurUserName = QStringLiteral("관리자");
    }
    // Made and loaded: it shows and opens the windows it starts with.
    void MakeMain()
    {
        main = new frmMain;
        main->Load();
        main->SetCloseWithoutAsking(true);
    }
    QPointer<frmMain> main;
};
