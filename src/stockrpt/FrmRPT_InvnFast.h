#pragma once
// "최종 재고현황(빠른검색)": the stock on hand of every product in every
// warehouse now, read from the running stock table in one query, with the
// average cost, the value and, when the order switches say so, the open
// order quantities and the stock available after them.
#include "stockrpt/StockFast.h"
#include "stockrpt/StockViewForm.h"

class QCheckBox;

class FrmRPT_InvnFast : public StockViewForm {
    Q_OBJECT
public:
    explicit FrmRPT_InvnFast(QWidget* parent = nullptr);

    QString PrintCentre() const override;
    // The product editor for the product of the active row.
    void OpenProdEditor();
    // The selection of the controls, as the query reads it.
    StockFast::Options Selection() const;

    QCheckBox* chkSubTotal() const { return m_chkSubTotal; }
    QCheckBox* chkViewZero() const { return m_chkViewZero; }
    QCheckBox* chkViewNoP() const { return m_chkViewNoP; }
    QWidget* pnlTop() const { return m_pnlTop; }

protected:
    void SpreadDesign() override;
    bool Fill() override;
    void LoadLists() override;

private:
    void stockScopeClicked(QCheckBox* box, const char* key);
    StockFast::Options m_design;
    QCheckBox *m_chkSubTotal = nullptr, *m_chkViewZero = nullptr, *m_chkViewNoP = nullptr;
    QWidget* m_pnlTop = nullptr;
};
