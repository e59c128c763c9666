// Next codes from the largest code already stored. Nothing is reserved: two
// workstations asking at once get the same code, so callers guard the insert
// (line codes carry the user code, masters the duplicate check).
#include "core/db/modMySQL_Func.h"
#include "core/util/modMsgBox.h"
#include "core/util/modString.h"
#include <cmath>
#include <limits>

namespace {
const QString kSrc = QStringLiteral("modMySQL_Func");

// The largest value under the statement: first column of the first record.
QString maxValue(const QString& sql, const SqlValues& values = {})
{
    return values.empty() ? modMySQL_Func::GetSqlValue(sql) : modMySQL_Func::GetSqlValue(sql, values);
}

// The prefix matches itself only: its own % and _ are no wildcards.
QString prefixCond(const QString& sCol) { return sCol + QStringLiteral(" LIKE ? ESCAPE '!'"); }

QString maxSql(const QString& sTable, const QString& sCol, const QString& cond, const QString& sWhere)
{
    QString s = QStringLiteral("SELECT MAX(") + sCol + QStringLiteral(") FROM ") + sTable;
    if (!cond.isEmpty()) {
        s += QStringLiteral(" WHERE ") + cond;
        if (!sWhere.isEmpty())
            s += QStringLiteral(" AND ") + sWhere;
    } else if (!sWhere.isEmpty()) {
        s += QStringLiteral(" WHERE ") + sWhere;
    }
    return s;
}

QString zeroFill(qint64 n, int k)
{
    return QString::number(n).rightJustified(k, QLatin1Char('0'));
}

[[noreturn]] void typeMismatch()
{
    throw VbError(13, kSrc, QStringLiteral("Type mismatch"));
}

[[noreturn]] void overflowErr()
{
    throw VbError(6, kSrc, QStringLiteral("Overflow"));
}

// A text read as a whole number, blanks around the digits ignored.
qint64 readNumber(const QString& t)
{
    bool ok = false;
    const QString s = t.trimmed();
    qint64 v = s.toLongLong(&ok);
    if (!ok)
        typeMismatch();
    return v;
}

// n + 1 within the 32-bit range.
qint64 plusOne(qint64 n)
{
    if (n + 1 > std::numeric_limits<int32_t>::max())
        overflowErr();
    return n + 1;
}

void overflowBox()
{
    modMsgBox::ShowBox(QStringLiteral("해당 순번이 최대값을 넘어 자동으로 값을 구할 수가 없습니다."), QString(),
                       modMsgBox::StyleInformation);
}
}

namespace modMySQL_Func {
QString GetMaxText(const QString& sTable, const QString& sCol, const QString& sWhere)
{
    return maxValue(maxSql(sTable, sCol, {}, sWhere));
}

int GetMaxNumber(const QString& sTable, const QString& sCol, const QString& sWhere)
{
    const QString v = GetMaxText(sTable, sCol, sWhere);
    if (v.isEmpty())
        return 0;
    bool ok = false;
    const double d = v.trimmed().toDouble(&ok);
    if (!ok)
        typeMismatch();
    // Banker's rounding, as a whole-number conversion rounds.
    const double r = std::nearbyint(d);
    if (r > std::numeric_limits<int32_t>::max() || r < std::numeric_limits<int32_t>::min())
        overflowErr();
    return int(r);
}

int GetNextNumber(const QString& sTable, const QString& sCol, const QString& sWhere)
{
    return int(plusOne(GetMaxNumber(sTable, sCol, sWhere)));
}

QString GetNextCode(const QString& sTable, const QString& sCol, short nLen, const QString& sPrefix,
                    const QString& sWhere)
{
    if (sPrefix.size() >= nLen)
        return sPrefix;
    const int w = nLen - int(sPrefix.size());
    QString cond;
    if (!sPrefix.isEmpty()) {
        cond = prefixCond(sCol) + QStringLiteral(" AND RIGHT(RPAD(") + sCol + QStringLiteral(", ") + QString::number(nLen) +
               QStringLiteral(", ' ') ,") + QString::number(w) + QStringLiteral(")") +
               QStringLiteral(" NOT REGEXP '[A-Z]|-'");
    } else {
        cond = sCol + QStringLiteral(" BETWEEN '") + QString(w, QLatin1Char('0')) + QStringLiteral("' AND '") +
               QString(w, QLatin1Char('9')) + QStringLiteral("' AND LENGTH(") + sCol + QStringLiteral(") = ") +
               QString::number(w) + QStringLiteral(" AND ") + sCol + QStringLiteral(" NOT REGEXP '[A-Z]|-'");
    }
    const QString top = sPrefix.isEmpty() ? maxValue(maxSql(sTable, sCol, cond, sWhere))
                                          : maxValue(maxSql(sTable, sCol, cond, sWhere), {SqlLike::StartsWith(sPrefix)});
    QString result;
    if (top.isEmpty()) {
        result = sPrefix + zeroFill(1, w);
    } else {
        const QString padded = modString::rpad(top, nLen);
        result = sPrefix + zeroFill(plusOne(readNumber(padded.right(w))), w);
    }
    if (result.size() > nLen) {
        overflowBox();
        return {};
    }
    return result;
}

QString GetNextSerial(const QString& sTable, const QString& sCol, short nLen, const QString& sPrefix,
                      const QString& sWhere)
{
    const int w = nLen - int(sPrefix.size());
    const QString top = maxValue(maxSql(sTable, sCol, prefixCond(sCol), sWhere), {SqlLike::StartsWith(sPrefix)});
    QString result;
    if (top.isEmpty())
        result = sPrefix + zeroFill(1, w);
    else
        result = sPrefix + zeroFill(plusOne(readNumber(top.right(w))), w);
    if (result.size() > nLen) {
        overflowBox();
        return {};
    }
    return result;
}

QString GetNextHexSerial(const QString& sTable, const QString& sCol, short nLen, const QString& sPrefix,
                         const QString& sWhere)
{
    const int w = nLen - int(sPrefix.size());
    const QString top = maxValue(maxSql(sTable, sCol, prefixCond(sCol), sWhere), {SqlLike::StartsWith(sPrefix)});
    if (top.isEmpty())
        return sPrefix + zeroFill(1, w);
    const QString t = top.left(nLen).right(w);
    auto readHex = [](const QString& s) {
        bool ok = false;
        qint64 v = s.trimmed().toLongLong(&ok, 16);
        if (!ok)
            typeMismatch();
        return v;
    };
    qint64 n;
    bool asHex;
    if (t < QLatin1String("9999")) {
        bool ok = false;
        const qint64 dec = t.trimmed().toLongLong(&ok, 10);
        if (ok && zeroFill(dec, 4) == t) {
            n = dec;
            asHex = false;
        } else {
            n = readHex(t);
            asHex = n >= 9999;
        }
    } else {
        n = readHex(t);
        asHex = true;
    }
    const qint64 next = plusOne(n);
    QString digits = asHex ? QString::number(next, 16).toUpper() : QString::number(next);
    const QString result = sPrefix + digits.rightJustified(w, QLatin1Char('0'));
    if (result.size() > nLen) {
        overflowBox();
        return result.left(nLen);
    }
    return result;
}

QString GetNextFixedCode(const QString& sTable, const QString& sCol, short nLen, const QString& sWhere)
{
    const QString top = maxValue(maxSql(sTable, sCol,
                                        QStringLiteral("LENGTH(") + sCol + QStringLiteral(") = ") + QString::number(nLen),
                                        sWhere));
    if (top.isEmpty())
        return zeroFill(1, nLen);
    qsizetype k = 0;
    while (k < top.size() && top[k].isDigit() && top[k].unicode() < 0x80)
        ++k;
    const qint64 lead = k == 0 ? 0 : top.left(k).toLongLong();
    return zeroFill(plusOne(lead), nLen);
}
}
