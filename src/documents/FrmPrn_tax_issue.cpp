// The issue of marked sales as invoices, its withdrawal, and the deletion of
// issued invoices (with their rows on the tax-invoice hub).
#include "documents/FrmPrn_tax.h"
#include "documents/TaxHub.h"
#include "documents/TaxUi.h"

#include "core/db/SqlTransaction.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/CtlCommon.h"
#include "ui/controls/HCTerm.h"
#include "ui/grid/fpSpread.h"

#include <QCheckBox>
#include <QDate>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Appends a bound value, as the conditions are built.
template <class T>
SqlValues& operator<<(SqlValues& v, const T& x)
{
    v.push_back(SqlValue(x));
    return v;
}
// A stamp that another workstation took meanwhile is reported once per row.
const QString kNoStamp = QStringLiteral("계산서 번호 부여중 오류가 발생했습니다.");
}

// Stamps the invoice code on the sales behind one list row and returns the number of sales lines
// changed, 0 when none matched, or -1 when the statement failed. ProcTaxList relies on the
// difference: 0 drops the row from the invoice, -1 abandons the whole invoice. It works in the
// caller's transaction, so an abandoned invoice takes its stamps back with it.
int FrmPrn_tax::stampRow(SqlTransaction& tx, int row, const QString& code)
{
    // With this option a row is a single sale. The test for an empty taxlistno makes a sale that
    // was invoiced meanwhile count as 0 lines instead of being stamped over.
    if (PrnTypeOption() == 1) {
        const SqlResult r = tx.Execute(QStringLiteral("UPDATE sale SET taxlistno = ? WHERE code = ? AND taxlistno = ''"),
                                       {code, m_spList->GetText(cSaleNo, row).trimmed()});
        return r.Ok() ? int(r.Affected()) : -1;
    }
    // Exactly the lines the list summed into the row.
    QStringList where = m_qWhere;
    // Copies, as the list's own conditions must survive for the next row. From here on conditions
    // and values grow in step, because the placeholders are filled by position.
    SqlValues values = m_qValues;
    where << QStringLiteral("s.ccode = ?") << TaxFreeExpr() + QStringLiteral(" = ?");
    // The value for TaxFreeExpr comes from the cell's tag and not from its text, which ProcTaxList
    // has already overwritten with the recalculated total.
    values << m_spList->GetText(cCCode, row) << TaxList::NumberValue(m_spList->GetCellTag(cTotal, row));
    if (m_qBySite) {
        where << QStringLiteral("s.gcode = ?");
        values << TaxList::NumberValue(m_spList->GetText(cGCode, row));
    }
    if (PrnTypeOption() == 2) {
        where << QStringLiteral("s.pcode = ?") << QStringLiteral("s.pname = ?") << QStringLiteral("s.pnorm = ?")
              << QStringLiteral("s.price = ?");
        // The hidden name column carries the product code in its tag and the bare product name in
        // its text; both are needed to find the lines again.
        values << m_spList->GetCellTag(cPNameOnly, row) << m_spList->GetText(cPNameOnly, row)
               << m_spList->GetText(cPNorm, row) << VbVal(m_spList->GetText(cPrice, row));
    }
    // SET stands before WHERE in the statement, so the invoice code must be the first value.
    SqlValues all{code};
    for (const SqlValue& v : values)
        all.push_back(v);
    // The join reaches the customer's person in charge as the list does.
    const SqlResult r = tx.Execute(
        QStringLiteral("UPDATE sale AS s JOIN customer AS c ON c.code = s.ccode SET s.taxlistno = ? WHERE ") +
            where.join(QStringLiteral(" AND ")),
        all);
    return r.Ok() ? int(r.Affected()) : -1;
}

// Works in three steps: it groups the marked rows into invoices and recalculates their amounts,
// reads the numbers to start from, then stores each invoice in a transaction of its own. A failed
// invoice therefore leaves those before and after it standing. Code, date and numbers reach the
// grid only after the transaction has succeeded.
void FrmPrn_tax::ProcTaxList()
{
    const QString issueDate =
        m_sIssueDate.isEmpty() ? CtlCommon::Today().toString(QStringLiteral("yyyy-MM-dd")) : m_sIssueDate;
    // The invoices of the run: rows of one key, every row its own in the summary.
    QList<QList<int>> invoices;
    QString lastKey;
    m_shownBeforeIssue.clear();
    for (int r = 1; r <= m_spList->MaxRows(); ++r) {
        if (!IsMarked(r))
            continue;
        const QString key = m_spList->GetText(cCCode, r) + m_spList->GetText(cCName, r);
        // The amounts as shown must be kept before the recalculation overwrites them;
        // CancelTaxList puts them back through restoreShown.
        m_shownBeforeIssue.insert(r, {m_spList->GetText(cSupply, r), m_spList->GetText(cVat, r), m_spList->GetText(cTotal, r)});
        double supply = VbVal(m_spList->GetText(cSupply, r)), vat = VbVal(m_spList->GetText(cVat, r)),
               total = VbVal(m_spList->GetText(cTotal, r));
        ReCalcVAT(m_iVatMode, supply, vat, total);
        m_spList->SetText(cSupply, r, supply);
        m_spList->SetText(cVat, r, vat);
        m_spList->SetText(cTotal, r, total);
        // Only neighbouring marked rows of one customer share an invoice: the customers A, A, B, A
        // give three invoices. Unmarked rows between them don't split a group, since they leave
        // lastKey alone.
        if (invoices.isEmpty() || key != lastKey || PrnTypeOption() == 0)
            invoices.append(QList<int>());
        invoices.last().append(r);
        lastKey = key;
    }
    TaxList::Numbers n;
    readNumbers(n);
    bool first = true;
    for (const QList<int>& rows : invoices) {
        // Numbers are used up only by a stored invoice. The first takes them as read, each later
        // one advances from the last that succeeded, and after a failure the next invoice tries
        // the same numbers again.
        TaxList::Numbers use = n;
        if (!first)
            TaxList::AdvanceNumbers(use);
        const int head = rows.first();
        const double vat0 = VbVal(m_spList->GetText(cVat, head)), total0 = VbVal(m_spList->GetText(cTotal, head));
        QString code;
        QList<int> done;
        const SqlResult res = SqlTransaction::Run([&](SqlTransaction& tx) {
            // The body can run again after RetryLater, so whatever an earlier attempt collected
            // must go first; the code is likewise fetched anew.
            done.clear();
            code = TaxList::NextSalesCode(m_spList->GetText(cDealDate, head), modMain::CurUserCode);
            if (code.isEmpty())
                return false;
            const SqlResult h = tx.Execute(
                QStringLiteral("INSERT INTO taxlist_m (code, taxsn, bookno, issueno, ocode, part, immd, taxtype, ccode, "
                               "issuedate, blank, bigo, recved) VALUES (?, ?, ?, ?, ?, 1, 0, ?, ?, ?, ?, ?, ?)"),
                {code, TaxList::NumberValue(use.serial), TaxList::NumberValue(use.book), TaxList::NumberValue(use.issue),
                 m_iOCode, TaxList::IsTaxFree(vat0, total0) ? 0 : 1, m_spList->GetText(cCCode, head), issueDate,
                 TaxList::NumberValue(m_spList->GetText(cBlank, head)), m_spList->GetText(cRemark, head), m_iRecved});
            // 1062 is MySQL's duplicate key error. Any other error gives the invoice up without a
            // further attempt.
            if (h.ErrorNumber() == 1062) {
                tx.RetryLater();  // the code was taken meanwhile: a new one
                return false;
            }
            if (!h.Ok())
                return false;
            int seq = 0;
            for (int r : rows) {
                const int stamped = stampRow(tx, r, code);
                if (stamped < 0)
                    return false;
                // A row without stamped sales gets no line, and seq doesn't move: if the second of
                // three rows drops out, the stored lines are numbered 1 and 2.
                if (stamped == 0)
                    continue;
                if (!TaxUi::StoreLine(tx, code, ++seq, m_spList, r, {cDealDate, cPName, cUnit, cQnt, cPrice, cSupply, cVat}))
                    return false;
                done.append(r);
            }
            // An invoice that covers no sales line is not kept.
            return !done.isEmpty();
        });
        // Nothing of a failed transaction is stored, so its rows must not be shown as issued.
        if (!res.Ok())
            done.clear();
        for (int r : rows) {
            if (!done.contains(r)) {
                if (res.Ok() || res.ErrorNumber() == 0)
                    modMsgBox::MsgInfo(kNoStamp);
                continue;
            }
            // PrnReport, ExportETaxSheet and CancelTaxList find the invoice of a row through this
            // cell.
            m_spList->SetText(cTaxCode, r, code);
            m_spList->SetText(cIssueDate, r, issueDate);
            m_spList->SetText(cSerial, r, use.serial);
            m_spList->SetText(cBook, r, use.book);
            m_spList->SetText(cIssue, r, use.issue);
        }
        if (!done.isEmpty()) {
            n = use;
            first = false;
            showNumbers(n);
        }
    }
}

void FrmPrn_tax::CancelTaxList()
{
    // A withdrawn row reads as never issued: no issue date, serial, book or
    // number of an invoice that is no longer stored, and the figures of its
    // sales. An invoice the server kept (its removal failed, and was told)
    // stays shown as issued.
    QString last;
    int lastRemoved = 0;
    for (int r = 1; r <= m_spList->MaxRows(); ++r) {
        if (!IsMarked(r))
            continue;
        const QString code = m_spList->GetText(cTaxCode, r).trimmed();
        // A row that got no invoice still had its amounts recalculated, so they are put back too.
        if (code.isEmpty() || code == QStringLiteral("미발행")) {
            restoreShown(r);
            continue;
        }
        // The result of one removal serves all following rows of the same code, so an invoice of
        // three rows is removed by one call.
        if (code != last) {
            lastRemoved = TaxList::RemoveInvoice(code, 1);
            last = code;
        }
        if (lastRemoved < 0)
            continue;
        for (int c : {cTaxCode, cIssueDate, cSerial})
            m_spList->SetText(c, r, QStringLiteral("미발행"));
        for (int c : {cBook, cIssue})
            m_spList->SetText(c, r, QString());
        restoreShown(r);
    }
    m_shownBeforeIssue.clear();
    // Run after the removals, so that the withdrawn invoices no longer count.
    nextNumbers();
}

// Puts back the exact texts saved by ProcTaxList. A row without a saved entry yields an empty list
// and stays as it is.
void FrmPrn_tax::restoreShown(int row)
{
    const QStringList shown = m_shownBeforeIssue.value(row);
    if (shown.size() != 3)
        return;
    m_spList->SetText(cSupply, row, shown[0]);
    m_spList->SetText(cVat, row, shown[1]);
    m_spList->SetText(cTotal, row, shown[2]);
}

void FrmPrn_tax::DelTaxList()
{
    // A hidden delete button switches the function off as a whole, for every way of calling it.
    if (!m_chkRePrn->isChecked() || m_iImmdMode == 1 || m_btnRecDel->isHidden())
        return;
    if (MarkCount() == 0) {
        modMsgBox::MsgInfo(QStringLiteral("삭제할 자료를 선택 후 [F4]나 [Del]키를 누르세요."));
        m_spList->setFocus();
        return;
    }
    if (modMsgBox::MsgYesNo(QStringLiteral("선택된 발행내역 자료를 삭제하시겠습니까?\n\n삭제시 동일한 계산서 번호가 한꺼번에 모두다 "
                                           "삭제됩니다.\n삭제된 자료는 신규발행이 가능합니다.\n\n※전자세금계산서가 발행된 자료는 "
                                           "메일발송여부를 확인바랍니다.\n\n"),
                            AppEnv::AppTitle(), true) != modMsgBox::AnsYes) {
        m_spList->setFocus();
        return;
    }
    QString last;
    for (int r = 1; r <= m_spList->MaxRows(); ++r) {
        if (!IsMarked(r))
            continue;
        const QString code = m_spList->GetText(cTaxCode, r).trimmed();
        if (code == last) {
            m_spList->SetText(cTaxCode, r, QStringLiteral("미발행"));
            continue;
        }
        last = code;
        // An invoice issued through the hub goes there first: the sales stay
        // invoiced while its electronic invoice stands.
        const int idx = TaxList::NumberValue(m_spList->GetText(cETaxNo, r));
        // Only a positive value is a hub index. Zero, and the -1 that ExportETaxSheet writes, go
        // straight to the local removal.
        if (idx > 0) {
            if (!TaxHub::Open()) {
                modMsgBox::MsgInfo(QStringLiteral("전자세금계산서 서버에 접속할 수 없어 삭제하지 못했습니다.(") +
                                   QString::number(r) + QStringLiteral("행)"));
                continue;
            }
            // The site comes from the stored invoice, not from the window's present choice,
            // because the hub call is made in the name of the issuer.
            const int site = TaxList::NumberValue(modMySQL_Func::GetSqlValue(
                QStringLiteral("SELECT ocode FROM taxlist_m WHERE code = ?"), {code}));
            const SqlResult h = TaxHub::RemovePublished(idx, TaxHub::Issuer(site));
            if (h.Failed()) {
                h.Report(QStringLiteral("DelTaxList"), ErrObjKind::Form, Name());
                continue;
            }
            // When the hub changed nothing the clerk is told, but the local removal below still
            // runs, so an invoice already gone from the hub doesn't stay stuck here.
            if (h.NoChange())
                modMsgBox::MsgInfo(QStringLiteral("전자계산서 삭제를 실패하였습니다.(") + QString::number(r) +
                                   QStringLiteral("행)\n이미 삭제 되었을수도 있습니다."));
        }
        const int removed = TaxList::RemoveInvoice(code, 1);
        if (removed > 0)
            m_spList->SetText(cTaxCode, r, QStringLiteral("미발행"));
        else
            modMsgBox::MsgInfo(QStringLiteral("발행내역 삭제중 오류가 발생했습니다."));
    }
    modTindrel::ShowFloatNotice(QStringLiteral("발행내역 자료를 삭제하였습니다."), 500);
    btnQuery_Click();
}
