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
class fpSpread;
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
    // Enter in the search word lists (list) and moves to the grid when it
    // holds rows.
    void ListOnEnter(fpSpread* grid, std::function<void()> list);
    // F3 to the search word, Shift+F3 to the key, Ctrl+F3 to the match
    // mode; true (the key taken) when it was one of them.
    bool FocusKey(int* key, int shift);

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
