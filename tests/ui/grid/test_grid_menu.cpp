// The one wiring call that gives a list grid its menu, keys, print and export.
#include "core/util/AppEnv.h"
#include "core/util/DesktopOpener.h"
#include "core/util/LoginState.h"
#include "core/util/modINI.h"
#include "support/FakeOpener.h"
#include "support/Patience.h"
#include "support/TestEnv.h"
#include "ui/grid/FrmFindInSpread.h"
#include "ui/grid/FrmSPPrint_Preview.h"
#include "ui/grid/GridForms.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modWinApi.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
struct GridMenuFixture : ::testing::Test {
    TaskForm* frm = nullptr;
    fpSpread* sp = nullptr;
    QPushButton* print = nullptr;
    QPushButton* excel = nullptr;
    QList<modWinApi::PopupItem> shown;
    QStringList modal;

    void SetUp() override
    {
        GridForms::Register();
        modMain::DenyExcelExport = false;
        frm = new TaskForm("FrmGridProbe");
        frm->SetCaption("시험 목록");
        sp = new fpSpread(frm);
        sp->setObjectName("spList");
        sp->SetMaxCols(3);
        sp->SetMaxRows(3);
        // Row 0 is the heading row. Each cell's text names its place, so column 2, row 3 holds
        // "2-3".
        for (int c = 1; c <= 3; ++c) {
            sp->SetText(c, 0, QString("머리%1").arg(c));
            for (int r = 1; r <= 3; ++r) sp->SetText(c, r, QString("%1-%2").arg(c).arg(r));
        }
        sp->resize(400, 200);
        print = new QPushButton("인쇄 F7", frm);
        excel = new QPushButton("엑셀 F8", frm);
        // Keeps the items for Codes to read and returns without waiting for a choice.
        modWinApi::SetPopupHandler([this](const QList<modWinApi::PopupItem>& items) {
            shown = items;
            return 0L;
        });
        modExcel_sp::SetOpenHandler([](const QString&) {});
        // Closes each form itself, the preview through its own Close button, so no test waits for
        // a user. Column 2 has to be looked at here, while the preview is up, because the grid
        // shows it again once the print is over.
        FormRegistry::SetModalHandler([this](TaskForm* t) {
            modal << t->Name();
            if (auto* pv = dynamic_cast<FrmSPPrint_Preview*>(t)) {
                hiddenWhilePrinting = sp->IsColHidden(2);
                pv->ToolbarClick(FrmSPPrint_Preview::BtnClose);
            } else {
                t->Unload();
            }
        });
    }
    void TearDown() override
    {
        // The popup and modal handlers capture this fixture, so they are taken out before it is
        // destroyed. Deleting the form also deletes the grid and buttons, which are its children.
        FormRegistry::SetModalHandler({});
        modWinApi::SetPopupHandler({});
        modExcel_sp::SetOpenHandler({});
        delete frm;
        FormRegistry::UnloadAll();
    }
    void Wire(bool reportCols, bool subTotals)
    {
        GridMenu::Setup s;
        s.reportCols = reportCols;
        s.subTotals = subTotals;
        s.print = print;
        s.excel = excel;
        GridMenu::Wire(frm, sp, s);
    }
    // Numbers are padded to two digits, so 8 becomes "08"; separators are left out.
    QStringList Codes() const
    {
        QStringList l;
        for (const auto& i : shown)
            if (!i.separator) l << QString("%1").arg(i.number, 2, 10, QChar('0'));
        return l;
    }
    // The event is delivered before sendEvent returns, so a test can check the result on the next
    // line.
    void Press(QWidget* w, Qt::MouseButton b)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(300, 150), w->mapToGlobal(QPointF(300, 150)), b, b,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    void Key(QWidget* w, int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent e(QEvent::KeyPress, key, m);
        QApplication::sendEvent(w, &e);
    }
    // Set only by the modal handler when a preview comes up, so true also shows that the preview
    // ran.
    bool hiddenWhilePrinting = false;
};
}

TEST_F(GridMenuFixture, RightButtonShowsTheSettingsMenuWithTheEntriesAskedFor)
{
    // Report columns add 04 after 03, subtotals add 06 and 07 after that, and 00 stays last.
    struct Case { bool reportCols, subTotals; QStringList codes; };
    const Case cases[] = {
        {false, false, {"08", "09", "01", "02", "03", "00"}},
        {true, false, {"08", "09", "01", "02", "03", "04", "00"}},
        {true, true, {"08", "09", "01", "02", "03", "04", "06", "07", "00"}},
    };
    for (const Case& c : cases) {
        // A new grid for each case, so every grid is wired once with one setup; the form owns it.
        auto* grid = new fpSpread(frm);
        grid->SetMaxCols(2);
        grid->SetMaxRows(1);
        grid->resize(400, 200);
        GridMenu::Setup s;
        s.reportCols = c.reportCols;
        s.subTotals = c.subTotals;
        GridMenu::Wire(frm, grid, s);
        // Below the last row too: an empty list still offers its menu.
        shown.clear();
        Press(grid->viewport(), Qt::RightButton);
        EXPECT_EQ(Codes(), c.codes) << c.reportCols << c.subTotals;
        // Without this the entries from the right press would still be there for the left-button
        // check.
        shown.clear();
        Press(grid->viewport(), Qt::LeftButton);
        EXPECT_TRUE(shown.isEmpty());
    }
}

TEST_F(GridMenuFixture, CtrlFInTheGridOpensFindAndPlainFDoesNot)
{
    Wire(false, false);
    Key(sp, Qt::Key_F);
    EXPECT_TRUE(modal.isEmpty());
    Key(sp, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(modal, QStringList{"FrmFindInSpread"});
}

// F8 and the file opened after the export, on a machine without a program
// for it (xdg-open gives up: 3, 4): the export is told and so is that the
// file did not open, once, with the file to open by hand. Where the desktop
// has one, it gets the file's path as it is.
TEST_F(GridMenuFixture, F8ExportOpensTheExcelFileOrTellsThatItDidNot)
{
    Wire(false, false);
    // Removes the do-nothing handler from SetUp, so that the export reaches the desktop opener,
    // answered here by FakeOpener with the given exit code.
    modExcel_sp::SetOpenHandler({});
    const QDir folder(AppEnv::AppFile("ExpExcel"));
    for (const int code : {3, 4, 0}) {
        FakeOpener desktop(code);
        TestEnv::Clear();
        // Files of earlier rounds stay in the folder, so this round's file is found by taking the
        // names from before away from those after.
        const QStringList before = folder.entryList({"Exp*.xlsx"}, QDir::Files);
        Key(sp, Qt::Key_F8);
        // The opener may finish after the key press returns, and the message about a failed
        // opening depends on its exit code, so the boxes are read only once nothing is pending.
        ASSERT_TRUE(QTest::qWaitFor([] { return DesktopOpener::Pending() == 0; }, Patience::kMs));
        QStringList written = folder.entryList({"Exp*.xlsx"}, QDir::Files);
        for (const QString& f : before) written.removeOne(f);
        ASSERT_EQ(written.size(), 1) << code;
        const QString file = folder.filePath(written[0]);
        EXPECT_EQ(desktop.Calls(), (QList<QStringList>{{file}})) << code;
        QStringList notOpened;
        for (const TestEnv::Box& b : TestEnv::Boxes())
            if (b.prompt.startsWith("파일을 열지 못했습니다.")) notOpened << b.prompt;
        // Expected for all three codes: the export itself succeeded even when the file could not
        // be opened.
        EXPECT_TRUE(TestEnv::HasBox("엑셀 파일로 내보냈습니다.\r\n파일: " + file)) << code;
        if (code == 0) {
            EXPECT_TRUE(notOpened.isEmpty()) << notOpened.join('|').toStdString();
        } else {
            // Stops the test unless there is exactly one box, which keeps the notOpened[0] reads
            // below within the list.
            ASSERT_EQ(notOpened.size(), 1) << code;
            EXPECT_TRUE(notOpened[0].contains("직접")) << notOpened[0].toStdString();
            EXPECT_TRUE(notOpened[0].endsWith("\n" + file)) << notOpened[0].toStdString();
        }
    }
}

TEST_F(GridMenuFixture, F8ExportsIntoExpExcelAndF7PrintsWithoutTheUntickedColumns)
{
    Wire(true, false);
    // The report-column chooser's choice: column 2 left off paper.
    modINI::WriteIniString(modFormIni::FormIniPath("FrmGridProbe"), "spList_RPTCOL", "2", "0");
    Key(sp, Qt::Key_F8);
    const QStringList files = QDir(AppEnv::AppFile("ExpExcel")).entryList({"Exp*.xlsx"}, QDir::Files);
    EXPECT_EQ(files.size(), 1) << files.join(',').toStdString();

    Key(sp, Qt::Key_F7);
    EXPECT_TRUE(modal.contains("FrmSPPrint_Preview")) << modal.join(',').toStdString();
    EXPECT_TRUE(hiddenWhilePrinting);
    EXPECT_FALSE(sp->IsColHidden(2));  // the grid on screen keeps its columns

    // A disabled button ignores its key.
    modal.clear();
    print->setEnabled(false);
    Key(sp, Qt::Key_F7);
    EXPECT_TRUE(modal.isEmpty());
}
