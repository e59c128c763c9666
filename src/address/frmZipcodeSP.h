#pragma once
// "우편번호 검색": the lot-number postcode file (DBS/dbPost.db), searched by
// province, district, dong, lot number or postcode; the chosen rows go back
// to the special-area register as one text.
#include "core/db/AdoConnection.h"
#include "core/db/Recordset.h"
#include "ui/grid/TaskForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class fpSpread;

class frmZipcodeSP : public TaskForm {
    Q_OBJECT
public:
    explicit frmZipcodeSP(QWidget* parent = nullptr);
    ~frmZipcodeSP() override;

    // The text that receives the hand-back (the register's g_sParam);
    // cleared when the dialog loads.
    void SetTarget(QString* param) { m_target = param; }
    // False when the file was missing (the warning has been shown).
    bool HasDb() const;
    // 2: show the dialog; 0 nothing found; 1 the one row handed back.
    int InitForm(const QString& sData);
    void RefreshSheet(bool fromDialog = true);
    // False when nothing was selected (the user has been told).
    bool btnSel_Click();
    void btnDBUpdate_Click();

    QLineEdit* txtInput() const { return m_txtInput; }
    QComboBox* cmbSearch() const { return m_cmbSearch; }
    fpSpread* spList() const { return m_spList; }

    // Path of the lot-number file.
    static QString DbPath();

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void OpenDb();
    QString* m_target = nullptr;
    AdoConnection m_conn;
    QLineEdit* m_txtInput;
    QComboBox* m_cmbSearch;
    fpSpread* m_spList;
    QPushButton *m_btnSel, *m_btnClose, *m_btnDBUpdate;
};
