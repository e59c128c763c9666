#pragma once
// "영업활동 관리": the sales activity log of the login site for a period,
// threads kept together, with the text and the readers of the active entry.
// Only the author may edit, delete, complete or reopen an entry, and nobody
// may edit or delete one that somebody has confirmed reading.
#include "ui/controls/MasterForms.h"

class HCTerm;
class QComboBox;
class QPlainTextEdit;
class ucFindBox;

class FrmSNotice_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmSNotice_admin(QWidget* parent = nullptr);

    // Grid columns.
    enum Col {
        ColDate = 1, ColTime, ColState, ColTitle, ColCharge, ColCust, ColNoteType, ColTalkType,
        ColSeq, ColOrgNo, ColDetail, ColChargeCode, ColStateCode
    };

    HCTerm* hmDate() const { return m_hmDate; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbUser() const { return m_fbUser; }
    QComboBox* Combo1(int index) const { return m_combo[index]; }
    QPlainTextEdit* txtDetail() const { return m_txtDetail; }
    fpSpread* spView() const { return m_spView; }
    QPushButton* btnEnd() const { return m_btnEnd; }
    QPushButton* btnReply() const { return m_btnReply; }
    QPushButton* btnView(int index) const { return m_btnView[index]; }

    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    void btnRecEdit_Click() override;
    void btnRecDel_Click() override;
    bool RecDelete(int code) override;
    void btnEnd_Click();
    void btnReply_Click();
    // 0 confirms reading the active entry, 1 cancels the confirmation.
    void btnView_Click(int index);
    void DispDetail(int row);

protected:
    void PrepareLoad() override;
    void ListConditions(QStringList& where, MasterValues& values) const override;
    void AfterFill(const MasterRows& rows) override;
    void AfterQuery() override;
    void PrepareEditor(MasterEditorForm* ed, int mode) override;

private:
    void Refresh_ReadList(int seq);
    QString TypeName(int index, const QString& code) const;
    // The selected entry's seq; 0 without rows.
    int SelectedSeq() const { return SelectedCode(); }
    bool IsAuthor() const;
    bool HasReaders(int seq) const;

    HCTerm* m_hmDate = nullptr;
    ucFindBox *m_fbCust = nullptr, *m_fbUser = nullptr;
    QComboBox* m_combo[3] = {nullptr, nullptr, nullptr};
    QPlainTextEdit* m_txtDetail = nullptr;
    fpSpread* m_spView = nullptr;
    QPushButton *m_btnEnd = nullptr, *m_btnReply = nullptr;
    QPushButton* m_btnView[2] = {nullptr, nullptr};
};
