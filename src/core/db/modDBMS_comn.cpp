/*
 * Builds fragments of SQL text for searches and row limits, and looks up whether a value is still
 * used in a table before it is deleted. GetFindCond takes the mode from a combo item, has
 * GetFindOper make the operator once and repeats it for each column. Operators and the LIMIT text
 * begin with a blank, so they can be appended directly.
 */
#include "core/db/modDBMS_comn.h"
#include "core/db/modMySQL_Func.h"

#include "core/util/Clock.h"
#include "core/util/modMsgBox.h"

#include <QDateTime>

namespace modDBMS_comn {
QStringList FindModeItems()
{
    return {QStringLiteral("*s*: 검색어를 포함"), QStringLiteral("s* : 검색어로 시작"),
            QStringLiteral("*s : 검색어로 끝남"), QStringLiteral("=  : 검색어와 일치")};
}

QString GetFindOper(const QString& sMode, const QString& sWord, const QString&)
{
    // The mode's stars are the only wildcards: the word's own % and _ match
    // themselves.
    const QString like = modMySQL_Func::EscapeSqlText(SqlLike::Escape(sWord));
    // Closes the literal and makes ! the escape character: the word 10% in mode "s*" gives LIKE
    // '10!%%' ESCAPE '!'.
    const QString esc = QStringLiteral("' ESCAPE '!'");
    if (sMode == QLatin1String("*s*"))
        return QStringLiteral(" LIKE '%") + like + QStringLiteral("%") + esc;
    if (sMode == QLatin1String("s*"))
        return QStringLiteral(" LIKE '") + like + QStringLiteral("%") + esc;
    if (sMode == QLatin1String("*s"))
        return QStringLiteral(" LIKE '%") + like + esc;
    if (sMode == QLatin1String("="))
        return QStringLiteral(" = '") + modMySQL_Func::EscapeSqlText(sWord) + QStringLiteral("'");
    modMsgBox::ShowBox(QStringLiteral("fixme"), QString(), modMsgBox::StyleOkOnly);
    return {};
}

QString GetFindCond(const QString& sCols, const QString& sWord, const QString& sModeItem)
{
    const QString op = GetFindOper(sModeItem.left(3).trimmed(), sWord);
    if (!sCols.contains(QLatin1Char(',')))
        return sCols + op;
    const QStringList cols = sCols.split(QLatin1Char(','));
    // The brackets hold the ORs together when more conditions follow with AND: "name,tel" with =
    // and kim gives (name = 'kim' OR tel = 'kim').
    QString s = QStringLiteral("(") + cols.first() + op;
    for (qsizetype i = 1; i < cols.size(); ++i)
        s += QStringLiteral(" OR ") + cols[i] + op;
    return s + QStringLiteral(")");
}

bool CheckDataInUse(const QString& sTable, const QString& sCol, const QVariant& value,
                    bool bQuote, const QString& sLabel, bool bShow, const QString& sExtra)
{
    QString cond = sCol + QStringLiteral(" = ");
    if (bQuote)
        cond += QLatin1Char('\'') + modMySQL_Func::EscapeSqlText(value.toString()) +
                QLatin1Char('\'');
    else
        cond += QString::number(value.toString().trimmed().toDouble(), 'g', 17);
    // Joined without brackets, so an extra condition containing OR must bring its own.
    if (!sExtra.isEmpty())
        cond += QStringLiteral(" AND ") + sExtra;
    if (modMySQL_Func::GetRecordCount(sTable, cond) <= 0)
        return false;
    if (bShow)
        modMsgBox::MsgInfo(QStringLiteral("해당 데이터가 「") + sLabel +
                           QStringLiteral("」에서 사용중이기 때문에 삭제할 수 없습니다."));
    return true;
}

}

namespace modMy_DBFunction {
QString SqlConcat(const QString& first, const QString& second, const QString& sep)
{
    // Both operands go in as SQL expressions, only the separator as text. CONCAT gives NULL once
    // one operand is NULL.
    return QStringLiteral("CONCAT(") + first + QStringLiteral(", '") +
           modMySQL_Func::EscapeSqlText(sep) + QStringLiteral("', ") + second +
           QStringLiteral(")");
}

QString SqlTop(long, long) { return {}; }

QString SqlLimit(long count, long offset)
{
    // MySQL reads the offset first, the reverse of the parameters: count 20, offset 40 gives LIMIT
    // 40, 20, rows 41 to 60.
    return QStringLiteral(" LIMIT %1, %2").arg(offset).arg(count);
}

QDateTime GetServerNow()
{
    return Clock::ServerNow();
}
}
