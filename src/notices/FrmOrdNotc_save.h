#pragma once
// "공지사항 추가, 수정": one notice for the partners who order online, to
// every partner of its side (no customer) or to one customer.
#include "ui/controls/MasterForms.h"

class QPlainTextEdit;
class ucFindBox;

class FrmOrdNotc_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmOrdNotc_save(QWidget* parent = nullptr);
    // The side of a new notice and of the customer lookup: 0 purchase, 1 sales.
    void SetPart(int ePart);
    int Part() const { return m_part; }
    // SetFormMode with the side, as the list calls it.
    void SetFormMode(int Mode, QWidget* Frm, int ePart, const QString& param);
    using MasterEditorForm::SetFormMode;

    ucFindBox* fbCust() const { return m_fbCust; }
    QPlainTextEdit* txtMemo() const { return m_txtMemo; }

protected:
    void Form_Load() override;
    void ClearFields() override;
    bool BeforeSave() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
    void InsertColumns(QStringList& columns, MasterValues& values) const override;

private:
    ucFindBox* m_fbCust = nullptr;
    QPlainTextEdit* m_txtMemo = nullptr;
    int m_part = 1;
};
