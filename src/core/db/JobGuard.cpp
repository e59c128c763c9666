#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"

namespace JobGuard {
namespace {
const QByteArray kWait = QByteArray::number(kWaitSeconds);
}

bool Take(SqlTransaction& tx, const QString& job)
{
    if (!tx.Connection())
        return false;
    // Its wait running out is the answer: another job or a save holds it.
    cMySQL::OwnWaits own(*tx.Connection());
    const SqlResult there = tx.Query(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                                    "WHERE table_schema = DATABASE() AND table_name = 'job_guard'"));
    if (!there.Ok())
        return false;
    if (there.Value().toInt() == 0)
        return true;
    const QString wait = QString::fromLatin1(kWait);
    const SqlResult row = tx.Query(QStringLiteral("SELECT name FROM job_guard WHERE name = ? FOR UPDATE WAIT ") + wait, {job});
    if (!row.Ok())
        return false;
    return row.RowCount() > 0 ||
           tx.Execute(QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = ") + wait +
                          QStringLiteral(" FOR INSERT INTO job_guard (name) VALUES (?)"),
                      {job})
               .Ok();
}

ShortWaits::ShortWaits(cMySQL& db) : m_db(db), m_own(db)
{
    m_set = m_db.Execute(QStringLiteral("SET @korvex_job_wait = @@SESSION.innodb_lock_wait_timeout, SESSION innodb_lock_wait_timeout = ") +
                         QString::fromLatin1(kWait))
                .Ok();
}

ShortWaits::~ShortWaits()
{
    if (m_set)
        m_db.Execute(QStringLiteral("SET SESSION innodb_lock_wait_timeout = @korvex_job_wait"));
}

QByteArray LookSql() { return QByteArrayLiteral("SELECT name FROM job_guard WHERE name = 'purge' LOCK IN SHARE MODE NOWAIT"); }

QString RunningText()
{
    return QStringLiteral("다른 작업장에서 자료정리(작업전표 정리)를 하고 있어 저장하지 못했습니다.\r\n"
                          "아무것도 저장되지 않았습니다. 자료정리가 끝난 뒤 다시 저장하세요.");
}

QString SavingText()
{
    return QStringLiteral("다른 작업장에서 자료를 저장하고 있어 자료정리를 하지 못했습니다.\r\n"
                          "아무것도 삭제하지 않았습니다. 그 작업장의 저장이 끝난 뒤 다시 실행하세요.");
}
}
