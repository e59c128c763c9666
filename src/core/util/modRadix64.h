#pragma once
// Base64 (RFC 4648 alphabet, "=" padding, no line breaks) of texts that hold
// single-byte characters only. Texts with Korean characters go through
// modUniCode's hexadecimal form first.
#include <QString>

namespace modRadix64 {
// Empty on failure (a character that is not a single byte in code page 949),
// after an OK box "Error N (description) in procedure EncodeStr".
QString EncodeStr(const QString& text);
// Empty on failure (a character outside the alphabet and "=", blanks and
// line breaks included), after the same box naming DecodeStr. Characters
// after the last complete group of four are ignored.
QString DecodeStr(const QString& text);
}
