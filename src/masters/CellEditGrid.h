#pragma once
// The window of an editable grid whose cells are stored the moment they
// leave edit mode (opening stock, customer points): a search bar, a row
// limit, "수정시 묻기", print and export. The text a cell held when its edit
// began is remembered; a refused or failed change puts it back, and one
// refused because another workstation or a job changed the stored value
// since the grid showed it puts the stored value in its place.
//
// A window states its parameters and gives the list query and the save of
// one cell:
//   class FrmX : public CellEditGrid { ... void DispList() override;
//       bool SaveCell(int col, int row, const QString& prev) override; };
#include "ui/grid/GridMenu.h"
#include "ui/grid/TaskForm.h"
#include "ui/controls/MasterForms.h"

class HCCombo;
class SqlTransaction;
class HCLimit;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class fpSpread;

namespace CellEdit {
// The edit of a grid cell stored the moment it leaves edit mode: entering
// (mode 1) keeps the cell's text in prev; leaving, true when the text was
// changed and, with the lock box "수정시 묻기" ticked, the user confirmed it.
bool Left(fpSpread* sp, int col, int row, int mode, bool changeMade, const QCheckBox* lock, QString& prev);
}

class CellEditGrid : public TaskForm {
    Q_OBJECT
public:
    struct Setup {
        double width = 12735;  // twips; the height is 9075
        QString lockSection, lockKey;  // where "수정시 묻기" is kept
        QList<SearchKey> keys;
        int keyIndex = 0;              // the search key selected at opening
        GridMenu::PrintDefaults print;
        bool keepLayout = true;  // position, column widths and the grid menu
    };
    CellEditGrid(const QString& formName, const QString& caption, Setup setup, QWidget* parent = nullptr);

    // The list query into the grid.
    virtual void DispList() = 0;
    // The cell edit of the grid: mode 1 entering, 0 leaving.
    void spList_EditMode(int col, int row, int mode, bool changeMade);

    fpSpread* spList() const { return m_spList; }
    QLineEdit* htName() const { return m_htName; }
    HCCombo* cmbFindKey() const { return m_cmbFindKey; }
    QComboBox* cmbFindOP() const { return m_cmbFindOP; }
    HCLimit* hclimit() const { return m_hclimit; }
    QCheckBox* chkEditLock() const { return m_chkEditLock; }
    QLabel* lblRecCount() const { return m_lblRecCount; }

protected:
    // Stores the edited cell (its new text in the grid, prev the text it
    // had); false puts prev back.
    virtual bool SaveCell(int col, int row, const QString& prev) = 0;
    // The record count of the top bar.
    virtual QString RecordCount() const = 0;
    // Inside the cell's transaction: the stored value (the first column of
    // sql, its rows locked) is still what the cell showed before the edit.
    // Otherwise (false, stored set) the user is told, the cell will show the
    // stored value, and the caller writes nothing; a failed or empty read
    // is no refusal of this kind (true, the caller's statement decides).
    bool StoredAsShown(SqlTransaction& tx, const QString& sql, const MasterValues& key, double shown, double* stored);
    // Form-specific controls before the grid is listed.
    virtual void PrepareLoad() {}

    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

    // The search condition of the chosen key, mode and word; empty without a word.
    QString SearchCondition(MasterValues& values) const;
    // Lists and moves to the grid when it has rows.
    void ListAndFocus();
    // Fills rows from a query by the columns' fields; the active cell goes
    // to column col of the row that was active (row 1 when beyond).
    void FillGrid(const MasterRows& rows, const QStringList& fields, int col, int rememberedRow);
    QHBoxLayout* filterBar() const { return m_filterBar; }
    QHBoxLayout* bottomBar() const { return m_bottomBar; }
    bool Ready() const { return m_ready; }

private:
    Setup m_setup;
    fpSpread* m_spList = nullptr;
    QLineEdit* m_htName = nullptr;
    HCCombo* m_cmbFindKey = nullptr;
    QComboBox* m_cmbFindOP = nullptr;
    HCLimit* m_hclimit = nullptr;
    QCheckBox* m_chkEditLock = nullptr;
    QLabel* m_lblRecCount = nullptr;
    QHBoxLayout *m_filterBar = nullptr, *m_bottomBar = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr;
    QString m_prev;
    QString m_stored;           // what a refused cell shows instead of m_prev
    bool m_showStored = false;
    double m_geom[4] = {0, 0, 0, 0};
    bool m_ready = false;
};
