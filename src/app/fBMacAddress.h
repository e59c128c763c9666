#pragma once
// "접속가능한 MAC주소 관리": the workstations (adapter addresses) allowed to
// run the system, and its editor "접속가능한 MAC주소 등록".
#include "ui/grid/TaskForm.h"
#include <QList>

class fpSpread;
class HCText;
class QCheckBox;
class QPushButton;

class fBMacAddress_Save : public TaskForm {
    Q_OBJECT
public:
    explicit fBMacAddress_Save(QWidget* parent = nullptr);
    void SetFormMode(int Mode, QWidget* Frm, int iCode);
    void DispRec(int code);
    void ClearFields();
    void btnNowMAC_Click();
    bool btnSave_Click();
    HCText* htField(int i) const { return m_fields.value(i); }
    QCheckBox* chkCun() const { return m_chkCun; }
    int g_iCode = 0;

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    QList<HCText*> m_fields;
    QCheckBox* m_chkCun = nullptr;
    int m_mode = 1;
    QWidget* m_opener = nullptr;
};

class fBMacAddress : public TaskForm {
    Q_OBJECT
public:
    explicit fBMacAddress(QWidget* parent = nullptr);
    void LoadMacList();
    int GetActiveCode() const;
    void SyncUpdateMac(int eUpdateMode);
    void btnRecAdd_Click();
    void btnRecEdit_Click();
    bool RecDelete();
    fpSpread* spList() const { return m_spList; }
    fBMacAddress_Save* Editor() const { return m_editor; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;

private:
    fpSpread* m_spList = nullptr;
    fBMacAddress_Save* m_editor = nullptr;
    bool m_visible = false;
};
