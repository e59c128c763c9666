#pragma once
// "공지사항 관리": the staff notice board, notices for every user of the firm
// each valid for a period; the start-up notice shows the ones valid today.
#include "ui/controls/MasterForms.h"

class HCTerm;

class frmBoard : public MasterListForm {
    Q_OBJECT
public:
    explicit frmBoard(QWidget* parent = nullptr);
    HCTerm* htDate() const { return m_htDate; }
    // Mode 1 appends a row; any other mode rewrites the active row.
    void SyncUpdateBoard(MasterEditorForm* frm, int eUpdateMode) { SyncUpdate(frm, eUpdateMode); }
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;
    bool RecDelete(int code) override;
    void btnPrint_Click() override;

protected:
    void PrepareLoad() override;
    void ListConditions(QStringList& where, MasterValues& values) const override;
    void PrepareEditor(MasterEditorForm* ed, int mode) override;

private:
    HCTerm* m_htDate = nullptr;
};
