#pragma once
// The generic code-table editor behind frmCommSprEdit and frmCommSprEdit2:
// a grid of (name, code) rows of a small table, edited in place. Every
// finished edit is written at once (UPDATE, or INSERT for the blank last
// row), rows are deleted after a question and an in-use guard, and the list
// prints and exports. Table and column names come from the opening window's
// own constants; only names typed by the user go through the escaping.
#include "ui/grid/GridMenu.h"
#include "ui/grid/TaskForm.h"
#include <QPointer>

class fpSpread;
class QCheckBox;
class QPushButton;
class QWidget;

class CommSprEditBase : public TaskForm {
    Q_OBJECT
public:
    CommSprEditBase(const QString& formName, bool picker);

    void Refresh_Sheet();
    void AddBlankRow();
    void DesignGrid();
    // The cell edit handler of the grid (mode 1 entering, 0 leaving).
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    void btnRecDel_Click();
    bool DeleteCode(int code);
    void btnPrint_Click();
    void btnExcel_Click();
    void chkEditLock_Click();
    // Runs what the window does when it becomes active.
    void Form_Activate();

    fpSpread* spList;
    QCheckBox* chkEditLock;
    QPushButton* btnRecDel;
    QPushButton* btnPrint;
    QPushButton* btnExcel;
    QPushButton* btnClose;

    QString m_sTblName, m_sFldCode, m_sFldName, m_sFilter;
    QString m_sOldText;

    int CodeCol() const { return m_picker ? 3 : 2; }
    // Code of a grid row (0: the blank row).
    int RowCode(int row) const;

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;
    void showEvent(QShowEvent* e) override;
    bool saveRow(int col, int row);
    // Print defaults of both editors: portrait, margins 0.8 / 0.1 / 0.5 / 0.5 inch.
    static GridMenu::PrintDefaults printDefaults();
    virtual void afterLoad() {}
    virtual void gridClick(int col, int row) {}
    virtual void gridEnter() {}

    bool m_picker;
    bool m_ready = false;  // clicks on the lock box count only once the window is up
};
