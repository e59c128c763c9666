#include "app/modMain.h"
#include "core/util/DbSecret.h"
#include "app/FrmLogin.h"
#include "app/ShellForms.h"
#include "ui/grid/TypeAhead.h"
#include "ui/grid/modSpreadPrint.h"
#include "app/frmMain.h"
#include "app/modWinver.h"
#include "app/PrivateServerStart.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/ProgramVersion.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modMsgBox.h"
#include "core/util/modRadix64.h"
#include "core/util/modUniCode.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <memory>

namespace {
const QString kConnMgr = QStringLiteral("노르할Soft 접속관리자");
const QString kLoginMgr = QStringLiteral("노르할Soft 로그인 관리자");
const QString kServerInfo = QStringLiteral("서버정보");
// Marks a key that is missing, as opposed to one that holds an empty text.
const QString kMissing = QStringLiteral("\x01missing\x01");

std::unique_ptr<QLockFile> g_lock;

QString Setting(const QString& app, const QString& section, const QString& key, const QString& def = {})
{
    return VbSettings::GetSetting(app, section, key, def);
}

void PlainBox(const QString& text) { modMsgBox::ShowBox(text, QString(), modMsgBox::StyleOkOnly); }

bool DefaultStartProgram(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    return QProcess::startDetached(path, {}, QFileInfo(path).absolutePath());
}
}

namespace modMain {

StartupHooks& Hooks()
{
    static StartupHooks h = [] {
        StartupHooks d;
        d.RunLogin = [](const QString& fixedId) {
            const FrmLogin::Result r = FrmLogin::Run(fixedId);
            return r.outcome == FrmLogin::Outcome::LoggedIn ? r.loginId : QString();
        };
        d.StartProgram = DefaultStartProgram;
        d.ShowIntroMsg = [] {
            if (ShellForms::Available(QStringLiteral("frmIntroMsg")))
                if (QWidget* w = ShellForms::Load(QStringLiteral("frmIntroMsg"))) {
                    // The main window comes next: what the clerk types once
                    // the notice is closed is its own, though not yet made.
                    TypeAhead::KeepAfter(w);
                    ShellForms::ShowModal(w);
                }
        };
        d.StartHelpDesk = [] {
            const QString path = AppEnv::AppFile(QStringLiteral("다온결.exe"));
            if (!DefaultStartProgram(path))
                modMsgBox::MsgInfo(QStringLiteral("헬프데스크(다온결.exe)를 찾을 수 없습니다."));
        };
        return d;
    }();
    return h;
}

// ------------------------------------------------------------ identity

QString CompanyName() { return QStringLiteral("노르할Soft"); }
QString ProductName() { return QStringLiteral("벼루솔C/S"); }
int VersionMajor() { return ProgramVersion::Major(); }
int VersionMinor() { return ProgramVersion::Minor(); }
int VersionRevision() { return ProgramVersion::Revision(); }
QString VersionText() { return ProgramVersion::Text(); }

QString ExeBaseName()
{
    const QString path = QCoreApplication::applicationFilePath();
    return path.isEmpty() ? QStringLiteral("korvex") : QFileInfo(path).completeBaseName();
}

// ------------------------------------------------------------ hand-over

QString BuildStartRequest(const QString& exeBaseName, int major, int minor, int revision)
{
    return QStringList{QStringLiteral("AUKEY49"), QStringLiteral("3"), QStringLiteral("Wendrove.exe"), exeBaseName,
                       QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(revision)}
        .join(u';');
}

QString EncodeHandOver(const QString& plain)
{
    return modRadix64::EncodeStr(modUniCode::TextToHexUnicode(plain));
}

QString DecodeHandOver(const QString& stored)
{
    return modUniCode::HexUnicodeToText(modRadix64::DecodeStr(stored));
}

// ------------------------------------------------------------ one copy

bool AcquireSingleInstance()
{
    if (g_lock && g_lock->isLocked())
        return true;
    QDir().mkpath(AppEnv::SettingsRoot());
    auto lock = std::make_unique<QLockFile>(AppEnv::SettingsRoot() + QStringLiteral("/korvex.lock"));
    // A lock is stale only when the process that took it is gone.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    g_lock = std::move(lock);
    return true;
}

void ReleaseSingleInstance()
{
    if (g_lock)
        g_lock->unlock();
    g_lock.reset();
}

// ------------------------------------------------------------ start-up

int Main()
{
    VbSettings::SaveSetting(QStringLiteral("Brisvane"), QStringLiteral("Config"), QStringLiteral("AppID"),
                            QStringLiteral("11"));
    if (!AcquireSingleInstance()) {
        modMsgBox::MsgInfo(QStringLiteral("이미 프로그램이 실행 중입니다."));
        return 0;
    }
    AppTitle = QStringLiteral("벼루솔CS");
    AppEnv::SetAppTitle(AppTitle);
    int rc = 0;
    if (StartupDispatch() == StartResult::MainWindowShown)
        rc = QApplication::exec();
    ReleaseSingleInstance();
    return rc;
}

void ReadOwnServerSettings()
{
    DBHost = Setting(kConnMgr, kServerInfo, QStringLiteral("IP"), QStringLiteral("localhost"));
    DBUser = Setting(kConnMgr, kServerInfo, QStringLiteral("ID"), QStringLiteral("norhal"));
    DBSchema = Setting(kConnMgr, kServerInfo, QStringLiteral("DB명"), QStringLiteral("norhaldb"));
    const QString pwd = Setting(kConnMgr, kServerInfo, QStringLiteral("PWD"), kMissing);
    if (pwd == kMissing) {
        DBPassword = DbSecret::Load().value_or(QString());
    } else if (pwd.isEmpty()) {
        DBPassword.clear();
    } else {
        // A password left in Base64 by the connection manager or the
        // set-up moves into the sealed setting and leaves the store.
        DBPassword = modRadix64::DecodeStr(pwd);
        if (DbSecret::Store(DBPassword))
            VbSettings::DeleteSetting(kConnMgr, kServerInfo, QStringLiteral("PWD"));
    }
}

StartResult StartupDispatch()
{
    const double road = VbVal(Setting(kConnMgr, kServerInfo, QStringLiteral("서버Type"), QStringLiteral("0")));
    if (road != 0) {
        // Own-server road.
        OwnServerMode = 1;
        ReadOwnServerSettings();
        CurLoginID.clear();
        if (!InitApp())
            return StartResult::Ended;
        const QString id = Hooks().RunLogin(QString());
        if (id.isEmpty()) {
            DestroyApp();
            return StartResult::Ended;
        }
        return LoginCompletion(id);
    }

    // Launcher road.
    OwnServerMode = 0;
    QString text;
    const QString param = Setting(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"));
    if (!param.isEmpty()) {
        VbSettings::DeleteSetting(kLoginMgr, QStringLiteral("Config"), QStringLiteral("MainPathParam"));
        text = DecodeHandOver(param);
    }
    if (text.isEmpty()) {
        const QString req = BuildStartRequest(ExeBaseName(), VersionMajor(), VersionMinor(), VersionRevision());
        VbSettings::SaveSetting(kConnMgr, QStringLiteral("Options"), QStringLiteral("StartParam"), EncodeHandOver(req));
        const QString launcher = AppEnv::AppFile(QStringLiteral("Ambrel.exe"));
        if (!Hooks().StartProgram(launcher))
            modMsgBox::MsgInfo(QStringLiteral("로그인 관리자(Ambrel.exe)를 실행할 수 없습니다.") + QStringLiteral("\r\n") + launcher);
        return StartResult::Ended;
    }
    const QStringList f = text.split(u';');
    if (f.size() != 8) {
        PlainBox(QStringLiteral("프로그램이 비정상적으로 실행되었습니다.(인수갯수)"));
        return StartResult::Ended;
    }
    if (f[0] != QLatin1String("AUKEY21")) {
        PlainBox(QStringLiteral("프로그램이 비정상적으로 실행되었습니다.(Key error)"));
        return StartResult::Ended;
    }
    DBHost = f[1];
    DBUser = f[2];
    DBSchema = f[3];
    CurLoginID = f[4];
    DBPassword = DbSecret::Load().value_or(QString());
    if (!InitApp()) {
        DestroyApp();
        modMsgBox::MsgInfo(QStringLiteral("프로그램 초기화에 실패하여 종료합니다."));
        if (Hooks().StartHelpDesk)
            Hooks().StartHelpDesk();
        return StartResult::Ended;
    }
    // The hand-over names the user but carries no password: the login window
    // checks the id as at every login and asks for the password.
    const QString handedId = CurLoginID;
    if (handedId.trimmed().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("등록되지 않은 사용자ID로 실행되었습니다. 프로그램을 종료합니다."));
        DestroyApp();
        return StartResult::Ended;
    }
    const QString id = Hooks().RunLogin(handedId);
    if (id.isEmpty()) {
        DestroyApp();
        return StartResult::Ended;
    }
    return LoginCompletion(id);
}

StartResult LoginCompletion(const QString& loginId)
{
    CurLoginID = loginId;
    if (!GetLoginUserInfo(loginId)) {
        modMsgBox::MsgInfo(QStringLiteral("[") + loginId + QStringLiteral("] 사용자ID가 등록되어 있지 않습니다.")
                           + QStringLiteral("\r\n") + QStringLiteral("프로그램을 종료합니다."));
        DestroyApp();
        return StartResult::Ended;
    }
    modMain_SQL_Trans::WriteUserLog(QStringLiteral("◈로그인"));
    if (Setting(AppTitle, QStringLiteral("Config"), QStringLiteral("NoMsg"), QStringLiteral("0")) == QLatin1String("0")
        && Hooks().ShowIntroMsg)
        Hooks().ShowIntroMsg();
    auto* w = new frmMain;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->Load();
    return StartResult::MainWindowShown;
}

bool InitApp()
{
    try {
        if (Setting(AppTitle, QStringLiteral("Config"), QStringLiteral("AppPath")).isEmpty()) {
            VbSettings::SaveSetting(AppTitle, QStringLiteral("Config"), QStringLiteral("AppPath"), AppEnv::AppPath());
            VbSettings::SaveSetting(AppTitle, QStringLiteral("Config"), QStringLiteral("AppExeName"),
                                    ExeBaseName() + QStringLiteral(".exe"));
        }
        // The grid print-preview service every print button uses.
        if (!::GridPreview)
            ::GridPreview = new cFpPreview;
        ::GridPreview->SetAppName(AppTitle);
        FormLookOn = true;
        SqlIfFunc = QStringLiteral("IF");
        // Where the server listens when it is not the library's default, and
        // the character set on the wire (the set-up records them).
        auto connectOptions = [] {
            modMySQL_Func::SetConnectOptions(Setting(kConnMgr, kServerInfo, QStringLiteral("Socket")),
                                             int(VbVal(Setting(kConnMgr, kServerInfo, QStringLiteral("Port"), QStringLiteral("0")))));
            const QString cs = Setting(kConnMgr, kServerInfo, QStringLiteral("CharSet"));
            if (!cs.isEmpty())
                cMySQL::SetWireCharSet(cs);
        };
        connectOptions();
        // A retry after the box reads the settings again: the command the box
        // named (a new password, the connection made anew) may have mended
        // them meanwhile. The launcher's hand-over stays what it was.
        auto reread = [connectOptions](QString& host, QString& user, QString& password, QString& db) {
            ReadOwnServerSettings();
            connectOptions();
            host = DBHost, user = DBUser, password = DBPassword, db = DBSchema;
        };
        if (!PrivateServerStart::ConnectAtStart(DBHost, DBUser, DBPassword, DBSchema,
                                                OwnServerMode ? PrivateServerStart::Reread(reread) : nullptr))
            return false;
        modMySQL_Func::CreateOdbcDsn(QStringLiteral("norhal_korvex"), DBSchema, QStringLiteral("NorhalSoft KorvexC/S"),
                                     DBHost, DBUser);
        ReportConnStr = QStringLiteral("DSN=norhal_korvex;UID=") + DBUser + QStringLiteral(";PWD=") + DBPassword + u';';
        WinVerCode = modWinver::GetOSTypeCode();
        ETaxLoginID.clear();
        if (!modReport::CreateRPTFile(AppEnv::AppPath() + QStringLiteral("/DBS")))
            return false;
        UseBoxQty = int(WorkstationSettings::Number(WorkstationSettings::UseBoxQty));
        return LoadFeatureOptions();
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("InitApp"), ErrObjKind::Module, QStringLiteral("modMain"));
        return false;
    }
}

void DestroyApp()
{
    auto step = [](const std::function<void()>& fn) {
        try {
            fn();
        } catch (const VbError& e) {
            ErrorReport::Show(e, QStringLiteral("DestroyApp"), ErrObjKind::Module, QStringLiteral("modMain"));
        }
    };
    step([] {
        if (!CurUserCode.isEmpty() && modMySQL_Func::g_oMySQL[0])
            modMain_SQL_Trans::WriteUserLog(QStringLiteral("◈로그아웃"));
    });
    step([] { modReport::DeleteRPTFile(); });
    step([] { modMySQL_Func::CloseDatabase(); });
    step([] {
        delete ::GridPreview;
        ::GridPreview = nullptr;
    });
}
}
