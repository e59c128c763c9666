#pragma once
// Texts measured, cut and aligned by their width in code page 949 bytes (a
// Korean character takes two cells of receipts, displays and print columns),
// and a few small word and list services. Byte positions are 1-based.
#include <QString>
#include <QStringList>

namespace modString {
short LenByte(const QString& text);
// The trailing part of nWidth bytes; a split first character is left out.
QString RightByte(const QString& text, short nWidth);
// nLength bytes from byte position nStart (0 = to the end).
QString MidByte(const QString& text, short nStart, short nLength = 0);
// Cuts into pieces of at most nWidth bytes; returns their number (at least 1).
short SplitByByte(const QString& text, short nWidth, QStringList& pieces);
QString LPad(const QString& text, short nWidth, const QString& sFill = QStringLiteral(" "));
QString rpad(const QString& text, short nWidth, const QString& sFill = QStringLiteral(" "));
// Aligns within a count of characters, not bytes.
QString RPad2(const QString& text, short nCount, const QString& sFill = QStringLiteral(" "));
QString CPad(const QString& text, short nWidth, const QString& sFill = QStringLiteral(" "));
QString CutByte(const QString& text, short nWidth);
QString GetFirstWord(const QString& text);
QString GetAfterFirstWord(const QString& text);
bool ContainsStr(const QString& text, const QString& part);
// "일금" + the amount in Korean numerals + "원정".
QString AmountToHangul(const QString& amount, bool bSpaced = false);
}

namespace modMy_String {
QString MakeInList(const QString& text, int nItemLen, const QString& sDelim, const QString& sSep,
                   const QString& sPrefix, const QString& sSuffix);
QString WrapNotEmpty(const QString& text, const QString& sPrefix, const QString& sSuffix);
}
