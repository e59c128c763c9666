// FrmSlip_sale: the cell edit cycle of the voucher grid: the guards, the
// product entry (barcode, code, picker, sets) and the lookup cells, then
// the save of the line through SlipLines.
#include "core/db/BalanceRule.h"
#include "core/db/CommonOptions.h"
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/db/modMySQL_Func.h"
#include "core/db/modAdoDB.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "ui/controls/HCCombo.h"
#include "ui/controls/modMain_Search.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/SSPanel.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSystem.h"
#include "vouchers/FrmSlip_sale.h"
#include "vouchers/LineDiscount.h"
#include <QComboBox>
#include <QDate>
#include <cmath>

namespace {
// Takes one edited cell of the voucher grid from entry to storage. Entering a cell keeps its old
// text in m_sPrevText; leaving it runs leaveEdit, which passes the new text through numbered
// guards, then through the handler for that column, and ends in RecSave. The last grid row is the
// input line, saved with mode 1 and followed by a fresh row; the rows above are stored lines,
// saved with mode 2 after storedLineEntry has turned the typed value into the value to store.
// Steps that redirect an edit to another column must swap m_sPrevText as well, since undo and save
// both read it. m_setInfo carries the components of a set from prodNameCell to the save loop, and
// m_bKeepCursor marks that the cursor stays in the cell.
const QString kCrLf = QStringLiteral("\r\n");
const QString kAskLock = QStringLiteral("(※환경설정창 [전표]탭안의 [수정시 묻지 않기]에 체크하면,") + QStringLiteral("\r\n") +
                         QStringLiteral(" 이 메시지가 생략됩니다.)") + QStringLiteral("\r\n\r\n");
// A string of one NUL character, not an empty string: it parts the fields inside a picker record.
const QString kNul(QChar(0));
// Components of a set in the set info.
const QString kSetSep = QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
}

// The text written back is whatever m_sPrevText holds now. A caller that moves the edit to another
// column, as the typed total does with the price, has to put that column's old text there first,
// or the wrong value lands in the cell.
void FrmSlip_sale::restoreCell(int col, int row)
{
    // The total is the grid's own formula.
    if (col == SlipCol::Total)
        m_spList->SetFormula(col, row, SlipFormula::Total);
    else
        m_spList->SetText(col, row, m_sPrevText);
    FocusGrid();
}

// Mode 1 is the entry into a cell; any other mode is handled as leaving it.
void FrmSlip_sale::spList_EditMode(int col, int row, int mode, bool changeMade)
{
    // Compared before m_nLastEditRow is overwritten on the next line; -1 stands for no row edited
    // yet.
    const bool sameRow = m_nLastEditRow != -1 && m_nLastEditRow == row;
    m_nLastEditRow = row;
    // The check column still counts as the last edited row, but it leaves m_sPrevText and the key
    // flags as they were and is not saved from here.
    if (col == SlipCol::Check)
        return;
    if (mode == 1) {
        const int ime = m_cboIME->currentIndex();
        // The stored setting decides the input mode inside a row already being edited, and also
        // for choices other than 0 and 1. Choice 0 switches to Korean and choice 1 away from it
        // only when the edit comes to a different row, so a mode is not forced again on each cell
        // of the same row.
        const bool engRecorded = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config_Form"),
                                                        QStringLiteral("전표상품IME모드_TYPE"), QStringLiteral("0")) !=
                                 QLatin1String("0");
        bool korean = !engRecorded;
        if (ime == 0 && !sameRow)
            korean = true;
        else if (ime == 1 && !sameRow)
            korean = false;
        modSystem::SetHanMode(korean, m_spList);
        // This is the old value for the whole edit: it is what an undo restores, what RecSave
        // receives as the former text, and what a price typed as a percentage is calculated from.
        m_sPrevText = m_spList->GetText(col, row);
        m_bEnterKey = false;
        m_bKeepCursor = false;
        return;
    }
    // A connect that failed in the handling has told it in its box; what
    // follows from it (a look-up that could not be read) says nothing more.
    cMySQL::ReportScope once(cMySQL::ReportScope::Hold::RepeatedConnect);
    try {
        // An error is swallowed only if a connect failed during this edit, because the user has
        // then been told already. Every other VbError goes on to the caller.
        leaveEdit(col, row, changeMade);
    } catch (const VbError&) {
        if (!once.ConnectFailed())
            throw;
        waitForServer(col, row);
    }
}

// Leaves the cell in a state from which the edit can be repeated. The typed text survives only in
// the product cell of the input line, where nothing is stored yet; a stored line must not go on
// showing a value that was not saved.
void FrmSlip_sale::waitForServer(int col, int row)
{
    // A typed product waits in its cell for the next Enter; any other
    // change goes back to what is stored.
    if (col != SlipCol::PName || row != m_spList->MaxRows())
        restoreCell(col, row);
    m_bKeepCursor = true;
    moveTo(col, row);
}

bool FrmSlip_sale::creditLimitStops()
{
    // Works from the figures on the form, without a query, so it judges the balance before the new
    // line is added; CreditAllows is the check that includes the line. A limit of 0 means no
    // limit, caption 2 exempts the customer, and a balance exactly at the limit passes.
    const double limit = VbVal(m_pnlInfo[5]->Caption());
    const double baln = VbVal(m_spSum->GetText(7, 1));
    if (!(limit > 0 && m_pnlInfo[4]->Caption() != QLatin1String("2") && baln > limit))
        return false;
    const QString head = QStringLiteral("『") + m_fbCust->Text() + QStringLiteral("』의『한도(") +
                         modBasic::FormatNumber(limit, QStringLiteral("#,##0"));
    // User 00 gets past the limit when m_iAllowTStop is 1, but is still told of it; false here
    // means that entry may go on.
    if (modMain::CurUserCode == QLatin1String("00") && m_iAllowTStop == 1) {
        modMsgBox::MsgInfo(head + QStringLiteral(")』가 초과되었지만") + kCrLf + QStringLiteral("환경설정에 의해 관리자는 처리가능합니다."));
        FocusGrid();
        return false;
    }
    modMsgBox::MsgInfo(head + QStringLiteral(")』가 초과되어 더 이상 자료를 입력할 수 없습니다."));
    FocusGrid();
    return true;
}

// Lines that do not raise the balance pass even when the customer is already over the limit, so
// returns and reductions stay possible. With a limit of 500,000 and a balance of 480,000, a line
// of 20,000 passes and one of 20,001 is refused, unless user 00 is allowed through.
bool FrmSlip_sale::CreditAllows(double delta)
{
    // The balance with this line, read afresh, against the limit.
    const double limit = m_slip.Cust.limitBaln;
    if (delta <= 0 || limit <= 0 || m_slip.Cust.saleStop == 2)
        return true;
    // Which balance column counts depends on the business mode, so the column name is built into
    // the statement while the customer code is bound as a parameter.
    const double baln = VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT ") + BalanceRule::CurrentBalanceColumn(BusiMode()) +
                                                             QStringLiteral(" FROM customer WHERE code = ?"),
                                                         {m_slip.Cust.code}));
    if (baln + delta <= limit)
        return true;
    const QString head = QStringLiteral("『") + m_slip.Cust.name + QStringLiteral("』의『한도(") +
                         modBasic::FormatNumber(limit, QStringLiteral("#,##0"));
    if (modMain::CurUserCode == QLatin1String("00") && m_iAllowTStop == 1) {
        modMsgBox::MsgInfo(head + QStringLiteral(")』가 초과되었지만") + kCrLf + QStringLiteral("환경설정에 의해 관리자는 처리가능합니다."));
        return true;
    }
    modMsgBox::MsgInfo(head + QStringLiteral(")』가 초과되어 더 이상 자료를 입력할 수 없습니다."));
    return false;
}

namespace {
// The last statement could not reach the server (its box has said so).
bool serverOutOfReach()
{
    // With no connection object for the current index the answer is false, so callers treat the
    // empty result as not found.
    const cMySQL* c = modMySQL_Func::g_oMySQL[size_t(modMySQL_Func::g_iDBIndex)].get();
    return c && c->ReconnectFailed();
}
}

// Returns true when at least one line was stored by the final save. False covers refusals,
// unchanged cells, closed pickers and values that merely wait in the input line, so it is not by
// itself a sign of an error. The guards run in a fixed order: those that need no server come
// early, and the handlers, which open pickers and write other cells, run only after every guard
// has passed.
bool FrmSlip_sale::leaveEdit(int col, int row, bool changeMade)
{
    fpSpread* sp = m_spList;
    const int entry = sp->MaxRows();
    const bool sales = BusiMode() == 1;
    // The newest stored line is the one directly above the input line; its quantity gets a milder
    // rule in step 7.
    const bool newest = row == entry - 1;
    // One connect box for the whole of the cell's handling; the typed text
    // then waits in its cell for the next Enter.
    cMySQL::ReportScope once(cMySQL::ReportScope::Hold::RepeatedConnect);
    // The server's month, read only where a step needs it.
    QString monthNow;
    // The month is fetched on the first call and kept for this edit, so steps 7 and 8 compare
    // against the same month. An empty answer is not kept and is asked for again.
    auto nowMonth = [&] {
        if (monthNow.isEmpty())
            monthNow = serverMonth();
        return monthNow;
    };
    auto refuse = [&] {
        restoreCell(col, row);
        return false;
    };
    if (changeMade) {
        const QString pcode = sp->GetText(SlipCol::PCode, row);
        // 2: the purchase-price floor of a typed sale price.
        if (col == SlipCol::Price && sales && !modMain_SQL::CheckSaleToBuyPrice(pcode, VbVal(sp->GetText(col, row)))) {
            restoreCell(col, row);
            moveTo(col, row);
            return false;
        }
        // 3: a typed total becomes a unit price.
        if (col == SlipCol::Total) {
            // The discount is added back before dividing, because the price applies before the
            // discount. A total of 9,000 with a discount of 1,000 and a quantity of 10 gives
            // (9,000 + 1,000) / 10 = 1,000 as the unit price.
            const double q = VbVal(sp->GetText(SlipCol::Qnt, row));
            const double gross = VbVal(sp->GetText(SlipCol::Total, row)) + VbVal(sp->GetText(SlipCol::Dc, row));
            if (q == 0) {
                modMsgBox::MsgInfo(QStringLiteral("수량이 0인 줄은 합계액으로 단가를 계산할 수 없습니다."));
                return refuse();
            }
            const double p = gross / q;
            // The typed total leads to the price already there, so nothing needs saving; only the
            // formula that the typed number replaced has to come back.
            if (p == VbVal(sp->GetText(SlipCol::Price, row))) {
                sp->SetFormula(SlipCol::Total, row, SlipFormula::Total);
                return false;
            }
            {
                // From here the edit belongs to the price column, so m_sPrevText takes the old
                // price. If the floor check refuses the new price, the old total text is put back
                // into it and the cell returns to its formula.
                const QString prevTotal = m_sPrevText;
                m_sPrevText = sp->GetText(SlipCol::Price, row);
                if (!sales || modMain_SQL::CheckSaleToBuyPrice(pcode, p)) {
                    sp->SetFormula(SlipCol::Total, row, SlipFormula::Total);
                    sp->SetText(SlipCol::Price, row, modMath::DecimalText(p));
                    // The price runs through all guards from the top as if it had been typed in
                    // its own cell. The formula was put back first, so the total follows the new
                    // price, and a later refusal restores the price from m_sPrevText.
                    return leaveEdit(SlipCol::Price, row, changeMade);
                }
                m_sPrevText = prevTotal;
                sp->SetFormula(SlipCol::Total, row, SlipFormula::Total);
                FocusGrid();
                return false;
            }
        }
        // 4: the quantity limit.
        if (col == SlipCol::Qnt && m_fQntLimit > 0) {
            // A limit of 0 turns this question off. With a limit of 1,000 a quantity of 1,000
            // passes silently and 1,001 asks.
            const double q = VbVal(sp->GetText(col, row));
            if (q > m_fQntLimit &&
                modMsgBox::MsgYesNo(QStringLiteral("입력한 수량이 너무 큽니다.(") + modBasic::FormatDecNum(q, modMain::QtyDecimals, true, true) +
                                        QStringLiteral(")") + kCrLf + kCrLf + QStringLiteral("정말로, 수정을 하시겠습니까?") + kCrLf +
                                        kCrLf + QStringLiteral("※이 메시지를 숨기고 싶을 경우 [환경설정]의 [전표]탭 부분에 있는") +
                                        kCrLf + QStringLiteral("[수량 입력시 xxxx 이상이면 알림]의 값을 0이나 원하는 값으로 변경하세요."),
                                    {}, false) != modMsgBox::AnsYes)
                return refuse();
        }
        // 5: a typed size leaves stock keeping.
        if (col == SlipCol::PNorm && VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                                            QStringLiteral("규격수정MSGSKIP"), QStringLiteral("0")) ==
                                         QLatin1String("0") &&
            pcode != QLatin1String("000000") &&
            modMsgBox::MsgYesNo(QStringLiteral("규격을 직접 수정할 경우 재고관리가 되지 않습니다.") + kCrLf + kCrLf +
                                    QStringLiteral("임의발행한 상품이 아닐 경우는 상품명칸에서 검색을 하세요.") + kCrLf + kCrLf +
                                    QStringLiteral("그래도, 수정을 하시겠습니까?") + kCrLf + kCrLf +
                                    QStringLiteral("※이 메시지를 숨기고 싶을 경우 [환경설정]의 [전표]탭 부분에 있는") + kCrLf +
                                    QStringLiteral("[규격 수정시 안내 메시지 생략]의 체크를 해제하세요."),
                                {}, true) != modMsgBox::AnsYes)
            return refuse();
        // 6: a line on a tax invoice is changed nowhere here.
        const QString taxNo = sp->GetText(SlipCol::TaxListNo, row);
        // Holds for every column, and no user is exempt, unlike the statement rule below.
        if (!taxNo.isEmpty()) {
            modMsgBox::MsgInfo(QStringLiteral("계산서가 발행된 전표는 수정할 수 없습니다.") + kCrLf + kCrLf +
                                   QStringLiteral("먼저 계산서 발행화면에서 발행내역자료 중 해당 자료를 찾아 삭제하세요."),
                               QStringLiteral("계산서번호:") + taxNo);
            return refuse();
        }
        // 7: a line on a statement, then the change question of this month.
        if (row < entry) {
            // Applies only while allowEditSale is 1, and user 00 may still change the line.
            if (!sp->GetText(COL_DEALNO, row).trimmed().isEmpty() && m_slip.Settings.allowEditSale == 1 &&
                modMain::CurUserCode != QLatin1String("00")) {
                modMsgBox::MsgInfo(QStringLiteral("환경설정에 의해 명세표 발행된 자료는 관리자만 수정할 수 있습니다."));
                return refuse();
            }
        }
        // Step 7 asks nothing for a quantity that was 0, for a quantity of at most 1 on the newest
        // line, or for width and length there, as these are normally still being filled in. On the
        // newest line a change from 1 to 5 goes straight through, while 3 to 5 asks. The month is
        // compared last, so the server is not asked when an earlier condition already settles it.
        const double prevQ = VbVal(m_sPrevText);
        if (row < entry && (!newest || col != SlipCol::Qnt || prevQ > 1) && m_iNoLOCK != 1 &&
            !(col == SlipCol::Qnt && prevQ == 0) && !((col == SlipCol::Width || col == SlipCol::Length) && row >= entry - 1) &&
            m_slip.Month == nowMonth()) {
            if (!modSpread60::ReallyEdit(sp, m_sPrevText, col, row, true,
                                         QStringLiteral("정말 수정하시겠습니까?") + kCrLf + kCrLf + kAskLock)) {
                FocusGrid();
                return false;
            }
        }
    }
    // 8: a month other than the current one.
    if ((changeMade || m_bEnterKey) && m_iNoLOCK != 1 && m_slip.Month != nowMonth() && !once.ConnectFailed()) {
        // Asked on Enter even if the text did not change. Step 7 requires the current month and
        // this step another one, so an edit meets at most one of the two questions. The connect
        // check stands after nowMonth() in the condition because reading the month may itself be
        // what fails.
        if (!modSpread60::ReallyEdit(sp, m_sPrevText, col, row, true,
                                     QStringLiteral("이번달 자료가 아닙니다. 그래도, 수정하시겠습니까?") + kCrLf + kCrLf + kAskLock)) {
            FocusGrid();
            return false;
        }
    }
    // 9: what goes on.
    QString sNew = sp->GetText(col, row);
    // A product text never looked up (the server was out of reach) is
    // looked up on the next Enter.
    const bool unresolved = m_bEnterKey && col == SlipCol::PName && !sNew.trimmed().isEmpty() &&
                            sp->GetText(SlipCol::PCode, row).isEmpty();
    // An unchanged cell normally ends here. Two cases go on: a product text that still has no
    // product code, and Enter on an empty lookup cell other than the product, which opens its
    // picker.
    if (!changeMade && !unresolved) {
        static const int lookups[] = {SlipCol::ChargeName, SlipCol::SiteName, SlipCol::CarNo, SlipCol::PName,
                                      SlipCol::Deliver, SlipCol::Market};
        const bool lookup = std::find(std::begin(lookups), std::end(lookups), col) != std::end(lookups);
        // Enter on an empty product cell opens nothing.
        if (!(sNew.isEmpty() && m_bEnterKey && lookup && col != SlipCol::PName))
            return false;
    }
    // 10: a closed month.
    const QString closing = CommonOptions::Get(CommonOptions::CloseMonth);
    // Compared as text once the dash is gone: month 2024-03 becomes 202403, which a closing month
    // of 202403 refuses and one of 202402 lets pass. This works only while both sides are year and
    // month digits of equal length.
    if (QString(m_slip.Month).remove(QLatin1Char('-')) <= closing) {
        modMsgBox::MsgInfo(SlipLines::ClosedMonthText());
        return refuse();
    }
    // 11: the customer is over the credit limit already.
    if (row == entry && col < SlipCol::Width && creditLimitStops())
        return false;
    // The guards above may have lost the server without raising an error. Stopping here keeps the
    // handlers from taking an unanswered query for a product that does not exist.
    if (once.ConnectFailed()) {
        waitForServer(col, row);
        return false;
    }
    // The input line as it stood before this edit: a save that stores
    // nothing leaves it so, and the next code typed is looked up afresh.
    QStringList before;
    // The grid already shows the typed text in the edited column, so that one value comes from
    // m_sPrevText and the others from the cells. On other rows and columns the list stays empty,
    // which later means there is nothing to put back.
    if (row == entry && col == SlipCol::PName)
        for (int c = 1; c <= sp->MaxCols(); ++c)
            before << (c == col ? m_sPrevText : sp->GetText(c, row));
    // Grid columns count from 1 and the list from 0, hence c - 1. Cells with a formula are
    // skipped, since writing text there would replace the formula with a fixed value.
    auto putBack = [&] {
        for (int c = 1; c <= int(before.size()); ++c)
            if (sp->GetFormula(c, row).isEmpty())
                sp->SetText(c, row, before[c - 1]);
        moveTo(SlipCol::PName, row);
        m_bKeepCursor = true;
    };
    // 12: the column's own handling.
    bool ok = true;
    // Cleared before the handler runs, so that a true value afterwards comes from the handler and
    // means the server could not be reached.
    m_bKeepCursor = false;
    // The handlers take sNew by reference and may replace the typed text with the resolved one,
    // such as a product name for a barcode; RecSave then receives the resolved text.
    if (col == SlipCol::PName)
        ok = prodNameCell(row, sNew);
    else if (col == SlipCol::Day || col == SlipCol::ChargeName || col == SlipCol::SiteName || col == SlipCol::CarNo ||
             col == SlipCol::ShelfLife || col == SlipCol::Deliver || col == SlipCol::Market)
        ok = lookupCell(col, row, sNew);
    // The handler has told the user whatever was needed; what is left is to undo the text, unless
    // it has to wait for the server.
    if (!ok) {
        // The typed code stays while the server is out of reach.
        if (!m_bKeepCursor)
            restoreCell(col, row);
        if (col == SlipCol::PName) {
            // No product taken (a search closed): the Enter does not move on.
            moveTo(SlipCol::PName, row);
            m_bKeepCursor = true;
        }
        return false;
    }
    bool saved = false;
    if (row == entry) {
        // 13: the input line.
        if (col > SlipCol::PName) {
            // Columns after the product name depend on a stored line, so on the input line their
            // text is cleared and the cursor sent to the product cell.
            modMsgBox::MsgInfo(QStringLiteral("상품명을 먼저 입력하세요."));
            sp->SetText(col, row, QString());
            moveTo(SlipCol::PName, row);
            FocusGrid();
            return false;
        }
        // A cell before the product, such as the day, may be filled first. Its value stays in the
        // input line and is saved together with the product later.
        if (sp->GetText(SlipCol::PCode, row).isEmpty())
            return false;
        QString code;
        int r = row;
        // The set is moved out of the member before the first save, so an edit that stops halfway
        // cannot hand its remaining components to the next product.
        QString setInfo = m_setInfo;
        m_setInfo.clear();
        // The first pass stores the line just entered, and each further pass stores one more
        // component of the set on the row below. An ordinary product leaves after one pass,
        // because nextSetLine finds no separator.
        for (;;) {
            code.clear();
            // The code goes in empty and comes back as the number of the new line. If a later
            // component fails, the lines already stored stay: a set of three that fails on the
            // second keeps the first. The input line is put back only when nothing at all was
            // stored.
            if (!m_slip.RecSave(code, col, r, m_sPrevText, sNew, 1)) {
                if (!saved && !before.isEmpty())
                    putBack();
                FocusGrid();
                break;
            }
            saved = true;
            sp->SetText(COL_SALENO, r, code);
            m_slip.CalcBoxQty(r);
            // Must come before nextSetLine, which writes the next component into the row added
            // here.
            addInputRow();
            modSpread60::ShowLastRow(sp);
            QString name;
            if (!nextSetLine(setInfo, r, name))
                break;
            sNew = name;
        }
    } else {
        // 14: a stored line.
        int saveCol = col;
        // Holds follow-up work, such as remembering a special price, until the save has succeeded.
        std::function<void()> kept;
        // False means there is nothing to save: the value was refused and restored, or it leads to
        // the figure already stored. The column is passed by reference because boxes, pieces and
        // the price rate are saved as a quantity or a price.
        if (!storedLineEntry(saveCol, row, sNew, kept))
            return false;
        QString code = GetSaleNo(row);
        saved = m_slip.RecSave(code, saveCol, row, m_sPrevText, sNew, 2);
        // A change refused keeps nothing of what its questions answered.
        if (saved && kept)
            kept();
    }
    // 15
    if (saved && (col == SlipCol::PName || col == SlipCol::Qnt)) {
        // For a set this still shows the first line, since the loop moved r and left row alone.
        dispStockInfo(row);
        m_slip.DispLineProfit(row, true);
    }
    return saved;
}

// ---------------------------------------------------------------- product entry

void FrmSlip_sale::fillFromProduct(int row, const QString& pcode)
{
    fpSpread* sp = m_spList;
    // The subquery sorts the current site's entry first and then by ocode, so the charge name
    // comes from this site if it has an entry, otherwise from the site with the lowest code.
    SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT m.salestate, m.taxmode, m.packqnt, "
                       "(SELECT u.name FROM product_d d LEFT JOIN local_user u ON u.code = d.salecharge "
                       " WHERE d.pcode = m.code ORDER BY d.ocode = ? DESC, d.ocode LIMIT 1) AS uname "
                       "FROM product_m m WHERE m.code = ?"),
        {int(modMain::CurSiteCode), pcode});
    // On a failed query or an unknown product the cells keep what they had; the product entry
    // itself goes on.
    if (!q.Ok() || q.Empty())
        return;
    const SqlRow r = q.Row(0);
    sp->SetText(SlipCol::ProdCharge, row, r.Text("uname"));
    sp->SetText(SlipCol::SaleState, row, r.Text("salestate"));
    // Tax mode 0 sets the tax-free proof. For any other mode just that one text is removed, so a
    // proof of another kind chosen for the line survives a change of product.
    if (r.Text("taxmode") == QLatin1String("0"))
        sp->SetText(SlipCol::Proof, row, QStringLiteral("면세계산서"));
    else if (sp->GetText(SlipCol::Proof, row) == QStringLiteral("면세계산서"))
        sp->SetText(SlipCol::Proof, row, QString());
    if (modMain::UseBoxQty == 1) {
        sp->SetText(SlipCol::PackQnt, row, modMath::DecimalText(r.Num("packqnt")));
        m_slip.CalcBoxQty(row);
    }
}

// Tries three ways in order, each only if the one before found nothing: barcode, exact product
// code, picker. On success the row's product cells are filled, sNew holds the product name, and
// m_setInfo holds the set components if there are any. False means that no product was taken; the
// caller then restores the text unless m_bKeepCursor is set.
bool FrmSlip_sale::prodNameCell(int row, QString& sNew)
{
    fpSpread* sp = m_spList;
    const int entry = sp->MaxRows();
    m_slip.ClearStockLabel();
    m_slip.ClearProfitLabels(true);
    QString setInfo, pcode;
    const QString typed = sNew.trimmed();
    // A barcode first.
    if (!typed.isEmpty()) {
        RecordsetPtr rs;
        const bool expand = int(VbVal(CommonOptions::Get(CommonOptions::SetProdMode))) != 0;
        pcode = modMain_SQL::GetProdByBarCode(rs, typed, expand, setInfo);
        // An empty code can mean an unknown barcode or an unreachable server. Without this test a
        // lost connection would go on to the code query and the picker.
        if (pcode.isEmpty() && serverOutOfReach()) {
            modAdoDB::CloseAdoObject(rs);
            m_bKeepCursor = true;
            return false;
        }
        if (!pcode.isEmpty() && rs) {
            // Reads from the open recordset, so the recordset may be closed only after the last
            // field has been taken.
            auto f = [&](const char* name) { return rs->Fields(QString::fromLatin1(name)); };
            sp->SetText(SlipCol::PCode, row, pcode);
            sp->SetText(SlipCol::BCode, row, f("bcode"));
            sp->SetText(SlipCol::Code2, row, f("code2"));
            sp->SetText(SlipCol::ProdCharge, row, f("uname"));
            sp->SetText(SlipCol::SaleState, row, f("salestate"));
            sNew = f("name");
            sp->SetText(SlipCol::PName, row, sNew);
            sp->SetText(SlipCol::PNorm, row, f("norm"));
            sp->SetText(SlipCol::Unit, row, f("unit"));
            if (modMain::SpecialBizType == 3)
                sp->SetText(SlipCol::ListPrice, row, f("saleprice"));
            // The quantity comes from the set definition and goes to the input line only; on a
            // stored line the quantity already entered stays.
            if (row == entry && !setInfo.isEmpty())
                sp->SetText(SlipCol::Qnt, row, f("qnt"));
            if (modMain::UseBoxQty == 1) {
                sp->SetText(SlipCol::PackQnt, row, modMath::DecimalText(VbVal(f("packqnt"))));
                m_slip.CalcBoxQty(row);
            }
            // A stored line has no free row below it for further components, so the set shrinks to
            // its first product and the user is told.
            if (!setInfo.isEmpty() && row != entry) {
                modMsgBox::MsgInfo(QStringLiteral("세트는 마지막줄에만 입력 가능합니다.") + kCrLf +
                                   QStringLiteral("그렇지않은 경우 구성품중 첫 상품만 등록됩니다."));
                FocusGrid();
                setInfo.clear();
            }
            modAdoDB::CloseAdoObject(rs);
        } else {
            modAdoDB::CloseAdoObject(rs);
            pcode.clear();
        }
    }
    if (pcode.isEmpty()) {
        QString rec;
        // A product code typed in full is taken as it stands.
        if (!typed.isEmpty()) {
            // The left join keeps a product that has no entry for this site; its sale price is
            // then null. Hidden products are not matched.
            SqlResult q = modMySQL_Func::Query(
                QStringLiteral("SELECT m.code, m.name, m.norm, m.bcode, d.saleprice, m.unit, '' AS qnt, m.code2, '' AS setcode "
                               "FROM product_m m LEFT JOIN product_d d ON d.pcode = m.code AND d.ocode = ? "
                               "WHERE m.code = ? AND m.hidden = 0"),
                {int(modMain::CurSiteCode), typed});
            if (!q.Ok())
                q.Report(QStringLiteral("spList_EditMode"), ErrObjKind::Form, Name());
            if (q.Ok() && q.RowCount() == 1) {
                pcode = q.Row(0).Text(0);
                // Fields 1 to 8 are joined in the same order as a picker record: name, size,
                // barcode, sale price, unit, quantity, second code, set code. Both sources are
                // then read below by the same positions, so a change to the column order of the
                // query has to be made there too.
                QStringList f;
                for (int i = 1; i <= 8; ++i)
                    f << q.Row(0).Text(i);
                rec = f.join(kNul);
            }
        }
        if (pcode.isEmpty() && !typed.isEmpty()) {
            QStringList filter{m_hcmbSHouse->Text2(), m_fbCust->CODE(), QString::number(BusiMode()),
                               row == entry ? QStringLiteral("1") : QStringLiteral("0"), QString()};
            if (BusiMode() == 1)
                filter << QStringLiteral("1");
            // Reached only with some text typed. An empty product cell opens no picker and ends in
            // the return of false below.
            rec = modMain_sel::SelProd(typed, pcode, m_pnlTop, 2, false, true, filter.join(kNul));
            FocusGrid();
        }
        if (pcode.isEmpty())
            return false;
        setInfo = rec;
        const QStringList f = rec.split(kNul);
        sp->SetText(SlipCol::PCode, row, pcode);
        // Code 000000 marks a line without a product record: it takes name and size from the
        // picker but no barcode, set code or product data.
        if (pcode != QLatin1String("000000")) {
            sp->SetText(SlipCol::BCode, row, f.value(2));
            sp->SetText(SlipCol::SetCode, row, f.value(7));
            sp->SetText(SlipCol::Code2, row, f.value(6));
            fillFromProduct(row, pcode);
        }
        sp->SetText(SlipCol::PName, row, f.value(0));
        sp->SetText(SlipCol::PNorm, row, f.value(1));
        if (f.size() > 4) {
            // In a set, the last field before the separator keeps the separator's bar when the
            // record is split at NUL: a field B before it arrives as B followed by a bar. The bar
            // is removed here so that it does not show in the cell.
            sp->SetText(SlipCol::Unit, row, QString(f.value(4)).remove(QLatin1Char('|')));
            if (modMain::SpecialBizType == 3)
                sp->SetText(SlipCol::ListPrice, row, QString(f.value(3)).remove(QLatin1Char('|')));
            if (row == entry)
                sp->SetText(SlipCol::Qnt, row, QString(f.value(5)).remove(QLatin1Char('|')));
        }
        sNew = f.value(0);
        // Delivery, market and proof details repeat from the line above, but only into empty
        // cells, so what the user or fillFromProduct has set is kept. The first row has no line
        // above.
        if (row > 1)
            for (int c : {SlipCol::TradeType, SlipCol::Deliver, SlipCol::InvoiceNo, SlipCol::Market, SlipCol::ReceiptType,
                          SlipCol::Proof, SlipCol::MarketCode, SlipCol::DeliverCode})
                if (sp->GetText(c, row).isEmpty())
                    sp->SetText(c, row, sp->GetText(c, row - 1));
        if (row == entry)
            sp->SetText(SlipCol::CountRate, row, QStringLiteral("100"));
        // Only a set from the picker carries components beyond the first.
        if (!setInfo.contains(kSetSep))
            setInfo.clear();
    }
    // The hook is optional and runs for whichever of the three ways found the product.
    if (s_hooks.alarmBuyPrice)
        s_hooks.alarmBuyPrice(pcode);
    // Set on each successful entry, also to empty, so components of an earlier product cannot
    // remain. A change of product on a stored line does not expand a set.
    m_setInfo = row == entry ? setInfo : QString();
    return true;
}

// Takes the next component off setInfo and writes it to the following row. For A, B and C, the
// first call drops A, which is already stored, and fills B; the second drops B and fills C; the
// third finds no separator and returns false. Both setInfo and row are changed for the caller, so
// the calls must follow one another on the same variables.
bool FrmSlip_sale::nextSetLine(QString& setInfo, int& row, QString& name)
{
    const int at = int(setInfo.indexOf(kSetSep));
    if (setInfo.isEmpty() || at < 0)
        return false;
    setInfo = setInfo.mid(at + kSetSep.size());
    const int end = int(setInfo.indexOf(kSetSep));
    // Here field 0 is the product code, so every other field sits one place further on than in
    // prodNameCell: the name is at 1 and the quantity at 6.
    const QStringList f = (end < 0 ? setInfo : setInfo.left(end)).split(kNul);
    ++row;
    fpSpread* sp = m_spList;
    const QString pcode = f.value(0);
    sp->SetText(SlipCol::PCode, row, pcode);
    sp->SetText(SlipCol::SetCode, row, f.value(8));
    sp->SetText(SlipCol::BCode, row, f.value(3));
    sp->SetText(SlipCol::Code2, row, f.value(7));
    sp->SetText(SlipCol::PName, row, f.value(1));
    sp->SetText(SlipCol::PNorm, row, f.value(2));
    sp->SetText(SlipCol::Unit, row, f.value(5));
    if (modMain::SpecialBizType == 3)
        sp->SetText(SlipCol::ListPrice, row, f.value(4));
    sp->SetText(SlipCol::Qnt, row, f.value(6));
    fillFromProduct(row, pcode);
    if (s_hooks.alarmBuyPrice)
        s_hooks.alarmBuyPrice(pcode);
    name = f.value(1);
    return true;
}

// ---------------------------------------------------------------- lookup cells

bool FrmSlip_sale::lookupCell(int col, int row, QString& sNew)
{
    // Turns the typed text into a valid value and writes the matching code into its own cell where
    // the column has one. On false the caller restores the typed cell, so codes are written only
    // after a choice is certain.
    fpSpread* sp = m_spList;
    const int entry = sp->MaxRows();
    switch (col) {
    case SlipCol::Day: {
        bool ok = false;
        const int d = sNew.trimmed().toInt(&ok);
        // A typed 5 becomes 05, which gives a date like 2024-02-05. A 31 in February fails the
        // date test, and text that is no number is passed on unpadded so that the message can show
        // it.
        const QString dd = ok ? QString::number(d).rightJustified(2, QLatin1Char('0')) : sNew.trimmed();
        const QString date = m_slip.Month + QLatin1Char('-') + dd;
        if (!ok || !QDate::fromString(date, QStringLiteral("yyyy-MM-dd")).isValid()) {
            modMsgBox::MsgInfo(date + QStringLiteral("는 올바른 날짜가 아닙니다."));
            FocusGrid();
            return false;
        }
        sp->SetText(SlipCol::Day, row, dd);
        // The voucher's current day follows the cell, on a stored line as well as on the input
        // line.
        m_slip.Day = dd;
        sNew = dd;
        return true;
    }
    case SlipCol::ChargeName: {
        QString code;
        const QString rec = modMain_sel::SelLUser(sNew, code, m_pnlTop, 2, false);
        FocusGrid();
        // An empty code means that the picker gave no choice; code and name must change together,
        // so neither is written.
        if (code.isEmpty())
            return false;
        sp->SetText(SlipCol::Charge, row, code);
        sNew = rec.section(kNul, 0, 0);
        sp->SetText(SlipCol::ChargeName, row, sNew);
        return true;
    }
    case SlipCol::SiteName: {
        QString code;
        const QString rec = modMain_sel::SelConst(sNew, code, m_pnlTop, 2, false, m_fbCust->CODE() + kNul + m_fbCust->Text());
        FocusGrid();
        if (code.isEmpty())
            return false;
        // The picker is given the customer, but the owner of the chosen site is checked again in
        // the database, so that a site of another customer does not get onto the voucher.
        const QString owner = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT ccode FROM constrt WHERE code = ?"), {code});
        if (owner != m_fbCust->CODE()) {
            modMsgBox::MsgInfo(QStringLiteral("해당 거래처의 현장이 아닙니다."));
            FocusGrid();
            moveTo(col, row);
            return false;
        }
        sp->SetText(SlipCol::Site, row, code);
        sNew = rec.section(kNul, 0, 0);
        sp->SetText(SlipCol::SiteName, row, sNew);
        return true;
    }
    case SlipCol::CarNo: {
        QString code;
        const QString rec = modMain_sel::SelDCar(sNew, code, m_pnlTop, 2, false, QString());
        FocusGrid();
        if (code.isEmpty())
            return false;
        // The fare is looked up only when the car really changes, so a fare corrected by hand
        // survives choosing the same car again. Codes are compared as numbers, which makes 007 and
        // 7 the same car.
        if (VbVal(code) != VbVal(sp->GetText(SlipCol::Car, row))) {
            const double fare = m_slip.GetDelCarFare(long(VbVal(code)));
            if (row == entry) {
                sp->SetText(SlipCol::Cartage, row, modMath::DecimalText(fare));
            } else if (fare != VbVal(sp->GetText(SlipCol::Cartage, row))) {
                // The save that follows in leaveEdit covers only the car column, so on a stored
                // line the fare needs a save of its own. If that is refused, the old fare returns
                // to the cell. On the input line the fare simply waits to be stored with the line.
                QString line = GetSaleNo(row);
                const QString old = sp->GetText(SlipCol::Cartage, row);
                sp->SetText(SlipCol::Cartage, row, modMath::DecimalText(fare));
                if (!m_slip.RecSave(line, SlipCol::Cartage, row, old, modMath::DecimalText(fare), 2))
                    sp->SetText(SlipCol::Cartage, row, old);
            }
        }
        sp->SetText(SlipCol::Car, row, code);
        sp->SetText(SlipCol::CarNo, row, rec.section(kNul, 0, 0));
        return true;
    }
    case SlipCol::ShelfLife: {
        // In mode 1 the text is taken as typed; otherwise it must be readable as a date and is
        // replaced by its formatted form.
        if (BusiMode() == 1)
            return true;
        QString d = sNew;
        if (!modDate2::MyFormatDate(d)) {
            FocusGrid();
            return false;
        }
        sp->SetText(col, row, d);
        sNew = d;
        return true;
    }
    case SlipCol::Deliver:
    case SlipCol::Market: {
        const bool courier = col == SlipCol::Deliver;
        long code = 0;
        bool keep = false;
        const QString name = modMain_Search::FindMarketDeliver(courier ? 1 : 0, sNew, code, keep);
        FocusGrid();
        if (code > 0) {
            sp->SetText(courier ? SlipCol::DeliverCode : SlipCol::MarketCode, row, QString::number(code));
            sp->SetText(col, row, name);
            sNew = name;
            return true;
        }
        // A cancelled search keeps what the line had.
        return false;
    }
    default: return true;
    }
}

// ---------------------------------------------------------------- quantity, price and discount of a stored line

bool FrmSlip_sale::amountAsTyped(double v, const QString& title)
{
    // 100 or more may be meant as an amount; below it is a percentage.
    if (v < 100)
        return false;
    // Values under 100, negative ones included, do not get this far. Typing 150 asks, and true
    // then means 150 in money, false 150 percent.
    const bool yes = modMsgBox::MsgYesNo(QStringLiteral("입력한 값을 %로 계산하지 않고 금액으로 처리할까요?") + kCrLf + kCrLf +
                                             QStringLiteral("[   예   ] : 입력값 그대로 금액으로 처리") + kCrLf +
                                             QStringLiteral("[아니오] : %로 계산"),
                                         title, true) == modMsgBox::AnsYes;
    FocusGrid();
    return yes;
}

// Turns what was typed on a stored line into the column, old text and new text that RecSave should
// store. It may change col and m_sPrevText to those of the quantity or the price, and it puts
// follow-up work into kept instead of doing it, so that a refused save leaves no trace in the
// master data.
bool FrmSlip_sale::storedLineEntry(int& col, int row, QString& sNew, std::function<void()>& kept)
{
    fpSpread* sp = m_spList;
    const QString pcode = sp->GetText(SlipCol::PCode, row);
    const bool master = pcode != QLatin1String("000000");
    switch (col) {
    case SlipCol::Qnt:
        m_slip.CalcBoxQty(row);
        return true;
    case SlipCol::Price: {
        const double typed = VbVal(sNew);
        double price = typed;
        if (m_slip.Settings.priceInput == 1 && !amountAsTyped(typed, QStringLiteral("단가 입력방법 선택"))) {
            // A typed 90 on an old price of 2,000 gives 90 / 100 * 2,000 = 1,800, rounded to whole
            // units. The old price must come from m_sPrevText, because the cell already shows the
            // 90.
            price = modMath::RoundNum(typed / 100.0 * VbVal(m_sPrevText), 0);
            sp->SetText(SlipCol::Price, row, modMath::DecimalText(price));
        }
        if (master) {
            // A price of 0 does not become the product's base price, so a free line leaves the
            // master record alone.
            const bool base = modMain::BasePriceChange[BusiMode() == 1 ? 1 : 0] == 1 && price != 0;
            bool special = false;
            if (modMain::UseSpecialPrice == 1) {
                special = modMsgBox::MsgYesNo(QStringLiteral("입력하신 단가를 특별단가로 관리하겠습니까?") + kCrLf + kCrLf +
                                                  QStringLiteral("특별단가로 관리할 경우, 앞으로 해당 거래처와 상품에 대해") +
                                                  kCrLf + QStringLiteral("입력된 단가가 자동으로 입력됩니다."),
                                              QStringLiteral("특별단가"), true) == modMsgBox::AnsYes;
                FocusGrid();
            }
            // Date and customer are read now and captured by value, because the function runs
            // after this one has returned.
            const QString date = GetRowDate(-2), ccode = m_fbCust->CODE();
            const int mode = BusiMode();
            kept = [=] {
                if (base)
                    modMain_SQL_Trans::UpdateProdPrice(price, pcode, mode);
                if (special)
                    modMain_SQL_Trans::SaveSpecialPrice(date, typed, pcode, ccode, mode);
            };
        }
        if (price != typed)
            sNew = modMath::DecimalText(price);
        return true;
    }
    case SlipCol::Dc: {
        const double typed = VbVal(sNew);
        const double amount = VbVal(sp->GetText(SlipCol::Amount, row)), tax = VbVal(sp->GetText(SlipCol::Tax, row));
        // A discount is typed as its size: a return's takes the return's sign.
        auto ofTheLine = [&](double dc) { return LineDiscount::OfTheLine(amount, tax, dc); };
        // Refused before it is offered as the customer's special discount.
        const bool asAmount = modMain::SlipDCMode != 1;
        // The check needs an amount of money, so it is made here only where discounts are typed as
        // amounts; a percentage has not been converted yet.
        if (asAmount && m_slip.DiscountRefused(row, ofTheLine(typed))) {
            restoreCell(col, row);
            return false;
        }
        // A return's entry is read as its size, -300 as the grid shows it too;
        // where percentages are typed, one of the line unless read as an amount.
        const double size = amount + tax < 0 ? std::fabs(typed) : typed;
        auto discount = [&](bool amountTyped) {
            // With an amount of 10,000 and a tax of 1,000, a typed 10 percent gives 10 / 100 *
            // 11,000 = 1,100. The sum is rounded to the amount decimals first and the discount to
            // whole units after that.
            const double dc = amountTyped ? size
                                          : modMath::RoundNum(size / 100.0 * modMath::RoundNum(amount + tax, modMain::AmountDecimals), 0);
            return ofTheLine(dc);
        };
        const bool percentages = modMain::SlipDCMode == 1;
        if (master && m_slip.Settings.specialDC == 1) {
            // While the question is open the line shows the discount it will
            // store (the amount, where a percentage may still be asked).
            sp->SetText(SlipCol::Dc, row, modMath::DecimalText(discount(!percentages || size >= 100)));
            if (modMsgBox::MsgYesNo(QStringLiteral("입력하신 DC를 특별DC로 관리하겠습니까?") + kCrLf + kCrLf +
                                        QStringLiteral("특별DC로 관리할 경우, 앞으로 해당 거래처와 상품에 대해") + kCrLf +
                                        QStringLiteral("DC가 자동으로 입력됩니다."),
                                    QStringLiteral("특별DC"), false) == modMsgBox::AnsYes)
                // Kept as a discount, whichever sign the line it was typed on.
                kept = [this, date = GetRowDate(-2), typed = std::fabs(typed), pcode, ccode = m_fbCust->CODE()] {
                    m_slip.SaveSpecialDC(date, typed, pcode, ccode);
                };
            FocusGrid();
        }
        // The question whether a large value is an amount appears only in percentage mode. Its
        // answer replaces the provisional discount shown above: 150 is previewed as an amount and
        // becomes 150 percent if the user says no.
        const double dc = discount(!percentages || amountAsTyped(size, QStringLiteral("DC입력방법 선택")));
        if (dc != typed) {
            sp->SetText(SlipCol::Dc, row, modMath::DecimalText(dc));
            sNew = modMath::DecimalText(dc);
        }
        return true;
    }
    case SlipCol::Boxes:
    case SlipCol::Pieces: {
        const double units = VbVal(sp->GetText(SlipCol::PackQnt, row));
        // Units that round to no whole box count as none: no division by zero.
        const double u = std::nearbyint(units);
        // Boxes mean nothing without a pack size, so they are refused; pieces are still accepted
        // and then are the quantity itself.
        if (col == SlipCol::Boxes && u <= 0) {
            modMsgBox::MsgInfo(QStringLiteral("내품수량이 관리되지 않는 품목입니다.") + kCrLf +
                               QStringLiteral("상품관리창에서 내품수량을 입력 후, 전표창을 다시 여세요."));
            restoreCell(col, row);
            return false;
        }
        const double oldQ = VbVal(sp->GetText(SlipCol::Qnt, row));
        double boxes = VbVal(sp->GetText(SlipCol::Boxes, row)), pieces = VbVal(sp->GetText(SlipCol::Pieces, row));
        double q = 0;
        if (u <= 0) {
            q = pieces;
        } else {
            // Full boxes among the pieces are carried over. With 12 to a box, 2 boxes and 30
            // pieces become 2 + 2 = 4 boxes and 6 pieces, and the quantity stays 4 * 12 + 6 = 54.
            // Truncation and fmod both keep the sign, so -30 pieces carry -2 boxes and leave -6.
            // With BoxDirectInput set, the cells stay as typed.
            if (modMain::BoxDirectInput == 0 && std::fabs(pieces) >= u) {
                const double pi = std::nearbyint(pieces);
                boxes = std::nearbyint(boxes) + std::trunc(pi / u);
                pieces = std::fmod(pi, u);
                sp->SetText(SlipCol::Boxes, row, modMath::DecimalText(boxes));
                sp->SetText(SlipCol::Pieces, row, modMath::DecimalText(pieces));
            }
            q = boxes * u + pieces;
        }
        if (q == oldQ)
            return false;
        // The carried boxes and pieces are stored with the quantity.
        m_sPrevText = modMath::DecimalText(oldQ);
        sNew = modMath::DecimalText(q);
        sp->SetText(SlipCol::Qnt, row, sNew);
        // The edit is saved as a quantity change, with the old and new text set to quantities
        // above, so the three values passed to RecSave belong together.
        col = SlipCol::Qnt;
        return true;
    }
    case SlipCol::PriceRate: {
        const double list = VbVal(sp->GetText(SlipCol::ListPrice, row));
        // A rate needs a list price to work on. With a list price of 20,000 and a rate typed as 85
        // percent, held as 0.85, the price becomes 17,000.
        if (list == 0) {
            modMsgBox::MsgInfo(QStringLiteral("정가가 입력되지 않은 품목입니다.") + kCrLf +
                               QStringLiteral("상품관리창에서 정가를 입력 후, 전표창을 다시 여세요."));
            restoreCell(col, row);
            return false;
        }
        // The cell holds the rate as a fraction; it is typed as a percentage.
        const double price = modMath::RoundNum(list * VbVal(sNew), modMain::PriceDecimals);
        if (price == VbVal(sp->GetText(SlipCol::Price, row)))
            return false;
        // From here the edit is a price change: the old price becomes the former text and col
        // follows, so the line is stored through its price and not through the rate.
        m_sPrevText = sp->GetText(SlipCol::Price, row);
        sNew = modMath::DecimalText(price);
        sp->SetText(SlipCol::Price, row, sNew);
        col = SlipCol::Price;
        return true;
    }
    default: return true;
    }
}
