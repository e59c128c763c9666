/*
 * Drives the login window against a database of users and checks the result it leaves, the message
 * boxes it raised and what it stored. A test first adds user rows, workstation addresses and
 * settings, then makes the window, because several checks read what construction alone has loaded.
 * After that it calls the login handler itself, or lets FrmLogin::Run block while a timer types.
 * Settings, the credential store, the password asker, the adapter source and the recorded boxes
 * are reached through static calls and are shared with the window, so each step must clear or
 * replace what an earlier one left there.
 */
#include "UsersTestFixture.h"
#include "OnDisplay.h"
#include "app/FrmLogin.h"
#include "core/db/DatabaseSetup.h"
#include "core/db/PrivateServer.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"

#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <optional>

namespace {
// The same text is expected for a wrong password, an unknown id and a hidden user, so the box does
// not tell which of them it was. Comparisons are exact, line breaks included.
const QString kMismatch = QStringLiteral(
    "유저명과 암호가 일치하지 않습니다.\r\n\r\n존재하지 않는 유저명이거나,\r\n"
    "암호가 잘못 입력되었습니다.\r\n\r\n※최초 접속인 경우, 암호란을 비우고 엔터키를 치세요.");
// Shown for the third wrong try in place of a third kMismatch: three wrong passwords give
// kMismatch, kMismatch, kLimit.
const QString kLimit = QStringLiteral("암호입력 제한 횟수를 초과하여, 프로그램이 종료됩니다.");
const QString kNotAllowed = QStringLiteral("프로그램 실행이 허가되지 않은 시스템입니다.");

QString cfg(const QString& key) { return VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), key); }

// One entry into the window. The id is ignored when the window was made for a fixed id.
struct Try {
    QString id, pwd;
};

// The connection setting that names the server's socket, set by a test and
// put back after it: empty for a server over the network, the own server's
// socket path for this machine's.
struct ServerSocket {
    // Members are initialised in the order of their declaration, and the next one reads the
    // setting through app and sec, so these two must stay in front of it.
    const QString app = DatabaseSetup::ConnSettingsApp(), sec = DatabaseSetup::ServerSection();
    const QString before = VbSettings::GetSetting(app, sec, QStringLiteral("Socket"));
    void Set(const QString& socket) const { VbSettings::SaveSetting(app, sec, QStringLiteral("Socket"), socket); }
    // Runs on an early return from a failed ASSERT as well, so a test cannot leave its socket to
    // the tests after it.
    ~ServerSocket() { Set(before); }
};
}

// Adds a way to run a whole login without an event loop: the button's handler is called directly,
// and the result can be read as soon as it returns.
class LoginWindow : public UsersDbTest {
protected:
    // Types each try into the shown window and presses the login button.
    FrmLogin::Result Attempt(const QString& fixedId, const QList<Try>& tries, FrmLogin** keep = nullptr)
    {
        // On the heap because keep can hand the window to the caller, who then has to delete it.
        // Without keep it is deleted below, which is why the result is copied out first.
        auto* w = new FrmLogin(fixedId);
        w->show();
        for (const Try& t : tries) {
            // A login, a refusal or the third wrong try closes the window, and the tries left over
            // are dropped instead of being pressed into a closed window.
            if (!w->isVisible())
                break;
            // With a fixed id the window must know the user from its constructor, so nothing is
            // typed into the combo.
            if (fixedId.isEmpty())
                w->cmbUser()->setCurrentText(t.id);
            w->txtPass()->setText(t.pwd);
            w->btnLogin_Click();
        }
        FrmLogin::Result r = w->result();
        // A case whose tries do not settle the login is reported here and not just by a differing
        // outcome.
        EXPECT_FALSE(w->isVisible()) << "window still open";
        if (keep)
            *keep = w;
        else
            delete w;
        return r;
    }
};

// All cases share the same users, while the workstation list is built anew for each. The
// lower-case entries show that neither the id nor the password depends on case: "kim" with "k1"
// logs in as KIM.
TEST_F(LoginWindow, Outcomes)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    AddUser("02", "LEE", "L1");
    AddUser("03", "PARK", "P1", 1);  // hidden
    // Gives the built-in user, code 00, a password; without one the login would ask for a first
    // password instead of checking "a1". The hash is escaped because it is pasted into a quoted
    // SQL literal.
    ASSERT_TRUE(db.Exec("UPDATE local_user SET loginpwd = '" +
                        modMySQL_Func::EscapeSqlText(LoginPassword::Hash("A1")) + "' WHERE code = '00'"));

    using O = FrmLogin::Outcome;
    // An empty macRows means that no workstation is listed, and an empty fixedId that the id is
    // typed. The boxes must match in number and order, so a successful login expects none.
    struct Case {
        const char* name;
        QStringList macRows;  // "address|allowid"
        QString fixedId;
        QList<Try> tries;
        O outcome;
        QString loginId;
        QStringList boxes;
    } cases[] = {
        {"right password", {kMac + "|"}, {}, {{"kim", "k1"}}, O::LoggedIn, "KIM", {}},
        {"second try right", {kMac + "|"}, {}, {{"KIM", "X"}, {"KIM", "K1"}}, O::LoggedIn, "KIM", {kMismatch}},
        {"wrong three times", {kMac + "|"}, {}, {{"KIM", "X"}, {"KIM", "Y"}, {"KIM", "Z"}}, O::TooManyTries, "",
         {kMismatch, kMismatch, kLimit}},
        {"unknown id", {kMac + "|"}, {}, {{"NOBODY", ""}, {"NOBODY", ""}, {"NOBODY", ""}}, O::TooManyTries, "",
         {kMismatch, kMismatch, kLimit}},
        {"hidden user", {kMac + "|"}, {}, {{"PARK", "P1"}, {"PARK", "P1"}, {"PARK", "P1"}}, O::TooManyTries, "",
         {kMismatch, kMismatch, kLimit}},
        {"workstation not listed", {}, {}, {{"KIM", "K1"}}, O::NotAllowed, "", {kNotAllowed}},
        {"other workstation listed", {"00-00-00-00-00-01|"}, {}, {{"KIM", "K1"}}, O::NotAllowed, "", {kNotAllowed}},
        {"workstation tied to another id", {kMac + "|LEE"}, {}, {{"KIM", "K1"}}, O::NotAllowed, "", {kNotAllowed}},
        {"workstation tied to this id", {kMac + "|LEE"}, {}, {{"LEE", "L1"}}, O::LoggedIn, "LEE", {}},
        {"ADMIN needs no listed workstation", {}, {}, {{"admin", "a1"}}, O::LoggedIn, "ADMIN", {}},
        {"launcher road", {kMac + "|"}, "kim", {{"", "K1"}}, O::LoggedIn, "KIM", {}},
        {"launcher road checks the workstation", {}, "KIM", {{"", "K1"}}, O::NotAllowed, "", {kNotAllowed}},
        {"launcher road wrong three times", {kMac + "|"}, "KIM", {{"", "1"}, {"", "2"}, {"", "3"}},
         O::TooManyTries, "", {kMismatch, kMismatch, kLimit}},
        {"launcher road hidden user", {kMac + "|"}, "PARK", {{"", "P1"}, {"", "P1"}, {"", "P1"}},
         O::TooManyTries, "", {kMismatch, kMismatch, kLimit}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of the case before would otherwise still admit this workstation, and the "not
        // listed" cases would log in.
        ASSERT_TRUE(db.Exec("DELETE FROM regmacaddress"));
        for (const QString& row : c.macRows) {
            // split keeps empty parts, so "address|" gives the address and an empty id. The bar is
            // required in each row, since p[1] is read without a check.
            const QStringList p = row.split('|');
            AllowMac(p[0], p[1]);
        }
        // Boxes add up over the test; without this the case would also see those of the cases
        // before it.
        TestEnv::Clear();
        const FrmLogin::Result r = Attempt(c.fixedId, c.tries);
        EXPECT_EQ(int(r.outcome), int(c.outcome));
        EXPECT_EQ(r.loginId, c.loginId);
        EXPECT_EQ(BoxTexts(), c.boxes);
    }
}

// An empty id is refused before the password is looked at, so it must not use up one of the three
// tries. Escape closes the window after a question, and leaves the outcome Cancelled.
TEST_F(LoginWindow, EmptyIdCountsNoAttemptAndEscapeAsks)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    FrmLogin w;
    w.show();
    // Blanks alone count as no id.
    w.cmbUser()->setCurrentText("   ");
    w.btnLogin_Click();
    EXPECT_EQ(w.Attempts(), 0);
    EXPECT_EQ(BoxTexts(), QStringList{"사용자 ID를 입력하세요."});
    EXPECT_TRUE(w.isVisible());

    TestEnv::Clear();
    // The answer has to be queued before the key, because the question is asked and answered while
    // keyClick is still running.
    TestEnv::QueueAnswers({modMsgBox::AnsNo});
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(int(w.result().outcome), int(FrmLogin::Outcome::Cancelled));
    // One question for each Escape: the first answered No, the second Yes. The assertion also
    // guards the index below.
    ASSERT_EQ(TestEnv::Boxes().size(), 2);
    EXPECT_EQ(TestEnv::Boxes()[0].prompt, "프로그램을 종료하시겠습니까?");
}

TEST_F(LoginWindow, AdminButtonAndCapitals)
{
    REQUIRE_USERS_DB();
    // Stored in lower case before the window is made, to show that a remembered id is turned into
    // capitals as well as a typed one.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "RecentID", "kim");
    AddUser("01", "KIM", "K1");
    FrmLogin w;
    w.show();
    EXPECT_EQ(w.cmbUser()->currentText(), "KIM");
    EXPECT_TRUE(w.btnAdmin()->isVisible());
    // keyClicks inserts at the cursor, so the remembered KIM has to go first or the typed text
    // would join it.
    w.cmbUser()->lineEdit()->clear();
    QTest::keyClicks(w.cmbUser()->lineEdit(), "admin");
    EXPECT_EQ(w.cmbUser()->currentText(), "ADMIN");
    // The button that fills in ADMIN is hidden while ADMIN is already the id, and comes back with
    // another id.
    EXPECT_FALSE(w.btnAdmin()->isVisible());
    w.cmbUser()->setCurrentText("LEE");
    EXPECT_TRUE(w.btnAdmin()->isVisible());
    w.btnAdmin()->click();
    EXPECT_EQ(w.cmbUser()->currentText(), "ADMIN");
}

// The window opens where the user types next: the id filled in (the last
// login's, else ADMIN on a workstation's first start), the keys are in the
// password, so that a password typed at once is the password (masked) and
// Enter logs in; the id stays. A workstation of the firm's server over the
// network, as the own server's.
TEST_F(LoginWindow, APasswordTypedAtOnceLogsIn)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    // The empty second value ties the workstation to no id, so KIM may log in here. ADMIN would
    // pass without the row.
    AllowMac(kMac, "");
    ASSERT_TRUE(db.Exec("UPDATE local_user SET loginpwd = '" +
                        modMySQL_Func::EscapeSqlText(LoginPassword::Hash("A1")) + "' WHERE code = '00'"));
    ServerSocket socket;
    // An empty recent stands for a first start, where ADMIN is expected as the id. What is typed
    // must be the password of the expected id, since no id is entered.
    const struct {
        const char* what;
        QString socket;      // the server's: the firm's over the network, or this machine's own
        const char* recent;  // the last login's id
        const char* typed;
        const char* loginId;
    } cases[] = {
        {"first start on the firm's server", QString(), "", "A1", "ADMIN"},
        {"the last id on the firm's server", QString(), "KIM", "K1", "KIM"},
        {"first start on the own server", PrivateServer::SocketPath(), "", "A1", "ADMIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both settings must be in place before Run, which makes the window and picks the id and
        // the focus from them.
        socket.Set(c.socket);
        VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "RecentID", QString::fromLatin1(c.recent));
        QString held, id, pass;
        bool masked = false, typed = false;
        int ticks = 0;
        // Run does not return until the window is closed, so the typing has to come from a timer
        // served by its event loop. The timer is declared after the variables its handler captures
        // by reference and is therefore destroyed before them.
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Run hands out no pointer to its window, so the handler looks for a visible one among
            // the top-level widgets and waits for the next tick if there is none yet.
            FrmLogin* w = nullptr;
            for (QWidget* t : QApplication::topLevelWidgets())
                if (auto* l = qobject_cast<FrmLogin*>(t); l && l->isVisible())
                    w = l;
            if (!w)
                return;
            // Two time limits share one counter. Before typing, the 101st tick with a window in
            // sight closes it, after about 5 seconds. After typing, the counter starts again at 0
            // and is raised in the inner test, so the 62nd tick closes it, after about 3 seconds.
            // Without this a failing login would block Run for good.
            if (typed || ++ticks > 100) {
                if (ticks++ > 60)
                    w->close();  // still open: the test goes on
                return;
            }
            // Keys go to the focus widget, which is settled once the window is active. At least
            // three ticks, about 150 ms, are waited for in any case.
            if (!w->isActiveWindow() || ticks < 3)
                return;
            // Set before the keys are sent, so that a later tick cannot type the password a second
            // time.
            typed = true;
            ticks = 0;
            // The keys go wherever the focus is and not to txtPass by name: the focus is what is
            // being tested.
            QWidget* f = QApplication::focusWidget();
            held = f ? f->objectName() : QString();
            // The character travels as the text of the event, which is what a line edit inserts;
            // the key code plays no part.
            for (const char* k = c.typed; *k; ++k)
                QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, QString(QChar(*k)), Qt::NoModifier);
            // Read before Enter, because Enter ends the login and the window may be gone
            // afterwards.
            id = w->cmbUser()->currentText();
            pass = w->txtPass()->text();
            masked = w->txtPass()->echoMode() == QLineEdit::Password;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        poll.start();
        // Blocks here while the timer types. If the handler never got to type, held and id stay
        // empty and the checks below fail.
        const FrmLogin::Result r = FrmLogin::Run(QString());
        EXPECT_EQ(held, QStringLiteral("txtPass")) << "the keys are in the password";
        EXPECT_EQ(id, QString::fromLatin1(c.loginId)) << "the id stays";
        EXPECT_EQ(pass, QString::fromLatin1(c.typed));
        EXPECT_TRUE(masked);
        EXPECT_EQ(r.outcome, FrmLogin::Outcome::LoggedIn);
        EXPECT_EQ(r.loginId, QString::fromLatin1(c.loginId));
        // A successful login raises no box, so each one found is a failure and shows its text.
        for (const auto& b : TestEnv::Boxes())
            ADD_FAILURE() << "box: " << b.prompt.toStdString();
        TestEnv::Clear();
    }
}

// Repeats the test above with a real display, where activation and focus come from the window
// system.
TEST_F(LoginWindow, APasswordTypedAtOnceOnADisplay)
{
    // The run on the display would otherwise start another one from here.
    if (ondisplay::OnTheDisplay())
        return;
    // The test is chosen by its suite and name as text, so renaming it has to be followed here;
    // the compiler will not notice.
    ondisplay::RunOnDisplay("LoginWindow.APasswordTypedAtOnceLogsIn", QSize(1600, 1000));
}

TEST_F(LoginWindow, FirstLoginWithoutPassword)
{
    REQUIRE_USERS_DB();
    // The administrator of a new database has no password yet.
    FrmLogin w;
    EXPECT_EQ(w.cmbUser()->currentText(), "ADMIN");
    // The hint is real text in the password box and therefore shown unmasked. It must not be taken
    // for a typed password.
    EXPECT_TRUE(w.ShowsHint());
    EXPECT_EQ(w.txtPass()->text(), "엔터를 치세요");
    EXPECT_EQ(w.txtPass()->echoMode(), QLineEdit::Normal);
    // The first password is asked twice: a mismatch asks again, giving up
    // keeps the window open and the database without a password.
    QStringList asked;
    // An empty optional stands for giving up. "pw1" and "pw2" differ, so the window asks a third
    // time and gets the empty one: three prompts in all.
    std::deque<std::optional<QString>> answers{QString("pw1"), QString("pw2"), std::nullopt};
    // The asker is static and captures locals by reference, so it must be taken out again before
    // they go away. The queue is read without a check and needs an answer for each prompt.
    FrmLogin::SetPasswordAsker([&](const QString& prompt) {
        asked << prompt;
        auto a = answers.front();
        answers.pop_front();
        return a;
    });
    w.show();
    w.btnLogin_Click();
    EXPECT_EQ(asked.size(), 3);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(FrmLogin::HasEmptyPassword("ADMIN"));

    // Two equal answers set the password and complete the login in the same click.
    answers = {QString("새암호1"), QString("새암호1")};
    w.btnLogin_Click();
    FrmLogin::SetPasswordAsker({});
    EXPECT_EQ(int(w.result().outcome), int(FrmLogin::Outcome::LoggedIn));
    EXPECT_EQ(w.result().loginId, "ADMIN");
    EXPECT_FALSE(FrmLogin::HasEmptyPassword("ADMIN"));
    // The stored value must not be the typed text; the checks below show that it still verifies.
    EXPECT_NE(db.Scalar("SELECT loginpwd FROM local_user WHERE code = '00'"), "새암호1");
    EXPECT_TRUE(FrmLogin::CheckPassword("ADMIN", "새암호1"));
    EXPECT_FALSE(FrmLogin::CheckPassword("ADMIN", ""));

    // Another id typed while the hint shows brings the mask back.
    FrmLogin w2;
    w2.show();
    w2.cmbUser()->setCurrentText("KIM");
    EXPECT_FALSE(w2.ShowsHint());
    EXPECT_EQ(w2.txtPass()->text(), "");
    EXPECT_EQ(w2.txtPass()->echoMode(), QLineEdit::Password);
}

TEST_F(LoginWindow, PlainPasswordOfAnOlderDatabaseIsRehashed)
{
    REQUIRE_USERS_DB();
    // The last argument stores the password as plain text, as the SELECT below confirms.
    AddUser("01", "KIM", "SECRET", 0, true);
    AllowMac(kMac);
    // A wrong password must leave the row as it was; the hash is written after a match.
    EXPECT_FALSE(FrmLogin::CheckPassword("KIM", "WRONG"));
    EXPECT_EQ(db.Scalar("SELECT loginpwd FROM local_user WHERE code='01'"), "SECRET");
    // The first match, here in lower case, replaces the plain text by its hash. The later checks
    // then run against the hash, and one missing letter is enough to fail.
    EXPECT_TRUE(FrmLogin::CheckPassword("kim", "secret"));
    const QString stored = db.Scalar("SELECT loginpwd FROM local_user WHERE code='01'");
    EXPECT_TRUE(LoginPassword::IsHashed(stored)) << stored.toStdString();
    EXPECT_TRUE(FrmLogin::CheckPassword("KIM", "SECRET"));
    EXPECT_FALSE(FrmLogin::CheckPassword("KIM", "SECRE"));
    // Quotes in what is typed stay text.
    EXPECT_FALSE(FrmLogin::CheckPassword("KIM' OR '1'='1", "x' OR '1'='1"));
    EXPECT_FALSE(FrmLogin::HasEmptyPassword("KIM"));
    // An id without a row also counts as having an empty password, so true is no proof that the
    // user exists.
    EXPECT_TRUE(FrmLogin::HasEmptyPassword("NOBODY"));
}

TEST_F(LoginWindow, AllowListAgainstSeveralAdapters)
{
    REQUIRE_USERS_DB();
    // This workstation: a loopback, a disconnected adapter, the adapter in use
    // and a second one in use. Only the first adapter in use counts.
    QList<modBasic::AdapterInfo> adapters{{"lo", "00:00:00:00:00:00", true, true, 1},
                                          {"eth1", "AA:BB:CC:00:00:01", false, false, 0},
                                          {"eth0", "AA:BB:CC:00:00:02", true, false, 2},
                                          {"wlan0", "AA:BB:CC:00:00:03", true, false, 1}};
    // The source reads the local list by reference, so assigning to adapters further down changes
    // what the next check sees.
    modBasic::SetAdapterSource([&] { return adapters; });
    // Adapters write their address with colons and the rows with dashes, in either case, and both
    // forms must match. With eth0 in use, a row for 01 or 03 admits nobody, while 01 together with
    // "02|KIM" admits KIM through the second row.
    struct Case {
        QStringList rows;  // "address|allowid"
        // Goes straight to the check, without the window that turns typed ids into capitals; hence
        // "admin" and "ADMIN" differ here.
        QString id;
        bool allowed;
    } cases[] = {
        {{}, "KIM", false},
        {{}, "ADMIN", true},
        {{}, "admin", false},  // only the exact built-in id passes unlisted
        {{"AA-BB-CC-00-00-01|"}, "KIM", false},
        {{"AA-BB-CC-00-00-03|"}, "KIM", false},
        {{"AA-BB-CC-00-00-02|"}, "KIM", true},
        {{"aa-bb-cc-00-00-02|"}, "KIM", true},
        {{"AA-BB-CC-00-00-01|", "AA-BB-CC-00-00-02|KIM"}, "KIM", true},
        {{"AA-BB-CC-00-00-02|KIM"}, "LEE", false},
        {{"AA-BB-CC-00-00-02|LEE"}, "LEE", true},
        {{"|"}, "KIM", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(db.Exec("DELETE FROM regmacaddress"));
        for (const QString& row : c.rows) {
            // The row "|" gives an empty address and an empty id. It must not act as a wildcard
            // while this workstation has a readable address.
            const QStringList p = row.split('|');
            AllowMac(p[0], p[1]);
        }
        EXPECT_EQ(FrmLogin::IsWorkstationAllowed(c.id), c.allowed) << c.rows.join(",").toStdString() << " " << c.id.toStdString();
    }
    // An adapter address that cannot be read admits only a row with an empty address.
    adapters = {{"lo", "00:00:00:00:00:00", true, true, 1}};
    ASSERT_TRUE(db.Exec("DELETE FROM regmacaddress"));
    // With just the loopback left there is no address to compare. An empty list still refuses, and
    // the row added next matches because both addresses are empty.
    EXPECT_FALSE(FrmLogin::IsWorkstationAllowed("KIM"));
    AllowMac("");
    EXPECT_TRUE(FrmLogin::IsWorkstationAllowed("KIM"));
}

TEST_F(LoginWindow, RecentIdsNewestFirst)
{
    REQUIRE_USERS_DB();
    for (const char* id : {"PARK", "KIM"})
        FrmLogin::SaveRecentID(id);
    FrmLogin::SaveRecentID("LEE");
    // The id saved last comes first: PARK, KIM, LEE are read back in reverse.
    EXPECT_EQ(FrmLogin::RecentIDs(), (QStringList{"LEE", "KIM", "PARK"}));
    // Starts from an empty list, so the next order can come from these saves alone.
    VbSettings::DeleteSetting(AppEnv::AppTitle(), "RecentIDs");
    for (const char* id : {"LEE", "PARK", "KIM"})
        FrmLogin::SaveRecentID(id);
    EXPECT_EQ(FrmLogin::RecentIDs(), (QStringList{"KIM", "PARK", "LEE"}));
    // An id already in the list moves to the front and is not entered twice: KIM, PARK, LEE
    // becomes LEE, KIM, PARK. Saving the one in front changes nothing.
    FrmLogin::SaveRecentID("LEE");
    EXPECT_EQ(FrmLogin::RecentIDs(), (QStringList{"LEE", "KIM", "PARK"}));
    FrmLogin::SaveRecentID("CHOI");
    EXPECT_EQ(FrmLogin::RecentIDs(), (QStringList{"CHOI", "LEE", "KIM", "PARK"}));
    FrmLogin::SaveRecentID("CHOI");
    EXPECT_EQ(FrmLogin::RecentIDs(), (QStringList{"CHOI", "LEE", "KIM", "PARK"}));

    // A good login stores its id; the list fills the combo.
    AddUser("01", "KIM", "K1");
    AllowMac(kMac);
    // Made after the saves, because the combo takes its four entries from the list at
    // construction.
    FrmLogin w;
    EXPECT_EQ(w.cmbUser()->count(), 4);
    w.show();
    w.cmbUser()->setCurrentText("KIM");
    w.txtPass()->setText("K1");
    w.btnLogin_Click();
    EXPECT_EQ(cfg("RecentID"), "KIM");
    // KIM moves from third place to the front, so the login goes through the same list as
    // SaveRecentID.
    EXPECT_EQ(FrmLogin::RecentIDs(), (QStringList{"KIM", "CHOI", "LEE", "PARK"}));
}

TEST_F(LoginWindow, RememberedPasswordLivesInTheCredentialStore)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    AllowMac(kMac);
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "RecentID", "KIM");
    const QString title = AppEnv::AppTitle();

    {
        FrmLogin w;
        w.show();
        // The text must be in the box before the click, since ticking stores it at that moment and
        // not at login.
        w.txtPass()->setText("K1");
        w.chkSavePwd()->click();  // ticked: the text now in the box is remembered
        EXPECT_EQ(cfg("SavePWD"), "1");
        EXPECT_EQ(CredentialStore::MemoryBackend::Peek(title, "passwd"), "K1");
        w.chkSavePwd()->click();  // cleared: forgotten at once
        EXPECT_EQ(cfg("SavePWD"), "0");
        EXPECT_EQ(CredentialStore::MemoryBackend::Peek(title, "passwd"), "");
        w.chkSavePwd()->click();
        w.btnLogin_Click();
        EXPECT_EQ(int(w.result().outcome), int(FrmLogin::Outcome::LoggedIn));
    }
    // The password went to the credential store alone; the settings keep just the switch.
    EXPECT_EQ(cfg("passwd"), "");
    {
        // Loaded into the box; logging in unchanged does not store it again.
        FrmLogin w;
        EXPECT_EQ(w.txtPass()->text(), "K1");
        // Planted after the window has loaded K1. Had the login written the unchanged password
        // again, K1 would have replaced this mark.
        CredentialStore::WritePassword(title, "passwd", "MARK");
        w.show();
        w.btnLogin_Click();
        EXPECT_EQ(int(w.result().outcome), int(FrmLogin::Outcome::LoggedIn));
        EXPECT_EQ(CredentialStore::MemoryBackend::Peek(title, "passwd"), "MARK");
    }
}

TEST_F(LoginWindow, NoCredentialStoreMeansNothingRemembered)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "RecentID", "KIM");
    // An older installation left the password in the settings store.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "passwd", QString::fromLatin1(QByteArray("K1").toBase64()));
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "SavePWD", "1");
    // A store that cannot be used. It must be set before the window is made, because the
    // constructor already deals with the old setting.
    CredentialStore::SetBackend(std::make_unique<CredentialStore::MemoryBackend>(false));
    FrmLogin w;
    EXPECT_EQ(cfg("passwd"), "");  // never left in the settings store
    EXPECT_EQ(w.txtPass()->text(), "");
    w.show();
    // Makes sure that the click below ticks the box and does not clear it; any message raised so
    // far is dropped before counting.
    w.chkSavePwd()->setChecked(false);
    TestEnv::Clear();
    w.txtPass()->setText("K1");
    w.chkSavePwd()->click();
    // The password cannot be kept, so the tick is taken back, the switch stays at 0 and one box
    // says so.
    EXPECT_FALSE(w.chkSavePwd()->isChecked());
    EXPECT_EQ(cfg("SavePWD"), "0");
    ASSERT_EQ(TestEnv::Boxes().size(), 1);
    EXPECT_TRUE(TestEnv::Boxes()[0].prompt.contains("암호를 저장하지 않습니다"));
}

TEST_F(LoginWindow, LegacySettingMovesToTheCredentialStore)
{
    REQUIRE_USERS_DB();
    AddUser("01", "KIM", "K1");
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "RecentID", "KIM");
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "passwd", QString::fromLatin1(QByteArray("K1").toBase64()));
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "SavePWD", "1");
    // Construction alone moves the password: nothing is shown or clicked before the checks. It is
    // taken out of the settings, decoded, put into the store and loaded into the box.
    FrmLogin w;
    EXPECT_EQ(cfg("passwd"), "");
    EXPECT_EQ(CredentialStore::MemoryBackend::Peek(AppEnv::AppTitle(), "passwd"), "K1");
    EXPECT_EQ(w.txtPass()->text(), "K1");
    EXPECT_TRUE(w.chkSavePwd()->isChecked());
}

// "(자체서버)" is this machine's own server; a workstation of the firm's
// network server is not told so.
TEST_F(LoginWindow, TheTitleNamesTheOwnServerOnlyWhereItIsUsed)
{
    ServerSocket socket;
    // A socket path is not enough: the third case names a local server that is not the program's
    // own and expects no mark.
    const struct {
        QString socket;
        bool own;
    } cases[] = {{PrivateServer::SocketPath(), true}, {QString(), false}, {QStringLiteral("/run/mysqld/mysqld.sock"), false}};
    for (const auto& c : cases) {
        // Set before both windows are made, since their titles are read straight after
        // construction.
        socket.Set(c.socket);
        FrmLogin w{QString()};
        EXPECT_EQ(w.windowTitle().endsWith(QStringLiteral(" 로그인(자체서버)")), c.own) << c.socket.toStdString();
        EXPECT_TRUE(w.windowTitle().contains(QStringLiteral(" 로그인")));
        // A window for a fixed id leaves the mark out in all three cases, even on the own server.
        FrmLogin fixed{QStringLiteral("ADMIN")};
        EXPECT_FALSE(fixed.windowTitle().contains(QStringLiteral("자체서버")));
    }
}
