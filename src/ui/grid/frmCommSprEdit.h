#pragma once
// The plain code-table editor: names of one small table, edited in place.
#include "ui/grid/CommSprEdit.h"

class frmCommSprEdit : public CommSprEditBase {
    Q_OBJECT
public:
    frmCommSprEdit();
    // Sets the caption and the table; the list loads on the first activation.
    Q_INVOKABLE void SetFormMode(const QString& sTitle, const QString& sTblName, const QString& sFld_Code,
                                 const QString& sFld_Name, const QString& sFilter);
};
