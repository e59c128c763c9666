#pragma once
// "차량 운행 현황": the voucher lines the firm's vehicles carried in a period,
// with the fare per line, a subtotal per vehicle and a grand total.
#include "detailrpt/DetailFrame.h"

class FrmRPT_Cartage : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_Cartage(QWidget* parent = nullptr);
    ucFindBox* fbDCar() const { return m_fbDCar; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override;
    void Form_Load() override;

private:
    ucFindBox* m_fbDCar = nullptr;
};
