#pragma once
// "소분류별 할인설정" and "재질별 할인설정": for one sales customer, every small
// class (or material) with the customer's rate, stored the moment a cell is
// left. A class rate takes that percentage off the list price; a material
// factor multiplies it (the price chain reads both).
#include "ui/grid/TaskForm.h"

class QCheckBox;
class QPushButton;
class fpSpread;
class ucFindBox;

class CustRateForm : public TaskForm {
    Q_OBJECT
public:
    enum { ColCode = 1, ColName, ColRate };
    struct Setup {
        QString table, keyColumn;   // pclsdc/clscode, qltydc/qcode
        bool numericKey = false;    // qcode is a number
        QString listSql;            // code, name, dcrate of the customer (bound ?)
        QString nameHeader, rateHeader;
        double nameWidth = 31;
        int decimals = 0;
        QString lockKey;            // section "Config"
        QString emptyNotice;
        bool materialEditor = false;  // "재질관리" in the top panel
    };
    CustRateForm(const QString& formName, const QString& caption, Setup setup, QWidget* parent = nullptr);

    void Refresh_Sheet();
    void spList_EditMode(int col, int row, int mode, bool changeMade);
    fpSpread* spList() const { return m_spList; }
    ucFindBox* fbCust() const { return m_fbCust; }
    QCheckBox* chkEditLock() const { return m_chkEditLock; }
    QPushButton* btnQlty() const { return m_btnQlty; }

protected:
    void Form_Load() override;
    void Form_Unload(int* cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int* key, int shift) override;

private:
    bool saveRate(int row);
    void btnQlty_Click();

    Setup m_setup;
    fpSpread* m_spList = nullptr;
    ucFindBox* m_fbCust = nullptr;
    QCheckBox* m_chkEditLock = nullptr;
    QPushButton *m_btnPrint = nullptr, *m_btnExcel = nullptr, *m_btnClose = nullptr, *m_btnQlty = nullptr;
    QString m_sOldText;
    double m_geom[4] = {0, 0, 0, 0};
    bool m_ready = false;
};

class FrmPClsDC : public CustRateForm {
    Q_OBJECT
public:
    explicit FrmPClsDC(QWidget* parent = nullptr);
};

class FrmQltyDC : public CustRateForm {
    Q_OBJECT
public:
    explicit FrmQltyDC(QWidget* parent = nullptr);
};
