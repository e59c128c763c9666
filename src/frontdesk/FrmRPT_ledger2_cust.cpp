// The customer side of the front-desk ledger: the panel, the customer list
// and its search, the look-up log, memo and account, and the customer's
// actions (editor, pre-payment, free-form statement, tracking, repair).
#include "frontdesk/FrmRPT_ledger2.h"
#include "books/BooksWindow.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/Clock.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/VbSettings.h"
#include "core/util/modMsgBox.h"
#include "core/util/modVerifyRule.h"
#include "masters/MasterOpen.h"
#include "deallist/FrmSlip_sale2.h"
#include "frontdesk/FrontDeskForms.h"
#include "receipts/FrmSlip_recv.h"
#include "ui/controls/HCText.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modFrmCtrl.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QUrl>

namespace {
constexpr long kRed = fpSpread::RGB(255, 0, 0);

// The low byte of the number is red, the next green, the next blue, so each is cut out separately
// for the #rrggbb style. Zero removes the style and gives the label its default colour back, which
// means black cannot be asked for explicitly.
void setColour(QLabel* l, long rgb)
{
    l->setStyleSheet(rgb == 0 ? QString() : QStringLiteral("color: #%1%2%3;")
                                                    .arg(rgb & 0xff, 2, 16, QLatin1Char('0'))
                                                    .arg((rgb >> 8) & 0xff, 2, 16, QLatin1Char('0'))
                                                    .arg((rgb >> 16) & 0xff, 2, 16, QLatin1Char('0')));
}

// Kind 1 is logged by fbCust_AfterFind, kinds 2 and 3 by RecSave for a changed and a new waiting
// sale. An unknown kind shows as an empty cell.
QString kindText(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("조회");
    case 2: return QStringLiteral("수정");
    case 3: return QStringLiteral("등록");
    default: return {};
    }
}

// An open window of that name is unloaded first, so the caller fills a new one without leftovers
// of the last use. The result is null when the name is not registered, and the callers'
// qobject_cast passes that null on, so they must test it.
TaskForm* freshWindow(const QString& name)
{
    if (TaskForm* old = FormRegistry::Find(name))
        old->Unload();
    return FormRegistry::IsRegistered(name) ? FormRegistry::Get(name) : nullptr;
}
}

void FrmRPT_ledger2::fbCust_AfterFind(bool Succ)
{
    if (!Succ)
        return;
    // The query runs before the log code is zeroed and the look-up is logged as kind 1. The same
    // field is handed to the log again when RecSave stores a line for this customer.
    btnQuery_Click();
    m_nQueryLogCode = 0;
    if (FrontDeskForms::Current().writeCustQueryLog && !fbCust()->CODE().isEmpty())
        FrontDeskForms::Current().writeCustQueryLog(fbCust()->CODE(), 1, m_nQueryLogCode);
}

// This fills only the find box, and the caller has to run btnQuery_Click afterwards. Unless the
// customer comes from a look-up, a code other than the one on the panel starts with a zero log
// code.
void FrmRPT_ledger2::takeCustomer(const QString& name, const QString& code, bool viaLookup)
{
    if (!viaLookup && code != m_sCustCode)
        m_nQueryLogCode = 0;
    fbCust()->SetText(name);
    fbCust()->SetCODE(code);
}

// The find box keeps its customer; the panel, the delivery data and the rows of both lists go.
// Emptying m_sCustCode matters as well: without that, DispCustInfo would take the same customer as
// already shown and return without reading.
void FrmRPT_ledger2::ClearCustInfo()
{
    for (QLabel* l : m_pnlInfo)
        l->clear();
    setColour(m_pnlInfo[10], 0);
    m_sCustCode.clear();
    m_txtBigo->setPlainText(QString());
    m_htAccount->SetText(QString());
    for (QString& d : m_deliv)
        d.clear();
    spList()->SetMaxRows(0);
    m_spRList->SetMaxRows(0);
}

void FrmRPT_ledger2::DispCustInfo(const QString& code)
{
    // The customer already on the panel is not read again. A caller that needs fresh data, as
    // SyncUpdateCust does after an edit, must call ClearCustInfo first.
    if (code.isEmpty() || code == m_sCustCode)
        return;
    ClearCustInfo();
    // A missing group, type or person leaves its cell empty, the customer shown.
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT c.code, c.compalias, c.recename, c.curn_baln_sale - c.curn_baln_buy, c.email, c.emaildomain,"
                       " c.ceoname, u.name, (SELECT MAX(s.dealdate) FROM sale AS s WHERE s.ccode = c.code), c.bigo, t.name,"
                       " c.compsn, g.name, c.`note`, c.telno1, c.telno3, c.telno5, c.hpno, c.recetel, c.telno2, c.telno4,"
                       " c.telno6, c.fax, c.recehp, c.addr1, c.addr2, c.addr41, c.addr42, c.zip4,"
                       " (SELECT COUNT(*) FROM specialzip AS z WHERE z.zipcode = c.zip4 AND c.zip4 <> '')"
                       " FROM customer AS c LEFT JOIN custgroup AS g ON c.gcode = g.code"
                       " LEFT JOIN custtype AS t ON c.c_custtype = t.code LEFT JOIN local_user AS u ON c.charge = u.code"
                       " WHERE c.code = ?"),
        {code});
    if (q.Failed()) {
        q.Report(QStringLiteral("DispCustInfo"), ErrObjKind::Form, Name());
        // The panel is already cleared here and m_sCustCode is empty, so a later call with the
        // same code tries the query again instead of returning early.
        return;
    }
    if (q.Empty())
        return;
    // Values are fetched by their position in the SELECT, 0 to 29. A column added in the middle
    // shifts every index after it, including the telephone loop and the delivery block; one added
    // at the end shifts none.
    const SqlRow r = q.Row(0);
    m_sCustCode = r.Text(0);
    m_pnlInfo[0]->setText(r.Text(1));
    m_pnlInfo[17]->setText(r.Text(2));
    // The balance is what the customer owes from sales less what is owed to it from purchases, so
    // it can be negative.
    m_pnlInfo[8]->setText(modBasic::FormatDecNum(r.Num(3), modMain::AmountDecimals, true, true));
    // The mail address is stored in two parts. With a domain they are joined by @; without one the
    // first part is shown alone.
    m_pnlInfo[16]->setText(r.Text(5).isEmpty() ? r.Text(4) : r.Text(4) + u'@' + r.Text(5));
    m_pnlInfo[1]->setText(r.Text(6));
    m_pnlInfo[15]->setText(r.Text(7));
    m_pnlInfo[12]->setText(r.Text(8));
    m_htAccount->SetText(r.Text(9));
    m_pnlInfo[13]->setText(r.Text(10));
    m_pnlInfo[11]->setText(r.Text(11));
    m_pnlInfo[14]->setText(r.Text(12));
    m_txtBigo->setPlainText(r.Text(13));
    // Entry k names the panel cell for result column 14 + k. The first, telno1 in column 14, goes
    // to cell 2; the fourth, hpno in column 17, goes to cell 18; the last, recehp in column 23,
    // goes to cell 21.
    const int tels[10] = {2, 3, 4, 18, 19, 5, 6, 7, 20, 21};
    for (int k = 0; k < 10; ++k)
        m_pnlInfo[tels[k]]->setText(r.Text(14 + k));
    m_pnlInfo[9]->setText(r.Text(24) + u' ' + r.Text(25));
    m_pnlInfo[10]->setText(r.Text(26) + u' ' + r.Text(27));
    // The delivery address turns red when its postal code is listed in specialzip. An empty postal
    // code never matches, because the subquery excludes it.
    setColour(m_pnlInfo[10], r.Int(29) > 0 ? kRed : 0);
    // The order is name, telephone, mobile, postal code and the two address lines. It must stay
    // that of the grid columns from DecName on, because firstProduct writes these six with DecName
    // + k and SyncUpdateCust pairs them with its own column list.
    m_deliv[0] = r.Text(2);
    m_deliv[1] = r.Text(18);
    m_deliv[2] = r.Text(23);
    m_deliv[3] = r.Text(28);
    m_deliv[4] = r.Text(26);
    m_deliv[5] = r.Text(27);
    // This is the text saveCustomerText compares with, so leaving the memo untouched sends no
    // UPDATE.
    m_sMemo = r.Text(13).trimmed();
}

void FrmRPT_ledger2::DispQueryLog(const QString& code)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_spListLog->SetReDraw(false);
    // The row has to be noted before the rows are dropped. It is a plain row number and not a log
    // entry, so after new entries the same position may hold another one.
    const int remembered = m_spListLog->ActiveRow();
    m_spListLog->SetMaxRows(0);
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT l.dealdate, u.name, l.logkind FROM custquerylog AS l INNER JOIN local_user AS u ON l.charge = u.code"
                       " WHERE l.ccode = ? ORDER BY l.code DESC"),
        {code});
    if (q.Failed())
        q.Report(QStringLiteral("DispQueryLog"), ErrObjKind::Form, Name());
    const int n = q.Ok() ? q.RowCount() : 0;
    m_spListLog->SetMaxRows(n);
    for (int i = 0; i < n; ++i) {
        const SqlRow r = q.Row(size_t(i));
        // Characters 5 to 9 are the month and day: 2024-03-15 shows as 03-15.
        m_spListLog->SetText(1, i + 1, r.Text(0).mid(5, 5));
        m_spListLog->SetText(2, i + 1, r.Text(1));
        m_spListLog->SetText(3, i + 1, kindText(r.Int(2)));
    }
    if (n > 0)
        m_spListLog->SetActiveCell(2, remembered > 0 && remembered <= n ? remembered : 1);
    // Redraw and the cursor are put back by hand, unlike in Refresh_RList, where a scope guard
    // does it. A return added further up would leave the grid frozen and the wait cursor on.
    m_spListLog->SetReDraw(true);
    QApplication::restoreOverrideCursor();
    if (n == 0 && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
}

void FrmRPT_ledger2::SearchCust()
{
    const QString word = m_htSearch->Text().trimmed();
    int remembered = 0;
    if (!BooksWindow::BeginCustomerSearch(m_spCList, word, remembered))
        return;
    // The last picked row refers to the list about to be replaced. It is forgotten here because
    // SelectCustRow hands it to PickCustomerRow together with the new row.
    m_nLastCustRow = -1;
    // The clerk's % and _ are letters of the name, not wildcards.
    const QString pattern = SqlLike::Contains(word);
    QString sql = QStringLiteral("SELECT code, compalias FROM customer WHERE part = 2 AND hidden = 0"
                                 " AND (compname LIKE ? ESCAPE '!' OR compalias LIKE ? ESCAPE '!' OR recename LIKE ? ESCAPE '!'");
    SqlValues v{pattern, pattern, pattern};
    // The telephone columns are searched only for a word made wholly of digits. An empty word
    // starts as false, since the loop alone would leave it true.
    bool numeric = !word.isEmpty();
    for (const QChar ch : word)
        numeric = numeric && ch.isDigit();
    if (numeric) {
        QString local;
        QString tel = word;
        tel.remove(u'-');
        tel = modVerifyRule::MyFormatTelNo(tel, local);
        // Each column adds one placeholder, so the eight values pushed below must match this list
        // in number; a ninth column needs a ninth value. The terms join the name conditions inside
        // the open bracket, which keeps part = 2 and hidden = 0 in force for them too.
        for (const char* col : {"telno1", "telno2", "telno3", "telno4", "telno5", "telno6", "fax", "hpno"})
            sql += QStringLiteral(" OR ") + QLatin1String(col) + QStringLiteral(" LIKE ? ESCAPE '!'");
        // The number is matched at its end, so the last digits of a telephone number are enough to
        // find the customer.
        for (int i = 0; i < 8; ++i)
            v.push_back(SqlLike::EndsWith(tel));
    }
    sql += QStringLiteral(") ORDER BY compalias, compname, code");
    const SqlResult q = modMySQL_Func::Query(sql, v);
    if (q.Failed())
        q.Report(QStringLiteral("SearchCust"), ErrObjKind::Form, Name());
    const int n = BooksWindow::FillCustomerList(m_spCList, q, 1);
    if (n > 0) {
        {
            // The grid's signals are held back while the cursor is placed, so the selection is
            // made once, by the explicit call to SelectCustRow after this block.
            const QSignalBlocker block(m_spCList);
            m_spCList->SetActiveCell(2, remembered > 0 && remembered <= n ? remembered : 1);
        }
        SelectCustRow(1);
    } else if (Visible()) {
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    }
}

void FrmRPT_ledger2::SelectCustRow(int row)
{
    const QString code = BooksWindow::PickCustomerRow(m_spCList, row, m_nLastCustRow);
    if (code.isEmpty())
        return;
    // The choice is not a look-up, hence false: picking another customer than the one on the panel
    // zeroes the log code before the query.
    takeCustomer(m_spCList->GetText(2, row), code, false);
    btnQuery_Click();
    if (Visible())
        m_spCList->setFocus();
}

// Writes the memo or the account of the window's customer when it changed;
// false when nothing was to be saved or the statement failed.
bool FrmRPT_ledger2::saveCustomerText(const char* column, const QString& text, QString& remembered, const QString& notice,
                                      const char* proc)
{
    // The customer is the one in the find box, not m_sCustCode. The column name goes into the
    // statement as text, so it must remain a constant of the program as in SaveMemo and
    // SaveAccount, while the typed text travels as a bound value.
    const QString code = fbCust()->CODE();
    if (code.isEmpty() || text == remembered.trimmed())
        return false;
    const SqlResult r = modMySQL_Func::Execute(
        QStringLiteral("UPDATE customer SET `") + QString::fromLatin1(column) + QStringLiteral("` = ? WHERE code = ?"), {text, code});
    if (r.Failed()) {
        r.Report(QString::fromLatin1(proc), ErrObjKind::Form, Name());
        return false;
    }
    // The remembered text changes only after the statement succeeded, so a failed save is tried
    // again the next time. The notice appears only if a row was really affected, although the
    // result is true either way.
    remembered = text;
    if (r.status() == SqlResult::Status::Done && r.Affected() > 0)
        modTindrel::ShowFloatNotice(notice, 500);
    return true;
}

// The names cross over: the memo box m_txtBigo is stored in the column note, while the column bigo
// holds the account written by SaveAccount. Text typed with no customer chosen is discarded.
void FrmRPT_ledger2::SaveMemo()
{
    if (fbCust()->CODE().isEmpty())
        m_txtBigo->setPlainText(QString());
    else
        saveCustomerText("note", m_txtBigo->toPlainText().trimmed(), m_sMemo, QStringLiteral("고객메모 수정이 완료되었습니다."),
                         "txtBigo_LostFocus");
}

void FrmRPT_ledger2::SaveAccount()
{
    if (fbCust()->CODE().isEmpty())
        m_htAccount->SetText(QString());
    else
        saveCustomerText("bigo", m_htAccount->Text().trimmed(), m_sAccount, QStringLiteral("고객계좌 수정이 완료되었습니다."),
                         "htField_LostFocus");
}

// The question shows the trimmed text, but the clipboard receives the cell's text as it stands,
// outer blanks included. A cell holding only blanks asks nothing.
void FrmRPT_ledger2::CopyCell(int index)
{
    const QString text = m_pnlInfo[index]->text().trimmed();
    if (text.isEmpty())
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("[") + text + QStringLiteral("] 를 클립보드로 복사하시겠습니까?")) != modMsgBox::AnsYes)
        return;
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setText(m_pnlInfo[index]->text());
}

void FrmRPT_ledger2::btnCustEdit_Click()
{
    if (BooksWindow::EditCustomer(this, m_sCustCode, btnQuery()->parentWidget()))
        spList()->setFocus();
}

void FrmRPT_ledger2::SyncUpdateCust(QWidget*, int)
{
    // The editor saved the customer it was opened for.
    const QString code = m_sCustCode.isEmpty() ? fbCust()->CODE() : m_sCustCode;
    if (code.isEmpty())
        return;
    // The code was read above because this call empties m_sCustCode. The clearing is needed for
    // the reload: the code has not changed, and DispCustInfo skips a customer it believes to be
    // shown.
    ClearCustInfo();
    fbCust()->FindName(code);
    fbCust()->SetCODE(code);
    btnQuery_Click();
    if (modMsgBox::MsgYesNo(QStringLiteral("수정된 배송정보를 대기매출에 적용하시겠습니까?"), {}, false) != modMsgBox::AnsYes)
        return;
    const int cols[6] = {RList::DecName, RList::DeTel, RList::DeHp, RList::DeZip, RList::DeAddr1, RList::DeAddr2};
    // A list read anew (a line ordered or changed elsewhere) takes no more.
    const int reloads = m_rlistReloads;
    // The last row is the blank entry row and is left out. RecSave can reload the list when a line
    // was changed elsewhere; row numbers then no longer mean the same lines, so the changed
    // counter ends the loop.
    for (int r = 1; r < m_spRList->MaxRows() && reloads == m_rlistReloads; ++r) {
        for (int k = 0; k < 6; ++k)
            m_spRList->SetText(cols[k], r, m_deliv[k]);
        long c = GetRListCode(r);
        if (c != 0)
            RecSave(c, RList::DecName, r, 2);
    }
}

void FrmRPT_ledger2::btnPay_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_recv_S"), QStringLiteral("입금전표")))
        return;
    const QString code = fbCust()->CODE();
    if (code.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처가 선택되지않아 선입금처리 할수 없습니다."));
        return;
    }
    // The proposed amount is the sum of the customer's waiting sales dated today and not yet
    // printed, whatever period the window shows. With no such sale IFNULL makes it 0.
    const double amount = VbVal(modMySQL_Func::GetSqlValue(
        QStringLiteral("SELECT IFNULL(SUM(total), 0) FROM sale_ready WHERE ccode = ? AND sdate = ? AND print_ox = 0"),
        {code, Clock::Today().toString(QStringLiteral("yyyy-MM-dd"))}));
    auto* recv = qobject_cast<FrmSlip_recv*>(freshWindow(QStringLiteral("FrmSlip_recv")));
    if (!recv) {
        return;
    }
    recv->SetFormMode(1, 1, code, 0);
    recv->htField(2)->SetText(modBasic::FormatDecNum(amount, modMain::AmountDecimals, true, true));
    const int i = recv->cmbCashType()->findText(QStringLiteral("수기카드"));
    if (i >= 0)
        recv->cmbCashType()->setCurrentIndex(i);
    // The payment type is locked whether or not the entry above was found; if it was missing, the
    // window's own preselection stays.
    recv->cmbCashType()->setEnabled(false);
    recv->chkContinueAdd()->setVisible(true);
    modFrmCtrl::MoveFormByCtrl(recv, spList(), 2, 2, 0, 0);
    recv->ShowModal(this);
    focusRList();
}

void FrmRPT_ledger2::btnDealList_Click()
{
    if (!modMain_SQL::PassAuthority(QStringLiteral("FrmSlip_sale2"), QStringLiteral("거래명세서임의발행")))
        return;
    auto* deal = qobject_cast<FrmSlip_sale2*>(freshWindow(QStringLiteral("FrmSlip_sale2")));
    if (!deal) {
        return;
    }
    // Name and code are set separately, and CustAfterFind is then called directly so that the new
    // window takes the customer over as after a search by hand.
    deal->fbCust()->FindName(fbCust()->CODE());
    deal->fbCust()->SetCODE(fbCust()->CODE());
    deal->CustAfterFind();
    fpSpread* d = deal->findChild<fpSpread*>(QStringLiteral("spDetl"));
    // The entry row at the end is not copied. The target grid grows only when it has too few rows,
    // and AddDealList comes last because the line's cells must be filled by then. Without the grid
    // the window still opens, with the customer alone.
    for (int r = 1; r < m_spRList->MaxRows(); ++r) {
        if (!d)
            break;
        if (d->MaxRows() < r)
            d->SetMaxRows(r);
        d->SetText(DealCol::PName, r, rcell(RList::PName, r));
        d->SetText(DealCol::Qnt, r, rcell(RList::Qnt, r));
        d->SetText(DealCol::Price, r, rcell(RList::Price, r));
        d->SetText(DealCol::Amount, r, rcell(RList::Amount, r));
        d->SetText(DealCol::Tax, r, rcell(RList::Tax, r));
        d->SetText(DealCol::PCode, r, rcell(RList::PCode, r));
        deal->AddDealList(r);
    }
    // The statement is shown so that the clerk sees and prints what was made.
    deal->Show();
}

void FrmRPT_ledger2::btnInvoice_Click()
{
    const int row = spList()->ActiveRow();
    // The waybill number comes from the active row of the sales list, and hyphens are dropped:
    // 1234-5678-9012 becomes 123456789012. With no active row or no number nothing happens.
    QString no = row > 0 ? spList()->GetText(FrontDesk::stWaybill, row).trimmed() : QString();
    no.remove(u'-');
    if (no.isEmpty())
        return;
    // The host is a setting of the workstation. While it is empty, or no page opener is installed,
    // the button does nothing.
    const QString host = VbSettings::GetSetting(modMain::AppTitle, QStringLiteral("Config_Web"), QStringLiteral("CourierHost"));
    if (host.isEmpty() || !FrontDeskForms::Current().openWebPage)
        return;
    FrontDeskForms::Current().openWebPage(QStringLiteral("http://") + host +
                                          QStringLiteral("/kor/delivery/service/searchView_1.asp?slipnom=") +
                                          QString::fromLatin1(QUrl::toPercentEncoding(no)));
}

void FrmRPT_ledger2::btnRepair_Click() { MasterOpen::RepairBalance(fbCust()->CODE()); }
