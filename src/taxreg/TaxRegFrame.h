#pragma once
// The tax registers on the report frame: the kind combos "구분:" (일반/임의,
// 과세/면세, 매입/매출 and, for the detail register, 영수/청구), the
// conditions they and the period, site, staff and customer boxes make on
// taxlist_m AS m and customer AS c (bound values), and the period of the
// last query, which the prints show.
#include "detailrpt/DetailFrame.h"

class TaxRegFrame : public DetailFrame {
    Q_OBJECT
public:
    struct Kinds {
        QStringList taxType;  // items of cboTaxType
        QStringList bMode;    // items of cboBMode
        bool bModeBoth = false;  // index 0 both sides, 1 purchases, 2 sales (else index = m.part)
        bool young = false;      // cboYoung
        bool cust = false;       // the customer box filters
        bool siteAll = true;     // the site combo starts with "[전체 사업장]"
    };
    TaxRegFrame(FrameSetup setup, Kinds kinds, QWidget* parent = nullptr);

    QComboBox* cboRoot() const { return m_cboRoot; }
    QComboBox* cboTaxType() const { return m_cboTaxType; }
    QComboBox* cboBMode() const { return m_cboBMode; }
    QComboBox* cboYoung() const { return m_cboYoung; }
    // The period the grid was last filled for (the boxes' before any query).
    QString QueriedFrom() const;
    QString QueriedTo() const;

protected:
    // " AND …" conditions in the order period, site, root, tax type, young,
    // side, staff, customer; the period taken now becomes the queried one.
    QString Conditions(SqlValues& v);
    void Form_Load() override;

private:
    Kinds m_kinds;
    QComboBox *m_cboRoot, *m_cboTaxType, *m_cboBMode, *m_cboYoung = nullptr;
    QString m_from, m_to;
    bool m_queried = false;
};
