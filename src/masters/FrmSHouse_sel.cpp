/*
 * Sets up the generic picker to choose a warehouse by name, phone, address or memo; all behaviour
 * comes from the base class, and new warehouses are entered through FrmSHouse_save.
 */
#include "masters/FrmSHouse_sel.h"
#include "masters/FrmSHouse_save.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("storehouse");
    s.select = QStringLiteral("code, name, telno, hpno, addr1, addr2, bigo");
    // Warehouses with hidden set are left out of the picker.
    s.where = QStringLiteral("hidden = 0");
    s.order = QStringLiteral("name, code");
    // The phone entry covers telno and hpno together and has its own pattern, *s, where the others
    // use *s*.
    s.findFields = {{QStringLiteral("창고명"), QStringLiteral("name"), QStringLiteral("*s*"), true},
                    {QStringLiteral("전화번호"), QStringLiteral("telno,hpno"), QStringLiteral("*s"), true},
                    {QStringLiteral("번지"), QStringLiteral("addr2"), QStringLiteral("*s*")},
                    {QStringLiteral("메모"), QStringLiteral("bigo"), QStringLiteral("*s*")}};
    // The two made columns read their fields by name from the record, so s.select has to keep
    // supplying them.
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"), ListColumn::Whole),
        ListColumn::Field(QStringLiteral("창고명"), 22.25, QStringLiteral("name")),
        ListColumn::Made(QStringLiteral("연락처"), 12.63,
                         [](const MasterRecord& r) { return FirstFilled(r, {"telno", "hpno"}); }),
        ListColumn::Made(QStringLiteral("주소"), 31.12, [](const MasterRecord& r) { return Joined(r, "addr1", "addr2"); }),
        ListColumn::Field(QStringLiteral("메모"), 16, QStringLiteral("bigo")),
    };
    s.makeEditor = [] { return new FrmSHouse_save; };
    return s;
}
}

FrmSHouse_sel::FrmSHouse_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmSHouse_sel"), QStringLiteral("창고 검색"), setup(), parent)
{
}
