#include "core/db/modLockMon.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/SqlText.h"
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
RecordsetPtr openOrFail(const QString& sql, SqlTransaction& tx)
{
    RecordsetPtr rs;
    if (modMySQL_Func::OpenRecordset(rs, sql) < 0 || !rs) {
        tx.Fail();
        return {};
    }
    return rs;
}

// Runs a write of the carry; a refused statement fails the base month.
bool exec(SqlTransaction& tx, const QString& sql)
{
    tx.Exec(sql);
    return !tx.Failed();
}

// Largest base month of the table below sYYYYMM ("" when none).
QString previousBase(const QString& table, const QString& sYYYYMM, SqlTransaction& tx, bool& ok)
{
    RecordsetPtr rs = openOrFail(QStringLiteral("SELECT MAX(yyyymm) FROM ") + table
                                     + QStringLiteral(" WHERE yyyymm < ") + SqlText::Quote(sYYYYMM),
                                 tx);
    ok = bool(rs);
    return (rs && !rs->Eof()) ? rs->Fields(0) : QString();
}

bool carryCust(const QString& M, SqlTransaction& tx)
{
    if (!exec(tx, QStringLiteral("DELETE FROM cust_base WHERE yyyymm = ") + SqlText::Quote(M)))
        return false;
    bool ok = false;
    const QString P = previousBase(QStringLiteral("cust_base"), M, tx, ok);
    if (!ok)
        return false;
    if (!exec(tx, QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) SELECT ") + SqlText::Quote(M)
                      + QStringLiteral(", ccode, baln_buy, baln_sale FROM cust_base WHERE yyyymm = ") + SqlText::Quote(P)
                      + QStringLiteral(" ORDER BY ccode")))
        return false;
    const QString from = modMain_SQL::BaseStartDay(P.isEmpty() ? QStringLiteral("000000") : P);
    const QString to = modLockMon::LastDayBefore(M);
    const QString gap = QStringLiteral(" WHERE dealdate BETWEEN ") + SqlText::Quote(from) + QStringLiteral(" AND ") + SqlText::Quote(to);
    // One relative update per side and table: the column plus the gap's sum.
    struct Src { const char* table; const char* col; const char* expr; const char* where; const char* op; };
    const Src srcs[] = {
        {"sale", "baln_sale", "total", " AND gatype <> 2", "+"},
        {"buy", "baln_buy", "total", " AND gatype <> 2", "+"},
        {"receive", "baln_sale", "amount + dc + usepoint", "", "-"},
        {"payment", "baln_buy", "amount + dc + usepoint", "", "-"},
    };
    for (const Src& s : srcs) {
        const QString col = QString::fromLatin1(s.col);
        const QString sql = QStringLiteral("UPDATE cust_base AS b INNER JOIN (SELECT ccode, SUM(")
                            + QString::fromLatin1(s.expr) + QStringLiteral(") AS amt FROM ")
                            + QString::fromLatin1(s.table) + gap + QString::fromLatin1(s.where)
                            + QStringLiteral(" GROUP BY ccode) AS m ON m.ccode = b.ccode SET b.") + col
                            + QStringLiteral(" = b.") + col + QLatin1Char(' ') + QString::fromLatin1(s.op)
                            + QStringLiteral(" m.amt WHERE b.yyyymm = ") + SqlText::Quote(M);
        if (!exec(tx, sql))
            return false;
    }
    // A customer that missed the previous base (made by an import, say)
    // still gets its balance: computed from its own latest base.
    RecordsetPtr rs = openOrFail(QStringLiteral("SELECT c.code FROM customer AS c LEFT JOIN cust_base AS b"
                                                " ON b.ccode = c.code AND b.yyyymm = ")
                                     + SqlText::Quote(M) + QStringLiteral(" WHERE b.ccode IS NULL ORDER BY c.code"),
                                 tx);
    if (!rs)
        return false;
    try {
        for (size_t r = 0; r < rs->TotalRows(); ++r) {
            const QString code = rs->Value(r, 0);
            const double buy = modMain_SQL::GetCustBalnAt(code, 0, to);
            const double sale = modMain_SQL::GetCustBalnAt(code, 1, to);
            if (!exec(tx, QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES (")
                              + SqlText::Quote(M) + QStringLiteral(", ") + SqlText::Quote(code) + QStringLiteral(", ") + SqlText::Num(buy)
                              + QStringLiteral(", ") + SqlText::Num(sale) + QStringLiteral(")")))
                return false;
        }
    } catch (const VbError&) {
        tx.Fail();
        return false;
    }
    return true;
}

using LotKey = std::tuple<QString, int, int>;  // pcode, ocode, scode

bool insertLot(SqlTransaction& tx, const QString& M, const LotKey& k, double price, const QString& indate, double qnt)
{
    return exec(tx, QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES (")
                        + SqlText::Quote(M) + QStringLiteral(", ") + QString::number(std::get<1>(k)) + QStringLiteral(", ")
                        + QString::number(std::get<2>(k)) + QStringLiteral(", ") + SqlText::Quote(std::get<0>(k))
                        + QStringLiteral(", ") + SqlText::Num(price) + QStringLiteral(", ") + SqlText::Quote(indate)
                        + QStringLiteral(", ") + SqlText::Num(qnt) + QStringLiteral(")"));
}

bool carryInvn(const QString& M, SqlTransaction& tx)
{
    if (!exec(tx, QStringLiteral("DELETE FROM invn_base WHERE yyyymm = ") + SqlText::Quote(M)))
        return false;
    bool ok = false;
    const QString P = previousBase(QStringLiteral("invn_base"), M, tx, ok);
    if (!ok)
        return false;
    // Lots of P that still hold stock, in their first-in first-out order.
    if (!exec(tx, QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) SELECT ")
                      + SqlText::Quote(M) + QStringLiteral(", ocode, scode, pcode, price, indate, qnt FROM invn_base"
                                                   " WHERE yyyymm = ")
                      + SqlText::Quote(P) + QStringLiteral(" AND qnt <> 0 ORDER BY pcode, code")))
        return false;
    const QString from = modMain_SQL::BaseStartDay(P.isEmpty() ? QStringLiteral("000000") : P);
    const QString to = modLockMon::LastDayBefore(M);
    const QString gap = QStringLiteral(" AND s.dealdate BETWEEN ") + SqlText::Quote(from) + QStringLiteral(" AND ") + SqlText::Quote(to);

    // Purchases: runs of consecutive lines of one product, site, warehouse
    // and price become one lot dated on the run's first line.
    RecordsetPtr rs = openOrFail(QStringLiteral("SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt, s.code"
                                                " FROM buy AS s WHERE s.pcode <> '000000' AND s.gatype <> 1")
                                     + gap + QStringLiteral(" ORDER BY s.pcode, s.ocode, s.scode, s.dealdate, s.code, s.price"),
                                 tx);
    if (!rs)
        return false;
    {
        bool have = false;
        LotKey key;
        double price = 0, qnt = 0;
        QString indate;
        for (size_t r = 0; r < rs->TotalRows(); ++r) {
            const LotKey k{rs->Value(r, 0), int(VbVal(rs->Value(r, 1))), int(VbVal(rs->Value(r, 2)))};
            const double p = VbVal(rs->Value(r, 3));
            if (have && k == key && p == price) {
                qnt += VbVal(rs->Value(r, 5));
                continue;
            }
            if (have && !insertLot(tx, M, key, price, indate, qnt))
                return false;
            have = true;
            key = k;
            price = p;
            indate = rs->Value(r, 4);
            qnt = VbVal(rs->Value(r, 5));
        }
        if (have && !insertLot(tx, M, key, price, indate, qnt))
            return false;
    }
    // Other stock coming in: positive adjustments, transfers received and
    // made products, one lot per line at the line's cost.
    rs = openOrFail(QStringLiteral("SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt FROM invn_edit AS s"
                                   " WHERE s.qnt > 0 AND s.pcode <> '000000'")
                        + gap
                        + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode_i, s.scode_i, s.price, s.dealdate, s.qnt"
                                         " FROM invn_move AS s WHERE s.qnt <> 0 AND s.pcode <> '000000'")
                        + gap
                        + QStringLiteral(" UNION ALL SELECT s.pcode, s.ocode, s.scode, s.price, s.dealdate, s.qnt"
                                         " FROM makelist_m AS s WHERE s.maketype <> 1 AND s.qnt <> 0"
                                         " AND s.pcode <> '000000'")
                        + gap + QStringLiteral(" ORDER BY 5, 1, 2, 3"),
                    tx);
    if (!rs)
        return false;
    for (size_t r = 0; r < rs->TotalRows(); ++r) {
        const LotKey k{rs->Value(r, 0), int(VbVal(rs->Value(r, 1))), int(VbVal(rs->Value(r, 2)))};
        if (!insertLot(tx, M, k, VbVal(rs->Value(r, 3)), rs->Value(r, 4), VbVal(rs->Value(r, 5))))
            return false;
    }

    // Stock going out leaves the lots first in first out: sales, negative
    // adjustments, transfers sent and components used by set making.
    rs = openOrFail(QStringLiteral("SELECT pcode, ocode, scode, SUM(q) FROM ("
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
                    tx);
    if (!rs)
        return false;
    for (size_t r = 0; r < rs->TotalRows(); ++r) {
        const LotKey k{rs->Value(r, 0), int(VbVal(rs->Value(r, 1))), int(VbVal(rs->Value(r, 2)))};
        double R = VbVal(rs->Value(r, 3));
        if (R == 0)
            continue;
        RecordsetPtr lots = openOrFail(QStringLiteral("SELECT code, qnt, price FROM invn_base WHERE yyyymm = ") + SqlText::Quote(M)
                                           + QStringLiteral(" AND pcode = ") + SqlText::Quote(std::get<0>(k))
                                           + QStringLiteral(" AND ocode = ") + QString::number(std::get<1>(k))
                                           + QStringLiteral(" AND scode = ") + QString::number(std::get<2>(k))
                                           + QStringLiteral(" ORDER BY indate, code"),
                                       tx);
        if (!lots)
            return false;
        double lastPrice = 0;
        for (size_t i = 0; i < lots->TotalRows() && R != 0; ++i) {
            const double q = VbVal(lots->Value(i, 1));
            lastPrice = VbVal(lots->Value(i, 2));
            const double take = q >= R ? R : q;
            if (take == 0)
                continue;
            if (!exec(tx, QStringLiteral("UPDATE invn_base SET qnt = ") + SqlText::Num(q - take) + QStringLiteral(" WHERE code = ")
                              + lots->Value(i, 0) + QStringLiteral(" AND yyyymm = ") + SqlText::Quote(M)))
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
    RecordsetPtr rs;
    modMySQL_Func::OpenRecordset(rs, QStringLiteral(
        "SELECT MIN(dealdate) AS d FROM sale UNION ALL SELECT MIN(dealdate) FROM buy"
        " UNION ALL SELECT MIN(dealdate) FROM receive UNION ALL SELECT MIN(dealdate) FROM payment"
        " UNION ALL SELECT MIN(dealdate) FROM invn_edit ORDER BY d"));
    QString first;
    if (rs) {
        for (size_t r = 0; r < rs->TotalRows() && first.isEmpty(); ++r)
            first = rs->Value(r, 0);
    }
    modAdoDB::CloseAdoObject(rs);
    if (first.isEmpty())
        return QStringLiteral("000000");
    return first.left(7);
}

bool IsClosed(const QString& sYYYY_MM)
{
    if (sYYYY_MM.isEmpty())
        return false;
    try {
        return modMySQL_Func::GetRecordCount(QStringLiteral("cust_base"),
                                             QStringLiteral("yyyymm = ") + SqlText::Quote(AddMonths(Plain(sYYYY_MM), 1)))
               > 0;
    } catch (const VbError&) {
        return false;
    }
}

bool CarryCustBase(const QString& sYYYYMM) { return carryOne(sYYYYMM, true); }
bool CarryInvnBase(const QString& sYYYYMM) { return carryOne(sYYYYMM, false); }

LockResult LockMonths(const QString& sTyped, const QString& sFirstOpen, const QString& sToday)
{
    if (sTyped < sFirstOpen)
        return LockResult::AlreadyClosed;
    const QString today = sToday.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyy-MM")) : sToday;
    if (sTyped >= today)
        return LockResult::CurrentMonth;
    const QString F = Plain(sFirstOpen), T = Plain(sTyped);
    const QDate f = firstDayOf(F), t = firstDayOf(T);
    const int n = (t.year() - f.year()) * 12 + (t.month() - f.month()) + 1;
    for (int i = 1; i <= n; ++i) {
        const QString base = AddMonths(F, i);
        if (!CarryCustBase(base) || !CarryInvnBase(base))
            return LockResult::Failed;
    }
    if (!modMain_SQL::SetOption(kOptionName, T))
        return LockResult::StoreFailed;
    modMain::CloseYearMonth = T;
    return LockResult::Done;
}

UnlockResult UnlockMonths(const QString& sTyped, QString* pNewClose)
{
    const QString U = Plain(sTyped);
    const QString B = AddMonths(U, 1);
    try {
        if (modMySQL_Func::GetRecordCount(QStringLiteral("cust_base"), QStringLiteral("yyyymm = ") + SqlText::Quote(B)) == 0)
            return UnlockResult::NotClosed;
    } catch (const VbError&) {
        return UnlockResult::Failed;
    }
    {
        SqlTransaction tx;
        tx.Exec(QStringLiteral("DELETE FROM cust_base WHERE yyyymm >= ") + SqlText::Quote(B));
        tx.Exec(QStringLiteral("DELETE FROM invn_base WHERE yyyymm >= ") + SqlText::Quote(B));
        if (!tx.Commit())
            return UnlockResult::Failed;
    }
    // The closing month follows the bases that remain: the month before the
    // latest of them (normally the month before U).
    QString latest;
    try {
        latest = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MAX(yyyymm) FROM cust_base WHERE yyyymm <= ")
                                            + SqlText::Quote(U));
    } catch (const VbError&) {
        return UnlockResult::StoreFailed;
    }
    const QString newClose = (latest.isEmpty() || latest == QLatin1String("000000"))
                                 ? QStringLiteral("000000")
                                 : AddMonths(latest, -1);
    if (!modMain_SQL::SetOption(kOptionName, newClose))
        return UnlockResult::StoreFailed;
    modMain::CloseYearMonth = newClose;
    if (pNewClose)
        *pNewClose = newClose;
    return UnlockResult::Done;
}
}
