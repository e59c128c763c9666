// The sales activity log: thread numbering, the list with its filters, the
// author's rights, read confirmations between users, completion and the
// placement of a reply after a save.
#include "NoticesFixture.h"
#include "support/WorkArea.h"
#include "notices/FrmSNotice_admin.h"
#include "notices/FrmSNotice_save.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QApplication>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
using C = FrmSNotice_admin::Col;

// The meaning of param depends on the mode: in mode 1 it is the number of the thread to answer, or
// empty for a new one; in mode 2 it is the seq of the entry to edit. The editor is not run as a
// modal window, so the test fills it and calls the save directly.
FrmSNotice_save* NewEntry(int mode, const QString& param = {})
{
    auto* ed = new FrmSNotice_save;
    ed->Load();
    ed->SetFormMode(mode, nullptr, param);
    return ed;
}

// For a reply the customer box is disabled, and ccode is then ignored without notice. The result
// is that of the save, false when the editor refuses.
bool SaveEntry(FrmSNotice_save* ed, const QString& title, const QString& ccode = QStringLiteral("C0000001"))
{
    if (ed->fbCust()->Enabled())
        ed->fbCust()->FindName(ccode);
    ed->htTitle()->SetText(title);
    ed->txtDetail()->setPlainText(title + QStringLiteral(" 내용"));
    return ed->btnSave_Click();
}

// Sets the whole of March 2026, which contains the fixture's fixed day, and queries once, so the
// list is filled on return.
FrmSNotice_admin* OpenLog()
{
    auto* l = new FrmSNotice_admin;
    l->Load();
    l->hmDate()->SetText1("2026-03-01");
    l->hmDate()->SetText2("2026-03-31");
    l->btnQuery_Click();
    return l;
}

// Moves the active cell, which decides the entry that the buttons and keys of the log work on.
void SelectRow(fpSpread* sp, int row) { sp->SetActiveCell(1, row); }
}

using ActivityLog = NoticesTest;

TEST_F(ActivityLog, ThreadsAndRepliesAreNumberedAcrossSitesAndAMissingMainEntryStartsAThread)
{
    REQUIRE_FIRM();
    // No note or talk types yet: the combos are empty and store 0.
    FrmSNotice_save* first = NewEntry(1);
    EXPECT_EQ(first->Caption(), "영업활동 - 『원문입력』");
    EXPECT_EQ(first->hcDate()->Text(), "2026-03-10");
    EXPECT_EQ(first->htTime()->Text(), "00:00");
    EXPECT_EQ(first->fbUser()->CODE(), "01");
    EXPECT_EQ(first->Combo1(0)->count(), 0);
    // Becomes entry 1:0, the main entry of thread 1 that the cases below answer.
    ASSERT_TRUE(SaveEntry(first, QStringLiteral("첫 방문")));

    // The order matters, because each number depends on the rows saved before it. Thread 1 gets
    // replies 1 and 2, the empty param opens thread 2, and 9 names no thread, so the highest
    // number, 2, plus 1 gives thread 3 with reply number 0.
    const struct {
        int mode;
        const char* param;
        int site;
        const char* expected;  // orgno:repno of the new row
    } cases[] = {
        {1, "1", 1, "1:1"},   // the first reply
        {1, "1", 2, "1:2"},   // a reply written from another site joins the thread
        {1, "", 2, "2:0"},    // a new thread takes the highest number of every site + 1
        {1, "9", 1, "3:0"},   // a thread whose main entry is gone: a new thread
    };
    for (const auto& c : cases) {
        // The site is switched before the editor is created. The last case is on site 1 again, so
        // the rest of the test runs there.
        modMain::CurSiteCode = short(c.site);
        FrmSNotice_save* ed = NewEntry(c.mode, QString::fromLatin1(c.param));
        ASSERT_TRUE(SaveEntry(ed, QStringLiteral("글 ") + QString::fromLatin1(c.param)));
        EXPECT_EQ(Text("SELECT CONCAT(orgno, ':', repno) FROM cn_list ORDER BY seq DESC LIMIT 1"), c.expected)
            << c.param;
    }
    // The time is the 00:00 the editor proposed, not the 14:25 of the fixed clock, and both type
    // codes are 0 because the combos had nothing to choose.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ocode, regdate, regtime, ccode, ntypecode, ttypecode, charge, state) "
                   "FROM cn_list WHERE seq = 1"),
              "1|2026-03-10|00:00|C0000001|0|0|01|0");

    // A reply takes the main entry's customer and cannot change it.
    Exec("UPDATE cn_list SET ccode = 'C0000003' WHERE orgno = 1 AND repno = 0");
    // Only the main entry was moved to C0000003; the earlier replies still carry C0000001. So the
    // customer stored for this reply shows which of them it was taken from.
    FrmSNotice_save* reply = NewEntry(1, QStringLiteral("1"));
    EXPECT_EQ(reply->Caption(), "[Re]...영업활동 - 『답글입력』");
    EXPECT_EQ(reply->lblOrgTitle()->text(), "원문제목: 첫 방문");
    EXPECT_FALSE(reply->fbCust()->Enabled());
    ASSERT_TRUE(SaveEntry(reply, QStringLiteral("답")));
    // Reads as reply number 3 followed by the customer: the highest number in thread 1 was 2.
    // SaveEntry was called with its default C0000001, which had no effect.
    EXPECT_EQ(Text("SELECT CONCAT(repno, ccode) FROM cn_list ORDER BY seq DESC LIMIT 1"), "3C0000003");
    // Changing the main entry's customer does not carry over to replies already stored.
    EXPECT_EQ(Text("SELECT ccode FROM cn_list WHERE orgno = 1 AND repno = 1"), "C0000001");
}

TEST_F(ActivityLog, TheEditorRefusesMissingFieldsAndAnUnchangedEditAndKeepsAGoneTypeAsTheFirst)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO cn_notetype (code, name) VALUES (1, '방문'), (2, '전화')");
    Exec("INSERT INTO cn_talktype (code, name) VALUES (5, '견적')");
    FrmSNotice_save* ed = NewEntry(1);
    // The fields are checked in the order customer, title, text. Each step fills just one more
    // field, so the next message shows how far the check got.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "거래처는 필수 입력사항입니다.");
    ed->fbCust()->FindName(QStringLiteral("C0000002"));
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(LastBox(), "[글제목]은(는) 필수 입력 사항입니다.");
    ed->htTitle()->SetText(QStringLiteral("  "));
    EXPECT_FALSE(ed->btnSave_Click());
    // The title of two blanks has been accepted, since the complaint is now about the text.
    EXPECT_EQ(LastBox(), "[내용]은(는) 필수 입력 사항입니다.");
    ed->txtDetail()->setPlainText(QStringLiteral(" "));
    // Index 1 is the second note type, code 2. The talk type is left alone and takes its first
    // entry, code 5.
    ed->Combo1(0)->setCurrentIndex(1);
    ASSERT_TRUE(ed->btnSave_Click());  // blanks are content
    // The brackets make the two blanks visible and prove that the title is stored untrimmed.
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ntypecode, ttypecode, CONCAT('[', title, ']')) FROM cn_list"), "2|5|[  ]");
    Exec("UPDATE cn_list SET title = '견적 요청', detail = '내용'");

    const QString seq = Text("SELECT seq FROM cn_list");
    FrmSNotice_save* edit = NewEntry(2, seq);
    EXPECT_EQ(edit->Caption(), "영업활동 - 『수정』");
    EXPECT_EQ(edit->Combo1(0)->currentText(), "전화");
    // Nothing was changed since loading, so the save is refused and the editor stays open.
    EXPECT_FALSE(edit->btnSave_Click());
    EXPECT_EQ(LastBox(), "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    EXPECT_TRUE(edit->IsLoaded());

    // The type deleted since: shown as the first, and saved so.
    Exec("DELETE FROM cn_notetype WHERE code = 2");
    FrmSNotice_save* gone = NewEntry(2, seq);
    EXPECT_EQ(gone->Combo1(0)->currentText(), "방문");
    // No field was touched, yet this save passes where the one above was refused: falling back
    // from the deleted type 2 to type 1 is itself a change.
    ASSERT_TRUE(gone->btnSave_Click());
    EXPECT_EQ(Text("SELECT ntypecode FROM cn_list"), "1");
}

TEST_F(ActivityLog, AnEntryTypedInTheLogIsListedWithItsThreadAndTheFiltersNarrowIt)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO cn_notetype (code, name) VALUES (1, '방문')");
    FrmSNotice_admin* log = OpenLog();
    EXPECT_EQ(log->spList()->MaxRows(), 0);
    // The script has to be in place before the key that opens the editor, because that key press
    // does not return until the modal window closes. An ASSERT inside leaves only the script, not
    // the test.
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmSNotice_save*>(f);
        ASSERT_NE(ed, nullptr);
        // The customer by name: one hit is taken at once.
        ed->fbCust()->txtName()->setFocus();
        TypeText(ed->fbCust()->txtName(), QStringLiteral("동해"));
        QTest::keyClick(ed->fbCust()->txtName(), Qt::Key_Return);
        // Lets events raised by the Return key be handled before the code is read.
        Pump();
        EXPECT_EQ(ed->fbCust()->CODE(), "C0000002");
        ed->htTime()->txtBox()->setFocus();
        // The box already holds 00:00; selecting it makes the typed digits replace it, and 0930
        // becomes 09:30.
        ed->htTime()->txtBox()->selectAll();
        TypeText(ed->htTime()->txtBox(), QStringLiteral("0930"));
        ed->htTitle()->txtBox()->setFocus();
        TypeText(ed->htTitle()->txtBox(), QStringLiteral("신규 'A'사 방문"));
        ed->txtDetail()->setFocus();
        TypeText(ed->txtDetail(), QStringLiteral("샘플 전달"));
        // F2 saves in the editor as it adds in the log. Closing the editor is what lets the key
        // press in the log return.
        QTest::keyClick(ed->txtDetail(), Qt::Key_F2);
        EXPECT_FALSE(ed->IsLoaded());
    }});
    QTest::keyClick(log->spList(), Qt::Key_F2);
    EXPECT_EQ(Text("SELECT CONCAT_WS('|', ocode, orgno, repno, regtime, ccode, ntypecode, title, detail, charge, state) "
                   "FROM cn_list"),
              "1|1|0|09:30|C0000002|1|신규 'A'사 방문|샘플 전달|01|0");
    // The test has not queried again, so the row was put in the list by the log itself after the
    // save.
    ASSERT_EQ(log->spList()->MaxRows(), 1);
    EXPECT_EQ(log->spList()->GetText(C::ColState, 1), "미결");
    EXPECT_EQ(log->spList()->GetText(C::ColCust, 1), "동해");
    EXPECT_EQ(log->spList()->GetText(C::ColNoteType, 1), "방문");
    EXPECT_EQ(log->txtDetail()->toPlainText(), "샘플 전달");

    // Entries of a user and of a customer removed since stay visible; the
    // other site's and other months' do not.
    Exec("INSERT INTO cn_list (seq, ocode, orgno, repno, regdate, ccode, ntypecode, title, detail, charge) VALUES "
         "(10, 1, 5, 0, '2026-03-02', 'GONE', 7, '옛 거래처', 'x', '09'), "
         "(11, 2, 6, 0, '2026-03-02', 'C0000001', 0, '지점 글', 'y', '01'), "
         "(12, 1, 7, 0, '2026-02-28', 'C0000001', 0, '지난달', 'z', '01')");
    // Of the three rows added directly, seq 11 belongs to site 2 and seq 12 lies one day before
    // the period, so only seq 10 joins the list.
    log->btnQuery_Click();
    EXPECT_EQ(Column(log->spList(), C::ColTitle), QStringList({"신규 'A'사 방문", "옛 거래처"}));
    // User 09 has no name to show, so the code stands in for it. An unknown note type, here 7,
    // leaves its cell empty instead.
    EXPECT_EQ(log->spList()->GetText(C::ColCharge, 2), "09");
    EXPECT_EQ(log->spList()->GetText(C::ColNoteType, 2), "");  // a code without a name

    // The search word with a quote, the state and the type filters.
    log->htName()->setText(QStringLiteral("'A'"));
    // The word contains quotes, so the query works only if they are treated as text and not as the
    // end of an SQL string.
    QTest::keyClick(log->htName(), Qt::Key_Return);
    EXPECT_EQ(Column(log->spList(), C::ColSeq).size(), 1);
    log->htName()->clear();
    // The search word was cleared first, so the empty result comes from the state filter alone:
    // nothing is completed yet.
    log->Combo1(2)->setCurrentIndex(2);  // 완결
    log->btnQuery_Click();
    EXPECT_EQ(log->spList()->MaxRows(), 0);
    log->Combo1(2)->setCurrentIndex(1);
    log->Combo1(0)->setCurrentIndex(1);  // 방문
    log->btnQuery_Click();
    // Seq 10 is dropped by the type filter, because its type is 7 and not 1.
    EXPECT_EQ(Column(log->spList(), C::ColTitle), QStringList({"신규 'A'사 방문"}));
}

TEST_F(ActivityLog, OnlyTheAuthorChangesAnEntryAndNobodyWhileItIsConfirmed)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO cn_list (seq, ocode, orgno, repno, regdate, ccode, title, detail, charge) VALUES "
         "(1, 1, 1, 0, '2026-03-05', 'C0000001', '원문', 'a', '01')");
    // Another user on another workstation: the administrator is no exception.
    modMain::CurUserCode = QStringLiteral("00");
    FrmSNotice_admin* admin = OpenLog();
    // The entry belongs to user 01. The refusals for editing and for deleting differ in the
    // spacing of one word as well, and the texts are compared exactly.
    admin->btnRecEdit_Click();
    EXPECT_EQ(LastBox(), "타인이 등록한 데이터는 수정 및 삭제를 할 수 없습니다.");
    admin->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "타인이 등록한 데이터는 수정 및 삭제를 할수 없습니다.");
    admin->btnEnd_Click();
    EXPECT_EQ(LastBox(), "타인이 등록한 데이터는 완결처리를 할수 없습니다.");
    EXPECT_EQ(Text("SELECT state FROM cn_list"), "0");
    admin->Unload();

    // 이영희 confirms it from her workstation, on a session of its own.
    {
        // The block ends the other session before the author's log is opened, so the list is read
        // after her confirmation.
        OtherSession lee(db);
        ASSERT_TRUE(lee.Begin("INSERT INTO cn_read (listno, charge, regdatetime) VALUES (1, '02', '20260310101500')"));
        lee.CommitLater(0);
    }

    modMain::CurUserCode = QStringLiteral("01");
    FrmSNotice_admin* log = OpenLog();
    // The reader's code 02 is shown by name, and of the time 20260310101500 only the date appears.
    EXPECT_EQ(Column(log->spView(), 1), QStringList({"이영희"}));
    EXPECT_EQ(Column(log->spView(), 2), QStringList({"2026-03-10"}));
    log->btnRecEdit_Click();
    EXPECT_EQ(LastBox(), "열람한 사람이 있는 자료는 수정 및 삭제를 할 수 없습니다.");
    // Even with a Yes waiting, the delete must end in the refusal and the row must remain.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    log->btnRecDel_Click();
    EXPECT_EQ(LastBox(), "열람한 사람이 있는 자료는 수정 및 삭제를 할 수 없습니다.");
    EXPECT_EQ(Count("cn_list"), 1);
    // Confirmations do not block completion; the button toggles.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    log->btnEnd_Click();
    // The question names the state the entry would change to, so it differs between the first
    // click and the second.
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "정말 완결처리를 하시겠습니까?");
    EXPECT_EQ(Text("SELECT state FROM cn_list"), "1");
    EXPECT_EQ(log->spList()->GetText(C::ColState, 1), "완결");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    log->btnEnd_Click();
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "정말 미결처리를 하시겠습니까?");
    EXPECT_EQ(Text("SELECT state FROM cn_list"), "0");

    // The author confirms too, once only.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // Button 0 confirms for the current user. 이영희's confirmation is already there, so the author's
    // makes two.
    log->btnView_Click(0);
    EXPECT_EQ(Count("cn_read"), 2);
    EXPECT_EQ(log->spView()->MaxRows(), 2);
    log->btnView_Click(0);
    EXPECT_EQ(LastBox(), "이미 열람한 자료입니다.");
    EXPECT_EQ(Count("cn_read"), 2);

    // Once every reader has cancelled, the author may delete it, and its
    // confirmations go with it.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // Button 1 withdraws only the current user's own confirmation. The user is therefore switched
    // to 02 to withdraw the other one, in the same open window, which goes by the user set at the
    // time of the click.
    log->btnView_Click(1);
    modMain::CurUserCode = QStringLiteral("02");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    log->btnView_Click(1);
    EXPECT_EQ(Count("cn_read"), 0);
    modMain::CurUserCode = QStringLiteral("01");
    Exec("INSERT INTO cn_read (listno, charge) VALUES (99, '02')");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    // The author is the current user again and no confirmation is left for the entry, so both
    // conditions for deleting hold.
    log->btnRecDel_Click();
    EXPECT_EQ(Count("cn_list"), 0);
    EXPECT_EQ(log->spList()->MaxRows(), 0);
    EXPECT_EQ(log->txtDetail()->toPlainText(), "");
}

TEST_F(ActivityLog, AReplySavedFromTheMiddleOfAThreadIsPlacedAfterItsLastReply)
{
    REQUIRE_FIRM();
    Exec("INSERT INTO cn_list (seq, ocode, orgno, repno, regdate, ccode, title, detail, charge) VALUES "
         "(1, 1, 1, 0, '2026-03-05', 'C0000001', 'A', 'a', '01'), (2, 1, 1, 1, '2026-03-05', 'C0000001', 'A1', 'a', '02'),"
         "(3, 1, 1, 2, '2026-03-06', 'C0000001', 'A2', 'a', '01'), (4, 1, 2, 0, '2026-03-06', 'C0000002', 'B', 'b', '02')");
    // Entries are listed by thread and then by reply number, with replies indented and marked.
    FrmSNotice_admin* log = OpenLog();
    ASSERT_EQ(Column(log->spList(), C::ColTitle), QStringList({"A", "  [Re]...A1", "  [Re]...A2", "B"}));
    // Row 2 is reply A1, not the main entry; answering it must still lead to thread 1.
    SelectRow(log->spList(), 2);
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmSNotice_save*>(f);
        ASSERT_NE(ed, nullptr);
        // No customer is entered in this script: the editor takes it from the main entry, as the
        // stored C0000001 confirms below.
        EXPECT_EQ(ed->m_nOrgNo(), 1);
        ed->htTitle()->SetText(QStringLiteral("A3"));
        ed->txtDetail()->setPlainText(QStringLiteral("세 번째 답"));
        EXPECT_TRUE(ed->btnSave_Click());
    }});
    log->btnReply_Click();
    // The new reply gets number 3 and goes to row 4, after A2 and before thread 2, not directly
    // below the row that was answered. It also becomes the active row.
    EXPECT_EQ(Column(log->spList(), C::ColTitle), QStringList({"A", "  [Re]...A1", "  [Re]...A2", "  [Re]...A3", "B"}));
    EXPECT_EQ(log->spList()->ActiveRow(), 4);
    EXPECT_EQ(log->txtDetail()->toPlainText(), "세 번째 답");
    EXPECT_EQ(Text("SELECT CONCAT(orgno, ':', repno, ':', ccode) FROM cn_list WHERE title = 'A3'"), "1:3:C0000001");

    // An edit rewrites the active row and keeps its state.
    Exec("UPDATE cn_list SET state = '1' WHERE seq = 1");
    // The state was changed in the database directly, so the list has to be read again before the
    // edit can show that it is kept.
    log->btnQuery_Click();
    SelectRow(log->spList(), 1);
    PlayModals({[](TaskForm* f) {
        auto* ed = dynamic_cast<FrmSNotice_save*>(f);
        ed->htTitle()->SetText(QStringLiteral("A 수정"));
        EXPECT_TRUE(ed->btnSave_Click());
    }});
    QTest::keyClick(log->spList(), Qt::Key_Return);
    EXPECT_EQ(log->spList()->GetText(C::ColTitle, 1), "A 수정");
    EXPECT_EQ(log->spList()->GetText(C::ColState, 1), "완결");
    // Leaving the row and coming back makes the log show the detail of row 1 afresh; the edit
    // changed only the title.
    SelectRow(log->spList(), 2);
    SelectRow(log->spList(), 1);
    EXPECT_EQ(log->txtDetail()->toPlainText(), "a");
}

// In a 1,024 x 768 screen's work area the window opens inside it, its close
// box and every button in view (its grid may scroll).
TEST_F(ActivityLog, OpensInsideA1024PixelWorkAreaWithEveryButtonInView)
{
    REQUIRE_FIRM();
    WorkAreaWindow screen(QSize(1024, 768 - 100));
    QMdiArea* mdi = screen.mdi;
    auto* log = new FrmSNotice_admin;
    log->Show();
    // Showing and placing the window completes through events, so positions are read only after
    // they have been handled.
    QApplication::processEvents();
    QWidget* frame = log->Frame();
    // The frame includes the title bar, so testing its rectangle covers the close box too. The
    // cast also proves that the log sits inside the MDI area, which mapTo to the viewport requires
    // below.
    ASSERT_NE(qobject_cast<QMdiSubWindow*>(frame), nullptr);
    const QRect area = mdi->viewport()->rect();
    EXPECT_TRUE(area.contains(frame->geometry()))
        << "opens at " << frame->x() << "," << frame->y() << " " << frame->width() << "x" << frame->height() << " in "
        << area.width() << "x" << area.height();
    int buttons = 0;
    for (QPushButton* b : log->findChildren<QPushButton*>()) {
        if (!b->isVisible())
            continue;
        ++buttons;
        // Each button is tested twice, in the coordinates of the work area and in those of the
        // log, since a button can lie within the area and still be cut off by its own window.
        const QRect at(b->mapTo(mdi->viewport(), QPoint(0, 0)), b->size());
        EXPECT_TRUE(area.contains(at)) << b->text().toStdString() << " lies at " << at.x() << ".." << at.right();
        EXPECT_TRUE(QRect(QPoint(0, 0), log->size()).contains(QRect(b->mapTo(log, QPoint(0, 0)), b->size())))
            << b->text().toStdString() << " is cut by the window";
    }
    // Without a minimum the test would pass if the loop found no visible buttons.
    EXPECT_GT(buttons, 4);
}
