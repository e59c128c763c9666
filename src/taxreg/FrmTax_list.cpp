/*
 * Lists purchase or sales tax invoices line by line, with a subtotal per customer. The base frame
 * supplies the filter controls and turns them into SQL through Conditions; FillSheet adds its own
 * joins and column layout and passes the lot to RunList. Plain fields reach the grid by name
 * through places, while values that need working out are written by rowExtra, which reads the
 * record by position. PrintCentre puts the chosen filters into words for the printout.
 */
#include "taxreg/FrmTax_list.h"

#include "core/util/VbVal.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"

#include <QComboBox>

namespace {
FrameSetup setup()
{
    FrameSetup s;
    s.form = QStringLiteral("FrmTax_list");
    s.titleSale = QStringLiteral("세금계산서 상세내역");
    s.controls = FrameSetup::Period | FrameSetup::Site | FrameSetup::Cust | FrameSetup::Person;
    s.personLabel = QStringLiteral("담당자:");
    s.period = FrameSetup::PeriodStart::ThisMonth;
    s.headerSort = true;
    return s;
}

TaxRegFrame::Kinds kinds()
{
    TaxRegFrame::Kinds k;
    k.taxType = {QStringLiteral("과세/면세"), QStringLiteral("면세만"), QStringLiteral("과세만")};
    k.bMode = {QStringLiteral("매입"), QStringLiteral("매출")};
    k.young = true;
    k.cust = true;
    return k;
}

// The order has to match the Col enum in the header, which counts from 1: cCCode is the first
// entry and cKey2 the eighteenth.
std::vector<SaleRpt::Column> columns()
{
    using C = SaleRpt::Cell;
    return {{QStringLiteral("코드"), 6, C::Text, false, 1},
            {QStringLiteral("거래처"), 12.08, C::Text, false, 2},
            {QStringLiteral("발행일"), 9.58, C::Text, false, 2},
            {QStringLiteral("일련번호"), 9.83, C::Text, false, 2},
            {QStringLiteral("거래일자"), 10, C::Text, false, 2},
            {QStringLiteral("상품명/규격"), 16.87},
            {QStringLiteral("단위"), 4},
            {QStringLiteral("수량"), 4.62, C::Qty},
            {QStringLiteral("단가"), 8, C::Price},
            {QStringLiteral("공급가액"), 10, C::Amount},
            {QStringLiteral("부가세"), 8, C::Amount},
            {QStringLiteral("합계액"), 10, C::Amount},
            {QStringLiteral("영수"), 4},
            {QStringLiteral("비고"), 5.62},
            {QStringLiteral("E"), 2.37},
            {QStringLiteral("etaxno"), 4, C::Text, true},
            {QStringLiteral("ROWKEY1"), 9.25, C::Text, true},
            {QStringLiteral("ROWKEY2"), 9, C::Text, true}};
}
}

FrmTax_list::FrmTax_list(QWidget* parent) : TaxRegFrame(setup(), kinds(), parent) {}

void FrmTax_list::InitSheet()
{
    SaleRpt::Design(spList(), columns(), true);
    spList()->SetCol(cDeal);
    // Row -1 addresses the whole column, so the alignment holds for rows added later as well.
    spList()->SetRow(-1);
    spList()->SetTypeHAlign(2);  // centred
}

SaleRpt::Run FrmTax_list::FillSheet()
{
    SqlValues v;
    // Conditions fills v along with its text, so the values stand in the order of its question
    // marks. Another placeholder in front of this text would need its value put before them.
    const QString where = Conditions(v);
    SaleRpt::ListReport r;
    r.columns = columns();
    r.places = {{cCCode, QStringLiteral("ccode")},   {cCName, QStringLiteral("compname")}, {cIssue, QStringLiteral("issuedate")},
                {cDeal, QStringLiteral("dealdate")}, {cPName, QStringLiteral("pname")},    {cUnit, QStringLiteral("unit")},
                {cSupply, QStringLiteral("amount")}, {cVat, QStringLiteral("tax")},        {cBigo, QStringLiteral("bigo")},
                {cETaxNo, QStringLiteral("etax")},   {cKey1, QStringLiteral("code")},      {cKey2, QStringLiteral("seq")}};
    // The numbers are positions in the SELECT below, counted from 0: 3 is taxsn, 7 and 8 are qnt
    // and price, 9 and 10 amount and tax, 14 etax, 15 recved. A field inserted into that list
    // shifts them without any error.
    r.rowExtra = [](fpSpread* sp, int row, const SqlRow& rec, double) {
        // Serial 42 shows as 000042; a number longer than six digits is kept whole.
        sp->SetText(cSerial, row, QString::number(rec.Long(3)).rightJustified(6, QLatin1Char('0')));
        // A quantity or price of zero leaves its cell blank instead of showing 0.
        const double qnt = rec.Num(7), price = rec.Num(8);
        if (qnt != 0)
            sp->SetText(cQnt, row, qnt);
        if (price != 0)
            sp->SetText(cPrice, row, price);
        // The gross is worked out per line: an amount of 100000 and a tax of 10000 give 110000.
        sp->SetText(cTotal, row, rec.Num(9) + rec.Num(10));
        sp->SetText(cRecved, row, rec.Int(15) == 0 ? QStringLiteral("청구") : QStringLiteral("영수"));
        // etax holds the hub's number for an invoice sent electronically. It returns to 0 when the
        // hub row is deleted in FrmETax_manage, and the mark then disappears at the next query.
        if (rec.Long(14) > 0)
            sp->SetText(cE, row, QStringLiteral("○"));
    };
    r.totals = {true, cCCode, {cQnt, cSupply, cVat, cTotal}};
    // A subtotal per ccode needs each customer's lines together. The ORDER BY sees to that: alias
    // and name come first, and ccode keeps two customers of the same name apart.
    r.subtotals.when = SaleRpt::Subtotals::Always;
    r.subtotals.keyCol = cCCode;
    r.subtotals.labelCol = cIssue;
    r.cursorCol = cCName;
    return RunList(r,
                   QStringLiteral("SELECT m.ccode, c.compname, m.issuedate, m.taxsn, d.dealdate, d.pname, d.unit, d.qnt, d.price, "
                                  "d.amount, d.tax, m.bigo, m.code, d.seq, m.etax, m.recved "
                                  "FROM taxlist_m AS m JOIN taxlist_d AS d ON m.code = d.code "
                                  "JOIN customer AS c ON m.ccode = c.code WHERE 1 = 1") +
                       where +
                       QStringLiteral(" ORDER BY c.compalias, c.compname, m.ccode, m.issuedate, m.taxsn, m.code, d.seq"),
                   v);
}

QString FrmTax_list::PrintCentre() const
{
    // The period is the one that was queried, while person, site and kinds are read from the
    // controls as they stand now. An empty person and the first site entry are left out.
    QString h = QStringLiteral("( 기간: ") + QueriedFrom() + QStringLiteral(" ~ ") + QueriedTo();
    if (!fbUser()->Text().isEmpty())
        h += QStringLiteral(", 담당자: ") + fbUser()->Text();
    if (hcmbBPlace()->ListIndex() > 0)
        h += QStringLiteral(", ") + hcmbBPlace()->Text();
    return h + QStringLiteral(", ") + cboBMode()->currentText() + QStringLiteral(" ") + cboTaxType()->currentText() +
           QStringLiteral(" )");
}
