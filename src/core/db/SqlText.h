#pragma once
// Small builders of SQL literals used by the services of this folder.
#include "core/db/modMySQL_Func.h"
#include "core/util/LoginState.h"
#include "core/util/VbError.h"
#include "core/util/modMath.h"
#include <QString>

namespace SqlText {
// 'text' with the text escaped.
inline QString Quote(const QString& s)
{
    return QLatin1Char('\'') + modMySQL_Func::EscapeSqlText(s) + QLatin1Char('\'');
}
// A decimal number with up to 15 significant digits, never an exponent.
inline QString Num(double v) { return modMath::DecimalText(v); }
inline QString Num(int v) { return QString::number(v); }
inline QString Num(long v) { return QString::number(v); }
// The logged-in site as a number.
inline QString Site() { return QString::number(modMain::CurSiteCode); }
// What a service raises when the query services gave no record set.
[[noreturn]] inline void NoRecordset(const QString& source)
{
    throw VbError(91, source, QStringLiteral("Object variable or With block variable not set"));
}
}
