#pragma once
// "데이터 백업": the firm's database into one file of BK_DB (DbBackup),
// with its progress in the log box. The dump runs beside the window; a
// progress window shows what is written and can cancel the run.
#include "ui/grid/TaskForm.h"

class QDialog;
class QLabel;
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
    // The progress window while a backup runs (hidden otherwise).
    QDialog* dlgProgress = nullptr;
    QLabel* lblWritten = nullptr;
    QLabel* lblTable = nullptr;
    QPushButton* btnCancel = nullptr;
    // The dump program used (tests give one of their own).
    QString m_program;
    // The file the last backup wrote.
    QString m_lastFile;
};
