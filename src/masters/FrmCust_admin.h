#pragma once
// "거래처 관리": the customers of one kind at a time (a tab per kind, with
// its count), filtered by site, group, hidden state and a search, with the
// current balance of the kind and the latest sale. Adds and changes go
// through the customer editor, whose saves come back by SyncUpdateCust.
#include "ui/controls/MasterForms.h"

class HCCombo;
class QCheckBox;
class QComboBox;
class QLabel;
class QTabBar;
class QTimer;

class FrmCust_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmCust_admin(QWidget* parent = nullptr);

    void SyncUpdateCust(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    void DispRecordCount() override;
    // The customer code of a row (-2 the active row); empty without rows.
    QString GetCode(int row) const;
    bool RecDelete(int) override { return false; }
    // Refuses "guest" and customers still in use; deletes the row with its
    // month bases in one transaction. True when the customer is gone.
    bool RecDelete(const QString& code);

    void btnRecAdd_Click() override;
    void btnRecEdit_Click() override;
    void btnRecDel_Click() override;
    void btnPrint_Click() override;
    void btnSMS_Click();
    void btnDM_Click();
    void btnTel_Click();
    void btnGroup_Click();
    void btnRepair_Click();
    void btnImport_Click();
    void btnBasePoint_Click();
    void TabStrip1_Click(int index);

    QTabBar* TabStrip1() const { return m_tabs; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    QComboBox* cboGroup() const { return m_cboGroup; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    QCheckBox* chkShowHidden() const { return m_chkShowHidden; }
    QCheckBox* chkViewCName() const { return m_chkViewCName; }
    QCheckBox* chkAll() const { return m_chkAll; }
    QPushButton* btnBasePoint() const { return m_btnBasePoint; }
    // Tab captions: the tag and the count.
    static QString TabTag(int index);

protected:
    void PrepareLoad() override;
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    QString ListSelect() const override;
    void ListConditions(QStringList& where, MasterValues& values) const override;
    QString ListOrder() const override;
    void AfterFill(const MasterRows& rows) override;

private:
    int Kind() const;
    int SiteFilter() const;
    void PaintRow(int row, bool hidden);
    void PlaceMarker();
    void ApplyNameView();

    QTabBar* m_tabs = nullptr;
    HCCombo* m_hcmbBPlace = nullptr;
    QComboBox *m_cboGroup = nullptr, *m_cmbOrderBy = nullptr;
    QCheckBox *m_chkShowHidden = nullptr, *m_chkViewCName = nullptr, *m_chkAll = nullptr;
    QPushButton* m_btnBasePoint = nullptr;
    QLabel* m_picArrow = nullptr;
    QTimer* m_timer = nullptr;
    int m_frame = 0;
    bool m_ready = false;
    bool m_tabChosen = false;  // the opening tab was chosen by where the rows are
};
