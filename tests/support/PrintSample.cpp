// korvex_print_sample KIND FILE.pdf: prints one document of a kind from the
// fixture firm into a PDF file (scripts/print-sample starts the server);
// --list names the kinds.
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "print/PrintSamples.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include "support/ToolMain.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

using ToolMain::Say;

int main(int argc, char** argv)
{
    ToolMain::PrepareEnvironment();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    ToolMain::PrepareFolders();
    AppWindows::Install();
    if (args.size() == 2 && args[1] == QLatin1String("--list")) {
        for (const QString& k : PrintSamples::Kinds())
            std::printf("%-18s %s\n", k.toUtf8().constData(), PrintSamples::Description(k).toUtf8().constData());
        return 0;
    }
    if (args.size() != 3) {
        Say(QStringLiteral("usage: korvex_print_sample KIND FILE.pdf | --list"));
        return 2;
    }
    if (!PrintSamples::Kinds().contains(args[1])) {
        Say(QStringLiteral("unknown kind ") + args[1] + QStringLiteral("; kinds: ") + PrintSamples::Kinds().join(QLatin1Char(' ')));
        return 2;
    }
    TestDb db(TestFirm::Sql());
    if (!ToolMain::OpenFirm(db, "scripts/print-sample"))
        return 1;
    const bool ok = PrintSamples::Print(args[1], QFileInfo(args[2]).absoluteFilePath());
    for (const auto& b : TestEnv::Boxes())
        Say(QStringLiteral("box: ") + b.title + QStringLiteral(": ") + b.prompt);
    if (!ok || !QFileInfo::exists(args[2])) {
        Say(QStringLiteral("nothing was printed to ") + args[2]);
        return 1;
    }
    return 0;
}
