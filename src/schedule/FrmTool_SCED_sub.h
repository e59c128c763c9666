#pragma once
// "스케줄 추가 및 수정": the entries of one day in the calendar's scope, to
// add, change, finish, reopen and delete.
#include "ui/grid/TaskForm.h"

#include <QDate>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class fpSpread;

class FrmTool_SCED_sub : public TaskForm {
    Q_OBJECT
public:
    // Set by every save, delete and finish toggle; read by the calendar.
    static inline bool g_bSchedChanged = false;

    explicit FrmTool_SCED_sub(QWidget* parent = nullptr);

    void SetDate(const QDate& date, bool autoNew);
    void RefreshSheet();
    void ShowListRow(int row);
    void NewEntry();
    bool btnSave_Click();
    void RecDelete();
    void StepTime(int index, bool up);
    int EditedSeq() const { return m_seq; }

    QDateEdit* DTPicker1() const { return m_date; }
    fpSpread* spList() const { return m_sp; }
    QPlainTextEdit* txtMemo() const { return m_txtMemo; }
    QCheckBox* chkDate() const { return m_chkDate; }
    QLineEdit* TxtTime(int i) const { return m_txtTime[i]; }
    QRadioButton* optCycle(int i) const { return m_optCycle[i]; }
    QPushButton* btnNew() const { return m_btnNew; }
    QPushButton* btnSave() const { return m_btnSave; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    int shareType() const;
    void toggleFinished(int row);
    void btnPrint_Click();

    int m_seq = 0;
    int m_keptCycle = 0;  // the shown entry's cycle when no option button stands for it
    int m_shownCycle = 0;  // the shown entry's cycle as stored
    bool m_filling = false;
    QString m_caption;
    QDateEdit* m_date;
    fpSpread* m_sp;
    QPlainTextEdit* m_txtMemo;
    QCheckBox* m_chkDate;
    QLineEdit* m_txtTime[2];
    QPushButton* m_up[2];
    QPushButton* m_down[2];
    QRadioButton* m_optCycle[3];
    QPushButton* m_btnNew;
    QPushButton* m_btnSave;
    QPushButton* m_btnRecDel;
    QPushButton* m_btnPrint;
    QPushButton* m_btnClose;
};
