#pragma once
// "매입/매출 일괄처리": purchase or sales lines from a spreadsheet, on the
// import frame. Each sheet row becomes one voucher line stored through the
// voucher store with its postings (balance, stock, set making). Lines of
// existing products are stored in groups, each group one transaction, so
// no line is left without its postings. A row that makes a new product is
// stored on its own, the product and its line in one transaction: a refused
// line leaves no product behind. The pass stops at the first bad row, with
// its reason in the log.
//
//   auto* w = new FrmTool_BatchSale; w->Load(); w->InitForm(ModeStart{1}); w->Show();
//
// "상품명만 가져오기" overwrites the names and sizes of existing products
// (master and every line) from the sheet.
#include "core/db/SqlValue.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/WindowStarts.h"
#include <QHash>

class HCCombo;
class ImportFrame;
class QCheckBox;
class QComboBox;
class QPushButton;
class SlipBatch;
class ucFindBox;

class FrmTool_BatchSale : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_BatchSale(QWidget* parent = nullptr);
    ~FrmTool_BatchSale() override;

    void InitForm(const ModeStart& s);
    int BusiMode() const { return m_mode; }

    enum Field { fDate = 0, fCust, fClass, fBarcode, fCode2, fCode, fName, fNorm, fQnt, fUnit, fSale, fBigo, fBuy, fTax, fCount };

    ImportFrame* Frame() const { return m_frame; }
    QCheckBox* chkCustField() const { return m_chkCust; }
    QCheckBox* chkAutoPrice() const { return m_chkAuto; }
    QComboBox* cmbProdType() const { return m_cmbType; }
    QCheckBox* chkBaseBuy() const { return m_chkBaseBuy; }
    QCheckBox* chkBaseSale() const { return m_chkBaseSale; }
    ucFindBox* fbCust() const { return m_fbCust; }
    HCCombo* hcmbSHouse() const { return m_cmbSHouse; }
    QPushButton* btnNameOnly() const { return m_btnNameOnly; }

    // Rows of existing products stored in one transaction.
    static void SetGroupSize(int n);

protected:
    void Form_Load() override;

private:
    struct Product {
        QString code, name, norm, bcode;
        int taxmode = 1, bmanage = 1;
        bool hasSite = false;
        double buyprice = 0, saleprice = 0;
    };
    struct Customer {
        QString code, charge;
        int taxmode = 0, priceGrade = 0, saleStop = 0;
    };
    struct Row {
        QString date, prefix, ccode, pcode, bcode, name, norm, unit, bigo;  // prefix: of the line's code
        double qnt = 0, buy = 0, sale = 0;
        int tax = 1;
    };

    void optionsChanged();
    bool requireFields();
    void ImportExl_Trade(bool checkOnly);
    void btnNameOnly_Click();
    void ImportNameOnly();

    // nullptr when no product has the code.
    const Product* product(const QString& code);
    QString lookupCode(const Row& r);
    bool customerOf(int row, Row& r, Customer& c);
    bool loadCustomer(const QString& code, Customer& c);
    void ApplyBasePrice(int row, Product& p, const Row& r);
    // The row's line in the order of the group's columns.
    SqlValues lineValues(const Row& r, const Customer& c, const Product& p);
    // Adds the row's line to the open group; false (logged) when refused.
    bool Insert_Trade(int row, const Row& r, const Customer& c, const Product& p);
    bool Insert_NewProduct(int row, Row& r, const Customer& c);
    // Stores the open group; false (logged) when it could not be stored.
    bool flush();

    ImportFrame* m_frame = nullptr;
    QCheckBox *m_chkCust = nullptr, *m_chkAuto = nullptr, *m_chkBaseBuy = nullptr, *m_chkBaseSale = nullptr;
    QComboBox* m_cmbType = nullptr;
    ucFindBox* m_fbCust = nullptr;
    HCCombo* m_cmbSHouse = nullptr;
    QPushButton* m_btnNameOnly = nullptr;
    QWidget *m_lblCust = nullptr;
    int m_mode = 0;
    int m_nameLen = 40, m_normLen = 40;
    bool m_loading = false;

    // state of one pass
    QHash<QString, Product> m_products;
    QHash<QString, Customer> m_customers;
    QString m_closing;
    int m_scode = 1;      // the warehouse chosen, read at the pass's start
    QString m_dealtime;   // the time the open group's lines are saved at
    struct PriceChange {
        QString pcode;
        double buy, sale;
    };
    SlipBatch* m_group = nullptr;
    std::vector<PriceChange> m_groupPrices;
    std::vector<int> m_groupRows;
    int m_count = 0;
};
