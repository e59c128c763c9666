#include "app/ProgramMain.h"
#include "app/AppResources.h"
#include "app/AppWindows.h"
#include "core/util/DbSecret.h"
#include "app/DeploySecrets.h"
#include "ui/grid/ShellPrompts.h"
#include "app/modMain.h"
#include "app/PrivateServerStart.h"
#include "core/db/WorkstationSetup.h"
#include "core/util/AppEnv.h"
#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <sys/prctl.h>

int ProgramMain::Run(int argc, char** argv)
{
    // The process holds the database password in memory: no core file of it,
    // and no other process of the same user may read its memory.
    prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    QApplication app(argc, argv);
    app.setApplicationName(AppEnv::AppTitle());
    app.setOrganizationName(modMain::CompanyName());
    app.setApplicationVersion(modMain::VersionText());

    // Deployment: "korvex --store-db-password" reads the database password
    // from standard input and keeps it sealed in the settings store, so that
    // no password has to stand in a command line or a plain settings value.
    if (QApplication::arguments().contains(QStringLiteral("--store-db-password"))) {
        QTextStream in(stdin);
        const QString pw = in.readLine();
        if (!DbSecret::Store(pw)) {
            std::fputs("korvex: the database password could not be stored\n", stderr);
            return 1;
        }
        return 0;
    }
    // "korvex --store-secret hub" (or "seal", "firm", "maker-mail",
    // "maker-log") keeps the tax-invoice hub's or the seal upload's password,
    // the firm key or the maker's mail or log-database password, read
    // from standard input, in the credential store (sealed in the settings
    // store where there is none).
    if (const int at = int(QApplication::arguments().indexOf(QStringLiteral("--store-secret"))); at > 0) {
        const QString name = QApplication::arguments().value(at + 1);
        if (DeploySecrets::KeyOf(name).isEmpty()) {
            std::fputs("korvex: --store-secret takes hub, seal, firm, maker-mail or maker-log\n", stderr);
            return 1;
        }
        QTextStream in(stdin);
        if (!DeploySecrets::Store(name, in.readLine())) {
            std::fputs(name == QLatin1String("firm")
                           ? "korvex: the firm key could not be stored (32 bytes as base64 expected)\n"
                           : "korvex: the password could not be stored\n",
                       stderr);
            return 1;
        }
        return 0;
    }
    // "korvex --connect HOST[:PORT] --database D --user U --ca FILE": this
    // workstation reaches the firm's server over the network (TLS required);
    // the password is read from standard input.
    if (const int at = int(QApplication::arguments().indexOf(QStringLiteral("--connect"))); at > 0)
        return PrivateServerStart::ConnectCommand(QApplication::arguments().mid(at));
    // The services reach the user through the program's windows.
    ShellPrompts::Install();
    // Standard dialogs in Korean; the shipped pictures into the data root.
    AppResources::LoadQtTranslation(&app);
    AppResources::Install();
    // Windows of the libraries open through the window registry.
    AppWindows::Install();
    // A workstation of its own: its private database server is started (and
    // made with the firm's database on the first start).
    if (!PrivateServerStart::Run())
        return 1;
    return modMain::Main();
}
