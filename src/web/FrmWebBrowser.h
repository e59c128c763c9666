#pragma once
// A plain browser window. Every page that the shop admin page, or a page of
// such a window, opens in a new window gets a window of its own, in the same
// browsing context; the caption follows the page's title.
//
// It is a top-level window beside the one that asked for it, never a child
// of the main window's work area: a page there would make the main window a
// new native window, and the windows over it (the product editor and its
// shop page) would drop from the screen.
#include "ui/grid/TaskForm.h"
#include <QPointer>

class QBoxLayout;
class QWindow;
class WebView;

class FrmWebBrowser : public TaskForm {
    Q_OBJECT
public:
    explicit FrmWebBrowser(QWidget* parent = nullptr);
    WebView* Web = nullptr;  // null when the web engine's module could not be loaded
    // Places the window, not yet shown, over the window of opener, below its
    // title bar and inside the screen's work area. While a modal window is
    // up it is tied to the opener's window, so that the modal window does
    // not block it.
    void OpenBeside(QWidget* opener);

protected:
    void Form_Resize() override;
    bool event(QEvent* e) override;

private:
    QPointer<QWindow> m_opener;  // the window it is tied to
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
