/*
 * Keeps estimates in two tables, the header in estimate_m and its lines in estimate_d, and turns
 * an estimate into sales vouchers. Adding, changing or deleting a line moves the header amount by
 * the difference in the same transaction, so both are stored or neither is. A transaction body may
 * run again, so it resets its outcome flags first and leaves messages and results for after the
 * run. Codes and line numbers can come free and be taken again, so the writers accept what the
 * window had loaded and refuse when another record stands there.
 */
#include "estimates/EstimateBook.h"
#include "core/db/modLockMon.h"
#include "core/db/ShownRow.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "vouchers/BookColumns.h"
#include "vouchers/SlipStore.h"

#include <QDate>
#include <cmath>

namespace {
// The limit on attempts that SqlTransaction::Run gets for the writes below.
const int kTries = 5;

// The field name is joined into the SQL text, so it has to be on this list. The flag text tells
// UpdateMaster whether to bind the value as it came or as a number. The columns code and state are
// absent, so they cannot be changed by that way.
bool headerColumn(const QString& f, bool* text)
{
    return BookColumns::Find(f, {"estidate", "derivedate", "title", "refer", "validate", "paytype", "bigo", "extra1", "extra2"},
                             {"amount", "vattype", "gcode"}, text);
}

// The same gate for the column names UpdateLine joins into its statement; mcode and seq are
// absent, so an update cannot move a line to another estimate or number.
bool lineColumn(const QString& f)
{
    static const char* const cols[] = {"pcode", "pname", "pnorm", "unit", "qnt", "price", "amount", "vat", "dtlbigo"};
    for (const char* c : cols)
        if (f == QLatin1String(c))
            return true;
    return false;
}

// Ten percent of the amount, brought to a whole number by the rounding option: for 1234 the raw
// 123.4 becomes 123 with option 1, 124 with option 2 and 123 when cut.
double vatOf(double a)
{
    switch (modMain::VatRounding) {
    case 1: return modMath::RoundNum(a * 0.1, 0);
    case 2: return modMath::RoundUpNum(a * 0.1, 0);
    default: return modMath::TruncNum(a * 0.1, 0);
    }
}

const QString kMissing = QStringLiteral("견적서 자료를 찾을 수 없습니다.\r\n다른 곳에서 삭제되었는지 견적서를 다시 조회하세요.");

// The total of a line read under its lock; missing when it has gone.
bool lockedTotal(SqlTransaction& tx, const QString& code, int seq, double& total, bool& missing)
{
    // The lock holds the line until the transaction ends, so the total read here is still the one
    // being replaced when the header is moved. False with missing set means no such line; false
    // with missing untouched means the query failed.
    SqlResult q = tx.Query(QStringLiteral("SELECT amount + vat FROM estimate_d WHERE mcode = ? AND seq = ? FOR UPDATE"), {code, seq});
    if (!q.Ok())
        return false;
    missing = q.Empty();
    total = VbVal(q.Value());
    return !missing;
}

// The line and its estimate as the window shows them, read under their
// locks: a purge frees estimate codes and a delete line numbers.
bool lineShown(SqlTransaction& tx, const ShownRow* shown, const QString& code, int seq, bool& missing, bool& stale)
{
    // Without a ShownRow there is nothing to compare and the check passes. The join brings the
    // header in, so a line whose code now belongs to another estimate can be told apart too.
    return !shown || shown->Meets(tx, QStringLiteral("estimate_d AS d JOIN estimate_m AS m ON m.code = d.mcode"),
                                  QStringLiteral("d.mcode = ? AND d.seq = ?"), {code, seq}, missing, stale);
}

// What a refused change says; true when it was refused as not shown.
bool toldStale(bool stale)
{
    // Callers ask this before they look at the general result, so a stale row gets its own message
    // and not the one for a database error.
    if (stale)
        ChangedElsewhere::TellGone();
    return stale;
}

// The header amount after a change of delta, read under the row's lock.
bool moveAmount(SqlTransaction& tx, const QString& code, double delta, double* amount)
{
    // The change is added in the database rather than written as a finished sum, so two
    // workstations changing different lines both count. A change of practically 0 skips the
    // statement, while the amount is still read when the caller wants it.
    if (std::fabs(delta) > 1e-9 &&
        !tx.Execute(QStringLiteral("UPDATE estimate_m SET amount = amount + ? WHERE code = ?"), {delta, code}).Ok())
        return false;
    if (amount) {
        SqlResult q = tx.Query(QStringLiteral("SELECT amount FROM estimate_m WHERE code = ?"), {code});
        if (!q.Ok())
            return false;
        *amount = VbVal(q.Value());
    }
    return true;
}
}

namespace EstimateBook {
// For 3 at 1100 with the tax included, a is 3300, the amount 3300 / 1.1 = 3000 and the tax the
// remaining 300. Exempt gives 3300 and 0; the default mode gives 3300 and adds 330.
void CalcLine(double q, double p, int vatMode, bool vatHidden, double& amount, double& vat)
{
    if (vatHidden) {
        // With the tax hidden the line keeps its whole product and no tax, whatever the mode;
        // ToSales splits it later through SplitTotal.
        amount = modMath::RoundNum(q * p, modMain::AmountDecimals);
        vat = 0;
        return;
    }
    const double a = modMath::RoundNum(q * p, 0);
    switch (vatMode) {
    case VatIncluded:
        amount = modMath::RoundNum(a / 1.1, modMain::AmountDecimals);
        // Taken as the rest and not as a rounded tenth, so that amount and tax add up to a
        // exactly: 1000 gives 909 and 91 with no decimals.
        vat = a - amount;
        break;
    case VatExempt:
        amount = a;
        vat = 0;
        break;
    default:
        amount = a;
        vat = vatOf(a);
        break;
    }
}

// Splits a figure that was stored without its tax. For 11000, tax included gives 10000, 1000 and
// 11000; exempt gives 11000, 0 and 11000; the default mode gives 11000, 1100 and 12100, so there
// the total grows beyond t.
void SplitTotal(double t, int vatMode, double& supply, double& tax, double& total)
{
    switch (vatMode) {
    case VatIncluded:
        supply = modMath::RoundNum(t / 1.1, modMain::AmountDecimals);
        tax = t - supply;
        total = t;
        break;
    case VatExempt:
        supply = t;
        tax = 0;
        total = t;
        break;
    default:
        supply = t;
        tax = vatOf(t);
        total = t + tax;
        break;
    }
}

// "2026-12-17" with user "1" gives "26121701". A longer user code keeps its last two characters. A
// date that does not parse leaves just the two user characters, which SaveNewLine recognises by
// the length.
QString CodePrefix(const QString& sDate, const QString& sUserCode)
{
    const QDate d = QDate::fromString(sDate.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.toString(QStringLiteral("yyMMdd")) + sUserCode.rightJustified(2, QLatin1Char('0')).right(2);
}

// An empty code creates the header together with its first line; a given code adds a line to that
// estimate. The arguments code, seq, amount and rows are written after the commit, so a failure
// leaves the caller's values as they were.
bool SaveNewLine(QString& code, const EstimateHeader& h, const EstimateLine& l, int& seq, double* amount, RowNos* rows)
{
    enum { None, Master, Detail, Overflow, Gone, Other, Date } failedAt = None;
    QString newCode;
    int newSeq = 0;
    RowNos made;
    double after = 0;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            failedAt = None;
            // Begins again from the caller's code on each attempt. If a generated code were kept
            // after a collision, the next attempt would take the branch for an existing estimate
            // and add the line to another workstation's header.
            newCode = code;
            if (newCode.isEmpty()) {
                const QString prefix = CodePrefix(h.estidate, modMain::CurUserCode);
                // Six digits of the date and two of the user; anything else means the date was not
                // valid, and no code may be built on it.
                if (prefix.size() != 8) {
                    failedAt = Date;
                    return false;
                }
                SqlResult q = tx.Query(SqlLike::LastCode(QStringLiteral("estimate_m"), prefix.size()),
                                       SqlLike::LastCodeBounds(prefix));
                if (!q.Ok()) {
                    failedAt = Master;
                    return false;
                }
                // Continues from the highest code found under this prefix; an empty result means
                // the serials of that day and user are used up.
                newCode = SqlLike::NextCode(prefix, q.Value());
                if (newCode.isEmpty()) {
                    failedAt = Overflow;
                    return false;
                }
                // The header goes in with h.amount as given, and moveAmount adds the line's total
                // further down. The caller therefore passes an amount without this line: 0 with a
                // first line of 11000 ends as 11000.
                SqlResult m = tx.Execute(
                    QStringLiteral("INSERT INTO estimate_m (code, ocode, ccode, estidate, derivedate, title, amount, vattype, "
                                   "refer, validate, paytype, bigo, state, gcode, extra1, extra2) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)"),
                    {newCode, int(modMain::CurSiteCode), h.ccode, h.estidate, h.derivedate, h.title, h.amount, h.vattype,
                     h.refer, h.validate, h.paytype, h.bigo, h.gcode, h.extra1, h.extra2});
                // 1062 is MySQL's duplicate key error. It asks for another attempt, which reads
                // the last code afresh, and is not reported as a failed save.
                if (m.ErrorNumber() == 1062) {
                    tx.RetryLaterTold(SqlLike::CodeTakenText());  // another workstation took the code
                    return false;
                }
                if (!m.Ok() || m.Affected() < 1) {
                    failedAt = Master;
                    return false;
                }
                made.header = QString::number(m.InsertId());
            } else {
                // Locking the header makes two workstations adding lines to one estimate take
                // turns, so the highest line number read below is not shared by both. It also
                // shows whether the estimate still exists.
                SqlResult q = tx.Query(QStringLiteral("SELECT rowno FROM estimate_m WHERE code = ? FOR UPDATE"), {newCode});
                if (!q.Ok() || q.Empty()) {
                    failedAt = q.Ok() ? Gone : Detail;
                    return false;
                }
                made.header = q.Value();
                // The row number identifies the record where the code cannot. A caller that passes
                // no rows, or an empty header in it, skips this comparison.
                if (rows && !rows->header.isEmpty() && made.header != rows->header) {
                    failedAt = Other;  // the code came free and another estimate took it
                    return false;
                }
            }
            SqlResult q = tx.Query(QStringLiteral("SELECT MAX(seq) FROM estimate_d WHERE mcode = ?"), {newCode});
            if (!q.Ok()) {
                failedAt = Detail;
                return false;
            }
            newSeq = int(VbVal(q.Value())) + 1;
            // A line without a product code is stored under "000000", the code ToSales lets
            // through without looking for a product.
            SqlResult d = tx.Execute(QStringLiteral("INSERT INTO estimate_d (mcode, seq, pcode, pname, pnorm, unit, qnt, price, "
                                                    "amount, vat, dtlbigo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                     {newCode, newSeq, l.pcode.isEmpty() ? QStringLiteral("000000") : l.pcode, l.pname, l.pnorm,
                                      l.unit, l.qnt, l.price, l.amount, l.vat, l.dtlbigo});
            if (d.ErrorNumber() == 1062) {
                tx.RetryLater();
                return false;
            }
            if (!d.Ok() || d.Affected() < 1) {
                failedAt = Detail;
                return false;
            }
            made.line = QString::number(d.InsertId());
            if (!moveAmount(tx, newCode, l.Total(), &after)) {
                failedAt = Detail;
                return false;
            }
            return true;
        },
        kTries);
    // A failure that set no reason, such as one at the commit, ends in the default message.
    if (!r.Ok()) {
        switch (failedAt) {
        case Overflow: modMsgBox::MsgInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다.")); break;
        case Gone: modMsgBox::MsgInfo(kMissing); break;
        case Other: ChangedElsewhere::TellGone(); break;
        case Date: modMsgBox::MsgInfo(QStringLiteral("견적일자를 올바르게 입력하세요.")); break;
        case Master: modMsgBox::MsgWarn(QStringLiteral("자료 저장중 Master에서 오류가 발생했습니다.")); break;
        default: modMsgBox::MsgWarn(QStringLiteral("자료 저장중 Detail에서 오류가 발생했습니다.")); break;
        }
        return false;
    }
    code = newCode;
    seq = newSeq;
    if (amount)
        *amount = after;
    if (rows)
        *rows = made;
    return true;
}

// Writes one header field at once, outside any line change. An unlisted field returns false
// without a message, while a failed statement or a vanished estimate is told to the user.
bool UpdateMaster(const QString& code, const QString& field, const SqlValue& value, const QString& shownRowNo)
{
    if (code.trimmed().isEmpty()) {
        modMsgBox::MsgWarn(QStringLiteral("전표코드 정의 오류입니다."));
        return false;
    }
    bool text = false;
    if (!headerColumn(field, &text))
        return false;
    const SqlValue v = text ? value : SqlValue(double(VbVal(value.toText())));
    QString sql = QStringLiteral("UPDATE estimate_m SET ") + field + QStringLiteral(" = ? WHERE code = ?");
    SqlValues values{v, code};
    // With the row number in the condition, a code now used by another estimate matches nothing,
    // and that estimate stays untouched.
    if (!shownRowNo.isEmpty()) {
        sql += QStringLiteral(" AND rowno = ?");
        values.emplace_back(shownRowNo);
    }
    SqlResult r = modMySQL_Func::Execute(sql, values);
    if (r.Failed()) {
        modMsgBox::MsgWarn(QStringLiteral("견적서 정보를 저장하지 못했습니다."));
        return false;
    }
    // No changed row can simply mean that the value was the same as before, which counts as
    // success. The second query separates that from an estimate that is gone and from a code that
    // now has another row number.
    if (r.NoChange()) {
        SqlResult c = modMySQL_Func::Query(QStringLiteral("SELECT rowno FROM estimate_m WHERE code = ?"), {code});
        if (c.Ok() && c.Empty()) {
            modMsgBox::MsgInfo(QStringLiteral("견적서 자료를 찾을 수 없습니다.(코드:") + code + QStringLiteral(")"));
            return false;
        }
        if (c.Ok() && !shownRowNo.isEmpty() && c.Value() != shownRowNo) {
            ChangedElsewhere::TellGone();  // another estimate took the code
            return false;
        }
    }
    return true;
}

// The list cols needs at least one column, and values one value for each in the same order,
// because the code and the line number are appended behind them for the WHERE clause.
LineWrite UpdateLine(const QString& code, int seq, const QStringList& cols, const SqlValues& values, double* amount,
                     const ShownRow* shown)
{
    if (seq <= 0) {
        modMsgBox::MsgWarn(QStringLiteral("내역순번 정의 오류입니다."));
        return LineWrite::Failed;
    }
    QString set;
    for (const QString& c : cols) {
        if (!lineColumn(c))
            return LineWrite::Failed;
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + c + QStringLiteral(" = ?");
    }
    bool missing = false, stale = false;
    double after = 0;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            missing = stale = false;
            // The comparison with the shown line comes before any write, so a stale window changes
            // nothing.
            if (!lineShown(tx, shown, code, seq, missing, stale))
                return false;
            double before = 0;
            if (!lockedTotal(tx, code, seq, before, missing))
                return false;
            SqlValues v = values;
            v.emplace_back(code);
            v.emplace_back(seq);
            if (!tx.Execute(QStringLiteral("UPDATE estimate_d SET ") + set + QStringLiteral(" WHERE mcode = ? AND seq = ?"), v).Ok())
                return false;
            // The total is read back from the table, so the header moves by what was really
            // stored. A line going from 11000 to 13200 adds 2200, and one going back adds -2200.
            SqlResult n = tx.Query(QStringLiteral("SELECT amount + vat FROM estimate_d WHERE mcode = ? AND seq = ?"), {code, seq});
            if (!n.Ok())
                return false;
            return moveAmount(tx, code, VbVal(n.Value()) - before, &after);
        },
        kTries);
    if (toldStale(stale))
        return LineWrite::Stale;
    if (!r.Ok()) {
        if (missing) {
            modMsgBox::MsgInfo(kMissing);
            return LineWrite::Missing;
        }
        modMsgBox::MsgWarn(QStringLiteral("자료를 수정하는 중 오류가 발생했습니다."));
        return LineWrite::Failed;
    }
    if (amount)
        *amount = after;
    return LineWrite::Done;
}

// Removes the line and takes its total off the header; an estimate left without lines loses its
// header as well. The total has to be read before the DELETE, as nothing holds it afterwards.
LineWrite DeleteLine(const QString& code, int seq, bool* headerGone, double* amount, const ShownRow* shown)
{
    bool missing = false, gone = false, stale = false;
    double after = 0;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            missing = gone = stale = false;
            if (!lineShown(tx, shown, code, seq, missing, stale))
                return false;
            double total = 0;
            if (!lockedTotal(tx, code, seq, total, missing))
                return false;
            if (!tx.Execute(QStringLiteral("DELETE FROM estimate_d WHERE mcode = ? AND seq = ?"), {code, seq}).Ok())
                return false;
            // Counted after the DELETE in the same transaction, so 0 means that the removed line
            // was the last one.
            SqlResult c = tx.Query(QStringLiteral("SELECT COUNT(*) FROM estimate_d WHERE mcode = ?"), {code});
            if (!c.Ok())
                return false;
            if (VbVal(c.Value()) == 0) {
                gone = true;
                return tx.Execute(QStringLiteral("DELETE FROM estimate_m WHERE code = ?"), {code}).Ok();
            }
            return moveAmount(tx, code, -total, &after);
        },
        kTries);
    if (toldStale(stale))
        return LineWrite::Stale;
    if (!r.Ok()) {
        modMsgBox::MsgWarn(QStringLiteral("삭제도중 오류가 발생했습니다."));
        // The user reads the same message in both cases; the return value lets the caller tell a
        // line already gone from a failed statement.
        return missing ? LineWrite::Missing : LineWrite::Failed;
    }
    if (headerGone)
        *headerGone = gone;
    // A deleted header has no amount to read, so the caller gets 0 for it.
    if (amount)
        *amount = gone ? 0 : after;
    return LineWrite::Done;
}

// Deletes the header first, since its row count shows whether the estimate was still there; if
// not, the run stops before touching lines. Without a ShownRow the code alone decides what is
// deleted.
LineWrite DeleteEstimate(const QString& code, const ShownRow* shown)
{
    bool missing = false, stale = false;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            if (shown && !shown->Meets(tx, QStringLiteral("estimate_m"), QStringLiteral("code = ?"), {code}, missing, stale))
                return false;
            SqlResult m = tx.Execute(QStringLiteral("DELETE FROM estimate_m WHERE code = ?"), {code});
            if (!m.Ok())
                return false;
            missing = m.Affected() < 1;
            if (missing)
                return false;
            return tx.Execute(QStringLiteral("DELETE FROM estimate_d WHERE mcode = ?"), {code}).Ok();
        },
        kTries);
    if (toldStale(stale))
        return LineWrite::Stale;
    if (!r.Ok()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제도중 오류가 발생하였습니다."));
        return missing ? LineWrite::Missing : LineWrite::Failed;
    }
    return LineWrite::Done;
}

bool InClosedMonth(const QString& date)
{
    return modLockMon::DateInClosedMonth(date);
}

// Copies the lines of an estimate into sales vouchers and marks the estimate with state 1, all in
// one transaction. A single line that cannot be carried over stops the whole transfer. On success
// out.saleCodes holds the new codes.
bool ToSales(const SalesInput& in, SalesResult& out)
{
    enum { None, Gone, Product, Store, Overflow } why = None;
    out = SalesResult();
    // Tested on the date of the sale, not the date of the estimate, and before a transaction is
    // opened.
    if (InClosedMonth(in.date)) {
        modMsgBox::MsgInfo(QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n"
                                          "전표를 처리하실려면 마감을 풀어주세요."));
        return false;
    }
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            why = None;
            // Cleared on each attempt, so that codes or a failed line from an earlier one do not
            // mix with the next.
            out = SalesResult();
            SqlResult h = tx.Query(QStringLiteral("SELECT ccode, gcode, vattype FROM estimate_m WHERE code = ? FOR UPDATE"),
                                   {in.code});
            if (!h.Ok())
                return false;
            if (h.Empty()) {
                why = Gone;
                return false;
            }
            const QString ccode = h.Row(0).Text(0);
            const int gcode = h.Row(0).Int(1);
            const int vatMode = h.Row(0).Int(2);
            // An estimate with a gcode takes its charge from constrt, any other from the customer.
            // A query without a row is not an error here.
            const QString chargeSql = gcode != 0 ? QStringLiteral("SELECT charge FROM constrt WHERE code = ?")
                                                 : QStringLiteral("SELECT charge FROM customer WHERE code = ?");
            SqlResult c = tx.Query(chargeSql, {gcode != 0 ? SqlValue(gcode) : SqlValue(ccode)});
            if (!c.Ok())
                return false;
            const QString charge = c.Value();
            // The LEFT JOIN keeps lines whose product no longer exists, with an empty p.code in
            // column 8. An inner join would drop them silently and the sale would come out short.
            SqlResult d = tx.Query(QStringLiteral("SELECT d.seq, d.pcode, d.pname, d.pnorm, d.qnt, d.price, d.amount, d.vat, "
                                                  "p.code FROM estimate_d AS d LEFT JOIN product_m AS p ON p.code = d.pcode "
                                                  "WHERE d.mcode = ? ORDER BY d.seq"),
                                   {in.code});
            if (!d.Ok())
                return false;
            if (d.Empty()) {
                why = Gone;
                return false;
            }
            SlipBatch batch(1);
            // The values in AddValues follow this order one for one, so a column added or moved
            // here needs the same change there.
            batch.SetColumns({QStringLiteral("ocode"), QStringLiteral("ccode"), QStringLiteral("scode"), QStringLiteral("pcode"),
                              QStringLiteral("pname"), QStringLiteral("pnorm"), QStringLiteral("qnt"), QStringLiteral("price"),
                              QStringLiteral("amount"), QStringLiteral("tax"), QStringLiteral("dc"), QStringLiteral("total"),
                              QStringLiteral("dealdate"), QStringLiteral("charge"), QStringLiteral("regucode"),
                              QStringLiteral("gcode"), QStringLiteral("dealtime")});
            const QString prefix = SlipBatch::CodePrefix(in.date, modMain::CurUserCode);
            // Taken once before the loop, so that the vouchers of one transfer share one time.
            const QString made = SlipBatch::DealTime();
            for (const SqlRow row : d.Rows()) {
                const QString pcode = row.Text(1);
                // Stops at the first missing product and records its line number and name for the
                // message; "000000" stands for a line without a product and passes.
                if (pcode != QLatin1String("000000") && row.Text(8).isEmpty()) {
                    why = Product;
                    out.failedSeq = row.Int(0);
                    out.failedName = row.Text(2);
                    return false;
                }
                double supply = row.Num(6), tax = row.Num(7), total = supply + tax;
                // With the tax hidden, the stored amount is the undivided figure, so it is split
                // by the estimate's tax mode: 11000 with tax included becomes 10000 and 1000.
                // Otherwise the stored amount and tax are used as they are.
                if (in.vatHidden)
                    SplitTotal(row.Num(6), vatMode, supply, tax, total);
                batch.AddValues({int(modMain::CurSiteCode), ccode, in.scode, pcode, row.Text(2), row.Text(3), row.Num(4),
                                 row.Num(5), supply, tax, 0.0, total, in.date, charge, modMain::CurUserCode, gcode, made},
                                prefix);
            }
            if (!batch.StoreIn(tx, &out.saleCodes)) {
                why = batch.Overflowed() ? Overflow : Store;
                return false;
            }
            // Runs last and in the same transaction, so the estimate is not marked unless its
            // vouchers were stored.
            return tx.Execute(QStringLiteral("UPDATE estimate_m SET state = 1 WHERE code = ?"), {in.code}).Ok();
        },
        kTries);
    if (r.Ok())
        return true;
    // Codes gathered by an attempt that was undone belong to no voucher, so the caller must not
    // see them; failedSeq and failedName stay for its use.
    out.saleCodes.clear();
    switch (why) {
    case Gone: modMsgBox::MsgInfo(kMissing); break;
    case Product:
        modMsgBox::MsgInfo(QString::number(out.failedSeq) + QStringLiteral("번 내역「") + out.failedName +
                           QStringLiteral("」의 상품이 상품관리에 없어 매출로 넘길 수 없습니다.\r\n\r\n"
                                          "견적서는 매출로 넘겨지지 않았고, 아무 내역도 등록되지 않았습니다."));
        break;
    case Overflow: break;  // the numbering has said so
    default:
        modMsgBox::MsgInfo(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다.\r\n\r\n"
                                          "견적서는 매출로 넘겨지지 않았고, 아무 내역도 등록되지 않았습니다."));
        break;
    }
    return false;
}
}
