#pragma once
// Margins of the documents the print engine draws, per kind (caption: kind
// name + " 여백설정"): top and left margin in centimetres, for kinds 0 to 3;
// kinds 2 and 3 also show and choose their printer.
#include "print/MarginDialog.h"

class QLabel;
class QLineEdit;

class FrmPrn_margin : public MarginDialog {
    Q_OBJECT
public:
    explicit FrmPrn_margin(QWidget* parent = nullptr);
    void InitForm(short PrnKind);

    QLineEdit* txtTop() const { return m_top; }
    QLineEdit* txtLeft() const { return m_left; }
    QLabel* lblPrinter() const { return m_printer; }
    QLabel* lblInfo() const { return m_info; }

    void OK() override;
    // The printer choice, then the printer label again.
    void ChoosePrinter() override;
    // Fills the printer label.
    void DispDestPrinter();

protected:
    void Form_Load() override;

private:
    QLineEdit* m_top;
    QLineEdit* m_left;
    QLabel* m_printer;
    QLabel* m_info;
    short m_kindNo = 0;
    QString m_kind;
};
