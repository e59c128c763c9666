#include "stocktake/BookStock.h"
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/modMySQL_Func.h"
#include <QDate>

namespace BookStock {
bool IsDay(const QString& day)
{
    return day.size() == 10 && QDate::fromString(day, QStringLiteral("yyyy-MM-dd")).isValid();
}

QHash<QString, double> Sum(const std::vector<Part>& parts)
{
    QHash<QString, double> out;
    out.reserve(int(parts.size()));
    for (const Part& p : parts)
        out[p.pcode] += modMain_SQL::StockPartSign(p.sect) * p.qnt;
    return out;
}

bool Parts(const QString& day, int ocode, int scode, std::vector<Part>& out)
{
    out.clear();
    if (!IsDay(day))
        return false;
    // An empty base month (no month base at all) counts from the first
    // recorded day; "000000" is the opening stock, before every real date.
    const QString base = modMain_SQL::GetLastMonBaseInvn(day);
    SqlValues v;
    const QString sql = modMain_SQL::StockPartsSql(modMain_SQL::BaseStartDay(base), day, ocode, scode, base, v);
    const SqlResult r = modMySQL_Func::Query(sql, v);
    if (!r.Ok() || !r.Records())
        return false;
    out.reserve(size_t(r.RowCount()));
    for (const SqlRow row : r.Rows())
        out.push_back({row.Text(1), row.Int(0), row.Num(2)});
    return true;
}

bool At(const QString& day, int ocode, int scode, QHash<QString, double>& out)
{
    std::vector<Part> parts;
    if (!Parts(day, ocode, scode, parts)) {
        out.clear();
        return false;
    }
    out = Sum(parts);
    return true;
}
}
