// Next codes from the largest code already stored. Nothing is reserved: two
// workstations asking at once get the same code, so callers guard the insert
// (line codes carry the user code, masters the duplicate check).
#include "core/db/modMySQL_Func.h"
#include "core/util/modMsgBox.h"
#include <cmath>
#include <limits>

namespace {
const QString kSrc = QStringLiteral("modMySQL_Func");

// The largest value under the statement: first column of the first record.
QString maxValue(const QString& sql, const SqlValues& values = {})
{
    return values.empty() ? modMySQL_Func::GetSqlValue(sql) : modMySQL_Func::GetSqlValue(sql, values);
}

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
    // Only codes of the prefix and digits count: one shorter, or with other
    // characters after the prefix, read as the top gave a code stored
    // already or no number at all.
    const SqlLike::CodeForm form{sTable, sCol, nLen};
    const QString top = maxValue(SqlLike::LastCode(form, sPrefix.size(), sWhere), SqlLike::LastCodeBounds(form, sPrefix));
    const QString result = SqlLike::NextCode(sPrefix, top, nLen);
    if (result.isEmpty())
        overflowBox();
    return result;
}

QString GetNextSerial(const QString& sTable, const QString& sCol, short nLen, const QString& sPrefix,
                      const QString& sWhere)
{
    return GetNextCode(sTable, sCol, nLen, sPrefix, sWhere);
}

QString GetNextHexSerial(const QString& sTable, const QString& sCol, short nLen, const QString& sPrefix,
                         const QString& sWhere)
{
    const int w = nLen - int(sPrefix.size());
    // A serial of decimal or hexadecimal digits; another form is passed over.
    const SqlLike::CodeForm form{sTable, sCol, nLen, QStringLiteral("[0-9A-F]{%1}").arg(w), QLatin1Char('F')};
    const QString top = maxValue(SqlLike::LastCode(form, sPrefix.size(), sWhere), SqlLike::LastCodeBounds(form, sPrefix));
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
    // The highest code of nLen digits; the next one may grow a digit.
    const SqlLike::CodeForm form{sTable, sCol, nLen};
    const QString top = maxValue(SqlLike::LastCode(form, 0, sWhere), SqlLike::LastCodeBounds(form, QString()));
    return zeroFill(top.isEmpty() ? 1 : plusOne(readNumber(top)), nLen);
}
}
