/*
 * Lists order lines with delivery type 0 for a period and completes the listed sales orders in one
 * batch. Describe builds the query, with a subtotal per order, and the hidden Key column carries
 * the order number that both the subtotals and the batch use. The batch works from the rows in the
 * grid, not from a query of its own, so the list must match the check box; changing the box
 * therefore empties the grid. After the run the sheet is refreshed.
 */
#include "orderrpt/FrmRPT_ord_shop.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "core/db/modMySQL_Func.h"
#include "orderrpt/OrderCompletion.h"
#include "orderrpt/OrderConditions.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/FrmProgress.h"
#include "ui/grid/fpSpread.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_ord_shop");
    s.purgeNote = false;  // orders are purged without an archive
    s.focusEmptyGrid = true;
    s.titleSale = QStringLiteral("쇼핑몰 주문자료 매출처리");
    s.controls = FrameSetup::Period | FrameSetup::Prod | FrameSetup::PClass;
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.periodCaption = QStringLiteral("주문기간");
    s.margins[0] = 0.4;
    return s;
}
}

// States count from 1 while the list counts from 0, so 3 gives names[2], 배송준비중. A state outside 1
// to 8 is shown as its number with a question mark, such as 9?.
QString FrmRPT_ord_shop::ShopStateName(int state)
{
    static const QStringList names{QStringLiteral("입금전"),   QStringLiteral("입금확인"),   QStringLiteral("배송준비중"),
                                   QStringLiteral("배송중"),   QStringLiteral("배송완료"),   QStringLiteral("거래완료"),
                                   QStringLiteral("판매자취소"), QStringLiteral("구매자취소")};
    return state >= 1 && state <= 8 ? names[state - 1] : QString::number(state) + QLatin1Char('?');
}

FrmRPT_ord_shop::FrmRPT_ord_shop(QWidget* parent) : ReportFrame(setup(), parent)
{
    setObjectName(QStringLiteral("FrmRPT_ord_shop"));
    m_check1 = AddCheck("Check1", QStringLiteral("입금완료 된 자료만 보기"), QString(), QString(), true, false);
    AddExtra(new QLabel(QStringLiteral("※쇼핑몰 자료중 매출 미처리 자료만 나타납니다.(매출 중복처리 방지)"), this));
    m_btnBatchSale = new QPushButton(QStringLiteral("일괄완납"), this);
    m_btnBatchSale->setObjectName(QStringLiteral("btnBatchSale"));
    m_btnBatchSale->setAutoDefault(false);
    AddExtra(m_btnBatchSale);
    connect(m_check1, &QCheckBox::clicked, this, Slot("Check1_Click", [this] {
                // The batch works only on a list queried with the current choice.
                spList()->SetMaxRows(0);
                m_btnBatchSale->setEnabled(m_check1->isChecked());
            }));
    // The list is queried again only when the search box reports success through ok.
    connect(fbProd(), &ucFindBox::AfterFind, this, Slot("fbProd_AfterFind", [this](bool& ok) {
                if (ok)
                    RunQueryIfShown();
            }));
    connect(m_btnBatchSale, &QPushButton::clicked, this, Slot("btnBatchSale_Click", [this] { btnBatchSale_Click(); }));
}

void FrmRPT_ord_shop::InitSheet() { SaleRpt::Design(spList(), Describe().columns, false); }

SaleRpt::ListReport FrmRPT_ord_shop::Describe() const
{
    using SaleRpt::Cell;
    SaleRpt::ListReport r;
    r.columns = {{QStringLiteral("주문일자"), 9, Cell::Text, false, 1},
                 {QStringLiteral("주문번호"), 7, Cell::Text, false, 2},
                 {QStringLiteral("고객명"), 12, Cell::Text, false, 2},
                 {QStringLiteral("주문메모"), 12, Cell::Text, false, 2},
                 {QStringLiteral("상품명"), 20, Cell::Text, false, 2},
                 {QStringLiteral("규격"), 8},
                 {QStringLiteral("수량"), 7, Cell::Qty},
                 {QStringLiteral("단가"), 9, Cell::Price},
                 {QStringLiteral("금액"), 11, Cell::Amount},
                 {QStringLiteral("상태코드"), 4, Cell::Text, true},
                 {QStringLiteral("상태"), 8},
                 {QStringLiteral("주문번호"), 7, Cell::Text, true}};
    // The check is read when Describe runs and copied into the statement, so a later click does
    // not alter a query already described.
    const bool paidOnly = m_check1->isChecked();
    r.statement = [paidOnly](const SaleRpt::Filter& f, SqlValues& v) {
        QString sql = QStringLiteral(
            "SELECT m.orddate, m.ordno, c.compname, m.bigo, d.pname, d.pnorm, d.ordqnt, d.price, d.ordqnt * d.price AS amt, "
            "m.shop_order_state FROM ordbook_m m JOIN ordbook_d d ON d.ordno = m.ordno JOIN customer c ON c.code = m.ccode "
            "JOIN product_m p ON p.code = d.pcode LEFT JOIN pclass pc ON pc.code = p.classcode "
            "WHERE (d.seq = d.parentseq OR d.parentseq = 0) AND m.ocode = ? AND d.deltype = 0");
        v = {int(modMain::CurSiteCode)};
        // Both ends of the range count, so the list runs from 배송준비중 to 거래완료 and leaves out the two
        // cancelled states, 7 and 8.
        if (paidOnly)
            sql += QStringLiteral(" AND m.shop_order_state BETWEEN 3 AND 6");
        // The dates and then the product condition add their values in the order of their ? marks;
        // moving one of these steps means moving its values too.
        sql += QStringLiteral(" AND m.orddate BETWEEN ? AND ?");
        v.push_back(f.from);
        v.push_back(f.to);
        sql += OrderRpt::ProductCondition(f, v);
        // The batch compares an order number just with the one before it, so the lines of an order
        // must stay next to each other.
        return sql + QStringLiteral(" ORDER BY m.orddate, m.ordno, d.seq");
    };
    r.gatypeField.clear();
    r.returnsSign = false;
    // The order number is placed twice, in the visible OrdNo and in the hidden Key.
    r.places = {{Date, "orddate"}, {OrdNo, "ordno"}, {CName, "compname"}, {Memo, "bigo"}, {PName, "pname"},
                {PNorm, "pnorm"},  {Qty, "ordqnt"},  {Price, "price"},    {Amount, "amt"},  {StateCode, "shop_order_state"},
                {Key, "ordno"}};
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        sp->SetText(State, row, ShopStateName(rec.Int(QStringLiteral("shop_order_state"))));
    };
    r.totals = {true, Date, {Qty, Amount}};
    r.subtotals.when = SaleRpt::Subtotals::Always;
    r.subtotals.keyCol = Key;
    r.subtotals.labelCol = Memo;
    r.cursorCol = CName;
    return r;
}

QString FrmRPT_ord_shop::PrintCentre() const
{
    // The product is added only if its box has text; the bracket opened here is closed in the
    // return.
    QString t = QStringLiteral("( 주문기간: ") + hmDate()->Text1() + QStringLiteral(" ~ ") + hmDate()->Text2();
    if (!fbProd()->Text().isEmpty())
        t += QStringLiteral(", 상품: ") + fbProd()->Text();
    return t + QStringLiteral(" )");
}

void FrmRPT_ord_shop::btnBatchSale_Click()
{
    fpSpread* sp = spList();
    // The last row is the grand total and is not an order line. An empty grid gives -1 and a lone
    // total row 0, and both end in the message.
    const int n = sp->MaxRows() - 1;
    if (n < 1) {
        modMsgBox::MsgInfo(QStringLiteral("주문내역중 미납인 자료가 없습니다."));
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("미납상태인 모든 자료를 한꺼번에 완납처리(매출로 넘김) 하시겠습니까?")) != modMsgBox::AnsYes)
        return;
    FrmProgress::SetFormMode(QStringLiteral("일괄완납 처리중..."), n);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OrderCompletion::Options o;
    // The same value as the part demanded of each order in the loop below.
    o.busiMode = 1;
    o.receipt = true;
    o.receiptKind = int(CommonOptions::Number(CommonOptions::ShopReceiptKind));
    // A receipt kind below 1, for instance 0, is replaced by 1.
    if (o.receiptKind < 1)
        o.receiptKind = 1;
    // Taken once before the loop, so a batch that runs past midnight still passes one date for all
    // its orders.
    const QString date = Clock::Today().toString(QStringLiteral("yyyy-MM-dd"));
    long last = 0;
    for (int r = 1; r <= n; ++r) {
        // Counted before the row can be skipped, because the progress maximum is the number of
        // rows, not of orders.
        FrmProgress::ProgInc();
        const long ordno = long(VbVal(sp->GetText(Key, r)));
        // An order with several lines is handled once: rows with the numbers 501, 501, 502 lead to
        // two orders. Rows without a positive number and rows carrying a tag are passed over.
        if (ordno <= 0 || ordno == last || !sp->RowTag(r).isEmpty())
            continue;
        // Remembered before the part is looked up, so the further lines of a purchase order do not
        // repeat that query.
        last = ordno;
        // A purchase order never becomes a sale, whatever its shop state says.
        if (VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT part FROM ordbook_m WHERE ordno = ?"), {ordno})) != 1)
            continue;
        // A result with told set ends the batch and the orders after it are not tried. Leaving by
        // break rather than return still restores the cursor, closes the progress window and
        // refreshes the sheet.
        if (OrderCompletion::Complete(ordno, o, date).told)
            break;
    }
    // Qt keeps override cursors on a stack, so the one set above needs exactly this one restore.
    QApplication::restoreOverrideCursor();
    FrmProgress::Unload();
    Refresh_Sheet();
}
