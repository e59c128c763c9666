// The line grid of the free-form statement window: cell edits, the VAT
// recalculation, the cursor rules and deleting a line.
#include "deallist/FrmSlip_sale2.h"

#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "deallist/DealListCalc.h"
#include "deallist/DealListPrint.h"
#include "deallist/DealListStore.h"
#include "documents/StatementNumbering.h"
#include "ui/controls/HCDate.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/HCText.h"
#include "ui/controls/modMainFill.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/VbKeys.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modComboBox.h"
#include "ui/grid/modExcel_sp.h"
#include "ui/grid/modFrmCtrl.h"
#include "ui/grid/modInputBox.h"
#include "ui/grid/modMainLook.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSpreadPrint.h"

#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace DealCol;

namespace {
QString plain(double v) { return modMath::DecimalText(v); }
}

// ----------------------------------------------------------------- lines

DealLine FrmSlip_sale2::rowLine(int r) const
{
    const fpSpread* sp = m_spDetl;
    DealLine l;
    // The line number is the grid row itself, not the text of the Seq cell, which can still be 0
    // on the entry row when its line is about to be stored.
    l.seq = r;
    l.pname = sp->GetText(PName, r);
    l.unit = sp->GetText(Unit, r);
    l.qnt = VbVal(sp->GetText(Qnt, r));
    l.price = VbVal(sp->GetText(Price, r));
    l.amount = VbVal(sp->GetText(Amount, r));
    l.tax = VbVal(sp->GetText(Tax, r));
    l.pcode = sp->GetText(PCode, r);
    return l;
}

// Tells a new line from an edit by the row alone: the entry row is inserted, any other row is
// updated as line nRow of the open statement. The whole row is read from the grid, so callers must
// have the cells in place first. On a failed write it returns false and leaves the grid as it is.
bool FrmSlip_sale2::SaveDetail(int nRow)
{
    fpSpread* sp = m_spDetl;
    const DealLine l = rowLine(nRow);
    if (nRow != EntryRow()) {
        // Values already stored count as saved: only a failed or lost line is an error.
        const DealListStore::Write w = DealListStore::UpdateLine(m_nDealCode, nRow, l);
        if (w != DealListStore::Write::Done && w != DealListStore::Write::NoChange)
            return false;
        ShowTotals();
        return true;
    }
    const bool first = m_nDealCode == 0;
    DealHeader h;
    h.ocode = siteCode();
    h.ccode = m_fbCust->CODE();
    h.dealdate = m_hdField->Text();
    h.bigo = m_lblBigo->text();
    h.prebaln = VbVal(m_htbaln[0]->Text());
    h.curbaln = VbVal(m_htbaln[1]->Text());
    // InsertLine gets a copy of the code, so when a first line fails m_nDealCode is still 0 and
    // the next attempt counts as a first line again.
    long code = m_nDealCode;
    QString no;
    if (!DealListStore::InsertLine(code, no, h, nRow, l))
        return false;
    if (first) {
        m_nDealCode = code;
        m_lblSN->setText(DealListStore::ShownNo(no));
        fpSpread* ml = m_spMast;
        // The new statement goes in just above the total row, which is last. With 4 statements and
        // the total, MaxRows is 5, so it takes row 5 and the total moves to row 6. On an empty
        // list it takes row 1, after SetListTotal has run.
        const int at = std::max(1, ml->MaxRows());
        if (ml->MaxRows() == 0)
            SetListTotal();
        ml->SetMaxRows(ml->MaxRows() + 1);  // the insert drops the last row
        ml->InsertRows(at, 1);
        ml->SetText(DealListCol::Date, at, h.dealdate);
        ml->SetText(DealListCol::CName, at, m_fbCust->Text());
        ml->SetText(DealListCol::Lines, at, QStringLiteral("1"));
        ml->SetText(DealListCol::RowKey, at, QString::number(code));
        modSpread60::SetRowLock(ml, at, false, true);
        modSpread60::SetColSumFormula(ml, DealListCol::Total);
    }
    sp->SetText(Seq, nRow, QString::number(nRow));
    AddNewLine();
    return true;
}

void FrmSlip_sale2::AddDealList(int nRow) { SaveDetail(nRow); }

// The grid must already hold the new quantity and price; only the old ones come in as arguments.
// Callers write fAmount and fTax to the row only when this returns true.
bool FrmSlip_sale2::CalcLineAmount(double fOldQnt, double fOldPrice, double& fAmount, double& fTax, int nRow)
{
    DealListCalc::LineInput in;
    in.oldQnt = fOldQnt;
    in.oldPrice = fOldPrice;
    in.qnt = VbVal(m_spDetl->GetText(Qnt, nRow));
    in.price = VbVal(m_spDetl->GetText(Price, nRow));
    in.amount = VbVal(m_spDetl->GetText(Amount, nRow));
    in.tax = VbVal(m_spDetl->GetText(Tax, nRow));
    return DealListCalc::CalcLineAmount(in, VatOption(), fAmount, fTax);
}

// Turns the typed name into a product through the selection dialog, then rewrites the row and
// stores it. With nothing chosen, the cell gets back its text from the start of the edit and
// nothing is saved. Choosing again on a stored line also resets its quantity to 1.
void FrmSlip_sale2::productLookup(int Row, const QString& text)
{
    fpSpread* sp = m_spDetl;
    QString code;
    const QString rec = modMain_sel::SelProd(text, code, FormRegistry::MainWindow(), 2, true, true, QString());
    sp->setFocus();
    if (code.isEmpty()) {
        sp->SetText(PName, Row, m_sOldText);
        return;
    }
    // The record is one string with a NUL between fields, and value() gives an empty string for a
    // field that is not there. Name Rice with size 10kg becomes Rice(10kg).
    const QStringList f = rec.split(QChar(0));
    const QString size = f.value(1);
    sp->SetText(PName, Row, size.isEmpty() ? f.value(0) : f.value(0) + QLatin1Char('(') + size + QLatin1Char(')'));
    sp->SetText(Qnt, Row, QStringLiteral("1"));
    for (int c : {Price, Amount, Tax})
        sp->SetText(c, Row, QStringLiteral("0"));
    sp->SetText(PCode, Row, code);
    // Code 000000 leaves price, amount and tax at 0 and the unit cell as it was. For other codes
    // the price must be in the grid before CalcLineAmount, which reads it there.
    if (code != QLatin1String("000000")) {
        sp->SetText(Unit, Row, QString(f.value(4)).remove(QLatin1Char('|')));
        sp->SetText(Price, Row, plain(VbVal(f.value(3))));
        double a = 0, t = 0;
        if (CalcLineAmount(0, 0, a, t, Row)) {
            sp->SetText(Amount, Row, plain(a));
            sp->SetText(Tax, Row, plain(t));
        }
    }
    SaveDetail(Row);
}

// Runs at both ends of a cell edit. Mode 1 is the start and keeps the old text, which the end
// needs for the confirmation, for the recalculation and for undoing a product lookup.
void FrmSlip_sale2::spDetl_EditMode(int Col, int Row, int Mode, bool ChangeMade)
{
    fpSpread* sp = m_spDetl;
    if (Mode == 1) {
        m_sOldText = sp->GetText(Col, Row);
        m_bEnterKey = false;
        return;
    }
    const int entry = EntryRow();
    // Only lines above the last one ask for confirmation, and only if the cell held something.
    // With 3 lines the entry row is 4, so rows 1 and 2 ask while row 3, the line just typed, does
    // not.
    if (ChangeMade && Row < entry - 1 && !m_sOldText.isEmpty()) {
        if (!modSpread60::ReallyEdit(sp, m_sOldText, Col, Row, true))
            return;
    }
    // An unchanged cell is normally left alone; Enter in an empty name cell still goes on, to open
    // the product selection.
    if (!(ChangeMade || (Col == PName && sp->GetText(PName, Row).isEmpty() && m_bEnterKey)))
        return;
    if (Col == PName) {
        productLookup(Row, sp->GetText(PName, Row));
        return;
    }
    if (Col == Qnt || Col == Price) {
        // Only the edited column has a different old value. When the quantity goes from 2 to 3 at
        // price 500, the old pair is 2 and 500, and CalcLineAmount reads 3 and 500 from the grid.
        const double oldQ = Col == Qnt ? VbVal(m_sOldText) : VbVal(sp->GetText(Qnt, Row));
        const double oldP = Col == Price ? VbVal(m_sOldText) : VbVal(sp->GetText(Price, Row));
        double a = 0, t = 0;
        if (CalcLineAmount(oldQ, oldP, a, t, Row)) {
            sp->SetText(Amount, Row, plain(a));
            sp->SetText(Tax, Row, plain(t));
        }
    }
    SaveDetail(Row);
}

void FrmSlip_sale2::spDetl_KeyDown(int* KeyCode, int)
{
    if (*KeyCode == VbKeys::Return) {
        m_bEnterKey = true;
    } else if (*KeyCode == VbKeys::F1 + 3) {
        *KeyCode = 0;
        if (m_spDetl->ActiveRow() >= 1) {
            btnRowDel_Click();
            if (m_nDealCode != 0)
                m_spDetl->setFocus();
        }
    }
}

void FrmSlip_sale2::spDetl_LeaveCell(int Col, int Row, int NewCol, int NewRow, bool* Cancel)
{
    fpSpread* sp = m_spDetl;
    const int entry = EntryRow();
    // Enter on the last stored line steers the cursor for fast typing: from the name to the
    // quantity, then from quantity or price to the name cell of the entry row. While the amount is
    // still 0 the grid makes its own move.
    if (NewRow == Row && Row == entry - 1 && m_bEnterKey) {
        if (Col == PName) {
            *Cancel = true;
            sp->SetActiveCell(Qnt, Row);
            return;
        }
        if ((Col == Qnt || Col == Price) && VbVal(sp->GetText(Amount, Row)) != 0) {
            *Cancel = true;
            sp->SetActiveCell(PName, entry);
            return;
        }
    }
    // A new line starts with its name, so entering the empty entry row at another column is sent
    // to the name cell.
    if (NewRow != Row && NewRow == entry && NewCol != PName && sp->GetText(PName, entry).isEmpty()) {
        *Cancel = true;
        sp->SetActiveCell(PName, entry);
    }
}

void FrmSlip_sale2::highlight(int row, bool on)
{
    fpSpread* sp = m_spDetl;
    sp->SetCol(-1);
    sp->SetRow(row);
    sp->SetBackColor(on ? fpSpread::RGB(255, 255, 192) : fpSpread::RGB(255, 255, 255));
}

void FrmSlip_sale2::OptVat_Click(int Index)
{
    // Setting the option from code, while a statement is loaded or filled, must not bring up the
    // question or rewrite lines.
    if (!Visible() || m_nDealCode == 0 || m_bLoading || m_filling)
        return;
    fpSpread* sp = m_spDetl;
    const int active = std::max(1, sp->ActiveRow());
    const QString rule(46, QLatin1Char('-'));
    highlight(active, true);
    const int a = modMsgBox::ShowBox(
        QStringLiteral("현재 선택된 전표의 부가세를 어떻게 처리할지를 선택하세요.\r\n\r\n전표내 모든 거래내역(화면좌측)의 부가세를 새로 "
                       "계산할까요?\r\n\r\n(단, 수량/단가가 입력된 자료만 처리됩니다.)\r\n\r\n\r\n") +
            rule +
            QStringLiteral("\r\n\r\n[    예    ] : 모두 새로 계산\r\n\r\n[ 아니오 ] : 선택된 하나의 순번만 새로 계산\r\n\r\n[ 취   소 ] : "
                           "현재상태를 유지(새로 계산안함)\r\n\r\n") +
            rule,
        QString(), modMsgBox::StyleYesNoCancel | modMsgBox::StyleQuestion | modMsgBox::StyleDefaultButton3);
    highlight(active, false);
    if (a == modMsgBox::AnsCancel)
        return;
    // The range may include the entry row, because rows whose Seq is 0 or empty are skipped below.
    int from = 1, to = EntryRow();
    if (a == modMsgBox::AnsNo) {
        if (VbVal(sp->GetText(Seq, active)) == 0) {
            highlight(active, true);
            modMsgBox::MsgInfo(QStringLiteral("현재 선택된 순번은 자료가 입력되어\r\n있지 않아 계산을 할 수 없습니다."));
            highlight(active, false);
            sp->setFocus();
            return;
        }
        from = to = active;
    }
    for (int r = from; r <= to; ++r) {
        if (VbVal(sp->GetText(Seq, r)) == 0)
            continue;
        // Quantity times price is the full sum that Split divides by the chosen option: 3 at 1250
        // gives 3750. A product of 0 is skipped, which keeps an amount typed without quantity or
        // price.
        const double t = modMath::RoundNum(VbVal(sp->GetText(Qnt, r)) * VbVal(sp->GetText(Price, r)), 0);
        if (t == 0)
            continue;
        double s = 0, v = 0;
        DealListCalc::Split(t, Index, s, v);
        if (VbVal(sp->GetText(Amount, r)) != s || VbVal(sp->GetText(Tax, r)) != v) {
            sp->SetText(Amount, r, plain(s));
            sp->SetText(Tax, r, plain(v));
            SaveDetail(r);
        }
    }
    ShowTotals();
    sp->setFocus();
}

void FrmSlip_sale2::btnRowDel_Click()
{
    if (m_nDealCode == 0)
        return;
    fpSpread* sp = m_spDetl;
    int row = sp->ActiveRow();
    if (row < 1 || VbVal(sp->GetText(Seq, row)) == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 줄을 먼저 선택하세요."));
        sp->setFocus();
        return;
    }
    highlight(row, true);
    const int a = modMsgBox::MsgYesNo(QStringLiteral("정말로 선택된 거래내역을 삭제하시겠습니까"), QString(), false);
    highlight(row, false);
    sp->setFocus();
    if (a != modMsgBox::AnsYes)
        return;
    const long code = m_nDealCode;
    // The store is changed first and the grid only follows its answer. Statement means that the
    // whole statement went with the line, so its list row is removed and the left side starts
    // afresh.
    switch (DealListStore::DeleteLine(code, row)) {
    case DealListStore::LineDelete::Failed:
        modMsgBox::MsgWarn(QStringLiteral("삭제도중 오류가 발생했습니다."));
        sp->setFocus();
        return;
    case DealListStore::LineDelete::Statement:
        removeListRow(code);
        btnNew_Click();
        return;
    case DealListStore::LineDelete::Line:
        break;
    }
    // The grid keeps the row count it had before the deletion, and the lock of its last row is set
    // again.
    const int rows = sp->MaxRows();
    sp->DeleteRows(row, 1);
    sp->SetMaxRows(rows);
    modSpread60::SetRowLock(sp, rows, false, true);
    modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
    for (int r = row; r <= rows; ++r)
        if (!sp->GetText(Seq, r).isEmpty())
            sp->SetText(Seq, r, QString::number(r));
    const int entry = EntryRow();
    sp->SetText(Seq, entry, QStringLiteral("0"));
    m_lblListCnt->setText(QString::number(entry - 1).rightJustified(3, QLatin1Char('0')));
    SetSumCells();
    if (const int r = listRowOf(code))
        m_spMast->SetText(DealListCol::Lines, r, QString::number(entry - 1));
}
