#pragma once
// "자료정리(기준일 이전자료 삭제)": the data of the chosen kinds before a
// cut-off date purged (DataPurge), for the administrator after the
// password again; the ledger of purged data opens from it.
#include "maint/AdminGate.h"
#include "ui/grid/TaskForm.h"

class HCDate;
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

    void AddLog(const QString& line);
    void btnDelete_Click();
    void btnDelQry_Click();
    int Failures() const { return m_gate.Failures(); }
    // The archive the last run wrote.
    QString m_archive;

protected:
    void Form_Load() override;

private:
    AdminGate m_gate;
};
