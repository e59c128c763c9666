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
//   written ("WINDOW" and its title) and closed;
// - or, where $KORVEX_CLERK_TYPE names entries (one a line, "Kind:text"),
//   no window is closed: each text is typed, Enter after it, into whatever
//   holds the focus once the focus is in a widget of that kind (its class or
//   object name, or one of its parents'), a clerk's moment after the last
//   ("TYPED" and the entry, then "TYPED ALL").
#include "app/ProgramMain.h"

#include <QApplication>
#include <QElapsedTimer>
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
QStringList s_entries;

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
            if (!s_entries.isEmpty())
                continue;
            QPointer<QWidget> shown(w);
            QTimer::singleShot(300, [shown] {
                if (shown)
                    shown->close();
            });
        }
    });
    timer->start(100);
}

// Where the focus is: each widget from it up to its window.
QString focusChain()
{
    QStringList chain;
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        chain << QStringLiteral("%1(%2)").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    return chain.isEmpty() ? QStringLiteral("nothing") : chain.join(QStringLiteral(" < "));
}

// Whether the focus is in a widget of the kind (by class or object name).
bool focusIn(const QString& kind)
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w->objectName() == kind || QLatin1String(w->metaObject()->className()) == kind)
            return w->isVisible();
    return false;
}

void type()
{
    auto* timer = new QTimer(qApp);
    auto next = std::make_shared<qsizetype>(0);
    auto quiet = std::make_shared<QElapsedTimer>();
    auto told = std::make_shared<bool>(false);
    quiet->start();
    QObject::connect(timer, &QTimer::timeout, [=] {
        if (*next >= s_entries.size()) {
            timer->stop();
            note(QStringLiteral("TYPED ALL"));
            return;
        }
        const QString entry = s_entries[*next];
        const QString kind = entry.section(u':', 0, 0), text = entry.section(u':', 1);
        // A clerk reads the window before typing into it.
        if (quiet->elapsed() < 500 || !focusIn(kind)) {
            // Said once when it is long in coming, for the test's failure.
            if (quiet->elapsed() > 10000 && !*told) {
                *told = true;
                note(QStringLiteral("WAITING FOR %1, THE FOCUS IN %2").arg(kind, focusChain()));
            }
            return;
        }
        *told = false;
        note(QStringLiteral("TYPED %1 INTO %2").arg(entry, QApplication::focusWidget()->objectName()));
        ++*next;
        quiet->restart();
        // Out of this timer's call: the Enter may open a dialog whose own
        // loop must see the next entries' turn come.
        QTimer::singleShot(0, qApp, [text] {
            for (const QChar c : text)
                if (QApplication::focusWidget())
                    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
            if (QApplication::focusWidget())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
    });
    timer->start(100);
}
}

int main(int argc, char** argv)
{
    s_log = QString::fromLocal8Bit(qgetenv("KORVEX_CLERK_LOG"));
    s_keys = qgetenv("KORVEX_CLERK_KEYS");
    s_entries = QString::fromUtf8(qgetenv("KORVEX_CLERK_TYPE")).split(u'\n', Qt::SkipEmptyParts);
    // Once the program has made its application.
    qAddPreRoutine(watch);
    if (!s_entries.isEmpty())
        qAddPreRoutine(type);
    const int rc = ProgramMain::Run(argc, argv);
    note(QStringLiteral("EXIT %1").arg(rc));
    return rc;
}
