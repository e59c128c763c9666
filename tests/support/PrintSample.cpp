// korvex_print_sample [--long|--returns|--zero] [--long-names] [--preview]
// KIND FILE.pdf: prints one document of a kind from the fixture firm into a
// PDF file (scripts/print-sample starts the server); --long with the longest
// amounts its fields must hold, --returns a return's, --zero free goods,
// --long-names the parties of the longest texts,
// --preview its preview page instead (with the frame of a pre-printed form);
// --list names the kinds; --check [--long] [--preview] KIND lists where a word
// of the printed kind runs across a rule, lies on another word or outside the
// form.
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "print/PrintSamples.h"
#include "print/PrnRecorder.h"
#include "print/modVBPrint.h"
#include "support/FirmFixture.h"
#include "support/FormCheck.h"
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
    QStringList args = QApplication::arguments();
    PrintSamples::SetLongAmounts(args.removeAll(QStringLiteral("--long")) > 0);
    if (args.removeAll(QStringLiteral("--returns")) > 0)
        PrintSamples::SetAmounts(PrintSamples::Amounts::Returns);
    if (args.removeAll(QStringLiteral("--zero")) > 0)
        PrintSamples::SetAmounts(PrintSamples::Amounts::Zero);
    PrintSamples::SetLongParties(args.removeAll(QStringLiteral("--long-names")) > 0);
    PrintSamples::SetPreview(args.removeAll(QStringLiteral("--preview")) > 0);
    ToolMain::PrepareFolders();
    AppWindows::Install();
    if (args.size() == 2 && args[1] == QLatin1String("--list")) {
        for (const QString& k : PrintSamples::Kinds())
            std::printf("%-18s %s\n", k.toUtf8().constData(), PrintSamples::Description(k).toUtf8().constData());
        return 0;
    }
    // --check KIND: the kind printed on the recording device, its faults listed.
    if (args.size() == 3 && args[1] == QLatin1String("--check")) {
        TestDb db(TestFirm::Sql());
        if (!ToolMain::OpenFirm(db, "scripts/print-sample"))
            return 1;
        PrnRecorder rec;
        // Each printer pass (a kind may print several) begins on a page of its own.
        auto fresh = [&rec] {
            if (!rec.Items(rec.Page(), PrnRecorder::Item::Text).isEmpty() || !rec.Segments(rec.Page()).isEmpty())
                rec.NewPage();
        };
        modVBPrint::SetPrinterFactory([&rec, fresh](const QString&, int) {
            fresh();
            rec.SetPageInches(modVBPrint::PrnPaperInches());  // continuous stationery is wider than A4
            return PrnTargets::Recorder(&rec);
        });
        PrintSamples::SetPreviewFactory([&rec, fresh] {
            fresh();
            return PrnTargets::Recorder(&rec, false);
        });
        const bool ok = PrintSamples::Print(args[2], QString());
        int faults = 0;
        for (int page = 1; page <= rec.Page(); ++page)
            for (const QString& f : FormCheck::Faults(rec, page, FormCheck::FramedKind(args[2]))) {
                std::printf("page %d: %s\n", page, f.toUtf8().constData());
                ++faults;
            }
        return ok ? (faults ? 3 : 0) : 1;
    }
    if (args.size() != 3) {
        Say(QStringLiteral("usage: korvex_print_sample [OPTIONS] KIND FILE.pdf | --check [OPTIONS] KIND | --list (OPTIONS: --long, --returns or --zero; --long-names; --preview)"));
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
