#include "waybill/fRInvoice.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modMy_ComboBox.h"
#include "ui/grid/modSpread60.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("fRInvoice");
    s.titleSale = QStringLiteral("송장집계");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::Cust;
    s.orientation = 1;
    s.margins[0] = 0.3;
    s.margins[1] = 0.2;
    s.headerSort = true;
    return s;
}

struct DimDef {
    const char* caption;
    const char* header;
    const char* select;   // ticked
    const char* empty;    // unticked: the same aliases
    const char* group;
};
const DimDef kDims[fRInvoice::DimCount] = {
    {"월별", "월", "LEFT(s.dealdate, 7) AS mon", "'' AS mon", "LEFT(s.dealdate, 7)"},
    {"일별", "일자", "s.dealdate", "'' AS dealdate", "s.dealdate"},
    {"시간별", "시간별", "LEFT(s.dealtime, 2) AS dealtime", "'' AS dealtime", "LEFT(s.dealtime, 2)"},
    {"담당자별", "담당자", "u.code AS ucode, u.name AS local_name", "'' AS ucode, '' AS local_name", "u.code, u.name"},
    {"거래처별", "거래처", "c.code AS ccode, c.compalias", "'' AS ccode, '' AS compalias", "c.code, c.compalias"},
    {"거래구분별", "거래구분", "s.tradetype", "'' AS tradetype", "s.tradetype"},
    {"선불/착불별", "선불/착불", "s.receipttype", "'' AS receipttype", "s.receipttype"},
    {"택배사별", "택배사", "s.c_deliver, COALESCE(d.name, '') AS dname", "'' AS c_deliver, '' AS dname", "s.c_deliver, d.name"},
    {"출력/미출력", "출력여부", "s.print_ox", "'' AS print_ox", "s.print_ox"},
    {"라벨링", "라벨링", "s.packageno", "'' AS packageno", "s.packageno"},
};
// Result columns: value, mon, dealdate, dealtime, ucode, local_name, ccode,
// compalias, tradetype, receipttype, c_deliver, dname, print_ox, packageno, cnt.
constexpr int kKeyCols = 14, kCnt = 14;
}

fRInvoice::fRInvoice(QWidget* parent) : ReportFrame(setup(), parent)
{
    m_hcUser = new HCCombo(this);
    m_hcUser->setObjectName(QStringLiteral("hcUser"));
    AddExtra(m_hcUser);
    m_cmbDeliver = new QComboBox(this);
    m_cmbDeliver->setObjectName(QStringLiteral("cmbDeliver"));
    AddExtra(m_cmbDeliver);
    m_cmbTrade = new QComboBox(this);
    m_cmbTrade->setObjectName(QStringLiteral("cmbTrade"));
    AddExtra(m_cmbTrade);
    // The dimension boxes in two rows beside the two modes, to keep the bar narrow.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlBranch"));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    for (int d = 0; d < DimCount; ++d) {
        m_chk[d] = new QCheckBox(QString::fromUtf8(kDims[d].caption), panel);
        m_chk[d]->setObjectName(QStringLiteral("chkBranch%1").arg(d));
        grid->addWidget(m_chk[d], d / 5, d % 5);
        connect(m_chk[d], &QCheckBox::clicked, this, Slot("chkBranch_Click", [this] { RunQueryIfShown(); }));
    }
    auto* group = new QButtonGroup(this);
    const char* modes[2] = {"송장", "택배"};
    for (int i = 0; i < 2; ++i) {
        m_op[i] = new QRadioButton(QString::fromUtf8(modes[i]), panel);
        m_op[i]->setObjectName(QStringLiteral("opBranch%1").arg(i));
        group->addButton(m_op[i], i);
        grid->addWidget(m_op[i], i, 5);
        connect(m_op[i], &QRadioButton::clicked, this, Slot("opBranch_Click", [this, i] { opBranch_Click(i); }));
    }
    AddExtra(panel);
    m_op[0]->setChecked(true);
    modMain::FillUserCombo(m_hcUser, true);
    m_hcUser->SetListIndex(0);
    modMy_ComboBox::FillTableCombo(m_cmbDeliver, QStringLiteral("t_deliver"), QStringLiteral("name"), false,
                                   QStringLiteral("code <> 1"), QStringLiteral("code"), QStringLiteral("택배사"));
    m_cmbDeliver->setCurrentIndex(0);
    m_cmbTrade->addItems({QStringLiteral("거래구분"), QStringLiteral("마켓"), QStringLiteral("직거래"), QStringLiteral("자판기")});
    m_cmbTrade->setCurrentIndex(0);
    // Each box as wide as its longest entry (the bar is full; they are squeezed first).
    for (QComboBox* c : {m_cmbDeliver, m_cmbTrade}) {
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        c->setMinimumWidth(c->sizeHint().width());
    }
}

void fRInvoice::Form_Load()
{
    ReportFrame::Form_Load();
    Refresh_Sheet();
}

void fRInvoice::InitSheet()
{
    std::vector<SaleRpt::Column> cols;
    for (const DimDef& d : kDims)
        cols.push_back({QString::fromUtf8(d.header), 10});
    cols.push_back({QStringLiteral("집계"), 8, SaleRpt::Cell::Whole});
    SaleRpt::Design(spList(), cols, true);
}

void fRInvoice::opBranch_Click(int i)
{
    // The parcel count knows no customer, trade kind or print state.
    for (int d : {Cust, Trade, Printed}) {
        if (i == 1)
            m_chk[d]->setChecked(false);
        m_chk[d]->setEnabled(i == 0);
    }
    Refresh_Sheet();
}

QString fRInvoice::statement(bool packages, SqlValues& v, bool grouped) const
{
    QString sql = QStringLiteral("SELECT 1 AS value");
    for (int d = 0; d < DimCount; ++d)
        sql += QStringLiteral(", ") + QString::fromUtf8(grouped && m_chk[d]->isChecked() ? kDims[d].select : kDims[d].empty);
    sql += QStringLiteral(", COUNT(*) AS cnt FROM ") + (packages ? QStringLiteral("invoice") : QStringLiteral("sale")) +
           QStringLiteral(" AS s INNER JOIN local_user AS u ON u.code = s.regucode INNER JOIN customer AS c ON c.code = s.ccode "
                          "INNER JOIN product_m AS p ON p.code = s.pcode LEFT JOIN t_deliver AS d ON d.code = s.c_deliver "
                          "INNER JOIN custgroup AS g ON g.code = c.gcode");
    if (!packages)
        sql += QStringLiteral(" LEFT JOIN invoice AS i ON s.code = i.salecode");
    sql += QStringLiteral(" WHERE s.dealdate BETWEEN ? AND ? AND g.print_ox = 0 AND s.receipttype <> 0");
    v.push_back(hmDate()->Text1());
    v.push_back(hmDate()->Text2());
    // "[전체 사업장]" is site 0: every site.
    if (const int site = CurrentFilter().site; site != 0) {
        sql += QStringLiteral(" AND s.ocode = ?");
        v.push_back(site);
    }
    if (!fbCust()->CODE().isEmpty()) {
        sql += QStringLiteral(" AND s.ccode = ?");
        v.push_back(fbCust()->CODE());
    }
    if (m_hcUser->ListIndex() > 0) {
        sql += QStringLiteral(" AND s.regucode = ?");
        v.push_back(m_hcUser->Text2());
    }
    if (m_cmbDeliver->currentIndex() > 0) {
        sql += QStringLiteral(" AND s.c_deliver = ?");
        v.push_back(int(modBasic::GetCmbItemData(m_cmbDeliver, 0)));
    }
    sql += QStringLiteral(" AND s.packageno <> ''");
    if (m_cmbTrade->currentIndex() > 0) {
        sql += QStringLiteral(" AND s.tradetype = ?");
        v.push_back(m_cmbTrade->currentIndex());
    }
    if (!packages)
        sql += QStringLiteral(" AND i.code IS NULL");
    return sql;
}

SaleRpt::Run fRInvoice::FillSheet()
{
    fpSpread* sp = spList();
    sp->SetMaxRows(0);
    QString groups;
    for (int d = 0; d < DimCount; ++d)
        if (m_chk[d]->isChecked())
            groups += QStringLiteral(", ") + QString::fromUtf8(kDims[d].group);
    const bool parcelMode = m_op[1]->isChecked();
    // One parcel: a customer, its recipient and a label, among unsplit lines
    // and among packages apart; each half counts its parcels in one statement.
    auto half = [&](bool packages, SqlValues& v) {
        QString q = statement(packages, v, true) + QStringLiteral(" GROUP BY 1") + groups;
        if (!parcelMode)
            return q;
        return QStringLiteral("SELECT value, mon, dealdate, dealtime, ucode, local_name, ccode, compalias, tradetype, "
                              "receipttype, c_deliver, dname, print_ox, packageno, COUNT(*) AS cnt FROM (") +
               q + QStringLiteral(", c.code, c.recename, s.packageno) x GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14");
    };
    SqlValues v;
    QString sql = half(false, v);
    sql += QStringLiteral(" UNION ALL ") + half(true, v);
    sql += QStringLiteral(" ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14");
    SqlResult r = modMySQL_Func::Query(sql, v);
    if (r.Failed()) {
        r.Report(QStringLiteral("Refresh_Sheet"), ErrObjKind::Form, Name());
        return {false, 0};
    }
    for (int d = 0; d < DimCount; ++d)
        modSpread60::SetColHidden(sp, d + 1, !m_chk[d]->isChecked());
    int rows = 0;
    for (int i = 0; i < r.RowCount(); ++i) {
        const SqlRow q = r.Row(size_t(i));
        long count = long(VbVal(q.Text(kCnt)));
        // The next row of the other table with the same dimensions joins it.
        if (i + 1 < r.RowCount()) {
            const SqlRow n = r.Row(size_t(i + 1));
            bool same = true;
            for (int c = 0; c < kKeyCols && same; ++c)
                same = q.Text(c) == n.Text(c);
            if (same) {
                count += long(VbVal(n.Text(kCnt)));
                ++i;
            }
        }
        ++rows;
        sp->SetMaxRows(rows);
        sp->SetText(Month + 1, rows, q.Text(1));
        sp->SetText(Day + 1, rows, q.Text(2));
        sp->SetText(Hour + 1, rows, q.Text(3));
        sp->SetText(User + 1, rows, q.Text(5));
        sp->SetText(Cust + 1, rows, q.Text(7));
        sp->SetText(Trade + 1, rows, modBasic::GetMarketTypeName(long(VbVal(q.Text(8)))));
        sp->SetText(Freight + 1, rows, modBasic::GetFreightName(long(VbVal(q.Text(9)))));
        sp->SetText(Deliver + 1, rows, q.Text(11));
        if (m_chk[Printed]->isChecked())
            sp->SetText(Printed + 1, rows, q.Text(12) == QLatin1String("1") || q.Text(12) == QLatin1String("3")
                                                 ? QStringLiteral("출력")
                                                 : QStringLiteral("미출력"));
        sp->SetText(Label + 1, rows, q.Text(13));
        sp->SetText(DimCount + 1, rows, QString::number(count));
    }
    return {true, rows};
}
