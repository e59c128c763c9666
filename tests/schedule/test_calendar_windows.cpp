// The schedule calendar and its day editor driven as a user drives them:
// the month grid with its entries, the day editor's saves, finishes and
// deletes, the scopes and the privacy of personal schedules.
#include "ScheduleFixture.h"
#include "core/util/VbSettings.h"
#include "schedule/FrmTool_SCED.h"
#include "schedule/FrmTool_SCED_sub.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

class Calendar : public ScheduleTest {
protected:
    void SetUp() override
    {
        ScheduleTest::SetUp();
        if (!db.Ok())
            return;
        Exec("INSERT INTO schedules (ocode, sdate, stime, note, hidden, cyclic, charge) VALUES "
             "(1, '2026-12-05', '10:00', '납품', 0, 0, ''), "
             "(1, '2015-03-31', '', '월말 정산', 0, 1, ''), "
             "(1, '2015-12-25', '', '성탄절 휴무 안내\r\n전 직원', 0, 2, ''), "
             "(1, '2026-12-07', '', '끝난 일', 1, 0, ''), "
             "(0, '2026-12-07', '', '공용 일정', 0, 0, ''), "
             "(2, '2026-12-08', '', '이영희 개인', 0, 0, '02'), "
             "(1, '2026-12-09', '', '김철수 개인', 0, 0, '01')");
    }
    static void DoubleClickCell(fpSpread* sp, int col, int row)
    {
        const QRect r = sp->visualRect(sp->model()->index(row - 1, col - 1));
        QTest::mouseDClick(sp->viewport(), Qt::LeftButton, {}, r.center());
        Pump();
    }
    static QString Cell(FrmTool_SCED* f, const QDate& d)
    {
        int c, w;
        ScheduleCalendar::DayCell(f->Shown(), d.day(), c, w);
        return f->spList()->GetText(c, 2 * w);
    }
};

TEST_F(Calendar, MonthShowsTheEntriesOfTheScopeAndTheDayEditorAddsOne)
{
    REQUIRE_FIRM();
    auto* f = Open<FrmTool_SCED>("FrmTool_SCED");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("스케줄"));
    fpSpread* sp = f->spList();
    EXPECT_EQ(f->cmbShareType()->currentIndex(), 1);
    EXPECT_FALSE(f->fbUser()->Enabled());
    EXPECT_TRUE(sp->IsRowHidden(11)) << "December 2026 needs five weeks";
    EXPECT_EQ(sp->GetText(3, 1), QStringLiteral("1"));
    EXPECT_EQ(sp->GetText(1, 1), QStringLiteral("29")) << "the end of November in grey";
    EXPECT_EQ(sp->CellForeColor(1, 1), fpSpread::RGB(128, 128, 128));
    EXPECT_EQ(sp->GetText(4, 5), QStringLiteral("16   [오늘]"));
    EXPECT_EQ(sp->CellBackColor(4, 5), fpSpread::RGB(255, 210, 76));
    EXPECT_EQ(sp->ActiveCol(), 4);
    EXPECT_EQ(sp->ActiveRow(), 6);
    EXPECT_EQ(Cell(f, QDate(2026, 12, 5)), QStringLiteral("-10:00 납품\r\n"));
    EXPECT_EQ(Cell(f, QDate(2026, 12, 31)), QStringLiteral("-월말 정산\r\n"));
    EXPECT_EQ(Cell(f, QDate(2026, 12, 25)), QStringLiteral("+성탄절 휴무 안내\r\n"));
    EXPECT_EQ(Cell(f, QDate(2026, 12, 7)), QString()) << "finished entries hidden, shared ones elsewhere";
    EXPECT_EQ(sp->CellBackColor(7, 2), fpSpread::RGB(255, 255, 192));

    // April: the monthly entry of the 31st falls on the 30th; deleting the
    // day takes the day's own entry and leaves the monthly one shown.
    Exec("INSERT INTO schedules (ocode, sdate, stime, note, hidden, cyclic, charge) VALUES "
         "(1, '2026-04-30', '', '재고 조사', 0, 0, '')");
    f->cmbMonth()->setCurrentIndex(3);
    EXPECT_EQ(Cell(f, QDate(2026, 4, 30)), QStringLiteral("-재고 조사\r\n-월말 정산\r\n"));
    EXPECT_EQ(Cell(f, QDate(2026, 4, 25)), QString());
    {
        int c, w;
        ScheduleCalendar::DayCell(f->Shown(), 30, c, w);
        sp->setFocus();
        sp->SetActiveCell(c, 2 * w);
        TestEnv::Clear();
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
        QTest::keyClick(sp, Qt::Key_F4);
        EXPECT_EQ(Count(QStringLiteral("schedules"), QStringLiteral("note = '재고 조사'")), 0);
        EXPECT_EQ(Count(QStringLiteral("schedules"), QStringLiteral("note = '월말 정산'")), 1);
        EXPECT_EQ(Cell(f, QDate(2026, 4, 30)), QStringLiteral("-월말 정산\r\n"));
    }
    f->MoveMonth(8);
    EXPECT_EQ(f->cmbMonth()->currentText(), QStringLiteral("12"));

    // A double click on the 10th opens the day editor with a new entry.
    PlayModals({[](TaskForm* t) {
        auto* e = qobject_cast<FrmTool_SCED_sub*>(t);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->DTPicker1()->date(), QDate(2026, 12, 10));
        EXPECT_EQ(e->EditedSeq(), 0);
        e->chkDate()->setChecked(true);
        e->TxtTime(0)->setText(QStringLiteral("14"));
        e->TxtTime(1)->setText(QStringLiteral("05"));
        e->txtMemo()->setPlainText(QStringLiteral("'한빛' 방문"));
        e->btnSave()->click();
        e->Unload();
    }});
    DoubleClickCell(sp, 5, 4);
    ASSERT_EQ(ModalsPlayed(), 1u);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', ocode, sdate, stime, note, hidden, cyclic, charge) FROM schedules WHERE sdate = '2026-12-10'")),
              QStringLiteral("1|2026-12-10|14:05|'한빛' 방문|0|0|"));
    EXPECT_EQ(Cell(f, QDate(2026, 12, 10)), QStringLiteral("-14:05 '한빛' 방문\r\n")) << "the month is rebuilt";

    // Deleting a day: the monthly entry of another date stays; the 5th goes.
    sp->setFocus();
    sp->SetActiveCell(5, 10);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("자료를 삭제 할 수 없습니다.")));
    sp->SetActiveCell(7, 2);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(sp, Qt::Key_F4);
    EXPECT_EQ(Count(QStringLiteral("schedules"), QStringLiteral("sdate = '2026-12-05'")), 0);
    EXPECT_EQ(sp->GetText(7, 2), QString());
}

TEST_F(Calendar, PersonalSchedulesOfOthersAreReadOnlyAndPrivateOnesHidden)
{
    REQUIRE_FIRM();
    auto* f = Open<FrmTool_SCED>("FrmTool_SCED");
    ASSERT_NE(f, nullptr);
    f->cmbShareType()->setCurrentIndex(2);
    EXPECT_TRUE(f->fbUser()->Enabled());
    EXPECT_EQ(Cell(f, QDate(2026, 12, 9)), QStringLiteral("-김철수 개인\r\n"));
    // The own schedule made private; a colleague's public one is shown but not changed.
    QTest::mouseClick(f->chkNotOpen(), Qt::LeftButton);
    EXPECT_EQ(Count(QStringLiteral("priv_menu"), QStringLiteral("ucode = '01' AND menuid = (SELECT menuid FROM app_menu WHERE menuname = 'SCHEDULECLOSED')")), 1);
    f->fbUser()->FindName(QStringLiteral("02"));
    f->BuildMonth(2026, 12);
    EXPECT_EQ(Cell(f, QDate(2026, 12, 8)), QStringLiteral("-이영희 개인\r\n"));
    TestEnv::Clear();
    f->OpenDayEditor(QDate(2026, 12, 8), true);
    f->DeleteDay();
    EXPECT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다른사람의 스케줄은 입력할 수 없습니다.")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("다른사람의 스케줄은 삭제할 수 없습니다.")));
    // Made private by its owner: nobody else sees it, the administrator neither.
    Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '02' FROM app_menu WHERE menuname = 'SCHEDULECLOSED'");
    modMain::CurUserCode = QStringLiteral("00");
    TestEnv::Clear();
    f->BuildMonth(2026, 12);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("해당 유저(이영희)의 스케줄은 비공개로 설정되어 있기 때문에 볼수 없습니다.")));
    EXPECT_EQ(Cell(f, QDate(2026, 12, 8)), QString());
    EXPECT_EQ(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Form"), QStringLiteral("스케줄_구분"), QString()),
              QStringLiteral("2"));
}

TEST_F(Calendar, DayEditorChecksTimesKeepsNoStaleEntryAndFinishes)
{
    REQUIRE_FIRM();
    auto* e = qobject_cast<FrmTool_SCED_sub*>(FormRegistry::Make(QStringLiteral("FrmTool_SCED_sub")));
    ASSERT_NE(e, nullptr);
    e->SetDate(QDate(2026, 12, 5), false);
    ASSERT_EQ(e->spList()->MaxRows(), 1);
    const int seq = Text(QStringLiteral("SELECT seq FROM schedules WHERE sdate = '2026-12-05'")).toInt();
    EXPECT_EQ(e->EditedSeq(), seq);
    EXPECT_TRUE(e->chkDate()->isChecked());
    EXPECT_EQ(e->TxtTime(0)->text(), QStringLiteral("10"));
    // Up-downs wrap; an hour beyond 23 is refused.
    e->TxtTime(0)->setText(QStringLiteral("23"));
    e->StepTime(0, true);
    EXPECT_EQ(e->TxtTime(0)->text(), QStringLiteral("00"));
    e->StepTime(0, false);
    EXPECT_EQ(e->TxtTime(0)->text(), QStringLiteral("23"));
    e->TxtTime(1)->setText(QStringLiteral("00"));
    e->StepTime(1, false);
    EXPECT_EQ(e->TxtTime(1)->text(), QStringLiteral("59"));
    e->TxtTime(0)->setText(QStringLiteral("25"));
    TestEnv::Clear();
    EXPECT_FALSE(e->btnSave_Click());
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("시간은 00시 00분부터 23시 59분까지")));
    EXPECT_EQ(Text(QStringLiteral("SELECT stime FROM schedules WHERE seq = %1").arg(seq)), QStringLiteral("10:00"));
    // Unchanged again: reported as not saved.
    e->TxtTime(0)->setText(QStringLiteral("10"));
    e->TxtTime(1)->setText(QStringLiteral("00"));
    TestEnv::Clear();
    EXPECT_FALSE(e->btnSave_Click());
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.")));
    // The monthly entry of the 31st is listed on the 30th of April, where
    // the month shows it.
    e->DTPicker1()->setDate(QDate(2026, 4, 30));
    ASSERT_EQ(e->spList()->MaxRows(), 1);
    EXPECT_EQ(e->spList()->GetText(4, 1), QStringLiteral("월말 정산"));
    e->DTPicker1()->setDate(QDate(2026, 4, 29));
    EXPECT_EQ(e->spList()->MaxRows(), 0);
    EXPECT_EQ(e->EditedSeq(), 0) << "an empty day starts a new entry";
    e->txtMemo()->setPlainText(QStringLiteral("새 일정"));
    ASSERT_TRUE(e->btnSave_Click());
    EXPECT_EQ(Text(QStringLiteral("SELECT sdate FROM schedules WHERE seq = %1").arg(seq)), QStringLiteral("2026-12-05"))
        << "the entry shown before stays where it was";
    EXPECT_EQ(Count(QStringLiteral("schedules"), QStringLiteral("sdate = '2026-04-29' AND note = '새 일정'")), 1);
    // A blank note is refused.
    e->txtMemo()->setPlainText(QStringLiteral("   "));
    TestEnv::Clear();
    EXPECT_FALSE(e->btnSave_Click());
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("내용이 입력되지 않았습니다.")));
    // Finishing through the list's check box.
    e->DTPicker1()->setDate(QDate(2026, 12, 5));
    FrmTool_SCED_sub::g_bSchedChanged = false;
    const QRect r = e->spList()->visualRect(e->spList()->model()->index(0, 0));
    e->Show();
    Pump();
    QTest::mouseClick(e->spList()->viewport(), Qt::LeftButton, {}, r.center());
    Pump();
    EXPECT_EQ(Text(QStringLiteral("SELECT hidden FROM schedules WHERE seq = %1").arg(seq)), QStringLiteral("1"));
    EXPECT_TRUE(FrmTool_SCED_sub::g_bSchedChanged);
    // Delete asks, No by default.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    e->RecDelete();
    EXPECT_EQ(Count(QStringLiteral("schedules"), QStringLiteral("seq = %1").arg(seq)), 0);
    EXPECT_TRUE(e->txtMemo()->toPlainText().isEmpty());
    e->Unload();
}

TEST_F(Calendar, DayEditorKeepsAWeeklyEntryWeeklyUntilAnotherCycleIsPicked)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO schedules (ocode, sdate, stime, note, hidden, cyclic, charge) VALUES "
         "(1, '2026-12-01', '', '주간 회의', 0, 3, '')");
    const int seq = Text(QStringLiteral("SELECT seq FROM schedules WHERE cyclic = 3")).toInt();
    auto* e = qobject_cast<FrmTool_SCED_sub*>(FormRegistry::Make(QStringLiteral("FrmTool_SCED_sub")));
    ASSERT_NE(e, nullptr);
    e->SetDate(QDate(2026, 12, 15), false);
    ASSERT_EQ(e->spList()->MaxRows(), 1);
    EXPECT_EQ(e->EditedSeq(), seq);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(e->optCycle(i)->isChecked()) << i;
    e->txtMemo()->setPlainText(QStringLiteral("주간 회의 (본사)"));
    ASSERT_TRUE(e->btnSave_Click());
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', sdate, cyclic, note) FROM schedules WHERE seq = %1").arg(seq)),
              QStringLiteral("2026-12-01|3|주간 회의 (본사)"));
    EXPECT_EQ(e->spList()->GetText(3, 1), QStringLiteral("매주"));
    // Picking an option is the user's change of the cycle.
    e->optCycle(1)->setChecked(true);
    ASSERT_TRUE(e->btnSave_Click());
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', sdate, cyclic) FROM schedules WHERE seq = %1").arg(seq)),
              QStringLiteral("2026-12-15|1"));
    e->Unload();
}

// A monthly entry of the 31st, listed on 30 April, saved there unchanged
// keeps its own date; a changed repetition takes the day shown. The title
// shows the day in the Korean date form.
TEST_F(Calendar, DayEditorKeepsAMonthlyEntrysOwnDate)
{
    REQUIRE_FIRM();
    const int seq = Text(QStringLiteral("SELECT seq FROM schedules WHERE cyclic = 1")).toInt();
    auto* e = qobject_cast<FrmTool_SCED_sub*>(FormRegistry::Make(QStringLiteral("FrmTool_SCED_sub")));
    ASSERT_NE(e, nullptr);
    e->SetDate(QDate(2026, 4, 30), false);
    e->Show();
    EXPECT_TRUE(e->Caption().endsWith(QStringLiteral(" ( 2026-04-30 목 )"))) << e->Caption().toStdString();
    int row = 0;
    for (int r = 1; r <= e->spList()->MaxRows(); ++r)
        if (e->spList()->GetText(5, r).toInt() == seq)
            row = r;
    ASSERT_GT(row, 0) << "the entry of the 31st is listed on the 30th";
    e->spList()->SetActiveCell(1, row);
    e->ShowListRow(row);
    ASSERT_EQ(e->EditedSeq(), seq);
    EXPECT_TRUE(e->optCycle(1)->isChecked());
    QTest::mouseClick(e->findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', sdate, cyclic, note) FROM schedules WHERE seq = %1").arg(seq)),
              QStringLiteral("2015-03-31|1|월말 정산"));
    // Made yearly: the user's change, on the day shown.
    e->spList()->SetActiveCell(1, row);
    e->ShowListRow(row);
    e->optCycle(2)->setChecked(true);
    QTest::mouseClick(e->findChild<QPushButton*>(QStringLiteral("btnSave")), Qt::LeftButton);
    EXPECT_EQ(Text(QStringLiteral("SELECT CONCAT_WS('|', sdate, cyclic) FROM schedules WHERE seq = %1").arg(seq)),
              QStringLiteral("2026-04-30|2"));
    e->Unload();
}

// The week in a window narrower than the calendar was laid out for (a
// small screen, a window manager's frame): all seven days in sight, none
// scrolled off to the side, today's cell active.
TEST_F(Calendar, EveryDayOfTheWeekStaysInSightInANarrowWindow)
{
    REQUIRE_FIRM();
    auto* f = Open<FrmTool_SCED>("FrmTool_SCED");
    ASSERT_NE(f, nullptr);
    fpSpread* sp = f->spList();
    for (int width : {1020, 800, 640}) {
        f->resize(width, 560);
        Pump();
        const int view = sp->viewport()->width();
        EXPECT_EQ(sp->horizontalScrollBar()->value(), 0) << width;
        EXPECT_EQ(sp->columnViewportPosition(0), 0) << width;
        const QRect sat = sp->visualRect(sp->model()->index(0, 6));
        EXPECT_LE(sat.right(), view) << width;
        EXPECT_GE(sat.right(), view - 8) << width << ": the week fills the grid";
    }
    f->Unload();
}
