#pragma once
// Text forms the statement layouts share: fields of a byte width in the
// Korean code page, numbers by the decimals of the login state, dates.
#include "core/util/LoginState.h"
#include "core/util/modBasic.h"
#include "core/util/modCompileEnv.h"
#include "core/util/modString.h"
#include "documents/StatementPrint.h"
#include "print/modVBPrint.h"

#include <QDate>
#include <cmath>

namespace StmtFmt {
// Right-aligned in n bytes; a longer text keeps its first n bytes (a text,
// not a figure: figures go through modVBPrint::PrintTextInBytes, never cut).
inline QString Right(const QString& t, int n) { return modCompileEnv::LeftByte(modString::LPad(t, short(n)), short(n)); }
// The first n bytes (a Korean character split by the cut becomes a blank).
inline QString First(const QString& t, int n) { return modCompileEnv::LeftByte(t, short(n)); }
inline QString Price(double v) { return modBasic::FormatDecNum(v, modMain::PriceDecimals, true, false); }
inline QString Qty(double v, bool zero = false) { return modBasic::FormatDecNum(v, modMain::QtyDecimals, true, zero); }
inline QString Amount(double v, bool zero = false) { return modBasic::FormatDecNum(v, modMain::AmountDecimals, true, zero); }
// The number's own decimal text, without separators.
inline QString Plain(double v)
{
    if (v == std::trunc(v))
        return QString::number((long long)v);
    return QString::number(v, 'g', 15);
}
// A "YYYY-MM-DD" date in another form.
inline QString Date(const QString& iso, const char* fmt)
{
    const QDate d = QDate::fromString(iso.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.toString(QString::fromUtf8(fmt)) : iso;
}
inline QString Address(const StmtRecord& r)
{
    return r.value(QStringLiteral("addr1")) + QLatin1Char(' ') + r.value(QStringLiteral("addr2"));
}
// The currency sign and the amount.
inline QString CashText(const StmtContext& c, double v, bool zero = false) { return c.currency + Amount(v, zero); }
// A value of a form whose boxes are on the paper, printed at (row, col)
// and kept to the columns up to end (the next value's or its block's edge)
// by the fitting rule.
inline void InColumns(double row, double col, const QString& text, double end, short size)
{
    modVBPrint::PrintTextInBox(row, col, text, col - 0.5, end, size);
}
// The statement number of the continuous forms: yyyymmdd-, then the serial.
inline QString DotNumber(const QString& issueDate, const QString& serial)
{
    return Date(issueDate, "yyyyMMdd-") + serial.trimmed();
}
}
