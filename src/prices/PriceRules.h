#pragma once
// The rules the price windows share: the applied price of a numbered price,
// the won-unit rounding, the price names, and the two copies that touch many
// rows at once (the head office's numbered prices into a branch, the head
// office's site prices onto branches), each in one transaction.
#include <QList>
#include <QMap>
#include <QString>

namespace PriceRules {
// 0 the value, 1 basis + value, 2 value % of the basis (unit-price decimals);
// any other method 0.
double Applied(int method, double value, double basis);
// The firm's won-unit rounding ("원단위처리", "원단위자리수").
double WonRound(double v);
// The product_d column of a basis choice; empty outside 0 to 2.
QString BasisColumn(int basis);
// The basis price of a product at the user's site by the firm's choice.
double BasisPrice(const QString& pcode);
// The stored names of the numbered prices, number → name.
QMap<int, QString> StoredNames();
// "다중단가명_" + the number as three digits.
QString NameKey(int no);
// Replaces one stored name; false when nothing was stored (the old stays).
bool SaveName(int no, const QString& name);
// The highest price number of a side over every product and site; 0 none.
int MaxPriceNo(int part);
// The workstation's time as the tables keep it.
QString Now();

struct Counts {
    int changed = 0;  // rows written
    int failed = 0;   // rows refused or not written
    bool committed = false;
};
// Makes the numbered prices of site `site` match the head office's (both
// sides): rows with the same side, product and number are updated, others
// added; rows only the branch has stay.
Counts CopyHeadOfficeMultiPrices(int site);
// The head office's site prices onto the branches: kind 0 buy, sale, base
// price and both percentages as they are, kind 1 the sale price as the buy
// price; with `openingStock` the opening-stock price as well. Only existing
// rows are changed; `changed` counts the products written.
Counts CopyPricesToBranches(const QList<int>& sites, int kind, bool openingStock);
}
