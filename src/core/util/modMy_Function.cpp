#include "core/util/modMy_Function.h"
#include "core/util/VbVal.h"

namespace modMy_Function {
QVariant NzPositive(const QVariant& value, const QVariant& def)
{
    if (!value.isValid() || value.isNull())
        return def;
    double n = 0;
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar: {
        const QString s = value.toString();
        if (s.isEmpty())
            return def;
        n = VbVal(s);
        break;
    }
    case QMetaType::Bool:
        // A flag is no quantity.
        n = 0;
        break;
    default: {
        bool ok = false;
        n = value.toDouble(&ok);
        if (!ok)
            n = VbVal(value.toString());
    }
    }
    return n > 0 ? value : def;
}
}
