/*
 * Tests the user administration window and the user editor against a test database. Each test
 * fills tables by SQL or AddUser, opens a window, calls its handlers or sends it keys, and then
 * compares the stored rows, the grids and the message boxes that TestEnv records. The login state
 * matters as much as the data: the tests for ordinary users set modMain::CurUserCode before they
 * create the window, which then limits its list and its boxes. The editor's fixture builds on the
 * list window's, so both start from the same sites and warehouses. TestEnv::Clear() is called
 * where a later check must not see boxes from earlier steps.
 */
#include "UsersTestFixture.h"
#include "app/FrmLUser_admin.h"
#include "app/FrmLUser_save.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCText.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

class UsersAdmin : public AdminUsersTest {
protected:
    // Adds a second site and a second warehouse, so that a test can tell a chosen site from the
    // default one. With no usable database it returns before the inserts, and REQUIRE_USERS_DB at
    // the head of each test deals with that case.
    void SetUp() override
    {
        AdminUsersTest::SetUp();
        if (!db.Ok())
            return;
        ASSERT_TRUE(db.Exec("INSERT INTO office (code, compname) VALUES (2, '부산지점')"));
        ASSERT_TRUE(db.Exec("INSERT INTO storehouse (code, name) VALUES (2, '2창고')"));
    }

    // A window loaded for the logged-in user.
    static FrmLUser_admin* Open() { return LoadWindow<FrmLUser_admin>(); }

    // Returns the first matching row, counted from 1, or 0 when the text is not in the column. The
    // column comes before the row, as in GetText. Tests look rows up by text because the handlers
    // take a grid row, not a code.
    int RowOf(fpSpread* sp, int col, const QString& text)
    {
        for (int r = 1; r <= sp->MaxRows(); ++r)
            if (sp->GetText(col, r) == text)
                return r;
        return 0;
    }

    // The names are sorted, so the result does not depend on the order of granting: FRMC granted
    // first and FRMA second reads "FRMA,FRMC". A user without rights gives SQL NULL, which the
    // tests expect to read as an empty string.
    QString Grants(const QString& ucode)
    {
        return db.Scalar("SELECT GROUP_CONCAT(m.menuname ORDER BY m.menuname) FROM priv_menu p "
                         "JOIN app_menu m ON m.menuid = p.menuid WHERE p.ucode = '" + ucode + "'");
    }
};

// Starts from a table holding one right that the catalogue knows and one that it does not, both
// granted to a user, and checks that the update adds what is missing, corrects titles and takes no
// right away.
TEST_F(UsersAdmin, CatalogueRegistersEveryRightOnce)
{
    REQUIRE_USERS_DB();
    const auto& cat = FrmLUser_admin::MenuCatalogue();
    // The totals below are worked out from this number, so a catalogue of another size stops the
    // test here; adding a menu means changing them too.
    ASSERT_EQ(cat.size(), 122);
    ASSERT_TRUE(db.Exec("DELETE FROM app_menu"));
    // Registered earlier by a rights check: another letter case and title, and
    // an entry the catalogue does not know.
    ASSERT_TRUE(db.Exec("INSERT INTO app_menu (menuname, bigo) VALUES ('FRMSLIP_SAMP', '샘플'), ('FRMTOOL_LOCKMON', '월 마감')"));
    ASSERT_TRUE(db.Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '01' FROM app_menu"));

    FrmLUser_admin::UpdateMenuCatalogue();
    // 122 catalogue entries plus the one unknown row make 123. FRMSLIP_SAMP is matched to its
    // catalogue entry whatever the letter case, otherwise there would be 124.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM app_menu"), "123");
    EXPECT_EQ(db.Scalar("SELECT COUNT(DISTINCT menuname) FROM app_menu"), "123");
    // A known row takes the catalogue's title, '샘플' becoming '샘플출고 관리', while the unknown row
    // keeps its own.
    EXPECT_EQ(db.Scalar("SELECT bigo FROM app_menu WHERE menuname = 'FRMSLIP_SAMP'"), "샘플출고 관리");
    EXPECT_EQ(db.Scalar("SELECT bigo FROM app_menu WHERE menuname = 'FRMTOOL_LOCKMON'"), "월 마감");
    // Both grants made before the update are still there, so the update may not empty the rights
    // along with the catalogue.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM priv_menu"), "2");
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());

    // New rows are numbered in catalogue order, names in capitals.
    QStringList expected;
    // The entry registered beforehand is left out, as its row already had a number; the other 121
    // must appear in the order of the catalogue.
    for (const auto& row : cat)
        if (row.first.toUpper() != "FRMSLIP_SAMP")
            expected << row.first.toUpper() + "=" + row.second;
    // Sorting by menuid is what tests the numbering. The joined text is long, and a server whose
    // group_concat_max_len is below its length would cut it and fail the comparison.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(menuname, '=', bigo) ORDER BY menuid SEPARATOR '|') FROM app_menu "
                        "WHERE menuname NOT IN ('FRMSLIP_SAMP', 'FRMTOOL_LOCKMON')"),
              expected.join('|'));

    // A second run inserts and changes nothing.
    const QString before = db.Scalar("SELECT GROUP_CONCAT(CONCAT(menuid, menuname, bigo) ORDER BY menuid) FROM app_menu");
    FrmLUser_admin::UpdateMenuCatalogue();
    // The menuid is part of the compared text, so rows deleted and inserted again under new
    // numbers would show up even with the same names and titles.
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(CONCAT(menuid, menuname, bigo) ORDER BY menuid) FROM app_menu"), before);

    // The button asks first and refills the rights grid.
    AddUser("01", "KIM", "K1");
    auto* w = Open();
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    // One catalogue row is removed to give the update something to do: after the answer No the
    // count stays at 122, after Yes it is 123 again.
    ASSERT_TRUE(db.Exec("DELETE FROM app_menu WHERE menuname = 'FRMRPT_LASTPRICE'"));
    w->btnMenuUpdate_Click();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM app_menu"), "122");
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    w->btnMenuUpdate_Click();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM app_menu"), "123");
    EXPECT_EQ(w->spMenu()->MaxRows(), 123);
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, "최신메뉴 업데이트가 완료되었습니다.");
}

// Follows the rights of three users through the grid: the administrator's fixed ticks, single
// toggles, the box for all rights, and a reload. After each step the stored rows are compared, not
// just the ticks.
TEST_F(UsersAdmin, RightsGridSavesAndReloads)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    AddUser("02", "LEE", "L1");
    ASSERT_TRUE(db.Exec("INSERT INTO app_menu (menuname, bigo) VALUES ('FRMA', '가 메뉴'), ('FRMB', '나 메뉴'), ('FRMC', '다 메뉴')"));
    ASSERT_TRUE(db.Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '02' FROM app_menu WHERE menuname = 'FRMB'"));

    auto* w = Open();
    fpSpread* users = w->spList();
    fpSpread* rights = w->spMenu();
    ASSERT_EQ(users->MaxRows(), 3);

    // The administrator holds every right; his ticks cannot change.
    ASSERT_EQ(w->GetSelUserCode(), "00");
    // The only stored grant belongs to user 02, yet all three rows are ticked for "00": the
    // administrator's ticks do not come from priv_menu.
    ASSERT_EQ(rights->MaxRows(), 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(rights->GetText(1, r), "1");
    EXPECT_FALSE(w->chkAllSel()->isEnabled());
    // The refused toggle must leave the table alone, so the count is still the 1 row of user 02.
    w->ToggleMenuRight(1);
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "관리자의 메뉴 사용권한은 수정할 수 없습니다.");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM priv_menu"), "1");

    // A granted right shows as a ticked, green row.
    users->SetActiveCell(3, RowOf(users, 1, "02"));
    ASSERT_EQ(w->GetSelUserCode(), "02");
    ASSERT_EQ(rights->MaxRows(), 3);
    // This row number is used again near the end, when user 02 is selected once more, so the grid
    // must keep its row order until then.
    const int rowB = RowOf(rights, 2, "나 메뉴");
    EXPECT_EQ(rights->GetText(1, rowB), "1");
    EXPECT_EQ(rights->CellBackColor(2, rowB), fpSpread::RGB(224, 255, 224));
    EXPECT_EQ(rights->GetText(1, RowOf(rights, 2, "가 메뉴")), "0");

    // Toggles write one statement each.
    users->SetActiveCell(3, RowOf(users, 1, "01"));
    // Making another user's cell active is enough to refill the rights grid; no reload is called.
    // The first two toggles grant a right and the third, on a right already held, takes it away.
    w->ToggleMenuRight(RowOf(rights, 2, "다 메뉴"));
    EXPECT_EQ(Grants("01"), "FRMC");
    w->ToggleMenuRight(RowOf(rights, 2, "가 메뉴"));
    EXPECT_EQ(Grants("01"), "FRMA,FRMC");
    w->ToggleMenuRight(RowOf(rights, 2, "다 메뉴"));
    EXPECT_EQ(Grants("01"), "FRMA");

    // Reloading shows what is stored; filling while "전체선택" is ticked writes nothing.
    w->chkAllSel()->setChecked(true);
    // In Qt setChecked() does not emit clicked(), so the handler is called by hand after the box
    // is set.
    w->chkAllSel_Click();
    EXPECT_EQ(Grants("01"), "FRMA,FRMB,FRMC");
    w->chkAllSel()->setChecked(true);
    // The fill has to untick the box itself. Neither the ticks it sets nor that unticking may be
    // taken for the user's own clicks, or the three grants would be written again or removed.
    w->DispMenuRights("01");
    EXPECT_FALSE(w->chkAllSel()->isChecked());
    EXPECT_EQ(Grants("01"), "FRMA,FRMB,FRMC");
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(rights->GetText(1, r), "1");
    w->chkAllSel()->setChecked(false);
    // With the box unticked the same handler removes every right of the selected user.
    w->chkAllSel_Click();
    EXPECT_EQ(Grants("01"), "");
    users->SetActiveCell(3, RowOf(users, 1, "02"));
    w->ToggleMenuRight(rowB);
    EXPECT_EQ(Grants("02"), "");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM priv_menu"), "0");

    // Sorted by title.
    w->cmbMenuSort()->setCurrentIndex(1);
    EXPECT_EQ(rights->GetText(2, 1), "가 메뉴");
    EXPECT_EQ(rights->GetText(2, 3), "다 메뉴");
}

// An ordinary user sees his own row alone, cannot add or delete users, and cannot change even his
// own rights. The user code is set before the window opens because the list is filled on loading.
TEST_F(UsersAdmin, OtherUsersSeeOnlyThemselvesAndChangeNoRights)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    AddUser("02", "LEE", "L1");
    // The fourth argument makes this user hidden; he is left out even when he himself is logged
    // in, as the second window shows.
    AddUser("03", "PARK", "P1", 1);
    ASSERT_TRUE(db.Exec("INSERT INTO app_menu (menuname, bigo) VALUES ('FRMA', '가 메뉴')"));
    modMain::CurUserCode = "01";
    auto* w = Open();
    ASSERT_EQ(w->spList()->MaxRows(), 1);
    EXPECT_EQ(w->GetSelUserCode(), "01");
    EXPECT_FALSE(w->btnRecAdd()->isEnabled());
    EXPECT_FALSE(w->btnRecDel()->isEnabled());
    TestEnv::Clear();
    w->ToggleMenuRight(1);
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "관리자만 권한을 수정할 수 있습니다.");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM priv_menu"), "0");
    // Hidden users count in the total but are never listed.
    EXPECT_EQ(w->lblRecCount()->text(), "4");
    modMain::CurUserCode = "03";
    // Created without the Open() helper and deleted at the end of the test, as a second window
    // beside the first.
    auto* w3 = new FrmLUser_admin;
    w3->Load();
    EXPECT_EQ(w3->spList()->MaxRows(), 0);
    delete w3;
}

// Checks what the list leaves out, what its columns show, and the search by field and comparison.
TEST_F(UsersAdmin, ListAndSearch)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1", 0, false, "김철수");
    AddUser("02", "LEE", "L1", 0, false, "이영희");
    AddUser("04", "JO", "J1", 0, false, "조관리");
    ASSERT_TRUE(db.Exec("UPDATE local_user SET hpno = '010-1234-5678', ocode = 2 WHERE code = '01'"));
    ASSERT_TRUE(db.Exec("UPDATE local_user SET telno = '02-555-0100', pdause = 1 WHERE code = '02'"));
    ASSERT_TRUE(db.Exec("UPDATE local_user SET hidden2 = 1 WHERE code = '04'"));
    AddUser("05", "NOWH", "N1");
    // User 05 is missing from both row counts below, since a user whose default warehouse has no
    // row in storehouse is not listed.
    ASSERT_TRUE(db.Exec("UPDATE local_user SET def_scode = 9 WHERE code = '05'"));  // warehouse without a row
    auto* w = Open();
    fpSpread* sp = w->spList();
    ASSERT_EQ(sp->MaxRows(), 3);  // 00, 01, 02
    const int r1 = RowOf(sp, 1, "01");
    EXPECT_EQ(sp->GetText(4, r1), "010-1234-5678");
    EXPECT_EQ(sp->GetText(5, r1), "부산지점");
    EXPECT_EQ(sp->GetText(6, r1), "기본창고");
    EXPECT_EQ(sp->GetText(8, RowOf(sp, 1, "02")), "●");
    // With the box unticked user 04, marked hidden2, joins the three others and makes 4.
    w->chkHidden()->setChecked(false);
    w->Refresh_Sheet();
    EXPECT_EQ(sp->MaxRows(), 4);

    // One search: the position in the field list, the position in the comparison list, the word,
    // and the codes expected in the order of the grid. Comparison 0 finds the word anywhere, 1 at
    // the beginning, and 3 wants the whole value.
    struct Case {
        int field;
        int op;
        QString word;
        QStringList codes;
    } cases[] = {
        {4, 0, "5678", {"01"}},      // Tel,HP finds the mobile number
        {4, 0, "555", {"02"}},
        {2, 1, "이", {"02"}},        // name begins with
        {0, 3, "00", {"00"}},        // code equals
        {2, 0, "' OR '1'='1", {}},   // quotes stay text
        {5, 0, "부산", {"01"}},
    };
    for (const Case& c : cases) {
        w->cmbFindKey()->SetListIndex(c.field);
        w->cmbFindOP()->setCurrentIndex(c.op);
        w->htName()->setText(c.word);
        TestEnv::Clear();
        w->Refresh_Sheet();
        QStringList got;
        for (int r = 1; r <= sp->MaxRows(); ++r)
            got << sp->GetText(1, r);
        EXPECT_EQ(got, c.codes) << c.word.toStdString();
        // An SQL error must not hide behind an empty result: the word with quotes has to find
        // nobody and raise no box either.
        EXPECT_TRUE(TestEnv::Boxes().isEmpty()) << c.word.toStdString();
    }
}

// Covers the three outcomes of a delete: refused because the user is in charge of a customer,
// failed because his row is gone, and done together with all that hangs on him. The
// administrator's row is tried last, through the button.
TEST_F(UsersAdmin, DeleteGuardsAndWholeDelete)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    AddUser("02", "LEE", "L1");
    // Both tables are created only where the database lacks them, since the delete reaches into
    // them.
    ASSERT_TRUE(db.Exec("CREATE TABLE IF NOT EXISTS weeklyplan (seq INT AUTO_INCREMENT PRIMARY KEY, charge VARCHAR(2))"));
    ASSERT_TRUE(db.Exec("CREATE TABLE IF NOT EXISTS schedules (seq INT AUTO_INCREMENT PRIMARY KEY, charge VARCHAR(2))"));
    // Code '09' has a plan and a schedule but no row in local_user, which sets up the failing
    // delete.
    ASSERT_TRUE(db.Exec("INSERT INTO weeklyplan (charge) VALUES ('01'), ('02'), ('09')"));
    ASSERT_TRUE(db.Exec("INSERT INTO schedules (charge) VALUES ('02'), ('09')"));
    ASSERT_TRUE(db.Exec("INSERT INTO cn_read (listno, charge) VALUES (1, '02'), (1, '01')"));
    // This customer is what blocks the delete of user 01. The salesperson mark on the product
    // below does not block user 02; it is blanked.
    ASSERT_TRUE(db.Exec("INSERT INTO customer (code, compname, charge) VALUES ('00000001', '거래처', '01')"));
    ASSERT_TRUE(db.Exec("INSERT INTO product_d (pcode, ocode, salecharge) VALUES ('000001', 1, '02')"));
    ASSERT_TRUE(db.Exec("INSERT INTO app_menu (menuname, bigo) VALUES ('FRMA', '가')"));
    ASSERT_TRUE(db.Exec("INSERT INTO priv_menu (menuid, ucode) SELECT menuid, '02' FROM app_menu"));

    auto* w = Open();
    // In charge of a customer: refused, nothing changed.
    EXPECT_FALSE(w->RecDelete("01"));
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "해당 데이터가 「거래처담당자」에서 사용중이기 때문에 삭제할 수 없습니다.");
    // The plan of user 01 shows that a refused delete leaves the dependent rows as they were, not
    // only the user.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM weeklyplan WHERE charge = '01'"), "1");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM local_user WHERE code = '01'"), "1");

    // A user row that is already gone: the plans and schedules stay.
    TestEnv::Clear();
    // The dependent rows may not be lost when the user row itself cannot be deleted, so the plan
    // and the schedule of '09' must both survive.
    EXPECT_FALSE(w->RecDelete("09"));
    EXPECT_TRUE(TestEnv::Boxes().last().prompt.startsWith("자료를 삭제 할 수 없습니다."));
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM weeklyplan WHERE charge = '09'"), "1");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM schedules WHERE charge = '09'"), "1");

    // A free user goes with his plans, schedules, read confirmations,
    // salesperson marks and rights.
    EXPECT_TRUE(w->RecDelete("02"));
    EXPECT_EQ(db.Scalar("SELECT GROUP_CONCAT(charge) FROM cn_read"), "01");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM local_user WHERE code = '02'"), "0");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM weeklyplan WHERE charge = '02'"), "0");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM schedules WHERE charge = '02'"), "0");
    // The product keeps its row and just loses the mark.
    EXPECT_EQ(db.Scalar("SELECT salecharge FROM product_d WHERE pcode = '000001'"), "");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM priv_menu WHERE ucode = '02'"), "0");
    // The plans of '01' and '09' remain out of three, so the delete took no other user's rows.
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM weeklyplan"), "2");

    // The button: the administrator's row is never deleted.
    w->Refresh_Sheet();
    w->spList()->SetActiveCell(3, RowOf(w->spList(), 1, "00"));
    TestEnv::Clear();
    w->btnRecDel_Click();
    EXPECT_EQ(TestEnv::Boxes().last().prompt,
              "시스템의 기본자료이므로 삭제할 수 없습니다.\r\n현재자료를 수정후 사용하세요.");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM local_user WHERE code = '00'"), "1");
}

// Adds the editor to the list window's fixture. The tests address its boxes by number: 0 is the
// code, 1 the login id, 2 the name, 5 the mobile number, 7 the password, 11 and 12 the address
// lines, 13 the memo.
class UserEditor : public UsersAdmin {
protected:
    // Mode 1 makes a new user, mode 2 edits the user whose code is in param. The window is loaded
    // before its mode is set. The null pointer stands where a list window may be passed to be told
    // of saves, so these editors update no list.
    FrmLUser_save* Editor(int mode, const QString& param = {})
    {
        auto* ed = new FrmLUser_save;
        ed->Load();
        ed->SetFormMode(mode, nullptr, param);
        return ed;
    }
};

TEST_F(UserEditor, NewUserNeedsPasswordAndStoresItHashed)
{
    REQUIRE_USERS_DB();
    // Codes 01 to 05 are taken, so the automatic code of the new user must be 06. Their login ids,
    // U01 to U05, serve for the duplicate further down.
    for (const char* c : {"01", "02", "03", "04", "05"})
        AddUser(c, QString("U") + c, "X");
    auto* ed = Editor(1);
    EXPECT_TRUE(ed->chkAutoCode()->isChecked());
    ed->htField(1)->SetText("NEWBIE");
    ed->htField(2)->SetText("신입");
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "[암호]은(는) 필수 입력 사항입니다.");
    EXPECT_EQ(TestEnv::Boxes().last().title, "필수입력");
    ed->htField(7)->SetText("PW1");
    ed->cmbBPlace()->FindCODE("2", true);
    EXPECT_TRUE(ed->btnSave_Click());
    // The added record is the code and the name with a NUL character between them, built here with
    // QChar(0) because a NUL in a plain literal would end the string.
    EXPECT_EQ(ed->AddedRec(), QString("06") + QChar(0) + "신입");
    const QString stored = db.Scalar("SELECT loginpwd FROM local_user WHERE code = '06'");
    EXPECT_TRUE(LoginPassword::IsHashed(stored));
    // Typed as "PW1" and verified as "pw1": the letter case of a password does not count.
    EXPECT_TRUE(LoginPassword::Verify("pw1", stored));
    EXPECT_EQ(db.Scalar("SELECT ocode FROM local_user WHERE code = '06'"), "2");

    // A login id already taken is refused.
    auto* ed2 = Editor(1);
    ed2->htField(1)->SetText("U01");
    ed2->htField(2)->SetText("중복");
    ed2->htField(7)->SetText("PW");
    EXPECT_FALSE(ed2->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "『U01』는 이미 존재하는 아이디입니다.");
    delete ed2;
}

// An empty password box means that the password stays, since the editor never fills the box with
// what is stored.
TEST_F(UserEditor, EditKeepsOrReplacesThePassword)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "OLD", 0, false, "김");
    const QString before = db.Scalar("SELECT loginpwd FROM local_user WHERE code = '01'");
    auto* ed = Editor(2, "01");
    EXPECT_EQ(ed->htField(1)->Text(), "KIM");
    EXPECT_EQ(ed->htField(7)->Text(), "");  // the hash is never shown
    // Unchanged: nothing saved.
    EXPECT_FALSE(ed->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    ed->htField(13)->SetText("메모");
    EXPECT_TRUE(ed->btnSave_Click());
    // The memo was saved, yet the stored password is the same string as before, so an empty box
    // neither blanks it nor hashes it anew.
    EXPECT_EQ(db.Scalar("SELECT loginpwd FROM local_user WHERE code = '01'"), before);
    EXPECT_EQ(db.Scalar("SELECT bigo FROM local_user WHERE code = '01'"), "메모");
    // A second editor starts from the rows as now stored, with the password as the only change.
    auto* ed2 = Editor(2, "01");
    ed2->htField(7)->SetText("NEW");
    EXPECT_TRUE(ed2->btnSave_Click());
    EXPECT_TRUE(LoginPassword::Verify("NEW", db.Scalar("SELECT loginpwd FROM local_user WHERE code = '01'")));
}

// An ordinary user may open his own record and change the password there; in another user's record
// even that box is disabled.
TEST_F(UserEditor, OtherUsersChangeOnlyTheirOwnPassword)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    AddUser("02", "LEE", "L1");
    modMain::CurUserCode = "01";
    auto* own = Editor(2, "01");
    EXPECT_FALSE(own->htField(1)->Enabled());
    EXPECT_FALSE(own->htField(2)->Enabled());
    EXPECT_TRUE(own->htField(7)->Enabled());
    EXPECT_FALSE(own->cmbBPlace()->Enabled());
    own->htField(7)->SetText("MINE");
    EXPECT_TRUE(own->btnSave_Click());
    EXPECT_TRUE(LoginPassword::Verify("MINE", db.Scalar("SELECT loginpwd FROM local_user WHERE code = '01'")));

    const QString lee = db.Scalar("SELECT loginpwd FROM local_user WHERE code = '02'");
    auto* other = Editor(2, "02");
    EXPECT_FALSE(other->htField(7)->Enabled());
    EXPECT_FALSE(other->chkPDA()->isEnabled());
    // With nothing that can be changed, the save ends in the message for unchanged data, and the
    // other user's stored password is compared to be sure.
    EXPECT_FALSE(other->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "수정된 내용이 없거나, 자료저장을 실패하였습니다.");
    EXPECT_EQ(db.Scalar("SELECT loginpwd FROM local_user WHERE code = '02'"), lee);

    // A new user cannot be made: the login id box is disabled.
    auto* fresh = Editor(1);
    // No special refusal is needed here: the disabled login id stays empty and the check of
    // required boxes stops the save.
    EXPECT_FALSE(fresh->btnSave_Click());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "[아이디]은(는) 필수 입력 사항입니다.");
}

// Checks how a typed code is completed, refused or filled in, and where automatic numbering ends.
TEST_F(UserEditor, AutomaticAndTypedCodes)
{
    REQUIRE_USERS_DB();
    auto* ed = Editor(1);
    ed->chkAutoCode()->click();  // off
    EXPECT_FALSE(ed->chkAutoCode()->isChecked());
    ed->htField(0)->SetText("A");
    EXPECT_TRUE(ed->ValidateCode());
    // A single letter is completed with a number, "A" becoming "A1" as no code with that letter
    // exists yet.
    EXPECT_EQ(ed->htField(0)->Text(), "A1");
    AddUser("A3", "A3USER", "X");
    ed->htField(0)->SetText("A3");
    EXPECT_FALSE(ed->ValidateCode());
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "『A3』는 이미 존재하는 코드입니다.");
    ed->htField(0)->SetText("");
    EXPECT_TRUE(ed->ValidateCode());
    // An empty code gets the next number after "00"; the "A3" added above does not count in the
    // numbering.
    EXPECT_EQ(ed->htField(0)->Text(), "01");

    // No more automatic codes after "99".
    AddUser("99", "LAST", "X");
    auto* full = Editor(1);
    full->chkAutoCode()->setChecked(true);
    full->htField(1)->SetText("OVER");
    full->htField(2)->SetText("넘침");
    full->htField(7)->SetText("PW");
    TestEnv::Clear();
    // Codes 01 to 98 are free here, but numbering goes on from the highest code and does not fill
    // gaps. After "99" no code is given, the box stays empty and the save is stopped as for any
    // required box.
    EXPECT_FALSE(full->btnSave_Click());
    // Needed before last(), which may not be called on an empty list.
    ASSERT_GE(TestEnv::Boxes().size(), 1);
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "[코드]은(는) 필수 입력 사항입니다.");
}

// Checks that a save in the editor reaches the list window it was given, and that the editor stays
// open for the next user.
TEST_F(UserEditor, ListTakesTheEditorsSaves)
{
    REQUIRE_USERS_DB();
    auto* w = Open();
    ASSERT_EQ(w->spList()->MaxRows(), 1);
    auto* ed = new FrmLUser_save;
    ed->Load();
    // Passing the list window here is what lets the save add its row; the list is not refreshed by
    // the test.
    ed->SetFormMode(1, w, {});
    ed->chkContinueAdd()->setVisible(true);
    ed->chkContinueAdd()->setChecked(true);
    ed->htField(1)->SetText("KIM");
    ed->htField(2)->SetText("김");
    ed->htField(7)->SetText("K");
    ed->htField(5)->SetText("010-1111-2222");
    ASSERT_TRUE(ed->btnSave_Click());
    ASSERT_EQ(w->spList()->MaxRows(), 2);
    EXPECT_EQ(w->spList()->GetText(1, 2), "01");
    EXPECT_EQ(w->spList()->GetText(4, 2), "010-1111-2222");
    // The new row also becomes the selected one, and the total rises from 1 to 2 with it.
    EXPECT_EQ(w->GetSelUserCode(), "01");
    EXPECT_EQ(w->lblRecCount()->text(), "2");
    // Continuing: the boxes are empty for the next user.
    EXPECT_EQ(ed->htField(1)->Text(), "");
    EXPECT_TRUE(ed->IsLoaded());
    ed->Unload();
}

// 추가: Tab from the name drops the site list; the second site
// reached with the arrow key and F2 pressed in the list saves the user.
TEST_F(UserEditor, F2InTheDroppedSiteListSavesTheNewUser)
{
    REQUIRE_USERS_DB();
    // Saving with F2 may close the editor and delete it. The QPointer then turns null, so the last
    // check can accept either a deleted or an unloaded window.
    QPointer<FrmLUser_save> ed = Editor(1);
    ed->htField(1)->SetText("LEE");
    ed->htField(7)->SetText("PW");
    ed->htField(2)->SetText("이순신");
    ed->Show();
    QApplication::setActiveWindow(ed->window());
    (void)QTest::qWaitForWindowActive(ed->window());
    QLineEdit* name = ed->htField(2)->txtBox();
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Tab);
    QApplication::processEvents();
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr) << "the site list did not drop";
    // Keys go to the widget with the focus inside the popup, or to the popup itself when none has
    // it.
    QWidget* keys = list->focusWidget() ? list->focusWidget() : list;
    // Stops at site 2 or at the last entry, so a missing site ends the loop and is caught by the
    // stored row below.
    while (ed->cmbBPlace()->Text2() != QLatin1String("2") && ed->cmbBPlace()->ListIndex() < ed->cmbBPlace()->ListCount() - 1)
        QTest::keyClick(keys, Qt::Key_Down);
    QTest::keyClick(keys, Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(db.Scalar("SELECT CONCAT(loginid, '/', name, '/', ocode) FROM local_user WHERE loginid = 'LEE'"), "LEE/이순신/2");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(!ed || !ed->IsLoaded());
}

// The new-user box shows a caption beside every box: the second address
// line stands beside the 주소 label, which spans both lines, where a blank
// label panel stood. Both lines typed by keys are stored.
TEST_F(UserEditor, EveryBoxOfTheNewUserBoxHasItsCaption)
{
    REQUIRE_USERS_DB();
    QPointer<FrmLUser_save> ed = Editor(1);
    ed->Show();
    QApplication::setActiveWindow(ed->window());
    (void)QTest::qWaitForWindowActive(ed->window());
    QApplication::processEvents();
    // isVisibleTo() asks whether a panel would show with the editor, so panels hidden on purpose
    // may be blank.
    for (const QLabel* l : ed->findChildren<SSPanel*>())
        if (l->isVisibleTo(ed))
            EXPECT_FALSE(l->text().trimmed().isEmpty()) << "a blank label panel at " << l->y();
    // Each shown box has a captioned panel beside it, on its left, across its line.
    for (int i : {0, 1, 2, 3, 5, 6, 10, 11, 12, 13}) {
        const QWidget* box = ed->htField(i);
        // Box and label may have different parents, so both are mapped to the editor's coordinates
        // before they are compared.
        const QRect at(box->mapTo(ed, QPoint(0, 0)), box->size());
        bool captioned = false;
        for (const QLabel* l : ed->findChildren<SSPanel*>()) {
            const QRect lr(l->mapTo(ed, QPoint(0, 0)), l->size());
            // A caption counts when it ends left of the box and its height takes in the box's
            // middle. This is how one tall label can serve both address lines.
            captioned = captioned || (l->isVisibleTo(ed) && !l->text().trimmed().isEmpty() && lr.right() < at.left() &&
                                      lr.top() <= at.center().y() && lr.bottom() >= at.center().y());
        }
        EXPECT_TRUE(captioned) << "htField(" << i << ") has no caption beside it";
    }
    // Checked first because two null pointers would also compare equal.
    ASSERT_NE(ed->pnlLabel(12), nullptr);
    EXPECT_EQ(ed->pnlLabel(12), ed->pnlLabel(11)) << "one 주소 label for both lines";
    // The user typed by keys, both address lines with it.
    const auto type = [&](int i, const QString& text) {
        QLineEdit* t = ed->htField(i)->txtBox();
        t->setFocus();
        // Each character is sent as text with no key code, so that Hangul arrives without an input
        // method.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, t, Qt::Key_unknown, QString(c), Qt::NoModifier);
    };
    type(1, "PARK");
    type(7, "PW");
    type(2, QStringLiteral("박문수"));
    type(11, QStringLiteral("서울시 중구"));
    type(12, QStringLiteral("세종대로 1"));
    // F2 goes to the box typed into last, the second address line, so its text must be saved
    // without leaving the box first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QApplication::processEvents();
    EXPECT_EQ(db.Scalar("SELECT CONCAT(name, '/', addr1, '/', addr2) FROM local_user WHERE loginid = 'PARK'"),
              QStringLiteral("박문수/서울시 중구/세종대로 1"));
}
