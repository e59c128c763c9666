/*
 * Stands in for the program's message services so that a test can script answers and read what was
 * shown. Install sets handlers that append to the lists here, the accessors expose those lists,
 * and Clear empties them along with unused answers.
 */
#include "support/TestEnv.h"
#include "core/db/cMySQL.h"
#include "core/util/StateReset.h"
#include "core/util/UserPrompt.h"
#include <QDir>
#include <QTemporaryDir>
#include <memory>

namespace {
QList<TestEnv::Box> s_boxes;
QList<modTindrel::Notice> s_notices;
QStringList s_waitWords;
std::deque<int> s_answers;
std::unique_ptr<QTemporaryDir> s_tmp;
// Numbers the folders t1, t2 and so on, so no two resets in a process share one.
int s_serial = 0;
}

namespace TestEnv {
// A reference to the live list: later boxes appear in it and Clear empties it, so copy it to keep
// it.
const QList<Box>& Boxes() { return s_boxes; }
const QList<modTindrel::Notice>& Notices() { return s_notices; }
const QStringList& WaitWords() { return s_waitWords; }

void QueueAnswers(std::initializer_list<int> answers)
{
    for (int a : answers)
        s_answers.push_back(a);
}

void Clear()
{
    // What the test does next is a new action of the clerk's, as after the
    // program's wait for the next key.
    cMySQL::ReportScope::NewAction();
    s_boxes.clear();
    s_notices.clear();
    s_waitWords.clear();
    s_answers.clear();
}

bool HasBox(const QString& part)
{
    for (const auto& b : s_boxes)
        if (b.prompt.contains(part))
            return true;
    return false;
}

QString TempRoot()
{
    // Made on first use and removed with its contents when the process exits normally.
    if (!s_tmp)
        s_tmp = std::make_unique<QTemporaryDir>();
    return s_tmp->path();
}

void ResetFolders()
{
    QString base = TempRoot() + QStringLiteral("/t%1").arg(++s_serial);
    QDir().mkpath(base + QStringLiteral("/home"));
    QDir().mkpath(base + QStringLiteral("/config"));
    qputenv("KORVEX_HOME", (base + QStringLiteral("/home")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toLocal8Bit());
    StateReset::All();
}

void Install()
{
    modMsgBox::SetHandler([](const modMsgBox::BoxRequest& r) {
        s_boxes.append(Box{r.prompt, r.title, r.style});
        // With {6, 7} queued, the first box gets 6, the second 7 and the third its default.
        if (!s_answers.empty()) {
            int a = s_answers.front();
            s_answers.pop_front();
            return a;
        }
        return modMsgBox::DefaultAnswer(r.style);
    });
    modTindrel::SetHandler([](const modTindrel::Notice& n) { s_notices.append(n); });
    // A window's test has the shell's own (its first window installs it).
    UserPrompt::SetWaitHandler({{}, [](const QString& text) { s_waitWords.append(text); }, {}});
}
}
