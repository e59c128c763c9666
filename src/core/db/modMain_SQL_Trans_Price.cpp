#include "core/db/modMain_SQL_Trans_Price.h"
#include "core/db/SqlText.h"
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/modMath.h"
#include <QDate>
#include <QDateTime>

namespace modMain_SQL_Trans {

void SaveSpecialPrice(const QString& sSDate, double fAmount, const QString& sPCode, const QString& sCCode,
                      long nPart)
{
    const QString key = QStringLiteral("pcode = ") + SqlText::Quote(sPCode) + QStringLiteral(" AND ccode = ") + SqlText::Quote(sCCode)
                        + QStringLiteral(" AND part = ") + QString::number(nPart);
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (modMySQL_Func::GetRecordCount(QStringLiteral("special_price"), key) > 0)
        modMySQL_Func::ExecSql(QStringLiteral("UPDATE special_price SET sdate = ") + SqlText::Quote(sSDate)
                               + QStringLiteral(", amount = ") + SqlText::Num(fAmount)
                               + QStringLiteral(", lastmodify = ") + SqlText::Quote(now) + QStringLiteral(" WHERE ") + key);
    else
        modMySQL_Func::ExecSql(QStringLiteral("INSERT INTO special_price (sdate, amount, pcode, ccode, part, lastmodify)"
                                              " VALUES (")
                               + SqlText::Quote(sSDate) + QStringLiteral(", ") + SqlText::Num(fAmount)
                               + QStringLiteral(", ") + SqlText::Quote(sPCode) + QStringLiteral(", ") + SqlText::Quote(sCCode)
                               + QStringLiteral(", ") + QString::number(nPart) + QStringLiteral(", ") + SqlText::Quote(now)
                               + QStringLiteral(")"));
}

void UpdateProdPrice(double fPrice, const QString& sPCode, long nKind)
{
    const QString col = nKind != 0 ? QStringLiteral("saleprice") : QStringLiteral("buyprice");
    const int n = modMySQL_Func::ExecSql(QStringLiteral("UPDATE product_d SET ") + col + QStringLiteral(" = ")
                                         + SqlText::Num(fPrice) + QStringLiteral(" WHERE pcode = ")
                                         + SqlText::Quote(sPCode) + QStringLiteral(" AND ocode = ")
                                         + QString::number(modMain::CurSiteCode));
    if (n > 0)
        modMySQL_Func::ExecSql(QStringLiteral("UPDATE product_m SET lastmodify = ")
                               + SqlText::Quote(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")))
                               + QStringLiteral(" WHERE code = ") + SqlText::Quote(sPCode));
}
}
