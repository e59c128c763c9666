#include "core/db/ColumnWidths.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/StateReset.h"

#include <QHash>

namespace ColumnWidths {
namespace {
// Column (lower case) → width, per connection, database and table.
QHash<QString, QHash<QString, int>>& cache()
{
    static QHash<QString, QHash<QString, int>> c;
    return c;
}
const bool g_reset = StateReset::Add([] { cache().clear(); });

const QHash<QString, int>& widthsOf(const QString& table, cMySQL& c)
{
    // A reopened connection is a new server thread: its widths are read anew.
    const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                            .arg(c.host(), c.unix_socket())
                            .arg(c.thread_id())
                            .arg(c.db(), table.toLower());
    auto it = cache().find(key);
    if (it != cache().end())
        return *it;
    QHash<QString, int> w;
    SqlResult q = c.Query(QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
                                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
                                         "AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"),
                          {table});
    static const QHash<QString, int> none;
    if (!q.Ok())
        return none;  // asked again next time
    for (const SqlRow& r : q.Rows())
        w.insert(r.Text(0).toLower(), int(std::min<long long>(r.Long(1), 0x7fffffff)));
    return *cache().insert(key, w);
}
}

int Bytes(const QString& text)
{
    int n = 0;
    for (QChar ch : text)
        n += ch.unicode() < 0x80 ? 1 : 2;
    return n;
}

int Of(const QString& table, const QString& column, cMySQL* c)
{
    cMySQL& conn = c ? *c : modMySQL_Func::MainConnection();
    if (!conn.IsConnected())
        return 0;
    return widthsOf(table, conn).value(column.toLower().remove(QLatin1Char('`')), 0);
}

Overlong Check(const QString& table, const QList<QPair<QString, QString>>& values, cMySQL* c)
{
    for (const auto& [column, text] : values) {
        const int limit = Of(table, column, c);
        if (limit <= 0)
            continue;
        const int len = Bytes(text);
        if (len > limit)
            return {column, limit, len};
    }
    return {};
}

QString Message(const QString& field, const Overlong& o)
{
    return QStringLiteral("%1은(는) 최대 %2바이트(한글 %3자)까지 저장할 수 있습니다. (입력: %4바이트)")
        .arg(field)
        .arg(o.limit)
        .arg(o.limit / 2)
        .arg(o.length);
}

void Reset() { cache().clear(); }
}
