/*
 * Describes the storehouse editor to the generic editor form, which works from the fields and the
 * flag listed in setup(). The one step added to saving is AfterInsert, which creates the stock
 * rows of a new warehouse.
 */
#include "masters/FrmSHouse_save.h"
#include "masters/FrmOffice_save.h"
#include "masters/SiteStock.h"

namespace {
using F = MasterEditorForm::Field;
MasterEditorForm::Setup setup()
{
    MasterEditorForm::Setup s;
    s.table = QStringLiteral("storehouse");
    s.entity = QStringLiteral("창고");
    s.nameCaption = QStringLiteral("창고명");
    s.fields = {
        F{0, QStringLiteral("*코    드"), QStringLiteral("code"), 4, 1, false},
        F{1, QStringLiteral("*창 고 명"), QStringLiteral("name"), 40},
        F{3, QStringLiteral(" 전화번호"), QStringLiteral("telno"), 14, 3, false},
        F{4, QStringLiteral(" 팩스번호"), QStringLiteral("fax"), 14, 3, false},
        F{5, QStringLiteral(" 휴대폰No"), QStringLiteral("hpno"), 14, 3, false},
    };
    s.fields += AddressFields();
    s.flags = {{QStringLiteral("hidden2"), QStringLiteral("관리안함(숨김)")}};
    return s;
}
}

FrmSHouse_save::FrmSHouse_save(QWidget* parent)
    : MasterEditorForm(QStringLiteral("FrmSHouse_save"), QStringLiteral("창고 추가, 수정"), setup(), parent)
{
    WirePostcode(this);
}

// Works on the transaction it is handed, so the stock rows stand or fall with it. The result of
// CreateWarehouseRows goes back to the base class unchanged.
bool FrmSHouse_save::AfterInsert(SqlTransaction& tx, int code)
{
    return SiteStock::CreateWarehouseRows(tx, code);
}
