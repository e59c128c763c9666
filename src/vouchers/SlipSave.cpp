// SlipLines: saving a voucher line (RecSave) and the box split of a row.
#include "core/db/BalanceRule.h"
#include "core/db/JobGuard.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_SQL_Stock.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/grid/modBasic.h"
#include "vouchers/LineDiscount.h"
#include "vouchers/SlipDerived.h"
#include "vouchers/SlipLines.h"
#include "vouchers/SlipLinesImpl.h"
#include "vouchers/SlipStore.h"
#include "vouchers/SlipTables.h"
#include <QDate>
#include <cmath>
#include <vector>

using namespace SlipImpl;
using modMath::RoundNum;

namespace {
const QString kAmountOrPercent = QStringLiteral("입력한 값을 %로 계산하지 않고 금액으로 처리할까요?") + kCrLf + kCrLf +
                                 QStringLiteral("[   예   ] : 입력값 그대로 금액으로 처리") + kCrLf +
                                 QStringLiteral("[아니오] : %로 계산");

// Yes keeps a typed special price as an amount.
bool priceAsAmount()
{
    // A special price of 100 or more reaches this question through recSaveNew. Anything below 100
    // is taken as a percentage without asking.
    return modMsgBox::MsgYesNo(kAmountOrPercent, QStringLiteral("단가 입력방법 선택"), true) == modMsgBox::AnsYes;
}

// The discount counterpart of priceAsAmount: discountOf asks it for a special discount of 100 or
// more, and Yes keeps the value as an amount.
bool dcAsAmount(double s)
{
    return modMsgBox::MsgYesNo(QStringLiteral("특별DC값이 ") + modMath::DecimalText(s) + QStringLiteral("입니다.") + kCrLf +
                                   kAmountOrPercent,
                               QStringLiteral("DC입력방법 선택"), true) == modMsgBox::AnsYes;
}

// One text form for the numbers this code writes into cells, so the held-back cells, showStored
// and CalcBoxQty look alike.
QString plain(double v) { return modMath::DecimalText(v); }

// Cells written back once the line is stored.
struct Cells {
    // Pairs of column and text, written to the grid in the order they were added, so a later entry
    // for the same column wins. A save that is refused drops the list and these cells stay as they
    // were.
    std::vector<std::pair<int, QString>> list;
    void Set(int col, const QString& t) { list.emplace_back(col, t); }
    void Set(int col, double v) { list.emplace_back(col, plain(v)); }
};
}

// The customer's discount rate for the product: the customer's own, else
// the class discount, else (materials on) the material factor.
double SlipLines::discountRate(const QString& pcode, bool& factor)
{
    // The flag tells discountOf how to read the result. Without it the rate is a percentage taken
    // off (10 means 10 % off); with it the rate is a multiplier of what remains (0.9 means 90 % is
    // paid). It is cleared first because only the material branch may set it.
    factor = false;
    double r = Cust.saleDC;
    if (r == 0)
        r = modMain_SQL::GetClassDCRate(Cust.code, pcode, {});
    // Asked last, when neither the customer nor the class gave a rate. A material rate of 0 leaves
    // factor false, and the caller sees no rate at all.
    if (r == 0 && modMain::UseMaterial) {
        r = modMain_SQL::GetQltyDCRate(Cust.code, pcode, 0);
        factor = r != 0;
    }
    return r;
}

// The discount of a line: s the special discount, r the rate, A the
// amount it applies to; with the batch mode the rate lowers the price p
// instead (when priceBranch).
double SlipLines::discountOf(double s, double r, bool factor, double A, bool specialPriceFound, double* p)
{
    // A special discount or a special price shuts the rate out, so a line does not get both. In
    // discount mode 1 a value below 100 is a percentage of A: s = 5 on A = 20000 gives 1000. From
    // 100 up the user decides, and Yes hands the value to OfTheLine as an amount. In other modes s
    // is the discount as it stands.
    if (r == 0 || s != 0 || specialPriceFound) {
        double dc = s;
        if (s != 0 && modMain::SlipDCMode == 1) {
            if (!(s >= 100 && dcAsAmount(s)))
                dc = RoundNum(s / 100.0 * A, 0);
            else  // an amount kept for the customer lessens a return too
                dc = LineDiscount::OfTheLine(A, 0, s);
        }
        return dc;
    }
    // Batch mode puts the rate into the price and returns a discount of 0, so it is not counted
    // twice: price 1000 becomes 900 with r = 10, or with a factor of 0.9. The caller must work out
    // its amounts after this call. A null p turns the branch off.
    if (p && Settings.batchDC == 1) {
        *p = factor ? RoundNum(*p * r, 0) : *p - RoundNum(r / 100.0 * *p, 0);
        return 0;
    }
    // The factor says what is left to pay: A = 10000 with r = 0.9 leaves 9000, so the discount is
    // 1000.
    if (factor)
        return A - RoundNum(A * r, 0);
    // The percentage form: A = 10000 with r = 10 gives 1000.
    return RoundNum(r / 100.0 * A, 0);
}

// The sales-only columns a line takes from its row.
void SlipLines::saleColumns(int nRow, SqlRecord& rec) const
{
    // Fills rec from the grid row alone. The two code cells fall back to 1 when blank, zero or
    // negative. A new sale uses this, and so does a change of product, which therefore rewrites
    // all of these columns of the stored line.
    auto cell = [&](int c) { return m_grid.Text(c, nRow); };
    rec.Set(QStringLiteral("tradetype"), int(modBasic::GetMarketTypeCode(cell(SlipCol::TradeType))));
    rec.Set(QStringLiteral("c_deliver"), PositiveOr1(cell(SlipCol::DeliverCode)));
    rec.Set(QStringLiteral("c_market"), PositiveOr1(cell(SlipCol::MarketCode)));
    rec.Set(QStringLiteral("receipttype"), int(modBasic::GetFreightCode(cell(SlipCol::ReceiptType))));
    rec.Set(QStringLiteral("proof"), cell(SlipCol::Proof));
    rec.Set(QStringLiteral("message"), cell(SlipCol::Message));
    rec.Set(QStringLiteral("bigo"), cell(SlipCol::Bigo));
    rec.Set(QStringLiteral("setcode"), cell(SlipCol::SetCode));
}

// Returns the code to store and reports a name only when the product's own person replaces the one
// in the row. Callers take an empty name as the sign that the two cells of the person in charge
// need no rewriting.
QString SlipLines::personInCharge(const QString& pcode, int nRow, QString* name) const
{
    const QString rowCharge = m_grid.Text(SlipCol::Charge, nRow);
    if (Settings.prodCharge != 1)
        return rowCharge;
    QString n;
    const QString c = modMain_SQL::GetProdCharge(pcode, modMain::CurSiteCode, n);
    if (c.isEmpty() || c == rowCharge)
        return rowCharge;
    if (name)
        *name = n;
    return c;
}

// Runs one save from start to end: recSave checks the row and hands it to recSaveNew or
// recSaveEdit, and this wrapper turns a lost server, a held table or a VbError into a single
// message. It returns whether the line is stored. sCode is also an output: it receives the code of
// a new line, or the new code of a line whose date moved.
bool SlipLines::RecSave(QString& sCode, int nCol, int nRow, const QString& sOld, const QString& sNew, int nMode)
{
    // A server that cannot be reached is said once, in words of its own,
    // and the save stops at the first look-up that found it gone, or that
    // waited out a table another session holds (said once too).
    cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
    // The pointer lets stopped() see this save's state from any helper. It points at a local, so
    // Unwatch clears it on each way out, exceptions included. Unwatch is declared after watch and
    // so runs before watch is destroyed.
    m_watch = &watch;
    struct Unwatch {
        const cMySQL::ReportScope*& w;
        ~Unwatch() { w = nullptr; }
    } unwatch{m_watch};
    bool saved = false;
    // Cleared for each save, or an unknown outcome of an earlier one would be reported again.
    m_unknown = false;
    try {
        saved = recSave(sCode, nCol, nRow, sOld, sNew, nMode);
    } catch (const VbError& e) {
        // An error that comes with a lost server is not shown here, because the loss is told below
        // and the user would get two boxes for one cause.
        if (!watch.ServerLost())
            ErrorReport::Show(e, QStringLiteral("RecSave"), ErrObjKind::Form, kForm);
    }
    // A commit without a known outcome must be told as not known rather than as not made, so
    // m_unknown is looked at first. The held table is mentioned only when the server itself was
    // still there.
    if (!saved && (m_unknown || watch.ServerLost())) {
        TellLoss(m_unknown ? Changed::Unknown : Changed::No, watch, cMySQL::Work::Save);
        focus();
    } else if (!saved && watch.TableLocked()) {
        cMySQL::ReportScope::TellTableLocked();
        focus();
    }
    return saved;
}

// Outside a RecSave there is no watch and this is false, so helpers may call it at any time.
bool SlipLines::stopped() const { return m_watch && (m_watch->ServerLost() || m_watch->TableLocked()); }

// The checks shared by adding and editing, in the order in which a later one depends on an earlier
// one. Each refusal shows its message, puts the focus back and returns false before anything is
// written.
bool SlipLines::recSave(QString& sCode, int nCol, int nRow, const QString& sOld, const QString& sNew, int nMode)
{
    const QString pcode = m_grid.Text(SlipCol::PCode, nRow);
    if (pcode.isEmpty()) {
        modMsgBox::MsgInfo(modMain_MSG::FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."), {QStringLiteral("상품")}));
        focus();
        return false;
    }
    if (Cust.code.isEmpty()) {
        modMsgBox::MsgInfo(modMain_MSG::FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."), {QStringLiteral("거래처")}));
        focus();
        return false;
    }
    // Both are read from the row once and passed on, so the closed month check, the record and the
    // posting work with the same date and trade kind.
    const int g = GetRowGaType(nRow);
    const QString d = GetRowDate(nRow);
    // The closing month is read again before closedMonth compares with it. If that read met a lost
    // server or a held table, the comparison would rest on an old value, so the save ends here.
    refreshClosing();
    if (stopped())
        return false;
    // closedMonth compares the date it is given, so a text that is no real date has to be turned
    // away before it.
    if (!IsDate(d)) {
        modMsgBox::MsgInfo(QStringLiteral("존재하지 않는 날짜입니다."));
        focus();
        return false;
    }
    // This tests the date the row shows, which for a date edit is the new one. The stored date is
    // tested separately inside the transaction of recSaveEdit.
    if (closedMonth(d)) {
        modMsgBox::MsgInfo(ClosedMonthText());
        focus();
        return false;
    }
    // Any mode other than 1 is handled as an edit of the stored line sCode.
    return nMode == 1 ? recSaveNew(sCode, nRow, d, g) : recSaveEdit(sCode, nCol, nRow, sOld, sNew, d, g);
}

// Works out quantity, price, discount and tax for the input row, stores the line as a batch of
// one, and only then writes the computed cells and the new code into the grid. Several look-ups
// feed the figures, so stopped() is tested between them and once more before storing.
bool SlipLines::recSaveNew(QString& sCode, int nRow, const QString& d, int g)
{
    const bool sales = m_eBusiMode == 1;
    auto cell = [&](int c) { return m_grid.Text(c, nRow); };
    auto num = [&](int c) { return m_grid.Num(c, nRow); };
    const QString pcode = cell(SlipCol::PCode), pname = cell(SlipCol::PName), pnorm = cell(SlipCol::PNorm);
    const QString title = modMain_SQL::NameWithNorm(pname, pnorm);
    const int w = SHouse;
    Cells out;

    // Quantity, boxes and pieces.
    const double u = num(SlipCol::PackQnt);
    double boxes = 0, pieces = 0, q = 0;
    // With the edit log on, a sale whose quantity cell is blank is stored with quantity 0 instead
    // of a default. The quantity typed later then arrives in recSaveEdit as a first quantity, with
    // an old value of 0.
    if (!(cell(SlipCol::Qnt).isEmpty() && Settings.editLog == 1 && sales)) {
        q = num(SlipCol::Qnt);
        if (sales && q <= 1 && Settings.prevQnt == 1)
            q = GetLastSaleQnt(Cust.code, pcode);
        // A missing quantity defaults to one full pack here and to 1 in the other branch: with a
        // pack size of 12 a blank cell becomes 12 and is then split into boxes and pieces. A
        // last-sale quantity of 0 falls through to the same defaults.
        if (u > 0 && modMain::UseBoxQty == 1) {
            if (q == 0)
                q = u;
            SlipDerived::BoxSplit(q, u, boxes, pieces);
            // The cells are filled here only when boxes are typed directly, because CalcBoxQty
            // leaves the row alone in that setting. The record receives both numbers either way.
            if (modMain::BoxDirectInput == 1) {
                out.Set(SlipCol::Boxes, boxes);
                out.Set(SlipCol::Pieces, pieces);
            }
        } else if (q == 0) {
            q = 1;
        }
    }
    // A look-up that met a held table (or a lost server) ends the line's
    // action there: nothing more is sent for a line that cannot be stored.
    if (stopped())
        return false;
    out.Set(SlipCol::Qnt, q);
    double weight = 0;
    // For business type 7 the weight takes the place of the quantity in every amount below, while
    // qnt itself is still stored. It depends on the final q, so it follows the defaults above.
    if (modMain::SpecialBizType == 7) {
        weight = WeightOf(pnorm, q);
        out.Set(SlipCol::Weight, weight);
    }
    const double amountQnt = modMain::SpecialBizType == 7 ? weight : q;

    // The price chain.
    double s = 0;
    // s starts at 0 and stays "no special discount" unless the call sets it. q is passed, so this
    // has to follow the quantity step.
    AskSpecialDC(Cust.code, pcode, m_eBusiMode, q, s);
    double p = 0;
    // An answer of -1 is treated like 0: no special price, and the list price applies.
    if (modMain::UseSpecialPrice == 1) {
        p = modMain_SQL::GetSpecialPrice(Cust.code, pcode, d, m_eBusiMode, title, false);
        if (p == -1)
            p = 0;
        focus();
        if (stopped())
            return false;
    }
    // Noted before p is overwritten by the list price. discountOf needs it later to leave the
    // customer's rate off a specially priced line.
    const bool special = p != 0;
    // With price input mode 1 a special price below 100 is a percentage of the product's price: 90
    // on a price of 2000 gives 1800. From 100 up the user is asked, and Yes keeps it as the price
    // itself.
    if (!special) {
        p = modMain_SQL::GetListPrice(pcode, m_eBusiMode, Cust.code, Cust.priceGrade != 0);
    } else if (Settings.priceInput == 1 && !(p >= 100 && priceAsAmount())) {
        double sale = 0, base = 0;
        const double basePrice = modMain_SQL::GetProdPrice(pcode, sales ? 1 : 0, sale, base);
        p = RoundNum(basePrice * p / 100.0, 0);
    }
    // Sales of business type 3 go at 75 % of whichever price was found, so 1000 becomes 750. It
    // comes before the discount, which is therefore measured on the lowered price.
    if (modMain::SpecialBizType == 3 && sales)
        p = RoundNum(p * 0.75, modMain::PriceDecimals);

    int vatType = modMain_SQL::GetVATType(Cust.code, pcode);
    double a = p * amountQnt;
    // For VAT type 2 the discount is measured on the amount with tax: price 1000 and quantity 10
    // give 10000 plus CutVAT(1000). Other types use the bare amount.
    if (vatType == 2)
        a += modMain_SQL::CutVAT(a * 0.1);
    const double A = RoundNum(a, modMain::AmountDecimals);
    bool factor = false;
    const double r = discountRate(pcode, factor);
    // p is passed by address because batch mode may lower it. The tax calculation below has to
    // come after this call, or the line would be stored with amounts of the old price.
    const double dc = discountOf(s, r, factor, A, special, &p);

    double supply = 0, tax = 0;
    modMain_SQL::CalcVATByType(vatType, amountQnt, p, supply, tax);
    // Supply 10000, tax 1000 and discount 500 give 10500. The edit path keeps the same relation,
    // total = amount + tax - dc.
    const double total = supply + tax - dc;
    out.Set(SlipCol::Price, p);
    out.Set(SlipCol::Amount, supply);
    out.Set(SlipCol::Tax, tax);
    out.Set(SlipCol::Dc, dc);
    out.Set(SlipCol::Total, total);
    out.Set(SlipCol::SHouse, QString::number(w));

    QString chargeName;
    const QString charge = personInCharge(pcode, nRow, &chargeName);
    if (!chargeName.isEmpty()) {
        out.Set(SlipCol::Charge, charge);
        out.Set(SlipCol::ChargeName, chargeName);
    }
    // Stored as four digits and shown with a colon: "0930" goes into the record and "09:30" into
    // the cell.
    const QString time = NowHHMM();
    out.Set(SlipCol::Time, time.left(2) + QLatin1Char(':') + time.right(2));

    // The record takes the computed values rather than the grid's cells, which still show what was
    // typed. tcode is 1, the value by which afterSave counts earlier trades, and regucode is the
    // same user whose code goes into the line code's prefix.
    SqlRecord line{{"ocode", int(modMain::CurSiteCode)},
                   {"ccode", Cust.code},
                   {"scode", w},
                   {"pcode", pcode},
                   {"pname", pname},
                   {"pnorm", pnorm},
                   {"qnt", q},
                   {"weight", weight},
                   {"price", p},
                   {"amount", supply},
                   {"tax", tax},
                   {"dc", dc},
                   {"total", total},
                   {"dealdate", d},
                   {"charge", charge},
                   {"regucode", modMain::CurUserCode},
                   {"boxqnt", boxes},
                   {"piceqnt", pieces},
                   {"delcarcode", int(num(SlipCol::Car))},
                   {"cartage", num(SlipCol::Cartage)},
                   {"tcode", 1},
                   {"gcode", int(num(SlipCol::Site))},
                   {"gatype", g},
                   {"dealtime", time},
                   {"prnbigo", cell(SlipCol::PrnBigo)}};
    // The rate is set only when the cell has text, so a typed 0 stays different from a blank,
    // which leaves the column out of the record.
    if (sales) {
        // A rate typed (0 too) is the clerk's; none typed is settled in full.
        if (!cell(SlipCol::CountRate).isEmpty())
            line.Set(QStringLiteral("countrate"), num(SlipCol::CountRate));
        saleColumns(nRow, line);
        line.Set(QStringLiteral("packageno"), cell(SlipCol::PackageNo));
        line.Set(QStringLiteral("decname"), Cust.receName);
        // The cost comes with the store, as every road's line gets it.
    } else {
        line.Set(QStringLiteral("shelflife"), cell(SlipCol::ShelfLife));
    }

    // The prices, rates and VAT type were read since the previous test. If one of those reads
    // failed, the figures above rest on a missing answer and must not be stored.
    if (stopped())
        return false;
    // The discount is tested first, so the credit question is not asked for a line that is refused
    // anyway. The credit check gets the balance effect of the total under trade kind g, not the
    // bare total. Nothing has been written at this point, and the typed row stays.
    if (LineDiscount::Refused(supply, tax, dc) || !m_view->CreditAllows(BalanceRule::LineBalance(total, g))) {
        focus();
        return false;
    }
    // The prefix is built from the line's date and the user, and the batch picks the serial and
    // hands the final code back through codes.
    SlipBatch batch(m_eBusiMode);
    batch.Add(line, SlipBatch::CodePrefix(d, modMain::CurUserCode));
    QStringList codes;
    const SqlResult r2 = batch.Store(&codes);
    if (!r2.Ok()) {
        // Kept for RecSave, which words the message. A lost server, a held table or an unknown
        // outcome is therefore left without a box here.
        m_unknown = r2.Unknown();
        if (m_unknown || stopped())
            return false;
        // A used-up serial range and a failure that JobGuard reports as told do not get the
        // general box.
        if (!batch.Overflowed() && !JobGuard::Told(r2))
            modMsgBox::MsgNotSaved(kNotStored);
        focus();
        return false;
    }
    sCode = codes.value(0);
    // From now on an edit or deletion of this row can be held to exactly this line, even if its
    // code is freed and given to another one.
    ShowRowNo(sCode, batch.RowNo(0));
    // The line is stored, so the computed cells may now replace what was typed.
    for (const auto& [c, t] : out.list)
        m_grid.SetText(c, nRow, t);
    m_grid.SetText(COL_SALENO, nRow, sCode);
    // A new line counts as a new product for the first-trade notice, and its whole balance effect
    // is the increase. Column 0 stands for no edited column.
    afterSave(d, BalanceRule::LineBalance(total, g), true, pcode, title, 0, nRow);
    return true;
}

// Applies one edited cell to a stored line. The switch turns the edit into column values (set) and
// cells to show (out), and shared steps after it redo weight, amounts and discount. The
// transaction then locks the stored line, compares it with what the row showed, writes the
// difference and posts it. A failure after these steps normally puts the stored line back into the
// row.
bool SlipLines::recSaveEdit(QString& sCode, int nCol, int nRow, const QString& sOld, const QString& sNew,
                            const QString& d, int g)
{
    const bool sales = m_eBusiMode == 1;
    const SqlTable& t = SlipTables::Lines(m_eBusiMode);
    auto cell = [&](int c) { return m_grid.Text(c, nRow); };
    auto num = [&](int c) { return m_grid.Num(c, nRow); };
    QString pcode = cell(SlipCol::PCode);
    const QString title = modMain_SQL::NameWithNorm(cell(SlipCol::PName), cell(SlipCol::PNorm));
    const int type = modMain::SpecialBizType;

    SqlRecord set;   // the columns this edit assigns, absolute values
    Cells out;       // cells written back after the save
    // Set by the cases and worked off after the switch in a fixed order: weight, then amounts,
    // then discount, since each one uses the result before it.
    bool weightAgain = false, amountsAgain = false, dcAgain = false, productChanged = false, dateChanged = false;
    // The line's figures as the grid has them. A case that changes one replaces it here too, so
    // the shared steps calculate with the new value.
    double q = num(SlipCol::Qnt), p = num(SlipCol::Price), weight = num(SlipCol::Weight);
    const double nv = VbVal(sNew);

    switch (nCol) {
    // The trade kind was read from the row already. No amount changes, but the posting takes the
    // line out under its old kind and in again under the new one.
    case SlipCol::GaType: set.Set(QStringLiteral("gatype"), g); break;
    // No column is assigned here, because a new date also means a new line code, and that can only
    // be drawn inside the transaction.
    case SlipCol::Day: dateChanged = true; break;
    case SlipCol::ChargeName: set.Set(QStringLiteral("charge"), cell(SlipCol::Charge)); break;
    case SlipCol::SiteName: set.Set(QStringLiteral("gcode"), int(num(SlipCol::Site))); break;
    case SlipCol::CarNo:
        set.Set(QStringLiteral("delcarcode"), int(num(SlipCol::Car)));
        set.Set(QStringLiteral("cartage"), num(SlipCol::Cartage));
        break;
    case SlipCol::Cartage: set.Set(QStringLiteral("cartage"), num(SlipCol::Cartage)); break;
    case SlipCol::PName: {
        // The cell edit has put the chosen product's code into column 13.
        productChanged = true;
        // The old price and discount are kept so that only figures that really differ are
        // assigned.
        const double p0 = p, dc0 = num(SlipCol::Dc);
        double s = 0;
        AskSpecialDC(Cust.code, pcode, m_eBusiMode, q, s);
        double np = 0;
        if (modMain::UseSpecialPrice == 1) {
            np = modMain_SQL::GetSpecialPrice(Cust.code, pcode, d, m_eBusiMode, title, false);
            if (np == -1)
                np = 0;
            focus();
        }
        const bool special = np != 0;
        if (!special)
            np = modMain_SQL::GetListPrice(pcode, m_eBusiMode, Cust.code, Cust.priceGrade != 0);
        bool factor = false;
        const double r = discountRate(pcode, factor);
        // np is passed by address: in batch mode the rate lowers it, and the amounts later use the
        // lowered price. The discount is finished here, which is why this case leaves dcAgain
        // unset.
        const double dc = discountOf(s, r, factor, RoundNum(np * q, modMain::AmountDecimals), special, &np);
        // Width and length were typed for the previous product, so business type 1 empties both
        // cells.
        if (type == 1) {
            out.Set(SlipCol::Width, QString());
            out.Set(SlipCol::Length, QString());
        }
        set.Set(QStringLiteral("pcode"), pcode);
        set.Set(QStringLiteral("pname"), sNew);
        set.Set(QStringLiteral("pnorm"), cell(SlipCol::PNorm));
        if (np != p0) {
            out.Set(SlipCol::Price, np);
            set.Set(QStringLiteral("price"), np);
        }
        p = np;
        if (dc != dc0) {
            out.Set(SlipCol::Dc, dc);
            set.Set(QStringLiteral("dc"), dc);
        }
        QString chargeName;
        // The charge is assigned with the product even if it stays the same, while the cells
        // change only when a name came back.
        set.Set(QStringLiteral("charge"), personInCharge(pcode, nRow, &chargeName));
        if (!chargeName.isEmpty()) {
            out.Set(SlipCol::Charge, set.Text(QStringLiteral("charge")));
            out.Set(SlipCol::ChargeName, chargeName);
        }
        if (sales)
            saleColumns(nRow, set);
        weightAgain = type == 7;
        amountsAgain = true;
        break;
    }
    case SlipCol::Width:
    case SlipCol::Length: {
        // For other business types nothing gets assigned, so the edit ends in the "not stored"
        // message after the switch.
        if (type != 1)
            break;
        const double w1 = num(SlipCol::Width), l1 = num(SlipCol::Length);
        // Until both sides are filled in there is no size: the size text is emptied, and price and
        // amounts stay as they are.
        if (w1 * l1 <= 0) {
            out.Set(SlipCol::PNorm, QString());
            set.Set(QStringLiteral("pnorm"), QString());
            break;
        }
        const QString size = plain(w1) + QLatin1Char('x') + plain(l1);
        out.Set(SlipCol::PNorm, size);
        set.Set(QStringLiteral("pnorm"), size);
        // The product's price counts per unit of perimeter. 30 x 40 gives 140, and at 50 per unit
        // 7000. With the default settings a perimeter of 100 lies at or under 115, so 5000 gets 15
        // % on top and becomes 5750. The two limits themselves already carry the surcharge.
        const double perimeter = (w1 + l1) * 2;
        double sale = 0, base = 0;
        p = modMain_SQL::GetProdPrice(pcode, 1, sale, base) * perimeter;
        if (perimeter <= Settings.frameMin || perimeter >= Settings.frameMax)
            p = RoundNum((1 + Settings.frameAdd / 100.0) * p, 0);
        // Put into the grid directly, ahead of the CheckFrameSize call on the same row, and not
        // held back in out.
        m_grid.SetText(SlipCol::Perimeter, nRow, plain(perimeter));
        CheckFrameSize(nRow);
        out.Set(SlipCol::Price, p);
        set.Set(QStringLiteral("price"), p);
        amountsAgain = true;
        break;
    }
    case SlipCol::PNorm:
        set.Set(QStringLiteral("pnorm"), sNew);
        // A plate's weight is computed from its size text, so a new size changes weight and
        // amounts. For other types the size may instead point to another product of the same name.
        if (type == 7) {
            weightAgain = amountsAgain = true;
        } else if (!sNew.trimmed().isEmpty()) {
            const QString other = modMain_SQL::GetPCodeByName(cell(SlipCol::PName), sNew);
            // The line moves to the other product only when name and size lead to a real,
            // different code; 000000 does not count. Code, unit and person in charge follow, while
            // price and amounts keep their values.
            if (!other.isEmpty() && other != QLatin1String("000000") && other != pcode) {
                productChanged = true;
                pcode = other;
                set.Set(QStringLiteral("pcode"), other);
                out.Set(SlipCol::PCode, other);
                const QString unit =
                    modMySQL_Func::Query(QStringLiteral("SELECT unit FROM product_m WHERE code = ?"), {other}).Value();
                if (unit != cell(SlipCol::Unit))
                    modMsgBox::MsgInfo(QStringLiteral("수정된 상품은 단위가 다르니 확인바랍니다.") + kCrLf +
                                       cell(SlipCol::Unit) + QStringLiteral(" → ") + unit);
                out.Set(SlipCol::Unit, unit);
                QString chargeName;
                set.Set(QStringLiteral("charge"), personInCharge(pcode, nRow, &chargeName));
                if (!chargeName.isEmpty()) {
                    out.Set(SlipCol::Charge, set.Text(QStringLiteral("charge")));
                    out.Set(SlipCol::ChargeName, chargeName);
                }
            }
        }
        break;
    case SlipCol::Qnt:
        q = nv;
        set.Set(QStringLiteral("qnt"), q);
        // Boxes and pieces as the grid carried them, with the quantity.
        if (modMain::UseBoxQty == 1) {
            set.Set(QStringLiteral("boxqnt"), num(SlipCol::Boxes));
            set.Set(QStringLiteral("piceqnt"), num(SlipCol::Pieces));
        }
        weightAgain = type == 7;
        amountsAgain = dcAgain = true;
        break;
    case SlipCol::Weight:
        // The amounts follow the typed weight for business type 7. For other types they are
        // recalculated from the quantity, and the weight is merely stored.
        weight = nv;
        set.Set(QStringLiteral("weight"), weight);
        amountsAgain = true;
        break;
    case SlipCol::Price:
        // Assigned, never moved by a difference: two workstations editing
        // one line leave the price one of them typed.
        p = nv;
        set.Set(QStringLiteral("price"), p);
        amountsAgain = dcAgain = true;
        break;
    case SlipCol::Amount:
        // Without a price the typed amount is split into supply and tax as one unit at that price.
        // When the pack size is above 1, a unit price is derived as well, rounded up: 10000 for 3
        // pieces gives 3334 at no decimals. With a price present, the typed amount is stored as it
        // is and the tax is not touched.
        if (p == 0) {
            double supply = 0, tax = 0;
            modMain_SQL::CalcSupplyVAT(Cust.code, pcode, 1, nv, supply, tax);
            set.Set(QStringLiteral("amount"), supply);
            set.Set(QStringLiteral("tax"), tax);
            if (num(SlipCol::PackQnt) > 1 && q > 0) {
                p = modMath::RoundUpNum(nv / q, modMain::AmountDecimals);
                out.Set(SlipCol::Price, p);
                set.Set(QStringLiteral("price"), p);
            }
            out.Set(SlipCol::Amount, supply);
            out.Set(SlipCol::Tax, tax);
        } else {
            set.Set(QStringLiteral("amount"), nv);
        }
        break;
    case SlipCol::Tax: set.Set(QStringLiteral("tax"), nv); break;
    case SlipCol::Dc: set.Set(QStringLiteral("dc"), nv); break;
    case SlipCol::CountRate: set.Set(QStringLiteral("countrate"), nv); break;
    case SlipCol::ChargeRate: set.Set(QStringLiteral("chargerate"), nv); break;
    case SlipCol::ShelfLife: set.Set(QStringLiteral("shelflife"), cell(SlipCol::ShelfLife)); break;
    case SlipCol::TradeType: set.Set(QStringLiteral("tradetype"), int(modBasic::GetMarketTypeCode(sNew))); break;
    case SlipCol::AgoHouse: set.Set(QStringLiteral("agohouse"), sNew); break;
    case SlipCol::Deliver: set.Set(QStringLiteral("c_deliver"), PositiveOr1(cell(SlipCol::DeliverCode))); break;
    case SlipCol::InvoiceNo: set.Set(QStringLiteral("invoiceno"), sNew); break;
    case SlipCol::Market: set.Set(QStringLiteral("c_market"), PositiveOr1(cell(SlipCol::MarketCode))); break;
    case SlipCol::ReceiptOx: set.Set(QStringLiteral("receipt_ox"), sNew); break;
    case SlipCol::PackageNo: set.Set(QStringLiteral("packageno"), sNew); break;
    case SlipCol::ReceiptType: set.Set(QStringLiteral("receipttype"), int(modBasic::GetFreightCode(sNew))); break;
    case SlipCol::Proof: set.Set(QStringLiteral("proof"), sNew); break;
    case SlipCol::Message: set.Set(QStringLiteral("message"), sNew); break;
    case SlipCol::PrnBigo: set.Set(QStringLiteral("prnbigo"), cell(SlipCol::PrnBigo)); break;
    case SlipCol::Bigo: set.Set(QStringLiteral("bigo"), cell(SlipCol::Bigo)); break;
    default: break;
    }
    // A column without an assignment, or one the mode's table lacks, stores nothing.
    bool known = set.Values().size() > 0 || dateChanged;
    // One column that the table lacks refuses the whole edit, so a line is not stored with half of
    // its change.
    for (const auto& [name, v] : set.Values())
        known = known && t.Column(name) != nullptr;
    if (!known) {
        modMsgBox::MsgNotSaved(kNotStored);
        focus();
        return false;
    }

    // Must run before amountQnt is taken, or a plate would be charged by its old weight.
    if (weightAgain) {
        weight = WeightOf(cell(SlipCol::PNorm), q);
        out.Set(SlipCol::Weight, weight);
        set.Set(QStringLiteral("weight"), weight);
    }
    const double amountQnt = type == 7 ? weight : q;
    if (amountsAgain) {
        double supply = 0, tax = 0;
        modMain_SQL::CalcSupplyVAT(Cust.code, pcode, amountQnt, p, supply, tax);
        set.Set(QStringLiteral("amount"), supply);
        set.Set(QStringLiteral("tax"), tax);
        out.Set(SlipCol::Amount, supply);
        out.Set(SlipCol::Tax, tax);
    }
    // A line stored before its quantity takes its special discount with its
    // first quantity, in the batch mode too (no rate is recomputed there).
    const bool firstQnt = nCol == SlipCol::Qnt && VbVal(sOld) == 0;
    // In batch mode the rate is already inside the price, so recalculating it on each quantity or
    // price change would take it off twice.
    if (dcAgain && (Settings.batchDC == 0 || firstQnt)) {
        double s = 0;
        AskSpecialDC(Cust.code, pcode, m_eBusiMode, q, s);
        double a = p * amountQnt;
        if (modMain_SQL::GetVATType(Cust.code, pcode) == 2)
            a += modMain_SQL::CutVAT(a * 0.1);
        bool factor = false;
        // A rate of 0 in batch mode leaves discountOf with nothing but the special discount s, and
        // the null price keeps p as it is.
        const double r = Settings.batchDC == 0 ? discountRate(pcode, factor) : 0;
        const double dc = discountOf(s, r, factor, RoundNum(a, modMain::AmountDecimals), false, nullptr);
        // In batch mode a discount already on the line is replaced only when a special discount
        // was given; otherwise the 0 calculated here would wipe it out.
        if (dc != num(SlipCol::Dc) && (Settings.batchDC == 0 || s != 0)) {
            out.Set(SlipCol::Dc, dc);
            set.Set(QStringLiteral("dc"), dc);
        }
    }
    // The calculations above used look-ups too, and their figures must not reach the checks or the
    // table if one of them failed.
    if (stopped())
        return false;
    // The balance this change adds, from the grid's line as the check
    // before the transaction sees it.
    {
        // A figure as the line will have it: the value this edit assigns, else the one in the
        // grid.
        auto val = [&](const char* name, int col) {
            return set.Has(QString::fromLatin1(name)) ? VbVal(set.Text(QString::fromLatin1(name))) : num(col);
        };
        const double before = num(SlipCol::Amount) + num(SlipCol::Tax) - num(SlipCol::Dc);
        const double after = val("amount", SlipCol::Amount) + val("tax", SlipCol::Tax) - val("dc", SlipCol::Dc);
        // The line's discount within what the line is worth, after this edit.
        const bool figures = set.Has(QStringLiteral("amount")) || set.Has(QStringLiteral("tax")) || set.Has(QStringLiteral("dc"));
        // An edit that assigns none of the three figures skips the discount check, so a note can
        // still be changed on any line. The credit question comes only when the line's worth
        // rises. A refusal puts the stored line back into the row.
        if ((figures && LineDiscount::Refused(val("amount", SlipCol::Amount), val("tax", SlipCol::Tax), val("dc", SlipCol::Dc))) ||
            (after > before && !m_view->CreditAllows(BalanceRule::LineBalance(after - before, g)))) {
            showStoredLine(nRow, sCode);
            focus();
            return false;
        }
    }
    double cost = 0;  // a sale's, from its product's site row once the change holds it
    // Typing the first quantity near the end of the grid is entry and not correction, so 0 to 5
    // there leaves no log. A row marked Y is left out as well.
    const bool logIt = Settings.editLog == 1 && sNew != sOld &&
                       !(nCol == SlipCol::Qnt && nRow >= m_grid.MaxRows() - 1 && VbVal(sOld) == 0) &&
                       cell(SlipCol::InputMark) != QLatin1String("Y");

    // What the window showed of the line before this edit: the amounts it
    // computed stand on it, so a line changed elsewhere since is refused.
    struct Shown {
        const char* column;
        double value;
    };
    const std::vector<Shown> shown = [&] {
        // The edited cell already holds the new text, so its earlier value has to come from sOld;
        // the other cells still show what was loaded.
        auto before = [&](int col) { return col == nCol ? VbVal(sOld) : num(col); };
        std::vector<Shown> v{{"qnt", before(SlipCol::Qnt)},       {"price", before(SlipCol::Price)},
                             {"amount", before(SlipCol::Amount)}, {"tax", before(SlipCol::Tax)},
                             {"dc", before(SlipCol::Dc)}};
        if (type == 7)  // plates: the amount stands on the weight
            v.push_back({"weight", before(SlipCol::Weight)});
        return v;
    }();
    // The product cell already holds the chosen one when the name was edited.
    const QString shownProduct = nCol == SlipCol::PName ? QString() : cell(SlipCol::PCode);
    // Numbers are compared with a tolerance of 1e-6, since cell text and column value may differ
    // in the last binary digits. An empty shownProduct skips the product comparison.
    auto changedElsewhere = [&](const SqlRecord& r) {
        for (const Shown& s : shown)
            if (r.Has(QString::fromLatin1(s.column)) && std::fabs(Num(r, s.column) - s.value) > 1e-6)
                return true;
        return !shownProduct.isEmpty() && Txt(r, "pcode") != shownProduct;
    };

    // The line the row shows: its row number, its customer and, unless this
    // edit moves it, its date. Another line under the code (the code came
    // free and a new line took it) is neither changed nor shown in this row.
    const QString rowNo = RowNoOf(sCode);
    // A row whose number was not told is recognised by customer and date alone. An edit of the
    // date leaves the date out, because the row already shows the new one.
    auto anotherLine = [&](const SqlRecord& r) {
        return (!rowNo.isEmpty() && Txt(r, ShownRow::RowNoColumn) != rowNo) ||
               (!Cust.code.isEmpty() && Txt(r, "ccode") != Cust.code) || (!dateChanged && Txt(r, "dealdate") != d);
    };

    // The change, its log and its posting: one transaction.
    enum class Refusal { None, Gone, Closed, Overflow, Stale, Other, Told } refusal = Refusal::None;
    // These live outside the body because the read-back, the balance difference and the notices
    // need them after the transaction has ended.
    SqlRecord stored, after;
    QString newCode = sCode;
    bool nothing = false;
    // The products' site rows first: a sale's cost is the average cost they
    // hold, a purchase's average stands on the purchases stored before it.
    std::vector<std::pair<QString, int>> sited;
    // When a new size switches the product, the cell still has the old code and set has the new
    // one, so both are listed. In other cases the second entry is empty or repeats the first.
    for (const QString& p : {cell(SlipCol::PCode), set.Has(QStringLiteral("pcode")) ? set.Get(QStringLiteral("pcode")).toText() : QString()})
        sited.emplace_back(p, int(modMain::CurSiteCode));
    // RunChange may run this again after a deadlock or a code collision, so each attempt starts by
    // resetting what the last one left and reads the line afresh. Returning false gives the change
    // up, and refusal tells the code below why.
    auto body = [&](SqlTransaction& tx) {
        refusal = Refusal::None;
        nothing = false;
        modMain_SQL::HeldSiteRows held;
        // The site rows are locked before the line itself. Changing that order here could set up a
        // deadlock with another session that locks in this order. The cost is read from the held
        // rows and so cannot shift before the update.
        if (!modMain_SQL::LockSiteRows(tx, sited, &held))
            return false;
        cost = sales ? held.SaleCost(pcode, int(modMain::CurSiteCode), q) : 0.0;
        if (!LoadForUpdate(tx, t, sCode, stored).Ok())
            return false;
        // The line was deleted meanwhile. This gets no wording of its own and falls to the general
        // message.
        if (stored.Empty()) {
            refusal = Refusal::Gone;
            return false;
        }
        // Tested before the stale check: a foreign line would nearly always differ in its figures
        // too, and would then be shown in this row as if it belonged there.
        if (anotherLine(stored)) {
            refusal = Refusal::Other;
            return false;
        }
        // The row may show a date in an open month while the stored line lies in a closed one, as
        // when a date edit tries to move it out. Hence the stored date counts here.
        if (closedMonth(Txt(stored, "dealdate"))) {
            refusal = Refusal::Closed;
            return false;
        }
        if (changedElsewhere(stored)) {
            refusal = Refusal::Stale;
            return false;
        }
        // Starting from the locked row keeps the columns this edit does not touch at their stored
        // values rather than at what the grid shows.
        after = stored;
        for (const auto& [name, v] : set.Values())
            after.Set(name, t.Coerce(name, v));
        newCode = sCode;
        // The date is part of the code, so a moved line needs a new one: a move to 2026-12-16
        // draws the next free serial under 261216 plus the user code. A date equal to the stored
        // one keeps the code.
        if (dateChanged && d != Txt(stored, "dealdate")) {
            const NextCode next = NextLineCode(tx, t, SlipBatch::CodePrefix(d, modMain::CurUserCode), newCode);
            if (next != NextCode::Done) {
                if (next == NextCode::Overflow)
                    refusal = Refusal::Overflow;
                return false;
            }
            after.Set(QStringLiteral("code"), newCode);
            after.Set(QStringLiteral("dealdate"), d);
        }
        // Recalculated from the merged row, so the total agrees with the three stored figures
        // whichever of them was edited.
        after.Set(QStringLiteral("total"), Num(after, "amount") + Num(after, "tax") - Num(after, "dc"));
        if (sales) {
            // A print_ox of 1 becomes 2 and other values stay; print2_ox goes back to 0. The cost
            // is taken anew with each edit of a sale, whatever column was changed.
            const int printOx = int(Num(stored, "print_ox"));
            after.Set(QStringLiteral("print_ox"), printOx == 1 ? 2 : printOx);
            after.Set(QStringLiteral("print2_ox"), 0);
            after.Set(QStringLiteral("cost"), cost);
        }
        SqlResult u = t.Update(stored, after);
        // MySQL reports 1062 for a duplicate key: another session took the new code between the
        // draw and the update. The change is marked for another attempt, which draws again.
        if (u.ErrorNumber() == 1062) {
            tx.RetryLaterTold(SqlLike::CodeTakenText());
            return false;
        }
        if (!u.Ok())
            return false;
        if (u.NoChange()) {
            // What was typed is what is stored: nothing to write or post.
            nothing = true;
            return true;
        }
        modMain_SQL_Trans::SlipPosting post;
        // Taking the stored line out and putting the changed one in posts just the difference:
        // quantity 5 edited to 8 nets 3. It also covers a changed product, date or trade kind,
        // because each side is posted under its own values.
        post.AddLine(m_eBusiMode, LineOf(stored), -1);
        post.AddLine(m_eBusiMode, LineOf(after), 1);
        if (!post.Post(tx))
            return false;
        // The log only of a change that was made, in its transaction.
        if (logIt)
            WriteSaleLog(tx, stored, &after, 0);
        // WriteSaleLog returns nothing, so a failed log entry shows only in the transaction's
        // state, and it must undo the change as well.
        return !tx.Failed();
    };
    // Settles a commit whose reply was lost by loading the line under its final code. No answer
    // gives nothing, no line means not made, and otherwise each written column must match. Both
    // sides go through Coerce so that a mere difference in form does not count as a mismatch.
    auto committed = [&]() -> std::optional<bool> {
        SqlRecord now;
        const SqlResult read = t.Load({newCode}, now);
        if (!read.Ok())
            return std::nullopt;
        if (now.Empty())
            return false;
        for (const auto& [name, v] : after.Values())
            if (!(t.Coerce(name, now.Get(name)) == t.Coerce(name, v)))
                return false;
        return true;
    };
    SqlResult failure;
    if (const Changed done = RunChange(body, committed, &failure); done != Changed::Yes) {
        // Recorded for RecSave, which tells an unknown outcome, a lost server or a held table
        // itself; no box and no reload follow here.
        m_unknown = done == Changed::Unknown;
        if (m_unknown || stopped())
            return false;
        // Overrides any other reason, so a failure already told is not followed by a second box.
        if (JobGuard::Told(failure))
            refusal = Refusal::Told;
        switch (refusal) {
        case Refusal::Closed: modMsgBox::MsgInfo(ClosedMonthText()); break;
        case Refusal::Stale: ChangedElsewhere::Tell(); break;
        case Refusal::Other:
            // The row keeps what it showed; the other line stays out of it.
            ChangedElsewhere::TellGone();
            m_grid.SetText(nCol, nRow, sOld);
            focus();
            return false;
        case Refusal::Overflow:
            modMsgBox::MsgInfo(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."));
            break;
        case Refusal::Told: break;
        default: modMsgBox::MsgNotSaved(kNotStored); break;
        }
        // The row shows the line as it is stored, not what failed.
        showStoredLine(nRow, sCode);
        focus();
        return false;
    }
    // The change is committed, so the calculated cells may now appear.
    for (const auto& [c, text] : out.list)
        m_grid.SetText(c, nRow, text);
    // The line keeps its row number under the new code, so later edits still recognise it. The old
    // entry is removed before sCode is overwritten, since sCode is what names it.
    if (newCode != sCode) {
        ShowRowNo(newCode, rowNo);
        m_rowNos.remove(sCode);
        sCode = newCode;
        m_grid.SetText(COL_SALENO, nRow, newCode);
    }
    // Nothing was written, so there is no balance change to announce and no total to refresh.
    if (nothing)
        return true;
    // Taken from the rows of the transaction and not from the grid, each side under its own trade
    // kind, so a switch of kind shows its full effect on the balance.
    const double balnDelta = BalanceRule::LineBalance(Num(after, "total"), int(Num(after, "gatype"))) -
                             BalanceRule::LineBalance(Num(stored, "total"), int(Num(stored, "gatype")));
    afterSave(d, balnDelta, productChanged, pcode, title, nCol, nRow);
    return true;
}

// The stored line in its grid row, in place of what the window showed.
void SlipLines::showStored(int nRow, const SqlRecord& stored)
{
    const std::pair<int, const char*> cells[] = {
        {SlipCol::PCode, "pcode"}, {SlipCol::PName, "pname"},   {SlipCol::PNorm, "pnorm"}, {SlipCol::Qnt, "qnt"},
        {SlipCol::Price, "price"}, {SlipCol::Amount, "amount"}, {SlipCol::Tax, "tax"},     {SlipCol::Dc, "dc"},
        {SlipCol::Total, "total"}, {SlipCol::Weight, "weight"}, {SlipCol::Boxes, "boxqnt"}, {SlipCol::Pieces, "piceqnt"}};
    for (const auto& [col, name] : cells) {
        // A column the record does not have leaves its cell alone instead of blanking it.
        if (!stored.Has(QString::fromLatin1(name)))
            continue;
        // The three text columns are shown as stored; a product code run through the number format
        // would lose its letters or leading zeros.
        const bool text = col == SlipCol::PCode || col == SlipCol::PName || col == SlipCol::PNorm;
        m_grid.SetText(col, nRow, text ? Txt(stored, name) : plain(Num(stored, name)));
    }
}

// Reads the line again without a lock. If the read fails or the line is gone, the row stays as it
// is.
void SlipLines::showStoredLine(int nRow, const QString& sCode)
{
    SqlRecord stored;
    if (SlipTables::Lines(m_eBusiMode).Load({sCode}, stored).Ok() && !stored.Empty())
        showStored(nRow, stored);
}

// Runs after the line is stored, so everything here is refresh or notice and cannot take the save
// back.
void SlipLines::afterSave(const QString& d, double balnDelta, bool productNew, const QString& pcode,
                          const QString& title, int nCol, int nRow)
{
    m_view->DispSumInfo(d, false);
    // Credit limit: said once, when this save passes it.
    const double L = Cust.limitBaln;
    // A limit of 0 means no limit, and a saleStop of 2 leaves the customer out of the notice. A
    // save that lowers the balance cannot pass the limit and skips the query.
    if (Cust.saleStop != 2 && balnDelta > 0 && L > 0) {
        const double B = VbVal(modMySQL_Func::Query(QStringLiteral("SELECT ") + BalanceRule::CurrentBalanceColumn(m_eBusiMode) +
                                                        QStringLiteral(" FROM customer WHERE code = ?"),
                                                    {Cust.code})
                                   .Value());
        // B already includes this save. With a limit of 1000000 and an increase of 200000, a
        // balance of 1100000 was 900000 before and is announced; 1300000 was over the limit
        // already and stays silent.
        if (L < B && B - balnDelta <= L)
            modMsgBox::MsgInfo(QStringLiteral("『") + Cust.name + QStringLiteral("』의『한도(") +
                               modBasic::FormatNumber(L, QStringLiteral("#,##0")) + QStringLiteral(")』가 초과되었습니다."));
    }
    if (pcode != QLatin1String("000000") && Settings.firstTradeNotice == 1 && productNew) {
        // The line just stored is counted too, so exactly 1 means that the customer had no earlier
        // line of this product in this table.
        const double n = VbVal(modMySQL_Func::Query(QStringLiteral("SELECT COUNT(*) FROM ") + m_sTable +
                                                        QStringLiteral(" WHERE ccode = ? AND pcode = ? AND tcode = 1"),
                                                    {Cust.code, pcode})
                                   .Value());
        if (n == 1) {
            modMsgBox::MsgInfo(QStringLiteral("해당 거래처에 처음 거래되는 상품입니다.") + kCrLf + kCrLf +
                               QStringLiteral("상품명: ") + title + kCrLf + kCrLf +
                               QStringLiteral("※이 메시지를 숨기고 싶을 경우 [환경설정]의 [전표]탭 부분에 있는") + kCrLf +
                               QStringLiteral("[첫 거래상품 알림]의 체크를 해제하세요."));
            focus();
        }
    }
    if (nCol == SlipCol::GaType) {
        static const unsigned colors[] = {0x000000u, 0xFF0000u, 0x0000FFu};
        // The clamp keeps the index inside the three colours whatever kind the row gives.
        m_grid.SetForeColor(SlipCol::GaType, nRow, colors[std::clamp(GetRowGaType(nRow), 0, 2)]);
    }
}

// Refreshes the box and piece cells from quantity and pack size, in the grid alone. It does
// nothing when boxes are typed directly, or it would overwrite what the user entered.
void SlipLines::CalcBoxQty(int nRow)
{
    if (modMain::UseBoxQty != 1 || modMain::BoxDirectInput == 1)
        return;
    const double u = m_grid.Num(SlipCol::PackQnt, nRow);
    const double q = m_grid.Num(SlipCol::Qnt, nRow);
    if (u > 0 && q != 0) {
        // A pack size such as 0.4 rounds to 0 and cannot be split by, so both cells keep their
        // values.
        if (std::nearbyint(u) == 0)
            return;
        double boxes = 0, pieces = 0;
        SlipDerived::BoxSplit(q, u, boxes, pieces);
        m_grid.SetText(SlipCol::Boxes, nRow, plain(boxes));
        m_grid.SetText(SlipCol::Pieces, nRow, plain(pieces));
    } else if (u > 0) {
        // With a pack size but no quantity both cells show 0, so no split of an earlier quantity
        // stays behind.
        m_grid.SetText(SlipCol::Boxes, nRow, QStringLiteral("0"));
        m_grid.SetText(SlipCol::Pieces, nRow, QStringLiteral("0"));
    } else {
        // Without a pack size the whole quantity counts as pieces, and the box cell is left as it
        // is.
        m_grid.SetText(SlipCol::Pieces, nRow, plain(q));
    }
}
