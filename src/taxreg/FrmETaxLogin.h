#pragma once
// "전자세금계산서 로그인": logs the firm (the current site's registration
// number) in to the tax-invoice hub, signs it up or brings its data there up
// to date, and opens the hub password change. Shown modally; the caller
// reads modMain::ETaxLoginID afterwards. Three wrong passwords in one
// opening close it. The hub never takes an empty password.
#include "ui/controls/MasterForms.h"
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class FrmETaxLogin : public TaskForm, public MasterSyncTarget {
    Q_OBJECT
public:
    explicit FrmETaxLogin(QWidget* parent = nullptr);

    void btnOK_Click();
    void btnRegist_Click();
    void btnCngPwd_Click();
    void btnHelp_Click();
    // The site editor saved: with mode 2 its registration number is taken.
    void SyncUpdateBPlace(MasterEditorForm* frm, int eUpdateMode);
    void SyncUpdate(MasterEditorForm* frm, int eUpdateMode) override { SyncUpdateBPlace(frm, eUpdateMode); }

    QString CompSN() const { return m_sCompSN; }
    int Failures() const { return m_nFail; }
    QLineEdit* txtInput() const { return m_txtInput; }
    QCheckBox* chkSave() const { return m_chkSave; }
    QPushButton* btnOK() const { return m_btnOK; }
    QPushButton* btnRegist() const { return m_btnRegist; }
    QPushButton* btnCngPwd() const { return m_btnCngPwd; }
    QPushButton* btnHelp() const { return m_btnHelp; }

    // The usage text of the help button.
    static QString HelpText();

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    bool numberGuard();
    bool accountGuard();
    // One more failure; true when it was the third (the window closes).
    bool failed();
    void openSiteEditor();

    QString m_sCompSN, m_sSavedPwd;
    int m_nFail = 0;
    QLineEdit* m_txtInput;
    QCheckBox* m_chkSave;
    QPushButton *m_btnOK, *m_btnCancel, *m_btnRegist, *m_btnCngPwd, *m_btnHelp;
};
