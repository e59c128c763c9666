#pragma once
// "특별단가/특별할인 리스트": the special prices or special discounts of one
// side, and the withdrawal of a single entry (F4 or Delete in the grid).
#include "detailrpt/DetailFrame.h"

class FrmRPT_spec_price : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_spec_price(QWidget* parent = nullptr);
    // busiMode 0 purchases, 1 sales; kind 1 the discounts, else the prices.
    void InitForm(const ModeKindStart& s);
    // As the group special-price tool calls it by name.
    Q_INVOKABLE void InitForm(int busiMode, bool discounts) { InitForm(ModeKindStart{busiMode, discounts ? 1 : 0}); }
    void RecDelete() override;
    bool Discounts() const { return m_dc; }

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintCentre() const override;
    void Form_Load() override;

private:
    bool m_dc = false;
    QString TableName() const { return m_dc ? QStringLiteral("special_dc") : QStringLiteral("special_price"); }
};
