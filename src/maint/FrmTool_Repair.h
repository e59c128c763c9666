#pragma once
// "자료복구": checks the totals stored beside the vouchers (balances, points,
// opening rows, per-site and per-warehouse rows, current stock, offsets, tax
// invoices, note dates, line totals, duplicate stock rows, set makings)
// against a recomputation and repairs what differs, with a log.
//
// Every repair runs in a transaction that locks the row it rewrites and
// recomputes that row's figure under the lock before writing, so that a
// posting saved meanwhile on another workstation is never lost: postings
// change the same rows relatively and in the same lock order (lines first,
// then customers, set runs, stock rows).
#include "ui/grid/TaskForm.h"
#include <QElapsedTimer>
#include <QString>
#include <functional>

class QCheckBox;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class FrmTool_Repair : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_Repair(QWidget* parent = nullptr);

    static constexpr int kLogLimit = 32000;
    static QString LogFileName() { return QStringLiteral("자료복구Log.txt"); }
    static QString LogFilePath();
    // How the log file is opened in the text editor; tests record instead.
    using Opener = std::function<bool(const QString& path)>;
    static void SetOpener(Opener o);

    QListWidget* List1 = nullptr;
    QCheckBox* chkAll = nullptr;
    QPushButton* btnRepair = nullptr;
    QPushButton* btnRepair_set = nullptr;
    QPushButton* btnClose = nullptr;
    QPlainTextEdit* txtLog = nullptr;
    QProgressBar* ProgressBar1[2] = {nullptr, nullptr};

    bool LogInFile() const { return m_bLogInFile; }

    void chkAll_Click();
    void btnRepair_Click();
    void btnRepair_set_Click();
    void btnClose_Click();
    void WriteLog(const QString& sText);

    // The checks: true when finished, false when the run must stop.
    Q_INVOKABLE bool rprCBaln(int idx, const QString& sCCode);
    bool rprBBaln();
    bool rprPDOffceShare();
    bool rprPDHouseShare();
    bool rprPoint();
    bool rprCJego();
    bool rprOffSet();
    bool rprTax();
    bool rprBillNote();
    bool rprErrTotal();
    bool rprDupProduct();
    bool rprSet();

protected:
    void Form_Load() override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // Progress of the run (bar 1) and of the current check (bar 0).
    void stepOverall();
    void startCurrent(long long max);
    void stepCurrent(long long n = 1);
    void appendBlock();
    void showProgress();
    QElapsedTimer m_paint;
    bool m_bLogInFile = false;
    long long m_logChars = 0;
};

namespace MaintForms {
// Registers the windows of data maintenance by name (called at start-up).
void Register();
}
