#include "app/ShellPrograms.h"
#include "app/modMain.h"
#include "core/util/AppEnv.h"
#include "core/util/DesktopOpener.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace ShellPrograms {
namespace {
Starter& starter()
{
    static Starter s;
    return s;
}
Opener& opener()
{
    static Opener o;
    return o;
}
}

void SetStarter(Starter s) { starter() = std::move(s); }
void SetOpener(Opener o) { opener() = std::move(o); }

bool Start(const QString& program, const QStringList& args, bool wait)
{
    if (starter())
        return starter()(program, args, wait);
    if (wait)
        return QProcess::execute(program, args) >= 0;
    const QFileInfo fi(program);
    return QProcess::startDetached(program, args, fi.isAbsolute() ? fi.absolutePath() : QString());
}

bool Open(const QString& address)
{
    if (opener())
        return opener()(address);
    return DesktopOpener::Open(address);
}

QString Address(const QString& key)
{
    return VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Web"), key);
}

namespace {
void RunVarlok(const QString& exe, const QString& app, const QStringList& values, const QString& arg, bool wait)
{
    const QString path = AppEnv::AppFile(exe);
    if (!QFileInfo(path).isFile()) {
        modMsgBox::MsgInfo(exe + QStringLiteral(" 파일을 찾을 수 없습니다."));
        return;
    }
    VbSettings::SaveSetting(app, QStringLiteral("Config"), QStringLiteral("Param"),
                            modMain::EncodeHandOver(values.join(u';')));
    Start(path, arg.isEmpty() ? QStringList{} : QStringList{arg}, wait);
}
}

void RunVarlokUp(const QString& host, const QString& account, const QString& password, int port, int passive,
                 const QString& remote, const QString& local, const QString& mode)
{
    RunVarlok(QStringLiteral("VarlokUp.exe"), QStringLiteral("VarlokUp"),
              {host, account, password, QString::number(port), QString::number(passive), remote,
               local.isEmpty() ? AppEnv::AppPath() : local, mode},
              QString(), false);
}

void RunVarlokDown(const QStringList& args)
{
    // host, account, password, port, passive, remote, local, last update,
    // argument, wait flag
    QStringList values = args.mid(0, 8);
    while (values.size() < 8)
        values << QString();
    if (values[6].isEmpty())
        values[6] = AppEnv::AppPath();
    const QString arg = args.value(8);
    const bool wait = args.value(9) == QLatin1String("1") || args.value(9).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    RunVarlok(QStringLiteral("VarlokDown.exe"), QStringLiteral("VarlokDown"), values, arg, wait);
}

bool StartCalculator()
{
    for (const char* name : {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk", "xcalc", "calc.exe"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty())
            return Start(p);
    }
    return false;
}
}

namespace modGoURL {
void OpenBrowser(const QString& address)
{
    ShellPrograms::Open(address);
}

void GoWebPage(const QString& address, const QString& question, bool noQuestion)
{
    if (!noQuestion &&
        modMsgBox::ShowBox(question, modMain::AppTitle, modMsgBox::StyleYesNo | modMsgBox::StyleQuestion) != modMsgBox::AnsYes)
        return;
    OpenBrowser(address);
}

namespace {
// A deployment address the firm has not been given: the page cannot open,
// so the clerk is told which address is missing and where it is set.
bool AddressGiven(const QString& host, const QString& key, const QString& what)
{
    if (!host.trimmed().isEmpty())
        return true;
    modMsgBox::MsgInfo(QStringLiteral("%1 주소가 설정되어 있지 않아 열 수 없습니다.\n"
                                      "설정 파일 %2 의 [Config_Web] 항목에 %3= 주소를 넣은 뒤 다시 실행하세요.")
                           .arg(what, VbSettings::StoreFile(modMain::AppTitle), key));
    return false;
}
}

void GoHomePage()
{
    const QString host = ShellPrograms::Address(QStringLiteral("HomePage"));
    if (!AddressGiven(host, QStringLiteral("HomePage"), QStringLiteral("고객지원센터 홈페이지")))
        return;
    GoWebPage(host, QStringLiteral("고객지원센터 홈페이지로 이동하시겠습니까?"), false);
}

void GoRemoteSupport()
{
    const QString host = ShellPrograms::Address(QStringLiteral("SupportServer"));
    if (!AddressGiven(host, QStringLiteral("SupportServer"), QStringLiteral("원격지원 서버")))
        return;
    GoWebPage(host + QStringLiteral("/support.php"), QStringLiteral("원격지원서비스를 실행하시겠습니까?"), false);
}
}

namespace modASKey {
void StartHelpDesk()
{
    const QString path = AppEnv::AppFile(QStringLiteral("다온결.exe"));
    if (QFileInfo(path).isFile() && ShellPrograms::Start(path))
        return;
    modMsgBox::ShowBox(QStringLiteral("헬프데스크(다온결.exe)를 찾을 수 없습니다."), QString(), modMsgBox::StyleOkOnly);
}
}
