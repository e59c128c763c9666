#pragma once
// "대기매출 검색": ordered waiting sales of a period found by the market's
// order number, the recipient's name or phone; a choice hands back the
// customer as code ";" short name. DoReport searches without showing the
// window and gives the one hit's result, empty for none or several.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"

class HCTerm;
class HCText;
class QPushButton;
class fpSpread;

class FrmSaleReady_sel : public TaskForm {
    Q_OBJECT
public:
    explicit FrmSaleReady_sel(QWidget* parent = nullptr);

    QString DoReport(const QString& sKeyWord, const QString& sDate1, const QString& sDate2);
    QString Result() const { return m_result; }
    void Refresh_Sheet();
    // The active row chosen: Result set and the window unloaded.
    void Choose();

    HCTerm* htDate() const { return m_htDate; }
    HCText* htFindword() const { return m_htFindword; }
    fpSpread* spList() const { return m_spList; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_KeyDown(int* key, int shift) override;

private:
    QString rowResult(int row) const;
    HCTerm* m_htDate = nullptr;
    HCText* m_htFindword = nullptr;
    QPushButton *m_btnFind = nullptr, *m_btnSel = nullptr, *m_btnClose = nullptr;
    fpSpread* m_spList = nullptr;
    QString m_result;
    FormKit::Place m_place;
};
