/*
 * Works out rent due per customer, product and month, checks entered lines and stores them.
 * DueCustomers expands contract days into dates and drops months found in lease_bill; Check gives
 * each line a refusal without writing; Save writes the sales lines and their lease_bill rows in
 * one transaction. All three identify a billed month by customer, product and "yyyyMM", and for
 * lines MonthOf supplies that month. Check's answer can be out of date by the time Save runs, so
 * the duplicate key error in Save has the last word.
 */
#include "rent/RentStore.h"
#include "core/db/CommonOptions.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "vouchers/LineDiscount.h"
#include "vouchers/SlipStore.h"
#include <QSet>
#include <algorithm>
#include <iterator>

namespace RentStore {
namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Only the first ten characters count, so "2024-03-05 10:20" gives 5 March 2024; text that does
// not parse gives an invalid date.
QDate dateOf(const QString& s) { return QDate::fromString(s.left(10), kDateFormat); }

QString key(const QString& ccode, const QString& pcode, const QString& month)
{
    // The zero character keeps the parts apart: without it customer "A1" with product "2" and
    // customer "A" with product "12" would share one key.
    return ccode + QChar(0) + pcode + QChar(0) + month;
}

// The months of `months` the product is billed for already, as keys.
bool billedKeys(const QString& pcode, const QStringList& months, QSet<QString>& keys)
{
    // An empty list must leave here, since the code below takes months.first() and needs at least
    // one marker inside IN.
    if (months.isEmpty())
        return true;
    // One marker per month, with pcode bound ahead of them: three months give "?, ?, ?" and four
    // values.
    QString marks = QStringLiteral("?");
    SqlValues v{pcode, months.first()};
    for (qsizetype i = 1; i < months.size(); ++i) {
        marks += QStringLiteral(", ?");
        v.emplace_back(months[i]);
    }
    SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT ccode, yyyymm FROM lease_bill WHERE pcode = ? AND yyyymm IN (") + marks + QLatin1Char(')'), v);
    if (!q.Ok())
        return false;
    for (const SqlRow row : q.Rows())
        keys.insert(key(row.Text(0), pcode, row.Text(1)));
    return true;
}
}

int ContractDay(const QString& contractdate)
{
    const QString t = contractdate.trimmed();
    if (t.size() < 2)
        return 0;
    bool ok = false;
    // Only the last two characters are read, so "2024-01-31" gives 31, while text ending in "00"
    // or in a non-number gives 0, for which BillingDates returns no dates.
    const int day = t.right(2).toInt(&ok);
    return ok && day >= 1 && day <= 31 ? day : 0;
}

QList<QDate> BillingDates(const QDate& from, const QDate& to, int day)
{
    QList<QDate> out;
    if (!from.isValid() || !to.isValid() || from > to || day < 1 || day > 31)
        return out;
    // Stepping from the first of the month keeps addMonths from shortening the day, as it would
    // from the 31st.
    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1)) {
        // Day 31 from 2024-01-31 to 2024-03-01 gives 31 January and 29 February; 31 March falls
        // after the range and is dropped below.
        const QDate d(m.year(), m.month(), std::min(day, m.daysInMonth()));
        if (d >= from && d <= to)
            out << d;
    }
    return out;
}

bool DueCustomers(const QDate& from, const QDate& to, const QString& pcode, QList<Due>& due, QList<Due>* billedOut)
{
    due.clear();
    if (billedOut)
        billedOut->clear();
    // Only sales customers that may be traded with: a stopped, hidden or
    // supplier-only customer is never billed.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT code, compname, contractdate FROM customer "
                                                      "WHERE contractdate <> '' AND part IN (1, 2) AND hidden = 0 "
                                                      "AND salestop = 0 ORDER BY code"));
    if (!q.Ok())
        return false;
    QStringList months;
    for (const SqlRow row : q.Rows()) {
        // A customer gets one entry for each month in which its day falls inside the range, so a
        // long range can list it several times.
        for (const QDate& d : BillingDates(from, to, ContractDay(row.Text(2)))) {
            Due one{row.Text(0), row.Text(1), row.Text(2), d, d.toString(QStringLiteral("yyyyMM"))};
            // Each month is kept once however many customers share it, which keeps the IN list of
            // billedKeys short.
            if (!months.contains(one.month))
                months << one.month;
            due << one;
        }
    }
    QSet<QString> billed;
    if (!billedKeys(pcode, months, billed)) {
        // Without knowing what is billed, the list could offer a month a second time, so the
        // caller gets an empty one.
        due.clear();
        return false;
    }
    const auto isBilled = [&](const Due& d) { return billed.contains(key(d.ccode, pcode, d.month)); };
    // The billed entries are copied out before remove_if, which leaves the tail it is about to
    // erase in an unspecified state.
    if (billedOut)
        std::copy_if(due.begin(), due.end(), std::back_inserter(*billedOut), isBilled);
    due.erase(std::remove_if(due.begin(), due.end(), isBilled), due.end());
    // The query delivered the rows by customer code; a stable sort by date keeps that order among
    // customers due on the same day.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.billDate < b.billDate; });
    return true;
}

QString MonthOf(const Line& l)
{
    // A given month wins over the line date: a line dated 2024-04-02 with month "202403" bills
    // March.
    if (!l.month.isEmpty())
        return l.month;
    const QDate d = dateOf(l.dealdate);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMM")) : QString();
}

QList<Refusal> Check(const QList<Line>& lines)
{
    // Refusals match the lines by index. The tests run in a fixed order and the first that fails
    // decides, so a line carries one reason even when several apply.
    QList<Refusal> out(lines.size(), Refusal::None);
    const QString closing = CommonOptions::Get(CommonOptions::CloseMonth);
    QSet<QString> seen;
    QList<qsizetype> asked;  // the lines to look up
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        const QDate d = dateOf(l.dealdate);
        // Formatting the parsed date again and comparing it with the text accepts only the exact
        // "YYYY-MM-DD" form, which Save stores as its first ten characters.
        if (l.ccode.isEmpty() || l.pcode.isEmpty() || l.scode <= 0 || !d.isValid() ||
            d.toString(kDateFormat) != l.dealdate.left(10)) {
            out[i] = Refusal::Incomplete;
            continue;
        }
        if (!LineDiscount::Fits(l.amount, l.tax, l.dc)) {
            out[i] = Refusal::Discount;
            continue;
        }
        // Closing is judged by the line date, not by the month billed. Both sides are compared as
        // text, which follows the calendar for "yyyyMM": with "202403" closed, a line of
        // 2024-03-31 is refused and one of 2024-04-01 passes.
        if (d.toString(QStringLiteral("yyyyMM")) <= closing) {
            out[i] = Refusal::Closed;
            continue;
        }
        const QString k = key(l.ccode, l.pcode, MonthOf(l));
        if (seen.contains(k)) {
            out[i] = Refusal::Billed;
            continue;
        }
        // Only lines that passed the earlier tests are remembered, so a refused line does not
        // block a later correct one for the same month.
        seen.insert(k);
        asked << i;
    }
    // With no line left to ask about, the statement would end in an empty IN list.
    if (asked.isEmpty())
        return out;
    // The months already billed, in one look-up for all the lines.
    QStringList marks;
    SqlValues v;
    // Each line adds one group of three markers and three values in the same order; two lines make
    // six values.
    for (qsizetype i : asked) {
        marks << QStringLiteral("(?, ?, ?)");
        v.insert(v.end(), {lines[i].ccode, lines[i].pcode, MonthOf(lines[i])});
    }
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT ccode, pcode, yyyymm FROM lease_bill WHERE (ccode, pcode, yyyymm) IN (") +
                                           marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                       v);
    // A failed look-up leaves the decision to the save, whose key refuses a double month.
    if (!q.Ok())
        return out;
    QSet<QString> billed;
    for (const SqlRow row : q.Rows())
        billed.insert(key(row.Text(0), row.Text(1), row.Text(2)).toUpper());  // codes compare as the server compares them
    // Only the lines asked about can change here; the others keep the refusal found above.
    for (qsizetype i : asked)
        if (billed.contains(key(lines[i].ccode, lines[i].pcode, MonthOf(lines[i])).toUpper()))
            out[i] = Refusal::Billed;
    return out;
}

QString RefusalText(Refusal r)
{
    switch (r) {
    case Refusal::Incomplete: return QStringLiteral("거래처, 상품, 창고 또는 일자가 올바르지 않습니다.");
    case Refusal::Closed: return QStringLiteral("마감된 월의 일자입니다.");
    case Refusal::Billed: return QStringLiteral("해당 월의 임대료가 이미 등록되어 있습니다.");
    case Refusal::Discount: return QStringLiteral("할인금액이 금액보다 클 수 없습니다.");
    case Refusal::None: break;
    }
    // Reached for None, which gives an empty text.
    return QString();
}

Outcome Save(const QList<Line>& lines, QStringList& codes)
{
    codes.clear();
    if (lines.isEmpty())
        return Outcome::Done;
    SlipBatch batch(1);
    // AddValues below fills these columns by position, so a column added, removed or moved here
    // needs the same change in the value list.
    batch.SetColumns({QStringLiteral("ocode"),      QStringLiteral("scode"),     QStringLiteral("ccode"),
                      QStringLiteral("pcode"),      QStringLiteral("pname"),     QStringLiteral("pnorm"),
                      QStringLiteral("qnt"),        QStringLiteral("price"),     QStringLiteral("amount"),
                      QStringLiteral("tax"),        QStringLiteral("dc"),        QStringLiteral("total"),
                      QStringLiteral("dealdate"),   QStringLiteral("charge"),    QStringLiteral("deallistno"),
                      QStringLiteral("taxlistno"),  QStringLiteral("delcarcode"), QStringLiteral("cartage"),
                      QStringLiteral("regucode"),   QStringLiteral("prnbigo"),   QStringLiteral("cost"),
                      QStringLiteral("boxqnt"),     QStringLiteral("piceqnt"),   QStringLiteral("tcode"),
                      QStringLiteral("gcode"),      QStringLiteral("gatype"),    QStringLiteral("dealtime"),
                      QStringLiteral("weight"),     QStringLiteral("receipttype"), QStringLiteral("packageno"),
                      QStringLiteral("message"),    QStringLiteral("agohouse"),  QStringLiteral("tradetype"),
                      QStringLiteral("receipt_ox"), QStringLiteral("invoiceno"), QStringLiteral("c_deliver"),
                      QStringLiteral("c_market"),   QStringLiteral("bigo"),      QStringLiteral("print_ox"),
                      QStringLiteral("proof")});
    // The time column keeps "HHMM", as every other save writes it.
    const QString now = Clock::Now().toString(QStringLiteral("HHmm"));
    const QString empty;
    for (const Line& l : lines) {
        batch.AddValues({int(modMain::CurSiteCode), l.scode, l.ccode, l.pcode, l.pname, l.pnorm, l.qnt, l.price, l.amount,
                         l.tax, l.dc, l.total, l.dealdate.left(10), l.charge, empty, empty, 0, 0.0, modMain::CurUserCode,
                         empty, 0.0, 0.0, 0.0, 1, 0, 0, now, 0.0, 0, empty, empty, empty, 0, QStringLiteral("0"), empty, 1,
                         1, l.bigo, 0, empty},
                        SlipBatch::CodePrefix(l.dealdate, modMain::CurUserCode));
    }
    bool billed = false;
    QStringList made;
    SqlResult r = SqlTransaction::Run(
        [&](SqlTransaction& tx) {
            tx.SetReport(false);
            // Cleared at the start of the body, so that a duplicate seen in an earlier run of it
            // cannot decide the outcome of a later one.
            billed = false;
            // The sales lines go first because each lease_bill row carries the code its line
            // received; made is read by the index of the line.
            if (!batch.StoreIn(tx, &made))
                return false;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                SqlResult b = tx.Execute(
                    QStringLiteral("INSERT INTO lease_bill (salecode, ccode, pcode, yyyymm) VALUES (?, ?, ?, ?)"),
                    {made.value(i), lines[i].ccode, lines[i].pcode, MonthOf(lines[i])});
                if (!b.Ok()) {
                    // 1062 is MySQL's duplicate key error: the month was billed in the meantime.
                    // Any other error leaves billed false and ends as Failed.
                    billed = b.ErrorNumber() == 1062;
                    tx.Fail();
                    return false;
                }
            }
            return true;
        },
        8);
    if (r.Unknown()) {
        // The commit's reply was lost: the lines are there or none is.
        SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM lease_bill WHERE salecode = ?"), {made.value(0)});
        // All rows share one transaction, so finding the first line's code in lease_bill proves
        // that every line was committed.
        if (q.Ok() && VbVal(q.Value()) > 0) {
            codes = made;
            return Outcome::Done;
        }
        return Outcome::Failed;
    }
    if (!r.Ok()) {
        // Running out of codes is asked first; otherwise it would be returned as a plain Failed.
        if (batch.Overflowed())
            return Outcome::Overflow;
        return billed ? Outcome::Billed : Outcome::Failed;
    }
    // codes is filled only on success; after any other outcome it stays empty from the clear at
    // the top.
    codes = made;
    return Outcome::Done;
}
}
