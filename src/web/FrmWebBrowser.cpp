#include "web/FrmWebBrowser.h"
#include "web/WebEngineModule.h"
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

FrmWebBrowser::FrmWebBrowser(QWidget* parent) : TaskForm(QStringLiteral("FrmWebBrowser"), Kind::Dialog, parent)
{
    setWindowFlags(Qt::Window);
    SetCaption(QStringLiteral("쇼핑몰 관리자 페이지"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Web = WebWindows::AddView(this, root, true);
    resize(800, 600);
}

void FrmWebBrowser::Form_Resize() { WebWindows::KeepAtLeast(this, 4635, 5000); }

void FrmWebBrowser::OpenBeside(QWidget* opener)
{
    QWidget* top = opener->window();
    const QRect frame = top->frameGeometry(), inner = top->geometry();
    // What the window manager adds around a window, as around the opener.
    const QMargins around(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                          frame.bottom() - inner.bottom());
    const int step = std::max(24, around.top());
    QRect at(frame.topLeft() + QPoint(step, step), size().grownBy(around));
    if (QScreen* screen = top->screen()) {
        const QRect area = screen->availableGeometry();
        at.setSize(at.size().boundedTo(area.size()));
        at.moveLeft(std::max(area.left(), std::min(at.left(), area.right() + 1 - at.width())));
        at.moveTop(std::max(area.top(), std::min(at.top(), area.bottom() + 1 - at.height())));
    }
    setGeometry(at.marginsRemoved(around));
    // While a modal window is up (the product editor's shop page is one),
    // a window not tied to it could take no input: tied to its opener, as
    // a dialog to the window manager, which then stacks and focuses it over
    // the opener as the user's click asked.
    m_opener = QGuiApplication::modalWindow() ? top->windowHandle() : nullptr;
    if (!m_opener)
        return;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    if (QWindow* own = windowHandle())
        own->setTransientParent(m_opener);
}

// Tied as its native window is made, before it shows.
bool FrmWebBrowser::event(QEvent* e)
{
    if (e->type() == QEvent::WinIdChange && m_opener && windowHandle())
        windowHandle()->setTransientParent(m_opener);
    return TaskForm::event(e);
}

void WebWindows::KeepAtLeast(TaskForm* f, double width, double height)
{
    if (f->WindowState() != TaskForm::StateNormal)
        return;
    if (f->Width() < width)
        f->SetWidth(width);
    if (f->Height() < height)
        f->SetHeight(height);
}

WebView* WebWindows::AddView(TaskForm* f, QBoxLayout* layout, bool followTitle)
{
    QString why;
    WebViewMaker* maker = WebEngineModule::Maker(&why);
    if (!maker) {
        auto* missing = new QLabel(QStringLiteral("웹 페이지를 표시할 수 없습니다: ") + why, f);
        missing->setObjectName(QStringLiteral("lblNoWeb"));
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        layout->addWidget(missing, 1);
        return nullptr;
    }
    QPointer<TaskForm> owner(f);
    auto newWindow = [owner]() -> WebView* {
        auto* w = qobject_cast<FrmWebBrowser*>(FormRegistry::Make(QStringLiteral("FrmWebBrowser")));
        if (!w || !w->Web)
            return nullptr;
        if (owner)
            w->OpenBeside(owner);
        w->Show();
        return w->Web;
    };
    WebViewMaker::Loaded loaded;
    if (followTitle)
        loaded = [owner](const QString& title) {
            if (owner && !title.isEmpty())
                owner->SetCaption(title);
        };
    WebView* v = maker->Make(f, newWindow, loaded);
    layout->addWidget(v->Widget(), 1);
    return v;
}
