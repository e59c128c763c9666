#include "core/db/modMain_SQL_Trans_Set.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/SqlText.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include <cmath>
#include <utility>
#include <vector>

namespace {
using StockMoves = std::vector<std::pair<QString, double>>;  // component, stock change

// Components of a new run, written inside the run's transaction; their
// stock moves are returned for posting after the commit.
double insertDetail(SqlTransaction& tx, const QString& sPCode, double fQnt, long nCode, StockMoves& moves)
{
    RecordsetPtr rs;
    if (modMySQL_Func::OpenRecordset(
            rs, QStringLiteral("SELECT s.pscode, s.qnt, d.buyprice FROM prodset AS s"
                               " INNER JOIN product_m AS p ON p.code = s.pscode"
                               " INNER JOIN product_d AS d ON d.pcode = s.pscode AND d.ocode = ")
                    + SqlText::Site() + QStringLiteral(" WHERE s.pcode = ") + SqlText::Quote(sPCode)
                    + QStringLiteral(" ORDER BY p.name, p.norm, s.pscode"))
            < 0) {
        tx.Fail();
        return 0;
    }
    double sum = 0;
    for (size_t r = 0; rs && r < rs->TotalRows(); ++r) {
        const QString comp = rs->Value(r, 0);
        const double unit = VbVal(rs->Value(r, 1));
        const double price = VbVal(rs->Value(r, 2));
        const double change = fQnt * unit;
        tx.Exec(QStringLiteral("INSERT INTO makelist_d (code, pcode, unitqnt, qnt, price) VALUES (")
                + QString::number(nCode) + QStringLiteral(", ") + SqlText::Quote(comp) + QStringLiteral(", ") + SqlText::Num(unit)
                + QStringLiteral(", ") + SqlText::Num(change) + QStringLiteral(", ") + SqlText::Num(price) + QStringLiteral(")"));
        moves.emplace_back(comp, -change);
        sum += unit * price;
    }
    modAdoDB::CloseAdoObject(rs);
    return sum;
}

void postMoves(const StockMoves& moves, int nSCode)
{
    for (const auto& m : moves)
        modMain_SQL_Trans::UpdateInvnReal(m.first, m.second, nSCode, -1, false);
}
}

namespace modMain_SQL_Trans {

void AutoMakingSetProd(const QString& sDealDate, const QString& sPCode, double fQnt, int nSCode,
                       const QString& sLineCode)
{
    Q_UNUSED(sLineCode);
    if (fQnt == 0 || sPCode == QLatin1String("000000"))
        return;
    const QString manage =
        modMySQL_Func::GetSqlValue(QStringLiteral("SELECT bmanage FROM product_m WHERE code = ") + SqlText::Quote(sPCode));
    if (VbVal(manage) != 2)
        return;
    SaveMakeList(sDealDate, sPCode, fQnt, nSCode, 3, QString());
}

int SaveMakeList(const QString& sDealDate, const QString& sPCode, double fQnt, int nSCode, int nMakeType,
                 const QString& sBigo)
{
    StockMoves moves;
    {
        // The run and its component rows change together; the stock
        // follows once they are stored.
        SqlTransaction tx;
        const QString run = modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT MAX(code) FROM makelist_m WHERE dealdate = ") + SqlText::Quote(sDealDate)
            + QStringLiteral(" AND ocode = ") + SqlText::Site() + QStringLiteral(" AND scode = ") + QString::number(nSCode)
            + QStringLiteral(" AND pcode = ") + SqlText::Quote(sPCode) + QStringLiteral(" AND maketype = ")
            + QString::number(nMakeType));
        const long code = long(VbVal(run));
        if (code != 0) {
            const QString c = QString::number(code);
            tx.Exec(QStringLiteral("UPDATE makelist_m SET qnt = qnt + ") + SqlText::Num(fQnt) + QStringLiteral(" WHERE code = ") + c);
            RecordsetPtr rs;
            if (modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT pcode, unitqnt FROM makelist_d WHERE code = ") + c)
                < 0)
                tx.Fail();
            for (size_t r = 0; rs && r < rs->TotalRows(); ++r) {
                const QString comp = rs->Value(r, 0);
                const double change = fQnt * VbVal(rs->Value(r, 1));
                tx.Exec(QStringLiteral("UPDATE makelist_d SET qnt = qnt + ") + SqlText::Num(change)
                        + QStringLiteral(" WHERE code = ") + c + QStringLiteral(" AND pcode = ") + SqlText::Quote(comp));
                moves.emplace_back(comp, -change);
            }
            modAdoDB::CloseAdoObject(rs);
            const double left = VbVal(
                modMySQL_Func::GetSqlValue(QStringLiteral("SELECT qnt FROM makelist_m WHERE code = ") + c));
            // Quantities are sums of typed decimals: dust below a
            // millionth of a unit counts as nothing left.
            if (std::fabs(left) < 1e-9) {
                tx.Exec(QStringLiteral("DELETE FROM makelist_d WHERE code = ") + c);
                tx.Exec(QStringLiteral("DELETE FROM makelist_m WHERE code = ") + c);
            }
        } else {
            tx.Exec(QStringLiteral("INSERT INTO makelist_m (ocode, scode, ccode, dealdate, pcode, qnt, pcucost, pccost,"
                                   " badqnt, recyle, price, bigo, maketype) VALUES (")
                    + SqlText::Site() + QStringLiteral(", ") + QString::number(nSCode) + QStringLiteral(", '', ")
                    + SqlText::Quote(sDealDate) + QStringLiteral(", ") + SqlText::Quote(sPCode) + QStringLiteral(", ") + SqlText::Num(fQnt)
                    + QStringLiteral(", 0, 0, 0, 0, 0, ") + SqlText::Quote(sBigo) + QStringLiteral(", ")
                    + QString::number(nMakeType) + QStringLiteral(")"));
            if (!tx.Failed()) {
                const long newCode = modMySQL_Func::GetInsertID();
                const double price = insertDetail(tx, sPCode, fQnt, newCode, moves);
                tx.Exec(QStringLiteral("UPDATE makelist_m SET price = ") + SqlText::Num(price) + QStringLiteral(" WHERE code = ")
                        + QString::number(newCode));
            }
        }
        if (!tx.Commit())
            return 0;
    }
    postMoves(moves, nSCode);
    return 0;
}

double InsertMakeListDetail(const QString& sPCode, double fQnt, long nCode, int nSCode, int nMakeType)
{
    Q_UNUSED(nMakeType);
    StockMoves moves;
    double sum = 0;
    {
        SqlTransaction tx;
        sum = insertDetail(tx, sPCode, fQnt, nCode, moves);
        if (!tx.Commit())
            return 0;
    }
    postMoves(moves, nSCode);
    return sum;
}
}
