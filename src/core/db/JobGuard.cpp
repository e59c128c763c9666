#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"

namespace JobGuard {
bool Take(SqlTransaction& tx, const QString& job)
{
    const SqlResult there = tx.Query(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                    "WHERE table_schema = DATABASE() AND table_name = 'job_guard'"));
    if (!there.Ok())
        return false;
    if (there.Value().toInt() == 0)
        return true;
    const SqlResult row = tx.Query(QStringLiteral("SELECT name FROM job_guard WHERE name = ? FOR UPDATE"), {job});
    if (!row.Ok())
        return false;
    return row.RowCount() > 0 || tx.Execute(QStringLiteral("INSERT INTO job_guard (name) VALUES (?)"), {job}).Ok();
}

QByteArray LookSql() { return QByteArrayLiteral("SELECT name FROM job_guard WHERE name = 'purge' LOCK IN SHARE MODE NOWAIT"); }

QString RunningText()
{
    return QStringLiteral("다른 작업장에서 자료정리(작업전표 정리)를 하고 있어 저장하지 못했습니다.\r\n"
                          "아무것도 저장되지 않았습니다. 자료정리가 끝난 뒤 다시 저장하세요.");
}
}
