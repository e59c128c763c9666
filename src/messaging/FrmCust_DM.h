#pragma once
// "거래처 DM발송": addressees, one row a label, printed on 2 × 8 label
// sheets from a chosen start position with margins, an optional phone
// line and a printer of its own, remembered per workstation. The customer
// list fills it through AddOneLine; customers can also be typed in.
#include "messaging/DmLabels.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class fpSpread;
class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class FrmCust_DM : public TaskForm {
    Q_OBJECT
public:
    explicit FrmCust_DM(QWidget* parent = nullptr);

    QComboBox* cboPaper = nullptr;
    QComboBox* cboStart = nullptr;
    HCText* txtMargin[2] = {};  // 0 top, 1 left
    QCheckBox* chkPrintTel = nullptr;
    QLabel* lblPrint = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnRecDel = nullptr;
    QPushButton* btnExcel = nullptr;
    QPushButton* btnPrnterSetup = nullptr;
    QPushButton* btnClose = nullptr;
    fpSpread* spList = nullptr;

    Q_INVOKABLE void AddOneLine(const QString& name, const QString& addr1, const QString& addr2, const QString& zip,
                                const QString& tel);
    void DispDestPrinter();
    // The rows that print (all but the entry row).
    QList<DmLabels::Label> Labels() const;
    void btnPrint_Click();
    void btnRecDel_Click();

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void appendEntryRow();
    void cellEdited(int col, int row, bool changed);
    void btnPrnterSetup_Click();
    void btnExcel_Click();
    bool m_enter = false;
    FormKit::Place m_place;
};
