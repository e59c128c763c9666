#pragma once
// "체결번호 처리 로그": the waybill-number imports of a period that met rows
// they could not write, with who ran them and the problem lines, and the
// customer names the courier list cut to a line's recipient column.
#include "salesrpt/ReportFrame.h"

class fPInvoice_log : public ReportFrame {
    Q_OBJECT
public:
    explicit fPInvoice_log(QWidget* parent = nullptr);

    // The longest problem text a cell shows; a longer one ends in "…".
    static constexpr int kMaxText = 3000;

protected:
    void Form_Load() override;
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
};
