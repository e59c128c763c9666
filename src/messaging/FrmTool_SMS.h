#pragma once
// "문자, 음성, 팩스 전송": customers picked by one of six filters and the
// common conditions, listed with delivery address and numbers; the marked
// rows' mobile numbers go to the text-message program.
#include "ui/grid/TaskForm.h"

class fpSpread;
class HCDate;
class HCTerm;
class HCText;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ucFindBox;

class FrmTool_SMS : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_SMS(QWidget* parent = nullptr);

    enum Col { ColMark = 1, ColName, ColAlias, ColZip, ColAddr1, ColAddr2, ColSearchTel, ColHp, ColLastDeal, ColExtra };

    QRadioButton* optCustType[2] = {};
    QComboBox* cboType = nullptr;
    QComboBox* cboGroup = nullptr;
    ucFindBox* fbUser = nullptr;
    QCheckBox* chkPhoneType[3] = {};
    QRadioButton* optFilter[6] = {};
    ucFindBox* fbCust = nullptr;
    HCText* htField[3] = {};
    HCTerm* hmDate = nullptr;
    HCDate* hdDate = nullptr;
    HCTerm* htTerm = nullptr;
    ucFindBox* fbProd = nullptr;
    HCTerm* HCTerm1 = nullptr;
    QCheckBox* chkAllSel = nullptr;
    QLabel* lblCountRec = nullptr;
    QPushButton* btnQuery = nullptr;
    QPushButton* btnSend[2] = {};
    QPushButton* btnExcel = nullptr;
    QPushButton* btnClose = nullptr;
    fpSpread* spList = nullptr;

    Q_INVOKABLE void Refresh_Sheet();
    // Marks or unmarks a row, with its colour and the counter.
    void SetMark(int row, bool on);
    void FlipMark(int row);
    int FilterIndex() const;
    int Direction() const;

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void optCustType_Click();
    void optFilter_Click(int index);
    void chkAllSel_Click();
    void htField_Change(int index);
    void btnSend_Click(int index);
    void btnExcel_Click();
    int m_count = 0;
    bool m_loading = false;
};

namespace MessagingForms {
void Register();
}
