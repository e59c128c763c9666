#pragma once
// "계정등록 및 수정": an income or expense account of the cash book
// (accounts); the database gives the code.
#include "ui/controls/MasterForms.h"

class QComboBox;

class FrmAcnt_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmAcnt_save(QWidget* parent = nullptr);
    // Index 0 "수입", 1 "지출": the section stored.
    QComboBox* cboGubun() const { return m_cboGubun; }

protected:
    void Form_Load() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;

private:
    QComboBox* m_cboGubun = nullptr;
};
