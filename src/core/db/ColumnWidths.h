#pragma once
// The widths of the firm's text columns, as the server states them, for the
// check before a save. A width is counted as the server counts it: in
// characters of the column's character set (a euckr VARCHAR(60) holds 60
// Hangul), not in the code page 949 bytes the boxes limit typing with.
// Each table's widths are read once per connection, again when a text looks
// too long for what was read (the column may have been widened since) and
// after the server refused a text as too long (error 1406).
//
//   ColumnWidths::Overlong o = ColumnWidths::Check("customer", {{"compname", name}, {"bigo", memo}});
//   if (o) modMsgBox::MsgInfo(ColumnWidths::Message(QStringLiteral("상호명"), o));
#include <QList>
#include <QPair>
#include <QString>

class cMySQL;

namespace ColumnWidths {
// The longest text the column takes, in characters; 0 when it states none
// (a number or date, a column or table the database does not have, or the
// server could not be asked).
int Of(const QString& table, const QString& column, cMySQL* c = nullptr);
// A text's length as the server counts it (a surrogate pair is one).
int Length(const QString& text);

struct Overlong {
    QString column;  // empty when every text fits
    int limit = 0;
    int length = 0;
    explicit operator bool() const { return !column.isEmpty(); }
};
// The first text (column, value) longer than its column.
Overlong Check(const QString& table, const QList<QPair<QString, QString>>& values, cMySQL* c = nullptr);
// "상호명은(는) 최대 60자까지 저장할 수 있습니다. (입력: 61자)"
QString Message(const QString& field, const Overlong& o);

// The server refused a text as too long (error 1406): what was read is
// forgotten, and the Korean text of the refusal is returned.
QString RefusedAsTooLong(const QString& serverText);
constexpr long kDataTooLong = 1406;

// Forgets what was read (a test that changes a table).
void Reset();
}
