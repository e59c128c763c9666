// The web engine's side of the web windows: QWebEngineView behind WebView.
// Built as a module the program loads on first use; it links nothing of the
// program, only Qt.
#include "web/WebView.h"
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>

// Qt's own setter of QOpenGLContext::globalShareContext(), exported by Qt
// GUI but declared in its private headers only.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {
// Chromium refuses to start its sandbox for the superuser and ends the
// process; there it runs without one (it must be said before the engine starts).
QWebEngineProfile* Profile()
{
    static const bool once = [] {
        // Kept for root: without it the whole program ends when a web window opens.
        if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // The GL context the engine's pages share is made here, when the
        // first page opens: made at the start (as linking the engine, or
        // Qt::AA_ShareOpenGLContexts, does) it cost every start its GL
        // stack. Without one the engine ends the process on a display with GL.
        // Where no GL context can be made (offscreen) it is set all the
        // same, as Qt sets its own: the engine then draws without GL.
        if (!QOpenGLContext::globalShareContext()) {
            auto* shared = new QOpenGLContext(QCoreApplication::instance());
            shared->setFormat(QSurfaceFormat::defaultFormat());
            shared->create();
            qt_gl_set_global_share_context(shared);
        }
        return true;
    }();
    Q_UNUSED(once);
    return QWebEngineProfile::defaultProfile();
}

class View;

// A page whose new windows open in the views the program gives.
class Page : public QWebEnginePage {
    Q_OBJECT
public:
    Page(WebViewMaker::NewWindow newWindow, QObject* parent) : QWebEnginePage(Profile(), parent), m_newWindow(std::move(newWindow))
    {
        // Shop pages open their order and product windows by script too.
        settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, true);
    }

protected:
    QWebEnginePage* createWindow(WebWindowType) override;

private:
    WebViewMaker::NewWindow m_newWindow;
};

class View : public QWebEngineView, public WebView {
    Q_OBJECT
public:
    View(QWidget* parent, WebViewMaker::NewWindow newWindow, WebViewMaker::Loaded loaded) : QWebEngineView(parent)
    {
        auto* page = new Page(std::move(newWindow), this);  // before the view's own: the engine starts with it
        setPage(page);
        setObjectName(QStringLiteral("Web"));
        if (loaded)
            connect(this, &QWebEngineView::loadFinished, this, [this, loaded](bool) { loaded(title()); });
    }
    QWidget* Widget() override { return this; }
    QString Title() const override { return title(); }
    void Post(const QUrl& url, const QByteArray& body) override
    {
        QWebEngineHttpRequest req(url, QWebEngineHttpRequest::Post);
        req.setHeader(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        req.setPostData(body);
        load(req);
    }
    void RunJavaScript(const QString& script) override { page()->runJavaScript(script); }
};

QWebEnginePage* Page::createWindow(WebWindowType)
{
    WebView* v = m_newWindow ? m_newWindow() : nullptr;
    return v ? static_cast<View*>(v)->page() : nullptr;
}

class Maker final : public WebViewMaker {
public:
    WebView* Make(QWidget* parent, NewWindow newWindow, Loaded loaded) override
    {
        return new View(parent, std::move(newWindow), std::move(loaded));
    }
};
}

extern "C" Q_DECL_EXPORT WebViewMaker* korvex_webview_maker()
{
    static Maker maker;
    return &maker;
}

#include "WebEngineViews.moc"
