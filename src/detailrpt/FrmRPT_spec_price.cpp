/*
 * Lists the entries of one of two tables, special_price or special_dc, and deletes single entries
 * from it. InitForm sets m_dc, and through TableName() that flag decides which table both
 * FillSheet and RecDelete work on, so the two cannot drift apart. FillSheet puts each entry's code
 * into column 9, and RecDelete reads it back from there to find the record. Both tables go through
 * the same SELECT and so need the same column names.
 */
#include "detailrpt/FrmRPT_spec_price.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmRPT_spec_price");
    s.purgeNote = false;  // special prices are never purged
    s.titleSale = QStringLiteral("특별단가 리스트(매출)");
    s.titleBuy = QStringLiteral("특별단가 리스트(매입)");
    s.controls = FrameSetup::Period | FrameSetup::Cust | FrameSetup::Prod;
    s.period = FrameSetup::PeriodStart::ThisYear;
    s.headerSort = true;
    return s;
}

// The order is shared with the field array in FillSheet, and RecDelete counts on the key being
// column 9. Headings 6 and 7 carry the wording for prices; InitForm replaces them for discounts.
std::vector<SaleRpt::Column> columns()
{
    using SaleRpt::Cell;
    return {{QStringLiteral("코드"), 8, Cell::Text, false, 1},
            {QStringLiteral("상  품  명"), 25.87, Cell::Text, false, 2},
            {QStringLiteral("규  격"), 26.37, Cell::Text, false, 2},
            {QStringLiteral("ccode"), 8, Cell::Text, true},
            {QStringLiteral("거래처"), 28.87},
            {QStringLiteral("단가"), 11.5, Cell::Price},
            {QStringLiteral("시작일자"), 11},
            {QStringLiteral("종료일자"), 11},
            {QStringLiteral("Key"), 6, Cell::Text, true}};
}
}

FrmRPT_spec_price::FrmRPT_spec_price(QWidget* parent) : DetailFrame(setup(), parent)
{
    SetCaption(QStringLiteral("특별단가 리스트"));
    AddDeleteButton(false);
    SetF3Target(fbProd());
    // Delete acts only where the rows are: F4 or Delete in the grid.
    connect(spList(), &fpSpread::KeyDown, this, [this](int* key, int shift) {
        // Only the bare key counts: with Shift, Ctrl or Alt held, shift is not 0 and nothing is
        // deleted. The key is set to 0 before RecDelete opens its question.
        if (shift == 0 && (*key == 115 || *key == 46)) {
            *key = 0;
            Guarded("spList_KeyDown", [this] { RecDelete(); });
        }
    });
}

void FrmRPT_spec_price::Form_Load()
{
    DetailFrame::Form_Load();
    fbCust()->SetCodeShow(false);
    fbProd()->SetCodeShow(false);
}

// Switches the form between prices and discounts and between purchases and sales. Kind 1 with
// busiMode 0 gives the caption "특별할인 리스트(매입)"; any kind other than 1 means prices.
void FrmRPT_spec_price::InitForm(const ModeKindStart& s)
{
    // Runs first because the caption below is chosen by BusiMode().
    ReportFrame::InitForm(ModeStart{s.busiMode});
    m_dc = s.kind == 1;
    fpSpread* sp = spList();
    sp->SetText(6, 0, m_dc ? QStringLiteral("할인") : QStringLiteral("단가"));
    sp->SetText(7, 0, m_dc ? QStringLiteral("적용일자") : QStringLiteral("시작일자"));
    // Discounts show one date only, so the end date is hidden; passing m_dc also brings the column
    // back when the form is set to prices.
    modSpread60::SetColHidden(sp, 8, m_dc);
    const QString word = m_dc ? QStringLiteral("특별할인") : QStringLiteral("특별단가");
    SetCaption(word + (BusiMode() == 0 ? QStringLiteral(" 리스트(매입)") : QStringLiteral(" 리스트(매출)")));
}

void FrmRPT_spec_price::InitSheet() { SaleRpt::Design(spList(), columns(), true); }

SaleRpt::Run FrmRPT_spec_price::FillSheet()
{
    // Same order as the question marks: start, end, side. The period is compared with sdate alone;
    // edate is shown but does not select.
    SqlValues v{hmDate()->Text1(), hmDate()->Text2(), BusiMode()};
    QString sql = QStringLiteral("SELECT s.pcode, p.name, p.norm, s.ccode, c.compalias, s.amount, s.sdate, s.edate, s.code FROM ") +
                  TableName() +
                  QStringLiteral(" AS s, product_m AS p, customer AS c WHERE s.pcode = p.code AND s.ccode = c.code"
                                 " AND s.sdate BETWEEN ? AND ? AND s.part = ?");
    DetailRpt::CustCondition(fbCust(), QStringLiteral("s.ccode"), QStringLiteral("c.ocode"), sql, v);
    DetailRpt::ProdCondition(fbProd(), QStringLiteral("s.pcode"), QStringLiteral("p.name"), sql, v);
    sql += QStringLiteral(" ORDER BY p.name, p.norm, p.code, c.compalias, c.compname, c.code");
    SaleRpt::ListReport r;
    r.columns = columns();
    const char* f[] = {"pcode", "name", "norm", "ccode", "compalias", "amount", "sdate", "edate", "code"};
    // Grid columns count from 1 and the array from 0, so column 9 takes f[8], the code.
    for (int c = 1; c <= 9; ++c)
        r.places.push_back({c, QString::fromLatin1(f[c - 1])});
    // Without a total row, each row stands for an entry that RecDelete can look up.
    r.totals.on = false;
    r.cursorCol = 2;
    return RunList(r, sql, v);
}

QString FrmRPT_spec_price::PrintCentre() const
{
    return PeriodHeader(QStringLiteral("기간"), {{QStringLiteral("거래처"), fbCust()->Text()}, {QStringLiteral("상품"), fbProd()->Text()}});
}

void FrmRPT_spec_price::RecDelete()
{
    fpSpread* sp = spList();
    if (sp->MaxRows() == 0)
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("선택한 자료를 삭제할까요?"), {}, false) != modMsgBox::AnsYes)
        return;
    int row = sp->ActiveRow();
    const long long key = (long long)(VbVal(sp->GetText(9, row)));
    const SqlResult r =
        modMySQL_Func::Execute(QStringLiteral("DELETE FROM ") + TableName() + QStringLiteral(" WHERE code = ?"), {key});
    // A statement that succeeds but touches no record, such as for an entry already deleted
    // elsewhere, counts as a failure here, and the row stays in the grid.
    if (r.Ok() && r.Affected() > 0) {
        modSpread60::DeleteSpreadRow(sp, row, false, true);
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
    } else {
        modMsgBox::MsgInfo(QStringLiteral("자료를 삭제 할 수 없습니다.\n\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    }
}
