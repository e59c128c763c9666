// Mail over SMTP to a real server on the loopback address (aiosmtpd, started
// here), and the sender-program road with a fake program.
#include "MessagingTest.h"
#include "core/util/AppEnv.h"
#include "core/util/Cp949.h"
#include "core/util/modRadix64.h"
#include "messaging/FrmEmailLogin.h"
#include "messaging/MailSetup.h"
#include "messaging/modEMail_CDO.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {
// Between them the tests drive three ways out for a mail: SMTP straight to a script server, the
// hand-off to a sender program, and the e-mail service's member check over HTTP. Settings go into
// modEMail_CDO or MailSetup first, then the send is called, then the test reads what arrived or
// which message box appeared.
class MailTransport : public ::testing::Test {
protected:
    // The tests leave attachments, the fake program and its got folder under AppPath(), so each
    // one starts by resetting the folders.
    void SetUp() override { TestEnv::ResetFolders(); }
};
}

TEST_F(MailTransport, MailWithAttachmentReachesTheServer)
{
    // The constructor empties the output folder before it starts the script, so the first mail is
    // mail1.json and Count() begins at 0. The port stays empty if the script prints nothing within
    // 15 seconds.
    MsgTest::SmtpServer srv;
    ASSERT_FALSE(srv.port.isEmpty()) << "aiosmtpd did not start";
    const QString jpg = AppEnv::AppPath() + QStringLiteral("/prtimg.jpg");
    QByteArray bytes;
    // 7 and 256 share no factor, so the 3000 bytes run through all 256 values, zero, CR and LF
    // included (i = 37 gives 259, stored as 3). A transfer that changed line ends or stopped at a
    // zero byte would fail the comparison below.
    for (int i = 0; i < 3000; ++i)
        bytes.append(char(i * 7));
    QFile f(jpg);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing writes the buffered bytes to disk; the send gets only the path.
    f.close();

    modEMail_CDO::SetSmtpServer(QStringLiteral("127.0.0.1"), QStringLiteral("kim"), QStringLiteral("secret"), srv.port, false);
    // The empty second path must be skipped, not reported as a missing file; the server is
    // expected to see one attachment.
    ASSERT_TRUE(modEMail_CDO::CDOSendMail_sFile(QStringLiteral("\"홍길동(구매부)\" <hong@example.com>"),
                                                QStringLiteral("\"벼루상사\" <sales@example.com>"),
                                                QStringLiteral("12월 거래명세서입니다"), QStringLiteral("[안내]\r\n확인 부탁드립니다."),
                                                {jpg, QString()}));
    ASSERT_EQ(srv.Count(), 1);
    const QJsonObject m = srv.Mail(1);
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("12월 거래명세서입니다"));
    // The parentheses of a name go out as blanks.
    const QString to = m[QStringLiteral("to")].toString();
    // Uses contains() because the closing parenthesis becomes a blank too, at the end of the name,
    // and the check does not depend on whether that blank survives.
    EXPECT_TRUE(to.contains(QStringLiteral("홍길동 구매부")) && to.contains(QStringLiteral("<hong@example.com>")) &&
                !to.contains(QLatin1Char('(')))
        << to.toStdString();
    EXPECT_TRUE(m[QStringLiteral("from")].toString().contains(QStringLiteral("벼루상사")));
    // Sender and recipient of the SMTP dialogue are bare addresses; the display names appear only
    // in the from and to headers.
    EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("sales@example.com"));
    EXPECT_EQ(m[QStringLiteral("rcpt")].toArray().first().toString(), QStringLiteral("hong@example.com"));
    EXPECT_TRUE(m[QStringLiteral("login")].toBool());
    EXPECT_EQ(m[QStringLiteral("body")].toString(), QStringLiteral("[안내]\r\n확인 부탁드립니다."));
    const QJsonArray files = m[QStringLiteral("files")].toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("prtimg.jpg"));
    EXPECT_EQ(QByteArray::fromBase64(files[0].toObject()[QStringLiteral("data")].toString().toLatin1()), bytes);
    EXPECT_TRUE(TestEnv::Boxes().isEmpty());
}

TEST_F(MailTransport, RefusalsAreReportedAndNothingIsSent)
{
    MsgTest::SmtpServer srv;
    ASSERT_FALSE(srv.port.isEmpty()) << "aiosmtpd did not start";
    // The three cases fail at different points: the login, the server's answer to the recipient,
    // and an address without a domain. Each has its own message.
    struct Case {
        const char* user;
        const char* password;
        const char* to;
        const char* box;
    } cases[] = {
        {"kim", "wrong", "\"a\" <a@example.com>", "사용자 ID 또는 암호를 받아들이지 않았습니다."},
        {"kim", "secret", "\"a\" <refuse@example.com>", "받는 사람 주소를 거부했습니다."},
        {"kim", "secret", "\"a\" <nobody>", "받는사람 메일주소가 잘못되었습니다."},
    };
    for (const Case& c : cases) {
        // Without this, a box left by the previous case could satisfy HasBox().
        TestEnv::Clear();
        modEMail_CDO::SetSmtpServer(QStringLiteral("127.0.0.1"), QString::fromUtf8(c.user), QString::fromUtf8(c.password),
                                    srv.port, false);
        EXPECT_FALSE(modEMail_CDO::CDOSendMail(QString::fromUtf8(c.to), QStringLiteral("\"b\" <b@example.com>"),
                                               QStringLiteral("제목"), QStringLiteral("본문"), QString()))
            << c.to;
        EXPECT_TRUE(TestEnv::HasBox(QString::fromUtf8(c.box))) << c.box;
    }
    // A missing attachment stops the send before the server is reached.
    TestEnv::Clear();
    // The settings of the last case are still in force, and they hold a login the server accepts,
    // so only the missing file can stop this send.
    EXPECT_FALSE(modEMail_CDO::CDOSendMail(QStringLiteral("\"a\" <a@example.com>"), QStringLiteral("\"b\" <b@example.com>"),
                                           QStringLiteral("제목"), QString(), AppEnv::AppPath() + QStringLiteral("/없음.jpg")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("첨부파일을 찾을 수 없습니다")));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("Module : modEMail_CDO")));
    // Covers all four attempts, the three cases and the missing attachment.
    EXPECT_EQ(srv.Count(), 0);
}

TEST_F(MailTransport, SenderProgramGetsTwelveLinesAndThePasswordOnItsInput)
{
    const QString program = AppEnv::AppPath() + QStringLiteral("/NrEmailSender.exe");
    // Has to run before FakeProgram() creates the file, as it expects the program to be missing.
    EXPECT_FALSE(modEMail_CDO::SendMailByProgram(QStringLiteral("a@example.com"), QString(), QStringLiteral("b@example.com"),
                                                 QString(), QStringLiteral("s"), QString(), {}));
    EXPECT_TRUE(TestEnv::HasBox(QStringLiteral("메일 전송 프로그램을 찾을 수 없습니다.")));

    // The script writes to got/ relative to its working folder, so finding the results under
    // AppPath() also proves where it was started. With readInput it runs cat until its input ends,
    // so the sender has to close that input.
    MsgTest::FakeProgram(program, 0, true);
    modEMail_CDO::SetSmtpServer(QStringLiteral("mail.example.com"), QStringLiteral("byeoru"), QStringLiteral("pa;ss"),
                                QStringLiteral("587"), true);
    EXPECT_TRUE(modEMail_CDO::SendMailByProgram(QStringLiteral("hong@example.com"), QStringLiteral("홍길동"),
                                                QStringLiteral("me@example.com"), QString(), QStringLiteral("명세서"),
                                                QStringLiteral("본문"), {QStringLiteral("/tmp/a.jpg"), QString(), QStringLiteral("/tmp/b.pdf")}));
    const QString got = AppEnv::AppPath() + QStringLiteral("/got/");
    // No WaitParam() is needed: the call's result depends on the exit code, so the script has
    // ended by now.
    EXPECT_EQ(MsgTest::Read(got + QStringLiteral("param.txt")), QByteArray("NR"));
    // The file is CP949 with CRLF line ends. Empty paths are dropped and each remaining one ends
    // in a semicolon, true becomes smtp_ssl=1, and the id is encoded. The smtp_pwd line stays, but
    // empty.
    EXPECT_EQ(Cp949::ToUnicode(MsgTest::Read(got + QStringLiteral("NrEmailSender_Data.dat"))),
              QStringLiteral("fr_addr=me@example.com\r\nfr_name=\r\nto_addr=hong@example.com\r\nto_name=홍길동\r\n"
                             "subject=명세서\r\nfiles=/tmp/a.jpg;/tmp/b.pdf;\r\nis_html=0\r\nsmtp_host=mail.example.com\r\n"
                             "smtp_port=587\r\nsmtp_ssl=1\r\nsmtp_id=") +
                  modRadix64::EncodeStr(QStringLiteral("byeoru")) + QStringLiteral("\r\nsmtp_pwd=\r\n"));
    EXPECT_EQ(Cp949::ToUnicode(MsgTest::Read(got + QStringLiteral("NrEmailSender_Body.dat"))), QStringLiteral("본문\r\n"));
    // Unlike the id, the password arrives unencoded, closed by one CRLF.
    EXPECT_EQ(MsgTest::Read(got + QStringLiteral("stdin.txt")), QByteArray("pa;ss\r\n"));

    // Only exit code 0 is a sent mail.
    for (int code : {1, 2}) {
        MsgTest::FakeProgram(program, code, true);
        EXPECT_FALSE(modEMail_CDO::SendMailByProgram(QStringLiteral("a@example.com"), QString(), QStringLiteral("b@example.com"),
                                                     QString(), QStringLiteral("s"), QString(), {}))
            << code;
    }
}

// Korean names and long subjects go out as the standards write them: a
// reader's standard parser gives the text back, and no header line carries
// raw 8-bit bytes or an encoded word above 75 characters.
TEST_F(MailTransport, KoreanSubjectAndFileNamesSurviveAStandardParser)
{
    MsgTest::SmtpServer srv;
    ASSERT_FALSE(srv.port.isEmpty()) << "aiosmtpd did not start";
    const QStringList names = {QStringLiteral("거래명세서.pdf"), QStringLiteral("2026년 12월 벼루상사 거래명세서 및 세금계산서 사본 (최종본) 입니다.pdf"),
                               QStringLiteral("plain name.jpg")};
    QStringList paths;
    for (const QString& n : names) {
        QDir().mkpath(AppEnv::AppPath() + QStringLiteral("/att"));
        paths << AppEnv::AppPath() + QStringLiteral("/att/") + n;
        QFile f(paths.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each file holds its own name, so swapped attachments show up in the content check as
        // well. The QFile closes at the end of each pass, before the send.
        f.write(n.toUtf8());
    }
    const QString subject = QStringLiteral("[벼루상사] 2026년 12월분 거래명세서와 세금계산서를 보내드리오니 확인하시고 회신 부탁드립니다 - 담당 홍길동");
    modEMail_CDO::SetSmtpServer(QStringLiteral("127.0.0.1"), QStringLiteral("kim"), QStringLiteral("secret"), srv.port, false);
    ASSERT_TRUE(modEMail_CDO::CDOSendMail_sFile(QStringLiteral("\"홍길동\" <hong@example.com>"),
                                                QStringLiteral("\"벼루상사\" <sales@example.com>"), subject, QStringLiteral("본문"),
                                                paths));
    ASSERT_EQ(srv.Count(), 1);
    const QJsonObject m = srv.Mail(1);
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), subject);
    const QJsonArray files = m[QStringLiteral("files")].toArray();
    ASSERT_EQ(files.size(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(files[i].toObject()[QStringLiteral("name")].toString(), names[i]);
        EXPECT_EQ(QByteArray::fromBase64(files[i].toObject()[QStringLiteral("data")].toString().toLatin1()), names[i].toUtf8());
    }
    const QString raw = m[QStringLiteral("raw")].toString();
    int words = 0;
    for (const QString& line : raw.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("Content-Transfer-Encoding: base64")) || line.isEmpty())
            continue;
        // Header lines are told by their shape: a colon, or a leading blank for a folded
        // continuation. Base64 text contains neither, so body lines drop out.
        bool header = line.contains(QLatin1Char(':')) || line.startsWith(QLatin1Char(' '));
        if (!header)
            continue;
        for (QChar ch : line)
            EXPECT_LT(ch.unicode(), 128) << line.toStdString();
        qsizetype at = 0;
        while ((at = line.indexOf(QLatin1String("=?"), at)) >= 0) {
            // The search starts 18 characters in because "?=" can also occur early: in
            // =?UTF-8?Q?=EA the payload's first "=" follows the "?" at index 9.
            const qsizetype end = line.indexOf(QLatin1String("?="), at + 2 + 16);
            // An unclosed word gives -1. Going on would set at back to 1 and could find the same
            // word forever.
            ASSERT_GT(end, at);
            // end points at the closing "?=", hence the 2: a word from 9 with end at 82 is 75 long
            // and just passes.
            EXPECT_LE(end + 2 - at, 75) << line.toStdString();
            ++words;
            at = end + 2;
        }
    }
    // The subject's 43 Hangul syllables take 129 bytes in UTF-8. A 75-character base64 word has 60
    // characters left for data, which is 45 bytes, so three words are the least.
    EXPECT_GE(words, 3) << raw.left(2000).toStdString();
}

// A server that drops the line after its greeting, or none at all: the
// user reads Korean, never the library's English.
TEST_F(MailTransport, FailuresAreToldInKorean)
{
    MsgTest::PyServer hangup("hangup_server.py", TestEnv::TempRoot() + QStringLiteral("/hangup"));
    ASSERT_FALSE(hangup.port.isEmpty());
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    // Listening first yields a free port number. It must be read before close(), after which
    // serverPort() returns 0 and connections to that port are refused.
    const QString closedPort = QString::number(closed.serverPort());
    closed.close();
    struct Case {
        QString port;
        const char* said;
    } cases[] = {{hangup.port, "연결이 끊어져"}, {closedPort, "접속할 수 없습니다"}};
    for (const Case& c : cases) {
        TestEnv::Clear();
        modEMail_CDO::SetSmtpServer(QStringLiteral("127.0.0.1"), QStringLiteral("kim"), QStringLiteral("secret"), c.port, false);
        EXPECT_FALSE(modEMail_CDO::CDOSendMail(QStringLiteral("\"a\" <a@example.com>"), QStringLiteral("\"b\" <b@example.com>"),
                                               QStringLiteral("제목"), QStringLiteral("본문"), QString()));
        ASSERT_FALSE(TestEnv::Boxes().isEmpty());
        const QString box = TestEnv::Boxes().last().prompt;
        EXPECT_TRUE(box.contains(QString::fromUtf8(c.said))) << box.toStdString();
        // Cuts out the reason alone, from its label to the next line end, since other lines of a
        // box may hold Latin text such as a module name.
        const QString said = box.section(QStringLiteral("오류내용: "), 1).section(QStringLiteral("\r\n"), 0, 0);
        // Three letters in a row are needed for a match, so a short term such as ID is allowed.
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]{3,}"));
        EXPECT_FALSE(said.contains(latin)) << said.toStdString();
    }
    // The e-mail service's login on a web server that drops the line or is not there.
    for (const Case& c : cases) {
        TestEnv::Clear();
        MailSetup::Maker m;
        m.memberCheckUrl = QStringLiteral("http://127.0.0.1:") + c.port + QStringLiteral("/member/check");
        // The member check takes its address from the saved settings, so they are stored before
        // the call.
        MailSetup::SaveMaker(m);
        EXPECT_TRUE(FrmEmailLogin::priv_CheckMemberID(QStringLiteral("kim"), QStringLiteral("pw")).isEmpty());
        ASSERT_FALSE(TestEnv::Boxes().isEmpty());
        const QString box = TestEnv::Boxes().last().prompt;
        EXPECT_TRUE(box.startsWith(QStringLiteral("e메일 발송 서비스에 접속할 수 없습니다."))) << box.toStdString();
        static const QRegularExpression latin(QStringLiteral("[A-Za-z]{3,}"));
        // Here the whole box is tested; the single "e" of e메일 stays below the three-letter limit.
        EXPECT_FALSE(box.contains(latin)) << box.toStdString();
    }
}
