/*
 * Inserts the payment rows of one sale and posts each to the customer's books inside a single
 * transaction, collecting the insert ids as it goes. The caller's codes are emptied first and
 * filled only after the transaction has succeeded, so a false return leaves them empty.
 */
#include "pos/PosRecvStore.h"
#include "core/util/Clock.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/util/LoginState.h"
#include "pos/PosStore.h"

#include <QTime>

namespace PosRecvStore {
bool Save(const Payment& p, std::vector<long>& codes)
{
    codes.clear();
    std::vector<long> made;
    const QString now = Clock::Time().toString(QStringLiteral("HHmm"));
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // The body can be run again, so ids from an abandoned try are dropped.
        made.clear();
        for (const Row& row : p.rows) {
            const SqlResult ins = tx.Execute(
                QStringLiteral("INSERT INTO receive (ocode, dealdate, ccode, amount, dc, type, expiredate, fee, subcode, "
                               "submemo, charge, bigo, regucode, deallistno, savepoint, usepoint, dealtime) "
                               "VALUES (?, ?, ?, ?, ?, ?, '0000-00-00', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {int(modMain::CurSiteCode), p.dealdate, p.ccode, row.amount, row.dc, row.type, row.fee, row.subcode,
                 row.submemo, modMain::CurUserCode, row.bigo, modMain::CurUserCode, p.deallistno, row.savepoint,
                 row.usepoint, now});
            if (ins.Affected() <= 0)
                return false;
            made.push_back(long(ins.InsertId()));
            if (!modMain_SQL_Trans::PostMoneyLine(1, p.ccode, row.amount, row.dc, row.usepoint))
                return false;
            // With 500 points saved and 200 used the customer gains 300; equal amounts cancel out
            // and need no update.
            if (p.points && row.savepoint - row.usepoint != 0)
                modMain_SQL_Trans::UpdateCustPoint(p.ccode, row.savepoint - row.usepoint);
        }
        return !tx.Failed();
    });
    // A payment without rows passes here and returns true with no codes.
    if (!r.Ok() || made.size() != p.rows.size()) {
        PosStore::ShowSaveFailed();
        return false;
    }
    codes = made;
    return true;
}
}
