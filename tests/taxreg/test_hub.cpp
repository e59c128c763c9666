// The tax-invoice hub road on a second database of the test server, under
// an account with only the rights of db/hub/hub_account.sql: sign-up,
// login with wrong and empty passwords, the password change, the list of
// issued invoices and a delete that cannot touch another firm's row.
#include "TaxRegFixture.h"

#include "core/db/modMDBMySQL_func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginPassword.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "documents/TaxHub.h"
#include "taxreg/FrmETaxLogin.h"
#include "taxreg/FrmETaxPwdCng.h"
#include "taxreg/FrmETax_manage.h"
#include "taxreg/HubAccount.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {
// Reads a script below KORVEX_SOURCE_DIR; a file that cannot be opened gives an empty string,
// which SetUp checks for the grants.
QString hubScript(const char* file)
{
    QFile f(qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/db/hub/") + QString::fromLatin1(file));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Holds two databases at once: the firm's, from the base fixture, and the hub. The windows reach
// the hub through the restricted account, while the test prepares and checks rows through the hub
// member's own connection.
class HubRoad : public TaxRegTest {
protected:
    void SetUp() override
    {
        TaxRegTest::SetUp();
        if (!db.Ok())
            return;
        // Both table scripts go into one database, so the first must end in a complete statement.
        hub = std::make_unique<TestDb>(hubScript("bill_publish.sql") + hubScript("bill_norhal.sql"));
        ASSERT_TRUE(hub->Ok());
        // The program's account: exactly the rights the hub's administrator grants.
        account = QStringLiteral("hub_") + hub->Name().right(20);
        // Removes an account left by a run that never reached TearDown; otherwise CREATE USER
        // would fail. The name has at most 24 characters: "hub_" and the last 20 of the database
        // name.
        hub->Exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(account));
        ASSERT_TRUE(hub->Exec(QStringLiteral("CREATE USER '%1'@'localhost' IDENTIFIED BY 'hub-pw-61'").arg(account)));
        QString grants = hubScript("hub_account.sql");
        ASSERT_FALSE(grants.isEmpty());
        // The grants name a fixed database and user; both are rewritten to this run's own, so the
        // privileges under test stay those of the script.
        grants.replace(QStringLiteral("webhost."), QStringLiteral("`") + hub->Name() + QStringLiteral("`."));
        grants.replace(QStringLiteral("'nretax'@'%'"), QStringLiteral("'") + account + QStringLiteral("'@'localhost'"));
        // Whole comment lines go before the split at semicolons, because a semicolon inside a
        // comment would cut the script in the wrong place.
        QStringList kept;
        for (const QString& l : grants.split(QLatin1Char('\n')))
            if (!l.trimmed().startsWith(QStringLiteral("--")))
                kept << l;
        for (const QString& part : kept.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
            const QString st = part.trimmed();
            if (!st.isEmpty()) {
                ASSERT_TRUE(hub->Exec(st)) << st.toStdString();
            }
        }
        // Any connection still open is dropped before the options and settings change, so the next
        // hub query connects with the new ones.
        modMDBMySQL_func::CloseDatabase_MYSQL();
        modMDBMySQL_func::SetConnectOptions_MYSQL(0, TestDb::Socket());
        TaxHub::SaveSettings({TestDb::Host(), account, hub->Name()});
        // Must equal the password in CREATE USER above.
        TaxHub::SetPasswordReader([] { return QStringLiteral("hub-pw-61"); });
        // The remembered password is kept in a member instead of the workstation's settings. The
        // lambdas hold this, so TearDown has to take them out again before the fixture dies.
        HubAccount::SetMemory([this] { return remembered; }, [this](const QString& v) { remembered = v; });
        // The login is global to the program; one left by an earlier test would let a window skip
        // the login that is tested here.
        modMain::ETaxLoginID.clear();
    }
    // Undoes SetUp in reverse: windows first, as they may still use the hub, then the connection,
    // and then its account. SetUp can return before hub is made, hence the null check.
    void TearDown() override
    {
        FormRegistry::UnloadAll();
        modMDBMySQL_func::CloseDatabase_MYSQL();
        TaxHub::SetPasswordReader({});
        HubAccount::SetMemory({}, {});
        if (hub)
            hub->Exec(QStringLiteral("DROP USER IF EXISTS '%1'@'localhost'").arg(account));
        modMain::ETaxLoginID.clear();
        TaxRegTest::TearDown();
    }
    // The form is not owned by the caller: it deletes itself when it closes. Callers that go on
    // after a closing click hold it in a QPointer.
    FrmETaxLogin* Login()
    {
        auto* f = new FrmETaxLogin;
        f->Load();
        f->Show();
        return f;
    }
    // Reads a single value past the program's account, so the answer does not depend on its
    // grants.
    QString Hub(const QString& sql) { return hub->Scalar(sql); }

    std::unique_ptr<TestDb> hub;
    QString account, remembered;
};
}

// One story whose steps depend on each other: sign-up, repeated sign-up, three failed logins,
// password change, login. The hub row made by the sign-up and the remembered text run through all
// of it, so moving a step changes what later ones find.
TEST_F(HubRoad, SignUpLoginAndPasswordChangeNeverTakeAnEmptyPassword)
{
    REQUIRE_FIRM();
    QPointer<FrmETaxLogin> f = Login();
    EXPECT_EQ(f->CompSN(), QStringLiteral("123-45-67891"));
    // Sign-up wants a password.
    TestEnv::Clear();
    f->btnRegist()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("암호 없이는 가입할 수 없습니다.")));
    EXPECT_EQ(Hub(QStringLiteral("SELECT COUNT(*) FROM bill_norhal")), QStringLiteral("0"));
    // A number without an account is no login, and does not count.
    QTest::keyClicks(f->txtInput(), QStringLiteral("first-pw"));
    // The typed first-pw stays in the field after this refusal and is the password the sign-up
    // below stores.
    f->btnOK()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("가입되지 않은 사업자번호 입니다.(123-45-67891)")));
    EXPECT_EQ(f->Failures(), 0);

    TestEnv::Clear();

    // Sign-up asks for confirmation, so the answer has to be queued before the click.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRegist()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("가입이 완료 되었습니다.")));
    EXPECT_EQ(Hub(QStringLiteral("SELECT COUNT(*) FROM bill_norhal")), QStringLiteral("1"));
    // Kept for later: the refused changes must leave this hash as it is, and the accepted one must
    // replace it.
    const QString stored = Hub(QStringLiteral("SELECT pwd FROM bill_norhal"));
    EXPECT_TRUE(LoginPassword::IsHashed(stored)) << "never in clear";
    EXPECT_FALSE(stored.contains(QStringLiteral("first-pw")));
    // CONCAT_WS skips NULL together with its separator, so the closing bar in the expected text
    // shows that lastbilldate is an empty string. The 1 before it is the comparison of joindate
    // with today.
    EXPECT_EQ(Hub(QStringLiteral("SELECT CONCAT_WS('|', companyName, chiefName, companyAddr, opt_1, opt_2, send_mail, companytel, "
                                 "joindate = CURDATE(), lastbilldate) FROM bill_norhal")),
              QStringLiteral("벼루상사|홍길동|서울시 중구 1층|도소매|철물|tax@example.com|02-123-4567|1|"));
    EXPECT_TRUE(modMain::ETaxLoginID.isEmpty()) << "a sign-up does not log in";

    // The same data again changes nothing; after a site change the update runs.
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRegist()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("수정된 내용이 없거나, 가입도중 오류가 발생했습니다.")));
    // The window is already open, so the update that follows proves that the click reads the
    // office data afresh.
    Exec("UPDATE office SET item = '공구' WHERE code = 1");
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    f->btnRegist()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("전자세금계산서의 공급자 정보가 수정되었습니다.")));
    EXPECT_EQ(Hub(QStringLiteral("SELECT opt_2 FROM bill_norhal")), QStringLiteral("공구"));

    // An empty password is refused without counting; three wrong ones close.
    f->txtInput()->clear();
    TestEnv::Clear();
    f->btnOK()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("암호를 입력하세요.")));
    EXPECT_EQ(f->Failures(), 0);
    f->txtInput()->setText(QStringLiteral("wrong"));
    // The wrong text stays in the field after a refusal; two clicks therefore count as two
    // failures. An emptied field would have been refused without counting.
    f->btnOK()->click();
    f->btnOK()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("암호가 일치하지 않습니다. 사업자번호:123-45-67891")));
    EXPECT_EQ(f->Failures(), 2);
    // Ticked before the closing attempt, to show that the text is remembered even though no login
    // succeeded.
    f->chkSave()->setChecked(true);
    TestEnv::Clear();
    f->btnOK()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("암호가 연속3번 일치하지 않아 창이 닫힙니다.")));
    // The form is deleted through a posted event, and no event loop runs here to deliver it.
    // Without this call the QPointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_TRUE(modMain::ETaxLoginID.isEmpty());
    EXPECT_EQ(remembered, QStringLiteral("wrong")) << "ticked: what was typed is remembered";

    // The password change: the present one is needed, the new one never empty.
    auto* p = new FrmETaxPwdCng;
    p->Load();
    p->m_sCompSN = QStringLiteral("123-45-67891");
    p->Show();
    // Fills the present, new and repeated password and clears the old boxes first, so each check
    // below sees the messages of its own attempt.
    auto change = [&](const char* present, const char* fresh, const char* again) {
        p->txtInput(0)->setText(QString::fromUtf8(present));
        p->txtInput(1)->setText(QString::fromUtf8(fresh));
        p->txtInput(2)->setText(QString::fromUtf8(again));
        TestEnv::Clear();
        p->btnOK()->click();
    };
    // Each attempt breaks one rule and passes the others, so its message can come from that rule
    // alone. Here it is the present password, which an empty text does not match.
    change("", "x", "x");
    EXPECT_TRUE(HasBox(QStringLiteral("이전암호가 일치하지 않습니다. 사업자번호:123-45-67891")));
    change("first-pw", "first-pw", "first-pw");
    EXPECT_TRUE(HasBox(QStringLiteral("이전암호와 새암호가 똑같습니다.")));
    change("first-pw", "second-pw", "second");
    EXPECT_TRUE(HasBox(QStringLiteral("새암호와 암호확인이 일치하지 않습니다.")));
    // New and repeated password agree here, both empty, so the comparison lets them through and
    // the rule against empty passwords has to stop them.
    change("first-pw", "", "");
    EXPECT_TRUE(HasBox(QStringLiteral("빈 암호는 사용할 수 없습니다.")));
    // After four refusals the hash is still the one from sign-up.
    EXPECT_EQ(Hub(QStringLiteral("SELECT pwd FROM bill_norhal")), stored);
    change("first-pw", "second-pw", "second-pw");
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("암호가 변경되었습니다."));
    EXPECT_NE(Hub(QStringLiteral("SELECT pwd FROM bill_norhal")), stored);

    // The new password logs in; unticked, nothing is remembered.
    f = Login();
    // The new window starts from the remembered text, wrong as it is, and ticks the box because
    // there is one.
    EXPECT_EQ(f->txtInput()->text(), QStringLiteral("wrong"));
    EXPECT_TRUE(f->chkSave()->isChecked());
    // The old password must fail now; the login stays empty until the new one is given.
    f->txtInput()->setText(QStringLiteral("first-pw"));
    f->btnOK()->click();
    EXPECT_TRUE(modMain::ETaxLoginID.isEmpty());
    f->txtInput()->setText(QStringLiteral("second-pw"));
    f->chkSave()->setChecked(false);
    f->btnOK()->click();
    EXPECT_EQ(modMain::ETaxLoginID, QStringLiteral("123-45-67891"));
    // A successful login with the box unticked also wipes what was remembered before.
    EXPECT_EQ(remembered, QString());
}

// Covers the two stored forms that are not hashes. An empty one is refused whatever is typed, and
// a clear one is accepted and replaced by its hash.
TEST_F(HubRoad, AccountsWithoutOrWithAClearPassword)
{
    REQUIRE_FIRM();
    // An account left without a password never logs in, and no one sets its
    // first password from a workstation (that would be a takeover by the
    // firm's public number): the hub's administrator does.
    ASSERT_TRUE(hub->Exec(QStringLiteral("INSERT INTO bill_norhal (companyNum, pwd) VALUES ('123-45-67891', '')")));
    // The typed text equals the stored one here, both empty, and still there is no match.
    EXPECT_EQ(HubAccount::Check(QStringLiteral("123-45-67891"), QString()), HubAccount::Outcome::NoPassword);
    EXPECT_EQ(HubAccount::Check(QStringLiteral("123-45-67891"), QStringLiteral("any")), HubAccount::Outcome::NoPassword);
    QPointer<FrmETaxLogin> f = Login();
    f->txtInput()->setText(QStringLiteral("any"));
    TestEnv::Clear();
    f->btnOK()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("암호가 설정되지 않은 사업자번호 입니다.")));
    EXPECT_TRUE(modMain::ETaxLoginID.isEmpty());
    // Queued before the click on btnCngPwd, since that opens a modal window and returns after it
    // has ended. The present password is left blank because the account has none. An ASSERT in
    // here leaves the lambda, not the test.
    PlayModals({[](TaskForm* w) {
        auto* p = qobject_cast<FrmETaxPwdCng*>(w);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->m_sCompSN, QStringLiteral("123-45-67891"));
        p->txtInput(1)->setText(QStringLiteral("set-now"));
        p->txtInput(2)->setText(QStringLiteral("set-now"));
        TestEnv::Clear();
        p->btnOK()->click();
        EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("관리자에게 암호 설정을 요청")));
    }});
    f->btnCngPwd()->click();
    // The refused change wrote nothing: neither the new text nor an empty one opens the account.
    EXPECT_EQ(HubAccount::Check(QStringLiteral("123-45-67891"), QStringLiteral("set-now")), HubAccount::Outcome::NoPassword);
    EXPECT_EQ(HubAccount::Check(QStringLiteral("123-45-67891"), QString()), HubAccount::Outcome::NoPassword);
    // The hub's administrator sets it.
    ASSERT_TRUE(HubAccount::SetPassword(QStringLiteral("123-45-67891"), QStringLiteral("set-now")).Ok());
    EXPECT_EQ(HubAccount::Check(QStringLiteral("123-45-67891"), QStringLiteral("set-now")), HubAccount::Outcome::Match);

    // A password an older hub kept in the clear matches once and is hashed.
    ASSERT_TRUE(hub->Exec(QStringLiteral("INSERT INTO bill_norhal (companyNum, pwd) VALUES ('2208110001', 'old-pw')")));
    EXPECT_EQ(HubAccount::Check(QStringLiteral("2208110001"), QStringLiteral("old-pw")), HubAccount::Outcome::Match);
    // The first match above replaced the clear text; the next check runs against the hash and must
    // give the same result.
    EXPECT_TRUE(LoginPassword::IsHashed(Hub(QStringLiteral("SELECT pwd FROM bill_norhal WHERE companyNum = '2208110001'"))));
    EXPECT_EQ(HubAccount::Check(QStringLiteral("2208110001"), QStringLiteral("old-pw")), HubAccount::Outcome::Match);
    // The registration number is text: without dashes it is another account.
    EXPECT_EQ(HubAccount::Check(QStringLiteral("1234567890"), QStringLiteral("set-now")), HubAccount::Outcome::NoAccount);
    // The program's account reads nothing else of the hub.
    EXPECT_TRUE(modMDBMySQL_func::Query_MYSQL(QStringLiteral("SELECT code FROM customer")).Failed());
}

// Four hub rows, three of them the firm's: 11 and 14 carry its number without dashes, 12 with
// dashes. Row 13 belongs to another firm and must neither be listed nor deleted. The expected row
// numbers below depend on the dates, buyers and amounts given here.
TEST_F(HubRoad, IssuedInvoicesListAndDeleteOnlyTheFirmsOwnRows)
{
    REQUIRE_FIRM();
    ASSERT_TRUE(hub->Exec(QStringLiteral(
        "INSERT INTO bill_publish (idx, from_companynum, year, month, day, companyNum, companyName, item_1, standard_1, cnt_1, "
        "item_2, cnt_2, offerPrice, billPrice, totalPrice, admission) VALUES "
        "(11, '1234567891', '2026', '03', '30', '220-81-10001', '한빛상사', '볼트', 'M6', '2', '너트', '3', '1000', '100', '1100', '1'),"
        "(12, '123-45-67891', '2026', '03', '30', '220-81-10002', '대한철물', '와셔', '', '1', '', '', '500', '50', '550', '2'),"
        "(13, '9999999999', '2026', '03', '30', '220-81-10003', '남의상사', '공구', '', '1', '', '', '700', '70', '770', '1'),"
        "(14, '1234567891', '2026', '03', '31', '220-81-10001', '한빛상사', '볼트', '', '1', '', '', '300', '30', '330', '1')")));
    // The last argument is etax, which ties a firm's invoice to a hub row by its idx: E1 to 11 and
    // E2 to 13.
    Invoice("E1", "C0000001", "2026-03-30", 1, 1, "1:1000:1000:100", 1, 0, 1, 11);
    Invoice("E2", "C0000003", "2026-03-30", 1, 1, "1:700:700:70", 1, 0, 1, 13);
    // No login: the query asks for one first.
    ASSERT_TRUE(hub->Exec(QStringLiteral("INSERT INTO bill_norhal (companyNum, pwd) VALUES ('123-45-67891', '%1')")
                              .arg(LoginPassword::Hash(QStringLiteral("pw")))));
    auto* w = Open<FrmETax_manage>("FrmETax_manage");
    ASSERT_NE(w, nullptr);
    w->hmDate()->SetText1(QStringLiteral("2026-03-30"));
    w->hmDate()->SetText2(QStringLiteral("2026-03-31"));
    // The login is scripted before F5, because the key press does not return until the modal
    // window has closed.
    PlayModals({[](TaskForm* f) {
        auto* l = qobject_cast<FrmETaxLogin*>(f);
        ASSERT_NE(l, nullptr);
        l->txtInput()->setText(QStringLiteral("pw"));
        l->btnOK()->click();
    }});
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(ModalsPlayed(), 1u);
    fpSpread* sp = w->spList();
    // 30th: 11 and 12 and a subtotal; 31st: 14 (one invoice, no subtotal); total.
    ASSERT_EQ(sp->MaxRows(), 5);
    // By date, then the buyer's name: 대한철물 (12) before 한빛상사 (11).
    EXPECT_EQ(sp->GetText(12, 1), QStringLiteral("12"));
    // Row 2 is invoice 11: a standard goes in brackets after its item, an empty one adds nothing,
    // and the items are joined. The quantity in column 5 adds both lines, 2 + 3 = 5.
    EXPECT_EQ(sp->GetText(4, 2), QStringLiteral("볼트(M6), 너트"));
    EXPECT_EQ(Cell(sp, 5, 2), 5);
    // Admission 1 is shown as X and 2 as O.
    EXPECT_EQ(sp->GetText(10, 2), QStringLiteral("X"));
    EXPECT_EQ(sp->GetText(10, 1), QStringLiteral("O"));
    EXPECT_EQ(sp->RowTag(3), modSpread60::TagSubTotal);
    // The last row adds the three listed invoices: 1000 + 500 + 300 = 1800, and 3 in column 6 is
    // their count. Row 13 with its 700 is not in it.
    EXPECT_EQ(Cell(sp, 7, 5), 1800);
    EXPECT_EQ(Cell(sp, 6, 5), 3);
    // "O" finds admission 2 only.
    w->cmbAdmission()->setCurrentIndex(2);
    // Invoice 12 and the total; a day with one invoice gets no subtotal.
    ASSERT_EQ(sp->MaxRows(), 2);
    EXPECT_EQ(sp->GetText(12, 1), QStringLiteral("12"));
    // Back to the whole list, as the row numbers used below count on it.
    w->cmbAdmission()->setCurrentIndex(0);

    // On the total row: choose a row first.
    sp->SetActiveCell(2, sp->MaxRows());
    TestEnv::Clear();
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_TRUE(HasBox(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요.")));
    // No keeps it; Yes deletes the hub row and frees the firm's invoice.
    sp->SetActiveCell(2, 2);
    // The active row 2 is invoice 11, to which E1 is tied.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_EQ(Hub(QStringLiteral("SELECT COUNT(*) FROM bill_publish")), QStringLiteral("4"));
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_EQ(Hub(QStringLiteral("SELECT GROUP_CONCAT(idx ORDER BY idx) FROM bill_publish")), QStringLiteral("12,13,14"));
    // Back to 0, so the invoice no longer points at a hub row.
    EXPECT_EQ(Text(QStringLiteral("SELECT etax FROM taxlist_m WHERE code = 'E1'")), QStringLiteral("0"));
    // The five rows less the deleted one. A regrouped list would have three, as the 30th is down
    // to one invoice and would lose its subtotal.
    EXPECT_EQ(sp->MaxRows(), 4);

    // A row that names another firm's invoice deletes nothing of it.
    sp->SetText(12, 1, QStringLiteral("13"));
    // Column 12 holds the idx that the delete uses. Row 1 now says 13, so the window asks the hub
    // to delete a row whose from_companynum is not this firm's.
    sp->SetActiveCell(2, 1);
    TestEnv::Clear();
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(w, Qt::Key_F4);
    EXPECT_TRUE(HasBox(QStringLiteral("자료를 삭제 할 수 없습니다.")));
    EXPECT_EQ(Hub(QStringLiteral("SELECT COUNT(*) FROM bill_publish WHERE idx = 13")), QStringLiteral("1"));
    // The refusal has to stop the firm's side too: E2 keeps its link although its etax equals the
    // idx.
    EXPECT_EQ(Text(QStringLiteral("SELECT etax FROM taxlist_m WHERE code = 'E2'")), QStringLiteral("13"));
}
