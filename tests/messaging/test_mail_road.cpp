// The e-mail road as a user takes it: a statement's or a billing statement's
// preview shows the mail button with the customer filled in; the button leads
// through the e-mail service login and the compose window to a mail on a
// loopback SMTP server.
#include "MessagingTest.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/SecretStore.h"
#include "documents/DocumentForms.h"
#include "documents/FrmPrn_bill.h"
#include "documents/FrmPrn_saleopt.h"
#include "messaging/FrmEmailLogin.h"
#include "messaging/FrmSendMail.h"
#include "messaging/FrmTool_SMS.h"
#include "messaging/MailSetup.h"
#include "print/FrmPrintPreview.h"
#include "print/FrmRptPreview.h"
#include "print/PrnRecorder.h"
#include "print/PrnTarget.h"
#include "print/modVBPrint.h"
#include "support/FirmFixture.h"
#include "support/ModalSteps.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/WindowStarts.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <optional>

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
    // Our own SMTP server on the loopback address, the customer's address and the firm's.
    void ServeMail()
    {
        smtp.emplace();
        web.emplace();
        ASSERT_FALSE(smtp->port.isEmpty()) << "aiosmtpd did not start";
        ASSERT_FALSE(web->port.isEmpty());
        MailSetup::Settings own;
        own.type = 1;
        own.url = QStringLiteral("127.0.0.1");
        own.port = smtp->port;
        own.id = QStringLiteral("kim");
        own.pwd = QStringLiteral("secret");
        own.email = QStringLiteral("sales@example.com");
        ASSERT_TRUE(MailSetup::Save(own));
        Exec("UPDATE customer SET compname = '(주)한빛상사', email = 'hong', emaildomain = 'example.com' WHERE code = 'C0000001'");
        Exec("UPDATE office SET compname = '벼루상사', email = 'office@example.com' WHERE code = 1");
    }
    // What the user saw on the way: the preview's buttons, the compose window as the preview filled it in.
    struct Seen {
        bool mailShown = false, printShown = false;
        bool told = false;  // the preview was told that the mail went out
        QString recName, recMail, subject;
    };
    // On a preview: notes its buttons and takes the mail button (closes when it is missing).
    template <class Preview>
    static void TakeMailButton(Preview* pv, Seen* seen)
    {
        seen->mailShown = !pv->btnSendMail()->isHidden();
        seen->printShown = !pv->btnPrint()->isHidden();
        if (seen->mailShown) {
            QPointer<Preview> alive = pv;
            QTest::mouseClick(pv->btnSendMail(), Qt::LeftButton);
            seen->told = alive && alive->EmailSand();
        } else
            pv->btnClose()->click();
    }
    // The modal steps up to the preview, then the one-page notice answered, the
    // e-mail service login and the compose window, sent.
    void PlayRoad(ModalSteps& steps, std::vector<std::function<void(TaskForm*)>> road, Seen* seen)
    {
        road.push_back([](TaskForm* f) {
            auto* login = qobject_cast<FrmEmailLogin*>(f);
            ASSERT_TRUE(login);
            QTest::keyClicks(login->txtUserID, QStringLiteral("kim"));
            QTest::keyClicks(login->txtPassword, QStringLiteral("pa'ss\\"));
            QTest::mouseClick(login->cmdOK, Qt::LeftButton);
        });
        road.push_back([seen](TaskForm* f) {
            auto* mail = qobject_cast<FrmSendMail*>(f);
            ASSERT_TRUE(mail);
            seen->recName = mail->TxtReceName->text();
            seen->recMail = mail->TxtRecMail->text();
            seen->subject = mail->TxtSubject->text();
            QTest::mouseClick(mail->BtnSend, Qt::LeftButton);
        });
        steps.PlayModals(std::move(road));
        TestEnv::QueueAnswers({modMsgBox::AnsYes});
    }
    // The one mail the server received: its subject, recipient, sender and the page as a JPEG picture.
    void ExpectPageMailed(const QString& subject, const QString& rcpt, const QString& toName)
    {
        ASSERT_EQ(smtp->Count(), 1) << (TestEnv::Boxes().isEmpty() ? std::string() : TestEnv::Boxes().last().prompt.toStdString());
        const QJsonObject m = smtp->Mail(1);
        EXPECT_EQ(m[QStringLiteral("subject")].toString(), subject);
        EXPECT_EQ(m[QStringLiteral("rcpt")].toArray().first().toString(), rcpt);
        EXPECT_TRUE(m[QStringLiteral("to")].toString().contains(toName));
        EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("sales@example.com"));
        const QJsonArray files = m[QStringLiteral("files")].toArray();
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(files[0].toObject()[QStringLiteral("name")].toString(), QStringLiteral("prtimg.jpg"));
        EXPECT_TRUE(
            QByteArray::fromBase64(files[0].toObject()[QStringLiteral("data")].toString().toLatin1()).startsWith("\xFF\xD8"));
    }
    PrnRecorder rec;
    std::optional<MsgTest::SmtpServer> smtp;
    std::optional<MsgTest::WebServer> web;  // the e-mail service's member check
};
}

TEST_F(MailRoad, StatementPreviewMailsThePageToTheCustomer)
{
    REQUIRE_FIRM();
    ASSERT_NO_FATAL_FAILURE(ServeMail());
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate, gatype, tcode) "
         "VALUES ('261201010001', 1, 'C0000001', 'P00001', '볼트', 2, 1000, 2000, 200, 2200, '2026-12-01', 0, 1)");

    Seen seen;
    ModalSteps steps;
    PlayRoad(steps,
             {[](TaskForm* f) {
                  ASSERT_TRUE(qobject_cast<FrmPrn_saleopt*>(f));
                  f->findChild<QPushButton*>(QStringLiteral("btnPrint"))->click();
              },
              [&](TaskForm* f) {
                  auto* pv = qobject_cast<FrmPrintPreview*>(f);
                  ASSERT_TRUE(pv);
                  TakeMailButton(pv, &seen);
              }},
             &seen);
    StatementStart start;
    start.date = QStringLiteral("2026-12-01");
    start.custCode = QStringLiteral("C0000001");
    start.custName = QStringLiteral("(주)한빛상사");
    FormRegistry::OpenWithInit(kPrnSale, start);

    ASSERT_TRUE(seen.mailShown);
    EXPECT_TRUE(seen.printShown);
    EXPECT_TRUE(seen.told);
    EXPECT_EQ(steps.ModalsPlayed(), 4u);
    EXPECT_EQ(seen.recName, QStringLiteral("(주)한빛상사"));
    EXPECT_EQ(seen.recMail, QStringLiteral("hong@example.com"));
    EXPECT_EQ(seen.subject, QStringLiteral("[벼루상사] 거래명세서"));
    ExpectPageMailed(QStringLiteral("[벼루상사] 거래명세서"), QStringLiteral("hong@example.com"), QStringLiteral("한빛상사"));
}

// Two customers billed at once: the preview opens on the first one's
// statement with it as recipient; the page the user turns to goes out to
// that page's own customer.
TEST_F(MailRoad, BillingStatementPreviewMailsThePageShownToItsCustomer)
{
    REQUIRE_FIRM();
    ASSERT_NO_FATAL_FAILURE(ServeMail());
    Exec("UPDATE customer SET compname = '동해상사', email = 'east@example.com', emaildomain = '' WHERE code = 'C0000002'");
    Exec("INSERT INTO sale (code, ocode, ccode, pcode, pname, qnt, price, amount, tax, total, dealdate, gatype, tcode) "
         "VALUES ('261201010001', 1, 'C0000001', 'P00001', '볼트', 2, 1000, 2000, 200, 2200, '2026-12-01', 0, 1), "
         "('261202010001', 1, 'C0000002', 'P00001', '볼트', 3, 1000, 3000, 300, 3300, '2026-12-02', 0, 1)");
    ASSERT_TRUE(modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS"))));
    modReport::g_sRptPath = qEnvironmentVariable("KORVEX_SOURCE_DIR") + QStringLiteral("/share/korvex/RPT");

    auto* w = qobject_cast<FrmPrn_bill*>(FormRegistry::Get(QStringLiteral("FrmPrn_bill")));
    ASSERT_NE(w, nullptr);
    w->hmDate()->SetText1(QStringLiteral("2026-12-01"));
    w->hmDate()->SetText2(QStringLiteral("2026-12-31"));
    QTest::keyClick(w, Qt::Key_F5);
    QTest::mouseClick(w->chkAllSel(), Qt::LeftButton);
    ASSERT_EQ(w->MarkCount(), 2);

    QString firstRecipient;
    int pages = 0;
    Seen seen;
    ModalSteps steps;
    PlayRoad(steps,
             {[&](TaskForm* f) {
                 auto* pv = qobject_cast<FrmRptPreview*>(f);
                 ASSERT_TRUE(pv);
                 firstRecipient = PreviewMail::Current().recMail;
                 pages = pv->lblPage()->text().section(QLatin1Char('/'), 1).trimmed().toInt();
                 QTest::keyClick(pv, Qt::Key_End);
                 TakeMailButton(pv, &seen);
             }},
             &seen);
    QTest::keyClick(w, Qt::Key_F7);

    ASSERT_TRUE(seen.mailShown);
    EXPECT_TRUE(seen.printShown);
    EXPECT_TRUE(seen.told);
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(firstRecipient, QStringLiteral("east@example.com"));  // by alias: 동해 before 한빛
    EXPECT_EQ(steps.ModalsPlayed(), 3u);
    EXPECT_EQ(seen.recName, QStringLiteral("(주)한빛상사"));
    EXPECT_EQ(seen.recMail, QStringLiteral("hong@example.com"));
    EXPECT_EQ(seen.subject, QStringLiteral("[벼루상사] 청구서"));
    ExpectPageMailed(QStringLiteral("[벼루상사] 청구서"), QStringLiteral("hong@example.com"), QStringLiteral("한빛상사"));
    w->Unload();
    modReport::DeleteRPTFile();
}
