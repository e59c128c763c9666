#pragma once
// "스케줄": one month as six weeks, each day with the lines of its entries
// (shared, of the login site, or one user's own), the day editor on a day,
// the deletion of a day's entries, privacy of the own schedule and the
// workstation's start-up reminder switch.
#include "schedule/ScheduleCalendar.h"
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class fpSpread;
class ucFindBox;

class FrmTool_SCED : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_SCED(QWidget* parent = nullptr);

    void BuildMonth(int year, int month);
    void RefreshSheet(const QString& first, const QString& last);
    QDate CellToDate(int col, int row) const;
    void OpenDayEditor(const QDate& date, bool autoNew);
    void DeleteDay();
    void GoToday();
    void MoveMonth(int step);
    void btnPrint_Click();

    int ShareType() const;
    QComboBox* cmbShareType() const { return m_cmbShareType; }
    ucFindBox* fbUser() const { return m_fbUser; }
    QLineEdit* txtYear() const { return m_txtYear; }
    QComboBox* cmbMonth() const { return m_cmbMonth; }
    QCheckBox* chkhide() const { return m_chkHide; }
    QCheckBox* chkNotOpen() const { return m_chkNotOpen; }
    QCheckBox* chkShowmsg() const { return m_chkShowmsg; }
    fpSpread* spList() const { return m_sp; }
    const ScheduleCalendar::Month& Shown() const { return m_month; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void rebuild();
    void gridDesign();
    void tick();
    bool othersSchedule() const;

    ScheduleCalendar::Month m_month;
    bool m_upKey = false;
    bool m_loading = true;
    QComboBox* m_cmbShareType;
    ucFindBox* m_fbUser;
    QLineEdit* m_txtYear;
    QSpinBox* m_udYear;
    QComboBox* m_cmbMonth;
    QPushButton* m_btnMoveMonth[2];
    QPushButton* m_btnToday;
    QPushButton* m_btnList;
    QPushButton* m_btnRecDel;
    QPushButton* m_btnPrint;
    QPushButton* m_btnClose;
    QCheckBox* m_chkHide;
    QCheckBox* m_chkNotOpen;
    QCheckBox* m_chkShowmsg;
    QLabel* m_lblToday;
    QTimer* m_timer;
    fpSpread* m_sp;
};
