/*
 * Computes customer balances and opening stock as a month base plus the movements after it, and
 * fills the report work tables from them. Reads go through three helpers that raise VbError
 * instead of giving back a partial figure; a public function either lets that error pass or shows
 * the report and answers failure. Work-table writes use the shared report connection, which must
 * be open, and run inside a WorkBatch that is committed after the last row. The month helpers turn
 * a date into the base month and back into the first day from which movements count.
 */
#include "core/db/modMain_SQL_Balance.h"
#include "core/db/StockBalance.h"
#include "core/db/BalanceRule.h"
#include "core/db/LedgerEngine.h"
#include "core/db/SqlText.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modReport.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include <QDate>
#include <QHash>
#include <algorithm>

namespace {
const QString kModule = QStringLiteral("modMain_SQL");

// A query whose failure must stop the computation: the query services have
// shown their box; the caller's handler sees the error.
// A failed read raises the server's error number and text, once, for the
// caller's handler.
RecordsetPtr openOrRaise(const QString& sql, const SqlValues& values = {})
{
    // A query that succeeds without a record set raises too; number 91 stands in when the result
    // carries no error number of its own.
    SqlResult q = modMySQL_Func::Query(sql, values);
    if (!q.Ok() || !q.Records())
        throw VbError(q.ErrorNumber() ? q.ErrorNumber() : 91, kModule, q.ErrorText());
    return q.TakeRecords();
}

// Takes the first column of the first row, so the statement should select a single value. No row
// gives empty text, while a failed query raises, which keeps "nothing found" apart from "not
// read".
QString valueOrRaise(const QString& sql, const SqlValues& values = {})
{
    RecordsetPtr rs = openOrRaise(sql, values);
    return (rs->TotalRows() == 0 || rs->FieldCount() == 0) ? QString() : rs->Value(0, 0);
}

double sumOrRaise(const QString& sql, const SqlValues& values = {}) { return VbVal(valueOrRaise(sql, values)); }

QDate parseDate(const QString& s)
{
    // The second format catches months and days without a leading zero, such as "2024-3-5". The
    // result may still be invalid, so a caller has to test it.
    const QString t = s.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyy-M-d"));
    return d;
}

// Only -1 stands for the logged-in site. 0 passes through unchanged, and GetCustPrev then sets no
// site condition.
int siteOf(int nOCode) { return nOCode == -1 ? int(modMain::CurSiteCode) : nOCode; }

AdoConnection& workDb()
{
    // The connection is tested at each call because it is a shared global. The dereference below
    // relies on NoRecordset not returning.
    if (!modReport::g_oRptConn || modReport::g_oRptConn->State() != AdoConnection::StateOpen)
        SqlText::NoRecordset(kModule);
    return *modReport::g_oRptConn;
}

// Closes the progress window on every way out.
struct ProgressGuard {
    // Stays false when no window was asked for, which turns step and the destructor into no-ops;
    // callers can therefore step without a test.
    bool on = false;
    void open(const QString& title, long long steps)
    {
        UserPrompt::ProgressStart(title, steps);
        // Set after the start call, so a start that throws is not followed by a finish.
        on = true;
    }
    void step()
    {
        if (on)
            UserPrompt::ProgressStep();
    }
    ~ProgressGuard()
    {
        if (on)
            UserPrompt::ProgressFinish();
    }
};

}

namespace modMain_SQL {

// "2024-03-15" gives "202403". A text that is no full date falls back to its digits, so "2024-03"
// gives "202403" as well; a text without digits gives an empty month.
QString MonthOfDate(const QString& sDate)
{
    const QDate d = parseDate(sDate);
    if (d.isValid())
        return d.toString(QStringLiteral("yyyyMM"));
    QString digits;
    for (QChar ch : sDate)
        if (ch.isDigit())
            digits += ch;
    return digits.left(6);
}

QString BaseStartDay(const QString& sYYYYMM)
{
    if (sYYYYMM.isEmpty())
        return QStringLiteral("-01");
    // Shorter texts are padded on the left: "202403" becomes "2024-03-01", while "2403" becomes
    // "002403" and then "0024-03-01".
    const QString m = sYYYYMM.rightJustified(6, QLatin1Char('0'));
    return m.left(4) + QLatin1Char('-') + m.mid(4, 2) + QStringLiteral("-01");
}

QString DayBefore(const QString& sDate)
{
    const QDate d = parseDate(sDate);
    if (!d.isValid())
        throw VbError(13, kModule, QStringLiteral("Type mismatch"));
    // Calendar arithmetic carries over month ends: "2024-03-01" gives "2024-02-29".
    return d.addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
}

// ---------------------------------------------------------------------------
// Customer balances and month bases

double GetCustBalnAt(const QString& sCCode, long nKind, const QString& sDate, const QString& sFrom,
                     const QString& sDealListNo)
{
    // Leaves before BalanceRule is asked for column and table names, which are chosen here for
    // sides 0 and 1 alone. A negative side gives 0 as well.
    if (nKind > 1 || nKind < 0)
        return 0;
    double base = 0;
    QString from = sFrom;
    // With a start date given, base stays 0 and the result is a net movement, not a balance.
    if (from.isEmpty()) {
        RecordsetPtr rs = openOrRaise(
            QStringLiteral("SELECT yyyymm, ") + BalanceRule::BaseBalanceColumn(int(nKind))
                + QStringLiteral(" FROM cust_base WHERE ccode = ? AND yyyymm <= ? ORDER BY yyyymm DESC LIMIT 1"),
            {sCCode, MonthOfDate(sDate)});
        if (!rs->Eof()) {
            // The base amount and the start day must come from the same row: movements count from
            // the first day of the base month, so a later start would drop some and an earlier one
            // would count them twice.
            from = BaseStartDay(rs->Fields(0));
            base = VbVal(rs->Fields(1));
        }
        // No base row at all: every movement up to the date counts.
        modAdoDB::CloseAdoObject(rs);
    }
    // Both sums share this condition and its values, so the order of the values must follow the
    // placeholders. Both end dates are included.
    QString cond = QStringLiteral(" WHERE dealdate BETWEEN ? AND ? AND ccode = ?");
    SqlValues values{from, sDate, sCCode};
    // The number limit applies to the whole period, not just to the last day.
    if (!sDealListNo.isEmpty()) {
        cond += QStringLiteral(" AND deallistno <= ?");
        values.push_back(sDealListNo);
    }
    const double lines = sumOrRaise(QStringLiteral("SELECT SUM(total) FROM ")
                                    + BalanceRule::LineTable(int(nKind)) + cond
                                    + QStringLiteral(" AND ") + BalanceRule::LineBalanceWhere(), values);
    const double money = sumOrRaise(QStringLiteral("SELECT SUM(") + BalanceRule::MoneyBalanceSql()
                                    + QStringLiteral(") FROM ") + BalanceRule::MoneyTable(int(nKind))
                                    + cond, values);
    return (lines + base) - money;
}

namespace {
QString lastMonBase(const QString& table, const QString& sDate)
{
    const QString sql = QStringLiteral("SELECT MAX(yyyymm) FROM ") + table;
    if (sDate.isEmpty())
        return valueOrRaise(sql);
    return valueOrRaise(sql + QStringLiteral(" WHERE yyyymm <= ?"), {MonthOfDate(sDate)});
}
}

QString GetLastMonBaseCust(const QString& sDate)
{
    try {
        return lastMonBase(QStringLiteral("cust_base"), sDate);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetLastMonBaseCust"), ErrObjKind::Module, kModule);
        return {};
    }
}

QString GetLastMonBaseInvn(const QString& sDate)
{
    try {
        // With a date the month comes from StockBalance, which also supplies the rows of
        // GetStockList; without one the table's maximum is read directly.
        return sDate.isEmpty() ? lastMonBase(QStringLiteral("invn_base"), sDate) : StockBalance::BaseMonth(sDate);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetLastMonBaseInvn"), ErrObjKind::Module, kModule);
        return {};
    }
}

bool GetCustPrev(const QString& sDate, const QString& sCCode, long nKind, bool bSum, bool bProgress,
                 bool bBothOnly, const QString& sCharge, bool bVoucherCharge, int nOCode,
                 const QString& sCodeCond)
{
    const int site = siteOf(nOCode);
    // Declared outside the try block, so the window closes when the function returns, also after a
    // failure has been reported.
    ProgressGuard progress;
    try {
        const int sides = (nKind == 0 || nKind == 1) ? 1 : 2;
        // The total must match the steps taken below: one after clearing, one after the
        // carry-forward and two per side. Both sides make 6 = 1 + 1 + 4.
        if (bProgress)
            progress.open(QStringLiteral("미수금 계산중..."), 2 + 2 * sides);
        // Called for its exception alone. It stands before the clearing, so a bad date leaves the
        // earlier rows of prevbaln in place.
        DayBefore(sDate);  // a date that is none stops here
        // From here on the earlier rows are gone, even when a later step fails, so the contents
        // count only after a true result.
        if (!modReport::ClearTable(QStringLiteral("prevbaln")))
            return false;
        progress.step();

        // A customer code or code condition makes the site void.
        LedgerEngine::CarryQuery q;
        q.date = sDate;
        // Any other kind, negative ones included, means both sides.
        q.side = (nKind == 0 || nKind == 1) ? int(nKind) : 2;
        q.custCode = sCCode;
        // A customer code wins over the code condition, and that over the site. sCodeCond joins
        // the statement text as it stands, so it must be a complete comparison whose left side is
        // c.code.
        if (sCCode.isEmpty() && !sCodeCond.isEmpty()) {
            q.custCond = QStringLiteral(" AND c.code ") + sCodeCond;
        } else if (sCCode.isEmpty() && site > 0) {
            q.custCond = QStringLiteral(" AND c.ocode = ?");
            q.custValues.push_back(site);
        }
        q.bothOnly = bBothOnly;
        // The customers are always those of the person; with the line's
        // person only that person's own lines count, and the month base,
        // which holds every person's lines, does not: they count from the
        // first day.
        if (!sCharge.isEmpty()) {
            // Appended after a possible site condition, with its value pushed in the same order:
            // site 3 and a person give "c.ocode = ?" then "c.charge = ?" with the values 3 and the
            // person.
            q.custCond += QStringLiteral(" AND c.charge = ?");
            q.custValues.push_back(sCharge);
            if (bVoucherCharge) {
                q.moveCond = QStringLiteral(" AND s.charge = ?");
                q.moveValues.push_back(sCharge);
                q.base = LedgerEngine::CarryBase::None;
            }
        }
        const LedgerEngine::Carries carries = LedgerEngine::CarryForward(q);
        if (!carries.ok)
            throw VbError(carries.failure.ErrorNumber() ? carries.failure.ErrorNumber() : 91, kModule,
                          carries.failure.ErrorText());
        progress.step();

        AdoConnection& w = workDb();
        WorkBatch batch(w);
        const QString ins = QStringLiteral(
            "INSERT INTO prevbaln (ccode, baln_buy, baln_sale, compname, compalias) VALUES (?, ?, ?, ?, ?)");
        // The summed row is written even when no customer matched, as "000000" with 0 and 0, so a
        // report finds its row.
        if (bSum) {
            double buy = 0, sale = 0;
            for (const LedgerEngine::Carry& c : carries.rows) {
                buy += c.Side(0);
                sale += c.Side(1);
            }
            w.Execute(ins, {QStringLiteral("000000"), buy, sale, QString(), QString()});
        } else {
            for (const LedgerEngine::Carry& c : carries.rows)
                w.Execute(ins, {c.ccode, c.Side(0), c.Side(1), c.compname, c.compalias});
        }
        batch.commit();
        for (int i = 0; i < 2 * sides; ++i)
            progress.step();
        return true;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetCustPrev"), ErrObjKind::Module, kModule);
        return false;
    }
}

// ---------------------------------------------------------------------------
// Report work tables

namespace {
// Copies the rows of a master query into the columns of a work table,
// unless it holds rows. numeric: which columns are numbers. The copy is all
// or nothing.
void loadList(const QString& proc, const QString& table, const QString& sql, const QString& columns,
              const QVector<bool>& numeric, const QString& progressTitle)
{
    // The first fill wins: a caller that wants fresh rows has to clear the table beforehand.
    if (modReport::CountData(table) > 0)
        return;
    ProgressGuard progress;
    RecordsetPtr rs;
    try {
        rs = openOrRaise(sql);
        if (!progressTitle.isEmpty())
            progress.open(progressTitle, rs->RecordCount());
        AdoConnection& w = workDb();
        WorkBatch batch(w);
        WorkRows out(w, table, columns);
        const size_t n = rs->TotalRows();
        // The flags set how many columns are copied. The SELECT list, the column list and the
        // flags must keep the same length and order, or values land in the wrong column.
        const int cols = int(numeric.size());
        for (size_t r = 0; r < n; ++r) {
            for (int c = 0; c < cols; ++c) {
                const QString v = rs->Value(r, c);
                if (numeric[c])
                    out << VbVal(v);
                else
                    out << v;
            }
            out.end();
            progress.step();
        }
        out.finish();
        batch.commit();
        modAdoDB::CloseAdoObject(rs);
    } catch (const VbError& e) {
        modAdoDB::CloseAdoObject(rs);
        ErrorReport::Show(e, proc, ErrObjKind::Module, kModule);
    }
}
}

// The join with product_d leaves out products that have no row for the logged-in site, while one
// without a class stays, with an empty class name. A table that already holds rows is kept even if
// it was filled with the other bWithHidden setting.
void LoadTmpProduct(bool bNoProgress, bool bWithHidden, const QString& sTable)
{
    QString sql = QStringLiteral(
        "SELECT p.code, p.code2, p.bcode, p.name, p.norm, p.packqnt, p.bigo, p.classcode, IFNULL(c.name, ''),"
        " p.bmanage, p.unit, p.pic1, d.buyprice, d.saleprice, d.loadplace, d.salecharge"
        " FROM product_m AS p LEFT JOIN pclass AS c ON p.classcode = c.code, product_d AS d"
        " WHERE p.code = d.pcode");
    if (!bWithHidden)
        sql += QStringLiteral(" AND p.hidden = 0");
    sql += QStringLiteral(" AND d.ocode = ") + SqlText::Site();
    loadList(QStringLiteral("LoadTmpProduct"), sTable, sql,
             QStringLiteral("code, code2, bcode, name, norm, packqnt, bigo, clscode, clsname, manage, unit, pic1, buyprice,"
                            " saleprice, loadplace, salecharge"),
             {false, false, false, false, false, true, false, false, false, true, false, false, true, true,
              false, false},
             bNoProgress ? QString() : QStringLiteral("자료 준비중(상품)..."));
}

void LoadTmpSHouse(const QString& sTable)
{
    loadList(QStringLiteral("LoadTmpSHouse"), sTable,
             QStringLiteral("SELECT code, name FROM storehouse WHERE hidden = 0"), QStringLiteral("code, name"), {true, false}, {});
}

void LoadTmpCustomer(bool bNoProgress)
{
    loadList(QStringLiteral("LoadTmpCustomer"), QStringLiteral("tmp_customer"),
             QStringLiteral("SELECT code, compname, compalias, telno1, ceoname, addr1, addr2, bigo, fax"
                            " FROM customer WHERE hidden = 0"),
             QStringLiteral("code, name, alias, tel, ceoname, addr1, addr2, bigo, fax"),
             {false, false, false, false, false, false, false, false, false},
             bNoProgress ? QString() : QStringLiteral("자료 준비중(거래처)..."));
}

// The date check precedes the clearing, as in GetCustPrev. A site or warehouse of 0 or less is a
// success with an empty invnlist, not a failure.
bool GetStockList(const QString& sDate, long nOCode, long nSCode)
{
    try {
        DayBefore(sDate);  // a date that is none stops here
        if (!modReport::ClearTable(QStringLiteral("invnlist")))
            return false;
        // Site and warehouse 0 name none.
        if (nOCode <= 0 || nSCode <= 0)
            return true;
        StockBalance::Scope s;
        s.from = sDate;
        s.site = int(nOCode);
        s.house = int(nSCode);
        s.marks = true;
        const std::vector<StockBalance::Row> rows = StockBalance::Of(s);
        // The month base's quantities are priced at the logged-in site's purchase price.
        QHash<QString, double> price;
        const SqlResult p = modMySQL_Func::Query(QStringLiteral("SELECT pcode, buyprice FROM product_d WHERE ocode = ") + SqlText::Site());
        if (p.Failed())
            throw VbError(p.ErrorNumber(), kModule, p.ErrorText());
        // Codes are compared in upper case, and the highest price wins among those that differ in
        // case: "a1" at 100 and "A1" at 120 give 120. Starting from 0, a negative price ends as 0.
        for (const SqlRow& r : p.Rows())
            price.insert(r.Text(0).toUpper(), std::max(price.value(r.Text(0).toUpper()), r.Num(1)));
        AdoConnection& w = workDb();
        WorkBatch batch(w);
        for (const StockBalance::Row& r : rows) {
            // A product with a base takes this branch even when it also moved, and gets price 0 if
            // none was found. One with movements alone is written without a price; one with
            // neither is skipped.
            if (r.based)
                w.Execute(QStringLiteral("INSERT INTO invnlist (pcode, indate, preqnt, price) VALUES (?, '', ?, ?)"),
                          {r.pcode, r.bf, price.value(r.pcode.toUpper(), 0)});
            else if (r.moved)
                w.Execute(QStringLiteral("INSERT INTO invnlist (pcode, indate, preqnt) VALUES (?, '', ?)"), {r.pcode, r.bf});
        }
        batch.commit();
        return true;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetStockList"), ErrObjKind::Module, kModule);
        return false;
    }
}

// ---------------------------------------------------------------------------
// Receipt sums, finance lists, order lines

double GetSumRecv(const QString& sDate1, const QString& sDate2, const QString& sCCode, long nKind,
                  const QString& sDealListNo, bool bWithDC, bool* pOk)
{
    if (pOk)
        *pOk = true;
    QString sql = QStringLiteral("SELECT ") + (bWithDC ? QStringLiteral("SUM(amount+dc)") : QStringLiteral("SUM(amount)"))
                  + QStringLiteral(" FROM ") + (nKind == 1 ? QStringLiteral("receive") : QStringLiteral("payment"));
    SqlValues values;
    // The statement number is used when both dates are equal and a number is given; the date then
    // plays no part in the condition. Differing dates ignore the number, and an empty sDate2 means
    // the single day sDate1.
    if (sDate1 != sDate2 || sDealListNo.isEmpty()) {
        if (!sDate2.isEmpty()) {
            sql += QStringLiteral(" WHERE dealdate BETWEEN ? AND ?");
            values = {sDate1, sDate2};
        } else {
            sql += QStringLiteral(" WHERE dealdate = ?");
            values = {sDate1};
        }
    } else {
        sql += QStringLiteral(" WHERE deallistno = ?");
        values = {sDealListNo};
    }
    if (!sCCode.isEmpty()) {
        sql += QStringLiteral(" AND ccode = ?");
        values.push_back(sCCode);
    }
    try {
        return sumOrRaise(sql, values);
    } catch (const VbError& e) {
        // The report carries the statement with its values. The 0 returned afterwards looks like a
        // sum of nothing, so pOk is what tells the two apart.
        ErrorReport::Show(e, QStringLiteral("GetSumRecv"), ErrObjKind::Module, kModule, SqlBind::Text(sql, values));
        if (pOk)
            *pOk = false;
        return 0;
    }
}

namespace {
// A function rather than a constant, so the site is read at each call. Loading and counting share
// this text; if they differed, the counts could disagree and the list would reload at every sync.
QString bankCond() { return QStringLiteral("ocode = ") + SqlText::Site() + QStringLiteral(" AND hidden = 0"); }
const QString kCardCond = QStringLiteral("hidden = 0");
}

void GetBankBookList(RecordsetPtr& rs)
{
    modAdoDB::CloseAdoObject(rs);
    // Both finance lists offer the same three column names, so one consumer can show either; card
    // companies fill aname2 with empty text.
    rs = openOrRaise(QStringLiteral("SELECT code, bkname AS aname, name AS aname2 FROM bankbook WHERE ") + bankCond());
}

void GetCRCardList(RecordsetPtr& rs)
{
    modAdoDB::CloseAdoObject(rs);
    rs = openOrRaise(QStringLiteral("SELECT code, name AS aname, '' AS aname2 FROM crcard WHERE ") + kCardCond);
}

namespace {
void syncList(RecordsetPtr& rs, const QString& table, const QString& cond, void (*load)(RecordsetPtr&))
{
    if (!rs)
        SqlText::NoRecordset(kModule);
    // Compares counts, not contents: a list of 5 is reloaded when the table has 4 or 6 matching
    // rows, while a renamed entry leaves it as it is.
    const long count = modMySQL_Func::GetRecordCount(table, cond);
    if (count == rs->RecordCount())
        return;
    load(rs);
}
}

void SyncBankBookList(RecordsetPtr& rs) { syncList(rs, QStringLiteral("bankbook"), bankCond(), &GetBankBookList); }
void SyncCRCardList(RecordsetPtr& rs) { syncList(rs, QStringLiteral("crcard"), kCardCond, &GetCRCardList); }

bool SetOrdDelivery(long nDelType, double fDelQnt, long nOrdNo, long nSeq, const QString& sDealDate)
{
    const SqlResult r = modMySQL_Func::Execute(
        QStringLiteral("UPDATE ordbook_d SET deltype = ?, delqnt = ?, dealdate = ? WHERE ordno = ? AND seq = ?"),
        {int(nDelType), fDelQnt, sDealDate, (long long)nOrdNo, (long long)nSeq});
    // Any status other than Done, not just an error, ends in the box and false.
    if (r.status() == SqlResult::Status::Done)
        return true;
    modMsgBox::MsgInfo(QStringLiteral("납품처리도중 오류가 발생했습니다."));
    return false;
}

double SumOrdChildDelQnt(long nOrdNo, long nSeq, bool bUpdate)
{
    // The line itself is excluded because it may carry its own number as parentseq. Children of 3
    // and 4 give 7; with the line counted in, a second run after an update would give 14.
    const double sum = sumOrRaise(QStringLiteral("SELECT SUM(delqnt) FROM ordbook_d WHERE ordno = ")
                                  + QString::number(nOrdNo) + QStringLiteral(" AND parentseq = ")
                                  + QString::number(nSeq) + QStringLiteral(" AND seq <> ") + QString::number(nSeq));
    if (bUpdate)
        modMySQL_Func::ExecSql(QStringLiteral("UPDATE ordbook_d SET delqnt = ") + SqlText::Num(sum)
                               + QStringLiteral(" WHERE ordno = ") + QString::number(nOrdNo)
                               + QStringLiteral(" AND seq = ") + QString::number(nSeq));
    return sum;
}
}
