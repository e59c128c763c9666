// The shell's part of the login state: the delivery-car setting and the
// picture server and its download (the options and the user load in
// core/db/LoginStateLoad).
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

// The out value is reset first, so nothing of an earlier call survives. The result must be checked
// before out is used: NoMember leaves the host empty, and NoPassword leaves host and account
// filled beside an empty password.
PictureServerRead ReadPictureServer(PictureServer& out)
{
    out = PictureServer();
    out.own = VbVal(CommonOptions::Get(CommonOptions::PictureOwnServer)) == 1;
    if (!out.own) {
        // The maker-run picture server: member id from the options, the
        // server and its account from the deployment settings.
        const QString member = CommonOptions::Get(CommonOptions::PictureMember).trimmed();
        if (member.isEmpty())
            return PictureServerRead::NoMember;
        const QString sec = QStringLiteral("PictureServer");
        // A missing host is not an error here; Read is returned all the same, and
        // StartPictureDownload stops on the empty host.
        out.host = VbSettings::GetSetting(AppTitle, sec, QStringLiteral("Host"));
        out.account = VbSettings::GetSetting(AppTitle, sec, QStringLiteral("Account"));
        out.password = VbSettings::GetSetting(AppTitle, sec, QStringLiteral("Password"));
        // Each member has a folder of its own: member "A12" gives "ClientsDB/image/A12". Port and
        // passive keep the struct's 21 and 0 on this road.
        out.remote = QStringLiteral("ClientsDB/image/") + member;
        return PictureServerRead::Read;
    }
    out.host = CommonOptions::Get(CommonOptions::PictureHost);
    out.account = CommonOptions::Get(CommonOptions::PictureAccount);
    const std::optional<QString> sealed =
        SealedOption::ReadOrTell(CommonOptions::PicturePassword, QStringLiteral("상품이미지 FTP 비밀번호"));
    if (!sealed)
        return PictureServerRead::NoPassword;  // never launched with an empty password
    out.password = *sealed;
    // The own server takes both numbers from the options, so the struct's default port does not
    // apply here.
    out.port = int(VbVal(CommonOptions::Get(CommonOptions::PicturePort)));
    out.passive = int(VbVal(CommonOptions::Get(CommonOptions::PicturePassive)));
    out.remote = CommonOptions::Get(CommonOptions::PictureFolder);
    return PictureServerRead::Read;
}

void StartPictureDownload()
{
    // The stop option is tested before anything else, so a stopped download never makes
    // ReadPictureServer tell the user about a password.
    if (VbVal(CommonOptions::Get(CommonOptions::PictureStop)) == 1)
        return;
    PictureServer srv;
    if (ReadPictureServer(srv) != PictureServerRead::Read || (!srv.own && srv.host.isEmpty()))
        return;
    const QString local = AppEnv::AppPath() + QStringLiteral("/DBS/상품이미지");
    // The cut to 20 characters comes before the trim, so leading blanks count towards the 20.
    QString last = modINI::GetIniString(local + QStringLiteral("/VarlokSetup.ini"), QStringLiteral("General"),
                                        QStringLiteral("LastUpdate"), QString())
                       .left(20)
                       .trimmed();
    // The arguments are positional texts, numbers included, and their order must match what the
    // hook expects. Without a hook nothing is started.
    if (frmMain::Hooks().RunVarlokDown)
        frmMain::Hooks().RunVarlokDown({srv.host, srv.account, srv.password, QString::number(srv.port), QString::number(srv.passive),
                                        srv.remote, local, last, QString(), QStringLiteral("0")});
}
}
