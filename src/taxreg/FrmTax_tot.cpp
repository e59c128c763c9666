/*
 * Adds up tax invoices per customer, sales and purchases side by side on one row, and prints them
 * through modSumBill. FillSheet reads money sums and sheet counts in two statements and folds them
 * into the grid, and AddTotalRow closes it with a total row. PrintForms reads its figures back
 * from the grid, so a query has to come first. The modSumBill store is opened in Form_Load and
 * closed in Form_Unload, and m_lastSite remembers whose details were last written to it.
 */
#include "taxreg/FrmTax_tot.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "print/FrmPrn_margin.h"
#include "taxreg/modSumBill.h"
#include "ui/controls/HCCombo.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "ui/controls/modMainFill.h"

#include <QComboBox>
#include <QHash>
#include <QMouseEvent>
#include <QPushButton>

namespace {
const QString kMargin = QStringLiteral("MAGIN");

FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmTax_tot");
    s.titleSale = QStringLiteral("계산서 합계표");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::Person;
    s.personLabel = QStringLiteral("담당자:");
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.headerSort = true;
    // FillSheet shows its own notice when the search finds nothing.
    s.noticeEmpty = false;
    return s;
}

TaxRegFrame::Kinds kinds()
{
    TaxRegFrame::Kinds k;
    k.taxType = {QStringLiteral("과세,면세"), QStringLiteral("면세만"), QStringLiteral("과세만")};
    k.bMode = {QStringLiteral("매입,매출"), QStringLiteral("매입만"), QStringLiteral("매출만")};
    k.bModeBoth = true;
    k.siteAll = false;
    return k;
}

std::vector<SaleRpt::Column> columns()
{
    using C = SaleRpt::Cell;
    return {{QStringLiteral("코드"), 6},
            {QStringLiteral("사업자번호"), 11},
            {QStringLiteral("거래처명"), 23.62},
            {QStringLiteral("매수"), 4, C::Whole},
            {QStringLiteral("매출 공급가액"), 12, C::Amount},
            {QStringLiteral("매출 세액"), 11, C::Amount},
            {QStringLiteral("매출 합계금액"), 12, C::Amount},
            {QStringLiteral("매수"), 4, C::Whole},
            {QStringLiteral("매입 공급가액"), 12, C::Amount},
            {QStringLiteral("매입 세액"), 11, C::Amount},
            {QStringLiteral("매입 합계금액"), 12, C::Amount},
            {QStringLiteral("약칭"), 8, C::Text, true}};
}
}

FrmTax_tot::FrmTax_tot(QWidget* parent) : TaxRegFrame(setup(), kinds(), parent)
{
    btnPrint()->setToolTip(QStringLiteral("Ctrl + 클릭: 여백설정/프린터선택"));
    // The base class has already connected this button to the form. Without the disconnect, one
    // click would run that handler as well as PrintForms.
    disconnect(btnPrint(), &QPushButton::clicked, this, nullptr);
    connect(btnPrint(), &QPushButton::clicked, this, Slot("btnPrint_Click", [this] { PrintForms(); }));
    btnPrint()->installEventFilter(this);
}

bool FrmTax_tot::eventFilter(QObject* o, QEvent* e)
{
    // The clicked signal carries no modifier keys, so they are noted at the mouse press, which
    // comes before it. Only Ctrl alone opens the margin window; Ctrl+Shift, like a plain press,
    // clears the tag and prints.
    if (o == btnPrint() && e->type() == QEvent::MouseButtonPress) {
        const auto mods = static_cast<QMouseEvent*>(e)->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        btnPrint()->setProperty("Tag", mods == Qt::ControlModifier ? kMargin : QString());
    }
    return TaxRegFrame::eventFilter(o, e);
}

void FrmTax_tot::Form_Load()
{
    TaxRegFrame::Form_Load();
    // One site at a time: no all-sites entry.
    modMain::FillOfficeCombo(hcmbBPlace(), false);
    // No site has this number, so the first print after loading writes the issuer's details into
    // the store.
    m_lastSite = -1;
    modSumBill::SumBill_Init(AppEnv::AppFile(QStringLiteral("DBS")), QStringLiteral("dbSumBill.db"));
}

void FrmTax_tot::Form_Unload(int* cancel)
{
    // The base class decides first, because it may cancel the unload. The store must then stay
    // open for the form that remains.
    TaxRegFrame::Form_Unload(cancel);
    if (!*cancel)
        modSumBill::SumBill_Close();
}

void FrmTax_tot::InitSheet() { SaleRpt::Design(spList(), columns(), true); }

void FrmTax_tot::AddTotalRow()
{
    fpSpread* sp = spList();
    SaleRpt::AddTotalRow(sp, {true, cCName, {cSCnt, cSSupply, cSTax, cBCnt, cBSupply, cBTax}});
    // The row just added is the last one. Its two gross cells are worked out from the totals
    // beside them, for instance 1000000 + 100000 = 1100000, as they are in the customer rows.
    const int n = sp->MaxRows();
    sp->SetText(cSTotal, n, VbVal(sp->GetText(cSSupply, n)) + VbVal(sp->GetText(cSTax, n)));
    sp->SetText(cBTotal, n, VbVal(sp->GetText(cBSupply, n)) + VbVal(sp->GetText(cBTax, n)));
}

SaleRpt::Run FrmTax_tot::FillSheet()
{
    fpSpread* sp = spList();
    const int remembered = sp->ActiveRow();
    sp->SetMaxRows(0);
    SqlValues v;
    // The same conditions and values serve both statements below, so both must use the aliases m
    // and c. That is why the count joins customer although it selects nothing from it.
    const QString where = Conditions(v);
    SqlResult sums, counts;
    if (!ReadList(QStringLiteral("SELECT c.compsn, c.compalias, c.compname, m.ccode, m.part, SUM(d.amount) AS sumsupl, "
                                 "SUM(d.tax) AS sumtax FROM taxlist_m AS m JOIN taxlist_d AS d ON m.code = d.code "
                                 "JOIN customer AS c ON m.ccode = c.code WHERE 1 = 1") +
                      where +
                      QStringLiteral(" GROUP BY c.compsn, c.compalias, c.compname, m.ccode, m.part "
                                     "ORDER BY c.compalias, c.compname, m.ccode, m.part"),
                  v, sums))
        return SaleRpt::Run{false, 0};
    int row = 0;
    if (!sums.Empty()) {
        // Invoice headers: one without lines still counts as a sheet.
        if (!ReadList(QStringLiteral("SELECT m.ccode, m.part, COUNT(*) AS cnt FROM taxlist_m AS m "
                                     "JOIN customer AS c ON m.ccode = c.code WHERE 1 = 1") +
                          where + QStringLiteral(" GROUP BY m.ccode, m.part ORDER BY m.ccode, m.part"),
                      v, counts))
            return SaleRpt::Run{false, 0};
        // Counts are keyed by customer and part. The zero character between them keeps pairs apart
        // that would otherwise run together, such as "1" with "12" and "11" with "2".
        QHash<QString, long long> cnt;
        for (const SqlRow r : counts.Rows())
            cnt.insert(r.Text(0) + QChar(0) + r.Text(1), r.Long(2));
        // This is the upper limit, one row per customer and part. A customer with both sales and
        // purchases uses only one grid row, so the surplus is cut off after the loop.
        sp->SetMaxRows(sums.RowCount());
        QString prev;
        bool first = true;
        for (const SqlRow r : sums.Rows()) {
            const QString code = r.Text(3);
            // A new grid row starts when the customer code changes. This relies on the ORDER BY
            // keeping both parts of a customer together: code 7 with parts 0 and 1 gives two
            // records but one row. The flag covers the first record, whose code could equal the
            // empty prev.
            if (first || code != prev) {
                first = false;
                prev = code;
                ++row;
                sp->SetText(cCCode, row, code);
                sp->SetText(cCompSn, row, r.Text(0));
                sp->SetText(cCName, row, r.Text(2));
                sp->SetText(cAlias, row, r.Text(1));
            }
            // Part 1 is a sale; any other value goes to the purchase columns.
            const bool sale = r.Int(4) == 1;
            sp->SetText(sale ? cSCnt : cBCnt, row, double(cnt.value(code + QChar(0) + r.Text(4), 0)));
            sp->SetText(sale ? cSSupply : cBSupply, row, r.Num(5));
            sp->SetText(sale ? cSTax : cBTax, row, r.Num(6));
        }
        sp->SetMaxRows(row);
        // The gross columns wait until both parts are in. A side without invoices has blank cells,
        // which count as 0.
        for (int i = 1; i <= row; ++i) {
            sp->SetText(cSTotal, i, VbVal(sp->GetText(cSSupply, i)) + VbVal(sp->GetText(cSTax, i)));
            sp->SetText(cBTotal, i, VbVal(sp->GetText(cBSupply, i)) + VbVal(sp->GetText(cBTax, i)));
        }
        sp->SetActiveCell(cCName, remembered >= 1 && remembered <= row ? remembered : 1);
    } else if (Visible()) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
    // The total row is added even to an empty list, so PrintForms takes a grid of one row as
    // nothing to print. The returned count leaves it out.
    AddTotalRow();
    return SaleRpt::Run{true, row};
}

bool FrmTax_tot::setPresenter()
{
    const int site = int(VbVal(hcmbBPlace()->Text2()));
    // The store already holds this site's details, so the office table is not read again.
    if (site == m_lastSite)
        return true;
    m_lastSite = site;
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT compsn, compname, ceoname, addr1, addr2 FROM office WHERE code = ?"), {site});
    if (q.Failed()) {
        q.Report(QStringLiteral("SetPresenter"), ErrObjKind::Form, Name());
        // Forgetting the site makes the next print try again; otherwise the test above would
        // report success without any details having been written.
        m_lastSite = -1;
        return false;
    }
    if (!q.Empty()) {
        const SqlRow r = q.Row(0);
        modSumBill::SumBill_EditUser(r.Text(0), r.Text(1), r.Text(2), r.Text(3), r.Text(4));
    }
    return true;
}

void FrmTax_tot::PrintForms()
{
    if (btnPrint()->property("Tag").toString() == kMargin) {
        // The tag is used up here, so a later click from the keyboard, which passes no mouse
        // press, prints instead of opening the margins again.
        btnPrint()->setProperty("Tag", QString());
        auto* m = new FrmPrn_margin;
        m->Load();
        m->InitForm(3);
        m->ShowModal(this);
        m->Unload();
        return;
    }
    fpSpread* sp = spList();
    if (sp->MaxRows() <= 1) {
        modMsgBox::MsgInfo(QStringLiteral("인쇄할 자료가 없습니다."));
        return;
    }
    // The grid does not tell taxable from exempt amounts, and each detail row needs one kind, so a
    // mixed list cannot be printed.
    if (cboTaxType()->currentIndex() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("과세,면세를 동시에 인쇄할 수 없습니다.\r\n둘중 하나를 선택하세요."));
        cboTaxType()->setFocus();
        return;
    }
    if (!setPresenter())
        return;
    // The period of the rows on the grid, not one typed since.
    QString made;
    if (!modSumBill::SumBill_QueryInit(QueriedFrom(), QueriedTo(), made))
        return;
    // The kind passed on is base plus side: 0 taxable purchases, 1 taxable sales, 2 exempt
    // purchases, 3 exempt sales. Exempt sales, for example, are 2 + 1 = 3.
    const short base = cboTaxType()->currentIndex() == 1 ? 2 : 0;
    // The last row is the total and must not be handed over as a customer.
    const int last = sp->MaxRows() - 1;
    for (int side = 0; side < 2; ++side) {
        const int cCnt = side == 0 ? cBCnt : cSCnt;
        for (int r = 1; r <= last; ++r) {
            // Customers without invoices on this side are passed over, so one who only buys
            // appears under sales alone.
            const int n = int(VbVal(sp->GetText(cCnt, r)));
            if (n <= 0)
                continue;
            // Supply and tax are found as the two columns right after the count, on both sides, so
            // these three must stay adjacent and in this order. A row that cannot be stored ends
            // the job before anything is printed.
            if (!modSumBill::SumBill_InsDetail(sp->GetText(cCompSn, r), sp->GetText(cCName, r), short(n),
                                               VbVal(sp->GetText(cCnt + 1, r)), VbVal(sp->GetText(cCnt + 2, r)),
                                               sp->GetText(cAlias, r), short(base + side), QString()))
                return;
        }
    }
    modSumBill::SumBill_Print();
}
