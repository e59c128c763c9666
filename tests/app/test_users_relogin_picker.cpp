/*
 * Tests two user windows on seeded rows of local_user. The login change must either replace the
 * current user held in modMain or leave it untouched, and the staff picker must find users by code
 * or name and hand one back to the lookup driver. Each fixture seeds its users in SetUp, and the
 * case tables run through loops that open a new window for each case.
 */
#include "UsersTestFixture.h"
#include "app/FrmLUser_sel.h"
#include "app/FrmReLogin.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>
#include <QLineEdit>

namespace {
// Expected for a wrong password and for a hidden user alike, so the text does not reveal which it
// was.
const QString kMismatch = QStringLiteral(
    "유저명과 암호가 일치하지 않습니다.\r\n\r\n존재하지 않는 유저명이거나,\r\n"
    "암호가 잘못 입력되었습니다.\r\n\r\n※최초 접속인 경우, 암호란을 비우고 엔터키를 치세요.");
}

// Each test starts logged in as KIM, code 01, on an allowed workstation. PARK is hidden and NOSITE
// has no valid site, which gives the refusal cases a user each.
class ReLogin : public UsersDbTest {
protected:
    void SetUp() override
    {
        UsersDbTest::SetUp();
        // Without a database nothing is seeded, so a test must begin with REQUIRE_USERS_DB.
        if (!db.Ok())
            return;
        AddUser("01", "KIM", "K1");
        AddUser("02", "LEE", "L1");
        AddUser("03", "PARK", "P1", 1);
        AddUser("04", "NOSITE", "N1");
        // NOSITE's password N1 stays right, so only the site can be the reason for the refusal.
        ASSERT_TRUE(db.Exec("UPDATE local_user SET ocode = 77 WHERE code = '04'"));
        // Code 00 is ADMIN, which the administrator case logs in with an empty password.
        ASSERT_TRUE(db.Exec("UPDATE local_user SET loginpwd = '' WHERE code = '00'"));
        AllowMac(kMac);
        modMain::CurLoginID = "KIM";
        modMain::CurUserCode = "01";
        modMain::UseUserLog = true;
    }
    static FrmReLogin* Open() { return LoadWindow<FrmReLogin>(); }
};

TEST_F(ReLogin, ListsVisibleIdsAndRefusesTheCurrentOne)
{
    REQUIRE_USERS_DB();
    auto* w = Open();
    QStringList ids;
    for (int i = 0; i < w->cmbUser()->count(); ++i)
        ids << w->cmbUser()->itemText(i);
    // PARK is left out as hidden; NOSITE is listed although it cannot log in.
    EXPECT_EQ(ids, (QStringList{"ADMIN", "KIM", "LEE", "NOSITE"}));
    EXPECT_EQ(w->cmbUser()->currentText(), "KIM");
    w->btnOK_Click();
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "현재 로그인한 사용자ID와 동일합니다.");
    // Refusals made before the password is checked do not use up an attempt.
    EXPECT_EQ(w->Attempts(), 0);
    w->cmbUser()->setCurrentText("  ");
    w->btnOK_Click();
    EXPECT_EQ(TestEnv::Boxes().last().prompt, "사용자 ID를 입력하세요.");
    EXPECT_EQ(w->Attempts(), 0);
}

TEST_F(ReLogin, Outcomes)
{
    REQUIRE_USERS_DB();
    struct Case {
        const char* name;
        // Each entry is address|id, split at the bar below. An empty id admits any user, KIM there
        // turns LEE away, and ADMIN gets in with no entry at all.
        QStringList macRows;
        // Name and password of each attempt, in order. "lee" with "l1" logs in as LEE, so neither
        // depends on case, and the current login takes the stored spelling.
        QList<QPair<QString, QString>> tries;
        QString loginAfter, userAfter;
        // The exact prompts in order; the third wrong password brings the closing message instead
        // of a third mismatch. An empty list also marks a successful login and turns on the checks
        // for it.
        QStringList boxes;
        int userLogRows;
    } cases[] = {
        {"right password", {kMac + "|"}, {{"lee", "l1"}}, "LEE", "02", {}, 1},
        {"administrator writes no log line", {}, {{"ADMIN", ""}}, "ADMIN", "00", {}, 0},
        {"three wrong", {kMac + "|"}, {{"LEE", "x"}, {"LEE", "y"}, {"LEE", "z"}}, "KIM", "01",
         {kMismatch, kMismatch, "암호입력 제한 횟수를 초과하여, 로그인 화면이 닫힙니다."}, 0},
        {"hidden user", {kMac + "|"}, {{"PARK", "P1"}}, "KIM", "01", {kMismatch}, 0},
        {"workstation not allowed", {}, {{"LEE", "L1"}}, "KIM", "01", {"프로그램 실행이 허가되지 않은 시스템입니다."}, 0},
        {"tied to another id", {kMac + "|KIM"}, {{"LEE", "L1"}}, "KIM", "01", {"프로그램 실행이 허가되지 않은 시스템입니다."}, 0},
        {"user without site", {kMac + "|"}, {{"NOSITE", "N1"}}, "KIM", "01", {"[NOSITE] 로그인 ID가 등록되어 있지 않습니다."}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have logged in as LEE or ADMIN, so each starts from KIM again.
        modMain::CurLoginID = "KIM";
        modMain::CurUserCode = "01";
        ASSERT_TRUE(db.Exec("DELETE FROM regmacaddress"));
        ASSERT_TRUE(db.Exec("DELETE FROM userlog"));
        for (const QString& row : c.macRows) {
            const QStringList p = row.split('|');
            AllowMac(p[0], p[1]);
        }
        TestEnv::Clear();
        auto* w = Open();
        for (const auto& t : c.tries) {
            // A successful login or the third failure closes the window, and no more input may go
            // to it then.
            if (!w->IsLoaded())
                break;
            w->cmbUser()->setCurrentText(t.first);
            w->txtPass()->setText(t.second);
            w->btnOK_Click();
        }
        EXPECT_EQ(modMain::CurLoginID, c.loginAfter);
        EXPECT_EQ(modMain::CurUserCode, c.userAfter);
        QStringList boxes;
        for (const auto& b : TestEnv::Boxes())
            boxes << b.prompt;
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM userlog").toInt(), c.userLogRows);
        if (c.userLogRows) {
            // For the first case this reads "02◈로그인": the line belongs to the new user, not to
            // KIM.
            EXPECT_EQ(db.Scalar("SELECT CONCAT(ucode, bigo) FROM userlog"), c.userAfter + "◈로그인");
        }
        if (c.boxes.isEmpty()) {
            EXPECT_FALSE(w->IsLoaded());
            ASSERT_FALSE(TestEnv::Notices().isEmpty());
            EXPECT_EQ(TestEnv::Notices().last().text, "새사용자로 로그인하였습니다.");
        }
        // A case refused below the limit leaves its window open.
        FormRegistry::UnloadAll();
    }
}

class StaffPicker : public AdminUsersTest {
protected:
    void SetUp() override
    {
        AdminUsersTest::SetUp();
        if (!db.Ok())
            return;
        AddUser("01", "KIM", "K", 0, false, "김철수");
        AddUser("02", "KIM2", "K", 0, false, "김영희");
        AddUser("03", "LEE", "L", 0, false, "이순신");
        AddUser("04", "HID", "H", 1, false, "김숨김");
        AddUser("05", "NOMGMT", "N", 0, false, "김관리");
        // A second flag, separate from hidden, that also keeps a user out of the picker.
        ASSERT_TRUE(db.Exec("UPDATE local_user SET hidden2 = 1 WHERE code = '05'"));
        ASSERT_TRUE(db.Exec("UPDATE local_user SET hpno = '010-9999-0000', addr1 = '서울', addr2 = '1번지' WHERE code = '03'"));
    }
    void TearDown() override
    {
        // Takes back what RegisterUsersForms registers for the lookups, so later tests do not see
        // it.
        modMain_sel::ClearRegistry();
        AdminUsersTest::TearDown();
    }
};

TEST_F(StaffPicker, FindRecords)
{
    REQUIRE_USERS_DB();
    struct Case {
        QString word;
        // Four seeded names begin with 김, but codes 04 and 05 are left out, so that word gives 2.
        long hits;
        // Code and name with a null character between them, set only when exactly one user
        // matches.
        QString result;
    } cases[] = {
        {"이순", 1, QString("03") + QChar(0) + "이순신"},
        {"03", 1, QString("03") + QChar(0) + "이순신"},
        {"김", 2, ""},
        {"04", 0, ""},  // hidden
        {"05", 0, ""},  // not managed
        {"없음", 0, ""},
    };
    for (const Case& c : cases) {
        FrmLUser_sel w;
        w.Load();
        EXPECT_EQ(w.FindRecords(c.word), c.hits) << c.word.toStdString();
        EXPECT_EQ(w.Result(), c.result) << c.word.toStdString();
    }
    // Even the words without a hit raised no notice.
    EXPECT_TRUE(TestEnv::Notices().isEmpty());
    FrmLUser_sel all;
    all.Load();
    // An empty word lists everyone visible: the administrator and codes 01 to 03.
    EXPECT_EQ(all.FindRecords(""), 4);
    EXPECT_EQ(all.spList()->GetText(2, 1), "관리자");
    EXPECT_EQ(all.spList()->GetText(2, 2), "김영희");  // by name, then code
    EXPECT_EQ(all.spList()->GetText(3, 4), "010-9999-0000");
    EXPECT_EQ(all.spList()->GetText(4, 4), "서울 1번지");
}

TEST_F(StaffPicker, RegisteredWithTheLookupDriver)
{
    REQUIRE_USERS_DB();
    RegisterUsersForms();
    EXPECT_TRUE(FormRegistry::IsRegistered("FrmLUser_admin"));
    EXPECT_TRUE(FormRegistry::IsRegistered("FrmReLogin"));
    QString code;
    // A single hit returns at once with its name, and its code goes into the argument.
    EXPECT_EQ(modMain_sel::SelLUser("이순", code, nullptr, 0, false), "이순신");
    EXPECT_EQ(code, "03");

    // Several hits: the picker is shown and the user picks the second row.
    FormRegistry::SetModalHandler([](TaskForm* f) {
        if (auto* sel = qobject_cast<FrmLUser_sel*>(f)) {
            // Row 2 is 김철수, code 01, because 김영희 sorts before it despite the higher code.
            sel->spList()->SetActiveCell(1, 2);
            sel->btnSel_Click();
        }
    });
    code.clear();
    EXPECT_EQ(modMain_sel::SelLUser("김", code, nullptr, 0, false), "김철수");
    EXPECT_EQ(code, "01");
    FormRegistry::SetModalHandler({});
}
