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
// Width of a text in code page 949 bytes.
qsizetype ByteLen(const QString& s);
}
