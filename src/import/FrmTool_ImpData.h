#pragma once
// "자료 가져오기": products or customers from a spreadsheet, on the import
// frame. Each stored row is written in one transaction with everything it
// makes (site prices, stock rows, numbered prices, opening balances), so a
// failure never leaves half a product or customer; the pass goes on with
// the next row.
#include "ui/grid/TaskForm.h"

class ImportFrame;
class QComboBox;
class QLabel;
class QRadioButton;

class FrmTool_ImpData : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_ImpData(QWidget* parent = nullptr);

    ImportFrame* Frame() const { return m_frame; }
    QComboBox* cmbEditMode() const { return m_cmbEditMode; }
    QComboBox* cmbVATType() const { return m_cmbVAT; }
    int DataType() const;
    void SetDataType(int type);

    enum ProductField {
        pName = 0, pNorm, pBarcode, pClass, pBuy, pSale, pOpenQnt, pBigo, pUnit, pTax, pSafeMin, pKind, pCode2,
        pCode, pPackQnt, pManage, pBasePrice, pMulti1, pMulti10 = pMulti1 + 9, pSafeMax, pCount
    };
    enum CustField {
        cName = 0, cCeo, cSn, cTel, cHp, cFax, cAddr1, cAddr2, cZip, cStatus, cItem, cPart, cEmail, cBaln, cCode,
        cBigo, cGroup, cNote, cAlias, cCount
    };

protected:
    void Form_Load() override;

private:
    void optDataType_Click();
    void cmbEditMode_Click();
    bool requireFields();
    void prepare();
    void ImportExl_Product(bool check);
    void ImportExl_Cust(bool check);

    ImportFrame* m_frame = nullptr;
    QRadioButton* m_opt[2] = {nullptr, nullptr};
    QComboBox* m_cmbEditMode = nullptr;
    QComboBox* m_cmbVAT = nullptr;
    QLabel* m_lblEditMode = nullptr;
    QWidget* m_vatRow = nullptr;
    int m_setProd = 0, m_setCust = 1;
    int m_nameLen = 40, m_normLen = 40, m_code2Len = 10;
    QString m_defClass, m_classPrefix;
    bool m_loading = false;
};
