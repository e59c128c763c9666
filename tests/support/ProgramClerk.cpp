// The program's own start (ProgramMain::Run, as main() runs it) with a clerk
// at the keys, for tests of the whole start in a process of its own:
// - each message box is written to the file $KORVEX_CLERK_LOG ("BOX n" and
//   its text), and once the file $KORVEX_CLERK_LOG.go<n> exists it is
//   answered by the n-th key of $KORVEX_CLERK_KEYS ('y' or 'n'; a box that
//   asks nothing takes Enter), typed into the box as a clerk types it, so
//   that the test may look at the program and the database while the box
//   stands (boxes past the keys are answered at once);
// - each text of a progress window is written ("PROGRESS" and its first line);
// - the first other window the program shows after the boxes (the login) is
//   written ("WINDOW" and its title) and closed.
#include "app/ProgramMain.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

namespace {
QString s_log;
QByteArray s_keys;

void note(const QString& text)
{
    QFile f(s_log);
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
        f.write(text.toUtf8() + '\n');
}

void watch()
{
    auto* timer = new QTimer(qApp);
    auto boxes = std::make_shared<int>(0);
    auto lastProgress = std::make_shared<QString>();
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto* p = qobject_cast<QProgressDialog*>(w)) {
                const QString first = p->labelText().section(QLatin1Char('\n'), 0, 0);
                if (first != *lastProgress) {
                    *lastProgress = first;
                    note(QStringLiteral("PROGRESS ") + first);
                }
                continue;
            }
            if (auto* box = qobject_cast<QMessageBox*>(w)) {
                // Known by a mark of its own: a later box may take the same address.
                if (box->property("clerkAnswered").isValid())
                    continue;
                if (!box->property("clerkBox").isValid()) {
                    box->setProperty("clerkBox", ++*boxes);
                    note(QStringLiteral("BOX %1\n%2\nEND").arg(*boxes).arg(box->text()));
                }
                const int n = box->property("clerkBox").toInt();
                if (n <= s_keys.size() && !QFile::exists(s_log + QStringLiteral(".go%1").arg(n)))
                    continue;
                box->setProperty("clerkAnswered", true);
                const char key = n <= s_keys.size() ? s_keys[n - 1] : 'n';
                QWidget* into = QApplication::focusWidget() && QApplication::focusWidget()->window() == box
                                    ? QApplication::focusWidget()
                                    : box;
                const bool asks = box->button(QMessageBox::Yes) || box->button(QMessageBox::No);
                QTest::keyClick(into, !asks ? Qt::Key_Return : key == 'y' ? Qt::Key_Y : Qt::Key_N);
                continue;
            }
            if (w->property("clerkSeen").isValid() || !w->isWindow() || qobject_cast<QLabel*>(w))
                continue;
            w->setProperty("clerkSeen", true);
            note(QStringLiteral("WINDOW ") + w->windowTitle());
            QPointer<QWidget> shown(w);
            QTimer::singleShot(300, [shown] {
                if (shown)
                    shown->close();
            });
        }
    });
    timer->start(100);
}
}

int main(int argc, char** argv)
{
    s_log = QString::fromLocal8Bit(qgetenv("KORVEX_CLERK_LOG"));
    s_keys = qgetenv("KORVEX_CLERK_KEYS");
    // Once the program has made its application.
    qAddPreRoutine(watch);
    const int rc = ProgramMain::Run(argc, argv);
    note(QStringLiteral("EXIT %1").arg(rc));
    return rc;
}
