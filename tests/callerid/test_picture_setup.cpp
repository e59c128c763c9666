// The product-picture server settings as the user keeps them, the sealed
// passwords, and the gathering of scattered pictures into the shared folder.
#include "callerid/CallerIdForms.h"
#include "callerid/FrmPFTPSetup.h"
#include "core/db/CommonOptions.h"
#include "core/util/SealedText.h"
#include "support/FirmFixture.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
namespace O = CommonOptions;
// The folders are made first because QFile does not create them when it opens a file.
void Write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}
// The marker tells a missing picture from an empty one.
QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}

// Runs the settings window against the test database. The window registry and the key source are
// global, so each test starts without a firm key and must install one if it is to save a password.
class PictureSetupTest : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        CallerIdForms::Register({});
    }
    void TearDown() override
    {
        // The windows go before the base class takes down what they work on.
        FormRegistry::UnloadAll();
        // A key left installed would make the "no key" save of another test succeed.
        FirmKey::SetSource({});
        FirmTest::TearDown();
    }
    // A fixed key of 32 equal bytes in Base64, so what is sealed in a test can be opened again in
    // it.
    static void InstallKey()
    {
        FirmKey::SetSource([] { return std::optional<QString>(QString::fromLatin1(QByteArray(32, 'k').toBase64())); });
    }
    // After an Unload this gives a new window filled from the stored options, which is how the
    // tests check what was really kept.
    FrmPFTPSetup* Open()
    {
        auto* w = static_cast<FrmPFTPSetup*>(FormRegistry::Get(QStringLiteral("FrmPFTPSetup")));
        w->Show();
        return w;
    }
    // Reads the option straight from the table, so a value that only lives in the window's boxes
    // is not taken for saved.
    QString Stored(const char* name) { return Text(QStringLiteral("SELECT optvalue FROM options WHERE optname = '%1'").arg(QString::fromUtf8(name))); }
};

// One set of inputs is saved three times: with the address missing, without a key, and with the
// key. The window is then reloaded to check that the two server kinds keep their options apart.
TEST_F(PictureSetupTest, OwnServerIsSavedWithASealedPasswordAndShownAgain)
{
    REQUIRE_FIRM();
    FrmPFTPSetup* w = Open();
    EXPECT_EQ(w->Caption(), QStringLiteral("상품이미지용 FTP서버설정"));
    EXPECT_TRUE(w->Option1[0]->isChecked());
    EXPECT_TRUE(w->FraSvrInfo[0]->isVisibleTo(w));
    EXPECT_FALSE(w->FraSvrInfo[1]->isVisibleTo(w));
    QTest::mouseClick(w->Option1[1], Qt::LeftButton);
    ASSERT_TRUE(w->Option1[1]->isChecked());
    EXPECT_TRUE(w->FraSvrInfo[1]->isVisibleTo(w));
    // 21 is the standard FTP control port, offered before the user types one.
    EXPECT_EQ(w->txtInput[4]->text(), QStringLiteral("21"));

    w->txtInput[0]->clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("서버주소, id, 비밀번호중 하나가 입력되지 않았습니다.")));
    w->txtInput[0]->setText(QStringLiteral("ftp.example.test"));
    w->txtInput[1]->setText(QStringLiteral("kim"));
    // The & and = check that punctuation comes back unchanged from sealing and storing.
    w->txtInput[2]->setText(QStringLiteral("s3cret&="));
    w->txtInput[4]->setText(QStringLiteral("2121"));
    QTest::mouseClick(w->chkPsvmode, Qt::LeftButton);

    // Without the firm key the password is not stored, nor anything else.
    TestEnv::Clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(HasBox(QStringLiteral("회사 보안키가 설치되어 있지 않아")));
    // Sealing has to succeed before the first option is written. Otherwise a new address could end
    // up stored beside the old password.
    EXPECT_NE(Stored("PDFTP_IP"), QStringLiteral("ftp.example.test"));

    // The boxes still hold the same input, so the key is the only thing that differs from the
    // refused save.
    InstallKey();
    TestEnv::Clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    ASSERT_FALSE(TestEnv::Notices().isEmpty());
    EXPECT_EQ(TestEnv::Notices().last().text, QStringLiteral("자료가 저장되었습니다."));
    EXPECT_EQ(Stored("PDFTP_TYPE"), QStringLiteral("1"));
    EXPECT_EQ(Stored("PDFTP_IP"), QStringLiteral("ftp.example.test"));
    EXPECT_EQ(Stored("PDFTP_PORT"), QStringLiteral("2121"));
    EXPECT_EQ(Stored("PDFTP_PSVMODE"), QStringLiteral("1"));
    const QString sealed = Stored("PDFTP_PWD");
    EXPECT_FALSE(sealed.contains(QStringLiteral("s3cret")));
    // Open returns an optional; value_or turns a failed opening into an empty text, which fails
    // the comparison instead of reading an empty optional.
    EXPECT_EQ(FirmKey::Open(sealed).value_or(QString()), QStringLiteral("s3cret&="));

    // The maker's server: own-server options stay as they were.
    w->Unload();
    w = Open();
    EXPECT_TRUE(w->Option1[1]->isChecked());
    EXPECT_EQ(w->txtInput[2]->text(), QStringLiteral("s3cret&="));
    QTest::mouseClick(w->Option1[0], Qt::LeftButton);
    w->txtInput[5]->setText(QStringLiteral("member1"));
    w->txtInput[6]->setText(QStringLiteral("pw"));
    // This edit belongs to the kind of server that is not chosen, so the save must pass it over;
    // PDFTP_IP is checked for its old value below.
    w->txtInput[0]->setText(QStringLiteral("changed.example.test"));
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    EXPECT_EQ(Stored("PDFTP_TYPE"), QStringLiteral("0"));
    EXPECT_EQ(Stored("PDFTP_NRID"), QStringLiteral("member1"));
    EXPECT_EQ(FirmKey::Open(Stored("PDFTP_NRPWD")).value_or(QString()), QStringLiteral("pw"));
    EXPECT_EQ(Stored("PDFTP_IP"), QStringLiteral("ftp.example.test"));
    // A password stored in the clear before still reads.
    Exec("UPDATE options SET optvalue = 'plainold' WHERE optname = 'PDFTP_PWD'");
    w->Unload();
    // The stored text is not sealed, so it is shown as it stands.
    EXPECT_EQ(Open()->txtInput[2]->text(), QStringLiteral("plainold"));
}

// Two different files share the name bolt.jpg, one of them is used by two products, one picture
// already lies in the shared folder and one path leads nowhere.
TEST_F(PictureSetupTest, GatheringKeepsSameNamedPicturesApart)
{
    REQUIRE_FIRM();
    const QString root = TestEnv::TempRoot() + QStringLiteral("/pics");
    const QString shared = FrmPFTPSetup::PictureFolder();
    Write(root + QStringLiteral("/a/bolt.jpg"), "bolt A");
    Write(root + QStringLiteral("/b/bolt.jpg"), "bolt B");
    Write(shared + QStringLiteral("/nut.jpg"), "nut");
    // The missing second picture must not stop the run.
    Exec(QStringLiteral("UPDATE product_m SET pic1 = '%1', pic2 = '%2' WHERE code = 'P00001'")
             .arg(root + QStringLiteral("/a/bolt.jpg"), root + QStringLiteral("/missing.jpg")));
    Exec(QStringLiteral("UPDATE product_m SET pic1 = '%1', pic3 = '%2' WHERE code = 'P00002'")
             .arg(root + QStringLiteral("/b/bolt.jpg"), shared + QStringLiteral("/nut.jpg")));
    // The same path as pic1 of P00001, to check that a repeated source is not taken for a name
    // clash.
    Exec(QStringLiteral("UPDATE product_m SET pic6 = '%1' WHERE code = 'P00003'").arg(root + QStringLiteral("/a/bolt.jpg")));

    FrmPFTPSetup* w = Open();
    TestEnv::QueueAnswers({7});  // No: nothing happens
    // The gathering starts from a right click on the window itself with Shift, Ctrl and Alt held
    // together.
    QTest::mouseClick(w, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, QPoint(3, 3));
    EXPECT_TRUE(HasBox(QStringLiteral("[상품이미지 웹공유] 준비작업을 지금 하시겠습니까?")));
    EXPECT_FALSE(QFile::exists(shared + QStringLiteral("/bolt.jpg")));

    TestEnv::Clear();
    // Answers are used up in the order of the boxes: 6 is Yes to the question, 1 is OK for the box
    // after it.
    TestEnv::QueueAnswers({6, 1});
    QTest::mouseClick(w, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, QPoint(3, 3));
    EXPECT_TRUE(HasBox(QStringLiteral("처리가 완료되었습니다.")));
    EXPECT_EQ(Read(shared + QStringLiteral("/bolt.jpg")), QByteArray("bolt A"));
    // The name was already taken by a file from another path, so the second bolt.jpg gets the
    // suffix _1. Comparing the contents shows that neither picture overwrote the other.
    EXPECT_EQ(Read(shared + QStringLiteral("/bolt_1.jpg")), QByteArray("bolt B"));
    // A picture already in the shared folder stays as it is.
    EXPECT_EQ(Read(shared + QStringLiteral("/nut.jpg")), QByteArray("nut"));
    EXPECT_EQ(QDir(shared).entryList(QDir::Files).size(), 3) << "the same picture twice is copied once";
    // The renamed copy is the one the product points at; the others keep their paths.
    EXPECT_EQ(Text(QStringLiteral("SELECT pic1 FROM product_m WHERE code = 'P00002'")), shared + QStringLiteral("/bolt_1.jpg"));
    // The copy kept its file name, so this path needs no change; P00002 had to be updated because
    // bolt.jpg in the shared folder is another product's picture.
    EXPECT_EQ(Text(QStringLiteral("SELECT pic1 FROM product_m WHERE code = 'P00001'")), root + QStringLiteral("/a/bolt.jpg"));
    EXPECT_EQ(Text(QStringLiteral("SELECT pic6 FROM product_m WHERE code = 'P00003'")), root + QStringLiteral("/a/bolt.jpg"));
}

TEST_F(PictureSetupTest, AFailedWriteIsReportedAndNotCalledSaved)
{
    REQUIRE_FIRM();
    // With the key installed the sealing works, so the refused write is the only thing that can
    // fail.
    InstallKey();
    // Saving may insert a new row or update an existing one, so both are refused. Only PDFTP_IP is
    // hit and the other options can still be written, which is the partial failure under test.
    for (const char* when : {"INSERT", "UPDATE"})
        Exec(QStringLiteral("CREATE TRIGGER options_refuse_%1 BEFORE %1 ON options FOR EACH ROW BEGIN "
                            "IF NEW.optname = 'PDFTP_IP' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; "
                            "END IF; END")
                 .arg(QString::fromLatin1(when)));
    FrmPFTPSetup* w = Open();
    QTest::mouseClick(w->Option1[1], Qt::LeftButton);
    w->txtInput[0]->setText(QStringLiteral("ftp.example.test"));
    w->txtInput[1]->setText(QStringLiteral("kim"));
    w->txtInput[2]->setText(QStringLiteral("pw"));
    TestEnv::Clear();
    QTest::mouseClick(w->cmdSave, Qt::LeftButton);
    // The triggers belong to the table and outlive the window, so they are dropped before the
    // checks; left in place they would refuse the saves of other tests.
    for (const char* when : {"INSERT", "UPDATE"})
        Exec(QStringLiteral("DROP TRIGGER options_refuse_%1").arg(QString::fromLatin1(when)));
    EXPECT_TRUE(HasBox(QStringLiteral("일부 설정을 저장하지 못했습니다.")));
    // The error box alone is not enough, since a success notice could still follow it.
    for (const auto& n : TestEnv::Notices())
        EXPECT_NE(n.text, QStringLiteral("자료가 저장되었습니다."));
}
