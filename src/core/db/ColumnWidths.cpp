/*
 * Checks texts against the widths of their database columns before a save. Of and Check look
 * widths up through one cache, filled per connection and table from information_schema. Check asks
 * the server again when a text exceeds the cached width, and RefusedAsTooLong empties the cache
 * after the server refused a text. A width of 0 means unknown and never refuses one.
 */
#include "core/db/ColumnWidths.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/StateReset.h"

#include <QHash>
#include <QRegularExpression>

namespace ColumnWidths {
namespace {
// Column (lower case) → width, per connection, database and table.
QHash<QString, QHash<QString, int>>& cache()
{
    static QHash<QString, QHash<QString, int>> c;
    return c;
}
const bool g_reset = StateReset::Add([] { cache().clear(); });

QString keyOf(const QString& table, cMySQL& c)
{
    // A reopened connection is a new server thread: its widths are read anew.
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(c.host(), c.unix_socket())
        .arg(c.thread_id())
        .arg(c.db(), table.toLower());
}

// The reference points into the cache or to a static empty hash, so it is good only until the next
// insert or Reset; widthOf copies the number out at once.
const QHash<QString, int>& widthsOf(const QString& table, cMySQL& c, bool fresh)
{
    const QString key = keyOf(table, c);
    auto it = cache().find(key);
    if (it != cache().end() && !fresh)
        return *it;
    // CHARACTER_MAXIMUM_LENGTH is the declared width in characters.
    SqlResult q = c.Query(QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                         "AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"),
                          {table});
    static const QHash<QString, int> none;
    if (!q.Ok())
        return it != cache().end() ? *it : none;  // asked again next time
    QHash<QString, int> w;
    // LONGTEXT states 4294967295, more than an int holds, so it is kept as 2147483647.
    for (const SqlRow& r : q.Rows())
        w.insert(r.Text(0).toLower(), int(std::min<long long>(r.Long(1), 0x7fffffff)));
    return *cache().insert(key, w);
}

int widthOf(const QString& table, const QString& column, cMySQL& conn, bool fresh)
{
    return widthsOf(table, conn, fresh).value(column.toLower().remove(QLatin1Char('`')), 0);
}
}

int Length(const QString& text)
{
    int n = 0;
    // A pair moves i twice but n once: "A" and one emoji have size 3 and length 2. A lone
    // surrogate counts as one.
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
    return n;
}

int Of(const QString& table, const QString& column, cMySQL* c)
{
    cMySQL& conn = c ? *c : modMySQL_Func::MainConnection();
    if (!conn.IsConnected())
        return 0;
    return widthOf(table, column, conn, false);
}

Overlong Check(const QString& table, const QList<QPair<QString, QString>>& values, cMySQL* c)
{
    cMySQL& conn = c ? *c : modMySQL_Func::MainConnection();
    if (!conn.IsConnected())
        return {};
    bool reread = false;
    for (const auto& [column, text] : values) {
        const int len = Length(text);
        int limit = widthOf(table, column, conn, false);
        // Too long for what was read: the column may have been widened
        // since, so the refusal stands only on the server's present width.
        if (limit > 0 && len > limit && !reread) {
            // One forced reread renews the whole table's widths, so later texts in the list need
            // no other. With 60 cached, a text of 61 and a column since widened to 100, the text
            // passes.
            reread = true;
            limit = widthOf(table, column, conn, true);
        }
        if (limit > 0 && len > limit)
            return {column, limit, len};
    }
    return {};
}

QString Message(const QString& field, const Overlong& o)
{
    return QStringLiteral("%1은(는) 최대 %2자까지 저장할 수 있습니다. (입력: %3자)").arg(field).arg(o.limit).arg(o.length);
}

QString RefusedAsTooLong(const QString& serverText)
{
    Reset();
    static const QRegularExpression column(QStringLiteral("column '([^']+)'"));
    // "column 'bigo'" in the server's text gives "(bigo)" in the message; without such a part the
    // name is left out.
    const QString name = column.match(serverText).captured(1);
    return QStringLiteral("입력한 내용이 저장할 칸%1보다 길어 저장하지 못했습니다. 아무것도 저장되지 않았습니다.\n"
                          "칸의 길이를 다시 읽었습니다. 내용을 줄여 다시 저장하세요.")
        .arg(name.isEmpty() ? QString() : QStringLiteral("(") + name + QStringLiteral(")"));
}

void Reset() { cache().clear(); }
}
