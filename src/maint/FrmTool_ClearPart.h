#pragma once
// "자료정리(기준일 이전자료 삭제)": the data of the chosen kinds before a
// cut-off date purged (DataPurge), for the administrator after the
// password again; the ledger of purged data opens from it.
#include "maint/AdminGate.h"
#include "maint/DataPurge.h"
#include "ui/grid/TaskForm.h"
#include <functional>

class HCDate;
class QDialog;
class QLabel;
class HCText;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class FrmTool_ClearPart : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_ClearPart(QWidget* parent = nullptr);

    HCDate* hdDate = nullptr;
    QListWidget* List1 = nullptr;
    HCText* htPwd = nullptr;
    QPlainTextEdit* txtLog = nullptr;
    QProgressBar* ProgressBar1[2] = {};  // 0 the current step, 1 the whole run
    QPushButton* btnDelete = nullptr;
    QPushButton* btnDelQry = nullptr;
    QPushButton* btnClose = nullptr;
    // Shown while the purge runs beside the window: its step, table and
    // rows; "취소" (or closing it) stops the run with nothing changed.
    QDialog* dlgProgress = nullptr;
    QLabel* lblStep = nullptr;
    QLabel* lblTable = nullptr;
    QLabel* lblRows = nullptr;
    QProgressBar* barRun = nullptr;
    QPushButton* btnCancel = nullptr;

    void AddLog(const QString& line);
    void btnDelete_Click();
    void btnDelQry_Click();
    int Failures() const { return m_gate.Failures(); }
    // The archive the last run wrote.
    QString m_archive;
    // Given to each run as DataPurge::Job::OnStep: told on the run's
    // thread at each of its steps, its transaction open.
    std::function<void(const DataPurge::Progress&)> m_onStep;

protected:
    void Form_Load() override;

private:
    AdminGate m_gate;
};
