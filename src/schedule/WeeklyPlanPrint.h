#pragma once
// The weekly plan on an A4 page: one line a day (and one for the week's
// market situation), the plan, the results and the instructions beside it.
#include <QDate>
#include <QString>

namespace WeeklyPlanPrint {
struct Sheet {
    QString site;       // the firm's name at the top left
    QString owner;      // whose plan
    QString weekLabel;  // "12월 2주차"
    QDate sunday;
    bool showSunday = true;
    QString cells[3][8];  // [row: plan, results, instructions][column: Sunday .. Saturday, market]
};
void Draw(const Sheet& s);
// Through the print engine: the preview first when asked, then the printer.
bool Print(const Sheet& s, bool preview);
}
