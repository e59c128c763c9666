#include "pos/PosApprovalLink.h"
#include "core/db/modLockMon.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modMsgBox.h"
#include "pos/modVan.h"

namespace PosApprovalLink {
namespace {
const QString kReceiptCols = QStringLiteral("code, ccode, dealdate, deallistno, amount, dc, savepoint, usepoint");

CardReceipt fromRow(const SqlRow& r)
{
    CardReceipt c;
    c.code = r.Int(0);
    c.ccode = r.Text(1);
    c.dealdate = r.Text(2);
    c.deallistno = r.Text(3);
    c.amount = r.Num(4);
    c.dc = r.Num(5);
    c.savepoint = r.Num(6);
    c.usepoint = r.Num(7);
    return c;
}

// A date "YYYY-MM-DD" in or before the closing month.
bool inClosedMonth(const QString& date)
{
    const QString ym = date.left(7).remove(QLatin1Char('-'));
    return ym.size() == 6 && modLockMon::DateInClosedMonth(ym);
}
}

bool FindCardReceipt(const QString& agreeNo, double amount, CardReceipt& out)
{
    const QString no = agreeNo.trimmed();
    if (no.isEmpty())
        return false;
    const SqlResult sale = modMySQL_Func::Query(
        QStringLiteral("SELECT fcode FROM vanoutdata WHERE agreeno = ? AND fcode <> '' ORDER BY code DESC LIMIT 1"), {no});
    if (sale.Failed())
        return false;
    SqlResult q;
    if (!sale.Value().isEmpty())
        q = modMySQL_Func::Query(QStringLiteral("SELECT ") + kReceiptCols +
                                     QStringLiteral(" FROM receive WHERE deallistno = ? AND type IN (5, 8) AND "
                                                    "(TRIM(bigo) = ? OR TRIM(approveno) = ?) ORDER BY code DESC LIMIT 1"),
                                 {sale.Value(), no, no});
    else
        q = modMySQL_Func::Query(QStringLiteral("SELECT ") + kReceiptCols +
                                     QStringLiteral(" FROM receive WHERE type IN (5, 8) AND (TRIM(bigo) = ? OR "
                                                    "TRIM(approveno) = ?) AND amount = ? ORDER BY code DESC LIMIT 1"),
                                 {no, no, amount});
    if (!q.Ok() || q.Empty())
        return false;
    out = fromRow(q.Row(0));
    return true;
}

Reversal ReverseReceipt(int receiveCode)
{
    Reversal outcome = Reversal::Failed;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // The stored row, not what a window shows, is what gets taken back.
        const SqlResult q = tx.Query(QStringLiteral("SELECT ") + kReceiptCols +
                                         QStringLiteral(" FROM receive WHERE code = ? FOR UPDATE"),
                                     {receiveCode});
        if (!q.Ok())
            return false;
        if (q.Empty()) {
            outcome = Reversal::Gone;
            return false;
        }
        const CardReceipt c = fromRow(q.Row(0));
        if (inClosedMonth(c.dealdate)) {
            outcome = Reversal::ClosedMonth;
            return false;
        }
        if (tx.Execute(QStringLiteral("DELETE FROM receive WHERE code = ?"), {receiveCode}).status() !=
            SqlResult::Status::Done)
            return false;
        if (!modMain_SQL_Trans::PostMoneyLine(1, c.ccode, c.amount, c.dc, c.usepoint, -1))
            return false;
        modMain_SQL_Trans::UpdateCustPoint(c.ccode, c.usepoint - c.savepoint);
        outcome = Reversal::Done;
        return !tx.Failed();
    });
    if (!r.Ok() && outcome == Reversal::Done)
        outcome = Reversal::Failed;
    return outcome;
}

bool PendingApproval(const QString& saleNo, long tranType)
{
    using namespace modVan;
    if (saleNo.isEmpty())
        return false;
    const SqlResult in = modMySQL_Func::Query(
        QStringLiteral("SELECT danno, cardgu, cardno, yearmon, price, allot FROM vanindata WHERE fcode = ? AND "
                       "cashcard = ? ORDER BY code DESC LIMIT 1"),
        {saleNo, QString::number(tranType)});
    const SqlResult out = modMySQL_Func::Query(
        QStringLiteral("SELECT response, buycom, buyiino, agreedate, agreeweek, unino, agreeno, outcom, memno, memcom, "
                       "tradeno FROM vanoutdata WHERE fcode = ? ORDER BY code DESC LIMIT 1"),
        {saleNo});
    if (!in.Ok() || !out.Ok() || in.Empty() || out.Empty())
        return false;
    const SqlRow i = in.Row(0), o = out.Row(0);
    const QString agreeNo = o.Text(6).trimmed();
    // A cancelled approval is no payment any more.
    const SqlResult cancelled = modMySQL_Func::Query(
        QStringLiteral("SELECT COUNT(*) FROM vanindata WHERE cashcard IN ('1', '3') AND agreeno = ?"), {agreeNo});
    if (!cancelled.Ok() || cancelled.Value().toInt() > 0)
        return false;
    const SqlResult paid =
        tranType == TranCardApproval
            ? modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM receive WHERE deallistno = ? AND type = 5 AND "
                                                  "(TRIM(bigo) = ? OR TRIM(approveno) = ?)"),
                                   {saleNo, agreeNo, agreeNo})
            : modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM receive WHERE deallistno = ?"), {saleNo});
    if (!paid.Ok() || paid.Value().toInt() > 0)
        return false;

    VanReq.FCode = saleNo;
    VanReq.TermNo = i.Text(0);
    VanReq.KeyedIn = i.Text(1) == QLatin1String("@");
    VanReq.CardNo = i.Text(2);
    VanReq.YearMon = i.Text(3);
    VanReq.Amount = QString::number(qint64(i.Num(4)));
    VanReq.Allot = i.Text(5);
    VanRes.CardNo = i.Text(2);
    VanRes.Response = o.Text(0);
    VanRes.BuyCom = o.Text(1);
    VanRes.BuyIINo = o.Text(2);
    VanRes.AgreeDate = o.Text(3);
    VanRes.AgreeWeek = o.Text(4);
    VanRes.UniNo = o.Text(5);
    VanRes.AgreeNo = o.Text(6);
    VanRes.OutCom = o.Text(7);
    VanRes.MemNo = o.Text(8);
    VanRes.MemCom = o.Text(9);
    VanRes.TradeNo = o.Text(10);
    return true;
}

bool CardCompanyOf(const QString& issuerName, int& code, QString& name, double& feeRate)
{
    name = modCompileEnv::LeftByte(issuerName.trimmed(), 30, true);
    const SqlResult q =
        modMySQL_Func::Query(QStringLiteral("SELECT code, name, fee FROM crcard WHERE name = ? ORDER BY code LIMIT 1"), {name});
    if (q.Ok() && !q.Empty()) {
        code = q.Row(0).Int(0);
        name = q.Row(0).Text(1);
        feeRate = q.Row(0).Num(2);
        return true;
    }
    // Two workstations may take the same next code: the key refuses the
    // second, which tries the code after it.
    for (int attempt = 0; q.Ok() && attempt < 5; ++attempt) {
        const SqlResult next = modMySQL_Func::Query(QStringLiteral("SELECT COALESCE(MAX(code), 0) + 1 FROM crcard"));
        if (!next.Ok())
            break;
        const int c = next.Value().toInt();
        const SqlResult ins = modMySQL_Func::Execute(
            QStringLiteral("INSERT INTO crcard (code, name, fee, setday) VALUES (?, ?, 0, 0)"), {c, name});
        if (ins.status() == SqlResult::Status::Done) {
            code = c;
            feeRate = 0;
            return true;
        }
        if (ins.ErrorNumber() != 1062)
            break;
    }
    modMsgBox::MsgInfo(QStringLiteral("신용카드 자동생성 중 실패하였습니다."));
    return false;
}
}
