#pragma once
// A stored voucher line put on a new row of the voucher grid as the
// listing puts it there. Header only: the voucher library is linked by the
// tests that use it, not by the test support.
#include "vouchers/SlipLines.h"
#include "vouchers/SlipTables.h"
#include <algorithm>

// The row it went to.
inline int AppendListedLine(SlipGridRows& grid, const SqlRecord& rec)
{
    grid.AppendRow();
    const int r = grid.MaxRows();
    auto set = [&](int col, const char* name) { grid.SetText(col, r, rec.Text(QString::fromLatin1(name))); };
    set(SlipCol::PCode, "pcode");
    set(SlipCol::PName, "pname");
    set(SlipCol::PNorm, "pnorm");
    set(SlipCol::Qnt, "qnt");
    set(SlipCol::Price, "price");
    set(SlipCol::Amount, "amount");
    set(SlipCol::Tax, "tax");
    set(SlipCol::Dc, "dc");
    set(SlipCol::Total, "total");
    set(SlipCol::SaleNo, "code");
    set(SlipCol::SHouse, "scode");
    set(SlipCol::Charge, "charge");
    set(SlipCol::Weight, "weight");
    grid.SetText(SlipCol::Day, r, rec.Text(QStringLiteral("dealdate")).right(2));
    grid.SetText(SlipCol::DealNo, r, rec.Text(QStringLiteral("deallistno")).isEmpty() ? QStringLiteral(" ")
                                                                                  : rec.Text(QStringLiteral("deallistno")));
    static const char* kinds[] = {"일반", "가출", "가대"};
    grid.SetText(SlipCol::GaType, r, QString::fromUtf8(kinds[std::clamp(rec.Text(QStringLiteral("gatype")).toInt(), 0, 2)]));
    return r;
}
