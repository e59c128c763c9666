// The shell's part of the login state: the delivery-car setting and the
// picture download (the options and the user load in core/db/LoginStateLoad).
#include "core/db/SealedOption.h"
#include "app/frmMain.h"
#include "app/modMain.h"
#include "core/db/CommonOptions.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/util/AppEnv.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/modINI.h"

namespace modMain {

QString ReadDelCarUse() { return WorkstationSettings::Get(WorkstationSettings::DelCarUse); }

void StartPictureDownload()
{
    if (VbVal(CommonOptions::Get(CommonOptions::PictureStop)) == 1)
        return;
    QString host, account, password, remote;
    int port = 21, passive = 0;
    if (VbVal(CommonOptions::Get(CommonOptions::PictureOwnServer)) != 1) {
        // The maker-run picture server: member id from the options, the
        // server and its account from the deployment settings.
        const QString member = CommonOptions::Get(CommonOptions::PictureMember).trimmed();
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
        host = CommonOptions::Get(CommonOptions::PictureHost);
        account = CommonOptions::Get(CommonOptions::PictureAccount);
        const std::optional<QString> sealed =
            SealedOption::ReadOrTell(CommonOptions::PicturePassword, QStringLiteral("상품이미지 FTP 비밀번호"));
        if (!sealed)
            return;  // never launched with an empty password
        password = *sealed;
        port = int(VbVal(CommonOptions::Get(CommonOptions::PicturePort)));
        passive = int(VbVal(CommonOptions::Get(CommonOptions::PicturePassive)));
        remote = CommonOptions::Get(CommonOptions::PictureFolder);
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
