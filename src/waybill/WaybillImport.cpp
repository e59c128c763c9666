/*
 * Turns the rows of a courier sheet into waybill numbers in the database. ImportRow rebuilds the
 * ten-digit booking number with BookingNumber, writes to sale and invoice in one transaction and,
 * when no row took the number, queries both tables to classify the sheet row. LogLine makes text
 * of that RowResult, and WriteLog stores a run's joined texts as one row. Nothing is kept between
 * calls.
 */
#include "waybill/WaybillImport.h"
#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/VbVal.h"

#include <QRegularExpression>

namespace WaybillImport {
// Two years are tried, as the cell holds none. With today 2025-03-01, 02290001 is no date in 2025,
// falls back to 2024 and gives 2402290001; with today 2026-03-01 neither 2026 nor 2025 has that
// day and the result is empty.
QString BookingNumber(const QString& cell, const QDate& today)
{
    static const QRegularExpression form(QStringLiteral("^\\d{8}$"));
    const QString t = cell.trimmed();
    if (!form.match(t).hasMatch())
        return {};
    const int month = t.left(2).toInt(), day = t.mid(2, 2).toInt();
    int year = today.year();
    // A booking is never made after the day it is read back.
    if (!QDate(year, month, day).isValid() || QDate(year, month, day) > today)
        --year;
    if (!QDate(year, month, day).isValid())
        return {};
    return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')) + t;
}

RowResult ImportRow(const QString& bookingCell, const QString& waybillCell, const QDate& today)
{
    RowResult r;
    const QString waybill = waybillCell.trimmed();
    r.booking = BookingNumber(bookingCell, today);
    if (r.booking.isEmpty()) {
        r.outcome = Outcome::Malformed;
        r.booking = bookingCell.trimmed();
        return r;
    }
    if (waybill.size() > kMaxWaybillLen) {
        r.outcome = Outcome::TooLong;
        return r;
    }
    // Only lines without a number take it; an empty cell changes nothing.
    if (!waybill.isEmpty()) {
        long long written = 0;
        SqlResult t = SqlTransaction::Run([&](SqlTransaction& tx) {
            // Reset inside the body, so that a repeated run of the transaction does not add to the
            // count of the one before.
            written = 0;
            for (const char* table : {"sale", "invoice"}) {
                SqlResult u = tx.Execute(QStringLiteral("UPDATE %1 SET invoiceno = ? WHERE checkno = ? AND invoiceno = ''")
                                             .arg(QLatin1String(table)),
                                         {waybill, r.booking});
                // Returning false gives up both updates, so sale cannot keep a number that invoice
                // failed to take.
                if (u.Failed())
                    return false;
                written += u.Affected();
            }
            return true;
        });
        if (!t.Ok()) {
            // Said as it is: the lines without a number would read as "already set".
            r.outcome = Outcome::Failed;
            return r;
        }
        if (written > 0) {
            r.outcome = Outcome::Written;
            r.count = int(written);
            return r;
        }
    }
    // Packages count as well as lines: a package with its number is as
    // much "already set" as a line.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT invoiceno FROM sale WHERE checkno = ? "
                                                      "UNION ALL SELECT invoiceno FROM invoice WHERE checkno = ?"),
                                       {r.booking, r.booking});
    const int n = q.Ok() ? q.RowCount() : 0;
    r.count = n;
    // One sales line and one package already make two, which gives Many even if both hold this
    // very number; the cell is compared with a lone row.
    if (n == 0)
        r.outcome = Outcome::NotFound;
    else if (n > 1)
        r.outcome = Outcome::Many;
    else
        r.outcome = q.Row(0).Text(0) == waybill ? Outcome::Same : Outcome::Conflict;
    return r;
}

// Written gives an empty text, so there is nothing to log for it. For Malformed, booking holds the
// trimmed cell instead of a ten-digit number.
QString LogLine(int row, const RowResult& r)
{
    const QString head = QStringLiteral("[%1] 행에서 ").arg(row) + r.booking;
    switch (r.outcome) {
    case Outcome::Written:
        return {};
    case Outcome::NotFound:
        return head + QStringLiteral("로 입력된 체결번호 없음.");
    case Outcome::Same:
        return head + QStringLiteral("는 이미 체결번호가 등록되었습니다.(단순중복)");
    case Outcome::Conflict:
        return head + QStringLiteral("는 이미 체결번호가 등록되었습니다.(중복배송위험)");
    case Outcome::Many:
        return head + QStringLiteral("는 이미 체결번호가 등록되었습니다.(%1건)").arg(r.count);
    case Outcome::Malformed:
        return QStringLiteral("[%1] 행의 구분번호(%2)가 월일과 일련번호 8자리가 아닙니다.").arg(row).arg(r.booking);
    case Outcome::Failed:
        return head + QStringLiteral("의 체결번호를 저장하지 못했습니다.(저장 실패)");
    case Outcome::TooLong:
        return head + QStringLiteral("의 체결번호가 너무 깁니다.(최대 %1자)").arg(kMaxWaybillLen);
    }
    return {};
}

bool WriteLog(const QString& userCode, const QString& problems)
{
    if (problems.trimmed().isEmpty())
        return true;
    const QDateTime now = Clock::ServerNow();
    if (!now.isValid())
        return false;
    // One clock reading fills three columns: 2025-03-04 09:05:07 is cut into its first ten
    // characters for mdate and the part after the blank for mtime, and updatechk takes it whole.
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return modMySQL_Func::Execute(QStringLiteral("INSERT INTO t_invoicelog (c_user, mdate, mtime, bigo, updatechk) VALUES (?, ?, ?, ?, ?)"),
                                  {userCode, stamp.left(10), stamp.mid(11), problems, stamp})
        .Ok();
}
}
