/*
 * Lists the sales order lines of a period by the supplier of their product, with a subtotal per
 * supplier, and prints supplier statements from the rows on screen. Describe() gives the columns,
 * the SQL, the totals and a row hook; InitSheet uses the same column list to lay out the grid. The
 * SQL sorts by supplier, and the name lookup, the subtotals and btnPrint2_Click depend on that
 * order.
 */
#include "orderrpt/FrmRPT_ordBuy.h"
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "orderrpt/OrderSheet.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <memory>

namespace {
FrameSetup setup() { return OrderListFrame::Setup(QStringLiteral("FrmRPT_ordBuy"), QStringLiteral("구매처별 주문현황")); }
}

FrmRPT_ordBuy::FrmRPT_ordBuy(QWidget* parent) : OrderListFrame(setup(), parent)
{
    setObjectName(QStringLiteral("FrmRPT_ordBuy"));
    auto* print2 = new QPushButton(QStringLiteral("명세서 F7"), this);
    print2->setObjectName(QStringLiteral("btnPrint2"));
    print2->setAutoDefault(false);
    AddExtra(print2);
    // Handed over before the connect below, which reaches the button through m_btnPrint2.
    SetPrint2(print2);
    connect(m_btnPrint2, &QPushButton::clicked, this, Slot("btnPrint2_Click", [this] { btnPrint2_Click(); }));
}

void FrmRPT_ordBuy::Form_Load()
{
    ReportFrame::Form_Load();
    // Index 1 makes Describe() test the delivery date; index 0 would test the order date.
    m_cboDateType->setCurrentIndex(1);
    m_cboField[0]->setCurrentIndex(0);
    m_cboField[1]->setCurrentIndex(0);
    fbCust()->SetFilterVal(QStringLiteral("0"));
    // The statement compares pm.ccode with a single code, so only one supplier can be chosen.
    fbCust()->SetUseMultiSelect(false);
}

void FrmRPT_ordBuy::InitSheet() { SaleRpt::Design(spList(), Describe().columns, false); }

SaleRpt::ListReport FrmRPT_ordBuy::Describe() const
{
    using SaleRpt::Cell;
    SaleRpt::ListReport r;
    r.columns = {{QStringLiteral("구매처코드"), 8, Cell::Text, true, 1}, {QStringLiteral("상품 구매처명"), 14.25, Cell::Text, false, 2},
                 {QStringLiteral("주문자명"), 14.62, Cell::Text, false, 2}, {QStringLiteral("상품명"), 17.37, Cell::Text, false, 2},
                 {QStringLiteral("규격"), 7.5},                          {QStringLiteral("수량"), 6, Cell::Qty},
                 {QStringLiteral("구매단가"), 9, Cell::Price},           {QStringLiteral("금액"), 11, Cell::Amount}};
    // The choices are read here and captured by value, so the statement keeps those that stood
    // when Describe() ran.
    const int dateType = m_cboDateType->currentIndex();
    const int route = m_cboField[0]->currentIndex();
    const int state = m_cboField[1]->currentIndex();
    r.statement = [dateType, route, state](const SaleRpt::Filter& f, SqlValues& v) {
        // The supplier is pm.ccode, while c is the customer who ordered. The price comes from
        // product_d and not from the order line; the test on pd.ocode keeps to this site's price,
        // as rows of other sites would repeat the line. The inner joins drop a line whose product
        // has no product_d row here.
        QString sql = QStringLiteral(
            "SELECT pm.ccode AS ccode_p, c.compname, d.pname, d.pnorm, d.ordqnt, pd.buyprice, pd.buyprice * d.ordqnt AS amt "
            "FROM ordbook_m m JOIN ordbook_d d ON d.ordno = m.ordno JOIN customer c ON c.code = m.ccode "
            "JOIN product_m pm ON pm.code = d.pcode JOIN product_d pd ON pd.pcode = pm.code "
            "WHERE m.ocode = ? AND pd.ocode = ? AND d.ordqnt <> 0 AND m.part = 1 AND ") +
            (dateType == 0 ? QStringLiteral("m.orddate") : QStringLiteral("m.deldate")) + QStringLiteral(" BETWEEN ? AND ?");
        // Values follow the order of the question marks: site for the order, site for the price,
        // the period, then supplier, route and state as they are added below.
        v = {int(modMain::CurSiteCode), int(modMain::CurSiteCode), f.from, f.to};
        if (!f.custCode.isEmpty()) {
            sql += QStringLiteral(" AND pm.ccode = ?");
            v.push_back(f.custCode);
        }
        sql += RouteCondition(route, v);
        // Entry 0 sets no condition and the others lie one above the stored state, so entry 3
        // looks for ordstate 2.
        if (state > 0) {
            sql += QStringLiteral(" AND m.ordstate = ?");
            v.push_back(state - 1);
        }
        return sql + QStringLiteral(" ORDER BY pm.ccode, c.compname, m.ordno, d.seq");
    };
    r.gatypeField.clear();
    r.returnsSign = false;
    r.places = {{CName, "compname"}, {PName, "pname"}, {PNorm, "pnorm"}, {Qty, "ordqnt"}, {BuyPrice, "buyprice"}, {Amount, "amt"}};
    // The supplier's name is looked up once per run of its lines.
    auto last = std::make_shared<std::pair<QString, QString>>(QStringLiteral("\x01"), QString());
    // The hook runs after Describe() has returned, so its memory sits in a shared_ptr that copies
    // of the hook share. Rows with suppliers A, A, B cost two lookups. Testing for row 1 makes a
    // new fill start with a fresh lookup.
    r.rowExtra = [last](fpSpread* sp, int row, const SqlRow& rec, double) {
        const QString code = rec.Text(QStringLiteral("ccode_p")).trimmed();
        if (row == 1 || code != last->first) {
            last->first = code;
            last->second = code.isEmpty() ? QStringLiteral("미지정") : modMain_SQL::GetCustName(code, false);
        }
        // A line without a supplier gets a space and not an empty text, because btnPrint2_Click
        // passes over rows with an empty code.
        sp->SetText(SCode, row, code.isEmpty() ? QStringLiteral(" ") : code);
        sp->SetText(SName, row, last->second);
    };
    r.totals = {true, SName, {Qty, Amount}};
    r.subtotals.when = SaleRpt::Subtotals::Always;
    r.subtotals.keyCol = SCode;
    r.subtotals.labelCol = SName;
    r.cursorCol = SName;
    return r;
}

QString FrmRPT_ordBuy::PrintCentre() const { return CentreWith(QStringLiteral("구매처")); }

void FrmRPT_ordBuy::btnPrint2_Click()
{
    fpSpread* sp = spList();
    // Describe() turns on subtotals and totals, so a list holding an order line has more than one
    // row.
    if (sp->MaxRows() <= 1) {
        modMsgBox::MsgInfo(QStringLiteral("발행할 자료가 없습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("정말로 명세표를 발행하시겠습니까?")) != modMsgBox::AnsYes)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<OrderSheet::Supplier> suppliers;
    QString key;
    for (int r = 1; r <= sp->MaxRows(); ++r) {
        const QString code = sp->GetText(SCode, r);
        if (code.isEmpty() || !sp->RowTag(r).isEmpty())
            continue;  // subtotal and total rows
        // A new code opens a new statement: rows A, A, subtotal, B give two suppliers, with two
        // lines and one. Equal codes must stand together, as a code that came back later would
        // open a second statement.
        if (suppliers.empty() || code != key) {
            key = code;
            suppliers.push_back({sp->GetText(SName, r), {}});
        }
        suppliers.back().lines.push_back({sp->GetText(CName, r), sp->GetText(PName, r), sp->GetText(PNorm, r),
                                          VbVal(sp->GetText(Qty, r)), VbVal(sp->GetText(BuyPrice, r))});
    }
    OrderSheet::PrintSuppliers(suppliers);
    // Qt stacks override cursors, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
}
