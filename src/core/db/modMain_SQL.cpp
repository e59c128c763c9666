/*
 * Decides menu rights, looks up names, prices and balances, and works out supply and VAT amounts,
 * all on the firm's connection. Values enter the SQL text through Quote or Num, and product prices
 * are read for the current site. The lookups that catch VbError themselves show it and return an
 * empty or zero result; the others let it go to the caller. CheckSaleToBuyPrice builds on
 * PassAuthority, and CalcSupplyVAT chains GetVATType and CalcVATByType. The product code "000000"
 * stands for no product, so the price check and the tax lookup skip the product tables for it.
 */
#include "core/db/modMain_SQL.h"
#include "core/db/SqlText.h"
#include "core/db/modMain_SQL_Trans.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/StateReset.h"
#include "core/util/LoginState.h"
#include "core/util/VbVal.h"
#include "core/util/modBasic.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include <QRegularExpression>
#include <cmath>

using SqlText::Num;
using SqlText::Quote;

namespace modMain_SQL {
namespace {
const QString kModule = QStringLiteral("modMain_SQL");

// The unknown tax rounding value last warned about.
int s_vatToldFor = -1;
// Clearing the remembered value lets the warning of CutVAT appear again after a state reset.
const bool s_vatReset = StateReset::Add([] { s_vatToldFor = -1; });

[[noreturn]] void noRecordset() { SqlText::NoRecordset(kModule); }

// A read of the query services that gave no record set: the failure is the
// statement's (already in its box), and after the connect box of a server
// that cannot be reached nothing more is said.
[[noreturn]] void failedRead()
{
    // The exception is built from the error last reported, and told marks it as already shown when
    // the reconnect failed, so the handler that catches it can stay quiet.
    VbError e(ErrorReport::LastNumber(), kModule, ErrorReport::LastDescription());
    e.told = modMySQL_Func::CurrentConnection().ReconnectFailed();
    throw e;
}

QString site() { return SqlText::Site(); }

// A text key holding a number, written as a number.
QString numKey(const QString& s) { return Num(VbVal(s)); }
}

// ---------------------------------------------------------------- rights

bool PassAuthority(const QString& sName, const QString& sTitle, int nMode, const QString& sUserCode,
                   bool bShow, bool bRegisterOnly)
{
    // Menu names are searched and stored in upper case: "SaleToBuyPrice" becomes SALETOBUYPRICE,
    // so callers that differ only in case share one app_menu row.
    const QString name = sName.toUpper();
    bool result = false;
    long menuId = 0;
    RecordsetPtr rs;
    try {
        const QString checkUser = sUserCode.isEmpty() ? modMain::CurUserCode : sUserCode;
        // Naming a user, even the one logged in, turns off the administrator shortcut, the usage
        // log and the refusal box in CheckMenuGrant.
        const bool explicitUser = !sUserCode.isEmpty();
        // Rights are checked in mode 0 only. With bRegisterOnly or another mode the result stays
        // false, which then says nothing about the user's rights.
        const bool check = nMode == 0 && !bRegisterOnly;

        modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT menuid, menuname, bigo FROM app_menu WHERE menuname = ") +
                                             Quote(name));
        if (!rs)
            failedRead();
        // A menu registers itself on first use. Its new id normally has no priv_menu row yet, so
        // an ordinary user is refused until the right is given.
        if (rs->Eof()) {
            const int n = modMySQL_Func::ExecSql(QStringLiteral("INSERT INTO app_menu (menuname, bigo) VALUES (") +
                                                 Quote(name) + QStringLiteral(", ") + Quote(sTitle) +
                                                 QLatin1Char(')'));
            // When no row was inserted, menuId stays 0; that skips the check here and the grant
            // change further down, and the result is false.
            if (n > 0) {
                menuId = modMySQL_Func::GetInsertID();
                if (check)
                    result = CheckMenuGrant(checkUser, menuId, sTitle, explicitUser, bShow);
            }
        } else {
            menuId = long(VbVal(rs->Fields(0)));
            // The stored title follows the caller's, so a renamed menu is updated the next time
            // its right is asked for.
            if (rs->Fields(2) != sTitle)
                modMySQL_Func::ExecSql(QStringLiteral("UPDATE app_menu SET bigo = ") + Quote(sTitle) +
                                       QStringLiteral(" WHERE menuid = ") + Num(menuId));
            if (check)
                result = CheckMenuGrant(checkUser, menuId, sTitle, explicitUser, bShow);
        }
        modAdoDB::CloseAdoObject(rs);

        // Mode 1 removes the current user's grant and mode 2 adds it. Counting first makes a
        // repeated call change nothing. menuId is 0 when registration failed, and no grant may be
        // written for that.
        if (!bRegisterOnly && nMode > 0 && menuId > 0) {
            const QString where = QStringLiteral("menuid = ") + Num(menuId) + QStringLiteral(" AND ucode = ") +
                                  Quote(modMain::CurUserCode);
            const int count = modMySQL_Func::GetRecordCount(QStringLiteral("priv_menu"), where);
            if (nMode == 1 && count > 0)
                modMySQL_Func::ExecSql(QStringLiteral("DELETE FROM priv_menu WHERE ") + where);
            else if (nMode == 2 && count == 0)
                modMySQL_Func::ExecSql(QStringLiteral("INSERT IGNORE INTO priv_menu (menuid, ucode) VALUES (") +
                                       Num(menuId) + QStringLiteral(", ") + Quote(modMain::CurUserCode) +
                                       QLatin1Char(')'));
        }
        return result;
    } catch (const VbError& e) {
        // The record set is closed before the error is shown; a failed check then counts as no
        // right.
        modAdoDB::CloseAdoObject(rs);
        ErrorReport::Show(e, QStringLiteral("PassAuthority"), ErrObjKind::Module, kModule);
        return false;
    }
}

// A row in priv_menu for the menu and user is the grant; its absence is the refusal. The
// administrator returns before the count, so that use is not written to the user log.
bool CheckMenuGrant(const QString& sUserCode, long nMenuID, const QString& sTitle, bool bExplicitUser, bool bShow)
{
    // The administrator is the code "00" itself: "0" or " 0" is an ordinary user.
    if (sUserCode == QLatin1String("00") && !bExplicitUser)
        return true;
    const int count = modMySQL_Func::GetRecordCount(
        QStringLiteral("priv_menu"),
        QStringLiteral("menuid = ") + Num(nMenuID) + QStringLiteral(" AND ucode = ") + Quote(sUserCode));
    // Only a check of the logged-in user with bShow set leaves a trace: a log entry when granted,
    // a message when refused.
    const bool report = !bExplicitUser && bShow;
    if (count > 0) {
        if (report)
            modMain_SQL_Trans::WriteUserLog(sTitle);
        return true;
    }
    if (report)
        modMsgBox::MsgInfo(QStringLiteral("해당메뉴[") + sTitle + QStringLiteral("] 사용권한이 없습니다."));
    return false;
}

// ---------------------------------------------------------------- lookups

QString NameWithNorm(const QString& sName, const QString& sNorm)
{
    // "Bolt" with norm "M8" gives "Bolt(M8)"; an empty norm adds no brackets.
    return sNorm.isEmpty() ? sName : sName + QLatin1Char('(') + sNorm + QLatin1Char(')');
}

QString GetLUserName(const QString& sCode)
{
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT name FROM local_user WHERE code = ") + Quote(sCode));
}

QString GetDCarNo(const QString& sCode)
{
    // The code is compared as a number, not as quoted text: "007" looks for 7.
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT carno FROM delcar WHERE code = ") + numKey(sCode));
}

QString GetConstName(const QString& sCode)
{
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT constname FROM constrt WHERE code = ") + numKey(sCode));
}

QString GetCustName(const QString& sCode, bool bAlias)
{
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT ") +
                                      (bAlias ? QStringLiteral("compalias") : QStringLiteral("compname")) +
                                      QStringLiteral(" FROM customer WHERE code = ") + Quote(sCode));
}

QString GetSHouseName(int nCode)
{
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT name FROM storehouse WHERE code = ") + Num(nCode));
}

QString GetSaleTypeName(int nCode)
{
    return modMySQL_Func::GetSqlValue(QStringLiteral("SELECT name FROM saletype WHERE code = ") + Num(nCode));
}

// An unknown code and a failed read both give an empty name; only the failure shows a box.
QString GetName_Prod(const QString& sCode, bool bWithNorm)
{
    RecordsetPtr rs;
    try {
        modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT name, norm FROM product_m WHERE code = ") + Quote(sCode));
        if (!rs)
            noRecordset();
        QString name;
        if (!rs->Eof())
            name = bWithNorm ? NameWithNorm(rs->Fields(0), rs->Fields(1)) : rs->Fields(0);
        modAdoDB::CloseAdoObject(rs);
        return name;
    } catch (const VbError& e) {
        modAdoDB::CloseAdoObject(rs);
        ErrorReport::Show(e, QStringLiteral("GetName_Prod"), ErrObjKind::Module, kModule);
        return {};
    }
}

// No match gives "000000", the code the tax and price checks treat as no product, while a failed
// read gives an empty text. Callers can tell the two apart by that.
QString GetPCodeByName(const QString& sName, const QString& sNorm)
{
    RecordsetPtr rs;
    try {
        modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT code FROM product_m WHERE name = ") + Quote(sName) +
                                             QStringLiteral(" AND norm = ") + Quote(sNorm));
        if (!rs)
            noRecordset();
        const QString code = rs->Eof() ? QStringLiteral("000000") : rs->Fields(0);
        modAdoDB::CloseAdoObject(rs);
        return code;
    } catch (const VbError& e) {
        modAdoDB::CloseAdoObject(rs);
        ErrorReport::Show(e, QStringLiteral("GetPCodeByName"), ErrObjKind::Module, kModule);
        return {};
    }
}

// Kind 1 reads sale and kind 0 reads buy. Another kind, or a failed read, leaves sOut as the
// caller passed it; a code that is not found empties it.
void GetPnameInSale(long nKind, const QString& sCode, QString& sOut)
{
    if (nKind != 0 && nKind != 1)
        return;
    RecordsetPtr rs;
    try {
        modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT pname, pnorm FROM ") +
                                             (nKind == 1 ? QStringLiteral("sale") : QStringLiteral("buy")) +
                                             QStringLiteral(" WHERE code = ") + Quote(sCode));
        if (!rs)
            noRecordset();
        sOut = rs->Eof() ? QString() : NameWithNorm(rs->Fields(0), rs->Fields(1));
        modAdoDB::CloseAdoObject(rs);
    } catch (const VbError& e) {
        modAdoDB::CloseAdoObject(rs);
        ErrorReport::Show(e, QStringLiteral("GetPnameInSale"), ErrObjKind::Module, kModule);
    }
}

double GetCustPoint(const QString& sCode)
{
    return VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT curnpoint FROM customer WHERE code = ") +
                                            Quote(sCode)));
}

// Kind 0 returns the buying balance, kind 1 the selling balance, and another kind the difference:
// buying 300 and selling 500 give 200. A customer that is not found gives 0. Errors are not caught
// here, so the caller has to handle VbError.
double GetCustBaln(const QString& sCode, long nKind)
{
    RecordsetPtr rs;
    modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT curn_baln_buy, curn_baln_sale FROM customer WHERE code = ") +
                                         Quote(sCode));
    if (!rs)
        noRecordset();
    double v = 0;
    if (!rs->Eof()) {
        const double buy = VbVal(rs->Fields(0)), sale = VbVal(rs->Fields(1));
        v = nKind == 0 ? buy : nKind == 1 ? sale : sale - buy;
    }
    modAdoDB::CloseAdoObject(rs);
    return v;
}

double GetAveCost(const QString& sPCode)
{
    return GetProdDValue(sPCode, QStringLiteral("avecost"));
}

// Kind 1 returns the sale price, other kinds the buying price. Only kind 2 also fills fSalePrice
// and fBasePrice, and only when the product has a row for the current site; otherwise both keep
// the caller's values.
double GetProdPrice(const QString& sPCode, long nKind, double& fSalePrice, double& fBasePrice)
{
    RecordsetPtr rs;
    modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT buyprice, saleprice, baseprice FROM product_d WHERE pcode = ") +
                                         Quote(sPCode) + QStringLiteral(" AND ocode = ") + site());
    if (!rs)
        noRecordset();
    double v = 0;
    if (!rs->Eof()) {
        if (nKind == 1) {
            v = VbVal(rs->Fields(1));
        } else {
            v = VbVal(rs->Fields(0));
            if (nKind == 2) {
                fSalePrice = VbVal(rs->Fields(1));
                fBasePrice = VbVal(rs->Fields(2));
            }
        }
    }
    modAdoDB::CloseAdoObject(rs);
    return v;
}

double GetProdDValue(const QString& sPCode, const QString& sColumn)
{
    // The column name is the program's own identifier; refuse anything else.
    static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // A column name cannot be quoted like a value and is joined to the statement bare, hence the
    // test: "avecost" passes, "a b" raises error 5.
    if (!ident.match(sColumn).hasMatch())
        throw VbError(5, kModule, QStringLiteral("Invalid procedure call or argument"));
    return VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT ") + sColumn +
                                            QStringLiteral(" FROM product_d WHERE pcode = ") + Quote(sPCode) +
                                            QStringLiteral(" AND ocode = ") + site()));
}

// ---------------------------------------------------------------- VAT

int GetVATType(const QString& sCCode, const QString& sPCode)
{
    try {
        // The product decides first: an empty or zero taxmode gives type 0 whatever the customer
        // has. Otherwise the customer's taxmode is the type, so a taxable product sold to a
        // customer of taxmode 2 gives 2.
        if (sPCode != QLatin1String("000000")) {
            const QString tm = modMySQL_Func::GetSqlValue(QStringLiteral("SELECT taxmode FROM product_m WHERE code = ") +
                                                          Quote(sPCode));
            if (tm.isEmpty() || VbVal(tm) == 0)
                return 0;
        }
        return int(VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT taxmode FROM customer WHERE code = ") +
                                                    Quote(sCCode))));
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetVATType"), ErrObjKind::Module, kModule);
        return 0;
    }
}

double CutVAT(double fTax)
{
    // For a tax of 1234.6, settings 1 and 2 give 1235 and setting 0 gives 1234; for 1234.2 only
    // setting 2 gives 1235.
    switch (modMain::VatRounding) {
    case 1: return modMath::RoundNum(fTax, 0);
    case 2: return modMath::RoundUpNum(fTax, 0);
    case 0: return modMath::TruncNum(fTax, 0);
    default: break;
    }
    // An unknown setting never leaves the tax unset: it is cut, as the
    // default setting does, and the user is told once per value.
    if (s_vatToldFor != modMain::VatRounding) {
        // The value is remembered before the box opens, so a calculation that runs while it is up
        // does not open a second one. A different unknown value is told again.
        s_vatToldFor = modMain::VatRounding;
        modMsgBox::MsgWarn(QStringLiteral("환경설정의 [부가세소수처리] 값(") + QString::number(modMain::VatRounding) +
                           QStringLiteral(")이 올바르지 않습니다.\r\n부가세는 소수점 이하를 절사하여 계산합니다."));
    }
    return modMath::TruncNum(fTax, 0);
}

void CalcVATByType(int& nVATType, double fQnt, double fPrice, double& fSupply, double& fVAT)
{
    // The amount is rounded before it is split, so supply and VAT both derive from the figure that
    // is shown as the amount.
    const double amount = modMath::RoundNum(fQnt * fPrice, modMain::AmountDecimals);
    switch (nVATType) {
    case 0:
        fSupply = amount;
        fVAT = 0;
        break;
    case 1:
        // The price includes the tax here. An amount of 11000 splits into 10000 and 1000; 10000
        // gives a supply of 9091 (from 9090.9).
        fSupply = modMath::RoundNum(amount / 1.1, 0);
        // VAT is the remainder, not a tenth of the supply, so the two add up to the amount again:
        // 10000 less 9091 is 909. The floor of 0 keeps VAT to whole units even when AmountDecimals
        // is negative.
        fVAT = modMath::RoundNum(amount - fSupply, std::max(modMain::AmountDecimals, 0));
        break;
    case 2:
        // The tax comes on top of the price. An amount of 10005 stays the supply, and its tax of
        // 1000.5 goes through CutVAT, giving 1000 under setting 0.
        fSupply = amount;
        fVAT = CutVAT(amount * 0.1);
        break;
    // Another type leaves fSupply and fVAT as the caller passed them.
    default:
        break;
    }
}

void CalcSupplyVAT(const QString& sCCode, const QString& sPCode, double fQnt, double fPrice, double& fSupply,
                   double& fVAT)
{
    // The type needs a variable of its own because CalcVATByType takes it by non-const reference.
    int type = GetVATType(sCCode, sPCode);
    CalcVATByType(type, fQnt, fPrice, fSupply, fVAT);
}

// ---------------------------------------------------------------- sale-price check

bool CheckSaleToBuyPrice(const QString& sPCode, double fPrice)
{
    if (sPCode == QLatin1String("000000"))
        return true;
    RecordsetPtr rs;
    modMySQL_Func::OpenRecordset(
        rs, QStringLiteral("SELECT m.name, d.buyprice, m.downprice_ox FROM product_m m INNER JOIN product_d d "
                           "ON d.pcode = m.code AND d.ocode = ") +
                site() + QStringLiteral(" WHERE m.code = ") + Quote(sPCode));
    if (!rs || rs->Eof()) {
        modAdoDB::CloseAdoObject(rs);
        return true;
    }
    // The fields are copied out first, since the record set is closed before the rights query and
    // the message boxes.
    const QString name = rs->Fields(0);
    const double buyPrice = VbVal(rs->Fields(1));
    const double downOk = VbVal(rs->Fields(2));
    modAdoDB::CloseAdoObject(rs);
    // Only a price above the buying price passes unasked: with a buying price of 1000, 1001 passes
    // while 1000 goes on to the rights check. A nonzero downprice_ox exempts the product.
    if (buyPrice < fPrice || downOk != 0)
        return true;
    // bShow is false so that PassAuthority adds no refusal box or log entry of its own; the
    // message below names the product and its buying price instead.
    const bool mayGoOn = PassAuthority(QStringLiteral("SaleToBuyPrice"), QStringLiteral("매입가 이하 매출 가능"), 0, {},
                                       false, false);
    const QString shown = modBasic::FormatDecNum(buyPrice, modMain::AmountDecimals, true, true);
    const QString text = QStringLiteral("[") + name + QStringLiteral("]의 매입가는 ") + shown + QStringLiteral("입니다.");
    // Without the right the user is only told the buying price and the sale is refused. With it
    // the same text becomes a question, and only Yes lets the sale through.
    if (!mayGoOn) {
        modMsgBox::MsgInfo(text);
        return false;
    }
    return modMsgBox::MsgYesNo(text + QStringLiteral(" 그래도 등록하시겠습니까?"), {}, false) == modMsgBox::AnsYes;
}
}
