#pragma once
// Settings stores and the fixture firm's schema for the start-up and the main
// window.
#include "app/LoggedRegistry.h"
#include "app/ShellForms.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "support/FirmFixture.h"
#include "ui/grid/TaskForm.h"
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

namespace shelltest {
inline const QString kConnMgr = QStringLiteral("노르할Soft 접속관리자");
inline const QString kLoginMgr = QStringLiteral("노르할Soft 로그인 관리자");
inline const QString kServerInfo = QStringLiteral("서버정보");

// What the start-up asked of the outside world.
struct Seen {
    QStringList started;     // programs started
    QStringList loginAsked;  // fixed ids handed to the login window
    QStringList modal;       // windows shown modally
    int intro = 0;
};

// A window registry of plain windows that records what was done to them.
class FakeRegistry : public LoggedRegistry {
public:
    explicit FakeRegistry(QStringList names, QStringList* log) : LoggedRegistry(std::move(names), log) {}
    QWidget* Load(const QString& n) override
    {
        auto* w = new QWidget;
        w->setObjectName(n);
        return Keep(n, w);
    }
    bool Start(const QString& n, QWidget*, std::type_index, const void*, const QStringList& args) override
    {
        *m_log << n + QStringLiteral(".InitForm(") + args.join(QStringLiteral(", ")) + u')';
        return true;
    }
};

// Tests that go through the start-up connect by themselves, so the query
// services stay unconnected until Connect().
class ShellTest : public FirmTest {
protected:
    ShellTest() : FirmTest(Data::Schema, false) {}
    void SetUp() override
    {
        FirmTest::SetUp();
        // A window the main window opens modally (the site editor of a new
        // firm) is recorded and closed at once.
        FormRegistry::SetModalHandler([this](TaskForm* t) {
            seen.modal << t->objectName();
            t->Unload();
        });
        savedHooks = modMain::Hooks();
        modMain::Hooks().StartProgram = [this](const QString& p) { seen.started << p; return true; };
        modMain::Hooks().RunLogin = [this](const QString& id) {
            seen.loginAsked << id;
            return loginAnswer;
        };
        modMain::Hooks().ShowIntroMsg = [this] { ++seen.intro; };
        modMain::Hooks().StartHelpDesk = [this] { seen.started << QStringLiteral("helpdesk"); };
        // The report data source goes to files of the test.
        const QString odbc = TestEnv::TempRoot() + QStringLiteral("/odbc");
        QDir().mkpath(odbc);
        QFile inst(odbc + QStringLiteral("/odbcinst.ini"));
        if (inst.open(QIODevice::WriteOnly))
            inst.write("[MySQL ODBC 3.51 Driver]\nDriver=libmaodbc.so\n");
        inst.close();
        qputenv("ODBCSYSINI", odbc.toLocal8Bit());
        qputenv("ODBCINI", (odbc + QStringLiteral("/odbc.ini")).toLocal8Bit());
    }

    void TearDown() override
    {
        if (frmMain* m = frmMain::Instance()) {
            m->SetCloseWithoutAsking(true);
            m->close();
            delete m;
        }
        ShellForms::SetRegistry(nullptr);
        FormRegistry::SetModalHandler({});
        modMain::Hooks() = savedHooks;
        modReport::DeleteRPTFile();
        modMain::ReleaseSingleInstance();
        FirmTest::TearDown();
    }

    static void Set(const QString& app, const QString& sec, const QString& key, const QString& value)
    {
        VbSettings::SaveSetting(app, sec, key, value);
    }
    static QString Get(const QString& app, const QString& sec, const QString& key, const QString& def = {})
    {
        return VbSettings::GetSetting(app, sec, key, def);
    }

    // Own-server settings pointing at the test database.
    void PointAtTestDb(const TestDb& db)
    {
        Set(kConnMgr, kServerInfo, QStringLiteral("서버Type"), QStringLiteral("1"));
        Set(kConnMgr, kServerInfo, QStringLiteral("IP"), TestDb::Host());
        Set(kConnMgr, kServerInfo, QStringLiteral("ID"), TestDb::User());
        Set(kConnMgr, kServerInfo, QStringLiteral("DB명"), db.Name());
        Set(kConnMgr, kServerInfo, QStringLiteral("PWD"), QString());
        Set(kConnMgr, kServerInfo, QStringLiteral("Socket"), TestDb::Socket());
    }

    // Connects the query services to the test database directly.
    void Connect(const TestDb& db) { ASSERT_TRUE(TestFirm::ConnectQueryServices(db)); }

    Seen seen;
    QString loginAnswer;
    modMain::StartupHooks savedHooks;
};
}
