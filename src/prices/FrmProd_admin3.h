#pragma once
// "특별단가 관리": for one customer and side, the products of the user's site
// with their buy and sale price and the customer's special price and period;
// every edited cell is stored at once, F4 deletes the row's special price.
#include "ui/grid/TaskForm.h"

class HCCombo;
class ProductFilter;
class QCheckBox;
class QPushButton;
class QRadioButton;
class fpSpread;
class ucFindBox;

class FrmProd_admin3 : public TaskForm {
    Q_OBJECT
public:
    enum { ColSDate = 1, ColEDate, ColCode, ColCode2, ColBCode, ColName, ColNorm, ColBigo, ColBuy, ColSale, ColAmount,
           ColKey };
    explicit FrmProd_admin3(QWidget* parent = nullptr);

    void Refresh_Sheet();
    void btnQuery_Click();
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    bool RecSave(int col, int row, const QString& text);
    void RecDelete();

    fpSpread* spList() const { return m_spList; }
    ucFindBox* fbCust() const { return m_fbCust; }
    QRadioButton* optSaleBuy(int i) const { return m_opt[i]; }
    QCheckBox* chkLock() const { return m_chkLock; }
    ProductFilter* filter() const { return m_filter; }
    QString RecentSDate() const { return m_sRecentSDate; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    int side() const;
    void sideOrSiteChanged();
    int site() const;

    ProductFilter* m_filter = nullptr;
    fpSpread* m_spList = nullptr;
    ucFindBox* m_fbCust = nullptr;
    HCCombo* m_hcmbBPlace = nullptr;
    QRadioButton* m_opt[2] = {};
    QCheckBox* m_chkLock = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnRecDel = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr,
                *m_btnClose = nullptr;
    QString m_sOldText, m_sRecentSDate, m_sRecentEDate;
    double m_geom[4] = {0, 0, 0, 0};
    bool m_ready = false;
};
