#pragma once
#include "ui/grid/FormKit.h"
// "정리된(삭제)자료 조회": the ledger of one customer read from an archive
// file of purged data (DBS/dbDelete_<stamp>.db): its opening balance, then
// every archived line and receipt or payment in date order with a running
// balance. The archive is only read; every archive of the folder is offered.
#include "ui/grid/TaskForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class fpSpread;
class ucFindBox;

class FrmRPT_ledgerDel : public TaskForm {
    Q_OBJECT
public:
    explicit FrmRPT_ledgerDel(QWidget* parent = nullptr);

    Q_INVOKABLE void Refresh_Sheet();
    // Lists the archive's ledger of ccode on side busiMode into sp; false
    // (after the box) when the file cannot be read. A customer without an
    // opening row starts from 0.
    static bool ReadArchive(fpSpread* sp, const QString& file, const QString& ccode, int busiMode);
    // The archive offered at load: the stored name while that file is there
    // and no purge wrote a later one, else the newest archive in DBS/.
    static QString OfferedArchive(const QString& stored);
    // The archives in DBS/, oldest first.
    static QStringList Archives();
    // What the window says at its load when an archive the purge notes name
    // is not in this machine's DBS/ (empty: every one is there).
    static QString MissingText();

    QComboBox* cboBusiType() const { return m_cboBusiType; }
    // The archives to pick (newest first) and the name typed or picked.
    QComboBox* cboDBPath() const { return m_cboDBPath; }
    QLineEdit* txtDBPath() const { return m_txtDBPath; }
    ucFindBox* fbCust() const { return m_fbCust; }
    fpSpread* spList() const { return m_sp; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Unload(int* cancel) override;

private:
    void SpreadDesign();
    QComboBox* m_cboBusiType = nullptr;
    QComboBox* m_cboDBPath = nullptr;
    QLineEdit* m_txtDBPath = nullptr;
    ucFindBox* m_fbCust = nullptr;
    fpSpread* m_sp = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr;
    bool m_loading = false;
    FormKit::Place m_place;
};
