// The e-mail road as a user takes it: a statement's preview shows the mail
// button with the customer filled in; the button leads through the e-mail
// service login and the compose window to a mail on a loopback SMTP server.
#include "MessagingTest.h"
#include "core/util/SecretStore.h"
#include "documents/DocumentForms.h"
#include "documents/FrmPrn_saleopt.h"
#include "messaging/FrmEmailLogin.h"
#include "messaging/FrmSendMail.h"
#include "messaging/FrmTool_SMS.h"
#include "messaging/MailSetup.h"
#include "print/FrmPrintPreview.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/FirmFixture.h"
#include "support/ModalSteps.h"
#include "ui/grid/WindowStarts.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
class MailRoad : public FirmTest {
protected:
    void SetUp() override
    {
        TestEnv::ResetFolders();
        FirmTest::SetUp();
        SecretStore::InstallMemory();
        DocumentForms::Register();
        MessagingForms::Register();
        modVBPrint::SetPrinterFactory([this](const QString&, int) { return PrnTargets::Recorder(&rec); });
    }
    void TearDown() override
    {
        FormRegistry::SetModalHandler({});
        FormRegistry::UnloadAll();
        modVBPrint::ResetJob();
        modVBPrint::SetPrinterFactory({});
        FirmTest::TearDown();
    }
    PrnRecorder rec;
};
}

TEST_F(MailRoad, StatementPreviewMailsThePageToTheCustomer)
{
    REQUIRE_FIRM();
    MsgTest::SmtpServer smtp;
    ASSERT_FALSE(smtp.port.isEmpty()) << "aiosmtpd did not start";
    MsgTest::WebServer web;
    ASSERT_FALSE(web.port.isEmpty());
    MailSetup::Settings own;
    own.type = 1;
    own.url = QStringLiteral("127.0.0.1");
    own.port = smtp.port;
    own.id = QStringLiteral("kim");
    own.pwd = QStringLiteral("secret");
    own.email = QStringLiteral("sales@example.com");
    ASSERT_TRUE(MailSetup::Save(own));

    Exec("UPDATE customer SET compname = '(주)한빛상사', email = 'hong', emaildomain = 'example.com' WHERE code = 'C0000001'");
    Exec("UPDATE office SET compname = '벼루상사', email = 'office@example.com' WHERE code = 1");
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate, gatype, tcode) "
         "VALUES ('261201010001', 1, 'C0000001', 'P00001', '볼트', 2, 1000, 2000, 200, 2200, '2026-12-01', 0, 1)");

    bool mailShown = false, printShown = false;
    QString recMail, recName, subject;
    ModalSteps steps;
    steps.PlayModals({
        [](TaskForm* f) {
            ASSERT_TRUE(qobject_cast<FrmPrn_saleopt*>(f));
            f->findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
        },
        [&](TaskForm* f) {
            auto* pv = qobject_cast<FrmPrintPreview*>(f);
            ASSERT_TRUE(pv);
            mailShown = !pv->btnSendMail()->isHidden();
            printShown = !pv->btnPrint()->isHidden();
            if (mailShown)
                QTest::mouseClick(pv->btnSendMail(), Qt::LeftButton);
            else
                pv->btnClose()->click();
        },
        [](TaskForm* f) {
            auto* login = qobject_cast<FrmEmailLogin*>(f);
            ASSERT_TRUE(login);
            QTest::keyClicks(login->txtUserID, QStringLiteral("kim"));
            QTest::keyClicks(login->txtPassword, QStringLiteral("pa'ss\\"));
            QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        },
        [&](TaskForm* f) {
            auto* mail = qobject_cast<FrmSendMail*>(f);
            ASSERT_TRUE(mail);
            recName = mail->TxtReceName->text();
            recMail = mail->TxtRecMail->text();
            subject = mail->TxtSubject->text();
            QTest::mouseClick(mail->BtnSend, Qt::LeftButton);
        },
    });
    TestEnv::QueueAnswers({modMsgBox::AnsYes});
    StatementStart start;
    start.date = QStringLiteral("2026-12-01");
    start.custCode = QStringLiteral("C0000001");
    start.custName = QStringLiteral("(주)한빛상사");
    FormRegistry::OpenWithInit(kPrnSale, start);

    ASSERT_TRUE(mailShown);
    EXPECT_TRUE(printShown);
    EXPECT_EQ(steps.ModalsPlayed(), 4u);
    EXPECT_EQ(recName, QStringLiteral("(주)한빛상사"));
    EXPECT_EQ(recMail, QStringLiteral("hong@example.com"));
    EXPECT_EQ(subject, QStringLiteral("[벼루상사] 거래명세서"));
    ASSERT_EQ(smtp.Count(), 1) << (TestEnv::Boxes().isEmpty() ? std::string() : TestEnv::Boxes().last().prompt.toStdString());
    const QJsonObject m = smtp.Mail(1);
    EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("[벼루상사] 거래명세서"));
    EXPECT_EQ(m[QStringLiteral("rcpt")].toArray().first().toString(), QStringLiteral("hong@example.com"));
    EXPECT_TRUE(m[QStringLiteral("to")].toString().contains(QStringLiteral("한빛상사")));
    EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("sales@example.com"));
    const QJsonArray files = m[QStringLiteral("files")].toArray();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("prtimg.jpg"));
    // The page went out as drawn: a JPEG picture.
    EXPECT_TRUE(QByteArray::fromBase64(files[0].toObject()[QStringLiteral("data")].toString().toLatin1()).startsWith("\xFF\xD8"));
}
