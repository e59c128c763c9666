#include "ui/grid/WaitNotice.h"
#include "core/util/UserPrompt.h"
#include "ui/grid/TypeAhead.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <memory>

namespace {
// A wait that follows the last one within this keeps its notice.
constexpr int kLingerMs = 300;

struct State {
    std::unique_ptr<TypeAhead::Holding> keys;
    QPointer<QLabel> label;
    QTimer* hide = nullptr;
};

State& state()
{
    static State s;
    return s;
}

void begin()
{
    State& s = state();
    if (s.hide)
        s.hide->stop();
    if (!s.keys)
        s.keys = std::make_unique<TypeAhead::Holding>();
}

void tell(const QString& text)
{
    State& s = state();
    if (!s.label) {
        auto* l = new QLabel;
        l->setObjectName(QStringLiteral("WaitNotice"));
        l->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        l->setAttribute(Qt::WA_ShowWithoutActivating);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setFocusPolicy(Qt::NoFocus);
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral(
            "QLabel{background:#fffbe0;border:1px solid #b0a060;padding:12px 24px;font-size:11pt;}"));
        s.label = l;
    }
    s.label->setText(text);
    s.label->setFixedWidth(460);
    s.label->adjustSize();
    // Over the window the clerk works in, else the middle of the screen.
    QRect over;
    if (const QWidget* w = QApplication::activeWindow())
        over = w->frameGeometry();
    else if (const QScreen* sc = QGuiApplication::primaryScreen())
        over = sc->availableGeometry();
    s.label->move(over.center() - QPoint(s.label->width() / 2, s.label->height() / 2));
    s.label->show();
    s.label->raise();
}

void end()
{
    State& s = state();
    // The keys typed meanwhile go on to their controls once the program is
    // back in its loop.
    s.keys.reset();
    if (!s.label)
        return;
    if (!s.hide) {
        s.hide = new QTimer(qApp);
        s.hide->setSingleShot(true);
        QObject::connect(s.hide, &QTimer::timeout, [] {
            if (state().label)
                state().label->hide();
        });
    }
    s.hide->start(kLingerMs);
}
}

namespace WaitNotice {
void Install()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    UserPrompt::SetWaitHandler({&begin, &tell, &end});
}

QWidget* Shown()
{
    const State& s = state();
    return s.label && s.label->isVisible() ? s.label.data() : nullptr;
}
}
