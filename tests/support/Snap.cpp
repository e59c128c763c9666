// korvex_snap FORMNAME FILE.png: opens one window on the fixture firm,
// offscreen, inside a main window's work area of 1024 x 668 pixels, and
// saves a picture of it (scripts/snap starts the server).
// FrmSlip_sale@mode,customer,date opens the voucher with that start;
// KORVEX_SNAP_SQL holds statements run on the firm before the window opens.
#include "core/util/AppEnv.h"
#include "core/db/modReport.h"
#include "app/AppWindows.h"
#include "core/util/LoginState.h"
#include "support/FirmFixture.h"
#include "support/TestEnv.h"
#include "support/ToolMain.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/WindowStarts.h"
#include <QApplication>
#include <QMdiArea>
#include <QVBoxLayout>
#include <QElapsedTimer>
#include <QPointer>
#include <QKeyEvent>
#include <QKeySequence>
#include <QFont>
#include <QPixmap>
#include <cstdio>

using ToolMain::Say;

int main(int argc, char** argv)
{
    ToolMain::PrepareEnvironment();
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
    ToolMain::PrepareFolders();

    TestDb db(TestFirm::Sql());
    if (!ToolMain::OpenFirm(db, "scripts/snap"))
        return 1;
    modMain::CurUserCode = QStringLiteral("00");
    // The work database of the reports, made at start-up as the program does.
    if (!modReport::CreateRPTFile(AppEnv::AppFile(QStringLiteral("DBS")))) {
        Say(QStringLiteral("the reports' work database could not be made"));
        return 1;
    }
    AppWindows::Install();
    FormRegistry::SetModalHandler([](TaskForm* f) { Say(QStringLiteral("modal window skipped: ") + f->Name()); });

    for (const QString& sql : qEnvironmentVariable("KORVEX_SNAP_SQL").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!sql.trimmed().isEmpty() && !db.Exec(sql)) {
            Say(QStringLiteral("statement failed: ") + sql);
            return 1;
        }
    QWidget main;
    auto* box = new QVBoxLayout(&main);
    box->setContentsMargins(0, 0, 0, 0);
    auto* mdi = new QMdiArea(&main);
    box->addWidget(mdi);
    main.setGeometry(0, 0, 1024, 668);
    main.show();
    FormRegistry::SetMdiArea(mdi);
    FormRegistry::SetMainWindow(&main);

    const QString name = args[1].section(QLatin1Char('@'), 0, 0);
    const QStringList start = args[1].section(QLatin1Char('@'), 1).split(QLatin1Char(','));
    if (!FormRegistry::IsRegistered(name)) {
        Say(QStringLiteral("no window registered as ") + name);
        return 1;
    }
    TaskForm* f = args[1].contains(QLatin1Char('@'))
                      ? FormRegistry::OpenWithInit(kSlipSale, SlipStart{start.value(0).toInt(), start.value(1), {}, start.value(2), {}})
                      : FormRegistry::Get(name);
    if (!f) {
        Say(QStringLiteral("the window could not be made: ") + name);
        return 1;
    }
    f->Show();
    // A window may close itself once it shows (a missing file it needs).
    QPointer<TaskForm> shown(f);
    TaskForm* const opened = f;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    // Keys pressed in the window once it shows ("F5,F7"), and another
    // window to take the picture of afterwards (one the keys opened).
    for (const QString& k : qEnvironmentVariable("KORVEX_SNAP_KEYS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QKeySequence seq(k.trimmed());
        if (seq.isEmpty() || !shown)
            continue;
        QKeyEvent press(QEvent::KeyPress, seq[0].key(), seq[0].keyboardModifiers());
        QApplication::sendEvent(f, &press);
        t.start();
        while (t.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    if (const QString other = qEnvironmentVariable("KORVEX_SNAP_GRAB"); !other.isEmpty()) {
        if (TaskForm* g = FormRegistry::Find(other))
            f = g;
        else
            Say(QStringLiteral("no window open as ") + other);
    }
    for (const auto& b : TestEnv::Boxes())
        Say(QStringLiteral("box: ") + b.title + QStringLiteral(": ") + b.prompt);
    if (f == opened && !shown) {
        Say(QStringLiteral("the window closed itself: ") + name);
        return 1;
    }
    // A window in the work area is shown with the area around it.
    const bool saved = (f->IsMdiChild() ? static_cast<QWidget*>(&main) : f->Frame())->grab().save(args[2]);
    if (!saved)
        Say(QStringLiteral("could not write ") + args[2]);
    FormRegistry::UnloadAll();
    return saved ? 0 : 1;
}
