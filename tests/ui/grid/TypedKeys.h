#pragma once
// Keys as the window system gives them, posted or handed to a control before
// the window is done with the key before; a window of boxes to type them into.
#include "ui/grid/ShellPrompts.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/TypeAhead.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

namespace {
quint64 g_time = 1000;

// A key pressed and let go as the window system gives it, posted to w.
void TypedTo(QWidget* w, int key, const QString& text = {})
{
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        auto* e = new QKeyEvent(t, key, Qt::NoModifier, quint32(key & 0xff) + 8, 0, 0, text);
        e->setTimestamp(++g_time);
        QCoreApplication::postEvent(w, e);
    }
}
void TypedTo(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        TypedTo(w, int(c.toUpper().unicode()), QString(c));
}

// The same key handed over at once, as the window system hands it.
void SentTo(QWidget* w, int key, const QString& text = {})
{
    for (const QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, key, Qt::NoModifier, quint32(key & 0xff) + 8, 0, 0, text);
        e.setTimestamp(++g_time);
        QApplication::sendEvent(w, &e);
    }
}

// A window of boxes that runs what a test gives it on Enter.
class Boxes : public TaskForm {
public:
    Boxes(const char* name, int boxes, Kind kind = Kind::Task) : TaskForm(QString::fromLatin1(name), kind)
    {
        auto* l = new QVBoxLayout(this);
        for (int i = 0; i < boxes; ++i) {
            box[i] = new QLineEdit(this);
            l->addWidget(box[i]);
        }
        resize(240, 40 * boxes + 20);
    }
    QLineEdit* box[2] = {};
    std::function<void()> onEnter;

protected:
    void Form_KeyDown(int* key, int) override
    {
        if (*key == VbKeys::Return && onEnter) {
            *key = 0;
            onEnter();
        }
    }
};

// Waits until w is the active window and done with its activation.
bool Active(QWidget* w)
{
    return QTest::qWaitFor([w] { return w->isActiveWindow(); }, 3000) && QTest::qWaitFor(&TypeAhead::Idle, 3000);
}

// A window of one box that holds the keys, shown and active, and a box of
// its own that its Enter closes.
struct OwnerAndBox {
    Boxes* owner = new Boxes("FrmOwner", 1);
    Boxes* box = new Boxes("FrmBox", 1, TaskForm::Kind::Dialog);
    bool Shown()
    {
        owner->Load();
        box->Load();
        owner->Show();
        if (!Active(owner))
            return false;
        owner->box[0]->setFocus();
        box->onEnter = [b = box] { b->Hide(); };
        return true;
    }
};

// Waits until the keys typed are handled.
void Handled()
{
    EXPECT_TRUE(QTest::qWaitFor(&TypeAhead::Idle, 3000)) << "every key handled";
    QTest::qWait(20);
}

// Closes a modal window still open after a while, so that a key lost on
// the way does not leave the test waiting in its loop.
class Watchdog {
public:
    Watchdog()
    {
        QObject::connect(&m_t, &QTimer::timeout, [this] {
            if (auto* f = qobject_cast<TaskForm*>(QApplication::activeModalWidget())) {
                m_closed = true;
                f->Hide();
            }
        });
        m_t.start(2000);
    }
    bool Closed() const { return m_closed; }

private:
    QTimer m_t;
    bool m_closed = false;
};

// The Yes/No question the owner's Enter asks, the keys typed() posts typed
// right after that Enter, before the question is up: its answer. A question
// left open is closed after a while, so that a key lost does not leave it
// waiting for ever.
inline int AnswerTypedAhead(Boxes* owner, const std::function<void()>& typed)
{
    int answer = -1;
    owner->onEnter = [&answer, &typed] {
        if (answer != -1)
            return;
        answer = 0;
        typed();
        answer = ShellPrompts::ShowDialog(
            {QStringLiteral("계속할까요?"), QStringLiteral("확인"), modMsgBox::StyleYesNo | modMsgBox::StyleQuestion});
    };
    QTimer dog;
    QObject::connect(&dog, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    dog.start(2000);
    SentTo(owner->box[0], Qt::Key_Return, QStringLiteral("\r"));
    Handled();
    owner->onEnter = nullptr;
    return answer;
}

struct TypeAheadTest : ::testing::Test {
    void TearDown() override { FormRegistry::UnloadAll(true); }
};
}
