#pragma once
// "판매자료 검색": the site's sales of a period that carry a slip number,
// one row per slip (a counter sale, or voucher lines issued as one
// statement), optionally of one customer; the chosen row hands its slip
// number to the counter window (PosHandOff.h).
#include "pos/PosHandOff.h"
#include "ui/controls/MasterForms.h"

class HCTerm;
class ucFindBox;

class FrmSlip_possel : public MasterPickerForm, public PosSlipSearchForm {
    Q_OBJECT
public:
    enum : int { ColDate = 1, ColSlip, ColCust, ColTotal, ColCount, ColKey };

    explicit FrmSlip_possel(QWidget* parent = nullptr);

    void SetCustomer(const QString& name, const QString& code) override;
    void DoReport() override { Refresh_Sheet(); }
    QString Result() const override { return MasterPickerForm::Result(); }

    HCTerm* htDate() const { return m_htDate; }
    ucFindBox* fbCust() const { return m_fbCust; }

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    QString QuerySql(MasterValues& values) override;

private:
    HCTerm* m_htDate = nullptr;
    ucFindBox* m_fbCust = nullptr;
};
