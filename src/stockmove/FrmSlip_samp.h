#pragma once
// "샘플출고": sample and other non-sale issues of a period at the logged-in
// site, typed and changed in the grid (each cell saved as it is left) and
// deleted, with the grid print, the export, the issue sheet of a line's
// customer and the editor of the issue kinds.
#include "stockmove/StockMoveStore.h"
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class HCTerm;
class QComboBox;
class QPushButton;
class fpSpread;
class ucFindBox;

namespace SampCol {
enum : int { Date = 1, SCode, SName, TCode, TName, CCode, CName, PCode, PName, PNorm, Qnt, Price, Bigo, Code, Count = Code };
}

class FrmSlip_samp : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSlip_samp(QWidget* parent = nullptr);

    void Refresh_Sheet();
    void AddNewRow();
    void FillFromAbove(int row);
    QString GetRowCode(int row) const;
    bool RecSave(QString& code, int col, int row, const QString& oldText, const QString& newText, int mode);
    void RecDelete();
    void btnPrint_Click();
    void btnPrint2_Click();
    void btnExcel_Click();
    void btnType_Click();
    void spList_EditMode(int col, int row, int mode, bool changed);
    void spList_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel);

    QString DealDate() const { return m_sDealDate; }
    HCTerm* hmDate() const { return m_hmDate; }
    QComboBox* cboSaleType() const { return m_cboSaleType; }
    ucFindBox* fbCust() const { return m_fbCust; }
    ucFindBox* fbProd() const { return m_fbProd; }
    fpSpread* spList() const { return m_sp; }
    QPushButton* btnRecDel() const { return m_btnRecDel; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void spreadDesign();
    void fillKinds();
    void restore(int col, int row, std::initializer_list<int> filled = {});
    bool isEntryRow(int row) const;

    QString m_sDealDate;
    QString m_sOldText;
    bool m_bShownStored = false;  // the last edit was refused and shows the stored line
    QString m_sOldCode, m_sOldNorm;
    bool m_bEnterKey = false;
    bool m_bUpKey = false;
    bool m_filling = false;
    FormKit::Place m_place;

    QWidget* m_pnlTop;
    HCTerm* m_hmDate;
    QComboBox* m_cboSaleType;
    QPushButton* m_btnType;
    ucFindBox* m_fbCust;
    ucFindBox* m_fbProd;
    QPushButton* m_btnQuery;
    QPushButton* m_btnRecDel;
    QPushButton* m_btnPrint;
    QPushButton* m_btnExcel;
    QPushButton* m_btnPrint2;
    QPushButton* m_btnClose;
    fpSpread* m_sp;
};
