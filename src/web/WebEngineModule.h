#pragma once
// Loads the web engine's module (korvex-webview) when the first window that
// shows a web page opens, never at the start.
#include "web/WebView.h"

namespace WebEngineModule {
// The maker of web views; the module is loaded by the first call and stays.
// Null when it cannot be loaded, with the reason in *why.
WebViewMaker* Maker(QString* why = nullptr);
}
