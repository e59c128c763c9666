#pragma once
// "바코드 인쇄": a list of products with a number of labels each, printed
// as label sheets on an ordinary printer or on a thermal label printer
// (TTP-243 in TSPL, EasyCoder C4 in EPL2). The list lives on screen only.
#include "labels/ThermalLabels.h"
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class fpSpread;

class FrmProd_prnbar : public TaskForm {
    Q_OBJECT
public:
    enum Col { Code = 1, Name, Norm, Barcode, Price, Copies, Code2, ColCount = Code2 };
    explicit FrmProd_prnbar(QWidget* parent = nullptr);

    // Appends the product of the logged-in site; nothing for a code not found.
    Q_INVOKABLE void AddRowData(const QString& pcode, double fQnt, bool bPrintPCode2, double fEndPrice);

    fpSpread* spList() const { return m_sp; }
    QComboBox* cmbPrinter() const { return m_cmbPrinter; }
    QComboBox* cmbStartPos() const { return m_cmbStartPos; }
    QCheckBox* chkPrnPrice() const { return m_chkPrnPrice; }
    QCheckBox* chkPrice10PctUp() const { return m_chkPrice10; }
    // The rows before the blank last row, as the thermal printers take them.
    QList<ThermalLabels::Row> LabelRows() const;
    // The thermal job (printer kinds 1 and 2).
    void Print_Thermal();

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void applyKind();
    void appendBlankRow();
    void cellEdited(int col, int row);
    void fillRow(int row, const QStringList& rec, int first, bool setCopies, const QString& copies);
    void btnRecDel_Click();
    void btnPrint_Click();
    void btnSetup_Click();

    fpSpread* m_sp;
    QComboBox *m_cmbPrinter, *m_cmbStartPos;
    QLabel* m_lblLabelPos;
    QCheckBox *m_chkPrnPrice, *m_chkPrice10;
    bool m_loading = false, m_enter = false;
    QString m_oldText;
};
