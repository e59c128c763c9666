#pragma once
// What the two quick stock windows (current stock, stock of the day's
// issues) share: the site, warehouse, class, load-place and product
// controls, the query, print, export and close buttons, the list grid with
// its settings menu and saved column widths, the opening position, the
// other-sites rule, the shared keys and the position saved at closing only
// when it changed. Each window builds its own panels from these controls
// and says how it queries, prints and sets up its grid.
#include "ui/grid/FormKit.h"
#include "ui/grid/TaskForm.h"
#include <QList>

class HCCombo;
class QComboBox;
class QLabel;
class QPushButton;
class fpSpread;
class ucFindBox;

class StockViewForm : public TaskForm {
    Q_OBJECT
public:
    StockViewForm(const QString& formName, const QString& caption, QWidget* parent = nullptr);

    // Runs the query (hourglass, drawing off) and moves the focus to the
    // grid when rows came back.
    void btnQuery_Click();
    // The grid print with the window's centre header, then the print log.
    void btnPrint_Click();
    // The centre header of the print: the choices the list was made with.
    virtual QString PrintCentre() const = 0;
    void btnExcel_Click();

    fpSpread* spList() const { return m_spList; }
    HCCombo* hcmbBPlace() const { return m_hcmbBPlace; }
    HCCombo* hcmbSHouse() const { return m_hcmbSHouse; }
    HCCombo* cmbPCls() const { return m_cmbPCls; }
    QComboBox* cmbLoadPlace() const { return m_cmbLoadPlace; }
    ucFindBox* fbProd() const { return m_fbProd; }
    QPushButton* btnQuery() const { return m_btnQuery; }
    QPushButton* btnPrint() const { return m_btnPrint; }
    QPushButton* btnExcel() const { return m_btnExcel; }
    QPushButton* btnClose() const { return m_btnClose; }

protected:
    // The grid design, the fill and the lists of the window.
    virtual void SpreadDesign() = 0;
    // Fills the grid; false when a statement failed.
    virtual bool Fill() = 0;
    // After the position is restored: the lists and settings of the window.
    virtual void LoadLists() = 0;

    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

    // Refresh_Sheet: the fill with the wait cursor and drawing off, and the
    // notice when nothing came back while the window is visible.
    void Refresh_Sheet();
    // The site list's text and the warehouse list's text, for print headers.
    QString SiteText() const;
    QString SHouseText() const;
    // The class prefix chosen, the warehouse and site codes (0 for the all entry).
    QString ClassPath() const;
    int SiteCode() const;
    int SHouseCode() const;
    // The caption label of a control.
    QLabel* Label(const QString& text);
    // Enter in the control moves the focus on as Tab does.
    void EnterMovesOn(QWidget* w);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    fpSpread* m_spList = nullptr;
    HCCombo *m_hcmbBPlace = nullptr, *m_hcmbSHouse = nullptr, *m_cmbPCls = nullptr;
    QComboBox* m_cmbLoadPlace = nullptr;
    ucFindBox* m_fbProd = nullptr;
    QPushButton *m_btnQuery = nullptr, *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr;
    FormKit::Place m_place;
    QList<QWidget*> m_enterTab;
};
