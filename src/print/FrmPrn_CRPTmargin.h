#pragma once
// Report template settings of one report key ("리포트 설정"): the four page
// margins in centimetres (0: the template's own) and whether the report
// goes straight to the printer.
#include "print/MarginDialog.h"

class QCheckBox;
class QLineEdit;

class FrmPrn_CRPTmargin : public MarginDialog {
    Q_OBJECT
public:
    explicit FrmPrn_CRPTmargin(QWidget* parent = nullptr);
    void InitForm(const QString& sKey);

    // Index 0 top, 1 left, 2 right, 3 bottom.
    QLineEdit* txtMargin(int i) const { return m_margin[i]; }
    QCheckBox* chkSkipPreview() const { return m_skip; }

    void OK() override;

private:
    QLineEdit* m_margin[4];
    QCheckBox* m_skip;
    QString m_key;
};
