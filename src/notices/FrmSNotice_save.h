#pragma once
// "영업활동 추가, 수정": one entry of the sales activity log: a new thread,
// a reply in a thread (the thread's customer, a higher reply number) or an
// edit of an entry. The note and talk types come from two code tables.
#include "ui/controls/MasterForms.h"

class HCDate;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class ucFindBox;

class FrmSNotice_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmSNotice_save(QWidget* parent = nullptr);
    // 1 with an empty param: a new thread; 1 with a thread number: a reply;
    // 2 with an entry's seq: an edit.
    void SetFormMode(int Mode, QWidget* Frm, const QString& param) override;
    long m_nSeq() const { return Code().toLong(); }
    long m_nOrgNo() const { return m_orgNo; }
    long m_nRepNo() const { return m_repNo; }

    HCDate* hcDate() const { return m_hcDate; }
    HCText* htTime() const { return htField(kTime); }
    HCText* htTitle() const { return htField(kTitle); }
    ucFindBox* fbUser() const { return m_fbUser; }
    ucFindBox* fbCust() const { return m_fbCust; }
    QComboBox* Combo1(int index) const { return m_combo[index]; }
    QPlainTextEdit* txtDetail() const { return m_txtDetail; }
    QLabel* lblOrgTitle() const { return m_lblOrgTitle; }
    // The code-table editor of note types (0) or talk types (1).
    void btnShowFindFld_Click(int index);

    static constexpr int kTitle = 13, kTime = 14;

protected:
    void Form_Load() override;
    void ClearFields() override;
    bool BeforeSave() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
    void LoadedColumns(MasterRecord& loaded, const MasterRecord& row) const override;
    void InsertColumns(QStringList& columns, MasterValues& values) const override;

private:
    void DispOrgRec(long orgNo);
    void FillTypeCombo(int index);
    int TypeCode(int index) const;
    void SelectType(int index, long code);

    HCDate* m_hcDate = nullptr;
    ucFindBox *m_fbUser = nullptr, *m_fbCust = nullptr;
    QComboBox* m_combo[2] = {nullptr, nullptr};
    QPlainTextEdit* m_txtDetail = nullptr;
    QLabel* m_lblOrgTitle = nullptr;
    bool m_reply = false;
    // Numbered afresh on each insert attempt.
    mutable long m_orgNo = 0, m_repNo = 0;
};
