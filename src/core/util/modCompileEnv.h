#pragma once
// Small text services shared by every module: NULL-safe values and cutting a
// text to a width in code page 949 bytes.
#include <QString>
#include <QVariant>

namespace modCompileEnv {
// The value as text; an empty text for SQL NULL (a null or invalid variant).
QString NullToStr(const QVariant& value);
inline QString NullToStr(const QString& value) { return value.isNull() ? QString() : value; }

// The leading part of the text at most `width` bytes wide in code page 949.
// A double-byte character split by the cut is left out and, unless bNoFill,
// one blank takes its place so that the result is exactly `width` bytes.
QString LeftByte(const QString& text, short width, bool bNoFill = false);
// Width in bytes of the character at position i (a surrogate pair is one
// character of width 1, written as "?"); *units receives its UTF-16 length.
int CharByteWidth(const QString& text, qsizetype i, qsizetype* units = nullptr);
}
