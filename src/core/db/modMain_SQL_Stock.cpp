// Product lookup by barcode, cost price, average cost, stock and offset
// lookups of modMain_SQL.
#include "core/db/SqlText.h"
#include "core/db/modBarCode.h"
#include "core/db/modMain_SQL.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/ErrorReport.h"
#include "core/util/LoginState.h"
#include "core/util/UserPrompt.h"
#include "core/util/VbVal.h"
#include "core/util/modDate2.h"
#include "core/util/modMath.h"
#include "core/util/modMsgBox.h"
#include <QDate>
#include <cmath>

using SqlText::Num;
using SqlText::Quote;

namespace modMain_SQL {
namespace {
const QString kModule = QStringLiteral("modMain_SQL");
const QString kCrLf = QStringLiteral("\r\n");

QString site() { return SqlText::Site(); }

[[noreturn]] void noRecordset() { SqlText::NoRecordset(kModule); }
}

QString SetInfoSeparator()
{
    return QStringLiteral("|") + QChar(0) + QChar(0) + QStringLiteral("|");
}

// ---------------------------------------------------------------- barcode

QString GetProdByBarCode(RecordsetPtr& rs, const QString& sBarcode, bool bExpandSet, QString& sSetInfo)
{
    if (sBarcode.isEmpty())
        return {};
    const QString code = modBarCode::ConvBarCode(sBarcode);
    if (code.isEmpty())
        return {};
    try {
        modMySQL_Func::OpenRecordset(
            rs, QStringLiteral("SELECT m.code, m.name, m.norm, m.unit, m.packqnt, m.bmanage, d.saleprice, m.bcode, "
                               "m.code2, IFNULL(u.name, '') AS uname, m.salestate "
                               "FROM product_m m INNER JOIN product_d d ON d.pcode = m.code AND d.ocode = ") +
                    site() +
                    QStringLiteral(" LEFT JOIN local_user u ON u.code = d.salecharge WHERE m.bcode = ") + Quote(code) +
                    QStringLiteral(" AND m.hidden = 0 ORDER BY m.code"));
        if (!rs || rs->Eof())
            return {};

        if (rs->RecordCount() > 1) {
            QString prompt = QStringLiteral("동일한 바코드번호(") + code + QStringLiteral(")가 발견되었습니다.") + kCrLf +
                             QStringLiteral("선택할 상품 번호를 입력하세요.") + kCrLf + kCrLf;
            int n = 0;
            for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
                prompt += kCrLf + QString::number(++n) + QStringLiteral(". (") + rs->Fields(0) + QStringLiteral(") ") +
                          NameWithNorm(rs->Fields(1), rs->Fields(2));
            const QString answer = UserPrompt::AskText(prompt, {}, QStringLiteral("1"));
            const long pick = std::lround(VbVal(answer));
            if (pick == 0)
                return {};
            if (pick < 1 || pick > rs->RecordCount())
                throw VbError(3001, kModule, QStringLiteral("Arguments are of the wrong type, are out of acceptable "
                                                            "range, or are in conflict with one another."));
            rs->SetAbsolutePosition(int(pick));
        }

        const QString pcode = rs->Fields(0);
        if (!bExpandSet || VbVal(rs->Fields(5)) != 2)
            return pcode;

        modAdoDB::CloseAdoObject(rs);
        modMySQL_Func::OpenRecordset(
            rs, QStringLiteral("SELECT m.code, m.name, m.norm, m.unit, m.packqnt, m.bcode, d.saleprice, s.qnt, m.code2, "
                               "IFNULL(u.name, '') AS uname, m.salestate "
                               "FROM prodset s INNER JOIN product_m m ON m.code = s.pscode "
                               "INNER JOIN product_d d ON d.pcode = s.pscode AND d.ocode = ") +
                    site() + QStringLiteral(" LEFT JOIN local_user u ON u.code = d.salecharge WHERE s.pcode = ") +
                    Quote(pcode) + QStringLiteral(" ORDER BY s.seq"));
        if (!rs)
            return {};
        if (rs->Eof()) {
            modMsgBox::MsgInfo(QStringLiteral("해당세트에 등록된 구성품이 하나도 없습니다."));
            return {};
        }
        const QString nul(QChar(0));
        QStringList records;
        for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
            records << (QStringList{rs->Fields(0), rs->Fields(1), rs->Fields(2), rs->Fields(5), rs->Fields(6),
                                    rs->Fields(3), rs->Fields(7), rs->Fields(8)})
                           .join(nul);
        }
        sSetInfo = records.join(SetInfoSeparator());
        rs->MoveFirst();
        return rs->Fields(0);
    } catch (const VbError& e) {
        ErrorReport::Show(e, QStringLiteral("GetProdByBarCode"), ErrObjKind::Module, kModule);
        return {};
    }
}

// ---------------------------------------------------------------- cost price

double GetCostPrice(const QString& sPCode, const QString& sDate)
{
    if (sPCode == QLatin1String("000000"))
        return 0;
    double dummy1 = 0, dummy2 = 0;
    const auto basePrice = [&] { return GetProdPrice(sPCode, 0, dummy1, dummy2); };
    if (modMain::StockValueMethod == 2)
        return basePrice();
    if (modMain::StockValueMethod != 1)
        return 0;

    const QString year = sDate.left(4), month = sDate.mid(5, 2);
    QString from, to;
    switch (modMain::StockValueSub) {
    case 0:
        from = to = sDate;
        break;
    case 1:
        from = sDate.left(7) + QStringLiteral("-01");
        to = modDate2::GetMonthEnd(year, month);
        break;
    case 2: {
        int y = year.toInt(), m = month.toInt() - 1;
        if (m < 1) {
            m = 12;
            --y;
        }
        from = QStringLiteral("%1-%2-01").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'));
        to = modDate2::GetMonthEnd(year, month);
        break;
    }
    case 3:
        from = year + QStringLiteral("-01-01");
        to = year + QStringLiteral("-12-31");
        break;
    default:
        break;
    }

    double cost = 0;
    if (!from.isEmpty()) {
        RecordsetPtr rs;
        modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT SUM(qnt), SUM(total) FROM buy WHERE pcode = ") +
                                             Quote(sPCode) + QStringLiteral(" AND ocode = ") + site() +
                                             QStringLiteral(" AND dealdate BETWEEN ") + Quote(from) +
                                             QStringLiteral(" AND ") + Quote(to) + QStringLiteral(" AND qnt > 0"));
        if (rs && !rs->Eof()) {
            const double q = VbVal(rs->Fields(0)), t = VbVal(rs->Fields(1));
            if (q > 0)
                cost = modMath::RoundNum(t / q, modMain::PriceDecimals);
        }
        modAdoDB::CloseAdoObject(rs);
    }
    return cost == 0 ? basePrice() : cost;
}

// ---------------------------------------------------------------- average cost

double CalcAveCost(const QString& sPCode, const QString& sDate, QString& sShelfLife)
{
    const double stock = VbVal(modMySQL_Func::GetSqlValue(QStringLiteral("SELECT SUM(qnt) FROM invn_real WHERE pcode = ") +
                                                          Quote(sPCode) + QStringLiteral(" AND ocode = ") + site()));
    double dummy1 = 0, dummy2 = 0;
    const double buyPrice = GetProdPrice(sPCode, 0, dummy1, dummy2);
    if (stock <= 0)
        return buyPrice;

    double covered = 0, value = 0;
    // Newest purchases first, each line once, in batches of 100; the code
    // breaks ties of equal date and time so that paging never repeats or
    // skips a line.
    const QString base = QStringLiteral("SELECT qnt, total, shelflife FROM buy WHERE pcode = ") + Quote(sPCode) +
                         QStringLiteral(" AND ocode = ") + site() + QStringLiteral(" AND dealdate <= ") + Quote(sDate) +
                         QStringLiteral(" AND qnt > 0 ORDER BY dealdate DESC, dealtime DESC, code DESC LIMIT 100 OFFSET ");
    for (int offset = 0; covered < stock; offset += 100) {
        RecordsetPtr rs;
        modMySQL_Func::OpenRecordset(rs, base + QString::number(offset));
        if (!rs)
            noRecordset();
        const int rows = rs->RecordCount();
        for (; !rs->Eof(); rs->MoveNext()) {
            const double q = VbVal(rs->Fields(0)), t = VbVal(rs->Fields(1));
            if (covered + q >= stock) {
                value += (stock - covered) * (t / q);
                covered = stock;
                sShelfLife = rs->Fields(2);
                break;
            }
            covered += q;
            value += t;
        }
        modAdoDB::CloseAdoObject(rs);
        if (rows < 100)
            break;
    }

    if (covered < stock) {
        RecordsetPtr rs;
        modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT SUM(qnt), SUM(qnt * price) FROM invn_base WHERE pcode = ") +
                                             Quote(sPCode) + QStringLiteral(" AND ocode = ") + site());
        if (!rs)
            noRecordset();
        const double lq = rs->Eof() ? 0 : VbVal(rs->Fields(0));
        const double la = rs->Eof() ? 0 : VbVal(rs->Fields(1));
        modAdoDB::CloseAdoObject(rs);
        if (lq > 0) {
            if (covered + lq >= stock) {
                value += (stock - covered) * (la / lq);
                covered = stock;
            } else {
                covered += lq;
                value += la;
            }
        }
    }
    if (covered < stock)
        value += (stock - covered) * buyPrice;
    return value / stock;
}

void UpdateAveCost(const QString& sPCode, const QString& sDate)
{
    QString shelf;
    const double cost = CalcAveCost(sPCode, sDate, shelf);
    modMySQL_Func::ExecSql(QStringLiteral("UPDATE product_d SET avecost = ") + Num(cost) +
                           QStringLiteral(", shelflife = ") + Quote(shelf) + QStringLiteral(" WHERE pcode = ") +
                           Quote(sPCode) + QStringLiteral(" AND ocode = ") + site());
}

// ---------------------------------------------------------------- small lookups

double GetRealStockQnt(const QString& sPCode, int nOCode, int nSCode)
{
    QString sql = QStringLiteral("SELECT SUM(qnt) FROM invn_real WHERE pcode = ") + Quote(sPCode);
    if (nOCode > 0)
        sql += QStringLiteral(" AND ocode = ") + Num(nOCode);
    if (nSCode > 0)
        sql += QStringLiteral(" AND scode = ") + Num(nSCode);
    return VbVal(modMySQL_Func::GetSqlValue(sql));
}

QString GetProdCharge(const QString& sPCode, int nOCode, QString& sName)
{
    RecordsetPtr rs;
    try {
        modMySQL_Func::OpenRecordset(rs, QStringLiteral("SELECT d.salecharge, u.name FROM product_d d INNER JOIN local_user u "
                                                        "ON u.code = d.salecharge WHERE d.pcode = ") +
                                             Quote(sPCode) + QStringLiteral(" AND d.ocode = ") + Num(nOCode));
        if (!rs)
            noRecordset();
        QString code;
        sName.clear();
        if (!rs->Eof()) {
            code = rs->Fields(0);
            sName = rs->Fields(1);
        }
        modAdoDB::CloseAdoObject(rs);
        return code;
    } catch (const VbError& e) {
        modAdoDB::CloseAdoObject(rs);
        sName.clear();
        ErrorReport::Show(e, QStringLiteral("GetProdCharge"), ErrObjKind::Module, kModule);
        return {};
    }
}

long GetOffsetCode(const QString& sDate, const QString& sCCode, long nKind)
{
    return long(VbVal(modMySQL_Func::GetSqlValue(
        QStringLiteral("SELECT code FROM ") + (nKind == 1 ? QStringLiteral("receive") : QStringLiteral("payment")) +
        QStringLiteral(" WHERE dealdate = ") + Quote(sDate) + QStringLiteral(" AND ccode = ") + Quote(sCCode) +
        QStringLiteral(" AND ocode = ") + site() + QStringLiteral(" AND type = 7 LIMIT 1"))));
}
}
