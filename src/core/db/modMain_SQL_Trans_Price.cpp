/*
 * Writes a price to special_price or to the site's product_d row; the two entry points do not
 * depend on each other. SaveSpecialPrice counts the matching rows first and then updates or
 * inserts, while UpdateProdPrice only updates and, after a real change, also dates the product_m
 * row. The bound calls show nothing themselves, so each outcome is handed to report(), which
 * passes on a failed or unknown one and stays silent when merely no row changed.
 */
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/util/Clock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include <QDate>
#include <QDateTime>

namespace modMain_SQL_Trans {
namespace {
void report(const SqlResult& r, const char* proc)
{
    if (r.Failed() || r.Unknown())
        r.Report(QString::fromLatin1(proc), ErrObjKind::Module, QStringLiteral("modMain_SQL_Trans"));
}
}

bool SaveSpecialPrice(const QString& sSDate, double fAmount, const QString& sPCode, const QString& sCCode,
                      long nPart)
{
    // Only the period that holds the date takes the new start and amount:
    // earlier and later periods keep theirs, and no start passes its end.
    const QString now = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // An end of '' or '0000-00-00' is an open period. With the date 2024-05-10, a row from
    // 2024-05-01 to 2024-05-31 matches and one starting 2024-06-01 does not.
    const QString current = QStringLiteral(" WHERE pcode = ? AND ccode = ? AND part = ? AND sdate <= ? "
                                           "AND (edate = '' OR edate = '0000-00-00' OR edate >= ?)");
    // The values follow the order of the question marks, so the date stands twice: once against
    // sdate, once against edate.
    const SqlValues key{sPCode, sCCode, int(nPart), sSDate, sSDate};
    SqlResult n = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM special_price") + current, key);
    if (!n.Ok()) {
        report(n, "SaveSpecialPrice");
        return false;
    }
    // The count picks the statement. In the UPDATE the SET values come before the key values,
    // because the condition is appended after them; the INSERT names no edate.
    SqlResult r = n.Row(0).Num(0) > 0
                      ? modMySQL_Func::Execute(QStringLiteral("UPDATE special_price SET sdate = ?, amount = ?, lastmodify = ?") + current,
                                               {sSDate, fAmount, now, sPCode, sCCode, int(nPart), sSDate, sSDate})
                      : modMySQL_Func::Execute(QStringLiteral("INSERT INTO special_price (sdate, amount, pcode, ccode, "
                                                              "part, lastmodify) VALUES (?, ?, ?, ?, ?, ?)"),
                                               {sSDate, fAmount, sPCode, sCCode, int(nPart), now});
    report(r, "SaveSpecialPrice");
    return r.Ok();
}

void UpdateProdPrice(double fPrice, const QString& sPCode, long nKind)
{
    // A column name cannot be bound, so it is chosen from two fixed literals and joined into the
    // text.
    const QString col = nKind != 0 ? QStringLiteral("saleprice") : QStringLiteral("buyprice");
    SqlResult r = modMySQL_Func::Execute(QStringLiteral("UPDATE product_d SET ") + col +
                                             QStringLiteral(" = ? WHERE pcode = ? AND ocode = ?"),
                                         {fPrice, sPCode, int(modMain::CurSiteCode)});
    report(r, "UpdateProdPrice");
    // Saving the price that already stands changes no row and leaves the product's date alone.
    if (r.Ok() && !r.NoChange())
        report(modMySQL_Func::Execute(QStringLiteral("UPDATE product_m SET lastmodify = ? WHERE code = ?"),
                                      {Clock::Today().toString(QStringLiteral("yyyy-MM-dd")), sPCode}),
               "UpdateProdPrice");
}
}
