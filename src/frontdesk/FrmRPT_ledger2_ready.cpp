// The waiting sales of the front-desk ledger: the list of the customer's
// open waiting sales of the period with a blank entry row at the end, their
// totals, marking and deleting, and entry cell by cell: each edited cell
// saves its line at once through the waiting-sales records, a new line from
// the entry row, a change by the line's code.
#include "frontdesk/FrmRPT_ledger2.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ChangedElsewhere.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "frontdesk/FrontDeskForms.h"
#include "ui/controls/HCTerm.h"
#include "ui/controls/modMain_Search.h"
#include "ui/controls/modMain_sel.h"
#include "ui/controls/ucFindBox.h"
#include "ui/grid/fpSpread.h"
#include "ui/grid/modBasic.h"
#include "ui/grid/modSpread60.h"
#include "ui/grid/modSystem.h"
#include "vouchers/LineEntry.h"
#include "waiting/ReadyGrid.h"
#include "waiting/WaitingCalc.h"
#include "waiting/WaitingStore.h"
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>

using namespace RList;

namespace {
// Refresh_RList paints a whole line blue when its consignee differs from the customer. Red marks
// only the product name of a tax-exempt product.
constexpr long kBlue = fpSpread::RGB(0, 39, 240);
constexpr long kRed = fpSpread::RGB(240, 0, 39);
// Title and width are matched to the grid by position, so the order must be that of the RList
// columns. An entry left out would shift every title behind it, and the array would be filled up
// with empty entries without a compile error.
const ReadyHeader kHeads[Count] = {
    {"S", 2.5},        {"일자", 4.5},      {"시간", 6.25},     {"거래처", 10},      {"창고", 7.87},       {"담당자", 6.62},
    {"관리자", 0},      {"상태", 0},        {"세트코드", 0},    {"관리코드", 0},     {"상품명", 14.33},    {"규격", 10.33},
    {"현재고", 0},      {"수량", 4.37},     {"단가", 7.12},     {"공급가", 7.12},    {"부가세", 7.12},     {"할인", 7.12},
    {"합계액", 7.12},   {"택배사", 11.83},  {"마켓", 7.25},     {"라벨링", 6},       {"선/착불", 6.62},    {"증빙서류", 0},
    {"메세지", 0},      {"정산률", 0},      {"카드수수료", 11.5}, {"정산금액", 0},   {"수취인명", 0},      {"전화번호", 0},
    {"휴대폰", 0},      {"우편번호", 0},    {"주소일반", 0},    {"주소상세", 0},     {"비고", 0},          {"code", 0},
    {"창고 c", 0},      {"담당자c", 0},     {"거래처c", 0},     {"상품c", 0},        {"택배사 c", 0},      {"마켓 c", 0},
    {"일자 Full", 0},   {"수량 합", 0},     {"공급가 합", 0},   {"부가세 합", 0},    {"할인합", 0},        {"합계액 합", 0}};

QString plain(double v) { return modMath::DecimalText(v); }

// This tells the shared ReadyGrid code which column of this window holds which value. The
// designated names must follow the order in which ReadyColumns declares its fields, or the
// initializer does not compile.
ReadyColumns readyColumns()
{
    return {.mark = Mark, .date = Date, .dateFull = DateFull, .pname = PName, .pnorm = PNorm, .stock = Stock, .qnt = Qnt, .price = Price,
            .amount = Amount, .tax = Tax, .dc = DC, .total = Total, .rate = Rate, .chargeRate = ChargeRate, .countAmt = CountAmt,
            .freight = Freight, .proof = Proof, .sumQnt = SumQnt, .sumAmount = SumAmount, .sumTax = SumTax, .sumDC = SumDC,
            .sumTotal = SumTotal, .code = Code, .scode = SCode, .chargeC = ChargeC, .ccode = CCode, .pcode = PCode,
            .setcode = SetCode, .deliverC = DeliverC, .marketC = MarketC, .package = Package, .message = Message,
            .decname = DecName, .tel = DeTel, .hp = DeHp, .zip = DeZip, .addr1 = DeAddr1, .addr2 = DeAddr2, .bigo = Bigo};
}
}

// A new object is made on each call, so nothing can be remembered in it between calls. The digest
// set through one object in Refresh_RList is read through another in RecDelete.
ReadyGrid FrmRPT_ledger2::rgrid() const { return ReadyGrid(m_spRList, m_spSum, readyColumns()); }

QString FrmRPT_ledger2::rcell(int col, int row) const { return m_spRList->GetText(col, row); }
double FrmRPT_ledger2::rnum(int col, int row) const { return VbVal(m_spRList->GetText(col, row)); }

void FrmRPT_ledger2::focusRList()
{
    if (Visible())
        m_spRList->setFocus();
}

void FrmRPT_ledger2::designRList()
{
    fpSpread* sp = m_spRList;
    modSpread60::CommonSpreadDesign(sp, false, true, true, false, true);
    // Enter moves on to the next cell, where the Enter jumps take over.
    sp->SetEditEnterAction(fpSpread::EnterRight);
    rgrid().DesignCells(kHeads, Count);
    // These columns are locked against typing. The program still writes them, for instance with
    // the stock of a chosen product or the customer's delivery data.
    for (int c : {Time, Charge, Manager, State, SetCode, Code2, PNorm, Stock, Rate, DecName, DeTel, DeHp, DeZip, DeAddr1, DeAddr2})
        modSpread60::SetColLock(sp, c, true, true);
    // The mark column is hidden but in use: its text "1" is what selects a line for
    // btnRecDel_Click.
    for (int c : {Mark, Cust})
        modSpread60::SetColHidden(sp, c, true);
    // From Code on come the keys behind the visible names, the full date and the sums. They are
    // hidden, yet saving and deleting depend on them, so code that changes a name has to change
    // its key as well.
    for (int c = Code; c <= Count; ++c)
        modSpread60::SetColHidden(sp, c, true);
    // Short of room the names give way to the total; shorter still, the
    // lines' date, warehouse and product stay in place while the grid (and
    // its total row) shows it.
    sp->SetKeyColumn(Total);
    sp->SetGiveWayColumns({{PName, 10}, {PNorm, 6}, {SHouse, 6}});
    sp->SetFrozenLead(PName);
    // by pixels, as once frozen, so that the total row follows it
    sp->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    sp->SetMaxRows(0);
    rgrid().DesignSum(PName);
    m_spSum->SetMaxRows(1);
}

void FrmRPT_ledger2::Refresh_RList()
{
    fpSpread* sp = m_spRList;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    sp->SetReDraw(false);
    // The guard restores drawing and the cursor on every way out, an exception from the database
    // included.
    const auto done = qScopeGuard([sp] {
        sp->SetReDraw(true);
        QApplication::restoreOverrideCursor();
    });
    sp->SetMaxRows(0);
    // Every open waiting sale of the customer is listed, with or without
    // its warehouse, staff, product or stock rows.
    const SqlResult q = modMySQL_Func::Query(
        QStringLiteral("SELECT r.sdate, r.inserttime, c.compalias, h.name, u.name,"
                       " (SELECT mu.name FROM product_d AS pd INNER JOIN local_user AS mu ON pd.salecharge = mu.code"
                       "   WHERE pd.pcode = r.pcode LIMIT 1),"
                       " p.salestate, r.setcode, p.code2, r.pname, r.pnorm,"
                       " (SELECT IFNULL(SUM(i.qnt), 0) FROM invn_real AS i WHERE i.pcode = r.pcode),"
                       " r.qnt, r.price, r.amount, r.tax, r.dc, r.total, d.name, m.name, r.packageno, r.receipttype, r.proof,"
                       " r.message, r.countrate, r.chargerate, r.countamt, r.decname, r.detel, r.dehp, r.dezip, r.deaddr1,"
                       " r.deaddr2, r.bigo, r.code, r.scode, r.charge, r.ccode, r.pcode, r.c_deliver, r.c_market, p.taxmode, ") +
            WaitingStore::EditDigest(QStringLiteral("r.")) +
            QStringLiteral(" FROM sale_ready AS r LEFT JOIN storehouse AS h ON r.scode = h.code"
                       " LEFT JOIN local_user AS u ON r.charge = u.code LEFT JOIN customer AS c ON r.ccode = c.code"
                       " LEFT JOIN product_m AS p ON r.pcode = p.code LEFT JOIN t_deliver AS d ON r.c_deliver = d.code"
                       " LEFT JOIN t_market AS m ON r.c_market = m.code"
                       " WHERE r.sdate BETWEEN ? AND ? AND r.print_ox = 0 AND r.ccode = ? ORDER BY r.sdate, r.code"),
        {hmDate()->Text1(), hmDate()->Text2(), fbCust()->CODE()});
    if (q.Failed())
        q.Report(QStringLiteral("Refresh_RList"), ErrObjKind::Form, Name());
    // A failed query is reported and then treated as an empty list, so the entry row is still
    // added below and the grid stays usable.
    const int n = q.Ok() ? q.RowCount() : 0;
    sp->SetMaxRows(n);
    const QString alias = m_pnlInfo[0]->text();
    for (int i = 0; i < n; ++i) {
        const SqlRow r = q.Row(size_t(i));
        const int row = i + 1;
        const QString ins = r.Text(1);
        sp->SetText(Date, row, r.Text(0));
        // Hour and minute stand at positions 9 and 11 of inserttime: "20240315 143005" gives
        // 14:30. Text shorter than thirteen characters leaves the cell empty.
        sp->SetText(Time, row, ins.size() >= 13 ? ins.mid(9, 2) + u':' + ins.mid(11, 2) : QString());
        sp->SetText(Cust, row, r.Text(2));
        sp->SetText(SHouse, row, r.Text(3));
        sp->SetText(Charge, row, r.Text(4));
        sp->SetText(Manager, row, r.Text(5));
        sp->SetText(State, row, r.Text(6));
        sp->SetText(SetCode, row, r.Text(7));
        sp->SetText(Code2, row, r.Text(8));
        sp->SetText(PName, row, r.Text(9));
        sp->SetText(PNorm, row, r.Text(10));
        // Result columns 11 to 17 go into seven neighbouring grid columns starting at Stock. The
        // loops below work the same way from Rate, DecName and Code, so the SELECT order and the
        // RList order can only be changed together.
        for (int k = 0; k < 7; ++k)  // stock, quantity, price, amount, tax, discount, total
            sp->SetText(Stock + k, row, plain(r.Num(11 + k)));
        sp->SetText(Deliver, row, r.Text(18));
        sp->SetText(Market, row, r.Text(19));
        sp->SetText(Package, row, r.Text(20));
        sp->SetText(Freight, row, modBasic::GetFreightName(r.Int(21)));
        sp->SetText(Proof, row, r.Text(22));
        sp->SetText(Message, row, r.Text(23));
        for (int k = 0; k < 3; ++k)
            sp->SetText(Rate + k, row, plain(r.Num(24 + k)));
        for (int k = 0; k < 7; ++k)  // delivery block and memo
            sp->SetText(DecName + k, row, r.Text(27 + k));
        for (int k = 0; k < 7; ++k)  // code, warehouse, staff, customer, product, courier, market
            sp->SetText(Code + k, row, r.Text(34 + k));
        sp->SetText(DateFull, row, r.Text(0));
        // The last result column is a digest of the record as it was read. RecDelete hands it back
        // with the code, which lets the store answer Stale when the record has changed since.
        rgrid().SetSeen(row, r.Text(42));
        const QString dec = r.Text(27);
        // A line going to someone else stands out: with the alias "ABC Trading", the consignee
        // "ABC" keeps the normal colour and "XYZ" turns the line blue. Column -1 addresses the
        // whole row.
        if (!dec.isEmpty() && !alias.contains(dec)) {
            sp->SetCol(-1);
            sp->SetRow(row);
            sp->SetForeColor(kBlue);
        }
        // Tax mode 0 means exempt. The empty test keeps a line without a product record, whose
        // mode is null from the LEFT JOIN, from being taken for mode 0. It runs after the blue, so
        // the name cell of an exempt product ends up red.
        if (!r.Text(41).isEmpty() && r.Int(41) == 0) {
            sp->SetCol(PName);
            sp->SetRow(row);
            sp->SetForeColor(kRed);
        }
    }
    if (n == 0 && Visible())
        modTindrel::ShowFloatNotice(QStringLiteral("검색된 결과가 없습니다."), 500);
    AddRListRow(-1);
    // AddRListRow has just copied the date of the line above; after a fresh read the entry row
    // starts on the last day of the period instead.
    sp->SetText(Date, sp->MaxRows(), hmDate()->Text2());
    SetRListSum();
    // What the clerk types next is the entry row's product.
    if (Visible())
        LineEntry::KeysToEntryRow(sp, PName);
    else
        sp->SetActiveCell(PName, sp->MaxRows());
}

void FrmRPT_ledger2::AddRListRow(int nRow)
{
    fpSpread* sp = m_spRList;
    int row;
    // With -1 the row is appended as the new entry row; with a row number it is inserted there and
    // the lines from that position on move down.
    if (nRow == -1) {
        sp->SetMaxRows(sp->MaxRows() + 1);
        row = sp->MaxRows();
    } else {
        sp->InsertRows(nRow, 1);
        row = nRow;
    }
    // The date follows the line above, so a run of entries keeps its date. The first row has
    // nothing above it and takes the end of the period.
    sp->SetText(Date, row, row > 1 && sp->MaxRows() >= 2 ? rcell(Date, row - 1) : hmDate()->Text2());
    sp->SetText(SHouse, row, modMySQL_Func::GetSqlValue(QStringLiteral("SELECT name FROM storehouse WHERE code = 1"), {}));
    // Names and keys are set in pairs: warehouse 1 with the name looked up for it, the logged-in
    // user with the user's code, market 10 with its name.
    sp->SetText(SCode, row, QStringLiteral("1"));
    sp->SetText(Charge, row, modMain::CurUserName);
    sp->SetText(ChargeC, row, modMain::CurUserCode);
    sp->SetText(CCode, row, fbCust()->CODE());
    sp->SetText(MarketC, row, QStringLiteral("10"));
    sp->SetText(Market, row, QStringLiteral("직거래"));
}

void FrmRPT_ledger2::SetRListSum()
{
    if (m_spRList->MaxRows() > 0)
        rgrid().SumColumns();
}

long FrmRPT_ledger2::GetRListCode(int nRow) const
{
    if (m_spRList->MaxRows() == 0)
        return 0;
    // -2 stands for the active row. A result of 0 means there is no stored record behind the row,
    // as on the entry row or an empty grid, and callers use that to choose between inserting and
    // changing.
    const int row = nRow == -2 ? m_spRList->ActiveRow() : nRow;
    return long(VbVal(rcell(Code, row)));
}

void FrmRPT_ledger2::markRow(int row, bool on) { rgrid().Mark(row, on); }

void FrmRPT_ledger2::spRList_BlockSelected(int col, int row, int col2, int row2)
{
    fpSpread* sp = m_spRList;
    // A row below 1 means that whole columns were selected. All lines are then covered except the
    // entry row; otherwise min and max also accept a block dragged upwards.
    const bool allRows = row < 1;
    const int r1 = allRows ? 1 : std::min(row, row2), r2 = allRows ? sp->MaxRows() - 1 : std::max(row, row2);
    for (int r = r1; r <= r2 && r <= sp->MaxRows(); ++r)
        if (GetRListCode(r) != 0)
            sp->SetText(Mark, r, rcell(Mark, r) == QLatin1String("1") ? QString() : QStringLiteral("1"));
    if (!allRows)
        sp->SetActiveCell(std::max(col, col2), r2);
}

bool FrmRPT_ledger2::RecDelete(int nRow)
{
    const long code = GetRListCode(nRow);
    if (code == 0) {
        modMsgBox::MsgInfo(QStringLiteral("먼저 그리드에서 삭제할 자료를 선택하세요."));
        focusRList();
        return false;
    }
    bool ok = false;
    // The digest from the last read goes along with the code, so the store can refuse a record
    // that somebody else has changed meanwhile.
    const WaitingStore::Write w = WaitingStore::Delete(code, rgrid().Sale(nRow == -2 ? m_spRList->ActiveRow() : nRow).seen);
    if (w == WaitingStore::Write::Taken || w == WaitingStore::Write::Stale) {
        // The list is read anew, so row numbers and marks held by the caller are no longer valid.
        // The false result makes btnRecDel_Click stop its loop.
        rlistAgain(w == WaitingStore::Write::Taken ? WaitingStore::TakenText() : ChangedElsewhere::Text());
        return false;
    }
    if (w != WaitingStore::Write::Done) {
        modMsgBox::MsgWarn(QStringLiteral("코드[") + QString::number(code) +
                           QStringLiteral("]에 해당하는 자료를 삭제 할 수 없습니다.\n\n이미 삭제되었거나, 삭제할 수 없는 경우가 발생했습니다."));
    } else {
        int row = nRow;
        modSpread60::DeleteSpreadRow(m_spRList, row, false, true);
        ok = true;
    }
    focusRList();
    SetRListSum();
    return ok;
}

void FrmRPT_ledger2::btnRecDel_Click()
{
    fpSpread* sp = m_spRList;
    int first = 0;
    // The search ends before the last row, the entry row, which has nothing to delete.
    for (int r = 1; r < sp->MaxRows() && first == 0; ++r)
        if (rcell(Mark, r) == QLatin1String("1"))
            first = r;
    int markedHere = 0;
    if (first == 0) {
        if (GetRListCode(-2) == 0) {
            modMsgBox::MsgInfo(QStringLiteral("삭제할 행을 선택하세요."));
            focusRList();
            return;
        }
        // With nothing marked, the active line is marked for the length of the question.
        // markedHere remembers this so that the answer No takes back only this mark and not the
        // clerk's own.
        first = markedHere = sp->ActiveRow();
        sp->SetText(Mark, first, QStringLiteral("1"));
    }
    const int answer = modMsgBox::ShowBox(QStringLiteral("선택된 내용들을 정말로 삭제 하시겠습니까?"), QStringLiteral("대기매출 삭제"),
                                          modMsgBox::StyleYesNo | modMsgBox::StyleQuestion);
    if (answer == modMsgBox::AnsNo) {
        if (markedHere > 0)
            sp->SetText(Mark, markedHere, QStringLiteral("0"));
        focusRList();
        return;
    }
    int deleted = 0;
    int r = first;
    // The row number does not advance after a deletion, because the next line moves up into its
    // place. With 2 and 3 marked, deleting 2 makes the old 3 the new 2, and it is tested next. The
    // row count shrinks too, so it is asked for on every turn.
    while (r < sp->MaxRows()) {
        if (rcell(Mark, r) != QLatin1String("1")) {
            ++r;
            continue;
        }
        sp->SetActiveCell(std::max(1, sp->ActiveCol()), r);
        if (!RecDelete(r))
            break;
        ++deleted;
    }
    if (deleted > 0)
        modTindrel::ShowFloatNotice(QStringLiteral("자료를 삭제하였습니다."), 500);
    focusRList();
}

// ------------------------------------------------------------------ entry

bool FrmRPT_ledger2::CalcRListRow(int nCol, int nRow)
{
    const ReadyGrid g = rgrid();
    // At a settlement rate of 100 the settled amount follows the line: total 11000 and fee 3 give
    // (100 - 3) * 11000 / 100 = 10670. A changed quantity does this every time, a changed price
    // only while the settled amount is 0. In all other cases the settled amount stays and the rate
    // is worked out from it.
    const double rate = rnum(Rate, nRow), fee = rnum(ChargeRate, nRow), countamt = rnum(CountAmt, nRow);
    // Only the quantity, the price and the total move the other amounts here.
    RowMoney m = nCol == Qnt || nCol == Price || nCol == Total ? g.CalcAmounts(nCol, nRow) : g.Money(nRow);
    // The total is derived again from its parts for every column: amount 10000, tax 1000 and
    // discount 500 give 10500.
    m.total = m.amount + m.tax - m.dc;
    m_spRList->SetText(Qnt, nRow, plain(m.qnt));
    m_spRList->SetText(Price, nRow, plain(m.price));
    m_spRList->SetText(Amount, nRow, plain(m.amount));
    m_spRList->SetText(Tax, nRow, plain(m.tax));
    m_spRList->SetText(DC, nRow, plain(m.dc));
    m_spRList->SetText(Total, nRow, plain(m.total));
    // A line settled at the full rate follows its quantity, less the card fee.
    if ((nCol == Qnt && rate == 100) || (nCol == Price && rate == 100 && countamt == 0))
        m_spRList->SetText(CountAmt, nRow, plain((rate - fee) * m.total / 100));
    else
        m_spRList->SetText(Rate, nRow, plain(WaitingCalc::RateOf(countamt, m.total)));
    return true;
}

bool FrmRPT_ledger2::RecSave(long& nCode, int nCol, int nRow, int nMode)
{
    Q_UNUSED(nCol);
    fpSpread* sp = m_spRList;
    // nMode 1 stores a new line, any other mode changes the line nCode names. A new line left
    // without a date takes the end of the period.
    if (nMode == 1 && rcell(Date, nRow).isEmpty())
        sp->SetText(Date, nRow, hmDate()->Text2());
    WaitingSale s;
    const WaitingStore::Write w = rgrid().Save(nCode, nRow, nMode == 1, false, &s);
    // Both answers end in a reload of the list, after which nRow may be another line. Callers that
    // go on with rows compare m_rlistReloads from before and after the call.
    if (w == WaitingStore::Write::Taken || w == WaitingStore::Write::Stale) {
        rlistAgain(w == WaitingStore::Write::Taken ? WaitingStore::TakenText() : ChangedElsewhere::Text());
        return false;
    }
    // Unchanged counts as success: nothing needed writing, no message appears, and the caller goes
    // on as after a save.
    bool ok = w == WaitingStore::Write::Done || w == WaitingStore::Write::Unchanged;
    if (!ok) {
        modMsgBox::MsgNotSaved(QStringLiteral("수정된 내용이 없거나, 자료저장을 실패하였습니다."));
    } else {
        if (nMode == 1) {
            // The time of a new line comes from the record that Save filled, cut at the same
            // positions as in Refresh_RList.
            sp->SetText(Time, nRow, s.inserttime.mid(9, 2) + u':' + s.inserttime.mid(11, 2));
        }
        // A new line is logged as kind 3 and a change as kind 2, which DispQueryLog later turns
        // into words.
        if (FrontDeskForms::Current().writeCustQueryLog && !fbCust()->CODE().isEmpty())
            FrontDeskForms::Current().writeCustQueryLog(fbCust()->CODE(), nMode == 1 ? 3 : 2, m_nQueryLogCode);
    }
    SetRListSum();
    focusRList();
    return ok;
}

void FrmRPT_ledger2::rlistAgain(const QString& why)
{
    modMsgBox::MsgInfo(why);
    Refresh_RList();
    // The counter is how code further up the call chain learns that its row numbers are out of
    // date. A reload caused by a refused save must therefore go through here and not straight to
    // Refresh_RList.
    ++m_rlistReloads;
}

void FrmRPT_ledger2::fillStockCells(int row, const QString& pcode)
{
    // Stock is summed over all stock rows of the product, and a product without any shows 0. These
    // cells are for display and follow the product code, so they are filled each time a product is
    // put on a line.
    m_spRList->SetText(Stock, row,
                       plain(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT IFNULL(SUM(qnt), 0) FROM invn_real WHERE pcode = ?"),
                                                              {pcode}))));
    m_spRList->SetText(State, row, modMySQL_Func::GetSqlValue(QStringLiteral("SELECT salestate FROM product_m WHERE code = ?"), {pcode}));
    m_spRList->SetText(Manager, row,
                       modMySQL_Func::GetSqlValue(QStringLiteral("SELECT u.name FROM product_d AS d INNER JOIN local_user AS u"
                                                                 " ON d.salecharge = u.code WHERE d.pcode = ? LIMIT 1"),
                                                  {pcode}));
    if (FrontDeskForms::Current().alarmBuyPriceEdit)
        FrontDeskForms::Current().alarmBuyPriceEdit(pcode);
}

void FrmRPT_ledger2::firstProduct(int row, QString& text, const QString& old, QString& rest, bool& chosen)
{
    Q_UNUSED(old);
    fpSpread* sp = m_spRList;
    QString pcode;
    const QString filter = QStringList{QString(), QString(), QString(), QStringLiteral("1"), QString(), QStringLiteral("1")}.join(QChar(0));
    const QString records = modMain_sel::SelProd(text, pcode, m_btnRecDel->parentWidget(), 2, true, true, filter);
    focusRList();
    // An empty product code means the clerk picked nothing. The cursor then returns to the name
    // cell, no further cell of the line is touched, and the caller sees chosen as false.
    chosen = !pcode.isEmpty();
    if (!chosen) {
        sp->SetActiveCell(PName, row);
        return;
    }
    // name, size, barcode, price, unit, quantity, management code, set code
    const QStringList f = LineEntry::FirstPicked(records, rest);
    sp->SetText(PCode, row, pcode);
    sp->SetText(PName, row, f.value(0));
    sp->SetText(PNorm, row, f.value(1));
    sp->SetText(Price, row, plain(VbVal(f.value(3))));
    // A picked quantity that is missing, zero or negative becomes 1.
    const double q = VbVal(f.value(5));
    sp->SetText(Qnt, row, plain(q > 0 ? q : 1));
    sp->SetText(Code2, row, f.value(6));
    sp->SetText(SetCode, row, f.value(7));
    for (int k = 0; k < 6; ++k)
        sp->SetText(DecName + k, row, m_deliv[k]);
    // The rate must be 100 before the calculation, because only then does CalcRListRow derive the
    // settled amount from the new total.
    sp->SetText(Rate, row, QStringLiteral("100"));
    CalcRListRow(Qnt, row);
    text = f.value(0);
    // Only a line not yet stored takes its courier, market, freight and similar cells from the
    // line above; a stored line keeps its own when its product is changed. The first row has no
    // line above and starts with package 1.
    if (GetRListCode(row) == 0) {
        if (row == 1) {
            sp->SetText(Package, row, QStringLiteral("1"));
        } else {
            for (int c : {int(Deliver), int(Market), int(Package), int(Freight), int(Proof), int(Message), int(DeTel), int(Bigo),
                          int(DeliverC), int(MarketC)})
                sp->SetText(c, row, rcell(c, row - 1));
        }
    }
    const QString taxmode = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT taxmode FROM product_m WHERE code = ?"), {pcode});
    // Only a mode that is present and zero means exempt; a product without a mode is treated as
    // taxable.
    const bool exempt = !taxmode.isEmpty() && VbVal(taxmode) == 0;
    sp->SetCol(PName);
    sp->SetRow(row);
    sp->SetForeColor(exempt ? kRed : 0);
    // This comes after the copying from the line above on purpose: a proof copied from an exempt
    // line is removed for a taxable product, while any other proof is kept.
    if (exempt)
        sp->SetText(Proof, row, QStringLiteral("면세계산서"));
    else if (rcell(Proof, row) == QStringLiteral("면세계산서"))
        sp->SetText(Proof, row, QString());
    fillStockCells(row, pcode);
}

namespace {
// Whether the firm has a courier (or market) of its own to choose, besides
// 없음 that every firm holds.
bool anyRegistered(bool courier)
{
    const SqlResult q = modMySQL_Func::Query(courier ? QStringLiteral("SELECT COUNT(*) FROM t_deliver WHERE code <> 1")
                                                     : QStringLiteral("SELECT COUNT(*) FROM t_market WHERE code <> 1"));
    // A failed count answers true, so the look-up window opens rather than the cell being passed
    // over.
    return !q.Ok() || VbVal(q.Value()) > 0;
}
}

void FrmRPT_ledger2::spRList_EditMode(int col, int row, int mode, bool changed)
{
    // Writing cells, moving the cursor and opening windows below can bring the grid back into this
    // handler. m_busy makes such nested calls return at once, and the guard further down resets it
    // on every way out.
    if (row < 1 || m_busy)
        return;
    fpSpread* sp = m_spRList;
    // Mode 1 is the start of editing: the old text is kept for comparison and for undoing a
    // refused entry. Any other mode is the end, where the work is done.
    if (mode == 1) {
        m_editOld = rcell(col, row);
        m_enter = false;
        return;
    }
    QString text = rcell(col, row);
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    // The price is checked against the purchase price even if it was not changed, since this
    // stands before the test of changed. A refused price is replaced by the old one and nothing is
    // saved.
    if (col == Price && !modMain_SQL::CheckSaleToBuyPrice(rcell(PCode, row), VbVal(text))) {
        sp->SetText(Price, row, m_editOld);
        return;
    }
    // An unchanged cell is skipped, except an empty one left while m_enter is set. That case goes
    // on, so Enter in an empty name cell opens the product choice.
    if (!changed && !(text.isEmpty() && m_enter))
        return;
    const QString old = m_editOld;
    QString rest;
    bool product = false;
    switch (col) {
    case Date:
        if (!rgrid().TypedDate(row, text, old, hmDate()->Text2())) {
            // The old date stays, and a refused cell stores nothing.
            sp->SetActiveCell(Date, row);
            focusRList();
            return;
        }
        break;
    case SHouse: {
        QString code;
        const QString name = modMain_sel::SelSHouse(text, code, m_btnRecDel->parentWidget(), 2);
        if (code.isEmpty()) {
            sp->SetActiveCell(SHouse, row);
        } else {
            sp->SetText(SCode, row, code);
            sp->SetText(SHouse, row, name);
            text = name;
        }
        break;
    }
    case PName: {
        // firstProduct overwrites much of the line, so its state is kept beforehand for
        // DiscountRefused. The name cell already holds the newly typed text, which is why the old
        // one is put in by hand; texts counts from 0 and the columns from 1, hence PName - 1.
        ReadyGrid::Shown before = rgrid().Keep(row);
        before.texts[PName - 1] = old;
        firstProduct(row, text, old, rest, product);
        // The line's discount stays: a product worth less is not taken.
        if (product && rgrid().DiscountRefused(row, before)) {
            sp->SetActiveCell(PName, row);
            focusRList();
            return;
        }
        break;
    }
    case Deliver:
    case Market: {
        // Enter in the empty cell of a firm that has registered none (a new
        // firm) moves on: the line keeps 없음, and no register window takes
        // the keys typed for the next line.
        if (text.isEmpty() && !anyRegistered(col == Deliver))
            return;
        long code = 0;
        bool keep = false;
        const QString name = modMain_Search::FindMarketDeliver(col == Deliver ? 1 : 0, text, code, keep);
        const int codeCol = col == Deliver ? DeliverC : MarketC;
        if (code >= 1) {
            sp->SetText(codeCol, row, QString::number(code));
            sp->SetText(col, row, name);
            text = name;
        } else {
            // Nothing chosen means key 1, the entry every firm holds. Clearing text makes the test
            // further down skip the save if the cell was empty before as well.
            sp->SetText(codeCol, row, QStringLiteral("1"));
            sp->SetText(col, row, name);
            text.clear();
        }
        break;
    }
    case Freight:
    case Proof:
        if (sp->MaxRows() > 2 && row == 1 &&
            modMsgBox::MsgYesNo(QStringLiteral("모든 행의 내용을 같이 변경하시겠습니까?"), {}, false) == modMsgBox::AnsYes)
            for (int r = 2; r < sp->MaxRows(); ++r) {
                sp->SetText(col, r, text);
                long c = GetRListCode(r);
                const int reloads = m_rlistReloads;
                if (c != 0)
                    RecSave(c, col, r, 2);
                if (reloads != m_rlistReloads)
                    return;
            }
        break;
    default:
        if (rgrid().IsMoneyCell(col)) {
            // A discount over what the line is then worth stores nothing.
            RowMoney m;
            if (!rgrid().TypedAmounts(col, row, old, m)) {
                sp->SetActiveCell(col, row);
                focusRList();
                return;
            }
            // The amounts are worked out before the save because the whole line is stored, not
            // just the edited cell. The text is then read again, since the calculation rewrites
            // the cell.
            CalcRListRow(col, row);
            if (col == Qnt && rnum(Qnt, row) < 0)
                sp->SetText(Package, row, QString());
            text = rcell(col, row);
        }
        break;
    }
    // Without a customer nothing can be stored, so the typed text is removed and the cursor goes
    // back to the start of the line.
    if (fbCust()->CODE().isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처를 먼저 선택 하세요"));
        sp->SetText(col, row, QString());
        sp->SetActiveCell(Date, row);
        focusRList();
        return;
    }
    const int reloads = m_rlistReloads;
    // A cell that was empty and still is saves nothing. One that was emptied does, because the old
    // text must go from the record.
    if (!text.isEmpty() || !old.isEmpty()) {
        // The entry row becomes a stored line, and only after a successful save is a new blank row
        // added below. After a failure the same row stays the entry row and can be corrected.
        if (row == sp->MaxRows() && GetRListCode(row) == 0) {
            long code = 0;
            sp->SetText(CCode, row, fbCust()->CODE());
            if (RecSave(code, col, row, 1))
                AddRListRow(-1);
        } else {
            long code = GetRListCode(row);
            // A row above the last that has no record yet, such as an inserted one whose save
            // failed, is stored as new.
            RecSave(code, col, row, code == 0 ? 1 : 2);
        }
    }
    // After a reload the row no longer tells where the first product stands, so the remaining
    // picks are dropped rather than inserted at the wrong place.
    if (!product || reloads != m_rlistReloads)
        return;
    // Every further product picked becomes a line of its own, below.
    QStringList f;
    int r = row;
    while (LineEntry::NextPicked(rest, f)) {
        ++r;
        // Each line is inserted directly below the previous one, which keeps the picked order and
        // leaves the entry row last.
        AddRListRow(r);
        // The fields here lie one place further on than in firstProduct, because the product code
        // comes first: the name is field 1 here and field 0 there.
        sp->SetText(Code2, r, f.value(7));
        sp->SetText(SetCode, r, f.value(8));
        sp->SetText(PCode, r, f.value(0));
        sp->SetText(PName, r, f.value(1));
        sp->SetText(Qnt, r, plain(VbVal(f.value(6))));
        sp->SetText(PNorm, r, f.value(2));
        sp->SetText(Price, r, plain(VbVal(f.value(4))));
        for (int k = 0; k < 6; ++k)
            sp->SetText(DecName + k, r, m_deliv[k]);
        // This range runs from the courier to the remark and so includes the settlement rate and
        // the delivery block. The values of the line above therefore replace the customer's
        // delivery data written just before.
        for (int c = Deliver; c <= Bigo; ++c)
            sp->SetText(c, r, rcell(c, r - 1));
        // The keys lie outside the copied range and are copied separately, so that names and keys
        // still agree.
        sp->SetText(DeliverC, r, rcell(DeliverC, r - 1));
        sp->SetText(MarketC, r, rcell(MarketC, r - 1));
        // The calculation has to follow the copying, because it needs the copied rate and fee. At
        // a rate of 100 it also replaces the settled amount taken over from the line above.
        CalcRListRow(Qnt, r);
        fillStockCells(r, f.value(0));
        long code = 0;
        RecSave(code, PName, r, 1);
    }
}
