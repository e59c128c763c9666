#pragma once
// "사용자 관리": the users of local_user on the left, the rights of the
// selected user on the right (every app_menu entry, ticked where priv_menu
// holds a row for the user). Every tick change is written at once.
//
// Only the user code "00" adds and deletes users and changes rights; any
// other user sees his own row and rights and may edit his own record.
#include "ui/controls/MasterForms.h"
#include <QList>
#include <QPair>
#include <QString>

class FrmLUser_save;

class FrmLUser_admin : public MasterListForm {
    Q_OBJECT
public:
    explicit FrmLUser_admin(QWidget* parent = nullptr);

    // The built-in catalogue of grantable rights: (right name, title), in order.
    static const QList<QPair<QString, QString>>& MenuCatalogue();
    // Registers every catalogue row in app_menu (new names inserted, changed
    // titles rewritten); grants are left as they are.
    static void UpdateMenuCatalogue();

    // The editor's call-back after each save: mode 1 appends a row, any
    // other mode refills the active row.
    void SyncUpdateLUser(FrmLUser_save* frm, int eUpdateMode);
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override;

    // Code in column 1 of a row (-2 the active row); "" without rows.
    QString GetSelUserCode(int nRow = -2) const;
    void DispMenuRights(const QString& sUCode);
    void ToggleMenuRight(int nRow);
    // "전체선택" clicked: every row set to the box's state.
    void chkAllSel_Click();
    // The codes are text ("00"): a delete goes by the text key.
    bool RecDelete(int) override { return false; }
    // Deletes one user after the in-use tests; true when the row went.
    bool RecDelete(const QString& sCode);
    // Every user row with a code, hidden users included.
    void DispRecordCount() override;
    // Finds the next title containing the word below the active row.
    bool FindMenu(const QString& word);

    void btnRecAdd_Click() override;
    void btnRecEdit_Click() override;
    void btnRecDel_Click() override;
    void btnMenuUpdate_Click();
    void btnFindMenu_Click();

    fpSpread* spMenu() const { return m_spMenu; }
    QCheckBox* chkAllSel() const { return m_chkAllSel; }
    QCheckBox* chkHidden() const { return m_chkHidden; }
    QComboBox* cmbMenuSort() const { return m_cmbMenuSort; }

protected:
    void PrepareLoad() override;
    void ListConditions(QStringList& where, MasterValues& values) const override;
    void AfterQuery() override;
    // Activated with users listed, the list takes the keys.
    void WindowActivated() override;

private:
    void BuildRights();
    // One place for every tick change of a rights row.
    void SetRightTick(int nRow, bool ticked);
    void PaintRightRow(int nRow, bool ticked);
    void FillUserRow(int nRow, FrmLUser_save* frm);
    void ActiveUserRowChanged(int newRow);

    fpSpread* m_spMenu = nullptr;
    QCheckBox* m_chkHidden = nullptr;
    QCheckBox* m_chkAllSel = nullptr;
    QComboBox* m_cmbMenuSort = nullptr;
    QPushButton *m_btnMenuUpdate = nullptr, *m_btnFindMenu = nullptr;

    bool m_bLoading = false;
    int m_lastUserRow = 0;
    QString m_sFindMenu;
};
