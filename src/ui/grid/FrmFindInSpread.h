#pragma once
// The find dialog "찾기" of every grid (Ctrl+F): each find step moves the
// grid's active cell to the next matching cell, row by row or column by
// column, wrapping around at the end of the grid.
#include "ui/grid/TaskForm.h"
#include "ui/grid/modSpread60.h"
#include <QPointer>

class fpSpread;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace SpreadSearch {
// Flags: 2 partial match, 0 whole cell; letter case never counts.
// The first row of column col after startRow up to endRow whose cell
// matches, or -1.
int SearchCol(fpSpread* sp, int col, int startRow, int endRow, const QString& text, int flags);
// The first column of row row after startCol up to endCol, or -1.
int SearchRow(fpSpread* sp, int row, int startCol, int endCol, const QString& text, int flags);
}

class FrmFindInSpread : public TaskForm, public modSpread60::IFindInSpreadForm {
    Q_OBJECT
public:
    FrmFindInSpread();
    void SetFormInit(fpSpread* sp, int MinCol, int MaxCol) override;
    void cmdFind_Click();
    void cmdClose_Click();

    QLineEdit* txtFindWd;
    QComboBox* cboFindDir;
    QCheckBox* chkSameAll;
    QPushButton* cmdFind;
    QPushButton* cmdClose;

    // The search remembered for the rest of the program run.
    static void ResetRemembered();

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    QPointer<fpSpread> m_sp;
    int m_startCol = 0, m_lastCol = 0;
};
