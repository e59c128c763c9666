#pragma once
// "견적서 검색": the stored estimates of the logged-in site in a period,
// optionally of one customer. Choosing one shows it in the estimate window
// and leaves the list open for the next choice.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class HCTerm;
class QPushButton;
class fpSpread;
class ucFindBox;

class FrmEsti_sel : public TaskForm {
    Q_OBJECT
public:
    explicit FrmEsti_sel(QWidget* parent = nullptr);

    void DoReport() { Refresh_Sheet(); }
    void Refresh_Sheet();
    QString Result() const { return m_result; }
    QString GetSelCode() const;
    void DesignGrid();
    // The active row opened in the estimate window.
    void Choose();

    HCTerm* htDate() const { return m_htDate; }
    ucFindBox* fbCust() const { return m_fbCust; }
    fpSpread* spList() const { return m_spList; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;

private:
    HCTerm* m_htDate = nullptr;
    ucFindBox* m_fbCust = nullptr;
    QPushButton *m_btnFind = nullptr, *m_btnSel = nullptr, *m_btnClose = nullptr;
    fpSpread* m_spList = nullptr;
    QString m_result;
    FormKit::Place m_place;
};
