#pragma once
// The column captions a grid shows that are bare Latin words ("E", "etaxno",
// "PNAME", "Time"): the program's own names of a column, not a caption a
// clerk reads. Hidden columns do not count. Header only.
#include "ui/grid/fpSpread.h"
#include <QRegularExpression>
#include <QStringList>

inline QStringList InternalCaptionsShown(fpSpread* sp)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z_ ]+$"));
    QStringList out;
    for (int c = 1; c <= sp->MaxCols(); ++c) {
        const QString caption = sp->GetText(c, 0).trimmed();
        if (!sp->IsColHidden(c) && bare.match(caption).hasMatch())
            out << caption;
    }
    return out;
}
