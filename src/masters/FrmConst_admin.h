#pragma once
// "현장 관리": the projects of the login site customer by customer, with a
// view of every project of the site at once.
#include "ui/controls/MasterForms.h"

class QCheckBox;
class QPushButton;
class ucFindBox;

class FrmConst_admin : public MasterListForm {
    Q_OBJECT
public:
    // Project grid columns.
    enum Col { ColCust = 1, ColCustName, ColCode, ColName, ColCharge2, ColTel, ColFax, ColStart, ColOver, ColMemo, ColSMS };

    explicit FrmConst_admin(QWidget* parent = nullptr);
    void SyncUpdateConst(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    bool RecDelete(int code) override;
    void DispRecordCount() override;
    void btnRecAdd_Click() override;
    void btnPrint_Click() override;

    void QueryCustomers();
    void QueryProjects();
    // The customer code of the active customer row; empty without rows.
    QString ActiveCustomer() const;
    void SetAllProjects(bool on);
    void btnSMS_Click();

    fpSpread* spCList() const { return m_spCList; }
    fpSpread* spPList() const { return spList(); }
    QCheckBox* chkAllPList() const { return m_chkAllPList; }
    QCheckBox* chkAll() const { return m_chkAll; }
    QPushButton* btnSMS() const { return m_btnSMS; }
    ucFindBox* fbUser() const { return m_fbUser; }
    QLabel* lblTotalCount() const { return m_lblTotal; }

protected:
    void Form_Load() override;
    void ListConditions(QStringList& where, MasterValues& values) const override;
    void AfterFill(const MasterRows& rows) override;
    void PrepareEditor(MasterEditorForm* ed, int mode) override;

private:
    void ApplyView();

    fpSpread* m_spCList = nullptr;
    QCheckBox *m_chkAllPList = nullptr, *m_chkAll = nullptr;
    QPushButton *m_btnSMS = nullptr, *m_btnCRefresh = nullptr;
    ucFindBox* m_fbUser = nullptr;
    QLabel* m_lblTotal = nullptr;
    QString m_queryCust;  // the customer the projects are listed for
};
