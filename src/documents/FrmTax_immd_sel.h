#pragma once
// "임의발행한 계산서 검색": finds one manual invoice of a side at the login
// site and hands its code back to the manual invoice window.
//
//   auto* sel = new FrmTax_immd_sel; sel->Load();
//   sel->InitForm(1); sel->DoReport(); sel->ShowModal(owner);
//   QString code = sel->Result(); sel->Unload();
#include "ui/grid/TaskForm.h"

class fpSpread;
class HCTerm;
class ucFindBox;
class QPushButton;

class FrmTax_immd_sel : public TaskForm {
    Q_OBJECT
public:
    enum Col : int { cIssueDate = 1, cCust, cAmount, cTax, cTotal, cLines, cCode, ColCount = cCode };

    explicit FrmTax_immd_sel(QWidget* parent = nullptr);

    void InitForm(int busiMode);
    void DoReport() { Refresh_Sheet(); }
    void Refresh_Sheet();
    QString Result() const { return m_result; }
    void btnSel_Click();

    HCTerm* htDate() const { return m_htDate; }
    ucFindBox* fbCust() const { return m_fbCust; }
    fpSpread* spList() const { return m_spList; }
    QPushButton* btnSel() const { return m_btnSel; }
    QPushButton* btnClose() const { return m_btnClose; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;

private:
    int m_mode = 1;
    QString m_result;
    HCTerm* m_htDate = nullptr;
    ucFindBox* m_fbCust = nullptr;
    fpSpread* m_spList = nullptr;
    QPushButton *m_btnFind = nullptr, *m_btnSel = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr,
                *m_btnClose = nullptr;
};
