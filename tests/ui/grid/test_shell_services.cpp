/*
 * Drives the services that open files, switch the input mode, show file and colour dialogs, route
 * wheel events and carry prompts of the core to windows. Handlers are replaced with lambdas that
 * record the request and hand back a prepared answer, so a test can compare what was asked as well
 * as what came back. These handlers outlive a single call and capture locals of the test, which is
 * why an empty one is put back once the calls are done.
 */
#include "core/util/AppEnv.h"
#include "core/util/DesktopOpener.h"
#include "support/FakeOpener.h"
#include "support/Patience.h"
#include "support/TestEnv.h"
#include "core/util/UserPrompt.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/ShellPrompts.h"
#include "ui/grid/modCMDialog.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modSystem.h"
#include "ui/grid/modWheelMS.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QFileInfo>
#include <QTest>
#include <QWheelEvent>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace TestEnv { void Install(); }

TEST(ShellServices, OpenHandsFilesAndAddressesToTheDesktop)
{
    FakeOpener desktop(0);
    const QString help = AppEnv::AppFile(QStringLiteral("Doc/사용 설명서.htm"));
    QDir().mkpath(QFileInfo(help).path());
    // The temporary QFile closes at the end of the statement and leaves an empty file, so the help
    // path names something that exists.
    QFile(help).open(QIODevice::WriteOnly);
    // Three targets go in and two calls are expected: the empty one must reach neither the desktop
    // nor a message box.
    for (const QString& target : {help, QStringLiteral("https://example.com/"), QString()}) {
        modSystem::ShellOpen(nullptr, target);
        // Opening may finish after ShellOpen returns. Waiting for each target in turn keeps the
        // recorded order the same as the loop's, which the list comparison relies on.
        ASSERT_TRUE(QTest::qWaitFor([] { return DesktopOpener::Pending() == 0; }, Patience::kMs));
    }
    EXPECT_EQ(desktop.Calls(), (QList<QStringList>{{help}, {QStringLiteral("https://example.com/")}}));
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST(ShellServices, InputMode)
{
    QLineEdit e;
    // A new box has no Latin-only hint and still reads false, so the mode is not simply the
    // reverse of that hint.
    EXPECT_FALSE(modSystem::GetHanEngMode(&e));
    modSystem::SetHanMode(true, &e);
    EXPECT_TRUE(modSystem::GetHanEngMode(&e));
    EXPECT_FALSE(e.inputMethodHints().testFlag(Qt::ImhLatinOnly));
    modSystem::SetHanMode(false, &e);
    EXPECT_FALSE(modSystem::GetHanEngMode(&e));
    EXPECT_TRUE(e.inputMethodHints().testFlag(Qt::ImhLatinOnly));
    EXPECT_FALSE(modSystem::GetHanEngMode(nullptr));
}

TEST(ShellServices, OpenDialogRemembersTheFolder)
{
    // The last folder is kept between calls, so it is cleared to keep earlier use from deciding
    // where the first dialog starts.
    modCMDialog::ResetLastFolder();
    const QString pics = QDir(TestEnv::TempRoot()).filePath(QStringLiteral("그림"));
    ASSERT_TRUE(QDir().mkpath(pics));
    QList<modCMDialog::OpenRequest> seen;
    QString answer;
    // The answer is captured by reference: changing the variable between calls scripts the next
    // dialog, and an empty string plays a cancel.
    modCMDialog::SetOpenHandler([&](const modCMDialog::OpenRequest& r) { seen << r; return answer; });

    // Cancelled: nothing chosen and the start folder stays the program folder.
    EXPECT_EQ(modCMDialog::ShowOpenDlg(nullptr, QStringLiteral("도장 이미지(그림) 선택"), {},
                                       QStringLiteral("Pictures (*.gif)|*.gif")), QString());
    // Only the folder exists, not the picture. The folder to remember is taken from the path that
    // the dialog returns.
    answer = pics + QStringLiteral("/도장.gif");
    EXPECT_EQ(modCMDialog::ShowOpenDlg(nullptr, QStringLiteral("t"), QStringLiteral("x.gif"), {}), answer);
    answer.clear();
    modCMDialog::ShowOpenDlg(nullptr, QStringLiteral("t"), {}, {});
    // With the remembered folder gone, the fourth dialog has to fall back to the program folder
    // instead of starting in a missing one.
    ASSERT_TRUE(QDir(pics).removeRecursively());
    modCMDialog::ShowOpenDlg(nullptr, QStringLiteral("t"), {}, {});
    modCMDialog::SetOpenHandler({});

    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].folder, AppEnv::AppPath());
    EXPECT_EQ(seen[0].filter, QStringLiteral("Pictures (*.gif)"));
    EXPECT_EQ(seen[0].title, QStringLiteral("도장 이미지(그림) 선택"));
    EXPECT_EQ(seen[1].folder, AppEnv::AppPath());
    EXPECT_EQ(seen[1].fileName, QStringLiteral("x.gif"));
    // The second request passed no filter and gets the default list of picture types.
    EXPECT_EQ(seen[1].filter, QStringLiteral("Pictures (*.bmp *.jpg *.gif)"));
    // The third dialog is itself cancelled, but it starts in the folder chosen by the second.
    EXPECT_EQ(seen[2].folder, pics);
    EXPECT_EQ(seen[3].folder, AppEnv::AppPath());

    // The input is label and pattern pairs split by bars. "엑셀 파일|*.xls;*.xlsx" becomes "엑셀 파일
    // (*.xls *.xlsx)", while a label that already ends in its pattern, as "모든 파일 (*.*)" does, is
    // not given a second one.
    EXPECT_EQ(modCMDialog::QtFilter(QStringLiteral("엑셀 파일|*.xls;*.xlsx|모든 파일 (*.*)|*.*")),
              QStringLiteral("엑셀 파일 (*.xls *.xlsx);;모든 파일 (*.*)"));
}

TEST(ShellServices, ColorDialogCancelIsMinusOne)
{
    long answer = -1;
    long seenColor = 0;
    modCMDialog::SetColorHandler([&](const modCMDialog::ColorRequest& r) { seenColor = r.color; return answer; });
    EXPECT_EQ(modCMDialog::ShowColorDlg(nullptr, QStringLiteral("배경색"), 0xFFFFFF), -1);
    EXPECT_EQ(seenColor, 0xFFFFFF);
    answer = 0;  // black is a colour, not a cancel
    EXPECT_EQ(modCMDialog::ShowColorDlg(nullptr, QStringLiteral("배경색"), 0x00FF00), 0);
    modCMDialog::SetColorHandler({});
}

TEST(ShellServices, WheelGoesToTheTargetWhileHooked)
{
    QWidget w;
    w.resize(200, 100);
    QList<QList<int>> got;
    // The callback receives a modifier mask, the signed wheel delta and the position inside the
    // widget. Ctrl and Shift together give 3, no modifier gives 0.
    modWheelMS::HookWheel(&w, [&](int s, int r, int x, int y) { got << QList<int>{s, r, x, y}; });
    EXPECT_TRUE(modWheelMS::IsHooked(&w));
    auto send = [&](int delta, Qt::KeyboardModifiers mods) {
        QWheelEvent e(QPointF(10, 20), w.mapToGlobal(QPointF(10, 20)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, mods, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    };
    send(120, Qt::NoModifier);
    send(-240, Qt::ControlModifier | Qt::ShiftModifier);
    modWheelMS::UnhookWheel();
    // Sent after unhooking, so it must not be recorded; the count of two below depends on that.
    send(120, Qt::NoModifier);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0], (QList<int>{0, 120, 10, 20}));
    EXPECT_EQ(got[1], (QList<int>{3, -240, 10, 20}));
    EXPECT_FALSE(modWheelMS::IsHooked(&w));

    // A window destroyed while hooked leaves nothing dangling.
    auto* gone = new QWidget;
    modWheelMS::HookWheel(gone, [](int, int, int, int) {});
    delete gone;
    modWheelMS::UnhookWheel();
}

TEST(ShellServices, PromptsOfTheCoreReachTheWindows)
{
    ShellPrompts::Install();
    // Boxes and notices would now open windows: the script takes them back.
    TestEnv::Install();
    QStringList prompts;
    modInputBox::SetHandler([&](const modInputBox::InputRequest& r) {
        // The record puts the title first although AskText takes the prompt first, so swapped
        // arguments would show as "번호?|선택|1".
        prompts << r.title + QLatin1Char('|') + r.prompt + QLatin1Char('|') + r.defaultText;
        return QStringLiteral("3");
    });
    EXPECT_EQ(UserPrompt::AskText(QStringLiteral("번호?"), QStringLiteral("선택"), QStringLiteral("1")),
              QStringLiteral("3"));
    modInputBox::SetHandler({});
    EXPECT_EQ(prompts, QStringList{QStringLiteral("선택|번호?|1")});

    UserPrompt::ProgressStart(QStringLiteral("자료 처리중..."), 250);
    ASSERT_TRUE(FrmProgress::IsLoaded());
    EXPECT_EQ(FrmProgress::Instance()->windowTitle(), QStringLiteral("자료 처리중..."));
    UserPrompt::ProgressStep();
    EXPECT_EQ(FrmProgress::Instance()->ProgressBar1(0)->value(), 1);
    // One step moves the first bar to 1, while the second bar's maximum of 3 goes with the total
    // of 250 given at the start.
    EXPECT_EQ(FrmProgress::Instance()->ProgressBar1(1)->maximum(), 3);
    UserPrompt::ProgressFinish();
    EXPECT_FALSE(FrmProgress::IsLoaded());
    // Clears the core's handlers so that prompts raised by later tests do not reach the windows
    // connected here.
    UserPrompt::SetTextHandler({});
    UserPrompt::SetProgressHandler({});
    UserPrompt::SetOpenHandler({});
}

