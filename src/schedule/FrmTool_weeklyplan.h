/*
 * Declares two windows built on TaskForm: a grid holding one week of one user, and an editor for
 * the text of a single cell. The editor takes its row, user and date through SetParam, while the
 * table, code, text and saved flag are public fields that a caller reads and sets directly. For
 * printing, the grid window hands its content over as a WeeklyPlanPrint::Sheet, which is drawn
 * without access to the widgets.
 */
#pragma once
// "주간계획서": one user's plan of a week, Sunday to Saturday, in three rows
// (plan, results, instructions) and a column for the week's market
// situation; colleagues read it unless it is private and write only in the
// instructions row and the market column.
#include "schedule/WeeklyPlanPrint.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

#include <QDate>

class HCDate;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class fpSpread;
class ucFindBox;

class FrmTool_weeklyplan : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_weeklyplan(QWidget* parent = nullptr);

    void SetWeekColumns();
    void LoadWeekSheet();
    void EditCell();
    void DeleteCell();
    void MoveWeek(int step);
    void btnQuery_Click();
    void btnPrint_Click();
    long GetCellCode(int col, int row) const;
    QString GetColDate(int col) const;
    // Returned by value, so the printout works on its own copy. Printing expects
    // cells[row][column] with rows 0 to 2, columns 0 to 6 for Sunday to Saturday and column 7 for
    // the market situation.
    WeeklyPlanPrint::Sheet PrintedSheet() const;

    ucFindBox* fbUser() const { return m_fbUser; }
    HCDate* hcDate1() const { return m_hcDate1; }
    QLabel* lblWeekNum() const { return m_lblWeekNum; }
    QCheckBox* chkNotOpen() const { return m_chkNotOpen; }
    QCheckBox* chkStartShow() const { return m_chkStartShow; }
    QCheckBox* chkShowSunday() const { return m_chkShowSunday; }
    fpSpread* spList() const { return m_sp; }
    int TodayCol() const { return m_todayCol; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void clearCells();
    void blankCells();
    QDate shownDate() const;

    // A null date until it is set; date arithmetic on it gives null dates too.
    QDate m_sunday;
    QString m_colDate[9];
    int m_todayCol = 0;
    bool m_skipMove = false;
    FormKit::Place m_place;

    // These pointers have no initial value here, so the constructor must set them before any
    // getter is used.
    ucFindBox* m_fbUser;
    HCDate* m_hcDate1;
    QLabel* m_lblWeekNum;
    QPushButton* m_cmdMoveMon[2];
    QCheckBox* m_chkNotOpen;
    QCheckBox* m_chkStartShow;
    QCheckBox* m_chkShowSunday;
    QPushButton* m_btnQuery;
    QPushButton* m_btnRecAdd;
    QPushButton* m_btnRecDel;
    QPushButton* m_btnPrint;
    QPushButton* m_btnExcel;
    QPushButton* m_btnClose;
    fpSpread* m_sp;
};

// "주간계획 입력": the text of one cell.
class FrmTool_weeklyplan_input : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_weeklyplan_input(QWidget* parent = nullptr);
    void SetParam(int planRowIdx, const QString& charge, const QString& date);
    bool btnSave_Click();

    QString m_sTBL;
    long m_nCode = 0;
    QString m_sMemo;
    // Starts false, so an editor that never saved reads as unsaved.
    bool m_bSave = false;

    QLabel* lblInfo() const { return m_lblInfo; }
    QPlainTextEdit* txtInput() const { return m_txtInput; }
    QPushButton* btnSave() const { return m_btnSave; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    int m_row = 0;
    QString m_charge, m_date;
    QLabel* m_lblInfo;
    QPlainTextEdit* m_txtInput;
    QPushButton* m_btnSave;
    QPushButton* m_btnClose;
};
