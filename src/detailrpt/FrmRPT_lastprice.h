#pragma once
// "상품별 거래처별 최종단가표": per product and customer of a period the day of
// their last trade and that line's unit price and quantity, in one
// statement (the last line of the day found through the customer-product
// index, not by a statement per row).
#include "detailrpt/DetailFrame.h"

class QButtonGroup;

namespace DetailRpt {
struct LastPriceArgs {
    QString table = QStringLiteral("sale");
    QString from, to;
    QString custCode;
    QStringList custCodes;
    int site = 1;  // the login site, when no customer is chosen
    QString pcode, pname;
};
QString LastPriceSql(const LastPriceArgs& a, SqlValues& v);
std::vector<SaleRpt::Column> LastPriceColumns();
SaleRpt::ListReport LastPriceList();
}

class FrmRPT_lastprice : public DetailFrame {
    Q_OBJECT
public:
    explicit FrmRPT_lastprice(QWidget* parent = nullptr);
    QButtonGroup* Option1() const { return m_option1; }
    DetailRpt::LastPriceArgs Args() const;

protected:
    void InitSheet() override;
    SaleRpt::Run FillSheet() override;
    QString PrintTitle() const override;
    QString PrintCentre() const override;
    void Form_Load() override;

private:
    QButtonGroup* m_option1 = nullptr;
};
