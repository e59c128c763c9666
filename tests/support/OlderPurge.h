#pragma once
// A purge as the previous release of the program ran it, on this version's
// database, for tests of the start that raises a firm it purged: its
// archive and its carry of the customers, the stock and the receipts' and
// payments' money as now, and its cash book as it carried it: one
// "전기이월" row a site, kind and account of the cash book, no account of
// the cash book in it, the cash receipts' own lines deleted and carried
// nowhere (kept by no purge of the expenses alone); and no record that this
// version's start changed its cash book. Header only: the test links the
// purge.
//   ASSERT_TRUE(OlderPurge::Run("2026-03-01", {DataPurge::Vouchers, DataPurge::Expenses}).ok);
#include "core/db/modMySQL_Func.h"
#include "maint/DataPurge.h"
#include <QSysInfo>

namespace OlderPurge {
inline DataPurge::Outcome Run(const QString& cutoff, const QList<int>& kinds)
{
    QList<int> rest = kinds;
    rest.removeAll(int(DataPurge::Expenses));
    DataPurge::Outcome o;
    if (!rest.isEmpty()) {
        // The vouchers' part leaves the cash book alone; its archive holds
        // the cash book's rows before the cut-off as that release's did.
        o = DataPurge::Run(cutoff, rest);
        if (!o.ok || !kinds.contains(int(DataPurge::Expenses))) {
            o.ok = o.ok && modMySQL_Func::Execute(QStringLiteral("DELETE FROM dbversion WHERE dbid = 'cashbook_carried'")).Ok();
            return o;
        }
    } else {
        o.archive = DataPurge::WriteArchive(cutoff, &o.error);
        if (o.archive.isEmpty())
            return o;
        // Its note: the cut-off and archive of the purge that cut the most.
        const SqlResult noted = modMySQL_Func::Query(QStringLiteral("SELECT optvalue FROM options WHERE optname = '자료정리기준일'"));
        if (noted.RowCount() == 0 || noted.Value() <= cutoff)
            for (const auto& [name, value] : {std::pair{QStringLiteral("자료정리기준일"), cutoff},
                                              std::pair{QStringLiteral("자료정리백업파일"),
                                                        o.archive + QStringLiteral(" (작업장 ") + QSysInfo::machineHostName() +
                                                            QLatin1Char(')')}})
                if (!modMySQL_Func::Execute(QStringLiteral("INSERT INTO options (optname, optvalue) VALUES (?, ?) "
                                                           "ON DUPLICATE KEY UPDATE optvalue = VALUES(optvalue)"),
                                            {name, value})
                         .Ok())
                    return o;
    }
    const QString last = modMySQL_Func::Query(QStringLiteral("SELECT IFNULL(MAX(code), 0) FROM cashbook")).Value();
    o.ok = modMySQL_Func::Execute(QStringLiteral("INSERT INTO cashbook (ocode, sdate, ctype, subcode, acntname, income, outlay, regucode, "
                                                 "carried) SELECT ocode, ?, ctype, subcode, '전기이월', GREATEST(SUM(income) - SUM(outlay), 0), "
                                                 "GREATEST(SUM(outlay) - SUM(income), 0), '00', 1 FROM cashbook "
                                                 "WHERE (sdate < ? OR carried = 1 AND sdate = ?) AND recvcode = 0 "
                                                 "GROUP BY ocode, ctype, subcode ORDER BY ocode, ctype, subcode"),
                                  {cutoff, cutoff, cutoff})
               .Ok() &&
           modMySQL_Func::Execute(QStringLiteral("DELETE FROM cashbook WHERE carried = 1 AND sdate = ? AND code <= ?"), {cutoff, last}).Ok() &&
           modMySQL_Func::Execute(QStringLiteral("DELETE FROM cashbook WHERE sdate < ?"), {cutoff}).Ok() &&
           modMySQL_Func::Execute(QStringLiteral("DELETE FROM dbversion WHERE dbid = 'cashbook_carried'")).Ok();
    return o;
}
}
