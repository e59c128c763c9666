#pragma once
// A plain browser window. Every page that the shop admin page, or a page of
// such a window, opens in a new window gets a window of its own, in the same
// browsing context; the caption follows the page's title.
#include "ui/grid/TaskForm.h"
#include <QWebEnginePage>

class QWebEngineView;

// A page whose new windows open in new FrmWebBrowser windows.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit WebPage(QObject* parent = nullptr);

protected:
    QWebEnginePage* createWindow(WebWindowType type) override;
};

class FrmWebBrowser : public TaskForm {
    Q_OBJECT
public:
    explicit FrmWebBrowser(QWidget* parent = nullptr);
    QWebEngineView* Web = nullptr;

protected:
    void Form_Resize() override;
};

namespace WebWindows {
// Keeps a normal window at least width × height twips.
void KeepAtLeast(TaskForm* f, double width, double height);
}
