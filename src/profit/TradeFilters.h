#pragma once
// The filter controls both trade-analysis windows carry: trade direction,
// measure and aggregate, period, person basis and person, customer, site,
// product and the grouping options. The window places them; this set makes
// them, restores their start values and reads them into a TradeQuery::Choice.
#include "profit/TradeQuery.h"
#include <QObject>

class HCCombo;
class HCTerm;
class QButtonGroup;
class QComboBox;
class QRadioButton;
class QWidget;
class ucFindBox;

class TradeFilters : public QObject {
    Q_OBJECT
public:
    // groupings: 13 with the hour of day, 12 without.
    TradeFilters(QWidget* owner, int groupings, QString chargeKey, QString groupingKey);

    QButtonGroup* optCustType = nullptr;  // 0 "매입", 1 "매출"
    QRadioButton* optBuy = nullptr;
    QRadioButton* optSale = nullptr;
    QComboBox* cmbData[2] = {nullptr, nullptr};
    HCTerm* hmDate = nullptr;
    QComboBox* cboChType = nullptr;
    ucFindBox* fbCust = nullptr;
    ucFindBox* fbUser = nullptr;
    HCCombo* hcmbBPlace = nullptr;
    ucFindBox* fbProd = nullptr;
    QButtonGroup* optType = nullptr;
    QList<QRadioButton*> optTypes;

    // The start values of an opening window (nothing is stored or queried).
    void Load();
    int Direction() const;
    int Grouping() const;
    TradeQuery::Choice Choice() const;
    // The customer filter of the trade direction, with the site when one is chosen.
    void SetCustomerFilter(bool withSite);
    // Another trade direction: the customer box is emptied and filtered by it.
    void DirectionChanged();
    // The person basis and the grouping chosen, kept for the next opening.
    void SaveChargeKind(int kind) const;
    void SaveGrouping(int grouping) const;

    QString chargeKey, groupingKey;
};
