/*
 * Builds one SQL text that adds up fund money from receipts, payments, cash-book lines and purge
 * carry-overs, and runs it in two ways. parts makes one SELECT per source, all with the same
 * columns, and appends the bound values as it writes the placeholders. BroughtForward sums only
 * the bf column of a shorter form; Movement sums pin and pout of the full form, which PartsSql
 * also hands out for callers to wrap. No state is kept between calls.
 */
#include "core/db/FundBalance.h"
#include "core/db/CarriedRow.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbVal.h"

#include <QStringList>

namespace FundBalance {
namespace {
const QString kModule = QStringLiteral("FundBalance");

// Lines the cash-book window never counts: a balance typed as a line.
const QString kTypedCarry = QStringLiteral("전기이월(입출전표)");

void add(SqlValues& v, const SqlValue& x) { v.push_back(x); }

// bfOnly: the balance alone, so that the lines of the period are not read.
QString parts(const Scope& q, SqlValues& v, bool bfOnly)
{
    // An empty end makes a one-day period: from 2024-03-05 alone reads lines up to and including
    // that day.
    const QString to = q.to.isEmpty() ? q.from : q.to;
    const QString account = q.byAccount ? QStringLiteral("'매입/매출대금'") : QStringLiteral("'전체'");
    QStringList out;
    auto site = [&](QString& s) {
        if (q.site > 0) {
            s += QStringLiteral(" AND ocode = ?");
            add(v, q.site);
        }
    };
    // The receipts, the payments and what a purge carried of them: by site,
    // kind and account as stored.
    auto money = [&](QString& s) {
        site(s);
        if (q.kind > 0) {
            s += QStringLiteral(" AND type = ?");
            add(v, q.kind);
        }
        if (!q.sub.isEmpty()) {
            s += QStringLiteral(" AND subcode = ?");
            add(v, q.sub);
        }
        if (q.hideCards)
            s += QStringLiteral(" AND type <> 5");
        return s + QStringLiteral(" GROUP BY k, s");
    };
    if (!q.cashBook) {
        for (const bool in : {true, false}) {
            // Kinds 1 to 4 have no card or account of their own, so they fall together under '1'.
            // Payments enter bf negated: with 100 received and 30 paid before the period, the two
            // parts give 100 and -30, which sum to 70. In pout a payment stays positive.
            QString s = QStringLiteral("SELECT type AS k, IF(type <= 4, '1', subcode) AS s, ") + account +
                        QStringLiteral(" AS a, SUM(IF(dealdate < ?, %1amount, 0)) AS bf, ").arg(in ? QString() : QStringLiteral("-"));
            add(v, q.from);
            if (bfOnly) {
                s += QStringLiteral("0 AS pin, 0 AS pout, 0 AS nin, 0 AS nout");
            } else {
                s += in ? QStringLiteral("SUM(IF(dealdate >= ?, amount, 0)) AS pin, 0 AS pout, SUM(dealdate >= ?) AS nin, 0 AS nout")
                        : QStringLiteral("0 AS pin, SUM(IF(dealdate >= ?, amount, 0)) AS pout, 0 AS nin, SUM(dealdate >= ?) AS nout");
                add(v, q.from);
                add(v, q.from);
            }
            // Offsets (type 7) are left out here whatever kind is asked. The balance alone needs
            // only the days before the period, so its date limit is strict.
            s += QStringLiteral(" FROM ") + (in ? QStringLiteral("receive") : QStringLiteral("payment")) +
                 (bfOnly ? QStringLiteral(" WHERE dealdate < ?") : QStringLiteral(" WHERE dealdate <= ?")) + QStringLiteral(" AND type <> 7");
            add(v, bfOnly ? q.from : to);
            out << money(s);
        }
    }
    // Kinds without cash-book lines, such as 2, map to 0, and the cash-book part is then skipped.
    // Kind 0 also maps to 0 but means all, hence its own test below.
    const int bookType = q.cashBook ? q.kind : BookTypeOf(q.kind);
    if (q.cashBook || q.kind == 0 || bookType > 0) {
        // The cash book's kinds are the funds' 1, 6 and 5 (any other as cash).
        QString s = QStringLiteral("SELECT ") +
                    (q.cashBook ? QStringLiteral("ctype") : QStringLiteral("CASE ctype WHEN 2 THEN 6 WHEN 3 THEN 5 ELSE 1 END")) +
                    QStringLiteral(" AS k, CAST(subcode AS CHAR) AS s, ") +
                    (q.byAccount ? CarriedRow::AccountOf() : QStringLiteral("'전체'")) +
                    QStringLiteral(" AS a, SUM(IF(carried <> 0 OR sdate < ?, income - outlay, 0)) AS bf, ");
        // A carried row counts as brought forward even when dated inside the period. For March, a
        // carried row of 10 March with income 500 adds 500 to bf and nothing to pin or nin.
        add(v, q.from);
        if (bfOnly) {
            // AND binds tighter than OR, so this takes the lines before the period plus carried
            // rows up to its end, giving the same bf as the full form. The outer brackets keep the
            // conditions appended later applying to both halves.
            s += QStringLiteral("0 AS pin, 0 AS pout, 0 AS nin, 0 AS nout FROM cashbook WHERE (sdate < ? OR carried <> 0 AND sdate <= ?)");
            add(v, q.from);
            add(v, to);
        } else {
            s += QStringLiteral("SUM(IF(sdate >= ? AND carried = 0, income, 0)) AS pin, SUM(IF(sdate >= ? AND carried = 0, outlay, 0)) AS pout,"
                                " SUM(sdate >= ? AND carried = 0 AND income <> 0) AS nin, SUM(sdate >= ? AND carried = 0 AND outlay <> 0) AS nout"
                                " FROM cashbook WHERE sdate <= ?");
            // The period's start, once for each of pin, pout, nin and nout.
            for (int i = 0; i < 4; ++i)
                add(v, q.from);
            add(v, to);
        }
        site(s);
        if (q.cashBook) {
            s += QStringLiteral(" AND ") + CarriedRow::AccountOf() + QStringLiteral(" <> ?");
            add(v, kTypedCarry);
            if (!q.account.trimmed().isEmpty()) {
                s += QStringLiteral(" AND ") + CarriedRow::AccountOf() + QStringLiteral(" = ?");
                add(v, q.account);
            }
            if (q.noTransfer)
                s += QStringLiteral(" AND transfer = 0");
        } else {
            // A cash receipt's own line is the receipt, counted above; a
            // line of nothing is no fund.
            s += QStringLiteral(" AND recvcode = 0 AND (income <> 0 OR outlay <> 0 OR carried <> 0)");
        }
        if (bookType > 0) {
            s += QStringLiteral(" AND ctype = ?");
            add(v, bookType);
        }
        // In the cash book a sub of zero or no number means no filter; in the fund view any
        // non-empty sub filters.
        if (!q.sub.isEmpty() && (!q.cashBook || VbVal(q.sub) > 0)) {
            s += QStringLiteral(" AND subcode = ?");
            add(v, int(VbVal(q.sub)));
        }
        if (q.hideCards)
            s += QStringLiteral(" AND ctype <> 3");
        out << s + QStringLiteral(" GROUP BY k, s, a");
    }
    if (!q.cashBook) {
        // What a purge carried of the receipts and payments.
        QString s = QStringLiteral("SELECT type AS k, subcode AS s, ") + account +
                    QStringLiteral(" AS a, SUM(amount) AS bf, 0 AS pin, 0 AS pout, 0 AS nin, 0 AS nout FROM fundcarry WHERE sdate <= ?");
        // The cash book's own carried rows were summed with its lines, so this part is for the
        // fund view alone. Its rows go wholly into bf.
        add(v, to);
        out << money(s);
    }
    // UNION ALL, as a plain UNION would drop one of two parts' rows that happen to be equal and
    // lose its money.
    return out.join(QStringLiteral(" UNION ALL "));
}

// Reports a failure under the caller's name and still returns the failed result, so callers must
// test it before using a value.
SqlResult read(const QString& proc, const QString& sql, const SqlValues& v, bool* ok)
{
    SqlResult r = modMySQL_Func::Query(sql, v);
    if (r.Failed())
        r.Report(proc, ErrObjKind::Module, kModule);
    if (ok)
        *ok = !r.Failed();
    return r;
}
}

Scope Of(const QString& from, const QString& to, int site, int kind, const QString& sub)
{
    // Filled in the order the fields are declared in Scope; the fields after sub keep their
    // defaults, so this is never the cash book's own view.
    return Scope{from, to, site, kind, sub};
}

int BookTypeOf(int fundKind) { return fundKind == 1 ? 1 : fundKind == 5 ? 3 : fundKind == 6 ? 2 : 0; }

QString PartsSql(const Scope& s, SqlValues& v) { return parts(s, v, false); }

double BroughtForward(const Scope& s, bool* ok)
{
    SqlValues v;
    const QString sql = QStringLiteral("SELECT SUM(bf) FROM (") + parts(s, v, true) + QStringLiteral(") u");
    const SqlResult r = read(QStringLiteral("BroughtForward"), sql, v, ok);
    // A failure gives 0 as an empty balance does; only ok tells them apart.
    return r.Failed() ? 0 : VbVal(r.Value());
}

Moves Movement(const Scope& s)
{
    Moves m;
    SqlValues v;
    const QString sql = QStringLiteral("SELECT SUM(pin), SUM(pout) FROM (") + parts(s, v, false) + QStringLiteral(") u");
    // read sets m.ok; after a failure in and out stay 0.
    const SqlResult r = read(QStringLiteral("Movement"), sql, v, &m.ok);
    if (m.ok && r.RowCount() > 0) {
        for (const SqlRow& row : r.Rows()) {
            m.in = row.Num(0);
            m.out = row.Num(1);
        }
    }
    return m;
}
}
