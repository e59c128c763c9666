/*
 * Shows, per product, the open purchase and sales orders next to the stock and the balance that
 * results: stock plus purchases less sales. FillSheet() reads the order rows, closes each product
 * with a subtotal row, and adds two further balances over periods of their own, which the small
 * dialog edits and the window keeps in m_sTermFr and m_sTermTo. where() builds the conditions for
 * the main and the balance queries alike. A double click goes through OpenCell() to the order list
 * by date.
 */
#include "orderrpt/FrmRPT_ord_baln.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "orderrpt/OrderConditions.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "stockrpt/StockReportCommon.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/WindowStarts.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

namespace {
const QString kConfigForm = QStringLiteral("Config_Form");
// Form_Load reads the date type under this key and the combo saves it there; with another text, a
// user's saved choice would no longer be found.
const QString kDateTypeKey = QStringLiteral("BL현황기간구분");
const long kBlue = 0xFF0000;  // RGB(0, 0, 255) as 0x00BBGGRR
const long kRed = 0x0000FF;   // RGB(255, 0, 0)

FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_ord_baln");
    s.purgeNote = false;  // orders are purged without an archive
    s.focusEmptyGrid = true;
    s.titleSale = QStringLiteral("주문 BALANCE현황");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::Cust | FrameSetup::Prod | FrameSetup::PClass;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.noticeEmpty = true;
    return s;
}

// Reads the value back from the cell and colours it blue above zero; zero and negative values keep
// their colour. It moves the sheet's current column and row, so a caller must set its own again
// before using them.
void markPositive(fpSpread* sp, int col, int row)
{
    if (VbVal(sp->GetText(col, row)) > 0) {
        sp->SetCol(col);
        sp->SetRow(row);
        sp->SetForeColor(kBlue);
    }
}
}

// ---------------------------------------------------------------- periods

FrmRPT_ord_baln_sub::FrmRPT_ord_baln_sub(QWidget* parent)
    : TaskForm(QStringLiteral("FrmRPT_ord_baln_sub"), Kind::Dialog, parent),
      m_ok(new QPushButton(QStringLiteral("확인 &O"), this)), m_close(new QPushButton(QStringLiteral("닫기 &C"), this))
{
    SetCaption(QStringLiteral("BL 기간설정"));
    auto* root = new QVBoxLayout(this);
    for (int g = 0; g < 2; ++g) {
        auto* box = new QGroupBox(g == 0 ? QStringLiteral("BL(1)") : QStringLiteral("BL(2)"), this);
        auto* grid = new QGridLayout(box);
        for (int k = 0; k < 2; ++k) {
            // Index 0 is the purchase period and 1 the sales period of the first balance; 2 and 3
            // are those of the second. FillSheet() reads its arrays by the same rule.
            const int i = 2 * g + k;
            m_term[i] = new HCTerm(box);
            m_term[i]->setObjectName(QStringLiteral("hmDate(%1)").arg(i));
            m_term[i]->setMinimumSize(230, 24);
            grid->addWidget(new QLabel(k == 0 ? QStringLiteral("발주기간:") : QStringLiteral("수주기간:"), box), k, 0);
            grid->addWidget(m_term[i], k, 1);
        }
        root->addWidget(box);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_close->setObjectName(QStringLiteral("btnClose"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    root->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, Slot("btnOK_Click", [this] {
                // The dates are copied out of the boxes only on OK, and the dialog is hidden, not
                // unloaded, so that the caller can still read the flag and the periods.
                m_bOk = true;
                for (int i = 0; i < 4; ++i) {
                    m_fr[i] = m_term[i]->Text1();
                    m_to[i] = m_term[i]->Text2();
                }
                Hide();
            }));
    connect(m_close, &QPushButton::clicked, this, Slot("btnClose_Click", [this] {
                // The copied periods stay as they are; the caller goes by the flag and does not
                // fetch them.
                m_bOk = false;
                Hide();
            }));
}

void FrmRPT_ord_baln_sub::GetTerm(QString* fr, QString* to) const
{
    // Both arrays must have room for four texts. They receive what the last OK stored, not what
    // the boxes show now.
    for (int i = 0; i < 4; ++i) {
        fr[i] = m_fr[i];
        to[i] = m_to[i];
    }
}

// ----------------------------------------------------------------- window

FrmRPT_ord_baln::FrmRPT_ord_baln(QWidget* parent) : ReportFrame(setup(), parent)
{
    setObjectName(QStringLiteral("FrmRPT_ord_baln"));
    // This is the sales period; the base window's hmDate() serves as the purchase period.
    m_hmSale = new HCTerm(this);
    m_hmSale->setObjectName(QStringLiteral("hmDate(1)"));
    m_hmSale->setMinimumSize(230, 24);
    m_cboDateType = new QComboBox(this);
    m_cboDateType->setObjectName(QStringLiteral("cboDateType"));
    // The position counts: 0 ignores the periods, 1 tests the order date and 2 the delivery date.
    // The number is also what gets saved, so a new entry belongs at the end.
    m_cboDateType->addItems({QStringLiteral("기간무시"), QStringLiteral("주문기간"), QStringLiteral("납품기간")});
    m_txtNorm = new QLineEdit(this);
    m_txtNorm->setObjectName(QStringLiteral("txtNorm"));
    m_txtNorm->setMinimumWidth(80);
    AddExtra(m_cboDateType);
    AddExtra(m_hmSale, QStringLiteral("수:"));
    AddExtra(m_txtNorm, QStringLiteral("규격:"));
    m_chkSubOnly = AddCheck("chkSubOnly", QStringLiteral("소계만"), QString(), QString(), false, false);
    m_chkHideBL[0] = AddCheck("chkHideBL(0)", QStringLiteral("B/L(1)숨김"), QString(), QString(), false, false);
    m_chkHideBL[1] = AddCheck("chkHideBL(1)", QStringLiteral("B/L(2)숨김"), QString(), QString(), false, false);
    m_chkHideBigo = AddCheck("chkHideBigo", QStringLiteral("비고숨김"), QString(), QString(), false, false);
    m_btnTerm = new QPushButton(QStringLiteral("기간설정"), this);
    m_btnTerm->setObjectName(QStringLiteral("btnTerm"));
    m_btnHelp = new QPushButton(QStringLiteral("BL?"), this);
    m_btnHelp->setObjectName(QStringLiteral("bntHelpmark"));
    for (QPushButton* b : {m_btnTerm, m_btnHelp}) {
        b->setAutoDefault(false);
        AddExtra(b);
    }
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so restoring the
    // saved entry in Form_Load neither saves it again nor starts a query.
    connect(m_cboDateType, qOverload<int>(&QComboBox::activated), this, Slot("cboDateType_Click", [this] {
                if (!Visible())
                    return;
                VbSettings::SaveSetting(modMain::AppTitle, kConfigForm, kDateTypeKey, QString::number(m_cboDateType->currentIndex()));
                btnQuery_Click();
            }));
    connect(m_chkHideBigo, &QCheckBox::clicked, this, [this](bool on) {
        spList()->SetCol(Bigo);
        spList()->SetColHidden(on);
    });
    for (int i = 0; i < 2; ++i)
        connect(m_chkHideBL[i], &QCheckBox::clicked, this, [this, i](bool on) {
            // Counts on the two balance columns standing side by side, with BL1 first.
            spList()->SetCol(BL1 + i);
            spList()->SetColHidden(on);
        });
    connect(m_chkSubOnly, &QCheckBox::clicked, this, Slot("chkSubOnly_Click", [this] {
                // With an empty grid there is nothing to hide, so the query runs and FillSheet()
                // looks at the box itself. Otherwise the rows present are shown or hidden without
                // reading the database.
                if (spList()->MaxRows() == 0)
                    btnQuery_Click();
                else
                    ShowSubOnly(m_chkSubOnly->isChecked());
            }));
    connect(fbProd(), &ucFindBox::AfterFind, this, Slot("fbProd_AfterFind", [this](bool& ok) {
                if (!ok)
                    return;
                // A product and a typed specification exclude each other. Clearing the text fires
                // textChanged, but that handler does nothing for an empty text, so the product
                // just found stays.
                if (!m_txtNorm->text().isEmpty())
                    m_txtNorm->clear();
                RunQueryIfShown();
            }));
    connect(m_txtNorm, &QLineEdit::textChanged, this, [this] {
        // The other direction: typing a specification drops the chosen product, whose code would
        // otherwise make where() ignore the text.
        if (!m_txtNorm->text().isEmpty() && !fbProd()->Text().isEmpty()) {
            fbProd()->SetText(QString());
            fbProd()->SetCODE(QString());
        }
    });
    connect(hcmbBPlace(), &HCCombo::Click, this, [this] {
        // Rows read for the former site are dropped until the next query. The test for visibility
        // passes over clicks raised while the form is still loading.
        if (Visible())
            spList()->SetMaxRows(0);
    });
    connect(m_btnTerm, &QPushButton::clicked, this, Slot("btnTerm_Click", [this] { btnTerm_Click(); }));
    // This is the sum FillSheet() writes into the balance column: stock + p - s.
    connect(m_btnHelp, &QPushButton::clicked, this, Slot("bntHelpmark_Click", [] {
                modMsgBox::MsgInfo(QStringLiteral("BL = 현재고 + 발주수량 - 수주수량"), modMain::AppTitle);
            }));
    connect(spList(), &fpSpread::DblClick, this, Slot("spList_DblClick", [this](int col, int row) { OpenCell(col, row); }));
}

void FrmRPT_ord_baln::Form_Load()
{
    ReportFrame::Form_Load();
    m_hmSale->ThisMonth();
    const int t = int(VbVal(VbSettings::GetSetting(modMain::AppTitle, kConfigForm, kDateTypeKey, QStringLiteral("0"))));
    // A saved number outside 0 to 2 falls back to 0, which ignores the periods.
    m_cboDateType->setCurrentIndex(t >= 0 && t <= 2 ? t : 0);
    for (int i = 0; i < 4; ++i) {
        // Until the user sets others, the two further balances use the window's own starting
        // period for purchases and sales alike. It is read after the base Form_Load.
        m_sTermFr[i] = hmDate()->Text1();
        m_sTermTo[i] = hmDate()->Text2();
    }
    fbCust()->SetFilterVal(QStringLiteral("2"));
    HCCombo* site = hcmbBPlace();
    // Entry 0 is passed over; the loop stops with the current site's entry selected.
    for (int i = 1; i < site->ListCount(); ++i) {
        site->SetListIndex(i);
        if (int(VbVal(site->Text2())) == modMain::CurSiteCode)
            break;
    }
    // Enabled first, so that LockSiteList has the last word on whether the site can be changed.
    site->setEnabled(true);
    StockRpt::LockSiteList(site);
    modMain::SetFormModeColor(this, 0xFACCD2);  // RGB(210, 204, 250)
}

void FrmRPT_ord_baln::InitSheet()
{
    using SaleRpt::Cell;
    // Cells are written through the column constants, so a column moved or added here has to move
    // there as well.
    SaleRpt::Design(spList(), {{QStringLiteral("코드"), 8, Cell::Text, true, 1},
                               {QStringLiteral("상품명"), 17.5, Cell::Text, false, 2},
                               {QStringLiteral("규격"), 12.75, Cell::Text, false, 2},
                               {QStringLiteral("납품일자"), 10, Cell::Text, false, 2},
                               {QStringLiteral("CCODE"), 8, Cell::Text, true},
                               {QStringLiteral("거래처"), 13.87, Cell::Text, false, 2},
                               {QStringLiteral("발주수량"), 9, Cell::Qty},
                               {QStringLiteral("수주수량"), 9, Cell::Qty},
                               {QStringLiteral("현재고"), 9, Cell::Qty},
                               {QStringLiteral("B/L현황"), 9, Cell::Qty},
                               {QStringLiteral("B/L현황(1)"), 9, Cell::Qty},
                               {QStringLiteral("B/L현황(2)"), 9, Cell::Qty},
                               {QStringLiteral("비고"), 12},
                               {QStringLiteral("안전재고"), 7.87, Cell::Qty}},
                    false);
}

// Adds its values to v in the order of the question marks in the text it returns, so the caller
// must put that text behind any condition whose values are already in v. Empty purchase dates
// leave out the period test for sales too.
QString FrmRPT_ord_baln::where(const QString& pFr, const QString& pTo, const QString& sFr, const QString& sTo, int dateFlag,
                               SqlValues& v) const
{
    const SaleRpt::Filter f = CurrentFilter();
    // Keeps a line that is its own parent or has none: seq 3 with parentseq 3 or 0 stays, with
    // parentseq 2 it is left out and its quantity is not summed.
    QString sql = QStringLiteral(" AND (d.seq = d.parentseq OR d.parentseq = 0) AND d.deltype = 0");
    if (!pFr.isEmpty()) {
        const QString d = dateFlag != 0 ? QStringLiteral("m.deldate") : QStringLiteral("m.orddate");
        // Part 0 is a purchase and part 1 a sale. Each bracket lets the other kind through, so a
        // purchase is held to the first period only and a sale to the second only.
        sql += QStringLiteral(" AND (m.part = 1 OR ") + d + QStringLiteral(" BETWEEN ? AND ?) AND (m.part = 0 OR ") + d +
               QStringLiteral(" BETWEEN ? AND ?)");
        v.insert(v.end(), {pFr, pTo, sFr, sTo});
    }
    // A product code settles the choice alone; name, class and specification count only without
    // one.
    if (!f.pcode.isEmpty()) {
        sql += QStringLiteral(" AND d.pcode = ?");
        v.push_back(f.pcode);
    } else {
        if (!f.pname.isEmpty()) {
            sql += QStringLiteral(" AND d.pname LIKE ?");
            v.push_back(f.pname);
        }
        // The alias pc exists only if the caller joined pclass. FillSheet() adds that join under
        // this same condition, so the two tests must change together.
        if (!f.classPath.isEmpty()) {
            sql += QStringLiteral(" AND pc.fullpath LIKE CONCAT(?, '%')");
            v.push_back(f.classPath);
        }
        if (!m_txtNorm->text().isEmpty()) {
            // INSTR finds the text anywhere in the specification and takes % and _ as plain
            // characters, unlike LIKE.
            sql += QStringLiteral(" AND INSTR(d.pnorm, ?) > 0");
            v.push_back(m_txtNorm->text());
        }
    }
    const QString cust = OrderRpt::CustomerCondition(f, v);
    sql += cust;
    // The site is tested only when no customer condition was added; with one, the orders are not
    // limited by site here.
    if (cust.isEmpty() && f.site > 0) {
        sql += QStringLiteral(" AND m.ocode = ?");
        v.push_back(f.site);
    }
    return sql;
}

// Returns false when the main query fails, and true with 0 when it finds nothing. Otherwise the
// count is that of the order rows, without the subtotal rows put between them.
SaleRpt::Run FrmRPT_ord_baln::FillSheet()
{
    fpSpread* sp = spList();
    sp->SetMaxRows(0);
    const SaleRpt::Filter f = CurrentFilter();
    // A combo with nothing selected gives -1, which is treated as 0.
    const int dt = std::max(0, m_cboDateType->currentIndex());
    const bool cls = f.pcode.isEmpty() && !f.classPath.isEmpty();
    const QString join = cls ? QStringLiteral(" JOIN product_m p ON p.code = d.pcode JOIN pclass pc ON pc.code = p.classcode") : QString();
    SqlValues v;
    // The flag given with empty dates has no effect. Otherwise dt - 1 turns entry 1 into 0, the
    // order date, and entry 2 into 1, the delivery date.
    const QString w = dt == 0 ? where({}, {}, {}, {}, 1, v)
                              : where(hmDate()->Text1(), hmDate()->Text2(), m_hmSale->Text1(), m_hmSale->Text2(), dt - 1, v);
    // Without a saved setting the default of 1 sorts by product name; 0 sorts by code.
    const bool byName = VbVal(VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("정렬기준"), QStringLiteral("상품"),
                                                     QStringLiteral("1"))) != 0;
    // The quantity is what is still open, ordered less delivered: 100 ordered and 40 delivered
    // count as 60. The sort has to keep a product's rows together, because the loop below closes a
    // product as soon as the next row has another code.
    SqlResult rs = modMySQL_Func::Query(
        QStringLiteral("SELECT m.part, m.deldate, m.orddate, m.ccode, c.compalias, d.pcode, d.pname, d.pnorm, TRIM(d.bigo) AS bigo, "
                       "SUM(d.ordqnt - d.delqnt) AS qnt FROM ordbook_m m JOIN ordbook_d d ON d.ordno = m.ordno "
                       "JOIN customer c ON c.code = m.ccode") +
            join + QStringLiteral(" WHERE 1 = 1") + w +
            QStringLiteral(" GROUP BY m.part, m.deldate, m.orddate, m.ccode, c.compalias, d.pcode, d.pname, d.pnorm, TRIM(d.bigo) "
                           "ORDER BY ") +
            (byName ? QStringLiteral("d.pname, d.pnorm, d.pcode") : QStringLiteral("d.pcode")) +
            QStringLiteral(", m.deldate, m.orddate, m.part, c.compalias"),
        v);
    if (!rs.Ok())
        return {false, 0};
    const int n = int(rs.RowCount());
    if (n == 0)
        return {true, 0};
    // The two further balances per product, each over its own periods.
    std::map<QString, double> bal[2];
    for (int i = 0; i < 2; ++i) {
        // Each query needs its own value list, as where() adds to what it is given.
        SqlValues pv;
        // These periods apply even when the main list ignores its own; the delivery date is then
        // the one tested. Product, customer and site conditions are the same as for the list.
        const QString pw = where(m_sTermFr[2 * i], m_sTermTo[2 * i], m_sTermFr[2 * i + 1], m_sTermTo[2 * i + 1],
                                 dt == 0 ? 1 : dt - 1, pv);
        SqlResult t = modMySQL_Func::Query(QStringLiteral("SELECT m.part, d.pcode, SUM(d.ordqnt - d.delqnt) FROM ordbook_m m "
                                                          "JOIN ordbook_d d ON d.ordno = m.ordno") +
                                               join + QStringLiteral(" WHERE 1 = 1") + pw +
                                               QStringLiteral(" GROUP BY m.part, d.pcode ORDER BY d.pcode"),
                                           pv);
        for (int r = 0; t.Ok() && r < int(t.RowCount()); ++r) {
            const SqlRow row = t.Row(r);
            // The map makes a new entry at zero, so purchases and sales of a product add up in
            // either order: 30 to come in and 12 to go out leave 18. Stock is added later, in the
            // subtotal row.
            double& b = bal[i][row.Text(1)];
            b += row.Int(0) == 0 ? row.Num(2) : -row.Num(2);
        }
    }
    const int site = modMain::CurSiteCode;
    // The site's stock and safety stock of every product, read once for the subtotal rows.
    std::map<QString, double> stockOf, safeOf;
    // Fills a map from a query of code and number for the site. A failed query leaves the map
    // empty, and valueOf then gives 0 for its products.
    const auto perProduct = [site](const QString& sql, std::map<QString, double>& into) {
        const SqlResult t = modMySQL_Func::Query(sql, {site});
        for (int r = 0; t.Ok() && r < int(t.RowCount()); ++r)
            into[t.Row(r).Text(0)] = t.Row(r).Num(1);
    };
    perProduct(QStringLiteral("SELECT pcode, SUM(qnt) FROM invn_real WHERE ocode = ? GROUP BY pcode"), stockOf);
    perProduct(QStringLiteral("SELECT pcode, safeqnt FROM product_d WHERE ocode = ?"), safeOf);
    const auto valueOf = [](const std::map<QString, double>& m, const QString& code) {
        // Looks up with find, as the subscript operator would insert a missing product and does
        // not work on a const map.
        const auto it = m.find(code);
        return it == m.end() ? 0.0 : it->second;
    };
    int row = 0;
    // Open purchases and sales of the product being listed, summed until its subtotal row is
    // written.
    double p = 0, s = 0;
    for (int i = 0; i < n; ++i) {
        const SqlRow rec = rs.Row(i);
        const QString code = rec.Text(QStringLiteral("pcode"));
        sp->SetMaxRows(++row);
        sp->SetText(PCode, row, code);
        sp->SetText(PName, row, rec.Text(QStringLiteral("pname")));
        sp->SetText(PNorm, row, rec.Text(QStringLiteral("pnorm")));
        sp->SetText(DelDate, row, rec.Text(QStringLiteral("deldate")));
        sp->SetText(CCode, row, rec.Text(QStringLiteral("ccode")));
        sp->SetText(CName, row, rec.Text(QStringLiteral("compalias")));
        const double q = rec.Num(QStringLiteral("qnt"));
        // A detail row gets just one of the two quantities. OpenCell() relies on this and takes a
        // row with an empty purchase cell for a sale.
        if (rec.Int(QStringLiteral("part")) == 0) {
            sp->SetText(BuyQ, row, q);
            p += q;
        } else {
            sp->SetText(SaleQ, row, q);
            s += q;
        }
        sp->SetText(Bigo, row, rec.Text(QStringLiteral("bigo")));
        // Detail rows are still written when only subtotals are wanted, so ShowSubOnly() can bring
        // them back without a query.
        if (m_chkSubOnly->isChecked()) {
            sp->SetRow(row);
            sp->SetRowHidden(true);
        }
        // Looks one row ahead. While the same product follows, no subtotal is due; the last row of
        // the result has no successor and so goes on to close its product.
        if (i + 1 < n && rs.Row(i + 1).Text(QStringLiteral("pcode")) == code)
            continue;
        // The product's subtotal row.
        sp->SetMaxRows(++row);
        // Gives the row its subtotal look; ShowSubOnly() and OpenCell() later tell such rows apart
        // with IsSubTotRow.
        modSpread60::InsertSubTotRows(sp, row, true, true, true, 0);
        // Code, name and specification are repeated from the row above because OpenCell() reads
        // the product from the subtotal row itself.
        for (int c = PCode; c <= PNorm; ++c)
            sp->SetText(c, row, sp->GetText(c, row - 1));
        sp->SetText(DelDate, row, QStringLiteral("[소 계]"));
        sp->SetText(BuyQ, row, p);
        sp->SetText(SaleQ, row, s);
        const double stock = valueOf(stockOf, code);
        sp->SetText(Stock, row, stock);
        // With 50 in stock, 30 to come in and 65 to go out the balance is 15, and the cell turns
        // blue.
        sp->SetText(BL, row, stock + p - s);
        markPositive(sp, BL, row);
        for (int k = 0; k < 2; ++k) {
            const auto it = bal[k].find(code);
            // A product with no orders in these periods has no entry, and its balance is the stock
            // alone.
            sp->SetText(BL1 + k, row, stock + (it == bal[k].end() ? 0.0 : it->second));
            markPositive(sp, BL1 + k, row);
        }
        const double safe = valueOf(safeOf, code);
        sp->SetText(Safe, row, safe);
        // Equal figures keep the normal colour. With 50 in stock, a safety stock of 20 shows blue
        // and one of 60 shows red.
        if (safe != stock) {
            sp->SetCol(Safe);
            sp->SetRow(row);
            sp->SetForeColor(safe < stock ? kBlue : kRed);
        }
        // Cleared only after the subtotal is written; without this the next product would start
        // with these sums.
        p = s = 0;
    }
    // The last row is a subtotal, so the active cell is on a visible row even when the details are
    // hidden.
    sp->SetActiveCell(PName, sp->MaxRows());
    return {true, n};
}

void FrmRPT_ord_baln::ShowSubOnly(bool on)
{
    fpSpread* sp = spList();
    // The last row is left out because it is the last product's subtotal, which stays visible in
    // both states.
    for (int r = 1; r < sp->MaxRows(); ++r) {
        sp->SetRow(r);
        sp->SetRowHidden(on && !modSpread60::IsSubTotRow(sp, r));
    }
}

void FrmRPT_ord_baln::OpenCell(int col, int row)
{
    fpSpread* sp = spList();
    // Leaves out clicks outside the data rows, such as one on the headings.
    if (row < 1 || row > sp->MaxRows())
        return;
    OrdReportStart s;
    s.bShowData = true;
    if (modSpread60::IsSubTotRow(sp, row)) {
        // On a subtotal only the two order quantities lead to a list; stock and balances have no
        // orders of one kind behind them.
        if (col != BuyQ && col != SaleQ)
            return;
        s.busiMode = col == BuyQ ? 0 : 1;
        s.pcode = sp->GetText(PCode, row);
        s.PName = modBasic::MakeNameNorm(sp->GetText(PName, row), sp->GetText(PNorm, row));
        // A subtotal opens the product's orders for the whole current calendar year, whatever
        // period this list was read with.
        const int y = Clock::Today().year();
        s.TermFr = QDate(y, 1, 1).toString(QStringLiteral("yyyy-MM-dd"));
        s.TermTo = QDate(y, 12, 31).toString(QStringLiteral("yyyy-MM-dd"));
    } else {
        s.busiMode = sp->GetText(BuyQ, row).isEmpty() ? 1 : 0;
        s.CCode = sp->GetText(CCode, row);
        s.CName = sp->GetText(CName, row);
        // A detail row opens the customer's orders from the row's delivery date up to today, with
        // no product set.
        s.TermFr = sp->GetText(DelDate, row);
        s.TermTo = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    }
    const bool buy = s.busiMode == 0;
    // Checked before the open window is touched, so a refusal leaves it as it was. Purchases and
    // sales have separate rights, told apart by the ending B or S.
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmRPT_ord_date_") + (buy ? QStringLiteral("B") : QStringLiteral("S")),
                                    QStringLiteral("일자별 ") + (buy ? QStringLiteral("발주") : QStringLiteral("수주")) +
                                        QStringLiteral("현황")))
        return;
    const FormRegistry::InitKey<OrdReportStart> key{"FrmRPT_ord_date"};
    // A list already open is unloaded first, so that the new one starts with the values just
    // gathered.
    if (TaskForm* old = FormRegistry::Find(QString::fromLatin1(key.name)))
        old->Unload();
    if (TaskForm* f = FormRegistry::OpenWithInit(key, s))
        modFrmCtrl::FormFocus(f);
}

void FrmRPT_ord_baln::btnTerm_Click()
{
    QPointer<FrmRPT_ord_baln_sub> d = new FrmRPT_ord_baln_sub;
    // Loaded before the boxes are filled, so that loading cannot replace the periods set here.
    d->Load();
    for (int i = 0; i < 4; ++i) {
        d->hmDate(i)->SetText1(m_sTermFr[i]);
        d->hmDate(i)->SetText2(m_sTermTo[i]);
    }
    d->ShowModal(this);
    // The pointer is null if the dialog was destroyed while it was open; there is then nothing to
    // read or unload.
    if (!d)
        return;
    // New periods are only stored here. The balance columns on screen keep their figures until the
    // next FillSheet().
    if (d->m_bOk)
        d->GetTerm(m_sTermFr, m_sTermTo);
    d->Unload();
}

void FrmRPT_ord_baln::Form_KeyDown(int* key, int shift)
{
    if (shift == 0 && *key == 114) {  // F3: the product box, not a period
        *key = 0;
        fbProd()->setFocus();
        return;
    }
    ReportFrame::Form_KeyDown(key, shift);
}
