#pragma once
// "주문자 공지사항": notices of the login site for the partners who order
// online, for one side at a time (발주: suppliers, 수주: buyers). The outside
// ordering system reads them; the side last chosen is kept per workstation.
#include "ui/controls/MasterForms.h"

class QRadioButton;

class FrmOrdNotc_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmOrdNotc_admin(QWidget* parent = nullptr);
    QRadioButton* optPart(int index) const { return m_optPart[index]; }
    // The side: 0 purchase, 1 sales.
    int Part() const;
    void SyncUpdateNotice(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    bool RecDelete(int code) override;

protected:
    void PrepareLoad() override;
    void ListConditions(QStringList& where, MasterValues& values) const override;
    QString ListOrder() const override;
    void PrepareEditor(MasterEditorForm* ed, int mode) override;

private:
    void optPart_Click();
    QRadioButton* m_optPart[2] = {nullptr, nullptr};
};
