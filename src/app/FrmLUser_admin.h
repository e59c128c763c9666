#pragma once
// "사용자 관리": the users of local_user on the left, the rights of the
// selected user on the right (every app_menu entry, ticked where priv_menu
// holds a row for the user). Every tick change is written at once.
//
// Only the user code "00" adds and deletes users and changes rights; any
// other user sees his own row and rights and may edit his own record.
#include "app/FrmLUser_save.h"
#include "ui/grid/TaskForm.h"
#include <QList>
#include <QPair>
#include <QString>

class fpSpread;
class QLabel;
class QLineEdit;
class QCheckBox;
class QComboBox;
class QPushButton;
class FrmLUser_admin : public TaskForm, public LUserSyncTarget {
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
    void SyncUpdateLUser(FrmLUser_save* frm, int eUpdateMode) override;

    // The user-list query; ends with the rights of the selected user.
    void Refresh_Sheet();
    // Code in column 1 of a row (-2 the active row); "" without rows.
    QString GetSelUserCode(int nRow = -2) const;
    void DispMenuRights(const QString& sUCode);
    void ToggleMenuRight(int nRow);
    // "전체선택" clicked: every row set to the box's state.
    void chkAllSel_Click();
    // Deletes one user after the in-use tests; true when the row went.
    bool RecDelete(const QString& sCode);
    void DispRecordCount();
    // Finds the next title containing the word below the active row.
    bool FindMenu(const QString& word);

    // Buttons.
    void btnQuery_Click();
    void btnRecAdd_Click();
    void btnRecEdit_Click();
    void btnRecDel_Click();
    void btnMenuUpdate_Click();
    void btnFindMenu_Click();

    fpSpread* spList() const { return m_spList; }
    fpSpread* spMenu() const { return m_spMenu; }
    QCheckBox* chkAllSel() const { return m_chkAllSel; }
    QCheckBox* chkHidden() const { return m_chkHidden; }
    QComboBox* cmbMenuSort() const { return m_cmbMenuSort; }
    QComboBox* cmbFindKey() const { return m_cmbFindKey; }
    QComboBox* cmbFindOP() const { return m_cmbFindOP; }
    QLineEdit* htName() const { return m_htName; }
    QLabel* lblRecCount() const { return m_lblRecCount; }
    QPushButton* btnRecAdd() const { return m_btnRecAdd; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnExcel() const { return m_btnExcel; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void BuildUi();
    void FillFindKey();
    // One place for every tick change of a rights row.
    void SetRightTick(int nRow, bool ticked);
    void PaintRightRow(int nRow, bool ticked);
    void FillUserRow(int nRow, FrmLUser_save* frm);
    void OpenEditor(int mode, const QString& code);
    void ActiveUserRowChanged(int newRow);

    fpSpread* m_spList = nullptr;
    fpSpread* m_spMenu = nullptr;
    QLabel* m_lblRecCount = nullptr;
    QLineEdit* m_htName = nullptr;
    QComboBox* m_cmbFindKey = nullptr;
    QComboBox* m_cmbFindOP = nullptr;
    QCheckBox* m_chkHidden = nullptr;
    QCheckBox* m_chkAllSel = nullptr;
    QComboBox* m_cmbMenuSort = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnRecAdd = nullptr, *m_btnRecEdit = nullptr,
                *m_btnRecDel = nullptr, *m_btnClose = nullptr, *m_btnMenuUpdate = nullptr,
                *m_btnFindMenu = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr;

    bool m_bLoading = false;
    bool m_visible = false;
    int m_lastUserRow = 0;
    QString m_sFindMenu;
};
