#pragma once
// Conversion between the program's text and code page 949 bytes, used only at
// the edges: database, INI files, serial and network records, printers.
#include <QByteArray>
#include <QString>

namespace Cp949 {
// Characters that code page 949 cannot hold become '?'.
QByteArray FromUnicode(const QString& s);
// Invalid byte sequences become U+FFFD.
QString ToUnicode(const QByteArray& b);
inline QString ToUnicode(const char* p, qsizetype n) { return ToUnicode(QByteArray::fromRawData(p, n)); }
// The first character of s that code page 949 cannot hold (a surrogate pair
// as one character), with its position; empty when every one fits.
QString FirstUnstorable(const QString& s, qsizetype* at = nullptr);
inline bool CanHold(const QString& s) { return FirstUnstorable(s).isEmpty(); }
// A message that names that character, for a text refused as a whole.
QString UnstorableMessage(const QString& character);
// Width of a text in code page 949 bytes.
qsizetype ByteLen(const QString& s);
}
