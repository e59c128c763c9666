#pragma once
// "조직입출고대장": each tissue unit from its import purchase through its sale
// to the hospital to the implant record. One row per implant record of a
// unit, with the unit's own import purchase and sale (never every purchase
// times every sale). The patient's resident number shows masked unless the
// user holds its right.
#include "detailrpt/DetailFrame.h"

class HCText;

class FrmRPT_bodyio : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_bodyio(QWidget* parent = nullptr);
    // 0 patient, 1 hospital, 2 serial number, 3 product name.
    HCText* htField(int i) const { return m_htField[i]; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override { return {}; }

private:
    HCText* m_htField[4] = {};
};
