#pragma once
// "보고서용 컬럼설정": which columns of a report grid go onto paper. The
// choice lives in the report-column section of the window's layout file.
#include "ui/grid/TaskForm.h"
#include "ui/grid/modSpread60.h"
#include <QPointer>

class fpSpread;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class FrmSprRPTCol : public TaskForm, public modSpread60::ISprRPTColForm {
    Q_OBJECT
public:
    FrmSprRPTCol();
    void SetParam(QWidget* frm, fpSpread* sp) override;
    void cmdSave_Click();
    void chkAll_Click();
    void List1_ItemCheck(int item);
    void cmdClose_Click();

    QListWidget* List1;
    QCheckBox* chkAll;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
    QLabel* Label1;

    bool Changed() const { return m_changed; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    QString section() const;
    QPointer<QWidget> m_frm;
    QPointer<fpSpread> m_sp;
    bool m_changed = false;
    bool m_filling = false;
};
