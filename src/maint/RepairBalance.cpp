// Customers' current balances, points and opening-balance rows.
#include "core/db/BalanceRule.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "maint/FrmTool_Repair.h"
#include "maint/RepairCommon.h"
#include <algorithm>
#include <map>
#include <vector>

using namespace RepairCommon;

namespace {
// One running figure of the customer row, recomputed from its opening value
// and signed sums over the customer's rows.
struct Figure {
    const char* proc;
    QString customerWhere;  // condition on customer, its values in custValues
    SqlValues custValues;
    QString baseCol, curCol;
    // Sum statement of one or two parts, each with "%1" where the customer
    // condition goes ("" or " AND ccode = ?"); `parts` is the number of `?`
    // that condition adds.
    QString sumsSql;
    int parts = 2;
    QString repairedPrefix, errorLine, soundLine;
};

QString sumsFor(const Figure& f, bool one) { return f.sumsSql.arg(one ? QStringLiteral(" AND ccode = ?") : QString()); }

SqlValues codeValues(const Figure& f, const QString& code)
{
    SqlValues v;
    for (int i = 0; i < f.parts; ++i)
        v.emplace_back(code);
    return v;
}

// Customers at a time whose figures are put right in one transaction.
constexpr size_t kCustomersATransaction = 500;

struct Mend {
    QString code, name;
    Fix stored = 0, fresh = 0;
    bool wrote = false;
};

// Recomputes the customers' figures under their rows' locks, all in one
// transaction, and writes those that still differ; false (nothing kept)
// when a statement failed or a row is gone.
bool mendTogether(const Figure& f, std::vector<Mend>& mends)
{
    QString marks;
    SqlValues codes;
    for (const Mend& m : mends) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        codes.emplace_back(m.code);
    }
    const QString in = QStringLiteral(" IN (") + marks + QLatin1Char(')');
    SqlValues sumValues;
    for (int i = 0; i < f.parts; ++i)
        sumValues.insert(sumValues.end(), codes.begin(), codes.end());
    return SqlTransaction::RunQuiet([&](SqlTransaction& tx) {
               const SqlResult rows = tx.Query(QStringLiteral("SELECT code, %1, %2 FROM customer WHERE code%3 FOR UPDATE")
                                                   .arg(f.baseCol, f.curCol, in),
                                               codes);
               if (!rows.Ok() || rows.RowCount() != int(mends.size()))
                   return false;
               const SqlResult sums = tx.Query(f.sumsSql.arg(QStringLiteral(" AND ccode") + in), sumValues);
               if (!sums.Ok())
                   return false;
               std::map<QString, std::pair<Fix, Fix>> now;  // code: opening plus sums, stored
               for (const SqlRow& r : rows.Rows())
                   now[r.Text(0)] = {ToFix(r.Num(1)), ToFix(r.Num(2))};
               for (const SqlRow& x : sums.Rows())
                   now[x.Text(0)].first += ToFix(x.Num(1));
               const QString stamp = NowStamp();
               for (Mend& m : mends) {
                   const auto it = now.find(m.code);
                   if (it == now.end())
                       return false;
                   m.fresh = it->second.first;
                   m.stored = it->second.second;
                   m.wrote = m.fresh != m.stored;  // else put right meanwhile
                   if (!m.wrote)
                       continue;
                   const SqlResult u =
                       tx.Execute(QStringLiteral("UPDATE customer SET %1 = ?, lastmodify = ? WHERE code = ?").arg(f.curCol),
                                  {double(m.fresh) / 10000.0, stamp, m.code});
                   if (!u.Ok() || u.NoChange())
                       return false;
               }
               return true;
           },
           1)
        .Ok();
}

// The same for one customer in a transaction of its own; false when it failed.
bool mendOne(const Figure& f, Mend& m)
{
    return SqlTransaction::Run([&](SqlTransaction& tx) {
               m.wrote = false;
               const SqlResult row = tx.Query(
                   QStringLiteral("SELECT %1, %2 FROM customer WHERE code = ? FOR UPDATE").arg(f.baseCol, f.curCol), {m.code});
               if (!row.Ok() || row.Empty())
                   return false;
               const SqlResult s = tx.Query(sumsFor(f, true), codeValues(f, m.code));
               if (!s.Ok())
                   return false;
               m.fresh = ToFix(row.Row(0).Num(0));
               for (const SqlRow& x : s.Rows())
                   m.fresh += ToFix(x.Num(1));
               m.stored = ToFix(row.Row(0).Num(1));
               if (m.fresh == m.stored)
                   return true;  // put right meanwhile
               const SqlResult u =
                   tx.Execute(QStringLiteral("UPDATE customer SET %1 = ?, lastmodify = ? WHERE code = ?").arg(f.curCol),
                              {double(m.fresh) / 10000.0, NowStamp(), m.code});
               if (!u.Ok() || u.NoChange())
                   return false;
               m.wrote = true;
               return true;
           })
        .Ok();
}

// Checks every customer the figure takes; repairs each that differs under
// the customer row's lock, recomputing it there so that nothing posted
// meanwhile is lost.
template <class Log, class Step>
void repairFigure(const Figure& f, const QString& sCCode, Log log, Step step, const std::function<void(long long)>& start)
{
    QString where = f.customerWhere;
    SqlValues cv = f.custValues;
    if (!sCCode.isEmpty()) {
        where += QStringLiteral(" AND code = ?");
        cv.emplace_back(sCCode);
    }
    // The customers and the sums from one snapshot, so that a posting
    // between the two reads can neither hide a fault nor make one up.
    SqlResult cust, sums;
    {
        SqlTransaction snap;
        snap.SetReport(false);  // the check reports a failed read itself
        cust = snap.Query(QStringLiteral("SELECT code, compname, %1, %2 FROM customer WHERE %3 ORDER BY code")
                              .arg(f.baseCol, f.curCol, where),
                          cv);
        if (cust.Ok() && !cust.Empty())
            sums = snap.Query(sumsFor(f, !sCCode.isEmpty()), sCCode.isEmpty() ? SqlValues{} : codeValues(f, sCCode));
        snap.Rollback();
    }
    if (ReadFailed(cust, f.proc) || cust.Empty())
        return;
    start(cust.RowCount());
    if (ReadFailed(sums, f.proc))
        return;
    const FreshReads fresh;
    std::map<QString, Fix> byCode;
    for (const SqlRow& r : sums.Rows())
        byCode[r.Text(0)] += ToFix(r.Num(1));
    // The customers whose figure differs go in groups, each put right in
    // one transaction; a group that cannot go whole goes one at a time,
    // so that each customer is told on its own.
    std::vector<Mend> todo;
    for (const SqlRow& c : cust.Rows()) {
        const QString code = c.Text(0);
        const auto it = byCode.find(code);
        const Fix want = ToFix(c.Num(2)) + (it == byCode.end() ? 0 : it->second);
        if (want != ToFix(c.Num(3)))
            todo.push_back({code, c.Text(1)});
        step();
    }
    int differing = 0;
    for (size_t from = 0; from < todo.size(); from += kCustomersATransaction) {
        std::vector<Mend> group(todo.begin() + std::ptrdiff_t(from),
                                todo.begin() + std::ptrdiff_t(std::min(todo.size(), from + kCustomersATransaction)));
        const bool together = mendTogether(f, group);
        for (Mend& m : group) {
            if (!together && !mendOne(f, m)) {
                ++differing;
                log(f.errorLine);
            } else if (m.wrote) {
                ++differing;
                log(f.repairedPrefix + m.name + QLatin1Char(' ') + FixText(m.stored) + QStringLiteral(" -> ") +
                    FixText(m.fresh));
            }
        }
    }
    if (differing == 0)
        log(f.soundLine);
}
}

bool FrmTool_Repair::rprCBaln(int idx, const QString& sCCode)
{
    try {
        stepOverall();
        const bool buy = idx == 0;
        Figure f;
        f.proc = "rprCBaln";
        f.customerWhere = QStringLiteral("(part = 2 OR part = ?)");
        f.custValues = {idx};
        f.baseCol = buy ? QStringLiteral("cust_base_buy") : QStringLiteral("cust_base_sale");
        f.curCol = buy ? QStringLiteral("curn_baln_buy") : QStringLiteral("curn_baln_sale");
        const QString lines = buy ? QStringLiteral("buy") : QStringLiteral("sale");
        const QString money = buy ? QStringLiteral("payment") : QStringLiteral("receive");
        f.sumsSql = QStringLiteral("SELECT ccode, SUM(total) FROM ") + lines +
                    QStringLiteral(" WHERE total <> 0 AND ") + BalanceRule::LineBalanceWhere() +
                    QStringLiteral("%1 GROUP BY ccode UNION ALL "
                                   "SELECT ccode, SUM(amount + dc + usepoint) * -1 FROM ") +
                    money + QStringLiteral(" WHERE amount + dc + usepoint <> 0%1 GROUP BY ccode");
        f.repairedPrefix = QStringLiteral("[☆복구] 거래처 잔액: ");
        f.errorLine = QStringLiteral("[※오류] 거래처 잔액복구중 오류발생");
        f.soundLine = QStringLiteral("[○정상] 모든 ") + (buy ? QStringLiteral("미불") : QStringLiteral("미수")) +
                      QStringLiteral("자료가 정상입니다.");
        repairFigure(
            f, sCCode, [this](const QString& s) { WriteLog(s); }, [this] { stepCurrent(); },
            [this](long long n) { startCurrent(n); });
    } catch (const VbError& e) {
        ShowError(e, "rprCBaln");
    }
    return true;
}

bool FrmTool_Repair::rprPoint()
{
    try {
        stepOverall();
        Figure f;
        f.proc = "rprPoint";
        f.customerWhere = QStringLiteral("(part = 2 OR part = 1)");
        f.baseCol = QStringLiteral("basepoint");
        f.curCol = QStringLiteral("curnpoint");
        // Points saved less points used, the receipts read once, in the
        // table's order: grouped along the customer index instead, the
        // server fetched every receipt by it, five times slower.
        f.sumsSql = QStringLiteral("SELECT ccode, SUM(savepoint - usepoint) FROM receive USE INDEX FOR GROUP BY () "
                                   "WHERE (savepoint <> 0 OR usepoint <> 0)%1 GROUP BY ccode ORDER BY NULL");
        f.parts = 1;
        f.repairedPrefix = QStringLiteral("[☆복구] 포인트복구: ");
        f.errorLine = QStringLiteral("[※오류] 포인트 복구중 오류발생");
        f.soundLine = QStringLiteral("[○정상] 모든 포인트 자료가 정상입니다.");
        repairFigure(
            f, QString(), [this](const QString& s) { WriteLog(s); }, [this] { stepCurrent(); },
            [this](long long n) { startCurrent(n); });
    } catch (const VbError& e) {
        ShowError(e, "rprPoint");
    }
    return true;
}

bool FrmTool_Repair::rprBBaln()
{
    try {
        stepOverall();
        // Every customer whose opening row is missing or holds other figures
        // than the customer row, also one that has month rows only.
        const SqlResult q = modMySQL_Func::Query(QStringLiteral(
            "SELECT c.code FROM customer c LEFT JOIN cust_base b ON b.ccode = c.code AND b.yyyymm = '000000' "
            "WHERE b.ccode IS NULL OR b.baln_buy <> c.cust_base_buy OR b.baln_sale <> c.cust_base_sale ORDER BY c.code"));
        if (ReadFailed(q, "rprBBaln"))
            return false;
        if (q.Empty()) {
            WriteLog(QStringLiteral("[○정상] 모든 거래처의 기초잔액이 정상입니다."));
            return true;
        }
        startCurrent(q.RowCount());
        int repaired = 0;
        for (const SqlRow& r : q.Rows()) {
            // The customer row is the source; one statement adds or mends the row.
            const SqlResult w = modMySQL_Func::Execute(
                QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) "
                               "SELECT '000000', code, cust_base_buy, cust_base_sale FROM customer WHERE code = ? "
                               "ON DUPLICATE KEY UPDATE baln_buy = VALUES(baln_buy), baln_sale = VALUES(baln_sale)"),
                {r.Text(0)});
            if (w.Failed() || w.Unknown())
                w.Report(QStringLiteral("rprBBaln"), ErrObjKind::Form, QStringLiteral("FrmTool_Repair"));
            else if (!w.NoChange())
                ++repaired;
            stepCurrent();
        }
        if (repaired > 0)
            WriteLog(QStringLiteral("[☆복구] %1건의 기초잔액 복구가 완료되었습니다.").arg(repaired));
    } catch (const VbError& e) {
        ShowError(e, "rprBBaln");
        return false;
    }
    return true;
}
