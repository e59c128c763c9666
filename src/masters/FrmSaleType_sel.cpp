/*
 * Sets up the generic picker as a plain list of issue types, without a search box, field list or
 * row limit.
 */
#include "masters/FrmSaleType_sel.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("saletype");
    s.select = QStringLiteral("code, name");
    s.where = QStringLiteral("code > 1");
    s.order = QStringLiteral("name, code");
    s.findFields = {{QStringLiteral("구분"), QStringLiteral("name"), QStringLiteral("*s*"), true}};
    s.useFieldList = false;
    s.searchBox = false;
    s.rowLimit = false;
    // The code is hidden from the user but has to stay a column, because resultCode takes it from
    // column 2, counted from 1.
    ListColumn code = ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code"));
    code.hidden = true;
    s.columns = {ListColumn::Field(QStringLiteral("구분"), 20, QStringLiteral("name")), code};
    s.resultCode = 2;
    s.resultName = 1;
    return s;
}
}

FrmSaleType_sel::FrmSaleType_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmSaleType_sel"), QStringLiteral("출고구분 선택"), setup(), parent)
{
}
