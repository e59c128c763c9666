/*
 * Lists order lines with their quantities split by delivery state, closes the orders with subtotal
 * rows and opens the order slip from a row. Describe supplies the columns, the query and the
 * per-row cell code; FillSheet lets the base class fill the grid before it inserts the subtotals
 * and applies the check box. The hidden OrdNo column ties the parts together: the subtotals are
 * grouped by it, and GetCurOrdNo reads it back for OpenRow. The business mode decides which orders
 * are read and whether an open slip can be reused.
 */
#include "orderrpt/FrmRPT_ord_date.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "orders/FrmSlip_ord.h"
#include "ui/grid/WindowInit.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modSpread60.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_ord_date");
    s.focusEmptyGrid = true;
    s.titleSale = QStringLiteral("일자별 주문현황");
    // Both kinds of order: the purchase side must not fall back to sales orders.
    s.titleBuy = s.titleSale;
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Person | FrameSetup::Prod | FrameSetup::PClass;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.headerSort = true;
    return s;
}
}

FrmRPT_ord_date::FrmRPT_ord_date(QWidget* parent) : OrderReportFrame(setup(), parent)
{
    setObjectName(QStringLiteral("FrmRPT_ord_date"));
    // Describe reads the text of this box and InitSheet calls Describe, so the box has to exist
    // before the sheet is designed.
    m_txtMemo = new QLineEdit(this);
    m_txtMemo->setObjectName(QStringLiteral("txtMemo"));
    AddExtra(m_txtMemo, QStringLiteral("메모:"));
    m_chkSubOnly = AddCheck("chkSubOnly", QStringLiteral("소계만"), QString(), QString(), false, false);
    connect(m_txtMemo, &QLineEdit::returnPressed, this, Slot("txtMemo_KeyPress", [this] { btnQuery_Click(); }));
    // An empty grid is queried, and FillSheet then applies the check itself; a filled one just
    // hides or shows its rows without another query.
    connect(m_chkSubOnly, &QCheckBox::clicked, this, Slot("chkSubOnly_Click", [this] {
                if (spList()->MaxRows() == 0)
                    btnQuery_Click();
                else
                    ShowSubOnly(m_chkSubOnly->isChecked());
            }));
}

void FrmRPT_ord_date::InitSheet()
{
    SaleRpt::Design(spList(), Describe().columns, true);
    spList()->SetKeyColumn(OpenAmt);
}

void FrmRPT_ord_date::ModeChanged()
{
    OrderReportFrame::ModeChanged();
    // Describe declares this column hidden, so it appears only once a mode change finds Shipping()
    // true.
    spList()->SetCol(ShipDate);
    spList()->SetColHidden(!Shipping());
}

SaleRpt::ListReport FrmRPT_ord_date::Describe() const
{
    using SaleRpt::Cell;
    SaleRpt::ListReport r;
    r.columns = {{QStringLiteral("주문일자"), 9, Cell::Text, false, 1},   {QStringLiteral("납품예정일"), 9, Cell::Text, false, 2},
                 {QStringLiteral("선적일자"), 9, Cell::Text, true, 2},    {QStringLiteral("거래처명"), 12, Cell::Text, false, 2},
                 {QStringLiteral("주문메모"), 10, Cell::Text, false, 2},  {QStringLiteral("상품명"), 16, Cell::Text, false, 2},
                 {QStringLiteral("규격"), 8},                             {QStringLiteral("주문"), 7, Cell::Qty},
                 {QStringLiteral("납품"), 7, Cell::Qty},                  {QStringLiteral("취소"), 7, Cell::Qty},
                 {QStringLiteral("연기"), 7, Cell::Qty},                  {QStringLiteral("보관"), 7, Cell::Qty},
                 {QStringLiteral("미납"), 7, Cell::Qty},                  {QStringLiteral("단가"), 9, Cell::Price},
                 {QStringLiteral("주문금액"), 11, Cell::Amount},          {QStringLiteral("잔량금액"), 11, Cell::Amount},
                 {QStringLiteral("비고"), 12},                            {QStringLiteral("주문번호"), 6, Cell::Text, true},
                 {QStringLiteral("주문경로"), 4, Cell::Text, true}};
    const int mode = BusiMode();
    // Mode and memo are copied into the statement, so the query uses their values from the moment
    // Describe ran.
    const QString memo = m_txtMemo->text();
    r.statement = [this, mode, memo](const SaleRpt::Filter& f, SqlValues& v) {
        QString sql = QStringLiteral(
            "SELECT m.orddate, m.ordno, m.route, m.deldate, m.extradate, m.bigo AS ordmemo, c.compalias, d.pname, d.pnorm, "
            "d.ordqnt, d.price, d.bigo AS linememo, d.deltype, d.delqnt FROM ordbook_m m JOIN ordbook_d d ON d.ordno = m.ordno "
            "JOIN customer c ON c.code = m.ccode JOIN product_m p ON p.code = d.pcode LEFT JOIN pclass pc ON pc.code = p.classcode "
            "WHERE (d.seq = d.parentseq OR d.parentseq = 0) AND m.ocode = ? AND m.part = ?");
        // The values must follow the order of the ? marks: site, mode, those of Conditions, then
        // the memo. This assignment replaces the whole list, so it has to come before anything is
        // appended.
        v = {int(modMain::CurSiteCode), mode};
        sql += Conditions(f, v);
        if (!memo.isEmpty()) {
            // The text is bound as typed, without added wildcards: 급 finds a memo that is exactly
            // that, %급% finds it anywhere in the memo.
            sql += QStringLiteral(" AND m.bigo LIKE ?");
            v.push_back(memo);
        }
        // Sorting by order number within the date keeps the lines of one order together, which the
        // subtotals per order rely on.
        return sql + QStringLiteral(" AND m.route <> 2 ORDER BY m.orddate, m.ordno, d.seq");
    };
    r.gatypeField.clear();
    r.returnsSign = false;
    r.places = {{Date, "orddate"}, {CName, "compalias"}, {Memo, "ordmemo"}, {PName, "pname"}, {PNorm, "pnorm"},
                {Price, "price"},  {LineMemo, "linememo"}, {OrdNo, "ordno"}, {Route, "route"}};
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        const QString del = rec.Text(QStringLiteral("deldate"));
        sp->SetText(DelDate, row, del.isEmpty() ? QStringLiteral("보관중") : del);
        const QString ship = rec.Text(QStringLiteral("extradate"));
        sp->SetText(ShipDate, row, ship.isEmpty() ? QStringLiteral(" ") : ship);
        // The single line of an order made for a held or postponed rest:
        // its quantity is counted in the first order already.
        const bool carried = rec.Text(QStringLiteral("linememo")).mid(2) == QStringLiteral("된 주문");
        const double ord = rec.Num(QStringLiteral("ordqnt")), delq = rec.Num(QStringLiteral("delqnt"));
        const double price = rec.Num(QStringLiteral("price"));
        // Comparing from the third character lets both 보관된 주문 and 연기된 주문 count as carried. Such a
        // line still fills the columns below, so 10 ordered with a held rest of 4 on a second
        // order totals 10 ordered, not 14.
        if (!carried) {
            sp->SetText(Ord, row, ord);
            sp->SetText(OrdAmt, row, ord * price);
        }
        if (delq != 0)
            sp->SetText(Del, row, delq);
        const double rest = ord - delq;
        // The type decides where the undelivered rest goes. With 10 ordered, 4 delivered and a
        // price of 500, type 0 gives Open 6 and OpenAmt 3000, and type 2 gives Cancel 6; a type
        // not listed here, such as 1, leaves these columns blank.
        switch (rec.Int(QStringLiteral("deltype"))) {
        case 0:
            sp->SetText(Open, row, rest);
            sp->SetText(OpenAmt, row, rest * price);
            break;
        case 2: sp->SetText(Cancel, row, rest); break;
        case 3: sp->SetText(Keep, row, rest); break;
        case 4: sp->SetText(Delay, row, rest); break;
        default: break;
        }
    };
    r.totals = {true, Date, {Ord, Del, Cancel, Delay, Keep, Open, OrdAmt, OpenAmt}};
    r.cursorCol = CName;
    return r;
}

SaleRpt::Run FrmRPT_ord_date::FillSheet()
{
    SaleRpt::Run run = ReportFrame::FillSheet();
    fpSpread* sp = spList();
    if (run.rows > 0) {
        // The same eight columns as in the totals of Describe; keep both lists in step. The call
        // below takes the last index, 7, not the count.
        const std::vector<int> sums{Ord, Del, Cancel, Delay, Keep, Open, OrdAmt, OpenAmt};
        modSpread60::InsertSubTotal(sp, OrdNo, sums, int(sums.size()) - 1, Memo, 0, 1, true, 0, false, 0, true, Date,
                                    true, false, CName);
        sp->SetActiveCell(CName, sp->MaxRows());
    }
    if (m_chkSubOnly->isChecked())
        ShowSubOnly(true);
    return run;
}

// The loop stops before the last row, so the closing total stays visible. Passing false shows the
// visited rows again.
void FrmRPT_ord_date::ShowSubOnly(bool on)
{
    fpSpread* sp = spList();
    for (int r = 1; r < sp->MaxRows(); ++r) {
        sp->SetRow(r);
        sp->SetRowHidden(on && !modSpread60::IsSubTotRow(sp, r));
    }
}

long FrmRPT_ord_date::GetCurOrdNo() const
{
    fpSpread* sp = spList();
    if (sp->MaxRows() == 0)
        return 0;
    return long(VbVal(sp->GetText(OrdNo, sp->ActiveRow())));
}

void FrmRPT_ord_date::OpenRow(int row)
{
    // GetCurOrdNo reads the active row, so the row must be activated first.
    spList()->SetActiveCell(spList()->ActiveCol(), row);
    const long ordno = GetCurOrdNo();
    if (ordno <= 0)
        return;
    auto* old = qobject_cast<FrmSlip_ord*>(FormRegistry::Find(QString::fromLatin1(kSlipOrd.name)));
    // A slip in the other mode is unloaded and its pointer cleared, so that a new one is opened in
    // the mode of this report.
    if (old && old->m_eBusiMode != BusiMode()) {
        old->Unload();
        old = nullptr;
    }
    FrmSlip_ord* f = old;
    if (!f)
        f = qobject_cast<FrmSlip_ord*>(FormRegistry::OpenWithInit(kSlipOrd, ModeStart{BusiMode()}));
    if (!f)
        return;
    f->DispData(ordno);
    modFrmCtrl::FormFocus(f);
}
