// The e-mail road's windows: the compose window sending the printed page to
// the loopback SMTP server and counting it in the usage log on the test
// server, its settings panel, the member login and the web form against a
// loopback web server, and the labels on the print engine.
#include "MessagingTest.h"
#include "core/db/modMyServerInfo.h"
#include "core/util/AppEnv.h"
#include "core/util/SecretStore.h"
#include "core/util/VbSettings.h"
#include <algorithm>
#include "core/util/modRadix64.h"
#include "messaging/DmLabels.h"
#include "messaging/FrmEmailLogin.h"
#include "messaging/FrmSendMail.h"
#include "messaging/FrmSendWebMail.h"
#include "messaging/MailSetup.h"
#include "print/FrmPrintPreview.h"
#include "print/PrnPagePicture.h"
#include "print/PreviewMail.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/ModalSteps.h"
#include "support/TestDb.h"
#include "ui/grid/modInputBox.h"

#include <QCheckBox>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Fixture for the mail tests. Each test starts with emptied folders, a credential store held in
// memory, a 5000-byte page file and a filled mail draft, so the tests don't depend on the order
// they run in.
class MailWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folders are reset first, because the page file written below lies in the application
        // folder.
        TestEnv::ResetFolders();
        SecretStore::InstallMemory();
        page = AppEnv::AppPath() + QStringLiteral("/prtimg.jpg");
        QFile f(page);
        f.open(QIODevice::WriteOnly);
        // The content is plain bytes and not a picture. The web form test compares the upload with
        // these same 5000 bytes.
        f.write(QByteArray(5000, 'j'));
        f.close();
        // The draft is shared state that the compose window reads when it loads. Its subject
        // carries quotes and a backslash, so a test that sends it also checks that these reach the
        // mail and the log row unchanged.
        PreviewMail::Current() = {QStringLiteral("벼루상사"), QStringLiteral("홍길동"), QStringLiteral("hong@example.com"),
                                  QStringLiteral("12월 '명세서'\\"), page, nullptr};
    }
    // An empty handler removes the one the settings test installs, which would otherwise answer
    // input boxes in later tests.
    void TearDown() override { modInputBox::SetHandler({}); }
    // Stores type 1, the user's own server, pointing at the loopback SMTP server. A failed ASSERT
    // leaves this helper but not the calling test, which then runs on with the failure recorded.
    void ownServer(const QString& port)
    {
        MailSetup::Settings s;
        s.type = 1;
        s.url = QStringLiteral("127.0.0.1");
        s.port = port;
        s.id = QStringLiteral("kim");
        s.pwd = QStringLiteral("secret");
        s.email = QStringLiteral("sales@example.com");
        ASSERT_TRUE(MailSetup::Save(s));
    }
    QString page;
};
}

// Runs one compose window through two refusals and one good send, then checks the mail at the
// server and the row in the log table. Everything the window reads must be stored before Load.
TEST_F(MailWindows, ComposeSendsThePageAndCountsItInTheUsageLog)
{
    TestDb db;
    REQUIRE_TEST_DB(db);
    MsgTest::SmtpServer smtp;
    ASSERT_FALSE(smtp.port.isEmpty());
    // The business log: a database and an insert-only account of its own on the test server.
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS h71_businesslog")));
    // The DROP at the end isn't reached when an ASSERT returns early, so the setup accepts a
    // database, table or account that already exists.
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS h71_businesslog.emaillog (idx INT AUTO_INCREMENT PRIMARY KEY, "
                                       "regdate VARCHAR(10), regtime VARCHAR(5), gubun INT, inprice INT, appcnt INT, ucode INT, "
                                       "recuserid VARCHAR(40), recusername VARCHAR(80), bigo VARCHAR(400)) DEFAULT CHARSET=euckr")));
    // Rows left by a broken-off run would spoil the count of exactly one row below.
    ASSERT_TRUE(db.Exec(QStringLiteral("DELETE FROM h71_businesslog.emaillog")));
    ASSERT_TRUE(db.Exec(QStringLiteral("CREATE USER IF NOT EXISTS 'h71log'@'127.0.0.1' IDENTIFIED BY 'logpw'")));
    // The account may insert and nothing else, so the logging has to work without reading the
    // table. The checks below read it through the test's own connection.
    ASSERT_TRUE(db.Exec(QStringLiteral("GRANT INSERT ON h71_businesslog.* TO 'h71log'@'127.0.0.1'")));
    MailSetup::Maker m;
    m.logUser = QStringLiteral("h71log");
    m.logPassword = QStringLiteral("logpw");
    m.logDatabase = QStringLiteral("h71_businesslog");
    m.logPort = TestDb::Port();
    MailSetup::SaveMaker(m);
    // Names the log server's host directly; together with logPort it leads to the test server.
    modMyServerInfo::SetManageDBHostName(QStringLiteral("127.0.0.1"));
    ownServer(smtp.port);
    // These are static members and keep their values after the window is gone, so each test that
    // sends a mail sets them itself.
    FrmSendMail::g_sEmailUserID = QStringLiteral("kim");
    FrmSendMail::g_sEmailUserName = QStringLiteral("벼루상사");

    // The window closes itself after a good send, yet the test still asks it IsLoaded afterwards,
    // so the object must outlive its unloading.
    auto* f = new FrmSendMail;
    f->Load();
    f->Show();
    EXPECT_EQ(f->TxtSendMail->text(), QStringLiteral("sales@example.com"));
    EXPECT_EQ(f->TxtRecMail->text(), QStringLiteral("hong@example.com"));
    // A blank subject stops the send; an extra file above 1 MB too.
    f->TxtSubject->setText(QStringLiteral("   "));
    QTest::mouseClick(f->BtnSend, Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("제목을 입력하세요.")));
    f->TxtSubject->setText(PreviewMail::Current().subject);
    const QString big = AppEnv::AppPath() + QStringLiteral("/큰파일.pdf"), fits = AppEnv::AppPath() + QStringLiteral("/맞는파일.pdf");
    // The limit is counted in decimal bytes and includes its end: 1000000 passes, 1000001 is
    // refused. Each QFile closes at the end of its pass, so the bytes are on disk before the
    // window looks at the size.
    for (auto [path, size] : {std::pair{big, 1000001}, std::pair{fits, 1000000}}) {
        QFile x(path);
        x.open(QIODevice::WriteOnly);
        x.write(QByteArray(size, 'x'));
    }
    // Box 1 takes the extra file; the printed page travels along without being typed here.
    f->txtPathFile[1]->setText(big);
    QTest::mouseClick(f->BtnSend, Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("파일의 용량이 커서 전송할수 없습니다.\r\n용량제한 : 1MB")));
    // Both refusals must come before anything is handed to the server, so its count is still zero.
    EXPECT_EQ(smtp.Count(), 0);
    f->txtPathFile[1]->setText(fits);
    f->TxtDetail->setFocus();
    // insertPlainText adds at the cursor and doesn't replace what the box holds. The body checked
    // below must be the reply notice followed directly by these words.
    f->TxtDetail->insertPlainText(QStringLiteral("확인 바랍니다"));
    // Drops the boxes of the two refusals, so whatever is found below belongs to the good send.
    TestEnv::Clear();
    QTest::mouseClick(f->BtnSend, Qt::LeftButton);

    // On failure the text of the last box is printed, which usually tells why no mail arrived.
    ASSERT_EQ(smtp.Count(), 1) << (TestEnv::Boxes().isEmpty() ? std::string() : TestEnv::Boxes().last().prompt.toStdString());
    // Mails are numbered from 1, so this is the first one the server took.
    const QJsonObject mail = smtp.Mail(1);
    EXPECT_EQ(mail[QStringLiteral("subject")].toString(), QStringLiteral("12월 '명세서'\\"));
    EXPECT_EQ(mail[QStringLiteral("body")].toString(), QStringLiteral("[본 메일은 회신이 가능합니다.]확인 바랍니다"));
    // Two attachments: the printed page from the draft and the extra file of exactly 1000000
    // bytes.
    EXPECT_EQ(mail[QStringLiteral("files")].toArray().size(), 2);
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("이메일을 전송하였습니다."));
    EXPECT_FALSE(f->IsLoaded());
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM h71_businesslog.emaillog")), QStringLiteral("1"));
    // One sent mail is booked as a count of -1 under the member's id, with gubun 0.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT CONCAT(appcnt, '|', recuserid, '|', gubun) FROM h71_businesslog.emaillog")),
              QStringLiteral("-1|kim|0"));
    // bigo joins sender, sender address, recipient, recipient address and subject with "//". More
    // text follows the subject, so only the start is compared. The quotes and the backslash must
    // survive the INSERT.
    EXPECT_TRUE(db.Scalar(QStringLiteral("SELECT bigo FROM h71_businesslog.emaillog"))
                    .startsWith(QStringLiteral("벼루상사//sales@example.com//홍길동//hong@example.com//12월 '명세서'\\//")));
    // Only the database goes; the account stays on the server, which the IF NOT EXISTS above
    // allows for.
    db.Exec(QStringLiteral("DROP DATABASE h71_businesslog"));
}

// After a mail that went out, the maker's usage log: left out with a log
// line where the deployment did not set it up; where it is set but no
// server answers (neither the management server nor the download site that
// publishes its address, a plain HTTP server here), one box says the mail
// was sent and only its count could not be reported.
TEST_F(MailWindows, SentMailIsNeverToldAsAFailureByTheUsageLog)
{
    MsgTest::SmtpServer smtp;
    ASSERT_FALSE(smtp.port.isEmpty());
    MsgTest::WebServer web;
    ASSERT_FALSE(web.port.isEmpty());
    // Listening without a port number lets the system pick a free one. After close nothing listens
    // there, so a connection to it finds no server.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int noServer = probe.serverPort();
    probe.close();
    // Static, because a lambda converts to the plain function pointer Qt wants only if it captures
    // nothing. The list outlives the test body and is therefore cleared on entry.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler old = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines << m; });
    // Restores the message handler and removes the fetcher even when an ASSERT returns early. The
    // fetcher refers to a local of this test and must not be called after it.
    struct Back {
        QtMessageHandler h;
        ~Back()
        {
            qInstallMessageHandler(h);
            modMyServerInfo::SetFetcher({});
        }
    } back{old};
    // One setup of the usage log, with the box text the user must see and a part of the log line
    // that must appear.
    struct Case {
        const char* what;
        bool set;
        QString told;  // the one box; empty: none
        QString logged;
    };
    const Case cases[] = {
        {"not set", false, {}, QStringLiteral("the sent mail is not counted")},
        {"set, no server answers", true,
         QStringLiteral("이메일은 정상적으로 전송되었습니다.\r\n보낸 건수만 제작사 서버에 알리지 못했습니다. 다시 보내지 않아도 됩니다."),
         QStringLiteral("cannot be reached")},
    };
    // Counts address lookups made while the log is not set up; it must stay 0.
    int fetched = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MailSetup::Maker m;
        // Both cases get the web addresses, so the cases differ just in the log account and the
        // lookup settings.
        m.webServer = QStringLiteral("http://127.0.0.1:") + web.port;
        m.memberCheckUrl = m.webServer + QStringLiteral("/member/check");
        if (c.set) {
            m.logUser = QStringLiteral("h71log");
            m.logPassword = QStringLiteral("logpw");
            // The log port is the one closed above, so the direct way to the log server fails.
            m.logPort = noServer;
            modMyServerInfo::SetManageDBHostName(QStringLiteral("127.0.0.1"));
            VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Options"), QStringLiteral("DownloadHost"),
                                    QStringLiteral("127.0.0.1:") + web.port);
            // Takes out the counting fetcher of the first case, so lookups made in this case don't
            // raise the counter.
            modMyServerInfo::SetFetcher({});
        } else {
            // Nothing may be looked up where nothing is set.
            modMyServerInfo::SetFetcher([&](const QString&, int, QByteArray*, QString* step) {
                // Returning false with a step name reports a failed lookup; the counter shows that
                // one was tried at all.
                ++fetched;
                *step = QStringLiteral("open");
                return false;
            });
        }
        // m is new in each pass, so in the first case the log account is stored empty.
        MailSetup::SaveMaker(m);
        ownServer(smtp.port);
        FrmSendMail::g_sEmailUserID = QStringLiteral("kim");
        FrmSendMail::g_sEmailUserName = QStringLiteral("벼루상사");
        // Both cases share one SMTP server, so the count is compared with its value before the
        // click: 0 to 1, then 1 to 2.
        const int sentBefore = smtp.Count();
        lines.clear();
        auto* f = new FrmSendMail;
        f->Load();
        f->Show();
        // Cleared after Show, so that the boxes collected below come from the send alone.
        TestEnv::Clear();
        QTest::mouseClick(f->BtnSend, Qt::LeftButton);
        EXPECT_EQ(smtp.Count(), sentBefore + 1);
        ASSERT_FALSE(TestEnv::Notices().isEmpty());
        EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("이메일을 전송하였습니다."));
        // The whole list is compared, so a second box fails the test just as a missing one does.
        QStringList boxes;
        for (const TestEnv::Box& b : TestEnv::Boxes())
            boxes << b.prompt;
        EXPECT_EQ(boxes, c.told.isEmpty() ? QStringList() : QStringList{c.told});
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(c.logged); }))
            << lines.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(f->IsLoaded());
    }
    EXPECT_EQ(fetched, 0);
}

// Takes the settings panel through a save with nothing typed, two refused saves and a good one,
// then sends test mails from it. A save that is accepted closes the panel, a refused one leaves it
// open.
TEST_F(MailWindows, SettingsPanelChecksStoresAndSendsATestMail)
{
    MsgTest::SmtpServer smtp;
    ASSERT_FALSE(smtp.port.isEmpty());
    auto* f = new FrmSendMail;
    f->Load();
    f->Show();
    QTest::mouseClick(f->btnMailSetup, Qt::LeftButton);
    EXPECT_TRUE(f->SetupShown());
    // The maker's server needs nothing typed; the own server every box.
    QTest::mouseClick(f->btnSaveSetup, Qt::LeftButton);
    EXPECT_FALSE(f->SetupShown());
    QTest::mouseClick(f->btnMailSetup, Qt::LeftButton);
    f->optMailType[1]->setChecked(true);
    // The web option can't be chosen together with the own server.
    EXPECT_FALSE(f->chkWeb->isEnabled());
    QTest::mouseClick(f->btnSaveSetup, Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("[보내는 메일서버]가 입력되지 않았습니다.")));
    // Box order: server, port, id, password, address. The address has no dot after the @, so it is
    // the one entry refused.
    const QString values[5] = {QStringLiteral("127.0.0.1"), smtp.port, QStringLiteral("kim"), QStringLiteral("secret"),
                               QStringLiteral("sales@example")};
    for (int i = 0; i < 5; ++i)
        f->txtSetup[i]->setText(values[i]);
    QTest::mouseClick(f->btnSaveSetup, Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("[메일주소] 형식이 잘못되었습니다.")));
    EXPECT_TRUE(f->SetupShown());
    // Blanks around the address pass the check and aren't trimmed: the compose window shows the
    // text as typed.
    f->txtSetup[4]->setText(QStringLiteral(" sales@example.com "));
    QTest::mouseClick(f->btnSaveSetup, Qt::LeftButton);
    EXPECT_FALSE(f->SetupShown());
    EXPECT_EQ(f->TxtSendMail->text(), QStringLiteral(" sales@example.com "));

    // The password is in the credential store only.
    const QString store = MsgTest::Read(VbSettings::StoreFile(AppEnv::AppTitle()));
    // Both the plain and the encoded form are searched for, because the encoded form is how older
    // settings held the password.
    EXPECT_FALSE(store.contains(QStringLiteral("secret")));
    EXPECT_FALSE(store.contains(modRadix64::EncodeStr(QStringLiteral("secret"))));
    EXPECT_EQ(MailSetup::Load().pwd, QStringLiteral("secret"));

    // The test mail to the address typed in the input box.
    modInputBox::SetHandler([](const modInputBox::InputRequest&) { return QStringLiteral("test@example.com"); });
    TestEnv::Clear();
    QTest::mouseClick(f->btnMailSetup, Qt::LeftButton);
    QTest::mouseClick(f->btnTest, Qt::LeftButton);
    ASSERT_EQ(smtp.Count(), 1);
    EXPECT_EQ(smtp.Mail(1)[QStringLiteral("subject")].toString(), QStringLiteral("테스트 메일입니다."));
    EXPECT_TRUE(smtp.Mail(1)[QStringLiteral("body")].toString().startsWith(QStringLiteral("[본 메일은 테스트입니다. 보낸시각: ")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("[test@example.com]메일을 확인해보세요.")));
    // A wrong password: the transport's report, then the failure box.
    f->txtSetup[3]->setText(QStringLiteral("wrong"));
    TestEnv::Clear();
    QTest::mouseClick(f->btnTest, Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("암호를 받아들이지 않았습니다")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("이메일 전송 실패!")));
    f->Unload();
}

// The first Load moves an encoded password from the settings store to the credential store and
// empties the old entry. The second Load must give the same password with the old entry gone.
TEST_F(MailWindows, StoredPasswordsMoveOutOfTheSettingsStore)
{
    VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("SMTP_PWD"),
                            modRadix64::EncodeStr(QStringLiteral("old-pw")));
    EXPECT_EQ(MailSetup::Load().pwd, QStringLiteral("old-pw"));
    EXPECT_TRUE(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("SMTP_PWD")).isEmpty());
    EXPECT_EQ(MailSetup::Load().pwd, QStringLiteral("old-pw"));
    // Without a credential store nothing is remembered, and saving says so.
    SecretStore::InstallMemory(false);
    MailSetup::Settings s;
    s.pwd = QStringLiteral("x");
    // A save that can't keep the password returns false and must not fall back to the settings
    // store.
    EXPECT_FALSE(MailSetup::Save(s));
    EXPECT_TRUE(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("SMTP_PWD")).isEmpty());
}

TEST_F(MailWindows, AddressForm)
{
    struct {
        const char* text;
        bool ok;
    } cases[] = {{"kim@example.com", true}, {"  kim@mail.example.co.kr ", true}, {"", false}, {"kim@example", false},
                 {"kim@example.", false},   {"kim@.example.com", false},        {"@example.com", false},
                 {"ki m@example.com", false}, {"kim;@example.com", false},      {"kim&x@example.com", false}};
    for (const auto& c : cases)
        EXPECT_EQ(MailSetup::IsMailAddress(QString::fromUtf8(c.text)), c.ok) << c.text;
}

TEST_F(MailWindows, MemberLoginAndWebFormAgainstTheWebServer)
{
    MsgTest::WebServer web;
    ASSERT_FALSE(web.port.isEmpty());
    // An empty name means the login was refused. Quotes and backslashes in id and password must
    // reach the server as plain text, so the last entry is just an unknown login.
    struct {
        const char* id;
        const char* pw;
        const char* name;
    } cases[] = {{"kim", "pa'ss\\", "벼루상사"}, {"lee", "pw", "이영희"}, {"none", "pw", "Unknown"}, {"kim", "pass", ""},
                 {"x' OR '1'='1", "x' OR '1'='1", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(FrmEmailLogin::priv_CheckMemberID(QString::fromUtf8(c.id), QString::fromUtf8(c.pw)), QString::fromUtf8(c.name))
            << c.id;

    // The login window remembers the id and, when asked, the password (never in the settings store).
    auto* login = new FrmEmailLogin;
    login->Load();
    login->Show();
    login->txtUserID->setText(QStringLiteral("kim"));
    // The click goes near the left edge, where the check mark is. The middle of a wide check box
    // can lie beyond its label, where a click does nothing.
    QTest::mouseClick(login->chkpwdSave, Qt::LeftButton, {}, QPoint(3, 3));
    login->txtPassword->setText(QStringLiteral("pa'ss\\"));
    QString remembered;
    // OK has not been clicked: with the box ticked, the password is stored as soon as its text
    // changes, and the id likewise.
    EXPECT_EQ(SecretStore::Read(AppEnv::AppTitle(), QStringLiteral("email_passwd"), &remembered), SecretStore::Status::Ok);
    EXPECT_EQ(remembered, QStringLiteral("pa'ss\\"));
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("email_userid")), QStringLiteral("kim"));
    EXPECT_FALSE(MsgTest::Read(VbSettings::StoreFile(AppEnv::AppTitle())).contains("pa'ss"));
    QTest::mouseClick(login->chkpwdSave, Qt::LeftButton, {}, QPoint(3, 3));
    // Clearing the check mark deletes the stored password at once.
    EXPECT_EQ(SecretStore::Read(AppEnv::AppTitle(), QStringLiteral("email_passwd"), &remembered), SecretStore::Status::NotFound);
    login->txtPassword->setText(QStringLiteral("wrong"));
    QTest::mouseClick(login->cmdOK, Qt::LeftButton);
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("ID 또는 비밀번호가 맞지 않습니다.")));
    login->Unload();

    // The web form: one POST with every field whole and the picture as a file; only "OK" is success.
    auto* w = new FrmSendWebMail;
    w->Load();
    // The memo holds a line break and the characters & = #, which have a meaning of their own in
    // form data, to show that the field isn't cut or split.
    w->SetMail(QStringLiteral("벼루"), QStringLiteral("a@example.com"), QStringLiteral("홍길동"), QStringLiteral("hong@example.com"),
               QStringLiteral("명세서"), QStringLiteral("줄1\r\n& = #줄2"), page);
    EXPECT_TRUE(w->SubmitWebMail());
    const QJsonObject got = web.Json(QStringLiteral("webmail.json"));
    // The web form puts its own notice in front of the memo, saying that replies are not possible,
    // unlike the notice of the SMTP mail.
    EXPECT_EQ(got[QStringLiteral("fields")].toObject()[QStringLiteral("memo")].toString(),
              QStringLiteral("[본 메일은 회신이 불가능 하므로 담당자에게 전화로 연락 바랍니다.]줄1\r\n& = #줄2"));
    EXPECT_EQ(got[QStringLiteral("fields")].toObject()[QStringLiteral("tomail")].toString(), QStringLiteral("hong@example.com"));
    EXPECT_EQ(QByteArray::fromBase64(got[QStringLiteral("files")].toObject()[QStringLiteral("upfile")].toObject()[QStringLiteral("data")]
                                         .toString()
                                         .toLatin1()),
              QByteArray(5000, 'j'));
    // The same window can be filled and submitted again; this submit is answered with something
    // other than success.
    w->SetMail(QString(), QString(), QString(), QString(), QStringLiteral("fail"), QString(), page);
    EXPECT_FALSE(w->SubmitWebMail());
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("웹 메일 전송에 실패했습니다.")));
    w->Unload();
}

// A sheet has two columns and eight rows, filled row by row. Starting at 16 leaves one place, so
// label 1 ends the first sheet and labels 2 and 3 open the next.
TEST_F(MailWindows, LabelsFillTheSheetFromTheStartPosition)
{
    PrnRecorder rec;
    // Must be in place before PrnInit, so that the job draws into the recorder and not on a
    // printer.
    modVBPrint::SetPrinterFactory([&rec](const QString&, int) { return PrnTargets::Recorder(&rec); });
    QList<DmLabels::Label> labels;
    for (int i = 1; i <= 3; ++i)
        labels.append({QStringLiteral("상호%1").arg(i), QStringLiteral("주소%1").arg(i), QStringLiteral("번지"),
                       QStringLiteral("12345"), QStringLiteral("02-1")});
    modVBPrint::PrnInit(nullptr, QString(), 0, 0, 1, 6);
    DmLabels::Draw(labels, 16, 2, 3, true);
    modVBPrint::PrnEndDoc();
    // The job is let go before the factory is taken out. Both refer to the local recorder, which
    // ends with this test.
    modVBPrint::ResetJob();
    modVBPrint::SetPrinterFactory({});
    // Finds a text on a page by exact match and gives its corner in millimetres (inches times
    // 25.4), or (-1, -1) if it isn't there.
    auto at = [&](int page, const QString& text) {
        for (const auto& t : rec.Texts(page))
            if (t.text == text)
                return t.TopLeftInch() * 25.4;
        return QPointF(-1, -1);
    };
    // Position 16: right column of the eighth row; then positions 1 and 2 of the next sheet.
    const QPointF first = at(1, QStringLiteral("주소1"));
    // Position 16 has (16 - 1) / 2 = 7 full rows above it and stands in the second column: x = 3 +
    // 3 + 102.06 + 3 = 111.06 mm, y = 2 + 237.02 + 5 = 244.02 mm. The 2 and the last 3 before
    // "true" in Draw are the top and left offsets.
    EXPECT_NEAR(first.x(), 3 + 3 + 102.06 + 3, 0.5);
    EXPECT_NEAR(first.y(), 2 + 7 * 33.86 + 5, 1.5);
    const QPointF second = at(2, QStringLiteral("주소2")), third = at(2, QStringLiteral("주소3"));
    // Position 1 has no column or row step: x = 3 + 3 + 3 = 9, y = 2 + 5 = 7.
    EXPECT_NEAR(second.x(), 9, 0.5);
    EXPECT_NEAR(second.y(), 7, 1.5);
    EXPECT_NEAR(third.x() - second.x(), 102.06, 0.5);
    EXPECT_EQ(at(2, QStringLiteral("Tel.02-1")).x() > 0, true);
    // A five-character postcode fills the last five of seven places.
    EXPECT_EQ(DmLabels::ZipPlaces(QStringLiteral("12345")), QStringLiteral("    1 2 3 4 5"));
    EXPECT_NEAR(at(1, QStringLiteral("    1 2 3 4 5")).x(), 3 + 3 + 102.06 + 60, 0.5);
    EXPECT_EQ(DmLabels::ZipPlaces(QStringLiteral("1234567")), QStringLiteral("1 2 3 4 5 6 7"));
    // No empty sheet after a full one.
    EXPECT_TRUE(rec.Texts(3).isEmpty());
}

TEST_F(MailWindows, PreviewMailButtonSavesThePageAndOpensTheLogin)
{
    // The preview opens the login by its registered name, so the form must be registered before
    // the click.
    FormRegistry::Register(QStringLiteral("FrmEmailLogin"), [] { return new FrmEmailLogin; });
    auto* pv = new FrmPrintPreview;
    pv->Load();
    // The mail button stays hidden until SyncSendMailView hands over the mail's data.
    EXPECT_TRUE(pv->btnSendMail()->isHidden());
    pv->SyncSendMailView(QStringLiteral("벼루상사"), QStringLiteral("a@example.com"), QStringLiteral("홍길동"),
                         QStringLiteral("hong@example.com"), QStringLiteral("거래명세서"), true, true);
    pv->Show();
    EXPECT_FALSE(pv->btnSendMail()->isHidden());
    EXPECT_TRUE(pv->btnPrint()->isHidden());
    modVBPrint::PrnInit(pv->picPaper()->Target(), QString(), 0, 0, 1, 5);
    modVBPrint::PrintText(3, 10, QStringLiteral("거래처명"));
    QStringList opened;
    ModalSteps steps;
    // The steps are set before the click, because the click doesn't return while the login is
    // open. Hiding the form ends its modal loop.
    steps.PlayModals({[&](TaskForm* f) {
        opened << f->Name();
        f->Hide();
    }});
    // Yes to the one-page notice also stores that it need not be shown again, as checked below.
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    QTest::mouseClick(pv->btnSendMail(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList{QStringLiteral("FrmEmailLogin")});
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("1페이지만 이메일로 전송됩니다.")));
    EXPECT_EQ(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("NoticeSkip_EMail1Page")),
              QStringLiteral("1"));
    const PreviewMail::Draft& d = PreviewMail::Current();
    EXPECT_EQ(d.filePath, AppEnv::AppFile(QStringLiteral("prtimg.jpg")));
    EXPECT_EQ(d.subject, QStringLiteral("거래명세서"));
    // QImage has width 0 for a file it can't decode, so the plain bytes from SetUp would fail
    // here; a real picture must have been saved.
    EXPECT_TRUE(QImage(d.filePath).width() > 0);
    // The step only hid the login, so it may still be registered as open and is unloaded here.
    if (TaskForm* login = FormRegistry::Find(QStringLiteral("FrmEmailLogin")))
        login->Unload();
}
