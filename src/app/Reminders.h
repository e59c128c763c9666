#pragma once
// Start-of-day reminders: today's schedules of this user and site in
// "금일 일정 알림", and the staff notices current today in the notice view.
#include "ui/grid/TaskForm.h"
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class fpSpread;

struct SchedRow {
    QString sdate, stime, note;
    int cyclic = 0;
};
struct NoticeRow {
    QString sdate, bigo;
    int priority = 0;
};

namespace Reminders {
// The reminder text of the candidate rows for the day (rows in query order).
QString SchedText(const std::vector<SchedRow>& rows, const QDate& today);
QString NoticeText(const std::vector<NoticeRow>& rows, const QDate& today);
// The candidate rows of the day, for the logged-in user and site; false
// when the read failed (rows then empty).
bool SchedRows(const QDate& today, std::vector<SchedRow>& rows);
bool NoticeRows(const QDate& today, std::vector<NoticeRow>& rows);
// The day the reminders are for (tests fix it; invalid: today).
void SetToday(const QDate& d);
QDate Today();
}

namespace frmMainSched {
// The schedule reminder of the main window's load.
void CheckSched();
}

namespace modMain {
void ShowTodayNotice();
}

class FrmTodaySCED : public TaskForm {
    Q_OBJECT
public:
    FrmTodaySCED();
    QPlainTextEdit* txtMemo = nullptr;
    QLabel* lblDate = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnClose = nullptr;
    fpSpread* spPrn = nullptr;
    // Prints the memo (the default shows a print preview); tests replace it.
    using PrintHandler = std::function<void(FrmTodaySCED*, const QString& title, const QString& text)>;
    static void SetPrintHandler(PrintHandler h);
    void btnPrint_Click();

protected:
    void Form_Load() override;
};
