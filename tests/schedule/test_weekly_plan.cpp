// The weekly plan sheet driven as a user drives it: the week's columns, the
// cells loaded from both tables, the editor's saves, the colleague's rights,
// privacy, week moves, and the sheet printed on the print engine.
#include "ScheduleFixture.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "schedule/FrmTool_weeklyplan.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

class WeeklyPlan : public ScheduleTest {
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        if (!db.Ok())
            return;
        // The sheet shows the week of 13 to 19 December 2026. Codes 10 and 11 share one cell to
        // provoke the duplicate notice, 12 falls on the following Sunday and 13 belongs to the
        // colleague. As 13 is the highest code, a test can pick out new rows with code > 13.
        Exec("INSERT INTO weeklyplan (code, charge, plandate, planrow, planmemo) VALUES "
             "(1, '01', '2026-12-14', 0, '월 계획'), (10, '01', '2026-12-15', 1, '먼저 것'), "
             "(11, '01', '2026-12-15', 1, '나중 것'), (12, '01', '2026-12-20', 0, '다음 주'), "
             "(13, '02', '2026-12-14', 0, '이영희 계획')");
        // The market column has its own table with its own numbering, so code 1 here does not
        // clash with code 1 above.
        Exec("INSERT INTO weeklyplanadd (code, charge, plandate, planrow, planmemo) VALUES (1, '01', '2026-12-14', 0, '시장 메모')");
    }
    void TearDown() override
    {
        // The print test installs a factory that refers to a recorder on its own stack. Clearing
        // it here keeps a later print from reaching that destroyed object.
        modVBPrint::SetPrinterFactory({});
        ScheduleTest::TearDown();
    }
    // The editor's step: the label checked, the text typed, saved.
    std::function<void(TaskForm*)> Typed(const QString& label, const QString& text)
    {
        // The label and text are captured by value because the step runs later, when the editor
        // opens, after the caller's temporaries are gone.
        return [label, text](TaskForm* t) {
            auto* e = qobject_cast<FrmTool_weeklyplan_input*>(t);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->lblInfo()->text(), label);
            e->txtInput()->setPlainText(text);
            e->btnSave()->click();
        };
    }
};

TEST_F(WeeklyPlan, OwnWeekLoadedEditedDeletedAndMoved)
{
    REQUIRE_FIRM();
    TestEnv::Clear();
    auto* f = Open<FrmTool_weeklyplan>("FrmTool_weeklyplan");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("주간계획서"));
    fpSpread* sp = f->spList();
    EXPECT_EQ(f->lblWeekNum()->text(), QStringLiteral("(12월 3주차)"));
    // A day's column is its distance from Sunday plus one: the 13th is column 1 and Wednesday the
    // 16th is column 4. Row 0 holds the headings.
    EXPECT_EQ(sp->GetText(1, 0), QStringLiteral("일(12.13)"));
    EXPECT_EQ(sp->GetText(4, 0), QStringLiteral("수(12.16)"));
    EXPECT_TRUE(sp->CellFontBold(4, 0));
    EXPECT_FALSE(sp->CellFontBold(3, 0));
    EXPECT_EQ(sp->GetText(8, 0), QStringLiteral("시장상황"));
    EXPECT_TRUE(sp->IsColHidden(1)) << "Sunday hidden by default";
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("월 계획"));
    // planrow counts from 0 and the grid from 1, so planrow 1 on Tuesday the 15th lands in row 2,
    // column 3, the cell the notice names.
    EXPECT_EQ(sp->GetText(3, 2), QStringLiteral("나중 것")) << "the later of two rows wins";
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("2행 3 열에 중복된 데이터가 발견되었습니다.")));
    EXPECT_EQ(sp->GetText(8, 1), QStringLiteral("시장 메모"));
    // A loaded cell without an entry holds one space, not an empty string.
    EXPECT_EQ(sp->GetText(5, 1), QStringLiteral(" "));
    EXPECT_EQ(sp->ActiveCol(), 4);
    EXPECT_EQ(sp->ActiveRow(), 1);

    // F2 on today's plan: a new cell, quotes and backslashes kept.
    const QString text = QStringLiteral("견적 '3건'\\발송\n둘째 줄");
    // The step is queued before the key press, since the modal editor would otherwise wait with
    // nobody to answer it.
    PlayModals({Typed(QStringLiteral("*수(12.16) [계획] - 작성자: 김철수"), text)});
    QTest::keyClick(sp, Qt::Key_F2);
    // The checks on the label run inside the queued step, so a key that opened no editor would
    // skip them unnoticed without this count.
    ASSERT_EQ(ModalsPlayed(), 1u);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', charge, plandate, planrow, planmemo) FROM weeklyplan WHERE code > 13")),
              QStringLiteral("01|2026-12-16|0|") + text);
    EXPECT_EQ(sp->GetText(4, 1), text);
    // The cell has to carry the new row's code straight after the save, without the test reloading
    // the week.
    EXPECT_EQ(f->GetCellCode(4, 1), Text(QStringLiteral("SELECT MAX(code) FROM weeklyplan")).toLong());
    // Saved again unchanged: not saved, the cell as it was.
    TestEnv::Clear();
    PlayModals({Typed(QStringLiteral("*수(12.16) [계획] - 작성자: 김철수"), text)});
    QTest::keyClick(sp, Qt::Key_Return);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
    EXPECT_EQ(sp->GetText(4, 1), text);
    // F4 deletes the cell's row.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("weeklyplan"), QStringLiteral("plandate = '2026-12-16'")), 0);
    EXPECT_EQ(sp->GetText(4, 1), QStringLiteral(" "));
    TestEnv::Clear();
    // The cell has no row behind it any more, so the second F4 gets the notice and needs no queued
    // answer.
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요.")));

    // Left on the first shown day goes a week back, to the market column.
    sp->SetActiveCell(2, 2);
    // With Sunday hidden, column 2 is the first visible day, so Left has nowhere to go within this
    // week. The row is kept across the move.
    QTest::keyClick(sp, Qt::Key_Left);
    EXPECT_EQ(f->lblWeekNum()->text(), QStringLiteral("(12월 2주차)"));
    EXPECT_EQ(sp->ActiveCol(), 8);
    EXPECT_EQ(sp->ActiveRow(), 2);
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral(" "));
    QTest::keyClick(sp, Qt::Key_Right);
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("월 계획"));
    // Sunday shown: the next Sunday's row is in column 1 of the next week.
    f->chkShowSunday()->setChecked(true);
    EXPECT_FALSE(sp->IsColHidden(1));
    // The week moves on to 20 December, a Sunday, so code 12 belongs in the column just made
    // visible.
    f->MoveWeek(1);
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("다음 주"));
}

TEST_F(WeeklyPlan, ColleaguesWriteOnlyInstructionsAndMarketAndPrivatePlansStayHidden)
{
    REQUIRE_FIRM();
    auto* f = Open<FrmTool_weeklyplan>("FrmTool_weeklyplan");
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    f->fbUser()->FindName(QStringLiteral("02"));
    f->LoadWeekSheet();
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("이영희 계획"));
    TestEnv::Clear();
    // Tuesday's plan row is neither an instruction nor the market column, so both editing and
    // deleting are refused. No editor step is queued here.
    sp->SetActiveCell(3, 1);
    f->EditCell();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다른 사람의 스케줄은 입력할 수 없습니다.\r\n단, 업무지시사항/업체동향칸은 가능합니다.")));
    f->DeleteCell();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다른 사람의 스케줄은 삭제할 수 없습니다.")));
    // The steps are queued in the order of the two edits below. The author in the label is the
    // owner of the plan shown, not the logged-in user.
    PlayModals({Typed(QStringLiteral("*시장상황 [계획] - 작성자: 이영희"), QStringLiteral("경쟁사 할인")),
                Typed(QStringLiteral("*목(12.17) [지시/보고사항] - 작성자: 이영희"), QStringLiteral("보고서 제출"))});
    sp->SetActiveCell(8, 1);
    f->EditCell();
    sp->SetActiveCell(5, 3);
    f->EditCell();
    // The row is stored under the plan's owner, 02. The market column has no day of its own, so
    // its entry is dated with the week's Monday, the 14th.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', charge, plandate, planrow, plancol, planmemo) FROM weeklyplanadd WHERE code > 1")),
              QStringLiteral("02|2026-12-14|0|0|경쟁사 할인"));
    // Grid row 3 becomes planrow 2 and column 5 becomes Thursday the 17th; a day's instruction
    // goes into the plan table, not the market one.
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', charge, plandate, planrow) FROM weeklyplan WHERE planmemo = '보고서 제출'")),
              QStringLiteral("02|2026-12-17|2"));

    // Made private by its owner: nobody else sees it, the administrator neither.
    QTest::mouseClick(f->chkNotOpen(), Qt::LeftButton);
    // The click gave the right to 01 although the plan on screen is 02's, which is why 02's own
    // setting is inserted directly below.
    EXPECT_EQ(Count(QStringLiteral("priv_menu"), QStringLiteral("ucode = '01'")), 1) << "the box concerns the logged-in user";
    Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '02' FROM app_menu WHERE menuname = 'WEEKPLANCLOSED'");
    modMain::CurUserCode = QStringLiteral("00");
    TestEnv::Clear();
    f->LoadWeekSheet();
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("해당 유저(이영희)의 주간계획서는 비공개로 설정되어 있기 때문에 볼수 없습니다.")));
    // A refused load leaves the cell truly empty, unlike the single space of a loaded cell without
    // an entry.
    EXPECT_EQ(sp->GetText(2, 1), QString());
    // The owner sees his own plan although it is private.
    modMain::CurUserCode = QStringLiteral("02");
    TestEnv::Clear();
    f->LoadWeekSheet();
    EXPECT_EQ(sp->GetText(2, 1), QStringLiteral("이영희 계획"));
}

TEST_F(WeeklyPlan, SheetPrintsEveryDayWithItsThreeRowsAndTheMarket)
{
    REQUIRE_FIRM();
    PrnRecorder rec;
    modVBPrint::SetPrinterFactory([&rec](const QString&, int) { return PrnTargets::Recorder(&rec); });
    auto* f = Open<FrmTool_weeklyplan>("FrmTool_weeklyplan");
    ASSERT_NE(f, nullptr);
    WeeklyPlanPrint::Sheet s = f->PrintedSheet();
    EXPECT_EQ(s.weekLabel, QStringLiteral("12월 3주차"));
    EXPECT_FALSE(s.showSunday);
    // The two-line text goes into the copied sheet alone, so neither the grid nor the database is
    // touched. It must come out as two separate texts.
    s.cells[2][3] = QStringLiteral("첫째\n둘째");
    ASSERT_TRUE(WeeklyPlanPrint::Print(s, false));
    QStringList texts;
    QMap<QString, QPointF> at;
    for (const auto& t : rec.Texts(1)) {
        texts << t.text;
        // Inserting replaces an earlier entry, so a text printed more than once keeps its last
        // position.
        at.insert(t.text, t.TopLeftInch());
    }
    // The position checks below look up texts from this list; a missing one would yield the point
    // (0, 0) there, and this loop names it.
    for (const char* want : {"주 간 계 획 서", "작성자: 김철수", "월(12.14)", "토(12.19)", "시장상황", "월 계획", "나중 것", "시장 메모",
                             "첫째", "둘째", "계획", "실적", "지시/보고사항"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(want))) << want;
    EXPECT_FALSE(texts.contains(QStringLiteral("일(12.13)"))) << "Sunday hidden on the sheet is left off the page";
    EXPECT_TRUE(rec.Texts(2).isEmpty());
    // Days run down the page; the plan, results and instructions side by side.
    EXPECT_LT(at.value(QStringLiteral("월(12.14)")).y(), at.value(QStringLiteral("토(12.19)")).y());
    EXPECT_LT(at.value(QStringLiteral("토(12.19)")).y(), at.value(QStringLiteral("시장상황")).y());
    // The page turns the grid round: plan row 1 and results row 2 of the screen become columns
    // from left to right.
    EXPECT_LT(at.value(QStringLiteral("월 계획")).x(), at.value(QStringLiteral("나중 것")).x());
    EXPECT_LT(at.value(QStringLiteral("첫째")).y(), at.value(QStringLiteral("둘째")).y());
    EXPECT_GT(rec.Items(1, PrnRecorder::Item::Line).size(), 10);
}
