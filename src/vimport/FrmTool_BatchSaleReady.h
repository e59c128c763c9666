#pragma once
// "대기매출 일괄처리": the day's orders of an online market from its order
// sheet into waiting sales, on the import frame. Each market keeps its own
// template (column choices, text markers, option boxes) in the settings
// store, section "EXCEL_SALEREADY"; the run checks the sheet, finds or makes
// each row's customer and writes the row's lines (the main product, the
// added and option products named in its text cells, set components), each
// row in one transaction with its customer. Lines of consecutive rows of one
// customer form a package, closed by a free-gift line.
//
//   auto* w = new FrmTool_BatchSaleReady; w->Load(); w->ShowModal(main);
//
// Only the waiting-sales list opens it, after the presence check of the
// users (t_userlogon); the window keeps its presence row fresh while open.
#include "ui/grid/TaskForm.h"
#include <QHash>
#include <QStringList>
#include <vector>

class SqlTransaction;

class HCCombo;
class ImportFrame;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class ucFindBox;
struct WaitingSale;

class FrmTool_BatchSaleReady : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_BatchSaleReady(QWidget* parent = nullptr);
    ~FrmTool_BatchSaleReady() override;

    void InitForm();
    static constexpr int kFields = 31, kMarkers = 16, kOptions = 9;
    enum Field {
        fCode = 0, fBigo, fOrdName, fOrdTel, fOrdHp, fRecName, fRecTel, fRecHp, fRecZip, fRecAddr1, fRecAddr2, fDate,
        fQnt, fTotal, fFee, fMessage, fId, fOrderNo, fAdded, fOption, fBasePrice, fBizNo, fCeo, fBizAddr1, fStatus,
        fItem, fMail, fBizAddr2, fBizZip, fTrade, fCountAmt
    };

    ImportFrame* Frame() const { return m_frame; }
    QComboBox* cmbMarket() const { return m_cmbMarket; }
    QComboBox* cmbDeliver() const { return m_cmbDeliver; }
    QComboBox* cboGroup() const { return m_cboGroup; }
    QComboBox* cboGroup2() const { return m_cboGroup2; }
    HCCombo* hcmbBPlace() const { return m_cmbBPlace; }
    HCCombo* hcmbSHouse() const { return m_cmbSHouse; }
    ucFindBox* fbUser() const { return m_fbUser; }
    QLineEdit* txtExChar() const { return m_txtExChar; }
    QLineEdit* htField(int i) const { return m_htField[i]; }
    QCheckBox* chkMulti(int i) const { return m_chkMulti[i]; }
    QPushButton* btnImport() const { return m_btnImport; }
    QTimer* Timer1() const { return m_timer; }
    // The presence refresh of the timer.
    void Timer1_Timer();
    // The customer found or made for a grid row (empty when none).
    QString CustCode(int row) const;
    // The cell of field N in the row, trimmed; "" for a field without column.
    QString GetFieldText(int n, int row) const;

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;

private:
    struct RowRec {
        // part 0
        QString ordName, trade, ordTel, ordHp, recName, recTel, recHp, recZip, recAddr1, recAddr2, bizNo, ceo, bizAddr1,
            bizAddr2, bizZip, status, item, mail1, mail2;
        // part 1
        int site = 1, scode = 1;
        QString charge, code, bigo, date, fee, message, orderNo, added, option, ccode;
        double qnt = 0, total = 0, basePrice = 0, countAmt = 0;
        bool dateOk = true;
        int row = 0;
    };
    struct Package {
        QString cust;
        int line = 1;
        long lastLine = 0;
    };
    struct ReadyProduct {
        QString code, name, norm;
        int taxmode = 1;
        double saleprice = 0;
    };

    // the template
    QString key(const QString& suffix) const;
    QString tpl(const QString& k, const QString& def) const;
    void saveTpl(const QString& k, const QString& v) const;
    void cmbMarket_Click();
    void ApplyColumnTemplate();
    void cmbColumn_Click(int n);

    // the run
    void btnImport_Click();
    bool RequireField(int n, const QString& name);
    bool CheckAddressChars();
    bool CheckProductCodes();
    void MatchCustomers(int from);
    std::vector<int> SpreadCustomerCode(int p);
    bool CheckDuplicateOrders(int from);
    void ImportExl_Trade();
    void LoadRowFields(int part, int row, RowRec& r);
    bool storeRow(int row, RowRec& r, QStringList& problems);
    bool newCustomer(SqlTransaction& tx, int row, RowRec& r, std::vector<int>& spread);
    bool foundCustomer(int row, RowRec& r, std::vector<int>& spread);
    bool AddProductLines(const RowRec& r, const QString& code, double qnt, double price, bool first, QStringList& problems);
    bool InsertReadyLine(const RowRec& r, const QString& code, double qnt, double price, bool first, const QString& setCode,
                         QStringList& problems);
    bool AddFreeGiftLine();
    const ReadyProduct* readyProduct(const QString& code2);
    int custTaxMode(const QString& ccode);
    void AppendLog(const QString& s);
    int lastRow() const;
    void rangeOf(int& start, int& end) const;

    ImportFrame* m_frame = nullptr;
    QComboBox *m_cmbMarket = nullptr, *m_cmbDeliver = nullptr, *m_cboGroup = nullptr, *m_cboGroup2 = nullptr;
    HCCombo *m_cmbBPlace = nullptr, *m_cmbSHouse = nullptr;
    ucFindBox* m_fbUser = nullptr;
    QRadioButton* m_opMatchstd[2] = {nullptr, nullptr};
    QLineEdit* m_txtExChar = nullptr;
    QLineEdit* m_htField[kMarkers] = {};
    QCheckBox* m_chkMulti[kOptions] = {};
    QPushButton* m_btnImport = nullptr;
    QTimer* m_timer = nullptr;

    QString m_stored[kFields];
    bool m_applying = false;
    std::vector<QString> m_cust;  // m_cust[row]: the customer-code column
    Package m_pkg;
    QString m_giftCode;
    QHash<QString, ReadyProduct> m_products;
    QHash<QString, int> m_custTax;
    int m_market = 1;
};
