#pragma once
// "사업장-거래처연결설정": for the logged-in site, the customer that stands
// for each other site in its books (ocustlink). Edits change only the grid;
// the save replaces the site's links with the grid's in one transaction.
#include "ui/grid/TaskForm.h"

class QPushButton;
class fpSpread;

class FrmOffice_custlink : public TaskForm {
    Q_OBJECT
public:
    explicit FrmOffice_custlink(QWidget* parent = nullptr);

    void DispList();
    // True when every link was stored; on failure nothing changed and the
    // user has been told.
    bool btnSave_Click();
    void btnRecDel_Click();
    void bntHelpmark_Click();
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    bool Changed() const { return m_changed; }
    fpSpread* spList() const { return m_spList; }

protected:
    void Form_Load() override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    void Form_KeyDown(int* key, int shift) override;

private:
    fpSpread* m_spList = nullptr;
    QPushButton *m_btnSave = nullptr, *m_btnRecDel = nullptr, *m_btnClose = nullptr, *m_btnHelp = nullptr;
    bool m_changed = false;
    bool m_enter = false;
    QString m_prev;
};
