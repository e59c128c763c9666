#pragma once
// "다중단가 관리": the sale-side numbered prices of many products of the
// user's site side by side, one group of five columns per price number
// (method, value, applied price, percentage, hidden key), with the product's
// own prices. Every edited cell is stored at once; a batch edit sets one
// column over all listed rows, and a branch can take the head office's
// numbered prices.
#include "ui/grid/TaskForm.h"

class ProductFilter;
class QCheckBox;
class QComboBox;
class QPushButton;
class fpSpread;

class FrmProd_admin2 : public TaskForm {
    Q_OBJECT
public:
    enum { ColCode = 1, ColName, ColNorm, ColCode2, ColBuy, ColSale, ColBase, ColBCode, ColSafe, ColUnit,
           FirstGroup = 11 };
    explicit FrmProd_admin2(QWidget* parent = nullptr);

    static int GroupCol(int no) { return 5 * no + 6; }
    void BuildPriceColumns();
    void Refresh_Sheet();
    void CalcPriceGroup(int row, int g);
    bool RecSave(int col, int row, const QString& sOld, const QString& sNew);
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    void btnBatch_Click();
    void btnPriceSame_Click();
    void btnAddItem_Click();
    void SetPriceColsHidden(bool hide, int startCol);
    void SetPriceColsLocked(bool lock, int startCol);

    fpSpread* spList() const { return m_spList; }
    ProductFilter* filter() const { return m_filter; }
    QComboBox* cmbCntMPrice() const { return m_cmbCntMPrice; }
    QComboBox* cmbDefMType() const { return m_cmbDefMType; }
    QComboBox* cmbBasePrice() const { return m_cmbBasePrice; }
    QCheckBox* chkLock() const { return m_chkLock; }
    QCheckBox* chkMTypeSimp() const { return m_chkMTypeSimp; }
    QPushButton* btnPriceSame() const { return m_btnPriceSame; }
    int BaseCol() const { return m_nBaseCol; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    // Stale: the stored value moved since the grid showed it (shown); the
    // cell shows it as stored, nothing is written.
    enum class Save { Stored, Refused, Failed, Stale };
    Save recSave(int col, int row, const QString& shown, const QString& sNew);
    // A refusal or failure of recSave: a box now, or, during a batch whose
    // transaction holds its rows, kept for the box after it has ended.
    void saveProblem(const QString& text, bool error);
    QStringList* m_deferredProblems = nullptr;
    int methodOf(int row, int g) const;
    QStringList methodItems() const;
    void cmbBasePrice_Click();
    void fillCounts(int upTo, int select);
    void switchClicked(QCheckBox* box, const QString& key);

    ProductFilter* m_filter = nullptr;
    fpSpread* m_spList = nullptr;
    QCheckBox *m_chkMSelectType = nullptr, *m_chkTypeLock = nullptr, *m_chkMPctHide = nullptr,
              *m_chkMResultHide = nullptr, *m_chkMTypeSimp = nullptr, *m_chkLock = nullptr;
    QComboBox *m_cmbCntMPrice = nullptr, *m_cmbDefMType = nullptr, *m_cmbBasePrice = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr,
                *m_btnAddItem = nullptr, *m_btnPriceName = nullptr, *m_btnPriceSame = nullptr, *m_btnBatch = nullptr;
    QMap<int, QString> m_names;
    QString m_sOldText;
    int m_nBaseCol = 5;
    double m_geom[4] = {0, 0, 0, 0};
    bool m_ready = false, m_rollback = false;
};
