#pragma once
// The fixture firm's schema behind the query services, a fixed
// network adapter for this workstation and a credential store in memory.
#include "app/CredentialStore.h"
#include "core/util/LoginPassword.h"
#include "core/util/LoginState.h"
#include "core/util/modHostInfo.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"
#include <gtest/gtest.h>

class UsersDbTest : public FirmTest {
protected:
    static inline const QString kMac = QStringLiteral("00-1A-2B-3C-4D-5E");

    // The users are set up by the tests themselves.
    UsersDbTest() : FirmTest(Data::Schema) {}

    void SetUp() override
    {
        FirmTest::SetUp();
        if (!db.Ok())
            return;
        modBasic::SetAdapterSource([] {
            return QList<modBasic::AdapterInfo>{{"lo", "00:00:00:00:00:00", true, true, 1},
                                                {"eth0", "00:1A:2B:3C:4D:5E", true, false, 1}};
        });
        CredentialStore::SetBackend(std::make_unique<CredentialStore::MemoryBackend>());
        TestEnv::Clear();
    }

    void TearDown() override
    {
        FormRegistry::UnloadAll();
        modBasic::SetAdapterSource({});
        CredentialStore::SetBackend(std::make_unique<CredentialStore::MemoryBackend>(false));
        FirmTest::TearDown();
    }

    // A window loaded for the logged-in user; unloaded after the test.
    template <class W>
    static W* LoadWindow()
    {
        auto* w = new W;
        w->Load();
        return w;
    }

    // A user with a hashed password (plain = true keeps it as an older
    // database would have it).
    void AddUser(const QString& code, const QString& loginId, const QString& pwd, int hidden = 0,
                 bool plain = false, const QString& name = {})
    {
        const QString stored = (plain || pwd.isEmpty()) ? pwd : LoginPassword::Hash(pwd);
        ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO local_user (code, loginid, loginpwd, name, hidden) "
                                           "VALUES ('%1', '%2', '%3', '%4', %5)")
                                .arg(code, loginId, stored, name.isEmpty() ? loginId : name)
                                .arg(hidden)));
    }

    void AllowMac(const QString& mac, const QString& allowId = {})
    {
        ASSERT_TRUE(db.Exec(QStringLiteral("INSERT INTO regmacaddress (macaddr, allowid) VALUES ('%1', '%2')")
                                .arg(mac, allowId)));
    }

    QStringList BoxTexts() const
    {
        QStringList out;
        for (const auto& b : TestEnv::Boxes())
            out << b.prompt;
        return out;
    }

};

#define REQUIRE_USERS_DB() REQUIRE_TEST_DB(db)

// Logged in as the administrator (user 00).
class AdminUsersTest : public UsersDbTest {
protected:
    void SetUp() override
    {
        UsersDbTest::SetUp();
        if (!db.Ok())
            return;
        modMain::CurUserCode = "00";
    }
};
