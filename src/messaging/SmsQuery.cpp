#include "messaging/SmsQuery.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/modBasic.h"

namespace SmsQuery {
QString MobileOf(const QStringList& numbers)
{
    for (const QString& n : numbers)
        if (n.left(2) == QLatin1String("01"))
            return n;
    return {};
}

bool Run(const Params& p, QList<QStringList>* rows)
{
    rows->clear();
    const QString baln = p.direction == 1 ? QStringLiteral("c.curn_baln_sale") : QStringLiteral("c.curn_baln_buy");
    const QString trade = p.direction == 1 ? QStringLiteral("sale") : QStringLiteral("buy");
    QString extra, join, where, group;
    SqlValues v;
    SqlValues joinValues;
    switch (p.filter) {
    case All:
        extra = QStringLiteral(", c.bigo AS extra");
        break;
    case NoTradeSince:
        extra = QStringLiteral(", MAX(s.dealdate) AS extra");
        join = QStringLiteral(" LEFT JOIN ") + trade + QStringLiteral(" s ON c.code = s.ccode");
        break;
    case TradedIn:
        extra = QStringLiteral(", COUNT(s.code) AS extra");
        join = QStringLiteral(" LEFT JOIN ") + trade + QStringLiteral(" s ON c.code = s.ccode");
        break;
    case LastTradeIn:
        extra = QStringLiteral(", MAX(s.dealdate) AS extra");
        join = QStringLiteral(" LEFT JOIN ") + trade + QStringLiteral(" s ON c.code = s.ccode");
        if (!p.prodCode.isEmpty()) {
            join += QStringLiteral(" AND s.pcode = ?");
            joinValues.push_back(p.prodCode);
        }
        break;
    default:
        extra = QStringLiteral(", '' AS extra");
        break;
    }
    v.insert(v.end(), joinValues.begin(), joinValues.end());
    where = QStringLiteral(" WHERE c.hidden = 0 AND c.ocode = ? AND (c.part = 2 OR c.part = ?)");
    v.insert(v.end(), {SqlValue(int(modMain::CurSiteCode)), SqlValue(p.direction)});
    if (p.typeCode != 0) {
        where += QStringLiteral(" AND c.c_custtype = ?");
        v.insert(v.end(), {SqlValue(p.typeCode)});
    }
    if (!(p.filter == All && !p.custCode.isEmpty())) {
        if (p.groupCode != 0) {
            where += QStringLiteral(" AND c.gcode = ?");
            v.insert(v.end(), {SqlValue(qlonglong(p.groupCode))});
        }
        if (!p.staff.isEmpty()) {
            where += QStringLiteral(" AND c.charge = ?");
            v.insert(v.end(), {SqlValue(p.staff)});
        }
    }
    switch (p.filter) {
    case All:
        if (!p.custCode.isEmpty()) {
            where += QStringLiteral(" AND c.code = ?");
            v.insert(v.end(), {SqlValue(p.custCode)});
        }
        break;
    case Balance:
        where += QStringLiteral(" AND ") + baln + QStringLiteral(" >= ?");
        v.insert(v.end(), {SqlValue(p.threshold)});
        break;
    case Anniversary: {
        const QString from = p.annivFrom.mid(5), to = p.annivTo.mid(5);
        // A customer without an anniversary ('' or the zero date) never matches.
        where += QStringLiteral(" AND IFNULL(c.opendate, '') NOT IN ('', '0000-00-00') AND SUBSTRING(c.opendate, 6) <> '00-00'");
        if (p.annivFrom < p.annivTo && p.annivFrom.mid(5, 2) > p.annivTo.mid(5, 2))
            where += QStringLiteral(" AND (SUBSTRING(c.opendate, 6) >= ? OR SUBSTRING(c.opendate, 6) <= ?)");
        else
            where += QStringLiteral(" AND SUBSTRING(c.opendate, 6) BETWEEN ? AND ?");
        v.insert(v.end(), {SqlValue(from), SqlValue(to)});
        break;
    }
    case TradedIn:
        where += QStringLiteral(" AND s.dealdate BETWEEN ? AND ?");
        v.insert(v.end(), {SqlValue(p.termFrom), SqlValue(p.termTo)});
        if (!p.prodCode.isEmpty()) {
            where += QStringLiteral(" AND s.pcode = ?");
            v.insert(v.end(), {SqlValue(p.prodCode)});
        }
        break;
    default:
        break;
    }
    if (p.filter == NoTradeSince) {
        group = QStringLiteral(" GROUP BY c.code HAVING MAX(s.dealdate) <= ?");
        v.insert(v.end(), {SqlValue(p.lastDate)});
    } else if (p.filter == TradedIn) {
        group = QStringLiteral(" GROUP BY c.code HAVING COUNT(s.code) > 0");
    } else if (p.filter == LastTradeIn) {
        group = QStringLiteral(" GROUP BY c.code HAVING MAX(s.dealdate) BETWEEN ? AND ?");
        v.insert(v.end(), {SqlValue(p.term1From), SqlValue(p.term1To)});
    }
    const QString sql =
        QStringLiteral("SELECT c.compname, c.compalias, c.zip4, c.addr41, c.addr42, c.telno1, c.telno2, c.telno3, "
                       "c.telno4, c.fax, c.code AS ccode, c.hpno, c.opendate, ") +
        baln + QStringLiteral(" AS baln") + extra + QStringLiteral(" FROM customer c") + join + where + group +
        QStringLiteral(" ORDER BY c.compname, c.code");
    const SqlResult r = modMySQL_Func::Query(sql, v);
    if (!r.Ok()) {
        r.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, QStringLiteral("FrmTool_SMS"));
        return false;
    }
    for (const SqlRow& row : r.Rows()) {
        const QString tel1 = row.Text(QStringLiteral("telno1")), fax = row.Text(QStringLiteral("fax"));
        const QString mobile = MobileOf({row.Text(QStringLiteral("hpno")), tel1, row.Text(QStringLiteral("telno2")),
                                         row.Text(QStringLiteral("telno3")), row.Text(QStringLiteral("telno4"))});
        QStringList numbers;
        if (p.mobile && !mobile.isEmpty())
            numbers << mobile;
        if (p.phone && !tel1.isEmpty() && tel1.left(2) != QLatin1String("01"))
            numbers << tel1;
        if (p.fax && !fax.isEmpty() && fax.left(2) != QLatin1String("01"))
            numbers << fax;
        QString last, col10;
        switch (p.filter) {
        case All:
        case NoTradeSince:
            col10 = row.Text(QStringLiteral("extra"));
            break;
        case Balance:
            col10 = modBasic::FormatNumber(row.Num(QStringLiteral("baln")), QStringLiteral("#,##0"));
            break;
        case Anniversary:
            col10 = row.Text(QStringLiteral("opendate"));
            break;
        case LastTradeIn:
            last = modMySQL_Func::Query(QStringLiteral("SELECT MAX(dealdate) FROM sale WHERE ccode = ?"),
                                        {row.Text(QStringLiteral("ccode"))})
                       .Value();
            break;
        default:
            break;
        }
        rows->append({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), numbers.join(QLatin1Char(',')),
                      mobile, last, col10, row.Text(QStringLiteral("ccode"))});
    }
    return true;
}
}
