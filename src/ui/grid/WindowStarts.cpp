/*
 * Turns each start struct into the list of texts its window takes, one overload per struct:
 * numbers in decimal, flags as "true" or "false", an unset text as an empty entry so that later
 * positions hold.
 */
#include "ui/grid/WindowStarts.h"

QStringList StartArgs(const ModeStart& s) { return {QString::number(s.busiMode)}; }

QStringList StartArgs(const SlipStart& s)
{
    return {QString::number(s.busiMode), s.sCCode, s.sCName, s.sDate, s.sSaleCode};
}

QStringList StartArgs(const OrdReportStart& s)
{
    return {QString::number(s.busiMode), s.bShowData ? QStringLiteral("true") : QStringLiteral("false"),
            s.CCode, s.CName, s.pcode, s.PName, s.TermFr, s.TermTo};
}

QStringList StartArgs(const ModeKindStart& s) { return {QString::number(s.busiMode), QString::number(s.kind)}; }

QStringList StartArgs(const TaxIssueStart& s)
{
    return {s.sDate, s.sCCode, s.sCName, QString::number(s.immdMode), s.taxFree ? QStringLiteral("true") : QStringLiteral("false")};
}
