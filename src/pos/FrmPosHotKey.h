#pragma once
// "POS 상품별 단축키 지정": a product for each letter key A to Z, kept in the
// workstation's file DBS/PosHotKey.dat (one line a key: the letter, then the
// product code, code page 949, CR LF), and the switch "포스단축키사용".
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QLabel;
class fpSpread;

class FrmPosHotKey : public TaskForm {
    Q_OBJECT
public:
    explicit FrmPosHotKey(QWidget* parent = nullptr);
    // The program folder's DBS/PosHotKey.dat.
    static QString FilePath();

    fpSpread* spList() const { return m_grid; }
    QCheckBox* chkHKeyEnable() const { return m_enable; }
    bool m_bChanged = false;

    void LoadData();
    void btnSave_Click();
    void btnRecDel_Click();
    void btnPrint_Click();
    void btnExcel_Click();
    void chkHKeyEnable_Click();
    // The end of an edit of a cell (what the grid's edit mode tells).
    void CellEdited(int col, int row, const QString& oldText, bool enter);

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_Unload(int* cancel) override;

private:
    fpSpread* m_grid;
    QCheckBox* m_enable;
    QLabel* m_help;
    QString m_sOldText;
    bool m_bEnterKey = false;
};
