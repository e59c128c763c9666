#pragma once
// Texts are stored as code page 949 bytes, where a character outside the
// code page would become '?'. The text boxes of the program therefore take
// only characters that can be stored: a typed one that cannot is refused
// with a beep and a message that names it, a pasted, dropped or composed
// text that holds one is refused whole with the same message. Importers
// and editors given a text ask Accept, which refuses a NUL too.
#include <QString>

namespace StorableText {
// Puts the guard over every text box of the application (once).
void Install();
// True when the text can be stored; otherwise shows the message that names
// its first character that cannot (or its NUL) and returns false.
bool Accept(const QString& text);
QString NulMessage();
}
