#pragma once
// Search conditions of the list windows and the delete guard of the masters.
// The user's word always goes through modMySQL_Func::EscapeSqlText.
#include <QString>
#include <QStringList>
#include <QDateTime>
#include <QVariant>

namespace modDBMS_comn {
// The four items of the match-mode combo, in order.
QStringList FindModeItems();
// The operator for the word by mode "*s*", "s*", "*s" or "=" (another mode
// shows "fixme" and gives an empty text).
QString GetFindOper(const QString& sMode, const QString& sWord, const QString& unused = {});
// column + operator, or "(" c1 op " OR " c2 op ... ")" for columns joined by ",".
// The mode is the first three characters of the combo item, blanks trimmed.
QString GetFindCond(const QString& sCols, const QString& sWord, const QString& sModeItem);
// True when table.column = value is found (with " AND " extra condition);
// with bShow a box names where the data is in use. A text value is quoted
// and escaped, any other value is written as a number.
bool CheckDataInUse(const QString& sTable, const QString& sCol, const QVariant& value,
                    bool bQuote, const QString& sLabel, bool bShow,
                    const QString& sExtra = {});
}

namespace modMy_DBFunction {
// "CONCAT(a, 'sep', b)": the separator is escaped.
QString SqlConcat(const QString& first, const QString& second, const QString& sep);
QString SqlTop(long = 0, long = 0);
// " LIMIT offset, count".
QString SqlLimit(long count, long offset);
// Date and time of the database server (invalid when the query fails).
QDateTime GetServerNow();
}
