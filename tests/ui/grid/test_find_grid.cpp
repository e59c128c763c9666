// Find in grid and the report column chooser.
#include "core/util/modINI.h"
#include "support/TestEnv.h"
#include "ui/grid/FrmFindInSpread.h"
#include "ui/grid/FrmSprRPTCol.h"
#include "ui/grid/GridForms.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFormIni.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {
// Tests the find dialog and the report column chooser by setting their controls and calling their
// click handlers. The find tests share this grid, where ABC lies on the diagonal, AB at column 3
// of row 1 and ABD at column 1 of row 4, so that row order and column order give different paths.
// A find step starts from the grid's active cell and moves it, which is how the steps chain. The
// chooser tests use a grid inside a named window, because the choice is stored in a settings file
// under those names.
void Fill(fpSpread& sp)
{
    const char* rows[4][3] = {{"ABC", "x", "AB"}, {"y", "ABC", "z"}, {"q", "w", "ABC"}, {"ABD", "e", "r"}};
    sp.SetMaxCols(3);
    sp.SetMaxRows(4);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) sp.SetText(c + 1, r + 1, rows[r][c]);
}

struct FindFixture : ::testing::Test {
    // The last search outlives the dialog, so it is cleared here to keep one test from feeding the
    // next.
    void SetUp() override { FrmFindInSpread::ResetRemembered(); }
    void TearDown() override { FormRegistry::UnloadAll(); }
    FrmFindInSpread* Open(fpSpread& sp, const QString& word, int dir, bool whole)
    {
        auto* f = new FrmFindInSpread;
        f->Load();
        // The grid is attached first and the search fields are filled afterwards, so the values
        // given by the test are the ones in force.
        f->SetFormInit(&sp, -1, -1);
        f->txtFindWd->setText(word);
        f->cboFindDir->setCurrentIndex(dir);
        f->chkSameAll->setChecked(whole);
        return f;
    }
    // Cells the find steps reach, as "col,row".
    QStringList Steps(FrmFindInSpread* f, fpSpread& sp, int n)
    {
        QStringList out;
        for (int i = 0; i < n; ++i) {
            f->cmdFind_Click();
            out.append(QString("%1,%2").arg(sp.ActiveCol()).arg(sp.ActiveRow()));
        }
        return out;
    }
};
}

TEST_F(FindFixture, StepsInRowAndColumnOrderWithWrapAndHiddenColumns)
{
    struct Case { const char* word; int dir; bool whole; int hidden; int c0, r0; QStringList steps; };
    // Direction 0 goes along the rows and 1 down the columns; hidden 0 hides nothing. From (1,1),
    // AB by rows meets (3,1), (2,2), (3,3) and (1,4), then wraps to (1,1); by columns it meets
    // (1,4) first. Hiding column 3 drops both matches there. In the last case the search starts
    // inside hidden column 2, finishes that column at (2,2) and then goes on to column 3.
    const QList<Case> cases = {
        {"AB", 0, false, 0, 1, 1, {"3,1", "2,2", "3,3", "1,4", "1,1"}},
        {"ab", 0, true, 0, 1, 1, {"3,1"}},  // letter case does not count
        {"ABC", 0, true, 0, 1, 1, {"2,2", "3,3", "1,1"}},
        {"AB", 0, false, 3, 1, 1, {"2,2", "1,4", "1,1"}},
        {"AB", 1, false, 0, 1, 1, {"1,4", "2,2", "3,1", "3,3", "1,1"}},
        {"AB", 1, false, 2, 1, 4, {"3,1", "3,3", "1,1"}},
        {"AB", 1, false, 2, 2, 1, {"2,2", "3,1"}},  // the active cell's own hidden column first
    };
    for (const Case& c : cases) {
        TestEnv::Clear();
        fpSpread sp;
        Fill(sp);
        if (c.hidden) { sp.SetCol(c.hidden); sp.SetColHidden(true); }
        sp.SetActiveCell(c.c0, c.r0);
        FrmFindInSpread* f = Open(sp, c.word, c.dir, c.whole);
        EXPECT_EQ(Steps(f, sp, int(c.steps.size())), c.steps) << c.word << " dir " << c.dir << " hidden " << c.hidden;
        EXPECT_TRUE(TestEnv::Boxes().isEmpty());
        // The dialog was given the address of a grid that ends with this round of the loop, so it
        // is closed before that.
        f->Unload();
    }
}

TEST_F(FindFixture, NoOtherMatchLeavesTheActiveCellAndSays)
{
    fpSpread sp;
    Fill(sp);
    sp.SetActiveCell(1, 4);
    // The one ABD is the active cell itself. Coming back round to the starting cell counts as no
    // match, so the cursor stays and a box is shown.
    FrmFindInSpread* f = Open(sp, "ABD", 1, false);
    f->cmdFind_Click();
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "일치하는 데이터가 없습니다.");
    EXPECT_EQ(TestEnv::Boxes()[0].title, "검색실패");
    EXPECT_EQ(sp.ActiveCol(), 1);
    EXPECT_EQ(sp.ActiveRow(), 4);
    f->Unload();

    fpSpread empty;
    empty.SetMaxCols(2);
    TestEnv::Clear();
    FrmFindInSpread* g = Open(empty, "A", 0, false);
    g->cmdFind_Click();
    EXPECT_EQ(TestEnv::Boxes().size(), 1);
    g->Unload();
}

TEST_F(FindFixture, TheSearchIsRememberedForTheRunAndCtrlFOpensIt)
{
    fpSpread sp;
    Fill(sp);
    FrmFindInSpread* f = Open(sp, "w", 1, true);
    // No search was run, so closing the dialog is enough for its word, direction and whole-cell
    // choice to be remembered.
    f->cmdClose_Click();
    GridForms::Register();
    bool shown = false;
    // Takes the place of the modal loop: it checks the remembered fields, runs one find and closes
    // the dialog. It refers to local variables and is therefore removed right after the key press.
    FormRegistry::SetModalHandler([&](TaskForm* t) {
        auto* d = dynamic_cast<FrmFindInSpread*>(t);
        ASSERT_NE(d, nullptr);
        shown = true;
        EXPECT_EQ(d->txtFindWd->text(), "w");
        EXPECT_EQ(d->cboFindDir->currentIndex(), 1);
        EXPECT_TRUE(d->chkSameAll->isChecked());
        d->cmdFind_Click();
        d->Unload();
    });
    sp.SetActiveCell(1, 1);
    modSpread60::SpreadKeyDown(&sp, 'F', 2);
    FormRegistry::SetModalHandler({});
    // Without this check the test would pass even if the key opened nothing, since the
    // expectations above sit inside the handler.
    EXPECT_TRUE(shown);
    EXPECT_EQ(sp.ActiveCol(), 2);
    // The w at column 2, row 3 is the one cell that matches as a whole.
    EXPECT_EQ(sp.ActiveRow(), 3);
}

namespace {
struct RptFixture : ::testing::Test {
    void SetUp() override
    {
        frm.setObjectName("FrmRPT_Test");
        // The window owns the grid as its Qt parent, so the grid needs no delete. Both live until
        // after TearDown, which closes the dialogs that point at them.
        sp = new fpSpread(&frm);
        sp->setObjectName("spList");
        sp->SetMaxCols(4);
        sp->SetMaxRows(2);
        const char* heads[] = {"일자", "비고", "품명", "금액"};
        for (int c = 1; c <= 4; ++c) sp->SetText(c, 0, heads[c - 1]);
        sp->SetCol(2);
        sp->SetColHidden(true);
    }
    void TearDown() override { FormRegistry::UnloadAll(); }
    // Renders the list as heading plus a sign, + for ticked and - for clear, so that one
    // comparison covers order and state.
    QStringList Ticked(FrmSprRPTCol* d)
    {
        QStringList out;
        for (int i = 0; i < d->List1->count(); ++i)
            out.append(d->List1->item(i)->text() + (d->List1->item(i)->checkState() == Qt::Checked ? "+" : "-"));
        return out;
    }
    QWidget frm;
    fpSpread* sp;
};
}

TEST_F(RptFixture, ListsVisibleColumnsAndStoresTheChoice)
{
    auto* d = new FrmSprRPTCol;
    d->Load();
    d->SetParam(&frm, sp);
    EXPECT_EQ(Ticked(d), (QStringList{"일자+", "품명+", "금액+"}));
    // Reading the headings moves the grid's current cell address, which is left at the last
    // heading.
    EXPECT_EQ(sp->Row(), 0);
    EXPECT_EQ(sp->Col(), 4);
    EXPECT_FALSE(d->Changed());

    // List positions skip the hidden column: item 2 is 금액, which is grid column 4, and the stored
    // keys below use the grid number.
    d->List1->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(d->Changed());
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    EXPECT_FALSE(d->Unload());  // No keeps the dialog
    EXPECT_EQ(TestEnv::Boxes().back().prompt, "수정된 내용이 저장되지 않았습니다. 그래도, 닫으시겠습니까?");
    d->cmdSave_Click();
    EXPECT_EQ(TestEnv::Boxes().back().prompt, "저장을 완료하였습니다.");
    const QString path = modFormIni::FormIniPath("FrmRPT_Test");
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(modINI::GetIniString(path, "spList_RPTCOL", "1", ""), "1");
    EXPECT_EQ(modINI::GetIniString(path, "spList_RPTCOL", "4", ""), "0");
    // Column 2 was hidden and so not offered, and no key is written for it.
    EXPECT_EQ(modINI::GetIniString(path, "spList_RPTCOL", "2", "missing"), "missing");

    // The stored 0 for column 4 hides it when the flag is true; the call with false shows it
    // again.
    modFormIni::LoadRptColHidden(&frm, sp, true);
    EXPECT_TRUE(sp->IsColHidden(4));
    EXPECT_FALSE(sp->IsColHidden(3));
    modFormIni::LoadRptColHidden(&frm, sp, false);
    EXPECT_FALSE(sp->IsColHidden(4));

    // A column whose key is missing is ticked; clearing all writes "0" everywhere.
    modINI::WriteIniString(path, "spList_RPTCOL", "3", "");
    auto* e = new FrmSprRPTCol;
    e->Load();
    e->SetParam(&frm, sp);
    // Key 1 holds 1 and is ticked; key 3 was just emptied and key 4 holds 0, and both come up
    // clear.
    EXPECT_EQ(Ticked(e), (QStringList{"일자+", "품명-", "금액-"}));
    e->chkAll->setChecked(false);
    e->chkAll_Click();
    EXPECT_EQ(Ticked(e), (QStringList{"일자-", "품명-", "금액-"}));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    EXPECT_TRUE(e->Unload());  // Yes discards
    // The cleared ticks were discarded, so the file still has the value from the earlier save.
    EXPECT_EQ(modINI::GetIniString(path, "spList_RPTCOL", "1", ""), "1");
}
