/*
 * Carries the steps the tax invoice windows have in common: checking a period, marking rows,
 * totalling a queried list and moving lines between the grid and taxlist_d. A query runs through
 * ClearForQuery, the window's own filling of rows, then AddTotals, which takes the row number the
 * first one returned. Marks are set through the window's callback; the functions here work out
 * which rows it gets.
 */
#include "documents/TaxUi.h"
#include "core/db/SqlResult.h"
#include "core/db/SqlTransaction.h"
#include "core/util/VbVal.h"
#include "ui/grid/GridMenu.h"
#include "ui/grid/TaskForm.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/modSpread60.h"
#include <QApplication>
#include <QDate>
#include <QRadioButton>
#include <QVBoxLayout>

namespace TaxUi {
QString PeriodDate(const QString& s)
{
    // A day that does not exist, such as "2026-02-30", fails to parse and gives the empty string.
    const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

bool PeriodValid(HCTerm* period)
{
    if (!PeriodDate(period->Text1()).isEmpty() && !PeriodDate(period->Text2()).isEmpty())
        return true;
    modMsgBox::MsgInfo(QStringLiteral("날짜 입력형식이 잘못되었거나, 존재하지 않는 날짜입니다."));
    period->setFocus();
    return false;
}

int Chosen(QRadioButton* const* options, int n)
{
    for (int i = 0; i < n; ++i)
        if (options[i]->isChecked())
            return i;
    return 0;
}

void MarkAll(fpSpread* sp, bool on, const SetMark& set)
{
    sp->SetReDraw(false);
    // Stops before the last row, which holds the totals; an empty list runs no step.
    for (int r = 1; r < sp->MaxRows(); ++r)
        set(r, on);
    sp->SetReDraw(true);
}

void ToggleBlock(fpSpread* sp, int row, int row2, int col2, const std::function<bool(int)>& marked, const SetMark& set)
{
    sp->SetReDraw(false);
    // A block dragged upwards has row greater than row2, so the ends are put in order first: 5 to
    // 2 toggles rows 2 to 5. Row 0 and below are left out.
    for (int r = std::max(std::min(row, row2), 1); r <= std::max(row, row2); ++r)
        set(r, !marked(r));
    sp->SetReDraw(true);
    sp->SetActiveCell(col2, row2);
}

void MarkMerged(fpSpread* sp, int col, int row, int lineCol, bool on, const SetMark& set)
{
    if (col >= lineCol) {
        set(row, on);
        return;
    }
    int first = row, last = row;
    modSpread60::GetMergeRange(sp, row, col, first, last);
    for (int r = first; r <= last; ++r)
        set(r, on);
}

void WireGrid(TaskForm* frm, fpSpread* sp)
{
    GridMenu::Setup menu;
    menu.subTotals = true;
    menu.keys = false;
    GridMenu::Wire(frm, sp, menu);
}

void WireMarkList(TaskForm* frm, fpSpread* sp, std::function<void(int key)> onKey)
{
    // The handler is copied into the connection, which outlives this call and ends with the form.
    // A key that was handled is set to 0 so that the grid does not act on it as well.
    QObject::connect(sp, &fpSpread::KeyDown, frm, [frm, sp, onKey](int* key, int shift) {
        frm->Guarded("spList_KeyDown", [&] {
            const int k = *key;
            if (k == VbKeys::Space || k == VbKeys::Return || k == VbKeys::Delete) {
                onKey(k);
                *key = 0;
            } else {
                modSpread60::SpreadKeyDown(sp, k, shift);
            }
        });
    });
    WireGrid(frm, sp);
}

int ClearForQuery(fpSpread* sp)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sp->SetReDraw(false);
    // Read before the rows go, since an emptied list no longer has that row. The wait cursor and
    // the drawing stay switched for the caller to restore after filling.
    const int keepRow = sp->ActiveRow();
    sp->SetMaxRows(0);
    return keepRow;
}

void AddTotals(fpSpread* sp, int labelCol, int keepRow, const std::vector<int>& sumCols, int groupCol, int subLabelCol)
{
    // Counted before the total row is added, so a kept row past the data, say 12 when 8 rows came
    // back, falls back to row 1.
    const int rows = sp->MaxRows();
    sp->SetActiveCell(labelCol, keepRow >= 1 && keepRow <= rows ? keepRow : 1);
    modSpread60::AddGrandTotalRow(sp, labelCol, true, QStringLiteral("[합 계]"));
    for (int c : sumCols)
        modSpread60::SetColSumFormula(sp, c);
    modSpread60::InsertSubTotal(sp, groupCol, sumCols, 3, subLabelCol, 0, 1, true);
}

void FillRecordedLine(fpSpread* sp, int r, const SqlRow& row, const LineCols& c)
{
    const auto t = [&](const char* name) { return row.Text(QString::fromLatin1(name)); };
    sp->SetText(c.issueDate, r, t("issuedate"));
    sp->SetText(c.serial, r, t("taxsn").rightJustified(6, QLatin1Char('0')));
    sp->SetText(c.dealDate, r, t("dealdate"));
    sp->SetText(c.pname, r, t("pname"));
    sp->SetText(c.unit, r, t("unit"));
    const double qnt = row.Num(QStringLiteral("qnt")), price = row.Num(QStringLiteral("price"));
    if (qnt != 0)
        sp->SetText(c.qnt, r, qnt);
    if (price != 0)
        sp->SetText(c.price, r, price);
    const double amount = row.Num(QStringLiteral("amount")), tax = row.Num(QStringLiteral("tax"));
    sp->SetText(c.supply, r, amount);
    sp->SetText(c.vat, r, tax);
    sp->SetText(c.total, r, amount + tax);
}

QVBoxLayout* TopPanel(QWidget* owner, QWidget*& panel)
{
    panel = new QWidget(owner);
    panel->setObjectName(QStringLiteral("pnlTop"));
    auto* top = new QVBoxLayout(panel);
    top->setContentsMargins(0, 0, 0, 0);
    return top;
}

bool StoreLine(SqlTransaction& tx, const QString& code, int seq, fpSpread* sp, int r, const IssuedCols& c)
{
    // The number cells go from text through VbVal; on false the rollback is left to the owner of
    // the transaction.
    return tx.Execute(QStringLiteral("INSERT INTO taxlist_d (code, seq, dealdate, pname, unit, qnt, price, amount, tax) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {code, seq, sp->GetText(c.dealDate, r), sp->GetText(c.pname, r), sp->GetText(c.unit, r),
                       VbVal(sp->GetText(c.qnt, r)), VbVal(sp->GetText(c.price, r)), VbVal(sp->GetText(c.amount, r)),
                       VbVal(sp->GetText(c.tax, r))})
        .Ok();
}
}
