#include "core/db/modLockMon.h"
#include "core/db/BalanceRule.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include <QDate>
#include <map>
#include <tuple>

namespace {
const QString kModule = QStringLiteral("modLockMon");

// A read inside a carry: its failure fails the base month.
bool read(SqlTransaction& tx, const QString& sql, const SqlValues& values, SqlResult& q)
{
    q = tx.Query(sql, values);
    if (q.Failed()) {
        tx.Fail();
        return false;
    }
    return true;
}

// Runs a write of the carry; a refused statement fails the base month.
bool exec(SqlTransaction& tx, const QString& sql, const SqlValues& values)
{
    tx.Execute(sql, values);
    return !tx.Failed();
}

// Largest base month of the table below sYYYYMM ("" when none).
QString previousBase(const QString& table, const QString& sYYYYMM, SqlTransaction& tx, bool& ok)
{
    SqlResult q;
    ok = read(tx, QStringLiteral("SELECT MAX(yyyymm) FROM ") + table + QStringLiteral(" WHERE yyyymm < ?"), {sYYYYMM}, q);
    return ok ? q.Value() : QString();
}

bool carryCust(const QString& M, SqlTransaction& tx)
{
    if (!exec(tx, QStringLiteral("DELETE FROM cust_base WHERE yyyymm = ?"), {M}))
        return false;
    bool ok = false;
    const QString P = previousBase(QStringLiteral("cust_base"), M, tx, ok);
    if (!ok)
        return false;
    if (!exec(tx, QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) SELECT ?, ccode, baln_buy, "
                                 "baln_sale FROM cust_base WHERE yyyymm = ? ORDER BY ccode"),
              {M, P}))
        return false;
    const QString from = modMain_SQL::BaseStartDay(P.isEmpty() ? QStringLiteral("000000") : P);
    const QString to = modLockMon::LastDayBefore(M);
    // One relative update per side and table: the column plus the gap's sum.
    struct Src { const char* table; const char* col; const char* expr; bool line; const char* op; };
    const Src srcs[] = {
        {"sale", "baln_sale", "total", true, "+"},
        {"buy", "baln_buy", "total", true, "+"},
        {"receive", "baln_sale", "amount + dc + usepoint", false, "-"},
        {"payment", "baln_buy", "amount + dc + usepoint", false, "-"},
    };
    for (const Src& s : srcs) {
        const QString col = QString::fromLatin1(s.col);
        const QString sql = QStringLiteral("UPDATE cust_base AS b INNER JOIN (SELECT ccode, SUM(")
                            + QString::fromLatin1(s.expr) + QStringLiteral(") AS amt FROM ")
                            + QString::fromLatin1(s.table) + QStringLiteral(" WHERE dealdate BETWEEN ? AND ?")
                            + (s.line ? QStringLiteral(" AND ") + BalanceRule::LineBalanceWhere() : QString())
                            + QStringLiteral(" GROUP BY ccode) AS m ON m.ccode = b.ccode SET b.") + col
                            + QStringLiteral(" = b.") + col + QLatin1Char(' ') + QString::fromLatin1(s.op)
                            + QStringLiteral(" m.amt WHERE b.yyyymm = ?");
        if (!exec(tx, sql, {from, to, M}))
            return false;
    }
    // A customer that missed the previous base (made by an import, say)
    // still gets its balance: computed from its own latest base.
    SqlResult missing;
    if (!read(tx, QStringLiteral("SELECT c.code FROM customer AS c LEFT JOIN cust_base AS b"
                                 " ON b.ccode = c.code AND b.yyyymm = ? WHERE b.ccode IS NULL ORDER BY c.code"),
              {M}, missing))
        return false;
    try {
        for (const SqlRow& r : missing.Rows()) {
            const QString code = r.Text(0);
            const double buy = modMain_SQL::GetCustBalnAt(code, 0, to);
            const double sale = modMain_SQL::GetCustBalnAt(code, 1, to);
            if (!exec(tx, QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES (?, ?, ?, ?)"),
                      {M, code, buy, sale}))
                return false;
        }
    } catch (const VbError&) {
        tx.Fail();
        return false;
    }
    return true;
}

using LotKey = std::tuple<QString, int, int>;  // pcode, ocode, scode

LotKey lotKey(const SqlRow& r) { return {r.Text(0), r.Int(1), r.Int(2)}; }

bool insertLot(SqlTransaction& tx, const QString& M, const LotKey& k, double price, const QString& indate, double qnt)
{
    return exec(tx, QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {M, std::get<1>(k), std::get<2>(k), std::get<0>(k), price, indate, qnt});
}

bool carryInvn(const QString& M, SqlTransaction& tx)
{
    if (!exec(tx, QStringLiteral("DELETE FROM invn_base WHERE yyyymm = ?"), {M}))
        return false;
    bool ok = false;
    const QString P = previousBase(QStringLiteral("invn_base"), M, tx, ok);
    if (!ok)
        return false;
    // Lots of P that still hold stock, in their first-in first-out order.
    if (!exec(tx, QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) SELECT ?, ocode, "
                                 "scode, pcode, price, indate, qnt FROM invn_base WHERE yyyymm = ? AND qnt <> 0 "
                                 "ORDER BY pcode, code"),
              {M, P}))
        return false;
    const QString from = modMain_SQL::BaseStartDay(P.isEmpty() ? QStringLiteral("000000") : P);
    const QString to = modLockMon::LastDayBefore(M);
    const QString gap = QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");

    // Purchases: runs of consecutive lines of one product, site, warehouse
    // and price become one lot dated on the run's first line.
    SqlResult q;
    if (!read(tx, QStringLiteral("SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt, s.code"
                                 " FROM buy AS s WHERE s.pcode <> '000000' AND s.gatype <> 1")
                      + gap + QStringLiteral(" ORDER BY s.pcode, s.ocode, s.scode, s.dealdate, s.code, s.price"),
              {from, to}, q))
        return false;
    {
        bool have = false;
        LotKey key;
        double price = 0, qnt = 0;
        QString indate;
        for (const SqlRow& r : q.Rows()) {
            const LotKey k = lotKey(r);
            const double p = r.Num(3);
            if (have && k == key && p == price) {
                qnt += r.Num(5);
                continue;
            }
            if (have && !insertLot(tx, M, key, price, indate, qnt))
                return false;
            have = true;
            key = k;
            price = p;
            indate = r.Text(4);
            qnt = r.Num(5);
        }
        if (have && !insertLot(tx, M, key, price, indate, qnt))
            return false;
    }
    // Other stock coming in: positive adjustments, transfers received and
    // made products, one lot per line at the line's cost.
    if (!read(tx, QStringLiteral("SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt FROM invn_edit AS s"
                                 " WHERE s.qnt > 0 AND s.pcode <> '000000'")
                      + gap
                      + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode_i, s.scode_i, s.price, s.dealdate, s.qnt"
                                       " FROM invn_move AS s WHERE s.qnt <> 0 AND s.pcode <> '000000'")
                      + gap
                      + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt"
                                       " FROM makelist_m AS s WHERE s.maketype <> 1 AND s.qnt <> 0"
                                       " AND s.pcode <> '000000'")
                      + gap + QStringLiteral(" ORDER BY 5, 1, 2, 3"),
              {from, to, from, to, from, to}, q))
        return false;
    for (const SqlRow& r : q.Rows())
        if (!insertLot(tx, M, lotKey(r), r.Num(3), r.Text(4), r.Num(5)))
            return false;

    // Stock going out leaves the lots first in first out: sales, negative
    // adjustments, transfers sent and components used by set making.
    if (!read(tx, QStringLiteral("SELECT pcode, ocode, scode, SUM(q) FROM ("
                                 "SELECT s.pcode, s.ocode, s.scode, s.qnt AS q FROM sale AS s"
                                 " WHERE s.pcode <> '000000' AND s.gatype <> 1")
                      + gap
                      + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode, s.scode, -s.qnt FROM invn_edit AS s"
                                       " WHERE s.qnt < 0 AND s.pcode <> '000000'")
                      + gap
                      + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode_o, s.scode_o, s.qnt FROM invn_move AS s"
                                       " WHERE s.qnt <> 0 AND s.pcode <> '000000'")
                      + gap
                      + QStringLiteral(" UNION ALL SELECT d.pcode, s.ocode, s.scode, d.qnt FROM makelist_d AS d"
                                       " INNER JOIN makelist_m AS s ON s.code = d.code"
                                       " WHERE s.maketype <> 2 AND d.pcode <> '000000'")
                      + gap + QStringLiteral(") AS o GROUP BY pcode, ocode, scode ORDER BY pcode, ocode, scode"),
              {from, to, from, to, from, to, from, to}, q))
        return false;
    for (const SqlRow& r : q.Rows()) {
        const LotKey k = lotKey(r);
        double R = r.Num(3);
        if (R == 0)
            continue;
        SqlResult lots;
        if (!read(tx, QStringLiteral("SELECT code, qnt, price FROM invn_base WHERE yyyymm = ? AND pcode = ? AND ocode = ? "
                                     "AND scode = ? ORDER BY indate, code"),
                  {M, std::get<0>(k), std::get<1>(k), std::get<2>(k)}, lots))
            return false;
        double lastPrice = 0;
        for (const SqlRow& lot : lots.Rows()) {
            if (R == 0)
                break;
            const double have = lot.Num(1);
            lastPrice = lot.Num(2);
            const double take = have >= R ? R : have;
            if (take == 0)
                continue;
            if (!exec(tx, QStringLiteral("UPDATE invn_base SET qnt = ? WHERE code = ? AND yyyymm = ?"),
                      {have - take, lot.Long(0), M}))
                return false;
            R = modMath::RoundNum(R - take, 10);
        }
        if (R > 0)
            modMsgBox::MsgInfo(QStringLiteral("FIXME! 선매출 발견"));
        // What no lot could take (or give back) stays in the base as a lot
        // of its own, so the base still holds the stock of its first day.
        if (R != 0 && !insertLot(tx, M, k, lastPrice, to, -R))
            return false;
    }
    return true;
}

bool carryOne(const QString& M, bool cust)
{
    SqlTransaction tx;
    if (tx.Failed())
        return false;
    if (!(cust ? carryCust(M, tx) : carryInvn(M, tx)))
        return false;  // rolled back when tx goes
    return tx.Commit();
}

QDate firstDayOf(const QString& sYYYYMM)
{
    return QDate(sYYYYMM.left(4).toInt(), sYYYYMM.mid(4, 2).toInt(), 1);
}
}

namespace modLockMon {

QString Dashed(const QString& s) { return s.left(4) + QLatin1Char('-') + s.mid(4, 2); }
QString Plain(const QString& s) { return QString(s).remove(QLatin1Char('-')); }

QString AddMonths(const QString& sYYYYMM, int n)
{
    return firstDayOf(sYYYYMM).addMonths(n).toString(QStringLiteral("yyyyMM"));
}

QString LastDayBefore(const QString& sYYYYMM)
{
    return firstDayOf(sYYYYMM).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
}

QString TypedMonth(const QString& sYear, const QString& sMon)
{
    bool okY = false, okM = false;
    const int y = sYear.trimmed().toInt(&okY);
    const int m = sMon.trimmed().toInt(&okM);
    if (!okY || !okM || y < 100 || !QDate(y, m, 1).isValid())
        return {};
    return QString::number(y).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-')
           + QString::number(m).rightJustified(2, QLatin1Char('0'));
}

QString FirstOpenMonth(const QString& sCloseMonth)
{
    if (sCloseMonth != QLatin1String("000000") && sCloseMonth.size() == 6)
        return Dashed(AddMonths(sCloseMonth, 1));
    const SqlResult q = modMySQL_Func::Query(QStringLiteral(
        "SELECT MIN(dealdate) AS d FROM sale UNION ALL SELECT MIN(dealdate) FROM buy"
        " UNION ALL SELECT MIN(dealdate) FROM receive UNION ALL SELECT MIN(dealdate) FROM payment"
        " UNION ALL SELECT MIN(dealdate) FROM invn_edit ORDER BY d"));
    QString first;
    for (const SqlRow& r : q.Rows())
        if (first.isEmpty())
            first = r.Text(0);
    if (first.isEmpty())
        return QStringLiteral("000000");
    return first.left(7);
}

bool IsClosed(const QString& sYYYY_MM)
{
    if (sYYYY_MM.isEmpty())
        return false;
    return !modMySQL_Func::Query(QStringLiteral("SELECT 1 FROM cust_base WHERE yyyymm = ? LIMIT 1"),
                                 {AddMonths(Plain(sYYYY_MM), 1)})
                .Empty();
}

bool DateInClosedMonth(const QString& date)
{
    QString d = date;
    d.remove(QLatin1Char('-'));
    return d.left(6) <= CommonOptions::Get(CommonOptions::CloseMonth);
}

bool CarryCustBase(const QString& sYYYYMM) { return carryOne(sYYYYMM, true); }
bool CarryInvnBase(const QString& sYYYYMM) { return carryOne(sYYYYMM, false); }

LockResult LockMonths(const QString& sTyped, const QString& sFirstOpen, const QString& sToday,
                      const std::function<void(int, int)>& progress)
{
    if (sTyped < sFirstOpen)
        return LockResult::AlreadyClosed;
    const QString today = sToday.isEmpty() ? Clock::Today().toString(QStringLiteral("yyyy-MM")) : sToday;
    if (sTyped >= today)
        return LockResult::CurrentMonth;
    const QString F = Plain(sFirstOpen), T = Plain(sTyped);
    const QDate f = firstDayOf(F), t = firstDayOf(T);
    const int n = (t.year() - f.year()) * 12 + (t.month() - f.month()) + 1;
    auto tell = [&](int done) {
        if (progress)
            progress(done, 2 * n);
    };
    tell(0);
    for (int i = 1; i <= n; ++i) {
        const QString base = AddMonths(F, i);
        if (!CarryCustBase(base))
            return LockResult::Failed;
        tell(2 * i - 1);
        if (!CarryInvnBase(base))
            return LockResult::Failed;
        tell(2 * i);
    }
    if (!CommonOptions::Set(CommonOptions::CloseMonth, T))
        return LockResult::StoreFailed;
    modMain::CloseYearMonth = T;
    return LockResult::Done;
}

UnlockResult UnlockMonths(const QString& sTyped, QString* pNewClose)
{
    const QString U = Plain(sTyped);
    const QString B = AddMonths(U, 1);
    const SqlResult closed = modMySQL_Func::Query(QStringLiteral("SELECT 1 FROM cust_base WHERE yyyymm = ? LIMIT 1"), {B});
    if (closed.Failed())
        return UnlockResult::Failed;
    if (closed.Empty())
        return UnlockResult::NotClosed;
    {
        SqlTransaction tx;
        tx.Execute(QStringLiteral("DELETE FROM cust_base WHERE yyyymm >= ?"), {B});
        tx.Execute(QStringLiteral("DELETE FROM invn_base WHERE yyyymm >= ?"), {B});
        if (!tx.Commit())
            return UnlockResult::Failed;
    }
    // The closing month follows the bases that remain: the month before the
    // latest of them (normally the month before U).
    const SqlResult last = modMySQL_Func::Query(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= ?"), {U});
    if (last.Failed())
        return UnlockResult::StoreFailed;
    const QString latest = last.Value();
    const QString newClose = (latest.isEmpty() || latest == QLatin1String("000000"))
                                 ? QStringLiteral("000000")
                                 : AddMonths(latest, -1);
    if (!CommonOptions::Set(CommonOptions::CloseMonth, newClose))
        return UnlockResult::StoreFailed;
    modMain::CloseYearMonth = newClose;
    if (pNewClose)
        *pNewClose = newClose;
    return UnlockResult::Done;
}
}
