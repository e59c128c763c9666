#include "maint/DataPurge.h"
#include "core/db/AdoConnection.h"
#include "core/db/BalanceRule.h"
#include "core/db/CarriedRow.h"
#include "core/db/CommonOptions.h"
#include "core/db/JobGuard.h"
#include "core/db/SqlTransaction.h"
#include "core/db/WorkerJob.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "maint/DataClear.h"
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QThread>
#include <QRegularExpression>
#include <QSysInfo>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace DataPurge {
namespace {
// One run: the connection it works on and what it tells and asks the
// window meanwhile (on the worker's thread for a run beside the window).
struct Ctx {
    Ctx(cMySQL& d, const QString& c, const QString& u) : db(d), cutoff(c), userCode(u) {}
    cMySQL& db;
    QString cutoff;
    QString userCode;
    Progress p;
    std::function<void(const Progress&)> report;
    std::function<bool()> stop;
    bool cancelled = false;
    // The purge's transaction: the archive is copied inside it.
    SqlTransaction* tx = nullptr;
    // The dated tables the run deletes: copied with their rows locked to
    // its end, so none is changed, deleted or saved before the cut-off by
    // another workstation between the copy and the delete.
    QStringList locked;
    // The cash-book rows before the cut-off that the run deletes (one bound
    // cut-off). A cash receipt's own line goes with its receipt: while the
    // receipts stay (the expenses purged alone) so do the lines of theirs,
    // so that an edit or a delete of the receipt still finds its line.
    QString cashBookGone = QStringLiteral("sdate < ?");
    // What the archive holds of each of those: its rows and the digest of
    // their content, and the statement that gives both of the live rows.
    struct Copy {
        long long rows = 0;
        quint64 digest = 0;
        QString check;
    };
    std::map<QString, Copy> archived;

    SqlResult query(const QString& sql, const SqlValues& v = {}) { return tx ? tx->Query(sql, v) : db.Query(sql, v); }

    void tell()
    {
        if (report)
            report(p);
    }
    // True when the user asked to stop (noted for the outcome).
    bool stopping()
    {
        if (!cancelled && stop && stop())
            cancelled = true;
        return cancelled;
    }
};

// ---------------------------------------------------------------- archive

struct ArchiveTable {
    const char* name;
    const char* dateCol;  // rows before the cut-off only; null: the whole table
};
const ArchiveTable kArchive[] = {
    {"bankbook", nullptr},   {"billnote", nullptr},     {"buy", "dealdate"},        {"cashbook", "sdate"},
    {"constrt", nullptr},    {"crcard", nullptr},       {"cust_base", nullptr},     {"customer", nullptr},
    {"dbversion", nullptr},  {"delcar", nullptr},       {"invn_base", nullptr},     {"invn_edit", "dealdate"},
    {"invn_move", "dealdate"}, {"local_user", nullptr}, {"makelist_m", "dealdate"}, {"makelist_d", nullptr},
    {"office", nullptr},     {"options", nullptr},      {"payment", "dealdate"},    {"product_d", nullptr},
    {"product_m", nullptr},  {"qlty", nullptr},         {"receive", "dealdate"},    {"sale", "dealdate"},
    {"saletype", nullptr},   {"storehouse", nullptr}};

struct Column {
    QString name;
    enum { Text, Whole, Real, Date } kind = Text;
};

// The firm's columns of a table that an archive keeps: no password ever.
// False when the lookup failed; an empty list then means no such table.
bool columnsOf(Ctx& ctx, const QString& table, QList<Column>& out)
{
    SqlResult q = ctx.query(QStringLiteral("SELECT column_name, data_type FROM information_schema.columns "
                                                      "WHERE table_schema = DATABASE() AND table_name = ? ORDER BY ordinal_position"),
                                       {table});
    out.clear();
    if (!q.Ok())
        return false;
    for (const SqlRow row : q.Rows()) {
        Column c;
        c.name = row.Text(0).toLower();
        if (c.name.contains(QLatin1String("pwd")) || c.name.contains(QLatin1String("passw")))
            continue;
        const QString t = row.Text(1).toLower();
        if (t.contains(QLatin1String("int")))
            c.kind = Column::Whole;
        else if (t == QLatin1String("double") || t == QLatin1String("float") || t == QLatin1String("decimal"))
            c.kind = Column::Real;
        else if (t == QLatin1String("date") || t == QLatin1String("datetime") || t == QLatin1String("timestamp"))
            c.kind = Column::Date;
        out << c;
    }
    return true;
}

// Settings that hold a password stay out of the archive.
const char kNoSecretOptions[] = " WHERE UPPER(optname) NOT LIKE '%PWD%' AND UPPER(optname) NOT LIKE '%PASSW%' "
                                "AND optname NOT LIKE '%암호%' AND optname NOT LIKE '%비밀번호%' AND optname <> ?";

QVariant valueOf(const Column& c, const QString& v)
{
    switch (c.kind) {
    case Column::Whole: return v.isEmpty() ? QVariant() : QVariant(v.toLongLong());
    case Column::Real: return v.isEmpty() ? QVariant() : QVariant(v.toDouble());
    case Column::Date: return v.isEmpty() || v.startsWith(QLatin1String("0000-00-00")) ? QVariant() : QVariant(v);
    case Column::Text: break;
    }
    return v;
}

QString sqliteType(const Column& c)
{
    switch (c.kind) {
    case Column::Whole: return QStringLiteral("INTEGER");
    case Column::Real: return QStringLiteral("REAL");
    default: return QStringLiteral("TEXT");
    }
}

// One table into the archive; the rows read in chunks along the code.
bool copyTable(AdoConnection& a, const ArchiveTable& t, Ctx& ctx, QString* error)
{
    const QString& cutoff = ctx.cutoff;
    const QString name = QString::fromLatin1(t.name);
    ctx.p.table = name;
    ctx.p.rows = 0;
    ctx.tell();
    QList<Column> cols;
    if (!columnsOf(ctx, name, cols)) {
        *error = QStringLiteral("[") + name + QStringLiteral("] 테이블 정보를 읽을 수 없습니다.");
        return false;
    }
    if (cols.isEmpty())
        return true;  // a table this firm does not have
    QStringList defs, names, marks, quoted;
    bool hasCode = false;
    const QString alias = name == QLatin1String("makelist_d") ? QStringLiteral("d.") : QString();
    for (const Column& c : cols) {
        defs << QLatin1Char('"') + c.name + QStringLiteral("\" ") + sqliteType(c);
        names << QLatin1Char('`') + c.name + QLatin1Char('`');
        marks << QStringLiteral("?");
        quoted << QStringLiteral("QUOTE(") + alias + names.last() + QLatin1Char(')');
        hasCode = hasCode || c.name == QLatin1String("code");
    }
    // A row's content as one number (NULL and empty told apart), so that
    // the rows deleted can be compared with their copies.
    const bool locking = ctx.locked.contains(name);
    const QString digest = QStringLiteral("CAST(CONV(LEFT(MD5(CONCAT_WS(',', ") + quoted.join(QStringLiteral(", ")) +
                           QStringLiteral(")), 16), 16, 10) AS UNSIGNED)");
    a.Execute(QStringLiteral("CREATE TABLE \"") + name + QStringLiteral("\" (") + defs.join(QStringLiteral(", ")) + QLatin1Char(')'));
    const QString insert = QStringLiteral("INSERT INTO \"") + name + QStringLiteral("\" VALUES (") + marks.join(QStringLiteral(", ")) +
                           QLatin1Char(')');
    QString select;
    if (name == QLatin1String("makelist_d")) {
        QStringList qualified;
        for (const QString& n : names)
            qualified << QStringLiteral("d.") + n;
        select = QStringLiteral("SELECT ") + qualified.join(QStringLiteral(", "));
    } else {
        select = QStringLiteral("SELECT ") + names.join(QStringLiteral(", "));
    }
    if (locking)
        select += QStringLiteral(", ") + digest;
    QString from;
    if (name == QLatin1String("makelist_d")) {
        from = QStringLiteral(" FROM makelist_d d JOIN makelist_m m ON m.code = d.code WHERE m.dealdate < ?");
    } else {
        from = QStringLiteral(" FROM ") + name;
        if (name == QLatin1String("cashbook"))
            from += QStringLiteral(" WHERE ") + ctx.cashBookGone;
        else if (t.dateCol)
            from += QStringLiteral(" WHERE ") + QString::fromLatin1(t.dateCol) + QStringLiteral(" < ?");
        else if (name == QLatin1String("options"))
            from += QString::fromUtf8(kNoSecretOptions);
    }
    select += from;
    Ctx::Copy copy;
    if (locking)
        copy.check = QStringLiteral("SELECT COUNT(*), BIT_XOR(") + digest + QLatin1Char(')') + from + QStringLiteral(" FOR UPDATE");
    const bool dated = t.dateCol || name == QLatin1String("makelist_d");
    // Large tables go in chunks along their code, so memory stays small.
    const bool chunked = dated && hasCode && name != QLatin1String("makelist_d");
    const int chunk = 20000;
    QString last;
    bool first = true;
    for (;;) {
        QString sql = select;
        SqlValues v;
        if (dated)
            v.emplace_back(cutoff);
        else if (name == QLatin1String("options"))
            v.emplace_back(QString::fromUtf8(CommonOptions::PicturePassword.name));
        if (chunked) {
            if (!first) {
                sql += QStringLiteral(" AND code > ?");
                v.emplace_back(last);
            }
            sql += QStringLiteral(" ORDER BY code LIMIT ") + QString::number(chunk);
        }
        if (locking)
            sql += QStringLiteral(" FOR UPDATE");
        if (ctx.stopping())
            return false;
        SqlResult q = ctx.query(sql, v);
        if (!q.Ok()) {
            *error = QStringLiteral("[") + name + QStringLiteral("] 자료를 읽을 수 없습니다.");
            return false;
        }
        const int codeCol = chunked ? q.Col(QStringLiteral("code")) : -1;
        for (const SqlRow row : q.Rows()) {
            QVariantList values;
            values.reserve(cols.size());
            for (qsizetype i = 0; i < cols.size(); ++i)
                values << valueOf(cols[i], row.Text(int(i)));
            a.Execute(insert, values);
            if (codeCol >= 0)
                last = row.Text(codeCol);
            if (locking)
                copy.digest ^= row.Text(int(cols.size())).toULongLong();
        }
        ctx.p.rows += q.RowCount();
        ctx.tell();
        first = false;
        if (!chunked || q.RowCount() < chunk)
            break;
    }
    if (locking) {
        copy.rows = ctx.p.rows;
        ctx.archived[name] = copy;
    }
    return true;
}

// Whether the live rows of an archived table that the purge is about to
// delete are those of its copy, each as it was copied; a failed read
// leaves *failed set.
bool sameAsCopy(SqlTransaction& tx, const Ctx& ctx, const Ctx::Copy& copy, bool* failed)
{
    const SqlResult q = tx.Query(copy.check, {ctx.cutoff});
    *failed = !q.Ok() || q.RowCount() != 1;
    if (*failed)
        return false;
    const SqlRow row = *q.Rows().begin();
    return row.Text(0).toLongLong() == copy.rows && row.Text(1).toULongLong() == copy.digest;
}

// ---------------------------------------------------------------- carry-forward

// The first day of a base month ("000000": before every day, zero dates too).
QString startOf(const QString& yyyymm)
{
    return yyyymm == QLatin1String("000000") ? QString() : modMain_SQL::BaseStartDay(yyyymm);
}

// The base months whose rows count movements that the purge deletes: the
// opening rows and every month that starts before the cut-off.
bool baseMonths(SqlTransaction& tx, const QString& table, const QString& cutoff, QStringList& months)
{
    months = {QStringLiteral("000000")};
    SqlResult q = tx.Query(QStringLiteral("SELECT DISTINCT yyyymm FROM ") + table + QStringLiteral(" WHERE yyyymm <> '000000'"));
    if (!q.Ok())
        return false;
    for (const SqlRow row : q.Rows())
        if (startOf(row.Text(0)) < cutoff)
            months << row.Text(0);
    return true;
}

// ccode, gcode, v: what each deleted line and money row moved of side's
// balance, dated from `from` (inclusive) to the cut-off.
QString balanceMoves(int side)
{
    return QStringLiteral("SELECT ccode, gcode, ") + BalanceRule::LineBalanceSql() + QStringLiteral(" AS v FROM ") +
           BalanceRule::LineTable(side) + QStringLiteral(" WHERE dealdate >= ? AND dealdate < ? UNION ALL SELECT ccode, gcode, -") +
           BalanceRule::MoneyBalanceSql() + QStringLiteral(" FROM ") + BalanceRule::MoneyTable(side) +
           QStringLiteral(" WHERE dealdate >= ? AND dealdate < ?");
}

// Both carry-forwards take a stop asked for between their statements.
bool carryBalances(SqlTransaction& tx, Ctx& ctx)
{
    const QString& cutoff = ctx.cutoff;
    QStringList months;
    if (!baseMonths(tx, QStringLiteral("cust_base"), cutoff, months))
        return false;
    for (int side : {1, 0}) {
        if (ctx.stopping())
            return false;
        const QString moves = balanceMoves(side);
        const QString sums = QStringLiteral("(SELECT ccode, SUM(v) AS v FROM (") + moves + QStringLiteral(") m GROUP BY ccode)");
        const QString opening = side == 1 ? QStringLiteral("cust_base_sale") : QStringLiteral("cust_base_buy");
        const QString all[] = {QString(), cutoff, QString(), cutoff};
        if (!tx.Execute(QStringLiteral("UPDATE customer c JOIN ") + sums + QStringLiteral(" x ON x.ccode = c.code SET c.") + opening +
                            QStringLiteral(" = c.") + opening + QStringLiteral(" + x.v WHERE x.v <> 0"),
                        {all[0], all[1], all[2], all[3]})
                 .Ok())
            return false;
        // An opening row for every customer the deleted rows move.
        {
            if (!tx.Execute(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode) SELECT '000000', x.ccode FROM ") + sums +
                                QStringLiteral(" x JOIN customer c ON c.code = x.ccode WHERE x.v <> 0 AND NOT EXISTS "
                                               "(SELECT 1 FROM cust_base b WHERE b.ccode = x.ccode AND b.yyyymm = '000000')"),
                            {all[0], all[1], all[2], all[3]})
                     .Ok())
                return false;
        }
        const QString col = BalanceRule::BaseBalanceColumn(side).section(QLatin1Char('.'), -1);
        // Each project's part of it, besides, and the customer's own (project
        // 0), so the project view keeps each balance where it was, one
        // project chosen too (the customer's rows above hold the whole).
        if (!tx.Execute(QStringLiteral("INSERT INTO const_base (ccode, gcode, %1) SELECT ccode, gcode, SUM(v) FROM (").arg(col) + moves +
                            QStringLiteral(") m GROUP BY ccode, gcode HAVING SUM(v) <> 0 "
                                           "ON DUPLICATE KEY UPDATE %1 = const_base.%1 + VALUES(%1)")
                                .arg(col),
                        {all[0], all[1], all[2], all[3]})
                 .Ok())
            return false;
        for (const QString& m : months) {
            if (ctx.stopping())
                return false;
            const QString from = startOf(m);
            if (!tx.Execute(QStringLiteral("UPDATE cust_base b JOIN ") + sums + QStringLiteral(" x ON x.ccode = b.ccode SET b.") + col +
                                QStringLiteral(" = b.") + col + QStringLiteral(" + x.v WHERE b.yyyymm = ? AND x.v <> 0"),
                            {from, cutoff, from, cutoff, m})
                     .Ok())
                return false;
        }
    }
    // The opening points take the points of the deleted receipts.
    return tx.Execute(QStringLiteral("UPDATE customer c JOIN (SELECT ccode, SUM(savepoint - usepoint) AS p FROM receive "
                                     "WHERE dealdate < ? GROUP BY ccode) x ON x.ccode = c.code "
                                     "SET c.basepoint = c.basepoint + x.p WHERE x.p <> 0"),
                      {cutoff})
        .Ok();
}

// ocode, scode, pcode, q: the stock the deleted rows moved, dated from
// `from` to the cut-off (seven bound pairs).
QString stockMoves()
{
    const QString d = QStringLiteral(" dealdate >= ? AND dealdate < ?");
    return QStringLiteral("SELECT ocode, scode, pcode, qnt AS q FROM buy WHERE gatype <> 1 AND") + d +
           QStringLiteral(" UNION ALL SELECT ocode, scode, pcode, -qnt FROM sale WHERE gatype <> 1 AND") + d +
           QStringLiteral(" UNION ALL SELECT ocode, scode, pcode, qnt FROM invn_edit WHERE") + d +
           QStringLiteral(" UNION ALL SELECT ocode_i, scode_i, pcode, qnt FROM invn_move WHERE") + d +
           QStringLiteral(" UNION ALL SELECT ocode_o, scode_o, pcode, -qnt FROM invn_move WHERE") + d +
           QStringLiteral(" UNION ALL SELECT ocode, scode, pcode, qnt FROM makelist_m WHERE maketype <> 1 AND") + d +
           QStringLiteral(" UNION ALL SELECT m.ocode, m.scode, l.pcode, -l.qnt FROM makelist_d l JOIN makelist_m m ON m.code = l.code "
                          "WHERE m.maketype <> 2 AND m.dealdate >= ? AND m.dealdate < ?");
}

bool carryStock(SqlTransaction& tx, Ctx& ctx)
{
    const QString& cutoff = ctx.cutoff;
    QStringList months;
    if (!baseMonths(tx, QStringLiteral("invn_base"), cutoff, months))
        return false;
    const QString sums = QStringLiteral("(SELECT ocode, scode, pcode, SUM(q) AS q FROM (") + stockMoves() +
                         QStringLiteral(") s WHERE pcode <> '000000' GROUP BY ocode, scode, pcode HAVING SUM(q) <> 0)");
    for (const QString& m : months) {
        if (ctx.stopping())
            return false;
        SqlValues v;
        for (int i = 0; i < 7; ++i)
            v.insert(v.end(), {startOf(m), cutoff});
        SqlValues ins{m};
        ins.insert(ins.end(), v.begin(), v.end());
        ins.emplace_back(m);
        // One row per key takes the quantity: made when missing (at the
        // site's purchase price, as a product's opening rows are made, so
        // the stock it carries is not valued at nothing), the first one
        // when there are several.
        if (!tx.Execute(QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, qnt) SELECT ?, x.ocode, x.scode, x.pcode, "
                                       "IFNULL((SELECT d.buyprice FROM product_d d WHERE d.pcode = x.pcode AND d.ocode = x.ocode LIMIT 1), 0), 0 "
                                       "FROM ") +
                            sums +
                            QStringLiteral(" x WHERE NOT EXISTS (SELECT 1 FROM invn_base b WHERE b.yyyymm = ? AND b.ocode = x.ocode "
                                           "AND b.scode = x.scode AND b.pcode = x.pcode)"),
                        ins)
                 .Ok())
            return false;
        SqlValues upd = v;
        upd.emplace_back(m);
        if (!tx.Execute(QStringLiteral("UPDATE invn_base b JOIN (SELECT MIN(b2.code) AS code, MAX(x.q) AS q FROM invn_base b2 JOIN ") +
                            sums +
                            QStringLiteral(" x ON x.ocode = b2.ocode AND x.scode = b2.scode AND x.pcode = b2.pcode WHERE b2.yyyymm = ? "
                                           "GROUP BY b2.ocode, b2.scode, b2.pcode) y ON y.code = b.code SET b.qnt = b.qnt + y.q"),
                        upd)
                 .Ok())
            return false;
    }
    return true;
}

// The last row code of a table before the carry adds its rows, so that the
// carried rows it folds in are told from those it writes; -1 on failure.
long long lastCode(SqlTransaction& tx, const char* table)
{
    const SqlResult q = tx.Query(QStringLiteral("SELECT IFNULL(MAX(code), 0) FROM ") + QString::fromLatin1(table));
    return q.Ok() && q.RowCount() == 1 ? q.Value().toLongLong() : -1;
}

// The money of the receipts and payments the purge deletes (every fund kind
// but the offsets): its net goes into carried rows of its own, one a site,
// kind and account as the funds summary groups them (cash and a note by the
// kind alone, a bank account or card by its code as stored, whatever another
// road stored there: none, a blank, a text), with the rows an earlier purge
// carried on or before the cut-off folded in. The money services read them
// as the balance brought forward into the cut-off day; the cash book's own
// balance stays its own lines'. A net of 0 keeps its row (a receipt of 0
// too, as the summary lists it), so the summary still lists the fund.
bool carryFunds(SqlTransaction& tx, const QString& cutoff, const QString& userCode)
{
    const long long last = lastCode(tx, "fundcarry");
    if (last < 0)
        return false;
    const QString money = QStringLiteral("SELECT ocode, type, IF(type <= 4, '1', subcode) AS subcode, %1amount AS amount FROM %2"
                                         " WHERE dealdate < ? AND type <> 7");
    return tx.Execute(QStringLiteral("INSERT INTO fundcarry (ocode, sdate, type, subcode, amount, regucode) "
                                     "SELECT ocode, ?, type, subcode, SUM(amount), ? FROM (") +
                          money.arg(QString(), QStringLiteral("receive")) + QStringLiteral(" UNION ALL ") +
                          money.arg(QStringLiteral("-"), QStringLiteral("payment")) +
                          QStringLiteral(" UNION ALL SELECT ocode, type, subcode, amount FROM fundcarry WHERE sdate <= ?"
                                         ") m GROUP BY ocode, type, subcode ORDER BY ocode, type, subcode"),
                      {cutoff, userCode, cutoff, cutoff, cutoff})
               .Ok() &&
           tx.Execute(QStringLiteral("DELETE FROM fundcarry WHERE sdate <= ? AND code <= ?"), {cutoff, last}).Ok();
}

// The date of each customer's (and project's) last money the purge
// deletes, offsets left out, kept where an earlier purge kept an older one:
// the receivables' delay days count from it while no later money is left.
// The statements' last receipt counts every receive row, offsets too: its
// day is kept apart (part 3).
bool carryLastMoney(SqlTransaction& tx, const QString& cutoff)
{
    const struct {
        int part;
        const char* table;
        const char* kinds;
    } kept[] = {{1, "receive", " AND type <> 7"}, {0, "payment", " AND type <> 7"}, {3, "receive", ""}};
    for (const auto& k : kept)
        if (!tx.Execute(QStringLiteral("INSERT INTO moneylast (part, ccode, gcode, dealdate) SELECT %1, ccode, gcode, MAX(dealdate) "
                                       "FROM %2 WHERE dealdate < ?%3 GROUP BY ccode, gcode "
                                       "ON DUPLICATE KEY UPDATE dealdate = GREATEST(moneylast.dealdate, VALUES(dealdate))")
                            .arg(k.part)
                            .arg(QString::fromLatin1(k.table), QString::fromLatin1(k.kinds)),
                        {cutoff})
                 .Ok())
            return false;
    return true;
}

// One carried cash-book row per site, kind and account on the cut-off date
// ("전기이월", marked carried: the balance brought forward into that day,
// never a movement of it; the account in its detail, CarriedRow.h), with
// the net of the cash-book rows deleted before it and of the rows a purge
// carried on the cut-off before, so a key keeps one row. The cash receipts'
// own lines are carried apart (recvcode -1): the funds count the receipts
// themselves, the cash book's own view its lines. An older purge's carry
// that no archive split stays apart, as it was marked.
bool carryCashBook(SqlTransaction& tx, const QString& cutoff, const QString& gone, const QString& userCode)
{
    const long long last = lastCode(tx, "cashbook");
    return last >= 0 &&
           tx.Execute(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, detail, income, outlay, regucode, carried, "
                                     "recvcode) SELECT ocode, ?, ctype, subcode, '전기이월', ") +
                          CarriedRow::CarryDetail() + QStringLiteral(" AS acnt, GREATEST(SUM(income) - SUM(outlay), 0), "
                                                                     "GREATEST(SUM(outlay) - SUM(income), 0), ?, ") +
                          CarriedRow::CarryMark() + QStringLiteral(" AS mark, IF(recvcode = 0, 0, -1) AS own FROM cashbook WHERE (") + gone +
                          QStringLiteral(" OR carried <> 0 AND sdate = ?) GROUP BY ocode, ctype, subcode, mark, acnt, own "
                                         "ORDER BY ocode, ctype, subcode, mark, acnt, own"),
                      {cutoff, userCode, cutoff, cutoff})
               .Ok() &&
           tx.Execute(QStringLiteral("DELETE FROM cashbook WHERE carried <> 0 AND sdate = ? AND code <= ?"), {cutoff, last}).Ok();
}

// Deletes the rows of table matching `where` (one bound cut-off) in
// chunks along its key, inside the open transaction, so a stop asked for
// takes effect between chunks; the rows deleted, or a failure.
SqlResult deleteInChunks(SqlTransaction& tx, Ctx& ctx, const QString& table, const QString& key, const QString& where)
{
    // Small enough that a stop is taken within seconds on a large firm
    // (a chunk of sales takes about half a millisecond a row there).
    const int chunk = 5000;
    const QString cond = QStringLiteral(" WHERE ") + where;
    long long deleted = 0;
    QString lo;
    bool first = true;
    for (;;) {
        if (ctx.stopping())
            return SqlResult::Failure(0, QStringLiteral("cancelled"));
        QString range;
        SqlValues v{ctx.cutoff};
        if (!first) {
            range = QStringLiteral(" AND ") + key + QStringLiteral(" > ?");
            v.emplace_back(lo);
        }
        // The key that ends this chunk: none when the rest fits in it.
        SqlResult b = tx.Query(QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table + cond + range +
                                   QStringLiteral(" ORDER BY ") + key + QStringLiteral(" LIMIT 1 OFFSET ") + QString::number(chunk - 1),
                               v);
        if (!b.Ok())
            return b;
        const bool last = b.RowCount() == 0;
        QString hi;
        if (!last) {
            hi = b.Value();
            range += QStringLiteral(" AND ") + key + QStringLiteral(" <= ?");
            v.emplace_back(hi);
        }
        SqlResult e = tx.Execute(QStringLiteral("DELETE FROM ") + table + cond + range, v);
        if (!e.Ok())
            return e;
        deleted += e.Affected();
        ctx.p.rows = deleted;
        ctx.tell();
        if (last)
            break;
        lo = hi;
        first = false;
    }
    SqlResult r;
    r.setDone(deleted, 0, true);
    return r;
}

// The single-table deletes that go in chunks: their key.
QString chunkKey(const QString& sql)
{
    static const QRegularExpression plain(QStringLiteral("^DELETE FROM (\\w+) WHERE (\\w+) < \\?$"));
    const QRegularExpressionMatch m = plain.match(sql);
    if (!m.hasMatch())
        return QString();
    return m.captured(1) == QLatin1String("ordbook_m") ? QStringLiteral("ordno") : QStringLiteral("code");
}

QString writeArchive(Ctx& ctx, QString* error)
{
    QString dummy;
    QString& err = error ? *error : dummy;
    const QString folder = AppEnv::AppFile(QStringLiteral("DBS"));
    if (!QDir().mkpath(folder)) {
        err = QStringLiteral("전표백업용 폴더를 만들 수 없습니다.\n") + folder;
        return QString();
    }
    QDateTime at = Clock::Now();
    QString path;
    for (int i = 0; i < 60; ++i, at = at.addSecs(1)) {
        path = QDir(folder).filePath(QStringLiteral("dbDelete_") + at.toString(QStringLiteral("yyMMddHHmmss")) + QStringLiteral(".db"));
        if (!QFileInfo::exists(path))
            break;
    }
    QFile f(path);
    if (QFileInfo::exists(path) || !f.open(QIODevice::WriteOnly)) {
        err = QStringLiteral("전표백업용 DB를 만들 수 없습니다.\n") + path;
        return QString();
    }
    f.close();
    bool ok = true;
    try {
        AdoConnection a;
        a.Open(path);
        a.Execute(QStringLiteral("BEGIN"));
        ctx.p.step = QStringLiteral("자료 백업");
        for (const ArchiveTable& t : kArchive) {
            if (!copyTable(a, t, ctx, &err)) {
                ok = false;
                break;
            }
            ++ctx.p.done;
            ctx.tell();
        }
        if (ok)
            a.Execute(QStringLiteral("COMMIT"));
        a.Close();
    } catch (const VbError& e) {
        err = QStringLiteral("전표백업용 DB에 쓸 수 없습니다.\n") + path;
        ok = false;
    }
    if (!ok) {
        QFile::remove(path);
        return QString();
    }
    return path;
}

// The cut-off and the archive of the purge that cut the most, told by the
// reports whose period begins before it; an earlier cut-off leaves them.
// The vouchers' own cut-off and archive beside them, for the figures only
// vouchers make (a purge of the expenses alone took no sale); where an
// earlier program purged, the cut-off it noted stands for the vouchers too.
bool notePurge(SqlTransaction& tx, const QString& cutoff, const QString& archive, bool vouchers)
{
    const QString cutName = CommonOptions::Name(CommonOptions::PurgeCutoff);
    const QString slipName = CommonOptions::Name(CommonOptions::PurgeSlipCutoff);
    const QString ask = QStringLiteral("SELECT optvalue FROM options WHERE optname = ? FOR UPDATE");
    const SqlResult q = tx.Query(ask, {cutName});
    const SqlResult s = tx.Query(ask, {slipName});
    if (!q.Ok() || !s.Ok())
        return false;
    QString slip = s.RowCount() > 0 ? s.Value() : CommonOptions::Default(CommonOptions::PurgeSlipCutoff);
    if (slip == CommonOptions::Default(CommonOptions::PurgeSlipCutoff))
        slip = q.Value();
    const QString set = QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?) ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)");
    // This purge keeps the last money dates (moneylast); an earlier purge
    // of the vouchers that never said so and kept none was an older
    // version's, which lost those before its cut-off.
    if (vouchers) {
        const QString lostName = CommonOptions::Name(CommonOptions::PurgeMoneyLost);
        const SqlResult l = tx.Query(ask, {lostName});
        const SqlResult kept = tx.Query(QStringLiteral("SELECT COUNT(*) FROM moneylast"));
        if (!l.Ok() || !kept.Ok())
            return false;
        const bool told = l.RowCount() > 0 && l.Value() != CommonOptions::Default(CommonOptions::PurgeMoneyLost);
        if (!told && !tx.Execute(set, {lostName, kept.Value().toLongLong() == 0 ? slip : QString()}).Ok())
            return false;
    }
    const QString where = QDir::toNativeSeparators(archive) + QStringLiteral(" (작업장 ") + QSysInfo::machineHostName() + QLatin1Char(')');
    if (vouchers && cutoff >= slip &&
        (!tx.Execute(set, {CommonOptions::Name(CommonOptions::PurgeSlipArchive), where}).Ok() ||
         !tx.Execute(set, {CommonOptions::Name(CommonOptions::PurgeSlipArchiveCutoff), cutoff}).Ok()))
        return false;
    if (vouchers && cutoff > slip)
        slip = cutoff;
    if (!tx.Execute(set, {slipName, slip}).Ok())
        return false;
    if (q.RowCount() > 0 && q.Value() > cutoff)
        return true;
    for (const auto& [name, value] : {std::pair{cutName, cutoff}, std::pair{CommonOptions::Name(CommonOptions::PurgeArchive), where}})
        if (!tx.Execute(set, {name, value}).Ok())
            return false;
    return true;
}

const char kCancelled[] = "자료정리를 취소하였습니다. 아무것도 삭제하지 않았습니다.";

Outcome run(Ctx& ctx, const QList<int>& kinds)
{
    const QString& cutoff = ctx.cutoff;
    Outcome o;
    auto cancelledOutcome = [&] {
        if (!o.archive.isEmpty())
            QFile::remove(o.archive);
        o.archive.clear();
        o.log.clear();
        o.cancelled = true;
        o.error = QString::fromUtf8(kCancelled);
        return o;
    };
    const bool archive = kinds.contains(Vouchers) || kinds.contains(Expenses);
    // One step a table of the archive and one a statement of the purge, so
    // the bar moves through the long deletes too.
    const int perKind[] = {0, 1, 2, 11, 1, 2};
    const int archived = archive ? int(std::size(kArchive)) : 0;
    ctx.p = Progress();
    ctx.p.total = archived;
    for (int kind : kinds)
        if (kind >= Orders && kind <= Expenses)
            ctx.p.total += perKind[kind];
    auto step = [&](const QString& what, const QString& table) {
        ++ctx.p.done;
        ctx.p.step = what;
        ctx.p.table = table;
        ctx.p.rows = 0;
        ctx.tell();
    };
    bool listed = false;
    const QStringList tables = DataClear::ExistingTables(&listed, &ctx.db);
    if (!listed) {
        o.error = QStringLiteral("테이블 목록을 읽을 수 없어 아무것도 삭제하지 않았습니다.");
        return o;
    }
    if (kinds.contains(Vouchers))
        ctx.locked << QStringLiteral("receive") << QStringLiteral("payment") << QStringLiteral("buy") << QStringLiteral("sale")
                   << QStringLiteral("invn_edit") << QStringLiteral("invn_move") << QStringLiteral("makelist_d")
                   << QStringLiteral("makelist_m");
    if (kinds.contains(Expenses))
        ctx.locked << QStringLiteral("cashbook");
    if (!kinds.contains(Vouchers))
        ctx.cashBookGone += QStringLiteral(" AND recvcode NOT IN (SELECT code FROM receive)");
    // Every table the run changes and every one it reads, held from its
    // first statement: a table another workstation or a tool holds is
    // told before anything is written.
    QStringList written = ctx.locked;
    written << QStringLiteral("job_guard");
    QStringList read;
    if (archive) {
        written << QStringLiteral("options");
        for (const ArchiveTable& t : kArchive)
            read << QString::fromLatin1(t.name);
        read << QStringLiteral("moneylast");
    }
    if (kinds.contains(Orders))
        written << QStringLiteral("ordbook_m") << QStringLiteral("ordbook_d");
    if (kinds.contains(Estimates))
        written << QStringLiteral("estimate_m") << QStringLiteral("estimate_d");
    if (kinds.contains(Vouchers)) {
        written << QStringLiteral("customer") << QStringLiteral("cust_base") << QStringLiteral("const_base") << QStringLiteral("invn_base")
                << QStringLiteral("fundcarry") << QStringLiteral("moneylast") << QStringLiteral("lease_bill");
        read << QStringLiteral("product_d");
    }
    if (kinds.contains(AfterService))
        written << QStringLiteral("aslist");
    if (kinds.contains(Expenses))
        read << QStringLiteral("receive");
    // The table another session held, and the server's words of it.
    QString heldTable;
    SqlResult heldWhy;
    QStringList log;
    QString failed, late;
    // Whether the commit was asked for: a statement lost before it leaves a
    // transaction the server rolls back, so nothing was deleted.
    bool committing = false;
    const QString deleting = QStringLiteral("자료 삭제");
    auto body = [&](SqlTransaction& tx) {
            tx.SetReport(false);
            committing = false;
            log.clear();
            failed.clear();
            ctx.archived.clear();
            ctx.p.done = 0;
            heldWhy = JobGuard::HoldTables(ctx.db, written, read, &heldTable);
            if (!heldWhy.Ok()) {
                failed = QStringLiteral("[테이블 확인]");
                return false;
            }
            // The other workstations' saves are told while this runs, from
            // before the archive on, not kept waiting.
            if (!JobGuard::Take(tx, JobGuard::kPurge)) {
                failed = QStringLiteral("[작업 표시]");
                return false;
            }
            if (archive) {
                ctx.tx = &tx;
                o.archive = writeArchive(ctx, &o.error);
                ctx.tx = nullptr;
                if (o.archive.isEmpty()) {
                    failed = QStringLiteral("[백업]");
                    return false;
                }
            }
            ctx.p.done = archived;
            if (archive && !notePurge(tx, cutoff, o.archive, kinds.contains(Vouchers))) {
                failed = QStringLiteral("[정리 기록]");
                return false;
            }
            auto del = [&](const QString& sql, const char* what, bool logged = true) {
                if (ctx.stopping())
                    return false;
                const QString key = chunkKey(sql);
                static const QRegularExpression target(QStringLiteral("^(?:UPDATE|DELETE \\w+ FROM|DELETE FROM) (\\w+)"));
                step(deleting, target.match(sql).captured(1));
                // Each row deleted as its copy in the archive holds it: a
                // difference deletes nothing.
                const auto found = ctx.archived.find(ctx.p.table);
                const Ctx::Copy* copy = archive && found != ctx.archived.end() ? &found->second : nullptr;
                bool unread = false;
                if (copy && !sameAsCopy(tx, ctx, *copy, &unread)) {
                    (unread ? failed : late) = QString::fromUtf8(what);
                    return false;
                }
                SqlResult e = key.isEmpty() ? tx.Execute(sql, {cutoff})
                                            : deleteInChunks(tx, ctx, ctx.p.table, key, sql.section(QStringLiteral(" WHERE "), 1));
                if (!e.Ok()) {
                    if (!ctx.cancelled)
                        failed = QString::fromUtf8(what);
                    return false;
                }
                ctx.p.rows = e.Affected();
                ctx.tell();
                // Exactly the rows of the copy, the last check of the count.
                if (copy && e.Affected() != copy->rows) {
                    late = QString::fromUtf8(what);
                    return false;
                }
                if (logged)
                    log << QStringLiteral("[자료삭제]: %1건의 %2자료가 삭제되었습니다.").arg(e.Affected()).arg(QString::fromUtf8(what));
                return true;
            };
            const QString carrying = QStringLiteral("이월");
            for (int kind : {Orders, Estimates, Vouchers, AfterService, Expenses}) {
                if (!kinds.contains(kind))
                    continue;
                switch (kind) {
                case Orders:
                    // Order lines go with their orders (foreign key).
                    if (!del(QStringLiteral("DELETE FROM ordbook_m WHERE orddate < ?"), "[주문]"))
                        return false;
                    break;
                case Estimates:
                    if (!del(QStringLiteral("DELETE d FROM estimate_d d JOIN estimate_m m ON m.code = d.mcode WHERE m.estidate < ?"),
                             "[견적서]", false) ||
                        !del(QStringLiteral("DELETE FROM estimate_m WHERE estidate < ?"), "[견적서]"))
                        return false;
                    break;
                case Vouchers:
                    if (ctx.stopping())
                        return false;
                    step(carrying, QStringLiteral("customer"));
                    if (!carryBalances(tx, ctx) || (step(carrying, QStringLiteral("invn_base")), !carryStock(tx, ctx)) ||
                        !carryFunds(tx, cutoff, ctx.userCode) || !carryLastMoney(tx, cutoff)) {
                        if (!ctx.cancelled)
                            failed = QStringLiteral("[이월]");
                        return false;
                    }
                    // A billed rent month stays billed without its line.
                    if (!del(QStringLiteral("UPDATE lease_bill b JOIN sale s ON s.code = b.salecode SET b.salecode = NULL "
                                            "WHERE s.dealdate < ?"),
                             "[임대료]", false) ||
                        !del(QStringLiteral("DELETE FROM receive WHERE dealdate < ?"), "[입금]") ||
                        !del(QStringLiteral("DELETE FROM payment WHERE dealdate < ?"), "[출금]") ||
                        !del(QStringLiteral("DELETE FROM buy WHERE dealdate < ?"), "[매입]") ||
                        !del(QStringLiteral("DELETE FROM sale WHERE dealdate < ?"), "[매출]") ||
                        !del(QStringLiteral("DELETE FROM invn_edit WHERE dealdate < ?"), "[재고조정]") ||
                        !del(QStringLiteral("DELETE FROM invn_move WHERE dealdate < ?"), "[재고이동]") ||
                        !del(QStringLiteral("DELETE d FROM makelist_d d JOIN makelist_m m ON m.code = d.code WHERE m.dealdate < ?"),
                             "[생산]", false) ||
                        !del(QStringLiteral("DELETE FROM makelist_m WHERE dealdate < ?"), "[생산]"))
                        return false;
                    break;
                case AfterService:
                    if (!tables.contains(QStringLiteral("aslist"))) {
                        step(deleting, QStringLiteral("aslist"));
                        log << QStringLiteral("[자료삭제]: 0건의 [AS]자료가 삭제되었습니다.");
                    }
                    else if (!del(QStringLiteral("DELETE FROM aslist WHERE dealdate < ?"), "[AS]"))
                        return false;
                    break;
                case Expenses:
                    if (ctx.stopping())
                        return false;
                    step(carrying, QStringLiteral("cashbook"));
                    if (!carryCashBook(tx, cutoff, ctx.cashBookGone, ctx.userCode)) {
                        failed = QStringLiteral("[경비 이월]");
                        return false;
                    }
                    if (!del(QStringLiteral("DELETE FROM cashbook WHERE ") + ctx.cashBookGone, "[경비]"))
                        return false;
                    break;
                }
            }
            // The last moment a stop undoes everything.
            committing = !ctx.stopping();
            return committing;
        };
    // Once: a save that held it would hold it again. Nothing is shown (a
    // worker's connection never shows; the quiet form holds every box of
    // the process, so only on the program's own); the caller tells it.
    SqlResult r;
    const int lostBefore = ctx.db.ReconnectCount();
    // Every table the run reaches: a session that holds one of them is a
    // workstation's save.
    QStringList reached = ctx.locked;
    for (const char* t : {"customer", "cust_base", "const_base", "invn_base", "fundcarry", "moneylast", "cashbook", "lease_bill",
                          "options", "ordbook_m", "ordbook_d", "estimate_m", "estimate_d", "aslist"})
        if (tables.contains(QLatin1String(t)) && !reached.contains(QLatin1String(t)))
            reached << QString::fromLatin1(t);
    bool recovering = false;
    QElapsedTimer waited;
    for (;;) {
        {
            JobGuard::ShortWaits waits(ctx.db);
            r = ctx.db.IsWorker() ? SqlTransaction::Run(body, 1, &ctx.db) : SqlTransaction::RunQuiet(body, 1, &ctx.db);
        }
        // A lock that no session holds: the server, started again after a
        // crash, still rolls back what it was doing then (a purge killed
        // with it), and that keeps its locks to the end. The run waits for
        // it and starts again.
        recovering = !r.Ok() && !r.Unknown() && heldTable.isEmpty() && JobGuard::MetAnother(r.ErrorNumber()) && !ctx.stopping() &&
                     lostBefore == ctx.db.ReconnectCount() && JobGuard::HeldByNoSession(ctx.db, reached);
        if (!recovering)
            break;
        if (!waited.isValid())
            waited.start();
        if (waited.elapsed() >= qint64(RecoveryWaitSeconds) * 1000)
            break;
        if (!o.archive.isEmpty())
            QFile::remove(o.archive);
        o.archive.clear();
        o.error.clear();
        late.clear();
        ctx.p.done = 0;
        ctx.p.step = QStringLiteral("서버 복구 대기");
        ctx.p.table.clear();
        ctx.p.rows = 0;
        ctx.tell();
        for (int i = 0; i < 10 && !ctx.stopping(); ++i)
            QThread::msleep(100);
        if (ctx.stopping())
            break;
    }
    if (!r.Ok() && !r.Unknown() && ctx.cancelled)
        return cancelledOutcome();
    if (!r.Ok()) {
        if (!r.Unknown() || !committing) {
            // Nothing was purged: an archive of it would only mislead.
            if (!o.archive.isEmpty())
                QFile::remove(o.archive);
            o.archive.clear();
            if (cMySQL::IsServerLoss(r.ErrorNumber()) || lostBefore != ctx.db.ReconnectCount()) {
                o.error = QStringLiteral("데이터베이스 서버와의 연결이 끊어져 자료정리를 하지 못했습니다.\n"
                                         "아무것도 삭제하지 않았습니다. 서버와 네트워크를 확인한 뒤 다시 실행하세요.");
            } else if (!heldTable.isEmpty()) {
                o.error = JobGuard::Logged(JobGuard::HeldTableText(QStringLiteral("자료정리를 하지 못했습니다"),
                                                                   QStringLiteral("아무것도 삭제하지 않았습니다. 그 작업이 끝난 뒤 다시 실행하세요.")),
                                           heldWhy, QStringLiteral("자료정리 (") + heldTable + QLatin1Char(')'));
            } else if (cMySQL::IsDiskFull(r.ErrorNumber(), r.ErrorText())) {
                // Whatever step met it (the archive's look-ups need the
                // server's temporary space too): the disk first, in the
                // purge's words.
                o.error = JobGuard::Logged(QStringLiteral("데이터베이스 서버의 디스크가 가득 차서 자료정리를 하지 못했습니다.\n"
                                                          "아무것도 삭제하지 않았습니다. 서버 컴퓨터의 디스크에 빈 공간을 만든 뒤 "
                                                          "(서버 관리자에게 알려 주세요) 다시 실행하세요."),
                                           r, QStringLiteral("자료정리"));
            } else if (recovering) {
                o.error = JobGuard::RecoveringText();
            } else if (JobGuard::MetAnother(r.ErrorNumber())) {
                o.error = JobGuard::SavingText();
            } else if (!late.isEmpty()) {
                o.error = QStringLiteral("자료 백업 중에 %1자료가 바뀌어 아무것도 삭제하지 않았습니다. 다시 실행하세요.").arg(late);
            } else if (failed == QStringLiteral("[백업]")) {
                // The archive's own reason, as before the purge began, and
                // the server's failure behind it (a full disk) in its words.
                if (const QString said = cMySQL::ToldText(r.ErrorNumber(), r.ErrorText(), QStringLiteral("자료정리")); !said.isEmpty())
                    o.error += QStringLiteral("\n아무것도 삭제하지 않았습니다. ") + said;
            } else {
                // The server's own text is in English: the clerk gets the
                // step and the failure in Korean, the server's words in the log.
                o.error = (failed.isEmpty() ? QString() : failed + QLatin1Char(' ')) +
                          QStringLiteral("처리중 오류가 발생하여 아무것도 삭제하지 않았습니다.");
                if (r.ErrorNumber() != 0)
                    o.error += QLatin1Char('\n') + cMySQL::ClerkText(r.ErrorNumber(), r.ErrorText(), QStringLiteral("자료정리"));
            }
        } else {
            o.error = QStringLiteral("서버의 응답이 없어 삭제 여부를 확인할 수 없습니다. 잔액과 재고를 확인하세요.");
        }
        return o;
    }
    o.ok = true;
    o.log = log;
    return o;
}
}

QString KindText(int kind)
{
    switch (kind) {
    case Orders: return QStringLiteral("주문(수주, 발주)");
    case Estimates: return QStringLiteral("견적서");
    case Vouchers: return QStringLiteral("전표(매입(출),입(출)금,이동전표등)");
    case AfterService: return QStringLiteral("AS관리");
    case Expenses: return QStringLiteral("경비");
    default: return QString();
    }
}

QString WriteArchive(const QString& cutoff, QString* error, const std::function<void(int, int)>& progress)
{
    Ctx ctx{modMySQL_Func::MainConnection(), cutoff, modMain::CurUserCode};
    if (progress)
        ctx.report = [&, last = 0](const Progress& p) mutable {
            if (p.done != last)
                progress(last = p.done, int(std::size(kArchive)));
        };
    return writeArchive(ctx, error);
}

Outcome Run(const QString& cutoff, const QList<int>& kinds, const std::function<void(int, int)>& progress)
{
    Ctx ctx{modMySQL_Func::MainConnection(), cutoff, modMain::CurUserCode};
    if (progress)
        ctx.report = [&, last = 0](const Progress& p) mutable {
            if (p.done != last)
                progress(last = p.done, p.total);
        };
    return run(ctx, kinds);
}

// ---------------------------------------------------------------- beside the window

namespace {
// The lines of a connection's failure that tell the clerk what happened:
// the server's and the client library's own words (English) left out.
QString koreanLines(const QString& text)
{
    static const QRegularExpression hangul(QStringLiteral("[\\x{AC00}-\\x{D7A3}]"));
    static const QRegularExpression breaks(QStringLiteral("\\r?\\n"));
    QStringList keep;
    for (const QString& line : text.split(breaks))
        if (line.contains(hangul))
            keep << line.trimmed();
    return keep.join(QLatin1Char('\n'));
}
}

Job::Job(const QString& cutoff, const QList<int>& kinds, QObject* parent) : QObject(parent), m_cutoff(cutoff), m_kinds(kinds)
{
    connect(&m_worker, &WorkerJob::tick, this, [this] { emit progress(Current()); });
    connect(&m_worker, &WorkerJob::finished, this, &Job::finished);
}

Job::~Job() = default;

bool Job::Start()
{
    const QString user = modMain::CurUserCode;
    const bool started = m_worker.Start([this, user](cMySQL* db, const QString& why) {
        Outcome o;
        if (!db) {
            const QString said = koreanLines(why);
            o.error = QStringLiteral("데이터베이스에 접속할 수 없어 아무것도 삭제하지 않았습니다.\n") +
                      (said.isEmpty() ? QStringLiteral("서버와 네트워크를 확인한 뒤 다시 실행하세요.") : said);
        } else {
            Ctx ctx{*db, m_cutoff, user};
            ctx.report = [this](const Progress& p) {
                {
                    QMutexLocker lock(&m_mutex);
                    m_progress = p;
                }
                if (m_step)
                    m_step(p);
            };
            ctx.stop = [this] { return m_worker.Stopping(); };
            o = run(ctx, m_kinds);
        }
        QMutexLocker lock(&m_mutex);
        m_outcome = o;
    });
    if (!started)
        m_outcome.error = QStringLiteral("데이터베이스에 접속되어 있지 않아 아무것도 삭제하지 않았습니다.");
    return started;
}

void Job::Cancel() { m_worker.Cancel(); }

Progress Job::Current() const
{
    QMutexLocker lock(&m_mutex);
    return m_progress;
}

Outcome Job::Result() const
{
    QMutexLocker lock(&m_mutex);
    return m_outcome;
}
}
