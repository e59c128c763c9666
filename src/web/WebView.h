#pragma once
// A web page inside a window. The web engine costs every start that links
// it (it loads a GL stack at once), so it lives in a module of its own,
// loaded when the first window that shows a page opens (WebEngineModule).
// The module and the program share only this interface and Qt.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

class WebView {
public:
    virtual ~WebView() = default;
    // The view's widget, owned by the parent it was made in; the WebView
    // goes with it.
    virtual QWidget* Widget() = 0;
    virtual QString Title() const = 0;
    // A form POST of body (application/x-www-form-urlencoded) to url.
    virtual void Post(const QUrl& url, const QByteArray& body) = 0;
    virtual void RunJavaScript(const QString& script) = 0;
};

class WebViewMaker {
public:
    // The view of a new window that a page (or its script) opens; null refuses it.
    using NewWindow = std::function<WebView*()>;
    // Called with the page's title after each load.
    using Loaded = std::function<void(const QString& title)>;
    virtual WebView* Make(QWidget* parent, NewWindow newWindow, Loaded loaded) = 0;

protected:
    ~WebViewMaker() = default;
};

// The module's one entry: the maker of its views (it lives as long as the process).
#define KORVEX_WEBVIEW_ENTRY "korvex_webview_maker"
extern "C" {
using KorvexWebViewEntry = WebViewMaker* (*)();
}
