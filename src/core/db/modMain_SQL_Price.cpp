/*
 * Prices one product by trying sources in turn, with zero meaning "nothing here, go on" between
 * the steps. GetSlipUnitPrice drives the chain: GetSpecialPrice may end it at once, otherwise
 * GetListPrice supplies an amount, which GetMultyPrice may replace, and the discount lookups then
 * reduce it. Switches and rounding digits come from the modMain globals at each call, so the same
 * arguments can give another price after a settings change. The picker factories are shared state
 * that must be registered before a step that opens a picker can find anything.
 */
#include "core/db/modMain_SQL_Price.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/WorkstationSettings.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"

namespace {
const QString kModule = QStringLiteral("modMain_SQL");

// Empty until registered; a later registration replaces the earlier one.
PricePickers::SPriceListFactory s_sPriceList;
PricePickers::MPriceSelFactory s_mPriceSel;

// The rows of a price query; a refused statement counts as no row, after
// the standard error report.
SqlResult rows(const QString& sql, const SqlValues& v)
{
    // The failed result is still returned after the report, so callers test Ok() before reading
    // rows. The report carries the name GetSlipUnitPrice whichever function asked.
    SqlResult q = modMySQL_Func::Query(sql, v);
    if (!q.Ok())
        q.Report(QStringLiteral("GetSlipUnitPrice"), ErrObjKind::Module, kModule);
    return q;
}

// Gives empty text for a refused statement, for no row and for an empty stored value alike; the
// found flag tells the last case from the other two.
QString firstValue(const QString& sql, const SqlValues& v, bool* found = nullptr)
{
    SqlResult q = rows(sql, v);
    const bool has = q.Ok() && !q.Empty();
    if (found)
        *found = has;
    return has ? q.Value() : QString();
}

QString lines(const QStringList& l) { return l.join(QStringLiteral("\r\n")); }

// Whole-number reading of a text as the system's integer conversion does
// it: a text that is no number fails.
long wholeNumber(const QString& text)
{
    // Empty text fails too, so a customer without a row or with a blank number raises error 13
    // here. " 2.6 " is trimmed, read as 2.6 and rounded to 3.
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw VbError(13, kModule, QStringLiteral("Type mismatch"));
    return long(modMath::RoundNum(v, 0));
}
}

namespace PricePickers {
void RegisterSPriceList(SPriceListFactory f) { s_sPriceList = std::move(f); }
void RegisterMPriceSel(MPriceSelFactory f) { s_mPriceSel = std::move(f); }
std::unique_ptr<SPriceList> NewSPriceList() { return s_sPriceList ? s_sPriceList() : nullptr; }
std::unique_ptr<MPriceSel> NewMPriceSel() { return s_mPriceSel ? s_mPriceSel() : nullptr; }
}

namespace modMain_SQL {

QString SpecialPriceMsgSkip()
{
    return WorkstationSettings::Get(WorkstationSettings::SpecialPriceMsgSkip);
}

double GetSlipUnitPrice(const QString& sPCode, const QString& sDealDate, long nKind, const QString& sCCode,
                        bool bMulti, bool bApplyDC, const double& fDCRate, bool bSilent)
{
    if (sPCode.isEmpty() || sPCode == QLatin1String("000000"))
        return 0;
    if (modMain::UseSpecialPrice == 1) {
        // A special price is returned as it stands, without the customer's discount. The -1 has to
        // be caught before the non-zero test, or it would go out as a price.
        const double sp = GetSpecialPrice(sCCode, sPCode, sDealDate, nKind, {}, bSilent);
        if (sp == -1)
            return 0;
        if (sp != 0)
            return sp;
    }
    const double list = GetListPrice(sPCode, nKind, sCCode, bMulti);
    if (!bApplyDC)
        return list;
    double rate = fDCRate;
    if (rate == -1)
        rate = VbVal(firstValue(QStringLiteral("SELECT sale_dc FROM customer WHERE code = ?"), {sCCode}));
    bool factor = false;
    // A rate of 0 passed by the caller lands here as well, so it does not switch the discount off;
    // bApplyDC does that.
    if (rate == 0) {
        rate = GetClassDCRate(sCCode, sPCode, {});
        if (rate == 0 && modMain::UseMaterial) {
            rate = GetQltyDCRate(sCCode, sPCode, 0);
            factor = true;
        }
    }
    if (rate == 0)
        return list;
    // The two kinds of rate are applied differently: a factor of 0.9 on 1000 gives 900, while read
    // as a percentage it would take off just 9.
    if (factor)
        return modMath::RoundNum(list * rate, modMain::AmountDecimals);
    // The discount is rounded, not the final price: 995 at 15 percent with no decimals gives
    // 149.25, rounded to 149, leaving 846.
    const double dc = modMath::RoundNum(list * rate / 100.0, modMain::AmountDecimals);
    return list - dc;
}

double GetSpecialPrice(const QString& sCCode, const QString& sPCode, const QString& sDealDate, long nPart,
                       const QString& sTitle, bool bSilent)
{
    if (modMain::UseSpecialPrice == 0)
        return 0;
    const int mode = modMain::SpecialPriceMode;
    // This mode ignores the deal date and asks nothing. A newest line priced at zero looks the
    // same as no line, so the chain moves on to the list price.
    if (mode == 0) {
        // The price of the newest line of this customer and product, any site.
        return VbVal(firstValue(QStringLiteral("SELECT price FROM ") +
                                    (nPart == 0 ? QStringLiteral("buy") : QStringLiteral("sale")) +
                                    QStringLiteral(" WHERE ccode = ? AND pcode = ? ORDER BY dealdate DESC, code DESC LIMIT 1"),
                                {sCCode, sPCode}));
    }
    if (mode != 1 && mode != 2)
        return 0;
    SqlResult q = rows(QStringLiteral("SELECT amount, sdate, edate FROM special_price WHERE ccode = ? AND pcode = ? "
                                      "AND part = ? ORDER BY sdate DESC, code DESC"),
                       {sCCode, sPCode, int(nPart)});
    if (!q.Ok() || q.Empty())
        return 0;
    // The picker is reached only when special_price holds a row for this customer, product and
    // part, whatever its period. A silent call cannot open a dialog and so finds nothing.
    if (mode == 1) {
        if (bSilent)
            return 0;
        auto picker = PricePickers::NewSPriceList();
        if (!picker)
            return 0;
        const long n = picker->FindRecords(sCCode, sPCode, nPart, 0);
        if (n <= 0)
            return 0;
        // A single record is taken without showing the dialog.
        if (n > 1)
            picker->ShowModal();
        return picker->Result();
    }
    // Mode 2: only the newest row counts; outside its period the price
    // falls back along the chain, older rows are never consulted.
    if (sDealDate.isEmpty())
        return 0;
    // Any switch value other than "0", empty text included, suppresses both messages.
    const bool quiet = bSilent || SpecialPriceMsgSkip() != QLatin1String("0");
    const SqlRow newest = q.Row(0);
    const QString newestFrom = newest.Text(1), newestTo = newest.Text(2);
    // Dates are compared as text, which orders them correctly only while both sides use the same
    // zero-padded, year-first form. Both end days count as inside, and an empty end date leaves
    // the period open.
    const bool valid = sDealDate >= newestFrom && (newestTo.isEmpty() || sDealDate <= newestTo);
    const double amount = newest.Num(0);
    const QString tail1 = QStringLiteral("※특별단가 해제는 [보고서]-[기타보고서]-[특별단가 리스트]");
    const QString tail2 = QStringLiteral("또는 [기초등록]-[특별단가 관리(표형태)]에서");
    const QString tail3 = QStringLiteral("[삭제]를 하시면 됩니다.");
    if (!valid) {
        if (!quiet)
            modMsgBox::MsgInfo(lines({QStringLiteral("특별단가 적용기간이 지났거나, 기간전입니다."),
                                      QStringLiteral("적용기간:") + newestFrom + QStringLiteral(" ~ ") + newestTo,
                                      QStringLiteral("처리일자:") + sDealDate, QString(), tail1, tail2, tail3}));
        return 0;
    }
    // Zero already means "no special price", so a real price of zero travels as -1, and no
    // question is asked for it.
    if (amount == 0)
        return -1;
    if (quiet)
        return amount;
    const QString prompt = lines({QStringLiteral("특별단가 관리 품목입니다."),
                                  QStringLiteral("특별단가【 ") + modBasic::FormatNumber(amount, QStringLiteral("#,##0"))
                                      + QStringLiteral(" 】을 적용하시겠습니까?"),
                                  QString(), tail1, QString(), tail2, tail3});
    // Answering no returns 0, which sends the chain on to the list price.
    return modMsgBox::MsgYesNo(prompt, sTitle, true) == modMsgBox::AnsYes ? amount : 0;
}

double GetListPrice(const QString& sPCode, long nKind, const QString& sCCode, bool bMulti)
{
    double sale = 0, base = 0;
    // One call supplies all three prices: buy as the return value, sale and base through the
    // reference arguments.
    const double buy = GetProdPrice(sPCode, 2, sale, base);
    if (bMulti) {
        const double m = GetMultyPrice(nKind, sCCode, sPCode, buy, sale, base);
        if (m != 0)
            return m;
    }
    return nKind == 0 ? buy : sale;
}

double GetMultyPrice(long nKind, const QString& sCCode, const QString& sPCode, double fBuy, double fSale,
                     double fBase)
{
    try {
        bool found = false;
        const QString no = firstValue(QStringLiteral("SELECT multypriceno FROM customer WHERE code = ?"), {sCCode}, &found);
        const long priceNo = wholeNumber(no);
        if (priceNo == 0)
            return 0;
        // The picked price is returned directly, bypassing the basis calculation and the final
        // rounding below.
        if (modMain::MultiPricePicker == 1) {
            auto picker = PricePickers::NewMPriceSel();
            if (!picker)
                return 0;
            double v = 0;
            if (picker->FindRecords(priceNo, sPCode, nKind) != 0) {
                picker->ShowModal();
                v = picker->Result();
            }
            return v;
        }
        SqlResult q = rows(QStringLiteral("SELECT price, pricetype FROM multy_price WHERE pcode = ? AND pseq = ? "
                                          "AND part = ? AND ocode = ?"),
                           {sPCode, SqlValue(static_cast<long long>(priceNo)), int(nKind), int(modMain::CurSiteCode)});
        if (!q.Ok() || q.Empty())
            return 0;
        const double price = q.Row(0).Num(0);
        const long type = long(q.Row(0).Num(1));
        static const char* cols[] = {"buyprice", "saleprice", "baseprice"};
        // A setting outside 0 to 2 falls back to the buy price, which also keeps the index into
        // cols in range.
        const int b = (modMain::MultiPriceBasis >= 0 && modMain::MultiPriceBasis <= 2) ? modMain::MultiPriceBasis : 0;
        double basis = b == 0 ? fBuy : (b == 1 ? fSale : fBase);
        if (basis == 0)
            basis = GetProdDValue(sPCode, QString::fromLatin1(cols[b]));
        // With a basis of 2000 and a stored price of 80, type 0 gives 80, type 1 gives 2080 and
        // type 2 gives 1600: the percentage is the share charged, not the share taken off.
        double v = 0;
        if (type == 0)
            v = price;
        else if (type == 1)
            v = basis + price;
        else if (type == 2)
            v = modMath::RoundNum(price / 100.0 * basis, modMain::PriceDecimals);
        else
            return 0;
        // Runs after the type is resolved, so fixed prices are rounded too.
        switch (modMain::WonUnitMode) {
        case 1: v = modMath::RoundNum(v, modMain::WonUnitDigits); break;
        case 2: v = modMath::RoundUpNum(v, modMain::WonUnitDigits); break;
        case 3: v = modMath::TruncNum(v, modMain::WonUnitDigits); break;
        default: break;
        }
        return v;
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetMultyPrice"), ErrObjKind::Module, kModule);
        return 0;
    }
}

double GetClassDCRate(const QString& sCCode, const QString& sPCode, const QString& sClsCode)
{
    // An empty table answers at once, without the product lookup.
    if (firstValue(QStringLiteral("SELECT 1 FROM pclsdc LIMIT 1"), {}).isEmpty())
        return 0;
    // The product's own class is looked up only when the caller passes none.
    QString cls = sClsCode;
    if (cls.isEmpty())
        cls = firstValue(QStringLiteral("SELECT classcode FROM product_m WHERE code = ?"), {sPCode});
    return VbVal(firstValue(QStringLiteral("SELECT dcrate FROM pclsdc WHERE ccode = ? AND clscode = ?"), {sCCode, cls}));
}

double GetQltyDCRate(const QString& sCCode, const QString& sPCode, long nQCode)
{
    // Zero means "not given" and is replaced by the product's own qcode.
    long q = nQCode;
    if (q == 0)
        q = long(VbVal(firstValue(QStringLiteral("SELECT qcode FROM product_m WHERE code = ?"), {sPCode})));
    return VbVal(firstValue(QStringLiteral("SELECT dcrate FROM qltydc WHERE ccode = ? AND qcode = ?"),
                            {sCCode, SqlValue(static_cast<long long>(q))}));
}
}
