/*
 * Holds two helpers for grids that show customers. One puts one column of a grid in the place of
 * another, the other gives the captions and SQL columns by which a customer list can be searched.
 */
#include "masters/CustColumns.h"
#include "ui/controls/MasterForms.h"
#include "ui/grid/fpSpread.h"

namespace CustColumns {
// Works both ways: a second call with the two columns exchanged brings the first one back. The
// column shown takes the other's width, so if the one going is 20 wide, the one coming becomes 20
// wide. Redrawing is off in between, so the half-done state is not painted.
void ShowInstead(fpSpread* sp, int shown, int gone)
{
    sp->SetReDraw(false);
    sp->SetColWidth(shown, sp->ColWidth(gone));
    sp->SetCol(shown);
    sp->SetColHidden(false);
    sp->SetCol(gone);
    sp->SetColHidden(true);
    sp->SetReDraw(true);
}

QList<SearchKey> SearchKeys()
{
    // A key may name two columns, parted by a comma, as the phone key does. The prefixes c and u
    // must be the aliases of the query that uses these keys, or its SQL fails.
    return {{QStringLiteral("코드"), QStringLiteral("c.code")},
            {QStringLiteral("상호"), QStringLiteral("c.compname")},
            {QStringLiteral("약칭"), QStringLiteral("c.compalias")},
            {QStringLiteral("성명"), QStringLiteral("c.ceoname")},
            {QStringLiteral("담당자"), QStringLiteral("u.name")},
            {QStringLiteral("Tel,HP"), QStringLiteral("c.telno1,c.hpno")},
            {QStringLiteral("사업자번호"), QStringLiteral("c.compsn")},
            {QStringLiteral("주소일반"), QStringLiteral("c.addr1")},
            {QStringLiteral("주소번지"), QStringLiteral("c.addr2")},
            {QStringLiteral("메모1"), QStringLiteral("c.bigo")},
            {QStringLiteral("메모2"), QStringLiteral("c.`note`")}};
}
}
