/*
 * Reads, checks and writes waiting sales in a spreadsheet grid whose layout comes from a map of
 * column numbers, m_c, where 0 means the grid lacks that column. The sale's data stays in the
 * cells, so the methods can be const and the typed value must be in its cell before amounts are
 * worked out. An edit runs from CalcAmounts through the discount check to SetMoney, or the former
 * content goes back. Save gathers a row with Sale, passes it to WaitingStore and writes the new
 * code and digest back to the row.
 */
#include "waiting/ReadyGrid.h"
#include "core/db/modMain_SQL.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "ui/controls/modMain_sel.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSystem.h"
#include "vouchers/LineDiscount.h"
#include <QHBoxLayout>
#include <QPushButton>

namespace {
const long kMarkColor = fpSpread::RGB(254, 254, 186);
const long kWhite = fpSpread::RGB(255, 255, 255);
// Stands in for a blank product code both when amounts are worked out and when the row is saved,
// so the two agree on the product.
const QString kNoProduct = QStringLiteral("000000");

// Blank, zero and negative cells become 1, while 3 stays 3; used for the warehouse, delivery and
// market codes of a saved row.
int positiveOr1(double v) { return v > 0 ? int(v) : 1; }
}

const QStringList& ReadyGrid::Proofs()
{
    static const QStringList proofs = {QStringLiteral("비메일전용"), QStringLiteral("면세계산서"), QStringLiteral("임의세금계산서"),
                                       QStringLiteral("거래명세서"), QStringLiteral("카드영수증"), QStringLiteral("세금계산서"),
                                       QStringLiteral("전자계산서"), QStringLiteral("현금영수증"), QStringLiteral("간이영수증"),
                                       QStringLiteral("미발행")};
    return proofs;
}

void ReadyGrid::MakeGrids(QWidget* owner, QLayout* panel, fpSpread*& list, fpSpread*& sum)
{
    list = new fpSpread(owner);
    list->setObjectName(QStringLiteral("spList"));
    sum = new fpSpread(owner);
    sum->setObjectName(QStringLiteral("spSum"));
    sum->setFixedHeight(375 / 15);
    panel->addWidget(list);
    panel->addWidget(sum);
    // Only a box layout knows stretch factors. There the list takes the spare height and the sum
    // row keeps its fixed one.
    if (auto* box = qobject_cast<QBoxLayout*>(panel))
        box->setStretchFactor(list, 1);
}

// Added from last to first after the stretch: for {A, B, C} the row reads C, B, A from the left,
// with A at the right edge.
void ReadyGrid::RightSlots(QHBoxLayout* h, std::initializer_list<QPushButton*> buttons)
{
    h->addStretch();
    std::vector<QPushButton*> v(buttons);
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        h->addWidget(*it);
}

// An empty entry takes the date of the row above, and row 1, having none above, takes the period's
// end. A date that cannot be read puts `old` back in the cell and returns false; `text` is then
// unchanged, since the formatting works on a copy.
bool ReadyGrid::TypedDate(int row, QString& text, const QString& old, const QString& periodEnd) const
{
    if (!text.isEmpty()) {
        QString d = text;
        if (!modDate2::MyFormatDate(d)) {
            m_sp->SetText(m_c.date, row, old);
            return false;
        }
        text = d;
    } else {
        text = row > 1 ? Text(m_c.date, row - 1) : periodEnd;
    }
    m_sp->SetText(m_c.date, row, text);
    if (m_c.dateFull > 0)
        m_sp->SetText(m_c.dateFull, row, text);
    return true;
}

// Headings count from 0 in the array and from 1 in the grid. A width of 0 or less leaves the
// column's width alone, and cell types are set just for columns the layout has.
void ReadyGrid::DesignCells(const ReadyHeader* heads, int count) const
{
    fpSpread* sp = m_sp;
    sp->SetMaxCols(count);
    for (int c = 1; c <= count; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(heads[c - 1].text));
        if (heads[c - 1].width > 0)
            sp->SetColWidth(c, heads[c - 1].width);
    }
    modSystem::SetHanMode(true, sp);
    if (m_c.mark > 0) {
        // SetCol and SetRow choose what the next cell call acts on, and row -1 means the whole
        // column, so they must come before SetCellType.
        sp->SetCol(m_c.mark);
        sp->SetRow(-1);
        sp->SetCellType(fpSpread::CT_CheckBox);
    }
    if (m_c.freight > 0) {
        sp->SetCol(m_c.freight);
        sp->SetRow(-1);
        sp->SetCellType(fpSpread::CT_ComboBox);
        sp->SetTypeComboBoxList(QStringLiteral("착불\t선불"));
    }
    if (m_c.proof > 0) {
        sp->SetCol(m_c.proof);
        sp->SetRow(-1);
        sp->SetCellType(fpSpread::CT_ComboBox);
        sp->SetTypeComboBoxList(Proofs().join(QLatin1Char('\t')));
    }
    auto number = [sp](std::initializer_list<int> cols, int decimals) {
        for (int c : cols)
            if (c > 0)
                modSpread60::SetNumberCell(sp, c, decimals, true, -1, true);
    };
    number({m_c.stock, m_c.qnt, m_c.sumQnt}, modMain::QtyDecimals);
    number({m_c.price}, modMain::PriceDecimals);
    number({m_c.amount, m_c.tax, m_c.dc, m_c.total, m_c.countAmt, m_c.sumAmount, m_c.sumTax, m_c.sumDC, m_c.sumTotal},
           modMain::AmountDecimals);
    number({m_c.rate, m_c.chargeRate}, 2);
}

// The sum grid uses the list's column numbers, which puts each total under its own column.
void ReadyGrid::DesignSum(int labelCol) const
{
    modSpread60::TotalSpreadDesign(m_sum, m_sp, labelCol);
    modSpread60::SetNumberCell(m_sum, m_c.qnt, modMain::QtyDecimals);
    modSpread60::SetNumberCell(m_sum, m_c.price, modMain::PriceDecimals);
    for (int c : {m_c.amount, m_c.tax, m_c.dc, m_c.total})
        modSpread60::SetNumberCell(m_sum, c, modMain::AmountDecimals);
}

// The list adds up each column itself: the total goes into row 1 of a helper column, is read back
// from there and shown in the sum grid. An empty list has no row 1 to hold it, so its total is
// written as 0.
void ReadyGrid::SumColumns() const
{
    const std::pair<int, int> pairs[] = {
        {m_c.qnt, m_c.sumQnt}, {m_c.amount, m_c.sumAmount}, {m_c.tax, m_c.sumTax}, {m_c.dc, m_c.sumDC}, {m_c.total, m_c.sumTotal}};
    for (const auto& [src, sum] : pairs) {
        double v = 0;
        if (m_sp->MaxRows() > 0) {
            modSpread60::SetColSumCell(m_sp, src, sum);
            v = VbVal(m_sp->GetText(sum, 1));
        }
        m_sum->SetText(src, 1, modMath::DecimalText(v));
    }
}

// A column the layout lacks reads as empty text, and through Num as 0. The other methods rely on
// this to serve grids with different columns without asking each time.
QString ReadyGrid::Text(int col, int row) const { return col > 0 ? m_sp->GetText(col, row) : QString(); }
double ReadyGrid::Num(int col, int row) const { return VbVal(Text(col, row)); }
void ReadyGrid::SetNum(int col, int row, double v) const
{
    if (col > 0)
        m_sp->SetText(col, row, modMath::DecimalText(v));
}

RowMoney ReadyGrid::Money(int row) const
{
    RowMoney m;
    m.qnt = Num(m_c.qnt, row);
    m.price = Num(m_c.price, row);
    m.amount = Num(m_c.amount, row);
    m.tax = Num(m_c.tax, row);
    m.dc = Num(m_c.dc, row);
    m.total = Num(m_c.total, row);
    m.rate = Num(m_c.rate, row);
    m.countamt = Num(m_c.countAmt, row);
    return m;
}

void ReadyGrid::SetMoney(int row, const RowMoney& m) const
{
    const std::pair<int, double> cells[] = {{m_c.qnt, m.qnt}, {m_c.price, m.price}, {m_c.amount, m.amount},
                                            {m_c.tax, m.tax}, {m_c.dc, m.dc},       {m_c.total, m.total},
                                            {m_c.rate, m.rate}, {m_c.countAmt, m.countamt}};
    for (const auto& [c, v] : cells)
        SetNum(c, row, v);
}

// Translates a grid column into the field number the calculation knows; 0 means no money column.
// Without the test c > 0, a col of 0 would match the first column the layout lacks.
int ReadyGrid::moneyId(int col) const
{
    const std::pair<int, int> ids[] = {{m_c.qnt, ReadyMoney::Qnt},         {m_c.price, ReadyMoney::Price},
                                       {m_c.amount, ReadyMoney::Amount},   {m_c.tax, ReadyMoney::Tax},
                                       {m_c.dc, ReadyMoney::DC},           {m_c.total, ReadyMoney::Total},
                                       {m_c.rate, ReadyMoney::Rate},       {m_c.chargeRate, ReadyMoney::ChargeRate},
                                       {m_c.countAmt, ReadyMoney::CountAmt}};
    for (const auto& [c, id] : ids)
        if (c > 0 && c == col)
            return id;
    return 0;
}

// Works out the row as if column `col` had just been typed and returns the figures without
// touching the grid. The lambda supplies amount and tax for a quantity and price, which depend on
// the customer and product.
RowMoney ReadyGrid::CalcAmounts(int col, int row) const
{
    RowMoney m = Money(row);
    const QString ccode = Text(m_c.ccode, row);
    const QString pcode = Text(m_c.pcode, row).isEmpty() ? kNoProduct : Text(m_c.pcode, row);
    WaitingCalc::CalcRowAmounts(moneyId(col), m, [&](double q, double p, double& a, double& t) {
        modMain_SQL::CalcSupplyVAT(ccode, pcode, q, p, a, t);
    });
    return m;
}

// On refusal just the typed cell gets its old text back, because the computed figures are in `m`
// and not yet in the grid. `m` is filled in both cases, so the caller may write it only after
// true.
bool ReadyGrid::TypedAmounts(int col, int row, const QString& old, RowMoney& m) const
{
    m = CalcAmounts(col, row);
    // The settlement cells move neither the amount nor the discount.
    const int id = moneyId(col);
    const bool worth = id == ReadyMoney::Qnt || id == ReadyMoney::Price || id == ReadyMoney::Amount ||
                       id == ReadyMoney::Tax || id == ReadyMoney::DC || id == ReadyMoney::Total;
    if (!worth || !LineDiscount::Refused(m.amount, m.tax, m.dc))
        return true;
    m_sp->SetText(col, row, old);
    return false;
}

// Takes a picture of the row for PutBack, with the colour of the product name beside the texts; it
// has to be taken before the row is changed.
ReadyGrid::Shown ReadyGrid::Keep(int row) const
{
    Shown s;
    for (int c = 1; c <= m_sp->MaxCols(); ++c)
        s.texts << m_sp->GetText(c, row);
    s.nameColor = m_c.pname > 0 ? m_sp->CellForeColor(m_c.pname, row) : 0;
    return s;
}

void ReadyGrid::PutBack(int row, const Shown& shown) const
{
    // Cells with a formula are skipped: writing their old text would replace the formula by a
    // fixed value. The second bound covers a picture with fewer columns than the grid has now.
    for (int c = 1; c <= m_sp->MaxCols() && c <= shown.texts.size(); ++c)
        if (m_sp->GetFormula(c, row).isEmpty())
            m_sp->SetText(c, row, shown.texts[c - 1]);
    if (m_c.pname > 0) {
        m_sp->SetCol(m_c.pname);
        m_sp->SetRow(row);
        m_sp->SetForeColor(shown.nameColor);
    }
}

// For changes that touched several cells: the check reads the row as it now stands, and a refusal
// restores the whole of it from `before`, where TypedAmounts restores one cell.
bool ReadyGrid::DiscountRefused(int row, const Shown& before, bool named) const
{
    const RowMoney m = Money(row);
    if (!LineDiscount::Refused(m.amount, m.tax, m.dc, named ? Text(m_c.pname, row) : QString()))
        return false;
    PutBack(row, before);
    return true;
}

bool ReadyGrid::PickSHouse(int row, QString& text, const QString& old, QWidget* parent, int index) const
{
    QString code;
    const QString name = modMain_sel::SelSHouse(text, code, parent, index);
    // An empty code means nothing was chosen: the old name returns to its cell, and the code cell
    // and `text` stay as they were. Otherwise code and name are written together so they keep
    // matching.
    if (code.isEmpty()) {
        m_sp->SetText(m_c.shouse, row, old);
        return false;
    }
    m_sp->SetText(m_c.scode, row, code);
    m_sp->SetText(m_c.shouse, row, name);
    text = name;
    return true;
}

bool ReadyGrid::Marked(int row) const { return Num(m_c.mark, row) == 1; }

// Column -1 stands for all columns, so the whole row is coloured.
void ReadyGrid::SetRowColor(int row, long color) const
{
    m_sp->SetCol(-1);
    m_sp->SetRow(row);
    m_sp->SetBackColor(color);
}

// `offText` lets the caller pick how an unmarked cell looks: "0" and empty text both read as not
// marked.
void ReadyGrid::Mark(int row, bool on, const QString& offText) const
{
    m_sp->SetText(m_c.mark, row, on ? QStringLiteral("1") : offText);
    SetRowColor(row, on ? kMarkColor : kWhite);
}

// The click has already changed the check box, so only the colour has to follow the cell.
void ReadyGrid::MarkClicked(int row) const { SetRowColor(row, Marked(row) ? kMarkColor : kWhite); }

// Columns the layout lacks give empty text or 0, except where a default steps in: 1 for the
// warehouse, delivery and market codes, 000000 for the product.
WaitingSale ReadyGrid::Sale(int row) const
{
    WaitingSale s;
    s.code = long(Num(m_c.code, row));
    s.sdate = Text(m_c.date, row);
    s.scode = positiveOr1(Num(m_c.scode, row));
    s.charge = Text(m_c.chargeC, row);
    s.ccode = Text(m_c.ccode, row);
    // Product codes are text: a code with letters is kept as it is.
    const QString pcode = Text(m_c.pcode, row).trimmed();
    s.pcode = pcode.isEmpty() ? kNoProduct : pcode;
    s.pname = Text(m_c.pname, row);
    s.pnorm = Text(m_c.pnorm, row);
    const RowMoney m = Money(row);
    s.qnt = m.qnt;
    s.price = m.price;
    s.amount = m.amount;
    s.tax = m.tax;
    s.dc = m.dc;
    s.total = m.total;
    s.c_deliver = positiveOr1(Num(m_c.deliverC, row));
    s.c_market = positiveOr1(Num(m_c.marketC, row));
    s.packageno = Text(m_c.package, row);
    s.receipttype = int(modBasic::GetFreightCode(Text(m_c.freight, row)));
    s.proof = Text(m_c.proof, row);
    s.message = Text(m_c.message, row);
    s.decname = Text(m_c.decname, row);
    s.detel = Text(m_c.tel, row);
    s.dehp = Text(m_c.hp, row);
    s.dezip = Text(m_c.zip, row);
    s.deaddr1 = Text(m_c.addr1, row);
    s.deaddr2 = Text(m_c.addr2, row);
    s.bigo = Text(m_c.bigo, row);
    s.countrate = m.rate;
    // Read straight from its cell, because Money does not fill the charge rate.
    s.chargerate = Num(m_c.chargeRate, row);
    s.countamt = m.countamt;
    s.setcode = Text(m_c.setcode, row);
    // The digest kept by SetSeen travels with the sale to the store; a grid without a code column
    // has no tag to keep it in.
    s.seen = m_c.code > 0 ? m_sp->GetCellTag(m_c.code, row) : QString();
    return s;
}

// A tag, not a cell: the digest is neither shown, printed nor exported.
void ReadyGrid::SetSeen(int row, const QString& digest) const
{
    if (m_c.code > 0)
        m_sp->SetCellTag(m_c.code, row, digest);
}

// An insert starts from code 0 and takes the number the store puts into `s`; `code` and the code
// cell change only when the write is Done. An update goes by the caller's `code`, not by the cell.
WaitingStore::Write ReadyGrid::Save(long& code, int row, bool insert, bool evenOrdered, WaitingSale* saved) const
{
    WaitingSale s = Sale(row);
    WaitingStore::Write w;
    if (insert) {
        s.code = 0;
        w = WaitingStore::Insert(s);
        if (w == WaitingStore::Write::Done) {
            code = s.code;
            m_sp->SetText(m_c.code, row, QString::number(code));
        }
    } else {
        s.code = code;
        w = WaitingStore::Update(s, evenOrdered);
    }
    // The tag is renewed only after a finished write; with any other outcome the row keeps the
    // digest it had.
    if (w == WaitingStore::Write::Done)
        SetSeen(row, s.seen);
    // Filled whatever the outcome, so the caller has to look at the returned value before taking
    // it as stored.
    if (saved)
        *saved = s;
    return w;
}
