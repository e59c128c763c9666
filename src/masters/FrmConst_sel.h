#pragma once
// "공사 검색": the picker of a customer's projects (of every site), or of
// every project of the login site without a customer; its Result is the
// code, NUL and the project name.
#include "ui/controls/MasterForms.h"

class FrmConst_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmConst_sel(QWidget* parent = nullptr);
    void SyncUpdateConst(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    QString CustCode() const { return m_custCode; }

protected:
    void Form_Load() override;
    // The customer as code + NUL + name.
    void ApplyFilter(const QString& sExtra) override;
    void ExtraConditions(QStringList& where, MasterValues& values) const override;
    void PrepareEditor(MasterEditorForm* ed, int mode) override;

private:
    bool HasCustomer() const { return !m_custCode.isEmpty() && m_custCode != QLatin1String("0"); }
    QString m_custCode, m_custName;
};
