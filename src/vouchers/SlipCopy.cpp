// SlipLines: copying voucher lines and receiving them at a site.
#include "core/db/cMySQL.h"
#include "core/db/modMain_SQL.h"
#include "core/db/JobGuard.h"
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/AppEnv.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/VbSettings.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include "vouchers/LineDiscount.h"
#include "vouchers/SlipLines.h"
#include "vouchers/SlipLinesImpl.h"
#include "vouchers/SlipStore.h"
#include "vouchers/SlipTables.h"

using namespace SlipImpl;
using modMath::RoundNum;

namespace {
// Ticked grid lines become new voucher lines for another customer, date, site or side.
// CopySelectedLines settles which lines and which target, then calls RecCopy for each ticked row;
// RecCopy has copyLine check and price the line and puts the finished record into a SlipBatch.
// copyLine itself stores nothing, so a refused line leaves nothing to undo. The batch is stored
// after the last line is prepared, except when RecCopy is called without one and stores its single
// line itself.
const QString kTicked = QStringLiteral("1");
}

void SlipLines::CopySelectedLines(int nIndex)
{
    const int last = m_grid.MaxRows() - 1;  // the blank input line is never copied
    // Counted afresh at each call, because the rows of a whole day may be ticked between the first
    // count and the second.
    auto ticked = [&] {
        int n = 0;
        for (int r = 1; r <= last; ++r)
            n += m_grid.Text(SlipCol::Check, r) == kTicked;
        return n;
    };
    if (ticked() == 0) {
        if (nIndex == 0) {
            modMsgBox::MsgInfo(QStringLiteral("복사할 자료의 선택칼럼에 체크 후 [거래복사]를 클릭하세요."));
            return;
        }
        // For an nIndex other than 0, no tick means the whole day of the active row: each line
        // with the same day text is ticked, as if done by hand.
        const int active = m_grid.ActiveRow();
        const QString day = m_grid.Text(SlipCol::Day, active);
        for (int r = 1; r <= last; ++r)
            if (m_grid.Text(SlipCol::Day, r) == day)
                m_grid.SetText(SlipCol::Check, r, kTicked);
        // Still zero when no copyable row has that day. A grid with only the input line has
        // MaxRows 1, so last is 0 and neither loop runs.
        if (ticked() == 0) {
            modMsgBox::MsgInfo(QStringLiteral("복사할 자료의 선택칼럼에 체크 후 [사업장입고]를 클릭하세요."));
            return;
        }
    }
    SlipCopyTarget preset;
    preset.scode = SHouse;
    // These values are only the dialog's proposal: a site receipt starts as a purchase (side 0)
    // from the linked customer, a plain copy as the window's own mode and customer. From here on
    // only what the dialog returns in `to` counts.
    if (nIndex == 1) {
        preset.side = 0;
        preset.ccode = Link.ccode;
        preset.cname = Link.cname;
        preset.ocode = Link.site;
    } else {
        preset.side = m_eBusiMode;
        preset.ccode = Cust.code;
        preset.cname = Cust.name;
        preset.ocode = modMain::CurSiteCode;
    }
    SlipCopyTarget to;
    if (!m_view->AskCopyTarget(nIndex, preset, to))
        return;
    if (to.ccode.isEmpty()) {
        modMsgBox::MsgInfo(QStringLiteral("거래처를 입력하세요."));
        return;
    }

    // One progress step per ticked row. Each return after ProgressStart has to call ProgressEnd
    // first.
    const int steps = ticked();
    m_view->ProgressStart(QStringLiteral("거래내역 복사중..."), steps);
    double saleDC = 0;
    int grade = 0;
    // Only price type 1 uses the customer's discount rate and multi-price number, so they are read
    // once here for all lines. For the other types both stay 0 and copyLine ignores them.
    if (to.priceType == 1) {
        SqlResult c = modMySQL_Func::ReadRow(QStringLiteral("SELECT sale_dc, multypriceno FROM customer WHERE code = ?"),
                                             {to.ccode}, {{"sale_dc", &saleDC}, {"multypriceno", &grade}});
        if (!c.Ok() || c.Empty()) {
            m_view->ProgressEnd();
            return;
        }
    }
    // Every line is prepared first (its questions asked), then all of them
    // are stored with their postings in one transaction; a line refused
    // (its box has said why) leaves every line unstored.
    // A lost server is told once: not copied, or not known whether.
    cMySQL::ReportScope watch(cMySQL::ReportScope::Hold::ServerLoss);
    // The batch is made for the target side, which may differ from the mode of this window.
    SlipBatch batch(to.side);
    batch.SetAveCost(false);
    for (int r = 1; r <= last; ++r) {
        if (m_grid.Text(SlipCol::Check, r) != kTicked)
            continue;
        if (!RecCopy(r, to.ccode, to.date, to.side, to.ocode, to.scode, to.priceType, saleDC, grade, to.isReturn, &batch)) {
            m_view->ProgressEnd();
            return;
        }
        m_view->ProgressStep();
    }
    // Store is not called for an empty batch. The default result then only fills the variable,
    // which is why `stored` also asks that the batch has lines.
    const SqlResult r = batch.Empty() ? SqlResult() : batch.Store();
    const bool stored = !batch.Empty() && r.Ok();
    m_view->ProgressEnd();
    if (!batch.Empty() && !stored) {
        // The general box is left for a failure that none of the three tests claims. TellLoss
        // comes first, and r.Unknown() lets it tell a failed copy from one whose outcome is not
        // known.
        if (!cMySQL::TellLoss(watch, r.Unknown()) && !batch.Overflowed() && !JobGuard::Told(r))
            modMsgBox::MsgNotSaved(kNotStored);
        return;
    }
    if (batch.Empty())
        return;
    modTindrel::ShowFloatNotice(QStringLiteral("복사가 완료되었습니다."), 500);

    // Copies made for another site are not offered for viewing; the question is only for the site
    // the user works in.
    if (to.ocode != modMain::CurSiteCode)
        return;
    if (modMsgBox::MsgYesNo(QStringLiteral("복사된 자료로 이동하시겠습니까?"), {}, true) != modMsgBox::AnsYes)
        return;
    // Neither answer stops the switch to the other side. A Yes only saves "1" under the setting,
    // so that the notice is left out next time.
    if (to.side != m_eBusiMode) {
        const QString skip = VbSettings::GetSetting(AppEnv::AppTitle(), QStringLiteral("Config"),
                                                    QStringLiteral("전표복사후멘트1생략"), QStringLiteral("0"));
        if (skip == QLatin1String("0") &&
            modMsgBox::MsgYesNo(QStringLiteral("거래구분이 달라 해당 전표로 전환됩니다.") + kCrLf +
                                    QStringLiteral("다음부터 이 메시지를 생략하시겠습니까?"),
                                {}, false) == modMsgBox::AnsYes)
            VbSettings::SaveSetting(AppEnv::AppTitle(), QStringLiteral("Config"), QStringLiteral("전표복사후멘트1생략"),
                                    QStringLiteral("1"));
    }
    m_view->ShowCopiedLines(to);
}

// True means stored only when no batch is given. With a batch it means prepared and added, and the
// caller must still call Store.
bool SlipLines::RecCopy(int nRow, const QString& sCCode, const QString& sDate, int eBusiMode, int nOCode, int nSCode,
                        int nPType, double fSaleDC, int nMultiPriceNo, bool bReturn, SlipBatch* batch)
{
    try {
        SqlRecord line;
        if (!copyLine(nRow, sCCode, sDate, eBusiMode, nOCode, nSCode, nPType, fSaleDC, nMultiPriceNo, bReturn, line))
            return false;
        const QString prefix = SlipBatch::CodePrefix(sDate, modMain::CurUserCode);
        const QString source = GetRowSaleNo(nRow);
        const double sign = bReturn ? -1 : 1;
        if (batch) {
            batch->Add(line, prefix);
            // CostFrom names no line, so it directly follows the Add it belongs to. It gets this
            // window's table, where the source line is kept, although the batch is for the target
            // side.
            batch->CostFrom(m_sTable, source, sign);
            return true;
        }
        SlipBatch one(eBusiMode);
        one.SetAveCost(false);
        one.Add(line, prefix);
        one.CostFrom(m_sTable, source, sign);
        const SqlResult r = one.Store();
        if (r.Ok())
            return true;
        if (!one.Overflowed() && !JobGuard::Told(r))
            modMsgBox::MsgNotSaved(kNotStored);
        return false;
    } catch (const VbError& e) {
        // An error raised while preparing is shown here and becomes a plain false, which stops
        // CopySelectedLines like any refused line.
        ErrorReport::Show(e, QStringLiteral("RecCopy"), ErrObjKind::Form, kForm);
        return false;
    }
}

// Fills `line` only after the last check has passed; on false the caller's record is untouched and
// must not be used.
bool SlipLines::copyLine(int nRow, const QString& sCCode, const QString& sDate, int eBusiMode, int nOCode, int nSCode,
                         int nPType, double fSaleDC, int nMultiPriceNo, bool bReturn, SqlRecord& line)
{
    auto cell = [&](int c) { return m_grid.Text(c, nRow); };
    auto num = [&](int c) { return m_grid.Num(c, nRow); };
    const QString p = cell(SlipCol::PCode), n = cell(SlipCol::PName), s = cell(SlipCol::PNorm);
    const QString title = modMain_SQL::NameWithNorm(n, s);
    if (p.isEmpty()) {
        modMsgBox::MsgInfo(modMain_MSG::FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."), {QStringLiteral("상품")}));
        return false;
    }
    if (sCCode.isEmpty()) {
        modMsgBox::MsgInfo(modMain_MSG::FormatMsg(QStringLiteral("%0은(는) 공백이 허용되지 않습니다."), {QStringLiteral("거래처")}));
        return false;
    }
    if (!IsDate(sDate)) {
        modMsgBox::MsgInfo(QStringLiteral("존재하지 않는 날짜입니다."));
        return false;
    }
    // Only the target date is tested, so a line can be copied out of a closed month but not into
    // one. IsDate comes first, so closedMonth gets a real date.
    refreshClosing();
    if (closedMonth(sDate)) {
        modMsgBox::MsgInfo(ClosedMonthText());
        return false;
    }
    const bool toSales = eBusiMode == 1;
    const double sign = bReturn ? -1 : 1;
    // A return turns the quantity and leaves the price positive: 5 pieces become -5, and amounts
    // worked out from q are negative by themselves.
    const double q = sign * num(SlipCol::Qnt);
    const double p0 = num(SlipCol::Price);
    double u = 0, d = 0;
    switch (nPType) {
    case 0:
        u = p0;
        d = sign * num(SlipCol::Dc);
        break;
    case 1: {
        if (modMain::UseSpecialPrice == 1) {
            u = modMain_SQL::GetSpecialPrice(sCCode, p, sDate, eBusiMode, title, false);
            // -1 is treated like 0, as no special price, and the list price is used further down.
            if (u == -1)
                u = 0;
            // A special price given as a percentage is read as one here
            // too, as on a line typed by hand.
            if (u != 0 && Settings.priceInput == 1 &&
                !(u >= 100 && modMsgBox::MsgYesNo(QStringLiteral("입력한 값을 %로 계산하지 않고 금액으로 처리할까요?") +
                                                      kCrLf + kCrLf + QStringLiteral("[   예   ] : 입력값 그대로 금액으로 처리") +
                                                      kCrLf + QStringLiteral("[아니오] : %로 계산"),
                                                  QStringLiteral("단가 입력방법 선택"), true) == modMsgBox::AnsYes)) {
                // Below 100 the value is taken as a percentage without asking; from 100 up the
                // user decides. A value of 80 on a product price of 12000 gives 12000 * 80 / 100 =
                // 9600.
                double sale = 0, base = 0;
                u = RoundNum(modMain_SQL::GetProdPrice(p, toSales ? 1 : 0, sale, base) * u / 100.0, 0);
            }
        }
        // A special price is final: no list price, no discount rate, and d stays 0.
        if (u != 0)
            break;
        u = modMain_SQL::GetListPrice(p, eBusiMode, sCCode, nMultiPriceNo != 0);
        double r = fSaleDC;
        bool factor = false;
        // The first rate that is not 0 wins: the customer's own, then the class rate, then the
        // quality rate.
        if (r == 0)
            r = modMain_SQL::GetClassDCRate(sCCode, p, {});
        if (r == 0 && modMain::UseMaterial) {
            r = modMain_SQL::GetQltyDCRate(sCCode, p, 0);
            // The quality rate is a multiplier, the other two are percentages: 0.9 as a factor and
            // 10 as a percentage both turn 1000 into 900.
            factor = r != 0;
        }
        if (r != 0) {
            // The discount goes either into the price or into the discount column, never both.
            // With price 1000, quantity 3 and 10 percent, batchDC 1 gives price 900 and discount
            // 0; otherwise the price stays 1000 and the discount is 300. For a quantity of -3 that
            // discount is -300.
            if (Settings.batchDC == 1) {
                u = factor ? RoundNum(u * r, 0) : u - RoundNum(r / 100.0 * u, 0);
            } else {
                const double a = RoundNum(u * q, modMain::AmountDecimals);
                d = factor ? a - RoundNum(a * r, 0) : RoundNum(r / 100.0 * a, 0);
            }
        }
        break;
    }
    case 2: {
        double sale = 0, base = 0;
        u = modMain_SQL::GetProdPrice(p, toSales ? 1 : 0, sale, base);
        break;
    }
    // Any other price type leaves price and discount at 0.
    default: break;
    }
    // The source's supply and tax stay only when the price and the tax
    // treatment are the same for the target customer; otherwise they are
    // worked out for it.
    double v = 0, x = 0;
    // For price type 0 the prices are equal by construction, so the tax type alone decides. Types
    // 1 and 2 keep the source's amounts too if they arrive at the same price.
    if (u == p0 && modMain_SQL::GetVATType(sCCode, p) == modMain_SQL::GetVATType(Cust.code, p)) {
        v = sign * num(SlipCol::Amount);
        x = sign * num(SlipCol::Tax);
    } else {
        modMain_SQL::CalcSupplyVAT(sCCode, p, q, u, v, x);
    }
    // Tested only now, since supply, tax and discount have to be final and signed.
    if (LineDiscount::Refused(v, x, d, title))
        return false;
    // Supply 3000, tax 300 and discount 300 give 3000; a return has all three negative and gives
    // -3000.
    const double total = v + x - d;
    // The cost: sign times the source line's, read by the store under that
    // line's lock (SlipBatch::CostFrom).
    const double c = 0;
    line = SqlRecord{{"ocode", nOCode},
                     {"ccode", sCCode},
                     {"scode", nSCode},
                     {"pcode", p},
                     {"pname", n},
                     {"pnorm", s},
                     {"qnt", q},
                     {"price", u},
                     {"cost", c},
                     {"amount", v},
                     {"tax", x},
                     {"dc", d},
                     {"total", total},
                     {"dealdate", sDate},
                     {"charge", modMain::CurUserCode},
                     {"regucode", modMain::CurUserCode},
                     {"boxqnt", 0},
                     {"piceqnt", 0},
                     {"delcarcode", int(num(SlipCol::Car))},
                     {"cartage", num(SlipCol::Cartage)},
                     {"tcode", 1},
                     {"gcode", int(num(SlipCol::Site))},
                     {"dealtime", NowHHMM()}};
    // Only a sales copy gets these fields. An empty rate cell leaves countrate unset, which is not
    // the same as a rate of 0.
    if (toSales) {
        line.Set(QStringLiteral("c_market"), PositiveOr1(cell(SlipCol::MarketCode)));
        // The source's rate goes with the copy, 0 too; a purchase has none.
        if (!cell(SlipCol::CountRate).isEmpty())
            line.Set(QStringLiteral("countrate"), num(SlipCol::CountRate));
        line.Set(QStringLiteral("chargerate"), num(SlipCol::ChargeRate));
        // Read from the target customer, because the source line's recipient belongs to the
        // source's customer.
        line.Set(QStringLiteral("decname"),
                 modMySQL_Func::Query(QStringLiteral("SELECT recename FROM customer WHERE code = ?"), {sCCode}).Value());
    }
    return true;
}
