#pragma once
// "담당자 검색": the picker of the person in charge. The staff lookup loads
// it, calls FindRecords with the typed text, takes a single hit at once and
// shows the picker only when several users match; Result holds the choice
// (code + NUL + name).
#include "app/FrmLUser_save.h"
#include "ui/grid/TaskForm.h"

class fpSpread;
class QLineEdit;
class QPushButton;
class HCLimit;

class FrmLUser_sel : public TaskForm, public LUserSyncTarget {
    Q_OBJECT
public:
    explicit FrmLUser_sel(QWidget* parent = nullptr);

    long FindRecords(const QString& sFWord);
    QString Result() const { return m_result; }
    void Refresh_Sheet();
    void SyncUpdateLUser(FrmLUser_save* frm, int eUpdateMode) override;
    void btnSel_Click();
    void btnRecAdd_Click();
    void btnRecEdit_Click();

    fpSpread* spList() const { return m_spList; }
    QLineEdit* txtinput() const { return m_txtinput; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void OpenEditor(int mode, const QString& code);

    fpSpread* m_spList = nullptr;
    QLineEdit* m_txtinput = nullptr;
    HCLimit* m_hclimit = nullptr;
    QPushButton *m_btnRecAdd = nullptr, *m_btnRecEdit = nullptr, *m_btnSel = nullptr, *m_btnClose = nullptr;
    QString m_result;
};

// Registers the user windows with the window registry and the staff picker
// and user editor with the lookup driver; the shell calls it at start-up.
void RegisterUsersForms();
