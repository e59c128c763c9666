#pragma once
// "다중선택": a check list of the rows of a query. The ticked codes come back
// as a quoted list for an SQL IN condition, with their number and a short
// text for the lookup box. Column widths are remembered per form key in the
// layout file "FrmMultiSelect" + key.
//
// Use: new, Refresh_Sheet, ShowModal, read the three results, Unload.
// Every way of closing only hides it, so the results stay readable.
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class fpSpread;

class FrmMultiSelect : public TaskForm {
    Q_OBJECT
public:
    explicit FrmMultiSelect(QWidget* parent = nullptr);

    void Refresh_Sheet(const QString& sFormKey, const QString& sSQL, const QString& sSelCodes,
                       long nCol_Name);

    QString m_sSelCodes;
    long m_nSelCount = 0;
    QString m_sSelName;

    fpSpread* spList() const { return m_list; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnClose() const { return m_close; }
    QPushButton* btnDeSelectAll() const { return m_deselect; }
    QCheckBox* chkSelectedOnly() const { return m_only; }
    QLineEdit* txtSearch() const { return m_search; }
    QString FormKey() const { return m_formKey; }

    // Grid rows count from 1; column 1 is the check, COL_CODE the code.
    bool Ticked(int row) const;
    void ToggleRow(int row);
    void Confirm();
    void DeselectAll();
    void Search();
    void ShowSelectedOnly(bool on);

protected:
    void Form_Load() override;
    void Form_KeyDown(int* key, int shift) override;
    void Form_QueryUnload(int* cancel, int unloadMode) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void checkClicked(int col, int row, int buttonDown);
    int COL_CODE = 2;
    fpSpread* m_list;
    QPushButton* m_ok;
    QPushButton* m_close;
    QPushButton* m_deselect;
    QCheckBox* m_only;
    QLineEdit* m_search;
    QString m_formKey;
    long m_nameCol = 0;
};
