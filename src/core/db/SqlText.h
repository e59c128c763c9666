#pragma once
// Small builders of SQL literals used by the services of this folder.
#include "core/db/modMySQL_Func.h"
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
}
