#pragma once
// "월 마감": month-end closing and its release. Closing the months up to the
// typed one builds their month bases; releasing a month removes the bases
// from the month after it on. The work itself is modLockMon's.
#include "ui/grid/TaskForm.h"

class HCText;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

class FrmTool_LockMon : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_LockMon(QWidget* parent = nullptr);

    HCText* htYear = nullptr;
    HCText* htMon = nullptr;
    QSpinBox* udLimit = nullptr;
    QPushButton* btnLock = nullptr;
    QPushButton* btnUnLock = nullptr;
    QPushButton* btnClose = nullptr;
    QLabel* lblTitle = nullptr;
    // The progress window of a closing (modal to this one).
    QDialog* dlgProgress = nullptr;
    QLabel* lblStep = nullptr;
    QProgressBar* barRun = nullptr;
    QPushButton* btnCancel = nullptr;

    // The first open month "yyyy-mm" ("000000" when nothing is recorded).
    QString FirstOpenMonth() const { return m_sFirstOpen; }

    void btnLock_Click();
    void btnUnLock_Click();
    void btnClose_Click();
    void htMon_Change();
    void htMon_Validate();
    void udLimit_Change();

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString typedMonth() const;
    QString m_sFirstOpen;
    bool m_syncing = false;
};

namespace ToolsForms {
// Registers the windows of the tools library by name (called at start-up).
void Register();
}
