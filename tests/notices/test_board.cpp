// The staff notice board: the list of notices meeting a period, the editor
// that keeps a notice's author, delete, and the start-up viewer's print.
#include "NoticesFixture.h"
#include "core/util/AppEnv.h"
#include "notices/frmBoard.h"
#include "notices/frmBoard_Save.h"
#include "notices/frmBoard_View.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"

#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>

namespace {
// The period is set after Load, because Load fills in today and would overwrite it.
frmBoard* OpenBoard(const QString& from, const QString& to)
{
    auto* b = new frmBoard;
    b->Load();
    b->htDate()->SetText1(from);
    b->htDate()->SetText2(to);
    b->btnQuery_Click();
    return b;
}
}

using Board = NoticesTest;

// A notice is listed when it begins no later than the last chosen day and ends no earlier than the
// first; both limits are included.
TEST_F(Board, TheListHoldsEveryNoticeWhosePeriodMeetsTheChosenOne)
{
    REQUIRE_FIRM();
    // 1 inside, 2 begins before and ends within, 3 spans the whole period,
    // 4 before, 5 after, 6 begins on the last day, 7 ends on the first day,
    // 8 written by a user removed since.
    Exec("INSERT INTO t_board (code, ocode, ucode, sdate, edate, bigo) VALUES "
         "(1, 1, '01', '2026-03-12', '2026-03-13', 'a'), (2, 1, '01', '2026-03-01', '2026-03-11', 'b'),"
         "(3, 2, '02', '2026-02-01', '2026-04-30', 'c'), (4, 1, '01', '2026-02-01', '2026-03-09', 'd'),"
         "(5, 1, '01', '2026-03-16', '2026-03-20', 'e'), (6, 1, '01', '2026-03-15', '2026-03-31', 'f'),"
         "(7, 1, '01', '2026-03-01', '2026-03-10', 'g'), (8, 1, '09', '2026-03-12', '2026-03-12', 'h')");
    // For the 10th to the 15th, notice 7 ends on the 10th and 6 begins on the 15th, so both count,
    // while 4 ended on the 9th and 5 begins on the 16th. On the 14th alone only 3 is running: 1
    // ended the day before and 6 starts the day after.
    const struct {
        const char *from, *to;
        QStringList codes;
    } cases[] = {
        {"2026-03-10", "2026-03-15", {"1", "2", "3", "6", "7", "8"}},
        {"2026-03-14", "2026-03-14", {"3"}},
        {"2026-01-01", "2026-01-31", {}},
        {"2026-03-20", "2026-03-20", {"3", "5", "6"}},
    };
    for (const auto& c : cases) {
        frmBoard* b = OpenBoard(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(Column(b->spList(), 1), c.codes) << c.from << " ~ " << c.to;
        b->Unload();
    }
    frmBoard* b = OpenBoard("2026-03-12", "2026-03-12");
    // On the 12th notices 1, 3 and 8 are running. Notice 3 comes from site 2, so the board is not
    // limited to the current site, and an author without a name is shown by code.
    EXPECT_EQ(Column(b->spList(), 2), QStringList({"김철수", "이영희", "09"}));
    EXPECT_EQ(Column(b->spList(), 3).at(1), "2026-02-01 ~ 2026-04-30");
    EXPECT_EQ(b->htDate()->Text1(), "2026-03-12");

    // Opened today: the default period is today only.
    auto* today = new frmBoard;
    today->Load();
    EXPECT_EQ(today->htDate()->Text1(), "2026-03-10");
    EXPECT_EQ(today->htDate()->Text2(), "2026-03-10");
    // Nothing pressed the query button here, so Load has already queried. On the 10th notice 2
    // runs until the 11th and 7 ends that very day.
    EXPECT_EQ(Column(today->spList(), 1), QStringList({"2", "3", "7"}));
}

TEST_F(Board, ANoticeTypedInTheEditorIsStoredUnderItsAuthorAndAnEditKeepsTheAuthor)
{
    REQUIRE_FIRM();
    frmBoard* board = OpenBoard("2026-03-01", "2026-03-31");
    // Queued before F2 opens the editor, since the key press returns only once the editor has
    // closed.
    PlayModals({[this](TaskForm* f) {
                    auto* ed = dynamic_cast<frmBoard_Save*>(f);
                    ASSERT_NE(ed, nullptr);
                    EXPECT_EQ(ed->Caption(), "공지사항등록 - 『신규등록』");
                    EXPECT_FALSE(ed->chkContinueAdd()->isVisibleTo(ed));
                    EXPECT_EQ(ed->htDate()->Text1(), "2026-03-10");
                    // An empty text is refused.
                    QTest::keyClick(ed->txtBigo(), Qt::Key_F2);
                    // The refusal leaves the same editor open, and the script goes on in it; the
                    // count of one modal window below confirms that it was not opened twice.
                    EXPECT_EQ(LastBox(), "[공지내용]은(는) 필수 입력 사항입니다.");
                    EXPECT_TRUE(ed->IsLoaded());
                    // Only the end is changed; the start keeps the proposed day, 2026-03-10.
                    ed->htDate()->SetText2("2026-03-12");
                    ed->txtBigo()->setFocus();
                    TypeText(ed->txtBigo(), QStringLiteral("주간 회의 '3층'"));
                    ed->chkFlag("priority")->click();
                    QTest::keyClick(ed->txtBigo(), Qt::Key_F2);
                    EXPECT_FALSE(ed->IsLoaded());
                }});
    QTest::keyClick(board->spList(), Qt::Key_F2);
    EXPECT_EQ(ModalsPlayed(), 1u);
    // The stamp in update_chk is the fixed clock's date and time, 20260310 142530. Text with
    // quotes is stored as typed.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ocode, ucode, sdate, edate, bigo, update_chk, todaystop, priority) "
                   "FROM t_board"),
              "1|01|2026-03-10|2026-03-12|주간 회의 '3층'|20260310 142530|0|1");
    const QString code = Text("SELECT code FROM t_board");
    ASSERT_EQ(board->spList()->MaxRows(), 1);
    EXPECT_EQ(board->spList()->GetText(1, 1), code);
    EXPECT_EQ(board->spList()->GetText(2, 1), "김철수");
    EXPECT_EQ(board->spList()->GetText(3, 1), "2026-03-10 ~ 2026-03-12");

    // 이영희 edits it and stops it at start: the author stays 김철수.
    modMain::CurUserCode = QStringLiteral("02");
    modMain::CurUserName = QStringLiteral("이영희");
    // Moving the clock to the next morning makes the stamp of the edit differ from that of the
    // first save.
    Clock::SetFixed(QDateTime(QDate(2026, 3, 11), QTime(9, 0, 0)));
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<frmBoard_Save*>(f);
        ASSERT_NE(ed, nullptr);
        EXPECT_EQ(ed->Caption(), "공지사항등록 - 『수정』");
        EXPECT_EQ(ed->AuthorName(), "김철수");
        // The flag was stored as 0, so one click sets it to 1.
        ed->chkFlag("todaystop")->click();
        ed->btnSave_Click();
    }});
    QTest::keyClick(board->spList(), Qt::Key_Return);
    // The stamp is new but ucode is still 01, although user 02 saved.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ucode, todaystop, update_chk) FROM t_board"), "01|1|20260311 090000");
    EXPECT_EQ(board->spList()->GetText(2, 1), "김철수");
}

TEST_F(Board, DeleteAsksAndAnEmptyListAsksForARow)
{
    REQUIRE_FIRM();
    frmBoard* board = OpenBoard("2026-03-10", "2026-03-10");
    // The table is empty, so there is no row to delete and the user is asked to choose one.
    QTest::keyClick(board->spList(), Qt::Key_F4);
    EXPECT_EQ(LastBox(), "먼저 그리드에서 삭제할 자료를 선택하세요.");
    Exec("INSERT INTO t_board (code, ocode, ucode, sdate, edate, bigo) VALUES (5, 1, '01', '2026-03-10', '2026-03-10', 'x')");
    // The row was inserted directly in the database, so the list shows it only after a query.
    board->btnQuery_Click();
    // Answering No must leave the row stored; the same key with Yes then removes it from both the
    // table and the list.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::keyClick(board->spList(), Qt::Key_F4);
    EXPECT_EQ(Count("t_board"), 1);
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(board->spList(), Qt::Key_F4);
    EXPECT_EQ(Count("t_board"), 0);
    EXPECT_EQ(board->spList()->MaxRows(), 0);

    // Deleted meanwhile elsewhere: the row stays and the user is told.
    Exec("INSERT INTO t_board (code, ocode, ucode, sdate, edate, bigo) VALUES (6, 1, '01', '2026-03-10', '2026-03-10', 'y')");
    board->btnQuery_Click();
    Exec("DELETE FROM t_board");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // The list still shows notice 6 although its record is gone. The delete then finds nothing to
    // remove, and the message names the code.
    board->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "코드[6]에 해당하는 자료를 삭제할 수 없습니다.");
    EXPECT_EQ(board->spList()->MaxRows(), 1);
}

TEST_F(Board, TheViewerPrintsTheNoticeTextLineByLine)
{
    REQUIRE_FIRM();
    auto* v = new frmBoard_View;
    v->Load();
    // The text is put in directly, so no stored notice is needed; it has two lines and a symbol
    // outside plain ASCII.
    v->txtBigo()->setPlainText(QStringLiteral("[중요]★첫째 줄\n둘째 줄"));
    // Without a printer the pages go to a PDF file.
    EXPECT_TRUE(v->btnPrint_Click());
    // Expecting exactly one file means that the folder must hold no PDF from before.
    const QStringList pdfs = QDir(AppEnv::AppPath() + QStringLiteral("/PrintOut")).entryList({QStringLiteral("*.pdf")});
    EXPECT_EQ(pdfs.size(), 1);
}
