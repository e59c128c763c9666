/*
 * Draws the weekly plan turned on its side: the days run down the page and the sheet's three rows
 * become columns, with the market situation as a last, full-width row. Draw works out the row
 * height first and then moves y down row by row, so the frame and the print date below depend on
 * where the loop ends. Print wraps it in a plain A4 job.
 */
#include "schedule/WeeklyPlanPrint.h"
#include "schedule/ScheduleCalendar.h"
#include "core/util/Clock.h"
#include "core/util/modDate2.h"
#include "print/PrnJob.h"
#include "print/modVBPrint.h"

namespace WeeklyPlanPrint {
namespace {
constexpr double kLeft = 0, kWidth = 18.0, kHeadCol = 2.4, kTop = 3.0, kHeadRow = 0.8, kBottom = 27.0;
constexpr qint32 kGrey = 230 + (230 << 8) + (230 << 16);
const char* kRowNames[] = {"계획", "실적", "지시/보고사항"};

QString crlf(QString t)
{
    // Existing pairs are reduced to \n first; otherwise the second replacement would turn \r\n
    // into \r\r\n.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t.trimmed();
}
}

void Draw(const Sheet& s)
{
    using namespace modVBPrint;
    PrnSetFont(9, 0);
    PrintText_abs(kWidth / 2, 0.2, QStringLiteral("주 간 계 획 서"), 0, 18, true, {}, 1);
    PrintText_abs(kLeft, 1.5, s.site, 0, 10, false);
    const QDate sat = s.sunday.addDays(6);
    PrintText_abs(kWidth / 2, 1.5,
                  s.sunday.toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" ~ ") + sat.toString(QStringLiteral("yyyy.MM.dd")) +
                      QStringLiteral("  (") + s.weekLabel + QLatin1Char(')'),
                  0, 10, false, {}, 1);
    PrintText_abs(kWidth, 1.5, QStringLiteral("작성자: ") + s.owner, 0, 10, true, {}, 2);
    const int first = s.showSunday ? 0 : 1;
    const int lines = 8 - first;
    // The table fills the same height either way: 23.2 / 8 = 2.9 with Sunday, 23.2 / 7 = about
    // 3.31 without.
    const double rowH = (kBottom - kTop - kHeadRow) / lines;
    const double colW = (kWidth - kHeadCol) / 3;
    // Header line with the three rows of the sheet as columns.
    PrintLine_abs(kLeft, kTop, kWidth, kTop + kHeadRow, 1, kGrey, false, 0, true);
    for (int r = 0; r < 3; ++r)
        PrintText_abs(kHeadCol + colW * r + colW / 2, kTop + 0.2, QString::fromUtf8(kRowNames[r]), 0, 10, true, {}, 1);
    PrintText_abs(kHeadCol / 2, kTop + 0.2, QStringLiteral("일자"), 0, 10, true, {}, 1);
    double y = kTop + kHeadRow;
    // The index stays tied to the weekday when Sunday is left out: c = 1 is still Monday, in both
    // the date and the cells.
    for (int c = first; c < 8; ++c) {
        QString head;
        if (c < 7) {
            const QDate d = s.sunday.addDays(c);
            head = ScheduleCalendar::WeekdayShort(d) + QLatin1Char('(') + d.toString(QStringLiteral("MM.dd")) + QLatin1Char(')');
        } else {
            head = QStringLiteral("시장상황");
        }
        PrintText_abs(kHeadCol / 2, y + rowH / 2 - 0.25, head, 0, 10, true, {}, 1);
        if (c < 7) {
            for (int r = 0; r < 3; ++r)
                PrintMultiLine_abs(kHeadCol + colW * r + 0.15, y + 0.15, crlf(s.cells[r][c]), short(rowH / 0.42), 30, 0, 9, false);
        } else {
            // The week's market situation spans the three columns.
            QString all;
            for (int r = 0; r < 3; ++r)
                if (!crlf(s.cells[r][7]).isEmpty())
                    all += (all.isEmpty() ? QString() : QStringLiteral("\r\n")) + crlf(s.cells[r][7]);
            PrintMultiLine_abs(kHeadCol + 0.15, y + 0.15, all, short(rowH / 0.42), 96, 0, 9, false);
        }
        PrintLine_abs(kLeft, y, kWidth, y, 1, 0);
        y += rowH;
    }
    PrintLine_abs(kLeft, kTop, kWidth, kTop, 3, 0);
    // After the loop y is the table's bottom edge, so this line and the sides must come after it.
    PrintLine_abs(kLeft, y, kWidth, y, 3, 0);
    PrintLine_abs(kLeft, kTop, kLeft, y, 3, 0);
    PrintLine_abs(kWidth, kTop, kWidth, y, 3, 0);
    PrintLine_abs(kHeadCol, kTop, kHeadCol, y, 1, 0);
    // The column dividers stop one row early, because the market row has no columns.
    for (int r = 1; r < 3; ++r)
        PrintLine_abs(kHeadCol + colW * r, kTop, kHeadCol + colW * r, y - rowH, 1, 0);
    PrintText_abs(kWidth, y + 0.2, Clock::Today().toString(QStringLiteral("'출력일: 'yyyy.MM.dd")), 0, 8, false, {}, 2);
}

bool Print(const Sheet& s, bool preview)
{
    return PrnJob::Run(PrnJob::PlainA4(preview), [&](bool) { Draw(s); });
}
}
