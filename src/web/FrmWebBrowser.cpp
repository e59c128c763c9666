#include "web/FrmWebBrowser.h"
#include <QVBoxLayout>
#include <unistd.h>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {
// Chromium refuses to start its sandbox for the superuser and ends the
// process; there it runs without one (it must be said before the engine starts).
QWebEngineProfile* Profile()
{
    static const bool once = [] {
        // Kept for root: without it the whole program ends when a web window opens.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return true;
    }();
    Q_UNUSED(once);
    return QWebEngineProfile::defaultProfile();
}
}

WebPage::WebPage(QObject* parent) : QWebEnginePage(Profile(), parent)
{
    // Shop pages open their order and product windows by script too.
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
}

QWebEnginePage* WebPage::createWindow(WebWindowType)
{
    TaskForm* f = FormRegistry::Make(QStringLiteral("FrmWebBrowser"));
    auto* w = qobject_cast<FrmWebBrowser*>(f);
    if (!w)
        return nullptr;
    w->Show();
    return w->Web->page();
}

FrmWebBrowser::FrmWebBrowser(QWidget* parent) : TaskForm(QStringLiteral("FrmWebBrowser"), Kind::Task, parent)
{
    SetCaption(QStringLiteral("쇼핑몰 관리자 페이지"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* page = new WebPage(this);  // before the view: the engine starts with it
    Web = new QWebEngineView(this);
    Web->setObjectName(QStringLiteral("Web"));
    page->setParent(Web);
    Web->setPage(page);
    root->addWidget(Web);
    connect(Web, &QWebEngineView::loadFinished, this, [this](bool) {
        if (!Web->title().isEmpty())
            SetCaption(Web->title());
    });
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
