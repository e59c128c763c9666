#pragma once
// "다중단가": the numbered prices of one product at the user's site on one
// side, stored cell by cell; an entry row below adds the next number, and
// only the last stored row can be deleted (F4).
#include "ui/grid/TaskForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class fpSpread;

class FrmMltyPrice : public TaskForm {
    Q_OBJECT
public:
    enum { ColNo = 1, ColValue, ColMethod, ColMemo, ColKey };
    explicit FrmMltyPrice(QWidget* parent = nullptr);

    // The product (code, display name) and the side (0 purchase, 1 sale).
    Q_INVOKABLE void InitForm(const QString& pcode, const QString& pname, int bsnsMode);
    // Only the sale side can be chosen (the set editor).
    Q_INVOKABLE void DisableBuySide();

    fpSpread* spList() const { return m_spList; }
    QLineEdit* txtInput() const { return m_txtInput; }
    QRadioButton* Option1(int i) const { return m_opt[i]; }
    QComboBox* cmbBasePrice() const { return m_cmbBasePrice; }
    QLabel* lblResult() const { return m_lblResult; }
    QLabel* lblGeneralPrice() const { return m_lblGeneralPrice; }
    QString ProductCode() const { return m_sPCode; }

    void spList_EditMode(int col, int row, int mode, bool changeMade);
    void DeleteLastRow();
    void ShowRowResult(int row);
    void Refresh_Sheet();

protected:
    void Form_Load() override;

private:
    int side() const;
    int methodOf(int row) const;
    void LoadProductPrices();
    void ClearProduct();
    void AppendEntryRow();
    void cmbBasePrice_Click();
    void txtInput_Enter();

    fpSpread* m_spList = nullptr;
    QLineEdit* m_txtInput = nullptr;
    QRadioButton* m_opt[2] = {};
    QComboBox* m_cmbBasePrice = nullptr;
    QLabel *m_lblGeneralPrice = nullptr, *m_lblResult = nullptr;
    QPushButton* m_btnClose = nullptr;
    QString m_sPCode;
    double m_fBuyPrice = 0, m_fSalePrice = 0, m_fBasePrice = 0;
    int m_iLastPriceType = 0;
    bool m_rollback = false, m_setting = false;
};
