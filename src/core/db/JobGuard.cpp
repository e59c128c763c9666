#include "core/db/JobGuard.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTransaction.h"
#include "core/db/cMySQL.h"
#include "core/util/Clock.h"
#include <QDate>
#include <optional>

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

ClosingLook::ClosingLook(SqlTransaction& tx, const QString& earliestDate) : m_tx(tx)
{
    cMySQL* c = tx.Connection();
    if (!c || tx.Failed())
        return;
    QString month = earliestDate.left(10);
    month.remove(QLatin1Char('-'));
    month.truncate(6);
    if (month.size() != 6)
        return;
    // A closing never reaches the current month: such a save met every
    // closing there is for it.
    const QDate today = Clock::Today();
    if (const QString now = QString::number(today.year() * 100 + today.month()); month >= now) {
        if (c->ClosingMet().isEmpty() || c->ClosingMet() > now)
            c->SetClosingMet(now);
        return;
    }
    if (!c->ClosingMet().isEmpty() && c->ClosingMet() <= month)
        return;
    m_month = month;
    m_fresh = c->TransactionFresh();
}

QString ClosingLook::Columns(int first) const
{
    if (!Needed())
        return {};
    // The month's row: held by a closing, the read fails at once; missing,
    // its place is held. The closing month as committed once that row is
    // held (which no closing of the month passes before this commit): read
    // locked, since a statement's plain reads see the snapshot taken as it
    // began, before its own locks; held by a closing storing it, it fails
    // at once too (the NOWAIT is the whole statement's). A later read
    // reads it by a statement of its own (Answer), as the server fails a
    // statement that skips a locked row beside a NOWAIT read.
    return QStringLiteral("(SELECT 1 FROM job_guard WHERE name = ? LOCK IN SHARE MODE NOWAIT) AS c") + QString::number(first) +
           QStringLiteral(", (SELECT optvalue FROM options WHERE optname = ?") +
           (m_fresh ? QStringLiteral(" LOCK IN SHARE MODE) AS c") : QStringLiteral(") AS c")) + QString::number(first + 1);
}

void ClosingLook::Bind(SqlValues& values) const
{
    if (!Needed())
        return;
    const QString option = CommonOptions::Name(CommonOptions::CloseMonth);
    values.emplace_back(ClosingMonthRow(m_month));
    values.emplace_back(option);
}

SqlResult ClosingLook::Read(const QString& sql, const SqlValues& values)
{
    // The month's row held is the answer, not a wait to look into.
    std::optional<cMySQL::OwnWaits> own;
    if (Needed() && m_tx.Connection())
        own.emplace(*m_tx.Connection());
    // The save's first read, of one shape in every save: kept prepared.
    return m_tx.QueryPrepared(sql, values);
}

bool ClosingLook::Answer(const SqlResult& r, int first)
{
    if (!Needed())
        return r.Ok();
    cMySQL* c = m_tx.Connection();
    QString refused;
    if (!r.Ok()) {
        if (!MetAnother(r.ErrorNumber()))
            return false;
        refused = ClosingText();
    } else {
        // The month's row read shared, or, where no closing made it yet, its
        // place (the gap it would go in): a closing that comes waits to make
        // it until this commit. The save makes no row of its own: held by the
        // save alone, another save's look would take it for a closing's.
        QString closeMonth = r.RowCount() == 1 ? r.Row(0).Text(first + 1) : QString();
        if (!m_fresh) {
            // The closing month as last committed; a closing (of other
            // months) that stores it now commits at once.
            const QString option = CommonOptions::Name(CommonOptions::CloseMonth);
            cMySQL::OwnWaits own(*c);
            const SqlResult w = m_tx.Query(QStringLiteral("SELECT optvalue FROM options WHERE optname = ? LOCK IN SHARE MODE WAIT ") +
                                               QString::fromLatin1(kWait),
                                           {option});
            if (!w.Ok() && !MetAnother(w.ErrorNumber()))
                return false;
            if (!w.Ok())
                refused = ClosingText();
            else
                closeMonth = w.Value();
        }
        if (refused.isEmpty() && !closeMonth.isEmpty() && m_month <= closeMonth)
            refused = ClosedMonthText();
    }
    if (refused.isEmpty()) {
        c->SetClosingMet(m_month);
        return true;
    }
    c->FailTransactionAs(SqlResult::Failure(cMySQL::ErrJobRunning, refused));
    m_tx.Fail();
    return false;
}

bool Told(const SqlTransaction& tx)
{
    return tx.Connection() && Told(tx.Connection()->TransactionFailure());
}

bool MeetClosing(SqlTransaction& tx, const QString& earliestDate)
{
    if (tx.Failed())
        return false;
    ClosingLook look(tx, earliestDate);
    if (!look.Needed())
        return true;
    SqlValues v;
    look.Bind(v);
    return look.Answer(look.Read(QStringLiteral("SELECT ") + look.Columns(0), v), 0);
}

bool MeetClosingOfEveryMonth(SqlTransaction& tx, WhenClosed whenClosed)
{
    if (tx.Failed())
        return false;
    const SqlResult m = tx.Query(QStringLiteral("SELECT optvalue FROM options WHERE optname = ? LOCK IN SHARE MODE"),
                                 {CommonOptions::Name(CommonOptions::CloseMonth)});
    if (!m.Ok())
        return false;
    const QString closed = m.Empty() || m.Value().isEmpty() ? QStringLiteral("000000") : m.Value();
    if (closed != QLatin1String("000000")) {
        if (whenClosed == WhenClosed::Skip)
            return true;
        if (whenClosed == WhenClosed::Refuse) {
            if (cMySQL* c = tx.Connection())
                c->FailTransactionAs(SqlResult::Failure(cMySQL::ErrJobRunning, ClosedMonthText()));
            tx.Fail();
            return false;
        }
    }
    // Every closing builds months the change reaches: a running one holds
    // its own row and refuses the change; held shared to the commit, it
    // makes a closing that comes wait.
    cMySQL* c = tx.Connection();
    if (!c)
        return false;
    SqlResult r;
    {
        cMySQL::OwnWaits own(*c);
        r = tx.Query(QString::fromLatin1(LookSql(kClosing)));
    }
    if (r.Ok())
        return true;
    if (MetAnother(r.ErrorNumber())) {
        c->FailTransactionAs(SqlResult::Failure(cMySQL::ErrJobRunning, ClosingText()));
        tx.Fail();
    }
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

bool HeldByNoSession(cMySQL& db, const QStringList& tables)
{
    if (db.InTransaction())
        return false;
    // A session whose open transaction holds a row of a table holds the
    // table's metadata lock too; the server's own rollback holds none. So
    // the tables taken for writing within a second (no lock of the rows
    // asked for) say that no session holds them.
    QStringList names{QStringLiteral("job_guard WRITE")};
    for (const QString& t : tables)
        if (t != QLatin1String("job_guard"))
            names << t + QStringLiteral(" WRITE");
    cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    if (!db.Execute(QStringLiteral("SET STATEMENT lock_wait_timeout = 1, innodb_table_locks = 0 FOR LOCK TABLES ") +
                    names.join(QStringLiteral(", ")))
             .Ok())
        return false;
    db.Execute(QStringLiteral("UNLOCK TABLES"));
    return true;
}

SqlResult HoldTables(cMySQL& db, const QStringList& written, const QStringList& read, QString* held)
{
    held->clear();
    QStringList names = written;
    for (const QString& t : read)
        if (!names.contains(t))
            names << t;
    SqlResult done;
    done.setDone(0, 0, false);
    if (names.isEmpty())
        return done;
    // The running out of a wait is the answer, shown by the job alone.
    cMySQL::OwnWaits own(db);
    cMySQL::ReportScope quiet(cMySQL::ReportScope::Hold::All);
    QStringList marks;
    SqlValues values;
    for (const QString& t : names) {
        marks << QStringLiteral("?");
        values.emplace_back(t);
    }
    const SqlResult there = db.Query(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE() "
                                                    "AND table_name IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                     values);
    if (!there.Ok())
        return there.StatusCopy();
    QStringList present;
    for (const SqlRow row : there.Rows())
        present << row.Text(0).toLower();
    for (const QString& t : names) {
        if (!present.contains(t.toLower()))
            continue;
        // No row read, none locked: only the table's metadata lock, for
        // writing where the job changes it.
        const SqlResult r = db.Query(QStringLiteral("SET STATEMENT lock_wait_timeout = ") + QString::fromLatin1(kWait) +
                                     QStringLiteral(" FOR SELECT 1 FROM `") + t + QStringLiteral("` LIMIT 0") +
                                     (written.contains(t) ? QStringLiteral(" FOR UPDATE") : QString()));
        if (!r.Ok()) {
            if (r.ErrorNumber() == 1205)
                *held = t;
            return r.StatusCopy();
        }
    }
    return done;
}

QString HeldTableText(const QString& undone, const QString& after)
{
    return QStringLiteral("다른 작업장이나 도구(백업·복구 프로그램, 테이블 변경 작업 등)가 자료 테이블을 잠그고 있어 ") + undone +
           QStringLiteral(".\r\n") + after;
}

QString Logged(const QString& said, const SqlResult& failure, const QString& where)
{
    // ToldText writes the server's words and says where after its sentence:
    // that tail after the job's own.
    const QString plain = cMySQL::FailureText(failure.ErrorNumber(), failure.ErrorText());
    const QString told = cMySQL::ToldText(failure.ErrorNumber(), failure.ErrorText(), where);
    return plain.isEmpty() || !told.startsWith(plain) ? said : said + told.mid(plain.size());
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

QString RecoveringText()
{
    return QStringLiteral("데이터베이스 서버가 다시 시작하면서 멈추기 전의 작업을 되돌리는 복구를 아직 마치지 못해 "
                          "자료정리를 하지 못했습니다.\r\n"
                          "아무것도 삭제하지 않았습니다. 복구가 끝나도록 몇 분 뒤 다시 실행하세요.");
}
}
