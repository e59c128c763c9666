#pragma once
// A plain browser window. Every page that the shop admin page, or a page of
// such a window, opens in a new window gets a window of its own, in the same
// browsing context; the caption follows the page's title.
#include "ui/grid/TaskForm.h"

class QBoxLayout;
class WebView;

class FrmWebBrowser : public TaskForm {
    Q_OBJECT
public:
    explicit FrmWebBrowser(QWidget* parent = nullptr);
    WebView* Web = nullptr;  // null when the web engine's module could not be loaded

protected:
    void Form_Resize() override;
};

namespace WebWindows {
// Keeps a normal window at least width × height twips.
void KeepAtLeast(TaskForm* f, double width, double height);
// The web view of window f, added to layout (stretched): new windows its
// pages open are FrmWebBrowser windows, and the caption follows the title
// of each page loaded when followTitle. Without the web engine's module a
// line that says why stands in its place, and null is returned.
WebView* AddView(TaskForm* f, QBoxLayout* layout, bool followTitle);
}
