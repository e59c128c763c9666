#pragma once
// "작업전표 삭제": all work data deleted at once (DataClear), for the
// administrator after the password again.
#include "maint/AdminGate.h"
#include "ui/grid/TaskForm.h"

class HCText;
class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class FrmTool_ClearAll : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_ClearAll(QWidget* parent = nullptr);

    QPlainTextEdit* txtLog = nullptr;
    HCText* htPwd = nullptr;
    QCheckBox* chkDelItem[2] = {};
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnClose = nullptr;

    void btnDelete_Click();
    int Failures() const { return m_gate.Failures(); }

protected:
    void Form_Load() override;

private:
    AdminGate m_gate;
};
