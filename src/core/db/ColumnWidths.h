#pragma once
// The widths of the firm's text columns, as the server states them, for
// texts that reach a save other than through a box that limits them
// (names handed to an editor, sheets, copies, handheld records, pasted
// cells). A width is counted as the boxes count: in code page 949 bytes, a
// Korean character two. Each table's widths are read once per connection.
//
//   ColumnWidths::Overlong o = ColumnWidths::Check("customer", {{"compname", name}, {"bigo", memo}});
//   if (o) modMsgBox::MsgInfo(ColumnWidths::Message(QStringLiteral("상호명"), o));
#include <QList>
#include <QPair>
#include <QString>

class cMySQL;

namespace ColumnWidths {
// The longest text the column takes, in bytes; 0 when it states none (a
// number or date, a column or table the database does not have, or the
// server could not be asked).
int Of(const QString& table, const QString& column, cMySQL* c = nullptr);
// A text's length as the widths count it.
int Bytes(const QString& text);

struct Overlong {
    QString column;  // empty when every text fits
    int limit = 0;
    int length = 0;
    explicit operator bool() const { return !column.isEmpty(); }
};
// The first text (column, value) longer than its column.
Overlong Check(const QString& table, const QList<QPair<QString, QString>>& values, cMySQL* c = nullptr);
// "상호명은(는) 최대 60바이트(한글 30자)까지 저장할 수 있습니다. (입력: 300바이트)"
QString Message(const QString& field, const Overlong& o);

// Forgets what was read (a test that changes a table).
void Reset();
}
