#pragma once
// "자료 가져오기": products or customers from a spreadsheet, on the import
// frame. Each stored row is written in one transaction with everything it
// makes (site prices, stock rows, numbered prices, opening balances), so a
// failure never leaves half a product or customer; the pass goes on with
// the next row. Products go in groups of rows sharing a transaction; a
// group that fails is stored again row by row. A failure that is no row's
// own (the server lost, a month-end closing beside it) ends the pass there
// with one box (ImportFrame::StopAt). An opening stock goes through
// OpeningStock::Saved as the opening-stock grid's does. Empty rows are skipped;
// a row without its name, with a number no column holds or a text the
// code page lacks is refused and listed.
#include "ui/grid/TaskForm.h"
#include <QList>
#include <QPair>
#include <QSet>
#include <vector>

class ImportFrame;
class SqlTransaction;
class QComboBox;
class QLabel;
class QRadioButton;

class FrmTool_ImpData : public TaskForm {
    Q_OBJECT
public:
    explicit FrmTool_ImpData(QWidget* parent = nullptr);

    ImportFrame* Frame() const { return m_frame; }
    QComboBox* cmbEditMode() const { return m_cmbEditMode; }
    QComboBox* cmbVATType() const { return m_cmbVAT; }
    int DataType() const;
    void SetDataType(int type);

    enum ProductField {
        pName = 0, pNorm, pBarcode, pClass, pBuy, pSale, pOpenQnt, pBigo, pUnit, pTax, pSafeMin, pKind, pCode2,
        pCode, pPackQnt, pManage, pBasePrice, pMulti1, pMulti10 = pMulti1 + 9, pSafeMax, pCount
    };
    enum CustField {
        cName = 0, cCeo, cSn, cTel, cHp, cFax, cAddr1, cAddr2, cZip, cStatus, cItem, cPart, cEmail, cBaln, cCode,
        cBigo, cGroup, cNote, cAlias, cCount
    };

protected:
    void Form_Load() override;

private:
    void optDataType_Click();
    void cmbEditMode_Click();
    bool requireFields();
    void prepare();
    // Makes the large, middle and small class "미분류" on a firm without a
    // small class and takes it as the default; false when that failed.
    bool makeFirstClass();
    void ImportExl_Product(bool check);
    void ImportExl_Cust(bool check);

    // One sheet row of products as read and checked.
    struct ProductRow {
        int row = 0;
        QString name, norm, bcode, cls, bigo, unit, code2, code;
        double buy = 0, sale = 0, base = 0;
        double multi[10] = {};
        int maxK = 0;
        double openQnt = 0;
        int taxmode = 1;
        double safeMin = 0, safeMax = 0, packQnt = 0;
        int manage = 1;
    };
    // Stores the rows (groups in one transaction); the count stored.
    int storeProducts(std::vector<ProductRow>& rows, const QStringList& sites, bool overwrite, bool classMapped);
    // New products of a group whose rows go in by one statement a table.
    struct NewProduct {
        const ProductRow* p = nullptr;
        QString classCode, stamp;
    };
    // known: the codes of the group that exist (nullptr: ask per row).
    // pending (with known): new products with a code of the sheet wait
    // there for storeNew; nullptr stores each at once.
    bool writeProduct(SqlTransaction& tx, ProductRow& p, const QStringList& sites, bool overwrite, bool classMapped, bool& stored,
                      QStringList& lines, QSet<QString>* known = nullptr, std::vector<NewProduct>* pending = nullptr);
    // Stores the waiting new products and empties the list; false: nothing
    // of the transaction is to stay.
    bool storeNew(SqlTransaction& tx, std::vector<NewProduct>& pending, const QStringList& sites);

    ImportFrame* m_frame = nullptr;
    QRadioButton* m_opt[2] = {nullptr, nullptr};
    QComboBox* m_cmbEditMode = nullptr;
    QComboBox* m_cmbVAT = nullptr;
    QLabel* m_lblEditMode = nullptr;
    QWidget* m_vatRow = nullptr;
    int m_setProd = 0, m_setCust = 1;
    int m_nameLen = 40, m_normLen = 40, m_code2Len = 10;
    QString m_defClass, m_classPrefix;
    // The class of the last row that looked one up (the pass's cache).
    QString m_classText, m_classCode;
    QList<QPair<int, int>> m_stores;
    bool m_loading = false;
    // Opening quantities stay as they are (a month is closed).
    bool m_openingLocked = false;
    // Where the pass stopped, when it cannot go on (row 0: it goes on).
    struct Stop {
        int row = 0, unknownTo = 0;
        QString why;
    } m_stop;
};
