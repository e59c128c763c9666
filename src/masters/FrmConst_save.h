#pragma once
// "공사 추가, 수정": the editor of a project (building site) of a customer
// (constrt). A new project belongs to the login site.
#include "ui/controls/MasterForms.h"

class HCDate;
class ucFindBox;

class FrmConst_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmConst_save(QWidget* parent = nullptr);

    // The customer the project belongs to (the lookup box).
    void SetCustomer(const QString& code, const QString& name);
    void ApplyEditorArgs(const modMain_sel::EditorArgs& args) override;
    QString CustCode() const;
    QString CustName() const;

    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbUser() const { return m_fbUser; }
    HCDate* hdField(int i) const { return m_hd[i]; }
    void ClearFields() override;

    // The first day of the first month not closed yet ("" when nothing is closed).
    static QString FirstOpenDay();

protected:
    void Form_Load() override;
    bool BeforeSave() override;
    void AfterSave() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
    void InsertColumns(QStringList& columns, MasterValues& values) const override;

private:
    void RewriteCharge(const QString& charge);

    ucFindBox *m_fbCust = nullptr, *m_fbUser = nullptr;
    HCDate* m_hd[2] = {nullptr, nullptr};
    QString m_loadedCharge;
};
