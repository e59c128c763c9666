// korvex_snap FORMNAME FILE.png: opens one window on the fixture firm,
// offscreen, and saves a picture of it (scripts/snap starts the server).
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include "ui/grid/TaskForm.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <cstdio>

namespace TestEnv { void Install(); }

namespace {
void Say(const QString& s) { std::fprintf(stderr, "%s\n", s.toLocal8Bit().constData()); }
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("KORVEX_SOURCE_DIR"))
        qputenv("KORVEX_SOURCE_DIR", KORVEX_TEST_SOURCE_DIR);
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        Say(QStringLiteral("usage: korvex_snap FORMNAME FILE.png"));
        return 2;
    }
    // The firm's fonts are not on this system: the Korean fonts stand in.
    QFont::insertSubstitution(QStringLiteral("굴림"), QStringLiteral("NanumGothic"));
    QFont::insertSubstitution(QStringLiteral("굴림체"), QStringLiteral("NanumGothicCoding"));
    QFont::insertSubstitution(QStringLiteral("돋움"), QStringLiteral("NanumGothic"));
    QApplication::setFont(QFont(QStringLiteral("NanumGothic"), 9));
    TestEnv::Install();
    TestEnv::ResetFolders();

    TestDb db(TestFirm::Sql());
    if (!db.Ok() || !TestFirm::ConnectQueryServices(db)) {
        Say(QStringLiteral("the fixture firm's database could not be made (run through scripts/snap)"));
        return 1;
    }
    TestFirm::LogIn();
    modMain::CurUserCode = QStringLiteral("00");
    AppWindows::Install();
    FormRegistry::SetModalHandler([](TaskForm* f) { Say(QStringLiteral("modal window skipped: ") + f->Name()); });

    const QString name = args[1];
    if (!FormRegistry::IsRegistered(name)) {
        Say(QStringLiteral("no window registered as ") + name);
        return 1;
    }
    TaskForm* f = FormRegistry::Get(name);
    if (!f) {
        Say(QStringLiteral("the window could not be made: ") + name);
        return 1;
    }
    f->Show();
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    for (const auto& b : TestEnv::Boxes())
        Say(QStringLiteral("box: ") + b.title + QStringLiteral(": ") + b.prompt);
    QWidget* frame = f->Frame();
    const bool saved = frame->grab().save(args[2]);
    if (!saved)
        Say(QStringLiteral("could not write ") + args[2]);
    FormRegistry::UnloadAll();
    return saved ? 0 : 1;
}
