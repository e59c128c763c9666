/*
 * Completes short typed dates to yyyy-MM-dd and works out month ends, weekday names and week
 * numbers. MyFormatDate picks a pattern by the length of the text, lets layInto fill it and has
 * ParseDateText decide whether the result is a real date; GetWeekOfMonth reads its date through
 * the same parser. Text that fails in either of these brings up a message box.
 */
#include "core/util/modDate2.h"
#include "core/util/Clock.h"
#include "core/util/ErrorReport.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include <QLocale>
#include <QRegularExpression>
#include <exception>

namespace {
// Lays a number into a pattern: its digits fill the zeros from the right
// ("315" into "-00-00" gives "-03-15"). A text that is not a number stays.
QString layInto(const QString& text, const QString& pattern)
{
    if (!IsDigits(text))
        return text;
    const int zeros = int(pattern.count(QLatin1Char('0')));
    QString digits = text;
    if (digits.size() < zeros)
        digits = QString(zeros - digits.size(), QLatin1Char('0')) + digits;
    QString out = pattern;
    // The padding guarantees at least as many digits as zeros, so d cannot fall below -1 and no
    // index leaves the text.
    qsizetype d = digits.size() - 1;
    for (qsizetype i = out.size() - 1; i >= 0; --i)
        if (out[i] == QLatin1Char('0'))
            out[i] = digits[d--];
    // Digits beyond the pattern's zeros stand in front, as a format shows them.
    return digits.left(d + 1) + out;
}

int windowYear(int y, int digits)
{
    // The count of typed digits decides, not the value: "29" becomes 2029 and "30" becomes 1930,
    // while "0029" stays 29 and is refused by ParseDateText.
    if (digits > 2)
        return y;
    return y < 30 ? 2000 + y : 1900 + y;
}

QString notADateMessage(const QString& typed)
{
    const QString nl = QStringLiteral("\r\n");
    return QStringLiteral("[") + typed + QStringLiteral("]는 날짜형식이 아닙니다.             ") + nl + nl
         + QStringLiteral(" 가능한 형식은 아래와 같습니다.") + nl + nl
         + QStringLiteral("   * 2004-01-01") + nl
         + QStringLiteral("   * 20040101") + nl
         + QStringLiteral("   * 040101") + nl
         + QStringLiteral("   * 0101") + nl
         + QStringLiteral("   * 101 (※10월1일은 1001)") + nl
         + QStringLiteral("   * 1 (당월의 일자지정시)");
}
}

namespace modDate2 {
QDate ParseDateText(const QString& text)
{
    // The back reference demands the same separator twice: "2004/1/2" matches, "2004-1/2" does
    // not.
    static const QRegularExpression re(
        QStringLiteral("^\\s*([0-9]{1,4})([-/.])([0-9]{1,2})\\2([0-9]{1,2})\\s*$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return {};
    const QString ys = m.captured(1);
    const int y = windowYear(ys.toInt(), int(ys.size()));
    if (y < 100)
        return {};
    // An impossible day such as 2023-02-30 gives an invalid QDate, so callers must test isValid.
    return QDate(y, m.captured(3).toInt(), m.captured(4).toInt());
}

bool MyFormatDate(QString& text) { return MyFormatDate(text, Clock::Today()); }

bool MyFormatDate(QString& text, const QDate& today)
{
    const qsizetype n = text.size();
    QString candidate = text;
    try {
        if (n == 1 || n == 2) {
            QDate base(today.year(), today.month(), 1);
            // Early in a month a late day means the month just past: on 3 March 2024 "28" gives
            // 2024-02-28, but "20" gives 2024-03-20.
            if (VbVal(text) >= 25 && today.day() <= 5)
                base = base.addMonths(-1);
            candidate = base.toString(QStringLiteral("yyyy-MM-")) + layInto(text, QStringLiteral("00"));
        } else if (n == 3 || n == 4) {
            candidate = QString::number(today.year()) + layInto(text, QStringLiteral("-00-00"));
        } else if (n == 6) {
            // The century is fixed here and windowYear is not used: "040101" gives 2004-01-01.
            candidate = QStringLiteral("20") + layInto(text, QStringLiteral("00-00-00"));
        } else if (n == 8 && !text.contains(QLatin1Char('-'))) {
            candidate = layInto(text, QStringLiteral("0000-00-00"));
        }
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("MyFormatDate"), ErrObjKind::Module, QStringLiteral("modDate2"));
    } catch (const std::exception& e) {
        ErrorReport::Show(5, QString::fromLocal8Bit(e.what()), QStringLiteral("MyFormatDate"),
                          ErrObjKind::Module, QStringLiteral("modDate2"));
    }
    // Lengths without a branch above arrive here as typed, so "2004-1-1" is still accepted. The
    // caller's text is overwritten only on success; a refused entry stays as it was.
    const QDate d = ParseDateText(candidate);
    if (d.isValid()) {
        text = d.toString(QStringLiteral("yyyy-MM-dd"));
        return true;
    }
    modMsgBox::MsgInfo(notADateMessage(text));
    return false;
}

// Counts from 1 January, which needs no table of month lengths: month 2 of 2024 leads to 1 March,
// and one day less is 2024-02-29. Month 13 of 2024 gives 2025-01-31.
QString GetMonthEnd(const QString& year, const QString& month)
{
    int y = int(VbVal(year));
    if (y >= 0 && y < 100)
        y = windowYear(y, 2);
    if (y < 100 || y > 9999)
        return {};
    // The day before the first of the next month; months beyond 1 to 12
    // run on into the next or previous years.
    const QDate end = QDate(y, 1, 1).addMonths(int(VbVal(month))).addDays(-1);
    // Checked again after the month is added, because a large or negative month can carry the year
    // out of range.
    if (!end.isValid() || end.year() < 100 || end.year() > 9999)
        return {};
    return end.toString(QStringLiteral("yyyy-MM-dd"));
}

QString GetWeekdayName(const QDate& date, bool abbreviated)
{
    if (!date.isValid())
        return {};
    // The language of the name follows the program's default locale.
    return QLocale().dayName(date.dayOfWeek(), abbreviated ? QLocale::ShortFormat : QLocale::LongFormat);
}

QString GetWeekOfMonth(const QString& dateText, bool shortForm)
{
    const QDate d = ParseDateText(dateText);
    if (!d.isValid()) {
        modMsgBox::ShowBox(dateText + QStringLiteral("는 올바른 날짜형식이 아닙니다."), QString(), modMsgBox::StyleOkOnly);
        // The caller gets "?" rather than an empty text once the message has been closed.
        return QStringLiteral("?");
    }
    const QDate first(d.year(), d.month(), 1);
    const int f = first.dayOfWeek() % 7;  // 0 Sunday .. 6 Saturday
    // Weeks start on Sunday, and f counts the days of the first week that belong to the previous
    // month. 1 March 2024 is a Friday, so f is 5 and 10 March gives (9 + 5) / 7 + 1 = 3.
    int week = (d.day() - 1 + f) / 7 + 1;
    int month = d.month();
    // A week that also holds the first of the next month counts as that month's week 1. 30 April
    // 2024 comes out as week 5, but its Sunday, 28 April, is also the Sunday of 1 May, so the
    // result is May, week 1. Weeks 1 to 4 never reach into the next month.
    if (week >= 5) {
        const QDate next = first.addMonths(1);
        const QDate sunday = d.addDays(-(d.dayOfWeek() % 7));
        const QDate nextSunday = next.addDays(-(next.dayOfWeek() % 7));
        if (sunday == nextSunday) {
            week = 1;
            month = next.month();
        }
    }
    // The result carries no year, so late December days may read as month 01.
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    if (shortForm)
        return mm + QLatin1Char('-') + QString::number(week);
    return mm + QStringLiteral("월 ") + QString::number(week) + QStringLiteral("주차");
}

void SlipLineHook(const QString&, double) {}
}
