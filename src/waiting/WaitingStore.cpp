/*
 * Stores waiting sales in sale_ready, turns them into sales lines and reads the lists of them. One
 * column table drives the save, the reading back, the edit digest and the copied sales line, so
 * these stay in step. An edit carries the digest its row had when read (seen); the write compares
 * it in the same statement, and a mismatch is told as an outcome. A conversion first sets print_ox
 * to 1 while the row is open, then checks the closing month and the discount and stores the line
 * in the same transaction, so a refusal undoes the taking too.
 */
#include "waiting/WaitingStore.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTable.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "vouchers/LineDiscount.h"
#include "vouchers/SlipStore.h"
#include "waiting/WaitingTables.h"

#include <QDate>
#include <QDateTime>

namespace {
// Given to SqlTransaction::Run as its number of tries. The work may thus run more than once, and
// what it leaves in captured variables has to stand a second run.
const int kTries = 8;

// The columns a save writes, in the order the edit digest reads them; the
// sales line a row becomes copies all of them but the date and the stamp.
struct ReadyColumn {
    const char* name;
    // What is written for the column. Some entries replace an unset value: scode 0 is written as
    // 1, an empty pcode as 000000.
    SqlValue (*value)(const WaitingSale&);
    // Reads the column back by position, so one table serves rows selected by name and rows
    // selected in table order.
    void (*read)(WaitingSale&, const SqlRow&, int col);
    // Whether the sales line copies the column. lineColumns and lineValues both filter by it,
    // which keeps names and values at the same index.
    bool onLine;
};
using S = const WaitingSale&;
using W = WaitingSale&;
// The order counts: lineRowColumns selects by it and lineRowOf reads by it. A new entry reaches
// the insert, the update, the edit digest and, with onLine, the sales line; kSeenColumns is a list
// of its own and does not follow.
const ReadyColumn kReadyColumns[] = {
    {"sdate",
     [](S s) -> SqlValue { return s.sdate; },
     [](W s, const SqlRow& r, int c) { s.sdate = r.Text(c); },
     false},
    {"scode",
     [](S s) -> SqlValue { return s.scode > 0 ? s.scode : 1; },
     [](W s, const SqlRow& r, int c) { s.scode = r.Int(c); },
     true},
    {"charge",
     [](S s) -> SqlValue { return s.charge; },
     [](W s, const SqlRow& r, int c) { s.charge = r.Text(c); },
     true},
    {"ccode",
     [](S s) -> SqlValue { return s.ccode; },
     [](W s, const SqlRow& r, int c) { s.ccode = r.Text(c); },
     true},
    {"pcode",
     [](S s) -> SqlValue { return s.pcode.isEmpty() ? QStringLiteral("000000") : s.pcode; },
     [](W s, const SqlRow& r, int c) { s.pcode = r.Text(c); },
     true},
    {"pname",
     [](S s) -> SqlValue { return s.pname; },
     [](W s, const SqlRow& r, int c) { s.pname = r.Text(c); },
     true},
    {"pnorm",
     [](S s) -> SqlValue { return s.pnorm; },
     [](W s, const SqlRow& r, int c) { s.pnorm = r.Text(c); },
     true},
    {"qnt",
     [](S s) -> SqlValue { return s.qnt; },
     [](W s, const SqlRow& r, int c) { s.qnt = r.Num(c); },
     true},
    {"price",
     [](S s) -> SqlValue { return s.price; },
     [](W s, const SqlRow& r, int c) { s.price = r.Num(c); },
     true},
    {"amount",
     [](S s) -> SqlValue { return s.amount; },
     [](W s, const SqlRow& r, int c) { s.amount = r.Num(c); },
     true},
    {"tax",
     [](S s) -> SqlValue { return s.tax; },
     [](W s, const SqlRow& r, int c) { s.tax = r.Num(c); },
     true},
    {"dc",
     [](S s) -> SqlValue { return s.dc; },
     [](W s, const SqlRow& r, int c) { s.dc = r.Num(c); },
     true},
    {"total",
     [](S s) -> SqlValue { return s.total; },
     [](W s, const SqlRow& r, int c) { s.total = r.Num(c); },
     true},
    {"c_deliver",
     [](S s) -> SqlValue { return s.c_deliver > 0 ? s.c_deliver : 1; },
     [](W s, const SqlRow& r, int c) { s.c_deliver = r.Int(c); },
     true},
    {"c_market",
     [](S s) -> SqlValue { return s.c_market > 0 ? s.c_market : 1; },
     [](W s, const SqlRow& r, int c) { s.c_market = r.Int(c); },
     true},
    {"packageno",
     [](S s) -> SqlValue { return s.packageno; },
     [](W s, const SqlRow& r, int c) { s.packageno = r.Text(c); },
     true},
    {"receipttype",
     [](S s) -> SqlValue { return s.receipttype; },
     [](W s, const SqlRow& r, int c) { s.receipttype = r.Int(c); },
     true},
    {"proof",
     [](S s) -> SqlValue { return s.proof; },
     [](W s, const SqlRow& r, int c) { s.proof = r.Text(c); },
     true},
    {"message",
     [](S s) -> SqlValue { return s.message; },
     [](W s, const SqlRow& r, int c) { s.message = r.Text(c); },
     true},
    {"decname",
     [](S s) -> SqlValue { return s.decname; },
     [](W s, const SqlRow& r, int c) { s.decname = r.Text(c); },
     true},
    {"detel",
     [](S s) -> SqlValue { return s.detel; },
     [](W s, const SqlRow& r, int c) { s.detel = r.Text(c); },
     true},
    {"dehp",
     [](S s) -> SqlValue { return s.dehp; },
     [](W s, const SqlRow& r, int c) { s.dehp = r.Text(c); },
     true},
    {"dezip",
     [](S s) -> SqlValue { return s.dezip; },
     [](W s, const SqlRow& r, int c) { s.dezip = r.Text(c); },
     true},
    {"deaddr1",
     [](S s) -> SqlValue { return s.deaddr1; },
     [](W s, const SqlRow& r, int c) { s.deaddr1 = r.Text(c); },
     true},
    {"deaddr2",
     [](S s) -> SqlValue { return s.deaddr2; },
     [](W s, const SqlRow& r, int c) { s.deaddr2 = r.Text(c); },
     true},
    {"bigo",
     [](S s) -> SqlValue { return s.bigo; },
     [](W s, const SqlRow& r, int c) { s.bigo = r.Text(c); },
     true},
    {"lasteditnow",
     [](S s) -> SqlValue { return s.lasteditnow; },
     [](W s, const SqlRow& r, int c) { s.lasteditnow = r.Text(c); },
     false},
    {"countrate",
     [](S s) -> SqlValue { return s.countrate; },
     [](W s, const SqlRow& r, int c) { s.countrate = r.Num(c); },
     true},
    {"chargerate",
     [](S s) -> SqlValue { return s.chargerate; },
     [](W s, const SqlRow& r, int c) { s.chargerate = r.Num(c); },
     true},
    {"countamt",
     [](S s) -> SqlValue { return s.countamt; },
     [](W s, const SqlRow& r, int c) { s.countamt = r.Num(c); },
     true},
    {"setcode",
     [](S s) -> SqlValue { return s.setcode; },
     [](W s, const SqlRow& r, int c) { s.setcode = r.Text(c); },
     true},
};

// Holds the values as written, defaults in place. The columns ocode, inserttime, print_ox, chknum
// and mileage are not among them: InsertAt adds them, and an update leaves them alone.
SqlRecord recordOf(const WaitingSale& s)
{
    SqlRecord rec;
    for (const ReadyColumn& c : kReadyColumns)
        rec.Set(QLatin1String(c.name), c.value(s));
    return rec;
}

// The columns of the sales line a waiting sale becomes (its code apart),
// in the order lineValues gives their values.
const QStringList& lineColumns()
{
    // The table's columns come first, then nine more. lineValues appends its nine values in this
    // same order, and names meet values by position alone, so a change here needs the same change
    // there.
    static const QStringList cols = [] {
        QStringList c;
        for (const ReadyColumn& col : kReadyColumns)
            if (col.onLine)
                c << QLatin1String(col.name);
        // No cost: the store takes it from the product's site row it holds.
        c << QStringLiteral("ocode") << QStringLiteral("dealdate") << QStringLiteral("regucode") << QStringLiteral("tcode")
          << QStringLiteral("gatype") << QStringLiteral("dealtime") << QStringLiteral("print_ox") << QStringLiteral("readycode")
          << QStringLiteral("location");
        return c;
    }();
    return cols;
}

// dealtime: "HHmm" of the moment the line is made.
SqlValues lineValues(const WaitingSale& s, const WaitingStore::Conversion& c, const QString& dealtime)
{
    SqlValues v;
    v.reserve(size_t(lineColumns().size()));
    // Same filter and order as in lineColumns, so that each value lands at its column's index. A
    // rate of 70 goes in as 70, a rate of 0 as an empty value.
    for (const ReadyColumn& col : kReadyColumns)
        if (col.onLine) {
            // A waiting sale not settled yet (rate 0) is a line settled in full.
            if (qstrcmp(col.name, "countrate") == 0 && s.countrate == 0)
                v.emplace_back();
            else
                v.push_back(col.value(s));
        }
    v.emplace_back(int(modMain::CurSiteCode));
    // An empty dealdate in the conversion means the waiting sale's own date.
    v.emplace_back(c.dealdate.isEmpty() ? s.sdate : c.dealdate);
    v.emplace_back(modMain::CurUserCode);
    v.emplace_back(1);
    v.emplace_back(0);
    v.emplace_back(dealtime);
    v.emplace_back(0);
    // Goes into readycode and ties the line to its waiting sale: the lookups after a lost commit
    // and SettleSales find the line by it.
    v.emplace_back((long long)s.code);
    v.emplace_back(c.location);
    return v;
}

// r: a row of q.
void fromRow(const SqlResult& q, const SqlRow& r, WaitingSale& s)
{
    s.code = long(VbVal(r.Text(QStringLiteral("code"))));
    s.ocode = r.Int(QStringLiteral("ocode"));
    // Looked up by name, because SELECT * gives the columns in the order of the stored table.
    // s.seen is not touched here; Load sets it after this call.
    for (const ReadyColumn& c : kReadyColumns)
        c.read(s, r, q.Col(QLatin1String(c.name)));
    s.inserttime = r.Text(QStringLiteral("inserttime"));
    s.print_ox = r.Int(QStringLiteral("print_ox"));
    s.chknum = r.Text(QStringLiteral("chknum"));
    s.mileage = r.Num(QStringLiteral("mileage"));
}

// What a group reads of each row: its code, then the columns a save
// writes, in their order (lineRowOf reads them so).
const QString& lineRowColumns()
{
    static const QString cols = [] {
        QString c = QStringLiteral("code");
        for (const ReadyColumn& col : kReadyColumns)
            c += QStringLiteral(", ") + QLatin1String(col.name);
        return c;
    }();
    return cols;
}

// Column 0 is the code and the table's columns follow from 1, so the query has to begin with
// lineRowColumns. ocode, inserttime, print_ox, chknum and mileage keep what s held; lineValues
// uses none of them.
void lineRowOf(const SqlRow& r, WaitingSale& s)
{
    s.code = long(r.Long(0));
    int i = 1;
    for (const ReadyColumn& c : kReadyColumns)
        c.read(s, r, i++);
}

// After a write that changed nothing: the row is there as it was, ordered
// (when only open rows were to change), or gone.
WaitingStore::Write unchangedOrMissing(long code, bool openOnly)
{
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT print_ox FROM sale_ready WHERE code = ?"), {(long long)code});
    if (!q.Ok())
        return WaitingStore::Write::Failed;
    if (q.Empty())
        return WaitingStore::Write::Missing;
    // An ordered row is Taken only for a write limited to open rows; for other writes it counts as
    // there and unchanged.
    return openOnly && q.Row(0).Int(0) != 0 ? WaitingStore::Write::Taken : WaitingStore::Write::Unchanged;
}

// Turns the result of a single statement into an outcome. An unknown result counts as Failed, like
// an error, since it does not prove the write. When no row changed, the code is looked up once
// more to tell why.
WaitingStore::Write outcome(const SqlResult& r, long code, bool openOnly = false)
{
    if (r.Failed() || r.Unknown())
        return WaitingStore::Write::Failed;
    if (r.NoChange())
        return unchangedOrMissing(code, openOnly);
    return WaitingStore::Write::Done;
}

// The columns an update writes, its stamp apart.
const QStringList& editColumns()
{
    // The names come from the record of an empty waiting sale, so they are just the columns
    // recordOf writes. lasteditnow is left out because each save moves it: with it in the digest,
    // a save of equal values would look like a change. print_ox is no part of it either, so
    // ordering a row leaves its digest as it was and the open state needs a test of its own.
    static const QStringList cols = [] {
        QStringList c;
        const SqlRecord rec = recordOf(WaitingSale{});
        for (const auto& [name, value] : rec.Values())
            if (name != QLatin1String("lasteditnow"))
                c << name;
        return c;
    }();
    return cols;
}

// The server's digest of columns, byte for byte: each quoted (NULL apart
// from any text), so no two rows give one joined text.
QString digestOf(const QStringList& cols, const QString& alias)
{
    // Without quotes the columns "a,b" and "c" would join to the same text as "a" and "b,c". QUOTE
    // also turns NULL into the word NULL, where CONCAT_WS would skip a bare NULL and shift the
    // columns after it.
    QStringList parts;
    // The alias is put straight before the name, so it brings its own dot, as "r." does.
    for (const QString& col : cols)
        parts << QStringLiteral("QUOTE(BINARY ") + alias + col + QLatin1Char(')');
    return QStringLiteral("SHA2(CONCAT_WS(',', ") + parts.join(QStringLiteral(", ")) + QStringLiteral("), 256)");
}

// One update of the row code inside tx, only while it is as read (seen)
// and, when openOnly, still open; now: the row's digest as written. What
// stands in the way is told from the row as it is stored.
WaitingStore::Write writeAsRead(SqlTransaction& tx, long code, const QString& sets, SqlValues v, bool openOnly, const QString& seen,
                                QString& now)
{
    // One expression serves both the condition and the read back, so seen and now are comparable
    // as plain text.
    static const QString digest = digestOf(editColumns(), QString());
    // The values for sets come first, then code and seen, as their question marks stand in the
    // statement. v is this call's own copy, so the caller's list is still fit for another try.
    v.emplace_back((long long)code);
    v.emplace_back(seen);
    SqlResult u = tx.Execute(QStringLiteral("UPDATE sale_ready SET ") + sets + QStringLiteral(" WHERE code = ?") +
                                 (openOnly ? QStringLiteral(" AND print_ox = 0") : QString()) + QStringLiteral(" AND ") + digest +
                                 QStringLiteral(" = ?"),
                             v);
    if (!u.Ok())
        return WaitingStore::Write::Failed;
    // Read inside the same transaction, after the update. The digest is thus taken over the values
    // as the server stored them, which may differ from those sent where a column type rounds or
    // cuts them.
    SqlResult q = tx.Query(QStringLiteral("SELECT print_ox, ") + digest + QStringLiteral(" FROM sale_ready WHERE code = ?"),
                           {(long long)code});
    if (!q.Ok())
        return WaitingStore::Write::Failed;
    if (q.Empty())
        return WaitingStore::Write::Missing;
    now = q.Row(0).Text(1);
    // A changed row proves that code, open state and digest all matched.
    if (!u.NoChange())
        return WaitingStore::Write::Done;
    // Asked before the digests are compared: a row both ordered and edited is told as Taken.
    if (openOnly && q.Row(0).Int(0) != 0)
        return WaitingStore::Write::Taken;
    // Equal digests mean the row matched and already held these values, the stamp of the same
    // second included. If the row was read with digest A and another window has since stored B,
    // now is B and the answer is Stale.
    return now == seen ? WaitingStore::Write::Unchanged : WaitingStore::Write::Stale;
}

// Question marks for an IN list: 3 gives "?, ?, ?". It gives one mark even for 0, so the callers
// make sure that their list is not empty.
QString inList(int n)
{
    QString s = QStringLiteral("?");
    for (int i = 1; i < n; ++i)
        s += QStringLiteral(", ?");
    return s;
}

}

namespace WaitingStore {
// One line as a record with names, pairing columns and values by index. runGroup does without the
// record: it gives the batch its columns once and adds bare values.
SqlRecord SaleLine(const WaitingSale& s, const Conversion& c)
{
    const SqlValues v = lineValues(s, c, Clock::Now().toString(QStringLiteral("HHmm")));
    const QStringList& cols = lineColumns();
    SqlRecord line;
    for (qsizetype i = 0; i < cols.size(); ++i)
        line.Set(cols[i], v[size_t(i)]);
    return line;
}

// To be selected beside a row's own columns, so that the value belongs to what was read and can be
// handed back later as seen.
QString EditDigest(const QString& alias) { return digestOf(editColumns(), alias); }

// Counts to the second, so two writes within one second carry the same stamp. The digest, not this
// stamp, tells whether a row was changed.
QString Stamp() { return Clock::Now().toString(QStringLiteral("yyyyMMdd HHmmss")); }

// Stores s under the session's site and reads its digest in the same transaction, so that s can be
// updated straight away without loading it again. On failure the code goes back to 0 and seen is
// emptied, and s does not pass for a stored row: Update and Delete answer a code of 0 with
// Missing.
Write Insert(WaitingSale& s)
{
    s.ocode = modMain::CurSiteCode;
    // The row as stored is read before anyone else can change it.
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        if (InsertAt(s) != Write::Done)
            return false;
        static const QString sql = QStringLiteral("SELECT ") + EditDigest() + QStringLiteral(" FROM sale_ready WHERE code = ?");
        SqlResult q = tx.Query(sql, {(long long)s.code});
        // Without its digest the row could not be edited later, so the insert is given up as well.
        if (!q.Ok() || q.Empty())
            return false;
        s.seen = q.Value();
        return true;
    });
    if (r.Ok())
        return Write::Done;
    s.code = 0;
    s.seen.clear();
    return Write::Failed;
}

// The bare insert: it opens no transaction and leaves s.seen as it was. The site is taken from s,
// so the caller sets s.ocode first, as Insert does. Both time fields of s get one and the same
// stamp.
Write InsertAt(WaitingSale& s)
{
    s.lasteditnow = Stamp();
    s.inserttime = s.lasteditnow;
    SqlRecord rec = recordOf(s);
    rec.Set(QStringLiteral("ocode"), s.ocode);
    rec.Set(QStringLiteral("inserttime"), s.inserttime);
    rec.Set(QStringLiteral("print_ox"), s.print_ox);
    rec.Set(QStringLiteral("chknum"), s.chknum);
    rec.Set(QStringLiteral("mileage"), s.mileage);
    SqlResult r = WaitingTables::sale_ready().Insert(rec);
    // No row added is a failure too, as there would be no new code to take over.
    if (!r.Ok() || r.NoChange())
        return Write::Failed;
    s.code = long(r.InsertId());
    return Write::Done;
}

QString TakenText()
{
    return QStringLiteral("이미 매출처리된 대기매출입니다.\r\n변경하거나 삭제할 수 없어 목록을 다시 조회합니다.");
}

Write Update(WaitingSale& s, bool evenOrdered)
{
    if (s.code <= 0)
        return Write::Missing;
    WaitingSale w = s;
    w.lasteditnow = Stamp();
    QString sets;
    SqlValues v;
    const SqlRecord rec = recordOf(w);
    // Text and values grow in one loop, which keeps each question mark in step with its value.
    for (const auto& [name, value] : rec.Values()) {
        sets += (v.empty() ? QString() : QStringLiteral(", ")) + name + QStringLiteral(" = ?");
        v.push_back(value);
    }
    Write out = Write::Failed;
    QString now;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            out = writeAsRead(tx, s.code, sets, v, !evenOrdered, s.seen, now);
            // Stale, Taken, Missing and Unchanged let the transaction end normally, since nothing
            // was written. The answer leaves through out; only Failed ends it as an error.
            return out != Write::Failed;
        },
        kTries);
    if (!r.Ok())
        return Write::Failed;
    // Taken over only after the commit: were it set inside the work, a transaction that then
    // failed would leave s with a digest the store does not have.
    if (out == Write::Done)
        s.seen = now;
    return out;
}

// Deletes an open row only, whatever seen holds. With a digest the row must also be as it was
// read; with an empty one being open is enough.
Write Delete(long code, const QString& seen)
{
    if (code <= 0)
        return Write::Missing;
    static const QString digest = EditDigest();
    QString sql = QStringLiteral("DELETE FROM sale_ready WHERE code = ? AND print_ox = 0");
    SqlValues v{(long long)code};
    if (!seen.isEmpty()) {
        sql += QStringLiteral(" AND ") + digest + QStringLiteral(" = ?");
        v.emplace_back(seen);
    }
    SqlResult r = modMySQL_Func::Execute(sql, v);
    // When no row was deleted, outcome tells an ordered row (Taken) and a vanished one (Missing)
    // from one that is there and open (Unchanged).
    const Write w = outcome(r, code, true);
    // Still there and open: it is no longer as the list showed it.
    if (w == Write::Unchanged)
        return seen.isEmpty() ? Write::Missing : Write::Stale;
    return w;
}

// Row and digest come from one statement, so seen belongs to exactly the values put into s. A
// failed query and an unknown code both give false and leave s untouched.
bool Load(long code, WaitingSale& s)
{
    static const QString sql = QStringLiteral("SELECT *, ") + EditDigest() + QStringLiteral(" AS seen FROM sale_ready WHERE code = ?");
    SqlResult q = modMySQL_Func::Query(sql, {(long long)code});
    if (!q.Ok() || q.Empty())
        return false;
    fromRow(q, q.Row(0), s);
    s.seen = q.Row(0).Text(QStringLiteral("seen"));
    return true;
}

// Gathers a settlement on the first row and clears it on the others: sum 900 at rate 90 over three
// rows stores 900 and 90, then 0 and 0 twice. Each row is checked against its own digest, ordered
// rows are written as well, and either the whole list is stored or nothing. The order of rows thus
// decides which one carries the amount.
Write GatherCountAmt(std::vector<SeenRow>& rows, double sum, double rate)
{
    if (rows.empty())
        return Write::Unchanged;
    const QString sets = QStringLiteral("countamt = ?, countrate = ?, lasteditnow = ?");
    Write out = Write::Failed;
    // The new digests wait here until the commit. After a failure the rows keep their old ones,
    // which still match the store.
    std::vector<QString> now(rows.size());
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            for (size_t i = 0; i < rows.size(); ++i) {
                const bool first = i == 0;
                out = writeAsRead(tx, rows[i].code, sets, {first ? sum : 0.0, first ? rate : 0.0, Stamp()}, false, rows[i].seen, now[i]);
                // One row that is stale or gone ends the work for the whole list, and out keeps
                // that row's outcome for the caller.
                if (out != Write::Done && out != Write::Unchanged)
                    return false;
                if (out == Write::Unchanged)
                    now[i] = rows[i].seen;
            }
            out = Write::Done;
            return true;
        },
        kTries);
    // If the rows went through but the transaction did not, out still says Done or Unchanged. That
    // must not reach the caller as a success, so it becomes Failed; a Stale or Missing is passed
    // on.
    if (!r.Ok())
        return out == Write::Done || out == Write::Unchanged ? Write::Failed : out;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].seen = now[i];
    return Write::Done;
}

// ---------------------------------------------------------------- into sales

QString ClosedMonthText()
{
    return QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n전표를 처리하실려면 마감을 풀어주세요.");
}

Converter::Converter() = default;

// True when the date's month is the closing month or earlier. Six digits of year and month sort as
// text just as they do as numbers: with 202403 closed, 2024-03-31 gives 202403 and is closed,
// 2024-04-01 gives 202404 and is not. An empty closing month closes nothing. runGroup may already
// have filled the closing month, and then nothing is read here.
bool Converter::closed(const QString& date) const
{
    // The closing month is read once a run, when first needed.
    if (!m_closingRead) {
        m_closing = CommonOptions::Get(CommonOptions::CloseMonth);
        m_closingRead = true;
    }
    const QString month = QString(date).remove(QLatin1Char('-')).left(6);
    return !m_closing.isEmpty() && month <= m_closing;
}

// The columns a prefetched row must still hold for the one-statement take.
const char* const kSeenColumns[] = {"ocode",     "sdate",   "scode",     "charge",      "ccode",       "pcode",
                                    "pname",     "pnorm",   "qnt",       "price",       "amount",      "tax",
                                    "dc",        "total",   "c_deliver", "c_market",    "packageno",   "receipttype",
                                    "proof",     "message", "decname",   "detel",       "dehp",        "dezip",
                                    "deaddr1",   "deaddr2", "bigo",      "lasteditnow", "inserttime",  "countrate",
                                    "chargerate", "countamt", "setcode", "chknum",      "mileage"};

// Their digest, read with the row and compared by the take in one short
// condition: the server does not compare 35 values a row.
const QString& seenDigest()
{
    // Wider than the edit digest: ocode, lasteditnow, inserttime, chknum and mileage are in it
    // too, because a prefetched sale is used whole without being read again. The two digests
    // cannot stand in for each other.
    static const QString d = [] {
        QStringList cols;
        for (const char* col : kSeenColumns)
            cols << QLatin1String(col);
        return digestOf(cols, QString());
    }();
    return d;
}

// Takes the stamp, the code and the digest, in this order. The digest does not cover print_ox, so
// the open state is a condition of its own.
QString seenTakeSql()
{
    return QStringLiteral("UPDATE sale_ready SET print_ox = 1, lasteditnow = ? WHERE code = ? AND print_ox = 0 AND ") + seenDigest() +
           QStringLiteral(" = ?");
}

// Reads the open rows among codes ahead of their conversion by Run, 500 to a query: 1200 codes
// make queries of 500, 500 and 200. A row may still change before it is taken; the digest finds
// that out. Ordered or unknown codes are just absent from m_seen, and take then reads the row
// itself. After a failed query m_seen is empty, and conversions go on without it.
bool Converter::Prefetch(const QList<long>& codes)
{
    m_seen.clear();
    const int chunk = 500;
    for (int from = 0; from < codes.size(); from += chunk) {
        const QList<long> part = codes.mid(from, chunk);
        QString marks = QStringLiteral("?");
        SqlValues v{(long long)part.first()};
        for (int i = 1; i < part.size(); ++i) {
            marks += QStringLiteral(", ?");
            v.emplace_back((long long)part[i]);
        }
        static const QString sql = QStringLiteral("SELECT *, ") + seenDigest() +
                                   QStringLiteral(" AS seen_digest FROM sale_ready WHERE print_ox = 0 AND code IN (");
        SqlResult q = modMySQL_Func::Query(sql + marks + QLatin1Char(')'), v);
        if (!q.Ok()) {
            m_seen.clear();
            return false;
        }
        for (const SqlRow row : q.Rows()) {
            Seen seen;
            fromRow(q, row, seen.sale);
            // Comes from the same row as the values, so a digest that still matches at the take
            // proves the kept sale current.
            seen.digest = row.Text(QStringLiteral("seen_digest"));
            m_seen[seen.sale.code] = std::move(seen);
        }
    }
    return true;
}

// Takes the waiting sale while still open: the taking locks it, so a
// second workstation waits here and then finds it ordered. s is the row as
// it is stored now.
bool Converter::take(SqlTransaction& tx, long code, WaitingSale& s, Convert& why) const
{
    // A prefetched row is taken and checked by one statement, which saves reading it again.
    const auto seen = m_seen.find(code);
    if (seen != m_seen.end()) {
        static const QString sql = seenTakeSql();
        SqlResult u = tx.Execute(sql, {Stamp(), (long long)code, seen->second.digest});
        if (!u.Ok())
            return false;
        if (!u.NoChange()) {
            // The kept sale still has print_ox and lasteditnow from before the take. Neither goes
            // into the sales line.
            s = seen->second.sale;
            return true;
        }
        // Ordered, deleted or changed since it was read: read it again.
    }
    // No digest here: a row edited meanwhile is accepted with its new values, which are read
    // below. Only the open state counts.
    SqlResult u = tx.Execute(QStringLiteral("UPDATE sale_ready SET print_ox = 1, lasteditnow = ? "
                                            "WHERE code = ? AND print_ox = 0"),
                             {Stamp(), (long long)code});
    if (!u.Ok())
        return false;
    // Nothing changed means ordered or deleted, and both are told as Taken. The other false
    // returns leave why as Run set it, at Failed.
    if (u.NoChange()) {
        why = Convert::Taken;
        return false;
    }
    // Read after the update and in its transaction. The row is locked by then, so these values
    // hold until the line is stored.
    SqlResult q = tx.Query(QStringLiteral("SELECT * FROM sale_ready WHERE code = ?"), {(long long)code});
    if (!q.Ok() || q.Empty())
        return false;
    fromRow(q, q.Row(0), s);
    return true;
}

// Converts one waiting sale in a transaction of its own. The row is taken first, so that the month
// and the discount are checked on values nobody can change any more; a refusal then undoes the
// take and the sale stays open. saleCode is filled only with Done, and refusal, which may be null,
// only with Discount. A code of 0 or less is answered with Taken.
Convert Converter::Run(long code, const Conversion& c, QString& saleCode, QString* refusal) const
{
    saleCode.clear();
    if (refusal)
        refusal->clear();
    if (code <= 0)
        return Convert::Taken;
    Convert why = Convert::Failed;
    QString refused;
    QStringList codes;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            // Set anew in each try, or a reason found in an earlier try would be told for a later
            // failure.
            why = Convert::Failed;
            refused.clear();
            WaitingSale s;
            if (!take(tx, code, s, why))
                return false;
            // The closing month is tested against the date the line will carry, which a given
            // dealdate can move away from the waiting sale's own.
            const QString dealdate = c.dealdate.isEmpty() ? s.sdate : c.dealdate;
            if (closed(dealdate)) {
                why = Convert::Closed;
                return false;
            }
            // The line as it is stored now, whatever road stored it.
            refused = LineDiscount::Refusal(s.amount, s.tax, s.dc, s.pname);
            if (!refused.isEmpty()) {
                why = Convert::Discount;
                return false;
            }
            SlipBatch batch(1);
            Conversion at = c;
            at.dealdate = dealdate;
            // The prefix of the sale code follows the waiting sale's date, even when the line gets
            // another dealdate.
            batch.Add(SaleLine(s, at), SlipBatch::CodePrefix(s.sdate, modMain::CurUserCode));
            if (!batch.StoreIn(tx, &codes)) {
                // Overflow has an outcome of its own; every other failure to store stays Failed.
                if (batch.Overflowed())
                    why = Convert::Overflow;
                return false;
            }
            return true;
        },
        kTries);
    // Asked before Ok, because an unknown commit is neither a success nor a refusal. The line's
    // readycode shows which of the two it was.
    if (r.Unknown()) {
        // The commit's reply was lost: the line is there or nothing is.
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM sale WHERE readycode = ?"), {(long long)code});
        if (q.Ok() && !q.Empty()) {
            saleCode = q.Value();
            return Convert::Done;
        }
        return Convert::Failed;
    }
    if (!r.Ok()) {
        if (refusal && why == Convert::Discount)
            *refusal = refused;
        return why;
    }
    saleCode = codes.value(0);
    return Convert::Done;
}

// Converts a whole group with one take, one read and one batch of lines. The jobs are filled in
// only at the very end, so false leaves them untouched and tells no reason; the caller then runs
// the rows one by one to get a result for each.
bool Converter::runGroup(std::vector<Job*>& group) const
{
    // The whole group is taken by one statement, or none of it: it orders
    // the rows still open, locked by their codes alone (by the open state
    // the server would lock every open row), and when it ordered every one
    // of them the rows are read as stored now. Rows this transaction
    // changed are read as it left them, so nobody can have changed them
    // between the take and the read.
    SqlValues codesOf;
    for (const Job* j : group)
        codesOf.emplace_back((long long)j->code);
    const QString in = QStringLiteral(" code IN (") + inList(int(group.size())) + QLatin1Char(')');
    // The stamp is bound before the codes, as its question mark stands in the SET part.
    SqlValues take{Stamp()};
    take.insert(take.end(), codesOf.begin(), codesOf.end());
    // Taken once before the tries, so the lines of a group share one dealtime.
    const QString dealtime = Clock::Now().toString(QStringLiteral("HHmm"));
    QStringList codes;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            SqlResult u = tx.Execute(QStringLiteral("UPDATE sale_ready FORCE INDEX (PRIMARY) SET print_ox = 1, lasteditnow = ? WHERE") + in +
                                         QStringLiteral(" AND print_ox = 0"),
                                     take);
            // Fewer changed rows than jobs means that some row was ordered or gone: 19 of 20 gives
            // up all 20. A code listed twice has the same effect, since its row changes once; run
            // alone, the first job then gets the line and the second Taken.
            if (!u.Ok() || u.Affected() != (long long)group.size())
                return false;
            // The run's first group reads the closing month with its rows.
            const bool withClosing = !m_closingRead;
            SqlValues qv;
            // The option's name goes before the codes, because its subselect stands before the
            // WHERE.
            if (withClosing)
                qv.emplace_back(CommonOptions::Name(CommonOptions::CloseMonth));
            qv.insert(qv.end(), codesOf.begin(), codesOf.end());
            // The closing month is added after the row's own columns and read by name, so the
            // positions lineRowOf counts on do not move.
            SqlResult q = tx.Query(QStringLiteral("SELECT ") + lineRowColumns() +
                                       (withClosing ? QStringLiteral(", IFNULL((SELECT optvalue FROM options WHERE optname = ?), '-') AS closing_month")
                                                    : QString()) +
                                       QStringLiteral(" FROM sale_ready WHERE") + in,
                                   qv);
            if (!q.Ok() || q.RowCount() != int(group.size()))
                return false;
            // A firm without the option yet has it made by the option service.
            if (withClosing && q.Row(0).Text(QStringLiteral("closing_month")) != QLatin1String("-")) {
                // Kept in the converter, so later groups select without the extra column. When the
                // option has no row, m_closingRead stays false and closed asks CommonOptions.
                m_closing = q.Row(0).Text(QStringLiteral("closing_month"));
                m_closingRead = true;
            }
            // The query has no ORDER BY, so the rows are keyed by code and the lines are then
            // added in the order of the group.
            std::map<long, WaitingSale> now;
            for (const SqlRow row : q.Rows()) {
                WaitingSale s;
                lineRowOf(row, s);
                now[s.code] = std::move(s);
            }
            SlipBatch batch(1);
            // Given once for the batch; the values added below must come in this order, which
            // lineValues keeps.
            batch.SetColumns(lineColumns());
            for (const Job* j : group) {
                const auto it = now.find(j->code);
                if (it == now.end())
                    return false;
                const WaitingSale& s = it->second;
                // A copy, so a date filled in here does not stay in the job. A later run alone
                // takes the date from the row as it then finds it.
                Conversion at = j->conversion;
                if (at.dealdate.isEmpty())
                    at.dealdate = s.sdate;
                // A row refused goes alone, to be told why.
                if (closed(at.dealdate) || !LineDiscount::Fits(s.amount, s.tax, s.dc))
                    return false;
                // Lines go in by the order of the group, which is what lets the i-th code be
                // handed to the i-th job at the end.
                batch.AddValues(lineValues(s, at, dealtime), SlipBatch::CodePrefix(s.sdate, modMain::CurUserCode));
            }
            return batch.StoreIn(tx, &codes);
        },
        kTries);
    if (r.Unknown()) {
        // The commit's reply was lost: every line is there or none is.
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code FROM sale WHERE readycode = ?"), {(long long)group.front()->code});
        // The first job's line answers for the group, as the lines were stored in one transaction.
        // If it is there, the codes are read back; if not, the rows are run alone.
        if (!q.Ok() || q.Empty())
            return false;
        // Filled again from the stored lines, one entry for each job, to keep index i of codes at
        // job i.
        codes.clear();
        for (const Job* j : group) {
            SqlResult one = modMySQL_Func::Query(QStringLiteral("SELECT code FROM sale WHERE readycode = ?"), {(long long)j->code});
            codes << one.Value();
        }
    } else if (!r.Ok()) {
        return false;
    }
    for (size_t i = 0; i < group.size(); ++i) {
        group[i]->result = Convert::Done;
        group[i]->saleCode = codes.value(int(i));
    }
    return true;
}

// Converts the jobs in their order, kGroup at a time. Were kGroup 3, seven jobs would go as 3, 3
// and 1. A group that fails is run row by row, so one closed or refused row does not hold up its
// neighbours and gets its own reason.
void Converter::RunAll(std::vector<Job>& jobs) const
{
    // Rows of one group share a transaction; a group is small enough that
    // rolling one back and running its rows alone costs little.
    std::vector<Job*> group;
    auto flush = [&] {
        // Running the rows again makes no second line of one: take refuses a row that is already
        // ordered.
        if (!group.empty() && !runGroup(group))
            for (Job* j : group)
                j->result = Run(j->code, j->conversion, j->saleCode, &j->refusal);
        group.clear();
    };
    for (Job& j : jobs) {
        // Such a job can match no row and would fail the count of its whole group. The jobs before
        // it are run first to keep the order, and Run then answers Taken.
        if (j.code <= 0) {
            flush();
            j.result = Run(j.code, j.conversion, j.saleCode, &j.refusal);
            continue;
        }
        // Points into jobs, so the vector must not grow or move until the group is flushed.
        group.push_back(&j);
        if (group.size() == kGroup)
            flush();
    }
    // The last jobs, fewer than kGroup, are still waiting here.
    flush();
}

// For a single conversion: the converter is made for this call, so nothing is prefetched and the
// closing month is read anew.
Convert ToSale(long code, const Conversion& c, QString& saleCode, QString* refusal)
{
    return Converter().Run(code, c, saleCode, refusal);
}

// ---------------------------------------------------------------- settlement

bool SettleSales(long readycode, double countrate, double countamt)
{
    // Without a waiting sale there is no line to settle, and that counts as success. So does a
    // code no line refers to, since the update is asked only whether it ran.
    if (readycode <= 0)
        return true;
    return modMySQL_Func::Execute(QStringLiteral("UPDATE sale SET countrate = ?, countamt = ? WHERE readycode = ?"),
                                  {countrate, countamt, (long long)readycode})
        .Ok();
}

// Sets one rate on sales lines and waiting sales in one transaction, so both updates stand or
// neither. An empty list skips its update. The waiting sales are written without a digest check
// and without a new stamp, but chargerate is in the edit digest: a window that read such a row
// before its rate changed gets Stale at its next save.
bool SetChargeRate(const QStringList& saleCodes, const QList<long>& readyCodes, double rate)
{
    SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        tx.SetReport(false);
        if (!saleCodes.isEmpty()) {
            SqlValues v{rate};
            for (const QString& c : saleCodes)
                v.emplace_back(c);
            if (!tx.Execute(QStringLiteral("UPDATE sale SET chargerate = ? WHERE code IN (") + inList(int(saleCodes.size())) +
                                QLatin1Char(')'),
                            v)
                     .Ok())
                return false;
        }
        if (!readyCodes.isEmpty()) {
            SqlValues v{rate};
            for (long c : readyCodes)
                v.emplace_back((long long)c);
            if (!tx.Execute(QStringLiteral("UPDATE sale_ready SET chargerate = ? WHERE code IN (") +
                                inList(int(readyCodes.size())) + QLatin1Char(')'),
                            v)
                     .Ok())
                return false;
        }
        return true;
    });
    return r.Ok();
}

// A failed query gives 0, the same as a stored 0, so the caller cannot tell them apart.
int MarketBankbook(int market)
{
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT c_bankbook FROM t_market WHERE code = ?"), {market});
    return q.Ok() ? int(VbVal(q.Value())) : 0;
}

// Adds up the printed rows of the customer and package number in sale and invoice: 0 and 2 make 2,
// hence true. Today is the server's date, so workstations with different clocks ask for the same
// day.
bool LabelPrintedToday(const QString& ccode, const QString& packageno)
{
    const QString today = Clock::ServerToday().toString(QStringLiteral("yyyy-MM-dd"));
    SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM sale WHERE dealdate = ? AND ccode = ? AND packageno = ? AND print_ox <> 0) + "
                       "(SELECT COUNT(*) FROM invoice WHERE dealdate = ? AND ccode = ? AND packageno = ? AND print_ox <> 0)"),
        {today, ccode, packageno, today, ccode, packageno});
    // When the question cannot be answered, the label counts as printed.
    if (!q.Ok())
        return true;
    return VbVal(q.Value()) > 0;
}

// ---------------------------------------------------------------- lists

SqlResult List(const ListFilter& f)
{
    // Lines without a product ("000000") have no site row and no stock
    // row; they are listed all the same, so that no stored waiting sale
    // drops out of sight. Nor does one whose warehouse, courier or market
    // has no row (a firm without the direct-sale market the front desk
    // gives its lines): its name shows empty.
    QString sql = QStringLiteral(
        "SELECT r.sdate, COALESCE(s.name, '') AS sname, u.name AS uname, c.compalias, r.decname, "
        "u2.name AS u2name, p.salestate, r.pname, r.pnorm, r.qnt, r.price, r.amount, r.tax, r.dc, r.total, "
        "COALESCE(d.name, '') AS dname, COALESCE(m.name, '') AS mname, "
        "r.packageno, r.receipttype, r.proof, r.message, r.bigo, r.code, r.scode, r.charge, r.ccode, r.pcode, "
        "r.c_deliver, r.c_market, pd.avecost, r.detel, r.dehp, r.dezip, r.deaddr1, r.deaddr2, r.chknum, c.email, "
        "EXISTS (SELECT 1 FROM specialzip sz WHERE sz.zipcode <> '' AND INSTR(r.dezip, sz.zipcode) > 0) AS special, "
        "p.labelexclude, p.packageunit, r.inserttime, pd.loadplace, p.taxmode, "
        "(SELECT COALESCE(SUM(i.qnt), 0) FROM invn_real i WHERE i.pcode = r.pcode) AS stock, "
        "r.chargerate, r.countamt, r.setcode, p.termsqnt, ") + EditDigest(QStringLiteral("r.")) + QStringLiteral(" AS seen "
        "FROM sale_ready r "
        "LEFT JOIN storehouse s ON s.code = r.scode "
        "INNER JOIN local_user u ON u.code = r.charge AND u.hidden = 0 "
        "INNER JOIN customer c ON c.code = r.ccode "
        "INNER JOIN product_m p ON p.code = r.pcode "
        "LEFT JOIN product_d pd ON pd.pcode = p.code AND pd.ocode = ? "
        "LEFT JOIN t_deliver d ON d.code = r.c_deliver "
        "LEFT JOIN t_market m ON m.code = r.c_market "
        "LEFT JOIN local_user u2 ON u2.code = pd.salecharge "
        "WHERE r.sdate BETWEEN ? AND ? AND r.print_ox = ? "
        "AND (r.pcode = '000000' OR (pd.pcode IS NOT NULL AND EXISTS (SELECT 1 FROM invn_real i3 WHERE i3.pcode = r.pcode)))");
    // The values follow the question marks: first the site in the join on product_d, then the two
    // dates and the state. Each filter below adds its text and its value together, which keeps
    // this order.
    SqlValues v{int(modMain::CurSiteCode), f.date1, f.date2, f.state};
    // The column names become part of the statement and the word is bound once for each of them:
    // "r.pname, r.bigo" gives two conditions and two values.
    if (!f.findWord.isEmpty() && !f.findCols.isEmpty()) {
        const QStringList cols = f.findCols.split(QLatin1Char(','));
        QStringList parts;
        for (const QString& col : cols) {
            // "=" compares the whole text, "s*" its start and "*s" its end; any other mode looks
            // anywhere in it.
            if (f.findMode == QLatin1String("=")) {
                parts << col.trimmed() + QStringLiteral(" = ?");
                v.emplace_back(f.findWord);
            } else {
                parts << col.trimmed() + QStringLiteral(" LIKE ? ESCAPE '!'");
                if (f.findMode == QLatin1String("s*"))
                    v.emplace_back(SqlLike::StartsWith(f.findWord));
                else if (f.findMode == QLatin1String("*s"))
                    v.emplace_back(SqlLike::EndsWith(f.findWord));
                else
                    v.emplace_back(SqlLike::Contains(f.findWord));
            }
        }
        // AND binds tighter than OR. Without the brackets the dates and the state would limit the
        // first column alone, and a match in a later one would bring in rows of any date.
        sql += QStringLiteral(" AND (") + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // A negative number means no filter, so that group 0 can be asked for; the market below works
    // the same way.
    if (f.custGroup >= 0) {
        sql += QStringLiteral(" AND c.gcode = ?");
        v.emplace_back(f.custGroup);
    }
    if (f.market >= 0) {
        sql += QStringLiteral(" AND r.c_market = ?");
        v.emplace_back(f.market);
    }
    if (!f.charge.isEmpty()) {
        sql += QStringLiteral(" AND r.charge = ?");
        v.emplace_back(f.charge);
    }
    if (!f.ccode.isEmpty()) {
        sql += QStringLiteral(" AND c.code = ?");
        v.emplace_back(f.ccode);
    }
    // Lines of more than one package: with a unit of 10 a quantity of 11 is listed and 10 is not.
    // A unit of 0 is kept out, as any positive quantity would exceed it.
    if (f.divisible)
        sql += QStringLiteral(" AND r.qnt > p.packageunit AND p.packageunit <> 0");
    // EXISTS rather than a join, so several matching receive rows do not list a waiting sale more
    // than once.
    if (f.prepaid)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM receive re WHERE re.ccode = c.code AND re.dealdate >= r.sdate "
                              "AND re.type = 8)");
    // The same test that fills the special column, here as a filter. Empty zip codes are left out
    // because INSTR finds an empty text in any other.
    if (f.special)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM specialzip sz2 WHERE sz2.zipcode <> '' "
                              "AND INSTR(r.dezip, sz2.zipcode) > 0)");
    // The code comes last in both orders, so rows of one date or one customer keep a steady order
    // from one reading to the next.
    sql += f.order == 1 ? QStringLiteral(" ORDER BY c.compalias, r.code") : QStringLiteral(" ORDER BY r.sdate, r.code");
    return modMySQL_Func::Query(sql, v);
}

// Searches ordered waiting sales, newest first. The word has to end chknum, detel or dehp, or
// stand anywhere in decname, so the last digits are enough: 1234 finds a detel that ends in 1234.
SqlResult SearchOrdered(const QString& word, const QString& date1, const QString& date2)
{
    return modMySQL_Func::Query(
        QStringLiteral("SELECT r.sdate, c.compalias, r.decname, r.chknum, r.detel, r.dehp, r.deaddr1, r.ccode "
                       "FROM sale_ready r INNER JOIN customer c ON c.code = r.ccode "
                       "WHERE r.sdate BETWEEN ? AND ? AND r.print_ox = 1 "
                       "AND (r.chknum LIKE ? ESCAPE '!' OR r.decname LIKE ? ESCAPE '!' OR r.detel LIKE ? ESCAPE '!' "
                       "OR r.dehp LIKE ? ESCAPE '!') ORDER BY r.sdate DESC, r.code DESC"),
        {date1, date2, SqlLike::EndsWith(word), SqlLike::Contains(word), SqlLike::EndsWith(word), SqlLike::EndsWith(word)});
}
}
