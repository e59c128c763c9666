#pragma once
// "데이터 백업": the firm's database into one file of BK_DB (DbBackup),
// with its progress in the log box.
#include "ui/grid/TaskForm.h"

class QPlainTextEdit;
class QPushButton;

class FrmTool_backup : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_backup(QWidget* parent = nullptr);

    QPlainTextEdit* txtLog = nullptr;
    QPushButton* btnBackUp = nullptr;
    QPushButton* btnClose = nullptr;

    void WriteLog(const QString& text);
    void btnBackUp_Click();
    // The dump program used (tests give one of their own).
    QString m_program;
    // The file the last backup wrote.
    QString m_lastFile;
};
