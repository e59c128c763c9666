// The shell's part of the login state: the delivery-car setting and the
// picture download (the options and the user load in core/db/LoginStateLoad).
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modINI.h"

namespace {
QString Opt(const QString& name, const QString& def) { return modMain_SQL::GetOption(name, def); }
}

namespace modMain {

QString ReadDelCarUse() { return WorkstationSettings::Get(WorkstationSettings::DelCarUse); }

void StartPictureDownload()
{
    if (VbVal(Opt(QStringLiteral("PDFTP_STOP"), QStringLiteral("1"))) == 1)
        return;
    QString host, account, password, remote;
    int port = 21, passive = 0;
    if (VbVal(Opt(QStringLiteral("PDFTP_TYPE"), QStringLiteral("0"))) != 1) {
        // The maker-run picture server: member id from the options, the
        // server and its account from the deployment settings.
        const QString member = Opt(QStringLiteral("PDFTP_NRID"), QString()).trimmed();
        if (member.isEmpty())
            return;
        const QString sec = QStringLiteral("PictureServer");
        host = VbSettings::GetSetting(AppTitle, sec, QStringLiteral("Host"));
        account = VbSettings::GetSetting(AppTitle, sec, QStringLiteral("Account"));
        password = VbSettings::GetSetting(AppTitle, sec, QStringLiteral("Password"));
        if (host.isEmpty())
            return;
        remote = QStringLiteral("ClientsDB/image/") + member;
    } else {
        host = Opt(QStringLiteral("PDFTP_IP"), QStringLiteral("localhost"));
        account = Opt(QStringLiteral("PDFTP_ID"), QStringLiteral("norhal"));
        password = Opt(QStringLiteral("PDFTP_PWD"), QString());
        port = int(VbVal(Opt(QStringLiteral("PDFTP_PORT"), QStringLiteral("21"))));
        passive = int(VbVal(Opt(QStringLiteral("PDFTP_PSVMODE"), QStringLiteral("0"))));
        remote = Opt(QStringLiteral("PDFTP_RPATH"), QStringLiteral("public/상품이미지"));
    }
    const QString local = AppEnv::AppPath() + QStringLiteral("/DBS/상품이미지");
    QString last = modINI::GetIniString(local + QStringLiteral("/VarlokSetup.ini"), QStringLiteral("General"),
                                        QStringLiteral("LastUpdate"), QString())
                       .left(20)
                       .trimmed();
    if (frmMain::Hooks().RunVarlokDown)
        frmMain::Hooks().RunVarlokDown({host, account, password, QString::number(port), QString::number(passive), remote,
                                        local, last, QString(), QStringLiteral("0")});
}
}
