/*
 * Reads and writes free-form statements in deallist_m and deallist_d. Changes that touch both
 * tables, or several lines, run in one transaction so that header and lines stay in step, while
 * changes to one row go out as single updates. A statement comes into being with its first line:
 * InsertLine with code 0 draws a number, stores header and line, and gives back the code that
 * later calls need. Line numbers start at 1, and DeleteLine closes the gap it leaves. Updates that
 * change no row are followed by a count, which tells unchanged values from a missing record.
 */
#include "deallist/DealListStore.h"

#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "documents/StatementNumbering.h"

namespace {
QString lineFailed(int seq)
{
    return QStringLiteral("자료 저장중 계산서내역 ") + QString::number(seq) + QStringLiteral("번째줄에서 오류가 발생했습니다.");
}

// A failed query gives false just like a count of 0, so callers then treat the record as missing.
bool exists(const QString& sql, const SqlValues& v)
{
    const SqlResult r = modMySQL_Func::Query(sql, v);
    return r.Ok() && VbVal(r.Value()) > 0;
}

// Runs inside the caller's transaction and does not commit; the caller checks the result and the
// affected rows. The dc column is stored as 0.
SqlResult insertDetail(SqlTransaction& tx, long code, int seq, const DealLine& l)
{
    return tx.Execute(QStringLiteral("INSERT INTO deallist_d (mcode, seq, pname, unit, qnt, price, amount, tax, dc, pcode) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                      {(long long)code, seq, l.pname, l.unit, l.qnt, l.price, l.amount, l.tax, l.pcode});
}
}

namespace DealListStore {
// Keeps the last six characters and splits them after the second: a number ending in 010001 shows
// as 01-0001. A shorter one comes back unchanged.
QString ShownNo(const QString& dealno)
{
    const QString s = dealno.right(6);
    return s.size() < 6 ? s : s.left(2) + QLatin1Char('-') + s.mid(2);
}

// Takes one of two paths: code above 0 adds a line to that statement, otherwise a header is
// created with it. code and dealno change only when a new statement has been committed, so after a
// failure the caller still holds its old values.
bool InsertLine(long& code, QString& dealno, const DealHeader& h, int seq, const DealLine& l)
{
    if (code > 0) {
        SqlTransaction tx;
        const SqlResult d = insertDetail(tx, code, seq, l);
        // The commit is part of the condition: a failed insert, no inserted row or a failed commit
        // all end in the rollback and the message.
        if (d.Ok() && d.Affected() > 0 && tx.Commit())
            return true;
        tx.Rollback();
        modMsgBox::MsgWarn(lineFailed(seq));
        return false;
    }
    // The number is the stored maximum + 1: drawn and used under the lock
    // the sales statements take, so no two statements get one number.
    StatementNumbering::NumberLock lock;
    // The lock lives until the function returns, thus beyond the end of the transaction. Given
    // back earlier, it would let another station read the same maximum before this number is
    // stored.
    if (!lock.Held()) {
        modMsgBox::MsgInfo(QStringLiteral("다른 작업장에서 명세표 번호를 부여하고 있습니다.\r\n잠시 후 다시 시도하세요."));
        return false;
    }
    // Remembers which step broke off the transaction, because the result of Run alone does not
    // tell which message fits.
    enum { None, Number, Master, Detail } failedAt = None;
    long newCode = 0;
    QString no;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // Cleared at the start of the body so that a mark from an earlier run cannot pick the
        // wrong message.
        failedAt = None;
        no = StatementNumbering::GetNextDealNo(h.dealdate, QStringLiteral("sale"));
        if (no.isEmpty()) {
            failedAt = Number;
            return false;
        }
        const SqlResult m = tx.Execute(
            QStringLiteral("INSERT INTO deallist_m (dealno, ocode, ccode, dealdate, taxlistno, bigo, prebaln, curbaln) "
                           "VALUES (?, ?, ?, ?, '', ?, ?, ?)"),
            {no, h.ocode, h.ccode, h.dealdate, h.bigo, h.prebaln, h.curbaln});
        if (!m.Ok() || m.Affected() < 1) {
            failedAt = Master;
            return false;
        }
        // The generated key of the header becomes mcode of the line, so the header has to be
        // inserted first.
        newCode = long(m.InsertId());
        const SqlResult d = insertDetail(tx, newCode, seq, l);
        if (!d.Ok() || d.Affected() < 1) {
            failedAt = Detail;
            return false;
        }
        return true;
    });
    // When no number was drawn, no message is added here. A failure with no mark set, such as one
    // at the commit, is reported as a failure of the line.
    if (!r.Ok()) {
        if (failedAt == Master)
            modMsgBox::MsgWarn(QStringLiteral("계산서 공통정보 저장중 오류가 발생했습니다."));
        else if (failedAt != Number)
            modMsgBox::MsgWarn(lineFailed(seq));
        return false;
    }
    // Handed out after the commit, so the caller cannot end up with the code of a statement that
    // was rolled back.
    code = newCode;
    dealno = no;
    return true;
}

Write UpdateLine(long code, int seq, const DealLine& l)
{
    const SqlResult r = modMySQL_Func::Execute(
        QStringLiteral("UPDATE deallist_d SET pname = ?, unit = ?, qnt = ?, price = ?, amount = ?, tax = ?, pcode = ? "
                       "WHERE mcode = ? AND seq = ?"),
        {l.pname, l.unit, l.qnt, l.price, l.amount, l.tax, l.pcode, (long long)code, seq});
    if (r.Failed() || r.Unknown()) {
        modMsgBox::MsgWarn(lineFailed(seq));
        return Write::Failed;
    }
    if (r.NoChange()) {
        // The server counts no row when the values stay: only a missing line is an error.
        if (exists(QStringLiteral("SELECT COUNT(*) FROM deallist_d WHERE mcode = ? AND seq = ?"), {(long long)code, seq}))
            return Write::NoChange;
        modMsgBox::MsgWarn(lineFailed(seq) + QStringLiteral("\r\n다른 곳에서 삭제되었는지 명세표를 다시 조회하세요."));
        return Write::Missing;
    }
    return Write::Done;
}

Write UpdateMaster(long code, const QString& field, const QString& value, bool bQuote)
{
    if (code <= 0) {
        modMsgBox::MsgWarn(QStringLiteral("전표코드 정의 오류입니다."));
        return Write::Failed;
    }
    // A column name cannot be bound as a parameter and is joined into the SQL text below. This
    // list is what limits it, so the check must come before the statement is built.
    static const char* const columns[] = {"ocode", "dealdate", "bigo", "prebaln", "curbaln"};
    bool known = false;
    for (const char* c : columns)
        known = known || field == QLatin1String(c);
    if (!known)
        return Write::Failed;
    // Unquoted values are turned into a number first, so the text 1200 is stored as 1200.
    const SqlValue v = bQuote ? SqlValue(value) : SqlValue(double(VbVal(value)));
    const SqlResult r = modMySQL_Func::Execute(QStringLiteral("UPDATE deallist_m SET ") + field +
                                                   QStringLiteral(" = ? WHERE code = ?"),
                                               {v, (long long)code});
    if (r.Failed() || r.Unknown())
        return Write::Failed;
    if (r.NoChange())
        return exists(QStringLiteral("SELECT COUNT(*) FROM deallist_m WHERE code = ?"), {(long long)code}) ? Write::NoChange
                                                                                                        : Write::Missing;
    return Write::Done;
}

bool Load(long code, DealHeader& h, QList<DealLine>& lines, bool* found)
{
    *found = false;
    // False means that a query failed; true with found still false means that there is no such
    // statement. found turns true after both queries have succeeded, so h may already be filled
    // when false comes back.
    lines.clear();
    const SqlResult m = modMySQL_Func::Query(
        QStringLiteral("SELECT dealno, ocode, ccode, dealdate, taxlistno, bigo, prebaln, curbaln FROM deallist_m WHERE code = ?"),
        {(long long)code});
    if (!m.Ok())
        return false;
    if (m.Empty())
        return true;
    const SqlRow row = m.Row(0);
    h.dealno = row.Text(0);
    h.ocode = row.Int(1);
    h.ccode = row.Text(2);
    h.dealdate = row.Text(3);
    h.taxlistno = row.Text(4);
    h.bigo = row.Text(5);
    h.prebaln = row.Num(6);
    h.curbaln = row.Num(7);
    const SqlResult d = modMySQL_Func::Query(QStringLiteral("SELECT seq, pname, unit, qnt, price, amount, tax, pcode FROM deallist_d "
                                                            "WHERE mcode = ? ORDER BY seq"),
                                             {(long long)code});
    if (!d.Ok())
        return false;
    for (const SqlRow l : d.Rows()) {
        DealLine x;
        x.seq = l.Int(0);
        x.pname = l.Text(1);
        x.unit = l.Text(2);
        x.qnt = l.Num(3);
        x.price = l.Num(4);
        x.amount = l.Num(5);
        x.tax = l.Num(6);
        x.pcode = l.Text(7);
        lines.append(x);
    }
    *found = true;
    return true;
}

QList<DealListRow> List(const DealListFilter& f, bool* ok)
{
    // The inner joins leave out statements without lines or without a customer record. The
    // condition 1 = 1 lets each filter be added with AND; values must be pushed in the order of
    // their question marks. With just one of the two dates given, no date filter applies.
    QString sql = QStringLiteral("SELECT m.code, m.dealdate, c.compname, COUNT(*), SUM(d.amount + d.tax) FROM deallist_m AS m "
                                 "JOIN deallist_d AS d ON m.code = d.mcode JOIN customer AS c ON m.ccode = c.code WHERE 1 = 1");
    SqlValues v;
    if (!f.from.isEmpty() && !f.to.isEmpty()) {
        sql += QStringLiteral(" AND m.dealdate BETWEEN ? AND ?");
        v.push_back(f.from);
        v.push_back(f.to);
    }
    if (!f.ccode.isEmpty()) {
        sql += QStringLiteral(" AND m.ccode = ?");
        v.push_back(f.ccode);
    }
    if (f.ocode > 0) {
        sql += QStringLiteral(" AND m.ocode = ?");
        v.push_back(f.ocode);
    }
    sql += QStringLiteral(" GROUP BY m.code, m.dealdate, c.compname ORDER BY m.dealdate, c.compname, m.code");
    const SqlResult r = modMySQL_Func::Query(sql, v);
    if (ok)
        *ok = r.Ok();
    QList<DealListRow> out;
    for (const SqlRow row : r.Rows()) {
        DealListRow x;
        x.code = long(row.Long(0));
        x.dealdate = row.Text(1);
        x.compname = row.Text(2);
        x.lines = row.Int(3);
        x.total = row.Num(4);
        out.append(x);
    }
    return out;
}

// Lines go first, then the header, in one transaction. Affected rows are not tested, so a code
// that is already gone also counts as success.
bool DeleteStatement(long code)
{
    return SqlTransaction::Run([&](SqlTransaction& tx) {
               return tx.Execute(QStringLiteral("DELETE FROM deallist_d WHERE mcode = ?"), {(long long)code}).Ok() &&
                      tx.Execute(QStringLiteral("DELETE FROM deallist_m WHERE code = ?"), {(long long)code}).Ok();
           })
        .Ok();
}

LineDelete DeleteLine(long code, int seq)
{
    bool whole = false;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // FOR UPDATE locks the counted lines until the transaction ends, so the decision made from
        // the count still holds when the delete runs.
        const SqlResult c = tx.Query(QStringLiteral("SELECT COUNT(*) FROM deallist_d WHERE mcode = ? FOR UPDATE"), {(long long)code});
        if (!c.Ok())
            return false;
        whole = VbVal(c.Value()) <= 1;
        if (whole)
            return tx.Execute(QStringLiteral("DELETE FROM deallist_d WHERE mcode = ?"), {(long long)code}).Ok() &&
                   tx.Execute(QStringLiteral("DELETE FROM deallist_m WHERE code = ?"), {(long long)code}).Ok();
        // In ascending order, so that the key on (mcode, seq) holds at every row.
        return tx.Execute(QStringLiteral("DELETE FROM deallist_d WHERE mcode = ? AND seq = ?"), {(long long)code, seq}).Ok() &&
               tx.Execute(QStringLiteral("UPDATE deallist_d SET seq = seq - 1 WHERE mcode = ? AND seq > ? ORDER BY seq"),
                          {(long long)code, seq})
                   .Ok();
    });
    if (!r.Ok())
        return LineDelete::Failed;
    return whole ? LineDelete::Statement : LineDelete::Line;
}
}
