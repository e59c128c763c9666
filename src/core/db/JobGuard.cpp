#include "core/db/JobGuard.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/util/Clock.h"
#include <QDate>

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

QString ClosingMonthRow(const QString& sYYYYMM) { return kClosing + QLatin1Char(' ') + sYYYYMM; }

bool MeetClosing(SqlTransaction& tx, const QString& earliestDate)
{
    if (tx.Failed())
        return false;
    QString month = earliestDate.left(10);
    month.remove(QLatin1Char('-'));
    month.truncate(6);
    // A closing never reaches the current month.
    if (month.size() != 6 || month >= Clock::Today().toString(QStringLiteral("yyyyMM")))
        return true;
    cMySQL* c = tx.Connection();
    // Rows a job holds are skipped, not waited for: what is missing is held.
    // The closing month is read as stored now (a locked row is being
    // stored), and as this transaction sees it (to tell a missing row).
    const QString option = CommonOptions::Name(CommonOptions::CloseMonth);
    const SqlResult r = tx.Query(
        QStringLiteral("(SELECT 1, name FROM job_guard WHERE name IN (?, ?) LOCK IN SHARE MODE SKIP LOCKED) UNION ALL "
                       "(SELECT 2, optvalue FROM options WHERE optname = ? LOCK IN SHARE MODE SKIP LOCKED) UNION ALL "
                       "(SELECT 3, optvalue FROM options WHERE optname = ?)"),
        {kClosing, ClosingMonthRow(month), option, option});
    if (!r.Ok())
        return false;
    bool guardFree = false, monthFree = false, stored = false, seen = false;
    QString closeMonth;
    for (const SqlRow& row : r.Rows()) {
        switch (row.Int(0)) {
        case 1:
            (row.Text(1) == kClosing ? guardFree : monthFree) = true;
            break;
        case 2:
            stored = true;
            closeMonth = row.Text(1);
            break;
        default:
            seen = true;
            break;
        }
    }
    QString refused;
    // A closing of the month runs, or the closing month is being stored.
    if ((!guardFree && !monthFree) || (seen && !stored))
        refused = ClosingText();
    else if (stored && month <= closeMonth)
        refused = ClosedMonthText();
    if (refused.isEmpty())
        return true;
    if (c)
        c->FailTransaction(SqlResult::Failure(cMySQL::ErrJobRunning, refused));
    tx.Fail();
    return false;
}

QString ClosingText()
{
    return QStringLiteral("다른 작업장에서 월마감을 하고 있어 저장하지 못했습니다.\r\n"
                          "아무것도 저장되지 않았습니다. 월마감이 끝난 뒤 다시 저장하세요.");
}

QString ClosedMonthText()
{
    return QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n전표를 처리하실려면 마감을 풀어주세요.");
}

QByteArray LookSql(const QString& job)
{
    return "SELECT name FROM job_guard WHERE name = '" + job.toLatin1() + "' LOCK IN SHARE MODE NOWAIT";
}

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
