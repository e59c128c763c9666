/*
 * Keeps the making runs of set products and takes their components out of stock. AutoMakingSetProd
 * filters out what is no set and passes the rest to SaveMakeList, which opens the transaction,
 * lets SaveMakeListIn change or create the run, and then posts the stock. The component changes
 * travel in one map, filled while the run is written and posted last, so run and stock succeed or
 * fail together. InsertMakeListDetail takes the same last two steps for a run whose code the
 * caller already has.
 */
#include "core/db/modMain_SQL_Trans_Set.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include <QStringList>
#include <cmath>

namespace modMain_SQL_Trans {
namespace {
// Component rows of run nCode from the set's composition at the site, in
// one statement; their stock changes go into `stock`. False on a failure.
bool insertDetail(SqlTransaction& tx, const QString& sPCode, double fQnt, long nCode, int nOCode, double& sum,
                  std::map<QString, double>& stock)
{
    // The sum is the cost of one set, independent of fQnt: 2 pieces at 100 and 1 at 50 give 250,
    // whether 1 or 10 sets are made.
    sum = 0;
    // The inner joins leave out a component that has no product_m row or no product_d row at this
    // site.
    SqlResult q = tx.Query(QStringLiteral("SELECT s.pscode, s.qnt FROM prodset AS s"
                                          " INNER JOIN product_m AS p ON p.code = s.pscode"
                                          " INNER JOIN product_d AS d ON d.pcode = s.pscode AND d.ocode = ?"
                                          " WHERE s.pcode = ? ORDER BY p.name, p.norm, s.pscode"),
                           {nOCode, sPCode});
    if (!q.Ok())
        return false;
    // A set without components is a success with cost 0; going on would build an INSERT with an
    // empty VALUES list.
    if (q.Empty())
        return true;
    // The components' prices as their site rows hold them once taken.
    std::vector<std::pair<QString, int>> parts;
    for (const SqlRow& r : q.Rows())
        parts.emplace_back(r.Text(0), nOCode);
    // The rows are locked before their prices are used, so the prices come from `held` and not
    // from the query above.
    modMain_SQL::HeldSiteRows held;
    if (!modMain_SQL::LockSiteRows(tx, parts, &held))
        return false;
    QStringList rows;
    SqlValues v;
    for (const SqlRow& r : q.Rows()) {
        const QString comp = r.Text(0);
        const double unit = r.Num(1), price = held.Of(comp, nOCode).buyPrice;
        rows << QStringLiteral("(?, ?, ?, ?, ?)");
        v.insert(v.end(), {SqlValue(static_cast<long long>(nCode)), comp, unit, fQnt * unit, price});
        // Making 3 sets with 2 pieces each gives -6, a negative fQnt gives stock back. Subtracting
        // from the map entry adds up a component that occurs more than once.
        stock[comp] -= fQnt * unit;
        sum += unit * price;
    }
    return tx.Execute(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price) VALUES ") +
                          rows.join(QStringLiteral(", ")),
                      v)
        .Ok();
}

// Stock changes of components, posted at the logged-in site.
bool postParts(SqlTransaction& tx, const std::map<QString, double>& stock, int nSCode)
{
    // The map holds one entry per component, so each is added to the posting once with its total
    // change.
    SlipPosting post;
    for (const auto& [comp, change] : stock)
        post.AddStock(comp, -1, nSCode, change);
    return post.Post(tx);
}
}

// Must run inside an open transaction. After a false return `stock` may already hold some changes,
// so the caller must not post it.
bool SaveMakeListIn(SqlTransaction& tx, const QString& sDealDate, const QString& sPCode, double fQnt, int nOCode,
                    int nSCode, int nMakeType, const QString& sBigo, std::map<QString, double>& stock)
{
    // Of several matching runs the one with the highest code is taken, and its row stays locked
    // until the transaction ends.
    SqlResult run = tx.Query(QStringLiteral("SELECT code, qnt FROM makelist_m WHERE dealdate = ? AND ocode = ? "
                                            "AND scode = ? AND pcode = ? AND maketype = ? "
                                            "ORDER BY code DESC LIMIT 1 FOR UPDATE"),
                             {sDealDate, nOCode, nSCode, sPCode, nMakeType});
    if (!run.Ok())
        return false;
    if (!run.Empty()) {
        const long long code = run.Row(0).Long(0);
        // What the run will hold after this change: 5 made and fQnt -5 leaves 0, which removes the
        // run below.
        const double left = run.Row(0).Num(1) + fQnt;
        // A locking read: a plain one sees the transaction's first snapshot,
        // which lacks the rows of a run another workstation committed since.
        SqlResult parts =
            tx.Query(QStringLiteral("SELECT pcode, unitqnt FROM makelist_d WHERE code = ? FOR UPDATE"), {code});
        if (!parts.Ok())
            return false;
        // The unit quantities stored with the run count, not today's composition, so a take-back
        // returns what was consumed even if the set was edited since. With fQnt -2 and unitqnt 3
        // the component gets +6.
        for (const SqlRow& r : parts.Rows())
            stock[r.Text(0)] -= fQnt * r.Num(1);
        // Quantities are sums of typed decimals: dust below a millionth of
        // a unit counts as nothing left.
        if (std::fabs(left) < 1e-9)
            return tx.Execute(QStringLiteral("DELETE FROM makelist_d WHERE code = ?"), {code}).Ok() &&
                   tx.Execute(QStringLiteral("DELETE FROM makelist_m WHERE code = ?"), {code}).Ok();
        // The component rows move with the run whatever the read above saw:
        // skipping them on an empty read let a run and its rows part.
        return tx.Execute(QStringLiteral("UPDATE makelist_m SET qnt = qnt + ? WHERE code = ?"), {fQnt, code}).Ok() &&
               tx.Execute(QStringLiteral("UPDATE makelist_d SET qnt = qnt + ? * unitqnt WHERE code = ?"), {fQnt, code})
                   .Ok();
    }
    // The price goes in as 0 because the cost is known only after the component rows, which in
    // turn need this row's code.
    SqlResult ins = tx.Execute(QStringLiteral("INSERT INTO makelist_m (ocode, scode, ccode, dealdate, pcode, qnt, "
                                              "pcucost, pccost, badqnt, recyle, price, bigo, maketype) "
                                              "VALUES (?, ?, '', ?, ?, ?, 0, 0, 0, 0, 0, ?, ?)"),
                               {nOCode, nSCode, sDealDate, sPCode, fQnt, sBigo, nMakeType});
    if (!ins.Ok())
        return false;
    const long code = long(ins.InsertId());
    double price = 0;
    if (!insertDetail(tx, sPCode, fQnt, code, nOCode, price, stock))
        return false;
    // A cost of 0 already stands in the new row, so the second statement is skipped.
    return price == 0 ||
           tx.Execute(QStringLiteral("UPDATE makelist_m SET price = ? WHERE code = ?"), {price, SqlValue(static_cast<long long>(code))})
               .Ok();
}

void AutoMakingSetProd(const QString& sDealDate, const QString& sPCode, double fQnt, int nSCode,
                       const QString& sLineCode)
{
    Q_UNUSED(sLineCode);
    if (fQnt == 0 || sPCode == QLatin1String("000000"))
        return;
    // Only a product with bmanage 2 goes on; a failed read ends here just like a missing product,
    // with no run written.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT bmanage FROM product_m WHERE code = ?"), {sPCode});
    if (!q.Ok() || q.Empty() || q.Row(0).Int(0) != 2)
        return;
    SaveMakeList(sDealDate, sPCode, fQnt, nSCode, 3, QString());
}

int SaveMakeList(const QString& sDealDate, const QString& sPCode, double fQnt, int nSCode, int nMakeType,
                 const QString& sBigo)
{
    SqlTransaction::Run([&](SqlTransaction& tx) {
        // The map is created inside the body, so each execution of the body starts with no changes
        // collected.
        std::map<QString, double> stock;
        return SaveMakeListIn(tx, sDealDate, sPCode, fQnt, modMain::CurSiteCode, nSCode, nMakeType, sBigo, stock) &&
               postParts(tx, stock, nSCode);
    });
    // The value is 0 whether or not the transaction went through, so it tells the caller nothing
    // about the outcome.
    return 0;
}

// Writes no makelist_m row and does not store the cost there; that is left to the caller. A result
// of 0 can mean a failure, a set without components or components priced 0.
double InsertMakeListDetail(const QString& sPCode, double fQnt, long nCode, int nSCode, int nMakeType)
{
    Q_UNUSED(nMakeType);
    double sum = 0;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        std::map<QString, double> stock;
        return insertDetail(tx, sPCode, fQnt, nCode, modMain::CurSiteCode, sum, stock) && postParts(tx, stock, nSCode);
    });
    return r.Ok() ? sum : 0;
}
}
