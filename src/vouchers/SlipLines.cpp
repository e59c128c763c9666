// SlipLines: window state, settings, grid rows, the transaction runner and
// the line aids of the voucher grid.
#include "vouchers/SlipLines.h"
#include "core/db/CommonOptions.h"
#include "core/util/Clock.h"
#include "core/db/modDBMS_comn.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMain_SQL_Option.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "vouchers/LineDiscount.h"
#include "vouchers/SlipLinesImpl.h"
#include "vouchers/SlipTables.h"
#include <QDate>
#include <QTime>
#include <cmath>

using namespace SlipImpl;

// ---------------------------------------------------------------- helpers

namespace SlipImpl {
QString NowHHMM() { return Clock::Time().toString(QStringLiteral("HHmm")); }

bool IsDate(const QString& sDate)
{
    // The shape is not enough: 2023-02-30 has ten characters in the right places and is still
    // refused, as there is no such day.
    return sDate.size() == 10 && QDate::fromString(sDate, QStringLiteral("yyyy-MM-dd")).isValid();
}

void RecordFrom(const SqlTable& t, const SqlRow& row, SqlRecord& rec)
{
    // Cells are matched to columns by position alone, so the row must come from a SELECT of the
    // table's columns in the order of Columns(), as LoadForUpdate builds it. Another order would
    // put values under wrong names without any error.
    rec = SqlRecord();
    int i = 0;
    for (const SqlColumn& c : t.Columns())
        rec.Set(c.name, t.Coerce(c.name, row.Text(i++)));
}

SqlResult LoadForUpdate(SqlTransaction& tx, const SqlTable& t, const QString& code, SqlRecord& rec)
{
    // FOR UPDATE keeps the row locked until tx ends, so what the caller decides from rec still
    // holds when it writes. rec comes back empty both when the query failed and when no line has
    // the code; the returned result tells the two apart.
    QStringList cols;
    for (const SqlColumn& c : t.Columns())
        cols << c.name;
    SqlResult q = tx.Query(QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                               t.Name() + QStringLiteral(" WHERE code = ? FOR UPDATE"),
                           {code});
    rec = SqlRecord();
    if (q.Ok() && !q.Empty())
        RecordFrom(t, q.Row(0), rec);
    return q;
}

modMain_SQL_Trans::SlipLine LineOf(const SqlRecord& r)
{
    modMain_SQL_Trans::SlipLine l;
    l.ccode = Txt(r, "ccode");
    l.pcode = Txt(r, "pcode");
    l.qnt = Num(r, "qnt");
    l.total = Num(r, "total");
    l.gatype = int(Num(r, "gatype"));
    l.scode = int(Num(r, "scode"));
    l.ocode = int(Num(r, "ocode"));
    l.dealdate = Txt(r, "dealdate");
    return l;
}

NextCode NextLineCode(SqlTransaction& tx, const SqlTable& t, const QString& prefix, QString& code)
{
    // The next code is worked out from the last one of this prefix, read inside the caller's
    // transaction. When the read fails, code keeps what it held; on Overflow it is empty.
    SqlResult top = tx.Query(SqlLike::LastCode(t.Name(), prefix.size()), SqlLike::LastCodeBounds(prefix));
    if (!top.Ok())
        return NextCode::Failed;
    code = SqlLike::NextCode(prefix, top.Value());
    return code.isEmpty() ? NextCode::Overflow : NextCode::Done;
}

Changed RunChange(const std::function<bool(SqlTransaction&)>& body, const Look& committed, SqlResult* failure)
{
    // Reduces the outcome of a transaction to Yes, No or Unknown. failure is filled only when the
    // transaction is known to have failed, so a No that came from committed leaves it untouched.
    const SqlResult r = SqlTransaction::Run(body, 8);
    // An unknown outcome is taken first, since the last line can only say Yes or No. committed
    // then looks whether the change is there: true gives Yes, false gives No, and no answer, or no
    // committed at all, stays Unknown.
    if (r.Unknown()) {
        const std::optional<bool> made = committed ? committed() : std::nullopt;
        return !made ? Changed::Unknown : *made ? Changed::Yes : Changed::No;
    }
    if (!r.Ok() && failure)
        *failure = r.StatusCopy();
    return r.Ok() ? Changed::Yes : Changed::No;
}

bool TellLoss(Changed c, const cMySQL::ReportScope& watch, cMySQL::Work w) { return cMySQL::TellLoss(watch, c == Changed::Unknown, w); }
}

// ---------------------------------------------------------------- settings and state

void SlipSettings::Load()
{
    // The settings down to the frame limits come through CommonOptions. The last four come from
    // VbSettings under Config, each with the text to use when nothing is stored for its key.
    auto opt = [](const CommonOptions::Option& o) { return CommonOptions::Number(o); };
    auto ws = [](const char* key, const char* def) {
        return VbVal(VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QString::fromUtf8(key),
                                            QString::fromUtf8(def)));
    };
    viewOnlyMine = int(opt(CommonOptions::ViewOnlyMine));
    specialDC = int(opt(CommonOptions::UseSpecialDC));
    allowEditSale = int(opt(CommonOptions::AdminEditSale));
    editLog = int(opt(CommonOptions::SlipEditLog));
    batchDC = int(opt(CommonOptions::BatchDCMode));
    priceInput = int(opt(CommonOptions::SlipPriceInput));
    prodCharge = int(opt(CommonOptions::ProductCharge));
    // For other business types the three frame fields keep what they held before the call.
    if (modMain::SpecialBizType == 1) {
        frameMin = opt(CommonOptions::FrameMin);
        frameMax = opt(CommonOptions::FrameMax);
        frameAdd = opt(CommonOptions::FrameSurcharge);
    }
    firstTradeNotice = int(ws("첫거래상품알림", "1"));
    prevQnt = int(ws("전거래수량표시", "0"));
    showProfit = int(ws("전표에서이익보기", "0"));
    showStock = int(ws("전표에재고량보기", "1"));
}

SlipLines::SlipLines(SlipGrid& grid, SlipView* view) : m_grid(grid), m_view(view)
{
    // Without a view of the caller's, one shared plain SlipView takes the calls, so the methods
    // below use m_view without testing it for null.
    static SlipView none;
    if (!m_view)
        m_view = &none;
    const QDate today = Clock::Today();
    // GetRowDate builds dates by joining Month, a hyphen and a day of two digits, so Month has to
    // keep this form.
    Month = today.toString(QStringLiteral("yyyy-MM"));
    Day = today.toString(QStringLiteral("dd"));
}

void SlipLines::SetBusiMode(int eBusiMode)
{
    // Any mode but 0 counts as 1, a sale. The table's name is set along with the mode because
    // IsPaidToday joins it into its SQL; changing one without the other would compare money and
    // lines of different sides.
    m_eBusiMode = eBusiMode == 0 ? 0 : 1;
    m_sTable = SlipTables::Lines(m_eBusiMode).Name();
}

bool SlipLines::LoadCustomer(const QString& sCCode)
{
    // Starts from an empty customer, so nothing of the previous one can remain when a column is
    // not filled.
    Cust = SlipCustomer();
    Cust.code = sCCode;
    SqlResult r = modMySQL_Func::ReadRow(
        QStringLiteral("SELECT compname, sale_dc, multypriceno, taxmode, salestop, limitbaln, recename FROM customer "
                       "WHERE code = ?"),
        {sCCode},
        {{"compname", &Cust.name},
         {"sale_dc", &Cust.saleDC},
         {"multypriceno", &Cust.priceGrade},
         {"taxmode", &Cust.taxMode},
         {"salestop", &Cust.saleStop},
         {"limitbaln", &Cust.limitBaln},
         {"recename", &Cust.receName}});
    if (!r.Ok() || r.Empty()) {
        // Takes back the code set above: after a false no customer counts as chosen, and
        // DispLineProfit, which tests Cust.code, shows no profit.
        Cust = SlipCustomer();
        return false;
    }
    return true;
}

QString SlipLines::ClosedMonthText()
{
    return QStringLiteral("마감된 월이기 때문에 전표를 변경,등록 및 삭제할 수 없습니다.\r\n전표를 처리하실려면 마감을 풀어주세요.");
}

bool SlipLines::DiscountRefused(int nRow, double fDC) const
{
    return LineDiscount::Refused(m_grid.Num(SlipCol::Amount, nRow), m_grid.Num(SlipCol::Tax, nRow), fDC);
}

void SlipLines::refreshClosing()
{
    // closedMonth answers from this copy and reads no option itself, so a month closed or reopened
    // meanwhile counts only after the next call of this.
    m_closing = CommonOptions::Get(CommonOptions::CloseMonth);
}

bool SlipLines::closedMonth(const QString& sDate) const
{
    // 2024-03-15 becomes 202403 and is compared as text, which follows the calendar as long as
    // m_closing has the same six digits. With 202403 closed, March and every month before it are
    // closed and April is open; an empty m_closing closes nothing.
    const QString month = sDate.left(4) + sDate.mid(5, 2);
    return !m_closing.isEmpty() && month <= m_closing;
}

void SlipLines::focus() { m_view->FocusGrid(); }

// ---------------------------------------------------------------- grid rows

void SlipLines::AddInputRow()
{
    m_grid.AppendRow();
    const int r = m_grid.MaxRows();
    // The row above was the input line until now and becomes a listed one, so its check cell opens
    // while that of the new last row is locked.
    if (r > 1)
        m_grid.SetLocked(SlipCol::Check, r - 1, false);
    m_grid.SetLocked(SlipCol::Check, r, true);
    m_grid.SetText(SlipCol::DealNo, r, QStringLiteral(" "));
    m_grid.SetText(SlipCol::Day, r, Day);
    m_grid.SetText(SlipCol::Weight, r, QStringLiteral("0"));
    m_grid.SetText(SlipCol::Charge, r, modMain::CurUserCode);
    m_grid.SetText(SlipCol::ChargeName, r, modMain::CurUserName);
    m_grid.SetText(SlipCol::GaType, r, QStringLiteral("일반"));
    m_grid.SetText(SlipCol::InputMark, r, QStringLiteral("Y"));
    // With a constant site a new line goes on with the site of the line above; the first row has
    // none to copy from.
    if (modMain::UseConstSite && r > 1) {
        m_grid.SetText(SlipCol::Site, r, m_grid.Text(SlipCol::Site, r - 1));
        m_grid.SetText(SlipCol::SiteName, r, m_grid.Text(SlipCol::SiteName, r - 1));
    }
}

void SlipLines::ShowRowNo(const QString& sCode, const QString& rowNo)
{
    // An empty number means forget it: the entry is removed, not stored as an empty text.
    if (rowNo.isEmpty())
        m_rowNos.remove(sCode);
    else
        m_rowNos.insert(sCode, rowNo);
}

QString SlipLines::GetRowSaleNo(int nRow) const
{
    if (m_grid.MaxRows() == 0)
        return {};
    // A row of -2 stands for the active row, here and in the two methods below.
    return m_grid.Text(COL_SALENO, nRow == -2 ? m_grid.ActiveRow() : nRow);
}

QString SlipLines::GetRowDate(int nRow) const
{
    if (m_grid.MaxRows() > 0) {
        const QString day = m_grid.Text(SlipCol::Day, nRow == -2 ? m_grid.ActiveRow() : nRow).trimmed();
        bool ok = false;
        // With Month 2024-03 a day of 5 gives 2024-03-05. A text that is no whole number is joined
        // on as typed, so the result need not be a date; a caller that depends on one has to check
        // it.
        const int d = day.toInt(&ok);
        return Month + QLatin1Char('-') + (ok ? QString::number(d).rightJustified(2, QLatin1Char('0')) : day);
    }
    // No row: today's day of the month, never past the month's end.
    const QDate first = QDate::fromString(Month + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
    // The server's date is preferred, and Clock steps in only when the server gives no valid time.
    // On a 31st with Month 2024-02 the day is cut to 29.
    const QDateTime now = modMy_DBFunction::GetServerNow();
    int d = now.isValid() ? now.date().day() : Clock::Today().day();
    if (first.isValid())
        d = std::min(d, first.daysInMonth());
    return Month + QLatin1Char('-') + QString::number(d).rightJustified(2, QLatin1Char('0'));
}

int SlipLines::GetRowGaType(int nRow) const
{
    // Without this option the kind is 0 whatever the cell holds.
    if (!modMain::UseGaSale)
        return 0;
    const QString t = m_grid.Text(SlipCol::GaType, nRow == -2 ? m_grid.ActiveRow() : nRow).trimmed();
    // The position in this list is the kind's number, 0 to 2, so the order must not change.
    static const QStringList kinds{QStringLiteral("일반"), QStringLiteral("가출"), QStringLiteral("가대")};
    const int i = int(kinds.indexOf(t));
    if (i >= 0)
        return i;
    // The cell may hold the number itself instead of the list text: 2 gives 2, while 5 or an
    // unknown word gives 0.
    const int n = int(VbVal(t));
    return n >= 0 && n <= 2 ? n : 0;
}

// ---------------------------------------------------------------- line aids

void SlipLines::ClearStockLabel()
{
    if (Settings.showStock != 0)
        m_view->SetStockLabel(modBasic::FormatDecNum(0, modMain::QtyDecimals, true, true));
}

void SlipLines::DispStockInfo(int nRow)
{
    if (Settings.showStock == 0)
        return;
    // Zero is shown before anything else, so that leaving early for an empty code or 000000 does
    // not keep the stock of the line shown before.
    ClearStockLabel();
    const QString p = m_grid.Text(SlipCol::PCode, nRow);
    if (p.isEmpty() || p == QLatin1String("000000"))
        return;
    // The line's own warehouse goes before the window's; an empty cell reads as 0 and so falls
    // back to SHouse.
    int w = int(m_grid.Num(SlipCol::SHouse, nRow));
    if (w == 0)
        w = SHouse;
    QString sql = QStringLiteral("SELECT SUM(qnt) FROM invn_real WHERE scode = ? AND pcode = ?");
    SqlValues v{w, p};
    // Unless the sites share their stock, only the current site's is summed. Its value is added
    // last because the placeholders are filled in order.
    if (!modMain::ShareSiteStock) {
        sql += QStringLiteral(" AND ocode = ?");
        v.emplace_back(int(modMain::CurSiteCode));
    }
    SqlResult q = modMySQL_Func::Query(sql, v);
    const double stock = q.Ok() ? VbVal(q.Value()) : 0.0;
    m_view->SetStockLabel(modBasic::FormatDecNum(stock, modMain::QtyDecimals, true, true));
}

void SlipLines::ClearProfitLabels(bool bAll)
{
    // Profit is a matter of sales alone. Labels 0 and 1 belong to the line, label 2 to the
    // customer's day or month, so label 2 is reset only with bAll and otherwise keeps its figure.
    if (Settings.showProfit == 0 || m_eBusiMode != 1)
        return;
    m_view->SetProfitLabel(0, QStringLiteral("0"));
    m_view->SetProfitLabel(1, QStringLiteral("0"));
    if (bAll)
        m_view->SetProfitLabel(2, QStringLiteral("0"));
}

void SlipLines::DispLineProfit(int nRow, bool bAll)
{
    if (Settings.showProfit == 0 || m_eBusiMode != 1)
        return;
    ClearProfitLabels(bAll);
    if (Cust.code.isEmpty())
        return;
    const QString code = GetRowSaleNo(nRow);
    const QString p = m_grid.Text(SlipCol::PCode, nRow);
    // Only a stored line has a cost to read; one without a sale code leaves the line's labels at
    // the zeros just set.
    if (!code.isEmpty() && p != QLatin1String("000000")) {
        const double c = VbVal(modMySQL_Func::Query(QStringLiteral("SELECT cost FROM sale WHERE code = ?"), {code}).Value());
        if (c != 0) {
            const double t = m_grid.Num(SlipCol::Total, nRow);
            const double q = m_grid.Num(SlipCol::Qnt, nRow);
            // A cost of 8000 for 4 pieces sold at 10000 shows 2000 as the unit cost and (10000 -
            // 8000) / 10000 * 100 = 20 as the margin. With no quantity the whole cost is shown,
            // and with a total of 0 the margin stays 0, so neither division meets a zero.
            const double unit = q != 0 ? c / q : c;
            m_view->SetProfitLabel(0, modBasic::FormatDecNum(unit, modMain::PriceDecimals, true, true));
            if (t != 0)
                m_view->SetProfitLabel(1, modBasic::FormatDecNum((t - c) / t * 100, 2, true, true));
        }
    }
    if (!bAll)
        return;
    // Lines without a cost are left out of both sums, because their whole total would otherwise
    // count as profit and raise the margin.
    QString sql = QStringLiteral("SELECT SUM(cost), SUM(total) FROM sale WHERE ccode = ? AND cost <> 0 AND tcode = 1 AND ");
    SqlValues v{Cust.code};
    if (OneDay) {
        sql += QStringLiteral("dealdate = ?");
        v.emplace_back(GetRowDate(nRow));
    } else {
        // The month is matched as the beginning of the date's text. The escape character named
        // here has to be the one SqlLike::StartsWith uses.
        sql += QStringLiteral("dealdate LIKE ? ESCAPE '!'");
        v.emplace_back(SqlLike::StartsWith(Month));
    }
    SqlResult q = modMySQL_Func::Query(sql, v);
    if (!q.Ok() || q.Empty())
        return;
    const double C = q.Row(0).Num(0), T = q.Row(0).Num(1);
    if (C != 0 && T != 0)
        m_view->SetProfitLabel(2, modBasic::FormatDecNum((T - C) / T * 100, 2, true, true));
}

double SlipLines::GetLastSaleQnt(const QString& sCCode, const QString& sPCode)
{
    if (sPCode == QLatin1String("000000") || sCCode.isEmpty())
        return 0;
    // The latest date wins, and within one day the highest code. Lines of a quantity of 0 or less,
    // such as returns, are passed over; 0 comes back when no line is found or the read fails.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT qnt FROM sale WHERE ccode = ? AND pcode = ? AND qnt > 0 "
                                                      "AND tcode = 1 ORDER BY dealdate DESC, code DESC LIMIT 1"),
                                       {sCCode, sPCode});
    return q.Ok() ? VbVal(q.Value()) : 0.0;
}

double SlipLines::GetDelCarFare(long nCode)
{
    if (nCode == 0)
        return 0;
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT fare FROM delcar WHERE code = ?"),
                                       {SqlValue(static_cast<long long>(nCode))});
    return q.Ok() ? VbVal(q.Value()) : 0.0;
}

void SlipLines::AskSpecialDC(const QString& sCCode, const QString& sPCode, int eBusiMode, double fQnt, double& fDC)
{
    // Cleared first, so that every early return, a failed read and an answer other than Yes all
    // mean no discount.
    fDC = 0;
    // A line of no quantity yet (stored before it is typed) is worth
    // nothing to discount: the special discount comes with its quantity.
    if (Settings.specialDC == 0 || fQnt == 0)
        return;
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT amount FROM special_dc WHERE ccode = ? AND pcode = ? AND part = ?"),
                                       {sCCode, sPCode, eBusiMode});
    const double a = q.Ok() ? VbVal(q.Value()) : 0.0;
    if (a == 0)
        return;
    const QString text = QStringLiteral("특별DC 관리 품목입니다.") + kCrLf + QStringLiteral("특별DC【 ") +
                         modBasic::FormatNumber(a, QStringLiteral("#,##0")) + QStringLiteral(" 】을 적용하시겠습니까?") +
                         kCrLf + kCrLf + QStringLiteral("※특별DC해제는 [특별DC 리스트]에서 [삭제]를 하시면 됩니다.");
    // In mode 0 the stored amount counts per piece: 500 at a quantity of 3 gives 1500. In the
    // other modes the 500 goes out as it is.
    if (modMsgBox::MsgYesNo(text, {}, true) == modMsgBox::AnsYes)
        fDC = modMain::SlipDCMode == 0 ? a * fQnt : a;
    // The question took the focus from the grid, so it goes back there whatever the answer was.
    focus();
}

namespace {
// The number at the start of a text (blanks inside the digits skipped); 0
// when it starts with none.
double leadingNumber(const QString& text)
{
    // "12.5t" gives 12.5 and "1 200" gives 1200. A second dot ends the number, so "1.2.3" gives
    // 1.2, and a sign in front gives 0.
    QString digits;
    bool dot = false;
    for (const QChar ch : text) {
        if (ch == QLatin1Char(' '))
            continue;
        if (ch.isDigit())
            digits += ch;
        else if (ch == QLatin1Char('.') && !dot) {
            dot = true;
            digits += ch;
        } else
            break;
    }
    return VbVal(digits);
}

// Half up at the last kept place, then cut.
double roundHalfUp(double w, int decimals)
{
    // TruncNum only cuts, so half of the last kept place is added before it. At one decimal 12.34
    // becomes 12.39 and is cut to 12.3, while 12.36 becomes 12.41 and is cut to 12.4.
    const double f = std::pow(10.0, decimals);
    return modMath::TruncNum(w + 0.5 / f, decimals);
}
}

double SlipLines::WeightOf(const QString& sNorm, double fQnt)
{
    // The norm has to be three numbers parted by x or *, such as 9*1000*2000; with fewer than two
    // separators, an empty norm or no quantity the weight is 0. One piece is weighed and rounded
    // first and only then multiplied, and this order shows in the result: the example gives
    // 141.372, so 141 for one piece and 423 for three, where rounding last would give 424.
    const double n = fQnt;
    if (n == 0)
        return 0;
    QString s = sNorm.trimmed().toLower();
    if (s.isEmpty())
        return 0;
    s.replace(QLatin1Char('*'), QLatin1Char('x'));
    const int i = int(s.indexOf(QLatin1Char('x')));
    if (i < 0)
        return 0;
    const int j = int(s.indexOf(QLatin1Char('x'), i + 1));
    if (j < 0)
        return 0;
    const double T = leadingNumber(s.left(i));
    // This piece of text still contains the third number, but leadingNumber stops at the second x.
    // In the same way it drops whatever follows the third number.
    const double W = leadingNumber(s.mid(i + 1));
    const double L = leadingNumber(s.mid(j + 1));
    double w = (T * 7.85 + 0.036) * W * L / 1000000.0;
    // Fewer decimals are kept as the weight grows: 141.372 becomes 141, 70.686 becomes 70.7 and
    // 7.0686 becomes 7.07.
    w = w >= 100 ? roundHalfUp(w, 0) : (w >= 10 ? roundHalfUp(w, 1) : roundHalfUp(w, 2));
    // A single piece keeps the decimals of the step above; any other quantity gives a whole
    // number.
    if (n != 1)
        w = modMath::RoundNum(w * n, 0);
    return w;
}

void SlipLines::CalcWeight(int nRow, double& fWeight)
{
    fWeight = 0;
    // A VbError is shown here and goes no further, so the caller carries on with the weight of 0
    // set above.
    try {
        fWeight = WeightOf(m_grid.Text(SlipCol::PNorm, nRow), m_grid.Num(SlipCol::Qnt, nRow));
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("CalcWeight"), ErrObjKind::Form, kForm);
    }
}

void SlipLines::CheckFrameSize(int nRow)
{
    const double x = m_grid.Num(SlipCol::Perimeter, nRow);
    // The limits themselves count as outside: with 100 and 300 set, 100 and 300 are marked and 101
    // and 299 are not. The mark is blue, as the colour is written 0x00BBGGRR.
    const bool out = x <= Settings.frameMin || x >= Settings.frameMax;
    m_grid.SetForeColor(SlipCol::Perimeter, nRow, out ? 0xFF0000u : 0u);
}

bool SlipLines::IsPaidToday(const QString& sCCode, const QString& sDealDate)
{
    // The money and the lines of the window's side.
    const QString money = m_eBusiMode == 0 ? QStringLiteral("payment") : QStringLiteral("receive");
    // Both sums come from one statement, so they are read together. The table names are joined
    // into the text because a placeholder can only stand for a value.
    SqlResult q = modMySQL_Func::Query(QStringLiteral("SELECT (SELECT SUM(amount) FROM ") + money +
                                           QStringLiteral(" WHERE ccode = ? AND dealdate = ?), (SELECT SUM(total) FROM ") +
                                           m_sTable + QStringLiteral(" WHERE ccode = ? AND dealdate = ?)"),
                                       {sCCode, sDealDate, sCCode, sDealDate});
    if (!q.Ok() || q.Empty())
        return false;
    const double R = q.Row(0).Num(0), S = q.Row(0).Num(1);
    // 10000 paid against lines of 8000 counts as paid, 5000 does not. R > 0 is asked for
    // separately, since without any money a total of 0 or less would pass the second test.
    if (!(R > 0 && R - S >= 0))
        return false;
    // The result says whether the lines are held back, so a Yes from ADMIN has to turn into false.
    // Other users are not asked and get true.
    if (modMain::CurLoginID == QLatin1String("ADMIN"))
        return modMsgBox::MsgYesNo(QStringLiteral("금일입금된 자료입니다. 그래도 수정 및 삭제 하시겠습니까?"), {}, false) !=
               modMsgBox::AnsYes;
    return true;
}

void SlipLines::LockSaleRow(int nRow)
{
    // The columns that may still be edited on a locked sale line. They are only left out of the
    // locking, not unlocked, so one that was locked before stays locked; hidden columns are passed
    // over too.
    static const int open[] = {SlipCol::Check, SlipCol::ShelfLife, SlipCol::Deliver, SlipCol::Market, SlipCol::PackageNo,
                               SlipCol::ReceiptType, SlipCol::Proof, SlipCol::Message, SlipCol::Bigo};
    for (int c = 1; c <= SlipCol::Count; ++c) {
        if (std::find(std::begin(open), std::end(open), c) != std::end(open) || m_grid.ColHidden(c))
            continue;
        m_grid.SetLocked(c, nRow, true);
    }
}

// ---------------------------------------------------------------- special discount

void SlipLines::SaveSpecialDC(const QString& sDate, double fAmount, const QString& sPCode, const QString& sCCode)
{
    // One row per customer, product and side, whatever two workstations do.
    const QString now = Clock::Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A second save for the same customer, product and side renews the date, amount and time of
    // the existing row. This rests on a unique key over those three columns: without it each save
    // would add a row, and AskSpecialDC, which takes a single amount, could read an old one.
    SqlResult r = modMySQL_Func::Execute(QStringLiteral("INSERT INTO special_dc (sdate, amount, pcode, ccode, part, lastmodify) "
                                                        "VALUES (?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
                                                        "sdate = VALUES(sdate), amount = VALUES(amount), "
                                                        "lastmodify = VALUES(lastmodify)"),
                                         {sDate, fAmount, sPCode, sCCode, m_eBusiMode, now});
    // An unknown outcome is reported like a failure, as the discount may not have been stored.
    if (r.Failed() || r.Unknown())
        r.Report(QStringLiteral("SaveSpecialDC"), ErrObjKind::Form, kForm);
}
