#pragma once
// "단말기 사용등록": opens a terminal at the STAR POS network (terminal
// number, business registration number, direct line or extension, area
// code), whatever network the workstation uses otherwise. The POS settings
// window shows it modally with the terminal number preset.
//
//   auto* dlg = new FrmVan_StrtOpening;
//   dlg->Load();
//   dlg->SetFormMode(termNo, QString(), QString());
//   dlg->ShowModal(owner);
#include "ui/grid/TaskForm.h"

class HCText;
class QRadioButton;
class QPushButton;

class FrmVan_StrtOpening : public TaskForm {
    Q_OBJECT
public:
    explicit FrmVan_StrtOpening(QWidget* parent = nullptr);

    void SetFormMode(const QString& sDanNo, const QString& sWorkNum, const QString& sDDD);
    // Sends the opening; true when the network accepted it.
    bool SendOpening();
    // The 28-byte opening record of the fields; empty, with a box, when a
    // value is too long for its field.
    QString OpeningText();

    void btnSave_Click();
    void btnClose_Click();
    void txtField_LostFocus(int index);
    void ClearFields();

    HCText* txtField(int i) const { return m_fields[i]; }
    QRadioButton* opLine(int i) const { return m_line[i]; }
    QPushButton* btnSave() const { return m_save; }
    QPushButton* btnClose() const { return m_close; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    HCText* m_fields[3] = {};
    QRadioButton* m_line[2];
    QPushButton* m_save;
    QPushButton* m_close;
};
