#pragma once
// The product filters of the price grids: search word, key and match mode,
// the three class lists, the main supplier and the order, with the query
// condition they make. A choice in a class list refills the lists below it
// and then lists again.
#include "ui/controls/MasterData.h"

#include <QObject>
#include <functional>

class HCCombo;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class TaskForm;
class ucFindBox;

class ProductFilter : public QObject {
    Q_OBJECT
public:
    ProductFilter(TaskForm* owner, QHBoxLayout* searchBar, QHBoxLayout* classBar);
    // Items and stored choices, at opening.
    void Fill();
    // " AND ..." over product_m p and pclass c, with its bound values.
    QString Condition(MasterValues& values) const;
    // " ORDER BY ..." of the chosen order.
    QString Order() const;

    std::function<void()> onClassChosen;  // after a small-class choice (every class choice ends there)
    std::function<void()> onOrderChosen;

    QLineEdit* htName = nullptr;
    HCCombo* cmbFindKey = nullptr;
    QComboBox* cmbFindOP = nullptr;
    HCCombo* hcClass[3] = {};
    ucFindBox* fbSupplier = nullptr;
    QComboBox* cmbOrderBy = nullptr;

private:
    TaskForm* m_owner;
    bool m_filling = false;
};
