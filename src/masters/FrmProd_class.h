#pragma once
// "상품 분류 관리": the three-level class tree and the products as four lists
// side by side (large, middle and small classes, products). Classes are
// added and renamed by typing in the lists, deleted by their marks, and
// marked rows move under the one marked row of the list to their left.
#include "ui/grid/TaskForm.h"

class fpSpread;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class FrmProd_class : public TaskForm {
    Q_OBJECT
public:
    explicit FrmProd_class(QWidget* parent = nullptr);

    fpSpread* spList(int i) const { return m_sp[i]; }
    QComboBox* cmbOrderBy() const { return m_cmbOrderBy; }
    QCheckBox* chkAll(int i) const { return m_chkAll[i]; }
    QPushButton* btnMove(int i) const { return m_btnMove[i]; }
    QPushButton* btnRecDel(int i) const { return m_btnRecDel[i]; }

    void btnQuery_Click();
    void ListClasses(int level, const QString& path);
    void ListProducts(const QString& path);
    QString GetRowPath(int level, int row) const;
    void AddEntryRow(int level);
    void btnRecDel_Click(int level);
    void btnMove_Click(int index);
    // The cell edit of class list `level`: mode 1 entering, 0 leaving.
    void spList_EditMode(int level, int col, int row, int mode, bool changeMade);
    // The active row of a class list moved to newRow: the lists below follow.
    void FollowCursor(int level, int newRow);
    // Check box of a row clicked or set: the count in the header follows.
    void CountMarks(int level);
    int MarkCount(int level) const;

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    void listKey(int level, int* key);
    // Clears the mark of an entry row (the last row without a code).
    void unmarkEntryRow(int level);
    void removeMarkedRows(int level);

    fpSpread* m_sp[4] = {};
    QCheckBox* m_chkAll[4] = {};
    QPushButton* m_btnRecDel[3] = {};
    QPushButton* m_btnMove[4] = {};  // 1 to 3
    QComboBox* m_cmbOrderBy = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnClose = nullptr;
    QString m_prev;
    bool m_loading = false;
};
