// The product-picture upload and download programs get the firm's sealed
// FTP password; without the firm key they are not started at all.
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/db/CommonOptions.h"
#include "core/util/LoginState.h"
#include "core/util/SealedText.h"
#include "support/FirmFixture.h"

namespace {
// Runs on the fixture firm with a sealed password in its options. The window hooks and the key
// source outlive a single test, so SetUp saves or sets them and TearDown puts them back.
class PictureLaunchers : public FirmTest {
protected:
    void SetUp() override
    {
        FirmTest::SetUp();
        saved = frmMain::Hooks();
        // Records the arguments instead of starting the download program; an empty list means it
        // was never reached.
        frmMain::Hooks().RunVarlokDown = [this](const QStringList& args) { downloads << args; };
        InstallKey();
        // Needs the key that InstallKey has just set.
        const QString sealed = FirmKey::Seal(QStringLiteral("ftp-secret")).value();
        for (const auto& [name, value] : {std::pair<const char*, QString>{"PDFTP_TYPE", QStringLiteral("1")},
                                          {"PDFTP_STOP", QStringLiteral("0")},
                                          {"PDFTP_IP", QStringLiteral("127.0.0.1")},
                                          {"PDFTP_ID", QStringLiteral("kim")},
                                          {"PDFTP_PWD", sealed}}) {
            // Clears a row the fixture may already hold, so each option has one value.
            Exec(QStringLiteral("DELETE FROM options WHERE optname = '%1'").arg(QString::fromLatin1(name)));
            db.Exec(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES ('%1', '%2')").arg(QString::fromLatin1(name), value));
        }
    }
    void TearDown() override
    {
        // The hook captures this, so it must not stay behind after the fixture is gone.
        frmMain::Hooks() = saved;
        FirmKey::SetSource({});
        FirmTest::TearDown();
    }
    static void InstallKey()
    {
        // The same 32 bytes on every call, so a password sealed in SetUp opens again once a test
        // reinstalls the key.
        FirmKey::SetSource([] { return std::optional<QString>(QString::fromLatin1(QByteArray(32, 'k').toBase64())); });
    }
    MainWindowHooks saved;
    QList<QStringList> downloads;
};
}

TEST_F(PictureLaunchers, WithoutTheFirmKeyNeitherProgramStarts)
{
    REQUIRE_FIRM();
    FirmKey::SetSource({});
    modMain::StartPictureDownload();
    EXPECT_TRUE(downloads.isEmpty());
    EXPECT_TRUE(HasBox(QStringLiteral("상품이미지 FTP 비밀번호를 열 수 없습니다.")));

    // Drops the box left by the download; otherwise the same text expected from the upload would
    // be found without the upload having shown it.
    TestEnv::Clear();
    modMain::CurUserCode = QStringLiteral("00");
    auto* main = new frmMain;
    main->RunCommand(QStringLiteral("mnuPDImageUpload"));
    EXPECT_TRUE(HasBox(QStringLiteral("상품이미지 FTP 비밀번호를 열 수 없습니다.")));
    // This box comes up only past the password step, so it marks how far the upload got: absent
    // here, expected below once the key is back.
    EXPECT_FALSE(HasBox(QStringLiteral("VarlokUp.exe"))) << "the upload program was reached";

    // With the key both reach their program, the download with the password.
    InstallKey();
    TestEnv::Clear();
    modMain::StartPictureDownload();
    ASSERT_EQ(downloads.size(), 1);
    // value(2) gives an empty string when there are fewer than three arguments, so a short list
    // fails the comparison rather than crashing.
    EXPECT_EQ(downloads[0].value(2), QStringLiteral("ftp-secret"));
    main->RunCommand(QStringLiteral("mnuPDImageUpload"));
    EXPECT_TRUE(HasBox(QStringLiteral("VarlokUp.exe 파일을 찾을 수 없습니다.")));
    main->SetCloseWithoutAsking(true);
    delete main;
}
