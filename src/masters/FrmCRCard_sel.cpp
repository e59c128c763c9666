/*
 * Lets the user pick a card company that is not hidden, searching by code or name. The base picker
 * runs the query and fills the grid from the description built here. It is also given the card
 * editor, the same one the card list uses.
 */
#include "masters/FrmCRCard_sel.h"
#include "masters/FrmCRCard_save.h"

namespace {
MasterPickerForm::Setup setup()
{
    MasterPickerForm::Setup s;
    s.from = QStringLiteral("crcard");
    s.select = QStringLiteral("code, name, fee, setday");
    s.where = QStringLiteral("hidden = 0");
    s.order = QStringLiteral("name, code");
    s.findFields = {{QStringLiteral("코드"), QStringLiteral("code"), QStringLiteral("="), true},
                    {QStringLiteral("카드명"), QStringLiteral("name"), QStringLiteral("*s*"), true}};
    s.columns = {
        ListColumn::Field(QStringLiteral("코드"), 5, QStringLiteral("code")),
        ListColumn::Field(QStringLiteral("카드명"), 16, QStringLiteral("name")),
        ListColumn::Field(QStringLiteral("수수료"), 7, QStringLiteral("fee"), ListColumn::Number),
        ListColumn::Field(QStringLiteral("결제일"), 6, QStringLiteral("setday")),
    };
    // Index 2, counted from 0, is the fee column, so its two decimals depend on the column order
    // above.
    s.columns[2].decimals = 2;
    s.rowLimit = false;
    s.makeEditor = [] { return new FrmCRCard_save; };
    return s;
}
}

FrmCRCard_sel::FrmCRCard_sel(QWidget* parent)
    : MasterPickerForm(QStringLiteral("FrmCRCard_sel"), QStringLiteral("신용카드 검색"), setup(), parent)
{
}
