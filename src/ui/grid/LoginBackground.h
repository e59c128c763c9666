#pragma once
class QWidget;

namespace modAdoDB {
// The login window's background: "Image/loginbg.jpg" of the program folder
// when that file exists.
void LoadLoginBG(QWidget* form);
}
