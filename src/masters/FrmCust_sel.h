#pragma once
// "거래처 검색": the customer picker of every customer lookup. The filter
// text of FindRecords holds up to three fields joined by NUL: the kind (in
// part codes; 2 every kind), the outsourcing value and the site (0 every
// site; absent: the user's site). Each load starts from kind 0, no
// outsourcing filter and the user's site.
#include "ui/controls/MasterForms.h"

class QCheckBox;
class QComboBox;
class HCText;

class FrmCust_sel : public MasterPickerForm {
    Q_OBJECT
public:
    explicit FrmCust_sel(QWidget* parent = nullptr);
    void SyncUpdateCust(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    void btnSel_Click() override;

    QCheckBox* chkViewCName() const { return m_chkViewCName; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    HCText* htField(int i) const { return i >= 0 && i < 3 ? m_filter[i] : nullptr; }
    int KindFilter() const { return m_kind; }
    int OutMakeFilter() const { return m_outMake; }
    int SiteFilter() const { return m_site; }
    // The telephone term of a search text ("" for none).
    static QString PhoneTerm(const QString& text);

protected:
    void Form_Load() override;
    void ApplyFilter(const QString& sExtra) override;
    QString WordCondition(const QString& word, MasterValues& values) const override;
    void ExtraConditions(QStringList& where, MasterValues& values) const override;
    QString ListOrder() const override;
    QString RecordOf(int row) const override;

private:
    void ApplyNameView(bool save);

    QCheckBox* m_chkViewCName = nullptr;
    QComboBox* m_cmbOrderBy = nullptr;
    HCText* m_filter[3] = {nullptr, nullptr, nullptr};
    int m_kind = 0, m_outMake = -1, m_site = 1;
    bool m_ready = false;
};
