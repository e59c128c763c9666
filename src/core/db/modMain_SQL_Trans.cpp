#include "core/db/modMain_SQL_Trans.h"
#include "core/db/BalanceRule.h"
#include "core/db/SqlDeferred.h"
#include "core/db/SqlText.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include <QDateTime>
#include <QObject>
#include <vector>

using SqlText::Num;
using SqlText::Quote;

namespace modMain_SQL_Trans {
namespace {
QString nowText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

int resolveSite(int nOCode) { return nOCode == -1 ? modMain::CurSiteCode : nOCode; }

QString custBalnSql(const QString& sCCode, double fAmount, long nKind)
{
    const QString col = BalanceRule::CurrentBalanceColumn(nKind == 0 ? 0 : 1);
    return QStringLiteral("UPDATE customer SET ") + col + QStringLiteral(" = ") + col + QStringLiteral(" + ") +
           Num(fAmount) + QStringLiteral(", lastmodify = ") + Quote(nowText()) + QStringLiteral(" WHERE code = ") +
           Quote(sCCode);
}

// Whether a stock change of the product is posted at all: never for 0, for
// the free-line product, or for a set product while sets keep no stock of
// their own (their components move through set making).
bool postsStock(const QString& sPCode, double fQnt)
{
    if (fQnt == 0 || sPCode == BalanceRule::FreeLineCode || sPCode.isEmpty())
        return false;
    if (modMain::UseSetProd && modMain::SetProdMode == 1) {
        const double bmanage = VbVal(modMySQL_Func::GetSqlValue(
            QStringLiteral("SELECT bmanage FROM product_m WHERE code = ") + Quote(sPCode)));
        if (bmanage == 2)
            return false;
    }
    return true;
}

// Adds the change to the stock row. A missing row is made when the product,
// the site and the warehouse exist; an existing row is always changed, also
// one whose product has gone since.
QString invnRealSql(const QString& sPCode, double fQnt, int nSCode, int nOCode)
{
    // The row is made when missing, whatever else exists, so that no
    // movement is ever dropped.
    return QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt, lastmodify) VALUES (") + Quote(sPCode) +
           QStringLiteral(", ") + Num(nOCode) + QStringLiteral(", ") + Num(nSCode) + QStringLiteral(", ") + Num(fQnt) +
           QStringLiteral(", ") + Quote(nowText()) +
           QStringLiteral(") ON DUPLICATE KEY UPDATE qnt = invn_real.qnt + VALUES(qnt), lastmodify = VALUES(lastmodify)");
}

QString custBaseInsertSql(const QString& sCCode, double fBalnBuy, double fBalnSale, const QString& month)
{
    return QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES (") + Quote(month) +
           QStringLiteral(", ") + Quote(sCCode) + QStringLiteral(", ") + Num(fBalnBuy) + QStringLiteral(", ") +
           Num(fBalnSale) + QLatin1Char(')');
}

QString invnBaseInsertSql(const QString& sPCode, int nOCode, int nSCode, const QString& sYYYYMM, const QString& sInDate,
                          double fPrice, double fQnt)
{
    return QStringLiteral("INSERT INTO invn_base (yyyymm, ocode, scode, pcode, price, indate, qnt) VALUES (") +
           Quote(sYYYYMM) + QStringLiteral(", ") + Num(nOCode) + QStringLiteral(", ") + Num(nSCode) +
           QStringLiteral(", ") + Quote(sPCode) + QStringLiteral(", ") + Num(fPrice) + QStringLiteral(", ") +
           Quote(sInDate) + QStringLiteral(", ") + Num(fQnt) + QLatin1Char(')');
}

// A row that a posting already made keeps its quantity and takes this one on top.
QString invnRealInsertSql(const QString& sPCode, int nOCode, int nSCode, double fQnt)
{
    return QStringLiteral("INSERT INTO invn_real (pcode, ocode, scode, qnt, lastmodify) VALUES (") + Quote(sPCode) +
           QStringLiteral(", ") + Num(nOCode) + QStringLiteral(", ") + Num(nSCode) + QStringLiteral(", ") + Num(fQnt) +
           QStringLiteral(", ") + Quote(nowText()) +
           QStringLiteral(") ON DUPLICATE KEY UPDATE qnt = invn_real.qnt + VALUES(qnt), lastmodify = VALUES(lastmodify)");
}

struct StockMove {
    QString pcode;
    double qnt;
    int scode;
    int ocode;
};

void runAlerts(const std::vector<StockMove>& moves, bool bToBoard)
{
    if (modMain::SafeStockAlarm == 0)
        return;
    // Inside a voucher's transaction the alerts wait for its commit.
    SqlDeferred::AfterCommit([moves, bToBoard] {
        for (const StockMove& m : moves)
            AlertStock(m.pcode, m.ocode, m.scode, bToBoard);
    });
}

// Adds the statements of one line's effects (times nSign) to the
// transaction and notes its stock move.
void addLine(SqlTransaction& tx, long nKind, const SlipLine& line, int nSign, std::vector<StockMove>& moves)
{
    const int side = nKind == 0 ? 0 : 1;
    const double baln = nSign * BalanceRule::LineBalance(line.total, line.gatype);
    if (baln != 0 && !line.ccode.isEmpty())
        tx.Exec(custBalnSql(line.ccode, baln, side));
    const double qnt = nSign * BalanceRule::LineStock(side, line.pcode, line.qnt, line.gatype);
    if (!tx.Failed() && postsStock(line.pcode, qnt)) {
        const int site = resolveSite(line.ocode);
        tx.Exec(invnRealSql(line.pcode, qnt, line.scode, site));
        moves.push_back({line.pcode, qnt, line.scode, site});
    }
}
}

// ---------------------------------------------------------------- single postings

void UpdateCustBaln(const QString& sCCode, double fAmount, long nKind)
{
    if (fAmount == 0)
        return;
    modMySQL_Func::ExecSql(custBalnSql(sCCode, fAmount, nKind));
}

void UpdateCustPoint(const QString& sCCode, double fPoint)
{
    if (fPoint == 0)
        return;
    modMySQL_Func::ExecSql(QStringLiteral("UPDATE customer SET curnpoint = curnpoint + ") + Num(fPoint) +
                           QStringLiteral(", lastmodify = ") + Quote(nowText()) + QStringLiteral(" WHERE code = ") +
                           Quote(sCCode));
}

void UpdateInvnReal(const QString& sPCode, double fQnt, int nSCode, int nOCode, bool bToBoard)
{
    if (!postsStock(sPCode, fQnt))
        return;
    const int site = resolveSite(nOCode);
    if (!modMySQL_Func::ExecText(invnRealSql(sPCode, fQnt, nSCode, site)).Ok())
        return;
    if (modMain::SafeStockAlarm != 0)
        SqlDeferred::AfterCommit([=] { AlertStock(sPCode, site, nSCode, bToBoard); });
}

// ---------------------------------------------------------------- whole lines

bool PostSlipLine(long nKind, const SlipLine& line, int nSign, bool bToBoard)
{
    return nSign >= 0 ? RepostSlipLine(nKind, SlipLine{}, line, bToBoard)
                      : RepostSlipLine(nKind, line, SlipLine{}, bToBoard);
}

bool RepostSlipLine(long nKind, const SlipLine& oldLine, const SlipLine& newLine, bool bToBoard)
{
    std::vector<StockMove> moves;
    try {
        SqlTransaction tx;
        addLine(tx, nKind, oldLine, -1, moves);
        addLine(tx, nKind, newLine, 1, moves);
        if (!tx.Commit())
            return false;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("PostSlipLine"), ErrObjKind::Module, QStringLiteral("modMain_SQL_Trans"));
        return false;
    }
    runAlerts(moves, bToBoard);
    return true;
}

bool PostMoneyLine(long nKind, const QString& sCCode, double fAmount, double fDC, double fUsePoint, int nSign)
{
    const double change = -nSign * BalanceRule::MoneyBalance(fAmount, fDC, fUsePoint);
    if (change == 0)
        return true;
    // The result, not the library's last error: a statement refused before
    // it was sent (a lost transaction session) sets none.
    return modMySQL_Func::ExecText(custBalnSql(sCCode, change, nKind)).Ok();
}

// ---------------------------------------------------------------- month bases

void InsertCustBase(const QString& sCCode, double fBalnBuy, double fBalnSale, const QString& sYYYYMM)
{
    const QString month = sYYYYMM.isEmpty() ? QDate::currentDate().toString(QStringLiteral("yyyyMM")) : sYYYYMM;
    modMySQL_Func::ExecSql(custBaseInsertSql(sCCode, fBalnBuy, fBalnSale, month));
}

void CreateCustBase(const QString& sCCode, double fBalnBuy, double fBalnSale)
{
    SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT DISTINCT yyyymm FROM cust_base WHERE yyyymm <> '000000' ORDER BY yyyymm"));
    if (!q.Ok()) {
        q.Report(QStringLiteral("CreateCustBase"), ErrObjKind::Module, QStringLiteral("modMain_SQL_Trans"));
        return;
    }
    QStringList months{QStringLiteral("000000")};
    for (const SqlRow& r : q.Rows())
        months << r.Text(0);

    // All rows or none: a customer with only some of its month bases would
    // show a wrong balance in every month that lacks one.
    SqlTransaction tx;
    for (const QString& m : months)
        tx.Execute(QStringLiteral("INSERT INTO cust_base (yyyymm, ccode, baln_buy, baln_sale) VALUES (?, ?, ?, ?)"),
                   {m, sCCode, fBalnBuy, fBalnSale});
    tx.Commit();
}

void InsertInvnBase(const QString& sPCode, int nOCode, int nSCode, const QString& sYYYYMM, const QString& sInDate,
                    double fPrice, double fQnt)
{
    modMySQL_Func::ExecSql(invnBaseInsertSql(sPCode, nOCode, nSCode, sYYYYMM, sInDate, fPrice, fQnt));
}

void InsertInvnReal(const QString& sPCode, int nOCode, int nSCode, double fQnt)
{
    modMySQL_Func::ExecSql(invnRealInsertSql(sPCode, nOCode, nSCode, fQnt));
}

void CreateProdInvn(const QString& sPCode, double fPrice, QObject* pbar, double fOpenQnt)
{
    RecordsetPtr rs;
    modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT o.code AS ocode, s.code AS scode FROM office o, storehouse s "
                                                    "ORDER BY o.code, s.code"));
    if (!rs || rs->Eof()) {
        modAdoDB::CloseAdoObject(rs);
        return;
    }
    // The bar is reached through its properties, so that no widget is linked here.
    int barMax = std::min(rs->RecordCount(), 32767), barValue = 0;
    if (pbar) {
        pbar->setProperty("maximum", barMax);
        pbar->setProperty("value", 0);
        pbar->setProperty("visible", true);
    }
    // One transaction: a product never stands with only part of its rows.
    SqlTransaction tx;
    for (; !rs->Eof() && !tx.Failed(); rs->MoveNext()) {
        const int ocode = int(VbVal(rs->Fields(0)));
        const int scode = int(VbVal(rs->Fields(1)));
        const double qnt = (fOpenQnt != 0 && ocode == modMain::CurSiteCode && scode == 1) ? fOpenQnt : 0.0;
        tx.Exec(invnBaseInsertSql(sPCode, ocode, scode, QStringLiteral("000000"), QStringLiteral("0000-00-00"), fPrice, qnt));
        tx.Exec(invnRealInsertSql(sPCode, ocode, scode, qnt));
        if (pbar) {
            barValue = barValue >= barMax ? 0 : barValue + 1;
            pbar->setProperty("value", barValue);
        }
    }
    tx.Commit();
    modAdoDB::CloseAdoObject(rs);
    if (pbar)
        pbar->setProperty("visible", false);
}

// ---------------------------------------------------------------- user log

void WriteUserLog(const QString& sBigo)
{
    // The administrator is the code "00" itself, never logged.
    if (modMain::CurUserCode == QLatin1String("00") || !modMain::UseUserLog)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    modMySQL_Func::ExecSql(QStringLiteral("INSERT INTO userlog (ucode, logdate, logtime, bigo) VALUES (") +
                           Quote(modMain::CurUserCode) + QStringLiteral(", ") +
                           Quote(now.toString(QStringLiteral("yyyy-MM-dd"))) + QStringLiteral(", ") +
                           Quote(now.toString(QStringLiteral("HH:mm"))) + QStringLiteral(", ") + Quote(sBigo) +
                           QLatin1Char(')'));
}
}
