// The line grid of the manual invoice window: a line is stored when its item
// is entered (the first one together with the invoice's header), then each
// edited cell is written; amounts and tax follow the line's VAT mode.
#include "documents/FrmTax_immd.h"
#include "documents/TaxList.h"

#include "core/db/SqlTransaction.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "core/util/modBasic.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modSpread60.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {
// The database column for a grid column, indexed by Col. Columns start at 1, so entry 0 is a
// filler. The list ends at cTax, and spList_EditMode turns away higher columns before it is used.
const char* const kColNames[] = {"", "dealdate", "pname", "unit", "qnt", "price", "amount", "tax"};
// Included and Separate match the ids of the two VAT buttons; NoVat comes from the tax-free box or
// from a stored line without tax.
enum VatMode { Included = 0, Separate = 1, NoVat = 2 };

// The trailing space matches the panels' initial text, so the figures don't shift sideways when
// they change.
QString panelText(double v) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, true) + QStringLiteral(" "); }
}

void FrmTax_immd::InitSpread()
{
    fpSpread* sp = m_spList;
    // The common design is applied first; the columns, number formats and hidden columns set below
    // then go on top of it.
    modSpread60::CommonSpreadDesign(sp, false, true, false, true, true);
    // Enter moves on to the next cell; leaving the cell steers the caret
    // through the line just stored (its quantity, then the input row).
    sp->SetEditEnterAction(fpSpread::EnterRight);
    sp->SetMaxCols(ColCount);
    const std::pair<const char*, double> cols[] = {{"일자", 10},     {"품 목 / 규 격", 27.62}, {"단위", 4.62},
                                                   {"수량", 8.25},   {"단가", 11},             {"공급가액", 12.12},
                                                   {"부가세", 12},   {"순번", 5.25},           {"공급가합계", 10},
                                                   {"부가세합계", 10}};
    for (int c = 1; c <= ColCount; ++c) {
        sp->SetText(c, 0, QString::fromUtf8(cols[c - 1].first));
        sp->SetColWidth(c, cols[c - 1].second);
    }
    modSpread60::SetNumberCell(sp, cPrice, modMain::PriceDecimals, true, -1, true);
    modSpread60::SetNumberCell(sp, cQnt, modMain::QtyDecimals, true, -1, true);
    for (int c : {cAmount, cTax, cSumAmount, cSumTax})
        modSpread60::SetNumberCell(sp, c, modMain::AmountDecimals, true, -1, true);
    sp->SetCol(cDate);
    sp->SetColMerge(1);
    // The hidden sequence ties a row to its stored line: updates and deletions find the line by
    // invoice code and this number. The two hidden sums hold the invoice's totals in row 1.
    for (int c : {cSeq, cSumAmount, cSumTax})
        modSpread60::SetColHidden(sp, c, true);
    sp->SetMaxRows(0);
}

void FrmTax_immd::DispDetail()
{
    // Without a code the grid ends here with no rows at all, not even an input row.
    m_spList->SetMaxRows(0);
    if (Code().isEmpty())
        return;
    m_spList->SetReDraw(false);
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT dealdate, pname, unit, qnt, price, amount, tax, seq FROM taxlist_d WHERE code = ? ORDER BY seq"),
        {Code()});
    if (q.Failed())
        q.Report(QStringLiteral("DispDetail"), ErrObjKind::Form, Name());
    m_spList->SetMaxRows(q.RowCount());
    int r = 0;
    for (const SqlRow& row : q.Rows()) {
        ++r;
        // The SELECT lists the fields in grid order, so field c - 1 belongs to column c: cDate is
        // 1 and reads field 0, cTax is 7 and reads field 6. The sequence is field 7.
        for (int c : {cDate, cPName, cUnit})
            m_spList->SetText(c, r, row.Text(c - 1));
        for (int c : {cQnt, cPrice, cAmount, cTax})
            m_spList->SetText(c, r, row.Num(c - 1));
        m_spList->SetText(cSeq, r, row.Text(7));
    }
    if (r == 0 && isVisible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."));
    // Cleared so that AddNewRow takes the date of the last line loaded. With no lines, the new row
    // is row 1 and takes the issue date instead.
    m_sDefDate.clear();
    AddNewRow();
    m_spList->SetReDraw(true);
    // The caret goes to the item of the input row, ready for the next line.
    m_spList->SetActiveCell(cPName, m_spList->MaxRows());
    if (isVisible())
        m_spList->setFocus();
}

void FrmTax_immd::AddNewRow()
{
    // The last row is the input row, not stored until its item is entered. The rest of the code
    // relies on this: row == MaxRows() means not stored, and MaxRows() == 2 means one stored line.
    const int n = m_spList->MaxRows() + 1;
    m_spList->SetMaxRows(n);
    // Row 1 takes the issue date. Later rows repeat m_sDefDate, the date last typed in the grid,
    // or the date of the row above if none is set.
    if (n == 1)
        m_sDefDate = m_hdField0->Text();
    else if (m_sDefDate.isEmpty())
        m_sDefDate = m_spList->GetText(cDate, n - 1);
    m_spList->SetText(cDate, n, m_sDefDate);
    SetTotalFormula();
}

void FrmTax_immd::SetTotalFormula()
{
    if (m_spList->MaxRows() == 0)
        return;
    m_spList->SetCol(cSumAmount);
    // Row -1 addresses the whole column. Both sum columns are blanked before refreshTotals writes
    // row 1, so no other row keeps an old total.
    m_spList->SetRow(-1);
    m_spList->SetText(QString());
    m_spList->SetCol(cSumTax);
    m_spList->SetText(QString());
    refreshTotals();
}

void FrmTax_immd::refreshTotals()
{
    double amount = 0, tax = 0;
    // The totals come from the grid and not from the database, so they must be refreshed after the
    // cells have their final values. An input row with empty amounts adds nothing.
    for (int r = 1; r <= m_spList->MaxRows(); ++r) {
        amount += VbVal(m_spList->GetText(cAmount, r));
        tax += VbVal(m_spList->GetText(cTax, r));
    }
    if (m_spList->MaxRows() > 0) {
        m_spList->SetText(cSumAmount, 1, amount);
        m_spList->SetText(cSumTax, 1, tax);
    }
    m_pnlTot[0]->setText(panelText(amount));
    m_pnlTot[1]->setText(panelText(tax));
    m_pnlTot[2]->setText(panelText(amount + tax));
}

int FrmTax_immd::GetLineSeq(int row) const
{
    // Row -2 stands for the active row. The input row has no sequence text yet; UpdateDetail and
    // deleteLine turn away a line whose number is 0.
    const int r = row == -2 ? m_spList->ActiveRow() : row;
    return TaxList::NumberValue(m_spList->GetText(cSeq, r));
}

// ---------------------------------------------------------------- amounts

int FrmTax_immd::windowVatMode() const
{
    // The tax-free box wins over the VAT buttons, which keep their checked state while they are
    // disabled.
    if (m_chkFreeTax->isChecked())
        return NoVat;
    return m_optVat[1]->isChecked() ? Separate : Included;
}

void FrmTax_immd::splitTotal(double total, int mode, double& amount, double& tax)
{
    // Splits a line total by mode. For 11000, Separate gives amount 11000 and a tax cut from 1100,
    // so the customer pays more than the total; Included gives 10000 and 1000; NoVat gives 11000
    // and 0.
    if (mode == Separate) {
        amount = total;
        tax = modMain_SQL::CutVAT(total * 0.1);
    } else if (mode == Included) {
        amount = modMath::RoundNum(total / 1.1, modMain::AmountDecimals);
        // The tax is the remainder and is not rounded on its own, so amount and tax add up to the
        // total again. With no decimals, 1000 gives 909 and 91.
        tax = total - amount;
    } else {
        amount = total;
        tax = 0;
    }
}

bool FrmTax_immd::CalcAmount(double prevQnt, double prevPrice, double& amount, double& tax, int row)
{
    double q = VbVal(m_spList->GetText(cQnt, row));
    // An empty quantity counts as one, so that a price alone still gives an amount.
    if (q == 0)
        q = 1;
    double p = VbVal(m_spList->GetText(cPrice, row));
    const double curAmount = VbVal(m_spList->GetText(cAmount, row)), curTax = VbVal(m_spList->GetText(cTax, row));
    // A line that has an amount but no unit price uses that amount as its price.
    if (p == 0)
        p = curAmount;
    // Neither quantity nor price has changed, so the amounts stand, including any typed by hand.
    // The two output values are left untouched.
    if (prevQnt == q && prevPrice == p)
        return false;
    // The window's choice applies to a line that lacks an amount or a price. The test below
    // overrides it for a line that has both.
    int mode = windowVatMode();
    if (curAmount != 0 && VbVal(m_spList->GetText(cPrice, row)) != 0) {
        // A line calculated before keeps its mode.
        const double t = modMath::RoundNum(prevQnt * prevPrice, 0);
        // The mode is read back from the old figures. For 2 at 1000 the old total is 2000: amount
        // 2000 with tax 200 exceeds it, so VAT was separate. For 2 at 1100, 2000 plus 200 equals
        // 2200 and there is tax, so it was included. With no tax and no excess it is NoVat. This
        // needs the old quantity and price, since the cells already hold the new ones.
        if (curAmount + curTax > t)
            mode = Separate;
        else if (curTax != 0)
            mode = Included;
        else
            mode = NoVat;
    }
    splitTotal(modMath::RoundNum(q * p, 0), mode, amount, tax);
    return true;
}

// ---------------------------------------------------------------- editing

bool FrmTax_immd::productLookup(int row, const QString& text)
{
    QString code;
    // The chosen product's code comes back through the second argument, the text to show as the
    // result. An empty code means that nothing was chosen.
    QString shown = modMain_sel::SelProd(text, code, FormRegistry::MainWindow(), 2, true, false, QString());
    if (code.isEmpty()) {
        // The old text first: the cell made active again opens its editor on it.
        m_spList->SetText(cPName, row, m_sOldText);
        m_spList->SetActiveCell(cPName, row);
        return false;
    }
    // Only the part before a null character goes into the cell.
    const int nul = shown.indexOf(QChar(0));
    if (nul >= 0)
        shown = shown.left(nul);
    m_spList->SetText(cPName, row, shown);
    m_spList->SetText(cQnt, row, 1.0);
    // Besides clearing the old item's figures, the zeros matter to CalcAmount: with no amount in
    // the row it takes the window's VAT mode and not that of the item replaced.
    for (int c : {cPrice, cAmount, cTax})
        m_spList->SetText(c, row, 0.0);
    // This code is not looked up: the line keeps quantity 1 and zero amounts, and the user types
    // the rest.
    if (code == QLatin1String("000000"))
        return true;
    // Purchases take the buying price and sales the selling price, both from the product row of
    // the current site.
    const QString priceCol = Part() == 0 ? QStringLiteral("d.buyprice") : QStringLiteral("d.saleprice");
    const SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT m.unit, ") + priceCol +
                                                 QStringLiteral(" FROM product_m AS m JOIN product_d AS d ON d.pcode = m.code "
                                                                "AND d.ocode = ? WHERE m.code = ?"),
                                             {int(modMain::CurSiteCode), code});
    if (q.RowCount() == 0)
        return true;
    m_spList->SetText(cUnit, row, q.Row(0).Text(0));
    m_spList->SetText(cPrice, row, q.Row(0).Num(1));
    double amount = 0, tax = 0;
    // The old quantity and price are passed as 0. The quantity was just set to 1, so the pair
    // differs and the amounts are calculated.
    if (CalcAmount(0, 0, amount, tax, row)) {
        m_spList->SetText(cAmount, row, amount);
        m_spList->SetText(cTax, row, tax);
    }
    return true;
}

void FrmTax_immd::spList_EditMode(int col, int row, int mode, bool changed)
{
    if (row < 1 || col < cDate || col > cTax)
        return;
    // Mode 1 is the editor opening: the text is kept for undoing and comparing, and an Enter from
    // an earlier cell is forgotten. The code after this block handles the editor closing.
    if (mode == 1) {
        m_sOldText = m_spList->GetText(col, row);
        m_bEnter = false;
        return;
    }
    QString text = m_spList->GetText(col, row);
    // A cell closed with its old text stores nothing. The exception is Enter on an empty item,
    // which goes on to the product selection.
    const bool edited = changed && text != m_sOldText;
    if (!edited && !(text.isEmpty() && col == cPName && m_bEnter))
        return;
    if (col == cDate && !text.isEmpty()) {
        // MyFormatDate checks the text and may rewrite it, so the cell gets the result. A date it
        // refuses gives way to the old one.
        if (!modDate2::MyFormatDate(text)) {
            m_spList->SetText(col, row, m_sOldText);
            return;
        }
        m_spList->SetText(col, row, text);
        // Rows added from now on start with this date. On the input row the date is not stored
        // yet; it goes in with the item.
        m_sDefDate = text;
    }
    if (col == cPName) {
        if (!productLookup(row, text))
            return;
        // The selection may have replaced the typed text, so the name to store is read back from
        // the cell.
        text = m_spList->GetText(cPName, row);
    }
    bool ok = true;
    // The input row is stored by its item alone. A date typed there just waits, and another column
    // is refused until the item is known.
    if (row == m_spList->MaxRows()) {
        if (col == cPName) {
            int seq = -1;
            ok = InsertDetail(row, seq);
            if (ok) {
                // The sequence goes in before the next row is added. From then on this row is no
                // longer the last, and its edits go through UpdateDetail by that number.
                m_spList->SetText(cSeq, row, QString::number(seq));
                AddNewRow();
            }
        } else if (col != cDate) {
            modMsgBox::MsgInfo(QStringLiteral("품목을 먼저 입력하세요."));
            m_spList->SetText(col, row, m_sOldText);
            moveLater(cPName, row);
            return;
        }
        if (!ok) {
            // The product selection has already filled these cells. They are emptied again, so the
            // row looks like an unused input row.
            for (int c : {cUnit, cQnt, cPrice, cAmount, cTax})
                m_spList->SetText(c, row, QString());
            m_spList->SetText(cPName, row, m_sOldText);
        }
    } else {
        // The cell already shows the new value, so the old text is passed along: CalcAmount needs
        // the old quantity or price. If the update is refused, the stored line is put back.
        ok = UpdateDetail(Code(), GetLineSeq(row), QString::fromLatin1(kColNames[col]), text, m_sOldText, col, row);
        if (!ok)
            reloadLine(row);
    }
    // The edit is handled: the cell's text is now its old text, so that the
    // same change reported again stores nothing twice.
    m_sOldText = m_spList->GetText(col, row);
    refreshTotals();
}

bool FrmTax_immd::InsertDetail(int row, int& seq)
{
    seq = -1;
    // Without a code this line opens the invoice. The date and the customer are checked only then,
    // before the transaction, because an existing header already has them.
    const bool newInvoice = Code().isEmpty();
    const QString issueDate = m_hdField0->Text();
    if (newInvoice && !QDate::fromString(issueDate, QStringLiteral("yyyy-MM-dd")).isValid()) {
        modMsgBox::MsgInfo(QStringLiteral("발행일자 형식이 잘못되었습니다."));
        return false;
    }
    if (newInvoice && m_fbCust->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처를 먼저 선택하세요."));
        return false;
    }
    QString code = Code();
    bool headerFailed = false;
    const SqlResult res = SqlTransaction::Run([&](SqlTransaction& tx) {
        // The body can run again after RetryLater, so the flag is reset on every attempt and tells
        // of the last one only.
        headerFailed = false;
        if (newInvoice) {
            // The header is written with its first line: never one without the other.
            code = TaxList::NextManualCode(issueDate, modMain::CurUserCode);
            if (code.isEmpty())
                return false;
            const SqlResult h = tx.Execute(
                QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode, issuedate, "
                               "blank, bigo, recved) VALUES (?, ?, ?, ?, ?, ?, 1, ?, ?, ?, 0, ?, ?)"),
                {code, TaxList::NumberValue(m_htTaxSn->Text()), TaxList::NumberValue(m_htBookNo->Text()),
                 TaxList::NumberValue(m_htisueNo->Text()), int(modMain::CurSiteCode), Part(), m_chkFreeTax->isChecked() ? 0 : 1,
                 m_fbCust->CODE(), issueDate, m_htRemark->Text(), m_opRecved[1]->isChecked() ? 1 : 0});
            // 1062 is MySQL's duplicate key error: the code drawn has been taken meanwhile. The
            // attempt is dropped, and since NextManualCode is called inside the body, a new
            // attempt asks for a code again.
            if (h.ErrorNumber() == 1062) {
                tx.RetryLater();
                return false;
            }
            if (!h.Ok()) {
                headerFailed = true;
                return false;
            }
        }
        const QString next = tx.Query(QStringLiteral("SELECT COALESCE(MAX(seq), 0) + 1 FROM taxlist_d WHERE code = ?"), {code}).Value();
        seq = TaxList::NumberValue(next);
        const SqlResult l = tx.Execute(
            QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, unit, qnt, price, amount, tax) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, seq, m_spList->GetText(cDate, row), m_spList->GetText(cPName, row), m_spList->GetText(cUnit, row),
             VbVal(m_spList->GetText(cQnt, row)), VbVal(m_spList->GetText(cPrice, row)), VbVal(m_spList->GetText(cAmount, row)),
             VbVal(m_spList->GetText(cTax, row))});
        return l.Ok();
    });
    // A sequence below 1 counts as a failure too, since later edits could not find such a line.
    // The caller gets -1 and must not put it into the row.
    if (!res.Ok() || seq < 1) {
        seq = -1;
        // The form's own message appears only when the result carries no database error number;
        // headerFailed picks which of the two it is.
        if (res.ErrorNumber() == 0)
            modMsgBox::MsgWarn(headerFailed ? QStringLiteral("자료 저장중 Master에서 오류가 발생했습니다.")
                                                          : QStringLiteral("자료 저장중 Detail에서 오류가 발생했습니다."));
        return false;
    }
    if (newInvoice) {
        const bool was = m_loading;
        m_loading = true;
        // The code is shown only after the transaction has succeeded, so a failed first line
        // leaves the invoice new and the next try writes the header again.
        m_lblCode->setText(code);
        m_sShownDate = issueDate;
        m_loading = was;
        lblCode_Change();
    }
    return true;
}

bool FrmTax_immd::UpdateDetail(const QString& code, int seq, const QString& column, const QString& value,
                               const QString& oldValue, int col, int row)
{
    const QString name = column.toLower();
    // Without a sequence number the statement could not name its line, so nothing is written.
    if (seq <= 0) {
        modMsgBox::MsgWarn(QStringLiteral("내역순번 정의 오류입니다."));
        return false;
    }
    QString sets;
    SqlValues values;
    double amount = 0, tax = 0;
    bool newAmounts = false;
    double price = VbVal(m_spList->GetText(cPrice, row));
    bool newPrice = false;
    if (name == QLatin1String("qnt") || name == QLatin1String("price")) {
        sets = name + QStringLiteral(" = ?");
        values.push_back(SqlValue(VbVal(value)));
        // The edited value's predecessor comes from oldValue and the other one from its cell.
        // Changing quantity 2 to 3 at 1000 with separate VAT passes 2 and 1000; CalcAmount then
        // works from 3000.
        const double prevQ = name == QLatin1String("qnt") ? VbVal(oldValue) : VbVal(m_spList->GetText(cQnt, row));
        const double prevP = name == QLatin1String("price") ? VbVal(oldValue) : price;
        newAmounts = CalcAmount(prevQ, prevP, amount, tax, row);
    } else if (name == QLatin1String("amount") && price == 0 && VbVal(m_spList->GetText(cTax, row)) == 0) {
        // A line without price: the typed amount is the line's total, and the
        // unit price is that total over the quantity.
        double q = VbVal(m_spList->GetText(cQnt, row));
        if (q == 0)
            q = 1;
        const double total = VbVal(value);
        price = modMath::RoundNum(total / q, modMain::PriceDecimals);
        newPrice = true;
        // Typing 11000 for quantity 2 with VAT included stores price 5500, amount 10000 and tax
        // 1000. The typed amount is thus replaced by its share without tax.
        splitTotal(modMath::RoundNum(total, modMain::AmountDecimals), windowVatMode(), amount, tax);
        newAmounts = true;
        // Only the price is named here. The amount is added with the tax below, so no column
        // appears twice in the statement.
        sets = QStringLiteral("price = ?");
        values.push_back(SqlValue(price));
    } else if (name == QLatin1String("amount") || name == QLatin1String("tax")) {
        // On a line that already has a price or a tax, the typed figure is stored as it is and the
        // other figures stay.
        sets = name + QStringLiteral(" = ?");
        values.push_back(SqlValue(VbVal(value)));
    } else if (name == QLatin1String("pname")) {
        // A new item refills its line: every refilled column is stored with it.
        sets = QStringLiteral("pname = ?, unit = ?, qnt = ?, price = ?, amount = ?, tax = ?");
        values.push_back(SqlValue(value));
        values.push_back(SqlValue(m_spList->GetText(cUnit, row)));
        for (int c : {cQnt, cPrice, cAmount, cTax})
            values.push_back(SqlValue(VbVal(m_spList->GetText(c, row))));
    } else {
        sets = name + QStringLiteral(" = ?");
        values.push_back(SqlValue(value));
    }
    // The values are bound by position, so they must be pushed in the order their columns are
    // added, with the code and the sequence last.
    if (newAmounts) {
        sets += QStringLiteral(", amount = ?, tax = ?");
        values.push_back(SqlValue(amount));
        values.push_back(SqlValue(tax));
    }
    values.push_back(SqlValue(code));
    values.push_back(SqlValue(seq));
    const SqlResult r =
        modMySQL_Func::Execute(QStringLiteral("UPDATE taxlist_d SET ") + sets + QStringLiteral(" WHERE code = ? AND seq = ?"), values);
    if (r.Failed()) {
        r.Report(QStringLiteral("UpdateDetail"), ErrObjKind::Form, Name());
        return false;
    }
    // An update that changes nothing can mean equal values or a line that is gone. Only the second
    // is an error, so the line is looked up.
    if (r.NoChange() &&
        modMySQL_Func::GetSqlValue(QStringLiteral("SELECT seq FROM taxlist_d WHERE code = ? AND seq = ?"), {code, seq}).isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("수정할 내역을 찾을 수 없습니다. 다른 곳에서 삭제되었을 수 있습니다."));
        return false;
    }
    // The calculated figures reach the grid only after they are stored. After a refusal the cells
    // are untouched here, and the caller reloads the line.
    if (newPrice)
        m_spList->SetText(cPrice, row, price);
    if (newAmounts) {
        m_spList->SetText(cAmount, row, amount);
        m_spList->SetText(cTax, row, tax);
    }
    (void)col;
    return true;
}

void FrmTax_immd::reloadLine(int row)
{
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT dealdate, pname, unit, qnt, price, amount, tax FROM taxlist_d WHERE code = ? AND seq = ?"),
        {Code(), GetLineSeq(row)});
    // If the line can't be read, the row is left as it stands.
    if (q.RowCount() == 0)
        return;
    const SqlRow r = q.Row(0);
    for (int c : {cDate, cPName, cUnit})
        m_spList->SetText(c, row, r.Text(c - 1));
    for (int c : {cQnt, cPrice, cAmount, cTax})
        m_spList->SetText(c, row, r.Num(c - 1));
}

// ---------------------------------------------------------------- keys

void FrmTax_immd::deleteLine()
{
    const int row = m_spList->ActiveRow();
    const int seq = GetLineSeq(row);
    // The input row is not stored, so there is nothing to delete in it.
    if (Code().isEmpty() || seq == 0 || row == m_spList->MaxRows()) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 먼저 선택하세요."));
        m_spList->setFocus();
        return;
    }
    // The grid's mode is changed only while the question is open and is put back before the answer
    // is looked at, so that a refusal also leaves it as it was.
    const int mode = m_spList->OperationMode();
    m_spList->SetOperationMode(3);
    const int ans = modMsgBox::MsgYesNo(QStringLiteral("선택된 내역을 삭제하시겠습니까?"), QStringLiteral("계산서 내역 삭제"), false);
    m_spList->SetOperationMode(mode);
    if (ans != modMsgBox::AnsYes) {
        m_spList->setFocus();
        return;
    }
    // The last line takes its header with it, in one transaction.
    const bool last = m_spList->MaxRows() == 2;
    long long removed = 0;
    const SqlResult r = SqlTransaction::Run([&](SqlTransaction& tx) {
        const SqlResult d = tx.Execute(QStringLiteral("DELETE FROM taxlist_d WHERE code = ? AND seq = ?"), {Code(), seq});
        removed = d.Affected();
        if (!d.Ok())
            return false;
        // The header goes only if this call really removed the line. If the line was already gone,
        // nothing is deleted, and the zero count is reported below.
        if (last && removed > 0 && !tx.Execute(QStringLiteral("DELETE FROM taxlist_m WHERE code = ?"), {Code()}).Ok())
            return false;
        return true;
    });
    if (!r.Ok() || removed == 0) {
        if (r.ErrorNumber() == 0)
            modMsgBox::MsgWarn(QStringLiteral("삭제도중 오류가 발생했습니다."));
        m_spList->setFocus();
        return;
    }
    int gone = row;
    // The row leaves the grid only after the transaction has succeeded; the totals are then summed
    // again from the rows that remain.
    modSpread60::DeleteSpreadRow(m_spList, gone, true, true);
    SetTotalFormula();
    if (last) {
        // With the header gone the window is back to an unsaved invoice: the input row stays, and
        // the next item stored there writes a new header.
        m_lblCode->clear();
        lblCode_Change();
    }
}

void FrmTax_immd::spList_KeyDown(int* key, int shift)
{
    const int k = *key;
    // Remembered for the closing editor and for spList_LeaveCell, which have no other way to tell
    // Enter from another way of leaving the cell.
    if (k == VbKeys::Return)
        m_bEnter = true;
    // Going up from the input row is only noted here. LeaveCell then leads the caret to the
    // quantity of the line above, instead of the cell straight above.
    if (k == VbKeys::Up && m_spList->ActiveRow() == m_spList->MaxRows() && m_spList->ActiveCol() != cQnt) {
        m_bUp = true;
        return;
    }
    m_bUp = false;
    // F1 plus 3 is F4, the key that the invoice deletion prompt names for removing a single line.
    if (k == VbKeys::F1 + 3) {
        deleteLine();
        *key = 0;
        return;
    }
    modSpread60::SpreadKeyDown(m_spList, k, shift);
}

void FrmTax_immd::spList_KeyPress(int ascii)
{
    if (ascii == 13)
        m_bEnter = true;
}

void FrmTax_immd::moveLater(int col, int row)
{
    m_spList->SetActiveCellLater(col, row);
}

void FrmTax_immd::spList_LeaveCell(int col, int row, int newCol, int newRow, bool* cancel)
{
    // The cursor is steered within the move, never after it: keys typed
    // ahead meanwhile would land in the cell Enter left. The Enter is this
    // move's alone: the steered move that follows is not Enter's again.
    const int input = m_spList->MaxRows();
    const bool enter = m_bEnter;
    // Cleared before the caret is moved, because SetActiveCell can lead back into this handler;
    // the earlier copy serves the current move.
    m_bEnter = false;
    // No target row means that no cell of the grid is entered, so there is nothing to steer.
    if (newRow <= 0)
        return;
    if (newRow != row) {
        // An input row without an item is entered at the item, because spList_EditMode would
        // refuse the columns after it. Without the column test, the steered move would be
        // redirected again.
        if (newRow == input && newCol != cPName && m_spList->GetText(cPName, input).isEmpty()) {
            *cancel = true;
            m_spList->SetActiveCell(cPName, input);
        } else if (row == input && newRow == row - 1 && m_bUp) {
            m_bUp = false;
            *cancel = true;
            m_spList->SetActiveCell(cQnt, newRow);
        }
        return;
    }
    // This is the line just stored: entering its item added a new input row, which made it the
    // last but one. Enter goes from the item to the quantity, and from there to the next item once
    // the line has an amount. With no amount the normal move goes on to the price.
    if (row == input - 1 && enter) {
        if (col == cQnt && VbVal(m_spList->GetText(cAmount, row)) != 0) {
            *cancel = true;
            m_spList->SetActiveCell(cPName, input);
        } else if (col == cPName) {
            *cancel = true;
            m_spList->SetActiveCell(cQnt, row);
        }
    }
}
