#pragma once
// "기초/잔여 포인트 관리": every visible customer with its opening and
// remaining points, both typed in the grid. A typed value changes both by
// the same difference; no edit may leave either below zero.
#include "masters/CellEditGrid.h"

class frmBasePoint_spr : public CellEditGrid {
    Q_OBJECT
public:
    explicit frmBasePoint_spr(QWidget* parent = nullptr);

    void DispList() override;
    // Adds the change to both point columns of the customer; false when
    // nothing was stored (a change of 0, a customer gone, or points that
    // would fall below zero, told in a box).
    // With shown (the column typed over, its value before and its row): a
    // stored value changed since the grid showed it refuses the change
    // (ChangedElsewhere) and the row shows what is stored.
    struct Shown {
        bool current;  // the remaining points, else the opening ones
        double value;
        int row;
    };
    bool SaveBasePoint(const QString& ccode, double change, const Shown* shown = nullptr);

protected:
    bool SaveCell(int col, int row, const QString& prev) override;
    QString RecordCount() const override;
};
