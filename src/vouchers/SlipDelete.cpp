// SlipLines: deleting voucher lines, changing a line's warehouse and the
// edit log of voucher lines.
#include "core/db/ShownRow.h"
#include "core/db/JobGuard.h"
#include "core/db/cMySQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/Clock.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/modMsgBox.h"
#include "vouchers/SlipLines.h"
#include "vouchers/SlipLinesImpl.h"
#include "vouchers/SlipStore.h"
#include "vouchers/SlipTables.h"

using namespace SlipImpl;

namespace {
// Lines that carry a statement number are the administrator's alone when
// the setting says so.
bool statementLocked(const SlipSettings& s, const QString& dealNo)
{
    // A number made only of blanks counts as none, and any setting other than 1 locks nobody out.
    return !dealNo.trimmed().isEmpty() && s.allowEditSale == 1 && modMain::CurUserCode != QLatin1String("00");
}
const QString kStatementLocked = QStringLiteral("환경설정에 의해 명세표 발행된 자료는 관리자만 삭제할 수 있습니다.");
}

// Works on a grid row: it checks what the grid shows and asks the user, then leaves the deletion
// to RecDeleteDB. Those checks only save a useless attempt; the binding ones run on the stored
// line inside the transaction.
bool SlipLines::RecDelete(int nRow)
{
    try {
        const QString sCode = GetRowSaleNo(nRow);
        if (sCode.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("전표번호를 찾을 수 없는 줄(행)입니다."));
            focus();
            return false;
        }
        if (statementLocked(Settings, m_grid.Text(COL_DEALNO, nRow))) {
            modMsgBox::MsgInfo(kStatementLocked);
            focus();
            return false;
        }
        // The tax invoice number is read from the table and serves only the question. The invoice
        // itself is left alone, which is what the user has to agree to.
        const QString taxNo =
            modMySQL_Func::Query(QStringLiteral("SELECT taxlistno FROM ") + m_sTable + QStringLiteral(" WHERE code = ?"),
                                 {sCode})
                .Value();
        if (!taxNo.isEmpty() &&
            modMsgBox::MsgYesNo(QStringLiteral("선택된 전표자료는 계산서가 발행되었습니다.") + kCrLf + kCrLf +
                                    QStringLiteral("계산서는 따로 삭제 하셔야 됩니다.") + kCrLf + kCrLf +
                                    QStringLiteral("전표만 삭제 하시겠습니까?"),
                                QStringLiteral("계산서번호:") + taxNo, false) != modMsgBox::AnsYes) {
            focus();
            return false;
        }
        const bool deleted = RecDeleteDB(sCode);
        // The row leaves the grid only after a confirmed deletion, so a refused or uncertain one
        // stays visible.
        if (deleted)
            m_grid.RemoveRow(nRow);
        focus();
        return deleted;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("RecDelete"), ErrObjKind::Form, kForm);
        return false;
    }
}

// Deletes the stored line and reverses its postings in one transaction. The DELETE returns the row
// it removed, so what is taken back is exactly what was stored, whatever the grid shows.
bool SlipLines::RecDeleteDB(const QString& sCode)
{
    // A server lost on the way is told once, in words of its own; the line
    // is told deleted only when the server answered that it is gone.
    cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
    const SqlTable& t = SlipTables::Lines(m_eBusiMode);
    refreshClosing();
    // The columns are named in the table's own order, for RecordFrom to turn the returned row back
    // into a record.
    QStringList cols;
    for (const SqlColumn& c : t.Columns())
        cols << c.name;
    // The line as stored is what is taken back, never what a grid shows;
    // and only the line the grid shows: a code freed by a purge may since
    // name another workstation's new line.
    const ShownRow shown = shownLine(sCode);
    // Kept outside the body so that the reason for a refusal is still known when the message is
    // chosen.
    enum class Refusal { None, Gone, Closed, Other } refusal = Refusal::None;
    auto body = [&](SqlTransaction& tx) {
        // Reset on entry, so that if the body is run again it does not report the refusal of an
        // earlier run.
        refusal = Refusal::None;
        bool gone = false, other = false;
        if (!shown.Meets(tx, t.Name(), QStringLiteral("code = ?"), {sCode}, gone, other)) {
            // A different line under this code outranks a missing one. If neither flag is set, the
            // check itself did not succeed, and the reason stays None.
            refusal = other ? Refusal::Other : gone ? Refusal::Gone : Refusal::None;
            return false;
        }
        SqlResult del = tx.Query(QStringLiteral("DELETE FROM ") + t.Name() + QStringLiteral(" WHERE code = ? RETURNING ") +
                                     cols.join(QStringLiteral(", ")),
                                 {sCode});
        if (!del.Ok())
            return false;
        // The line can still vanish between the check and the DELETE; an empty answer then counts
        // as gone.
        if (del.Empty()) {
            refusal = Refusal::Gone;
            return false;
        }
        SqlRecord stored;
        RecordFrom(t, del.Row(0), stored);
        // The stored date is known only from the returned row, so this test comes after the DELETE
        // and relies on the false answer to have it undone.
        if (closedMonth(Txt(stored, "dealdate"))) {
            refusal = Refusal::Closed;
            return false;
        }
        modMain_SQL_Trans::SlipPosting post;
        // The factor -1 cancels the posting made when the line was stored: a quantity of 5 posted
        // with 1 and now with -1 leaves 0.
        post.AddLine(m_eBusiMode, LineOf(stored), -1);
        if (!post.Post(tx))
            return false;
        if (Settings.editLog == 1)
            WriteSaleLog(tx, stored, nullptr, 2);
        // WriteSaleLog returns nothing, so a failed log entry shows only in the state of the
        // transaction. With logging on, a line is not deleted without its log row.
        return !tx.Failed();
    };
    // Settles the outcome when the commit itself got no clear answer: the deletion took place if
    // the code is no longer found.
    auto committed = [&] {
        const SqlResult q =
            modMySQL_Func::Query(QStringLiteral("SELECT code FROM ") + t.Name() + QStringLiteral(" WHERE code = ?"), {sCode});
        return Answered(q, q.Empty());
    };
    SqlResult failure;
    const Changed done = RunChange(body, committed, &failure);
    if (done == Changed::Yes)
        return true;
    // Loss of the server and a refusal by the job guard have their own words, so they are sorted
    // out before the refusal boxes. Gone and None share the last box, whose text covers both.
    if (TellLoss(done, watch, cMySQL::Work::Delete) || JobGuard::Told(failure))
        return false;
    if (refusal == Refusal::Closed)
        modMsgBox::MsgInfo(ClosedMonthText());
    else if (refusal == Refusal::Other)
        ChangedElsewhere::TellGone();
    else
        modMsgBox::MsgNotSaved(QStringLiteral("자료를 삭제 할 수 없습니다.") + kCrLf + kCrLf +
                                   QStringLiteral("이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."),
                               {}, modMsgBox::StyleExclamation);
    return false;
}

// Builds the conditions the stored line must meet to count as the one the user sees. RecDeleteDB,
// ChangeLineSHouse and MoveLineDate check them inside their transactions before changing anything.
ShownRow SlipLines::shownLine(const QString& sCode) const
{
    // The active row is tried first; only if it shows another code is the grid searched from the
    // top, where the first match is taken. r stays 0 when there is none.
    int r = m_grid.ActiveRow();
    if (r < 1 || r > m_grid.MaxRows() || GetRowSaleNo(r) != sCode) {
        r = 0;
        for (int i = 1; i <= m_grid.MaxRows() && r == 0; ++i)
            if (GetRowSaleNo(i) == sCode)
                r = i;
    }
    ShownRow shown;
    if (r == 0)
        return shown.Text("code", QString());  // shown nowhere: never the stored line
    shown.Row(RowNoOf(sCode));
    // Without a chosen customer there is no customer to compare with, and the other conditions
    // have to do.
    if (!Cust.code.isEmpty())
        shown.Text("ccode", Cust.code);
    // The total is worked out from the cells as copyLine does it for a new line: supply 10000, tax
    // 1000 and discount 500 must meet a stored total of 10500.
    shown.Text("pcode", m_grid.Text(SlipCol::PCode, r))
        .Text("dealdate", GetRowDate(r))
        .Number("qnt", m_grid.Num(SlipCol::Qnt, r))
        .Number("total", m_grid.Num(SlipCol::Amount, r) + m_grid.Num(SlipCol::Tax, r) - m_grid.Num(SlipCol::Dc, r));
    return shown;
}

// Moves a line to another warehouse by taking back its old posting and making a new one. The old
// warehouse comes from the stored line, not from the caller's sOldSCode.
bool SlipLines::ChangeLineSHouse(const QString& sCode, int nRow, const QString& sOldSCode, const QString& sNewSCode)
{
    Q_UNUSED(sOldSCode);
    const SqlTable& t = SlipTables::Lines(m_eBusiMode);
    refreshClosing();
    // The guards of a cell edit: closed months and lines on a statement.
    if (statementLocked(Settings, m_grid.Text(COL_DEALNO, nRow))) {
        modMsgBox::MsgInfo(kStatementLocked);
        focus();
        return false;
    }
    const int target = int(VbVal(sNewSCode));
    const ShownRow shown = shownLine(sCode);
    cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
    bool closed = false, other = false;
    SqlRecord after;
    auto body = [&](SqlTransaction& tx) {
        // Both flags are cleared for each run, as the messages below read them after the last one.
        closed = other = false;
        bool gone = false;
        if (!shown.Meets(tx, t.Name(), QStringLiteral("code = ?"), {sCode}, gone, other))
            return false;
        // The check compares only some columns; the postings need the whole line, so it is loaded
        // here and locked until the transaction ends.
        SqlRecord stored;
        if (!LoadForUpdate(tx, t, sCode, stored).Ok() || stored.Empty())
            return false;
        if (closedMonth(Txt(stored, "dealdate"))) {
            closed = true;
            return false;
        }
        // Starting from a full copy keeps every other column equal, so the two postings below
        // differ in nothing but the warehouse.
        after = stored;
        after.Set(QStringLiteral("scode"), target);
        SqlResult u = t.Update(stored, after);
        if (!u.Ok() || u.NoChange())
            return false;
        modMain_SQL_Trans::SlipPosting post;
        // For 5 pieces moved from warehouse 1 to 3, the first line takes them back from 1 and the
        // second books them at 3. Whatever does not depend on the warehouse cancels out.
        post.AddLine(m_eBusiMode, LineOf(stored), -1);
        post.AddLine(m_eBusiMode, LineOf(after), 1);
        return post.Post(tx);
    };
    auto committed = [&] {
        const SqlResult q =
            modMySQL_Func::Query(QStringLiteral("SELECT scode FROM ") + t.Name() + QStringLiteral(" WHERE code = ?"), {sCode});
        // If the commit got no clear answer, the move counts as done when the line now has the
        // target warehouse.
        return Answered(q, VbVal(q.Value()) == target);
    };
    SqlResult failure;
    if (const Changed done = RunChange(body, committed, &failure); done != Changed::Yes) {
        // The refusals found by the body are told first; only without one is a lost server, the
        // job guard or the general box considered.
        if (other)
            ChangedElsewhere::TellGone();
        else if (closed)
            modMsgBox::MsgInfo(ClosedMonthText());
        else if (!TellLoss(done, watch, cMySQL::Work::Save) && !JobGuard::Told(failure))
            modMsgBox::MsgNotSaved(kNotStored);
        focus();
        return false;
    }
    modMsgBox::MsgInfo(QStringLiteral("창고를 변경하였습니다."));
    return true;
}

// Logs one change of a line inside the caller's transaction. Part 0 is the line before an edit,
// part 1 the line after it, and part 2 a deleted line, which has no second row.
void SlipLines::WriteSaleLog(SqlTransaction& tx, const SqlRecord& stored, const SqlRecord* changed, int nPart)
{
    const bool sales = m_eBusiMode == 1;
    static const char* kSaleCols[] = {"tradetype", "c_deliver", "c_market", "packageno", "receipttype",
                                      "proof",     "message",   "bigo",     "countrate", "chargerate"};
    static const char* kCols[] = {"ocode", "scode", "ccode", "pcode", "qnt", "price", "amount", "tax", "dc", "total",
                                  "dealdate"};
    // Names and values are appended in step, so the column list and the bound values cannot drift
    // apart. The sales columns are added only in sales mode.
    auto columns = [&](QStringList& names, SqlValues& v, const SqlRecord& r, bool afterImage) {
        for (const char* c : kCols) {
            names << QString::fromLatin1(c);
            // The row after the change takes the current site and the window's customer instead of
            // the record's own; the record's customer is used only when none is chosen.
            if (afterImage && qstrcmp(c, "ocode") == 0)
                v.emplace_back(int(modMain::CurSiteCode));
            else if (afterImage && qstrcmp(c, "ccode") == 0)
                v.emplace_back(Cust.code.isEmpty() ? Txt(r, "ccode") : Cust.code);
            else
                v.push_back(r.Get(QString::fromLatin1(c)));
        }
        if (sales)
            for (const char* c : kSaleCols) {
                names << QString::fromLatin1(c);
                v.push_back(r.Get(QString::fromLatin1(c)));
            }
    };
    const QString code = Txt(stored, "code");
    QStringList names;
    // The order must match the INSERT: bmode, part and saleno first, then the named columns, then
    // regucode and logtime. That makes 3 + 11 + 2 = 16 values for a purchase and 26 for a sale
    // with its 10 extra columns.
    SqlValues v{m_eBusiMode, nPart, code};
    columns(names, v, stored, false);
    v.emplace_back(modMain::CurUserCode);
    // The database numbers the change; the shared clock stamps it.
    const QDateTime at = Clock::ServerNow();
    // If the server's time cannot be had, the local clock stands in, so the row still gets a time,
    // exact to the minute.
    v.emplace_back((at.isValid() ? at : Clock::Now()).toString(QStringLiteral("yyMMddHHmm")));
    QStringList holes;
    for (size_t i = 0; i < v.size(); ++i)
        holes << QStringLiteral("?");
    SqlResult first = tx.Execute(QStringLiteral("INSERT INTO sale_log (bmode, part, saleno, ") +
                                     names.join(QStringLiteral(", ")) + QStringLiteral(", regucode, logtime) VALUES (") +
                                     holes.join(QStringLiteral(", ")) + QStringLiteral(")"),
                                 v);
    if (!first.Ok() || nPart == 2 || !changed)
        return;
    const long long logno = first.InsertId();
    QStringList names2;
    SqlValues v2{SqlValue(logno), m_eBusiMode, nPart + 1, code};
    columns(names2, v2, *changed, true);
    v2.emplace_back(modMain::CurUserCode);
    QStringList select;
    // The marks are counted before the log number is added once more, because that last value
    // belongs to the WHERE and not to the select list. A purchase has 16 marks and binds 17
    // values.
    for (size_t i = 0; i < v2.size(); ++i)
        select << QStringLiteral("?");
    v2.emplace_back(SqlValue(logno));
    // Both rows of one change carry one log number and one moment.
    tx.Execute(QStringLiteral("INSERT INTO sale_log (logno, bmode, part, saleno, ") + names2.join(QStringLiteral(", ")) +
                   QStringLiteral(", regucode, logtime) SELECT ") + select.join(QStringLiteral(", ")) +
                   QStringLiteral(", logtime FROM sale_log WHERE logno = ? AND part = 0"),
               v2);
}

// Gives a line a new date. The date and the user form the start of the code, so the line also
// needs a new code, which is handed back in sNewCode only on success.
bool SlipLines::MoveLineDate(const QString& sCode, const QString& sNewDate, QString& sNewCode)
{
    const SqlTable& t = SlipTables::Lines(m_eBusiMode);
    refreshClosing();
    const QString prefix = SlipBatch::CodePrefix(sNewDate, modMain::CurUserCode);
    enum class Refusal { None, Closed, Overflow, Other } refusal = Refusal::None;
    // Declared outside the body because the check after the commit and the row number below need
    // the code that was assigned.
    QString code;
    const ShownRow shown = shownLine(sCode);
    cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
    // Only the date and the code change: balances and stock are not dated.
    auto body = [&](SqlTransaction& tx) {
        refusal = Refusal::None;
        bool gone = false, other = false;
        if (!shown.Meets(tx, t.Name(), QStringLiteral("code = ?"), {sCode}, gone, other)) {
            if (other)
                refusal = Refusal::Other;
            return false;
        }
        SqlRecord stored;
        if (!LoadForUpdate(tx, t, sCode, stored).Ok() || stored.Empty())
            return false;
        // Both months must be open, the one the line leaves and the one it enters.
        if (closedMonth(Txt(stored, "dealdate")) || closedMonth(sNewDate)) {
            refusal = Refusal::Closed;
            return false;
        }
        const NextCode next = NextLineCode(tx, t, prefix, code);
        if (next != NextCode::Done) {
            if (next == NextCode::Overflow)
                refusal = Refusal::Overflow;
            return false;
        }
        SqlResult u = tx.Execute(QStringLiteral("UPDATE ") + t.Name() + QStringLiteral(" SET dealdate = ?, code = ? WHERE code = ?"),
                                 {sNewDate, code, sCode});
        // 1062 is MySQL's duplicate key error: the new code has been taken by another line in the
        // meantime. The attempt is given up and a retry requested, which then looks for the next
        // free code.
        if (u.ErrorNumber() == 1062) {
            tx.RetryLaterTold(SqlLike::CodeTakenText());
            return false;
        }
        return u.Ok() && !u.NoChange();
    };
    auto committed = [&] {
        const SqlResult q =
            modMySQL_Func::Query(QStringLiteral("SELECT dealdate FROM ") + t.Name() + QStringLiteral(" WHERE code = ?"), {code});
        // An empty code means the body never got as far as assigning one, so nothing can have been
        // moved.
        return Answered(q, !code.isEmpty() && q.Value() == sNewDate);
    };
    if (const Changed done = RunChange(body, committed); done != Changed::Yes) {
        if (refusal == Refusal::Closed)
            modMsgBox::MsgInfo(ClosedMonthText());
        else if (refusal == Refusal::Overflow)
            modMsgBox::MsgInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
        else if (refusal == Refusal::Other)
            ChangedElsewhere::TellGone();
        else
            TellLoss(done, watch, cMySQL::Work::Save);
        return false;
    }
    // The line keeps its row number under its new code.
    ShowRowNo(code, RowNoOf(sCode));
    // The old entry is removed only after its row number has been read for the new code.
    m_rowNos.remove(sCode);
    sNewCode = code;
    return true;
}
