#pragma once
// Report template settings of one report key ("리포트 설정"): the four page
// margins in centimetres (0: the template's own) and whether the report
// goes straight to the printer.
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class FrmPrn_CRPTmargin : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPrn_CRPTmargin(QWidget* parent = nullptr);
    void InitForm(const QString& sKey);

    // Index 0 top, 1 left, 2 right, 3 bottom.
    QLineEdit* txtMargin(int i) const { return m_margin[i]; }
    QCheckBox* chkSkipPreview() const { return m_skip; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }
    QPushButton* btnPrnterSetup() const { return m_setup; }

    void OK();
    void ChoosePrinter();

protected:
    void Form_Load() override;

private:
    QLineEdit* m_margin[4];
    QCheckBox* m_skip;
    QPushButton* m_setup;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QString m_key;
};
