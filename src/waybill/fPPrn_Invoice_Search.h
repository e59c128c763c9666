#pragma once
// "구분번호 검색": short booking numbers typed or pasted one per row; "선택"
// hands them back joined by "|". The dialog is hidden, not unloaded, so its
// numbers are there at the next opening.
#include "ui/grid/TaskForm.h"

class QPushButton;
class fpSpread;

class fPPrn_Invoice_Search : public TaskForm {
    Q_OBJECT
public:
    explicit fPPrn_Invoice_Search(QWidget* parent = nullptr);

    QString g_sSelCode;
    void btnSel_Click();
    void btnRecDel_Click();
    void spList_KeyDown(int* key, int shift);

    fpSpread* spList() const { return m_spList; }
    QPushButton* btnSel() const { return m_btnSel; }
    QPushButton* btnClose() const { return m_btnClose; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;

private:
    fpSpread* m_spList = nullptr;
    QPushButton *m_btnSel = nullptr, *m_btnRecDel = nullptr, *m_btnClose = nullptr;
    int m_blockFrom = 0, m_blockTo = 0;
};
