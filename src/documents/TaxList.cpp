/*
 * Works out the numbers and row codes of new tax invoices, recalculates their VAT and deletes
 * stored ones. The printed numbers (serial, book, issue) count within a site, part and year, while
 * the 12-character code identifies the row and starts from the date. Both are found by reading the
 * highest stored value and counting on; nothing is reserved here, so a number counts as used only
 * once its taxlist_m row is stored. Deletion also releases the vouchers that point to the invoice.
 */
#include "documents/TaxList.h"

#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"

#include <QDate>

namespace {
// Fills up but never cuts: pad(9999 + 1, 4) gives the five characters "10000", which the code
// builders take as the sign of overflow.
QString pad(int v, int width) { return QString::number(v).rightJustified(width, QLatin1Char('0')); }

// The day's highest code of one layout, its own form only: the sales
// layout's serial before the user code (four digits, then from 999A on
// four hexadecimal ones), the manual layout's after it.
QString topCode(const QString& prefix, bool sales)
{
    // The pattern takes 0000 to 9999 and hexadecimal serials from 999A up, but not a mixture such
    // as 12AB. The sales prefix is the date alone, so its serial is shared by the day's users; the
    // manual prefix includes the user code, so that serial runs per user.
    const SqlLike::CodeForm form =
        sales ? SqlLike::CodeForm{QStringLiteral("taxlist_m"), QStringLiteral("code"), 12,
                                  QStringLiteral("([0-9]{4}|999[A-F]|99[A-F][0-9A-F]|9[A-F][0-9A-F]{2}|[A-F][0-9A-F]{3})[0-9]{2}"),
                                  QLatin1Char('F')}
              : SqlLike::CodeForm{QStringLiteral("taxlist_m")};
    return modMySQL_Func::GetSqlValue(SqlLike::LastCode(form, prefix.size()), SqlLike::LastCodeBounds(form, prefix));
}

// Returns an empty code, so that a caller can show the message and give up in one statement.
QString overflow()
{
    modMsgBox::ShowBox(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."), QString(),
                       modMsgBox::StyleInformation);
    return {};
}

bool codeTaken(const QString& code)
{
    return !modMySQL_Func::GetSqlValue(QStringLiteral("SELECT code FROM taxlist_m WHERE code = ?"), {code}).isEmpty();
}

// The serial part of a taken code counted on (hexadecimal from 9999 on).
QString bumpSerial(const QString& serial, bool hex)
{
    bool ok = false;
    if (hex) {
        const qint64 n = serial.toLongLong(&ok, 16);
        // Digits up to 9998 count in decimal further down. From "9999" on, the text is read as
        // hexadecimal: 9999 gives 999A, 999F gives 99A0, and FFFF gives 10000, whose fifth
        // character stops the callers. Text that is no number at all goes on at 999A.
        if (!ok || serial >= QLatin1String("9999") || n >= 0x9999) {
            const qint64 next = (ok ? (serial < QLatin1String("9999") ? 0x9999 : n) : 0x9999) + 1;
            return QString::number(next, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        }
        const qint64 dec = serial.toLongLong(&ok, 10);
        if (ok && dec < 9999)
            return pad(int(dec + 1), 4);
        return QStringLiteral("999A");
    }
    const int dec = serial.toInt(&ok, 10);
    // Unreadable text gives an empty string, which fails the callers' length test just as "10000"
    // does.
    return ok ? pad(dec + 1, 4) : QString();
}
}

namespace TaxList {
// Text that is no number counts as 0, so a year without invoices starts at 1 after the increment.
int NumberValue(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

Numbers GetNextTaxNumbers(int part, int site, const QString& refDate)
{
    Numbers n;
    const QString year = refDate.left(4);
    const QString scope = QStringLiteral(" FROM taxlist_m WHERE ocode = ? AND part = ? AND issuedate LIKE ?");
    const SqlValues values{site, part, year + QStringLiteral("%")};
    const int serial =
        NumberValue(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MAX(taxsn)") + scope, values)) + 1;
    int book = NumberValue(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MAX(bookno)") + scope, values));
    if (book == 0)
        book = 1;
    // The issue number is looked up only in the highest book, whereas the serial runs on across
    // books.
    int issue = NumberValue(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT MAX(issueno)") + scope +
                                                           QStringLiteral(" AND bookno = ?"),
                                                       {site, part, year + QStringLiteral("%"), book})) +
                1;
    // A book holds 999 issues: with book 3 at 999, the next is 1000, which turns into book 4,
    // issue 1.
    if (issue > 999) {
        ++book;
        issue = 1;
    }
    n.serial = pad(serial, 6);
    n.book = pad(book, 3);
    n.issue = pad(issue, 3);
    return n;
}

// Counts on in memory without a query, for numbering several invoices in a row. Serial 000012,
// book 001, issue 999 becomes 000013, 002, 001.
void AdvanceNumbers(Numbers& n)
{
    n.serial = pad(NumberValue(n.serial) + 1, 6);
    if (n.issue == QLatin1String("999")) {
        n.book = pad(NumberValue(n.book) + 1, 3);
        n.issue = QStringLiteral("001");
    } else {
        n.issue = pad(NumberValue(n.issue) + 1, 3);
    }
}

// "2024-03-15" gives "240315", and the month "2024-03" counts as its first day, "240301". An
// invalid date gives an empty prefix, on which both code builders return an empty code without a
// message.
QString DatePrefix(const QString& date)
{
    QString d = date.trimmed();
    if (d.size() == 7)
        d += QStringLiteral("-01");
    const QDate v = QDate::fromString(d, QStringLiteral("yyyy-MM-dd"));
    return v.isValid() ? v.toString(QStringLiteral("yyMMdd")) : QString();
}

// "7" becomes "07"; a code that is not numeric is filled up or cut to two characters, "ABC" giving
// "AB".
QString UserCode2(const QString& userCode)
{
    bool ok = false;
    const int v = userCode.trimmed().toInt(&ok);
    return ok ? pad(v, 2) : userCode.trimmed().rightJustified(2, QLatin1Char('0')).left(2);
}

// Layout: date, serial, user. With 240315004103 as the day's highest code, user 7 gets serial 0042
// and the code 240315004207.
QString NextSalesCode(const QString& dealDate, const QString& userCode)
{
    const QString prefix = DatePrefix(dealDate);
    if (prefix.isEmpty())
        return {};
    const QString user = UserCode2(userCode);
    const QString top = topCode(prefix, true);
    QString serial = top.isEmpty() ? QStringLiteral("0001") : bumpSerial(top.mid(6, 4), true);
    if (serial.size() != 4)
        return overflow();
    // The two layouts share one table and can meet: 240315070107 is sales serial 0701 of user 07
    // and also manual serial 0107 of user 07. A taken code therefore moves the serial on, for at
    // most 100 tries; after that the result is empty.
    for (int tries = 0; tries < 100; ++tries) {
        const QString code = prefix + serial + user;
        if (!codeTaken(code))
            return code;
        serial = bumpSerial(serial, true);
        if (serial.size() != 4)
            break;
    }
    return {};
}

// Layout: date, user, serial. The caller must treat an empty result as no code, whether the date
// was invalid, the serial ran out or the tries were used up.
QString NextManualCode(const QString& date, const QString& userCode)
{
    const QString prefix = DatePrefix(date);
    if (prefix.isEmpty())
        return {};
    const QString head = prefix + UserCode2(userCode);
    const QString first = SqlLike::NextCode(head, topCode(head, false));
    if (first.size() != 12)
        return overflow();
    QString serial = first.right(4);
    for (int tries = 0; tries < 100; ++tries) {
        const QString code = head + serial;
        if (!codeTaken(code))
            return code;
        serial = bumpSerial(serial, false);
        if (serial.size() != 4)
            break;
    }
    return {};
}

void ReCalcVAT(int mode, double& supply, double& vat, double& total)
{
    if (mode != 1 && mode != 2)
        return;
    if (mode == 1) {
        // A tax-free line keeps its amounts, as there is no tax to take out of its total.
        if (IsTaxFree(vat, total))
            return;
        supply = modMath::RoundNum(total / 1.1, 0);
        // The tax is the remainder, not a rounding of its own, so both parts add up to the total:
        // 1000 splits into 909 and 91.
        vat = total - supply;
        return;
    }
    // A line that already carries tax stays as it is, which keeps a second call from adding the
    // tax again.
    if (vat != 0)
        return;
    // The old total becomes the supply, and must be copied before the total is overwritten: 10000
    // is kept as supply and the tax is cut from 1000.
    supply = total;
    vat = modMain_SQL::CutVAT(total * 0.1);
    total = supply + vat;
}

// Returns the number of header rows deleted: 0 when no such invoice exists, -1 when the
// transaction failed. Part 0 releases purchase vouchers, any other part sales vouchers.
int RemoveInvoice(const QString& code, int part)
{
    int removed = 0;
    const QString table = part == 0 ? QStringLiteral("buy") : QStringLiteral("sale");
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        // Clearing taxlistno in the same transaction ties the release of the vouchers to the
        // deletion, so that they do not keep pointing to a deleted invoice.
        if (!tx.Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET taxlistno = '' WHERE taxlistno = ?"),
                        {code}).Ok())
            return false;
        if (!tx.Execute(QStringLiteral("DELETE FROM taxlist_d WHERE code = ?"), {code}).Ok())
            return false;
        const SqlResult h = tx.Execute(QStringLiteral("DELETE FROM taxlist_m WHERE code = ?"), {code});
        if (!h.Ok())
            return false;
        // Only the header counts; released vouchers and deleted detail lines do not enter the
        // result.
        removed = int(h.Affected());
        return true;
    });
    return r.Ok() ? removed : -1;
}
}
