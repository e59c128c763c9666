// The passwords of the hub and of the seal upload: kept in the credential
// store, sealed in the settings store where there is none, and read by the
// tax invoices through the readers installed at start-up.
#include "app/CredentialStore.h"
#include "app/DeploySecrets.h"
#include "core/util/AppEnv.h"
#include "core/util/SealedText.h"
#include "core/util/VbSettings.h"
#include "core/util/WorkstationSettings.h"
#include "documents/TaxKeys.h"
#include "documents/TaxSealUpload.h"
#include "messaging/MailSetup.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Each test picks a credential backend, installs the readers and then checks what the consumers
// receive. The backend, transport and readers are set through static calls and outlive a test, so
// a test that sets another such hook has to put it back itself.
class DeploySecretsTest : public ::testing::Test {
protected:
    void SetUp() override { TestEnv::ResetFolders(); }
    void TearDown() override
    {
        CredentialStore::SetBackend(nullptr);
        // The transport set by SentPassword writes to a local of that call by reference, so it
        // must not stay installed once the test is over.
        TaxSealUpload::SetTransport({});
        TaxSealUpload::SetPasswordReader({});
    }
    // The password the seal upload hands to its transport.
    QString SentPassword()
    {
        // Host, user and a real file are set up first so that the upload has what it needs to
        // reach the transport, where the password is captured.
        WorkstationSettings::Save(TaxKeys::SealHost, QStringLiteral("sftp://seal.example/img"));
        WorkstationSettings::Save(TaxKeys::SealUser, QStringLiteral("acct"));
        const QString file = TestEnv::TempRoot() + QStringLiteral("/seal.png");
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write("png");
        f.close();
        // The marker tells a transport that was never called from one that was handed an empty
        // password.
        QString sent = QStringLiteral("<none>");
        TaxSealUpload::SetTransport([&](const QString&, const QString&, const QString& password, const QString&, QString*) {
            sent = password;
            return true;
        });
        TaxSealUpload::Upload(file, QStringLiteral("1208112345"));
        return sent;
    }
};
}

TEST_F(DeploySecretsTest, KeptInTheCredentialStoreAndReadAtEachUse)
{
    CredentialStore::SetBackend(std::make_unique<CredentialStore::MemoryBackend>(true));
    DeploySecrets::InstallReaders();
    EXPECT_EQ(SentPassword(), "") << "nothing stored: an empty password, never a built-in one";
    ASSERT_TRUE(DeploySecrets::Store("seal", "s3cret"));
    ASSERT_TRUE(DeploySecrets::Store("hub", "hubpw"));
    // The short name "seal" maps to the entry SealUploadPassword under the application title; the
    // settings fallback uses the same name with "Sealed" appended.
    EXPECT_EQ(CredentialStore::MemoryBackend::Peek(AppEnv::AppTitle(), "SealUploadPassword"), "s3cret");
    EXPECT_EQ(DeploySecrets::Load("hub").value_or(""), "hubpw");
    EXPECT_TRUE(VbSettings::GetSetting(AppEnv::AppTitle(), "Config", "SealUploadPasswordSealed").isEmpty());
    // The readers were installed before anything was stored and are not installed again, so this
    // passes only if the password is looked up at each upload.
    EXPECT_EQ(SentPassword(), "s3cret");
    DeploySecrets::Remove("seal");
    EXPECT_FALSE(DeploySecrets::Load("seal").has_value());
    EXPECT_FALSE(DeploySecrets::Store("other", "x")) << "only the known names";
}

TEST_F(DeploySecretsTest, SealedInTheSettingsWithoutACredentialStore)
{
    CredentialStore::SetBackend(std::make_unique<CredentialStore::MemoryBackend>(false));
    DeploySecrets::InstallReaders();
    ASSERT_TRUE(DeploySecrets::Store("seal", "s3cret"));
    const QString stored = VbSettings::GetSetting(AppEnv::AppTitle(), "Config", "SealUploadPasswordSealed");
    // Without this check an empty setting would pass the next one, since it does not contain the
    // password either.
    EXPECT_FALSE(stored.isEmpty());
    EXPECT_FALSE(stored.contains("s3cret"));
    EXPECT_EQ(SentPassword(), "s3cret");
    // A tampered value opens to nothing rather than to a wrong password.
    VbSettings::SaveSetting(AppEnv::AppTitle(), "Config", "SealUploadPasswordSealed", stored.left(stored.size() - 2) + "AA");
    // Replacing the last two characters keeps the length, so the refusal has to come from the
    // content. Load gives no value, which the upload then sends as an empty password.
    EXPECT_FALSE(DeploySecrets::Load("seal").has_value());
    EXPECT_EQ(SentPassword(), "");
}

TEST_F(DeploySecretsTest, TheFirmKeyIsInstalledLikeThePasswordsAndReadBySealing)
{
    for (bool credentialStore : {true, false}) {
        SCOPED_TRACE(credentialStore ? "credential store" : "sealed setting");
        // The second pass must not find what the first one stored, or the key would not be missing
        // at its start.
        TestEnv::ResetFolders();
        CredentialStore::SetBackend(std::make_unique<CredentialStore::MemoryBackend>(credentialStore));
        DeploySecrets::InstallReaders();
        EXPECT_EQ(FirmKey::KeyState(), FirmKey::State::Missing);
        EXPECT_FALSE(FirmKey::Seal("900101-1234567").has_value()) << "never a key of the workstation's own";
        EXPECT_FALSE(DeploySecrets::Store("firm", "not a key")) << "a key that is not 32 bytes is refused";
        // The key is stored as base64 text: 32 bytes become 44 characters.
        const QString key = QString::fromLatin1(QByteArray(32, 'f').toBase64());
        ASSERT_TRUE(DeploySecrets::Store("firm", key));
        EXPECT_EQ(FirmKey::KeyState(), FirmKey::State::Installed);
        // This seals with the key found through the installed readers; the source is then replaced
        // by one returning the same key text, so opening depends on the key alone and not on where
        // it is kept.
        const auto sealed = FirmKey::Seal("900101-1234567");
        ASSERT_TRUE(sealed.has_value());
        // Any workstation holding the same key opens it.
        FirmKey::SetSource([key] { return std::optional<QString>(key); });
        EXPECT_EQ(FirmKey::Open(*sealed).value_or(""), "900101-1234567");
    }
}

TEST_F(DeploySecretsTest, TheMakersMailPasswordsReachTheMailSetupEitherWay)
{
    for (bool credentialStore : {true, false}) {
        SCOPED_TRACE(credentialStore ? "credential store" : "sealed setting");
        TestEnv::ResetFolders();
        CredentialStore::SetBackend(std::make_unique<CredentialStore::MemoryBackend>(credentialStore));
        DeploySecrets::InstallReaders();
        EXPECT_TRUE(MailSetup::LoadMaker().mailPassword.isEmpty());
        ASSERT_TRUE(DeploySecrets::Store("maker-mail", "mailpw"));
        ASSERT_TRUE(DeploySecrets::Store("maker-log", "logpw"));
        // The setup is loaded again because the passwords are copied into the returned value, and
        // the earlier load was made before they were stored.
        const MailSetup::Maker m = MailSetup::LoadMaker();
        EXPECT_EQ(m.mailPassword, "mailpw");
        EXPECT_EQ(m.logPassword, "logpw");
    }
    // TearDown does not reset this source, so it is cleared here to keep it out of later tests in
    // the same process.
    MailSetup::SetMakerSecretSource({});
}
