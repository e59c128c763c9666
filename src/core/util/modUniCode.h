#pragma once
// The hexadecimal form in which the outside launcher and the picture
// programs exchange texts: four hex digits per UTF-16 code unit, in the
// uneven byte order those programs use (see TextToHexUnicode).
#include <QString>

namespace modUniCode {
// One group per code unit u: below 0x10 "0" digit "00" (line feed 0A00),
// 0x10 to 0xFF "00" and the two digits ("A" 0041), from 0x100 up the low
// byte first ("한" 5CD5, U+0391 9103). Upper-case hex letters.
QString TextToHexUnicode(const QString& text);
// Reads the form back (either case). "0D0A" stands for CR LF. A group
// "00xx" is the character 0xxx when that is a plain ASCII character (blank
// to "~", except the grave accent), otherwise xx00. Non-hex characters end
// a group's number.
QString HexUnicodeToText(const QString& hex);
}
