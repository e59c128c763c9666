#pragma once
// "계정선택/관리": the cash book's income and expense accounts by section;
// adds, changes and deletes them and hands one back as its Result, the
// code, one blank and the name.
#include "ui/controls/MasterForms.h"

class QPushButton;
class QRadioButton;

class FrmAcnt_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmAcnt_sel(QWidget* parent = nullptr);
    // 0 income, 1 expense, 2 all.
    QRadioButton* optGubun(int i) const { return m_opt[i]; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    void btnRecDel_Click();
    // The editor's call-back: mode 1 appends a row, others rewrite the active one.
    void SyncUpdateACNT(int code, const QString& name, int section, int eUpdateMode);

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    // A number is the code; other words are part of the name.
    QString WordCondition(const QString& word, MasterValues& values) const override;
    // The section of the option chosen.
    void ExtraConditions(QStringList& where, MasterValues& values) const override;
    void FillList(const MasterRows& rows) override;

private:
    QRadioButton* m_opt[3] = {};
    QPushButton* m_btnRecDel = nullptr;
};
