#pragma once
// "어음(수표) 추가, 수정": a promissory note or cheque (billnote), keyed by
// the number printed on it. The receipt and payment voucher opens it and
// fills the number, the amount, the customer and its date beforehand.
#include "ui/controls/MasterForms.h"

class HCDate;
class QComboBox;
class QRadioButton;

class FrmBNote_save : public MasterEditorForm {
    Q_OBJECT
public:
    explicit FrmBNote_save(QWidget* parent = nullptr);
    // Written into a new note: the voucher's customer and date.
    QString m_sCCode;
    QString m_sDealDate;

    // 0 maturity date, 1 issue date.
    HCDate* hdField(int i) const { return m_hd[i]; }
    QComboBox* cmbBank() const { return m_cmbBank; }
    // 어음 1, 당좌 2, 가계 3 as item data.
    QComboBox* cboType() const { return m_cboType; }
    // 0 issued (a payment), 1 received (a receipt).
    QRadioButton* optNoteSubType(int i) const { return m_opt[i]; }

protected:
    void Form_Load() override;
    void ExtraColumns(MasterRecord& r) const override;
    void ShowExtra(const MasterRecord& r) override;
    void InsertColumns(QStringList& columns, MasterValues& values) const override;

private:
    HCDate* m_hd[2] = {};
    QComboBox* m_cmbBank = nullptr;
    QComboBox* m_cboType = nullptr;
    QRadioButton* m_opt[2] = {};
};
