#pragma once
// "다중선택": a check list of the rows of a query. The ticked codes come back
// as a quoted list for an SQL IN condition, with their number and a short
// text for the lookup box.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

class FrmMultiSelect : public QDialog {
    Q_OBJECT
public:
    explicit FrmMultiSelect(QWidget* parent = nullptr);

    void Refresh_Sheet(const QString& sFormKey, const QString& sSQL, const QString& sSelCodes,
                       long nCol_Name);

    QString m_sSelCodes;
    long m_nSelCount = 0;
    QString m_sSelName;

    QTableWidget* spList() const { return m_list; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnClose() const { return m_close; }
    QPushButton* btnDeSelectAll() const { return m_deselect; }
    QCheckBox* chkSelectedOnly() const { return m_only; }
    QLineEdit* txtSearch() const { return m_search; }
    // Grid columns count from 1 as in the list windows: 1 the check, 2 the code.
    bool Ticked(int row) const;
    void SetTicked(int row, bool on);
    void Confirm();
    void DeselectAll();
    void Search();
    int CheckCounter() const { return m_counter; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void tickChanged(int row);
    static const int COL_CODE = 2;
    QTableWidget* m_list;
    QPushButton* m_ok;
    QPushButton* m_close;
    QPushButton* m_deselect;
    QCheckBox* m_only;
    QLineEdit* m_search;
    QString m_formKey;
    long m_nameCol = 0;
    int m_counter = 0;
    bool m_filling = false;
};
