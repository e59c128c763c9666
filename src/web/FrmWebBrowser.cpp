#include "web/FrmWebBrowser.h"
#include "web/WebEngineModule.h"
#include <QLabel>
#include <QVBoxLayout>

FrmWebBrowser::FrmWebBrowser(QWidget* parent) : TaskForm(QStringLiteral("FrmWebBrowser"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("쇼핑몰 관리자 페이지"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    Web = WebWindows::AddView(this, root, true);
    resize(800, 600);
}

void FrmWebBrowser::Form_Resize() { WebWindows::KeepAtLeast(this, 4635, 5000); }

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
    auto newWindow = []() -> WebView* {
        auto* w = qobject_cast<FrmWebBrowser*>(FormRegistry::Make(QStringLiteral("FrmWebBrowser")));
        if (!w || !w->Web)
            return nullptr;
        w->Show();
        return w->Web;
    };
    QPointer<TaskForm> owner(f);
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
